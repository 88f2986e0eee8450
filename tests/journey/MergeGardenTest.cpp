// The merge garden's opening: at level 23 the lobby's merge button shakes its padlock off and the tutorial points
// at it; in the garden the tutorial's hand leads through the three oven merges, the oven's drops, the bun
// merges, the first orders, the album's third rank, the storage and the second level-4 oven; and the back
// button returns to the room.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/user/UserData.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"
#include "journey/Journey.h"
#include "merge/album/AlbumRewardPanel.h"
#include "merge/album/ProgressAlbumAlert.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeGuideLayer.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrder.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/AlbumButton.h"
#include "merge/scene/EnergyPanel.h"
#include "merge/scene/MergeHud.h"

namespace lb::dev {
namespace {

constexpr const char* kMergeScene = "MergeScene";
constexpr const char* kMergeButton = "MergeButton";

class MergeGarden : public Journey {
  protected:
    static merge::MergeScene* Garden() {
        World* world = World::InstanceOrNull();
        Object* canvas = world ? world->Find("UICanvas", true) : nullptr;
        return canvas ? canvas->Get<merge::MergeScene>() : nullptr;
    }
    static merge::MergeData& Merge() { return *User().MergeData(); }
    void TapAt(glm::vec2 world) {
        const glm::vec2 at = World::InstanceOrNull()->Screen().WorldToScreen(world);
        Do("tap " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
        Wait(0.6);
    }
    void TapObject(const Object& object) {
        TapAt(object.HasRect() ? object.LocalToWorld(object.LocalRect().Center()) : object.WorldPosition());
    }
    glm::vec2 Tile(int row, int col) {
        merge::MergeScene* garden = Garden();
        if (!garden || !garden->GetMergeTilePageLayer()) {
            Stop("no merge board");
        }
        return World::InstanceOrNull()->Screen().WorldToScreen(
            garden->GetMergeTilePageLayer()->GetTilePositionToWorldPosition(row, col));
    }
    void DragTiles(const TilePos& from, const TilePos& to) {
        const glm::vec2 a = Tile(from.Row, from.Col);
        const glm::vec2 b = Tile(to.Row, to.Col);
        Do("drag " + std::to_string(static_cast<int>(a.x)) + " " + std::to_string(static_cast<int>(a.y)) + " " +
           std::to_string(static_cast<int>(b.x)) + " " + std::to_string(static_cast<int>(b.y)));
        Wait(1.0);
    }
    static merge::ProgressAlbumAlert* OpenAlbum() {
        std::vector<merge::ProgressAlbumAlert*> found;
        World::InstanceOrNull()->FindComponents<merge::ProgressAlbumAlert>(found);
        for (merge::ProgressAlbumAlert* alert : found) {
            if (alert->GetObject().ActiveInHierarchy() && !alert->IsDismissing()) {
                return alert;
            }
        }
        return nullptr;
    }

    // One touch where the tutorial's hand points: the pair to merge, the tile to tap, the lifted order's claim, the
    // album button, and in the album the guided rank's claim and then the close button.
    void FollowHand(merge::MergeGuideLayer& guide) {
        if (merge::ProgressAlbumAlert* album = OpenAlbum()) {
            merge::AlbumRewardPanel* guided = guide.GuidedPanel();
            VTButton* claim = guided ? guided->ClaimButton() : nullptr;
            if (claim && claim->GetObject().ActiveInHierarchy()) {
                Snap("album-rank-3");
                TapObject(claim->GetObject());
                Wait(2.0);
                return;
            }
            if (VTButton* close = album->CloseButton(); close && close->GetObject().ActiveInHierarchy()) {
                TapObject(close->GetObject());
                Wait(1.0);
                return;
            }
            Wait(0.5);
            return;
        }
        if (merge::MergeOrder* card = guide.LiftedOrder()) {
            if (VTButton* claim = card->ClaimButton(); claim && claim->GetObject().ActiveInHierarchy()) {
                Snap("order-" + std::to_string(card->OrderData() ? card->OrderData()->OrderID : 0));
                TapObject(claim->GetObject());
                Wait(2.0);
                return;
            }
        }
        if (guide.Step() == merge::MergeGuideStep::EnterAlbum) {
            TapObject(Garden()->GetMergeLeftUI()->GetAlbumButton()->GetObject());
            Wait(1.5);
            return;
        }
        if (const std::vector<TilePos>* pair = guide.MergePair(); pair && pair->size() >= 2) {
            DragTiles((*pair)[0], (*pair)[1]);
            return;
        }
        if (std::optional<TilePos> start = guide.ExpectedStart()) {
            TapTile(*start);
            return;
        }
        if (!guide.IsGuiding()) {
            PlayFreely();
            return;
        }
        Wait(0.5);
    }
    void TapTile(const TilePos& tile) {
        const glm::vec2 at = Tile(tile.Row, tile.Col);
        Do("tap " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
        Wait(0.8);
    }
    static bool IsFree(const merge::ItemPtr& item) {
        return item && !item->IsLocked() && !item->IsBubble() &&
               item->AnimationStatus() == merge::AnimationStatus::None;
    }
    // Between the hand's steps the player makes the orders' items: a ready order handed in, a free pair merged, or
    // the oven tapped.
    void PlayFreely() {
        merge::MergeScene* garden = Garden();
        merge::MergeOrderPanel* orders = garden->GetMergeLeftUI()->GetMergeOrderPanel();
        for (const Handle<merge::MergeOrder>& card : orders->Orders()) {
            VTButton* claim = card ? card->ClaimButton() : nullptr;
            if (claim && claim->GetObject().ActiveInHierarchy() && claim->Interactable()) {
                Snap("order-" + std::to_string(card->OrderData() ? card->OrderData()->OrderID : 0));
                TapObject(claim->GetObject());
                Wait(2.0);
                return;
            }
        }
        merge::MergeTilePageLayer& board = *garden->GetMergeTilePageLayer();
        const auto& items = Merge().GetMergeTilePage().ItemDatas();
        // A free twin first, else a greyed one beside the seals, which the merge frees.
        for (bool freeTarget : {true, false}) {
            for (const auto& [fromKey, from] : items) {
                if (!IsFree(from) || from->GetItemType() == merge::ItemType::Source) {
                    continue;
                }
                for (const auto& [toKey, to] : items) {
                    if (to != from && IsFree(to) == freeTarget && board.IsItemMergable(from.get(), to.get())) {
                        DragTiles(from->TilePos(), to->TilePos());
                        return;
                    }
                }
            }
        }
        for (const auto& [key, item] : items) {
            if (IsFree(item) && item->GetItemType() == merge::ItemType::Source && item->CanSpawn(Merge())) {
                TapTile(item->TilePos());
                TapTile(item->TilePos());
                return;
            }
        }
        // The oven recharges while the player waits.
        Do("clock +120");
        Wait(1.5);
    }
};

TEST_F(MergeGarden, TheMergeButtonOpensAtLevel23AndTheTutorialLeadsToTheAlbumsThirdRank) {
    Play([&] {
        // Level 22 won: the next level, 23, opens the garden.
        StartAt({.level = 23, .coins = 600, .stars = 0, .building = 1, .room = 2});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        Screen screen = WaitForControl(kMergeButton);
        Snap("lobby-merge-button");
        EXPECT_TRUE(Merge().IsUnlocked());
        EXPECT_TRUE(Merge().GetMergeGuideData().HasUnlocked) << "the button shook its padlock off";
        Tap(kMergeButton);
        screen = WaitFor("the merge garden", [](const Screen& s) { return s.scene == kMergeScene; });
        Wait(2.0);
        ASSERT_NE(Garden(), nullptr);
        Snap("garden-first-step");

        // The hand leads until the tutorial ends; every step moves it on.
        merge::MergeGuideData& data = Merge().GetMergeGuideData();
        std::vector<int> steps;
        for (int touch = 0; touch < 240 && !data.IsFinished; ++touch) {
            merge::MergeGuideLayer* guide = Garden() ? Garden()->GetGuideLayer() : nullptr;
            if (!guide) {
                Wait(0.5);
                continue;
            }
            const int step = static_cast<int>(data.Step);
            if (steps.empty() || steps.back() != step) {
                steps.push_back(step);
                Snap("step-" + std::to_string(step), 0.5);
            }
            FollowHand(*guide);
        }
        ASSERT_TRUE(data.IsFinished) << "the tutorial stopped at step " << static_cast<int>(data.Step);
        // Steps 2 to 13 in order, none skipped on the new player's board.
        const std::vector<int> expected{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        std::vector<int> seen;
        for (int step : steps) {
            if (step >= 2) {
                seen.push_back(step);
            }
        }
        EXPECT_EQ(seen, expected);
        merge::AlbumData& album = Merge().GetAlbumData();
        EXPECT_EQ(album.AlbumID(), 1);
        EXPECT_GE(album.ClaimedRank(), 3);
        Wait(2.0);
        Snap("garden-after-tutorial");

        // The counters show the records; back in the room.
        merge::EnergyPanel* energy = Garden()->GetMergeRightUI()->GetEnergyPanel();
        EXPECT_EQ(energy->EnergyText(), std::to_string(Merge().GetEnergyData().Energy()) + "|100");
        screen = Look();
        ExpectNoRawTexts(screen);
        Tap("BackButton");
        WaitFor("the room again", [](const Screen& s) { return s.scene == kRoom; });
        Snap("room-again");
    });
}

}  // namespace
}  // namespace lb::dev
