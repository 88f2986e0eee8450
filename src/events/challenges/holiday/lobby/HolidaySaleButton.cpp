/*
 * Builds the lobby button of a holiday sale from the template of its holiday and feeds its
 * count-down from the sale record. Create picks the template through AddressFor and gives up
 * before building when there is none. The remaining time is read from the record at each call, so
 * the button keeps no copy that could go stale.
 */
#include "events/challenges/holiday/lobby/HolidaySaleButton.h"

#include "engine/template/ComponentRegistry.h"
#include "events/challenges/holiday/lobby/HolidaySalesAlert.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "framework/ui/BuildAlert.h"

namespace lb {

using events::HolidayType;

const char* HolidaySaleButton::AddressFor(HolidayType holiday) {
    switch (holiday) {
        case HolidayType::Christmas:
            return "MainScene/MainLayer/ChristmasSaleButton.prefab";
        case HolidayType::Autumn:
            return "MainScene/MainLayer/AutumnSaleButton.prefab";
        case HolidayType::Halloween:
            return "MainScene/MainLayer/HalloweenSaleButton.prefab";
        case HolidayType::BlackFriday:
            return "MainScene/MainLayer/BlackFridaySaleButton.prefab";
        case HolidayType::NewYear:
            return "MainScene/MainLayer/NewYearSaleButton.prefab";
        case HolidayType::Spring:
            return "MainScene/MainLayer/SpringSaleButton.prefab";
        case HolidayType::StPatrick:
            return "MainScene/MainLayer/StPatrickSaleButton.prefab";
        // Covers None and also DoublePatrick, which has no button of its own; Create turns this
        // null into a null button.
        default:
            return nullptr;
    }
}

HolidaySaleButton* HolidaySaleButton::Create(World& world, HolidayType holiday) {
    const char* address = AddressFor(holiday);
    if (!address) {
        return nullptr;
    }
    return BuildFromTemplate<HolidaySaleButton>(world, nullptr, address, {},
                                                [](HolidaySaleButton& button) { button.Init(); });
}

void HolidaySaleButton::UpdateMenuItem() {
    // The base class updates first, so that showing the time and hiding the title have the last
    // word.
    MainButtonBase::UpdateMenuItem();
    ShowTimeLabel();
    HiddenTitleLabel();
}

int HolidaySaleButton::GetRemainSeconds() {
    events::HolidaySaleData* sale = holiday_sale::Sale();
    // Without a sale record the count-down reads 0.
    return sale ? sale->GetRemainSeconds() : 0;
}

namespace {

const ComponentRegistrar<HolidaySaleButton> kHolidaySaleButton("HolidaySaleButton",
                                                               offer_lobby::ButtonFields<HolidaySaleButton>);

}  // namespace
}  // namespace lb
