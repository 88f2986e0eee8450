/*
 * Offers one skin for coins or for a watched video and reports the outcome through events.
 * BuyAction and ClaimVideoAdReward are the two ways to success: each sets its own flag, raises its
 * event and dismisses the popup, and each refuses once either flag is set. AlertDidDismiss reads
 * the same flags and reports a cancel when neither is set. When the coins do not suffice, the coin
 * shop opens on top; while it is open this popup gives up its ad listener and both of its offers
 * are blocked.
 */
#include "rooms/alerts/PremiumDecorationAlert.h"

#include <string>

#include "data/DataManager.h"
#include "data/app/IAPTransaction.h"
#include "data/config/DataConfig.h"
#include "data/config/GameCfg.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/alerts/RoomAlerts.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/BuildingRes.h"
#include "rooms/view/ViewParts.h"
#include "services/ads/AlertVideoButton.h"
#include "services/analytics/TAEvents.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

constexpr const char* kKitAtlas = "ui/Kit.png";
constexpr const char* kHudAtlas = "MainScene/MainLayer.png";
constexpr const char* kVideoAtlas = "Common/VideoAd.png";

}  // namespace

PremiumDecorationAlert* PremiumDecorationAlert::Create(std::shared_ptr<SlotData> slotData, int skinID) {
    return BuildAlert<PremiumDecorationAlert>(
        kAddress, {kKitAtlas, kHudAtlas, kRoomAlertsAtlas, kVideoAtlas},
        [&](PremiumDecorationAlert& alert) { alert.Init(std::move(slotData), skinID); });
}

int PremiumDecorationAlert::Price() {
    DataConfig* config = DataConfig::Instance();
    // Without a config the price reads as 0, which is also what the button's label then shows.
    return config ? config->GetGameCfg().PremiumDecorationCoins : 0;
}

void PremiumDecorationAlert::LoadResources() {
    LoadSpriteAtlas(kKitAtlas);
    LoadSpriteAtlas(kHudAtlas);
    LoadSpriteAtlas(kRoomAlertsAtlas);
    LoadSpriteAtlas(kVideoAtlas);
}

void PremiumDecorationAlert::Init(std::shared_ptr<SlotData> slotData, int skinID) {
    VideoAdAlert::Init();
    _slotData = std::move(slotData);
    Object& root = GetObject();
    _topUIPanel = ChildHandle<BaseUIPanel>(root, "TopUI");
    if (_topUIPanel) {
        _topUIPanel->Init();
        // The top panel hangs from the root beside Container, so a scale given to Container does
        // not reach it and it gets its own on a pad. For the same reason it is shown and hidden
        // separately in the two animation methods.
        if (VTDeviceUtil::IsPadResolution()) {
            _topUIPanel->SetUIPanelScale(AlertContainerScaleForPad);
        }
    }
    _coinPanel = ChildHandle<CoinPanel>(root, "TopUI/CoinPanel");
    if (_coinPanel) {
        _coinPanel->Init();
    }
    // The skin's own icon on the paper, so the player sees what is bought.
    if (Object* icon = root.Find("Container/SkinIcon"); icon != nullptr && _slotData) {
        const RoomKey& key = _slotData->Key();
        // A skin number of 0 or below falls back to the icon of skin 1; 3 stays 3.
        const int skin = skinID > 0 ? skinID : 1;
        const std::string address =
            BuildingRes::GetSkinIconFile(key.Type, key.BuildingID, key.RoomID, _slotData->SlotID(), skin);
        if (auto* picture = icon->Get<VTRawImageWebp>(); picture != nullptr && Assets::Instance().Exists(address)) {
            // The frame's size is read before the reload and put back after it, so the picture's
            // own dimensions cannot change the layout. If the icon file does not exist, this block
            // is skipped and the template's picture stays.
            const glm::vec2 size = icon->Size();
            picture->ReloadWebpTextureSync(address);
            icon->SetSize(size);
        }
    }
    if (auto label = ChildHandle<VTText>(root, "Container/BuyButton/CoinsLabel")) {
        label->SetTextString(std::to_string(Price()));  // the coin beside it says what they are
    }
    _videoIcon_1 = ChildHandle<VTImage>(root, "Container/Video_1");
    _videoIcon_2 = ChildHandle<VTImage>(root, "Container/Video_2");
    _videoButton = ChildHandle<AlertVideoButton>(root, "Container/VideoButton");
    UpdateVideoButton(true);
}

// Keeps the button, the two icons and the info line in step with one readiness value: when ready,
// the first icon and tip_1 show and the button can be tapped; otherwise the second icon and tip_3
// show and it cannot. Init calls it for the first state, and the shop's dismissal calls it again.
void PremiumDecorationAlert::UpdateVideoButton(bool autoCacheVideo) {
    const bool ready = RefreshVideoState(autoCacheVideo);
    if (_videoButton) {
        if (ready) {
            _videoButton->ShowWatchTitle();
        } else {
            _videoButton->ShowLoadingTitle();
        }
        _videoButton->SetEnabled(ready);
    }
    if (_videoIcon_1) {
        _videoIcon_1->GetObject().SetActive(ready);
    }
    if (_videoIcon_2) {
        _videoIcon_2->GetObject().SetActive(!ready);
    }
    SetInfo(ready ? "PremiumDecoration.tip_1" : "PremiumDecoration.tip_3");
}

void PremiumDecorationAlert::SetInfo(const char* key) {
    if (auto info = ChildHandle<VTLocalizedText>(GetObject(), "Container/InfoLabel_1")) {
        info->SetLocalized(key, LocalizedFileTag::Game);
    }
}

void PremiumDecorationAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (_topUIPanel) {
        _topUIPanel->ShowUI(true, 0.0f);
    }
}

void PremiumDecorationAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (_topUIPanel) {
        _topUIPanel->HiddenUI(true, 0.0f);
    }
}

void PremiumDecorationAlert::BuyAction() {
    // One offer at a time: a purchase must not start while the shop is open, while a video plays
    // or after the piece has been obtained.
    if (!IsEnabled() || _didBuy || _didWatch || _coinShop || VideoPlaying()) {
        return;
    }
    auto user = DataManager::CurrentUser();
    auto coins = user ? user->CoinData() : nullptr;
    const int price = Price();
    if (!coins || price < 0) {
        return;
    }
    // A refused payment leaves before the save, the flag and the event, so the popup stays open
    // and the player can tap again after buying coins.
    if (!coins->Use(price, true)) {
        OpenCoinShopInside();
        return;
    }
    DataManager::SaveUserData();
    // Set before the event and the dismissal, because AlertDidDismiss would otherwise report a
    // cancel for a paid piece.
    _didBuy = true;
    TAManager::CoinsChanged(TAEventCoins(static_cast<TACoinConsume>(kCoinConsume), price));
    if (_coinPanel) {
        _coinPanel->UpdatedCoinsImmediately();
    }
    OnPremiumDecorationDidBuy.Raise();
    DismissAlert();
}

void PremiumDecorationAlert::OpenCoinShopInside() {
    CoinShopAlert* shop = CoinShopAlert::Create(static_cast<TAPayScene>(kPayScene), nullptr, false);
    // Checked before the ad listener is removed: if no shop is built, the popup goes on hearing
    // its own videos.
    if (shop == nullptr) {
        return;
    }
    // The shop hears the videos while it is open: its own video row gives coins.
    RemoveAdListener();
    _coinShop = Handle<CoinShopAlert>(shop);
    shop->OnPurchaseCompleted.Add(this, [this](const IAPTransactionPtr& transaction) {
        if (transaction) {
            ShowPurchaseResultInside(*this, *transaction, [] {});
        }
    });
    shop->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        // BuyAction and VideoAction refuse while this handle is set, so it is emptied as soon as
        // the shop is gone.
        _coinShop = {};
        if (_coinPanel) {
            _coinPanel->UpdatedCoinsImmediately();
        }
        // Only a popup that stays open listens again. Video readiness may have changed unheard in
        // the meantime, hence the refresh.
        if (!IsDismissing()) {
            AddAdListener();
            UpdateVideoButton(true);
        }
    });
    shop->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
}

CoinShopAlert* PremiumDecorationAlert::CoinShop() const {
    return _coinShop.Get();
}

void PremiumDecorationAlert::VideoAction() {
    if (IsEnabled() && !_didBuy && !_didWatch && !_coinShop && !VideoPlaying()) {
        ShowVideoAd();
    }
}

void PremiumDecorationAlert::ClaimVideoAdReward() {
    // A second report, or one that comes after a purchase, does nothing, so at most one of the buy
    // and watch events is raised.
    if (_didBuy || _didWatch) {
        return;
    }
    _didWatch = true;
    TAEventVideoAd event(static_cast<TAVideoAdScene>(kPayScene), 1);
    if (_slotData) {
        const RoomKey& key = _slotData->Key();
        event.SetRoomID(RoomData::GetTAEventRoomID(key.BuildingID, key.RoomID, StoryBuildingType::Main));
    }
    TAManager::VideoAdCompleted(event);
    OnPremiumDecorationDidWatch.Raise();
    DismissAlert();
}

bool PremiumDecorationAlert::OnKeyBackClicked() {
    if (VideoPlaying()) {
        return true;  // the video has the screen; the popup stays
    }
    return VideoAdAlert::OnKeyBackClicked();
}

// The cancel is raised only once the popup has gone, whereas the buy and watch events are raised
// before its dismissal starts.
void PremiumDecorationAlert::AlertDidDismiss() {
    if (!_didBuy && !_didWatch) {
        OnPremiumDecorationCancel.Raise();
    }
    VTAlertBase::AlertDidDismiss();
}

namespace {

// The template's buttons reach these methods by the quoted names, so renaming one here means
// changing the template as well.
const ComponentRegistrar<PremiumDecorationAlert> kPremiumDecorationAlert(
    "PremiumDecorationAlert", [](ComponentFields<PremiumDecorationAlert>& f) {
        f.Operation("BuyAction", &PremiumDecorationAlert::BuyAction)
            .Operation("VideoAction", &PremiumDecorationAlert::VideoAction)
            .Operation("CloseButtonAction", &PremiumDecorationAlert::CloseButtonAction);
    });

}  // namespace
}  // namespace lb
