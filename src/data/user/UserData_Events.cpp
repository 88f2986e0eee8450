// The player record's link to the live events' and offers' records.
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "events/EventRecords.h"

namespace lb {

void UserData::SetEventRecords(std::shared_ptr<events::EventRecords> records) {
    _eventRecords = std::move(records);
    if (_payData) {
        _payData->SetOfferRecords(_eventRecords);
    }
}

}  // namespace lb
