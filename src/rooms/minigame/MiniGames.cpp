#include "rooms/minigame/MiniGames.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "rooms/minigame/BrokenActivity.h"
#include "rooms/minigame/BrokenRoomMatchSet.h"
#include "rooms/minigame/BrokenRoomOffFireSet.h"

namespace lb {
namespace {

constexpr const char* kActivityAtlas = "BrokenRoom/Activity.png";

// Builds a game's template under the room canvas, with the pictures it draws.
template <class T>
T* Instantiate(const char* address, const MiniGameHost& host) {
    if (!TemplateLoader::HasInstance() || !host.buildingCanvas) {
        return nullptr;
    }
    // The template's sprites must be there while it is built.
    const bool atlas = Assets::HasInstance() && Assets::Instance().Atlases().Load(kActivityAtlas);
    Object* object =
        TemplateLoader::Instance().Instantiate(address, host.buildingCanvas->GetWorld(), host.buildingCanvas);
    T* game = object ? object->Get<T>() : nullptr;
    if (game && atlas) {
        game->AdoptAtlas(kActivityAtlas);
    } else if (atlas) {
        Assets::Instance().Atlases().Unload(kActivityAtlas);
    }
    if (!game) {
        Diagnostics::Report(ProblemKind::MissingAsset, address, "the mini-game's template has no game");
        if (object) {
            object->Destroy();
        }
        return nullptr;
    }
    return game;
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
        default:
            return nullptr;
    }
}

}  // namespace lb
