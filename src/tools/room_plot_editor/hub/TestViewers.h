#pragma once
// The test hub's viewers, pages of its content area ("查看"):
// - plots: one group per story room, a button per plot ("<room number>_<plot>", "卖惨..." for broken rooms),
//   which plays the plot in the game's own plot player over the hub;
// - guides: a button per tutorial level ("关卡<n>"), which lays the tutorial's text boxes out at 0.6;
// - tasks: a button per main-story room ("房间_<room number>"), which shows the game's price panel of each task
//   with its slot id.
// The room number is the one the game reports rooms by: the room id plus its building's offset.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/localization/VTLanguage.h"
#include "framework/ui/VTNode.h"
#include "rooms/model/StoryTypes.h"

namespace lb {

class GuideCfg;
class Label;
class PrefabObjectPool;
class ToggleGroup;

namespace tools {

class TestPlotButton final : public Component {
  public:
    StoryBuildingType Type = StoryBuildingType::Main;
    int BuildingID = 0;
    int RoomID = 0;
    int PlotID = 0;
    void Reload(int building, int room, int plot);
    void ReloadBroken(int building, int room, int plot);
    // The button last pressed shows in the marked colour, the others white.
    void SetLastViewed(bool viewed);
    std::string Text() const;
    bool LastViewed() const { return _viewed; }

  private:
    bool _viewed = false;
};

class TestPlotLayer final : public Component {
  public:
    static constexpr glm::vec4 kViewed{220.0f / 255.0f, 240.0f / 255.0f, 86.0f / 255.0f, 1.0f};
    void Build(Object& page);
    void TestPlotAction(TestPlotButton& button);
    const std::vector<Handle<TestPlotButton>>& Buttons() const { return _buttons; }

  private:
    Handle<TestPlotButton> _lastViewedButton;
    std::vector<Handle<TestPlotButton>> _buttons;
};

class TestGuideButton final : public Component {
  public:
    std::shared_ptr<GuideCfg> Guide;
    void Reload(std::shared_ptr<GuideCfg> guide);
};

class TestGuideLayer final : public Component {
  public:
    static const std::vector<int>& GuideLevelIDs();
    static constexpr float kContentScale = 0.62f;
    void Build(Object& page);
    void TestGuideAction(TestGuideButton* button);
    void CloseAction();
    Object* GuideLayer() const { return _guideLayer.Get(); }
    const std::vector<Handle<TestGuideButton>>& Buttons() const { return _buttons; }

  private:
    Handle<Object> _guideLayer;
    Handle<Object> _closeButton;
    std::vector<Handle<TestGuideButton>> _buttons;
};

class TestSlotButton final : public Component {
  public:
    int BuildingID = 0;
    int RoomID = 0;
    void Reload(int building, int room);
};

class TestSlotLayer final : public Component {
  public:
    void Build(Object& page);
    void TestSlotAction(TestSlotButton* button);
    void CloseAction();
    Object* TestLayer() const { return _testLayer.Get(); }
    Object* Content() const { return _content.Get(); }
    const std::vector<Handle<TestSlotButton>>& Buttons() const { return _buttons; }

  private:
    Handle<Object> _testLayer;
    Handle<Object> _content;
    Handle<Object> _closeButton;
    std::vector<Handle<TestSlotButton>> _buttons;
};

// The language list ("语言列表"): a toggle per offered language. Switching one on makes it the game language and
// stores the choice; unlike the top bar's drop-down it announces nothing, and the current language stores nothing.
class LanguageButton final : public Component {
  public:
    VTLanguageType LanguageType = VTLanguageType::None;
    void SetLanguageType(VTLanguageType type);
    // The label stands 50 units in while the button is on.
    void Reload();
    bool IsOn() const;

  private:
    std::optional<float> _restX;
};

class LanguageLayer final : public Component {
  public:
    void Build(Object& page);
    void OnToggleClick(LanguageButton& button, bool on);
    const std::vector<Handle<LanguageButton>>& Buttons() const { return _buttons; }

  private:
    std::vector<Handle<LanguageButton>> _buttons;
};

// The object-pool exercise ("对象池"): spawn takes a copy of a button from a pool of at most 10 idle objects and
// names it "Obj: <n>"; recycle returns the first one still out.
class ObjectPoolTest final : public Component {
  public:
    ~ObjectPoolTest() override;
    void Build(Object& page);
    void Spawn();
    void Recycle();
    void OnDestroy() override;
    std::size_t Spawned() const { return _objects.size(); }
    Object* Parent() const { return _parent.Get(); }

  private:
    Handle<Object> _parent;
    Handle<Object> _poolParent;
    Handle<Object> _prefab;
    std::unique_ptr<PrefabObjectPool> _pool;
    std::map<std::uint64_t, Handle<Object>> _objects;
    int _count = 0;
};

}  // namespace tools
}  // namespace lb
