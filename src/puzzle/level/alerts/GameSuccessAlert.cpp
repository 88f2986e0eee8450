/*
 * Shows a won level's rewards, can double the coins for a video, and hands the held-back rewards
 * to the counters when the popup goes. Setup binds the template's parts, fills them from the
 * attempt's record and then fits them to the screen. Three flags steer the rest: _doubled allows
 * one doubling, _counting keeps the popup open while the coin label counts up, and _landed lets
 * the rewards be released once. A watched video runs through ClaimVideoAdReward, DoubleCoins and
 * PlayDoubleAnimation in that order.
 */
#include "puzzle/level/alerts/GameSuccessAlert.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/TulipData.h"
#include "economy/views/CurrencyPanels.h"
#include "economy/views/TulipPanel.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/labels/VTLabel.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdVideoScreen.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/VideoAdData.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

constexpr int32_t kVideoSceneLevelCoins = 8;
constexpr const char* kCoinCount = "Container/Bonus/BonusCoin/Count";
// The row's brown, and the green of a doubled collect event.
constexpr glm::vec4 kEnergyColor{0x7a / 255.0f, 0x4a / 255.0f, 0x22 / 255.0f, 1.0f};
constexpr glm::vec4 kDoubledEnergyColor{0x3f / 255.0f, 0x9e / 255.0f, 0x2a / 255.0f, 1.0f};

// Null when the data manager, the user or the ad data is absent; callers test it before use. The
// user's data keeps ownership.
LevelCoinsAdData* LevelCoinsRecord() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user && user->AdData() ? user->AdData()->LevelCoinsAdData().get() : nullptr;
}

// Shrinks the object and then switches it off; an absent or already hidden one is skipped. The
// scale stays at 0 afterwards, so whoever shows the object again has to restore it.
void Hide(Object* o) {
    if (!o || !o->ActiveSelf()) {
        return;
    }
    // The tween ends later, so it holds a handle that can tell whether the object still exists.
    Handle<Object> h(o);
    ScaleTo(h, 0.0f, 0.2f).Ease(Ease::InBack).RealTime().Then(o, [h] {
        if (h) {
            h->SetActive(false);
        }
    });
}

}  // namespace

// True only if the doubling can be offered right now: a main level that is no bonus level, with
// coins to double, videos active, a watch allowed by the record and a video ready.
bool GameSuccessAlert::OfferDoubleCoins(const GameData* gameData) {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    AdData* ads = user ? user->AdData().get() : nullptr;
    LevelCoinsAdData* record = LevelCoinsRecord();
    AdManager* manager = AdManager::Instance();
    if (!gameData || !ads || !record || !manager || gameData->LevelType() != LevelType::Main ||
        (gameData->Goal && gameData->Goal->IsBonusLevel()) || gameData->CoinReward().Count() <= 0 ||
        !ads->IsVideoAdsActive() || !record->CanWatchVideoAd()) {
        return false;
    }
    if (manager->IsVideoCached(true)) {
        return true;
    }
    // Everything but the video is in place, so one is requested. This call still answers false; a
    // later one can find it cached.
    manager->PrepareVideo();
    return false;
}

GameSuccessAlert* GameSuccessAlert::Create(std::shared_ptr<GameData> gameData, std::vector<RewardPtr> rewards,
                                           bool showVideoButton) {
    const bool firstTry =
        gameData && gameData->LevelType() == LevelType::Main && !gameData->Goal->IsBonusLevel() && gameData->IsFirstTry;
    // firstTry is settled above because gameData is moved from in this call.
    return CreateAt(firstTry ? kFirstTry : kNormal, std::move(gameData), std::move(rewards), showVideoButton);
}

GameSuccessAlert* GameSuccessAlert::CreateAt(std::string_view address, std::shared_ptr<GameData> gameData,
                                             std::vector<RewardPtr> rewards, bool showVideoButton) {
    // Null when the template does not build. Setup follows the build because it looks up the
    // template's children.
    GameSuccessAlert* alert = Build<GameSuccessAlert>(std::string(address));
    if (alert) {
        alert->Setup(std::move(gameData), std::move(rewards), showVideoButton);
    }
    return alert;
}

// Resets the flags of an earlier showing before anything reads them. BindParts has to come before
// FitResolution, which places and scales the role that BindParts finds.
void GameSuccessAlert::Setup(std::shared_ptr<GameData> gameData, std::vector<RewardPtr> rewards, bool showVideoButton) {
    _gameData = std::move(gameData);
    _rewards = std::move(rewards);
    _showVideoButton = showVideoButton;
    _doubled = false;
    _counting = false;
    _landed = false;
    BindParts();
    Reload();
    AttachFeaturePanels(LevelPopupKind::Success, _gameData.get());
    FitResolution();
}

void GameSuccessAlert::LoadResources() {
    LevelAlert::LoadResources();
    LoadSpriteAtlas(AdVideoScreen::kAtlas);
}

void GameSuccessAlert::Init() {
    LevelAlert::Init();
    // A tap beside the sheet must not close the popup past the checks in OnAlertClicked.
    AlertOptions().TouchOutsideClose = false;
}

// True for a main level that is no bonus level, whichever try won it; the first-try test itself is
// added by IsTulipMainReward.
bool GameSuccessAlert::IsFirstTryCollect() const {
    return _gameData && _gameData->LevelType() == LevelType::Main &&
           !(_gameData->Goal && _gameData->Goal->IsBonusLevel());
}

bool GameSuccessAlert::IsTulipMainReward() const {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // IsFirstTryCollect goes first because it is false without game data, which guards the read
    // after it. With no user the room counts as unlocked.
    return IsFirstTryCollect() && _gameData->IsFirstTry && (!user || user->IsBrokenRoomUnlocked());
}

void GameSuccessAlert::BindParts() {
    Object& root = GetObject();
    Object* top = root.Find("TopUI");
    _topUI = Handle<BaseUIPanel>(top ? top->Get<BaseUIPanel>() : nullptr);
    _coinPanel = Handle<CoinPanel>(level_ui::Find<CoinPanel>(root, "TopUI/CoinPanel"));
    _starPanel = Handle<StarPanel>(level_ui::Find<StarPanel>(root, "TopUI/StarPanel"));
    _tulipPanel = Handle<TulipPanel>(level_ui::Find<TulipPanel>(root, "TopUI/TulipPanel"));
    _role = Handle<AlertRole>(level_ui::Find<AlertRole>(root, "AlertRoleNode"));
    if (BaseUIPanel* strip = _topUI.Get()) {
        strip->Init();
        if (VTDeviceUtil::IsPadResolution()) {
            strip->SetUIPanelScale(AlertContainerScaleForPad);
        }
        strip->HiddenUI(false);  // it slides in with the popup
    }
    // The counters show what the records show now: the won rewards are still held back for their flights.
    for (BasePanel* panel : {static_cast<BasePanel*>(_coinPanel.Get()), static_cast<BasePanel*>(_starPanel.Get()),
                             static_cast<BasePanel*>(_tulipPanel.Get())}) {
        if (panel) {
            panel->Init();
            // The counters are for display here and take no taps.
            panel->SetInteractable(false);
        }
    }
    if (TulipPanel* tulips = _tulipPanel.Get()) {
        // Shown on later tries too, since the tulips then appear in the row beside the coins.
        tulips->GetObject().SetActive(IsFirstTryCollect());
    }
}

void GameSuccessAlert::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth();
    // Rounded to two decimals, so a ratio of 0.8765 gives 0.88; a screen at least kFitWidth wide
    // stays at 1.
    _fitScale = width < kFitWidth ? std::round(width / kFitWidth * 100.0f) / 100.0f : 1.0f;
    if (VTNode* container = Container()) {
        container->SetScale(AlertContainerScale());
    }
    if (AlertRole* role = _role.Get()) {
        // The position follows the true fit scale while the size stops at kLeastScale, so on a
        // very narrow screen the role still moves inward but shrinks no further.
        role->SetPosition2D({_fitScale * kRoleX, role->Position2D().y});
        role->SetScale2D(std::max(_fitScale, kLeastScale));
        role->Init();
    }
}

float GameSuccessAlert::AlertContainerScale() const {
    // The floor keeps the sheet readable on narrow screens.
    return std::max(_fitScale, kLeastScale);
}

float GameSuccessAlert::FlightScale() const {
    return VTDeviceUtil::IsPadResolution() ? kPadFlightScale : 1.0f;
}

const char* GameSuccessAlert::InfoKeyFor(const GameData* gameData, SceneType goBackScene) {
    // Main levels are won in order, so the first of them is every player's first win.
    const bool firstWin =
        gameData && gameData->Level && gameData->LevelType() == LevelType::Main && gameData->LevelID() == 1;
    if (!firstWin) {
        return "Success.info";
    }
    // The scene the player returns to picks the wording. Reload passes Room when there is no user,
    // which gives the plain first-win text.
    return goBackScene == SceneType::BrokenRoom ? "Success.firstWinTulips" : "Success.firstWin";
}

int GameSuccessAlert::ShownCoins() const {
    return _gameData ? _gameData->CoinReward().Count() : 0;
}

// Narrows the praise's text box by bisection, laying the label out again at each trial width. It
// has to run after the text is set, and again whenever the text changes.
void GameSuccessAlert::BalanceInfoLines() {
    Object* text = GetObject().Find("Container/InfoLabel");
    Label* label = text ? text->Get<Label>() : nullptr;
    if (!label) {
        return;
    }
    // The template's width is kept from the first call. Later calls would otherwise start from a
    // box that is already narrowed and shrink it further.
    if (_infoWidth <= 0.0f) {
        _infoWidth = text->SizeDelta().x;
    }
    const float height = text->SizeDelta().y;
    text->SetSizeDelta({_infoWidth, height});
    const TextLayout& full = label->Layout();
    // Line count and font size are copied out, because the trials below lay the same label out
    // again.
    const int lines = full.lineCount;
    const float size = full.fontSize;
    // A single line has nothing to balance, and text that does not fit at full width needs all the
    // room there is.
    if (lines < 2 || full.truncated) {
        return;
    }
    // A praise that wraps reads as lines of about one length, not a full line with a word left alone under it:
    // the box narrows to the least width that still holds the text in as many lines at the same size.
    const auto holds = [&](float width) {
        text->SetSizeDelta({width, height});
        const TextLayout& laid = label->Layout();
        return laid.lineCount == lines && laid.fontSize == size && !laid.truncated;
    };
    // The lower bound is an even split: a box 600 wide with two lines is searched between 300 and
    // 600, and seven halvings bring the gap below the step of 4. `wide` starts at a width that
    // holds and moves only to widths that passed the test.
    float tooNarrow = _infoWidth / static_cast<float>(lines);
    float wide = _infoWidth;
    constexpr float kStep = 4.0f;
    while (wide - tooNarrow > kStep) {
        const float mid = (tooNarrow + wide) / 2.0f;
        (holds(mid) ? wide : tooNarrow) = mid;
    }
    // The last trial may have failed and left its width on the box, so the best one is set again.
    text->SetSizeDelta({wide, height});
}

void GameSuccessAlert::Reload() {
    // The level's displayed number, or a general title when there is no level.
    SetTitle(_gameData && _gameData->Level
                 ? level_ui::TextFormat("Common.Level", std::to_string(_gameData->Level->DisplayLevelID()),
                                        LocalizedFileTag::Common)
                 : level_ui::Text("Success.title"));
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    SetLabel("Container/InfoLabel",
             level_ui::Text(InfoKeyFor(_gameData.get(), user ? user->GoBackScene() : SceneType::Room)));
    BalanceInfoLines();
    SetLabel(kCoinCount, std::to_string(ShownCoins()));
    const auto& tulips = _gameData ? _gameData->TulipReward() : std::optional<Reward>{};
    // The granted tulips if the record has them, else the level's own figure, and 0 without game
    // data.
    const int tulipCount = tulips ? tulips->Count() : (_gameData ? _gameData->GetLevelTulips() : 0);
    // On a first try the tulips are the main reward and the star joins the coins below; on a later try the
    // star is the main reward and the tulips join the coins.
    const bool tulipMain = IsTulipMainReward();
    // Star row and tulip row exclude each other. A first try with the room unlocked shows the big
    // tulips and a star row, another win on such a level the big star and a tulip row, and a bonus
    // level the big star with neither row.
    const bool tulipRow = IsFirstTryCollect() && !tulipMain;
    const bool starRow = tulipMain;
    level_ui::SetActive(GetObject(), "Container/Bonus/BonusStar", starRow);
    level_ui::SetActive(GetObject(), "Container/Bonus/BonusTulip", tulipRow);
    level_ui::SetActive(GetObject(), "Container/RewardAnimation", !tulipMain);
    level_ui::SetActive(GetObject(), "Container/RewardAnimationTulip", tulipMain);
    SetLabel("Container/Bonus/BonusStar/Count", std::to_string(_gameData ? _gameData->StarReward().Count() : 1));
    SetLabel("Container/Bonus/BonusTulip/Count", std::to_string(tulipCount));
    if (auto* count = level_ui::Find<VTUILabel>(GetObject(), "Container/RewardAnimationTulip/Count")) {
        count->SetText(std::to_string(tulipCount));  // a count, never a multiplier: only the coins double
    }
    // Has to run before the row's items are counted, because it sets _energyReward.
    ReloadEnergy();
    if (Object* row = GetObject().Find("Container/Bonus")) {
        // The coins always count as one. Coins, star and energy make 3, the most there can be, and
        // take the spacing for three.
        const int items = 1 + (starRow ? 1 : 0) + (tulipRow ? 1 : 0) + (_energyReward > 0 ? 1 : 0);
        if (auto* layout = row->Get<HorizontalLayout>()) {
            layout->SetSpacing(items >= 3 ? kRowSpacingThree : kRowSpacing);
            // Laid out only now, when each item of the row has been switched on or off.
            layout->Rebuild();
        }
    }
    SetLabel("Container/TapToContinue", level_ui::Text("Common.TapToContinue", LocalizedFileTag::Common));
    if (Object* tap = GetObject().Find("Container/TapToContinue")) {
        ScaleTo(*tap, 1.08f, 0.6f).Loops(-1, LoopType::Yoyo).Ease(Ease::InOutSine).RealTime();
        tap->SetAnchoredPosition({0.0f, _showVideoButton ? kTapYWithVideo : kTapY});
    }
    if (Object* bonus = GetObject().Find("Container/Bonus")) {
        bonus->SetAnchoredPosition({0.0f, _showVideoButton ? kBonusYWithVideo : kBonusY});
    }
    // The video button takes the bottom: the reward and the texts move up to make room.
    for (const char* path : {"Container/InfoLabel", "Container/Info"}) {
        if (Object* text = GetObject().Find(path)) {
            text->SetAnchoredPosition({0.0f, _showVideoButton ? kTextYWithVideo : kTextY});
        }
    }
    for (const char* path : {"Container/Rays", "Container/RewardAnimation", "Container/RewardAnimationTulip"}) {
        if (Object* reward = GetObject().Find(path)) {
            reward->SetAnchoredPosition({0.0f, _showVideoButton ? kRewardYWithVideo : kRewardY});
            reward->SetLocalScale2D(glm::vec2(_showVideoButton ? kRewardScaleWithVideo : 1.0f));
        }
    }
    // The flash stays off until PlayDoubleAnimation.
    level_ui::SetActive(GetObject(), "Container/DoubleLight", false);
    if (Object* button = GetObject().Find("Container/VideoButton")) {
        button->SetActive(_showVideoButton);
        // Hide leaves the button at scale 0 after a doubling, so a popup that is set up again
        // needs this.
        button->SetLocalScale2D(glm::vec2(1.0f));
    }
    // The hint stands in for the praise on the first win of a day that offers the video.
    LevelCoinsAdData* record = LevelCoinsRecord();
    const bool hint = _showVideoButton && record && record->NeedShowInfo();
    level_ui::SetActive(GetObject(), "Container/Info", hint);
    level_ui::SetActive(GetObject(), "Container/InfoLabel", !hint);
    if (hint) {
        SetLabel("Container/Info", level_ui::Text("Success.doubleInfo"));
        // Recorded and saved as soon as the hint is up, so that restarting the game does not bring
        // it back.
        record->DidShowInfo();
        DataManager::SaveUserData();
    }
    if (_showVideoButton) {
        UpdateVideoButton(true);
    }
}

void GameSuccessAlert::ReloadEnergy() {
    // The level's merge energy, already in the record, waits for its flight to show on the strip's counter.
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // Energy is paid only once merging is unlocked, and not for a magic challenge.
    const bool merge =
        _gameData && _gameData->LevelType() != LevelType::MagicChallenge && user && user->IsMergeUnlocked();
    _energyReward = 0;
    if (merge) {
        const int64_t doubled = _gameData->CollectionDouble ? 2 : 1;
        // Multiplied in 64 bits and clamped afterwards, so a large product cannot overflow the
        // int. A reward of 3 with a multiple of 5 in a doubled event gives 2 * 5 * 3 = 30.
        const int64_t amount = doubled * _gameData->GetMultiple() * _gameData->EnergyReward().Count();
        _energyReward = static_cast<int>(std::clamp<int64_t>(amount, 0, INT32_MAX));
    }
    const bool shown = _energyReward > 0;
    level_ui::SetActive(GetObject(), kEnergyRow, shown);
    level_ui::SetActive(GetObject(), kEnergyPanel, shown);
    if (!shown) {
        return;
    }
    const std::string count = std::string(kEnergyRow) + "/Count";
    SetLabel(count, std::to_string(_energyReward));
    // A doubled collect event shows its energy in green, as its start popup's tag does.
    if (auto* label = level_ui::Find<VTText>(GetObject(), count.c_str())) {
        // _gameData is set here: a count above 0 comes only from the branch that tested it.
        label->Text().SetTextColor(_gameData->CollectionDouble ? kDoubledEnergyColor : kEnergyColor);
    }
}

void GameSuccessAlert::UpdateVideoButton(bool autoCacheVideo) {
    auto* button = level_ui::Find<AlertVideoButton>(GetObject(), "Container/VideoButton");
    // Once the coins are doubled the button is shrinking away, and a late update must not refresh
    // it.
    if (!_showVideoButton || _doubled || !button) {
        return;
    }
    RefreshVideoButton(button, autoCacheVideo);
}

// Only starts the video; the coins wait for ClaimVideoAdReward. Taps are ignored while a video
// plays or after the doubling.
void GameSuccessAlert::VideoButtonAction() {
    if (IsEnabled() && _showVideoButton && !_doubled && !VideoPlaying()) {
        ShowVideoAd();
    }
}

void GameSuccessAlert::ClaimVideoAdReward() {
    // Comes before the checks, so the menu is enabled again even when the claim is turned down.
    EnableMenuForVideoAd();
    if (!_showVideoButton || _doubled || !_gameData) {
        return;
    }
    // Set before anything is granted, so a second claim stops at the check above.
    _doubled = true;
    // Without a record the watch is not counted, but the coins still double.
    if (LevelCoinsAdData* record = LevelCoinsRecord()) {
        record->DidWatchCompleted();
        TAManager::VideoAdCompleted(
            TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoSceneLevelCoins), record->WatchedCount()));
    }
    DoubleCoins();
}

// Grants the level's coins a second time and shows it: with 40 coins the balance gains another 40
// and the label runs from 40 to 80.
void GameSuccessAlert::DoubleCoins() {
    const int coins = _gameData->CoinReward().Count();
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (user && coins > 0) {
        // The coins still fly on the level's own grant: it carries the second share, so the counter counts both.
        auto handle = std::find_if(_rewards.begin(), _rewards.end(),
                                   [](const RewardPtr& r) { return r && r->Type() == RewardType::Coins; });
        // Once the rewards have landed, no held-back grant is left to carry the second share, so
        // the other branch adds the coins with the flag set to true.
        if (handle != _rewards.end() && !_landed) {
            (*handle)->AddCount(coins);
            user->CoinData()->Add(coins, false);
        } else {
            user->CoinData()->Add(coins, true);
        }
        // Saved at once, so the coins do not depend on how the popup is closed.
        DataManager::SaveUserData();
        TAManager::CoinsChanged(TAEventCoins(TACoinBonus::MainLevelsVideo, coins));
    }
    _gameData->AddBonusCoins(coins);
    Hide(GetObject().Find("Container/VideoButton"));
    Hide(GetObject().Find("Container/Info"));
    // The praise takes the place that the hint held.
    level_ui::SetActive(GetObject(), "Container/InfoLabel", true);
    PlayDoubleAnimation(coins, 2 * coins);
}

void GameSuccessAlert::PlayDoubleAnimation(int from, int to) {
    Object* count = GetObject().Find(kCoinCount);
    // Leaves before _counting is set; with no label to count, nothing would clear the flag and the
    // popup could not be closed.
    if (!count) {
        return;
    }
    _counting = true;
    SoundManager::PlayEffect(SoundEffect::Reward2);
    Handle<Object> label(count);
    // Shared by the tween's getter and setter, which go on running after this method returns.
    auto shown = std::make_shared<float>(static_cast<float>(from));
    FloatTo(
        this, [shown] { return *shown; },
        [this, shown](const float& v) {
            *shown = v;
            SetLabel(kCoinCount, std::to_string(static_cast<int>(std::lround(v))));
        },
        static_cast<float>(to), kCountUpSeconds)
        .RealTime()
        .Then(this, [this] { _counting = false; });
    Sequence(this)
        .Append(ScaleTo(label, kPulseScale, kPulseSeconds).Ease(Ease::OutSine))
        .Append(ScaleTo(label, 1.0f, kPulseSeconds).Ease(Ease::OutBack))
        .RealTime();
    if (Object* light = GetObject().Find("Container/DoubleLight")) {
        Handle<Object> h(light);
        light->SetActive(true);
        light->SetLocalScale2D(glm::vec2(0.4f));
        // A fade of zero length sets full opacity at once, because an earlier flash ended at 0.
        FadeTo(h, 1.0f, 0.0f);
        // Over the same time the light grows from 0.4 to 1.2, turns by 60 and fades out; it is
        // switched off at the end, which leaves it ready for another run.
        Sequence(this)
            .Append(ScaleTo(h, 1.2f, kLightSeconds).Ease(Ease::OutSine))
            .Join(RotateTo(h, 60.0f, kLightSeconds, RotateMode::Relative))
            .Join(FadeTo(h, 0.0f, kLightSeconds).Ease(Ease::InSine))
            .Then([h] {
                if (h) {
                    h->SetActive(false);
                }
            })
            .RealTime();
    }
}

bool GameSuccessAlert::OnKeyBackClicked() {
    // A playing video or a counting label keeps the popup.
    return VideoPlaying() || _counting ? true : LevelAlert::OnKeyBackClicked();
}

// A tap that comes during a video, during the count-up or before the popup is readable is dropped,
// not remembered, so the player has to tap again.
void GameSuccessAlert::OnAlertClicked() {
    if (VideoPlaying() || _counting || !_readable) {
        return;
    }
    if (TakeChoice()) {
        DismissAlert();
    }
}

// Tells each balance that its held-back reward may now show. The first call does the work and
// later ones return, so AlertDidDismiss can call it whether or not the rewards have landed before.
void GameSuccessAlert::LandRewards() {
    if (_landed) {
        return;
    }
    _landed = true;
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user) {
        return;
    }
    for (const RewardPtr& reward : _rewards) {
        if (!reward) {
            continue;
        }
        switch (reward->Type()) {
            case RewardType::Coins:
                user->CoinData()->DidDisplayTempReward(reward);
                break;
            case RewardType::Star:
                user->StarData()->DidDisplayTempReward(reward);
                break;
            case RewardType::Tulip:
                // Tulip data may be absent, in which case there is no counter to release.
                if (user->TulipData()) {
                    user->TulipData()->DidDisplayTempReward(reward);
                }
                break;
            // Other kinds of reward are not released here.
            default:
                break;
        }
    }
}

void GameSuccessAlert::AlertDidDismiss() {
    // First, so that listeners of the dismissal find the rewards already released. A popup closed
    // without any flights is covered here too.
    LandRewards();
    OnGameSuccessAlertDidDismiss.Raise();
    LevelAlert::AlertDidDismiss();
}

void GameSuccessAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    // The listeners belong to one showing; left in place, they would be called again when the
    // popup is reused.
    OnGameSuccessAlertDidDismiss.Clear();
    OnEnergyLanded.Clear();
}

// Ties the names used in the popup's template to this class: the type field and the actions its
// buttons call. A renamed entry has to be renamed in the template too.
const ComponentRegistrar<GameSuccessAlert> kGameSuccessAlert(
    "GameSuccessAlert", [](ComponentFields<GameSuccessAlert>& f) {
        f.Field("type", &GameSuccessAlert::SetType)
            .Operation("CloseButtonAction", &GameSuccessAlert::CloseButtonAction)
            .Operation("VideoButtonAction", &GameSuccessAlert::VideoButtonAction);
    });

}  // namespace lb
