#include "puzzle/level/alerts/PlayOnAlert.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/IAPPromotionLayer.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/shop/ShopOpeners.h"
#include "economy/shop/ShopRows.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/hud/GoalNode.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"
#include "services/ads/AdCfg.h"
#include "services/ads/AdData.h"
#include "services/ads/AdVideoScreen.h"
#include "services/ads/AlertVideoButton.h"
#include "services/store/IAPManager.h"

namespace lb {

PlayOnAlert* PlayOnAlert::Create(std::shared_ptr<GameData> gameData, int index) {
    PlayOnAlert* alert = Build<PlayOnAlert>(TemplateFor(kBase, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    alert->_gameData = gameData;
    alert->_index = std::clamp(index, 1, PlayOnCfg::kLastID);
    alert->_offer = PlayOnOffer::ForPlayOn(alert->_index);
    if (auto* goals = level_ui::Find<LevelGoalsNode>(alert->GetObject(), "Container/GoalsPanel")) {
        goals->Init(gameData ? gameData->Goal.get() : nullptr);
    }
    alert->ShowOffer();
    alert->UpdateVideoButton(true);
    if (IAPPromotionLayer* carousel = alert->PromotionLayer()) {
        carousel->Reload(gameData, true);
    }
    alert->ListenToStore();
    return alert;
}

IAPPromotionLayer* PlayOnAlert::PromotionLayer() const {
    return level_ui::Find<IAPPromotionLayer>(GetObject(), "Container/PromotionLayer");
}

PurchaseAlert* PlayOnAlert::OpenPurchaseAlert() const {
    return _purchaseAlert.Get();
}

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

void PlayOnAlert::HandlePurchaseCompleted(const IAPTransactionPtr& transaction) {
    if (!transaction) {
        return;
    }
    IAPManager* store = IAPManager::Instance();
    auto product = store ? store->GetProduct(static_cast<IAPProductID>(transaction->ProductID)) : nullptr;
    if (_gameData && product) {
        _gameData->AddPaidUSD(product->PriceInUSD());
    }
    const int id = transaction->ProductID;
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

void PlayOnAlert::ShowPurchaseAlert(const IAPTransactionPtr& transaction) {
    if (IAPPromotionLayer* carousel = PromotionLayer()) {
        carousel->OnPurchaseCompleted(static_cast<IAPProductID>(transaction->ProductID));
    }
    PurchaseAlert* result = PurchaseAlert::Create(*transaction);
    if (!result) {
        return;
    }
    _purchaseAlert = Handle<PurchaseAlert>(result);
    result->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        _purchaseAlert = {};
        CheckPendingTransactions();
    });
    result->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
}

void PlayOnAlert::HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code) {
    if (IAPPromotionLayer* carousel = PromotionLayer()) {
        carousel->OnPurchaseFailed();
    }
    if (!product || code != VTIAPErrorCode::UserCancelled || _purchaseAlert || IsDismissing()) {
        return;
    }
    _purchaseAlert = Handle<PurchaseAlert>(PurchaseAlert::ShowInside(*this, product->ID(), false, {}, [this] {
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

void PlayOnAlert::CheckPendingTransactions() {
    auto purchases = DataManager::SharedAppPurchase();
    if (!purchases || _purchaseAlert || IsDismissing() || !IsDidShow()) {
        return;
    }
    if (IAPTransactionPtr next = purchases->TakeFirstPendingTransaction()) {
        ShowPurchaseAlert(next);
    }
}

void PlayOnAlert::AlertDidShow() {
    LevelAlert::AlertDidShow();
    CheckPendingTransactions();
}

void PlayOnAlert::Dismiss(AlertAnimation animation) {
    _store.Stop();
    LevelAlert::Dismiss(animation);
}

void PlayOnAlert::OnDestroy() {
    _store.Stop();
    LevelAlert::OnDestroy();
}

void PlayOnAlert::LoadResources() {
    LevelAlert::LoadResources();
    LoadSpriteAtlas(AdVideoScreen::kAtlas);
    LoadSpriteAtlas(CoinShopAlert::kAtlas);  // the carousel's offer rows
}

int PlayOnAlert::AvailableVideoStep() const {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    AdData* ads = user ? user->AdData().get() : nullptr;
    if (!ads || !_gameData || !ads->IsVideoAdsActive()) {
        return 0;
    }
    const LevelType type = _gameData->LevelType();
    switch (ads->GetPlayOnVideoType()) {
        case PlayOnVideoType::Single: {
            VideoAdData* record = ads->GetPlayOnVideoAdData(type);
            return record && !_gameData->DidPlayOnVideo && record->CanWatchVideoAd() ? 1 : 0;
        }
        case PlayOnVideoType::Multiple: {
            const int step = _gameData->PlayOnVideoCount + 1;
            MultiPlayOnVideoAdData* record = ads->GetMultiPlayOnVideoAdData(type);
            if (!record || step > AdCfg::MultiPlayOnMaxCount || step > PlayOnVideoChain::kMaxCount) {
                return 0;
            }
            // Only the chain's first video counts toward the daily limit.
            return step > 1 || record->CanWatchVideoAd() ? step : 0;
        }
        default:
            return 0;
    }
}

void PlayOnAlert::UpdateVideoButton(bool autoCacheVideo) {
    Object* buttonObject = GetObject().Find("Container/VideoButton");
    auto* button = buttonObject ? buttonObject->Get<AlertVideoButton>() : nullptr;
    _videoStep = AvailableVideoStep();
    if (!button) {
        return;
    }
    buttonObject->SetActive(_videoStep > 0);
    level_ui::SetActive(GetObject(), "Container/VideoReward", _videoStep > 0);
    // The coin button moves aside for the video one.
    if (Object* coins = GetObject().Find("Container/PlayOnButton")) {
        coins->SetLocalPosition2D({_videoStep > 0 ? kCoinButtonBesideVideo : 0.0f, coins->LocalPosition2D().y});
    }
    if (_videoStep == 0) {
        SetLoadingVideoAd(false);
        return;
    }
    const int i = _videoStep - 1;
    const bool rainbow = PlayOnVideoChain::kTypes[i] == PlayOnType::Rainbow;
    SetLabel("Container/VideoReward/Moves", rainbow ? "" : "+" + std::to_string(PlayOnVideoChain::kCounts[i]));
    level_ui::SetActive(GetObject(), "Container/VideoReward/Rainbow", rainbow);
    if (Object* icon = rainbow ? GetObject().Find("Container/VideoReward/Rainbow") : nullptr) {
        if (auto* image = icon->Get<VTImage>()) {
            image->SetAtlasName("PlayOnAlert-Boosters-" + std::to_string(static_cast<int>(PlayOnType::Rainbow)));
        }
    }
    RefreshVideoButton(button, autoCacheVideo);
}

void PlayOnAlert::VideoAction() {
    if (!IsEnabled() || _videoStep == 0 || VideoPlaying()) {
        return;
    }
    ShowVideoAd();
}

void PlayOnAlert::ClaimVideoAdReward() {
    const int step = _videoStep;
    // The controls are still held for the video; the continue it paid for is taken now.
    EnableMenuForVideoAd();
    if (step == 0 || !_gameData || !TakeChoice()) {
        return;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (AdData* ads = user ? user->AdData().get() : nullptr) {
        if (ads->GetPlayOnVideoType() == PlayOnVideoType::Multiple) {
            ads->DidMultiVideoPlayOn(_gameData.get(), step);
        } else {
            ads->DidSingleVideoPlayOn(_gameData.get());
        }
        DataManager::SaveUserData();
    }
    _gameData->PlayOnVideo();
    const int i = step - 1;
    std::vector<PlayOnType> effects;
    int moves = 0;
    if (PlayOnVideoChain::kTypes[i] == PlayOnType::Moves) {
        moves = PlayOnVideoChain::kCounts[i];
    } else {
        effects.push_back(PlayOnVideoChain::kTypes[i]);
    }
    OnPlayOnAlertDidPlayOn.Raise(moves, effects, 0);
    DismissAlert();
}

bool PlayOnAlert::OnKeyBackClicked() {
    // A playing video keeps the popup: the back key must not give the level up under it.
    return VideoPlaying() ? true : LevelAlert::OnKeyBackClicked();
}

void PlayOnAlert::Init() {
    LevelAlert::Init();
    AlertOptions().TouchOutsideClose = false;
}

void PlayOnAlert::ShowOffer() {
    SetTitle(level_ui::Text("PlayOn.title"));
    SetLabel("Container/InfoLabel", level_ui::Text("PlayOn.info"));
    SetLabel("Container/Reward/Moves", "+" + std::to_string(_offer.Moves));
    SetLabel("Container/PlayOnButton/ButtonTitle", CoinsText(_offer.Coins));
    Object* effects = GetObject().Find("Container/Reward/Effects");
    for (std::size_t i = 0; effects && i < effects->ChildCount(); ++i) {
        Object& slot = effects->Child(i);
        slot.SetActive(i < _offer.Effects.size());
        if (i < _offer.Effects.size()) {
            if (auto* icon = slot.Get<VTImage>()) {
                icon->SetAtlasName("PlayOnAlert-Boosters-" + std::to_string(static_cast<int>(_offer.Effects[i])));
            }
        }
    }
    level_ui::SetActive(GetObject(), "Container/Reward/Plus", !_offer.Effects.empty());
    level_ui::SetActive(GetObject(), "Container/ShortLabel", false);
}

void PlayOnAlert::PlayOnAction() {
    if (!IsEnabled()) {
        return;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user || !user->CoinData()->Use(_offer.Coins, true)) {
        // The coin shop opens inside the offer and takes the purchases meanwhile; the player taps the coin button
        // again.
        _store.Stop();
        RemoveAdListener();
        Handle<PlayOnAlert> self(this);
        if (!shop_openers::OpenCoinShop(*this, shop_openers::PlayOnPayScene(_gameData.get()), _gameData, false, [self] {
                if (PlayOnAlert* alert = self.Get()) {
                    alert->ListenToStore();
                    alert->AddAdListener();
                    alert->UpdateVideoButton(true);
                }
            })) {
            ListenToStore();
            AddAdListener();
        }
        return;
    }
    DataManager::SaveUserData();
    if (TakeChoice()) {
        OnPlayOnAlertDidPlayOn.Raise(_offer.Moves, _offer.Effects, _offer.Coins);
        DismissAlert();
    }
}

void PlayOnAlert::CloseButtonAction() {
    if (VideoPlaying()) {
        return;
    }
    if (TakeChoice()) {
        OnPlayOnAlertDidGiveUp.Raise();
        DismissAlert();
    }
}

void PlayOnAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    OnPlayOnAlertDidPlayOn.Clear();
    OnPlayOnAlertDidGiveUp.Clear();
}

const ComponentRegistrar<PlayOnAlert> kPlayOnAlert("PlayOnAlert", [](ComponentFields<PlayOnAlert>& f) {
    f.Field("type", &PlayOnAlert::SetType)
        .Operation("PlayOnAction", &PlayOnAlert::PlayOnAction)
        .Operation("VideoAction", &PlayOnAlert::VideoAction)
        .Operation("CloseButtonAction", &PlayOnAlert::CloseButtonAction);
});

}  // namespace lb
