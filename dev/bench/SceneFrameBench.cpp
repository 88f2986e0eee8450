// Benchmarks of the real game's other scenes at 1920x1080 through the real renderer offscreen, each beside the
// bare GL loop over the very draw lists of its frames:
// - "merge": the merge garden with a full board while a pair merges, a source drops an item into the tile that
//   freed and an order is handed in, its cash flying to the album; then the energy shop and the album opened.
// - "challenges": the magic challenge's map as a won level's flower grows on it, and the treasure vault as its
//   last key flies in and a chest opens.

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "bench/BenchPlayers.h"
#include "bench/DriveChild.h"
#include "bench/GameRun.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "events/challenges/magic/lobby/MCChallengeLayer.h"
#include "events/challenges/treasure/lobby/TCTreasureLayer.h"
#include "framework/scenes/SceneParam.h"
#include "lobby/MainScene.h"
#include "merge/album/ProgressAlbumAlert.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrder.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/AlbumButton.h"
#include "merge/scene/EnergyPanel.h"
#include "merge/scene/MergeHud.h"
#include "merge/shop/MergeClaimAlerts.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kRestSeconds = 1.0;
constexpr double kStepSeconds = 1.0;
constexpr double kFlightSeconds = 2.5;
constexpr int kDragSteps = 8;
constexpr int kEntrySteps = 8;
// A player well into the game, with the merge garden and the magic challenge open.
constexpr int kMergeLevel = 300;
constexpr int kMagicLevel = 120;
constexpr int kMagicPassed = 5;
constexpr double kMagicSeconds = 4.0;
constexpr double kTreasureSeconds = 6.0;
// The album popup's show, with its bar and claim-all backdrop, is over by then.
constexpr double kClaimAllWaitSeconds = 6.0;
constexpr double kKeyFlightShot = 1.5;
constexpr double kChestShot = 4.0;

merge::MergeScene* CurrentMergeScene() {
    Object* canvas = World::Instance().Find(MainScene::kUICanvas, true);
    return canvas ? canvas->Get<merge::MergeScene>() : nullptr;
}

// The claim-all popup, opened for the first time from the album popup of a full album: its animated title is
// built on that first use. From the tap on the album's claim-all button to the first frame that draws it.
void MeasureClaimAllOpening(BenchContext& context, GameRun& run, merge::MergeScene& scene,
                            const std::filesystem::path& picture) {
    const std::string name = "merge_claim_all_open";
    auto user = DataManager::CurrentUser();
    std::shared_ptr<merge::MergeData> data = user ? user->MergeData() : nullptr;
    merge::MergeLeftUI* left = scene.GetMergeLeftUI();
    merge::AlbumButton* button = left ? left->GetAlbumButton() : nullptr;
    if (!data || !button) {
        BenchFail(name, "the merge scene shows no album button");
        return;
    }
    // The album full and its last ranks already shown, so the album popup comes up with its claim-all button.
    merge::AlbumData& album = data->GetAlbumData();
    album.AddCash(album.GetTotalCollectNum(album.MaxRank()));
    album.SyncProgress();
    album.SyncPicture();
    album.DidShowAlbum();
    // The pieces are taken as the album popup takes them when it shows them: the claim-all pays the rest.
    for (int32_t rank = 1; rank <= album.MaxRank(); ++rank) {
        const merge::MergeAlbumBonusCfg* row = album.GetBonusCfg(rank);
        if (row && row->Reward.Type == static_cast<int32_t>(merge::MergeRewardType::MergePicture)) {
            album.DidClaim(rank, row->Reward);
        }
    }
    button->Init();
    const glm::vec2 at = ScreenOf(button->GetObject());
    run.Touch(at, at);
    run.Wait(kClaimAllWaitSeconds);
    merge::ProgressAlbumAlert* albumAlert = scene.GetProgressAlbumAlert();
    Object* container = albumAlert && albumAlert->Container() ? &albumAlert->Container()->GetObject() : nullptr;
    Object* claimAll = container ? container->Find("ClaimAll/ClaimAllButton") : nullptr;
    if (!albumAlert || !albumAlert->IsClaimAllButtonShown() || !claimAll) {
        BenchFail(name, "the full album's popup shows no claim-all button");
        run.CloseEntryPopups();
        return;
    }
    auto shown = [&scene] {
        merge::MergeClaimAllAlert* alert = scene.GetClaimAllAlert();
        return alert && alert->GetObject().ActiveInHierarchy();
    };
    const glm::vec2 tap = ScreenOf(*claimAll);
    Frames open;
    run.Press(tap, tap, &open);
    run.Release(tap, &open);
    for (int i = 0; i < kOpenFrames && !shown(); ++i) {
        run.Step({}, &open);
    }
    const std::size_t first = shown() ? open.whole.size() - 1 : SIZE_MAX;
    while (open.whole.size() < kTapFrame + 1 + kOpenFrames) {
        run.Step({}, &open);
    }
    Frames rest;
    for (int i = 0; i < kOpenFrames; ++i) {
        run.Step({}, &rest);
    }
    run.Shot(picture);
    ReportOpening(context, name, open, first, Median(rest.whole));
    run.CloseEntryPopups();
}

void BenchMerge(BenchContext& context) {
    auto fail = [](const std::string& message) { BenchFail("merge", message); };
    auto folder = FreshBenchFolder("merge");
    GameRun run;
    std::string error;
    if (!run.Start(&error)) {
        fail(error);
        return;
    }
    DataManager::CurrentUser()->SetUnlockedLevelID(kMergeLevel);
    const std::optional<MergeBenchBoard> board = PrepareMergeBoard(&error);
    if (!board) {
        fail("the merge garden could not be set up with a full board and an order: " + error);
        return;
    }
    run.EnterScene(std::make_shared<SceneParamMerge>(MainSource::Room));
    run.Wait(kStepSeconds);
    run.CloseEntryPopups();
    merge::MergeScene* scene = CurrentMergeScene();
    merge::MergeTilePageLayer* layer = scene ? scene->GetMergeTilePageLayer() : nullptr;
    if (!layer || !scene->IsTouchRouted()) {
        fail("the merge scene did not take touches");
        return;
    }
    auto tile = [&](int row, int col) { return ScreenOf(layer->GetTilePositionToWorldPosition(row, col)); };
    run.Shot(folder / "merge-board.png");

    Frames frames = SceneFrames(merge::MergeScene::kBackground);
    run.Wait(kRestSeconds, &frames);
    run.Drag(tile(board->pairFromRow, board->pairFromCol), tile(board->pairToRow, board->pairToCol), kDragSteps,
             &frames);
    run.Wait(kStepSeconds, &frames);
    // A source drops on a tap of the selected source: the first tap selects it.
    const glm::vec2 source = tile(board->sourceRow, board->sourceCol);
    run.Touch(source, source, &frames);
    run.Wait(0.3, &frames);
    run.Touch(source, source, &frames);
    run.Wait(kStepSeconds, &frames);
    merge::MergeLeftUI* left = scene->GetMergeLeftUI();
    merge::MergeOrderPanel* orders = left ? left->GetMergeOrderPanel() : nullptr;
    VTButton* claim = nullptr;
    for (const Handle<merge::MergeOrder>& card : orders ? orders->Orders() : std::vector<Handle<merge::MergeOrder>>{}) {
        if (card && card->OrderData() && card->OrderData()->OrderID == board->orderID) {
            claim = card->ClaimButton();
        }
    }
    if (!claim || !claim->GetObject().ActiveInHierarchy()) {
        fail("order " + std::to_string(board->orderID) + " shows no claim button");
        return;
    }
    const glm::vec2 at = ScreenOf(claim->GetObject());
    run.Touch(at, at, &frames);
    for (double t = 0.0; t < kFlightSeconds; t += kBenchFrame) {
        run.Step({}, &frames);
        if (std::abs(t - 0.5) < kBenchFrame / 2) {
            run.Shot(folder / "merge-cash-flight.png");
        }
    }
    ReportScene(context, "merge", frames, merge::MergeScene::kBackground);
    PrintWorst("merge", frames);
    run.CloseEntryPopups();

    // Its popups: the energy shop from the energy counter, the album from its button; each opened twice, as the
    // second opening finds loaded what the first loaded.
    auto openTwice = [&](const std::string& name, glm::vec2 button) {
        for (const char* time : {"_open", "_reopen"}) {
            MeasureOpening(context, run, name + time, button, folder / (name + time + ".png"));
            run.CloseEntryPopups();
        }
    };
    merge::MergeRightUI* right = scene->GetMergeRightUI();
    if (merge::EnergyPanel* energy = right ? right->GetEnergyPanel() : nullptr) {
        openTwice("merge_energy_shop", ScreenOf(energy->GetObject()));
    } else {
        fail("the merge scene shows no energy counter");
    }
    if (merge::AlbumButton* album = left ? left->GetAlbumButton() : nullptr) {
        openTwice("merge_album", ScreenOf(album->GetObject()));
    } else {
        fail("the merge scene shows no album button");
    }
    MeasureClaimAllOpening(context, run, *scene, folder / "merge_claim_all_open.png");
    std::fprintf(stderr, "merge: pictures in %s\n", folder.c_str());
}

const BenchRegistrar kMerge("merge", BenchMerge);

void BenchChallenges(BenchContext& context) {
    auto fail = [](const std::string& message) { BenchFail("challenges", message); };
    auto folder = FreshBenchFolder("challenges");
    GameRun run;
    std::string error;
    if (!run.Start(&error)) {
        fail(error);
        return;
    }
    auto user = DataManager::CurrentUser();
    user->SetUnlockedLevelID(kMagicLevel);
    if (!PrepareMagicChallenge(kMagicPassed, 1)) {
        fail("no magic challenge record");
        return;
    }
    // Recorded from the first frames after the loading screen: the flower grows as the map shows.
    run.EnterScene(std::make_shared<SceneParamMagicChallenge>(MainSource::Room), 0.0);
    Frames magic = SceneFrames(MCChallengeLayer::kBgPicture);
    for (double t = 0.0; t < kMagicSeconds; t += kBenchFrame) {
        run.Step({}, &magic);
        if (std::abs(t - 1.0) < kBenchFrame / 2) {
            run.Shot(folder / "magic-map.png");
        }
    }
    ReportScene(context, "magic", magic, MCChallengeLayer::kBgPicture);
    PrintWorst("magic", magic);
    run.SkipPlots(kEntrySteps);
    run.CloseEntryPopups();

    if (!PrepareTreasureChallenge()) {
        fail("no treasure challenge record");
        return;
    }
    run.EnterScene(std::make_shared<SceneParamTreasure>(MainSource::Room, nullptr, false), 0.0);
    Frames treasure = SceneFrames(TCTreasureLayer::kBgPicture);
    for (double t = 0.0; t < kTreasureSeconds; t += kBenchFrame) {
        run.Step({}, &treasure);
        if (std::abs(t - kKeyFlightShot) < kBenchFrame / 2) {
            run.Shot(folder / "treasure-key.png");
        } else if (std::abs(t - kChestShot) < kBenchFrame / 2) {
            run.Shot(folder / "treasure-chest.png");
        }
    }
    ReportScene(context, "treasure", treasure, TCTreasureLayer::kBgPicture);
    PrintWorst("treasure", treasure);
    std::fprintf(stderr, "challenges: pictures in %s\n", folder.c_str());
}

const BenchRegistrar kChallenges("challenges", BenchChallenges);

}  // namespace
}  // namespace lb::dev
