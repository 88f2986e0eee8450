/*
 * Holds one booster kind's stock, lock and unlimited window, and turns a kind into its text keys
 * and icon name. Encoding leaves out values that a new booster already has, and decoding fills the
 * gaps from the object's current members, so the two depend on the same defaults. The price comes
 * from a configuration row that is fetched on first use and dropped when a record is decoded.
 * Changes to stock go through AddCount and CostCount, which keep the count from falling below
 * zero.
 */
#include "puzzle/level/Booster.h"

#include "data/Saturating.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/config/DataConfig.h"
#include "framework/time/VTDate.h"

namespace lb {
namespace {

constexpr int32_t kSecondsPerMinute = 60;

// Puts the kind's number between the two parts: for a kind numbered 3, "Booster_" and ".title"
// give "Booster_3.title". Renumbering the enum would therefore change every key and icon name.
std::string KindKey(const char* prefix, BoosterType type, const char* suffix) {
    return prefix + std::to_string(static_cast<int32_t>(type)) + suffix;
}

}  // namespace

BoosterCfg BoosterCfg::FromJson(const JsonData& row) {
    BoosterCfg cfg;
    cfg.Type = static_cast<BoosterType>(Json::TryToGetIntValue(&row, "Type", 0));
    cfg.UnlockLevelID = Json::TryToGetIntValue(&row, "UnlockLevelID", 0);
    cfg.Price = Json::TryToGetIntValue(&row, "Price", 0);
    return cfg;
}

std::string BoosterConstant::GetBoosterTitleKey(BoosterType type) {
    return KindKey("Booster_", type, ".title");
}
std::string BoosterConstant::GetInGameBoosterTitleKey(BoosterType type) {
    return KindKey("Booster_", type, "_InGame.title");
}
std::string BoosterConstant::GetBoosterInfoKey(BoosterType type) {
    return KindKey("Booster_", type, ".info");
}
std::string BoosterConstant::GetBoosterUseKey(BoosterType type) {
    return KindKey("Booster_", type, ".use");
}
std::string BoosterConstant::GetBoosterIconAtlasName(BoosterType type) {
    return KindKey("BoosterIcon-", type, "");
}

void Booster::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(static_cast<int32_t>(_type), CoderKeyType);
    if (_count > 0) {
        aCoder.EncodeIntForKey(_count, CoderKeyCount);
    }
    if (_unlimited.begin > 0) {
        aCoder.EncodeDoubleForKey(_unlimited.begin, CoderKeyUnlimitedStart);
    }
    if (_unlimited.end > 0) {
        aCoder.EncodeDoubleForKey(_unlimited.end, CoderKeyUnlimitedEnd);
    }
    // Locked is the default, so just the unlocked state is written. A record without this key
    // decodes as locked when read into a new booster.
    if (!_isLocked) {
        aCoder.EncodeBoolForKey(false, CoderKeyLocked);
    }
}

void Booster::InitWithCoder(const VTDecoder& aDecoder) {
    auto type = static_cast<BoosterType>(aDecoder.DecodeIntForKey(CoderKeyType, static_cast<int32_t>(_type)));
    // A number that matches no defined kind becomes None instead of staying as an invalid enum
    // value.
    _type = IsDefinedValue(type) ? type : BoosterType::None;
    _count = std::max(0, aDecoder.DecodeIntForKey(CoderKeyCount, _count));
    _unlimited.begin = aDecoder.DecodeDoubleForKey(CoderKeyUnlimitedStart, _unlimited.begin);
    _unlimited.end = aDecoder.DecodeDoubleForKey(CoderKeyUnlimitedEnd, _unlimited.end);
    _isLocked = aDecoder.DecodeBoolForKey(CoderKeyLocked, _isLocked);
    // The decoded kind may differ from the one whose row was cached, so the next lookup has to
    // start again.
    _boosterCfg.reset();
}

const BoosterCfg* Booster::GetBoosterCfg() const {
    // only a found row is kept, so a configuration registered later is still seen
    if (!_boosterCfg) {
        if (DataConfig* config = DataConfig::Instance()) {
            _boosterCfg = config->GetBoosterCfg(_type);
        }
    }
    return _boosterCfg.get();
}

int32_t Booster::Price() const {
    const BoosterCfg* cfg = GetBoosterCfg();
    return cfg ? cfg->Price : 0;
}

void Booster::AddCount(int32_t count) {
    if (count > 0) {
        _count = SaturatingAdd32(_count, count);
    }
}

bool Booster::CostCount(int32_t count) {
    // A negative cost would raise the stock in the subtraction below, so it is refused here. A
    // cost of 0 succeeds and takes nothing.
    if (count < 0 || _count < count) {
        return false;
    }
    _count -= count;
    return true;
}

int32_t Booster::GetUnlimitedRemainSeconds() {
    return _unlimited.RemainSeconds(VTDate::Timestamp());
}

void Booster::AddUnlimitedTime(int32_t minutes) {
    if (minutes <= 0) {
        return;
    }
    // Less than one whole second left counts as expired, and both ends move to now before the
    // extension. With 90 seconds left, adding 10 minutes gives 690 seconds; with none left it
    // gives 600.
    if (GetUnlimitedRemainSeconds() < 1) {
        _unlimited.begin = _unlimited.end = VTDate::Timestamp();
    }
    // The conversion to double comes before the multiplication, so a large number of minutes
    // cannot overflow 32 bits.
    _unlimited.end += static_cast<double>(minutes) * kSecondsPerMinute;
}

void Booster::ClearUnlimitedTime() {
    _unlimited.Clear();
}

bool Booster::Unlock() {
    if (!_isLocked) {
        return false;
    }
    _isLocked = false;
    // The gift is added to whatever stock is there already: a count of 2 becomes 5.
    AddCount(BoosterConstant::kBoostersOnUnlock);
    return true;
}

}  // namespace lb
