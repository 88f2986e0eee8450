/*
 * Runs a timed offer of energy packs as one saved record: it decides when a window may open, when
 * it may pop up by itself, and which paid packs still wait for their reward. CheckShouldActivate
 * only answers, and Activate then opens the window that IsActive and CheckShouldAutoShow read.
 * CompleteTransaction closes it and queues the pack, and DidCollectProduct takes the pack off the
 * queue once it has been handed out. Changes are marked before Save, which writes nothing for an
 * unmarked record. Attach has to come first: without a clock the time reads 0, and without a
 * writer a changed record can't be saved.
 */
#include "merge/core/shop/EnergyChooseOneData.h"

#include <algorithm>
#include <cmath>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "engine/core/Diagnostics.h"
#include "framework/text/VTString.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/ItemTime.h"
#include "merge/core/save/MergeServices.h"

namespace lb::merge {

namespace {
constexpr int32_t kPack1Energy = 375;
constexpr int32_t kPack2Energy = 1000;
constexpr int32_t kPack3Energy = 2000;
}  // namespace

void EnergyChooseOneData::Attach(std::shared_ptr<MergeTime> time, std::function<bool(const IVTCoding&)> write) {
    _time = std::move(time);
    _write = std::move(write);
}

double EnergyChooseOneData::Now() const {
    return _time ? _time->Now() : 0.0;
}

void EnergyChooseOneData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (_beginDate > 0)
        aCoder.EncodeDoubleForKey(_beginDate, CoderKeyBeginDate);
    if (_endDate > 0)
        aCoder.EncodeDoubleForKey(_endDate, CoderKeyEndDate);
    aCoder.EncodeBoolForKey(_canAutoShow, CoderKeyAutoShow);
    const std::string products = JoinText(_purchasedProduct, "|", [](int32_t id) { return std::to_string(id); });
    // Written even when empty, so that a claimed list reads back empty.
    aCoder.EncodeStringForKey(products, CoderKeyPurchased);
    if (_lastAutoPopUpDate > 0)
        aCoder.EncodeDoubleForKey(_lastAutoPopUpDate, CoderKeyAutoPopUp);
    aCoder.EncodeBoolForKey(_didComplete, CoderKeyDidComplete);
    aCoder.EncodeBoolForKey(_isFirstShow, CoderKeyFirstShow);
    if (!_countedOrders.Orders().empty())
        aCoder.EncodeArrayForKey(_countedOrders.Orders(), CoderKeyCountedOrders);
    if (_collected > 0)
        aCoder.EncodeIntForKey(_collected, CoderKeyCollected);
}

void EnergyChooseOneData::InitWithCoder(const VTDecoder& aDecoder) {
    _beginDate = aDecoder.DecodeDoubleForKey(CoderKeyBeginDate, _beginDate);
    _endDate = aDecoder.DecodeDoubleForKey(CoderKeyEndDate, _endDate);
    _canAutoShow = aDecoder.DecodeBoolForKey(CoderKeyAutoShow, _canAutoShow);
    const std::string products = aDecoder.DecodeStringForKey(CoderKeyPurchased, "");
    if (!products.empty()) {
        for (const std::string& piece : SplitText(products, '|')) {
            const int32_t id = VTString::IntValue(piece, 0);
            // Only packs of this offer can ever be handed out; anything else would block the packs behind it.
            if (IsEnergyChooseOneProduct(id)) {
                _purchasedProduct.push_back(id);
            }
        }
    }
    _lastAutoPopUpDate = aDecoder.DecodeDoubleForKey(CoderKeyAutoPopUp, _lastAutoPopUpDate);
    _didComplete = aDecoder.DecodeBoolForKey(CoderKeyDidComplete, _didComplete);
    _isFirstShow = aDecoder.DecodeBoolForKey(CoderKeyFirstShow, _isFirstShow);
    _countedOrders.Read(aDecoder.DecodeArrayStringForKey(CoderKeyCountedOrders, {}));
    _collected = std::max(0, aDecoder.DecodeIntForKey(CoderKeyCollected, 0));
    // A NaN end date would make `Now() > _endDate` false forever, so the window would never close;
    // -1 makes the date count as unset.
    for (double* date : {&_beginDate, &_endDate, &_lastAutoPopUpDate}) {
        if (!std::isfinite(*date)) {
            *date = -1;
        }
    }
    // The record now matches its file, so Save stays idle until something changes; a record that
    // was never read starts out as changed.
    _isCoderNeeded = false;
}

bool EnergyChooseOneData::IsActive() const {
    return !_didComplete && _beginDate >= 0 && !(Now() > _endDate);
}

bool EnergyChooseOneData::CheckShouldActivate(bool albumGateClaimed, bool energyShopFirstClaim,
                                              int32_t displayedEnergy) const {
    if (IsActive() || !albumGateClaimed || energyShopFirstClaim || displayedEnergy >= 1) {
        return false;
    }
    if (!(_endDate > 0)) {
        return true;
    }
    // With a window that ended at 1,000,000, the next one can open from 1,432,000 on. The first
    // purchase moves the end to its own time, so the pause then counts from that purchase.
    return Now() >= _endDate + PauseSeconds;
}

void EnergyChooseOneData::Activate() {
    const double now = Now();
    _beginDate = now;
    _endDate = now + WindowSeconds;
    _canAutoShow = true;
    _didComplete = false;
    _isFirstShow = true;
    Changed();
    Save();
}

// While the window is open this stays true until DidAutoShow is called, which clears the flag and
// notes the time; the flag then comes back on another local day.
bool EnergyChooseOneData::CheckShouldAutoShow() {
    if (!IsActive()) {
        return false;
    }
    if (_canAutoShow || !(_lastAutoPopUpDate > 0)) {
        return true;
    }
    if (_time && LocalDateOf(*_time, _lastAutoPopUpDate) == LocalDateOf(*_time, Now())) {
        return false;
    }
    _canAutoShow = true;
    Changed();
    Save();
    return true;
}

void EnergyChooseOneData::DidAutoShow() {
    _canAutoShow = false;
    _lastAutoPopUpDate = Now();
    Changed();
    Save();
}

void EnergyChooseOneData::DidShowFirstTime() {
    _isFirstShow = false;
    Changed();
    Save();
}

void EnergyChooseOneData::Calibrate() {
    if (_beginDate < 0 || _endDate < 0) {
        return;
    }
    const double now = Now();
    if (now >= _beginDate) {
        return;
    }
    // The clock was set back to before the window's start. With a window from 1,000 to 87,400 and
    // a clock now at 400, the start becomes 400 and the end 86,800, so at most 24 hours are left.
    _beginDate = now;
    if (_endDate - now > WindowSeconds) {
        _endDate = now + WindowSeconds;
    }
    Changed();
    Save();
}

int32_t EnergyChooseOneData::GetRemainSeconds() {
    if (_beginDate < 0 || _endDate < 0) {
        return 0;
    }
    Calibrate();
    return TruncateToInt32(_endDate - Now());
}

void EnergyChooseOneData::CompleteTransaction(int32_t productID, const std::string& orderID) {
    // The product is checked first so that an order for something else is not noted among the
    // counted ones.
    if (!IsEnergyChooseOneProduct(productID) || !_countedOrders.Count(orderID)) {
        return;
    }
    _beginDate = -1;
    // Only the first purchase sets the end: a further one must not shift the pause or the claim
    // names built from the end.
    if (!_didComplete) {
        _endDate = Now();
    }
    _didComplete = true;
    _purchasedProduct.push_back(productID);
    Changed();
    Save();
}

void EnergyChooseOneData::DidCollectProduct(int32_t productID) {
    auto it = std::find(_purchasedProduct.begin(), _purchasedProduct.end(), productID);
    if (it == _purchasedProduct.end()) {
        return;
    }
    _purchasedProduct.erase(it);
    ++_collected;
    Changed();
    Save();
}

// With the end at 5000.4, nothing collected yet and product 74, the name is `ChooseOne/5000/1/74`.
// Collecting a pack raises the middle number, so the name has to be asked for before
// DidCollectProduct.
std::string EnergyChooseOneData::ClaimName(int32_t productID) const {
    // The window's end (the first purchase's time) keeps a new record's claims apart from a lost one's.
    return "ChooseOne/" + std::to_string(std::llround(_endDate)) + "/" + std::to_string(_collected + 1) + "/" +
           std::to_string(productID);
}

std::optional<std::vector<MergeReward>> EnergyChooseOneData::GetReward(int32_t productID) {
    const auto energy = static_cast<int32_t>(MergeRewardType::MergeEnergy);
    switch (productID) {
        case 73:
            return std::vector<MergeReward>{{energy, kPack1Energy}};
        case 74:
            return std::vector<MergeReward>{{energy, kPack2Energy}};
        case 75:
            return std::vector<MergeReward>{{energy, kPack3Energy}};
        case 76:
            return std::vector<MergeReward>{{energy, kPack1Energy}, {energy, kPack2Energy}, {energy, kPack3Energy}};
        default:
            return std::nullopt;
    }
}

bool EnergyChooseOneData::Save() {
    if (!_isCoderNeeded) {
        return true;
    }
    if (!_write || !_write(*this)) {
        // A paid pack must not be forgotten: the record stays changed and the next save tries again.
        Diagnostics::Log(LogLevel::Warning, "the energy offer could not be saved; it is tried again");
        return false;
    }
    _isCoderNeeded = false;
    return true;
}

}  // namespace lb::merge
