/*
 * Drives the room list and two room editor scenes with scripted calls and saves pictures along the
 * way. OpenEditor opens a scene for one building and room, runs its first frames and hands back
 * the scene's component or null; each drawing function goes on only with an editor whose layer
 * exists. The steps build on the state left by the ones before, so their order decides what each
 * picture shows. Frames and pictures go through ToolsShot, where an empty name runs the frames
 * alone.
 */
#include "tools/RoomToolsGallery.h"

#include "tools/PlotToolsGallery.h"

#include <string>
#include <utility>

#include "app/Host.h"
#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/ui/DropDown.h"
#include "framework/ui/SystemDialogLayer.h"
#include "gallery/SceneHost.h"
#include "tool/Registry.h"
#include "tools/kit/ToolScenes.h"
#include "tools/room_plot_editor/room/EditBrokenRoomLayer.h"
#include "tools/room_plot_editor/room/EditRoomLayer.h"
#include "tools/room_plot_editor/room/RoomEditorScene.h"

namespace lb::dev {
namespace {

using namespace RoomEditor;

void Shot(GalleryContext& context, Host& host, double seconds, const std::string& name) {
    ToolsShot(context, host, seconds, name);
}

EditRoomScene* OpenEditor(Host& host, const char* scene, int building, int room) {
    auto param = std::make_shared<RoomEditorParam>();
    (*param)["BuildingID"] = building;
    (*param)["RoomID"] = room;
    tools::OpenToolScene(scene, param);
    // One second of frames, so the scene has time to open before it is looked up by name below.
    for (int i = 0; i < 60; ++i) {
        host.Step(1.0 / 60.0);
    }
    Object* root = World::Instance().Find(scene, true);
    EditRoomScene* editor = root ? root->Get<EditRoomScene>() : nullptr;
    if (!editor) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", std::string(scene) + " did not open");
    }
    return editor;
}

// The index that SetValue takes. A name not in the list gives the number of options, one past the
// last index: 3 for a list of three.
int OptionOf(const DropDown& list, const std::string& name) {
    const auto& options = list.Options();
    return static_cast<int>(std::find(options.begin(), options.end(), name) - options.begin());
}

void DrawRoomEditor(GalleryContext& context, Host& host) {
    EditRoomScene* editor = OpenEditor(host, EditRoomScene::kSceneName, 2, 1);
    if (!editor || !editor->RoomLayer()) {
        return;
    }
    Shot(context, host, 0.5, "room-editor");
    editor->ShowCleanSkin();
    editor->ShowTasks(true);
    Shot(context, host, 0.3, "room-editor-clean-tasks");
    editor->ShowTasks(false);
    editor->ShowBuildSkin();
    Shot(context, host, 0.3, "room-editor-build");
    editor->ParticlesList()->SetValue(1);
    editor->AddParticle();
    editor->AddParticle();
    Shot(context, host, 0.1, "");
    // The markers are looked up by number, and at() throws for an absent key, so count() is asked
    // first; the entry itself may also be null.
    const auto& markers = editor->RoomLayer()->Markers();
    if (markers.count(1) && markers.at(1)) {
        Object& second = markers.at(1)->GetObject();
        // The object on the screen and the particle's configuration get the same position, so that
        // the marker and its data agree.
        second.SetLocalPosition2D({-500.0f, 150.0f});
        markers.at(1)->ParticleCfg()->Position = {-500.0f, 150.0f};
        if (auto* type = second.Find("Type")->Get<DropDown>()) {
            type->SetValue(1);
        }
    }
    editor->BuildTypeList()->SetValue(OptionOf(*editor->BuildTypeList(), "Swing"));
    Shot(context, host, 0.3, "room-editor-particles");
    for (EditSkinButton* button : editor->SkinButtons()) {
        if (button->SkinID == 2) {
            editor->BuildSkinButtonAction(button);
        }
    }
    Shot(context, host, 1.0, "room-editor-built-stars");
    // Open for one picture only: left open, the list would still be there in the pictures that
    // follow.
    editor->BuildTypeList()->Open();
    Shot(context, host, 0.2, "room-editor-build-types");
    editor->BuildTypeList()->Close();
    if (markers.count(0) && markers.at(0)) {
        if (auto* type = markers.at(0)->GetObject().Find("Type")->Get<DropDown>()) {
            type->Open();
            Shot(context, host, 0.2, "room-editor-marker-types");
            type->Close();
        }
    }
    editor->ShowRandomSkin();
    Shot(context, host, 0.3, "room-editor-random");
    editor->ExportButtonAction();
    Shot(context, host, 0.3, "room-editor-exported");
    if (auto* dialogs = dynamic_cast<SystemDialogLayer*>(SystemDialogHost::Instance())) {
        // Frames run between answers, so a dialog that follows can come up and be answered too.
        // The limit of four ends the loop even if each answer brings another.
        for (int i = 0; i < 4 && dialogs->Current(); ++i) {
            dialogs->Answer(0);
            Shot(context, host, 0.2, "");
        }
    }
}

void DrawBrokenRoomEditor(GalleryContext& context, Host& host) {
    EditRoomScene* editor = OpenEditor(host, EditRoomScene::kBrokenSceneName, 1, 2);
    if (!editor || !editor->BrokenLayer()) {
        return;
    }
    Shot(context, host, 0.5, "broken-room-editor");
    editor->ShowBuildSkin();
    Shot(context, host, 0.3, "");
    std::vector<EditSkinButton*> buttons = editor->SkinButtons();
    // The second button is pressed, so there must be at least two.
    if (buttons.size() > 1) {
        editor->BuildSkinButtonAction(buttons[1]);
    }
    editor->AniTypeList()->SetValue(OptionOf(*editor->AniTypeList(), "Spine"));
    Shot(context, host, 1.0, "broken-room-editor-build");
    editor->IdleList()->Open();
    Shot(context, host, 0.2, "broken-room-editor-idle");
    editor->IdleList()->Close();
    // The extinguisher, a skeleton: its animations by name.
    for (EditSlotButton* button : editor->SlotButtons()) {
        if (button->SlotID() == 8) {
            editor->BuildSlotButtonAction(button);
        }
    }
    // Chosen once more because the slot has changed since the first choice; the skeleton's names
    // are opened only after it.
    editor->AniTypeList()->SetValue(OptionOf(*editor->AniTypeList(), "Spine"));
    editor->SpineNameList()->Open();
    Shot(context, host, 0.3, "broken-room-editor-skeleton");
    editor->SpineNameList()->Close();
    Shot(context, host, 0.1, "");
}

}  // namespace

// Each editor opens its own scene, so one that fails to open does not keep the other from being
// drawn.
void DrawRoomTools(GalleryContext& context, Host& host) {
    tools::LoadToolScene(RoomListScene::kSceneName, nullptr);
    Shot(context, host, 1.0, "room-list");
    DrawRoomEditor(context, host);
    DrawBrokenRoomEditor(context, host);
}

}  // namespace lb::dev
