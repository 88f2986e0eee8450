/*
 * Checks a loaded merge configuration against the rules the game mode relies on and returns one
 * line of text per broken rule. CheckMergeContent builds a Checker for a single run, and Run calls
 * the checks one after another. They share just the read-only configuration and the growing
 * problem list, so their order decides the order of the messages and nothing else. A broken rule
 * never ends the run: a check skips what it can't examine further and goes on, so one pass can
 * report many faults.
 */
#include "merge/core/config/MergeContentRules.h"

#include <algorithm>
#include <functional>
#include <set>

#include <fmt/format.h>

#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/SourceItemData.h"

namespace lb::merge {

namespace {

// Holds every ItemID except None. Chains() looks at these ids alone, so a chain added to the enum
// isn't required or checked for gaps until it is listed here too.
constexpr ItemID kRequiredChains[] = {
    ItemID::Storage,    ItemID::Energy,    ItemID::Cash,     ItemID::EnergyBox,    ItemID::RedChest,
    ItemID::GreenChest, ItemID::DailyBox,  ItemID::Oven,     ItemID::Refrigerator, ItemID::Wardrobe,
    ItemID::Paint,      ItemID::Gardening, ItemID::Flower,   ItemID::MakeupTool,   ItemID::BakedDelights,
    ItemID::Chocolate,  ItemID::IceCream,  ItemID::Drink,    ItemID::Attire,       ItemID::Mask,
    ItemID::Sculpture,  ItemID::Perfume,   ItemID::Cosmetic,
};

// Tiles left free once the tutorial has merged its three pairs of ovens.
constexpr int32_t kTutorialFreeTiles = 3;
// Bounds both shop checks: rows above this level don't count as goods to sell, and they may lack a
// shop price.
constexpr int32_t kMaxLevelOfShopItems = 11;
// The smallest passing count: 12 rows at level 11 or below satisfy Shop(), 11 don't.
constexpr int32_t kMinSellableBaseRows = 12;

// Keeps a reference to the configuration, which must outlive the checker. One object serves one
// run, because Run() gives its list away.
class Checker {
  public:
    explicit Checker(const MergeConfig& config) : _config(config) {}

    std::vector<std::string> Run() {
        Chains();
        Drops();
        Shop();
        Origins();
        Orders();
        Bands();
        Albums();
        FlashSales();
        Board();
        // A member isn't moved implicitly on return, so without std::move the whole list would be
        // copied. Afterwards _problems has no dependable content.
        return std::move(_problems);
    }

  private:
    // The format string is checked against the argument types, and fmt has no built-in output for
    // scoped enums, so callers pass chain ids through ToInt.
    template <class... Args>
    void Problem(fmt::format_string<Args...> format, Args&&... args) {
        _problems.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

    // Checks the required chains for gaps, then the particular rows that storage, currencies,
    // bubbles and the tutorial's ovens depend on.
    void Chains() {
        for (ItemID id : kRequiredChains) {
            const ItemGroupCfg* group = _config.GetItemGroupCfg(id);
            if (group == nullptr) {
                Problem("chain {} is missing", ToInt(id));
                continue;
            }
            // Walks the numbers from 1 to the top level instead of the stored rows, since a gap
            // has no row to visit. With levels 1, 2 and 4 stored and a top level of 4, level 3 is
            // reported.
            for (ItemLevel level = 1; level <= group->MaxLevel; ++level) {
                if (!group->GetItemCfg(level)) {
                    Problem("chain {} has no level {} below its top level {}", ToInt(id), level, group->MaxLevel);
                }
            }
            // Each row repeats its chain id and kind, and both must agree with the group it is
            // filed under.
            for (const auto& [level, cfg] : group->ItemCfgs) {
                if (cfg->ID != id || cfg->Type != group->ItemType) {
                    Problem("chain {} level {} names another chain or kind", ToInt(id), level);
                }
            }
        }
        auto storage = _config.GetItemCfg(ItemID::Storage, 1);
        if (!storage || storage->Type != ItemType::Storage) {
            Problem("the storage chain needs a level-1 row of kind 5");
        }
        for (ItemID currency : {ItemID::Energy, ItemID::Cash}) {
            if (_config.GetItemMaxLevel(currency) > 5) {
                Problem("currency {} has more than 5 levels", ToInt(currency));
            }
        }
        if (!_config.GetItemCfg(ItemID::Cash, 1)) {
            Problem("bubbles turn into cash level 1, which is missing");
        }
        auto oven4 = _config.GetSourceCfg(ItemID::Oven, 4);
        auto oven5 = _config.GetSourceCfg(ItemID::Oven, 5);
        // Both rows are tested here because the else branch dereferences them. If either is
        // absent, this one message stands for all the oven rules.
        if (_config.GetItemMaxLevel(ItemID::Oven) < 5 || !oven4 || !oven5) {
            Problem("the oven needs five levels or more");
        } else {
            // Every drop row has to match, so the result of tapping this oven doesn't depend on
            // chance. One message appears for each row that differs.
            for (const DropCfg& drop : oven4->DropCfgs) {
                if (drop.DropID != ItemID::BakedDelights || drop.DropLevel != 1) {
                    Problem("the level-4 oven must drop baked level 1 only");
                }
            }
            // The capacity has to cover the free tiles: 3 drops fill 3 tiles, while a capacity of
            // 2 would leave one open.
            if (oven4->DropCfgs.empty() || oven4->MaxCapacity < kTutorialFreeTiles) {
                Problem("the level-4 oven must hold {} drops or more", kTutorialFreeTiles);
            }
            // The order of the drop rows matters here, as only the last one is compared. The
            // empty() test must come first, because back() on an empty vector is undefined.
            if (oven5->DropCfgs.empty() || oven5->DropCfgs.back().DropID != ItemID::Chocolate) {
                Problem("the last drop row of the level-5 oven must be chocolate");
            }
        }
    }

    // Goes through every level of every group, not just the required chains. Rows that are neither
    // source nor box leave drops null and are skipped.
    void Drops() {
        for (const auto& [id, group] : _config.ItemGroups()) {
            for (const auto& [level, cfg] : group.ItemCfgs) {
                const std::vector<DropCfg>* drops = nullptr;
                if (auto source = std::dynamic_pointer_cast<const SourceCfg>(cfg)) {
                    drops = &source->DropCfgs;
                    // A source without drop rows is accepted as long as its capacity is 0 as well.
                    if (drops->empty() && source->MaxCapacity != 0) {
                        Problem("source {} level {} drops nothing but holds {}", ToInt(id), level, source->MaxCapacity);
                    }
                    // One-time sources may have no recharge time. Any other source type with drops
                    // needs a CD above 0.
                    if (!drops->empty() && source->CD <= 0 && source->SourceType != SourceType::BaseOneTime &&
                        source->SourceType != SourceType::AutoOneTime) {
                        Problem("source {} level {} never recharges", ToInt(id), level);
                    }
                } else if (auto box = std::dynamic_pointer_cast<const BoxCfg>(cfg)) {
                    drops = &box->DropCfgs;
                    if (box->Capacity <= 0) {
                        Problem("box {} level {} holds nothing", ToInt(id), level);
                    }
                }
                if (drops == nullptr || drops->empty()) {
                    continue;
                }
                int32_t total = 0;
                // Each row is held against the whole table. Rows for 5001 at levels 1 and 3 both
                // pass, while a lone row for 5001 at level 2 is reported. Boxes are exempt through
                // the group's kind.
                for (const DropCfg& drop : *drops) {
                    // Orders may ask for level 1 of anything a source makes, whatever its level.
                    const bool dropsFirstLevel = std::any_of(drops->begin(), drops->end(), [&drop](const DropCfg& d) {
                        return d.DropID == drop.DropID && d.DropLevel == 1;
                    });
                    if (!dropsFirstLevel && group.ItemType == ItemType::Source) {
                        Problem("source {} level {} drops {} but not its level 1", ToInt(id), level,
                                ToInt(drop.DropID));
                    }
                    total += drop.Rate;
                    if (!_config.GetItemCfg(drop.DropID, drop.DropLevel)) {
                        Problem("{} level {} drops {} level {}, which does not exist", ToInt(id), level,
                                ToInt(drop.DropID), drop.DropLevel);
                    }
                }
                // Rates are whole percentages of one table: 60 + 30 + 10 passes, 33 + 33 + 33
                // gives 99 and is reported. Rows that failed a check above still count towards the
                // sum.
                if (total != 100) {
                    Problem("the drop rates of {} level {} add up to {}, not 100", ToInt(id), level, total);
                }
            }
        }
    }

    void Shop() {
        if (_config.GetAllSellableSource().empty()) {
            Problem("the coin shop has no source to sell");
        }
        int32_t sellable = 0;
        for (const auto& cfg : _config.GetAllSellableBaseItem()) {
            if (cfg->Level <= kMaxLevelOfShopItems) {
                ++sellable;
            }
        }
        if (sellable < kMinSellableBaseRows) {
            Problem("the coin shop has {} items to sell, {} needed", sellable, kMinSellableBaseRows);
        }
        // This looks at all groups, so an orderable row that is absent from the sellable list
        // because of its price is still found. A level-12 row without a price passes.
        for (const auto& [id, group] : _config.ItemGroups()) {
            for (const auto& [level, cfg] : group.ItemCfgs) {
                if (cfg->OrderPrice > 0 && level <= kMaxLevelOfShopItems && cfg->StorePrice <= 0) {
                    Problem("orderable {} level {} has no shop price", ToInt(id), level);
                }
            }
        }
    }

    // Tells whether any level of the source chain can drop the product at some level. An unknown
    // chain, or one without source rows, gives false, which Origins() reports as an origin that
    // doesn't drop its product.
    bool Drops(ItemID source, ItemID product) const {
        const ItemGroupCfg* group = _config.GetItemGroupCfg(source);
        if (group == nullptr) {
            return false;
        }
        for (const auto& [level, cfg] : group->ItemCfgs) {
            if (auto row = std::dynamic_pointer_cast<const SourceCfg>(cfg); row && row->CanDropItem(product)) {
                return true;
            }
        }
        return false;
    }

    // Checks that whatever must be produced on the board has a source that really drops it, then
    // that following the sources upwards comes to an end.
    void Origins() {
        for (const auto& [id, group] : _config.ItemGroups()) {
            // The level-1 row speaks for the whole chain. Chains that are neither orderable nor a
            // mid-product source need no origin and are left out.
            auto first = group.GetItemCfg(1);
            const bool product = first && first->OrderPrice > 0;
            const bool midSource = first && group.ItemType == ItemType::Source && first->IsMidProduct;
            if (!product && !midSource) {
                continue;
            }
            const std::vector<ItemID>* origins = _config.GetOriginID(id);
            if (origins == nullptr || origins->empty()) {
                Problem("{} has no origin source", ToInt(id));
            } else if (!Drops(origins->front(), id)) {
                Problem("the first origin of {} does not drop it", ToInt(id));
            }
            // A mid-product source needs an origin but no weight; the weight is demanded of
            // orderable chains only.
            if (product && _config.GetItemWeight(id) <= 0) {
                Problem("orderable {} has no order weight", ToInt(id));
            }
        }
        for (const auto& [id, origins] : _config.Origins()) {
            // Starting with the id itself catches a circle that leads straight back. If 5001 has
            // first origin 1001 and 1001 has 5001, the walk inserts 1001, then fails to insert
            // 5001 and reports. The set also guarantees an end, as each step must add a new id.
            std::set<ItemID> seen{id};
            ItemID at = id;
            while (const std::vector<ItemID>* next = _config.GetOriginID(at)) {
                if (next->empty()) {
                    break;
                }
                at = next->front();
                if (!seen.insert(at).second) {
                    Problem("the origins of {} run in a circle", ToInt(id));
                    break;
                }
            }
        }
    }

    // Checks that the four opening orders exist, and that each fixed order asks for something,
    // pays for it and waits for orders that exist.
    void Orders() {
        const auto& fixed = _config.GetFixedOrderCfgs();
        for (int32_t id : {101, 102, 103, 104}) {
            if (fixed.find(id) == fixed.end()) {
                Problem("fixed order {} is missing", id);
            }
        }
        auto first = fixed.find(101);
        // The order must ask for this one item and nothing else, so the second id has to be 0. If
        // order 101 is absent, the loop above has already said so and this test stays silent.
        if (first != fixed.end() && !(first->second.Order1ID == ToInt(ItemID::BakedDelights) &&
                                      first->second.Order1Level == 3 && first->second.Order2ID == 0)) {
            Problem("fixed order 101 must ask for baked level 3, which the tutorial makes");
        }
        for (const auto& [id, row] : fixed) {
            if (!row.HasItem()) {
                Problem("fixed order {} asks for nothing", id);
            }
            // Both halves of the order go through the same price test. A chain of 0 marks an
            // unused half and is passed over.
            for (auto [chain, level] :
                 {std::pair{row.Order1ID, row.Order1Level}, std::pair{row.Order2ID, row.Order2Level}}) {
                if (chain != 0 && _config.GetOrderPrice(static_cast<ItemID>(chain), level) <= 0) {
                    Problem("fixed order {} asks for {} level {}, which pays nothing", id, chain, level);
                }
            }
            for (int32_t pre : row.PreOrderIDs) {
                if (fixed.find(pre) == fixed.end()) {
                    Problem("fixed order {} waits for the unknown order {}", id, pre);
                }
            }
        }
    }

    // Looks up a band for every album and rank the player can reach, so that no merge level is
    // left without order settings.
    void Bands() {
        for (int32_t album = 1; album <= MergeCfgConstant::MaxAlbumID; ++album) {
            auto cfg = _config.GetMergeAlbumCfg(album);
            const int32_t ranks = cfg ? cfg->MaxRank() : 0;
            // Rank 0 counts too: an album with 5 ranks needs six keys, 0 to 5. An album without a
            // configuration still has its rank 0 checked.
            for (int32_t rank = 0; rank <= ranks; ++rank) {
                const int32_t key = MergeConfig::GetLevelKey(album, rank);
                const LevelCfg* level = _config.GetLevelCfg(key);
                if (level == nullptr) {
                    Problem("no order band holds merge level {}", key);
                } else if (level->OrderDifficulty.size() < 2) {
                    Problem("the band of merge level {} has fewer than two difficulties", key);
                } else if (level->MaxOrder < 1) {
                    Problem("the band of merge level {} allows no order", key);
                }
            }
        }
    }

    // Checks each album's ranks for numbering, cost and payable rewards, and counts its picture
    // pieces.
    void Albums() {
        for (int32_t album = 1; album <= MergeCfgConstant::MaxAlbumID; ++album) {
            auto cfg = _config.GetMergeAlbumCfg(album);
            if (!cfg || cfg->MaxRank() == 0) {
                Problem("album {} is missing or empty", album);
                // Skipping the rest keeps an empty album from also being reported for its picture
                // count.
                continue;
            }
            int32_t pictures = 0;
            for (int32_t rank = 1; rank <= cfg->MaxRank(); ++rank) {
                const MergeAlbumBonusCfg* row = cfg->GetAlbumBonusCfg(rank);
                // Rows are fetched by position, so this catches a table whose order or numbering
                // has slipped, such as a second row that carries rank 3.
                if (row->Rank != rank) {
                    Problem("album {} row {} carries rank {}", album, rank, row->Rank);
                }
                if (row->CollectNums <= 0) {
                    Problem("album {} rank {} needs no cash", album, rank);
                }
                if (row->Reward.Type == static_cast<int32_t>(MergeRewardType::MergePicture)) {
                    ++pictures;
                } else if (row->Reward.IsMergeItem() && !_config.GetItemCfg(row->Reward.ID, row->Reward.Level)) {
                    Problem("album {} rank {} pays an item that does not exist", album, rank);
                }
            }
            if (pictures != MergeCfgConstant::AlbumPictureCount) {
                Problem("album {} pays {} picture pieces, not 3", album, pictures);
            }
        }
        auto first = _config.GetMergeAlbumCfg(1);
        // The text reads as type 400 (a board item), chain 1001 (the oven), level 4, count 1.
        // Comparing the written form tests all four fields at once, and a reward held in two-field
        // form can't match.
        if (first && (first->MaxRank() < 5 || !first->GetAlbumBonusCfg(3) ||
                      first->GetAlbumBonusCfg(3)->Reward.GetRewardCfg() != "400:1001:4:1")) {
            Problem("album 1 needs five ranks, and rank 3 must pay the tutorial's level-4 oven");
        }
    }

    void FlashSales() {
        for (int32_t sale = 1; sale <= MergeCfgConstant::MaxFlashSale; ++sale) {
            const FlashSaleCfg* cfg = _config.GetFlashSaleCfg(sale);
            if (!cfg || cfg->FlashSaleProductCfgs.empty()) {
                Problem("flash sale {} has no rows", sale);
                continue;
            }
            for (const FlashSaleProductCfg& row : cfg->FlashSaleProductCfgs) {
                // The kind is tested before the lookup, since ID and Level have a meaning only for
                // board items. An empty reward has type 0 and is reported too.
                if (!row.Reward.IsMergeItem() || !_config.GetItemCfg(row.Reward.ID, row.Reward.Level)) {
                    Problem("flash sale {} row {} is not a board item", sale, row.Index);
                }
            }
        }
    }

    // Builds the board a new game starts with and checks the pieces the tutorial uses, the free
    // space and the state of boxes and sources.
    void Board() {
        MergeTilePage board(_config, _config.NewGameBoard());
        // Reports an empty tile, a wrong chain or a wrong level with the same message. With free
        // set, a lock of either level is a fault as well.
        auto expect = [&](int32_t row, int32_t col, ItemID id, ItemLevel level, bool free) {
            ItemPtr item = board.GetItemData(row, col);
            if (!item || item->GetItemID() != id || item->GetItemLevel() != level ||
                (free && item->LockLevel() != ItemLockLevel::None)) {
                Problem("the new-game board needs {} level {} at ({}, {})", ToInt(id), level, row, col);
            }
        };
        // These four ovens form the tutorial's merge chain: 1 + 1 gives level 2, 2 + 2 gives 3,
        // and 3 + 3 gives 4. Four tiles become one, which is where the 3 free tiles come from.
        expect(5, 3, ItemID::Oven, 1, true);
        expect(5, 4, ItemID::Oven, 1, true);
        expect(4, 4, ItemID::Oven, 2, true);
        expect(3, 4, ItemID::Oven, 3, true);
        // The starting piece for fixed order 101: two level-1 drops merge into a second level 2,
        // and the two level 2s make the level 3 it asks for.
        expect(4, 3, ItemID::BakedDelights, 2, true);
        // With one tile empty at the start, the merges would leave 4 free tiles, and 3 drops would
        // still leave one open.
        if (!board.IsFull()) {
            Problem("the new-game board must be full, or the tutorial's drops never fill it");
        }
        for (const auto& [key, item] : board.ItemDatas()) {
            // A cast yields null for items of another kind, so each test below applies to its own
            // kind only.
            auto source = std::dynamic_pointer_cast<SourceItemData>(item);
            auto box = std::dynamic_pointer_cast<BoxItemData>(item);
            if (box && !box->IsFull()) {
                Problem("the box at ({}, {}) on the new-game board is not full", item->Row(), item->Col());
            }
            if (source && source->IsLocked() && source->IsSpawnLevel()) {
                Problem("a locked source at ({}, {}) would make orders it cannot fill", item->Row(), item->Col());
            }
        }
    }

    // Held by reference, not copied; the caller keeps ownership.
    const MergeConfig& _config;
    std::vector<std::string> _problems;
};

}  // namespace

std::vector<std::string> CheckMergeContent(const MergeConfig& config) {
    return Checker(config).Run();
}

}  // namespace lb::merge
