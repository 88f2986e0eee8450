/*
 * Holds the open orders and the ids of finished fixed ones, and makes new orders of both kinds.
 * Fixed orders come from the config rows as their conditions are met, while random ones use up a
 * cache that grows with time. New orders pass through AddOrder, which also reports the change to
 * the root. Without a root that has its config, no order is made. The character pool and the
 * difficulty pool are working state and are not saved.
 */
#include "merge/core/orders/MergeOrderGenerator.h"

#include <algorithm>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "engine/core/Diagnostics.h"
#include "framework/random/ExtensionsClass.h"
#include "framework/text/VTString.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/ItemTime.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

MergeOrderGenerator::MergeOrderGenerator() {
    InitCharacterPool();
}

void MergeOrderGenerator::Attach(MergeData* root) {
    // Asked before _root is replaced, since it concerns the previous root.
    const bool hadConfig = _root && _root->HasConfig();
    _root = root;
    if (!hadConfig && root && root->HasConfig()) {
        // InitCharacterPool only adds to the pool, so without this the characters reserved by
        // fixed orders would stay in it from the first fill.
        _characterPool.clear();
        InitCharacterPool();
    }
}

// Empty or unset values are left out; InitWithCoder supplies the matching defaults "", 0 and -1.
void MergeOrderGenerator::EncodeWithCoder(VTEncoder& aCoder) const {
    if (!_existingOrders.empty()) {
        aCoder.EncodeStringForKey(
            JoinText(_existingOrders, "-", [](const MergeOrderPtr& o) { return o->CreateCfgString(); }),
            ExistingOrderCfgKey);
    }
    if (!_completedOrders.empty()) {
        aCoder.EncodeStringForKey(JoinText(_completedOrders, "-", [](int32_t id) { return std::to_string(id); }),
                                  CompletedOrderCfgKey);
    }
    if (_randomOrderCache > 0) {
        aCoder.EncodeIntForKey(_randomOrderCache, RandomOrderCacheCfgKey);
    }
    if (_lastUpdateDate > 0) {
        aCoder.EncodeDoubleForKey(_lastUpdateDate, LastUpdateDateCfgKey);
    }
}

// Appends to both lists, so it expects a generator that holds no orders yet.
void MergeOrderGenerator::InitWithCoder(const VTDecoder& aDecoder) {
    const std::string orders = aDecoder.DecodeStringForKey(ExistingOrderCfgKey, "");
    if (!orders.empty()) {
        for (const std::string& piece : SplitText(orders, '-')) {
            auto order = std::make_shared<MergeOrderData>(piece);
            // An order that asks for nothing could never be handed in and would hold a place for ever.
            const bool known = IsDefinedItemID(ToInt(order->Item1ID)) && IsDefinedItemID(ToInt(order->Item2ID));
            if (order->HasItem() && known) {
                _existingOrders.push_back(order);
            }
        }
    }
    const std::string completed = aDecoder.DecodeStringForKey(CompletedOrderCfgKey, "");
    if (!completed.empty()) {
        for (const std::string& piece : SplitText(completed, '-')) {
            _completedOrders.push_back(VTString::IntValue(piece, 0));
        }
    }
    _randomOrderCache =
        std::clamp(aDecoder.DecodeIntForKey(RandomOrderCacheCfgKey, 0), 0, MergeCfgConstant::MaxOrderCache);
    _lastUpdateDate = aDecoder.DecodeDoubleForKey(LastUpdateDateCfgKey, -1);
    // NaN or infinity would spoil the elapsed time that RefillCache works out, so such a date
    // counts as unset.
    if (!std::isfinite(_lastUpdateDate)) {
        _lastUpdateDate = -1;
    }
}

void MergeOrderGenerator::Save() {
    if (_root) {
        _root->DataChanged();
    }
}

void MergeOrderGenerator::AddOrder(const MergeOrderPtr& order) {
    // Compares pointers, not contents: the same order object is not added twice, but another one
    // asking for the same items is.
    if (std::find(_existingOrders.begin(), _existingOrders.end(), order) != _existingOrders.end()) {
        return;
    }
    _existingOrders.push_back(order);
    Save();
}

const LevelCfg* MergeOrderGenerator::CurrentLevel() const {
    return _root ? _root->GetLevelCfg() : nullptr;
}

// Opens at most one order per call: the first row, in the order of the config, that has an item,
// is not done or open, and has its album reward claimed and its preceding orders completed. A row
// without preceding orders passes that test at once. Neither the random cache nor the level's
// MaxOrder is consulted.
MergeOrderPtr MergeOrderGenerator::GenerateFixedOrder() {
    if (!_root || !_root->HasConfig()) {
        return nullptr;
    }
    const AlbumData& album = _root->GetAlbumData();
    auto isCompleted = [this](int32_t id) {
        return std::find(_completedOrders.begin(), _completedOrders.end(), id) != _completedOrders.end();
    };
    for (const auto& [id, row] : _root->Config().GetFixedOrderCfgs()) {
        if (!row.HasItem() || isCompleted(row.OrderID) || !album.HasClaimedReward(row.AlbumID, row.Rank)) {
            continue;
        }
        if (!std::all_of(row.PreOrderIDs.begin(), row.PreOrderIDs.end(), isCompleted)) {
            continue;
        }
        // Ids decide if both are set. An open order without an id therefore holds back a row that
        // asks for the same items in the same slots.
        if (std::any_of(_existingOrders.begin(), _existingOrders.end(),
                        [&row](const MergeOrderPtr& open) { return open->IsEqual(row); })) {
            continue;
        }
        auto order = std::make_shared<MergeOrderData>();
        order->SetID(row.OrderID);
        if (row.Order1ID != 0 && row.Order1Level != 0) {
            order->SetOrderItem(static_cast<ItemID>(row.Order1ID), row.Order1Level);
        }
        if (row.Order2ID != 0 && row.Order2Level != 0) {
            order->SetOrderItem(static_cast<ItemID>(row.Order2ID), row.Order2Level);
        }
        // A row that names no character draws one. AddOrder follows at once, so that the next fill
        // of the pool sees the character as taken.
        order->SetCharacter(row.Character >= 1 ? row.Character : GetRandomCharacter());
        AddOrder(order);
        return order;
    }
    return nullptr;
}

void MergeOrderGenerator::RefillCache() {
    const double now = _root && _root->Time() ? _root->Time()->Now() : 0;
    // When the clock stands still or has gone back, counting restarts from now and nothing is
    // added. The negated test also catches a NaN.
    if (!(now > _lastUpdateDate)) {
        _lastUpdateDate = now;
    }
    const int64_t seconds = TruncateSeconds(now - _lastUpdateDate);
    if (seconds < MergeCfgConstant::OrderCacheRefillTime) {
        return;
    }
    const int64_t hours = seconds / MergeCfgConstant::OrderCacheRefillTime;
    _randomOrderCache =
        static_cast<int32_t>(std::min<int64_t>(_randomOrderCache + hours, MergeCfgConstant::MaxOrderCache));
    // Moves on by whole periods only, so the rest counts towards the next one. With a period of
    // 3600 seconds, 9000 elapsed add 2 and move the date by 7200, keeping 1800. Periods beyond the
    // cap are lost, as the date moves past them too.
    _lastUpdateDate += static_cast<double>(hours * MergeCfgConstant::OrderCacheRefillTime);
    Save();
}

// The refill comes before the checks, so the cache grows even while no order may be opened. With
// cache left, an order is tried and paid for only if one is made. With no cache, a free order is
// tried, but only if none is open.
MergeOrderPtr MergeOrderGenerator::GenerateOrder() {
    if (!_root || !_root->HasConfig()) {
        return nullptr;
    }
    RefillCache();
    const LevelCfg* level = CurrentLevel();
    if (level == nullptr || static_cast<int32_t>(_existingOrders.size()) >= level->MaxOrder ||
        !_root->GetAlbumData().CanHaveRandomOrder()) {
        return nullptr;
    }
    // A copy, because the attempts below use up bands until an order succeeds or the pool is
    // empty.
    _difficultyPool = level->OrderDifficulty;
    if (_randomOrderCache > 0) {
        while (_difficultyPool && !_difficultyPool->empty()) {
            const size_t before = _difficultyPool->size();
            MergeOrderPtr order = GenerateRandomOrder(false);
            if (order) {
                --_randomOrderCache;
                _difficultyPool.reset();
                AddOrder(order);
                return order;
            }
            // No band could be drawn at all (every chance 0): nothing more will come of this pool.
            if (_difficultyPool->size() == before) {
                break;
            }
        }
        // A failed attempt keeps the cache and does not go on to the free order below.
        _difficultyPool.reset();
        return nullptr;
    }
    if (_existingOrders.empty()) {
        _difficultyPool = level->OrderDifficulty;
        while (_difficultyPool && !_difficultyPool->empty()) {
            const size_t before = _difficultyPool->size();
            MergeOrderPtr order = GenerateRandomOrder(true);
            if (order) {
                _difficultyPool.reset();
                AddOrder(order);
                return order;
            }
            if (_difficultyPool->size() == before) {
                break;
            }
        }
        Diagnostics::Log(LogLevel::Warning, "no fallback order could be made for the open merge level");
    }
    _difficultyPool.reset();
    return nullptr;
}

// An order that is not open is ignored, so reporting the same one twice records it once. Only
// positive ids are remembered; they stop a fixed order from coming back and unlock those that wait
// for it.
void MergeOrderGenerator::OnOrderCompleted(const MergeOrderPtr& order) {
    auto it = std::find(_existingOrders.begin(), _existingOrders.end(), order);
    if (it == _existingOrders.end()) {
        return;
    }
    _existingOrders.erase(it);
    if (order->OrderID > 0) {
        _completedOrders.push_back(order->OrderID);
    }
    Save();
}

void MergeOrderGenerator::InitCharacterPool() {
    std::vector<int32_t> free;
    for (int32_t c = kFirstCharacter; c <= kLastCharacter; ++c) {
        free.push_back(c);
    }
    auto drop = [&free](int32_t character) { std::erase(free, character); };
    if (_root && _root->HasConfig()) {
        // Fixed orders not yet completed keep their characters reserved, even before they open.
        // Completing one releases its character, unless another pending or open order uses it.
        std::vector<const OrderCfg*> pending;
        for (const auto& [id, row] : _root->Config().GetFixedOrderCfgs()) {
            pending.push_back(&row);
        }
        for (int32_t done : _completedOrders) {
            auto it = std::find_if(pending.begin(), pending.end(),
                                   [done](const OrderCfg* row) { return row->OrderID == done; });
            if (it != pending.end()) {
                pending.erase(it);
            }
        }
        for (const OrderCfg* row : pending) {
            drop(row->Character);
        }
    }
    for (const MergeOrderPtr& open : _existingOrders) {
        drop(open->Character);
    }
    ExtensionsClass::Shuffle(_characterPool);
    for (int32_t character : free) {
        // Characters left from an earlier fill are skipped, so that none is in the pool twice.
        if (std::find(_characterPool.begin(), _characterPool.end(), character) == _characterPool.end()) {
            _characterPool.push_back(character);
        }
    }
}

int32_t MergeOrderGenerator::GetRandomCharacter() {
    InitCharacterPool();
    if (_characterPool.empty()) {
        Diagnostics::Log(LogLevel::Info, "every order character is taken");
        // With the pool empty Alice is used, even if she already has an open order, so callers
        // always get a character.
        return static_cast<int32_t>(Character::Alice);
    }
    const int32_t character = _characterPool.front();
    _characterPool.erase(_characterPool.begin());
    return character;
}

}  // namespace lb::merge
