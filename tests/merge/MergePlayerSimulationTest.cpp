// A player on the merge records alone: taps sources, merges, opens boxes, takes rewards out of the storage,
// sells what is in the way, hands in orders and claims every album rank, on a clock that only moves when
// the player waits. From the new-game board it must reach the end of the twelfth album, and whenever it
// looks at its orders there must be one, and every open order must ask for something its sources make.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "merge/MergeTestSupport.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/OrderCfg.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "support/FrameworkFakes.h"

namespace lb::merge {
namespace {

using Need = std::pair<ItemID, ItemLevel>;

// Each turn works on the live save root through its own public calls, so board, orders, album and
// energy change as they would in play. Play drives Step and lets time pass only when Step finds
// nothing to do. The root is replaced during the run, so nothing outside _root may hold on to its
// parts.
class SimulatedPlayer {
  public:
    // The initialisers read the members and not the parameters, which are already moved from.
    // NewRoot runs in the body because the services it attaches need _config and _time in place.
    SimulatedPlayer(std::shared_ptr<const MergeConfig> config, std::shared_ptr<test::FakeMergeTime> time)
        : _config(std::move(config)), _time(std::move(time)), _factory(*_config) {
        _root = NewRoot();
    }

    // An empty failure with finished still false means the turn limit ran out before the last
    // album was done.
    struct Result {
        int orders = 0;
        int taps = 0;
        int sold = 0;
        int restarts = 0;
        double days = 0;
        int album = 0;
        bool finished = false;
        std::string failure;
    };

    // Runs until the last album is claimed, a failure is noted or maxTurns is used up. The
    // activation and album checks come first because Step relies on a board and on album rows.
    Result Play(int maxTurns) {
        const double start = _time->now;
        _root->CheckActive();
        _root->CheckAlbumData();
        double lastProgress = _time->now;
        int lastOrders = 0;
        for (int turn = 0; turn < maxTurns && _result.failure.empty(); ++turn) {
            if (Finished()) {
                _result.finished = true;
                break;
            }
            // Progress is measured in completed orders alone. Taps, merges and sales do not reset
            // the timer, so a player who keeps busy without ever completing an order is still
            // reported as stuck.
            if (_result.orders != lastOrders) {
                lastOrders = _result.orders;
                lastProgress = _time->now;
            } else if (_time->now - lastProgress > kStuckSeconds) {
                _result.failure = "stuck: " + Describe();
                break;
            }
            // An idle turn costs 300 seconds of fake time; turns that act take none. Three days
            // without an order is therefore reached after about 864 idle turns.
            if (!Step()) {
                Wait(300);
            }
        }
        _result.days = (_time->now - start) / 86400.0;
        _result.album = Album().AlbumID();
        return _result;
    }

  private:
    // Longer than any wait for energy, a source or a box.
    static constexpr double kStuckSeconds = 3 * 86400;

    // Gathers what is needed to understand a stuck run from the failure text alone: level, real
    // energy, the open orders and the whole board.
    std::string Describe() {
        std::string text = "merge level " + std::to_string(_root->GetCurrentLevelKey()) + ", energy " +
                           std::to_string(_root->GetEnergyData().RealEnergy()) + ", orders";
        for (const MergeOrderPtr& order : Orders().ExistingOrders()) {
            text += " [" + order->CreateCfgString() + "]";
        }
        return text + ", board " + Board().CreateCfgString();
    }

    // The reward callback looks up _root when it is called, not when the services are built, so
    // after a restart it pays into the new root. The callbacks hold this, which means the player
    // must outlive the root they are attached to.
    MergeServices Services() {
        MergeServices services;
        services.config = _config;
        services.time = _time;
        // Saves are reported as written but go nowhere; Restart encodes the root itself when it
        // needs the saved form.
        services.writeSave = [](const IVTCoding&) { return true; };
        services.unlockedPuzzleLevel = [] { return 40; };
        services.grantReward = [this](const MergeReward& reward) {
            if (reward.Type == static_cast<int32_t>(MergeRewardType::MergeEnergy)) {
                // Gain raises the real energy while the displayed value lags behind until
                // AddTempEnergy catches it up. Doing both at once stands in for the reward
                // animation, which does not exist here.
                _root->GetEnergyData().Gain(reward.Count);
                _root->GetEnergyData().AddTempEnergy(reward.Count);
            }
        };
        return services;
    }

    std::shared_ptr<MergeData> NewRoot() {
        auto root = std::make_shared<MergeData>();
        root->Attach(Services());
        return root;
    }

    // The game is left and taken up again from what its save holds.
    void Restart() {
        // Passes the state through the real encoder and decoder, so anything the save loses is
        // also lost to the rest of the run. If the text does not parse, the assertion leaves the
        // function with the old root still in use and no restart counted.
        VTEncoder encoder;
        _root->EncodeWithCoder(encoder);
        const std::string saved = WriteCodedJson(encoder.EncodeDic()).value_or("");
        JsonDataPtr node;
        ASSERT_TRUE(JsonData::Parse(saved, node));
        auto root = std::make_shared<MergeData>();
        root->InitWithCoder(VTDecoder(node.get()));
        // The swap comes before Attach so that a callback fired while attaching already finds the
        // new root. The old one stays alive in the local until the function ends.
        std::swap(_root, root);
        _root->Attach(Services());
        ++_result.restarts;
    }

    // These three accessors go through _root on each call. A reference kept across SubmitOrders
    // could point into a root that Restart has already destroyed.
    AlbumData& Album() { return _root->GetAlbumData(); }
    MergeTilePage& Board() { return _root->GetMergeTilePage(); }
    MergeOrderGenerator& Orders() { return _root->GetMergeOrderGenerator(); }

    // Reaching the last album is not enough: the list of claimed ranks must exist and be as long
    // as the album's number of ranks.
    bool Finished() {
        return Album().AlbumID() == MergeCfgConstant::MaxAlbumID && Album().ClaimedRanks() &&
               static_cast<int32_t>(Album().ClaimedRanks()->size()) >= Album().MaxRank();
    }

    // Moving the clock changes nothing by itself. Energy and the counters of the items are brought
    // up to date here, so that the next Step sees what the waiting has earned.
    void Wait(double seconds) {
        _time->Advance(seconds);
        _root->GetEnergyData().UpdateEnergy();
        for (const ItemPtr& item : Items()) {
            item->UpdateCounting(*_root);
        }
    }

    // Returns a copy of the board's items, which lets callers remove, place or merge items while
    // they loop over the result.
    std::vector<ItemPtr> Items() {
        std::vector<ItemPtr> items;
        for (const auto& [key, item] : Board().ItemDatas()) {
            items.push_back(item);
        }
        return items;
    }

    static bool IsFree(const ItemPtr& item) { return !item->IsLocked() && !item->IsBubble(); }

    // One action; false when there was nothing to do but wait.
    bool Step() {
        // Currency and ranks are settled and the orders filled up before the player picks an
        // action, so the choice is made against the current orders.
        CollectCurrencies();
        TopUpOrders();
        // Returning true skips the wait, and the loop in Play then ends on the failure text.
        if (!_result.failure.empty()) {
            return true;
        }
        if (SubmitOrders()) {
            return true;
        }
        // Short-circuiting keeps this to one action a turn. Tapping comes last because it spends
        // energy and fills tiles, while the steps before it use what is already there.
        if (TakeFromStorage() || Merge() || OpenBoxes()) {
            return true;
        }
        return TapSource();
    }

    void CollectCurrencies() {
        for (const ItemPtr& item : Items()) {
            if (item->GetItemType() == ItemType::Currency && IsFree(item)) {
                auto currency = std::dynamic_pointer_cast<CurrencyItemData>(item);
                _root->GainCurrency(item->GetItemID(), currency->Currency());
                Board().RemoveItem(item);
            }
        }
        // Called on every turn even without currency on the board, so a rank reached by any other
        // route, such as cash from a sale, is claimed at the next turn.
        ClaimRanks();
    }

    // Fills the open orders up to the level's limit and then checks them all, setting the failure
    // text when there is none or when one cannot be made.
    void TopUpOrders() {
        const LevelCfg* level = _root->GetLevelCfg();
        if (level == nullptr) {
            _result.failure = "no order band for merge level " + std::to_string(_root->GetCurrentLevelKey());
            return;
        }
        // Fixed orders go first, until the limit is reached or the generator has no more to give.
        // Generated orders fill what is left: with a limit of 5 and 3 orders open, the loop below
        // tries twice.
        while (static_cast<int32_t>(Orders().ExistingOrders().size()) < level->MaxOrder &&
               Orders().GenerateFixedOrder()) {
        }
        for (int i = static_cast<int32_t>(Orders().ExistingOrders().size()); i < level->MaxOrder; ++i) {
            if (!Orders().GenerateOrder()) {
                break;
            }
        }
        if (Orders().ExistingOrders().empty()) {
            _result.failure = "no order at merge level " + std::to_string(_root->GetCurrentLevelKey());
            return;
        }
        const std::map<ItemID, ItemLevel> makeable = Makeable();
        for (const MergeOrderPtr& order : Orders().ExistingOrders()) {
            for (auto [id, level] :
                 {Need{order->Item1ID, order->Item1Level}, Need{order->Item2ID, order->Item2Level}}) {
                // An order for a single item has None in its second place.
                if (id == ItemID::None) {
                    continue;
                }
                auto lowest = makeable.find(id);
                // Merging only raises a level, so a chain whose lowest drop is level 3 can never
                // give level 2, while level 5 can be built from enough drops.
                if (lowest == makeable.end() || lowest->second > level) {
                    _result.failure = "order " + order->CreateCfgString() + " asks for what no source makes";
                }
            }
        }
    }

    // The chains the player's own sources drop, each with the lowest level dropped, with what flowers from a
    // gardening source drop.
    std::map<ItemID, ItemLevel> Makeable() {
        std::map<ItemID, ItemLevel> chains;
        // The first drop of a chain inserts its level, and later drops can only lower it.
        auto add = [&chains](const DropCfg& drop) {
            auto [it, inserted] = chains.emplace(drop.DropID, drop.DropLevel);
            it->second = std::min(it->second, drop.DropLevel);
        };
        std::vector<ItemPtr> sources = Items();
        // Stored sources count as well, since the player can take them out later. An entry is
        // split at its plus sign: "12+3" is read as id 12 at level 3.
        if (auto storage = Board().GetStorageItem(); storage && storage->HoldItems()) {
            for (const std::string& entry : *storage->HoldItems()) {
                const size_t plus = entry.find('+');
                if (ItemPtr item = _factory.Create(static_cast<ItemID>(std::stoi(entry.substr(0, plus))),
                                                   std::stoi(entry.substr(plus + 1)))) {
                    sources.push_back(item);
                }
            }
        }
        // Copies of a source chain merge up: the level they reach together is the one that counts.
        std::map<ItemID, int64_t> units;
        std::map<ItemID, std::set<ItemLevel>> owned;
        for (const ItemPtr& item : sources) {
            if (item->GetItemType() == ItemType::Source && !item->IsLocked()) {
                // Two items merge into one of the next level, so a level n source is worth 2^(n-1)
                // pieces of level 1.
                units[item->GetItemID()] += int64_t{1} << (item->GetItemLevel() - 1);
                owned[item->GetItemID()].insert(item->GetItemLevel());
            }
        }
        for (const auto& [chain, total] : units) {
            ItemLevel reach = 1;
            // Finds the highest level the pieces can build. Two sources of level 1 and one of
            // level 2 make 1 + 1 + 2 = 4 pieces; 2 and 4 fit, 8 does not, so reach ends at 3.
            while ((int64_t{1} << reach) <= total) {
                ++reach;
            }
            std::set<ItemLevel> levels = owned[chain];
            // The levels owned now stay in the set beside the reachable one, because a lower
            // source may drop something the higher one does not.
            levels.insert(reach);
            for (ItemLevel level : levels) {
                auto row = _config->GetSourceCfg(chain, level);
                // A chain can hold more pieces than its top level takes, and then reach has no
                // source row.
                if (!row) {
                    continue;
                }
                for (const DropCfg& drop : row->DropCfgs) {
                    add(drop);
                    // A drop that is itself a source adds its own drops too. The search goes this
                    // one step deeper and no further.
                    if (auto inner = _config->GetSourceCfg(drop.DropID, drop.DropLevel)) {
                        for (const DropCfg& next : inner->DropCfgs) {
                            add(next);
                        }
                    }
                }
            }
        }
        return chains;
    }

    // Adds up demand over all open orders, so two orders for the same item at the same level need
    // two copies.
    std::map<Need, int> Needs() {
        std::map<Need, int> needs;
        for (const MergeOrderPtr& order : Orders().ExistingOrders()) {
            ++needs[{order->Item1ID, order->Item1Level}];
            if (order->Item2ID != ItemID::None) {
                ++needs[{order->Item2ID, order->Item2Level}];
            }
        }
        return needs;
    }

    // Groups the ordinary items that are neither locked nor in a bubble by kind and level.
    // Sources, boxes and currency are left out, so they are never handed in or counted towards an
    // order.
    std::map<Need, std::vector<ItemPtr>> FreeItems() {
        std::map<Need, std::vector<ItemPtr>> free;
        for (const ItemPtr& item : Items()) {
            if (IsFree(item) && item->GetItemType() == ItemType::Base) {
                free[{item->GetItemID(), item->GetItemLevel()}].push_back(item);
            }
        }
        return free;
    }

    bool SubmitOrders() {
        std::map<Need, std::vector<ItemPtr>> free = FreeItems();
        // The loop runs over a copy of the list, which keeps the order alive while
        // OnOrderCompleted changes the original and Restart replaces the root.
        for (const MergeOrderPtr& order : std::vector<MergeOrderPtr>(Orders().ExistingOrders())) {
            // Counting per item matters when both halves ask for the same thing: such an order
            // needs two copies, and one copy must not satisfy it twice.
            std::map<Need, int> wanted;
            ++wanted[{order->Item1ID, order->Item1Level}];
            if (order->Item2ID != ItemID::None) {
                ++wanted[{order->Item2ID, order->Item2Level}];
            }
            bool ready = true;
            for (const auto& [need, count] : wanted) {
                ready = ready && static_cast<int>(free[need].size()) >= count;
            }
            if (!ready) {
                continue;
            }
            for (const auto& [need, count] : wanted) {
                for (int i = 0; i < count; ++i) {
                    Board().RemoveItem(free[need].back());
                    free[need].pop_back();
                }
            }
            Album().AddCash(order->Reward(*_config));
            Orders().OnOrderCompleted(order);
            ++_result.orders;
            ClaimRanks();
            // Orders 60, 120, 180 and so on are followed by a reload, with the completed order
            // already paid and booked.
            if (_result.orders % 60 == 0) {
                Restart();
            }
            return true;
        }
        return false;
    }

    // Claims what the current rank allows, then checks whether a new album opens. If one does, the
    // loop goes round again, because progress carried into it may already reach some of its ranks.
    void ClaimRanks() {
        for (bool opened = true; opened;) {
            for (int32_t rank = 1; rank <= Album().CurrentRank(); ++rank) {
                const MergeAlbumBonusCfg* row = Album().GetBonusCfg(rank);
                const std::vector<int32_t>* claimed = Album().ClaimedRanks();
                // Ranks without a row and ranks claimed before are passed over, so repeated calls
                // pay nothing twice. The claimed list may be null and is fetched anew for each
                // rank.
                if (row == nullptr || (claimed && std::count(claimed->begin(), claimed->end(), rank))) {
                    continue;
                }
                Album().DidClaim(rank, row->Reward);
                // Item rewards are put into the storage one by one, so a full board cannot lose
                // them.
                if (row->Reward.IsMergeItem()) {
                    for (int i = 0; i < row->Reward.Count; ++i) {
                        Board().GetStorageItem()->AddStorageItem(row->Reward.ID, row->Reward.Level, false);
                    }
                }
            }
            Album().SyncProgress();
            opened = Album().CheckNewAlbum();
        }
    }

    // Puts an item on a free tile near the given one and records it as met. On false the item is
    // not on the board, and callers must not book the spawn.
    bool Place(const ItemPtr& item, TilePos from) {
        std::optional<TilePos> tile = Board().GetSpawnPos(from, true);
        if (!tile) {
            return false;
        }
        item->SetTilePos(*tile);
        Board().SetItem(item);
        _root->CheckCollectNewItem(*item);
        return true;
    }

    int FreeTiles() {
        int count = 0;
        for (int r = 0; r < MergeTileConstant::MaxRow; ++r) {
            for (int c = 0; c < MergeTileConstant::MaxCol; ++c) {
                count += Board().IsTileFree(r, c) ? 1 : 0;
            }
        }
        return count;
    }

    bool TakeFromStorage() {
        auto storage = Board().GetStorageItem();
        // With fewer than two free tiles the storage is left alone, so taking an item out never
        // fills the last tile.
        if (!storage || FreeTiles() < 2 || !storage->CanSpawn(*_root)) {
            return false;
        }
        ItemPtr item = storage->Spawn(*_root);
        if (!Place(item, storage->TilePos())) {
            return false;
        }
        // The storage is told of the spawn only once the item has its tile.
        storage->DidSpawnItem(*_root);
        return true;
    }

    // Merges a pair whose level no open order still needs as it is.
    bool Merge() {
        std::map<Need, int> needs = Needs();
        std::map<Need, std::vector<ItemPtr>> free;
        std::map<Need, std::vector<ItemPtr>> locked;
        for (const ItemPtr& item : Items()) {
            // Storage and currency items have their own steps and take no part in merging.
            if (item->GetItemType() == ItemType::Storage || item->GetItemType() == ItemType::Currency) {
                continue;
            }
            // An item locked at Lv1 can be merged into, though it cannot be moved. Items under
            // other locks and in bubbles are in neither group.
            if (item->LockLevel() == ItemLockLevel::Lv1) {
                locked[{item->GetItemID(), item->GetItemLevel()}].push_back(item);
            } else if (IsFree(item)) {
                free[{item->GetItemID(), item->GetItemLevel()}].push_back(item);
            }
        }
        for (auto& [key, items] : free) {
            // Copies wanted by orders are held back. With three copies and one wanted, two are
            // spare and merge; with two copies and one wanted, nothing happens unless a locked
            // twin is there.
            const int spare = static_cast<int>(items.size()) - needs[key];
            ItemPtr to;
            ItemPtr from;
            // One spare copy is enough here, as the locked item is the other half. This is tried
            // before a free pair because it also clears a lock.
            if (spare >= 1 && !locked[key].empty()) {
                from = items.back();
                to = locked[key].front();
            } else if (spare >= 2) {
                from = items[items.size() - 1];
                to = items[items.size() - 2];
            }
            if (!from || !Board().CanMergeItems(*_config, *from, *to)) {
                continue;
            }
            ItemPtr merged = Board().MergeItem(*_config, from, to);
            _root->CheckCollectNewItem(*merged);
            // A merge can uncover neighbouring items, and these count as met from this moment.
            for (const ItemPtr& freed : Board().NearbyMergeItemUnlock(merged->Row(), merged->Col())) {
                _root->CheckCollectNewItem(*freed);
            }
            return true;
        }
        return false;
    }

    bool OpenBoxes() {
        // The first pass looks for a box already counting down. The second pass starts another
        // countdown only when there is none.
        bool unlocking = false;
        for (const ItemPtr& item : Items()) {
            auto box = std::dynamic_pointer_cast<BoxItemData>(item);
            if (box && IsFree(item) && box->IsUnlocking(*_root)) {
                unlocking = true;
            }
        }
        for (const ItemPtr& item : Items()) {
            auto box = std::dynamic_pointer_cast<BoxItemData>(item);
            if (!box || !IsFree(item)) {
                continue;
            }
            if (box->IsBoxLocked(*_root)) {
                // A box whose begin date is set has been started before and is not started again.
                if (!unlocking && box->CoolBeginDate() <= 0) {
                    box->Unlock(*_root);
                    return true;
                }
                continue;
            }
            if (FreeTiles() < 2) {
                return false;
            }
            if (ItemPtr drop = box->Spawn(*_root)) {
                Place(drop, box->TilePos());
            }
            box->DidSpawnItem(*_root);
            // A box gives one drop a turn and stays on the board until it can spawn nothing more.
            if (!box->CanSpawn(*_root)) {
                Board().RemoveItem(box);
            }
            return true;
        }
        return false;
    }

    // Makes room by selling what no open order asks for, the cheapest first.
    bool Sell() {
        std::map<Need, int> needs = Needs();
        std::set<ItemID> wantedChains;
        for (const auto& [need, count] : needs) {
            wantedChains.insert(need.first);
        }
        ItemPtr best;
        int bestScore = INT32_MAX;
        std::map<Need, int> kept;
        for (const ItemPtr& item : Items()) {
            if (!IsFree(item) || item->GetItemType() != ItemType::Base) {
                continue;
            }
            const Need key{item->GetItemID(), item->GetItemLevel()};
            // The first copies met, up to the number needed, are kept. With two needed and three
            // on the board the counter reads 0, 1 and 2, and the third copy is for sale.
            if (kept[key]++ < needs[key]) {
                continue;
            }
            // The score is the level, plus 100 for a chain some order wants. A level 9 item of an
            // unwanted chain scores 9 and goes before a level 1 item of a wanted chain at 101.
            int score = item->GetItemLevel();
            if (wantedChains.count(item->GetItemID())) {
                score += 100;
            }
            if (score < bestScore) {
                bestScore = score;
                best = item;
            }
        }
        if (!best) {
            return false;
        }
        Board().RemoveItem(best);
        best->Sold();
        Album().AddCash(best->ItemCfg()->SellPrice);
        ++_result.sold;
        return true;
    }

    // Picks a source that leads towards a missing item and taps it once. False tells Step that
    // waiting is all that is left.
    bool TapSource() {
        std::map<Need, int> needs = Needs();
        std::map<Need, std::vector<ItemPtr>> free = FreeItems();
        std::set<ItemID> missing;
        for (const auto& [need, count] : needs) {
            if (static_cast<int>(free[need].size()) < count) {
                missing.insert(need.first);
            }
        }
        EnergyData& energy = _root->GetEnergyData();
        bool wantedButWaiting = false;
        // Sources that drop a missing chain themselves come first; one that plants such sources only when
        // none of those stands on the board.
        std::vector<std::shared_ptr<SourceItemData>> direct;
        std::vector<std::shared_ptr<SourceItemData>> planting;
        for (const ItemPtr& item : Items()) {
            auto source = std::dynamic_pointer_cast<SourceItemData>(item);
            if (!source || !source->GetSourceCfg() || source->IsLocked()) {
                continue;
            }
            // Brings the source's counters up to the current time, so that CanSpawn below does not
            // answer from an old state.
            source->UpdateCounting(*_root);
            for (const DropCfg& drop : source->GetSourceCfg()->DropCfgs) {
                if (missing.count(drop.DropID)) {
                    direct.push_back(source);
                    break;
                }
                // The drop is itself a source that gives a missing chain. The breaks put a source
                // into one list at most, and once in it.
                if (auto inner = _config->GetSourceCfg(drop.DropID, drop.DropLevel);
                    inner && std::any_of(inner->DropCfgs.begin(), inner->DropCfgs.end(),
                                         [&missing](const DropCfg& d) { return missing.count(d.DropID) > 0; })) {
                    planting.push_back(source);
                    break;
                }
            }
        }
        std::vector<std::shared_ptr<SourceItemData>> candidates = direct;
        // Planting sources join only when no direct source can spawn right now, so energy is not
        // spent on planting while a direct one is ready.
        if (std::none_of(direct.begin(), direct.end(), [this](const auto& s) { return s->CanSpawn(*_root); })) {
            candidates.insert(candidates.end(), planting.begin(), planting.end());
        }
        for (const auto& source : candidates) {
            // A useful source exists but is cooling down or lacks energy. Remembering this keeps
            // the code below from selling items when waiting is enough.
            if (!source->CanSpawn(*_root) || !energy.CanSpawn()) {
                wantedButWaiting = true;
                continue;
            }
            if (FreeTiles() == 0 && !Sell()) {
                return false;
            }
            ItemPtr drop = source->Spawn(*_root);
            if (!drop || !Place(drop, source->TilePos())) {
                return false;
            }
            // Spawn, energy and the tap count are booked only after the drop has found its tile.
            source->DidSpawnItem(*_root);
            _root->UseEnergy(1);
            ++_result.taps;
            // A one-time source leaves the board when it is used up, which frees its tile.
            if (source->IsOneTime() && !source->CanSpawn(*_root)) {
                Board().RemoveItem(source);
            }
            return true;
        }
        // No source on the board helps, so room is made until three tiles are free. That is above
        // the two which the storage and the boxes ask for, and one of them may hold the way
        // forward.
        if (!wantedButWaiting && FreeTiles() < 3) {
            return Sell();
        }
        return false;
    }

    // Declared before _factory, because members are initialised in this order and the factory is
    // built from *_config.
    std::shared_ptr<const MergeConfig> _config;
    std::shared_ptr<test::FakeMergeTime> _time;
    ItemFactory _factory;
    std::shared_ptr<MergeData> _root;
    Result _result;
};

// The fixed seed and the fixed start time make the run repeatable. The turn limit only stops a run
// that never ends; the restart check proves that at least 60 orders were completed and the state
// went through its saved form.
TEST(MergePlayerSimulation, FromTheNewGameBoardThroughAllTwelveAlbums) {
    lb::test::ScopedRandom random(2027);
    auto time = std::make_shared<test::FakeMergeTime>(1.8e9);
    SimulatedPlayer player(test::ShippedConfig(), time);
    const SimulatedPlayer::Result result = player.Play(2'000'000);
    EXPECT_EQ(result.failure, "");
    EXPECT_TRUE(result.finished) << "stopped in album " << result.album << " after " << result.orders << " orders";
    EXPECT_GT(result.restarts, 0);
    RecordProperty("orders", result.orders);
    RecordProperty("taps", result.taps);
    RecordProperty("days", static_cast<int>(result.days));
}

}  // namespace
}  // namespace lb::merge
