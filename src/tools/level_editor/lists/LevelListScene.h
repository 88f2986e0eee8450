#pragma once
// The level lists: "MainLevelList" pages through the main levels a hundred at a time, "ChallengeLevelList"
// shows one page per magic challenge. A level opens in "LevelEditor"; the lists also make new levels (and
// challenges), reload from the tools' storage, start a batch of screenshots and report the juicers that lack
// their default drop points. Back goes to the test hub. Everything comes from the store (EditLevelManager).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/VTResLoader.h"
#include "framework/scenes/GameSceneManager.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb {

class Label;
class TextInput;
class Toggle;
class ToggleGroup;
class World;

namespace LevelEditor {

class LevelListLayer;

// One page's toggle in the strip; its label is white while on, grey while off.
class LevelListToogle final : public Component {
  public:
    Event<int> DidSelectedPage;
    void Init(LevelType type, int pageIndex, ToggleGroup& group);
    void IsOnChange(bool on);
    int PageIndex() const { return _pageIndex; }
    Toggle* GetToggle() const;
    static std::string Label(LevelType type, int pageIndex);

  private:
    LevelType _levelType = LevelType::Main;
    int _pageIndex = 0;
};

// One level of a page: its title in the difficulty's colour, "(空)" for a new level, "(改)" for the designer's copy.
class LevelListItemButton final : public Component {
  public:
    static constexpr glm::vec2 kSize{330.0f, 70.0f};
    static constexpr glm::vec4 kMarked{220.0f / 255.0f, 240.0f / 255.0f, 86.0f / 255.0f, 1.0f};

    static LevelListItemButton& Create(Object& parent, std::shared_ptr<EditLevelCfg> level);
    void Reload(std::shared_ptr<EditLevelCfg> level);
    void UpdateLastEditItem();
    const std::shared_ptr<EditLevelCfg>& Level() const { return _levelCfg; }
    std::string Text() const;
    glm::vec4 TextColour() const;
    // The title and colour a level shows.
    static std::string TitleOf(const EditLevelCfg* level);
    static glm::vec4 ColourOf(const EditLevelCfg* level);

  private:
    void Clicked();
    std::shared_ptr<EditLevelCfg> _levelCfg;
    bool _shown = false;
};

// One page's levels in a scrolled grid.
class LevelListTableLayer final : public Component {
  public:
    static constexpr int kColumns = 5;
    static constexpr float kSpacing = 16.0f;
    void Init(LevelType type, int pageIndex);
    void CreateListItem(int first, int last);
    void ShowLastEditLevel(int index);
    const std::vector<Handle<LevelListItemButton>>& Items() const { return _items; }

  private:
    LevelType _levelType = LevelType::Main;
    int _pageIndex = 0;
    tools::Scroll _scroll;
    std::vector<Handle<LevelListItemButton>> _items;
};

class LevelListLayer : public Component {
  public:
    static constexpr int kPageSize = 100;

    // Builds the list and shows the level handed back by the editor (or none).
    virtual void Init(std::shared_ptr<EditLevelCfg> level);
    virtual void ReloadTitle();
    virtual void ShowLastEditLevel(std::shared_ptr<EditLevelCfg> level);
    virtual int GetTotalPageCount() const;
    virtual std::shared_ptr<EditLevelCfg> CreateNewLevelCfg();
    virtual void ReloadAction();
    virtual void AutoCaptureAction();

    void Reload();
    void DidSelectedPage(int pageIndex);
    void UpdateLevelListTableLayer(int pageIndex);
    void BackAction();
    void NewLevelAction();
    void CheckElementJuicerValid();

    LevelType GetLevelType() const { return _levelType; }
    int PageIndex() const { return _pageIndex; }
    const std::vector<Handle<LevelListToogle>>& Toggles() const { return _toggles; }
    LevelListTableLayer* Table(int pageIndex) const;
    std::string Title() const;
    TextInput* StartInput() const;
    TextInput* EndInput() const;
    // The last juicer report, as written to the log.
    const std::string& JuicerReport() const { return _juicerReport; }

  protected:
    // The parts of the scene the layer works with, laid out by the scene.
    friend class LevelListScene;
    void AddToggle(int pageIndex);
    void SelectPage(int pageIndex);

    LevelType _levelType = LevelType::Main;
    Handle<Label> _titleText;
    Handle<TextInput> _startInput;
    Handle<TextInput> _endInput;
    Handle<ToggleGroup> _toggleGroup;
    tools::Scroll _strip;
    Handle<Object> _tableGroup;
    int _pageIndex = 0;
    std::vector<Handle<LevelListToogle>> _toggles;
    std::map<int, Handle<LevelListTableLayer>> _tables;
    std::string _juicerReport;
};

class ChallengeLevelListLayer final : public LevelListLayer {
  public:
    ChallengeLevelListLayer() { _levelType = LevelType::MagicChallenge; }
    void Init(std::shared_ptr<EditLevelCfg> level) override { LevelListLayer::Init(std::move(level)); }
    void ReloadTitle() override;
    void ShowLastEditLevel(std::shared_ptr<EditLevelCfg> level) override;
    int GetTotalPageCount() const override;
    std::shared_ptr<EditLevelCfg> CreateNewLevelCfg() override;
    void ReloadAction() override;
    void AutoCaptureAction() override;
    void NewChallengeAction();
};

class LevelListScene final : public VTSceneBase {
  public:
    static constexpr const char* kMainScene = "MainLevelList";
    static constexpr const char* kChallengeScene = "ChallengeLevelList";
    static constexpr const char* kEditorScene = "LevelEditor";
    static constexpr const char* kHubScene = "TestMain";

    static void BuildMain(World& world);
    static void BuildChallenge(World& world);

    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void OnStart() override;
    void OnDestroy() override;
    LevelListLayer* Layer() const { return _layer.Get(); }

  private:
    static void Build(World& world, const char* name, bool challenge);
    void Lay(bool challenge);

    std::shared_ptr<EditLevelCfg> _levelCfg;
    bool _isInited = false;
    Handle<LevelListLayer> _layer;
    VTResLoader _resLoader;
};

}  // namespace LevelEditor
}  // namespace lb
