#pragma once
// The running holiday sale in the lobby's right column: the holiday's own picture with the sale's count-down.

#include "events/challenges/offers/OfferCfgs.h"
#include "lobby/MainButtons.h"

namespace lb {

class World;

class HolidaySaleButton final : public MainButtonBase {
  public:
    // The template of a holiday's button; null for a holiday without a sale.
    static const char* AddressFor(events::HolidayType holiday);
    // Null for a holiday without a sale or when the template does not build.
    static HolidaySaleButton* Create(World& world, events::HolidayType holiday);

    void UpdateMenuItem() override;
    int GetRemainSeconds() override;
};

}  // namespace lb
