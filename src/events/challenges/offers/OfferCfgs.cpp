/*
 * Saves and loads piggy bank rows under numbered keys, and turns the written dates of a holiday
 * sale into a period in seconds.
 */
#include "events/challenges/offers/OfferCfgs.h"

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "events/calendar/EventCalendar.h"

namespace lb::events {

void PiggyBankCfg::EncodeWithCoder(VTEncoder& encoder) const {
    encoder.EncodeIntForKey(ID, "1");
    encoder.EncodeIntForKey(MinCoins, "2");
    encoder.EncodeIntForKey(MaxCoins, "3");
    encoder.EncodeIntForKey(Multiply, "4");
    encoder.EncodeIntForKey(Off, "5");
}

// The keys must match those in EncodeWithCoder. A missing key keeps the field's present value,
// which is 0 in a new row.
void PiggyBankCfg::InitWithCoder(const VTDecoder& decoder) {
    ID = decoder.DecodeIntForKey("1", ID);
    MinCoins = decoder.DecodeIntForKey("2", MinCoins);
    MaxCoins = decoder.DecodeIntForKey("3", MaxCoins);
    Multiply = decoder.DecodeIntForKey("4", Multiply);
    Off = decoder.DecodeIntForKey("5", Off);
}

std::optional<HolidaySaleCfg> HolidaySaleCfg::FromText(int id, std::string_view holiday, std::string_view start,
                                                       std::string_view end) {
    const auto startDate = ParseLocalDate(start);
    const auto endDate = ParseLocalDate(end);
    if (!startDate || !endDate) {
        return std::nullopt;
    }
    HolidaySaleCfg cfg;
    cfg.Type = static_cast<HolidayType>(id);
    // Only the period's own dates are required; a holiday date that cannot be read falls back to
    // the start date instead of dropping the row.
    cfg.HolidayDate = static_cast<double>(ParseLocalDate(holiday).value_or(*startDate));
    cfg.StartDate = static_cast<double>(*startDate);
    cfg.EndDate = static_cast<double>(*endDate + kDaySeconds);
    return cfg;
}

}  // namespace lb::events
