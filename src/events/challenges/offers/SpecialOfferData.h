#pragma once
// The one-day special offer: it starts at level 12 and at every level 51, 101, 151 ..., offering the next of
// four products by the one bought last. Saved inside the player's purchase record.

#include "data/coding/VTCoding.h"
#include "events/EventServices.h"

namespace lb::events {

class SpecialOfferData final : public VTCoding {
  public:
    static constexpr int kOfferPassLevels = 50;
    static constexpr int kOfferDuration = 86400;
    static constexpr int kFirstOfferLevel = 12;

    void CheckActiveOffer(const EventContext& context, int currentLevelID);
    void ActiveOffer(const EventContext& context, int currentLevelID);
    bool IsActive(const EventContext& context);
    int GetRemainSeconds(const EventContext& context);
    int GetActiveProductID() const { return _activeProductID; }
    bool IsPurchased() const { return _isPurchased; }
    void CompleteTransaction(const EventTransaction& transaction);
    bool ShouldAutoPopup(const EventContext& context) { return IsActive(context) && _lastPopupDate <= 0; }
    void DidAutoPopup(const EventContext& context);
    int LastPaidProductID() const { return _lastPaidProductID; }
    int ActiveLevelID() const { return _activeLevelID; }

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;

  private:
    int _activeLevelID = 0;
    double _activeBeginDate = -1;
    double _activeEndDate = -1;
    int _lastPaidProductID = 0;
    int _activeProductID = 0;
    double _lastPopupDate = -1;
    bool _isPurchased = false;
};

}  // namespace lb::events
