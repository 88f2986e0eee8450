/*
 * Builds the hub's screen in code and switches between its tools. Build creates the root object
 * and Lay fills it from the back forward: backdrop, bars, navigation, content area. The navigation
 * filters the registered entries into _entries and makes one button for each, so a button's index
 * is also its entry's index. A tap passes that index to Choose, which either leaves for a scene or
 * rebuilds the content area with a page. The device panel refreshes itself whenever the screen
 * size differs from the one it last showed.
 */
#include "tools/room_plot_editor/hub/TestMainScene.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTDeviceUtil.h"
#include "tools/kit/ToolsUi.h"

namespace lb::tools {
namespace {

constexpr float kTopHeight = 96.0f;
constexpr float kBottomHeight = 56.0f;
constexpr float kNavigationWidth = 440.0f;
constexpr float kEntryHeight = 64.0f;
constexpr float kHeadingHeight = 44.0f;
constexpr float kMargin = 20.0f;

// Rounds to the nearest whole number rather than cutting off, so 1919.6 shows as 1920.
std::string Whole(float value) {
    return std::to_string(static_cast<long>(std::lround(value)));
}

}  // namespace

void MainMenuLayer::Update(float) {
    // Polled each update. Refresh stores the size it has shown, so the texts are rebuilt once per
    // change and not every frame.
    if (GetObject().GetWorld().Screen().ScreenSize() != _shownScreen) {
        Refresh();
    }
}

void MainMenuLayer::Refresh() {
    const glm::vec2 screen = GetObject().GetWorld().Screen().ScreenSize();
    _shownScreen = screen;
    // Fills a text by its child's name and skips a name that has no child or no label, so the
    // names here must match those Lay gives the device texts.
    auto set = [&](const char* name, std::string text) {
        if (Object* child = GetObject().Find(name)) {
            if (auto* label = child->Get<Label>()) {
                label->SetText(std::move(text));
            }
        }
    };
    set("SystemLanguage", "机器语言: " + VTLanguage::GetNameCN(VTLanguageManager::CurrentSystemLanguage()));
    set("SystemResolution", "机器分辨率: " + Whole(screen.x) + "x" + Whole(screen.y));
    set("FitResolution",
        "适配分辨率: " + Whole(VTDeviceUtil::GetFitWinWidth()) + "x" + Whole(VTDeviceUtil::DesignWinHeight));
}

void TestMainScene::Build(World& world) {
    // The root carries the scene's name, and the plot viewer finds it by that name to play a plot
    // over the whole hub.
    Object& root = world.CreateObject(kSceneName);
    root.Add<Canvas>();
    auto& scene = root.Add<TestMainScene>();
    scene.Lay();
}

void TestMainScene::OnDestroy() {
    _resLoader.UnloadAllRes();
    VTSceneBase::OnDestroy();
}

void TestMainScene::Lay() {
    // Loaded before the first panel is painted; OnDestroy unloads whatever this loader holds.
    _resLoader.LoadSpriteAtlasAsset(kToolsAtlas);
    Object& root = GetObject();
    Object& backdrop = Fill(root, "Backdrop");
    PaintPanel(backdrop, colour::kBackdrop, kFillSprite);

    // The top bar: the title and the language drop-down.
    Object& top = Place(root, "TopUI", {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, kTopHeight});
    // Anchored to both top corners, the bar takes its width from the root, which is why Place is
    // given a width of 0.
    top.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    PaintPanel(top, colour::kBar, kFillSprite);
    Object& title = Place(top, "Title", {0.0f, 0.5f}, {kMargin + 8.0f, 0.0f}, {700.0f, kTopHeight});
    AddText(title, kTitle, 44.0f, TextAnchor::MiddleLeft, colour::kText, true);
    Object& languageTitle = Place(top, "LanguageTitle", {1.0f, 0.5f}, {-360.0f, 0.0f}, {120.0f, kTopHeight});
    AddText(languageTitle, "语言", 30.0f, TextAnchor::MiddleRight, colour::kDimText);
    DropDown& language = AddDropDown(top, "Language", {}, {1.0f, 0.5f}, {-kMargin, 0.0f}, {320.0f, 64.0f}, 50.0f);
    language.GetObject().Add<TestLayerBase>().InitLanguage();

    // The device panel.
    Object& bottom = Place(root, "BottomUI", {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, kBottomHeight});
    bottom.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    PaintPanel(bottom, colour::kBar, kFillSprite);
    const char* const kDeviceTexts[] = {"SystemLanguage", "SystemResolution", "FitResolution"};
    for (int i = 0; i < 3; ++i) {
        // The texts start at x 28, 488 and 948: steps of 460 for a width of 440 leave 20 between
        // them. They are created empty and filled by the Refresh call after the loop.
        Object& text =
            Place(bottom, kDeviceTexts[i], {0.0f, 0.5f}, {kMargin + 8.0f + 460.0f * i, 0.0f}, {440.0f, kBottomHeight});
        AddText(text, {}, 26.0f, TextAnchor::MiddleLeft, colour::kDimText);
    }
    bottom.Add<MainMenuLayer>().Refresh();

    // The navigation and the content area between the bars.
    Object& navigation =
        Place(root, "Navigation", {0.0f, 1.0f}, {kMargin, -kTopHeight - kMargin}, {kNavigationWidth, 0.0f});
    navigation.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    // The offsets replace the position and size given to Place. The panel spans x 20 to 460 and
    // stops 20 short of each bar; the content area then starts at 480.
    navigation.SetOffsetMin({kMargin, kBottomHeight + kMargin});
    navigation.SetOffsetMax({kMargin + kNavigationWidth, -kTopHeight - kMargin});
    PaintPanel(navigation, colour::kPanel);
    LayNavigation(navigation);

    Object& content = Fill(root, "Content");
    content.SetOffsetMin({2.0f * kMargin + kNavigationWidth, kBottomHeight + kMargin});
    content.SetOffsetMax({-kMargin, -kTopHeight - kMargin});
    PaintPanel(content, colour::kPanel);
    Object& hint = Fill(content, "Hint", 40.0f);
    // Reads _entries, so the navigation has to be laid first; otherwise the hint would always say
    // that there are no tools.
    AddText(hint, _entries.empty() ? kEmptyNavigation : kChoosePage, 36.0f, TextAnchor::MiddleCenter, colour::kDimText);
    _content = Handle<Object>(&content);
}

void TestMainScene::LayNavigation(Object& navigation) {
    World& world = GetObject().GetWorld();
    for (TestHubEntry& entry : TestHubEntries()) {
        // A scene name takes precedence: an entry that has one is kept only if the world knows
        // that scene, even when it also has a page. An entry with neither a scene nor a page is
        // dropped.
        if (!entry.scene.empty() ? world.HasScene(entry.scene) : static_cast<bool>(entry.page)) {
            _entries.push_back(std::move(entry));
        }
    }
    float y = -16.0f;
    std::string group;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const TestHubEntry& entry = _entries[i];
        // The check for the first index gives the first group its heading even if its name is
        // empty and so equals the initial value of group.
        if (i == 0 || entry.group != group) {
            group = entry.group;
            Object& heading = Place(navigation, "Group_" + group, {0.0f, 1.0f}, {24.0f, y},
                                    {kNavigationWidth - 48.0f, kHeadingHeight});
            heading.SetPivot({0.0f, 1.0f});
            AddText(heading, group, 26.0f, TextAnchor::MiddleLeft, colour::kMark, true);
            y -= kHeadingHeight;
        }
        // The button captures its index, so _entries must not be reordered or shortened
        // afterwards. With two entries in the first group, the heading sits at y -16, the buttons
        // at -60 and -124, and the next group starts at -188.
        Object& button =
            AddButton(navigation, entry.title, entry.title, {0.5f, 1.0f}, {0.0f, y},
                      {kNavigationWidth - 40.0f, kEntryHeight - 8.0f}, colour::kAction, this, [this, i] { Choose(i); });
        button.SetPivot({0.5f, 1.0f});
        _buttons.emplace_back(&button);
        y -= kEntryHeight;
    }
    if (_entries.empty()) {
        Object& none = Fill(navigation, "None", 24.0f);
        AddText(none, kEmptyNavigation, 28.0f, TextAnchor::MiddleCenter, colour::kDimText);
    }
}

void TestMainScene::Choose(std::size_t index) {
    if (index >= _entries.size()) {
        return;
    }
    const TestHubEntry& entry = _entries[index];
    // Opening a scene leaves _chosen and the content area as they are; only a page changes them.
    if (!entry.scene.empty()) {
        if (entry.open) {
            entry.open();
        } else {
            VTSceneManager::LoadScene(entry.scene);
        }
        return;
    }
    Object* content = _content.Get();
    if (!content || !entry.page) {
        return;
    }
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        content->Child(i).Destroy();
    }
    // Each page gets a new object of its own, so whatever its builder adds, components included,
    // goes when the next choice destroys the content's children. The first choice removes the hint
    // in the same way.
    Object& page = Fill(*content, "Page_" + entry.title, 12.0f);
    auto& owner = page.Add<TestHubPage>();
    entry.page(page, owner);
    _chosen = static_cast<int>(index);
    // Repaints every button, which also clears the mark of the previous choice. Handles that no
    // longer lead to a button are passed over.
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (Object* button = _buttons[i].Get()) {
            Recolour(*button, static_cast<int>(i) == _chosen ? colour::kChosen : colour::kAction);
        }
    }
}

namespace {

const SceneRegistrar kTestMain(TestMainScene::kSceneName, &TestMainScene::Build);

}  // namespace
}  // namespace lb::tools
