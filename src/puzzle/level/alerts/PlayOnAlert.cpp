/*
 * Runs the continue popup of a level that has run out of moves, and turns a coin payment or
 * watched videos into one event that carries the moves and specials gained. Create fills the state
 * that the other methods branch on, chiefly _index, _offer and _playOnVideoType, then shows the
 * default button set; the first reward of a video chain swaps in the second set. An ending tap
 * asks TakeChoice, raises its event and calls DismissAlert, in that order. Store results arrive
 * through _store and open inside the popup one at a time, with _purchaseAlert as the lock and the
 * shared pending list as the queue.
 */
#include "puzzle/level/alerts/PlayOnAlert.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/config/DataConfig.h"
#include "data/config/GameCfg.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/IAPPromotionLayer.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/shop/ShopOpeners.h"
#include "economy/shop/ShopRows.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "events/quest/TreasureQuestData.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/alerts/PlayOnReward.h"
#include "puzzle/level/alerts/RetentionBubble.h"
#include "puzzle/level/hud/GoalNode.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"
#include "services/ads/AdCfg.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdVideoScreen.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/VideoAdData.h"
#include "services/store/IAPManager.h"

namespace lb {
namespace {

constexpr const char* kPlayOnAtlases[] = {AdVideoScreen::kAtlas, CoinShopAlert::kAtlas};

}  // namespace

std::span<const char* const> PlayOnAlert::Atlases() {
    return kPlayOnAtlases;
}

// Every per-offer field is set again here, because Bind also accepts a popup that was bound before
// and could still hold the moves, rewards and bubble steps of its last showing. The state has to
// be complete before ShowDefaultSet, which reads the offer, the index and the video type. A null
// gameData is tolerated by the steps in this file.
PlayOnAlert* PlayOnAlert::Create(std::shared_ptr<GameData> gameData, int index, PlayOnVideoType videoType) {
    PlayOnAlert* alert = Build<PlayOnAlert>(TemplateFor(kLooks, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    alert->_gameData = gameData;
    // An index of 0 becomes 1 and so counts as a first offer, which may show a video; an index
    // past the table stays on its last row.
    alert->_index = std::clamp(index, 1, PlayOnCfg::kLastID);
    alert->_playOnVideoType = videoType;
    alert->_offer = PlayOnOffer::ForPlayOn(alert->_index);
    alert->_videoPlayOnMoves = 0;
    alert->_videoPlayOnRewards.clear();
    alert->_multiVideoCount = 0;
    alert->_chainBusy = false;
    alert->_retention.Reset();
    alert->Bind();
    if (auto* goals = level_ui::Find<LevelGoalsNode>(alert->GetObject(), "Container/DefaultSet/Goals")) {
        goals->Init(gameData ? gameData->Goal.get() : nullptr);
    }
    alert->ShowDefaultSet();
    if (IAPPromotionLayer* carousel = alert->PromotionLayer()) {
        carousel->Reload(gameData, true);
    }
    alert->ShowFirstTryLook();
    alert->FitResolution();
    alert->ListenToStore();
    return alert;
}

PlayOnVideoType PlayOnAlert::VideoTypeFor(const GameData* gameData) {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    AdData* ads = user ? user->AdData().get() : nullptr;
    AdManager* manager = AdManager::Instance();
    // The last test uses ads, so the null checks must stay in front of it. A level that has
    // already been continued once, by coins or by video, gets None.
    if (!gameData || !ads || !manager || gameData->LevelType() == LevelType::OneShot || gameData->PlayOnCount >= 1 ||
        gameData->DidPlayOnVideo || !ads->IsVideoAdsActive()) {
        return PlayOnVideoType::None;
    }
    const PlayOnVideoType type = ads->GetPlayOnVideoType();
    VideoAdData* record = nullptr;
    if (type == PlayOnVideoType::Multiple) {
        record = ads->GetMultiPlayOnVideoAdData(gameData->LevelType());
    } else if (type == PlayOnVideoType::Single) {
        record = ads->GetPlayOnVideoAdData(gameData->LevelType());
    }
    // The record is also null when the type is neither Multiple nor Single, so that case leaves
    // here too.
    if (!record || !record->CanWatchVideoAd()) {
        return PlayOnVideoType::None;
    }
    if (manager->IsVideoCached(true)) {
        return type;
    }
    manager->PrepareVideo();
    return PlayOnVideoType::None;
}

const char* PlayOnAlert::InfoKeyFor(const Goal& goal) {
    // Close means a few pieces, or a small share of a long goal that five more moves can still finish.
    constexpr int kCloseCount = 3;
    constexpr int kCloseShareCap = 12;
    const int remaining = goal.RemainingCount();
    // With 12 pieces left of 60 the level is close, since 12 * 5 = 60; with 12 left of 59 it is
    // not. 13 left of 100 is under a fifth but over the cap, so it is far, while 3 left of 3 is
    // close by the count alone.
    const bool close = remaining <= kCloseCount || (remaining <= kCloseShareCap && remaining * 5 <= goal.StartCount());
    return close ? "PlayOn.info" : "PlayOn.infoFar";
}

void PlayOnAlert::Bind() {
    Object& root = GetObject();
    // The handles are looked up on the first binding and kept. A popup shown again skips the
    // lookup and just brings its coin count up to date without an animation.
    if (!_topUI) {
        _topUI = Handle<BaseUIPanel>(level_ui::Find<BaseUIPanel>(root, "TopUI"));
        _coinPanel = Handle<CoinPanel>(level_ui::Find<CoinPanel>(root, "TopUI/CoinPanel"));
        _role = Handle<AlertRole>(level_ui::Find<AlertRole>(root, "AlertRoleNode"));
        _roleFirstTry = Handle<AlertRole>(level_ui::Find<AlertRole>(root, "AlertRoleNodeFirstTry"));
        if (CoinPanel* coins = _coinPanel.Get()) {
            coins->Init();
            // The panel takes no taps here; in this popup the coin shop is opened by PlayOnAction
            // when the coins do not cover the offer.
            coins->SetInteractable(false);
        }
    } else if (CoinPanel* coins = _coinPanel.Get()) {
        coins->UpdatedCoinsImmediately();
    }
    if (BaseUIPanel* strip = _topUI.Get()) {
        strip->Init();
        strip->HiddenUI(false);  // it slides in with the popup
    }
}

// Needs a main level that is not a bonus level and is on its first try; without game data the
// ordinary look is used. _isFirstTry is kept because the show and dismiss animations pick the role
// by it and the warning bubbles receive it.
void PlayOnAlert::ShowFirstTryLook() {
    const bool bonus = _gameData && _gameData->Goal && _gameData->Goal->IsBonusLevel();
    _isFirstTry = _gameData && _gameData->LevelType() == LevelType::Main && !bonus && _gameData->IsFirstTry;
    if (AlertRole* role = _roleFirstTry.Get()) {
        role->SetActive(_isFirstTry);
    }
    if (AlertRole* role = _role.Get()) {
        role->SetActive(!_isFirstTry);
    }
    level_ui::SetActive(GetObject(), "Container/OneShotIcon", _isFirstTry);
}

void PlayOnAlert::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth();
    // Narrow screens shrink the popup, rounded to two decimals: a width of 1440 gives 0.75 and
    // 1500 gives 0.78 (from 0.78125). At 1920 and above the scale stays 1, so the popup never
    // grows.
    _fitScale = width < kFitWidth ? std::round(width / kFitWidth * 100.0f) / 100.0f : 1.0f;
    if (VTNode* container = Container()) {
        container->SetScale(_fitScale);
    }
    for (AlertRole* role : {_role.Get(), _roleFirstTry.Get()}) {
        if (role) {
            // The role moves inwards with the scale but shrinks less than the container: at 0.75
            // it stands at x = -547.5 and keeps the least scale of 0.8.
            role->SetPosition2D({_fitScale * kRoleX, role->Position2D().y});
            role->SetScale2D(std::max(_fitScale, kLeastRoleScale));
            role->Init();
        }
    }
    if (BaseUIPanel* strip = _topUI.Get()) {
        strip->SetUIPanelScale(_fitScale);
    }
}

// The active state of the node is the one record of which set is showing. ShowDefaultSet and
// ShowMultiVideoSet must therefore switch both nodes, or the back key and the video button would
// follow the wrong set.
bool PlayOnAlert::IsShowingMultiVideoSet() const {
    Object* set = GetObject().Find("Container/MultiVideoSet");
    return set && set->ActiveSelf();
}

// Null means that no video can be started now, and both VideoAction and UpdateVideoButton rely on
// that. In the chain the button lives while fewer than the maximum have been watched; in the
// default set it belongs to the first offer.
Object* PlayOnAlert::LiveVideoButton() const {
    if (_playOnVideoType == PlayOnVideoType::None) {
        return nullptr;
    }
    if (IsShowingMultiVideoSet()) {
        return _multiVideoCount < AdCfg::MultiPlayOnMaxCount
                   ? GetObject().Find("Container/MultiVideoSet/MultiVideoButton")
                   : nullptr;
    }
    return _index == 1 ? GetObject().Find("Container/DefaultSet/VideoButton_1") : nullptr;
}

IAPPromotionLayer* PlayOnAlert::PromotionLayer() const {
    return level_ui::Find<IAPPromotionLayer>(GetObject(), "Container/PromotionLayer");
}

// Null when nothing is open and also when the open result is another kind of popup, so it can't be
// used to test whether a result is showing.
PurchaseAlert* PlayOnAlert::OpenPurchaseAlert() const {
    return dynamic_cast<PurchaseAlert*>(_purchaseAlert.Get());
}

// Called by Create and again once the coin shop has closed. The callbacks hold a plain this, so
// _store.Stop has to run before the popup goes away; Dismiss and OnDestroy both see to it.
void PlayOnAlert::ListenToStore() {
    _store.Listen(this, {[this](const IAPTransactionPtr& t) { HandlePurchaseCompleted(t); },
                         [this](const IAPProductPtr& p, VTIAPErrorCode code) { HandlePurchaseFailed(p, code); },
                         [this] {
                             if (IAPPromotionLayer* carousel = PromotionLayer()) {
                                 carousel->OnRequestPriceCompleted();
                             }
                         },
                         [this] { HandlePurchasePending(); }});
}

// The money spent is booked first, whether or not the result can be shown now. After that the
// transaction takes one of two ways: into the pending list or straight to ShowPurchaseAlert.
void PlayOnAlert::HandlePurchaseCompleted(const IAPTransactionPtr& transaction) {
    if (!transaction) {
        return;
    }
    IAPManager* store = IAPManager::Instance();
    // An unknown product or an absent store gives null; the spending is then not counted, but the
    // transaction is still handled below.
    auto product = store ? store->GetProduct(static_cast<IAPProductID>(transaction->ProductID)) : nullptr;
    if (_gameData && product) {
        _gameData->AddPaidUSD(product->PriceInUSD());
        // A continue bought with money may thin the treasure quest's field.
        auto user = DataManager::CurrentUser();
        events::TreasureQuestData* quest = user ? user->TreasureQuestData() : nullptr;
        if (quest && _gameData->LevelType() != LevelType::MagicChallenge) {
            quest->AddPlayonPaidUSD(product->PriceInUSD());
        }
    }
    const int id = transaction->ProductID;
    // A result waits when the popup has not finished showing or another result is already open.
    // Mystery gifts and merge products are put into the list in every case.
    if (!IsDidShow() || _purchaseAlert || IAPProductRanges::IsMysterGift(id) || IAPProductRanges::IsMergeProduct(id)) {
        if (auto purchases = DataManager::SharedAppPurchase()) {
            purchases->AddPendingTransaction(transaction);
        }
        // The carousel's own purchase has ended; its result shows when the popup can show it.
        if (IAPPromotionLayer* carousel = PromotionLayer(); carousel && carousel->IsPurchasing()) {
            carousel->OnPurchaseFailed();
        }
        return;
    }
    ShowPurchaseAlert(transaction);
}

// Results form a chain: closing one looks for the next, so with two orders pending the second
// opens when the first is dismissed. When no result popup can be made, nothing opens and the lock
// stays free.
void PlayOnAlert::ShowPurchaseAlert(const IAPTransactionPtr& transaction) {
    if (IAPPromotionLayer* carousel = PromotionLayer()) {
        carousel->OnPurchaseCompleted(static_cast<IAPProductID>(transaction->ProductID));
    }
    VTAlertBase* result = CreatePurchaseResult(*transaction);
    if (!result) {
        return;
    }
    _purchaseAlert = Handle<VTAlertBase>(result);
    result->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        // The lock must be released before the check, because CheckPendingTransactions returns at
        // once while _purchaseAlert is set.
        _purchaseAlert = {};
        CheckPendingTransactions();
    });
    result->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
}

// Each failure frees the carousel, but just a cancelled purchase of a known product opens a popup.
// Other error codes end here without one, as does a cancel that arrives while a result is open or
// the popup is leaving.
void PlayOnAlert::HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code) {
    if (IAPPromotionLayer* carousel = PromotionLayer()) {
        carousel->OnPurchaseFailed();
    }
    if (!product || code != VTIAPErrorCode::UserCancelled || _purchaseAlert || IsDismissing()) {
        return;
    }
    _purchaseAlert = Handle<VTAlertBase>(PurchaseAlert::ShowInside(*this, product->ID(), false, {}, [this] {
        _purchaseAlert = {};
        CheckPendingTransactions();
    }));
}

void PlayOnAlert::HandlePurchasePending() {
    // The order waits for the store; nothing is granted, but the carousel takes taps again.
    if (IAPPromotionLayer* carousel = PromotionLayer()) {
        carousel->OnPurchaseFailed();
    }
}

// The transaction is taken from the list after all the guards have passed, so one that can't be
// shown yet stays queued. One is taken per call; the dismissal of its result asks for the next.
void PlayOnAlert::CheckPendingTransactions() {
    auto purchases = DataManager::SharedAppPurchase();
    if (!purchases || _purchaseAlert || IsDismissing() || !IsDidShow()) {
        return;
    }
    if (IAPTransactionPtr next = purchases->TakeFirstPendingTransaction()) {
        ShowPurchaseAlert(next);
    }
}

// Purchases that ended while the popup was still coming in were queued by HandlePurchaseCompleted;
// the first of them opens here.
void PlayOnAlert::AlertDidShow() {
    LevelAlert::AlertDidShow();
    CheckPendingTransactions();
}

// Listening ends when the dismissal starts, not when it is over, so a store result that arrives
// during the closing animation no longer reaches this popup.
void PlayOnAlert::Dismiss(AlertAnimation animation) {
    _store.Stop();
    LevelAlert::Dismiss(animation);
}

// Covers a popup that is destroyed without being dismissed; after a normal dismissal this is a
// second Stop.
void PlayOnAlert::OnDestroy() {
    _store.Stop();
    LevelAlert::OnDestroy();
}

void PlayOnAlert::LoadResources() {
    LevelAlert::LoadResources();
    for (const char* atlas : Atlases()) {
        LoadSpriteAtlas(atlas);
    }
}

// Lays out one of two variants of the set: the nodes ending in _1 stand beside a video button,
// those ending in _2 show the coin offer alone with its specials. Both price labels come from the
// same _offer, so PlayOnAction charges the same whichever button is tapped.
void PlayOnAlert::ShowDefaultSet() {
    Object& root = GetObject();
    level_ui::SetActive(root, "Container/DefaultSet", true);
    level_ui::SetActive(root, "Container/MultiVideoSet", false);
    SetTitle(level_ui::Text("PlayOn.title"));
    SetLabel("Container/DefaultSet/InfoLabel",
             level_ui::Text(_gameData && _gameData->Goal ? InfoKeyFor(*_gameData->Goal) : "PlayOn.infoFar"));
    // The index is tested here as well, so a later offer shows no video even if the caller passed
    // a video type.
    const bool video = _index == 1 && _playOnVideoType != PlayOnVideoType::None;
    const bool multiple = video && _playOnVideoType == PlayOnVideoType::Multiple;
    level_ui::SetActive(root, "Container/DefaultSet/VideoButton_1", video);
    level_ui::SetActive(root, "Container/DefaultSet/SingleVideoReward", video && !multiple);
    level_ui::SetActive(root, "Container/DefaultSet/MultiVideoReward", multiple);
    level_ui::SetActive(root, "Container/DefaultSet/PlayOnButton_1", video);
    level_ui::SetActive(root, "Container/DefaultSet/PlayOnReward_1", video);
    level_ui::SetActive(root, "Container/DefaultSet/PlayOnButton_2", !video);
    level_ui::SetActive(root, "Container/DefaultSet/PlayOnReward_2", !video);
    if (video) {
        // Beside a video the coin offer shows its moves only, though its specials come with it.
        if (auto* single = level_ui::Find<PlayOnReward>(root, "Container/DefaultSet/SingleVideoReward")) {
            const GameCfg* cfg = DataConfig::Instance() ? &DataConfig::Instance()->GetGameCfg() : nullptr;
            single->Reload(PlayOnType::Moves, cfg ? cfg->PlayOnVideoMoves : 0);
        }
        if (Object* strip = root.Find("Container/DefaultSet/MultiVideoReward")) {
            std::vector<PlayOnReward*> rewards;
            strip->GetAllInChildren(rewards);
            // Bounded by the template's children and by the reward table, so a mismatch leaves
            // pictures unfilled instead of reading past either one.
            for (std::size_t i = 0; i < rewards.size() && i < AdCfg::MultiPlayOnRewardTypes.size(); ++i) {
                rewards[i]->Reload(static_cast<PlayOnType>(AdCfg::MultiPlayOnRewardTypes[i]),
                                   AdCfg::MultiPlayOnRewardCounts[i]);
            }
        }
        if (auto* coins = level_ui::Find<PlayOnReward>(root, "Container/DefaultSet/PlayOnReward_1")) {
            coins->Reload(PlayOnType::Moves, _offer.Moves);
        }
        SetLabel("Container/DefaultSet/PlayOnButton_1/ButtonTitle", CoinsText(_offer.Coins));
        UpdateVideoButton(true);
        return;
    }
    SetLabel("Container/DefaultSet/PlayOnButton_2/ButtonTitle", CoinsText(_offer.Coins));
    Object* group = root.Find("Container/DefaultSet/PlayOnReward_2");
    if (!group) {
        return;
    }
    std::vector<PlayOnReward*> rewards;
    group->GetAllInChildren(rewards, true);
    // Start from an empty row: a reused popup may hold copies made for a longer offer, and those
    // would otherwise stay visible.
    for (PlayOnReward* reward : rewards) {
        reward->SetActive(false);
    }
    level_ui::SetActive(*group, "Plus", !_offer.Effects.empty());
    // The moves first, then one picture per special; a long row grows by copies of the last picture.
    for (std::size_t k = 0; k <= _offer.Effects.size() && !rewards.empty(); ++k) {
        if (k >= rewards.size()) {
            Object& copy = rewards.back()->GetObject().Clone(group);
            rewards.push_back(copy.Get<PlayOnReward>());
        }
        PlayOnReward* reward = rewards[k];
        reward->SetActive(true);
        reward->Reload(k == 0 ? PlayOnType::Moves : _offer.Effects[k - 1], k == 0 ? _offer.Moves : 1);
    }
    // The layout is rebuilt last, when the number of active pictures is final.
    if (auto* layout = group->Get<HorizontalLayout>()) {
        layout->Rebuild();
    }
}

// ClaimMultiVideoReward calls this before it raises the count, so on entering the chain the track
// starts at 0 with its first reward waiting, and the claim animation then collects that one.
void PlayOnAlert::ShowMultiVideoSet() {
    Object& root = GetObject();
    level_ui::SetActive(root, "Container/DefaultSet", false);
    level_ui::SetActive(root, "Container/MultiVideoSet", true);
    const bool more = _multiVideoCount < AdCfg::MultiPlayOnMaxCount;
    SetLabel("Container/MultiVideoSet/MultiPlayOnButton/ButtonTitle", level_ui::Text("ContinueLevel.continue"));
    SetLabel("Container/MultiVideoSet/InfoLabel",
             level_ui::Text(more ? "ContinueLevel.title_2" : "ContinueLevel.title_3"));
    level_ui::SetActive(root, "Container/MultiVideoSet/MultiVideoButton", more);
    if (Object* play = root.Find("Container/MultiVideoSet/MultiPlayOnButton")) {
        // Beside a video button the continue button stands to the left; without one it moves to
        // the middle.
        play->SetLocalPosition2D({more ? kChainButtonX : 0.0f, play->LocalPosition2D().y});
    }
    if (auto* track = level_ui::Find<PlayOnVideoRewards>(root, "Container/MultiVideoSet/VideoRewards")) {
        track->Init(_multiVideoCount);
    }
    UpdateVideoButton(true);
}

void PlayOnAlert::UpdateVideoButton(bool autoCacheVideo) {
    Object* live = LiveVideoButton();
    auto* button = live ? live->Get<AlertVideoButton>() : nullptr;
    if (!button) {
        return;
    }
    // The refresh may enable the button again, so the lock for a settling reward has to be applied
    // after it.
    RefreshVideoButton(button, autoCacheVideo);
    if (_chainBusy) {
        button->SetEnabled(false);  // the collected reward settles first
    }
}

// Starting a video does not take the popup's choice. The player can still pay coins or give up if
// no reward comes of it.
void PlayOnAlert::VideoAction() {
    if (!IsEnabled() || !LiveVideoButton() || VideoPlaying() || _chainBusy) {
        return;
    }
    _retention.Hide();
    ShowVideoAd();
}

void PlayOnAlert::ClaimVideoAdReward() {
    // The controls are still held for the video; the continue it paid for is taken now.
    EnableMenuForVideoAd();
    if (!_gameData || _playOnVideoType == PlayOnVideoType::None) {
        return;
    }
    if (_playOnVideoType == PlayOnVideoType::Single) {
        // If the choice was already taken, neither the record nor the event follows, so one popup
        // can't pay out twice.
        if (!TakeChoice()) {
            return;
        }
        auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
        if (AdData* ads = user ? user->AdData().get() : nullptr) {
            // The video is recorded and saved before the event and the dismissal. The reward list
            // is still empty in this mode, so the event carries moves alone.
            ads->DidSingleVideoPlayOn(_gameData.get());
            DataManager::SaveUserData();
        }
        const GameCfg* cfg = DataConfig::Instance() ? &DataConfig::Instance()->GetGameCfg() : nullptr;
        _videoPlayOnMoves = cfg ? cfg->PlayOnVideoMoves : 0;
        OnPlayOnAlertDidWatchAd.Raise(_videoPlayOnMoves, _videoPlayOnRewards);
        DismissAlert();
        return;
    }
    ClaimMultiVideoReward();
}

// Adds one video's reward to the running totals and keeps the popup open. With rewards of 3 moves,
// 2 moves and a rainbow the totals go 3, then 5, then 5 moves and a rainbow; nothing reaches the
// level until MultiPlayOnAction raises the event.
void PlayOnAlert::ClaimMultiVideoReward() {
    if (_multiVideoCount >= AdCfg::MultiPlayOnMaxCount) {
        return;
    }
    if (_multiVideoCount == 0) {
        ShowMultiVideoSet();
    }
    // The count before the increment is the index of the reward just earned; the increment must
    // stay below this use.
    const auto i = static_cast<std::size_t>(_multiVideoCount);
    const auto type = static_cast<PlayOnType>(AdCfg::MultiPlayOnRewardTypes[i]);
    if (type == PlayOnType::Moves) {
        _videoPlayOnMoves += AdCfg::MultiPlayOnRewardCounts[i];
    } else {
        _videoPlayOnRewards.push_back(type);
    }
    ++_multiVideoCount;
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (AdData* ads = user ? user->AdData().get() : nullptr) {
        // Recorded after each video with the new count, so a video counts as watched even if the
        // player stops the chain there.
        ads->DidMultiVideoPlayOn(_gameData.get(), _multiVideoCount);
        DataManager::SaveUserData();
    }
    Object& root = GetObject();
    auto* play = level_ui::Find<VTButton>(root, "Container/MultiVideoSet/MultiPlayOnButton");
    if (play) {
        play->SetEnabled(false);
    }
    // Set before UpdateVideoButton, which then can ask for the next video while its button stays
    // disabled.
    _chainBusy = true;
    if (_multiVideoCount < AdCfg::MultiPlayOnMaxCount) {
        UpdateVideoButton(true);
    } else {
        SetLabel("Container/MultiVideoSet/InfoLabel", level_ui::Text("ContinueLevel.title_3"));
        level_ui::SetActive(root, "Container/MultiVideoSet/MultiVideoButton", false);
        // Gives the same final layout as ShowMultiVideoSet does when no video is left.
        if (play) {
            play->GetObject().SetLocalPosition2D({0.0f, play->GetObject().LocalPosition2D().y});
        }
    }
    auto* track = level_ui::Find<PlayOnVideoRewards>(root, "Container/MultiVideoSet/VideoRewards");
    // The track returns how long its animation needs; without a track the controls come back after
    // a delay of 0.
    const float settle = track ? track->ClaimRewardAnimation() : 0.0f;
    GetWorld().Timers().After(
        this, settle,
        [this] {
            // Cleared before UpdateVideoButton, which would otherwise disable the button again.
            // The timer uses real time like the track's tweens, so the two keep in step.
            _chainBusy = false;
            if (auto* button = level_ui::Find<VTButton>(GetObject(), "Container/MultiVideoSet/MultiPlayOnButton")) {
                button->SetEnabled(true);
            }
            UpdateVideoButton(false);
        },
        Clock::Real);
}

void PlayOnAlert::MultiPlayOnAction() {
    // TakeChoice comes last in the test, so a tap refused for another reason does not use up the
    // choice. A count of 0 is refused because nothing has been earned yet.
    if (!IsEnabled() || VideoPlaying() || _chainBusy || _multiVideoCount == 0 || !TakeChoice()) {
        return;
    }
    OnPlayOnAlertDidWatchAd.Raise(_videoPlayOnMoves, _videoPlayOnRewards);
    DismissAlert();
}

bool PlayOnAlert::OnKeyBackClicked() {
    // A playing video or the video chain keeps the popup: the back key must not give the level up under it.
    return VideoPlaying() || IsShowingMultiVideoSet() ? true : LevelAlert::OnKeyBackClicked();
}

void PlayOnAlert::Init() {
    LevelAlert::Init();
    AlertOptions().TouchOutsideClose = false;
}

void PlayOnAlert::PlayShowAnimation(AlertAnimation animation) {
    LevelAlert::PlayShowAnimation(animation);
    // Animates the role that ShowFirstTryLook left active; the dismissal must choose by the same
    // flag.
    if (AlertRole* role = _isFirstTry ? _roleFirstTry.Get() : _role.Get()) {
        role->ShowInAlert();
    }
    if (BaseUIPanel* strip = _topUI.Get()) {
        strip->ShowUI(true, 0.0f);
    }
    if (!IsPushBack()) {
        SoundManager::PlayEffect(SoundEffect::GamePlayOn);
    }
}

void PlayOnAlert::PlayDismissAnimation(AlertAnimation animation) {
    LevelAlert::PlayDismissAnimation(animation);
    if (AlertRole* role = _isFirstTry ? _roleFirstTry.Get() : _role.Get()) {
        role->DismissInAlert();
    }
    if (BaseUIPanel* strip = _topUI.Get()) {
        strip->HiddenUI(true, 0.0f);
    }
    // The next reward pulses in an endless loop, which the track has to stop when the popup
    // leaves.
    if (IsShowingMultiVideoSet()) {
        if (auto* track = level_ui::Find<PlayOnVideoRewards>(GetObject(), "Container/MultiVideoSet/VideoRewards")) {
            track->DismissInAlert();
        }
    }
}

void PlayOnAlert::PlayOnAction() {
    if (!IsEnabled()) {
        return;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // Use both checks and pays: when it returns true the coins are gone, and when it returns false
    // the shop opens instead.
    if (!user || !user->CoinData()->Use(_offer.Coins, true)) {
        // The coin shop opens inside the offer and takes the purchases meanwhile; the player taps the coin button
        // again.
        _store.Stop();
        RemoveAdListener();
        // The popup may be gone by the time the shop closes, so the callback goes through a handle
        // and not through this.
        Handle<PlayOnAlert> self(this);
        if (!shop_openers::OpenCoinShop(*this, shop_openers::PlayOnPayScene(_gameData.get()), _gameData, false, [self] {
                if (PlayOnAlert* alert = self.Get()) {
                    alert->ListenToStore();
                    alert->AddAdListener();
                    alert->UpdateVideoButton(true);
                }
            })) {
            // The shop did not open, so the listeners removed above are put back here instead of
            // in its callback.
            ListenToStore();
            AddAdListener();
        }
        return;
    }
    // The payment is saved before the event is raised, ahead of whatever the subscribers do.
    DataManager::SaveUserData();
    if (TakeChoice()) {
        OnPlayOnAlertDidPlayOn.Raise(_offer.Moves, _offer.Effects, _offer.Coins);
        DismissAlert();
    }
}

// A reused popup must not call the subscribers of the level it served before.
void PlayOnAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    OnPlayOnAlertDidPlayOn.Clear();
    OnPlayOnAlertDidWatchAd.Clear();
    OnPlayOnAlertDidGiveUp.Clear();
}

// The strings are the names by which templates reach the field and the button actions. They are
// matched as text, so changing one here requires the same change in the templates that use it.
const ComponentRegistrar<PlayOnAlert> kPlayOnAlert("PlayOnAlert", [](ComponentFields<PlayOnAlert>& f) {
    f.Field("type", &PlayOnAlert::SetType)
        .Operation("PlayOnAction", &PlayOnAlert::PlayOnAction)
        .Operation("VideoAction", &PlayOnAlert::VideoAction)
        .Operation("MultiPlayOnAction", &PlayOnAlert::MultiPlayOnAction)
        .Operation("CloseButtonAction", &PlayOnAlert::CloseButtonAction);
});

}  // namespace lb
