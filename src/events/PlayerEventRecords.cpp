/*
 * Connects the event records to the application's player, store catalogue, level files and
 * analytics. Private adapters implement the interfaces the events expect; the constructor fills in
 * the services the caller left out, gathers everything in one context and builds the records over
 * it. Level results then reach the records through small forwarding methods, while analytics
 * events travel the other way and are translated by name into typed calls. RegisterFeatureRecords
 * ties the finished holder to the player record.
 */
#include "events/PlayerEventRecords.h"

#include <map>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/ABTestData.h"
#include "data/user/PayData.h"
#include "data/user/ProfileData.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "events/EventHost.h"
#include "events/EventRecords.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "events/quest/TreasureQuestData.h"
#include "events/race/RaceChallengeData.h"
#include "events/sticker/StickerEventData.h"
#include "framework/rewards/Reward.h"
#include "puzzle/model/level/Goal.h"
#include "puzzle/model/level/LevelCfg.h"
#include "services/analytics/TAManager.h"
#include "services/store/IAPManager.h"
#include "services/store/IAPProduct.h"

namespace lb {

namespace {

// Gives a status its position in the list, counted from 1: with "Win", "Lose", "Expired", the
// status "Lose" gives 2. A text not in the list gives 0. The order of the names at each call
// therefore fixes the number that is reported.
int StatusNumber(const std::string& status, std::initializer_list<const char*> names) {
    int number = 1;
    for (const char* name : names) {
        if (status == name) {
            return number;
        }
        ++number;
    }
    return 0;
}

}  // namespace

// Picks the analytics call by the event's name and copies just the fields that call takes. A
// number the record left unset goes through as -1, and a status outside the expected names becomes
// 0. An unknown name is reported as a logic problem instead of being dropped silently.
void ReportEventAnalytics(const events::EventAnalytics& event) {
    if (event.Name == TAManager::TA_EVENT_RACE_CHALLENGE) {
        TAEventRaceChallenge race;
        race.RaceType = event.Type;
        // The position is cast straight to RaceEventStatus, so the order of these names has to
        // follow that enum's numbering.
        race.RaceStatus =
            static_cast<RaceEventStatus>(StatusNumber(event.Status, {"Open", "Join", "Retry", "Win", "Lose"}));
        race.RaceRound = event.Round;
        race.RaceRanking = event.Ranking;
        race.UserLevel = event.LevelID;
        TAManager::RaceChallenge(race);
    } else if (event.Name == TAManager::TA_EVENT_COLLECT_UPGRADE) {
        TAManager::CollectUpgrade({event.Type, event.LevelNum, event.Stage, event.LevelID});
    } else if (event.Name == TAManager::TA_EVENT_TREASURE_QUEST) {
        TAEventTreasureQuest quest;
        quest.QuestStatus = StatusNumber(event.Status, {"Win", "Lose", "Expired"});
        quest.UserLevel = event.LevelID;
        quest.BonusCoins = event.Coins;
        TAManager::TreasureQuest(quest);
    } else if (event.Name == TAManager::TA_EVENT_MAGIC_CHALLENGE) {
        TAManager::MagicChallenge({event.Round, event.LevelID, event.Type});
    } else if (event.Name == events::kCoinBonusEvent) {
        // For a coin bonus, Type carries the scene that PayRewards was given, so scene numbers
        // must be TACoinBonus values.
        TAManager::CoinsChanged(TAEventCoins(static_cast<TACoinBonus>(event.Type), event.Coins));
    } else {
        Diagnostics::Report(ProblemKind::Logic, "analytics", "an event record reported an unknown event " + event.Name);
    }
}

// The player record as the events see it.
class PlayerEventRecords::Player final : public events::EventPlayer {
  public:
    explicit Player(UserData& user) : _user(user) {}

    int CurrentLevelID() const override { return _user.CurrentLevelID(); }
    void AddReward(const events::Reward& reward, bool animate) override {
        // The events know rewards as a plain pair of numbers, so their type numbers must agree
        // with RewardType for this cast to name the right reward.
        _user.AddReward(std::make_shared<lb::Reward>(static_cast<RewardType>(reward.Type), reward.Count), animate);
    }
    void SaveUserData() override { DataManager::SaveUserData(); }
    bool HasPaidClaim(const std::string& claim) const override {
        // While the player has no pay record, no claim reads as paid and AddPaidClaim stores
        // nothing.
        return _user.PayData() && _user.PayData()->HasPaidClaim(claim);
    }
    void AddPaidClaim(const std::string& claim) override {
        if (_user.PayData()) {
            _user.PayData()->AddPaidClaim(claim);
        }
    }
    bool IsDoubleReward() const override { return _user.IsDoubleReward(); }
    bool OwnsAvatar(int avatarID) const override {
        // The profile record must exist before the portrait and frame methods are called, since
        // they use its pointer directly; the A/B test tag below relies on its own record in the
        // same way.
        return _user.ProfileData()->IsUnlockAvatar(static_cast<lb::AvatarID>(avatarID));
    }
    bool OwnsFrame(int frameID) const override {
        return _user.ProfileData()->IsUnlockFrame(static_cast<lb::FrameID>(frameID));
    }
    void UnlockAvatar(int avatarID) override { _user.ProfileData()->UnlockAvatar(static_cast<lb::AvatarID>(avatarID)); }
    void UnlockFrame(int frameID) override { _user.ProfileData()->UnlockFrame(static_cast<lb::FrameID>(frameID)); }
    int AvatarID() const override { return static_cast<int>(_user.ProfileData()->AvatarID); }
    int FrameID() const override { return static_cast<int>(_user.ProfileData()->FrameID); }
    int ABTestTag1() const override { return static_cast<int>(_user.ABTestData()->GetTag1()); }
    bool IsPassedAllLevels() const override { return _user.IsPassedAllLevels(); }
    void Track(const events::EventAnalytics& event) override { ReportEventAnalytics(event); }

  private:
    UserData& _user;
};

// The store catalogue through the application's lookup, and the pay record's largest purchase.
class PlayerEventRecords::Store final : public events::EventStore {
  public:
    // Keeps a reference to the options, so callbacks are looked up at each call and the options
    // object must outlive this adapter.
    Store(UserData& user, const FeatureRecordOptions& options) : _user(user), _options(options) {}

    // An unset callback means that purchases are not limited.
    bool IsLimitedPurchase() const override { return _options.isLimitedPurchase && _options.isLimitedPurchase(); }
    const std::vector<events::Reward>* ProductRewards(int productID) const override {
        // A lookup supplied in the options replaces the running store's catalogue completely: a
        // null from it is final and does not fall back.
        if (_options.productRewards) {
            return _options.productRewards(productID);
        }
        return CatalogueRewards(productID);
    }
    float MaxPaidUSD() const override { return _user.PayData() ? _user.PayData()->MaxPaidUSD() : 0.0f; }

  private:
    // The running store's catalogue entry, read again at each ask.
    const std::vector<events::Reward>* CatalogueRewards(int productID) const {
        IAPManager* store = IAPManager::Instance();
        IAPProductPtr product = store ? store->GetProduct(static_cast<IAPProductID>(productID)) : nullptr;
        // A store that is not running gives null just as an unknown product does.
        if (!product) {
            return nullptr;
        }
        // The converted list stays in a map entry of its own, so the returned pointer remains
        // valid while other products are looked up. Asking for the same product again clears and
        // refills the list behind an earlier pointer.
        std::vector<events::Reward>& rewards = _catalogue[productID];
        rewards.clear();
        for (const RewardPtr& reward : product->Rewards()) {
            if (reward) {
                rewards.push_back(events::Reward{static_cast<int>(reward->Type()), reward->Count()});
            }
        }
        return &rewards;
    }

    UserData& _user;
    const FeatureRecordOptions& _options;
    // Mutable because the const lookup refills it.
    mutable std::map<int, std::vector<events::Reward>> _catalogue;
};

// Main levels' files as the treasure challenge reads them; nothing for a missing file.
class PlayerEventRecords::Levels final : public events::EventLevels {
  public:
    explicit Levels(DataConfig& config) : _config(config) {}

    std::optional<events::LevelFacts> GetLevelFacts(int levelID) const override {
        const std::shared_ptr<LevelCfg> cfg = _config.GetLevelCfg(levelID);
        // A level that loads but is not playable is treated like a missing one, so callers have a
        // single case to handle.
        if (!cfg || !_config.IsPlayable(*cfg)) {
            return std::nullopt;
        }
        events::LevelFacts facts;
        facts.Moves = cfg->Moves;
        facts.HasGuide = cfg->GuideCfg() != nullptr;
        // A level without a goal configuration counts as an ordinary level.
        facts.IsBonusLevel = cfg->GoalCfg() && cfg->GoalCfg()->IsBonusLevel();
        return facts;
    }
    int MainLevelCount() const override { return LevelConstant::MaxLevelCount; }

  private:
    DataConfig& _config;
};

namespace {

events::EventUnlockLevels UnlockLevels(const GameCfg& game) {
    events::EventUnlockLevels unlock;
    unlock.StickerEvent = game.StickerEventUnlockLevel;
    unlock.RaceEvent = game.RaceEventUnlockLevel;
    unlock.CollectEvent = game.CollectEventUnlockLevel;
    unlock.SuperRainbow = game.SuperRainbowUnlockLevel;
    unlock.PiggyBank = game.PiggyBankUnlockLevel;
    unlock.MysterGift = game.MysterGiftUnlockLevel;
    unlock.HolidaySale = game.HolidaySaleUnlockLevel;
    return unlock;
}

}  // namespace

// The store adapter receives the _options member, not the parameter, whose contents have been
// moved out by then. The order of the body matters: defaults are filled in before the context
// takes bare pointers to them, and the context is complete before the records are built on it.
PlayerEventRecords::PlayerEventRecords(UserData& user, DataConfig& config, FeatureRecordOptions options)
    : _options(std::move(options)),
      _player(std::make_unique<Player>(user)),
      _store(std::make_unique<Store>(user, _options)),
      _levels(std::make_unique<Levels>(config)) {
    // A service the caller supplied, such as a fake clock, is kept; an empty one gets the
    // application's own.
    if (!_options.store) {
        _options.store = std::make_unique<events::EventRecordFiles>();
    }
    if (!_options.clock) {
        _options.clock = std::make_unique<events::AppEventClock>();
    }
    if (!_options.random) {
        _options.random = std::make_unique<events::AppEventRandom>();
    }
    _context.Clock = _options.clock.get();
    _context.Random = _options.random.get();
    _context.Player = _player.get();
    // The unlock levels are copied by value, so this copy does not follow later changes to the
    // game configuration.
    _context.Unlock = UnlockLevels(config.GetGameCfg());
    _context.Store = _store.get();
    _context.Levels = _levels.get();
    // EventRecords keeps references to the context, the configurations and the store, so all three
    // must stay in place as long as the records are used.
    _records = std::make_shared<events::EventRecords>(_context, config.GetEventConfigs(), *_options.store);
}

// Player, Store and Levels are defined in this file, so the members owning them are destroyed
// where their types are complete.
PlayerEventRecords::~PlayerEventRecords() = default;

// This and the following methods deliver the steps of EventRecords::LevelCompleted one at a time,
// leaving the choice and order to the caller. Calling both for one win would deliver the same
// result twice.
void PlayerEventRecords::StickerLevelCompleted() {
    events::StickerEventData& sticker = _records->StickerEvent();
    if (sticker.IsActive()) {
        sticker.OnLevelCompleted();
    }
}

void PlayerEventRecords::TreasureChallengeCompleted() {
    _records->TreasureChallenge().LevelCompleted();
}

void PlayerEventRecords::MagicChallengeCompleted() {
    _records->MagicChallenge().LevelCompleted();
}

void PlayerEventRecords::MagicChallengeFail() {
    _records->MagicChallenge().LevelFail();
}

// Despite the name, this also runs the treasure quest's check for a failed level, because
// CheckCostLife covers both.
void PlayerEventRecords::MagicChallengeCheckCostLife() {
    _records->CheckCostLife();
}

// Covers the events shared by ordinary levels, in the same order as EventRecords::LevelCompleted.
// The sticker and the two challenges have their own methods above, and the game data is not used.
void PlayerEventRecords::EventsLevelCompleted(const GameData&) {
    _records->RaceChallenge().LevelCompleted();
    _records->SuperRainbow().LevelCompleted();
    _records->TreasureQuest().LevelCompleted();
}

// Leaves out the magic challenge, whose losses go through MagicChallengeFail instead.
void PlayerEventRecords::EventsLevelFail(const GameData&) {
    _records->RaceChallenge().LevelFail();
    _records->SuperRainbow().LevelFail();
    _records->TreasureQuest().LevelFail();
}

// Attaches one holder to the player record in two roles. SetEventRecords gets an aliasing
// shared_ptr, which points at the records but counts as an owner of the holder, so the context and
// services live while a copy of it remains. SetFeatureLinks gets the holder itself. The returned
// reference owns nothing and is valid only while the holder lives.
PlayerEventRecords& RegisterFeatureRecords(UserData& user, DataConfig& config, FeatureRecordOptions options) {
    auto holder = std::make_shared<PlayerEventRecords>(user, config, std::move(options));
    // The records share the holder's lifetime, which the player record keeps.
    user.SetEventRecords(std::shared_ptr<events::EventRecords>(holder, &holder->Records()));
    user.SetFeatureLinks(holder);
    return *holder;
}

}  // namespace lb
