/*
 * Creates the event records on demand and passes level results, start-up checks and purchases on
 * to them. The accessors share one template that builds a record, loads it from the store and
 * keeps it in its member, so later calls return the same object. The hooks go through the
 * accessors too, so a hook may be what first reads a record from its file.
 */
#include "events/EventRecords.h"

#include "events/EventConfigs.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "events/collect/CollectEventData.h"
#include "events/quest/TreasureQuestData.h"
#include "events/race/RaceChallengeData.h"
#include "events/sticker/StickerEventData.h"

namespace lb::events {

EventRecords::EventRecords(const EventContext& context, const EventConfigs& configs, EventRecordStore& store)
    : _context(context), _configs(configs), _store(store) {}

// Defined here, where the record types are complete, because a unique_ptr cannot destroy a type
// that the header only forward-declares.
EventRecords::~EventRecords() = default;

template <class R>
R& EventRecords::Get(std::unique_ptr<R>& record) {
    if (!record) {
        record = std::make_unique<R>(_context, _configs);
        // The member is set before loading, so a request for the same record during Load would
        // find this object. A false result needs no handling, as the fresh values then serve.
        _store.Load(*record);
    }
    return *record;
}

StickerEventData& EventRecords::StickerEvent() {
    return Get(_sticker);
}
RaceChallengeData& EventRecords::RaceChallenge() {
    return Get(_race);
}
CollectEventData& EventRecords::CollectEvent() {
    return Get(_collect);
}
TreasureQuestData& EventRecords::TreasureQuest() {
    return Get(_quest);
}
MagicChallengeData& EventRecords::MagicChallenge() {
    return Get(_magic);
}
TreasureChallengeData& EventRecords::TreasureChallenge() {
    return Get(_treasure);
}
SuperRainbowData& EventRecords::SuperRainbow() {
    return Get(_rainbow);
}
MysterGiftData& EventRecords::MysterGift() {
    return Get(_mysterGift);
}
HolidaySaleData& EventRecords::HolidaySale() {
    return Get(_holidaySale);
}

void EventRecords::LevelCompleted(EventLevelType type) {
    if (type == EventLevelType::MagicChallenge) {
        MagicChallenge().LevelCompleted();
        return;
    }
    // No return here, unlike the magic branch, so a treasure-challenge win falls through to the
    // shared events below.
    if (type == EventLevelType::TreasureChallenge) {
        TreasureChallenge().LevelCompleted();
    }
    if (StickerEvent().IsActive()) {
        StickerEvent().OnLevelCompleted();
    }
    RaceChallenge().LevelCompleted();
    SuperRainbow().LevelCompleted();
    TreasureQuest().LevelCompleted();
}

void EventRecords::LevelFail(EventLevelType type) {
    if (type == EventLevelType::MagicChallenge) {
        MagicChallenge().LevelFail();
        return;
    }
    RaceChallenge().LevelFail();
    SuperRainbow().LevelFail();
    TreasureQuest().LevelFail();
}

void EventRecords::CheckCostLife() {
    MagicChallenge().CheckCostLife();
    TreasureQuest().CheckLevelFailed();
}

void EventRecords::CompleteTransaction(const EventTransaction& transaction) {
    MysterGift().CompleteTransaction(transaction);
    HolidaySale().CompleteTransaction(transaction);
}

}  // namespace lb::events
