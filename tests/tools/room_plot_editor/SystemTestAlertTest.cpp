// The system-test popup in the real tools: its pages are built once and shown again from the cache, and a page
// type without a template leaves no page current; the test buttons' names and the popups' scale.

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/ui/Toggle.h"
#include "support/ProblemCounter.h"
#include "tools/ToolsFixture.h"
#include "tools/room_plot_editor/hub/SystemTestAlert.h"
#include "tools/room_plot_editor/hub/TestLayers.h"

namespace lb::tools {
namespace {

class SystemTestAlertTest : public LevelEditor::ToolsFixture {
  protected:
    SystemTestAlert* Open() {
        SystemTestAlert* alert = SystemTestAlert::Create();
        EXPECT_NE(alert, nullptr);
        return alert;
    }
};

TEST_F(SystemTestAlertTest, PagesAreBuiltOnceAndShownAgainFromTheCache) {
    SystemTestAlert* alert = Open();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->CurrentTestType(), SystemTestType::UserData);
    auto* userData = dynamic_cast<SystemTestUserData*>(alert->CurrentTestPage());
    ASSERT_NE(userData, nullptr);
    EXPECT_TRUE(userData->DidInit());
    EXPECT_EQ(userData->addCoins, 10000);

    alert->SwitchTestType(SystemTestType::Ad);
    auto* ad = dynamic_cast<SystemTestAd*>(alert->CurrentTestPage());
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(userData->GetObject().ActiveSelf());
    EXPECT_EQ(alert->Cached(SystemTestType::UserData), userData);

    alert->SwitchTestType(SystemTestType::UserData);
    EXPECT_EQ(alert->CurrentTestPage(), userData);  // the same page, not a new one
    EXPECT_TRUE(userData->GetObject().ActiveSelf());
    EXPECT_EQ(userData->ReloadCount(), 1);
    EXPECT_FALSE(ad->GetObject().ActiveSelf());

    // The type already shown, or none, changes nothing.
    alert->SwitchTestType(SystemTestType::UserData);
    alert->SwitchTestType(SystemTestType::None);
    EXPECT_EQ(alert->CurrentTestPage(), userData);
    EXPECT_EQ(userData->ReloadCount(), 1);
    EXPECT_EQ(alert->CurrentTestType(), SystemTestType::UserData);
}

TEST_F(SystemTestAlertTest, MenuTogglesSwitchThePage) {
    SystemTestAlert* alert = Open();
    ASSERT_NE(alert, nullptr);
    std::vector<ToggleSystemTestType*> toggles;
    alert->menuToggleGroup->GetObject().GetAllInChildren(toggles, true);
    ASSERT_EQ(toggles.size(), 8u);
    for (ToggleSystemTestType* carrier : toggles) {
        carrier->GetObject().Get<Toggle>()->SetIsOn(true);
        EXPECT_EQ(alert->CurrentTestType(), carrier->GetSystemTestType());
        EXPECT_NE(alert->CurrentTestPage(), nullptr);
    }
}

TEST_F(SystemTestAlertTest, AMissingTemplateLeavesNoPageAndFilesNothingUnderItsType) {
    SystemTestAlert* alert = Open();
    ASSERT_NE(alert, nullptr);
    SystemTestBase* userData = alert->CurrentTestPage();
    alert->DropTemplate(SystemTestType::RC);
    EXPECT_EQ(alert->GetTestPrefab(SystemTestType::RC), nullptr);

    EXPECT_EQ(test::CountProblems([&] { alert->SwitchTestType(SystemTestType::RC); }), 1);
    EXPECT_EQ(alert->CurrentTestType(), SystemTestType::RC);
    EXPECT_EQ(alert->CurrentTestPage(), nullptr);
    EXPECT_FALSE(userData->GetObject().ActiveSelf());

    // Leaving the missing page files no page under its type, so that the type stays missing and the user-data
    // page stays the user-data page.
    alert->SwitchTestType(SystemTestType::MC);
    EXPECT_EQ(alert->Cached(SystemTestType::RC), nullptr);
    EXPECT_NE(dynamic_cast<SystemTestMC*>(alert->CurrentTestPage()), nullptr);
    alert->SwitchTestType(SystemTestType::UserData);
    EXPECT_EQ(alert->CurrentTestPage(), userData);
    EXPECT_EQ(test::CountProblems([&] { alert->SwitchTestType(SystemTestType::RC); }), 1);
    EXPECT_EQ(alert->CurrentTestPage(), nullptr);
}

TEST(TestAlertNames, NamesAndScale) {
    EXPECT_EQ(TestAlertButton::TestAlertName(TestAlertTag::GameStart), "关卡开始");
    EXPECT_EQ(TestAlertButton::TestAlertName(TestAlertTag::NewBrokenRoom), "新卖惨房间");
    EXPECT_EQ(TestAlertButton::TestAlertName(TestAlertTag::SEGrandReward), "贴纸活动-大奖");
    EXPECT_EQ(static_cast<int>(TestAlertTag::NewBrokenRoom), 132);
    EXPECT_EQ(TestAlertButton::TestAlertName(static_cast<TestAlertTag>(143)), "未命名");
    EXPECT_EQ(TestAlertButton::TestAlertName(static_cast<TestAlertTag>(-1)), "未命名");
    EXPECT_FLOAT_EQ(TestAlertContainerScale(1600.0f), 0.83f);
    EXPECT_FLOAT_EQ(TestAlertContainerScale(2400.0f), 1.0f);
}

}  // namespace
}  // namespace lb::tools
