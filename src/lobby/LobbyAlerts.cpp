/*
 * Sets up and runs the lobby's small popups. Create hands BuildAlert the popup's template address
 * and atlas with a callback that runs Init, which fills in the localized texts by path. Button
 * taps then arrive through the operation names registered at the end, and the handlers defined
 * here do nothing while the alert is not enabled. The two update popups share a base that reads
 * the coin count and plays the timed opening, and its Init must run before their own goes on.
 */
#include "lobby/LobbyAlerts.h"

#include <string>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/config/DataConfig.h"
#include "data/config/GameCfg.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/app/VTAppUtil.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/system/LobbyLinks.h"
#include "framework/time/VTDateOnline.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/UiSound.h"

namespace lb {
namespace {

// A path without a text component is reported with the root's path and skipped, so one missing
// label does not stop the rest of the popup from being set up.
void SetTextAt(const Object& root, const char* path, const char* key) {
    Object* o = root.Find(path);
    VTText* text = o ? o->Get<VTText>() : nullptr;
    if (!text) {
        Diagnostics::Report(ProblemKind::BadContent, root.Path(), std::string("no text at ") + path);
        return;
    }
    text->SetTextString(VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Common));
}

int UpdateRewardCoins() {
    DataConfig* config = DataConfig::Instance();
    return config ? config->GetGameCfg().UpdateRewardCoins : 0;
}

constexpr glm::vec2 kArabicCoinX{-142.0f, 0.0f};
constexpr float kArabicRewardTextX = 192.0f;

}  // namespace

QuitGameAlert* QuitGameAlert::Create(World& world) {
    return BuildAlert<QuitGameAlert>(world, kAddress, {kLobbyAlertsAtlas}, [](auto& alert) { alert.Init(); });
}

void QuitGameAlert::Init() {
    VTAlertBase::Init();
    SetTextAt(GetObject(), "Container/TitlePlate/TitleLabel", "Quit.title");
    SetTextAt(GetObject(), "Container/InfoLabel", "Quit.info");
    SetTextAt(GetObject(), "Container/StayButton/ButtonTitle", "Quit.stay");
    SetTextAt(GetObject(), "Container/QuitButton/ButtonTitle", "Quit.leave");
}

void QuitGameAlert::PlayOnAction() {
    if (IsEnabled()) {
        DismissAlert();
    }
}

void QuitGameAlert::QuitAction() {
    if (!IsEnabled()) {
        return;
    }
    // Saving comes first because nothing after the exit can be counted on to run.
    DataManager::SaveDataManager();
    VTAppUtil::ExitGame();
}

NoNetworkAlert* NoNetworkAlert::Create(World& world) {
    return BuildAlert<NoNetworkAlert>(world, kAddress, {kLobbyAlertsAtlas}, [](auto& alert) { alert.Init(); });
}

void NoNetworkAlert::Init() {
    VTAlertBase::Init();
    SetTextAt(GetObject(), "Container/TitlePlate/TitleLabel", "NoNetwork.title");
    SetTextAt(GetObject(), "Container/InfoLabel", "NoNetwork.info");
    SetTextAt(GetObject(), "Container/OkButton/ButtonTitle", "Common.OK");
    if (!VTDateOnline::IsUpdated()) {
        VTDateOnline::UpdateServerTime(kTimeout);
    }
}

// Paths here start below the container, so they leave out the "Container/" that the other alerts
// write. The result is null when the container or the child is absent.
Object* UpdateAlertBase::Find(const char* path) const {
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    return container ? container->Find(path) : nullptr;
}

void UpdateAlertBase::SetText(const char* path, const char* key) const {
    if (Container()) {
        SetTextAt(Container()->GetObject(), path, key);
    }
}

void UpdateAlertBase::Init() {
    VTAlertBase::Init();
    // Read once, so the amount on the label and the amount granted by a claim are the same number.
    _coinCount = UpdateRewardCoins();
    _picture = Handle<Object>(Find("Picture"));
    _envelopeAnimation = Handle<Object>(Find("Bg"));
    _content = Handle<Object>(Find("Content"));
    SetText("Content/UpdateButton/ButtonTitle", "Update.button");
}

// Does not call the base, so it plays the sound, shows the shadow and ends with AlertDidShow
// itself. The envelope pops at 0.3 s, the picture fades in at 1.267 s, the content at 1.367 s, and
// the alert counts as shown at 1.567 s.
void UpdateAlertBase::PlayShowAnimation(AlertAnimation) {
    if (!AlertOptions().Mute) {
        UiSound::Play(SoundEffect::AlertShow);
    }
    ShowShadowLayer();
    if (_content) {
        FadeTo(_content, 0.0f, 0.0f);
    }
    glm::vec2 rest{0.0f};
    if (_picture) {
        // The resting place must be read before the shift, because the later move ends there. With
        // a shift of 208 and a rest at x = 10, the picture starts at 218 and slides back to 10.
        rest = _picture->LocalPosition2D();
        FadeTo(_picture, 0.0f, 0.0f);
        _picture->SetLocalPosition2D(rest + glm::vec2(PictureShift(), 0.0f));
    }
    if (_envelopeAnimation) {
        _envelopeAnimation->SetActive(false);
        _envelopeAnimation->SetLocalScale2D(glm::vec2(0.4f));
    }
    auto seq = Sequence(this).InsertCallback(kEnvelopeAt, [this] {
        if (_envelopeAnimation) {
            // The envelope pops open.
            _envelopeAnimation->SetActive(true);
            ScaleTo(_envelopeAnimation, 1.0f, kPictureAt - kEnvelopeAt).Ease(Ease::OutBack);
        }
    });
    if (_picture) {
        seq = seq.Insert(kPictureAt, FadeTo(_picture, 1.0f, kFadeSeconds).Ease(Ease::InOutSine))
                  .Insert(kPictureAt, MoveTo(_picture, rest, kFadeSeconds).Ease(Ease::InOutSine));
    }
    if (_content) {
        seq = seq.Insert(kContentAt, FadeTo(_content, 1.0f, kFadeSeconds));
    }
    // Inserted whether or not picture and content exist, so a template lacking them still reaches
    // the shown state.
    seq.InsertCallback(kContentAt + kFadeSeconds, [this] { AlertDidShow(); });
}

void UpdateAlertBase::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (_envelopeAnimation) {
        FadeTo(_envelopeAnimation, 0.0f, DismissActionDuration).RealTime();
    }
}

UpdateRemindAlert* UpdateRemindAlert::Create(World& world) {
    return BuildAlert<UpdateRemindAlert>(world, kAddress, {kLobbyAlertsAtlas}, [](auto& alert) { alert.Init(); });
}

void UpdateRemindAlert::Init() {
    UpdateAlertBase::Init();
    SetText("TitlePlate/TitleLabel", "Update.title");
    SetText("Content/Reward/Text", "Update.info");
    Object* coin = Find("Content/Reward/CoinsLabel");
    if (VTUILabel* label = coin ? coin->Get<VTUILabel>() : nullptr) {
        label->SetText(kCoinPrefix + std::to_string(_coinCount));
    }
    // Both objects share a parent, so x = -142 for the coins and 192 for the text puts the amount
    // left of the text, to suit right-to-left reading. The y values stay as they are.
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
        if (coin) {
            coin->SetLocalPosition2D({kArabicCoinX.x, coin->LocalPosition2D().y});
        }
        if (Object* text = Find("Content/Reward/Text")) {
            text->SetLocalPosition2D({kArabicRewardTextX, text->LocalPosition2D().y});
        }
    }
}

void UpdateRemindAlert::UpdateAction() {
    if (!IsEnabled()) {
        return;
    }
    LobbyLinks::Open(LobbyLinks::Instance().storePage);
    DismissAlert();
}

UpdateRewardAlert* UpdateRewardAlert::Create(World& world) {
    return BuildAlert<UpdateRewardAlert>(world, kAddress, {kLobbyAlertsAtlas}, [](auto& alert) { alert.Init(); });
}

void UpdateRewardAlert::Init() {
    UpdateAlertBase::Init();
    SetText("TitlePlate/TitleLabel", "UpdateReward.title");
    // Replaces the button title that the base Init has just set, so the base call has to come
    // first.
    SetText("Content/UpdateButton/ButtonTitle", "Common.Claim");
    Object* coin = Find("Content/CoinsLabel");
    _coin = Handle<Object>(coin);
    if (VTUILabel* label = coin ? coin->Get<VTUILabel>() : nullptr) {
        label->SetText(kCoinPrefix + std::to_string(_coinCount));
    }
}

void UpdateRewardAlert::ClaimAction() {
    if (!IsEnabled() || _claimed) {
        return;
    }
    // Set before anything is granted, so a second tap or a call from a listener cannot pay again.
    _claimed = true;
    // Whether anyone listens is settled before the grant, because AddReward is told and the same
    // answer decides on the event below.
    const bool flies = !OnCollectCoinAction.IsEmpty();
    RewardPtr granted;
    if (auto user = DataManager::CurrentUser()) {
        granted = user->AddReward(std::make_shared<Reward>(RewardType::Coins, _coinCount), flies);
        DataManager::SaveUserData();
    }
    if (auto app = DataManager::SharedAppInfo()) {
        app->DidClaimUpdateReward();
        DataManager::SaveAppData();
    }
    if (flies && granted) {
        glm::vec2 from = GetObject().WorldPosition();
        if (_coin) {
            const float width = _coin->SizeDelta().x;
            // The flight starts inside the label's left end: for a width of 200 the local x is
            // -100 + 33 = -67. Without a coin label it starts at the alert's own position.
            from = _coin->LocalToWorld({-width / 2.0f + kCoinPointInset, 0.0f});
        }
        OnCollectCoinAction.Raise(granted, from, AlertContainerScale());
    }
    DismissAlert();
}

namespace {

// These names are how a template refers to the methods, so renaming one here means changing the
// templates as well.
const ComponentRegistrar<QuitGameAlert> kQuitGameAlert("QuitGameAlert", [](ComponentFields<QuitGameAlert>& f) {
    f.Operation("PlayOnAction", &QuitGameAlert::PlayOnAction)
        .Operation("QuitAction", &QuitGameAlert::QuitAction)
        .Operation("CloseButtonAction", &QuitGameAlert::CloseButtonAction);
});
const ComponentRegistrar<NoNetworkAlert> kNoNetworkAlert("NoNetworkAlert", [](ComponentFields<NoNetworkAlert>& f) {
    f.Operation("CloseButtonAction", &NoNetworkAlert::CloseButtonAction);
});
const ComponentRegistrar<UpdateRemindAlert> kUpdateRemindAlert(
    "UpdateRemindAlert", [](ComponentFields<UpdateRemindAlert>& f) {
        f.Operation("UpdateAction", &UpdateRemindAlert::UpdateAction)
            .Operation("CloseButtonAction", &UpdateRemindAlert::CloseButtonAction);
    });
const ComponentRegistrar<UpdateRewardAlert> kUpdateRewardAlert(
    "UpdateRewardAlert", [](ComponentFields<UpdateRewardAlert>& f) {
        f.Operation("ClaimAction", &UpdateRewardAlert::ClaimAction)
            .Operation("CloseButtonAction", &UpdateRewardAlert::CloseButtonAction);
    });

}  // namespace
}  // namespace lb
