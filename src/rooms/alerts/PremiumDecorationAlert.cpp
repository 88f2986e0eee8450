#include "rooms/alerts/PremiumDecorationAlert.h"

#include <string>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/config/GameCfg.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/alerts/RoomAlertBuild.h"
#include "rooms/alerts/RoomAlerts.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/BuildingRes.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {

constexpr const char* kKitAtlas = "ui/Kit.png";
constexpr const char* kHudAtlas = "MainScene/MainLayer.png";
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeReach = 14.0f;

}  // namespace

PremiumDecorationAlert* PremiumDecorationAlert::Create(std::shared_ptr<SlotData> slotData, int skinID) {
    return BuildRoomAlert<PremiumDecorationAlert>(
        kAddress, {kKitAtlas, kHudAtlas, kRoomAlertsAtlas},
        [&](PremiumDecorationAlert& alert) { alert.Init(std::move(slotData), skinID); });
}

int PremiumDecorationAlert::Price() {
    DataConfig* config = DataConfig::Instance();
    return config ? config->GetGameCfg().PremiumDecorationCoins : 0;
}

void PremiumDecorationAlert::LoadResources() {
    LoadSpriteAtlas(kKitAtlas);
    LoadSpriteAtlas(kHudAtlas);
    LoadSpriteAtlas(kRoomAlertsAtlas);
}

void PremiumDecorationAlert::Init(std::shared_ptr<SlotData> slotData, int skinID) {
    VTAlertBase::Init();
    _slotData = std::move(slotData);
    Object& root = GetObject();
    _topUIPanel = ChildHandle<BaseUIPanel>(root, "TopUI");
    if (_topUIPanel) {
        _topUIPanel->Init();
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
        const int skin = skinID > 0 ? skinID : 1;
        const std::string address =
            BuildingRes::GetSkinIconFile(key.Type, key.BuildingID, key.RoomID, _slotData->SlotID(), skin);
        if (auto* picture = icon->Get<VTRawImageWebp>(); picture != nullptr && Assets::Instance().Exists(address)) {
            const glm::vec2 size = icon->Size();
            picture->ReloadWebpTextureSync(address);
            icon->SetSize(size);
        }
    }
    if (auto label = ChildHandle<VTText>(root, "Container/BuyButton/CoinsLabel")) {
        label->SetTextString(std::to_string(Price()));  // the coin beside it says what they are
    }
    // Videos are not offered yet: the skin is bought with coins.
    if (Object* video = root.Find("Container/VideoButton")) {
        video->SetActive(false);
    }
    SetInfo("PremiumDecoration.tip_2");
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
    if (!IsEnabled() || _didBuy) {
        return;
    }
    auto user = DataManager::CurrentUser();
    auto coins = user ? user->CoinData() : nullptr;
    const int price = Price();
    if (!coins || price < 0 || !coins->Use(price, true)) {
        // Nothing is taken; the line says why and the button shakes.
        SetInfo("PremiumDecoration.tip_4");
        if (Object* buy = GetObject().Find("Container/BuyButton")) {
            Handle<Object> button(buy);
            const glm::vec2 rest = buy->LocalPosition2D();
            Sequence(this)
                .Append(MoveTo(button, rest + glm::vec2(kShakeReach, 0.0f), kShakeSeconds / 4.0f))
                .Append(MoveTo(button, rest - glm::vec2(kShakeReach, 0.0f), kShakeSeconds / 2.0f))
                .Append(MoveTo(button, rest, kShakeSeconds / 4.0f))
                .RealTime();
        }
        return;
    }
    DataManager::SaveUserData();
    _didBuy = true;
    if (_coinPanel) {
        _coinPanel->UpdatedCoinsImmediately();
    }
    OnPremiumDecorationDidBuy.Raise();
    DismissAlert();
}

void PremiumDecorationAlert::AlertDidDismiss() {
    if (!_didBuy && !_didWatch) {
        OnPremiumDecorationCancel.Raise();
    }
    VTAlertBase::AlertDidDismiss();
}

namespace {

const ComponentRegistrar<PremiumDecorationAlert> kPremiumDecorationAlert(
    "PremiumDecorationAlert", [](ComponentFields<PremiumDecorationAlert>& f) {
        f.Operation("BuyAction", &PremiumDecorationAlert::BuyAction)
            .Operation("CloseButtonAction", &PremiumDecorationAlert::CloseButtonAction);
    });

}  // namespace
}  // namespace lb
