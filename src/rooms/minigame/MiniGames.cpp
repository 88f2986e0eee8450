/*
 * Builds the mini-game that belongs to a task type and wires it to the room. CreateMiniGame picks
 * the class; the fire, box and jigsaw games come from templates through Instantiate, while the log
 * board builds itself in its own Create. Each template game gets its callback, then Init, then
 * what the task supplies, such as slots or a picture. The result can be null, for an unknown type
 * or a template that could not be built, so callers have to check it.
 */
#include "rooms/minigame/MiniGames.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "rooms/minigame/BrokenActivity.h"
#include "rooms/minigame/BrokenRoomJigsawSet.h"
#include "rooms/minigame/BrokenRoomMatchSet.h"
#include "rooms/minigame/BrokenRoomOffFireSet.h"
#include "rooms/minigame/BrokenRoomUnboxSet.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/view/BuildingRes.h"

namespace lb {
namespace {

constexpr const char* kActivityAtlas = "BrokenRoom/Activity.png";
constexpr int kMendedSkin = 1;

// Builds a game's template under the room canvas, with the pictures it draws.
template <class T>
T* Instantiate(const char* address, const MiniGameHost& host) {
    // Without a loader or a canvas nothing has been loaded yet, so returning here leaves nothing
    // to undo.
    if (!TemplateLoader::HasInstance() || !host.buildingCanvas) {
        return nullptr;
    }
    // The template's sprites must be there while it is built.
    const bool atlas = Assets::HasInstance() && Assets::Instance().Atlases().Load(kActivityAtlas);
    Object* object =
        TemplateLoader::Instance().Instantiate(address, host.buildingCanvas->GetWorld(), host.buildingCanvas);
    T* game = object ? object->Get<T>() : nullptr;
    // Each successful atlas load is settled exactly once: the game adopts it, or it is unloaded
    // here because no game came out of the template. A failed load is not fatal; the game is then
    // built without adopting anything.
    if (game && atlas) {
        game->AdoptAtlas(kActivityAtlas);
    } else if (atlas) {
        Assets::Instance().Atlases().Unload(kActivityAtlas);
    }
    if (!game) {
        Diagnostics::Report(ProblemKind::MissingAsset, address, "the mini-game's template has no game");
        // An object that was built but lacks the expected component is removed, so it does not
        // stay on the canvas.
        if (object) {
            object->Destroy();
        }
        return nullptr;
    }
    return game;
}

// The task's slot and sub-slots, each where the room shows its first item.
std::vector<std::pair<int, glm::vec2>> TaskSlots(const MiniGameHost& host) {
    std::vector<std::pair<int, glm::vec2>> slots;
    auto cfg = host.task ? host.task->TaskCfg() : nullptr;
    auto roomCfg = host.room ? host.room->RoomCfg() : nullptr;
    // With no task configuration the list is empty, and PlaceBoxes then puts every box away.
    if (!cfg) {
        return slots;
    }
    // The main slot comes first, and the order matters because boxes are paired by index. A SlotID
    // of 5 with sub-slots 6 and 7 gives box 0 slot 5, box 1 slot 6 and box 2 slot 7.
    std::vector<int> ids{cfg->SlotID};
    ids.insert(ids.end(), cfg->SubSlotIDs.begin(), cfg->SubSlotIDs.end());
    for (int id : ids) {
        glm::vec2 at{0.0f, 0.0f};
        auto slot = roomCfg ? roomCfg->GetSlotCfg(id) : nullptr;
        // Each link down to the first item of the first skin may be missing. The slot is then
        // still listed, at (0, 0), so the slots after it keep their places in the order.
        if (slot && !slot->SkinCfgs.empty() && slot->SkinCfgs.front() &&
            !slot->SkinCfgs.front()->SkinItemCfgs.empty() && slot->SkinCfgs.front()->SkinItemCfgs.front()) {
            at = slot->SkinCfgs.front()->SkinItemCfgs.front()->Position;
        }
        slots.emplace_back(id, at);
    }
    return slots;
}

// The picture the jigsaw mends: the task's item as the room shows it once mended (its first skin).
TexturePtr MendedPicture(const MiniGameHost& host) {
    auto cfg = host.task ? host.task->TaskCfg() : nullptr;
    if (!cfg || !host.room || !Assets::HasInstance()) {
        return nullptr;
    }
    const RoomKey key = host.room->Key();
    const std::string address =
        BuildingRes::GetSkinItemFile(key.Type, key.BuildingID, key.RoomID, cfg->SlotID, kMendedSkin, 0);
    // The address is composed from the room's key and the slot, so the file may not exist; a null
    // picture is returned then, without trying to load it.
    return Assets::Instance().Exists(address) ? Assets::Instance().LoadTexture(address) : nullptr;
}

}  // namespace

BrokenActivity* CreateMiniGame(TaskType type, const MiniGameHost& host) {
    switch (type) {
        case TaskType::CollectLog:
            return BrokenRoomMatchSet::Create(host.uiRoot, host.alertContainer, host.buildingLayerScale);
        case TaskType::OffFire: {
            auto* game = Instantiate<BrokenRoomOffFireSet>(kOffFireSetTemplate, host);
            if (game) {
                game->OnFireAreaOff = host.onFireAreaOff;
                game->Init(host.extinguisher, host.buildingLayerScale);
            }
            return game;
        }
        case TaskType::Unbox: {
            auto* game = Instantiate<BrokenRoomUnboxSet>(kUnboxSetTemplate, host);
            if (game) {
                game->OnBoxNodeComplete = host.onBoxOpened;
                game->Init(host.buildingLayerScale);
                // Has to follow Init, which fills the list of boxes that the slots are given to.
                game->PlaceBoxes(TaskSlots(host));
            }
            return game;
        }
        case TaskType::Jigsaw: {
            auto* game = Instantiate<BrokenRoomJigsawSet>(kJigsawSetTemplate, host);
            if (game) {
                game->OnJigsawFinished = host.onJigsawFinished;
                game->Init(host.buildingLayerScale);
                game->SetPicture(MendedPicture(host));
            }
            return game;
        }
        default:
            return nullptr;
    }
}

}  // namespace lb
