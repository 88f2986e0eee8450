/*
 * Runs one timed offer at a time and remembers which product was bought last. CheckActiveOffer
 * starts an offer at a milestone level, CompleteTransaction ends it by marking it bought, and
 * otherwise it lapses when its time is up. The last paid product outlives the offer and decides in
 * ActiveOffer which product comes next. Changes are reported through DataChanged, and a start
 * through CheckActiveOffer also saves the user data at once.
 */
#include "events/challenges/offers/SpecialOfferData.h"

#include <algorithm>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "events/calendar/LocalTime.h"

namespace lb::events {

namespace {
bool IsSpecialOffer(int id) {
    return id >= 31 && id <= 34;
}
}  // namespace

void SpecialOfferData::CheckActiveOffer(const EventContext& context, int currentLevelID) {
    // The stored level keeps a milestone from starting twice: once level 51 has had its offer,
    // lapsed or bought, nothing starts again before a higher milestone such as 101.
    if ((context.Store != nullptr && context.Store->IsLimitedPurchase()) || IsActive(context) ||
        _activeLevelID >= currentLevelID) {
        return;
    }
    const bool milestone = currentLevelID == kFirstOfferLevel ||
                           (currentLevelID > kOfferPassLevels && (currentLevelID - 1) % kOfferPassLevels == 0);
    if (!milestone) {
        return;
    }
    ActiveOffer(context, currentLevelID);
    context.Player->SaveUserData();
}

void SpecialOfferData::ActiveOffer(const EventContext& context, int currentLevelID) {
    _activeLevelID = currentLevelID;
    _activeBeginDate = context.Now();
    _activeEndDate = _activeBeginDate + kOfferDuration;
    // ShouldAutoPopup takes any value up to 0 as not yet shown, so the new offer may present
    // itself again.
    _lastPopupDate = 0;
    switch (_lastPaidProductID) {
        case 0:
            _activeProductID = 31;
            break;
        case 31:
            _activeProductID = 32;
            break;
        case 32:
            _activeProductID = 33;
            break;
        // Having last paid for 33 or 34 leads to 34, so the ladder stays on its last step.
        default:
            _activeProductID = 34;
            break;
    }
    _isPurchased = false;
    DataChanged();
}

// Not a plain query: if the clock now reads earlier than the start, the full window restarts from
// now, so no more than kOfferDuration is ever left.
bool SpecialOfferData::IsActive(const EventContext& context) {
    if (_activeBeginDate <= 0 || _activeEndDate <= 0 || _activeProductID == 0 || _isPurchased) {
        return false;
    }
    const double now = context.Now();
    if (now < _activeBeginDate) {
        _activeBeginDate = now;
        _activeEndDate = now + kOfferDuration;
        DataChanged();
        return true;
    }
    return now <= _activeEndDate && ClampToInt(_activeEndDate - now) >= 1;
}

int SpecialOfferData::GetRemainSeconds(const EventContext& context) {
    if (!IsActive(context)) {
        return 0;
    }
    return std::max(0, ClampToInt(_activeEndDate - context.Now()));
}

void SpecialOfferData::CompleteTransaction(const EventTransaction& transaction) {
    if (!IsSpecialOffer(transaction.ProductID)) {
        return;
    }
    _isPurchased = true;
    _lastPaidProductID = transaction.ProductID;
    DataChanged();
}

void SpecialOfferData::DidAutoPopup(const EventContext& context) {
    _lastPopupDate = context.Now();
    DataChanged();
}

void SpecialOfferData::EncodeWithCoder(VTEncoder& encoder) const {
    // Unset fields are left out, and decoding then keeps the member's current value; the keys must
    // match those in InitWithCoder.
    if (_activeLevelID > 0) {
        encoder.EncodeIntForKey(_activeLevelID, "1");
    }
    if (_activeBeginDate > 0) {
        encoder.EncodeDoubleForKey(_activeBeginDate, "2");
    }
    if (_activeEndDate > 0) {
        encoder.EncodeDoubleForKey(_activeEndDate, "3");
    }
    if (_lastPaidProductID != 0) {
        encoder.EncodeIntForKey(_lastPaidProductID, "4");
    }
    if (_activeProductID != 0) {
        encoder.EncodeIntForKey(_activeProductID, "5");
    }
    if (_lastPopupDate > 0) {
        encoder.EncodeDoubleForKey(_lastPopupDate, "6");
    }
    if (_isPurchased) {
        encoder.EncodeBoolForKey(true, "7");
    }
}

void SpecialOfferData::InitWithCoder(const VTDecoder& decoder) {
    _activeLevelID = decoder.DecodeIntForKey("1", _activeLevelID);
    _activeBeginDate = decoder.DecodeDoubleForKey("2", _activeBeginDate);
    _activeEndDate = decoder.DecodeDoubleForKey("3", _activeEndDate);
    _lastPaidProductID = decoder.DecodeIntForKey("4", _lastPaidProductID);
    _activeProductID = decoder.DecodeIntForKey("5", _activeProductID);
    _lastPopupDate = decoder.DecodeDoubleForKey("6", _lastPopupDate);
    _isPurchased = decoder.DecodeBoolForKey("7", _isPurchased);
}

}  // namespace lb::events
