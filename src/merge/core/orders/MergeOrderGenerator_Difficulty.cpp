// How a random order is composed: the expected effort of each item the player's sources can make, the draw
// of a difficulty band and the draw of items whose effort fits it.

#include <algorithm>
#include <cmath>

#include "framework/random/ExtensionsClass.h"
#include "framework/random/VTRandom.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

namespace {

// Guards the divisions below: a yield, capacity or rate sum under 1e-6 in size counts as zero, so
// float leftovers never become a huge effort.
bool IsNearlyZero(float value) {
    return std::fabs(value) < 1e-6f;
}

// Each level doubles the value: level 1 is 1 unit, level 2 is 2 and level 4 is 8. Levels of 0 or
// below also count as 1 unit, since the exponent is held at zero.
float LevelOneUnits(ItemLevel level) {
    return std::ldexp(1.0f, std::max(0, level - 1));
}

}  // namespace

// Collects sources from the board and then the inventory, keeping those at a spawning level. A
// source owned twice appears twice, and GetExpectation relies on that to count them. The cast
// drops null entries and items that are not sources.
std::vector<std::shared_ptr<SourceItemData>> MergeOrderGenerator::SpawnableSources() const {
    std::vector<std::shared_ptr<SourceItemData>> sources;
    if (!_root || !_root->HasConfig()) {
        return sources;
    }
    auto consider = [&sources](const ItemPtr& item) {
        auto source = std::dynamic_pointer_cast<SourceItemData>(item);
        if (source && source->IsSpawnLevel()) {
            sources.push_back(source);
        }
    };
    for (const auto& [key, item] : _root->GetMergeTilePage().ItemDatas()) {
        consider(item);
    }
    for (const ItemPtr& item : _root->GetInventoryData().InventoryItems) {
        consider(item);
    }
    return sources;
}

// Only the first listed origin counts when a product has several. A value comes back only when the
// root has a config, so callers that pass this check can use _root->Config() without testing
// again.
std::optional<ItemID> MergeOrderGenerator::OriginSource(ItemID product) const {
    const std::vector<ItemID>* origins = _root && _root->HasConfig() ? _root->Config().GetOriginID(product) : nullptr;
    // An empty origin list is no origin.
    if (origins == nullptr || origins->empty()) {
        return std::nullopt;
    }
    return origins->front();
}

// Each outside call starts with an empty visiting set; the overload below shares one set through
// its recursion.
void MergeOrderGenerator::CalculateExpectation(ItemID product) {
    std::set<ItemID> visiting;
    CalculateExpectation(product, visiting);
}

// Fills the two tables that GetExpectation reads, so it has to run for a product before its effort
// is asked for. The energy table holds one figure per product, the capacity table one figure per
// source level.
void MergeOrderGenerator::CalculateExpectation(ItemID product, std::set<ItemID>& visiting) {
    if (product == ItemID::None || !visiting.insert(product).second) {
        // A chain already being worked on further up is a cycle in the origins: it adds nothing.
        return;
    }
    std::optional<ItemID> source = OriginSource(product);
    if (!source) {
        return;
    }
    const MergeConfig& config = _root->Config();
    auto first = config.GetSourceCfg(*source, 1);
    if (!first) {
        return;
    }
    // A source that is itself a mid product has an effort of its own, so its figures are worked
    // out too; GetExpectation later adds a share of them.
    if (first->IsMidProduct) {
        CalculateExpectation(*source, visiting);
    }
    const ItemLevel maxLevel = config.GetItemMaxLevel(*source);
    // The energy figure comes from a single source level: the top level for a mid product,
    // otherwise the level the board page reports for this source.
    const ItemLevel reference = first->IsMidProduct ? maxLevel : _root->GetMergeTilePage().MaxSourceLevel(*source);
    std::map<ItemLevel, float> capacity;
    for (ItemLevel level = 1; level <= maxLevel; ++level) {
        auto row = config.GetSourceCfg(*source, level);
        if (!row || row->DropCfgs.empty()) {
            continue;
        }
        float yield = 0.0f;
        for (const DropCfg& drop : row->DropCfgs) {
            if (drop.DropID == product) {
                // Rate is a percentage and higher drops weigh more. A product dropped at level 1
                // with rate 60 and at level 2 with rate 20 yields 1 * 0.6 + 2 * 0.2 = 1.0
                // level-one units per drop.
                yield += LevelOneUnits(drop.DropLevel) * static_cast<float>(drop.Rate) / 100.0f;
            }
        }
        // Levels that do not drop the product get no entry, which also keeps both divisions below
        // away from zero.
        if (IsNearlyZero(yield)) {
            continue;
        }
        if (level == reference) {
            _energyExpectation[product] = 2.0f / yield;
        }
        // With a CD of 120 and a yield of 0.5 this stores 120 / 60 / 0.5 = 4. A larger figure
        // means a slower source.
        capacity[level] = static_cast<float>(row->CD) / 60.0f / yield;
    }
    // The whole map is replaced, so levels from an earlier calculation do not linger.
    _capacityExpectation[product] = std::move(capacity);
}

float MergeOrderGenerator::GetExpectation(ItemID id, ItemLevel level) {
    std::set<ItemID> visiting;
    return GetExpectation(id, level, visiting);
}

// Effort of one item: the larger of its capacity and energy figures, scaled to the level, plus a
// share of the source's own effort when that source is a mid product. An id already in visiting
// returns 0, which ends the recursion on a cycle of origins.
float MergeOrderGenerator::GetExpectation(ItemID id, ItemLevel level, std::set<ItemID>& visiting) {
    if (id == ItemID::None || level == kNoLevel || !_root || !_root->HasConfig() || !visiting.insert(id).second) {
        return 0.0f;
    }
    // The count test keeps the lookup from inserting a zero entry for a product that was never
    // calculated.
    const float energy = _energyExpectation.count(id) ? _energyExpectation[id] : 0.0f;
    float capacityPart = 0.0f;
    std::optional<ItemID> source = OriginSource(id);
    auto capIt = _capacityExpectation.find(id);
    if (capIt != _capacityExpectation.end() && source) {
        std::map<ItemLevel, int32_t> counts;
        for (const auto& spawnable : SpawnableSources()) {
            if (spawnable->GetItemID() == *source) {
                ++counts[spawnable->GetItemLevel()];
            }
        }
        if (!counts.empty()) {
            float v = 0.0f;
            for (const auto& [sourceLevel, count] : counts) {
                auto entry = capIt->second.find(sourceLevel);
                if (entry != capIt->second.end() && !IsNearlyZero(entry->second)) {
                    // Sources work side by side, so their rates add up and the sum is inverted
                    // afterwards. One source with figure 2 and one with figure 4 give 1/2 + 1/4 =
                    // 0.75, hence a capacity part of about 1.33, less than either alone.
                    v += static_cast<float>(count) / entry->second;
                }
            }
            capacityPart = IsNearlyZero(v) ? 0.0f : 1.0f / v;
        }
    }
    // The slower of the two limits decides, so the figures are compared and not added.
    const float base = std::max(capacityPart, energy) * LevelOneUnits(level);
    if (!source) {
        return base;
    }
    const MergeConfig& config = _root->Config();
    auto first = config.GetSourceCfg(*source, 1);
    if (!first) {
        return base;
    }
    auto top = config.GetSourceCfg(*source, first->MaxLevel);
    if (!top || !top->IsMidProduct) {
        return base;
    }
    // The source is priced at its own top level, using the same visiting set so that a loop
    // through it still ends.
    const float sourceEffort = GetExpectation(*source, first->MaxLevel, visiting);
    float life = 0.0f;
    for (const DropCfg& drop : top->DropCfgs) {
        // Total level-one units the top-level source gives over MaxCapacity drops. It is the
        // divisor that spreads the source's effort over its products.
        life += LevelOneUnits(drop.DropLevel) * (static_cast<float>(drop.Rate) / 100.0f * top->MaxCapacity);
    }
    if (IsNearlyZero(life)) {
        return base;
    }
    // With a source effort of 30 and a life of 10, a level 3 item is 4 units and takes on 30 * 4 /
    // 10 = 12 more.
    return base + sourceEffort * LevelOneUnits(level) / life;
}

// A difficulty is identified by the Upper bound of its band, and 0 means that no band fits. Both
// bounds are inclusive, so an effort lying on a shared bound goes to the band listed first.
// Efforts come from the tables as they stand; nothing is recalculated here.
int32_t MergeOrderGenerator::GetOrderDifficulty(const MergeOrderData& order) {
    const LevelCfg* level = CurrentLevel();
    if (!order.HasItem() || level == nullptr) {
        return 0;
    }
    float effort = GetExpectation(order.Item1ID, order.Item1Level);
    if (order.Item2ID != ItemID::None) {
        effort += GetExpectation(order.Item2ID, order.Item2Level);
    }
    for (const OrderDifficultyCfg& band : level->OrderDifficulty) {
        if (static_cast<float>(band.Lower) <= effort && effort <= static_cast<float>(band.Upper)) {
            return band.Upper;
        }
    }
    return 0;
}

// Weighted draw that also takes the drawn band out of the stored pool, so a later draw does not
// meet that entry again. With chances 50, 30 and 20, a roll of 60 passes the first running sum
// (50) and stops at the second (80). The callers make sure the pool exists.
std::optional<OrderDifficultyCfg> MergeOrderGenerator::DrawBand(std::vector<OrderDifficultyCfg>& candidates) {
    int64_t total = 0;
    for (const OrderDifficultyCfg& band : candidates) {
        total += band.Chance;
    }
    const int64_t r = VTRandom::RandomInt64Between(1, total);
    int64_t running = 0;
    for (const OrderDifficultyCfg& band : candidates) {
        running += band.Chance;
        if (running >= r) {
            auto it = std::find(_difficultyPool->begin(), _difficultyPool->end(), band);
            if (it != _difficultyPool->end()) {
                _difficultyPool->erase(it);
            }
            return band;
        }
    }
    return std::nullopt;
}

std::optional<OrderDifficultyCfg> MergeOrderGenerator::GetRandomDifficulty() {
    const LevelCfg* level = CurrentLevel();
    if (level == nullptr || !_difficultyPool || _difficultyPool->empty()) {
        return std::nullopt;
    }
    // Keyed by Upper, the same key that Limits uses. Orders that match no band are left out.
    std::map<int32_t, int32_t> openByDifficulty;
    for (const MergeOrderPtr& open : _existingOrders) {
        const int32_t difficulty = GetOrderDifficulty(*open);
        if (difficulty != 0) {
            ++openByDifficulty[difficulty];
        }
    }
    // A difficulty that already has as many open orders as its limit loses a band from the stored
    // pool itself, so the removal outlasts this call. Difficulties without a limit are left alone.
    for (const auto& [difficulty, count] : openByDifficulty) {
        auto limit = level->Limits.find(difficulty);
        if (limit == level->Limits.end() || count < limit->second) {
            continue;
        }
        auto it = std::find_if(_difficultyPool->begin(), _difficultyPool->end(),
                               [d = difficulty](const OrderDifficultyCfg& band) { return band.Upper == d; });
        if (it != _difficultyPool->end()) {
            _difficultyPool->erase(it);
        }
    }
    if (_difficultyPool->empty()) {
        return std::nullopt;
    }
    // A copy is needed because DrawBand erases from the pool while it walks the candidates.
    std::vector<OrderDifficultyCfg> candidates = *_difficultyPool;
    return DrawBand(candidates);
}

std::optional<OrderDifficultyCfg> MergeOrderGenerator::GetOnTimeOrderDifficulty() {
    const LevelCfg* level = CurrentLevel();
    if (level == nullptr || !_difficultyPool || _difficultyPool->empty()) {
        return std::nullopt;
    }
    const auto n = static_cast<int32_t>(level->OrderDifficulty.size());
    // Picks the two bands around the middle of the level's list, as zero-based positions a - 1 and
    // a. Four bands give a = 2 and positions 1 and 2; five give a = 3 and positions 2 and 3. With
    // no band or one, a reaches n and nothing is drawn.
    const auto a = static_cast<int32_t>(std::ceil(n * 0.5));
    if (a >= n) {
        return std::nullopt;
    }
    std::vector<OrderDifficultyCfg> candidates;
    for (const OrderDifficultyCfg& band : *_difficultyPool) {
        auto it = std::find(level->OrderDifficulty.begin(), level->OrderDifficulty.end(), band);
        // A pool band missing from the level's list gets position n, which cannot match because a
        // is below n.
        const auto position = static_cast<int32_t>(it - level->OrderDifficulty.begin());
        if (position == a - 1 || position == a) {
            candidates.push_back(band);
        }
    }
    // When both middle bands have been used up, the draw falls back to whatever the pool still
    // holds.
    if (candidates.empty()) {
        candidates = *_difficultyPool;
    }
    return DrawBand(candidates);
}

// Finds the chains the player's sources can drop, keeps those with a level whose effort lies
// within the bounds, and draws one by weight. An empty choice means that nothing fits.
MergeOrderGenerator::ItemChoice MergeOrderGenerator::GetRandomOrderItem(float lower, float upper) {
    if (lower > upper) {
        return {};
    }
    const MergeConfig& config = _root->Config();
    std::vector<ItemID> evaluated;
    std::map<ItemID, std::vector<ItemLevel>> fitting;
    auto evaluate = [&](ItemID chain) {
        // Several sources may drop the same chain; evaluating it once keeps its weight from being
        // counted twice in the draw.
        if (std::find(evaluated.begin(), evaluated.end(), chain) != evaluated.end()) {
            return;
        }
        evaluated.push_back(chain);
        // Refreshes the tables before GetExpectation reads them for each level below.
        CalculateExpectation(chain);
        std::vector<ItemLevel>& levels = fitting[chain];
        const ItemLevel maxLevel = config.GetItemMaxLevel(chain);
        for (ItemLevel level = 1; level <= maxLevel; ++level) {
            // A level with an order price of zero is not offered in orders.
            if (config.GetOrderPrice(chain, level) == 0) {
                continue;
            }
            const float effort = GetExpectation(chain, level);
            if (lower <= effort && effort <= upper) {
                levels.push_back(level);
            }
        }
    };
    for (const auto& source : SpawnableSources()) {
        const SourceCfg* row = source->GetSourceCfg();
        if (row == nullptr) {
            continue;
        }
        for (const DropCfg& drop : row->DropCfgs) {
            ItemCfgPtr dropped = config.GetItemCfg(drop.DropID, drop.DropLevel);
            // A dropped mid product is not offered itself: the drops of its top level are
            // considered in its place.
            if (dropped && dropped->IsMidProduct) {
                auto top = config.GetSourceCfg(drop.DropID, dropped->MaxLevel);
                if (!top) {
                    continue;
                }
                for (const DropCfg& inner : top->DropCfgs) {
                    evaluate(inner.DropID);
                }
            } else {
                evaluate(drop.DropID);
            }
        }
    }
    std::vector<ItemID> candidates;
    for (ItemID chain : evaluated) {
        if (!fitting[chain].empty()) {
            candidates.push_back(chain);
        }
    }
    if (candidates.empty()) {
        return {};
    }
    int64_t total = 0;
    for (ItemID chain : candidates) {
        total += config.GetItemWeight(chain);
    }
    const int64_t r = VTRandom::RandomInt64Between(1, total);
    int64_t running = 0;
    // The weight decides between chains only; how many levels of a chain fit does not raise its
    // chance.
    for (ItemID chain : candidates) {
        running += config.GetItemWeight(chain);
        if (running >= r) {
            return {chain, ExtensionsClass::GetRandomItem(fitting[chain])};
        }
    }
    return {};
}

// Returns null when no band or no first item can be drawn. The band has left the pool by the time
// items are picked, so a failed item draw still uses it up.
MergeOrderPtr MergeOrderGenerator::GenerateRandomOrder(bool onTime) {
    std::optional<OrderDifficultyCfg> band = onTime ? GetOnTimeOrderDifficulty() : GetRandomDifficulty();
    if (!band) {
        return nullptr;
    }
    const bool twoItems =
        VTRandom::RandomWeightedBool(MergeCfgConstant::OrderTwoItemRatio, MergeCfgConstant::OrderOneItemRatio);
    const float lower = static_cast<float>(band->Lower);
    const float upper = static_cast<float>(band->Upper);
    // With two items planned, the first may fall anywhere up to the band's top, since the second
    // can make up the missing effort.
    const ItemChoice first = GetRandomOrderItem(twoItems ? 0.0f : lower, upper);
    if (first.id == ItemID::None) {
        return nullptr;
    }
    auto order = std::make_shared<MergeOrderData>();
    order->SetCharacter(GetRandomCharacter());
    order->SetOrderItem(first.id, first.level);
    if (twoItems) {
        const float effort = GetExpectation(first.id, first.level);
        // The second item gets what the first left over. For a band of 10 to 20 and a first effort
        // of 6, it must lie between 4 and 14, so the sum stays in the band. If nothing fits, the
        // order keeps its single item.
        const ItemChoice second = GetRandomOrderItem(std::max(0.0f, lower - effort), upper - effort);
        if (second.id != ItemID::None) {
            order->SetOrderItem(second.id, second.level);
        }
    }
    return order;
}

}  // namespace lb::merge
