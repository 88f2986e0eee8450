/*
 * Builds the time panel from its packaged template and reads the result back through the
 * template's child objects. A test supplies the remaining seconds through a callback, runs the
 * world so the label updates, and then checks texts, pictures and which parts are shown. The
 * fixture installs the assets, templates, languages and skeletons that creating a panel relies on,
 * so they must be in place before a test calls Create.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLanguage.h"
#include "framework/timers/TimePanel.h"
#include "framework/timers/TimerLabel.h"
#include "framework/ui/VTImage.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

// The shared time panel as packaged: its count-down shows through the template's own children.
class TimePanelTemplateTest : public test::UiFixture {
  protected:
    TimePanelTemplateTest() {
        Assets::SetInstance(&assets);
        TemplateLoader::SetInstance(&loader);
        VTLanguageManager::SetInstance(&languages);
        SkeletonLibrary::SetInstance(&skeletons);
        assets.Atlases().Load("ui/Kit.png");
        assets.Atlases().Load("Common/Common.png");
    }
    // The installed instances are members of this fixture, so world objects are destroyed first
    // and each pointer is cleared before its member goes.
    ~TimePanelTemplateTest() override {
        w.world.DestroyAll();
        SkeletonLibrary::SetInstance(nullptr);
        VTLanguageManager::SetInstance(nullptr);
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
    }
    // Paths start at the label's object, not at the panel's, so a test must set the panel before
    // using this or the helpers built on it.
    Object& Part(const char* path) {
        Object* found = panel->Label()->GetObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string Text(const char* path) { return Part(path).Get<VTLabel>()->Text(); }
    std::string Picture(const char* path) {
        const SpritePtr& sprite = Part(path).Get<VTImage>()->Sprite();
        return sprite ? sprite->name : "";
    }
    // Asks for the whole parent chain, so a child of a hidden FromatNode counts as hidden even if
    // it is active itself.
    bool Shown(const char* path) { return Part(path).ActiveInHierarchy(); }

    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    TemplateLoader loader;
    SkeletonLibrary skeletons;
    VTLanguageManager languages;
    TimePanel* panel = nullptr;
};

TEST_F(TimePanelTemplateTest, CountsDownThroughItsNumbersAndUnitWords) {
    EXPECT_EQ(loader.Check(TimePanel::kTemplateAddress), 0);
    panel = TimePanel::Create(&ui);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Label(), nullptr);
    EXPECT_TRUE(Shown("Finished"));  // a new panel shows the finished text
    EXPECT_FALSE(Shown("FromatNode"));

    int left = 90061;  // 1 day, 1 hour, 1 minute, 1 second
    // The callback captures the variable by reference, so assigning to it later is all a test
    // needs to change the remaining time.
    panel->OnGetRemainSeconds = [&] { return left; };
    panel->StartUpdateTime();
    EXPECT_FALSE(Shown("Finished"));
    EXPECT_EQ(Text("FromatNode/DayLabel"), "1");
    EXPECT_EQ(Picture("FromatNode/DayImage"), "Common-Number-D-En");
    EXPECT_EQ(Text("FromatNode/HourLabel"), "1");
    EXPECT_EQ(Picture("FromatNode/HourImage"), "Common-Number-Hour-En");
    // Only the two largest units show: 90061 s reads as 1 day and 1 hour, and the minute is left
    // out.
    EXPECT_FALSE(Shown("FromatNode/MiniuteLabel"));
    // The larger unit flush left, the smaller flush right.
    EXPECT_LT(Part("FromatNode/DayLabel").LocalPosition2D().x, Part("FromatNode/DayImage").LocalPosition2D().x);
    EXPECT_LT(Part("FromatNode/DayImage").LocalPosition2D().x, Part("FromatNode/HourLabel").LocalPosition2D().x);
    EXPECT_LT(Part("FromatNode/HourLabel").LocalPosition2D().x, Part("FromatNode/HourImage").LocalPosition2D().x);

    // Exactly 2 x 86400, so the day picture turns plural and the hour, now zero, is hidden rather
    // than shown as 0.
    left = 172800;
    w.Run(1.0f, 0.25f);
    EXPECT_EQ(Text("FromatNode/DayLabel"), "2");
    EXPECT_EQ(Picture("FromatNode/DayImage"), "Common-Number-Days-En");
    EXPECT_FALSE(Shown("FromatNode/HourLabel"));

    // One second under an hour, 59 x 60 + 59, which switches from units to the clock text.
    left = 3599;
    w.Run(1.0f, 0.25f);
    EXPECT_EQ(Text("FromatNode/TimeLabel"), "59:59");
    EXPECT_TRUE(Shown("FromatNode/TimeLabel"));
    EXPECT_FALSE(Shown("FromatNode/DayLabel"));

    left = 0;
    w.Run(1.0f, 0.25f);
    EXPECT_TRUE(Shown("Finished"));
    EXPECT_FALSE(Shown("FromatNode"));
    // Reaching zero also ends the updates, so a new remaining time shows only after
    // StartUpdateTime is called again, as below.
    EXPECT_FALSE(panel->Label()->IsUpdating());

    // Unit words follow the language, in every script the game offers.
    left = 172800;
    languages.SetGameLangauge(VTLanguageType::German);
    panel->StartUpdateTime();
    EXPECT_EQ(Picture("FromatNode/DayImage"), "Common-Number-Days-De");
    languages.SetGameLangauge(VTLanguageType::Japanese);
    // No restart this time: the running label picks up the new language at its next update.
    w.Run(1.0f, 0.25f);
    EXPECT_EQ(Picture("FromatNode/DayImage"), "Common-Number-Days-Ja");
}

// The shared counters read as their language does, the picture before the figure: the time panel's clock (the
// challenges' HUDs, the collect event's bar, the events' popups) and a level goal's picture stand at the right
// end in Arabic.
TEST_F(TimePanelTemplateTest, CountersPutTheirPictureFirstAsTheLanguageReads) {
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        // Set before the panel and the goal are created, so both are laid out for this language
        // from the start.
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        panel = TimePanel::Create(&ui);
        ASSERT_NE(panel, nullptr);
        Object* goal = loader.Instantiate("Common/Game/GoalNode.prefab", w.world, &ui);
        ASSERT_NE(goal, nullptr);
        const auto x = [](const Object& root, const char* path) { return root.Find(path)->WorldPosition().x; };
        const Object& time = panel->GetObject();
        // Both sides are truth values: in English the clock must not be right of the label, in
        // Arabic it must be, and one line checks both cases.
        EXPECT_EQ(x(time, "Clock") > x(time, "TimerLabel"), arabic) << static_cast<int>(language);
        EXPECT_EQ(x(*goal, "Icon") > x(*goal, "CountLabel"), arabic) << static_cast<int>(language);
        panel->GetObject().Destroy();
        goal->Destroy();
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

}  // namespace
}  // namespace lb
