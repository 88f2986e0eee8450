/*
 * Runs a ladder of reward boxes inside a timed window. CheckActive opens a window at rank 1,
 * CompleteTransaction marks the current box bought, and DidClaimRewards pays it and raises _rank.
 * Purchases that do not fit the current box wait in _owedPurchases, and GetUnclaimedRewards adds
 * them to what a closed window left. Whoever pays those leftovers takes the name from
 * LeftoversClaim first and calls DidClaimLeftReward afterwards, since that call changes the name.
 * Loading compares the ladder with the claims in the player's save.
 */
#include "events/challenges/offers/MysterGiftData.h"

#include <algorithm>
#include <cmath>

#include "events/EventConfigs.h"
#include "events/EventRewards.h"
#include "events/calendar/LocalTime.h"

namespace lb::events {

namespace {

// The range is fixed here, not read from the configuration, so product 55 is accepted even when no
// row names it; it then joins the owed purchases.
bool IsMysterGiftProduct(int id) {
    return id >= 51 && id <= 58;
}

void Merge(std::vector<Reward>& into, const std::vector<Reward>& rewards) {
    for (const Reward& reward : rewards) {
        auto same = std::find_if(into.begin(), into.end(), [&](const Reward& r) { return r.Type == reward.Type; });
        if (same != into.end()) {
            same->Count += reward.Count;
        } else {
            into.push_back(reward);
        }
    }
}

}  // namespace

MysterGiftData::MysterGiftData(const EventContext& context, const EventConfigs& configs)
    : _context(context), _configs(configs) {
    MarkDirty();
}

const MysterGiftCfg* MysterGiftData::GetMysterGiftCfg(int rank) const {
    return _configs.GetMysterGiftCfg(rank);
}

// Not a plain query: it can move the window and save, so the methods that ask it are not const
// either.
bool MysterGiftData::IsActive() {
    if (_activeBeginDate <= 0 || _activeEndDate <= 0 || IsCollectAll()) {
        return false;
    }
    const double now = _context.Now();
    if (ClampToInt(_activeEndDate - now) < 1) {
        return false;
    }
    // The clock has gone back to before the window's start. The window begins again from now;
    // otherwise the time left would exceed its five days.
    if (now < _activeBeginDate) {
        _activeBeginDate = now;
        _activeEndDate = now + kWindowSeconds;
        MarkDirtyAndSave();
    }
    return true;
}

// A priced current box reads as locked even once bought; CanClaimReward is the test that counts
// the purchase.
bool MysterGiftData::IsLocked(int rank) const {
    if (rank < _rank) {
        return false;
    }
    if (rank > _rank) {
        return true;
    }
    const MysterGiftCfg* row = GetMysterGiftCfg(rank);
    return row == nullptr || !row->IsFree();
}

bool MysterGiftData::IsFree(int rank) const {
    const MysterGiftCfg* row = GetMysterGiftCfg(rank);
    return row != nullptr && row->IsFree();
}

bool MysterGiftData::CanClaimReward() const {
    const MysterGiftCfg* row = GetCurrentMysterGiftCfg();
    return row != nullptr && (row->IsFree() || _isDidPurchase);
}

bool MysterGiftData::CanAutoShow() {
    return _canAutoShow && _rank <= 1 && IsActive();
}

int MysterGiftData::GetRemainSeconds() {
    if (!IsActive()) {
        return 0;
    }
    return std::max(0, ClampToInt(_activeEndDate - _context.Now()));
}

const MysterGiftCfg* MysterGiftData::RowBoughtBy(int productID) const {
    const MysterGiftCfg* any = nullptr;
    for (const auto& [rank, row] : _configs.MysterGifts) {
        if (row.ProductID != productID) {
            continue;
        }
        // With _rank 5 and a product used by boxes 3 and 9, box 9 is returned. If only box 3 uses
        // it, that passed box still tells what the purchase pays.
        if (rank >= _rank) {
            return &row;
        }
        any = any == nullptr ? &row : any;
    }
    return any;
}

std::optional<std::vector<Reward>> MysterGiftData::GetUnclaimedRewards() {
    std::vector<Reward> rewards;
    for (int product : _owedPurchases) {
        if (const MysterGiftCfg* row = RowBoughtBy(product)) {
            Merge(rewards, row->Rewards);
        }
    }
    const bool windowOwes = _activeBeginDate >= 0 && _activeEndDate >= 0 && !IsCollectAll() && !IsActive();
    // In ranks 1 and 2 an unclaimed free box lapses with the window.
    if (windowOwes && _rank <= MysterGiftCfg::FreeRank) {
        // A bought box is always paid, also among the first free ones.
        const MysterGiftCfg* row = GetCurrentMysterGiftCfg();
        if (row != nullptr && !row->IsFree() && _isDidPurchase) {
            Merge(rewards, row->Rewards);
        }
    } else if (windowOwes) {
        // Stops at the first priced box that was not bought. With box 5 current and bought, 6 and
        // 7 free and 8 priced, boxes 5 to 7 are paid.
        for (int r = _rank; r <= MysterGiftCfg::MaxRank; ++r) {
            const MysterGiftCfg* row = GetMysterGiftCfg(r);
            if (row == nullptr || (!row->IsFree() && (r != _rank || !_isDidPurchase))) {
                break;
            }
            Merge(rewards, row->Rewards);
        }
    }
    // Purchases of products that no box names have nothing to pay; they stay owed without holding windows back.
    if (rewards.empty()) {
        return std::nullopt;
    }
    SortRewardsByType(rewards);
    return rewards;
}

void MysterGiftData::CheckActive() {
    if (IsActive()) {
        return;
    }
    const int level = _context.Player->CurrentLevelID();
    // After a window opened at level 120, the next needs level 170. Before the first window
    // _activeLevelID is 0, so level 50 is the least.
    if (level < _context.Unlock.MysterGift || level < _activeLevelID + MysterGiftCfg::PassedLevels) {
        return;
    }
    // The ten days run from the window's set end, even if the ladder was finished early.
    if (_activeEndDate > 0 && _context.Now() < _activeEndDate + kPauseSeconds) {
        return;
    }
    // A new window restarts the ladder, so nothing may still be owed from the last one.
    if (GetUnclaimedRewards()) {
        return;
    }
    ActiveNewMysterGift();
}

void MysterGiftData::ActiveNewMysterGift() {
    _rank = 1;
    // Whole seconds, because BoxClaim writes this date into claim names as an integer.
    _activeBeginDate = std::trunc(_context.Now());
    _activeEndDate = _activeBeginDate + kWindowSeconds;
    _activeLevelID = _context.Player->CurrentLevelID();
    _canAutoShow = true;
    _isDidPurchase = false;
    MarkDirtyAndSave();
}

void MysterGiftData::DidAutoShow() {
    _canAutoShow = false;
    MarkDirtyAndSave();
}

void MysterGiftData::CompleteTransaction(const EventTransaction& transaction) {
    if (!IsMysterGiftProduct(transaction.ProductID)) {
        return;
    }
    // This file is written before the player record marks the order granted, so a crash in between has the
    // store deliver the order again: it is the purchase already counted.
    if (!transaction.Order.empty()) {
        if (std::find(_takenOrders.begin(), _takenOrders.end(), transaction.Order) != _takenOrders.end()) {
            return;
        }
        _takenOrders.push_back(transaction.Order);
        if (_takenOrders.size() > kKeptOrders) {
            _takenOrders.erase(_takenOrders.begin());
        }
    }
    // Only the current box's own product buys it; any other is kept as owed and paid later.
    const MysterGiftCfg* row = GetCurrentMysterGiftCfg();
    // The window is not checked here: a purchase that completes after closing still marks the
    // current box, and GetUnclaimedRewards then pays it. A second purchase of the same product
    // before the claim goes to the owed list.
    if (row != nullptr && !row->IsFree() && !_isDidPurchase && row->ProductID == transaction.ProductID) {
        _isDidPurchase = true;
    } else {
        _owedPurchases.push_back(transaction.ProductID);
    }
    MarkDirtyAndSave();
}

void MysterGiftData::DidClaimRewards() {
    const MysterGiftCfg* row = GetCurrentMysterGiftCfg();
    if (row == nullptr || (!row->IsFree() && !_isDidPurchase)) {
        return;
    }
    // The rewards and their mark go into the player's save; this file follows. A crash in between finds the
    // mark and moves on without paying twice.
    const std::string claim = BoxClaim(_rank);
    if (!_context.Player->HasPaidClaim(claim)) {
        _context.Player->AddPaidClaim(claim);
        // The rank, not the price, picks the coin bonus: 14 for boxes 1 and 2, 10 from box 3 on.
        PayRewards(*_context.Player, row->Rewards,
                   _rank > MysterGiftCfg::FreeRank ? kCoinBonusPay : kCoinBonusMysterGift, false);
    }
    MoveToNextBox();
    MarkDirtyAndSave();
}

void MysterGiftData::MoveToNextBox() {
    // Looked up before _rank rises, since the flag belongs to the box being left.
    const MysterGiftCfg* row = GetCurrentMysterGiftCfg();
    if (row != nullptr && !row->IsFree()) {
        _isDidPurchase = false;
    }
    _rank += 1;
}

void MysterGiftData::SettlePaidBoxes() {
    // A box whose payment reached the player's save before a crash kept this file from moving on is claimed
    // already: left as it was, it would be offered again and, once the window closed, paid with the leftovers.
    bool moved = false;
    while (GetCurrentMysterGiftCfg() != nullptr && _context.Player != nullptr &&
           _context.Player->HasPaidClaim(BoxClaim(_rank))) {
        MoveToNextBox();
        moved = true;
    }
    if (moved) {
        MarkDirty();
    }
}

// Box 3 of a window begun at 5000000 is named "MysterGift/5000000/3". The player's save keeps
// these names, so with another format boxes already paid would no longer be recognised.
std::string MysterGiftData::BoxClaim(int rank) const {
    return "MysterGift/" + std::to_string(std::llround(_activeBeginDate)) + "/" + std::to_string(rank);
}

std::string MysterGiftData::LeftoversClaim() const {
    return "MysterGiftLeft/" + std::to_string(std::llround(_activeBeginDate)) + "/" + std::to_string(_leftoversPaid);
}

void MysterGiftData::DidClaimLeftReward() {
    // Until this count rises, LeftoversClaim keeps giving the same name, so a repeated attempt can
    // find its earlier mark.
    _leftoversPaid += 1;
    // The same lookup as in GetUnclaimedRewards, so a purchase without a row stays on the list.
    std::erase_if(_owedPurchases, [&](int product) { return RowBoughtBy(product) != nullptr; });
    if (!IsActive()) {
        _rank = 1;
        _isDidPurchase = false;
    }
    MarkDirtyAndSave();
}

// Values at their defaults are left out, so the fallbacks in InitWithCoder must agree with these
// tests: a missing "1" has to read as rank 1.
void MysterGiftData::EncodeWithCoder(VTEncoder& encoder) const {
    if (_rank > 1) {
        encoder.EncodeIntForKey(_rank, "1");
    }
    if (_activeBeginDate > 0) {
        encoder.EncodeDoubleForKey(_activeBeginDate, "2");
    }
    if (_activeEndDate > 0) {
        encoder.EncodeDoubleForKey(_activeEndDate, "3");
    }
    if (_activeLevelID > 0) {
        encoder.EncodeIntForKey(_activeLevelID, "4");
    }
    if (_canAutoShow) {
        encoder.EncodeBoolForKey(true, "5");
    }
    if (_isDidPurchase) {
        encoder.EncodeBoolForKey(true, "7");
    }
    if (!_owedPurchases.empty()) {
        encoder.EncodeArrayForKey(_owedPurchases, "8");
    }
    if (!_takenOrders.empty()) {
        encoder.EncodeArrayForKey(_takenOrders, "9");
    }
    if (_leftoversPaid > 0) {
        encoder.EncodeIntForKey(_leftoversPaid, "10");
    }
}

void MysterGiftData::InitWithCoder(const VTDecoder& decoder) {
    _rank = decoder.DecodeIntForKey("1", 1);
    _activeBeginDate = decoder.DecodeDoubleForKey("2", -1);
    _activeEndDate = decoder.DecodeDoubleForKey("3", -1);
    _activeLevelID = decoder.DecodeIntForKey("4", 0);
    _canAutoShow = decoder.DecodeBoolForKey("5", false);
    _isDidPurchase = decoder.DecodeBoolForKey("7", false);
    _owedPurchases = DecodeIntArray(decoder, "8");
    _takenOrders = decoder.DecodeArrayStringForKey("9", {});
    _leftoversPaid = std::max(0, decoder.DecodeIntForKey("10", 0));
    ClearDirty();
    // Must follow ClearDirty, which would otherwise wipe the change mark set when paid boxes are
    // passed.
    SettlePaidBoxes();
}

}  // namespace lb::events
