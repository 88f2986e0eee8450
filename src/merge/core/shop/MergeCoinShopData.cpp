/*
 * Holds the stock and timers of a shop's flash sales, daily items and daily deals, and what a
 * buyer of a flash sale is still owed. CheckRefresh renews the panels whose time has run out,
 * using config tables, the open orders and weighted random draws. A flash sale purchase goes
 * through RecordPurchasedSaleItem, which freezes the items shown, then CompleteTransaction, which
 * counts the order and redraws the sale; GetBoughtSaleRewards and DidClaimReward then settle it.
 * Save only marks the owning root as changed, and does nothing without a root.
 */
#include "merge/core/shop/MergeCoinShopData.h"

#include <algorithm>
#include <cmath>

#include <tsl/ordered_map.h>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "framework/random/VTRandom.h"
#include "framework/text/VTString.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/ItemTime.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

namespace {

constexpr int32_t kDailyItemSlots = MergeCfgConstant::CoinShopDailyItemCount;
// The draw has to exceed this, so a higher value makes a source item in the first slot rarer; at
// 0.6 about four refreshes in ten try for one.
constexpr float kSourceSlotChance = 0.6f;

std::string JoinInts(const std::vector<int32_t>& values) {
    return JoinText(values, "#", [](int32_t v) { return std::to_string(v); });
}

std::vector<int32_t> SplitInts(const std::string& text) {
    std::vector<int32_t> values;
    for (const std::string& piece : SplitText(text, '#')) {
        values.push_back(VTString::IntValue(piece, 0));
    }
    return values;
}

// Item 12 at level 3 becomes `12_3`. GetDailyItem splits the text at the underscore again, and the
// saved list joins entries with `#`, so neither sign can be changed in one place alone. The checks
// for excluded and repeated entries compare this text too.
std::string EntryOf(ItemID id, ItemLevel level) {
    return std::to_string(ToInt(id)) + "_" + std::to_string(level);
}

// Takes an entry by weight: x from 1 to the total, the first entry that brings x to 0 or below.
std::optional<std::string> DrawWeighted(tsl::ordered_map<std::string, int32_t>& table) {
    int64_t total = 0;
    for (const auto& [entry, weight] : table) {
        total += weight;
    }
    // With weights 1, 2 and 3 the total is 6; a draw of 4 goes to 3, then 1, then -2, so the third
    // entry is taken. It is also removed from the table, so the same entry can't be drawn again.
    int64_t x = VTRandom::RandomInt64Between(1, total);
    for (auto it = table.begin(); it != table.end(); ++it) {
        x -= it->second;
        if (x <= 0) {
            std::string entry = it->first;
            table.erase(it);
            return entry;
        }
    }
    return std::nullopt;
}

// Reads a count kept under the key: a number, or the older truth value meaning one.
int32_t DecodeCount(const VTDecoder& decoder, std::string_view key, int32_t current) {
    if (!decoder.IsContainsKey(key)) {
        return current;
    }
    const int32_t count = decoder.DecodeIntForKey(key, 0);
    if (count > 0) {
        return count;
    }
    return decoder.DecodeBoolForKey(key, false) ? 1 : 0;
}

}  // namespace

// Unset values are left out: the reading side keeps what it has for a missing key, so dates at or
// below 0, indexes of 0 and empty lists need no entry.
void MergeCoinShopData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (_didInit)
        aCoder.EncodeBoolForKey(true, CoderKeyDidInit);
    if (_dailyItemCounts && !_dailyItemCounts->empty()) {
        aCoder.EncodeStringForKey(JoinInts(*_dailyItemCounts), CoderKeyDailyItemCounts);
    }
    if (_dailyDealCounts && !_dailyDealCounts->empty()) {
        aCoder.EncodeStringForKey(JoinInts(*_dailyDealCounts), CoderKeyDailyDealCounts);
    }
    if (_dailyItems && !_dailyItems->empty()) {
        aCoder.EncodeStringForKey(JoinText(*_dailyItems, "#", [](const std::string& e) { return e; }),
                                  CoderKeyDailyItems);
    }
    if (_flashSaleBeginDate > 0)
        aCoder.EncodeDoubleForKey(_flashSaleBeginDate, CoderKeyFlashSaleBeginDate);
    if (_dailyDealBeginDate > 0)
        aCoder.EncodeDoubleForKey(_dailyDealBeginDate, CoderKeyDailyDealBeginDate);
    if (_dailyItemBeginDate > 0)
        aCoder.EncodeDoubleForKey(_dailyItemBeginDate, CoderKeyDailyItemBeginDate);
    if (_flashSaleIndex1 > 0)
        aCoder.EncodeIntForKey(_flashSaleIndex1, CoderKeyFlashSaleIndex1);
    if (_flashSaleIndex2 > 0)
        aCoder.EncodeIntForKey(_flashSaleIndex2, CoderKeyFlashSaleIndex2);
    if (_flashSaleIndex3 > 0)
        aCoder.EncodeIntForKey(_flashSaleIndex3, CoderKeyFlashSaleIndex3);
    if (_purchasedFlashReward1)
        aCoder.EncodeStringForKey(_purchasedFlashReward1->GetRewardCfg(), CoderKeyPurchasedFlashReward1);
    if (_purchasedFlashReward2)
        aCoder.EncodeStringForKey(_purchasedFlashReward2->GetRewardCfg(), CoderKeyPurchasedFlashReward2);
    if (_purchasedFlashReward3)
        aCoder.EncodeStringForKey(_purchasedFlashReward3->GetRewardCfg(), CoderKeyPurchasedFlashReward3);
    if (_sale1Unclaimed > 0)
        aCoder.EncodeIntForKey(_sale1Unclaimed, CoderKeyIsSale1Purchased);
    if (_sale2Unclaimed > 0)
        aCoder.EncodeIntForKey(_sale2Unclaimed, CoderKeyIsSale2Purchased);
    if (!_countedOrders.Orders().empty())
        aCoder.EncodeArrayForKey(_countedOrders.Orders(), CoderKeyCountedOrders);
    if (_deliveries.Delivered() > 0)
        aCoder.EncodeIntForKey(_deliveries.Delivered(), CoderKeyDeliveredGoods);
    if (!_deliveries.PaidPacks().Orders().empty())
        aCoder.EncodeArrayForKey(_deliveries.PaidPacks().Orders(), CoderKeyPaidPacks);
}

void MergeCoinShopData::InitWithCoder(const VTDecoder& aDecoder) {
    _didInit = aDecoder.DecodeBoolForKey(CoderKeyDidInit, _didInit);
    if (std::string t = aDecoder.DecodeStringForKey(CoderKeyDailyItemCounts, ""); !t.empty()) {
        _dailyItemCounts = SplitInts(t);
    }
    if (std::string t = aDecoder.DecodeStringForKey(CoderKeyDailyDealCounts, ""); !t.empty()) {
        _dailyDealCounts = SplitInts(t);
    }
    if (std::string t = aDecoder.DecodeStringForKey(CoderKeyDailyItems, ""); !t.empty()) {
        _dailyItems = SplitText(t, '#');
    }
    _flashSaleBeginDate = aDecoder.DecodeDoubleForKey(CoderKeyFlashSaleBeginDate, _flashSaleBeginDate);
    _dailyDealBeginDate = aDecoder.DecodeDoubleForKey(CoderKeyDailyDealBeginDate, _dailyDealBeginDate);
    _dailyItemBeginDate = aDecoder.DecodeDoubleForKey(CoderKeyDailyItemBeginDate, _dailyItemBeginDate);
    _flashSaleIndex1 = aDecoder.DecodeIntForKey(CoderKeyFlashSaleIndex1, _flashSaleIndex1);
    _flashSaleIndex2 = aDecoder.DecodeIntForKey(CoderKeyFlashSaleIndex2, _flashSaleIndex2);
    _flashSaleIndex3 = aDecoder.DecodeIntForKey(CoderKeyFlashSaleIndex3, _flashSaleIndex3);
    if (std::string t = aDecoder.DecodeStringForKey(CoderKeyPurchasedFlashReward1, ""); !t.empty()) {
        _purchasedFlashReward1 = MergeReward::FromItemText(t);
    }
    if (std::string t = aDecoder.DecodeStringForKey(CoderKeyPurchasedFlashReward2, ""); !t.empty()) {
        _purchasedFlashReward2 = MergeReward::FromItemText(t);
    }
    if (std::string t = aDecoder.DecodeStringForKey(CoderKeyPurchasedFlashReward3, ""); !t.empty()) {
        _purchasedFlashReward3 = MergeReward::FromItemText(t);
    }
    _sale1Unclaimed = std::max(0, DecodeCount(aDecoder, CoderKeyIsSale1Purchased, _sale1Unclaimed));
    _sale2Unclaimed = std::max(0, DecodeCount(aDecoder, CoderKeyIsSale2Purchased, _sale2Unclaimed));
    _countedOrders.Read(aDecoder.DecodeArrayStringForKey(CoderKeyCountedOrders, {}));
    _deliveries.ReadDelivered(aDecoder.DecodeIntForKey(CoderKeyDeliveredGoods, 0));
    _deliveries.PaidPacks().Read(aDecoder.DecodeArrayStringForKey(CoderKeyPaidPacks, {}));
    // A flash sale start of NaN would pass neither the test for an unset date nor the one against
    // the current time, and would end up in the elapsed time. With -1 the panel starts afresh at
    // its next refresh.
    for (double* date : {&_flashSaleBeginDate, &_dailyDealBeginDate, &_dailyItemBeginDate}) {
        if (!std::isfinite(*date)) {
            *date = -1;
        }
    }
}

void MergeCoinShopData::Save() {
    if (_root) {
        _root->DataChanged();
    }
}

double MergeCoinShopData::Now() const {
    return _root && _root->Time() ? _root->Time()->Now() : 0;
}

// It can be called at any moment: a panel whose period is still running keeps its content.
void MergeCoinShopData::CheckRefresh() {
    _didInit = true;
    RefreshSaleItem();
    RefreshDealItem();
    RefreshDailyItem(true);
    Save();
}

// Rows are numbered from 1, so 0 is free to mean that no row is shown; EncodeWithCoder skips it.
int32_t MergeCoinShopData::DrawIndex(int32_t table) const {
    const int32_t rows = _root && _root->HasConfig() ? _root->Config().GetMaxFlashSaleIndex(table) : 0;
    // An empty table has no row to show.
    return rows > 0 ? VTRandom::RandomIntBetween(1, rows) : 0;
}

void MergeCoinShopData::RandomFlashSaleIndex() {
    _flashSaleIndex1 = DrawIndex(1);
    _flashSaleIndex2 = DrawIndex(2);
    _flashSaleIndex3 = DrawIndex(3);
    Save();
}

int32_t MergeCoinShopData::FlashSaleIndex(int32_t table) const {
    switch (table) {
        case 1:
            return _flashSaleIndex1;
        case 2:
            return _flashSaleIndex2;
        case 3:
            return _flashSaleIndex3;
        default:
            return 0;
    }
}

void MergeCoinShopData::RefreshSaleItem() {
    const double now = Now();
    if (_flashSaleBeginDate <= 0) {
        RandomFlashSaleIndex();
        _flashSaleBeginDate = now;
    } else {
        // After the clock was set back, the start would lie in the future and the sale would stay
        // unchanged until the clock had caught up.
        if (_flashSaleBeginDate > now) {
            _flashSaleBeginDate = now;
        }
        const int64_t elapsed = TruncateSeconds(now - _flashSaleBeginDate);
        if (elapsed >= SaleRefreshSeconds) {
            RandomFlashSaleIndex();
            // Only whole periods are added, which keeps the rhythm: when 2.5 periods have passed,
            // the start moves on by 2 and the new sale has half a period left. The rows are drawn
            // once, however many periods were missed.
            _flashSaleBeginDate += static_cast<double>((elapsed / SaleRefreshSeconds) * SaleRefreshSeconds);
        }
    }
    Save();
}

void MergeCoinShopData::RefreshDailyItem(bool isAuto) {
    const double now = Now();
    // A refresh by hand leaves the start date alone, so the panel's countdown goes on as before.
    // It passes false so that the entries shown now are kept out of the new draw.
    if (!isAuto) {
        RandomDailyItem(false);
        Save();
        return;
    }
    if (_dailyItemBeginDate > 0) {
        if (_dailyItemBeginDate > now) {
            _dailyItemBeginDate = now;
        }
        const int64_t elapsed = TruncateSeconds(now - _dailyItemBeginDate);
        if (elapsed < SaleRefreshSeconds) {
            return;
        }
        _dailyItemBeginDate += static_cast<double>((elapsed / SaleRefreshSeconds) * SaleRefreshSeconds);
    } else {
        _dailyItemBeginDate = now;
    }
    RandomDailyItem(true);
    Save();
}

void MergeCoinShopData::RefreshDealItem() {
    MergeTime* time = _root ? _root->Time() : nullptr;
    // The deals follow the server's time; while that is unknown nothing is touched, and the stock
    // read from the save stays.
    if (time == nullptr || !time->IsServerTimeKnown()) {
        return;
    }
    const double serverNow = time->ServerNow();
    // The start has to be tested here as well, because GetRemainDealPanelTime also answers 1 for a
    // negative start, and the first deals would never be stocked.
    if (_dailyDealBeginDate > 0 && GetRemainDealPanelTime() > 0) {
        return;
    }
    _dailyDealBeginDate = serverNow;
    _dailyDealCounts = std::vector<int32_t>{DailyDeal1Count, DailyDeal2Count};
    Save();
}

// The answer is a flag and not a number of seconds: 1 while the deal day lasts or can't be judged,
// 0 once it is over.
int32_t MergeCoinShopData::GetRemainDealPanelTime() const {
    MergeTime* time = _root ? _root->Time() : nullptr;
    if (time == nullptr || !time->IsServerTimeKnown() || _dailyDealBeginDate < 0) {
        return 1;
    }
    const LocalDate begin = LocalDateOf(*time, _dailyDealBeginDate);
    const LocalDate current = LocalDateOf(*time, time->ServerNow());
    // Compared field by field, as the deal day has always been judged.
    if (begin.Year < current.Year || begin.Month < current.Month || begin.Day < current.Day) {
        return 0;
    }
    return 1;
}

// Reading the time can also write: a start in the future is pulled back to now first, so at most
// one full period is shown. At 0 nothing is redrawn here; that waits for RefreshSaleItem.
int32_t MergeCoinShopData::GetRemainFlashSaleTime() {
    const double now = Now();
    if (_flashSaleBeginDate > now) {
        _flashSaleBeginDate = now;
        Save();
    }
    return ClampToInt32(std::max<int64_t>(0, SaleRefreshSeconds - TruncateSeconds(now - _flashSaleBeginDate)));
}

int32_t MergeCoinShopData::GetRemainItemPanelTime() {
    const double now = Now();
    if (_dailyItemBeginDate > now) {
        _dailyItemBeginDate = now;
        Save();
    }
    return ClampToInt32(std::max<int64_t>(0, SaleRefreshSeconds - TruncateSeconds(now - _dailyItemBeginDate)));
}

std::shared_ptr<const ItemCfg> MergeCoinShopData::GetDailyItem(int32_t slot) const {
    if (!_dailyItems || slot < 0 || slot >= static_cast<int32_t>(_dailyItems->size()) || !_root ||
        !_root->HasConfig()) {
        return nullptr;
    }
    const std::vector<std::string> pieces = SplitText((*_dailyItems)[static_cast<size_t>(slot)], '_');
    if (pieces.size() < 2) {
        return nullptr;
    }
    return _root->Config().GetItemCfg(static_cast<ItemID>(VTString::IntValue(pieces[0], 0)),
                                      VTString::IntValue(pieces[1], 0));
}

int32_t MergeCoinShopData::GetDailyItemCount(int32_t slot) const {
    if (!_dailyItemCounts || slot < 0 || slot >= static_cast<int32_t>(_dailyItemCounts->size())) {
        return 0;
    }
    return (*_dailyItemCounts)[static_cast<size_t>(slot)];
}

int32_t MergeCoinShopData::GetDailyDealCount(int32_t slot) const {
    MergeTime* time = _root ? _root->Time() : nullptr;
    if (time == nullptr || !time->IsServerTimeKnown() || !_dailyDealCounts || slot < 0 ||
        slot >= static_cast<int32_t>(_dailyDealCounts->size())) {
        return 0;
    }
    return (*_dailyDealCounts)[static_cast<size_t>(slot)];
}

// Only the stock is lowered; price and payout aren't handled here. A count above 0 also proves
// that the list exists and the slot lies in it, which the unchecked access below relies on. The
// item is tested too, because the stock counts are set even when fewer items were drawn.
bool MergeCoinShopData::BuyDailyItem(int32_t slot) {
    if (GetDailyItemCount(slot) <= 0 || !GetDailyItem(slot)) {
        return false;
    }
    --(*_dailyItemCounts)[static_cast<size_t>(slot)];
    Save();
    return true;
}

bool MergeCoinShopData::BuyDailyDeal(int32_t slot) {
    if (GetDailyDealCount(slot) <= 0) {
        return false;
    }
    --(*_dailyDealCounts)[static_cast<size_t>(slot)];
    Save();
    return true;
}

// Higher levels weigh more: an entry of level 9 is three times as likely to be drawn as one of
// level 2. Levels outside 1 to 11 weigh 0.
int32_t MergeCoinShopData::GetWeight(ItemLevel level) {
    if (level >= 1 && level <= 4)
        return 1;
    if (level >= 5 && level <= 7)
        return 2;
    if (level >= 8 && level <= 11)
        return 3;
    return 0;
}

// An order's item is offered at its level or a little below: level 6 gives 5 or 6, level 10 gives
// 8, 9 or 10. Above 11 there is no entry, and the caller skips the item.
std::optional<std::string> MergeCoinShopData::GetOrderString(ItemID id, ItemLevel level) const {
    if (level <= 4) {
        return EntryOf(id, level);
    }
    if (level <= 7) {
        return EntryOf(id, level + VTRandom::RandomIntBetween(-1, 0));
    }
    if (level <= 11) {
        return EntryOf(id, level + VTRandom::RandomIntBetween(-2, 0));
    }
    return std::nullopt;
}

void MergeCoinShopData::RandomDailyItem(bool isAuto) {
    std::vector<std::string> excluded;
    // The old list is copied before it is replaced below. A timed refresh excludes nothing, so
    // entries may come back.
    if (!isAuto && _dailyItems) {
        excluded = *_dailyItems;
    }
    auto isExcluded = [&excluded](const std::string& entry) {
        return std::find(excluded.begin(), excluded.end(), entry) != excluded.end();
    };
    _dailyItemCounts = std::vector<int32_t>{DailyItem1Count, DailyItem2Count, DailyItem3Count,
                                            DailyItem4Count, DailyItem5Count, DailyItem6Count};
    _dailyItems = std::vector<std::string>();
    if (!_root || !_root->HasConfig()) {
        return;
    }
    const MergeConfig& config = _root->Config();
    std::vector<std::string>& items = *_dailyItems;

    if (VTRandom::Random0_1() > kSourceSlotChance) {
        const std::vector<ItemID> sources = config.GetAllSellableSource();
        // Without a source the shop may sell, the slot goes to an ordinary item.
        if (!sources.empty()) {
            (*_dailyItemCounts)[0] = 1;
            // The source item goes in first, at level 1, so it lands in slot 0, whose stock was
            // just set to 1.
            const int32_t pick = VTRandom::RandomIntBetween(1, static_cast<int32_t>(sources.size())) - 1;
            items.push_back(EntryOf(sources[static_cast<size_t>(pick)], 1));
        }
    }

    // Entries are gathered from both items of the existing orders. An entry wanted twice adds up
    // its weights: two orders at level 6 that both roll `12_5` give it 4.
    tsl::ordered_map<std::string, int32_t> orderTable;
    for (const auto& order : _root->GetMergeOrderGenerator().ExistingOrders()) {
        for (auto [id, level] :
             {std::pair{order->Item1ID, order->Item1Level}, std::pair{order->Item2ID, order->Item2Level}}) {
            if (id == ItemID::None) {
                continue;
            }
            std::optional<std::string> entry = GetOrderString(id, level);
            if (!entry || isExcluded(*entry)) {
                continue;
            }
            // The weight follows the ordered level, not the rolled one: level 8 rolled down to 6
            // still counts 3.
            orderTable[*entry] += GetWeight(level);
        }
    }
    // The list grows to six entries at most, one for each stock count set above; a source item
    // already uses one of them.
    while (!orderTable.empty() && items.size() <= 5) {
        std::optional<std::string> entry = DrawWeighted(orderTable);
        if (!entry) {
            break;
        }
        items.push_back(*entry);
    }
    if (items.size() >= static_cast<size_t>(kDailyItemSlots)) {
        return;
    }

    // Free slots are filled from the sellable base items, leaving out those already in the list,
    // those excluded, and repeats within the config's own list.
    tsl::ordered_map<std::string, int32_t> baseTable;
    for (const auto& cfg : config.GetAllSellableBaseItem()) {
        if (cfg->ID == ItemID::None) {
            continue;
        }
        const std::string entry = EntryOf(cfg->ID, cfg->Level);
        if (std::find(items.begin(), items.end(), entry) != items.end() || isExcluded(entry) ||
            baseTable.find(entry) != baseTable.end()) {
            continue;
        }
        baseTable[entry] = GetWeight(cfg->Level);
    }
    // Entries of weight 0 come out only when nothing else is left; give up after a while.
    for (int guard = 0; !baseTable.empty() && items.size() < static_cast<size_t>(kDailyItemSlots) && guard < 1000;
         ++guard) {
        if (std::optional<std::string> entry = DrawWeighted(baseTable)) {
            items.push_back(*entry);
        }
    }
}

std::optional<MergeReward> MergeCoinShopData::TableItemReward(int32_t table, int32_t index) const {
    if (!_root || !_root->HasConfig()) {
        return std::nullopt;
    }
    const FlashSaleProductCfg* row = _root->Config().GetFlashSaleProductCfg(table, index);
    if (!row) {
        return std::nullopt;
    }
    return row->Reward;
}

// This is what the sale offers now, from the current rows. What a finished purchase is owed comes
// from GetBoughtSaleRewards, since the rows have been redrawn by then. A missing row leaves only
// the energy.
std::optional<std::vector<MergeReward>> MergeCoinShopData::GetFlashProductReward(int32_t productID) const {
    std::vector<MergeReward> rewards;
    const auto energy = static_cast<int32_t>(MergeRewardType::MergeEnergy);
    if (productID == static_cast<int32_t>(MergeProductID::FlashSale1)) {
        rewards.emplace_back(energy, FlashSale1Energy);
        if (auto r = TableItemReward(1, _flashSaleIndex1))
            rewards.push_back(*r);
        return rewards;
    }
    if (productID == static_cast<int32_t>(MergeProductID::FlashSale2)) {
        rewards.emplace_back(energy, FlashSale2Energy);
        if (auto r = TableItemReward(2, _flashSaleIndex2))
            rewards.push_back(*r);
        if (auto r = TableItemReward(3, _flashSaleIndex3))
            rewards.push_back(*r);
        return rewards;
    }
    return std::nullopt;
}

// Answers only while a purchase is unclaimed, so it has to be read before DidClaimReward lowers
// the count: with one left, nothing is returned afterwards.
std::optional<std::vector<MergeReward>> MergeCoinShopData::GetBoughtSaleRewards(int32_t productID) const {
    std::vector<MergeReward> rewards;
    const auto energy = static_cast<int32_t>(MergeRewardType::MergeEnergy);
    if (productID == static_cast<int32_t>(MergeProductID::FlashSale1) && _sale1Unclaimed > 0) {
        rewards.emplace_back(energy, FlashSale1Energy);
        if (_purchasedFlashReward1)
            rewards.push_back(*_purchasedFlashReward1);
        return rewards;
    }
    if (productID == static_cast<int32_t>(MergeProductID::FlashSale2) && _sale2Unclaimed > 0) {
        rewards.emplace_back(energy, FlashSale2Energy);
        if (_purchasedFlashReward2)
            rewards.push_back(*_purchasedFlashReward2);
        if (_purchasedFlashReward3)
            rewards.push_back(*_purchasedFlashReward3);
        return rewards;
    }
    return std::nullopt;
}

// Has to run before CompleteTransaction, which redraws the rows: if row 5 is shown and the redraw
// gives row 2, the buyer is still owed the item of row 5. A reward that isn't a merge item is
// stored as none.
void MergeCoinShopData::RecordPurchasedSaleItem(int32_t productID) {
    auto asItem = [](std::optional<MergeReward> reward) -> std::optional<MergeReward> {
        if (reward && reward->IsMergeItem()) {
            reward->IsItemForm = true;
            return reward;
        }
        return std::nullopt;
    };
    if (productID == static_cast<int32_t>(MergeProductID::FlashSale1)) {
        _purchasedFlashReward1 = asItem(TableItemReward(1, _flashSaleIndex1));
    } else if (productID == static_cast<int32_t>(MergeProductID::FlashSale2)) {
        _purchasedFlashReward2 = asItem(TableItemReward(2, _flashSaleIndex2));
        _purchasedFlashReward3 = asItem(TableItemReward(3, _flashSaleIndex3));
    } else {
        return;
    }
    Save();
}

void MergeCoinShopData::CompleteTransaction(int32_t productID, const std::string& orderID) {
    // The fallback when no item is on record for the product: the table's first row, so that the
    // outcome doesn't depend on the redraw.
    auto firstRow = [this](int32_t table) -> std::optional<MergeReward> {
        std::optional<MergeReward> reward = TableItemReward(table, 1);
        if (reward && reward->IsMergeItem()) {
            return reward;
        }
        return std::nullopt;
    };
    const bool sale = productID == static_cast<int32_t>(MergeProductID::FlashSale1) ||
                      productID == static_cast<int32_t>(MergeProductID::FlashSale2);
    // An order is noted only for a sale product, and the test comes before any change, so a second
    // delivery neither adds a claim nor redraws the rows.
    if (!sale || !_countedOrders.Count(orderID)) {
        return;
    }
    if (productID == static_cast<int32_t>(MergeProductID::FlashSale1)) {
        ++_sale1Unclaimed;
        _flashSaleIndex1 = DrawIndex(1);
        if (!_purchasedFlashReward1)
            _purchasedFlashReward1 = firstRow(1);
    } else if (productID == static_cast<int32_t>(MergeProductID::FlashSale2)) {
        ++_sale2Unclaimed;
        _flashSaleIndex2 = DrawIndex(2);
        _flashSaleIndex3 = DrawIndex(3);
        if (!_purchasedFlashReward2)
            _purchasedFlashReward2 = firstRow(2);
        if (!_purchasedFlashReward3)
            _purchasedFlashReward3 = firstRow(3);
    } else {
        return;
    }
    Save();
}

// One call settles one purchase; false means that nothing was owed and no count was changed.
bool MergeCoinShopData::DidClaimReward(int32_t productID) {
    bool claimed = false;
    if (productID == static_cast<int32_t>(MergeProductID::FlashSale1) && _sale1Unclaimed > 0) {
        --_sale1Unclaimed;
        claimed = true;
    } else if (productID == static_cast<int32_t>(MergeProductID::FlashSale2) && _sale2Unclaimed > 0) {
        --_sale2Unclaimed;
        claimed = true;
    }
    Save();
    return claimed;
}

}  // namespace lb::merge
