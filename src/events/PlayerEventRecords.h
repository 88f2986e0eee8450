#pragma once
// The running player's live-event and offer records: the events' view of the player, the store and the level
// files, the records themselves (each read from its own file on first use), and the links through which the
// player record's level results and the pay record's purchases reach them. It lives as long as the player record
// it is registered with.

#include <functional>
#include <memory>
#include <vector>

#include "data/user/PlayerFeatureLinks.h"
#include "events/EventServices.h"

namespace lb {

class DataConfig;
class UserData;
namespace events {
class EventRecords;
class EventRecordStore;
}  // namespace events

struct FeatureRecordOptions {
    // A product's catalogue rewards, or null when the catalogue lacks it; unset: the running store's catalogue.
    std::function<const std::vector<events::Reward>*(int productID)> productRewards;
    // Purchases are limited by the remote setting, so that no new offer starts.
    std::function<bool()> isLimitedPurchase;
    // The records' files; unset: each record's main and backup save file.
    std::unique_ptr<events::EventRecordStore> store;
    // The clock and random source; unset: the device clock with the server time, and the game's generator.
    std::unique_ptr<events::EventClock> clock;
    std::unique_ptr<events::EventRandom> random;
};

// Hands an event record's analytics report to the analytics manager (nothing is sent without a started one).
void ReportEventAnalytics(const events::EventAnalytics& event);

class PlayerEventRecords final : public PlayerFeatureLinks {
  public:
    PlayerEventRecords(UserData& user, DataConfig& config, FeatureRecordOptions options);
    ~PlayerEventRecords() override;
    PlayerEventRecords(const PlayerEventRecords&) = delete;
    PlayerEventRecords& operator=(const PlayerEventRecords&) = delete;

    events::EventRecords& Records() { return *_records; }
    // For the records held elsewhere (the pay record's special offer and piggy bank) and the screens.
    const events::EventContext& Context() const { return _context; }

    void StickerLevelCompleted() override;
    void TreasureChallengeCompleted() override;
    void MagicChallengeCompleted() override;
    void MagicChallengeFail() override;
    void MagicChallengeCheckCostLife() override;
    void EventsLevelCompleted(const GameData& gameData) override;
    void EventsLevelFail(const GameData& gameData) override;

  private:
    class Player;
    class Store;
    class Levels;

    FeatureRecordOptions _options;
    std::unique_ptr<Player> _player;
    std::unique_ptr<Store> _store;
    std::unique_ptr<Levels> _levels;
    events::EventContext _context;
    std::shared_ptr<events::EventRecords> _records;
};

// Start-up, once the player record is loaded (and again for a new player record): makes the records of `user`
// and hangs them from it, its level results and its pay record's purchases. `config` outlives the player.
PlayerEventRecords& RegisterFeatureRecords(UserData& user, DataConfig& config, FeatureRecordOptions options = {});

}  // namespace lb
