/*
 * Assembles the merge board, the two side panels, the idle hint and the tutorial into one playable
 * scene, and carries touches and board events between them. Build makes the objects, AwakeWithData
 * finds and wires them and ends with input off, and TransitionDidFinish turns input on and starts
 * the chain of entry popups. One finger at a time is followed through _currentTouch; while the
 * tutorial reads touches it may refuse them before the board or the bag sees them. The hint waits
 * on a one-shot timer guarded by _hintArmed, which touches and board changes stop and arm again.
 * ReplaceScene leaves the scene, ending its timers and input before the next one is loaded.
 */
#include "merge/lobby/MergeScene.h"

#include <fmt/format.h>
#include <cmath>
#include <set>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/input/VTTouchHandler.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/VTDateOnline.h"
#include "framework/ui/AlertWarmer.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"
#include "merge/album/ProgressAlbumAlert.h"
#include "merge/board/ItemNode.h"
#include "merge/board/ItemPools.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeGuideLayer.h"
#include "merge/lobby/MergeHint.h"
#include "merge/orders/MergeOrder.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/AlbumButton.h"
#include "merge/scene/EnergyPanel.h"
#include "merge/scene/InventoryButton.h"
#include "merge/scene/ItemInfoPanel.h"
#include "merge/scene/MergeHud.h"
#include "merge/scene/MergeTip.h"
#include "merge/shop/EnergyShopAlert.h"

namespace lb::merge {

namespace {

constexpr int kBackgroundOrder = -10;
constexpr int kTipCanvasOrder = 20;
// The mode's effects: the board's, the orders' and the HUD's.
constexpr AnimationType kMergeEffects[] = {
    AnimationType::ItemMergeShine,  AnimationType::ItemSpawnLand,    AnimationType::MergeDrop,
    AnimationType::MergeItemUnlock, AnimationType::Accelerate,       AnimationType::ItemDestory,
    AnimationType::StorageItemLand, AnimationType::OrderFinishShine, AnimationType::CurrencyCollect,
    AnimationType::MergeBackpack,
};

// Null when there is no current user, so callers test the result before reading from it.
std::shared_ptr<MergeData> CurrentMergeData() {
    auto user = DataManager::CurrentUser();
    return user ? user->MergeData() : nullptr;
}

}  // namespace

// AwakeWithData finds these objects again by the names given here, so a rename has to be made in
// both places. It skips an object it does not find without reporting it.
void MergeScene::Build(World& world) {
    Object& background = world.CreateObject("GameLayerBg");
    background.Add<Canvas>().SetOrder(kBackgroundOrder);
    Object& bg = background.AddChild("Bg");
    bg.EnsureRect();
    bg.Add<VTRawImageWebp>();
    MergeTilePageLayer::Create();
    Object& tips = world.CreateObject("AnimationLayer");
    tips.Add<Canvas>().SetOrder(kTipCanvasOrder);
    // Without a loader, or when the template fails to build, the problem is reported and the
    // objects created above stay in the world.
    if (!TemplateLoader::HasInstance() || !TemplateLoader::Instance().Instantiate(MergeScene::kTemplate, world)) {
        Diagnostics::Report(ProblemKind::MissingAsset, MergeScene::kTemplate, "the merge scene did not build");
    }
}

void MergeScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    // Null when the data is of another kind: _mainSource then keeps its value and ReplaceScene
    // does nothing.
    _sceneParamMerge = std::dynamic_pointer_cast<SceneParamMerge>(data);
    _sceneType = SceneType::Merge;
    if (_sceneParamMerge) {
        _mainSource = _sceneParamMerge->Source();
    }
    MainScene::AwakeWithData(data);
    auto merge = CurrentMergeData();
    // Setting up the board, the energy, the album and the orders each save what they bring up to date: the
    // save is written once, when all of it is set up.
    MergeData::SaveBatch batch(merge.get());
    if (merge) {
        // Runs before HoldPopupPictures, which picks the album's pictures by the AlbumID read from
        // this data.
        merge->CheckAlbumData();
    }
    HoldPopupPictures(merge);
    World& world = GetWorld();
    if (Object* board = world.Find("MergeTilePageLayer", true)) {
        _mergeTilePageLayer = board->Get<MergeTilePageLayer>();
    }
    if (_mergeTilePageLayer) {
        _mergeTilePageLayer->Init(merge);
        // The resting place is read before FitResolution moves the board. Each fit starts from it,
        // so repeated fits do not add up their shifts.
        _boardRest = _mergeTilePageLayer->Position2D();
    }
    _animationLayer = world.Find("AnimationLayer", true);
    if (MergeRightUI* right = MergeRightUI::Create(world)) {
        if (_UICanvas) {
            right->GetObject().SetParent(_UICanvas.Get(), false);
        }
        right->Init();
        _mergeRightUI = right;
    }
    if (MergeLeftUI* left = MergeLeftUI::Create(world)) {
        if (_UICanvas) {
            left->GetObject().SetParent(_UICanvas.Get(), false);
        }
        left->Init();
        _mergeLeftUI = left;
    }
    // The popup container stays above both sides.
    if (_gameAlertContainer) {
        _gameAlertContainer->GetObject().SetAsLastSibling();
    }
    if (MergeTilePageLayer* board = _mergeTilePageLayer.Get()) {
        board->OnDidSpawnItem.Add(this, &MergeScene::OnDidSpawnItem);
        board->OnDidCollectCurrency.Add(this, &MergeScene::CollectCurrencyAction);
        // ShowMergeTip is overloaded; the lambda selects the form that takes a world position.
        board->OnShowTip.Add(this, [this](MergeTipType type, glm::vec2 at) { ShowMergeTip(type, at); });
    }
    WireEnergy();
    WireCoinShop();
    WireItemInfo();
    if (MergeLeftUI* left = _mergeLeftUI.Get()) {
        if (VTButton* back = left->BackButton()) {
            back->OnClickedEvent.Add(this, &MergeScene::ReplaceScene);
        }
        if (AlbumButton* album = left->GetAlbumButton()) {
            album->OnClickedEvent.Add(this, &MergeScene::AlbumButtonAction);
        }
    }
    WireOrders();
    if (_gameAlertContainer) {
        if (MergeHint* hint = MergeHint::Create(*this, &_gameAlertContainer->GetObject())) {
            // Under every popup and the tutorial.
            hint->GetObject().SetAsFirstSibling();
            _mergeHint = hint;
        }
    }
    if (MergeTilePageLayer* board = _mergeTilePageLayer.Get()) {
        // Stopping comes first because CheckStartHint does nothing while a countdown is armed. The
        // pair therefore gives the changed board a full new idle wait and ends a hint whose items
        // may have moved.
        board->OnBoardChanged.Add(this, [this](const std::map<int32_t, Handle<ItemNode>>&) {
            if (_mergeHint) {
                CheckStopHint();
                CheckStartHint();
            }
        });
    }
    if (_mergeTilePageLayer) {
        // Raised once by hand so that the listeners added so far learn the starting board. The
        // tutorial's listener is added later, in CheckGuide, and does not get this call.
        _mergeTilePageLayer->InvokeOnBoardChanged();
    }
    if (MergeOrderPanel* orders = _mergeLeftUI ? _mergeLeftUI->GetMergeOrderPanel() : nullptr) {
        // The cards are laid out once the board has told them what it holds.
        orders->ShowPanel();
    }
    if (Object* bg = world.Find("GameLayerBg", true)) {
        if (Object* picture = bg->Find("Bg")) {
            _gameLayerBg = picture->Get<VTRawImageWebp>();
        }
    }
    if (_gameLayerBg && Assets::HasInstance()) {
        // Loaded before FitResolution, which leaves the backdrop's scale alone as long as it has
        // no texture.
        _gameLayerBg->ReloadWebpTextureSync(kBackground);
    }
    FitResolution();
    // Needs the scale that FitResolution has just set and the order cards that ShowPanel has laid
    // out.
    LayOutTextsAhead(merge);
    CheckGuide();
    // Has to follow CheckGuide, which sets _enableTouch to true. It also stops the hint countdown
    // that the first board event armed, so nothing wobbles behind the transition.
    SetGameStatus(false);
    SetSwallowTouch(false);
}

void MergeScene::LoadResources() {
    if (!Assets::HasInstance()) {
        return;
    }
    for (const char* atlas : kAtlases) {
        // The board's pictures are loaded when the game has them.
        if (Assets::Instance().Exists(atlas)) {
            _resLoader->LoadSpriteAtlasAsset(atlas);
        }
    }
}

void MergeScene::HoldPopupPictures(const std::shared_ptr<MergeData>& merge) {
    if (!Assets::HasInstance()) {
        return;
    }
    // The popups of the energy counter and the album button load their pictures with the scene, under its
    // loading screen, so that a first opening does not decode them in the frame of the tap; and the effects'
    // templates are built now, so that the first merge, drop or handed-in order does not read and build one.
    EnergyShopAlert::HoldPictures(GetObject());
    if (AnimationPools* pools = AnimationPools::Instance()) {
        pools->Preload(kMergeEffects);
    }
    // Likewise the board's tip, built anew for each tip: once here, its template is read and parsed.
    if (TemplateLoader::HasInstance()) {
        if (Object* tip = TemplateLoader::Instance().Instantiate(MergeTip::kTemplate, GetWorld())) {
            tip->Destroy();
        }
    }
    if (merge) {
        ProgressAlbumAlert::HoldPictures(GetObject(), merge->GetAlbumData().AlbumID());
    }
    // And the mode's sounds are decoded now: the first merge, drop or handed-in order plays from memory.
    if (SoundEngine* sound = SoundEngine::Instance()) {
        // Walks the enum's numeric values, so the mode's sounds must stay together between these
        // two ends. One declared outside the range would be decoded only at its first use.
        for (int effect = static_cast<int>(SoundEffect::MergeMerge1);
             effect <= static_cast<int>(SoundEffect::MergeBubbleBreak); ++effect) {
            sound->PreloadEffect(static_cast<SoundEffect>(effect));
        }
    }
}

// Builds or borrows each text once under the loading screen and has it laid out there. It changes
// no game state: the items made here for the next levels never reach the board.
void MergeScene::LayOutTextsAhead(const std::shared_ptr<MergeData>& merge) {
    // A first pick, drop or new card would otherwise rasterise its glyphs in the frame of the touch.
    if (MergeRightUI* right = _mergeRightUI.Get()) {
        if (EnergyPanel* energy = right->GetEnergyPanel()) {
            energy->LayOutAhead();
        }
        ItemInfoPanel* panel = right->GetItemInfoPanel();
        if (panel && merge && merge->HasConfig()) {
            // What stands on the board and what its merges make, each kind once.
            std::vector<ItemPtr> items;
            std::set<std::pair<int, int>> kinds;
            // Null and empty items are turned away before the set is touched, and emplace reports
            // true only for a new pair of id and level. Five items of the same id at level 3 thus
            // give one entry.
            auto add = [&](const ItemPtr& item) {
                if (item && !item->IsEmpty() && kinds.emplace(ToInt(item->GetItemID()), item->GetItemLevel()).second) {
                    items.push_back(item);
                }
            };
            const ItemFactory factory(merge->Config());
            for (const auto& [key, item] : merge->GetMergeTilePage().ItemDatas()) {
                add(item);
                // Looks one merge ahead only: an item at level 2 brings in levels 2 and 3, not 4.
                // An item at its top level has no next one to make.
                if (item && !item->IsEmpty() && !item->IsMaxLevel()) {
                    add(factory.CreateNextLevel(*item));
                }
            }
            panel->LayOutAhead(items, merge);
        }
    }
    // Each of the board's tips, at the size it rests at over the board.
    if (TemplateLoader::HasInstance() && _animationLayer) {
        // One tip is built and reloaded for every type, then destroyed. It hangs under the same
        // parent and takes the same scale as the tips of ShowMergeTip, so the glyphs come out at
        // the size needed later.
        if (Object* built =
                TemplateLoader::Instance().Instantiate(MergeTip::kTemplate, GetWorld(), _animationLayer.Get())) {
            MergeTip* tip = built->Get<MergeTip>();
            const Object* text = built->Find("TipLabel");
            const Label* label = text ? text->Get<Label>() : nullptr;
            // The types are counted from 1 to NotOpen, giving the keys ClickInfo_1, ClickInfo_2
            // and so on. NotOpen has to stay the last value, or the types after it are not laid
            // out ahead.
            for (int type = 1; tip && label && type <= static_cast<int>(MergeTipType::NotOpen); ++type) {
                tip->Reload(fmt::format("ClickInfo_{}", type));
                tip->SetScale(_tilePageLayerScale);
                AlertWarmer::LayOutNow(*label);
            }
            built->Destroy();
        }
    }
    if (MergeOrderPanel* orders = _mergeLeftUI ? _mergeLeftUI->GetMergeOrderPanel() : nullptr) {
        // One card stands for the rest: the first whose handle is still alive is laid out and the
        // loop ends. The break sits inside the test so that a dead handle is passed over.
        for (const Handle<MergeOrder>& card : orders->Orders()) {
            if (card) {
                card->LayOutAhead();
                break;
            }
        }
    }
}

// The counterpart of LoadResources, over the same list and the same _resLoader.
// OnPrepareReplaceScene calls it last.
void MergeScene::UnloadResources() {
    if (!Assets::HasInstance()) {
        return;
    }
    for (const char* atlas : kAtlases) {
        _resLoader->UnloadSpriteAtlasAsset(atlas);
    }
}

// Chooses between two layouts by the width left inside the safe edges. Up to the threshold the
// board and both panels shrink together; above it they keep their size and the spare width is
// shared out between them.
void MergeScene::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth() - VTDeviceUtil::GetSafeHorizontalEdge();
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (width <= kDesignWidthThreshold) {
        // Rounded to whole hundredths: a ratio of 0.8746 becomes 87.46, then 87, then 0.87. The
        // tips use the same value through _tilePageLayerScale, so they match the board.
        const float scale = static_cast<float>(std::nearbyint(width / kDesignWidthThreshold * 100.0f)) / 100.0f;
        _tilePageLayerScale = scale;
        if (board) {
            board->SetScale(scale);
            board->SetPosition2D({_boardRest.x + kBoardShift * scale, _boardRest.y});
        }
        if (_mergeLeftUI) {
            _mergeLeftUI->SetUIPanelScale(scale);
        }
        if (_mergeRightUI) {
            _mergeRightUI->SetUIPanelScale(scale);
        }
    } else {
        // The spare width makes four equal gaps: outside each panel and on either side of the
        // board. With 200 units to spare, each gap is 50.
        const float margin = (width - kBoardWidth - kLeftWidth - kRightWidth) * 0.25f;
        const float half = width * 0.5f;
        _tilePageLayerScale = 1.0f;
        if (_mergeLeftUI) {
            _mergeLeftUI->SetPositionX(margin - half);
        }
        if (_mergeRightUI) {
            _mergeRightUI->SetPositionX(half - margin);
        }
        if (board) {
            board->SetScale(1.0f);
            // From the left edge of the usable width come a gap, the left panel and a second gap,
            // then the board's own offset. Subtracting half moves the origin to the centre, and
            // the division turns interface units into the world units the board is placed in; the
            // panels above stay in interface units.
            board->SetPosition2D({(2.0f * margin + kLeftWidth + kBoardOffset - half) / kUnitsPerWorld, _boardRest.y});
        }
    }
    // The backdrop covers the whole screen at any width.
    if (VTRawImageWebp* bg = _gameLayerBg.Get(); bg && bg->Texture()) {
        const glm::vec2 size = bg->GetObject().SizeDelta();
        if (size.x > 0.0f && size.y > 0.0f) {
            // The larger ratio wins so that neither direction is left bare. If the picture needs
            // 1.2 across and 0.9 down, it is scaled by 1.2 and overlaps the height; 0.9 would
            // leave gaps at the sides.
            const float cover =
                std::max(VTDeviceUtil::GetFitWinWidth() / size.x, VTDeviceUtil::DesignWinHeight / size.y);
            bg->SetScale(cover);
        }
    }
}

// Creates and wires the tutorial but does not start it; CheckAutoPopup does that when its turn
// comes. The test for an existing _guideLayer keeps a second call from adding every listener
// twice.
void MergeScene::CheckGuide() {
    _currentTouch.reset();
    _enableTouch = true;
    auto merge = CurrentMergeData();
    if (!merge || merge->GetMergeGuideData().IsFinished || _guideLayer) {
        return;
    }
    Object* parent = _gameAlertContainer ? &_gameAlertContainer->GetObject() : nullptr;
    if (MergeGuideLayer* layer = MergeGuideLayer::Create(merge, *this, parent)) {
        _guideLayer = layer;
        WireGuide();
    }
}

void MergeScene::WireGuide() {
    MergeGuideLayer* guide = _guideLayer.Get();
    if (!guide) {
        return;
    }
    // The listeners below belong to the scene and its panels and can outlive the tutorial. They
    // hold a handle and test it, so an event raised after OnGuideEnded finds nothing to call.
    Handle<MergeGuideLayer> layer = guide;
    if (MergeTilePageLayer* board = _mergeTilePageLayer.Get()) {
        board->OnDidMergeItem.Add(this, [layer](ItemPtr item) {
            if (layer) {
                layer->OnDidMergeItem(item.get());
            }
        });
        // After the order panel's own re-check, which was added first.
        board->OnBoardChanged.Add(this, [layer](const std::map<int32_t, Handle<ItemNode>>&) {
            if (layer) {
                layer->OnBoardChanged();
            }
        });
    }
    if (MergeLeftUI* left = _mergeLeftUI.Get()) {
        if (MergeOrderPanel* orders = left->GetMergeOrderPanel()) {
            orders->OnOrderBecomeAllChecked.Add(this, [layer] {
                if (layer) {
                    layer->OnDidOrderCanSubmit();
                }
            });
        }
        if (AlbumButton* album = left->GetAlbumButton()) {
            album->OnReachNextRank.Add(this, [layer](int32_t id, int32_t rank) {
                if (layer) {
                    layer->OnAlbumReachNextRank(id, rank);
                }
            });
        }
    }
    // At either change a dragged item is sent home and its finger forgotten, so a drag begun under
    // one set of touch rules is not finished under the other.
    guide->OnGuidingStatusChanged.Add(this, [this](bool guiding) {
        if (guiding) {
            CheckStopHint();
        } else {
            CheckStartHint();
        }
        MoveItemBack();
    });
    guide->OnDidEndGuide.Add(this, &MergeScene::OnGuideEnded);
}

void MergeScene::OnGuideEnded() {
    _isGuiding = false;
    EnableTouch();
    if (MergeGuideLayer* guide = _guideLayer.Get()) {
        guide->GetObject().SetActive(false);
        guide->GetObject().Destroy();
    }
    // With the handle cleared, CheckAutoPopup no longer finds a tutorial and the back key is
    // handled normally again. The chain runs from its top half a second later and can reach the
    // popups that the tutorial held back.
    _guideLayer = Handle<MergeGuideLayer>();
    DelayCheckAutoPopup(0.5f);
}

MergeGuideLayer* MergeScene::GetGuideLayer() const {
    return _guideLayer.Get();
}

bool MergeScene::IsGuideReadingTouches() const {
    return _guideLayer && _guideLayer->ReadsTouches();
}

// The switch for the whole scene: touches, keyboard, hint and both side panels together. A finger
// held down across the change is forgotten, so its later moves and its release are ignored until a
// new touch begins.
void MergeScene::SetGameStatus(bool isRunning) {
    _currentTouch.reset();
    _enableTouch = isRunning;
    if (isRunning) {
        EnableKeyboard();
        CheckStartHint();
    } else {
        DisableKeyboard();
        CheckStopHint();
        if (_mergeTilePageLayer) {
            _mergeTilePageLayer->ClearTouches();
        }
    }
    if (_mergeLeftUI) {
        _mergeLeftUI->SetEnabled(isRunning);
    }
    if (_mergeRightUI) {
        _mergeRightUI->SetEnabled(isRunning);
    }
    _currentTouch.reset();
}

void MergeScene::TransitionDidFinish() {
    MainScene::TransitionDidFinish();
    // Asks for the server's time only when it is neither known nor already on its way.
    if (!VTDateOnline::IsUpdated() && !VTDateOnline::IsUpdating()) {
        VTDateOnline::UpdateServerTime(VTDateOnline::kDefaultTimeout);
    }
    SetGameStatus(true);
    DelayCheckAutoPopup(0.5f);
}

// One pass over the entry popups in order of priority. A step that returns true ends the pass, so
// no two are opened by the same call, and the chain counts as finished only when every step had
// nothing to show.
void MergeScene::CheckAutoPopup() {
    if (_autoPopupFinished) {
        return;
    }
    // The tutorial holds the player while it runs; the other entry popups follow when it has ended.
    if (CheckFlashSale()) {
        return;
    }
    // The callback takes the chain up again 1.3 seconds after it is called.
    if (CheckEnergyChooseOne(0, [this] { DelayCheckAutoPopup(1.3f); })) {
        return;
    }
    // Start is called only when the earlier checks had nothing to show. If it returns false, the
    // chain goes on as if there were no tutorial.
    if (MergeGuideLayer* guide = _guideLayer.Get(); guide && guide->Start()) {
        _isGuiding = true;
        guide->SetEnabled(true);
        return;
    }
    if (CheckAutoPopUpChooseOneAlert()) {
        return;
    }
    AutoPopupDidFinished();
}

void MergeScene::AutoPopupDidFinished() {
    MainScene::AutoPopupDidFinished();
}

void MergeScene::EnableUI() {
    EnableKeyboard();
}

void MergeScene::DisableUI() {
    DisableKeyboard();
}

bool MergeScene::OnKeyBackClicked() {
    // While the tutorial runs the key is left to the other listeners.
    auto merge = CurrentMergeData();
    if (_guideLayer && merge && !merge->GetMergeGuideData().IsFinished) {
        return false;
    }
    return MainScene::OnKeyBackClicked();
}

void MergeScene::ReplaceScene() {
    // IsLeaving makes a second tap on the back button harmless while the first switch is under
    // way.
    if (!_sceneParamMerge || IsLeaving()) {
        return;
    }
    OnPrepareReplaceScene();
    const MainSource source = _sceneParamMerge->Source();
    if (source == MainSource::NightMare) {
        GameSceneManager::LoadScene(std::make_shared<SceneParamBroken>(MainSource::MergeScene, _resLoader));
    } else if (source == MainSource::TreasureChallenge) {
        GameSceneManager::LoadScene(std::make_shared<SceneParamTreasure>(MainSource::MergeScene, _resLoader, false));
    } else {
        // The room, and any other source: the player is never left in a scene without input.
        GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::MergeScene, _resLoader));
    }
}

void MergeScene::OnPrepareReplaceScene() {
    if (_mergeTilePageLayer) {
        KillTweens(&_mergeTilePageLayer->GetObject());
    }
    if (ItemInfoPanel* panel = GetItemInfoPanel()) {
        panel->RemoveAdListener();
    }
    // Everything the scene started ends with it; nothing of it runs after the switch.
    GetWorld().Timers().StopAll(this);
    // StopAll has already ended the hint's timer; this call clears _hintArmed as well, so the flag
    // and the timer agree, and drops the touches the board still holds.
    SetGameStatus(false);
    MainScene::OnPrepareReplaceScene();
    UnloadResources();
}

void MergeScene::Update(float) {
    // True only when normal touch routing is off and the tutorial wants the touches itself. It is
    // worked out anew each frame before UpdateInput, because the touch handlers decide by it
    // whether the tutorial may refuse a touch.
    _guideTouch = !IsTouchRouted() && IsGuideReadingTouches();
    if (IsTouchRouted() || _guideTouch) {
        // What a frame's touches change goes to disk in one write when they are handled.
        auto merge = CurrentMergeData();
        MergeData::SaveBatch batch(merge.get());
        UpdateInput();
    }
}

bool MergeScene::OnTouchBegan(VTTouch& touch) {
    // A second finger is refused while the first is followed.
    if (_currentTouch || !_mergeTilePageLayer) {
        return false;
    }
    const glm::vec3 at = touch.Location();
    if (_guideTouch && (!_guideLayer || !_guideLayer->OnTouchBegan({at.x, at.y}))) {
        return false;
    }
    if (!_mergeTilePageLayer->OnTouchBegan({at.x, at.y})) {
        // The tutorial had already accepted this touch. It is told of the cancellation because the
        // scene will not follow the finger and no end would ever reach it.
        if (_guideTouch && _guideLayer) {
            _guideLayer->OnTouchCancelled();
        }
        return false;
    }
    // Keeps a copy; later events are matched to it with IsSameTouch, not by address.
    _currentTouch = std::make_shared<VTTouch>(touch);
    CheckStopHint();
    return true;
}

void MergeScene::OnTouchMoved(VTTouch& touch) {
    if (!_currentTouch || !_currentTouch->IsSameTouch(&touch) || !_mergeTilePageLayer) {
        return;
    }
    const glm::vec3 at = touch.Location();
    // A move the tutorial refuses reaches neither the board nor the bag, so the item stays where
    // it was last moved.
    if (_guideTouch && (!_guideLayer || !_guideLayer->OnTouchMoved({at.x, at.y}))) {
        return;
    }
    _mergeTilePageLayer->OnTouchMoved({at.x, at.y});
    UpdateInventoryHover({at.x, at.y});
}

void MergeScene::OnTouchEnded(VTTouch& touch) {
    if (!_currentTouch || !_currentTouch->IsSameTouch(&touch)) {
        return;
    }
    // Cleared before the release is handled, so each return below leaves the scene ready for the
    // next finger.
    _currentTouch.reset();
    CheckStartHint();
    if (!_mergeTilePageLayer) {
        return;
    }
    const glm::vec3 at = touch.Location();
    if (_guideTouch && _guideLayer) {
        const MergeGuideLayer::TouchEnd end = _guideLayer->OnTouchEnded({at.x, at.y});
        if (end != MergeGuideLayer::TouchEnd::Pass) {
            // Anywhere but the guided tile: the item goes home.
            _mergeTilePageLayer->OnTouchCancelled({at.x, at.y});
            MoveItemBack();
            return;
        }
    }
    // A release over the bag goes to the bag alone and the board's OnTouchEnded is not called.
    // When the bag may not take the item, the release falls through to the board like any other.
    if (_isOnInventory && CanDragToInventory()) {
        _isOnInventory = false;
        TryAddToInventory();
        return;
    }
    _isOnInventory = false;
    _mergeTilePageLayer->OnTouchEnded({at.x, at.y});
}

void MergeScene::OnTouchCancelled(VTTouch& touch) {
    if (!_currentTouch || !_currentTouch->IsSameTouch(&touch)) {
        return;
    }
    _currentTouch.reset();
    CheckStartHint();
    if (_guideLayer) {
        _guideLayer->OnTouchCancelled();
    }
    const glm::vec3 at = touch.Location();
    if (_mergeTilePageLayer) {
        _mergeTilePageLayer->OnTouchCancelled({at.x, at.y});
    }
    // The pointer's place is tested besides the flag, so the bag's animation is also cancelled
    // when the finger is over it without having been recorded as hovering.
    if (InventoryButton* bag = GetInventoryButton(); bag && (_isOnInventory || bag->IsPointerInside(at.x, at.y))) {
        bag->CancelShowAnimation();
    }
    _isOnInventory = false;
}

void MergeScene::EnableTouch() {
    _currentTouch.reset();
    _enableTouch = true;
    CheckStartHint();
}

// Stops touches and the hint only; the keyboard and the side panels keep their state, unlike with
// SetGameStatus(false).
void MergeScene::DisableTouch() {
    _currentTouch.reset();
    _enableTouch = false;
    CheckStopHint();
    if (_mergeTilePageLayer) {
        _mergeTilePageLayer->ClearTouches();
    }
}

MergeHint* MergeScene::GetMergeHint() const {
    return _mergeHint.Get();
}

// Does not restart a running countdown: armed at 0 seconds and called again at 1, it still ends
// kHintSeconds after the first call. Callers that want a fresh wait call CheckStopHint first.
void MergeScene::CheckStartHint() {
    if (_hintArmed || IsLeaving()) {
        return;
    }
    _hintArmed = true;
    _hintTimer = GetWorld().Timers().After(
        this, kHintSeconds, [this] { OnHintTimer(); }, Clock::Real);
}

void MergeScene::CheckStopHint() {
    _hintTimer.Stop();
    _hintArmed = false;
    if (_mergeHint) {
        _mergeHint->StopHint();
    }
}

// When CheckHint finds something, _hintArmed stays set, so CheckStartHint does nothing while the
// hint is on show. CheckStopHint has to end the hint before another countdown can begin.
void MergeScene::OnHintTimer() {
    const bool blocked = IsShowingGameAlert() || (_guideLayer && _guideLayer->IsGuiding());
    if (blocked || (_mergeHint && !_mergeHint->CheckHint())) {
        // Nothing to show now: looked at again two seconds later.
        CheckStopHint();
        CheckStartHint();
    }
}

void MergeScene::OnValidClick() {
    CheckStopHint();
    CheckStartHint();
}

void MergeScene::MoveItemBack() {
    if (_mergeTilePageLayer) {
        _mergeTilePageLayer->MoveItemBack(nullptr);
    }
    if (InventoryButton* bag = GetInventoryButton()) {
        bag->CancelShowAnimation();
    }
    _isOnInventory = false;
    // A finger still down is let go with the item, so its next move does not pick the drag up
    // again.
    _currentTouch.reset();
}

void MergeScene::OnDidSpawnItem(ItemPtr item) {
    if (_mergeRightUI) {
        if (EnergyPanel* energy = _mergeRightUI->GetEnergyPanel()) {
            energy->UpdatePanel();
        }
    }
    if (MergeOrderPanel* orders = _mergeLeftUI ? _mergeLeftUI->GetMergeOrderPanel() : nullptr) {
        orders->UpdatePanel();
    }
    if (MergeGuideLayer* guide = _guideLayer.Get()) {
        // Told last, after the energy counter and the orders have been updated for the new item.
        guide->OnDidSpawnItem(item.get());
    }
}

void MergeScene::CollectCurrencyAction(Handle<ItemNode> view) {
    ItemNode* node = view.Get();
    if (!node || !node->GetItemData() || !node->GetItemData()->ItemCfg() || !_mergeTilePageLayer) {
        return;
    }
    // Shares ownership of the item, which is still read for the flight after the view has been
    // recycled.
    const ItemPtr held = node->GetItemData();
    const ItemData& item = *held;
    const ItemCfg& row = *item.ItemCfg();
    Handle<VTNode> target;
    // Energy flies to the energy counter and everything else to the album button. The target stays
    // empty when that panel is missing.
    if (item.GetItemID() == ItemID::Energy) {
        target = _mergeRightUI ? _mergeRightUI->GetEnergyPanel() : nullptr;
    } else {
        target = _mergeLeftUI ? _mergeLeftUI->GetAlbumButton() : nullptr;
    }
    const int level = item.GetItemLevel();
    int total = 0;
    int icons = 1;
    float interval = 0.0f;
    if (item.GetItemType() == ItemType::Currency) {
        const MergeConfig* config = MergeConfig::Instance();
        auto currency = config ? config->GetCurrencyCfg(item.GetItemID(), item.GetItemLevel()) : nullptr;
        total = currency ? currency->Currency : 0;
        // At level 3 this gives 6 icons, spaced (6 - 3) * 0.0325 = 0.0975 seconds apart. Without a
        // config row the total is 0 and the icons still fly.
        icons = level * 2;
        // Currency chains end below level 6; a longer one lands its icons together.
        interval = std::max(0.0f, static_cast<float>(6 - level) * 0.0325f);
    } else {
        total = row.SellPrice;
        // Both divisions drop the remainder. Level 5 gives 2 icons and an interval of (6 - 1) *
        // 0.0325 = 0.1625; level 1 would give 0 icons and is raised to 1.
        icons = std::max(1, level / 2);
        interval = std::max(0.0f, static_cast<float>(6 - level / 4) * 0.0325f);
    }
    // Read before Recycle, since the view no longer belongs to this collection once it is back in
    // the pool.
    const glm::vec2 from = node->GetObject().WorldPosition();
    // The collected view has left the board; its icons fly in its place.
    _mergeTilePageLayer->Pools().Recycle(node);
    PlayCollectCurrencyAnimation(from, target, item.GetItemID(), total, icons, interval, nullptr);
}

void MergeScene::ShowMergeTip(MergeTipType type, glm::vec2 worldPosition) {
    if (!TemplateLoader::HasInstance() || !_animationLayer) {
        return;
    }
    Object* built = TemplateLoader::Instance().Instantiate(MergeTip::kTemplate, GetWorld(), _animationLayer.Get());
    MergeTip* tip = built ? built->Get<MergeTip>() : nullptr;
    if (!tip) {
        return;
    }
    tip->Reload(fmt::format("ClickInfo_{}", static_cast<int>(type)));
    tip->SetScale(_tilePageLayerScale);
    if (_mergeTilePageLayer) {
        const float top = _mergeTilePageLayer->GetTilePositionToWorldPosition(0, 0).y;
        const float next = _mergeTilePageLayer->GetTilePositionToWorldPosition(1, 0).y;
        // Half a row step above the first row: with the rows at heights 5 and 4, the ceiling is
        // 5.5.
        tip->SetCeiling(top + (top - next) / 2);
    }
    // The tip may be gone before its action ends, for instance with the scene, so the callback
    // tests a handle and holds no plain pointer.
    Handle<Object> object = built;
    tip->ShowAction(worldPosition, [object] {
        if (object) {
            object->Destroy();
        }
    });
}

void MergeScene::ShowMergeTip(MergeTipType type, int32_t row, int32_t col) {
    // A position off the board shows no tip.
    if (!_mergeTilePageLayer || MergeTilePageLayer::IsTilePosInvalid(row, col)) {
        return;
    }
    ShowMergeTip(type, _mergeTilePageLayer->GetTilePositionToWorldPosition(row, col));
}

bool MergeScene::IsOtherBoxUnlocking(const ItemPtr& item) const {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (!board || !board->IsUnlockingBox()) {
        return false;
    }
    // With no item to compare, any box being unlocked counts as another. Otherwise the keys
    // decide, so the unlocking box itself gets false.
    if (!item) {
        return true;
    }
    return board->UnlockingBoxData()->Key() != item->Key();
}

glm::vec2 MergeScene::GetCoinPanelPos() const {
    return _mergeLeftUI ? _mergeLeftUI->CollectCoinPosition() : glm::vec2{0.0f};
}

// Answers with the place of the back button, and GetCollectBoosterPos passes the same place on.
glm::vec2 MergeScene::GetLifePanelPos() const {
    return _mergeLeftUI ? _mergeLeftUI->BackButtonPosition() : glm::vec2{0.0f};
}

glm::vec2 MergeScene::GetCollectBoosterPos() const {
    return GetLifePanelPos();
}

void MergeScene::UpdateCoinPanel() {
    if (_mergeLeftUI) {
        _mergeLeftUI->UpdatedCoins();
    }
}

namespace {
// These objects register the component and the scene's builder from their constructors during
// static initialisation, so nothing in this code refers to them by name.
const ComponentRegistrar<MergeScene> kMergeSceneComponent("MergeScene", [](ComponentFields<MergeScene>&) {});
const SceneRegistrar kMergeScene(MergeScene::kSceneName, &MergeScene::Build);
}  // namespace

}  // namespace lb::merge
