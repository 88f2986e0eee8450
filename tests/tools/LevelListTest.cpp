// The level lists and the editor's information panel as a designer uses them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/assets/Image.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "framework/system/VTFileHelper.h"
#include "framework/text/CommonUtil.h"
#include "puzzle/level/alerts/QuitLevelAlert.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "tools/ToolsFixture.h"
#include "tools/kit/ToolScenes.h"
#include "tools/level_editor/info/LevelInfoLayer.h"
#include "tools/level_editor/lists/LevelListScene.h"
#include "tools/level_editor/palette/LevelMenuLayer.h"
#include "tools/level_editor/scene/LevelEditorScene.h"
#include "tools/room_plot_editor/hub/TestMainScene.h"

namespace lb::LevelEditor {
namespace {

// The shipped main levels; a new level takes the next number.
constexpr int kLast = LevelConstant::MaxLevelCount;
// The new level's number as text, since titles, item texts and file names are built from it: with
// 1840 shipped levels it is "1841", as in "Level_1841.json".
const std::string kNew = std::to_string(kLast + 1);

// Drives the tools through the screens a designer passes: hub, main list, editor. The helpers look
// up the live scene on each call and give null when it is not open. A test therefore fetches its
// pointers again after a change of scene, and also uses a null to prove that a scene has gone.
class LevelLists : public ToolsFixture {
  protected:
    // Picks the hub entry by the scene it opens, so neither its position nor its title matters. A
    // missing hub only records a failure here, which is why the loop tests `hub` again. The caller
    // then gets whatever List() finds and has to check it for null.
    LevelListLayer* OpenMainList() {
        auto* hub = Find<tools::TestMainScene>("TestMain");
        EXPECT_NE(hub, nullptr);
        for (std::size_t i = 0; hub && i < hub->Entries().size(); ++i) {
            if (hub->Entries()[i].scene == LevelListScene::kMainScene) {
                hub->Choose(i);
            }
        }
        Wait(1.5);
        return List();
    }
    LevelListLayer* List() {
        auto* scene = Find<LevelListScene>(LevelListScene::kMainScene);
        return scene ? scene->Layer() : nullptr;
    }
    // The main list's new level, open in the editor.
    bool OpenNewLevel() {
        // The level made here exists only in memory until it is saved. A false result means that
        // either the list or the editor did not open.
        LevelListLayer* list = OpenMainList();
        if (!list) {
            return false;
        }
        list->NewLevelAction();
        Wait(0.5);
        return Editor() != nullptr;
    }
    LevelEditorScene* Editor() { return Find<LevelEditorScene>(LevelEditorScene::kSceneName); }
    // The item of a level on the page shown.
    LevelListItemButton* Item(LevelListLayer& list, int levelID) {
        // Only the page shown is searched, so a level on another page gives null even though the
        // list has it. Finding an item therefore also proves that the list stands on the right
        // page.
        LevelListTableLayer* table = list.Table(list.PageIndex());
        if (!table) {
            return nullptr;
        }
        for (const auto& item : table->Items()) {
            if (item && item->Level() && item->Level()->LevelID == levelID) {
                return item.Get();
            }
        }
        return nullptr;
    }
};

TEST_F(LevelLists, TheMainListPagesThroughTheLevelsAndTakesANewLevelThroughTheEditor) {
    LevelListLayer* list = OpenMainList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Title(), "总关数(" + std::to_string(kLast) + ")");
    // Pages of a hundred levels; it opens on the last.
    const int lastPage = (kLast - 1) / 100;
    // With 1840 levels the last page is 1839 / 100 = 18, its first level 1801, and it holds 1840 -
    // 1801 + 1 = 40 items. Taking one off before dividing keeps a level such as 1800 on page 17,
    // where it closes the hundred.
    const int firstOnLast = lastPage * 100 + 1;
    ASSERT_EQ(list->Toggles().size(), static_cast<std::size_t>(lastPage + 1));
    // A label names the full hundred even where the page is only partly filled: "1801-1900" for 40
    // levels.
    EXPECT_EQ(LevelListToogle::Label(LevelType::Main, lastPage),
              std::to_string(firstOnLast) + "-" + std::to_string(firstOnLast + 99));
    EXPECT_EQ(list->PageIndex(), lastPage);
    ASSERT_NE(list->Table(lastPage), nullptr);
    EXPECT_EQ(list->Table(lastPage)->Items().size(), static_cast<std::size_t>(kLast - firstOnLast + 1));
    ASSERT_NE(Item(*list, firstOnLast), nullptr);
    EXPECT_EQ(Item(*list, firstOnLast)->Text(), "关卡" + std::to_string(firstOnLast));

    list->NewLevelAction();
    Wait(0.5);
    LevelEditorScene* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Level()->LevelID, kLast + 1);
    // The moves an empty level starts with; the store gives the same 35 for a number that has no
    // file.
    EXPECT_EQ(editor->Level()->Moves, 35);
    editor->BackAction();
    Wait(0.5);
    // Fetched anew, not reused from before the editor was opened, because the scene has changed
    // twice since then.
    list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Title(), "总关数(" + kNew + ")");
    LevelListItemButton* created = Item(*list, kLast + 1);
    ASSERT_NE(created, nullptr);
    // The suffix tells that the level has no saved content yet. Once saved and read back it
    // becomes "(改)".
    EXPECT_EQ(created->Text(), "关卡" + kNew + "(空)");
    EXPECT_EQ(created->TextColour(), LevelListItemButton::kMarked);  // the level the editor came back from

    list->ReloadAction();  // never saved: gone again
    EXPECT_EQ(list->Title(), "总关数(" + std::to_string(kLast) + ")");
    // Level 1841 falls on page 1840 / 100 = 18 as well, so the number of pages is the same with
    // and without it. The title is what shows that the level has gone.
    EXPECT_EQ(list->Toggles().size(), static_cast<std::size_t>(lastPage + 1));
}

// Four kinds of input to the start field: above the last level, not a number, negative, and in
// range. The first is cut to the last level, the next two become 0, and the fourth stays as typed.
TEST_F(LevelLists, TheRangeOfABatchIsClampedToTheLevels) {
    LevelListLayer* list = OpenMainList();
    ASSERT_NE(list, nullptr);
    TextInput* start = list->StartInput();
    ASSERT_NE(start, nullptr);
    // Only the first pair spells out its type. The list's element type is deduced from it, and the
    // bare braces after it convert to that type.
    for (auto [typed, kept] : {std::pair<std::string, std::string>{"5000", std::to_string(kLast)},
                               {"abc", "0"},
                               {"-3", "0"},
                               {"12", "12"}}) {
        start->SetText(typed);
        // Setting the text does not stand for leaving the field, so the end of the edit is raised
        // by hand. The corrected value is then read back from the field itself.
        start->OnEndEdit.Raise(start->Text());
        EXPECT_EQ(start->Text(), kept) << typed;
    }
}

// The juicer report is the designer's, in its message and the log; the tools print nothing on the terminal.
TEST_F(LevelLists, TheJuicerReportGoesToTheLogAndNotTheTerminal) {
    LevelListLayer* list = OpenMainList();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> logged;
    // The sink writes into a local vector through a reference, so it has to be taken off before
    // the test returns. Each line is copied because a string_view does not own its text.
    Diagnostics::SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    list->CheckElementJuicerValid();
    // Both captures end before the first expectation, so that a failure message is printed and not
    // swallowed with the output under test.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    Diagnostics::SetLogSink(nullptr);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // report begins with the heading.
    EXPECT_EQ(list->JuicerReport().rfind("=====果汁机没有配备默认掉落点的关卡======\n", 0), 0u);
    // The whole report, line breaks included, has to arrive as a single log entry, and once only.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), list->JuicerReport()), 1);
}

// The panel's toggles, its goal nodes and the level's own data have to agree after each change, so
// the test looks at both sides: what the panel shows and what the level holds.
TEST_F(LevelLists, TheInfoPanelKeepsTheGoalsInLineWithTheColoursAndRefusesAFourth) {
    ASSERT_TRUE(OpenNewLevel());
    ASSERT_NE(Editor(), nullptr);
    LevelInfoLayer* info = Editor()->InfoLayer();
    ASSERT_NE(info, nullptr);
    auto level = Editor()->Level();
    for (GoalType type : {GoalType::Soda, GoalType::Book, GoalType::Normal_2}) {
        ASSERT_NE(info->GoalToggle(type), nullptr);
        info->GoalToggle(type)->SetIsOn(true);
    }
    EXPECT_EQ(info->GoalNodes().size(), 3u);
    info->GoalToggle(GoalType::Candle)->SetIsOn(true);  // a fourth
    // The refused toggle is looked at after some frames have run, when it has to be off again.
    Wait(0.2);
    EXPECT_FALSE(info->GoalToggle(GoalType::Candle)->IsOn());
    EXPECT_EQ(level->Goals().Count(), 3u);
    EXPECT_FALSE(level->Goals().Contains(GoalType::Candle));
    // The board decides a Book goal's count; a colour goal's count is typed.
    EXPECT_EQ(info->GoalNodes()[1]->CountInputField(), nullptr);
    // Nodes stand in the order in which the goals were switched on: 0 is Soda, 1 is Book, 2 is
    // Normal_2. The board is still empty, so the Book count reads 0.
    EXPECT_EQ(info->GoalNodes()[1]->CountText(), "0");
    EXPECT_NE(info->GoalNodes()[2]->CountInputField(), nullptr);

    // Green leaves the level: its goal and toggle go, the other goals stay.
    info->ColorToggle(ElementColor::Green)->SetIsOn(false);
    EXPECT_FALSE(level->Goals().Contains(GoalType::Normal_2));
    EXPECT_EQ(info->GoalNodes().size(), 2u);
    // The toggle object still exists and is only hidden, so the pointer stays usable.
    EXPECT_FALSE(info->GoalToggle(GoalType::Normal_2)->GetObject().ActiveInHierarchy());
    const auto& colours = level->ElementColors();
    EXPECT_EQ(std::find(colours.begin(), colours.end(), ElementColor::Green), colours.end());
    EXPECT_TRUE(level->Goals().Contains(GoalType::Book));

    // Every count the recount leaves alone is typed, so that no goal is stuck at the count it was added with.
    for (GoalType type : LevelInfoLayer::OfferedGoals()) {
        // A new level for each type, so that no goal added earlier takes part in the recount. Its
        // board is empty, and 7 is a count that such a board cannot give: a recounted goal loses
        // the 7, one left alone keeps it and so has to be typed.
        EditLevelCfg probe(1, LevelType::Main);
        EditGoalCfg goals = probe.Goals();
        goals.AddGoal(type, 7);
        probe.UpdateLevelGoals();
        // The recount ran on `probe` but is read through `goals`, a copy taken before it. The
        // check relies on both sharing the same goal items.
        const bool recounted = goals.GetEditGoalItem(type)->Count != 7;
        EXPECT_EQ(EditGoalNode::IsTyped(type), !recounted) << static_cast<int>(type);
    }
    // Named outright, because the loop above only compares two rules with each other and would
    // still pass if both changed together.
    for (GoalType type : {GoalType::Coins, GoalType::Blinds, GoalType::Jigsaw, GoalType::Toast}) {
        EXPECT_TRUE(EditGoalNode::IsTyped(type)) << static_cast<int>(type);
    }

    // Moves typed as letters become the least, 1.
    info->MovesInput()->SetText("abc");
    info->MovesInput()->OnEndEdit.Raise("abc");
    EXPECT_EQ(level->Moves, 1);
    EXPECT_EQ(info->MovesInput()->Text(), "1");
}

TEST_F(LevelLists, ALevelWithoutPieceColoursIsNotPlayed) {
    ASSERT_TRUE(OpenNewLevel());
    LevelEditorScene* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // Switching these four off leaves the new level with no colour to make pieces from.
    for (ElementColor colour : {ElementColor::Red, ElementColor::Green, ElementColor::Yellow, ElementColor::Blue}) {
        editor->InfoLayer()->ColorToggle(colour)->SetIsOn(false);
    }
    EXPECT_FALSE(editor->PlayAction());
    // The refusal comes before the save, so no file may be left behind.
    EXPECT_FALSE(Has("/EditLevels/Level_" + kNew + ".json"));
    // Gives a scene change time to happen, had one been started, before the editor is looked for.
    Wait(1.0);
    EXPECT_NE(Editor(), nullptr);  // still editing
}

TEST_F(LevelLists, PlaySavesTheLevelAndStartsItInTheGamesLevelScene) {
    ASSERT_TRUE(OpenNewLevel());
    LevelEditorScene* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->InfoLayer()->GoalToggle(GoalType::Normal_1)->SetIsOn(true);
    ASSERT_TRUE(editor->PlayAction());
    EXPECT_TRUE(Has("/EditLevels/Level_" + kNew + ".json"));
    Wait(4.0);
    const std::string tree = _driver->Tree();
    // The level scene is recognised by its name in the printed scene tree; a failure shows the
    // first 400 characters of that tree.
    EXPECT_NE(tree.find("scene GameScene"), std::string::npos) << tree.substr(0, 400);

    // A later run of the tools lists the saved level as the designer's.
    EditLevelManager& store = FreshStore();
    // The raised count now comes from the name of the saved file, as a fresh store knows nothing
    // of the level made in memory.
    EXPECT_EQ(store.TotalMainLevelCount, kLast + 1);
    EXPECT_EQ(LevelListItemButton::TitleOf(store.GetMainLevelCfg(kLast + 1).get()), "关卡" + kNew + "(改)");
}

// The editor hands the level scene none of the challenge's pictures, as the challenge's own map does: a test
// play of a challenge level given up after a move still warns of the hat it takes, drawn from the challenge's
// sheet.
TEST_F(LevelLists, AChallengeLevelTestPlayedAndGivenUpWarnsOfItsHat) {
    auto level = EditLevelManager::Instance().GetChallengeLevelCfg(1, 1);
    ASSERT_TRUE(level && !level->Empty);
    tools::OpenToolScene(LevelListScene::kEditorScene, level);
    Wait(0.5);
    ASSERT_NE(Editor(), nullptr);
    ASSERT_TRUE(Editor()->PlayAction());
    Wait(4.0);
    GameScene* game = GameScene::Current();
    ASSERT_TRUE(game && game->GameData());
    ASSERT_EQ(game->GameData()->LevelType(), LevelType::MagicChallenge);
    auto user = DataManager::CurrentUser();
    ASSERT_TRUE(user && user->MagicChallengeData());
    // Setting the flag stands in for playing a move, so the test needs no touch on the board.
    game->GameData()->NeedCostLife = true;  // a move made
    // Quitting runs in two steps: the settings' quit brings up the alert, and the alert's own quit
    // brings up the bubble. Each step needs its wait before the next component is looked for.
    game->OnGameSettingsDidQuit();
    Wait(1.0);
    std::vector<QuitLevelAlert*> alerts;
    World::Instance().FindComponents<QuitLevelAlert>(alerts);
    ASSERT_EQ(alerts.size(), 1u);
    alerts.front()->QuitAction();
    Wait(0.5);
    std::vector<LifeLossBubble*> bubbles;
    World::Instance().FindComponents<LifeLossBubble>(bubbles);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_TRUE(bubbles.front()->GetObject().ActiveInHierarchy());
}

TEST_F(LevelLists, AFailedSaveKeepsTheDesignerInTheEditorWithTheEdits) {
    ASSERT_TRUE(OpenNewLevel());
    LevelEditorScene* editor = Editor();
    ASSERT_NE(editor, nullptr);
    auto level = editor->Level();
    // 22 differs from the 35 of a new level, so finding it later proves that the edit was kept.
    level->SetMoves(22);
    // With 0 the very first write fails; -1 ends the failing again, before anything else is
    // checked.
    Files().FailWritesAfter(0);
    EXPECT_FALSE(editor->PlayAction());
    Files().FailWritesAfter(-1);
    Wait(1.0);
    ASSERT_NE(Editor(), nullptr);
    // The same record, not an equal one: neither the editor nor the store may swap it for a new
    // level after the failure.
    EXPECT_EQ(Editor()->Level(), level);
    EXPECT_EQ(EditLevelManager::Instance().GetMainLevelCfg(kLast + 1)->Moves, 22);
}

// The same helpers with drawing switched on, for tests that take pictures of the screen or run the
// batch that does.
class Batch : public LevelLists {
  protected:
    bool WantsPixels() const override { return true; }
};

TEST_F(Batch, ABatchPhotographsEachLevelOfItsRangeAndReturnsToTheListOnTheLast) {
    LevelListLayer* list = OpenMainList();
    ASSERT_NE(list, nullptr);
    // The end of the edit is not raised here: the action reads the two fields as they stand.
    list->StartInput()->SetText("1");
    list->EndInput()->SetText("3");
    list->AutoCaptureAction();
    Wait(0.5);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Level()->LevelID, 1);
    const std::string folder = VTFileHelper::DocumentPath() + "/EditLevelSnapshots/";
    EXPECT_TRUE(Files().Exists(folder + "Level_1.jpg"));
    EXPECT_FALSE(Files().Exists(folder + "Level_2.jpg"));  // a second apart
    // Long enough for levels 2 and 3, a second each, and for the way back to the list.
    Wait(3.0);
    for (const char* name : {"Level_1.jpg", "Level_2.jpg", "Level_3.jpg"}) {
        EXPECT_TRUE(Files().Exists(folder + name)) << name;
    }
    EXPECT_FALSE(EditLevelManager::Instance().AutoCapture);
    list = List();
    ASSERT_NE(list, nullptr);
    // The list opened on its last page before the batch, yet level 3 is on page (3 - 1) / 100 = 0.
    // Finding its item shows that the list turned to the page of the last level photographed.
    ASSERT_NE(Item(*list, 3), nullptr);
    EXPECT_EQ(Item(*list, 3)->TextColour(), LevelListItemButton::kMarked);
}

// The batch photographs the board from inside a frame, as its timers run: the picture is the last frame drawn,
// not the empty one being built.
TEST_F(Batch, APictureTakenDuringAFrameShowsTheScreen) {
    LevelListLayer* list = OpenMainList();
    ASSERT_NE(list, nullptr);
    list->NewLevelAction();
    Wait(0.5);
    ASSERT_NE(Editor(), nullptr);
    const std::string path = VTFileHelper::DocumentPath() + "/probe.png";
    bool taken = false;
    // The callback writes to `taken` and reads `path` by reference, so it has to run before the
    // test returns; the wait below lets that frame pass.
    World::Instance().Timers().NextFrame(Editor(), [&] { taken = CommonUtil::CaptureScreenshot(path, false); });
    Wait(0.1);
    ASSERT_TRUE(taken);
    const std::optional<std::string> bytes = Files().Read(path);
    ASSERT_TRUE(bytes);
    auto image = DecodePng(std::as_bytes(std::span(bytes->data(), bytes->size())));
    ASSERT_TRUE(image);
    std::set<std::uint32_t> colours;
    // Four bytes make a pixel, so this looks at every 97th one; the bound keeps all four bytes of
    // the last sample inside the picture.
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4 * 97) {
        // Packs red, green and blue into one number and leaves alpha out: (1, 2, 3) becomes
        // 0x030201. A screen of one colour would give a set of size 1.
        colours.insert(image->rgba[i] | image->rgba[i + 1] << 8 | image->rgba[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 20u);  // the board and the palette, not one clear colour
}

TEST_F(Batch, LeavingTheEditorEndsTheBatch) {
    LevelListLayer* list = OpenMainList();
    ASSERT_NE(list, nullptr);
    list->StartInput()->SetText("1");
    list->EndInput()->SetText("5");
    list->AutoCaptureAction();
    Wait(0.5);
    ASSERT_NE(Editor(), nullptr);
    Editor()->BackAction();
    // Longer than the second between two levels, so a batch still running would have opened level
    // 2 by now.
    Wait(2.0);
    EXPECT_FALSE(EditLevelManager::Instance().AutoCapture);
    EXPECT_EQ(Editor(), nullptr);  // no later level is opened by the batch
    EXPECT_NE(List(), nullptr);
}

// The broken room's log board opens from the hub with a menu of its own, which main levels do not show, and Back
// goes back to the hub.
TEST_F(LevelLists, TheHubOpensTheBrokenRoomsBoardWithItsOwnMenuAndBackComesBack) {
    using Main = LevelMenuTag::MainMenuTag;
    ASSERT_TRUE(OpenNewLevel());
    // A main level is open here, so the menu may be neither offered nor present in the scene.
    EXPECT_FALSE(Editor()->MenuLayer()->OffersMenu(Main::BrokenRoom));
    EXPECT_EQ(World::Instance().Find("LevelEditor/LeftMenu/MainMenu110"), nullptr);
    Editor()->BackAction();
    Wait(1.0);
    ASSERT_TRUE(List());
    List()->BackAction();
    Wait(1.5);
    auto* hub = Find<tools::TestMainScene>("TestMain");
    ASSERT_NE(hub, nullptr);
    bool chosen = false;
    for (std::size_t i = 0; i < hub->Entries().size(); ++i) {
        // Chosen by its title, unlike the main list; the flag makes the test fail if no entry
        // carries it.
        if (hub->Entries()[i].title == "卖惨关卡") {
            hub->Choose(i);
            chosen = true;
        }
    }
    ASSERT_TRUE(chosen);
    Wait(0.5);
    LevelEditorScene* editor = Editor();
    ASSERT_TRUE(editor && editor->Level());
    EXPECT_EQ(editor->Level()->LevelType, LevelType::BrokenRoom);
    EXPECT_NE(World::Instance().Find("LevelEditor/LeftMenu/MainMenu110"), nullptr);
    editor->MenuLayer()->ChooseMainMenu(Main::BrokenRoom);
    ASSERT_EQ(editor->MenuLayer()->MainMenu, Main::BrokenRoom);
    // Options are picked by their label, and a false result means the menu has no such option.
    ASSERT_TRUE(editor->MenuLayer()->ChooseOption("木头"));
    editor->TouchCell({3, 3}, true);
    editor->EndStroke();
    auto page = editor->Level()->CurrentEditTilePageCfg();
    EXPECT_EQ(page->GetEditElementCfg(3, 3)->ElementType(), ElementType::BrokenRoomLog);
    ASSERT_TRUE(editor->MenuLayer()->ChooseOption("红"));
    // The second stroke goes over the log just placed and gives it a colour. The page fetched
    // earlier shows the change, so the editor edits that same page.
    editor->TouchCell({3, 3}, true);
    editor->EndStroke();
    EXPECT_EQ(page->GetEditElementCfg(3, 3)->ElementColor(), ElementColor::Red);
    editor->BackAction();
    // Back leads from here straight to the hub, while a level opened from the main list goes back
    // to that list.
    Wait(1.5);
    EXPECT_NE(Find<tools::TestMainScene>("TestMain"), nullptr);
}

}  // namespace
}  // namespace lb::LevelEditor
