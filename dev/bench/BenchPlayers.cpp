#include "bench/BenchPlayers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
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
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"

namespace lb::dev {

namespace {

constexpr int kLastMainLevel = 1840;
// Album 1's third rank opens the random orders.
constexpr int kClaimedRanks = 3;

void FinishRoom(RoomData& room) {
    room.Unlock();
    for (const auto& [id, task] : room.Tasks()) {
        task->SetStatus(TaskStatus::Completed);
    }
    room.SyncSlot();
    room.ClaimReward([](const std::vector<RewardPtr>&) {});
    room.Save();
}

}  // namespace

bool StandInMainRoom(int buildingID, int roomID) {
    auto user = DataManager::CurrentUser();
    auto story = user ? user->StoryData() : nullptr;
    auto line = story ? story->GetStoryBuilding(StoryBuildingType::Main) : nullptr;
    auto building = line ? line->GetBuildingData(buildingID) : nullptr;
    auto room = building ? building->GetRoomData(roomID) : nullptr;
    if (!room || !room->RoomCfg()) {
        return false;
    }
    for (const auto& [id, earlier] : line->Buildings()) {
        for (int r : earlier ? earlier->RoomIDs() : std::vector<int>{}) {
            auto done = id < buildingID || (id == buildingID && r < roomID) ? earlier->GetRoomData(r) : nullptr;
            if (done && done->RoomCfg()) {
                FinishRoom(*done);
            }
        }
    }
    if (auto broken = story->GetStoryBuilding(StoryBuildingType::Broken)) {
        for (const auto& [id, b] : broken->Buildings()) {
            for (int r : b ? b->RoomIDs() : std::vector<int>{}) {
                if (auto done = b->GetRoomData(r); done && done->RoomCfg()) {
                    FinishRoom(*done);
                }
            }
        }
        story->BrokenGuideData().BegunWithBroken();
        story->BrokenGuideData().DidFinished();
    }
    room->Unlock();
    // Every task done but the last, which waits for its stars.
    std::shared_ptr<TaskData> last;
    for (const auto& [id, task] : room->Tasks()) {
        last = task;
    }
    for (const auto& [id, task] : room->Tasks()) {
        task->SetStatus(task == last ? TaskStatus::Unlocked : TaskStatus::Completed);
    }
    int index = 0;
    for (const auto& [slotID, slot] : room->Slots()) {
        std::vector<int> skins;
        for (const auto& [skinID, skin] : slot->Skins()) {
            if (skinID != StoryConstant::DefaultSkinID) {
                skins.push_back(skinID);
            }
        }
        if (!skins.empty()) {
            const int skin = skins[static_cast<std::size_t>(index) % skins.size()];
            slot->SetSelectedSkinID(skin);
            if (auto data = slot->GetSkinData(skin)) {
                data->SetDidBuy();
            }
        }
        ++index;
    }
    for (const auto& [id, plot] : room->Plots()) {
        plot->SetStatus(PlotStatus::Finished);
    }
    room->Save();
    story->RoomGuideData().DidFinished();
    story->SetCurrentRoom(StoryBuildingType::Main, buildingID, roomID);
    story->SetCurrentBuildingType(StoryBuildingType::Main);
    DataManager::SaveStoryData();
    DataManager::SaveUserData();
    return true;
}

std::optional<MergeBenchBoard> PrepareMergeBoard() {
    using namespace merge;
    auto user = DataManager::CurrentUser();
    std::shared_ptr<MergeData> data = user ? user->MergeData() : nullptr;
    if (!data || !data->HasConfig() || !data->CheckActive()) {
        return std::nullopt;
    }
    const MergeConfig& config = data->Config();
    data->GetMergeGuideData().OnDidUnlockMerge();
    data->GetMergeGuideData().IsFinished = true;
    data->CheckAlbumData();
    AlbumData& album = data->GetAlbumData();
    album.AddCash(album.GetTotalCollectNum(kClaimedRanks));
    for (int rank = 1; rank <= kClaimedRanks; ++rank) {
        if (const MergeAlbumBonusCfg* row = album.GetBonusCfg(rank)) {
            album.DidClaim(rank, row->Reward);
        }
    }
    album.SyncProgress();
    album.SyncPicture();
    album.DidShowAlbum();

    MergeOrderGenerator& orders = data->GetMergeOrderGenerator();
    MergeOrderPtr order = orders.ExistingOrders().empty() ? orders.GenerateOrder() : orders.ExistingOrders().front();
    if (!order || !order->HasItem()) {
        return std::nullopt;
    }
    MergeTilePage& page = data->GetMergeTilePage();
    ItemFactory factory(config);
    std::vector<std::pair<int, int>> free;
    for (int row = 0; row < MergeTileConstant::MaxRow; ++row) {
        for (int col = 0; col < MergeTileConstant::MaxCol; ++col) {
            if (page.IsTileFree(row, col)) {
                free.emplace_back(row, col);
            }
        }
    }
    std::size_t next = 0;
    auto place = [&](ItemPtr item) -> std::optional<std::pair<int, int>> {
        if (!item || next >= free.size()) {
            return std::nullopt;
        }
        const auto [row, col] = free[next++];
        item->SetTilePos(row, col);
        page.SetItem(item);
        return std::make_pair(row, col);
    };
    MergeBenchBoard board;
    board.orderID = order->OrderID;
    // A source with its drops ready, unless the board has a free one already.
    std::optional<std::pair<int, int>> source;
    for (const auto& [key, item] : page.ItemDatas()) {
        auto cfg = item && !item->IsLocked() ? config.GetSourceCfg(item->GetItemID(), item->GetItemLevel()) : nullptr;
        if (cfg && cfg->SourceType == SourceType::Base) {
            source = std::make_pair(item->Row(), item->Col());
            break;
        }
    }
    if (!source) {
        source = place(factory.Create(ItemID::Oven, 4));
    }
    if (!source || !place(factory.Create(order->Item1ID, order->Item1Level))) {
        return std::nullopt;
    }
    if (order->Item2ID != ItemID::None && !place(factory.Create(order->Item2ID, order->Item2Level))) {
        return std::nullopt;
    }
    board.sourceRow = source->first;
    board.sourceCol = source->second;
    // The twin pair: the lowest level of the first plain chain, which the order does not ask for.
    std::vector<ItemID> chains = config.GetAllItemByType(ItemType::Base);
    if (chains.empty()) {
        return std::nullopt;
    }
    const ItemID twin = chains.front() == order->Item1ID && chains.size() > 1 ? chains[1] : chains.front();
    auto from = place(factory.Create(twin, 1));
    auto to = place(factory.Create(twin, 1));
    if (!from || !to) {
        return std::nullopt;
    }
    board.pairFromRow = from->first;
    board.pairFromCol = from->second;
    board.pairToRow = to->first;
    board.pairToCol = to->second;
    // The rest: items of every chain at levels 2 to 5, no two alike side by side.
    for (std::size_t i = 0; next < free.size(); ++i) {
        const ItemID chain = chains[(i * 7) % chains.size()];
        const ItemLevel top = std::max<ItemLevel>(2, config.GetItemMaxLevel(chain) - 1);
        const auto level = static_cast<ItemLevel>(2 + static_cast<int>(i % 4));
        place(factory.Create(chain, std::min(level, top)));
    }
    data->SaveMergeNow();
    return board;
}

bool PrepareMagicChallenge(int passed, int growing) {
    auto user = DataManager::CurrentUser();
    events::MagicChallengeData* magic = user ? user->MagicChallengeData() : nullptr;
    if (!magic) {
        return false;
    }
    const double now = VTDate::Timestamp();
    magic->ActiveNewMagicChallenge(now - 3600, now + 3 * 86400 + 5 * 3600, 1);
    magic->DidShowStart();
    magic->DidShowHelp();
    for (int i = 0; i < passed; ++i) {
        if (i == passed - growing) {
            magic->SynLevel();
        }
        magic->LevelCompleted();
        if (magic->GetRewardID() > 0 && i < passed - growing - 1) {
            magic->ClaimReward(magic->GetRewardID());
        }
    }
    if (growing == 0) {
        magic->SynLevel();
    }
    return true;
}

bool PrepareTreasureChallenge(int keys, int shownKeys) {
    auto user = DataManager::CurrentUser();
    events::TreasureChallengeData* treasure = user ? user->GetTreasureChallengeData() : nullptr;
    if (!treasure) {
        return false;
    }
    user->SetUnlockedLevelID(std::max(user->UnlockedLevelID(), kLastMainLevel + 1));
    treasure->CheckOpen();
    treasure->DidAutoShow();
    treasure->DidAutoShowHelp();
    for (int i = 0; i < keys; ++i) {
        treasure->LevelCompleted();
        if (i < shownKeys) {
            treasure->SynBoxPercent();
        }
    }
    return true;
}

}  // namespace lb::dev
