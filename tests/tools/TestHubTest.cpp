// The designers' tools open on the test hub after the game's loading sequence; its language drop-down and its
// navigation table.

#include <gtest/gtest.h>

#include <memory>

#include "app/Host.h"
#include "data/DataManager.h"
#include "data/app/AppSettings.h"
#include "drive/Driver.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/ui/DropDown.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "tools/room_plot_editor/hub/TestHubEntries.h"
#include "tools/room_plot_editor/hub/TestMainScene.h"

namespace lb::tools {
namespace {

// Registered for this program only: a page, a scene that this build has and one that it does not.
int gPagesBuilt = 0;
const TestHubEntryRegistrar kPage({"测试组",
                                   "页面",
                                   2,
                                   {},
                                   [](Object& content, Component&) {
                                       ++gPagesBuilt;
                                       content.AddChild("Built");
                                   },
                                   {}});
const TestHubEntryRegistrar kHubItself({"测试组", "主界面", 1, TestMainScene::kSceneName, {}, {}});
const TestHubEntryRegistrar kMissing({"测试组", "没有的场景", 3, "NoSuchScene", {}, {}});

class TestHub : public ::testing::Test {
  protected:
    void SetUp() override {
        dev::DriverSettings settings;
        settings.host.headless = true;
        settings.app = ToolsAppOptions();
        _driver = std::make_unique<dev::Driver>(settings);
        std::string error;
        ASSERT_TRUE(_driver->Start(&error)) << error;
        ASSERT_TRUE(_driver->RunLine("wait 4"));
    }

    TestMainScene* Hub() const {
        Object* root = World::Instance().Find(TestMainScene::kSceneName);
        return root ? root->Get<TestMainScene>() : nullptr;
    }

    std::unique_ptr<dev::Driver> _driver;
};

TEST_F(TestHub, TheToolsRunTheLoadingSequenceAndOpenTheHubInPlaceOfTheLobby) {
    ASSERT_NE(Hub(), nullptr);
    EXPECT_NE(DataManager::Instance(), nullptr);
    const std::string tree = _driver->Tree();
    EXPECT_NE(tree.find("TestMain/TopUI/Language"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("RoomScene"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("BrokenRoomScene"), std::string::npos) << tree;
    // The device panel names the screen the tools run on and the width they fit to.
    EXPECT_NE(tree.find("机器分辨率: 1920x1080"), std::string::npos) << tree;
    EXPECT_NE(tree.find("适配分辨率: 1920x1080"), std::string::npos) << tree;
}

TEST_F(TestHub, TheDevicePanelFollowsTheWindowWhenItChangesSize) {
    struct Case {
        glm::vec2 screen;
        const char* resolution;
        const char* fit;
    };
    const Case cases[] = {
        {{2400, 1080}, "机器分辨率: 2400x1080", "适配分辨率: 2400x1080"},
        {{1280, 720}, "机器分辨率: 1280x720", "适配分辨率: 1920x1080"},
        {{1440, 1080}, "机器分辨率: 1440x1080", "适配分辨率: 1440x1080"},
    };
    for (const Case& c : cases) {
        World::Instance().Screen().SetScreenSize(c.screen);
        ASSERT_TRUE(_driver->RunLine("wait 0.1"));
        const std::string tree = _driver->Tree();
        EXPECT_NE(tree.find(c.resolution), std::string::npos) << tree;
        EXPECT_NE(tree.find(c.fit), std::string::npos) << tree;
    }
}

TEST_F(TestHub, TheLanguageDropDownChangesStoresAndAnnouncesTheGameLanguage) {
    Object* box = World::Instance().Find("TestMain/TopUI/Language");
    ASSERT_NE(box, nullptr);
    auto* dropDown = box->Get<DropDown>();
    ASSERT_NE(dropDown, nullptr);
    const auto& offered = VTLanguageManager::Instance()->SupportLanguages();
    ASSERT_EQ(dropDown->Options().size(), offered.size());
    // It opens on the language the start-up chose, by its Chinese name.
    EXPECT_EQ(offered[static_cast<std::size_t>(dropDown->Value())], VTLanguageManager::CurrentGameLanguage());
    EXPECT_EQ(dropDown->Options()[0], VTLanguage::GetNameCN(offered[0]));

    int announced = 0;
    auto listener = std::make_shared<int>(0);
    VTEventCenter::Instance()->AddListener(kLanguageChangedEvent, std::weak_ptr<const void>(listener),
                                           [&] { ++announced; });
    const auto french = std::find(offered.begin(), offered.end(), VTLanguageType::French);
    ASSERT_NE(french, offered.end());
    dropDown->Open();
    dropDown->SetValue(static_cast<int>(french - offered.begin()));
    dropDown->Close();
    ASSERT_TRUE(_driver->RunLine("wait 0.1"));
    EXPECT_EQ(VTLanguageManager::CurrentGameLanguage(), VTLanguageType::French);
    EXPECT_EQ(DataManager::SharedAppSettings()->LanguageSetting(), VTLanguageType::French);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(dropDown->IsOpen());

    // A row past the list changes nothing.
    auto* layer = box->Get<TestLayerBase>();
    ASSERT_NE(layer, nullptr);
    layer->SetLanguageType(static_cast<int>(offered.size()));
    layer->SetLanguageType(-1);
    EXPECT_EQ(VTLanguageManager::CurrentGameLanguage(), VTLanguageType::French);
    EXPECT_EQ(announced, 1);

    // The choice outlives the run: the next start opens on it.
    ASSERT_TRUE(_driver->RunLine("restart"));
    ASSERT_TRUE(_driver->RunLine("wait 4"));
    EXPECT_EQ(VTLanguageManager::CurrentGameLanguage(), VTLanguageType::French);
}

TEST_F(TestHub, TheNavigationListsTheRegisteredEntriesThisBuildCanOpen) {
    TestMainScene* hub = Hub();
    ASSERT_NE(hub, nullptr);
    std::vector<std::string> titles;
    std::size_t page = 0, scene = 0;
    for (std::size_t i = 0; i < hub->Entries().size(); ++i) {
        const TestHubEntry& entry = hub->Entries()[i];
        if (entry.group == "测试组") {
            titles.push_back(entry.title);
            (entry.page ? page : scene) = i;
        }
    }
    // Ordered within their group; the scene this build lacks is left out.
    EXPECT_EQ(titles, (std::vector<std::string>{"主界面", "页面"}));

    hub->Choose(page);
    EXPECT_EQ(gPagesBuilt, 1);
    EXPECT_EQ(hub->ChosenPage(), static_cast<int>(page));
    EXPECT_NE(World::Instance().Find("TestMain/Content/Page_页面/Built"), nullptr);

    // A scene entry opens its scene by name through the fade: here a fresh hub.
    hub->Choose(scene);
    ASSERT_TRUE(_driver->RunLine("wait 2"));
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->ChosenPage(), -1);
}

}  // namespace
}  // namespace lb::tools
