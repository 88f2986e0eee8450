/*
 * Runs one piggy bank at a time, from its start through filling and purchase to payout.
 * CheckActivePiggyBank starts the next piggy when none is running, AddCurrentCoins fills it, and
 * CompleteTransaction marks it bought so that PayOut can hand over the coins and lock it again.
 * Piggy purchases that do not fit the running one collect in _owedPurchases, which
 * PayOwedPurchases settles separately.
 */
#include "events/challenges/offers/PiggyBankData.h"

#include <algorithm>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "events/EventConfigs.h"
#include "events/EventRecord.h"

namespace lb::events {

namespace {
constexpr int kLastPiggy = 4;
}

void PiggyBankData::CheckActivePiggyBank(const EventContext& context, const EventConfigs& configs, int currentLevelID) {
    // A piggy already running is left alone here and at most gets its missing row back; the player
    // is saved only when a new one has started.
    if ((context.Store != nullptr && context.Store->IsLimitedPurchase()) || IsActive() ||
        currentLevelID < context.Unlock.PiggyBank) {
        RestoreCfg(configs);
        return;
    }
    ActivePiggyBank(configs);
    if (IsActive()) {
        context.Player->SaveUserData();
    }
}

void PiggyBankData::ActivePiggyBank(const EventConfigs& configs) {
    // _id still holds the previous piggy, 0 before the first. It goes on counting past the last
    // row: after piggy 4 comes _id 5, again with row 4.
    const PiggyBankCfg* row = configs.GetPiggyBankCfg(std::min(_id + 1, kLastPiggy));
    // Without its row a piggy has no capacity or product, so none starts.
    if (row == nullptr) {
        return;
    }
    _id += 1;
    // A copy, saved with the record, so a later change in the configuration does not alter a
    // running piggy.
    _cfg = *row;
    _canAutoShow = true;
    _isPurchased = false;
    _state = PiggyBankState::NewPig;
    _currentCoins = 0;
    DataChanged();
}

void PiggyBankData::RestoreCfg(const EventConfigs& configs) {
    // Covers a running piggy that was loaded without its row. If row 1 is missing too, _cfg stays
    // empty and the next check tries again.
    if (IsActive() && !_cfg) {
        if (const PiggyBankCfg* row = configs.GetPiggyBankCfg(1)) {
            _cfg = *row;
        }
    }
}

void PiggyBankData::AddCurrentCoins(int coins) {
    if (!IsActive() || coins <= 0) {
        return;
    }
    _currentCoins += coins;
    // Coins above the capacity are dropped: with 950 of 1000 held, adding 100 gives 1000. Reaching
    // the limit also asks for the popup again.
    if (_currentCoins >= MaxCoins()) {
        _currentCoins = MaxCoins();
        _canAutoShow = true;
    }
    DataChanged();
}

void PiggyBankData::DidAutoShow() {
    _canAutoShow = false;
    if (_state == PiggyBankState::NewPig) {
        _state = PiggyBankState::Unlocked;
    }
    DataChanged();
}

void PiggyBankData::CompleteTransaction(const EventTransaction& transaction) {
    if (PiggyBankCfg::GetPiggyBankID(transaction.ProductID) == 0) {
        return;
    }
    // Only the running piggy's own product buys it; any other piggy purchase is kept as owed, not lost.
    if (IsActive() && !_isPurchased && transaction.ProductID == GetActiveProductID()) {
        _isPurchased = true;
    } else {
        _owedPurchases.push_back(transaction.ProductID);
    }
    DataChanged();
}

void PiggyBankData::DidClaimRewards() {
    _isPurchased = false;
    // Locking ends this piggy, while _id stays so that the next start moves one row up.
    _state = PiggyBankState::Locked;
    DataChanged();
}

int PiggyBankData::PayOut(EventPlayer& player) {
    if (!IsActive() || !_isPurchased) {
        return 0;
    }
    const int coins = _currentCoins;
    // A bought but empty piggy adds no reward and returns 0, yet it is still closed below.
    if (coins > 0) {
        player.AddReward(Reward{kRewardCoins, coins}, true);
    }
    DidClaimRewards();
    return coins;
}

int PiggyBankData::PayOwedPurchases(EventPlayer& player, const EventConfigs& configs, bool animate) {
    int paid = 0;
    for (int product : _owedPurchases) {
        const PiggyBankCfg* row = configs.GetPiggyBankCfg(PiggyBankCfg::GetPiggyBankID(product));
        // An owed purchase pays the full capacity of its row, whatever a running piggy holds.
        // Products 41 and 43 with capacities 1000 and 3000 give one reward of 4000.
        paid += row == nullptr ? 0 : std::max(0, row->MaxCoins);
    }
    if (!_owedPurchases.empty()) {
        _owedPurchases.clear();
        if (paid > 0) {
            player.AddReward(Reward{kRewardCoins, paid}, animate);
        }
        DataChanged();
    }
    return paid;
}

void PiggyBankData::EncodeWithCoder(VTEncoder& encoder) const {
    if (_id > 0) {
        encoder.EncodeIntForKey(_id, CoderKeyID);
    }
    if (!_owedPurchases.empty()) {
        encoder.EncodeArrayForKey(_owedPurchases, CoderKeyOwedPurchases);
    }
    // The id and the owed purchases are written before this return because both must outlast the
    // piggy; the rest only matters while one is running.
    if (_state == PiggyBankState::Locked) {
        return;
    }
    encoder.EncodeIntForKey(static_cast<int>(_state), CoderKeyState);
    if (_currentCoins > 0) {
        encoder.EncodeIntForKey(_currentCoins, CoderKeyCurrentCoins);
    }
    if (_cfg) {
        encoder.EncodeObjectForKey(*_cfg, CoderKeyPiggyBankCfg);
    }
    if (_canAutoShow) {
        encoder.EncodeBoolForKey(true, CoderKeyCanAutoShow);
    }
    if (_isPurchased) {
        encoder.EncodeBoolForKey(true, CoderKeyIsPurchased);
    }
}

void PiggyBankData::InitWithCoder(const VTDecoder& decoder) {
    _id = decoder.DecodeIntForKey(CoderKeyID, _id);
    const int state = decoder.DecodeIntForKey(CoderKeyState, static_cast<int>(_state));
    // Only 1 and 2 are accepted as running states; a stored 7, for example, loads as Locked.
    _state = state == 1 || state == 2 ? static_cast<PiggyBankState>(state) : PiggyBankState::Locked;
    _currentCoins = decoder.DecodeIntForKey(CoderKeyCurrentCoins, _currentCoins);
    if (auto row = decoder.GetDecoderForKey(CoderKeyPiggyBankCfg)) {
        // Decoded into a new row, so keys missing from the save read as 0 and not as values left
        // in _cfg.
        PiggyBankCfg cfg;
        cfg.InitWithCoder(*row);
        _cfg = cfg;
    }
    _canAutoShow = decoder.DecodeBoolForKey(CoderKeyCanAutoShow, _canAutoShow);
    _isPurchased = decoder.DecodeBoolForKey(CoderKeyIsPurchased, _isPurchased);
    _owedPurchases = DecodeIntArray(decoder, CoderKeyOwedPurchases);
}

}  // namespace lb::events
