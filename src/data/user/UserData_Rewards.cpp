// The player record's grants and booster stock.
#include <algorithm>

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/Saturating.h"
#include "data/config/DataConfig.h"
#include "data/user/MergeOrders.h"
#include "data/user/PayData.h"
#include "data/user/PlayerFeatureLinks.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/DoubleRewardData.h"
#include "economy/LivesData.h"
#include "economy/TulipData.h"
#include "framework/core/VTEventCenter.h"
#include "merge/core/config/MergeTypes.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "puzzle/level/Booster.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

// Reward types that add boosters to stock, and those that open an unlimited window.
BoosterType StockedKindOf(RewardType type) {
    // A type not listed gives None, which sends AddReward on to the unlimited kinds.
    switch (type) {
        case RewardType::Booster_1:
            return BoosterType::RowCol;
        case RewardType::Booster_2:
            return BoosterType::Bomb;
        case RewardType::Booster_3:
            return BoosterType::Rainbow;
        case RewardType::Booster_11:
            return BoosterType::Hammer;
        case RewardType::Booster_12:
            return BoosterType::HammerCross;
        case RewardType::Booster_13:
            return BoosterType::Shuffle;
        case RewardType::Add_5_Moves:
            return BoosterType::Add5Moves;
        case RewardType::Add_3_Moves:
            return BoosterType::Add3Moves;
        default:
            return BoosterType::None;
    }
}

// For these types the reward's amount is a number of minutes, not a count of boosters.
BoosterType UnlimitedKindOf(RewardType type) {
    switch (type) {
        case RewardType::UnlimitedBooster_1:
            return BoosterType::RowCol;
        case RewardType::UnlimitedBooster_2:
            return BoosterType::Bomb;
        case RewardType::UnlimitedBooster_3:
            return BoosterType::Rainbow;
        default:
            return BoosterType::None;
    }
}

// The kind travels as a plain int inside std::any, so a listener has to cast it to int; a cast to
// BoosterType would fail.
void PostBoostersUpdated(BoosterType type) {
    VTEventCenter::Post(DataConstant::CustomEvent_UpdatedBoosters, std::any(static_cast<int>(type)));
}

// Null stands both for a missing configuration and for a kind without a row, and the callers treat
// the two alike.
const BoosterCfg* CfgOf(BoosterType type) {
    DataConfig* config = DataConfig::Instance();
    auto cfg = config ? config->GetBoosterCfg(type) : nullptr;
    return cfg.get();  // the configuration keeps its rows for its lifetime
}

bool IsMainOrOneShot(const GameData& gameData) {
    return gameData.LevelType() == LevelType::Main || gameData.LevelType() == LevelType::OneShot;
}

}  // namespace

// A null entry is replaced just like a missing one, so the result is never null. The reference
// points into the map and stays valid when other kinds are added, because std::map does not move
// its elements.
const std::shared_ptr<Booster>& UserData::GetBoosterWithType(BoosterType type) {
    auto [found, inserted] = _boosters.try_emplace(type);
    if (inserted || !found->second) {
        found->second = std::make_shared<Booster>(type);
    }
    return found->second;
}

bool UserData::IsBoosterLocked(BoosterType type, const GameData* gameData) const {
    const BoosterCfg* cfg = CfgOf(type);
    if (!cfg) {
        return false;
    }
    // With an unlock level of 8, a player at level 10 who replays level 5 finds the kind locked by
    // this test, while on level 9 it is open. Other level types skip the test and depend on the
    // player's progress alone.
    if (gameData && IsMainOrOneShot(*gameData) && gameData->LevelID() < cfg->UnlockLevelID) {
        return true;
    }
    return _unlockedLevelID < cfg->UnlockLevelID;
}

bool UserData::IsBoosterGuide(BoosterType type, const GameData* gameData) const {
    const BoosterCfg* cfg = CfgOf(type);
    // The match is exact and for main levels only: a kind unlocked at 8 is taught on main level 8,
    // not on 9 and not on a one-shot level 8.
    return gameData && cfg && gameData->LevelType() == LevelType::Main && gameData->LevelID() == cfg->UnlockLevelID;
}

// The event is posted after the stock has changed, so listeners that read it see the new count.
// Nothing is saved here.
void UserData::AddBooster(BoosterType type, int32_t count) {
    GetBoosterWithType(type)->AddCount(count);
    PostBoostersUpdated(type);
}

void UserData::AddUnlimitedBooster(BoosterType type, int32_t minutes) {
    GetBoosterWithType(type)->AddUnlimitedTime(minutes);
    PostBoostersUpdated(type);
}

bool UserData::CostBooster(BoosterType type, int32_t count) {
    // Looks the kind up without creating it, so a refused spend leaves no new record behind.
    // Listeners are told only when the cost was really taken.
    auto found = _boosters.find(type);
    if (found == _boosters.end() || !found->second || !found->second->CostCount(count)) {
        return false;
    }
    PostBoostersUpdated(type);
    return true;
}

BoosterType UserData::CheckUnlockBooster() {
    BoosterType announced = BoosterType::None;
    bool unlockedAny = false;
    for (BoosterType type : kStockedBoosterTypes) {
        const BoosterCfg* cfg = CfgOf(type);
        if (!cfg || _unlockedLevelID < cfg->UnlockLevelID) {
            continue;
        }
        // A kind whose Unlock returns false is passed over, so it neither causes a save nor gets
        // announced.
        if (!GetBoosterWithType(type)->Unlock()) {
            continue;
        }
        unlockedAny = true;
        // A player at level 12 with kinds still locked from levels 8 and 12 gets both, but only
        // the one from 12 is announced. If several in-level kinds share that level, the last in
        // kStockedBoosterTypes wins.
        if (IsInLevelBooster(type) && _unlockedLevelID == cfg->UnlockLevelID) {
            announced = type;
        }
    }
    if (unlockedAny) {
        DataManager::SaveUserData();
    }
    return announced;
}

RewardPtr UserData::AddReward(const RewardPtr& reward, int32_t quantity, bool animate) {
    if (!reward) {
        return nullptr;
    }
    // Quantity 3 of a reward of 50 becomes one grant of 150 with a single handle, not three of 50.
    const int32_t amount = SaturatingProduct32(quantity, reward->Count());
    if (amount < 0) {
        return nullptr;  // a negative grant would take from the player
    }
    // the handle the counters wait for carries the whole amount, so its landing shows all of it
    auto granted = std::make_shared<Reward>(reward->Type(), amount);
    const RewardType type = reward->Type();
    // The counter is switched to its delayed display and given the handle before the balance
    // changes below, so it is already waiting when the amount is added. The types listed need
    // their records to exist.
    if (animate) {
        switch (type) {
            case RewardType::Star:
                _starData->ChangeToDisplayTemp();
                _starData->AddDisplayTempReward(granted);
                break;
            case RewardType::Life:
            case RewardType::UnlimitedLives:
                _livesData->ChangeToDisplayTemp();
                _livesData->AddDisplayTempReward(granted);
                break;
            case RewardType::Coins:
                _coinData->ChangeToDisplayTemp();
                _coinData->AddDisplayTempReward(granted);
                break;
            case RewardType::Tulip:
                _tulipData->ChangeToDisplayTemp();
                _tulipData->AddDisplayTempReward(granted);
                break;
            default:
                break;
        }
    }
    // The balance changes at once, whether animated or not; only the display waits.
    switch (type) {
        case RewardType::Coins:
            _coinData->Add(amount, false);
            break;
        case RewardType::Life:
            _livesData->Add(amount, true, false);
            break;
        case RewardType::UnlimitedLives:
            _livesData->AddUnlimited(amount, false);
            break;
        case RewardType::Star:
            _starData->Add(amount, false);
            break;
        case RewardType::Tulip:
            _tulipData->Add(amount, false);
            break;
        case RewardType::DoubleReward:
            AddDoubleReward(amount);
            break;
        // Merge energy sets up its own delayed display in AddMergeEnergy, and does so even when
        // animate is false.
        case RewardType::MergeEnergy:
            AddMergeEnergy(amount);
            break;
        default:
            // Stocked kinds are tried first, then unlimited ones. A type that matches neither
            // changes nothing here, yet the caller still gets a handle for it.
            if (BoosterType kind = StockedKindOf(type); kind != BoosterType::None) {
                AddBooster(kind, amount);
            } else if (BoosterType timed = UnlimitedKindOf(type); timed != BoosterType::None) {
                AddUnlimitedBooster(timed, amount);
            }
            // random boosters are drawn before granting; merge items and pictures belong to the merge board
            break;
    }
    if (animate) {
        constexpr std::size_t kKeptGrants = 16;
        // The list holds at most 16 handles: a seventeenth animated grant drops the oldest. This
        // keeps it from growing when nobody calls TakeRecentGrants.
        if (_recentGrants.size() >= kKeptGrants) {
            _recentGrants.erase(_recentGrants.begin());
        }
        _recentGrants.push_back(granted);
    }
    return granted;
}

std::vector<RewardPtr> UserData::TakeRecentGrants() {
    std::vector<RewardPtr> taken;
    // Swapping with an empty vector hands over and forgets the handles in one step, so a second
    // call in a row returns none.
    taken.swap(_recentGrants);
    return taken;
}

std::vector<RewardPtr> UserData::AddRewards(const std::vector<RewardPtr>& rewards, int32_t quantity, bool animate) {
    std::vector<RewardPtr> granted;
    for (const RewardPtr& reward : rewards) {
        // Missing rewards and negative amounts are left out, so the result can be shorter than the
        // input and must not be paired with it by index.
        if (RewardPtr handle = AddReward(reward, quantity, animate)) {
            granted.push_back(std::move(handle));
        }
    }
    return granted;
}

void UserData::AddMergeEnergy(int32_t amount) {
    // shown once the flying energy lands, whichever screen flies it
    merge::EnergyData& energy = MergeData()->GetEnergyData();
    // The energy is owned from here on; the second call registers the same amount for the delayed
    // display, so the two must stay equal.
    energy.Gain(amount);
    energy.AddTempEnergy(amount);
}

int32_t UserData::CoinCount() const {
    return _coinData ? _coinData->Coins() : 0;
}

bool UserData::CompleteMergeTransaction(int32_t productID) {
    // Goes through the same path as a purchase with an order, but passes an empty one.
    return CompleteMergeOrder(*this, productID, {});
}

bool CompleteMergeOrder(UserData& user, int32_t productID, const std::string& order) {
    // An order may hold several products: each is counted under the order and its product.
    const std::string orderID = order.empty() ? order : order + "/" + std::to_string(productID);
    // Order "A7" with product 12 is recorded as "A7/12", so two products of one order do not count
    // as the same purchase. An empty order stays empty instead of turning into "/12".
    if (productID == static_cast<int32_t>(merge::MergeProductID::FlashSale1) ||
        productID == static_cast<int32_t>(merge::MergeProductID::FlashSale2)) {
        if (const auto& mergeData = user.MergeData()) {
            mergeData->GetMergeCoinShopData().CompleteTransaction(productID, orderID);
        }
    } else if (merge::IsEnergyChooseOneProduct(productID) && user.PayData()) {
        if (const auto& offer = user.PayData()->EnergyChooseOneData()) {
            offer->CompleteTransaction(productID, orderID);
        }
    }
    // The answer depends on the product alone, not on whether one of the records above took the
    // purchase.
    return merge::IsMergeProduct(productID);
}

// The record is made by the first grant; later grants add their minutes to the same one.
void UserData::AddDoubleReward(int32_t minutes) {
    if (!_doubleRewardData) {
        _doubleRewardData = std::make_shared<lb::DoubleRewardData>();
    }
    _doubleRewardData->AddReward(minutes);
}

bool UserData::IsDoubleReward() const {
    return _doubleRewardData && _doubleRewardData->IsDouble();
}

// Covers the four balances whose displays AddReward delays, and all four records must exist. The
// display amount registered by AddMergeEnergy is not touched here.
void UserData::ClearTempDisplay() {
    _coinData->ClearTempDisplay();
    _livesData->ClearTempDisplay();
    _starData->ClearTempDisplay();
    _tulipData->ClearTempDisplay();
}

}  // namespace lb
