// Gallery entry "merge": the merge scene as the player finds it (the new-game board between the HUD sides),
// with a source picked, an item held over its twin, a tip over the board, the storage holding rewards and a
// later board with bubbles, boxes and cash, and an order handed in: the card ready, the item flying into it,
// the cash flying to the album and the question when the item waits in the bag; each at the gallery's screen
// size and in its language.

#include <functional>
#include <memory>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/scenes/SceneParam.h"
#include "gallery/GalleryPlayer.h"
#include "gallery/SceneHost.h"
#include "gallery/SceneWorld.h"
#include "merge/MergeGalleryScene.h"
#include "merge/album/AlbumRewardPanel.h"
#include "merge/album/ProgressAlbumAlert.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrder.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/InventoryAlert.h"
#include "merge/scene/ItemInfoPanel.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// The position comes from the live board layer, so this works only once the scene has been built.
// Both kinds of action meet that, as Build runs them on the finished scene.
glm::vec2 At(MergeScene& scene, int row, int col) {
    return scene.GetMergeTilePageLayer()->GetTilePositionToWorldPosition(row, col);
}

void Tap(MergeScene& scene, int row, int col) {
    MergeTilePageLayer* board = scene.GetMergeTilePageLayer();
    // A touch that begins and ends on the same point, with no move between, counts as a pick and
    // not a drag. The layer gets both halves; leaving out the end would keep the item held, which
    // is what the drag-over-twin shot relies on.
    board->OnTouchBegan(At(scene, row, col));
    board->OnTouchEnded(At(scene, row, col));
}

// The green chest of the later board starts its countdown.
void UnlockGreenChest(MergeScene& scene) {
    MergeTilePageLayer* board = scene.GetMergeTilePageLayer();
    // Tile (2,7) is where LaterBoard puts its 503 cell, so this action belongs with that board
    // only. It runs before the scene's transition finishes, and the countdown is therefore already
    // going when the picture is taken.
    board->UnlockBoxItem(board->GetMergeTilePage()->GetItemData(2, 7));
}

// A later board: sources, an open and a counting box, bubbles, cash and energy, a greyed and a sealed item.
std::string LaterBoard() {
    // Cells are split by commas and rows by dashes, and nothing between two commas is an empty
    // tile: seven rows of nine cells. Other code addresses these cells by fixed row and column,
    // counted from 0: (0,4) is the 502 cell, (0,7) the 5004 cell with the extra #3 field, (2,7)
    // the 503 cell and (4,3) the 5001 cell with #1=8. Moving a cell or dropping a comma means
    // changing the taps too.
    return "1002#1=2#b=2:10,5003#1=1,5003#1=2,,502#1=1#a=2:5,,5004#1=3,5004#1=3#3=1,1001#1=4#b=2:16-"
           ",5001#1=2,5001#1=2#2=1,5001#1=3#2=2,,102#1=3,101#1=2,,-"
           "5002#1=1,5002#1=1,,1003#1=1#b=2:10,5005#1=2,5005#1=2#3=1,,503#1=1#a=2:5,-"
           ",,,,,,,,-"
           "5001#1=5,5001#1=6,5001#1=7,5001#1=8,5001#1=9,5001#1=10,,,-"
           ",,,,,,,,-"
           "1#1=1#c=1:5001+3*5002+2*5003+1,,,,,,,,";
}

// The first order's item, on the new player's board (an unlocked cookie tray of level 3 in the corner).
void PlaceReadyItem(merge::MergeData& merge) {
    merge::MergeTilePage& page = merge.GetMergeTilePage();
    // The tile is emptied first so that the new item does not share it with the one the new player
    // starts with. An empty tile skips the removal.
    if (merge::ItemPtr old = page.GetItemData(0, 0)) {
        page.RemoveItem(old);
    }
    merge::ItemFactory factory(merge.Config());
    merge::ItemPtr item = factory.Create(merge::ItemID::BakedDelights, 3);
    // SetItem is given no coordinates, so the item must carry its tile before it is handed to the
    // page.
    item->SetTilePos(0, 0);
    page.SetItem(item);
}

void PutReadyItemInTheBag(merge::MergeData& merge) {
    merge::ItemFactory factory(merge.Config());
    // The same item as PlaceReadyItem makes, but with no tile position, since it goes to the
    // inventory and the board stays as it was. Claiming the order then has to find it in the bag.
    merge.GetInventoryData().AddItem(factory.Create(merge::ItemID::BakedDelights, 3));
}

// The tutorial after its three oven merges: the level-4 oven on (3,4) and the three tiles it fills free.
void TutorialOvenReady(merge::MergeData& merge) {
    merge::MergeTilePage& page = merge.GetMergeTilePage();
    // The first three tiles are the ones left free; (3,4) is cleared as well because the oven is
    // about to take it. Tiles that are already empty are passed over.
    for (auto [row, col] : {std::pair{5, 3}, std::pair{5, 4}, std::pair{4, 4}, std::pair{3, 4}}) {
        if (merge::ItemPtr old = page.GetItemData(row, col)) {
            page.RemoveItem(old);
        }
    }
    merge::ItemFactory factory(merge.Config());
    merge::ItemPtr oven = factory.Create(merge::ItemID::Oven, 4);
    oven->SetTilePos(3, 4);
    page.SetItem(oven);
    // The step matters only in shots with the tutorial flag set. Without it, Build marks the guide
    // finished before this preparation runs.
    merge.GetMergeGuideData().Step = merge::MergeGuideStep::SpawnItem;
}

// The tutorial at the first order, its item made.
void TutorialOrderReady(merge::MergeData& merge) {
    PlaceReadyItem(merge);
    // The item is placed along with the step, so the tutorial opens on an order that can be handed
    // in at once.
    merge.GetMergeGuideData().Step = merge::MergeGuideStep::SubmitOrder101;
}

void ClaimFirstOrder(MergeScene& s) {
    // A missing left UI, a missing panel, an empty order list or a null first order all end in no
    // action. The shot is still taken then, but shows the scene without a claim.
    merge::MergeOrderPanel* panel = s.GetMergeLeftUI() ? s.GetMergeLeftUI()->GetMergeOrderPanel() : nullptr;
    if (panel && !panel->Orders().empty() && panel->Orders().front()) {
        panel->Orders().front()->OnClickOnClaimButton();
    }
}

// Album progress: the album has started and the cash of orders has reached `ranks` ranks of album `album`,
// the popup having shown `shown` of them; `claimed` ranks are claimed.
Prepare AlbumAt(int album, int ranks, int shown, int claimed, int extra) {
    // The numbers are captured by value because the returned function runs later, inside Build,
    // after this call has returned. The album records are touched only then.
    return [=](merge::MergeData& merge) {
        merge::AlbumData& record = merge.GetAlbumData();
        record.Init();
        // Albums are opened one after another until the wanted id is reached; a record already at
        // or past that id opens none.
        while (record.AlbumID() < album) {
            record.OpenNewAlbum();
        }
        auto total = [&record](int rank) { return record.GetTotalCollectNum(rank); };
        // The cash is added in two parts around the sync calls. This first part is what the popup
        // counts as already shown.
        record.AddCash(total(shown));
        // Ranks count from 1, and a claimed count of 0 skips the loop. Each rank is claimed with
        // its own configured reward, and a rank with no row is left out.
        for (int r = 1; r <= claimed; ++r) {
            if (const merge::MergeAlbumBonusCfg* row = record.GetBonusCfg(r)) {
                record.DidClaim(r, row->Reward);
            }
        }
        // Syncing here, after the claims and before the rest of the cash, fixes the point the
        // popup starts from. Syncing after the second AddCash would leave no progress to animate.
        record.SyncProgress();
        record.SyncPicture();
        // For album-ready, AlbumAt(1, 4, 1, 1, 3), the first part brought the total to rank 1, and
        // this adds the distance from rank 1 to rank 4 plus 3. With equal ranks and shown and no
        // extra, as in album-full, it adds nothing.
        record.AddCash(total(ranks) - total(shown) + extra);
    };
}

// Album 1 rank 3 claimed: the bag is open, three items in it.
void BagOpen(merge::MergeData& merge) {
    merge.CheckAlbumData();
    merge::AlbumData& album = merge.GetAlbumData();
    // The cash for three ranks goes in before they are claimed, so the claims below match the
    // progress recorded.
    album.AddCash(album.GetTotalCollectNum(3));
    for (int rank = 1; rank <= 3; ++rank) {
        if (const merge::MergeAlbumBonusCfg* row = album.GetBonusCfg(rank)) {
            album.DidClaim(rank, row->Reward);
        }
    }
    album.SyncProgress();
    album.SyncPicture();
    merge::ItemFactory factory(merge.Config());
    // These use the same cell text as the board string, one cell for each item.
    for (const char* cell : {"5001#1=3", "5003#1=2", "1002#1=1"}) {
        merge.GetInventoryData().AddItem(factory.Create(cell));
    }
}

// The item on (row, col) picked, as by a tap.
Action Pick(int row, int col) {
    // Row and column are copied into the action, which runs long after Pick has returned.
    return [row, col](MergeScene& s) { Tap(s, row, col); };
}

merge::ProgressAlbumAlert* Album(MergeScene& s) {
    // The delayed callbacks below ask for the popup when they fire and test the result, so a popup
    // that is not there means no action.
    return s.GetProgressAlbumAlert();
}

void OpenAlbum(MergeScene& s) {
    s.ShowProgressAlbumAlert();
}

void DrawMerge(GalleryContext& context) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    // The fields follow the order in which Build uses them. An empty board keeps the player's own;
    // prepare changes the records before the scene is built; before runs on the built scene ahead
    // of its transition; after runs on the 20th frame. The default of 90 frames therefore leaves
    // 70 after the action, and shots that follow an animation set their own count.
    struct Shot {
        const char* name;
        std::string board;
        Prepare prepare;
        Action before;
        Action after;
        int frames = kSettleFrames;
        bool tutorial = false;
    };
    const Shot shots[] = {
        {"board-new-player", "", nullptr, nullptr, nullptr},
        {"source-selected", "", nullptr, nullptr, [](MergeScene& s) { Tap(s, 3, 4); }},
        {"drag-over-twin", "", nullptr, nullptr,
         [](MergeScene& s) {
             MergeTilePageLayer* board = s.GetMergeTilePageLayer();
             board->OnTouchBegan(At(s, 5, 3));
             // There is no OnTouchEnded, so the item is still held when the picture is taken. The
             // small offset keeps it from covering its twin exactly.
             board->OnTouchMoved(At(s, 5, 4) + glm::vec2{0.15f, 0.1f});
         }},
        {"tip-board-full", "", nullptr, nullptr,
         [](MergeScene& s) { s.ShowMergeTip(merge::MergeTipType::BoardFull, 3, 4); }, 40},
        {"later-board", LaterBoard(), nullptr, UnlockGreenChest, nullptr},
        {"later-board-tip-at-edge", LaterBoard(), nullptr, UnlockGreenChest,
         [](MergeScene& s) { s.ShowMergeTip(merge::MergeTipType::Locked, 0, 8); }, 40},
        {"order-ready", "", PlaceReadyItem, nullptr, nullptr},
        {"order-item-flight", "", PlaceReadyItem, nullptr, ClaimFirstOrder, 44},
        {"order-cash-flight", "", PlaceReadyItem, nullptr, ClaimFirstOrder, 92},
        {"order-handed-in", "", PlaceReadyItem, nullptr, ClaimFirstOrder, 260},
        {"order-from-bag", "", PutReadyItemInTheBag, nullptr, ClaimFirstOrder, 70},
        {"info-panel-item", LaterBoard(), nullptr, UnlockGreenChest, Pick(4, 3)},
        {"info-panel-bubble", LaterBoard(), nullptr, UnlockGreenChest, Pick(0, 7)},
        {"info-panel-box", LaterBoard(), nullptr, UnlockGreenChest, Pick(0, 4)},
        {"info-panel-unlocking", LaterBoard(), nullptr, UnlockGreenChest, Pick(2, 7)},
        {"info-panel-sold", LaterBoard(), nullptr, UnlockGreenChest,
         [](MergeScene& s) {
             Tap(s, 4, 3);
             // The sale waits 0.4 s after the tap, and the panel is looked up only when the timer
             // fires.
             s.GetWorld().Timers().After(&s, 0.4f, [&s] {
                 if (merge::ItemInfoPanel* panel = s.GetItemInfoPanel()) {
                     panel->SellAction();
                 }
             });
         },
         150},
        {"item-info-chain", "", nullptr, nullptr,
         [](MergeScene& s) {
             s.ShowItemInfoAlert(
                 *merge::MergeConfig::Instance()->GetItemGroupCfg(merge::ItemID::BakedDelights)->GetItemCfg(3));
         },
         60},
        {"item-info-source", "", nullptr, nullptr,
         [](MergeScene& s) {
             s.ShowItemInfoAlert(*merge::MergeConfig::Instance()->GetItemGroupCfg(merge::ItemID::Oven)->GetItemCfg(4));
         },
         60},
        {"item-info-box", "", nullptr, nullptr,
         [](MergeScene& s) {
             s.ShowItemInfoAlert(
                 *merge::MergeConfig::Instance()->GetItemGroupCfg(merge::ItemID::GreenChest)->GetItemCfg(1));
         },
         60},
        {"bubble-reconfirm", LaterBoard(), nullptr, UnlockGreenChest,
         [](MergeScene& s) { s.ShowBubbleReconfirm(s.GetMergeTilePageLayer()->GetMergeTilePage()->GetItemData(0, 7)); },
         60},
        {"inventory", LaterBoard(), BagOpen, UnlockGreenChest, [](MergeScene& s) { s.ShowInventoryAlert(); }, 60},
        {"inventory-slot", LaterBoard(), BagOpen, UnlockGreenChest,
         [](MergeScene& s) {
             // A player with the coins for the slot.
             if (auto user = DataManager::CurrentUser()) {
                 // The coins are added before the alert opens, so the purchase made 0.6 s later
                 // can be paid for.
                 user->CoinData()->Add(5000, true);
             }
             s.ShowInventoryAlert();
             s.GetWorld().Timers().After(&s, 0.6f, [&s] {
                 if (auto* bag =
                         dynamic_cast<merge::InventoryAlert*>(s.GetWorld().FindComponent<merge::InventoryAlert>())) {
                     bag->BuyAction();
                 }
             });
         },
         150},
        {"tutorial-first-merge", "", nullptr, nullptr, nullptr, kSettleFrames, true},
        {"tutorial-oven-tap", "", TutorialOvenReady, nullptr, nullptr, kSettleFrames, true},
        {"tutorial-first-order", "", TutorialOrderReady, nullptr, nullptr, kSettleFrames, true},
        {"tutorial-album-button", "",
         [](merge::MergeData& merge) {
             // AlbumAt returns a function, which is called here at once. It leaves three ranks
             // reached with none shown or claimed.
             AlbumAt(1, 3, 0, 0, 0)(merge);
             merge.GetMergeGuideData().Step = merge::MergeGuideStep::EnterAlbum;
         },
         nullptr, nullptr, kSettleFrames, true},
        {"tutorial-album", "",
         [](merge::MergeData& merge) {
             AlbumAt(1, 3, 0, 0, 0)(merge);
             merge.GetMergeGuideData().Step = merge::MergeGuideStep::EnterAlbum;
         },
         nullptr,
         [](MergeScene& s) {
             // As a player does: once the tutorial has pointed at the album button.
             s.GetWorld().Timers().After(&s, 1.0f, [&s] { s.AlbumButtonAction(); });
         },
         960, true},
        {"album-open", "", AlbumAt(1, 3, 3, 2, 3), nullptr, OpenAlbum, 60},
        {"album-progress", "", AlbumAt(1, 2, 0, 0, 2), nullptr, OpenAlbum, 160},
        {"album-piece", "", AlbumAt(1, 2, 1, 1, 0), nullptr, OpenAlbum, 330},
        {"album-ready", "", AlbumAt(1, 4, 1, 1, 3), nullptr, OpenAlbum, 700},
        {"album-bubble", "", AlbumAt(1, 3, 3, 2, 3), nullptr,
         [](MergeScene& s) {
             OpenAlbum(s);
             s.GetWorld().Timers().After(&s, 0.7f, [&s] {
                 if (auto* a = Album(s)) {
                     // Reward panels are counted from 0 and ranks from 1, so index 4 is rank 5,
                     // beyond the three ranks this shot has reached.
                     a->RewardPanelAction(a->GetRewardPanel(4));
                 }
             });
         },
         110},
        // Rank 4's padlock breaking, 0.15 s into the break; rank 3's reward flaring 0.1 s after its claim's dip.
        {"album-lock-break", "", AlbumAt(1, 3, 3, 2, 3), nullptr,
         [](MergeScene& s) {
             OpenAlbum(s);
             s.GetWorld().Timers().After(&s, 0.7f, [&s] {
                 if (auto* a = Album(s); a && a->GetRewardPanel(3)) {
                     a->GetRewardPanel(3)->PlayUnlockAnimation();
                 }
             });
         },
         88},
        {"album-star-light", "", AlbumAt(1, 3, 3, 2, 3), nullptr,
         [](MergeScene& s) {
             OpenAlbum(s);
             s.GetWorld().Timers().After(&s, 0.7f, [&s] {
                 if (auto* a = Album(s); a && a->GetRewardPanel(2)) {
                     // Index 2 is rank 3, the one rank that AlbumAt(1, 3, 3, 2, 3) leaves reached
                     // but unclaimed. Raising the claimed count to 3 would leave nothing to claim
                     // here.
                     a->GetRewardPanel(2)->ClaimAction();
                 }
             });
         },
         84},
        {"album-full", "", AlbumAt(1, 6, 6, 3, 0), nullptr, OpenAlbum, 60},
        {"album-next", "", AlbumAt(1, 6, 6, 6, 7), nullptr, OpenAlbum, 420},
        {"album-claim-all", "", AlbumAt(2, 7, 7, 3, 0), nullptr,
         [](MergeScene& s) {
             OpenAlbum(s);
             s.GetWorld().Timers().After(&s, 0.7f, [&s] {
                 if (auto* a = Album(s)) {
                     // With seven ranks reached and three claimed in album 2, ranks 4 to 7 are
                     // what is left to hand out.
                     a->ClaimRestRewardAction();
                 }
             });
         },
         150},
        {"album-last-full", "", AlbumAt(12, 8, 8, 8, 5), nullptr, OpenAlbum, 60},
        {"album-gallery", "", AlbumAt(6, 1, 1, 1, 0), nullptr,
         [](MergeScene& s) {
             OpenAlbum(s);
             s.GetWorld().Timers().After(&s, 0.7f, [&s] {
                 if (auto* a = Album(s)) {
                     a->CollectAlbumAction(false);
                 }
             });
         },
         120},
        {"album-gallery-collect", "", AlbumAt(1, 6, 5, 5, 0), nullptr, OpenAlbum, 520},
        {"album-piece-large", "", AlbumAt(1, 2, 2, 2, 0), nullptr,
         [](MergeScene& s) {
             OpenAlbum(s);
             s.GetWorld().Timers().After(&s, 0.7f, [&s] {
                 if (auto* a = Album(s)) {
                     a->PictureButtonAction(1);
                 }
             });
         },
         110},
        {"album-help", "", AlbumAt(1, 1, 1, 1, 0), nullptr,
         [](MergeScene& s) {
             OpenAlbum(s);
             s.GetWorld().Timers().After(&s, 0.7f, [&s] {
                 if (auto* a = Album(s)) {
                     a->HelpAlertAction();
                 }
             });
         },
         150},
    };
    for (const Shot& shot : shots) {
        // Each shot gets a new scene with its own player and merge configuration; the scene's
        // destructor clears the shared configuration again. The references captured here stay
        // valid for the whole ShootScene call.
        auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
            auto scene = std::make_unique<MergeGalleryScene>(textures);
            if (!scene->Build(screen, context.language, shot.board, shot.prepare, shot.before, shot.after,
                              shot.tutorial, error)) {
                // Build has returned false, so the half-built scene is destroyed here and no scene
                // is handed back.
                return nullptr;
            }
            return scene;
        };
        // The first shot that fails ends the run, and the shots after it in the table are not
        // drawn.
        if (!ShootScene(context, screen, "gallery merge", shot.name, shot.frames, build)) {
            return;
        }
    }
}

// Constructing this object is what registers DrawMerge. The name is shared: the race and shop
// galleries register their own functions under "merge" too.
const GalleryRegistrar kMerge("merge", DrawMerge);

}  // namespace
}  // namespace lb::dev
