#pragma once
// The player's live-event and offer records that keep files of their own, each read on first use, and the hooks
// through which a level's result and a purchase reach them in the game's fixed order. The player record holds one
// of these; the special offer and the piggy bank live inside the pay record instead.

#include <memory>

#include "events/EventRecord.h"
#include "events/EventServices.h"

namespace lb::events {

struct EventConfigs;
class StickerEventData;
class RaceChallengeData;
class CollectEventData;
class TreasureQuestData;
class MagicChallengeData;
class TreasureChallengeData;
class SuperRainbowData;
class MysterGiftData;
class HolidaySaleData;

// Level types as the level configuration numbers them.
enum class EventLevelType { Main = 1, TreasureChallenge = 2, MagicChallenge = 3, OneShot = 4 };

class EventRecords {
  public:
    // The context, configuration and store outlive the records.
    EventRecords(const EventContext& context, const EventConfigs& configs, EventRecordStore& store);
    ~EventRecords();
    EventRecords(const EventRecords&) = delete;
    EventRecords& operator=(const EventRecords&) = delete;

    StickerEventData& StickerEvent();
    RaceChallengeData& RaceChallenge();
    CollectEventData& CollectEvent();
    TreasureQuestData& TreasureQuest();
    MagicChallengeData& MagicChallenge();
    TreasureChallengeData& TreasureChallenge();
    SuperRainbowData& SuperRainbow();
    MysterGiftData& MysterGift();
    HolidaySaleData& HolidaySale();

    // A won level, after the player record's own bookkeeping: a magic-challenge level reaches only its challenge;
    // treasure-challenge levels pay their key; main, treasure-challenge and one-shot levels collect the sticker
    // while the album runs; every level but a magic-challenge one then reaches the race, the super rainbow and the
    // treasure quest.
    void LevelCompleted(EventLevelType type);
    // A lost level: the magic challenge alone for its levels, else the race, the super rainbow and the quest.
    void LevelFail(EventLevelType type);
    // At start-up: a magic-challenge level left after its first move costs a life; a quest level likewise.
    void CheckCostLife();
    // A completed purchase, for the offers with files of their own (mystery gift, then holiday sale).
    void CompleteTransaction(const EventTransaction& transaction);

  private:
    template <class R>
    R& Get(std::unique_ptr<R>& record);

    const EventContext& _context;
    const EventConfigs& _configs;
    EventRecordStore& _store;
    std::unique_ptr<StickerEventData> _sticker;
    std::unique_ptr<RaceChallengeData> _race;
    std::unique_ptr<CollectEventData> _collect;
    std::unique_ptr<TreasureQuestData> _quest;
    std::unique_ptr<MagicChallengeData> _magic;
    std::unique_ptr<TreasureChallengeData> _treasure;
    std::unique_ptr<SuperRainbowData> _rainbow;
    std::unique_ptr<MysterGiftData> _mysterGift;
    std::unique_ptr<HolidaySaleData> _holidaySale;
};

}  // namespace lb::events
