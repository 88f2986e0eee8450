// The hub's viewers in the real tools: the plot buttons by room number and the one pressed last, the tutorial
// levels that have a guide, a room's task panels with their prices and slots.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataManager.h"
#include "data/app/AppSettings.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/plot/PlotLayer.h"
#include "rooms/view/TaskButton.h"
#include "tools/ToolsFixture.h"
#include "tools/room_plot_editor/hub/TestMainScene.h"
#include "tools/room_plot_editor/hub/TestViewers.h"

namespace lb::tools {
namespace {

// A missing child, or a child without a Label, reads as an empty string, so a comparison with the
// expected text fails instead of dereferencing null.
std::string LabelOf(const Object& object, const char* child = "Text") {
    Object* text = object.Find(child);
    Label* label = text ? text->Get<Label>() : nullptr;
    return label ? label->Text() : std::string();
}

class TestViewers : public LevelEditor::ToolsFixture {
  protected:
    // Shows the hub's page of that title; its layer component.
    template <class T>
    T* Page(const std::string& title) {
        auto* hub = Find<TestMainScene>(TestMainScene::kSceneName);
        if (!hub) {
            return nullptr;
        }
        // Choose takes an index, so the title is looked up among the entries first. The page
        // object is then found by its path, which also contains the title. A missing scene, page
        // or component gives null, and each test asserts the result before using it.
        for (std::size_t i = 0; i < hub->Entries().size(); ++i) {
            if (hub->Entries()[i].title == title) {
                hub->Choose(i);
            }
        }
        Object* page = World::Instance().Find(("TestMain/Content/Page_" + title).c_str());
        return page ? page->Get<T>() : nullptr;
    }
};

TEST_F(TestViewers, PlotButtonsNameTheRoomNumberAndOnlyTheLastPressedIsMarked) {
    TestPlotLayer* plots = Page<TestPlotLayer>("剧情");
    ASSERT_NE(plots, nullptr);
    std::vector<TestPlotButton*> room32;
    std::vector<TestPlotButton*> broken;
    for (const auto& handle : plots->Buttons()) {
        // A handle in the list can be empty, so it is tested before its fields are read.
        if (handle && handle->Type == StoryBuildingType::Main && handle->BuildingID == 3 && handle->RoomID == 2) {
            room32.push_back(handle.Get());
        }
        if (handle && handle->Type == StoryBuildingType::Broken) {
            broken.push_back(handle.Get());
        }
    }
    // Both lists are indexed at 0 further down, so an empty one has to stop the test here.
    ASSERT_FALSE(room32.empty());
    // Building 3, room 2 of the main story counts as room 5, so its button for plot 1 must read
    // "5_1".
    const int number = RoomData::GetTAEventRoomID(3, 2, StoryBuildingType::Main);
    EXPECT_EQ(number, 5);
    for (TestPlotButton* button : room32) {
        EXPECT_EQ(button->Text(), "5_" + std::to_string(button->PlotID));
    }
    ASSERT_FALSE(broken.empty());
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // begins with the prefix.
    EXPECT_EQ(broken[0]->Text().rfind("卖惨", 0), 0u) << broken[0]->Text();

    // The two presses go to buttons of different story types. The second must take the mark from
    // the first, so one mark is shared by the whole layer and not kept per type.
    plots->TestPlotAction(*room32[0]);
    Wait(0.3);
    EXPECT_NE(World::Instance().Find("TestMain/PlotLayer"), nullptr);
    plots->TestPlotAction(*broken[0]);
    EXPECT_FALSE(room32[0]->LastViewed());
    EXPECT_TRUE(broken[0]->LastViewed());
}

TEST_F(TestViewers, GuidesAreOfferedForListedLevelsWithATutorialAndShowOneBoxPerStep) {
    TestGuideLayer* guides = Page<TestGuideLayer>("新手引导");
    ASSERT_NE(guides, nullptr);
    // The ids are gathered in button order, so the front one is the first button on the page.
    std::vector<int> ids;
    for (const auto& button : guides->Buttons()) {
        ids.push_back(button->Guide->GuideID);
    }
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1841), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1931), 0);
    // This button is pressed again after the layer is closed, so closing must leave the buttons in
    // place and remove only the boxes.
    TestGuideButton* first = guides->Buttons().front().Get();
    guides->TestGuideAction(first);
    ASSERT_TRUE(guides->GuideLayer()->ActiveSelf());
    EXPECT_EQ(guides->GuideLayer()->ChildCount(), first->Guide->GuideStepCfgs.size());
    guides->CloseAction();
    Wait(0.1);
    EXPECT_FALSE(guides->GuideLayer()->ActiveSelf());
    EXPECT_EQ(guides->GuideLayer()->ChildCount(), 0u);

    // A notch at the side: the boxes start clear of it, and the two columns share what is left.
    World::Instance().Screen().SetSafeArea({60, 0}, {1800, 1080});
    // The safe area changed while the layer was closed, so the boxes are placed anew by this
    // press.
    guides->TestGuideAction(first);
    ASSERT_GE(guides->GuideLayer()->ChildCount(), 1u);
    EXPECT_FLOAT_EQ(guides->GuideLayer()->Child(0).AnchoredPosition().x, 60.0f);
    // A guide with a single step has no second box to measure. Otherwise the second column starts
    // one column width after the first, and a column is never narrower than 400. With a layer 1920
    // wide, (1920 - 120) / 2 = 900 puts it at 960; below a width of 920 the minimum takes over and
    // puts it at 460.
    if (guides->GuideLayer()->ChildCount() >= 2) {
        const float width = guides->GuideLayer()->Size().x;
        EXPECT_FLOAT_EQ(guides->GuideLayer()->Child(1).AnchoredPosition().x,
                        60.0f + std::max((width - 120.0f) / 2.0f, 400.0f));
    }
}

TEST_F(TestViewers, ARoomsTasksShowAsPricePanelsWithTheirSlots) {
    TestSlotLayer* tasks = Page<TestSlotLayer>("任务面板");
    ASSERT_NE(tasks, nullptr);
    TestSlotButton* room8 = nullptr;
    for (const auto& button : tasks->Buttons()) {
        // The button is picked by its label, and its own building and room ids then lead to the
        // configuration the panels are compared with.
        if (button && LabelOf(button->GetObject()) == "房间_8") {
            room8 = button.Get();
        }
    }
    ASSERT_NE(room8, nullptr);
    tasks->TestSlotAction(room8);
    std::shared_ptr<RoomCfg> room =
        StoryConfig::Instance()->GetRoomCfg(StoryBuildingType::Main, room8->BuildingID, room8->RoomID);
    ASSERT_NE(room, nullptr);
    Object* content = tasks->Content();
    // The loop below fetches children by position, so the counts must agree first. The holders are
    // expected in the iteration order of TaskCfgs.
    ASSERT_EQ(content->ChildCount(), room->TaskCfgs.size());
    std::size_t i = 0;
    for (const auto& [id, task] : room->TaskCfgs) {
        Object& holder = content->Child(i++);
        TaskPanel* panel = holder.Find("TaskPanel") ? holder.Find("TaskPanel")->Get<TaskPanel>() : nullptr;
        ASSERT_NE(panel, nullptr);
        // A task with a price of 3 must show "x3". The slot number is read from a label on the
        // holder, beside the panel and not inside it.
        EXPECT_EQ(panel->StarCountText(), "x" + std::to_string(task->Price));
        EXPECT_EQ(LabelOf(holder, "SlotID"), std::to_string(task->SlotID));
    }
}

TEST_F(TestViewers, TheLanguageListStoresAChoiceWithoutAnnouncingIt) {
    LanguageLayer* languages = Page<LanguageLayer>("语言列表");
    ASSERT_NE(languages, nullptr);
    ASSERT_EQ(languages->Buttons().size(), VTLanguageManager::Instance()->SupportLanguages().size());
    int announced = 0;
    // The pointer only stands for the listener's lifetime; its number is never read. It must live
    // to the end of the test, because the event centre is given just a weak pointer and a count of
    // 0 should not come from an expired listener.
    auto listener = std::make_shared<int>(0);
    VTEventCenter::Instance()->AddListener(kLanguageChangedEvent, std::weak_ptr<const void>(listener),
                                           [&] { ++announced; });
    LanguageButton* current = nullptr;
    LanguageButton* german = nullptr;
    for (const auto& button : languages->Buttons()) {
        if (button->LanguageType == VTLanguageManager::CurrentGameLanguage()) {
            current = button.Get();
        }
        if (button->LanguageType == VTLanguageType::German) {
            german = button.Get();
        }
    }
    ASSERT_NE(current, nullptr);
    // The test needs to start in a language other than German. Otherwise both pointers would name
    // the same button, and the last expectation, that the earlier one is off, would fail.
    ASSERT_NE(german, nullptr);
    EXPECT_TRUE(current->IsOn());
    EXPECT_EQ(LabelOf(german->GetObject()), "德语");
    // The current language again stores nothing.
    const VTLanguageType stored = DataManager::SharedAppSettings()->LanguageSetting();
    languages->OnToggleClick(*current, true);
    EXPECT_EQ(DataManager::SharedAppSettings()->LanguageSetting(), stored);
    // This choice goes through the Toggle and not through OnToggleClick, so the link between the
    // two is covered as well.
    german->GetObject().Get<Toggle>()->SetIsOn(true);
    Wait(0.1);
    EXPECT_EQ(VTLanguageManager::CurrentGameLanguage(), VTLanguageType::German);
    EXPECT_EQ(DataManager::SharedAppSettings()->LanguageSetting(), VTLanguageType::German);
    // The language and the stored setting have both changed by now, yet the listener must not have
    // been called.
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(current->IsOn());
}

TEST_F(TestViewers, ThePoolNamesWhatItGivesOutAndTakesItBack) {
    ObjectPoolTest* pool = Page<ObjectPoolTest>("对象池");
    ASSERT_NE(pool, nullptr);
    for (int i = 0; i < 3; ++i) {
        pool->Spawn();
    }
    ASSERT_EQ(pool->Spawned(), 3u);
    for (const char* name : {"Obj: 0", "Obj: 1", "Obj: 2"}) {
        EXPECT_NE(pool->Parent()->Find(name), nullptr) << name;
    }
    for (int i = 0; i < 4; ++i) {
        pool->Recycle();  // the fourth finds nothing to take back
    }
    EXPECT_EQ(pool->Spawned(), 0u);
    // Numbering goes on after objects are taken back: 0 to 2 were given out and returned, and the
    // next one is named 3, not 0 again.
    pool->Spawn();
    EXPECT_NE(pool->Parent()->Find("Obj: 3"), nullptr);
}

}  // namespace
}  // namespace lb::tools
