// The sticker album's pictures of the "events" gallery entry: its button, locked and running, its
// announcements, the album with stickers arriving, a set's box paying, the full album's grand reward, the rules,
// and the sticker tag beside the level's start popup.

#include <vector>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "events/sticker/StickerEventData.h"
#include "events/sticker/lobby/SEAlbumAlerts.h"
#include "events/sticker/lobby/SEInfoAlerts.h"
#include "events/sticker/lobby/SEMainAlert.h"
#include "gallery/EventsGallery.h"
#include "lobby/MainScene.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"

namespace lb::dev {
namespace {

using Prepare = std::function<void(UserData&, MainScene*)>;

// A player at `level` whose run is on (`active`), or who meets the album as the lobby builds its buttons.
Prepare StickerPlayer(int level, bool active, std::function<void(events::StickerEventData&, MainScene&)> then = {}) {
    return [level, active, then](UserData& user, MainScene* scene) {
        events::StickerEventData* sticker = user.StickerEventData();
        if (!scene) {
            user.SetUnlockedLevelID(level);
            if (active && sticker) {
                sticker->ActiveNewEvent(1);
            }
            return;
        }
        if (then && sticker) {
            then(*sticker, *scene);
        }
    };
}

// `wins` levels won in the run; `claim` spends every set they complete, as the album would have.
void Wins(events::StickerEventData& sticker, int wins, bool claim) {
    for (int i = 0; i < wins; ++i) {
        sticker.GenerateNewSticker();
        sticker.OnLevelCompleted();
        while (claim && sticker.GetUnclaimedRewardID() != 0) {
            sticker.OnCollectReward(sticker.GetUnclaimedRewardID());
        }
        if (claim) {
            for (const auto& [id, count] : sticker.GetTempStickers()) {
                sticker.OnCollectTempStickers(id);
            }
        }
    }
}

// The album after `claimedWins` wins claimed and `newWins` not yet; with `lockedTip`, a sticker not found yet tapped.
Prepare Album(int claimedWins, int newWins, bool lockedTip = false) {
    return [claimedWins, newWins, lockedTip](UserData& user, MainScene* scene) {
        events::StickerEventData* sticker = user.StickerEventData();
        if (!sticker) {
            return;
        }
        if (!scene) {
            user.SetUnlockedLevelID(40);
            sticker->ActiveNewEvent(1);
            Wins(*sticker, claimedWins, true);
            sticker->ShowedHelpAlert();
            if (sticker->HasUnlockedAvatar()) {
                sticker->CollectAvatar();
            }
            Wins(*sticker, newWins, false);
            return;
        }
        SEMainAlert* album = SEMainAlert::Create(scene->GetWorld(), sticker);
        scene->ShowGameAlert(album, true);
        if (album && lockedTip) {
            album->ShowLockedTip();
        }
    };
}

std::vector<EventShot> StickerShots() {
    return {
        {"sticker-button-locked", SceneType::Room, StickerPlayer(15, false)},
        {"sticker-button", SceneType::Room, StickerPlayer(30, true)},
        {"sticker-locked", SceneType::Room,
         StickerPlayer(16, false,
                       [](events::StickerEventData& sticker, MainScene& scene) {
                           scene.ShowGameAlert(SELockedAlert::Create(scene.GetWorld(), &sticker), true);
                       })},
        {"sticker-start", SceneType::Room,
         StickerPlayer(18, false,
                       [](events::StickerEventData& sticker, MainScene& scene) {
                           scene.ShowGameAlert(SEInfoAlert::Create(scene.GetWorld(), &sticker), true);
                       })},
        {"sticker-end", SceneType::Room,
         StickerPlayer(40, true,
                       [](events::StickerEventData& sticker, MainScene& scene) {
                           sticker.InactivateEvent();
                           scene.ShowGameAlert(SEInfoAlert::Create(scene.GetWorld(), &sticker), true);
                       })},
        {"sticker-album", SceneType::Room, Album(9, 0)},
        {"sticker-album-arrivals", SceneType::Room, Album(4, 3), 100},
        {"sticker-box", SceneType::Room, Album(3, 3), 330},
        {"sticker-album-full", SceneType::Room, Album(200, 0)},
        {"sticker-album-tip", SceneType::Room, Album(9, 0, true), 50},
        {"sticker-help", SceneType::Room,
         StickerPlayer(30, true,
                       [](events::StickerEventData&, MainScene& scene) {
                           scene.ShowGameAlert(SEHelpAlert::Create(scene.GetWorld()), true);
                       })},
        {"sticker-grand-reward", SceneType::Room,
         StickerPlayer(30, true,
                       [](events::StickerEventData&, MainScene& scene) {
                           scene.ShowGameAlert(SEGrandRewardAlert::Create(scene.GetWorld(), 1003, 1004), true);
                       }),
         260},
        {"sticker-tag-start", SceneType::Room,
         StickerPlayer(30, true,
                       [](events::StickerEventData&, MainScene& scene) {
                           auto user = DataManager::CurrentUser();
                           auto game = user ? LevelLauncher::MakeGameData(user->CurrentLevelID()) : nullptr;
                           scene.ShowGameAlert(game ? LevelEntryAlert::Create(game) : nullptr, true);
                       }),
         200},
    };
}

const EventShotsRegistrar kStickerShots("sticker", StickerShots);

}  // namespace
}  // namespace lb::dev
