// The player record's link to the live events' and offers' records.
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "events/EventRecords.h"

namespace lb {

// The parameter is moved into the field first and the pay record is then handed the field, because
// the parameter no longer holds the records after the move. The pay record shares ownership. It is
// told only if it exists at this moment, so one created later has to receive the records
// separately.
void UserData::SetEventRecords(std::shared_ptr<events::EventRecords> records) {
    _eventRecords = std::move(records);
    if (_payData) {
        _payData->SetOfferRecords(_eventRecords);
    }
}

// The pointer, like those of the accessors below, is borrowed from the registered records. Test it
// for null on each use rather than keeping it, since another SetEventRecords call may release the
// object behind it.
events::CollectEventData* UserData::CollectEventData() const {
    return _eventRecords ? &_eventRecords->CollectEvent() : nullptr;
}
events::MagicChallengeData* UserData::MagicChallengeData() const {
    return _eventRecords ? &_eventRecords->MagicChallenge() : nullptr;
}
events::TreasureChallengeData* UserData::GetTreasureChallengeData() const {
    return _eventRecords ? &_eventRecords->TreasureChallenge() : nullptr;
}
events::RaceChallengeData* UserData::RaceChallengeData() const {
    return _eventRecords ? &_eventRecords->RaceChallenge() : nullptr;
}
events::SuperRainbowData* UserData::SuperRainbowData() const {
    return _eventRecords ? &_eventRecords->SuperRainbow() : nullptr;
}
events::TreasureQuestData* UserData::TreasureQuestData() const {
    return _eventRecords ? &_eventRecords->TreasureQuest() : nullptr;
}
events::StickerEventData* UserData::StickerEventData() const {
    return _eventRecords ? &_eventRecords->StickerEvent() : nullptr;
}

}  // namespace lb
