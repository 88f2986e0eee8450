/*
 * Draws the gallery pictures of the plot tools by driving their scenes frame by frame.
 * DrawPlotTools goes through the hub's viewers, the system-test popup, the plot list and then the
 * plot editor. Time moves and pictures are taken in ToolsShot; called with an empty name, it just
 * lets frames pass. The plots shown come from SavePlots through the shared EditPlotManager, so the
 * empty list has to be drawn before they are saved. When the list or the editor does not open,
 * that is reported and the pictures after it are left out.
 */
#include "tools/PlotToolsGallery.h"

#include <string>
#include <utility>
#include <vector>

#include "app/Host.h"
#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "gallery/SceneHost.h"
#include "tool/Registry.h"
#include "tools/kit/ToolScenes.h"
#include "tools/room_plot_editor/hub/SystemTestAlert.h"
#include "tools/room_plot_editor/hub/TestMainScene.h"
#include "tools/room_plot_editor/hub/TestViewers.h"
#include "tools/room_plot_editor/plot/EditPlotManager.h"
#include "tools/room_plot_editor/plot/PlotEditorScene.h"
#include "tools/room_plot_editor/plot/PlotListScene.h"
#include "tools/room_plot_editor/plot/PlotStage.h"

namespace lb::dev {
namespace {

using namespace PlotEditor;

void Shot(GalleryContext& context, Host& host, double seconds, const std::string& name) {
    ToolsShot(context, host, seconds, name);
}

// Null when no object has that name, so callers must test the result.
template <class T>
T* Root(const char* name) {
    Object* root = World::Instance().Find(name, true);
    return root ? root->Get<T>() : nullptr;
}

// A room's plots as a designer keeps them: three plots, the second with a call, the third with a found item.
void SavePlots() {
    EditPlotManager& store = EditPlotManager::Instance();
    for (int id = 1; id <= 3; ++id) {
        // 2 and 1 are the pair DrawPlotTools later hands to GetEditRoomCfg to find these plots.
        EditPlotCfg plot(2, 1, id);
        EditPlotStepCfg& first = *plot.PlotStepCfgs[0];
        first.RightRole1 = std::make_shared<PlotRoleCfg>(15, 2, RoleDirection::Right, 1);
        first.Texts["En"] = "His first rolling pin! Still dusty.";
        first.Texts["Zh"] = "他的第一根擀面杖！还落满了灰。";
        if (id == 2) {
            first.EventCfg = std::make_shared<PlotEventCfg>(1, 2, 3, 0);
        } else if (id == 3) {
            first.EventCfg = std::make_shared<PlotEventCfg>(3, 0, 0, 3);
        }
        auto second = std::make_shared<EditPlotStepCfg>(first);
        second->Step = 2;
        second->ActiveRoleID = 15;
        second->ActiveRole = second->RightRole1;
        // Cleared so that only the first step carries the call or the found item.
        second->EventCfg = nullptr;
        second->Texts["En"] = "Still ready for work.";
        plot.AddPlotStepCfg(second);
        if (PlotStoreResult saved = store.SavePlotCfgs(plot); !saved) {
            Diagnostics::Report(ProblemKind::Logic, "gallery tools", saved.message);
        }
    }
}

// Shows the hub's page of that title; its layer component.
template <class T>
T* HubPage(const std::string& title) {
    auto* hub = Root<tools::TestMainScene>(tools::TestMainScene::kSceneName);
    if (!hub) {
        return nullptr;
    }
    for (std::size_t i = 0; i < hub->Entries().size(); ++i) {
        if (hub->Entries()[i].title == title) {
            hub->Choose(i);
        }
    }
    // The title is also part of the object path, so 对象池 is looked up at TestMain/Content/Page_对象池;
    // a title that matches no entry chooses nothing.
    Object* page = World::Instance().Find(("TestMain/Content/Page_" + title).c_str(), true);
    return page ? page->Get<T>() : nullptr;
}

// The viewers: the plot buttons and a plot playing, a tutorial's boxes, a room's task panels.
void DrawViewers(GalleryContext& context, Host& host) {
    tools::LoadToolScene(tools::TestMainScene::kSceneName, nullptr);
    // No picture: about 60 frames pass so the hub can settle before its pages are chosen.
    Shot(context, host, 1.0, "");
    if (auto* plots = HubPage<tools::TestPlotLayer>("剧情")) {
        // The plot a button plays is the game's own player (drawn by the rooms' gallery); the picture shows the
        // list with the button pressed last.
        if (plots->Buttons().size() > 1 && plots->Buttons()[1]) {
            plots->TestPlotAction(*plots->Buttons()[1]);
        }
        Shot(context, host, 0.1, "");
        // Taken away before the next shot, or the playing plot could cover the list.
        if (Object* layer = World::Instance().Find("TestMain/PlotLayer", true)) {
            layer->Destroy();
        }
        Shot(context, host, 0.3, "viewer-plots");
    }
    if (auto* guides = HubPage<tools::TestGuideLayer>("新手引导")) {
        Shot(context, host, 0.3, "viewer-guides");
        if (!guides->Buttons().empty()) {
            guides->TestGuideAction(guides->Buttons()[0].Get());
        }
        Shot(context, host, 0.5, "viewer-guide-steps");
    }
    if (auto* tasks = HubPage<tools::TestSlotLayer>("任务面板")) {
        Shot(context, host, 0.3, "viewer-tasks");
        // Index 7 needs at least eight buttons; with fewer, the picture below is still taken,
        // without a press.
        if (tasks->Buttons().size() > 7) {
            tasks->TestSlotAction(tasks->Buttons()[7].Get());
        }
        Shot(context, host, 0.5, "viewer-task-panels");
    }
    if (HubPage<tools::LanguageLayer>("语言列表")) {
        Shot(context, host, 0.3, "hub-language-list");
    }
    if (auto* pool = HubPage<tools::ObjectPoolTest>("对象池")) {
        for (int i = 0; i < 3; ++i) {
            pool->Spawn();
        }
        Shot(context, host, 0.3, "hub-object-pool");
    }
}

// The system-test popup over the hub, one picture for each of its pages.
void DrawSystemTest(GalleryContext& context, Host& host) {
    tools::LoadToolScene(tools::TestMainScene::kSceneName, nullptr);
    Shot(context, host, 0.5, "");
    Object* hub = World::Instance().Find(tools::TestMainScene::kSceneName, true);
    tools::SystemTestAlert* alert = hub ? tools::SystemTestAlert::Create() : nullptr;
    if (!alert) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the system-test popup did not open");
        return;
    }
    alert->ShowInNode(hub, AlertAnimation::None);
    static constexpr std::pair<tools::SystemTestType, const char*> kPages[] = {
        {tools::SystemTestType::UserData, "system-test-user-data"},
        {tools::SystemTestType::Systems, "system-test-systems"},
        {tools::SystemTestType::Ad, "system-test-ad"},
        {tools::SystemTestType::CollectEvent, "system-test-collect-event"},
        {tools::SystemTestType::MC, "system-test-mc"},
        {tools::SystemTestType::RC, "system-test-rc"},
        {tools::SystemTestType::TQ, "system-test-tq"},
        {tools::SystemTestType::GE, "system-test-ge"},
    };
    // Each page through its menu toggle, as a tap would choose it.
    std::vector<tools::ToggleSystemTestType*> toggles;
    // Gathered once, before the pages are walked; without a menu group the list stays empty and no
    // toggle is set.
    if (alert->menuToggleGroup) {
        alert->menuToggleGroup->GetObject().GetAllInChildren(toggles, true);
    }
    for (const auto& [type, name] : kPages) {
        for (tools::ToggleSystemTestType* carrier : toggles) {
            Toggle* toggle = carrier->GetObject().Get<Toggle>();
            // The carrier tells which page its toggle stands for; one without a Toggle on its
            // object is passed over.
            if (toggle && carrier->GetSystemTestType() == type) {
                toggle->SetIsOn(true);
            }
        }
        Shot(context, host, 0.3, name);
    }
    alert->GetObject().Destroy();
    Shot(context, host, 0.1, "");
}

}  // namespace

// Steps the host in sixtieths of a second, so 0.5 runs about 30 frames however fast the machine
// is, and takes the picture after the last.
void ToolsShot(GalleryContext& context, Host& host, double seconds, const std::string& name) {
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
        host.Step(1.0 / 60.0);
    }
    // Tested after the stepping, so a run with --only moves through the same frames as a full one.
    if (name.empty() || !context.Wants(name)) {
        return;
    }
    if (auto pixels = host.Capture()) {
        context.save(name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
    } else {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the frame could not be read back");
    }
}

void DrawPlotTools(GalleryContext& context, Host& host) {
    DrawViewers(context, host);
    DrawSystemTest(context, host);
    EditPlotManager::ResetInstance();
    tools::LoadToolScene(PlotListScene::kSceneName, nullptr);
    Shot(context, host, 1.0, "plot-list-empty");
    SavePlots();
    // Loaded again after the save, so the scene is built with the plots already in the store.
    tools::LoadToolScene(PlotListScene::kSceneName, nullptr);
    Shot(context, host, 1.0, "");
    PlotListLayer* list = Root<PlotListScene>(PlotListScene::kSceneName)
                              ? Root<PlotListScene>(PlotListScene::kSceneName)->Layer()
                              : nullptr;
    if (!list) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the plot list did not open");
        return;
    }
    list->NewPlotAction();
    Shot(context, host, 0.3, "plot-list");
    // Plot 2 is the one SavePlots gave a call; if the room is missing, the editor is opened with a
    // null plot.
    EditPlotRoomCfgPtr room = EditPlotManager::Instance().GetEditRoomCfg(2, 1);
    tools::OpenToolScene(PlotEditorScene::kSceneName, room ? room->GetPlotCfg(2) : nullptr);
    Shot(context, host, 0.6, "");
    PlotEditorScene* editor = Root<PlotEditorScene>(PlotEditorScene::kSceneName);
    if (!editor || !editor->Menu()) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the plot editor did not open");
        return;
    }
    PlotMenuLayer& menu = *editor->Menu();
    // Each position is chosen before the role that goes there: 1 on the left, then 15 on the
    // right, the role SavePlots uses too.
    menu.SelectedRolePos(RoleDirection::Left, 1, 0);
    menu.SelectedRoleName(1);
    menu.SelectedRolePos(RoleDirection::Right, 1, 0);
    menu.SelectedRoleName(15);
    menu.ActiveTalkMark(RoleDirection::Right, 1);
    Shot(context, host, 0.4, "plot-editor");
    menu.SelectedMenu(PlotMenuTag::PlotMainTag::Special);
    Shot(context, host, 0.2, "plot-editor-call");
    menu.SelectedMode(PlotMenuTag::DialogueModeTag::Black);
    Shot(context, host, 0.2, "plot-editor-black");
    // Back from black, so the text picture and the preview are taken in dialogue mode.
    menu.SelectedMode(PlotMenuTag::DialogueModeTag::Dialogue);
    menu.ShowTextLayerAction();
    Shot(context, host, 0.3, "plot-editor-texts");
    // Closed before playing, so the text layer does not lie over the preview.
    if (editor->Texts()) {
        editor->Texts()->CloseAction();
    }
    menu.PlayButtonAction();
    Shot(context, host, 2.0, "plot-preview");
    EditPlotManager::ResetInstance();
}

}  // namespace lb::dev
