/*
 * Shows a won coin reward rising out of a gift and lets one more video double it before the popup
 * closes. Init binds the nodes and hides the coins label, and AlertDidShow starts the opening
 * animation. A finished video reaches ClaimVideoAdReward, which adds the coins to the balance and
 * to the shared reward handle, then starts the doubling animation on a short timer. The exits meet
 * in ClaimButtonAction, which settles the handle and dismisses. The flags _doubled and _claimed
 * let each of these two steps happen once per Init.
 */
#include "economy/shop/DoubleRewardAlert.h"

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/ShopRows.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTImage.h"
#include "services/ads/AdData.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/VideoAdData.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

constexpr const char* kVideoAtlas = "Common/VideoAd.png";
// The label waits 0.33 s, about as long as the gift's 0.35 s jump, then rises for 0.28 s and
// settles for 0.27 s, so it comes to rest after 0.88 s.
constexpr float kLabelDelay = 0.33f;
constexpr float kLabelFade = 0.12f;
constexpr float kLabelRise = 0.28f;
constexpr float kLabelSettle = 0.27f;
constexpr float kPulseSeconds = 0.16f;
constexpr float kPulseScale = 1.4f;
constexpr float kBoxWobbleSeconds = 0.35f;
constexpr float kDoubleJumpScale = 1.3f;
constexpr float kCoinSignX = 33.0f;  // from the label's reading start to the middle of its coin sign
constexpr int32_t kVideoSceneFreeCoinsDouble = 6;

// Gives 0 without a config, and raises a negative setting to 0 so that doubling can never take
// coins away.
int32_t FreeCoins() {
    DataConfig* config = DataConfig::Instance();
    return config ? std::max(config->GetGameCfg().VideoFreeCoins, 0) : 0;
}

// Null when the data manager, the user or the ad data is absent, or when the record is of another
// type. The caller doesn't own the pointer and must check it.
FreeCoinsAdData* FreeCoinsRecord() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user && user->AdData() ? dynamic_cast<FreeCoinsAdData*>(user->AdData()->FreeCoinsAdData().get()) : nullptr;
}

// A missing node, or one without a VTText, is skipped, so the rest of the popup is still filled
// in.
void SetKey(Object* o, const char* key) {
    if (VTText* text = o ? o->Get<VTText>() : nullptr) {
        text->SetTextString(VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game));
    }
}

}  // namespace

DoubleRewardAlert* DoubleRewardAlert::Create(const RewardPtr& reward) {
    // These are the two atlases LoadResources loads; keep both lists in step.
    return BuildAlert<DoubleRewardAlert>(kAddress, {CoinShopAlert::kAtlas, kVideoAtlas},
                                         [&](auto& alert) { alert.Init(reward); });
}

void DoubleRewardAlert::LoadResources() {
    LoadSpriteAtlas(CoinShopAlert::kAtlas);
    LoadSpriteAtlas(kVideoAtlas);
}

void DoubleRewardAlert::Init(const RewardPtr& reward) {
    VideoAdAlert::Init();
    _reward = reward;
    _doubled = false;
    _claimed = false;
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // With no container or no such node the handle is empty, so each later use checks it first.
    auto find = [&](const char* path) { return Handle<Object>(c ? c->Find(path) : nullptr); };
    _prizeBox = find("VideoCoinsReward/Animation");
    _coinsLabel = find("VideoCoinsReward/CoinsLabel");
    _claimButton1 = find("ClaimButton1");
    _claimButton2 = find("ClaimButton2");
    if (Object* video = c ? c->Find("VideoButton") : nullptr) {
        _videoButton = Handle<AlertVideoButton>(video->Get<AlertVideoButton>());
    }
    SetKey(c ? c->Find("TitlePlate/TitleLabel") : nullptr, "FreeCoins.title");
    SetKey(c ? c->Find("Info") : nullptr, "FreeCoins.info_1");
    SetKey(c ? c->Find("ClaimButton1/ButtonTitle") : nullptr, "FreeCoins.claim");
    SetKey(c ? c->Find("ClaimButton2/ButtonTitle") : nullptr, "FreeCoins.claim");
    // The first amount comes from the config. After doubling, SetCoinsText reads the reward's own
    // count instead.
    if (_coinsLabel && _coinsLabel->Get<VTText>()) {
        _coinsLabel->Get<VTText>()->SetTextString(CoinsText(FreeCoins()));
    }
    // The second claim button stands in for the first one once the coins are doubled.
    if (_claimButton2) {
        _claimButton2->SetActive(false);
    }
    // Stays hidden until PrizeBoxOpenAnimation has shrunk it and made it transparent, so it isn't
    // seen at rest beforehand.
    if (_coinsLabel) {
        _coinsLabel->SetActive(false);
    }
    UpdateVideoButton(true);
}

void DoubleRewardAlert::UpdateVideoButton(bool autoCacheVideo) {
    // ClaimVideoAdReward hides the button for good; a refresh after that must not touch it.
    if (!_videoButton || _doubled) {
        return;
    }
    RefreshVideoButton(_videoButton.Get(), autoCacheVideo);
}

void DoubleRewardAlert::AlertDidShow() {
    VideoAdAlert::AlertDidShow();
    PrizeBoxOpenAnimation();
}

void DoubleRewardAlert::PrizeBoxOpenAnimation() {
    if (_prizeBox) {
        // The gift jumps open.
        Sequence(this)
            .Append(ScaleTo(_prizeBox, 1.15f, kBoxWobbleSeconds / 2.0f).Ease(Ease::OutSine))
            .Append(ScaleTo(_prizeBox, 1.0f, kBoxWobbleSeconds / 2.0f).Ease(Ease::InOutQuad))
            .RealTime();
    }
    if (!_coinsLabel) {
        return;
    }
    _coinsLabel->SetActive(true);
    _coinsLabel->SetLocalScale2D(glm::vec2(0.2f));
    FadeTo(_coinsLabel, 0.0f, 0.0f).RealTime();
    // The fade, the rise and the growth to 1.2 start together, and the settling to 1.0 follows the
    // longest of them. The sequence is kept so that doubling or claiming can cut it short.
    _coinsSequence = Sequence(this)
                         .AppendInterval(kLabelDelay)
                         .Append(FadeTo(_coinsLabel, 1.0f, kLabelFade))
                         .Join(MoveAnchoredTo(_coinsLabel, {0.0f, kLabelRestY}, kLabelRise).Ease(Ease::OutSine))
                         .Join(ScaleTo(_coinsLabel, 1.2f, kLabelRise).Ease(Ease::OutSine))
                         .Append(ScaleTo(_coinsLabel, 1.0f, kLabelSettle).Ease(Ease::InOutQuad))
                         .RealTime();
}

// Only starts the video. The coins are added in ClaimVideoAdReward, so this leaves _doubled alone.
void DoubleRewardAlert::VideoButtonAction() {
    if (IsEnabled() && !_doubled && !_claimed && !VideoPlaying()) {
        ShowVideoAd();
    }
}

void DoubleRewardAlert::ClaimVideoAdReward() {
    // Comes before the checks, so it also runs when the reward is refused.
    EnableMenuForVideoAd();
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (_doubled || _claimed || !_reward || !user) {
        return;
    }
    // Set before anything is granted, so a second call stops at the check above.
    _doubled = true;
    // Read once, so the balance, the handle and the report use the same amount. With 50 configured
    // and a handle of 50, the balance gains 50 and the handle counts 100.
    const int32_t coins = FreeCoins();
    // The real balance gains at once; the waiting handle grows, so the counter lands both when it closes.
    user->CoinData()->Add(coins, false);
    _reward->AddCount(coins);
    // The record is optional: without it the coins are still doubled and the report carries a
    // count of 0.
    FreeCoinsAdData* record = FreeCoinsRecord();
    if (record) {
        record->DidDoubleWatchCompleted();
    }
    // Saved after both the balance and the record have changed, so one save holds the two.
    DataManager::SaveUserData();
    TAManager::CoinsChanged(TAEventCoins(TACoinBonus::FreeCoinsVideo, coins));
    TAManager::VideoAdCompleted(TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoSceneFreeCoinsDouble),
                                               record ? record->WatchedDoubleCount() : 0));
    if (_claimButton1) {
        _claimButton1->SetActive(false);
    }
    if (_videoButton) {
        _videoButton->GetObject().SetActive(false);
    }
    if (_claimButton2) {
        _claimButton2->SetActive(true);
    }
    SetKey(Container() ? Container()->GetObject().Find("Info") : nullptr, "FreeCoins.info_2");
    _doubleCoroutine.Stop();
    _doubleCoroutine = GetWorld().Timers().After(
        this, kDoubleDelay, [this] { CoinsDoubleAnimation(); }, Clock::Real);
}

void DoubleRewardAlert::CoinsDoubleAnimation() {
    if (_prizeBox) {
        // The gift jumps again as the coins double.
        KillTweens(_prizeBox.Get());
        _prizeBox->SetLocalScale2D(glm::vec2(1.0f));
        Sequence(this)
            .Append(ScaleTo(_prizeBox, kDoubleJumpScale, kBoxWobbleSeconds / 2.0f).Ease(Ease::OutBack))
            .Append(ScaleTo(_prizeBox, 1.0f, kBoxWobbleSeconds / 2.0f).Ease(Ease::InOutQuad))
            .RealTime();
    }
    if (!_coinsLabel) {
        return;
    }
    // Killing the opening sequence can leave the label half risen and half faded, so its end state
    // (scale 1, resting height, full opacity) is set by hand before the pulse.
    _coinsSequence.Kill();
    _coinsLabel->SetLocalScale2D(glm::vec2(1.0f));
    _coinsLabel->SetAnchoredPosition({0.0f, kLabelRestY});
    FadeTo(_coinsLabel, 1.0f, 0.0f).RealTime();
    // The number changes at the peak of the pulse, 0.1 + 0.16 = 0.26 s in, and the label is back
    // to size at 0.42 s.
    _coinsSequence = Sequence(this)
                         .AppendInterval(0.1f)
                         .Append(ScaleTo(_coinsLabel, kPulseScale, kPulseSeconds))
                         .Then([this] { SetCoinsText(); })
                         .Append(ScaleTo(_coinsLabel, 1.0f, kPulseSeconds).Ease(Ease::InOutQuad))
                         .RealTime();
}

void DoubleRewardAlert::SetCoinsText() {
    if (_coinsLabel && _coinsLabel->Get<VTText>() && _reward) {
        _coinsLabel->Get<VTText>()->SetTextString(CoinsText(_reward->Count()));
    }
}

void DoubleRewardAlert::ClaimButtonAction() {
    // The close button and a tap outside come here too, so this check is what keeps the reward
    // from being settled twice.
    if (_claimed || !IsEnabled() || IsDismissing()) {
        return;
    }
    _claimed = true;
    if (auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr; user && _reward) {
        // Passes the same handle that doubling enlarged, so no separate case for a doubled reward
        // is needed.
        user->CoinData()->DidDisplayTempReward(_reward);
    }
    if (_coinsLabel) {
        // The coins leave from the coin sign at the start of the label (its right end in Arabic).
        const VTText* text = _coinsLabel->Get<VTText>();
        const float width = text ? text->Text().PreferredSize().x : 0.0f;
        const float along = VTMirrorForArabic::Along();
        // For a width of 200 the local x is 33 - 100 = -67 when along is 1, and +67 when it is -1.
        // Without a text the width counts as 0.
        OnCollectCoinAction.Raise(_coinsLabel->LocalToWorld({along * (kCoinSignX - width / 2.0f), 0.0f}),
                                  Container() ? Container()->ScaleX() : 1.0f);
    }
    // Stops the pulse and a doubling animation still waiting, so neither starts while the popup
    // leaves. Claiming within that 0.1 s loses only the animation: the coins were added before the
    // timer began.
    _coinsSequence.Kill();
    _doubleCoroutine.Stop();
    DismissAlert();
}

namespace {
// The strings are bound separately from the C++ names, so renaming a method here doesn't rename
// its operation.
const ComponentRegistrar<DoubleRewardAlert> kDoubleRewardAlert(
    "DoubleRewardAlert", [](ComponentFields<DoubleRewardAlert>& f) {
        f.Field("type", &DoubleRewardAlert::SetType)
            .Operation("CloseButtonAction", &DoubleRewardAlert::CloseButtonAction)
            .Operation("ClaimButtonAction", &DoubleRewardAlert::ClaimButtonAction)
            .Operation("VideoButtonAction", &DoubleRewardAlert::VideoButtonAction);
    });
}  // namespace

}  // namespace lb
