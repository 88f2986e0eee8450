/*
 * Brings the current player's records to the state a benchmark's scene needs, mostly by calling
 * the same data objects that the game's events, orders and rooms use. Each entry point fetches the
 * user from DataManager, gives up with false, nothing or a text when a needed record is absent,
 * and puts the merge tutorial behind the player before it sets up its own part. The records are
 * changed in place and step by step, so a refusal halfway leaves the earlier changes standing.
 * Call them before entering the scene, which then finds the prepared data.
 */
#include "bench/BenchPlayers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "events/collect/CollectEventData.h"
#include "events/race/RaceChallengeData.h"
#include "events/sticker/StickerEventData.h"
#include "framework/time/VTDate.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/orders/MergeOrderData.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "rooms/model/GuideData.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"
#include "services/promotion/PromoteManager.h"
#include "tool/StoryPlayer.h"

namespace lb::dev {

namespace {

// The treasure challenge is prepared with the unlocked level at least one past this, 1841.
constexpr int kLastMainLevel = 1840;
// Album 1's first ranks open its fixed orders.
constexpr int kClaimedRanks = 3;
// The merge board's rows that keep their locked items.
constexpr int kLockedRows = 3;

// The merge garden's tutorial, which a lobby of a player past level 22 would otherwise start, is behind them.
void FinishMergeTutorial(UserData& user) {
    // Does nothing for a player without merge data or its configuration, so callers need to check
    // only the user.
    if (std::shared_ptr<merge::MergeData> data = user.MergeData(); data && data->HasConfig()) {
        data->GetMergeGuideData().OnDidUnlockMerge();
        data->GetMergeGuideData().IsFinished = true;
        data->SaveMergeNow();
    }
}

// The promotion of the studio's other game, which a room or the vault shows by itself once a day, was seen today.
void SawTodaysPromotion() {
    // Marks the promotion only when it would pop up now; otherwise its record stays untouched.
    if (PromoteManager* promotion = PromoteManager::Instance(); promotion && promotion->ShouldAutoPop()) {
        promotion->GetPromoteData()->ShowedPromote(true);
    }
}

}  // namespace

bool StandInFurnishedRoom(int buildingID, int roomID) {
    auto user = DataManager::CurrentUser();
    auto story = user ? user->StoryData() : nullptr;
    // This also vouches for the building and the room: the lookup of the room further down is not
    // checked for null and relies on it having succeeded.
    if (!story || !StandInMainRoom(*story, buildingID, roomID)) {
        return false;
    }
    FinishMergeTutorial(*user);
    SawTodaysPromotion();
    // Only this part is optional: without broken buildings the room is still furnished.
    if (auto broken = story->GetStoryBuilding(StoryBuildingType::Broken)) {
        for (const auto& [id, b] : broken->Buildings()) {
            // A null building yields an empty list, so the loop body never dereferences it.
            for (int r : b ? b->RoomIDs() : std::vector<int>{}) {
                if (auto done = b->GetRoomData(r); done && done->RoomCfg()) {
                    FinishRoom(*done);
                }
            }
        }
        story->BrokenGuideData().BegunWithBroken();
        story->BrokenGuideData().DidFinished();
    }
    auto room = story->GetStoryBuilding(StoryBuildingType::Main)->GetBuildingData(buildingID)->GetRoomData(roomID);
    // Every task done but the last, which waits for its stars.
    std::shared_ptr<TaskData> last;
    // The last task is the last in the order of Tasks(), whatever its status. A room without tasks
    // leaves this null, and the next loop has nothing to do.
    for (const auto& [id, task] : room->Tasks()) {
        last = task;
    }
    for (const auto& [id, task] : room->Tasks()) {
        // Of three tasks the first two become Completed and the third Unlocked. Both are set
        // outright, so the statuses from before do not matter.
        task->SetStatus(task == last ? TaskStatus::Unlocked : TaskStatus::Completed);
    }
    int index = 0;
    for (const auto& [slotID, slot] : room->Slots()) {
        std::vector<int> skins;
        for (const auto& [skinID, skin] : slot->Skins()) {
            // The default skin is left out, so a slot that has any other skin shows one of those.
            if (skinID != StoryConstant::DefaultSkinID) {
                skins.push_back(skinID);
            }
        }
        if (!skins.empty()) {
            // With three skins per slot, slots 0, 1, 2 and 3 take the first, second, third and
            // again the first. The remainder keeps the index in range for slots with fewer skins.
            const int skin = skins[static_cast<std::size_t>(index) % skins.size()];
            slot->SetSelectedSkinID(skin);
            // Selecting a skin does not go through a purchase here, so it is marked as bought
            // separately.
            if (auto data = slot->GetSkinData(skin)) {
                data->SetDidBuy();
            }
        }
        // Counts slots without a skin to choose as well, so the turn depends on a slot's place in
        // the room.
        ++index;
    }
    for (const auto& [id, plot] : room->Plots()) {
        plot->SetStatus(PlotStatus::Finished);
    }
    // Saved only after tasks, slots and plots are all set: the room first, then the story and the
    // user.
    room->Save();
    DataManager::SaveStoryData();
    DataManager::SaveUserData();
    return true;
}

// Collects the free cells once, then fills them in order of need: a source, the order's items, the
// twin pair, and last the filler. The needed pieces therefore get their cells before the filler
// can use them up.
std::optional<MergeBenchBoard> PrepareMergeBoard(std::string* why) {
    // Writes the reason without a null check, so the caller must pass a string.
    auto no = [&](const char* reason) -> std::optional<MergeBenchBoard> {
        *why = reason;
        return std::nullopt;
    };
    using namespace merge;
    auto user = DataManager::CurrentUser();
    std::shared_ptr<MergeData> data = user ? user->MergeData() : nullptr;
    if (!data || !data->HasConfig()) {
        return no("the player has no merge garden");
    }
    if (!data->CheckActive()) {
        return no("the merge garden is locked at the player's level");
    }
    const MergeConfig& config = data->Config();
    FinishMergeTutorial(*user);
    data->CheckAlbumData();
    AlbumData& album = data->GetAlbumData();
    // The cash comes before the claims below and is added to whatever the album already holds.
    album.AddCash(album.GetTotalCollectNum(kClaimedRanks));
    for (int rank = 1; rank <= kClaimedRanks; ++rank) {
        // A rank without a bonus row is passed over, not treated as a failure.
        if (const MergeAlbumBonusCfg* row = album.GetBonusCfg(rank)) {
            album.DidClaim(rank, row->Reward);
        }
    }
    album.SyncProgress();
    album.SyncPicture();
    album.DidShowAlbum();

    MergeOrderGenerator& orders = data->GetMergeOrderGenerator();
    // Three sources in turn: an order already open, the next fixed one, and a generated one when
    // there is no fixed order.
    MergeOrderPtr order =
        !orders.ExistingOrders().empty() ? orders.ExistingOrders().front() : orders.GenerateFixedOrder();
    if (!order) {
        order = orders.GenerateOrder();
    }
    if (!order || !order->HasItem()) {
        return no("no order could be made");
    }
    MergeTilePage& page = data->GetMergeTilePage();
    ItemFactory factory(config);
    // A new player's board is full of locked items; this player has worked its lower rows free.
    std::vector<std::pair<int, int>> free;
    // Rows 0 to 2 keep their locked items; from row 3 down they are removed. The removal comes
    // before the test for a free cell, so a cell just cleared is collected in the same pass.
    for (int row = 0; row < MergeTileConstant::MaxRow; ++row) {
        for (int col = 0; col < MergeTileConstant::MaxCol; ++col) {
            ItemPtr item = page.GetItemData(row, col);
            if (item && item->IsLocked() && row >= kLockedRows) {
                page.RemoveItem(item);
            }
            if (page.IsTileFree(row, col)) {
                free.emplace_back(row, col);
            }
        }
    }
    std::size_t next = 0;
    // Uses up the free cells from the top left, row by row. A null item or a full board gives
    // nothing and uses no cell.
    auto place = [&](ItemPtr item) -> std::optional<std::pair<int, int>> {
        if (!item || next >= free.size()) {
            return std::nullopt;
        }
        const auto [row, col] = free[next++];
        // SetItem is given no coordinates, so the item must carry its position before it is handed
        // over.
        item->SetTilePos(row, col);
        page.SetItem(item);
        return std::make_pair(row, col);
    };
    MergeBenchBoard board;
    board.orderID = order->OrderID;
    // A source with its drops ready, unless the board has one already: a tap drops an item and spends energy.
    auto ready = [&](const ItemPtr& item) {
        // The cast of a null item gives null, so an empty entry or an oven that could not be
        // created counts as not ready.
        auto* source = dynamic_cast<SourceItemData*>(item.get());
        return source && !source->IsAuto() && source->IsSpawnLevel() && source->CanSpawn(*data);
    };
    std::optional<std::pair<int, int>> source;
    for (const auto& [key, item] : page.ItemDatas()) {
        if (ready(item)) {
            source = std::make_pair(item->Row(), item->Col());
            break;
        }
    }
    // Tries oven levels upward and stops at the first one that is ready and placed. If none is,
    // the source stays empty and the check below refuses the board.
    for (ItemLevel level = 1; !source && level <= config.GetItemMaxLevel(ItemID::Oven); ++level) {
        if (ItemPtr oven = factory.Create(ItemID::Oven, level); ready(oven)) {
            source = place(oven);
        }
    }
    // The items are placed by the condition itself, from left to right: the first item, then the
    // second only when the order has one. A source already on the board uses no free cell.
    if (!source || !place(factory.Create(order->Item1ID, order->Item1Level)) ||
        (order->Item2ID != ItemID::None && !place(factory.Create(order->Item2ID, order->Item2Level)))) {
        return no("the board has no room for a source and the order's items");
    }
    board.sourceRow = source->first;
    board.sourceCol = source->second;
    // The twin pair: the lowest level of the first plain chain, which the order does not ask for.
    std::vector<ItemID> chains = config.GetAllItemByType(ItemType::Base);
    // Both front() and the remainder in the filler loop need at least one chain.
    if (chains.empty()) {
        return no("the merge configuration has no plain chain");
    }
    // With chains A and B and an order whose first item is of chain A, the twins come from B. If A
    // is the only chain, it is used all the same.
    const ItemID twin = chains.front() == order->Item1ID && chains.size() > 1 ? chains[1] : chains.front();
    auto from = place(factory.Create(twin, 1));
    auto to = place(factory.Create(twin, 1));
    if (!from || !to) {
        return no("the board has no room for a pair");
    }
    board.pairFromRow = from->first;
    board.pairFromCol = from->second;
    board.pairToRow = to->first;
    board.pairToCol = to->second;
    // The rest: items of every chain at levels 2 to 5, no two alike side by side.
    for (std::size_t i = 0; next < free.size(); ++i) {
        // With ten chains, the first four items come from chains 0, 7, 4 and 1, at levels 2, 3, 4
        // and 5.
        const ItemID chain = chains[(i * 7) % chains.size()];
        // Keeps the filler below a chain's highest level, but not under 2. A chain that ends at
        // level 4 has a top of 3, so the wanted levels 4 and 5 both become 3.
        const ItemLevel top = std::max<ItemLevel>(2, config.GetItemMaxLevel(chain) - 1);
        const auto level = static_cast<ItemLevel>(2 + static_cast<int>(i % 4));
        place(factory.Create(chain, std::min(level, top)));
    }
    data->SaveMergeNow();
    return board;
}

// True means that the player has the challenge's record; how far the challenge got is not checked
// afterwards.
bool PrepareMagicChallenge(int passed, int growing) {
    auto user = DataManager::CurrentUser();
    events::MagicChallengeData* magic = user ? user->MagicChallengeData() : nullptr;
    if (!magic) {
        return false;
    }
    FinishMergeTutorial(*user);
    BeginMagicChallenge(*magic, passed, growing);
    return true;
}

bool PrepareTreasureChallenge() {
    auto user = DataManager::CurrentUser();
    events::TreasureChallengeData* treasure = user ? user->GetTreasureChallengeData() : nullptr;
    if (!treasure) {
        return false;
    }
    FinishMergeTutorial(*user);
    // The maximum keeps a player who is already further from being set back.
    user->SetUnlockedLevelID(std::max(user->UnlockedLevelID(), kLastMainLevel + 1));
    SawTodaysPromotion();
    treasure->CheckOpen();
    treasure->DidAutoShow();
    treasure->DidAutoShowHelp();
    const events::TCBoxData* box = treasure->GetBoxData();
    // The keys still missing from the chest: one that needs 10 with 4 held leaves 6. Without a
    // chest this is 0, which the next check refuses, as it does a chest already full.
    const int keys = box ? box->KeyNum - treasure->KeyNum() : 0;
    if (keys < 1) {
        return false;
    }
    for (int i = 0; i < keys; ++i) {
        treasure->LevelCompleted();
        // The vault is synced after every key but the last. With 6 missing keys that makes 6
        // completed levels and 5 syncs, so one key is left to be shown.
        if (i < keys - 1) {
            treasure->SynBoxPercent();
        }
    }
    return true;
}

// Starts the events one after another, and one that fails does not stop the rest; its name joins
// the returned text, as in "race, piggy bank".
std::string StartEveryLobbyEvent() {
    auto user = DataManager::CurrentUser();
    // The piggy bank, the mystery gift and the holiday sale all read PayData, so without it
    // nothing is started.
    if (!user || !user->PayData()) {
        return "the player";
    }
    std::string missing;
    auto check = [&](bool started, const char* name) {
        if (!started) {
            missing += missing.empty() ? name : std::string(", ") + name;
        }
    };
    const double now = VTDate::Timestamp();
    FinishMergeTutorial(*user);
    if (events::MagicChallengeData* magic = user->MagicChallengeData()) {
        BeginMagicChallenge(*magic, 2, 0);
    }
    events::RaceChallengeData* race = user->RaceChallengeData();
    if (race) {
        // Begun an hour ago and ending in two days, so that the present lies well inside the race.
        race->ActiveNewRace(now - 3600.0, now + 2 * 86400.0, events::RaceType::Sled);
        race->DidAutoShow();
        race->JoinNextRace();
        // Marked once for the new race and once more after joining it.
        race->DidAutoShow();
    }
    check(race && race->IsActive(), "race");
    events::SuperRainbowData* rainbow = user->SuperRainbowData();
    if (rainbow) {
        rainbow->CheckActive();
        // Started by hand only when its own check left it inactive.
        if (!rainbow->IsActive()) {
            rainbow->ActiveNewSuperRainbow();
        }
        rainbow->DidAutoShow();
        rainbow->LevelCompleted();
        rainbow->SynProgress();
    }
    check(rainbow && rainbow->IsActive(), "super rainbow");
    events::StickerEventData* sticker = user->StickerEventData();
    if (sticker) {
        sticker->ActiveNewEvent(1);
        sticker->ShowedHelpAlert();
        for (int i = 0; i < 4; ++i) {
            sticker->GenerateNewSticker();
            sticker->OnLevelCompleted();
            // The ID is asked for anew after each claim, so several waiting rewards are all
            // collected; 0 means none is left.
            while (sticker->GetUnclaimedRewardID() != 0) {
                sticker->OnCollectReward(sticker->GetUnclaimedRewardID());
            }
            for (const auto& [id, count] : sticker->GetTempStickers()) {
                sticker->OnCollectTempStickers(id);
            }
        }
        if (sticker->HasUnlockedAvatar()) {
            sticker->CollectAvatar();
        }
    }
    check(sticker && sticker->Status() == events::StickerEventData::EventStatus::Active, "sticker album");
    const std::shared_ptr<events::PiggyBankData>& piggy = user->PayData()->PiggyBankData();
    if (piggy && DataConfig::Instance()) {
        // A piggy bank already running is kept; a new one needs the event configuration, hence the
        // DataConfig test above.
        if (!piggy->IsActive()) {
            piggy->ActivePiggyBank(DataConfig::Instance()->GetEventConfigs());
        }
        piggy->DidAutoShow();
        // The coins come between two marks, so the popup counts as shown both before and after
        // they are added.
        piggy->AddCurrentCoins(1200);
        piggy->DidAutoShow();
    }
    check(piggy && piggy->IsActive(), "piggy bank");
    events::SpecialOfferData* offer = offer_lobby::SpecialOffer();
    const events::EventContext* context = offer_lobby::Context();
    if (offer && context) {
        if (!offer->IsActive(*context)) {
            offer->ActiveOffer(*context, user->CurrentLevelID());
        }
        offer->DidAutoPopup(*context);
    }
    check(offer && context && offer->IsActive(*context), "special offer");
    events::MysterGiftData* gift = user->PayData()->MysterGiftData();
    if (gift) {
        gift->CheckActive();
        gift->DidAutoShow();
    }
    check(gift && gift->IsActive(), "mystery gift");
    events::HolidaySaleData* sale = user->PayData()->HolidaySaleData();
    if (sale) {
        // Not forced: if the check starts no sale, its name goes into the returned text.
        sale->CheckActive();
        sale->DidAutoPopup();
    }
    check(sale && sale->IsActive(), "holiday sale");
    events::CollectEventData* collect = user->CollectEventData();
    if (collect) {
        const auto theme = events::CollectEventType::Bowknot;
        collect->ActiveNewCollectEvent(theme, now, static_cast<double>(collect->GetEventEndTime(theme)));
        collect->DidAutoShow();
    }
    check(collect && collect->IsActive(), "collect event");
    // One save after all the events, so their changes to the user are written together.
    DataManager::SaveUserData();
    return missing;
}

}  // namespace lb::dev
