// Gallery entry "events", the collect event's pictures: its greeting and its ranks in both themes, the items of
// a won level flying in (doubled), the rewards of one rank, of a chest rank and of several ranks at once, and
// the lobby with the event's bar at the top.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/DataConfig.h"
#include "events/EventRecords.h"
#include "events/PlayerEventRecords.h"
#include "events/collect/CollectEventData.h"
#include "events/collect/lobby/CEAlerts.h"
#include "events/collect/lobby/CECollectAlert.h"
#include "events/collect/lobby/CERewardAlert3.h"
#include "events/collect/lobby/CERewardAlerts.h"
#include "framework/time/VTDate.h"
#include "gallery/LobbyGalleryScene.h"
#include "gallery/SceneHost.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

using Prepare = std::function<void(UserData&, MainScene*)>;
using events::CollectEventType;

// Frames a shot runs when its row in the table gives no count of its own. The flying items (30 and
// 125), the chest reward (200) and the bar (60) set their own.
constexpr int kSettleFrames = 150;

RewardPtr R(RewardType type, int count) {
    return std::make_shared<Reward>(type, count);
}

// The event of a theme running for two more days, `collected` items toward rank `rank` + 1.
events::CollectEventData* OpenEvent(UserData& user, CollectEventType type, int rank, int collected) {
    // The prepare step can run twice for one shot, before the lobby exists and again with it, so
    // the records are registered just when the player has none yet.
    if (!user.EventRecords()) {
        RegisterFeatureRecords(user, *DataConfig::Instance());
    }
    user.SetUnlockedLevelID(40);
    events::CollectEventData* record = user.CollectEventData();
    // This test makes a second call harmless: once the event is of the wanted type the block is
    // skipped, so ranks and items are not added twice. It also means that `rank` and `collected`
    // have no effect on an event already of that type.
    if (record && record->EventType() != type) {
        const double now = VTDate::Timestamp();
        // The window opens an hour before now and closes 2 days and 3 hours after it (183600
        // seconds), so the event is already running when the lobby asks.
        record->ActiveNewCollectEvent(type, now - 3600.0, now + 2 * 86400.0 + 3 * 3600.0);
        record->DidAutoShow();
        // Each turn climbs one rank: it adds exactly the items the next rank needs, takes them
        // into the collection, then upgrades. NextCollect() is asked again in every turn because
        // the need belongs to the rank just reached. Rank 3 takes three turns, rank 0 none.
        for (int r = 0; r < rank; ++r) {
            record->AddPendingItems(record->NextCollect(), false);
            record->UpdateCollection();
            record->UpgradeRank();
        }
        // Comes after the climb, so that rewards the upgrades left as claimed do not stay on for
        // the picture.
        record->ClearClaimedRewards();
        // The rest goes in without an upgrade, so it stays as progress toward the next rank. With
        // 0 collected the event stands right at the start of its rank.
        if (collected > 0) {
            record->AddPendingItems(collected, false);
            record->UpdateCollection();
        }
    }
    return record;
}

// Builds the prepare step of a shot. The lambda copies its arguments, since it runs long after
// this call has returned. `make` is a factory and not a finished alert, because an alert can be
// created only once the lobby is there.
Prepare EventShot(CollectEventType type, int rank, int collected, std::function<VTAlertBase*()> make,
                  bool hiddenUI = true) {
    return [=](UserData& user, MainScene* scene) {
        OpenEvent(user, type, rank, collected);
        // Without a scene just the event is set up. An empty `make`, as "collect-bar" passes,
        // leaves the plain lobby on show.
        if (scene && make) {
            scene->ShowGameAlert(make(), hiddenUI);
        }
    };
}

void DrawCollect(GalleryContext& context) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    struct Shot {
        const char* name;
        Prepare prepare;
        int frames = kSettleFrames;
    };
    const auto bow = CollectEventType::Bowknot;
    const auto plane = CollectEventType::Airplane;
    // Each row pairs a picture's name with the event state and the alert to open. For example
    // "collect-ranks-ribbons" climbs three ranks and then adds 20 items before it opens the main
    // alert.
    const Shot shots[] = {
        {"collect-start-ribbons", EventShot(bow, 0, 0, [] { return CEBeginAlert::Create(); })},
        {"collect-start-planes", EventShot(plane, 0, 0, [] { return CEBeginAlert::Create(); })},
        {"collect-ranks-ribbons", EventShot(bow, 3, 20, [] { return CEMainAlert::Create(); })},
        {"collect-ranks-planes", EventShot(plane, 1, 3, [] { return CEMainAlert::Create(); })},
        {"collect-items",
         EventShot(
             bow, 1, 10, [] { return CECollectAlert::Create(7, false); }, false),
         30},
        {"collect-items-doubled",
         EventShot(
             bow, 1, 10, [] { return CECollectAlert::Create(14, true); }, false),
         125},
        {"collect-reward", EventShot(
                               bow, 1, 10,
                               [] {
                                   return CERewardAlert1::Create({R(RewardType::Coins, 50)}, {4.0f, 4.5f}, 1.0f);
                               },
                               false)},
        {"collect-reward-chest",
         EventShot(
             bow, 2, 0,
             [] {
                 return CERewardAlert3::Create({R(RewardType::Coins, 150), R(RewardType::Booster_2, 1)}, {4.0f, 4.5f},
                                               1, 1.0f);
             },
             false),
         200},
        {"collect-rewards-many", EventShot(
                                     bow, 0, 0,
                                     [] {
                                         return CERewardAlert2::Create(
                                             {R(RewardType::Coins, 300), R(RewardType::Booster_1, 1),
                                              R(RewardType::UnlimitedLives, 15), R(RewardType::Booster_2, 1),
                                              R(RewardType::Life, 1), R(RewardType::Star, 5),
                                              R(RewardType::UnlimitedBooster_1, 30)});
                                     },
                                     false)},
        {"collect-bar", EventShot(bow, 2, 25, nullptr), 60},
    };
    for (const Shot& shot : shots) {
        if (!context.Wants(shot.name)) {
            continue;
        }
        // Each shot gets a new lobby scene. A failed build returns null, with the reason left in
        // `error` by Build.
        auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
            auto scene = std::make_unique<LobbyGalleryScene>(textures);
            if (!scene->Build(screen, context.language, SceneType::Room, shot.prepare, error)) {
                return nullptr;
            }
            return scene;
        };
        // A false result ends the whole run, so the shots further down the table are not tried.
        if (!ShootScene(context, screen, "gallery events", shot.name, shot.frames, build)) {
            return;
        }
    }
}

// Constructing this object at start-up lists DrawCollect under "events", the name that
// EventsGallery.cpp also uses for its own entry.
const GalleryRegistrar kCollectEvents("events", DrawCollect);

}  // namespace
}  // namespace lb::dev
