/*
 * Keeps the state of one holiday sale at a time, plus a list of free rewards still owed from
 * earlier sales or from purchases outside a sale. CheckActive finds a configured holiday and
 * ActiveSale starts its offer, first moving unpaid free rewards of the old sale into the list.
 * CompleteTransaction then marks a slot as bought or adds a debt, and the claim methods set the
 * claimed flags or clear debts. Offer times are compared with Now(), whereas the configured
 * holiday dates are compared with local time. Changes are saved as they are made, and the coder
 * methods at the end write and restore the whole state.
 */
#include "events/challenges/offers/HolidaySaleData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "events/EventConfigs.h"
#include "events/calendar/LocalTime.h"

namespace lb::events {

namespace {

// Must match the ids ActiveSale hands out as 113 + band, with bands 0 to 2.
bool IsStPatrickProduct(int id) {
    return id >= 113 && id <= 115;
}
// In the list of debts, DoublePatrick means both free rewards are due and StPatrick means one of
// them is.
bool IsPatrick(HolidayType type) {
    return type == HolidayType::StPatrick || type == HolidayType::DoublePatrick;
}

constexpr float kHighBand = 9.99f;
constexpr float kMidBand = 4.99f;
constexpr int kHalloweenFrame = 1002;
constexpr int kChristmasAvatar = 1002;
constexpr int kChristmasFrame = 1003;

// Compares with a small relative tolerance, so that float rounding does not drop a payer below a
// band. For a limit of 9.99 the margin is about 0.0001, so 9.98995 still counts as reached.
bool AtLeast(float value, float limit) {
    return value > limit || std::fabs(value - limit) <= 1e-5f * std::max(1.0f, std::fabs(limit));
}

}  // namespace

HolidaySaleData::HolidaySaleData(const EventContext& context, const EventConfigs& configs)
    : _context(context), _configs(configs) {}

// Also true while the clock stands before the start, so setting it back does not lengthen the
// offer.
bool HolidaySaleData::HasPassedEndDate() const {
    const double now = Now();
    return ClampToInt(_activeEndDate - now) < 1 || now < _activeBeginDate;
}

// Slots holding 0 are empty and do not count. Christmas fills two slots, so two purchases complete
// it.
bool HolidaySaleData::IsBoughtAll() const {
    for (int i = 0; i < 4; ++i) {
        if (_productIDs[i] != 0 && !_isPurchased[i]) {
            return false;
        }
    }
    return true;
}

bool HolidaySaleData::DidBoughtAny() const {
    return std::any_of(std::begin(_isPurchased), std::end(_isPurchased), [](bool bought) { return bought; });
}

// Indexes run from 1 to 4 here and in GetIAPProductID; any other index gives false, or product 0
// there.
bool HolidaySaleData::IsBought(int index) const {
    return index >= 1 && index <= 4 && _isPurchased[index - 1];
}

int HolidaySaleData::GetIAPProductID(int index) const {
    return index >= 1 && index <= 4 ? _productIDs[index - 1] : 0;
}

// An offer needs both dates, must not be used up, and must still be within its time. What uses it
// up depends on the sale type: all slots bought, the free reward claimed, any one slot bought, or
// both free rewards claimed.
bool HolidaySaleData::IsActive() const {
    if (_activeBeginDate <= 0 || _activeEndDate <= 0) {
        return false;
    }
    switch (_holidaySaleType) {
        case HolidaySaleType::Double:
            if (IsBoughtAll()) {
                return false;
            }
            break;
        case HolidaySaleType::BuyOneGetOne:
            if (_hasClaimedFree) {
                return false;
            }
            break;
        case HolidaySaleType::ThreeChooseOne:
            if (DidBoughtAny()) {
                return false;
            }
            break;
        case HolidaySaleType::BuyOneGetTwo:
            if (HasClaimedAllFree()) {
                return false;
            }
            break;
        default:
            // With no sale type to go by, the holiday type decides. Black Friday ends with its
            // free reward, the others when everything is bought, and Autumn and Halloween already
            // after one purchase.
            if (_holidayType == HolidayType::BlackFriday ? _hasClaimedFree : IsBoughtAll()) {
                return false;
            }
            if ((_holidayType == HolidayType::Autumn || _holidayType == HolidayType::Halloween) && DidBoughtAny()) {
                return false;
            }
            break;
    }
    return !HasPassedEndDate();
}

int HolidaySaleData::GetRemainSeconds() const {
    if (!IsActive()) {
        return 0;
    }
    return std::max(0, ClampToInt(_activeEndDate - Now()));
}

// Allows one popup per local calendar day, not one per 24 hours: after a popup at 23:50 the next
// may come at 00:10.
bool HolidaySaleData::ShouldAutoPopup() const {
    if (!IsActive()) {
        return false;
    }
    if (_lastPopupDate <= 0) {
        return true;
    }
    // The stored time is shifted by the offset that applied at that moment, so a later change of
    // offset does not move the old popup to another day.
    const LocalDateTime last = ToLocalDateTime(_lastPopupDate + _context.Clock->LocalOffset(_lastPopupDate));
    const LocalDateTime today = ToLocalDateTime(LocalNow(*_context.Clock));
    return last.Year != today.Year || last.Month != today.Month || last.Day != today.Day;
}

void HolidaySaleData::DidAutoPopup() {
    _lastPopupDate = Now();
    MarkDirtyAndSave();
}

// Starts a sale only if none is active, the store does not limit purchases, and the player has
// reached the unlock level.
void HolidaySaleData::CheckActive() {
    if ((_context.Store != nullptr && _context.Store->IsLimitedPurchase()) || IsActive()) {
        return;
    }
    if (_context.Player->CurrentLevelID() < _context.Unlock.HolidaySale) {
        return;
    }
    const double now = LocalNow(*_context.Clock);
    // _holidayEndDate is the end of the last holiday that had a sale. Waiting until it has passed
    // keeps a sale that was used up or ran out from starting again within the same holiday.
    if (now <= _holidayEndDate || _configs.HolidaySales.empty()) {
        return;
    }
    for (const HolidaySaleCfg& row : _configs.HolidaySales) {
        if (row.StartDate <= now && now <= row.EndDate) {
            ActiveSale(row);
        }
    }
}

// Only debts with an order can be recognized as repeats. Those carried over from a sale have an
// empty order and are added without that test.
void HolidaySaleData::AddOwed(HolidayType holiday, int product, const std::string& order) {
    // An order granted again (its grant was lost with a killed start) owes nothing more.
    if (!order.empty() &&
        std::any_of(_owed.begin(), _owed.end(), [&](const Owed& owed) { return owed.Order == order; })) {
        return;
    }
    _owed.push_back(Owed{holiday, product, order});
}

// Replaces the current sale. The old type, products and purchase flags must be read for the debts
// before the code below overwrites them.
void HolidaySaleData::ActiveSale(const HolidaySaleCfg& cfg) {
    // Free rewards the last sale unlocked and never paid become owed; what is owed already stays owed.
    if (_holidayType == HolidayType::BlackFriday && _isPurchased[0] && !_hasClaimedFree) {
        AddOwed(HolidayType::BlackFriday, kBlackFridayProduct);
    }
    if (_holidaySaleType == HolidaySaleType::BuyOneGetTwo && _isPurchased[0]) {
        // Neither reward claimed makes a double debt, one claimed makes a single debt, and both
        // claimed leaves nothing to add.
        if (!_hasClaimedFree && !_hasClaimedFree2) {
            AddOwed(HolidayType::DoublePatrick, _productIDs[0]);
        } else if (!_hasClaimedFree || !_hasClaimedFree2) {
            AddOwed(HolidayType::StPatrick, _productIDs[0]);
        }
    }
    _holidayType = cfg.Type;
    _activeBeginDate = Now();
    // The offer's length counts from its activation and is not cut at the holiday's end, so an
    // offer started late can outlast the holiday.
    _activeEndDate = _activeBeginDate + HolidaySaleCfg::kOfferDuration;
    _holidayEndDate = cfg.EndDate;
    // Writes all four slots, with 0 for unused ones, so no product of the previous sale is left
    // behind.
    const auto slots = [&](int a, int b, int c, int d) {
        _productIDs[0] = a;
        _productIDs[1] = b;
        _productIDs[2] = c;
        _productIDs[3] = d;
    };
    switch (cfg.Type) {
        case HolidayType::Christmas:
            _holidaySaleType = HolidaySaleType::Double;
            slots(61, 62, 0, 0);
            break;
        case HolidayType::Autumn:
            _holidaySaleType = HolidaySaleType::ThreeChooseOne;
            slots(63, 64, 65, 66);
            break;
        case HolidayType::Halloween:
            _holidaySaleType = HolidaySaleType::ThreeChooseOne;
            slots(67, 68, 69, 70);
            break;
        case HolidayType::BlackFriday:
            _holidaySaleType = HolidaySaleType::BuyOneGetOne;
            break;
        case HolidayType::NewYear:
        case HolidayType::Spring:
            _holidaySaleType = HolidaySaleType::ThreeChooseOne;
            break;
        case HolidayType::StPatrick:
            _holidaySaleType = HolidaySaleType::BuyOneGetTwo;
            break;
        default:
            break;
    }
    // Those three holidays have the fixed products set above; for the rest the highest price paid
    // so far picks the products.
    if (cfg.Type != HolidayType::Christmas && cfg.Type != HolidayType::Autumn && cfg.Type != HolidayType::Halloween) {
        const float paid = _context.Store == nullptr ? 0.0f : _context.Store->MaxPaidUSD();
        // A maximum of 3.00 gives band 0, 4.99 gives band 1, and 9.99 or more gives band 2.
        // Without a store the amount counts as 0, hence band 0.
        const int band = AtLeast(paid, kHighBand) ? 2 : (AtLeast(paid, kMidBand) ? 1 : 0);
        if (_holidaySaleType == HolidaySaleType::BuyOneGetOne) {
            slots(kBlackFridayProduct, 0, 0, 0);
        } else if (_holidaySaleType == HolidaySaleType::BuyOneGetTwo) {
            slots(113 + band, 0, 0, 0);
        } else if (_holidaySaleType == HolidaySaleType::ThreeChooseOne) {
            // Each band owns four consecutive ids: band 0 has 101 to 104, band 1 has 105 to 108
            // and band 2 has 109 to 112.
            const int first = 101 + band * 4;
            slots(first, first + 1, first + 2, first + 3);
        }
    }
    // Cleared only now, because the debts at the top were worked out from these flags.
    _hasClaimedFree = false;
    _hasClaimedFree2 = false;
    std::fill(std::begin(_isPurchased), std::end(_isPurchased), false);
    MarkDirtyAndSave();
}

// Records a completed purchase either as a debt or as a bought slot, never both. Ids of 0 or below
// are ignored.
void HolidaySaleData::CompleteTransaction(const EventTransaction& transaction) {
    const int id = transaction.ProductID;
    if (id <= 0) {
        return;
    }
    // A free-reward product bought outside its sale is owed on its own; it does not count as the sale's purchase,
    // so that the sale's own free rewards and this one are each paid once.
    bool owed = false;
    // Outside a running St. Patrick sale the purchase still brings both free rewards, hence the
    // double debt.
    if (IsStPatrickProduct(id) && (_holidayType != HolidayType::StPatrick || HasPassedEndDate())) {
        AddOwed(HolidayType::DoublePatrick, id, transaction.Order);
        owed = true;
    } else if (id == kBlackFridayProduct && (_holidayType != HolidayType::BlackFriday || HasPassedEndDate())) {
        AddOwed(HolidayType::BlackFriday, id, transaction.Order);
        owed = true;
    }
    for (int i = 0; i < 4 && !owed; ++i) {
        if (_productIDs[i] == id) {
            _isPurchased[i] = true;
            break;
        }
    }
    MarkDirtyAndSave();
    // The extra unlocks depend on the product alone, whichever sale is running: 69 and 70 are the
    // last two Halloween slots, 62 is the second Christmas slot. They belong to the player's data,
    // which is saved separately.
    if (id == 69 || id == 70) {
        _context.Player->UnlockFrame(kHalloweenFrame);
        _context.Player->SaveUserData();
    } else if (id == 62) {
        _context.Player->UnlockAvatar(kChristmasAvatar);
        _context.Player->UnlockFrame(kChristmasFrame);
        _context.Player->SaveUserData();
    }
}

// Tells whether the purchase that unlocks a free reward has been made. For buy one get two it
// turns false once both rewards are claimed; sale types without free rewards give false.
bool HolidaySaleData::CanClaimFree() const {
    if (_holidayType == HolidayType::BlackFriday || _holidaySaleType == HolidaySaleType::BuyOneGetOne) {
        return _isPurchased[0];
    }
    if (_holidaySaleType == HolidaySaleType::BuyOneGetTwo) {
        return _isPurchased[0] && !HasClaimedAllFree();
    }
    return false;
}

// Covers a sale that ran out with its free reward unclaimed but has not been replaced yet. Its
// debt still sits in the sale's own flags; ActiveSale moves it into the list when the next sale
// starts, so it is not counted twice.
bool HolidaySaleData::SaleOwesItsOwn() const {
    if (!HasPassedEndDate() || !_isPurchased[0]) {
        return false;
    }
    if (_holidayType == HolidayType::StPatrick) {
        return _productIDs[0] != 0 && !HasClaimedAllFree();
    }
    return _holidayType == HolidayType::BlackFriday && !_hasClaimedFree;
}

// Settles the expired sale's own debt and the list together. The two arguments affect only the
// expired sale's flags, not the list.
void HolidaySaleData::ClaimOwed(bool one, bool two) {
    const bool any = !_owed.empty() || SaleOwesItsOwn();
    // A claim with nothing owed is logged but not refused; the steps below then find nothing to
    // change.
    if (!any) {
        Diagnostics::Log(LogLevel::Warning, "holiday sale: a free reward was claimed with nothing owed");
    }
    if (SaleOwesItsOwn()) {
        if (_holidaySaleType == HolidaySaleType::BuyOneGetTwo) {
            _hasClaimedFree = _hasClaimedFree || one;
            _hasClaimedFree2 = _hasClaimedFree2 || two;
        } else {
            _hasClaimedFree = true;
        }
    }
    // An owed reward whose product the catalogue lacks paid nothing, so it stays owed.
    std::erase_if(_owed, [&](const Owed& owed) {
        // Black Friday debts use the fixed product, whatever the entry holds. Without a store
        // nothing can be looked up, so no entry is removed.
        const int product = owed.Holiday == HolidayType::BlackFriday ? kBlackFridayProduct : owed.Product;
        return _context.Store != nullptr && _context.Store->ProductRewards(product) != nullptr;
    });
    MarkDirtyAndSave();
}

// An active sale marks its own reward as claimed; otherwise the claim goes to everything owed.
void HolidaySaleData::ClaimFreeReward(bool isActive) {
    if (isActive) {
        _hasClaimedFree = true;
        MarkDirtyAndSave();
        return;
    }
    ClaimOwed(true, true);
}

void HolidaySaleData::ClaimFreeReward(bool isActive, bool one, bool two) {
    if (isActive) {
        // Flags are only ever switched on, so claiming one reward leaves an earlier claim of the
        // other intact.
        _hasClaimedFree = _hasClaimedFree || one;
        _hasClaimedFree2 = _hasClaimedFree2 || two;
        MarkDirtyAndSave();
        return;
    }
    ClaimOwed(one, two);
}

// Adds up what ClaimOwed is about to clear, with one entry per reward type. If a product gives 5
// of a type, a double debt yields 10, and a further single debt raises the same entry to 15.
// Products the store does not list add nothing.
std::vector<Reward> HolidaySaleData::GetUnclaimedRewards() const {
    std::vector<Reward> rewards;
    const auto add = [&](int product, int times) {
        const std::vector<Reward>* list =
            _context.Store == nullptr || product == 0 ? nullptr : _context.Store->ProductRewards(product);
        if (list == nullptr || times <= 0) {
            return;
        }
        for (const Reward& reward : *list) {
            auto same =
                std::find_if(rewards.begin(), rewards.end(), [&](const Reward& r) { return r.Type == reward.Type; });
            if (same != rewards.end()) {
                same->Count += reward.Count * times;
            } else {
                rewards.push_back(Reward{reward.Type, reward.Count * times});
            }
        }
    };
    for (const Owed& owed : _owed) {
        if (owed.Holiday == HolidayType::BlackFriday) {
            add(kBlackFridayProduct, 1);
        } else if (IsPatrick(owed.Holiday)) {
            add(owed.Product, owed.Holiday == HolidayType::DoublePatrick ? 2 : 1);
        }
    }
    if (SaleOwesItsOwn()) {
        if (_holidayType == HolidayType::StPatrick) {
            // Counts the flags still unset, giving 1 or 2 here because SaleOwesItsOwn has ruled
            // out both being claimed.
            add(_productIDs[0], (_hasClaimedFree ? 0 : 1) + (_hasClaimedFree2 ? 0 : 1));
        } else {
            add(kBlackFridayProduct, 1);
        }
    }
    return rewards;
}

// When debts are listed, they alone decide; the expired sale is looked at only if the list is
// empty.
bool HolidaySaleData::IsUnclaimedBuyOneGetTwo() const {
    if (!_owed.empty()) {
        return std::any_of(_owed.begin(), _owed.end(), [](const Owed& owed) { return IsPatrick(owed.Holiday); });
    }
    return !IsActive() && _holidayType == HolidayType::StPatrick;
}

// Tells whether claiming the given reward uses up the sale. Claiming reward 1 does so only if
// reward 2 is already claimed, and the other way round; index 3 does so at once.
bool HolidaySaleData::ShouldHideMainButtonOnClaim(int rewardIndex) const {
    if (_holidaySaleType != HolidaySaleType::BuyOneGetTwo) {
        return false;
    }
    switch (rewardIndex) {
        case 1:
            return _hasClaimedFree2;
        case 2:
            return _hasClaimedFree;
        case 3:
            return true;
        default:
            return false;
    }
}

// Writes only values that differ from zero, false or none, and InitWithCoder relies on that. The
// key strings are the saved format, so both methods have to use the same ones.
void HolidaySaleData::EncodeWithCoder(VTEncoder& encoder) const {
    if (_holidayType != HolidayType::None) {
        encoder.EncodeIntForKey(static_cast<int>(_holidayType), "1");
    }
    const std::pair<double, const char*> dates[] = {
        {_activeBeginDate, "2"}, {_activeEndDate, "3"}, {_lastPopupDate, "4"}, {_holidayEndDate, "5"}};
    for (const auto& [value, key] : dates) {
        if (value > 0) {
            encoder.EncodeDoubleForKey(value, key);
        }
    }
    const char* productKeys[] = {"6", "7", "8", "9"};
    const char* boughtKeys[] = {"10", "11", "12", "13"};
    for (int i = 0; i < 4; ++i) {
        if (_productIDs[i] != 0) {
            encoder.EncodeIntForKey(_productIDs[i], productKeys[i]);
        }
        if (_isPurchased[i]) {
            encoder.EncodeBoolForKey(true, boughtKeys[i]);
        }
    }
    if (_hasClaimedFree) {
        encoder.EncodeBoolForKey(true, "14");
    }
    if (_hasClaimedFree2) {
        encoder.EncodeBoolForKey(true, "17");
    }
    // The first debt has keys of its own and the rest go into one flat array of holiday and
    // product pairs. Three debts thus give the two single keys and an array of four numbers.
    if (!_owed.empty()) {
        encoder.EncodeIntForKey(static_cast<int>(_owed.front().Holiday), CoderKeyUnclaimedHoliday);
        if (_owed.front().Product != 0) {
            encoder.EncodeIntForKey(_owed.front().Product, CoderKeyUnclaimedProduct);
        }
    }
    if (_owed.size() > 1) {
        std::vector<int> more;
        for (std::size_t i = 1; i < _owed.size(); ++i) {
            more.push_back(static_cast<int>(_owed[i].Holiday));
            more.push_back(_owed[i].Product);
        }
        encoder.EncodeArrayForKey(more, CoderKeyMoreUnclaimed);
    }
    // If any debt has an order, all are written, empty ones included, because the position in this
    // array ties an order to its debt.
    if (std::any_of(_owed.begin(), _owed.end(), [](const Owed& owed) { return !owed.Order.empty(); })) {
        std::vector<std::string> orders;
        for (const Owed& owed : _owed) {
            orders.push_back(owed.Order);
        }
        encoder.EncodeArrayForKey(orders, CoderKeyUnclaimedOrders);
    }
    if (_holidaySaleType != HolidaySaleType::None) {
        encoder.EncodeIntForKey(static_cast<int>(_holidaySaleType), "16");
    }
}

// A missing key keeps the field's present value, so omitted zeros and false flags come back
// correctly on a newly made object. The list of debts is emptied first and rebuilt.
void HolidaySaleData::InitWithCoder(const VTDecoder& decoder) {
    _holidayType = static_cast<HolidayType>(decoder.DecodeIntForKey("1", static_cast<int>(_holidayType)));
    _activeBeginDate = decoder.DecodeDoubleForKey("2", _activeBeginDate);
    _activeEndDate = decoder.DecodeDoubleForKey("3", _activeEndDate);
    _lastPopupDate = decoder.DecodeDoubleForKey("4", _lastPopupDate);
    _holidayEndDate = decoder.DecodeDoubleForKey("5", _holidayEndDate);
    const char* productKeys[] = {"6", "7", "8", "9"};
    const char* boughtKeys[] = {"10", "11", "12", "13"};
    for (int i = 0; i < 4; ++i) {
        _productIDs[i] = decoder.DecodeIntForKey(productKeys[i], _productIDs[i]);
        _isPurchased[i] = decoder.DecodeBoolForKey(boughtKeys[i], _isPurchased[i]);
    }
    _hasClaimedFree = decoder.DecodeBoolForKey("14", _hasClaimedFree);
    _hasClaimedFree2 = decoder.DecodeBoolForKey("17", _hasClaimedFree2);
    _owed.clear();
    const int first = decoder.DecodeIntForKey(CoderKeyUnclaimedHoliday, 0);
    // 0 is the fallback for a missing key and means there is no first debt.
    if (first != 0) {
        _owed.push_back(
            Owed{static_cast<HolidayType>(first), decoder.DecodeIntForKey(CoderKeyUnclaimedProduct, 0), {}});
    }
    const std::vector<int> more = DecodeIntArray(decoder, CoderKeyMoreUnclaimed);
    // Reads whole pairs only; a single number left at the end is ignored.
    for (std::size_t i = 0; i + 1 < more.size(); i += 2) {
        _owed.push_back(Owed{static_cast<HolidayType>(more[i]), more[i + 1], {}});
    }
    const std::vector<std::string> orders = decoder.DecodeArrayStringForKey(CoderKeyUnclaimedOrders, {});
    // Runs after both debt sources are restored, in the order they were written. Surplus orders
    // are dropped, and debts without one keep an empty order.
    for (std::size_t i = 0; i < orders.size() && i < _owed.size(); ++i) {
        _owed[i].Order = orders[i];
    }
    _holidaySaleType = static_cast<HolidaySaleType>(decoder.DecodeIntForKey("16", static_cast<int>(_holidaySaleType)));
}

}  // namespace lb::events
