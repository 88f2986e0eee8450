#pragma once
// "TestMain", the designers' hub and the tools' starting point (the game's own screens never lead here): a top
// bar with the language drop-down, the navigation built from the hub's table of entries (TestHubEntries.h), the
// content area where a chosen viewer page shows, and the device panel at the bottom. The tools' lists go back
// here by name.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/assets/VTResLoader.h"
#include "framework/core/VTEventKeyboard.h"
#include "framework/localization/LanguageManager.h"
#include "framework/scenes/GameSceneManager.h"
#include "tools/room_plot_editor/hub/TestHubEntries.h"

namespace lb {

class World;

namespace tools {

// The language drop-down of the top bar ("TopUI/Language"): it opens on the stored choice (or the game
// language), and a new row changes, stores and announces the game language. Shown from the start.
class TestLayerBase final : public LanguageManager {
  public:
    void OnStart() override {}
};

// The device panel ("BottomUI"): the device's language, its resolution and the resolution the game fits to.
// The resolutions follow the window when it changes size.
class MainMenuLayer : public Component {
  public:
    void Refresh();
    void Update(float deltaSeconds) override;

  private:
    glm::vec2 _shownScreen{0.0f};
};

// What a chosen page builds hangs from this; it ends when another entry is chosen or the hub closes.
class TestHubPage final : public Component {};

class TestMainScene final : public VTSceneBase, public IKeyboardEvent {
  public:
    static constexpr const char* kSceneName = "TestMain";
    static constexpr const char* kTitle = "设计工具";
    static constexpr const char* kEmptyNavigation = "这个版本还没有可用的工具";
    static constexpr const char* kChoosePage = "从左侧选择一个工具";

    static void Build(World& world);

    void AwakeWithData(std::shared_ptr<SceneParam> data) override {}
    // The back key means nothing here; the hub does not ask for it.
    bool OnKeyBackClicked() override { return true; }
    void OnDestroy() override;

    // The entries the navigation shows, in its order.
    const std::vector<TestHubEntry>& Entries() const { return _entries; }
    // Acts as a tap on the entry: a scene opens, a page shows in the content area.
    void Choose(std::size_t index);
    // The page entry shown, if any.
    int ChosenPage() const { return _chosen; }

  private:
    void Lay();
    void LayNavigation(Object& navigation);

    VTResLoader _resLoader;
    std::vector<TestHubEntry> _entries;
    std::vector<Handle<Object>> _buttons;
    Handle<Object> _content;
    int _chosen = -1;
};

}  // namespace tools
}  // namespace lb
