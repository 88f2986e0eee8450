// The plot list, the step editor and the preview, headless in the real tools: a designer's first plot made and
// previewed, the editor's menus never editing a step by showing it, steps added and deleted, the list's delete
// number kept to the room shown.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "platform/Platform.h"
#include "rooms/plot/PlotRoleNode.h"
#include "tools/ToolsFixture.h"
#include "tools/kit/ToolScenes.h"
#include "tools/room_plot_editor/plot/EditPlotManager.h"
#include "tools/room_plot_editor/plot/PlotEditorScene.h"
#include "tools/room_plot_editor/plot/PlotListScene.h"
#include "tools/room_plot_editor/plot/PlotStage.h"

namespace lb::PlotEditor {
namespace {

class PlotScenes : public LevelEditor::ToolsFixture {
  protected:
    void SetUp() override {
        EditPlotManager::ResetInstance();
        ToolsFixture::SetUp();
    }
    void TearDown() override {
        ToolsFixture::TearDown();
        EditPlotManager::ResetInstance();
    }
    PlotListLayer* List() {
        auto* scene = Find<PlotListScene>(PlotListScene::kSceneName);
        return scene ? scene->Layer() : nullptr;
    }
    PlotEditorScene* Editor() { return Find<PlotEditorScene>(PlotEditorScene::kSceneName); }
    void OpenList() {
        tools::LoadToolScene(PlotListScene::kSceneName, nullptr);
        Wait(0.5);
        ASSERT_NE(List(), nullptr);
    }
    void OpenEditor(EditPlotCfgPtr plot) {
        tools::OpenToolScene(PlotEditorScene::kSceneName, std::move(plot));
        Wait(0.5);
        ASSERT_NE(Editor(), nullptr);
    }
    std::vector<std::string> Buttons() {
        std::vector<std::string> texts;
        if (PlotListTableLayer* table = List() ? List()->CurrentTable() : nullptr) {
            for (const auto& item : table->Items()) {
                texts.push_back(item ? item->Text() : "");
            }
        }
        return texts;
    }
    // Room 1 of building 1 as its workbook holds it now.
    EditPlotRoomCfgPtr FreshStorePlots() {
        EditPlotManager::Instance().ReloadPlotCfgs();
        return EditPlotManager::Instance().GetEditRoomCfg(1, 1);
    }
    // Saves plots of the given step counts into building 1, room 1.
    void Saved(const std::vector<int>& counts) {
        for (size_t p = 0; p < counts.size(); ++p) {
            EditPlotCfg plot(1, 1, static_cast<int>(p) + 1);
            for (int s = 1; s < counts[p]; ++s) {
                plot.AddPlotStepCfg(std::make_shared<EditPlotStepCfg>(static_cast<int>(p), s));
            }
            ASSERT_TRUE(EditPlotManager::Instance().SavePlotCfgs(plot));
        }
        EditPlotManager::Instance().ReloadPlotCfgs();
    }
};

TEST_F(PlotScenes, AFirstPlotIsMadeInTheEditorPreviewedAndThenListedAsSaved) {
    OpenList();
    EXPECT_EQ(List()->Building(), 1);
    EXPECT_EQ(List()->Room(), 1);  // not room 0, which no toggle reaches
    EXPECT_EQ(Buttons(), std::vector<std::string>{"对话1(空)"});
    List()->CurrentTable()->Items()[0]->GetObject().Get<Clickable>()->OnClick.Raise();
    Wait(0.5);
    ASSERT_NE(Editor(), nullptr);
    PlotMenuLayer& menu = *Editor()->Menu();
    menu.AddPlotAction();
    menu.SelectedRolePos(RoleDirection::Right, 1, 0);
    menu.SelectedRoleName(2);
    EXPECT_TRUE(Editor()->Stage()->GetRole(RoleDirection::Right, 1)->Active());
    EXPECT_EQ(Editor()->Stage()->GetRole(RoleDirection::Right, 1)->RoleID(), 2);
    menu.PlayButtonAction();
    Wait(0.5);
    auto* preview = Find<PlotPreviewScene>(PlotPreviewScene::kSceneName);
    ASSERT_NE(preview, nullptr);
    // Over the picture of the room: building 1's plots play in the finished room.
    auto* layer = preview->GetObject().GetInChildren<PlotPreviewLayer>(true);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetObject().Find("RoomBg"), nullptr);
    EXPECT_TRUE(layer->GetObject().Find("RoomBg")->ActiveSelf());
    EXPECT_TRUE(Assets::Instance().Exists("Webp/RoomPreview/Room_1_1_1.bytes"));
    EditPlotRoomCfgPtr room = FreshStorePlots();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->GetPlotCfg(1)->StepCount(), 2);
    // The copy took number 1; the shown step, now step 2, got the role.
    EXPECT_EQ(room->GetPlotCfg(1)->GetPlotStepCfg(1)->RightRole1, nullptr);
    ASSERT_NE(room->GetPlotCfg(1)->GetPlotStepCfg(2)->RightRole1, nullptr);
    EXPECT_EQ(room->GetPlotCfg(1)->GetPlotStepCfg(2)->RightRole1->RoleID, 2);
    // Played to its end, the plot goes back to the editor, and the list then shows it saved.
    for (int tap = 0; tap < 8 && !Editor(); ++tap) {
        ASSERT_TRUE(_driver->RunLine("tap 960 540"));
        Wait(1.5);
    }
    ASSERT_NE(Editor(), nullptr);
    Editor()->ReturnButtonAction();
    Wait(0.5);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Buttons(), std::vector<std::string>{"对话1"});
    // The plot just edited is marked by its text alone; its plate keeps the colour of the others.
    PlotListItemButton& edited = *List()->CurrentTable()->Items()[0];
    EXPECT_EQ(edited.TextColour(), PlotListItemButton::kMarked);
    List()->CurrentTable()->AddNewPlot();
    const auto plate = [](const Handle<PlotListItemButton>& item) {
        return item->GetObject().Get<SpriteImage>()->Color();
    };
    EXPECT_EQ(plate(List()->CurrentTable()->Items()[0]), plate(List()->CurrentTable()->Items()[1]));
}

// A workbook that is there but cannot be read is told; the list offers no empty plot in its place.
TEST_F(PlotScenes, AWorkbookThatCannotBeReadIsToldNotListedAsEmpty) {
    const std::string path = EditPlotManager::Instance().GetEditRoomCfgFile(1, 1);
    ASSERT_TRUE(Files().Write(path, "not a zip"));
    OpenList();
    EXPECT_EQ(Buttons(), std::vector<std::string>{});
    std::vector<Label*> labels;
    World::Instance().FindComponents(labels);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](Label* label) { return label->Text().find("不是表格文件") != std::string::npos; }));
    EXPECT_EQ(Files().Read(path).value_or(""), "not a zip");
}

TEST_F(PlotScenes, ShowingAStepNeverEditsIt) {
    // A role at left 1 that does not talk: the menus show it, and nothing removes it.
    auto plot = std::make_shared<EditPlotCfg>(1, 1, 1);
    EditPlotStepCfg& step = *plot->PlotStepCfgs[0];
    step.ActiveRoleID = 0;
    step.ActiveRole = nullptr;
    OpenEditor(plot);
    PlotMenuLayer& menu = *Editor()->Menu();
    EXPECT_EQ(menu.CurrentRole(), step.LeftRole1);
    ASSERT_NE(step.LeftRole1, nullptr);
    menu.SelectedPlot(1);
    menu.SelectedRolePos(RoleDirection::Left, 2, 0);
    menu.SelectedRolePos(RoleDirection::Left, 1, 0);
    EXPECT_NE(step.LeftRole1, nullptr);
    EXPECT_EQ(step.GetRoleCount(), 1);
    // Each position toggle names who stands there, and nothing else.
    std::vector<std::string> shown;
    std::vector<ToggleRolePos*> places;
    World::Instance().FindComponents(places, true);
    for (ToggleRolePos* place : places) {
        shown.push_back(place->Text());
    }
    const std::string left1 = RoleNames()[static_cast<std::size_t>(step.LeftRole1->RoleID)];
    EXPECT_EQ(shown, (std::vector<std::string>{"空", left1, "空", "空"}));
    // "空" chosen on purpose does remove it.
    menu.SelectedRoleName(0);
    EXPECT_EQ(step.LeftRole1, nullptr);
}

TEST_F(PlotScenes, AFaceTheShownRoleLacksLeavesItsPictureAlone) {
    // Left 1 holds June (six faces). Choosing Davis (one face) keeps the step's placement, and so the faces menu
    // lists June's faces while the stage shows Davis: a sixth face for him is no picture at all.
    auto plot = std::make_shared<EditPlotCfg>(1, 1, 1);
    OpenEditor(plot);
    PlotMenuLayer& menu = *Editor()->Menu();
    menu.SelectedPlot(1);
    menu.SelectedRolePos(RoleDirection::Left, 1, 0);
    menu.SelectedRoleName(1);
    menu.SelectedPlotFace(6);
    menu.SelectedRoleName(4);
    PlotRoleNode* shown = Editor()->Stage()->GetRole(RoleDirection::Left, 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->RoleID(), 4);
    menu.SelectedPlotFace(6);
    Wait(0.2);
    EXPECT_EQ(shown->FaceID(), 1);
    menu.SelectedPlotFace(1);
    EXPECT_EQ(shown->FaceID(), 1);
}

TEST_F(PlotScenes, EveryRoleTheEditorOffersHasANameOnTheDialogueBox) {
    // The dialogue box names its speaker by "Role_<id>"; a role without one would show an empty plate.
    for (std::size_t id = 1; id < RoleNames().size(); ++id) {
        EXPECT_FALSE(VTLocalizedText::GetLocalizedString("Role_" + std::to_string(id), LocalizedFileTag::Role).empty())
            << RoleNames()[id];
    }
}

TEST_F(PlotScenes, StepsAreAddedAndDeletedWithoutLeavingThePlotEmpty) {
    auto plot = std::make_shared<EditPlotCfg>(1, 1, 1);
    OpenEditor(plot);
    PlotMenuLayer& menu = *Editor()->Menu();
    ASSERT_TRUE(menu.StepToggles()[0]->IsOn());
    menu.DeletePlotAction();  // the only step stays
    EXPECT_EQ(plot->StepCount(), 1);
    menu.AddPlotAction();
    menu.AddPlotAction();
    ASSERT_EQ(plot->StepCount(), 3);
    menu.StepToggles()[2]->SetIsOn(true);
    EXPECT_EQ(menu.CurrentStep(), plot->GetPlotStepCfg(3));
    menu.DeletePlotAction();
    ASSERT_EQ(plot->StepCount(), 2);
    // The neighbour is shown, and a step added after it lands inside the plot.
    EXPECT_EQ(menu.CurrentStep(), plot->GetPlotStepCfg(2));
    EXPECT_TRUE(menu.StepToggles()[1]->IsOn());
    menu.AddPlotAction();
    ASSERT_EQ(plot->StepCount(), 3);
    ASSERT_EQ(menu.StepToggles().size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(plot->GetPlotStepCfg(n)->Step, n);
        EXPECT_EQ(menu.StepToggles()[static_cast<size_t>(n - 1)]->Step, n);
    }
}

TEST_F(PlotScenes, TheDeleteNumberIsKeptToTheRoomShown) {
    Saved({2, 1, 3});
    OpenList();
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"对话1", "对话2", "对话3"}));
    TextInput* input = List()->DeleteInput();
    ASSERT_NE(input, nullptr);
    const std::pair<std::string, std::string> typed[] = {{"7", "3"}, {"-2", "0"}, {"x", "0"}, {"2", "2"}};
    for (const auto& [text, shown] : typed) {
        input->OnEndEdit.Raise(text);
        EXPECT_EQ(input->Text(), shown) << text;
    }
    // Another room drops the number: deleting there changes nothing.
    List()->NewRoomAction();
    EXPECT_EQ(List()->Room(), 2);
    EXPECT_EQ(List()->DeleteNumber(), 0);
    List()->DeletePlotAction();
    EditPlotManager::Instance().ReloadPlotCfgs();
    EXPECT_EQ(EditPlotManager::Instance().GetRoomPlotCount(1, 1), 3);
    // Back in room 1, plot 2 goes and the third moves into its place.
    List()->RoomToggles()[0]->GetToggle()->SetIsOn(true);
    input->OnEndEdit.Raise("2");
    List()->DeletePlotAction();
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"对话1", "对话2"}));
    EXPECT_EQ(EditPlotManager::Instance().GetEditRoomCfg(1, 1)->GetPlotCfg(2)->StepCount(), 3);
    EXPECT_EQ(List()->DeleteNumber(), 0);
}

// As a designer works: the number typed and the delete button pressed, without Enter between them.
TEST_F(PlotScenes, ATypedDeleteNumberCountsWhenDeleteIsPressedWithoutEnter) {
    Saved({3, 3, 1});
    OpenList();
    ASSERT_TRUE(_driver->RunLine("tap PlotList/TopUI/DeletePlotID"));
    ASSERT_TRUE(_driver->RunLine("type 2"));
    ASSERT_TRUE(_driver->RunLine("tap PlotList/TopUI/DeletePlot"));
    Wait(0.1);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"对话1", "对话2"}));
    EditPlotRoomCfgPtr room = FreshStorePlots();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->GetPlotCfgCount(), 2);
    EXPECT_EQ(room->GetPlotCfg(1)->StepCount(), 3);
    EXPECT_EQ(room->GetPlotCfg(2)->StepCount(), 1);
    EXPECT_EQ(room->GetPlotCfg(2)->PlotStepCfgs[0]->ID, 1);
    EXPECT_EQ(List()->DeleteInput()->Text(), "");
}

// A window wider than the design: the stage is the wide screen the game shows there, so the portraits at its
// edges and the dialogue box across it stand inside the stage's frame.
class WidePlotScenes : public PlotScenes {
  protected:
    glm::vec2 ScreenSize() const override { return {2400.0f, 1080.0f}; }
    // The points of the part's rectangle (0 to 1 across it) lie within the frame's rectangle.
    static bool Inside(const Object& part, const Object& frame, std::initializer_list<glm::vec2> points) {
        const glm::vec2 size = part.Size(), pivot = part.Pivot(), half = frame.Size() / 2.0f;
        for (const glm::vec2 corner : points) {
            const glm::vec2 at = frame.WorldToLocal(part.LocalToWorld((corner - pivot) * size));
            if (std::abs(at.x) > half.x + 0.5f || std::abs(at.y) > half.y + 0.5f) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(WidePlotScenes, TheStageHoldsThePortraitsAtItsEdgesAndTheDialogueBox) {
    Saved({1});
    OpenEditor(EditPlotManager::Instance().GetEditRoomCfg(1, 1)->GetPlotCfg(1));
    PlotMenuLayer& menu = *Editor()->Menu();
    menu.SelectedRolePos(RoleDirection::Right, 1, 0);
    menu.SelectedRoleName(2);
    menu.SelectedRolePos(RoleDirection::Left, 2, 0);
    menu.SelectedRoleName(3);
    menu.ActiveTalkMark(RoleDirection::Right, 1);
    Wait(0.5);
    const Object* screen = World::Instance().Find("PlotEditor/StageFrame/Screen");
    ASSERT_NE(screen, nullptr);
    EditPlotLayer* stage = Editor()->Stage();
    for (const auto& [direction, index] : {std::pair{RoleDirection::Right, 1}, std::pair{RoleDirection::Left, 2}}) {
        PlotRoleNode* role = stage->GetRole(direction, index);
        ASSERT_TRUE(role && role->GetObject().ActiveInHierarchy() && role->RoleImage());
        // A portrait's picture may reach past the edge, as in the game; its middle stands inside.
        EXPECT_TRUE(Inside(role->RoleImage()->GetObject(), *screen, {glm::vec2(0.5f)})) << index;
    }
    ASSERT_TRUE(stage->Content() && stage->Content()->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(Inside(stage->Content()->GetObject(), *screen,
                       {glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(1.0f)}));
}

TEST_F(PlotScenes, WithoutAPlotTheEditorOffersANewOneAndThePreviewGoesBack) {
    tools::LoadToolScene(PlotPreviewScene::kSceneName, nullptr);
    Wait(0.6);
    ASSERT_NE(Editor(), nullptr);
    ASSERT_NE(Editor()->Plot(), nullptr);
    EXPECT_TRUE(Editor()->Plot()->IsEmpty);
    EXPECT_EQ(Editor()->Plot()->StepCount(), 1);
    // The text list shows every step's text in the game language and forgets what was typed but not kept.
    EditPlotStepCfg& step = *Editor()->Plot()->PlotStepCfgs[0];
    step.Texts[VTLanguage::GetCode(VTLanguageManager::CurrentGameLanguage())] = "Hello";
    Editor()->Menu()->AddPlotAction();
    Editor()->ShowTextEditor(2);
    EditTextLayer* texts = Editor()->Texts();
    ASSERT_EQ(texts->Rows().size(), 2u);
    EXPECT_EQ(texts->Rows()[0]->Title(), "爱丽丝:");
    EXPECT_EQ(texts->Rows()[1]->Input()->Text(), "Hello");
    texts->Rows()[1]->Input()->OnEndEdit.Raise("Bye");
    Wait(0.1);
    Editor()->ShowTextEditor(1);
    Wait(0.1);
    ASSERT_EQ(texts->Rows().size(), 2u);
    EXPECT_EQ(texts->Rows()[1]->Input()->Text(), "Hello");
}

TEST(PlotPreview, TheRoomPictureFollowsThePlot) {
    const std::tuple<int, int, int, std::string> cases[] = {
        {3, 2, 1, "Webp/RoomPreview/Room_3_2_0.bytes"},
        {3, 2, 2, "Webp/RoomPreview/Room_3_2_1.bytes"},
        {1, 1, 1, "Webp/RoomPreview/Room_1_1_1.bytes"},
    };
    for (const auto& [building, room, plot, picture] : cases) {
        EXPECT_EQ(PlotPreviewLayer::RoomPicture(EditPlotCfg(building, room, plot)), picture);
    }
}

}  // namespace
}  // namespace lb::PlotEditor
