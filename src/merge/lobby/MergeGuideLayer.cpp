/*
 * Runs the merge tutorial as a chain of steps whose position is kept in the save's guide data.
 * Start tests the current step, CanContinueGuide skips or waits when it does not fit, and a Guide
 * method then shows text, hand and holes. Events from the board, the orders and the album move the
 * step on and mostly call Start again. _isGuiding means a step is on screen, and the Guide methods
 * refuse to show another until it is cleared. While the scene's own touch is off, the touch
 * methods let through just the tiles the step expects.
 */
#include "merge/lobby/MergeGuideLayer.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/SpriteImage.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "lobby/MainLayer.h"
#include "lobby/MainScene.h"
#include "merge/album/AlbumRewardPanel.h"
#include "merge/album/ProgressAlbumAlert.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrder.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/AlbumButton.h"

namespace lb::merge {

namespace {

// Held as plain numbers because IsLevel compares item ids as int32_t.
constexpr int32_t kOven = static_cast<int32_t>(ItemID::Oven);
constexpr int32_t kBaked = static_cast<int32_t>(ItemID::BakedDelights);

int StepNumber(MergeGuideStep step) {
    return static_cast<int>(step);
}

// The number is not checked here; CanContinueGuide ends the tutorial for one outside 1 to 13.
MergeGuideStep StepOf(int number) {
    return static_cast<MergeGuideStep>(number);
}

// Steps whose show ends only with its own completion event (a merge, a drop).
bool EndsByItsEvent(MergeGuideStep step) {
    // These are positions in the step enum. Inserting a step shifts them, along with the 1 to 13
    // range in CanContinueGuide and the limit of 10 in the two album checks.
    const int n = StepNumber(step);
    return (n >= 2 && n <= 7) || n == 12;
}

bool IsOrderStep(MergeGuideStep step) {
    return step == MergeGuideStep::SubmitOrder101 || step == MergeGuideStep::SubmitRestOrder;
}

}  // namespace

// The overload called decides which scene pointer is set, and with it which steps can run: a layer
// with a lobby shows the first step alone, one with a merge scene shows the rest.
MergeGuideLayer* MergeGuideLayer::Create(std::shared_ptr<MergeData> merge, MainScene& lobby, Object* parent) {
    MergeGuideLayer* layer = BuildLayer<MergeGuideLayer>("MergeGuideLayer", parent);
    if (layer) {
        layer->InitLobby(std::move(merge), lobby);
    }
    return layer;
}

MergeGuideLayer* MergeGuideLayer::Create(std::shared_ptr<MergeData> merge, MergeScene& scene, Object* parent) {
    MergeGuideLayer* layer = BuildLayer<MergeGuideLayer>("MergeGuideLayer", parent);
    if (layer) {
        layer->InitMerge(std::move(merge), scene);
    }
    return layer;
}

void MergeGuideLayer::LoadResources() {
    GuideLayer::LoadResources();
    // The flag remembers a successful load, so repeated calls load the atlas once and
    // UnloadResources releases it just when this layer holds it.
    if (!_tileAtlasLoaded && Assets::HasInstance() && Assets::Instance().Exists(kTileAtlas)) {
        _tileAtlasLoaded = Assets::Instance().Atlases().Load(kTileAtlas);
    }
}

void MergeGuideLayer::UnloadResources() {
    GuideLayer::UnloadResources();
    if (_tileAtlasLoaded && Assets::HasInstance()) {
        Assets::Instance().Atlases().Unload(kTileAtlas);
    }
    _tileAtlasLoaded = false;
}

void MergeGuideLayer::InitLobby(std::shared_ptr<MergeData> merge, MainScene& lobby) {
    GuideLayer::Init();
    _merge = std::move(merge);
    _mainScene = &lobby;
    // The text box, hand and arrow take the size of the lobby's buttons, which shrink on narrow screens.
    if (_container && lobby.GetMainLayer()) {
        _container->SetScale(lobby.GetMainLayer()->MainLayerScale());
    }
    UpdateGuideContentRole(GuideContent::GuideRole::Merge);
    SetSkipButtonShow(true);
    if (VTButton* skip = GetSkipButton()) {
        skip->OnClickedEvent.Add(this, [this] {
            // Skipping passes the lobby step, not the whole tutorial: IsFinished stays false and
            // the merge scene goes on from the first oven merge.
            SetStep(MergeGuideStep::MergeOven1);
            Save();
            ClearMask();
            HiddenHand();
            HiddenGuideContent(false);
            HiddenArrow();
            HiddenShadowLayer(false);
            SetGuiding(false);
            UnloadResources();
            // Raised last, so a listener finds the step saved and the layer already cleared.
            OnDidSkipGuide.Raise();
        });
    }
}

void MergeGuideLayer::InitMerge(std::shared_ptr<MergeData> merge, MergeScene& scene) {
    GuideLayer::Init();
    _merge = std::move(merge);
    _mergeScene = &scene;
    // The board starts closed to touch; the steps below, or Start later, open it where the player
    // has to play freely.
    SetMergeSceneTouch(false);
    HiddenShadowLayer(false);
    HiddenGuideContent(false);
    HiddenHand();
    HiddenArrow();
    if (_container) {
        _container->SetScale(scene.TilePageLayerScale());
    }
    UpdateGuideContentRole(GuideContent::GuideRole::Merge);
    MergeGuideData* data = Data();
    if (!data) {
        return;
    }
    // During these steps the player works on the open board, filling orders or opening the album,
    // so the mask must not cover it.
    if (data->Step == MergeGuideStep::SubmitRestOrder || data->Step == MergeGuideStep::EnterAlbum) {
        SetMergeSceneTouch(true);
        if (_maskLayer) {
            _maskLayer->SetActive(false);
        }
    }
    // Being in the merge scene fulfils the lobby step, even when the click on the lobby button was
    // not recorded.
    if (!data->IsFinished && data->Step == MergeGuideStep::EnterMergeScene) {
        SetStep(MergeGuideStep::MergeOven1);
        Save();
    }
}

MergeGuideData* MergeGuideLayer::Data() const {
    return _merge ? &_merge->GetMergeGuideData() : nullptr;
}

MergeGuideStep MergeGuideLayer::Step() const {
    MergeGuideData* data = Data();
    return data ? data->Step : MergeGuideStep::None;
}

bool MergeGuideLayer::IsFinished() const {
    MergeGuideData* data = Data();
    return !data || data->IsFinished;
}

MergeTilePageLayer* MergeGuideLayer::Board() const {
    return _mergeScene ? _mergeScene->GetMergeTilePageLayer() : nullptr;
}

bool MergeGuideLayer::IsMergeSceneValid() const {
    return _mergeScene && Board() && Board()->GetMergeTilePage();
}

bool MergeGuideLayer::ReadsTouches() const {
    // Requires the scene's own touch to be off, so that the board and the tutorial do not both act
    // on the same finger.
    return _updateInput && _isGuiding && _mergeScene && !_mergeScene->IsTouchEnabled();
}

void MergeGuideLayer::Save() {
    if (_merge) {
        _merge->DataChanged();
    }
}

void MergeGuideLayer::SetGuiding(bool guiding) {
    if (guiding) {
        // Whatever step shows, its touches are read.
        _updateInput = true;
    }
    if (_isGuiding == guiding) {
        return;
    }
    // Raised before the field changes and just on a real change: a listener has to use the
    // argument, since _isGuiding still holds the old value.
    OnGuidingStatusChanged.Raise(guiding);
    _isGuiding = guiding;
}

// Changes the record in memory. Saving, clearing _isGuiding and showing the next step are left to
// the caller.
void MergeGuideLayer::SetStep(MergeGuideStep step) {
    if (MergeGuideData* data = Data()) {
        data->Step = step;
    }
}

void MergeGuideLayer::SetMergeSceneTouch(bool enabled) {
    if (!_mergeScene) {
        return;
    }
    if (enabled) {
        _mergeScene->EnableTouch();
    } else {
        _mergeScene->DisableTouch();
    }
}

void MergeGuideLayer::HideEverything() {
    HiddenShadowLayer(false);
    HiddenGuideContent(false);
    HiddenHand();
    HiddenArrow();
    ClearMask();
}

// Turns on the mask layer alone; the shadow, text, hand and arrow are switched on by the step that
// needs them.
void MergeGuideLayer::ShowEverything() {
    if (_maskLayer) {
        _maskLayer->SetActive(true);
    }
}

// The finished flag goes in before the save, so a later Start returns at once. Giving back the
// touch and dropping the mask matter as much: without them the board would stay closed after the
// last step.
void MergeGuideLayer::Finish() {
    SetGuiding(false);
    if (MergeGuideData* data = Data()) {
        data->IsFinished = true;
        data->TilePos.reset();
    }
    HideEverything();
    Save();
    SetMergeSceneTouch(true);
    if (_maskLayer) {
        _maskLayer->SetActive(false);
    }
    EndGuide();
}

// Board helpers

glm::vec2 MergeGuideLayer::GetTilePosition(int32_t row, int32_t col) const {
    MergeTilePageLayer* board = Board();
    if (!board || !_container) {
        return glm::vec2{0.0f};
    }
    // Goes through world space because the board and the tutorial's container have their own
    // positions and scales.
    return _container->GetObject().WorldToLocal(board->GetTilePositionToWorldPosition(row, col));
}

float MergeGuideLayer::GetTileSize() const {
    // With a layer scale of 0.5 a tile is 0.5 * 1.34 * 100 = 67 units wide. kTileSize stands in
    // when there is no merge scene.
    return _mergeScene ? _mergeScene->TilePageLayerScale() * 1.34f * 100.0f : kTileSize;
}

ItemNode* MergeGuideLayer::GetItemNode(const TilePos& tile) const {
    MergeTilePageLayer* board = Board();
    MergeItemLayer* items = board ? board->GetMergeItemLayer() : nullptr;
    return items ? items->GetItemNode(tile.Row, tile.Col) : nullptr;
}

// The item must match both id and level and be neither locked nor in a bubble. `movable` is passed
// for the tile a drag starts from and also refuses an item that is being dragged already.
bool MergeGuideLayer::IsLevel(const TilePos& tile, int32_t id, int32_t level, bool movable) const {
    MergeTilePageLayer* board = Board();
    if (!board || !board->GetMergeTilePage()) {
        return false;
    }
    ItemPtr item = board->GetMergeTilePage()->GetItemData(tile.Row, tile.Col);
    if (!item || static_cast<int32_t>(item->GetItemID()) != id || item->GetItemLevel() != level || item->IsLocked() ||
        item->IsBubble()) {
        return false;
    }
    // A drop still landing counts: it is the player's by the time a finger reaches it.
    return !movable || item->AnimationStatus() != AnimationStatus::Dragging;
}

// A missing board counts as full, so the spawn and storage steps refuse instead of reading a page
// that is not there.
bool MergeGuideLayer::IsBoardFull() const {
    MergeTilePageLayer* board = Board();
    return !board || !board->GetMergeTilePage() || board->GetMergeTilePage()->IsFull();
}

int32_t MergeGuideLayer::Energy() const {
    return _merge ? _merge->GetEnergyData().RealEnergy() : 0;
}

bool MergeGuideLayer::CanDrop(const TilePos& tile) const {
    MergeTilePageLayer* board = Board();
    if (!board || !board->GetMergeTilePage() || !_merge) {
        return false;
    }
    ItemPtr item = board->GetMergeTilePage()->GetItemData(tile.Row, tile.Col);
    // CanSpawn is asked for the item itself; free tiles and energy are checked separately by the
    // callers.
    return item && !item->IsLocked() && item->CanSpawn(*_merge);
}

bool MergeGuideLayer::CanGetItemFromStorage() const {
    MergeTilePageLayer* board = Board();
    // IsBoardFull is also true without a tile page, which is why the page is used below without a
    // check of its own.
    if (!board || IsBoardFull() || !GetItemNode(_storagePos) || !_merge) {
        return false;
    }
    std::shared_ptr<StorageItemData> storage = board->GetMergeTilePage()->GetStorageItem();
    return storage && storage->CanSpawn(*_merge);
}

// Looks at the eight tiles around the given one for an unlocked automatic source that can spawn.
// OnBoardChanged asks this for the empty tile it found, since such a neighbour could fill the tile
// before the player uses it.
bool MergeGuideLayer::HasAutoSpawnItemAround(const TilePos& tile) const {
    MergeTilePageLayer* board = Board();
    if (!board || !board->GetMergeTilePage() || !_merge) {
        return false;
    }
    for (int32_t dr = -1; dr <= 1; ++dr) {
        for (int32_t dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) {
                continue;
            }
            ItemPtr item = board->GetMergeTilePage()->GetItemData(tile.Row + dr, tile.Col + dc);
            auto* source = dynamic_cast<SourceItemData*>(item.get());
            if (source && !source->IsLocked() && source->IsAuto() && source->CanSpawn(*_merge)) {
                return true;
            }
        }
    }
    return false;
}

// Steps

bool MergeGuideLayer::CheckGuideValid() {
    // Tells whether the saved step fits the board as it stands. It is more than a test: the order
    // steps switch mask and touch here, and the last two steps store a tile in data->TilePos that
    // Start and the Guide methods then use.
    MergeGuideData* data = Data();
    if (!data) {
        return false;
    }
    switch (data->Step) {
        case MergeGuideStep::EnterMergeScene: {
            MainLayer* hud = _mainScene ? _mainScene->GetMainLayer() : nullptr;
            return hud && hud->MergeButton();
        }
        case MergeGuideStep::MergeOven1:
            // The oven steps form a chain of tiles: (5,3) goes onto (5,4) and makes level 2, that
            // goes onto (4,4) for level 3, and that onto (3,4) for level 4, where SpawnItem looks
            // for it. The first tile of each pair must agree with ExpectedStart.
            return IsLevel({5, 3}, kOven, 1, true) && IsLevel({5, 4}, kOven, 1, false);
        case MergeGuideStep::MergeOven2:
            return IsLevel({5, 4}, kOven, 2, true) && IsLevel({4, 4}, kOven, 2, false);
        case MergeGuideStep::MergeOven3:
            return IsLevel({4, 4}, kOven, 3, true) && IsLevel({3, 4}, kOven, 3, false);
        case MergeGuideStep::SpawnItem:
            // Besides the level-4 oven at (3,4), a drop needs an oven able to spawn, a free tile
            // and energy; without one of these the player could tap and get nothing.
            return IsLevel({3, 4}, kOven, 4, false) && CanDrop({3, 4}) && !IsBoardFull() && Energy() > 0;
        case MergeGuideStep::MergeBun1:
            return IsLevel({5, 3}, kBaked, 1, true) && IsLevel({5, 4}, kBaked, 1, false);
        case MergeGuideStep::MergeBun2:
            // The first bun merge leaves its level-2 result on (5,4), which is then dragged onto a
            // second one at (4,3).
            return IsLevel({5, 4}, kBaked, 2, true) && IsLevel({4, 3}, kBaked, 2, false);
        case MergeGuideStep::SubmitOrder101:
        case MergeGuideStep::SubmitRestOrder: {
            MergeOrderPanel* panel = _mergeScene && _mergeScene->GetMergeLeftUI()
                                         ? _mergeScene->GetMergeLeftUI()->GetMergeOrderPanel()
                                         : nullptr;
            // The step relies on a single card being shown, because the front card is the one
            // lifted.
            if (!panel || panel->Orders().size() != 1 || !panel->Orders().front()) {
                return false;
            }
            const int32_t id = panel->Orders().front()->OrderID();
            const bool ready = panel->Orders().front()->IsAllChecked();
            if (data->Step == MergeGuideStep::SubmitOrder101) {
                if (id != 101) {
                    return false;
                }
                if (_maskLayer) {
                    // A complete order gets the mask and a closed board, leaving the card to be
                    // handed in. An incomplete one leaves the board open, so the player can make
                    // what is missing.
                    _maskLayer->SetActive(ready);
                }
                SetMergeSceneTouch(!ready);
                return true;
            }
            // Orders 102 to 104 are played without a mask, whether or not they are ready.
            if (id < 102 || id > 104) {
                return false;
            }
            SetMergeSceneTouch(true);
            if (_maskLayer) {
                _maskLayer->SetActive(false);
            }
            return true;
        }
        case MergeGuideStep::EnterAlbum: {
            if (!_merge) {
                return false;
            }
            AlbumData& album = _merge->GetAlbumData();
            // Rank 3 passes and rank 2 does not, and once reward 3 of album 1 is claimed the step
            // no longer applies.
            return album.AlbumID() <= 1 && album.CurrentRank() > 2 && !album.HasClaimedReward(1, 3);
        }
        case MergeGuideStep::GetItemFromStorage: {
            MergeTilePageLayer* board = Board();
            if (!board || !board->GetMergeTilePage() || !_merge || IsBoardFull()) {
                return false;
            }
            std::shared_ptr<StorageItemData> storage = board->GetMergeTilePage()->GetStorageItem();
            // The storage must be able to give something out and hold at least one item before its
            // last one is looked at.
            if (!storage || !storage->CanSpawn(*_merge) || !storage->HoldItems() || storage->HoldItems()->empty()) {
                return false;
            }
            ItemPtr last = storage->GetLastStorageItem(*_merge);
            // The level-4 oven is wanted because the next step merges it with another of the same
            // level.
            return last && last->GetItemID() == ItemID::Oven && last->GetItemLevel() == 4;
        }
        case MergeGuideStep::MergeOven4: {
            MergeTilePageLayer* board = Board();
            if (!board || !board->GetMergeTilePage()) {
                return false;
            }
            std::vector<TilePos> ovens;
            for (const auto& [key, item] : board->GetMergeTilePage()->ItemDatas()) {
                if (item && !item->IsLocked() && !item->IsBubble() && item->GetItemType() == ItemType::Source &&
                    item->GetItemID() == ItemID::Oven && item->GetItemLevel() == 4) {
                    ovens.emplace_back(item->Row(), item->Col());
                }
            }
            // A merge needs two level-4 ovens, counted without locked ones and those in bubbles.
            if (ovens.size() < 2) {
                return false;
            }
            // A remembered tile that no longer holds a level-4 oven is picked again.
            const bool remembered = data->TilePos && IsLevel(*data->TilePos, kOven, 4, false);
            if (!remembered) {
                // The second oven found becomes the start of the drag; BuildOven4Pos looks for a
                // different one as the target.
                data->TilePos = ovens[1];
            }
            return true;
        }
        case MergeGuideStep::SpawnChocolate: {
            MergeTilePageLayer* board = Board();
            if (!board || !board->GetMergeTilePage()) {
                return false;
            }
            for (const auto& [key, item] : board->GetMergeTilePage()->ItemDatas()) {
                if (item && !item->IsLocked() && item->GetItemID() == ItemID::Oven && item->GetItemLevel() == 5 &&
                    _merge && item->CanSpawn(*_merge)) {
                    // The first level-5 oven able to spawn replaces the remembered tile. When none
                    // is found the old tile stays and is tested below.
                    data->TilePos = TilePos(item->Row(), item->Col());
                    break;
                }
            }
            return data->TilePos && IsLevel(*data->TilePos, kOven, 5, false) && CanDrop(*data->TilePos) &&
                   !IsBoardFull() && Energy() > 0;
        }
        default:
            return false;
    }
}

// Returns true when the current step can be shown. Otherwise it waits (false, step unchanged),
// ends the tutorial, or moves the step on and runs Start again for the new one.
bool MergeGuideLayer::CanContinueGuide() {
    MergeGuideData* data = Data();
    if (!data) {
        return false;
    }
    if (_mainScene) {
        // The lobby shows the first step only; without its button the layer ends itself.
        if (data->Step != MergeGuideStep::EnterMergeScene) {
            return false;
        }
        if (!CheckGuideValid()) {
            EndGuide();
            return false;
        }
        return true;
    }
    if (CheckGuideValid()) {
        return true;
    }
    const MergeGuideStep step = data->Step;
    const int n = StepNumber(step);
    if (n < 1 || n > 13) {
        // A step this version does not know ends the tutorial rather than looping through numbers.
        Finish();
        return false;
    }
    switch (step) {
        case MergeGuideStep::SubmitOrder101:
        case MergeGuideStep::SubmitRestOrder: {
            if (!IsMergeSceneValid()) {
                return false;
            }
            MergeOrderPanel* panel =
                _mergeScene->GetMergeLeftUI() ? _mergeScene->GetMergeLeftUI()->GetMergeOrderPanel() : nullptr;
            // With no card, or more than one, there is no single order to point at, so the
            // tutorial goes on to the album.
            if (!panel || panel->Orders().size() != 1 || !panel->Orders().front()) {
                SetStep(MergeGuideStep::EnterAlbum);
            } else if (_merge && _merge->GetAlbumData().HasClaimedReward(1, 3)) {
                SetStep(MergeGuideStep::GetItemFromStorage);
            } else {
                // The card shown decides, whether or not one is lifted.
                const int32_t id = panel->Orders().front()->OrderID();
                // The card belongs to the tutorial but not to this step, for example order 102
                // while the step is still SubmitOrder101. The board opens and the step stays;
                // handing in that order moves it on through OnDidSubmitOrder.
                if (id >= 101 && id <= 104) {
                    if (_maskLayer) {
                        _maskLayer->SetActive(false);
                    }
                    SetMergeSceneTouch(true);
                    return false;
                }
                SetStep(MergeGuideStep::EnterAlbum);
                SetMergeSceneTouch(true);
            }
            break;
        }
        case MergeGuideStep::EnterAlbum: {
            if (!IsMergeSceneValid() || !_merge) {
                return false;
            }
            AlbumData& album = _merge->GetAlbumData();
            // A later album or a claimed reward means the album step has nothing left to teach.
            // Otherwise it waits with the board open, so the player can still raise the rank.
            if (album.AlbumID() > 1 || album.HasClaimedReward(1, 3)) {
                SetStep(MergeGuideStep::GetItemFromStorage);
                break;
            }
            SetMergeSceneTouch(true);
            return false;
        }
        case MergeGuideStep::GetItemFromStorage: {
            MergeTilePageLayer* board = Board();
            std::shared_ptr<StorageItemData> storage =
                board && board->GetMergeTilePage() ? board->GetMergeTilePage()->GetStorageItem() : nullptr;
            if (!storage || !_merge) {
                return false;
            }
            ItemPtr last =
                storage->HoldItems() && !storage->HoldItems()->empty() ? storage->GetLastStorageItem(*_merge) : nullptr;
            // Without a level-4 oven as the storage's last item there is nothing to fetch, and the
            // oven merge is tried with what lies on the board.
            if (!last || last->GetItemID() != ItemID::Oven || last->GetItemLevel() != 4) {
                SetStep(MergeGuideStep::MergeOven4);
                Save();
                break;
            }
            // A full board leaves no tile for the stored oven, so the player gets the touch back
            // to make room while the step waits.
            if (IsBoardFull()) {
                SetMergeSceneTouch(true);
            }
            return false;
        }
        // This is the last step, so when it cannot be shown the tutorial ends instead of moving
        // on.
        case MergeGuideStep::SpawnChocolate:
            Finish();
            return false;
        default:
            // A step that does not fit is passed over by number. Several in a row can be skipped
            // this way, since Start tests the next one and may come back here.
            SetStep(StepOf(n + 1));
            Save();
            break;
    }
    // The inner Start shows the new step. When it returns true, the outer Start goes on to its own
    // switch with that same step, where _isGuiding keeps the Guide method from showing it twice.
    return Start();
}

// May be called after whatever event. True means the current step was accepted or is on screen
// already, not that something new was shown; the storage step, for one, can be accepted and show
// nothing.
bool MergeGuideLayer::Start() {
    MergeGuideData* data = Data();
    if (!data) {
        return false;
    }
    if (data->IsFinished) {
        // Without this the board would stay closed for a player who has finished, because
        // InitMerge turns the touch off.
        SetMergeSceneTouch(true);
        return false;
    }
    // A step on screen that ends by its own event is not checked again before that event; nor is the album
    // while it is open under the tutorial's hand, whose claim and close move the steps on.
    if ((_isGuiding && EndsByItsEvent(data->Step)) || _onAlbum) {
        return true;
    }
    if (!CanContinueGuide()) {
        return false;
    }
    switch (data->Step) {
        case MergeGuideStep::EnterMergeScene:
            GuideEnterMergeScene();
            break;
        case MergeGuideStep::MergeOven1:
        // Both merges drag from (5,3) to (5,4), so they share one tile list.
        case MergeGuideStep::MergeBun1:
            GuideMergeItem(_oven1Pos);
            break;
        case MergeGuideStep::MergeOven2:
            GuideMergeItem(_oven2Pos);
            break;
        case MergeGuideStep::MergeOven3:
            GuideMergeItem(_oven3Pos);
            break;
        case MergeGuideStep::MergeBun2:
            GuideMergeItem(_bun2Pos);
            break;
        case MergeGuideStep::SpawnItem:
            GuideSpawnItem(_spawnPos);
            break;
        case MergeGuideStep::SubmitOrder101:
        case MergeGuideStep::SubmitRestOrder:
            GuideSubmitOrder();
            break;
        case MergeGuideStep::EnterAlbum:
            GuideEnterAlbum();
            break;
        case MergeGuideStep::GetItemFromStorage:
            if (CanGetItemFromStorage()) {
                GuideStorage();
            }
            break;
        case MergeGuideStep::MergeOven4:
            if (data->TilePos && Board()) {
                // Built each time, since the two ovens can lie anywhere. With no second oven the
                // list stays empty and GuideMergeItem returns without showing anything.
                BuildOven4Pos();
                GuideMergeItem(_oven4Pos);
            }
            break;
        case MergeGuideStep::SpawnChocolate:
            if (data->TilePos) {
                GuideSpawnItem({*data->TilePos});
            }
            break;
        default:
            break;
    }
    return true;
}

void MergeGuideLayer::BuildOven4Pos() {
    // Cleared before the checks, so that an early return leaves no tiles of an earlier pair for
    // ExpectedStart and MergePair to read.
    _oven4Pos.clear();
    MergeGuideData* data = Data();
    MergeTilePageLayer* board = Board();
    if (!data || !data->TilePos || !board || !board->GetMergeTilePage()) {
        return;
    }
    const TilePos from = *data->TilePos;
    std::optional<TilePos> target;
    for (const auto& [key, item] : board->GetMergeTilePage()->ItemDatas()) {
        // Takes the first other unlocked level-4 oven in the page's own order, not the nearest
        // one.
        if (item && !item->IsLocked() && item->GetItemID() == ItemID::Oven && item->GetItemLevel() == 4 &&
            (item->Row() != from.Row || item->Col() != from.Col)) {
            target = TilePos(item->Row(), item->Col());
            break;
        }
    }
    if (!target) {
        return;
    }
    // The order of the list matters: the drag starts at entry 0 and ends at entry 1, for the hand
    // and for the touch checks alike. The loop adds the rest of the rectangle between them as
    // holes. From (2,1) to (3,3) it appends (2,2), (2,3), (3,1) and (3,2), six tiles in total.
    _oven4Pos = {from, *target};
    for (int r = std::min(from.Row, target->Row); r <= std::max(from.Row, target->Row); ++r) {
        for (int c = std::min(from.Col, target->Col); c <= std::max(from.Col, target->Col); ++c) {
            if ((r == from.Row && c == from.Col) || (r == target->Row && c == target->Col)) {
                continue;
            }
            _oven4Pos.emplace_back(r, c);
        }
    }
}

void MergeGuideLayer::ShowText(const char* key, glm::vec2 at) {
    // The text is placed and filled before it is shown, so the previous step's words do not appear
    // first.
    if (GuideContent* content = GetGuideContent()) {
        content->GetObject().SetLocalPosition2D(at);
        content->UpdateContent(key, false, LocalizedFileTag::MergeGuide);
    }
    ShowGuideContent(false);
}

void MergeGuideLayer::GuideEnterMergeScene() {
    if (_isGuiding) {
        return;
    }
    SetGuiding(true);
    ShowShadowLayer(false);
    ShowText("Merge.Guide_1", {0.0f, kLobbyTextY});
    MaskMergeButton();
}

void MergeGuideLayer::MaskMergeButton() {
    MainLayer* hud = _mainScene ? _mainScene->GetMainLayer() : nullptr;
    VTButton* button = hud ? hud->MergeButton() : nullptr;
    // With no button to point at, the lobby part ends at once rather than leaving the shadow over
    // the lobby.
    if (!button) {
        EndGuide();
        return;
    }
    _mergeButton = button;
    LiftControl(button->GetObject());
    if (GuideHand* hand = GetGuideHand()) {
        // The last sibling is drawn on top, so the lifted button does not cover the hand.
        hand->GetObject().SetAsLastSibling();
    }
    PointArrowAt(button->GetObject(), {0.0f, button->Height() * 0.5f + 20.0f});
}

void MergeGuideLayer::OnDidClickOnMergeButton() {
    MergeGuideData* data = Data();
    // A later click finds another step and changes nothing, so the button can report each click.
    if (!data || data->Step != MergeGuideStep::EnterMergeScene) {
        return;
    }
    SetGuiding(false);
    // Saved with the new step, so the merge scene's own tutorial layer starts at the first oven
    // merge.
    SetStep(MergeGuideStep::MergeOven1);
    Save();
}

void MergeGuideLayer::GuideMergeItem(const std::vector<TilePos>& tiles) {
    MergeGuideData* data = Data();
    // Checked before anything on screen changes, because the hand at the end reads tiles[0] and
    // tiles[1].
    if (!data || _isGuiding || tiles.size() < 2) {
        return;
    }
    SetGuiding(true);
    // Drops the holes of the previous step; AddMaskTiles below adds to whatever is there.
    ClearMask();
    ShowEverything();
    // The board no longer reads the finger itself. The drag goes through OnTouchBegan and
    // OnTouchEnded, which accept just the pair of this step.
    SetMergeSceneTouch(false);
    HiddenArrow();
    switch (data->Step) {
        case MergeGuideStep::MergeOven1:
            ShowShadowLayer(false);
            ShowText("Merge.Guide_2", {0.0f, kTextMergeY});
            AddMaskTiles(tiles);
            break;
        case MergeGuideStep::MergeOven2:
            ShowShadowLayer(false);
            ShowText("Merge.Guide_3", {0.0f, kTextMergeY});
            AddMaskTiles(tiles);
            break;
        case MergeGuideStep::MergeOven4:
            ShowShadowLayer(false);
            ShowText("Merge.Guide_7", {0.0f, kTextLateY});
            AddMaskTiles(tiles);
            break;
        case MergeGuideStep::MergeOven3:
            HiddenGuideContent(false);
            ShowShadowLayer(true);
            AddMaskTiles(tiles);
            break;
        default:
            // The buns: the hand alone, over the open board.
            HiddenGuideContent(false);
            HiddenShadowLayer(false);
            break;
    }
    ShowHandMove(GetTilePosition(tiles[0].Row, tiles[0].Col), GetTilePosition(tiles[1].Row, tiles[1].Col));
}

void MergeGuideLayer::GuideSpawnItem(const std::vector<TilePos>& tiles) {
    MergeGuideData* data = Data();
    if (!data || _isGuiding || tiles.empty()) {
        return;
    }
    SetGuiding(true);
    ClearMask();
    SetMergeSceneTouch(false);
    ShowEverything();
    ShowShadowLayer(false);
    HiddenArrow();
    if (data->Step == MergeGuideStep::SpawnItem) {
        ShowText("Merge.Guide_4", kSpawnTextAt);
        // The hand taps the second tile when the list has more than one. The chocolate step passes
        // a single tile, but takes the other branch and uses the remembered tile.
        const TilePos& at = tiles.size() > 1 ? tiles[1] : tiles[0];
        ShowHandDoubleClick(GetTilePosition(at.Row, at.Col));
    } else if (data->TilePos && Board() && Board()->GetMergeTilePage()) {
        ItemPtr item = Board()->GetMergeTilePage()->GetItemData(data->TilePos->Row, data->TilePos->Col);
        if (auto* source = dynamic_cast<SourceItemData*>(item.get())) {
            // Set before the hand appears, so the flag is in place when the player's tap makes the
            // oven drop.
            source->ForceSpawnSecProduct = true;
            ShowText("Merge.Guide_8", {0.0f, kTextLateY});
            ShowHandDoubleClick(GetTilePosition(data->TilePos->Row, data->TilePos->Col));
        }
    }
    AddMaskTiles(tiles);
}

void MergeGuideLayer::GuideSubmitOrder() {
    MergeOrderPanel* panel =
        _mergeScene && _mergeScene->GetMergeLeftUI() ? _mergeScene->GetMergeLeftUI()->GetMergeOrderPanel() : nullptr;
    MergeOrder* card = panel && !panel->Orders().empty() ? panel->Orders().front().Get() : nullptr;
    if (!card) {
        return;
    }
    // Tested before _isGuiding on purpose of order: a card that was lifted and is no longer
    // complete goes back even while the step is on screen.
    if (!card->IsAllChecked()) {
        // Waits for the order panel to say that it can be handed in.
        PutBackCard();
        return;
    }
    if (_isGuiding) {
        return;
    }
    SetGuiding(true);
    ClearMask();
    // The later orders get the lifted card and the hand alone. Order 101 also gets the mask, the
    // shadow, a text and a closed board.
    if (Step() == MergeGuideStep::SubmitRestOrder) {
        HiddenShadowLayer(false);
        HiddenGuideContent(false);
        HiddenArrow();
    } else {
        ShowEverything();
        ShowShadowLayer(false);
        SetMergeSceneTouch(false);
        HiddenArrow();
        ShowText("Merge.Guide_5", {0.0f, kTextOrderY});
    }
    // Remembered so that PutBackCard can undo the lift and OnBoardChanged can see whether the card
    // is still complete.
    _submitOrder = card;
    LiftControl(card->GetObject());
    if (GuideHand* hand = GetGuideHand()) {
        hand->GetObject().SetAsLastSibling();
    }
    if (VTButton* claim = card->ClaimButton()) {
        ShowHandClick(InContainer(claim->GetObject()));
    }
}

void MergeGuideLayer::PutBackCard() {
    // The lobby button and the album's buttons are lifted by the same means, so the lift is undone
    // here just when a card is the thing lifted.
    if (_submitOrder) {
        PutBackControl();
    }
    _submitOrder = Handle<MergeOrder>();
}

void MergeGuideLayer::ClearGuideSubmitOrder() {
    PutBackCard();
    HideEverything();
}

void MergeGuideLayer::GuideEnterAlbum() {
    AlbumButton* album =
        _mergeScene && _mergeScene->GetMergeLeftUI() ? _mergeScene->GetMergeLeftUI()->GetAlbumButton() : nullptr;
    if (!album || _isGuiding) {
        return;
    }
    SetGuiding(true);
    ClearMask();
    // The board stays open and no mask is shown: the arrow is a hint, and the player may go on
    // playing before opening the album.
    SetMergeSceneTouch(true);
    HideEverything();
    PointArrowAtAlbum(*album);
}

void MergeGuideLayer::PointArrowAtAlbum(const AlbumButton& album) {
    // The arrow points down at the button from above. The album stands at the top of the screen, where an arrow
    // above it would be cut off by the screen's edge; below it lie its bar and the coin counter, so the arrow then
    // points at the book from its right, in the gap before the board, its head below the badge.
    const float gap = album.Height() * 0.5f + 10.0f;
    if (!_container || ArrowTopOnScreen(InContainer(album.GetObject()) + glm::vec2(0.0f, gap))) {
        ShowArrow(InContainer(album.GetObject()) + glm::vec2(0.0f, gap), 0.0f);
        return;
    }
    const Object* icon = album.GetObject().Find("AlbumIcon");
    const Object& book = icon ? *icon : album.GetObject();
    const Rect rect = book.LocalRect();
    const Object& container = _container->GetObject();
    // Two edge points of the book, its right middle and its bottom middle, are taken into the
    // container's space, so the arrow follows the book's real size on screen.
    const glm::vec2 right = container.WorldToLocal(book.LocalToWorld({rect.max.x, rect.Center().y}));
    const glm::vec2 bottom = container.WorldToLocal(book.LocalToWorld({rect.Center().x, rect.min.y}));
    const float amplitude = GetGuideArrow() ? GetGuideArrow()->Amplitude() : 0.0f;
    // The tip at its nearest touches the book's cover (its picture leaves a tenth of the box clear on each side), a
    // quarter of the way down from its middle.
    const float margin = (right.x - bottom.x) * 0.2f;
    // For a book 100 by 100 and an amplitude of 10, right.x - bottom.x is 50 and the margin 10.
    // The tip then lies 10 - 10 = 0 beside the right edge and 50 * 0.25 = 12.5 below its middle.
    const glm::vec2 tip = right + glm::vec2(amplitude - margin, (bottom.y - right.y) * 0.25f);
    ShowArrow(tip, -90.0f);
}

bool MergeGuideLayer::ArrowTopOnScreen(glm::vec2 tip) const {
    const GuideArrow* arrow = GetGuideArrow();
    const Object* image = arrow ? arrow->GetObject().Find("Image") : nullptr;
    if (!_container || !image) {
        // When nothing can be measured, the usual arrow from above is kept.
        return true;
    }
    // The tip at the top of its bob, and the arrow's length above it.
    const glm::vec2 top = tip + glm::vec2(0.0f, image->Size().y + arrow->Amplitude());
    const glm::vec2 onScreen = GetWorld().Screen().WorldToScreen(_container->GetObject().LocalToWorld(top));
    return onScreen.y >= 0.0f;  // screen pixels run down from the top
}

void MergeGuideLayer::GuideStorage() {
    // Start calls this after CanGetItemFromStorage, so the storage tile shown here is one that can
    // be tapped right away.
    if (!Board() || _isGuiding) {
        return;
    }
    SetGuiding(true);
    ShowEverything();
    SetMergeSceneTouch(false);
    HiddenArrow();
    ShowShadowLayer(false);
    ShowText("Merge.Guide_6", {0.0f, 0.0f});
    ShowHandDoubleClick(GetTilePosition(_storagePos.Row, _storagePos.Col));
    if (GuideHand* hand = GetGuideHand()) {
        hand->GetObject().SetAsLastSibling();
    }
    AddMaskTiles({_storagePos});
}

// Events

void MergeGuideLayer::OnDidMergeItem(const ItemData* item) {
    // The step decides what happens, not the kind of item merged; merges made during other steps
    // fall to the default and change nothing.
    MergeGuideData* data = Data();
    if (!item || !data || data->IsFinished) {
        return;
    }
    switch (data->Step) {
        case MergeGuideStep::MergeOven1:
        case MergeGuideStep::MergeOven2:
        case MergeGuideStep::MergeOven3:
        case MergeGuideStep::MergeBun1:
            // The merges up to the first bun follow one another in the enum, so the next number is
            // the next step.
            SetStep(StepOf(StepNumber(data->Step) + 1));
            break;
        case MergeGuideStep::MergeBun2:
            SetStep(MergeGuideStep::SubmitOrder101);
            break;
        case MergeGuideStep::MergeOven4:
            // The merged oven's tile is kept, because the next step asks the player to tap exactly
            // this oven.
            data->TilePos = TilePos(item->Row(), item->Col());
            SetStep(MergeGuideStep::SpawnChocolate);
            break;
        default:
            return;
    }
    // Must come before Start: while _isGuiding is set, Start takes a step that ends by its own
    // event as still running and returns.
    SetGuiding(false);
    HideEverything();
    Save();
    Start();
}

void MergeGuideLayer::OnDidSpawnItem(const ItemData* item) {
    MergeGuideData* data = Data();
    if (!item || !data || data->IsFinished) {
        return;
    }
    switch (data->Step) {
        case MergeGuideStep::SpawnItem:
            // An oven that has run dry moves the tutorial on too, or the player would be stuck tapping it.
            if (IsBoardFull() || Energy() <= 0 || !CanDrop({3, 4})) {
                SetGuiding(false);
                HideEverything();
                SetStep(MergeGuideStep::MergeBun1);
                Save();
                Start();
            }
            break;
        case MergeGuideStep::GetItemFromStorage:
            // The tile where the stored item landed becomes the start of the coming drag, provided
            // CheckGuideValid finds a level-4 oven there.
            data->TilePos = TilePos(item->Row(), item->Col());
            SetStep(MergeGuideStep::MergeOven4);
            SetGuiding(false);
            HideEverything();
            Start();
            Save();
            break;
        case MergeGuideStep::MergeOven4:
            data->TilePos = TilePos(item->Row(), item->Col());
            SetGuiding(false);
            // A level-5 item means the merge has been done, so the step moves on. For another
            // level the step stays, and CheckGuideValid tests the tile stored above and picks
            // another if it does not fit.
            if (item->GetItemLevel() == 5) {
                HideEverything();
                SetStep(MergeGuideStep::SpawnChocolate);
            }
            Save();
            Start();
            break;
        case MergeGuideStep::SpawnChocolate:
            // The first drop after the last hint ends the tutorial, whatever item it was.
            Finish();
            break;
        default:
            break;
    }
}

void MergeGuideLayer::OnDidGetStorageItem() {
    // OnDidSpawnItem moves the same step on. Whichever of the two events comes first does the
    // work, and the other then finds a different step. No tile is known here, so CheckGuideValid
    // has to choose one.
    if (Step() != MergeGuideStep::GetItemFromStorage) {
        return;
    }
    SetGuiding(false);
    SetStep(MergeGuideStep::MergeOven4);
    Save();
    HideEverything();
    Start();
}

void MergeGuideLayer::OnBoardChanged() {
    MergeGuideData* data = Data();
    if (!data || data->IsFinished || !IsMergeSceneValid()) {
        return;
    }
    const MergeGuideStep step = data->Step;
    if (IsOrderStep(step)) {
        // With no card lifted there is nothing to correct; OnDidOrderCanSubmit brings the card
        // once it is complete.
        if (!_submitOrder) {
            return;
        }
        if (!_submitOrder->IsAllChecked()) {
            // The player used up an item the order needs. The card goes back and _isGuiding is
            // cleared, so the step can be shown again when the order is complete once more.
            ClearGuideSubmitOrder();
            SetGuiding(false);
            return;
        }
        Start();
        return;
    }
    // A merge or drop on screen is moved on by its own event; testing it halfway through the
    // change could skip it.
    if (_isGuiding && EndsByItsEvent(step)) {
        return;
    }
    if (step == MergeGuideStep::GetItemFromStorage || step == MergeGuideStep::SpawnChocolate) {
        MergeTilePageLayer* board = Board();
        const std::optional<TilePos> empty = board->GetEmptyPos();
        // The step counts as stuck when no tile is free, when an automatic source beside the free
        // tile could fill it, or when the step no longer fits the board. The board pointer needs
        // no check, as IsMergeSceneValid has passed.
        const bool stuck = !empty || HasAutoSpawnItemAround(*empty) || !CheckGuideValid();
        if (!stuck) {
            return;
        }
        SetGuiding(false);
        if (step == MergeGuideStep::GetItemFromStorage) {
            SetStep(MergeGuideStep::MergeOven4);
            Save();
            HideEverything();
            Start();
        } else {
            // The step is put past the last hint before Finish saves the record.
            SetStep(StepOf(StepNumber(step) + 1));
            Finish();
        }
        return;
    }
    Start();
}

void MergeGuideLayer::OnDidOrderCanSubmit() {
    if (IsOrderStep(Step())) {
        Start();
    }
}

void MergeGuideLayer::OnDidSubmitOrder() {
    MergeGuideData* data = Data();
    if (!data || !IsOrderStep(data->Step)) {
        return;
    }
    SetGuiding(false);
    SetMergeSceneTouch(true);
    if (_maskLayer) {
        _maskLayer->SetActive(false);
    }
    ClearGuideSubmitOrder();
    // Moves from the first order to the later ones, and stays on that step for each of them.
    // Nothing is shown here: the next card comes through OnDidOrderCanSubmit, and the album's rank
    // ends the order steps.
    if (data->Step == MergeGuideStep::SubmitOrder101) {
        SetStep(MergeGuideStep::SubmitRestOrder);
        Save();
    }
}

void MergeGuideLayer::OnAlbumReachNextRank(int32_t album, int32_t rank) {
    MergeGuideData* data = Data();
    // The album under the tutorial's hand moves the steps itself.
    if (!data || data->IsFinished || !_merge || StepNumber(data->Step) > 10 || _onAlbum) {
        return;
    }
    const bool claimed = _merge->GetAlbumData().HasClaimedReward(1, 3);
    // Kept so that the end of the method can tell whether the step moved.
    const MergeGuideStep before = data->Step;
    if (IsOrderStep(data->Step)) {
        if (claimed) {
            SetStep(MergeGuideStep::GetItemFromStorage);
        } else if (rank >= 3) {
            SetGuiding(false);
            SetStep(MergeGuideStep::EnterAlbum);
        } else {
            return;
        }
    } else if (data->Step == MergeGuideStep::EnterAlbum) {
        if (claimed) {
            SetStep(MergeGuideStep::GetItemFromStorage);
        } else if (rank > 2) {
            SetStep(MergeGuideStep::EnterAlbum);
        } else {
            if (_isGuiding) {
                HideEverything();
                SetGuiding(false);
            }
            return;
        }
    } else {
        return;
    }
    // The album step is shown again even when it did not change, which brings its arrow back after
    // the new rank.
    if (before != data->Step || data->Step == MergeGuideStep::EnterAlbum) {
        Save();
        PutBackCard();
        HideEverything();
        // Cleared before Start, because GuideEnterAlbum returns while a step is on screen.
        SetGuiding(false);
        Start();
    }
}

void MergeGuideLayer::OnAlbumAlertDismissed() {
    // Skipped when OnDidExitAlbum has already cleaned up; then just the common part below runs.
    if (_onAlbum) {
        // Closed another way than by the guided close button.
        PutBackControl();
        SetSwallowUI(false);
        // Start returns at once while this is set, so it has to be cleared before the call at the
        // end.
        _onAlbum = false;
        _album = Handle<ProgressAlbumAlert>();
        _panel = Handle<AlbumRewardPanel>();
        if (_container && _mergeScene) {
            _container->SetScale(_mergeScene->TilePageLayerScale());
        }
        HideEverything();
    }
    SetMergeSceneTouch(true);
    if (_maskLayer) {
        _maskLayer->SetActive(false);
    }
    SetGuiding(false);
    Start();
}

AlbumRewardPanel* MergeGuideLayer::GuidedPanel() const {
    return _panel.Get();
}

bool MergeGuideLayer::IsAlbumGuideDue() const {
    MergeGuideData* data = Data();
    if (!data || data->IsFinished || !_merge || StepNumber(data->Step) > 10) {
        return false;
    }
    AlbumData& album = _merge->GetAlbumData();
    // Does not ask which step is current beyond the limit above, so an album opened during the
    // order steps is guided too once the reward waits.
    return album.AlbumID() <= 1 && album.CurrentRank() >= 3 && !album.HasClaimedReward(1, 3);
}

void MergeGuideLayer::SetSwallowUI(bool swallow) {
    if (_shadow) {
        // As a raycast target the shadow's image takes the touches itself, and the controls behind
        // it do not get them.
        _shadow->Image().SetRaycastTarget(swallow);
    }
}

void MergeGuideLayer::OnDidEnterAlbum(ProgressAlbumAlert* alert) {
    if (!alert || !IsAlbumGuideDue()) {
        return;
    }
    if (_container && alert->Container()) {
        // The hand and the lifted buttons take the popup's scale while it is open; the board's
        // scale is set again when it closes.
        _container->SetScale(alert->AlertContainerScale());
    }
    // Back key and outside tap are turned off for this popup, so that the player claims the reward
    // before leaving.
    alert->AlertOptions().KeyBackCloseAlert = false;
    alert->AlertOptions().TouchOutsideClose = false;
    SetStep(MergeGuideStep::EnterAlbum);
    // A card still lifted from an order step goes back before the album's own button is lifted.
    PutBackCard();
    _album = alert;
    _onAlbum = true;
    SetGuiding(true);
    ShowEverything();
    HiddenShadowLayer(true);
    HiddenGuideContent(false);
    SetMergeSceneTouch(false);
    HiddenHand();
    HiddenArrow();
    // Swallowing starts now, although the claim button is lifted later in OnAlbumAnimationDone, so
    // taps during the opening animation do not go astray.
    SetSwallowUI(true);
}

void MergeGuideLayer::OnAlbumAnimationDone(ProgressAlbumAlert* alert) {
    if (!alert || !_onAlbum || alert != _album.Get() || Step() != MergeGuideStep::EnterAlbum || !IsAlbumGuideDue()) {
        return;
    }
    // In front of the popup, so that the lifted claim button is the one thing to touch.
    GetObject().SetAsLastSibling();
    // The scroll ends later, when the layer or the popup may be gone. The callback holds handles
    // instead of raw pointers and tests both, and the step, before it goes on.
    Handle<MergeGuideLayer> me(this);
    Handle<ProgressAlbumAlert> popup(alert);
    alert->ScrollToRank(2, [me, popup] {
        if (!me || !popup || !me->_onAlbum || me->Step() != MergeGuideStep::EnterAlbum) {
            return;
        }
        AlbumRewardPanel* panel = popup->GetRewardPanel(2);
        VTButton* claim = panel ? panel->ClaimButton() : nullptr;
        if (!claim || !claim->GetObject().ActiveSelf()) {
            // Nothing to claim on that card: the player goes on without the hand.
            me->SetSwallowUI(false);
            return;
        }
        me->ShowEverything();
        // The card with index 2 is the one whose claim OnDidCollectReward then looks for as reward
        // 3 of album 1.
        me->_panel = panel;
        me->LiftControl(claim->GetObject());
        me->ShowHandClick(me->InContainer(claim->GetObject()) + glm::vec2{0.0f, 35.0f});
        if (GuideHand* hand = me->GetGuideHand()) {
            hand->GetObject().SetAsLastSibling();
        }
    });
}

void MergeGuideLayer::OnDidCollectReward(ProgressAlbumAlert* alert) {
    if (!alert || !_onAlbum || !_merge || Step() != MergeGuideStep::EnterAlbum ||
        !_merge->GetAlbumData().HasClaimedReward(1, 3)) {
        return;
    }
    // Saved as soon as the reward is claimed, so a close while the album is open does not bring
    // the album step back. _onAlbum stays set, which keeps Start from showing the storage step
    // under the popup.
    SetStep(MergeGuideStep::GetItemFromStorage);
    Save();
    // The claim button goes back before the close button is lifted, as PutBackControl names no
    // control and so serves one lift at a time.
    PutBackControl();
    _panel = Handle<AlbumRewardPanel>();
    HiddenArrow();
    if (VTButton* close = alert->CloseButton()) {
        LiftControl(close->GetObject());
        ShowHandClick(InContainer(close->GetObject()));
        if (GuideHand* hand = GetGuideHand()) {
            hand->GetObject().SetAsLastSibling();
        }
    }
}

void MergeGuideLayer::OnDidExitAlbum(ProgressAlbumAlert* alert) {
    // If the reward was not claimed the step is still EnterAlbum, and the cleaning up is left to
    // OnAlbumAlertDismissed, which also calls Start for the step that follows.
    if (!_onAlbum || Step() != MergeGuideStep::GetItemFromStorage) {
        return;
    }
    PutBackControl();
    if (_container && _mergeScene) {
        _container->SetScale(_mergeScene->TilePageLayerScale());
    }
    HideEverything();
    SetSwallowUI(false);
    _onAlbum = false;
    _album = Handle<ProgressAlbumAlert>();
    SetGuiding(false);
    (void)alert;
}

// Touches

std::optional<TilePos> MergeGuideLayer::ExpectedStart() const {
    // Gives the one tile on which a touch may begin in the current step. Without a value
    // OnTouchBegan refuses the touch. The fixed tiles repeat those in CheckGuideValid, so the two
    // have to be changed together.
    MergeGuideData* data = Data();
    if (!data) {
        return std::nullopt;
    }
    switch (data->Step) {
        case MergeGuideStep::MergeOven1:
        case MergeGuideStep::MergeBun1:
            return TilePos(5, 3);
        case MergeGuideStep::MergeOven2:
        case MergeGuideStep::MergeBun2:
            return TilePos(5, 4);
        case MergeGuideStep::MergeOven3:
            return TilePos(4, 4);
        case MergeGuideStep::SpawnItem:
            return TilePos(3, 4);
        case MergeGuideStep::GetItemFromStorage:
            return _storagePos;
        case MergeGuideStep::MergeOven4:
            // The list is filled by BuildOven4Pos when the step is shown; before that no drag can
            // begin.
            if (_oven4Pos.empty()) {
                return std::nullopt;
            }
            return _oven4Pos.front();
        case MergeGuideStep::SpawnChocolate:
            return data->TilePos;
        default:
            return std::nullopt;
    }
}

// Null for steps that are tapped rather than dragged, which is how the touch methods tell the two
// apart. The list for MergeOven4 can be empty or longer than two, so callers check its size.
const std::vector<TilePos>* MergeGuideLayer::MergePair() const {
    switch (Step()) {
        case MergeGuideStep::MergeOven1:
        case MergeGuideStep::MergeBun1:
            return &_oven1Pos;
        case MergeGuideStep::MergeOven2:
            return &_oven2Pos;
        case MergeGuideStep::MergeOven3:
            return &_oven3Pos;
        case MergeGuideStep::MergeBun2:
            return &_bun2Pos;
        case MergeGuideStep::MergeOven4:
            return &_oven4Pos;
        default:
            return nullptr;
    }
}

bool MergeGuideLayer::OnTouchBegan(glm::vec2 world) {
    MergeTilePageLayer* board = Board();
    // While one finger holds a tile a second one is refused, so the start tile is not replaced in
    // the middle of a drag.
    if (_touchTile || !Data() || !board) {
        return false;
    }
    const TilePos tile = board->GetTilePos(world);
    const std::optional<TilePos> expected = ExpectedStart();
    if (MergeTilePageLayer::IsTilePosInvalid(tile.Row, tile.Col) || !expected || expected->Row != tile.Row ||
        expected->Col != tile.Col) {
        return false;
    }
    _touchTile = tile;
    return true;
}

bool MergeGuideLayer::OnTouchMoved(glm::vec2 world) {
    MergeTilePageLayer* board = Board();
    if (!_touchTile || !board) {
        return false;
    }
    const TilePos tile = board->GetTilePos(world);
    // A move is accepted over valid tiles and in merge steps alone, so during a tapping step the
    // item does not follow the finger.
    return !MergeTilePageLayer::IsTilePosInvalid(tile.Row, tile.Col) && MergePair() != nullptr;
}

MergeGuideLayer::TouchEnd MergeGuideLayer::OnTouchEnded(glm::vec2 world) {
    MergeTilePageLayer* board = Board();
    if (!_touchTile || !board) {
        return TouchEnd::Ignore;
    }
    const TilePos start = *_touchTile;
    // Forgotten before the result is worked out, so the next touch can begin whatever this one
    // comes to.
    _touchTile.reset();
    const TilePos end = board->GetTilePos(world);
    if (MergeTilePageLayer::IsTilePosInvalid(end.Row, end.Col)) {
        return TouchEnd::MoveBack;
    }
    if (const std::vector<TilePos>* pair = MergePair()) {
        // Just the second tile of the pair counts. With a drag from (2,1) to (3,3), letting go on
        // (3,2) gives MoveBack, although that tile has a hole in the mask as well.
        const bool onTarget = pair->size() > 1 && (*pair)[1].Row == end.Row && (*pair)[1].Col == end.Col;
        return onTarget ? TouchEnd::Pass : TouchEnd::MoveBack;
    }
    switch (Step()) {
        case MergeGuideStep::SpawnItem:
            return end.Row == start.Row && end.Col == start.Col ? TouchEnd::Pass : TouchEnd::MoveBack;
        case MergeGuideStep::GetItemFromStorage:
            // Asked again at the end of the tap, since the board may have filled up after the step
            // was shown.
            return end.Row == _storagePos.Row && end.Col == _storagePos.Col && CanGetItemFromStorage()
                       ? TouchEnd::Pass
                       : TouchEnd::MoveBack;
        case MergeGuideStep::SpawnChocolate:
            return end.Row == start.Row && end.Col == start.Col ? TouchEnd::Pass : TouchEnd::MoveBack;
        default:
            return TouchEnd::MoveBack;
    }
}

void MergeGuideLayer::OnTouchCancelled() {
    _touchTile.reset();
}

// Holes

MergeGuideLayer::MaskPiece MergeGuideLayer::PieceFor(bool up, bool left, bool right, bool down) {
    // Picks the hole picture by the number of open neighbours and turns it towards them. For the
    // pair (5,3) and (5,4) the first tile has one on its right and gets piece 2 unturned, the
    // second has one on its left and gets piece 2 at -180. Two opposite neighbours match no corner
    // and take piece 4, as three or four do.
    const int count = (up ? 1 : 0) + (left ? 1 : 0) + (right ? 1 : 0) + (down ? 1 : 0);
    if (count == 0) {
        return {1, 0.0f};
    }
    if (count == 1) {
        if (right) {
            return {2, 0.0f};
        }
        if (down) {
            return {2, -90.0f};
        }
        if (left) {
            return {2, -180.0f};
        }
        return {2, -270.0f};
    }
    if (count == 2) {
        if (down && right) {
            return {3, 0.0f};
        }
        if (left && down) {
            return {3, -90.0f};
        }
        if (up && left) {
            return {3, -180.0f};
        }
        if (up && right) {
            return {3, -270.0f};
        }
    }
    return {4, 0.0f};
}

void MergeGuideLayer::AddMaskTiles(const std::vector<TilePos>& tiles) {
    // Neighbours are looked up in the list, not on the board, so two listed tiles side by side
    // join into one hole. In a two by two block the upper left tile has its neighbours to the
    // right and below and gets piece 3 unturned.
    auto listed = [&tiles](int r, int c) {
        return std::any_of(tiles.begin(), tiles.end(), [r, c](const TilePos& t) { return t.Row == r && t.Col == c; });
    };
    for (const TilePos& tile : tiles) {
        const MaskPiece piece = PieceFor(listed(tile.Row - 1, tile.Col), listed(tile.Row, tile.Col - 1),
                                         listed(tile.Row, tile.Col + 1), listed(tile.Row + 1, tile.Col));
        AddMaskAt(tile.Row, tile.Col, piece.piece, piece.rotation);
    }
}

void MergeGuideLayer::AddMaskAt(int32_t row, int32_t col, int piece, float rotation) {
    // The holes are children of the shadow, so without it there is nothing to cut them from.
    if (!_shadow) {
        return;
    }
    VTImage& hole = VTImage::CreateWithAtlasName("GuideTile-" + std::to_string(piece), "Mask", &_shadow->GetObject());
    const float size = GetTileSize();
    hole.GetObject().SetSizeDelta({size, size});
    const glm::vec2 world = Board() ? Board()->GetTilePositionToWorldPosition(row, col) : glm::vec2{0.0f};
    // Set in world space because the parent is the shadow, whose local space is not the board's.
    hole.GetObject().SetWorldPosition(world);
    hole.GetObject().SetRotation(rotation);
    AddMask(hole.GetObject());
}

namespace {
// The registered name is the one both Create overloads pass to BuildLayer, so the two have to stay
// the same.
const ComponentRegistrar<MergeGuideLayer> kMergeGuideLayer("MergeGuideLayer", [](ComponentFields<MergeGuideLayer>&) {});
}  // namespace

}  // namespace lb::merge
