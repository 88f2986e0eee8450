/*
 * Builds and drives three popups around a quest round. Each is made by a static Create, which
 * passes the prefab address and the atlases to BuildAlert with a callback that runs Init; Init
 * finds the children by path, and the show hooks then start the animations. Children are held as
 * handles and tested before use, so a prefab that lacks one loses just that piece. The invitation
 * compares its shown state with the quest data whenever a timer asks for the time left. The reward
 * popup reads its figures once in Init and leaves the payment to the listener of OnClaimCoins.
 */
#include "events/quest/lobby/TQAlerts.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/ProfileData.h"
#include "data/user/UserData.h"
#include "engine/core/CallbackScope.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/collect/lobby/CERewardAlerts.h"
#include "events/quest/lobby/QuestLobby.h"
#include "events/quest/lobby/TQStage.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/timers/TimePanel.h"
#include "framework/timers/TimerLabel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {

namespace {

// Two decimals are kept: 1500 / 1760 = 0.85227 becomes 85.227, then 85, then 0.85.
float RoundTo2(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

// The player's own portrait. Without a data manager, a user or a profile the two ids keep the
// struct's defaults, but IsYou is set all the same.
events::TreasureQuestAvatarData You() {
    events::TreasureQuestAvatarData you;
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (user && user->ProfileData()) {
        you.AvatarID = static_cast<int>(user->ProfileData()->AvatarID);
        you.FrameID = static_cast<int>(user->ProfileData()->FrameID);
    }
    you.IsYou = true;
    return you;
}

// An object without a VTNode is left as it was, so one that Init has hidden stays hidden.
void PopIn(const Handle<Object>& node, float delay) {
    if (auto* vt = node ? node->Get<VTNode>() : nullptr) {
        node->SetActive(true);
        AnimationExtensions::DelayShowAction(*vt, delay);
    }
}

// The text component is handed to the show action directly, so no VTNode lookup is needed as in
// the overload above.
void PopIn(const Handle<VTLocalizedText>& text, float delay) {
    if (VTLocalizedText* t = text.Get()) {
        t->GetObject().SetActive(true);
        AnimationExtensions::DelayShowAction(*t, delay);
    }
}

}  // namespace

// ---- TQInfoAlert ----

TQInfoAlert* TQInfoAlert::Create() {
    return BuildAlert<TQInfoAlert>(kAddress, {kAtlas, TimePanel::kAtlas}, [](TQInfoAlert& alert) { alert.Init(); });
}

// These are the same two atlases that Create names; a change to one list belongs in the other as
// well.
void TQInfoAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(TimePanel::kAtlas);
}

// The children are looked up while _infoText is empty; the timers get their time source and finish
// handler before Reload starts one of them.
void TQInfoAlert::Init() {
    VTAlertBase::Init();
    Object* self = &GetObject();
    if (!_infoText) {
        _infoText = quest_lobby::Child<VTLocalizedText>(self, "Container/Info");
        _timerPanel = quest_lobby::Child<TimePanel>(self, "Container/TimePanel");
        _playButton = quest_lobby::Child<VTButton>(self, "Container/PlayButton");
        _buttonTitle = quest_lobby::Child<VTLocalizedText>(self, "Container/PlayButton/ButtonTitle");
        _coolTimer = quest_lobby::Child<TimerLabel>(self, "Container/PlayButton/CoolTimer");
        _grandPrize = quest_lobby::Child<CEGrandPrize>(self, "GrandPrize");
    }
    LoadWebpTexture("Bg");
    if (CEGrandPrize* prize = _grandPrize.Get()) {
        prize->Init();
    }
    // The time source holds a handle instead of a bare pointer: a timer that asks after the popup
    // is gone gets 0.
    Handle<TQInfoAlert> alert(this);
    auto remain = [alert] { return alert ? alert->GetRemainSeconds() : 0; };
    if (TimerLabel* cool = _coolTimer.Get()) {
        cool->OnGetRemainSeconds = remain;
        // When either countdown ends, Reload picks the next state from the quest data, for
        // instance from the cool time to Play.
        cool->OnTimerDidFinished.Add(this, &TQInfoAlert::Reload);
    }
    if (TimePanel* panel = _timerPanel.Get()) {
        panel->Init();
        panel->OnGetRemainSeconds = remain;
        panel->OnUpdateTimeFinished.Add(this, &TQInfoAlert::Reload);
    }
    Reload();
    FitResolution();
}

// The cool time is tested first, so a quest that is both cooling down and expired counts as
// CoolTime. None, for no quest, is drawn by Reload just like Start.
TQInfoStatus TQInfoAlert::StatusNow() const {
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    if (!quest) {
        return TQInfoStatus::None;
    }
    if (quest->IsOpenAndInCoolTime()) {
        return TQInfoStatus::CoolTime;
    }
    return quest->IsExpired() ? TQInfoStatus::Finished : TQInfoStatus::Start;
}

// UpdateStatus runs before StatusNow so that the state comes from refreshed data. _infoStatus is
// stored before a timer is started, because the timers read GetRemainSeconds, which calls Reload
// again as long as the stored state differs from the current one.
void TQInfoAlert::Reload() {
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    if (quest) {
        quest->UpdateStatus();
    }
    _infoStatus = StatusNow();
    VTLocalizedText* info = _infoText.Get();
    TimePanel* panel = _timerPanel.Get();
    VTButton* button = _playButton.Get();
    TimerLabel* cool = _coolTimer.Get();
    if (_infoStatus == TQInfoStatus::CoolTime) {
        if (info) {
            info->SetLocalized("TreasureQuest.info_2", LocalizedFileTag::Game);
        }
        if (panel) {
            // Both clocks share one time source, so at most one of them runs: here the panel stops
            // and the button's own timer takes over.
            panel->StopUpdateTime();
            panel->GetObject().SetActive(false);
        }
        if (button) {
            button->SetEnabled(false);
        }
        if (_buttonTitle) {
            _buttonTitle->GetObject().SetActive(false);
        }
        if (cool) {
            cool->GetObject().SetActive(true);
            cool->StartUpdateTime(false);
        }
        return;
    }
    // Start, Finished and None share this path. It turns back everything the cool time branch
    // changed, since the same popup can pass from one state to another while it is open.
    if (info) {
        info->SetLocalized(_infoStatus == TQInfoStatus::Finished ? "TreasureQuest.info_3" : "TreasureQuest.info_1",
                           LocalizedFileTag::Game);
    }
    if (panel) {
        panel->GetObject().SetActive(true);
        if (_infoStatus == TQInfoStatus::Finished) {
            panel->StopUpdateTime();
            // With the updates stopped nothing else would redraw the clock, so the zero is written
            // by hand.
            panel->UpdateTimeLabel(0);
        } else {
            panel->StartUpdateTime();
        }
    }
    if (button) {
        // The button works in the Finished state too: PlayButtonAction turns away just the cool
        // time, so a tap then closes the popup with _didClickPlay set.
        button->SetEnabled(true);
    }
    if (cool) {
        cool->StopUpdateTime();
        cool->GetObject().SetActive(false);
    }
    if (VTLocalizedText* title = _buttonTitle.Get()) {
        title->GetObject().SetActive(true);
        title->SetLocalized(_infoStatus == TQInfoStatus::Finished ? "Common.Finished" : "Common.Play",
                            LocalizedFileTag::Common);
    }
}

// Besides giving the timers their seconds, this is how the popup notices a change of state. If the
// quest expires while Start is shown, StatusNow gives Finished, Reload rewrites the texts and
// stores the new state, and the next call finds the two equal.
int TQInfoAlert::GetRemainSeconds() {
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    if (!quest) {
        return 0;
    }
    if (StatusNow() != _infoStatus) {
        Reload();
    }
    return quest->GetRemainSeconds();
}

void TQInfoAlert::PlayButtonAction() {
    if (_infoStatus == TQInfoStatus::CoolTime) {
        return;
    }
    // Set before the dismissal, so that code run by it can already tell Play from a plain close
    // through DidClickPlay.
    _didClickPlay = true;
    DismissAlert();
}

// Below kNarrowWidth the popup shrinks with the screen: a width of 1408 gives 1408 / 1760 = 0.8,
// and the grand prize moves to x = 0.8 * 680 = 544 with its y kept. From 1760 up the scale stays
// 1.
void TQInfoAlert::FitResolution() {
    const float w = VTDeviceUtil::GetFitWinWidth();
    _fitScale = w < kNarrowWidth ? RoundTo2(w / kNarrowWidth) : 1.0f;
    if (VTNode* container = Container()) {
        container->SetScale(_fitScale);
    }
    if (CEGrandPrize* prize = _grandPrize.Get()) {
        Object& object = prize->GetObject();
        object.SetLocalPosition2D({_fitScale * kSideX, object.LocalPosition2D().y});
        // The prize does not shrink below AlertContainerScaleForPad, even where the container
        // does; its position still follows the unclamped scale.
        object.SetLocalScale2D(glm::vec2(std::max(_fitScale, AlertContainerScaleForPad)));
        prize->Init();
    }
}

// In the cool time Reload has switched the panel off, so its entrance is skipped. The grand prize
// hangs directly under the popup, not under Container, and gets its own call.
void TQInfoAlert::PlayShowAnimation(AlertAnimation animation) {
    if (TimePanel* panel = _timerPanel.Get(); panel && panel->GetObject().ActiveSelf()) {
        panel->ShowInAlert();
    }
    VTAlertBase::PlayShowAnimation(animation);
    if (CEGrandPrize* prize = _grandPrize.Get()) {
        prize->ShowInAlert();
    }
}

void TQInfoAlert::PlayDismissAnimation(AlertAnimation animation) {
    if (TimePanel* panel = _timerPanel.Get(); panel && panel->GetObject().ActiveSelf()) {
        panel->DismissInAlert(0.7f);
    }
    VTAlertBase::PlayDismissAnimation(animation);
    if (CEGrandPrize* prize = _grandPrize.Get()) {
        prize->DismissInAlert();
    }
}

// ---- TQMatchAlert ----

TQMatchAlert* TQMatchAlert::Create() {
    return BuildAlert<TQMatchAlert>(kAddress, {kAtlas, kProfileAtlas}, [](TQMatchAlert& alert) { alert.Init(); });
}

void TQMatchAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(kProfileAtlas);
}

// Sets up the still picture: the count at zero, the shine and the tap hint hidden until their
// moment. Closing on an outside tap is turned off; the popup goes through OnAlertClicked.
void TQMatchAlert::Init() {
    VTAlertBase::Init();
    Object* self = &GetObject();
    _playerAvatar = quest_lobby::Child<TreasureQuestAvatar>(self, "Container/PlayerAvatar");
    _playerCount = quest_lobby::Child<VTUILabel>(self, "Container/PlayerCount");
    _playerCountShine = quest_lobby::Child<VTSkeletonGraphic>(self, "Container/PlayerCountShine");
    _alertShine = quest_lobby::Child<VTSkeletonGraphic>(self, "Container/AlertShine");
    _tapToContinue = quest_lobby::Child<VTLocalizedText>(self, "Container/TapToContinue");
    AlertOptions().TouchOutsideClose = false;
    LoadWebpTexture("Icon");
    if (_playerCount) {
        _playerCount->SetText(fmt::format("0|{}", events::TreasureQuestCfg::kTotalPlayersNum));
    }
    if (_playerCountShine) {
        _playerCountShine->GetObject().SetActive(false);
    }
    if (_tapToContinue) {
        _tapToContinue->GetObject().SetActive(false);
    }
}

void TQMatchAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (VTSkeletonGraphic* shine = _alertShine.Get()) {
        AnimationExtensions::ShowAction(*shine);
    }
    // This delay counts from the start of the opening, whereas the input wait counts from
    // AlertDidShow.
    PopIn(_tapToContinue, kTapAt);
}

void TQMatchAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (VTSkeletonGraphic* shine = _alertShine.Get()) {
        AnimationExtensions::DismissAction(*shine);
    }
}

// Input is locked for 2.8 seconds, which covers the 1.8 seconds of the count and leaves a second
// for the shine. The real clock keeps this going even when game time stands still.
void TQMatchAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    SetEnabled(false);
    PlayAvatarsAnimation();
    PlayCountAnimation();
    Timers().After(
        this, kInputWait, [this] { SetEnabled(true); }, Clock::Real);
}

void TQMatchAlert::PlayAvatarsAnimation() {
    Object* avatars = GetObject().Find("Container/Avatars");
    if (avatars) {
        avatars->SetActive(true);
        // Emptied first, so that a second run does not list the same portraits twice.
        _otherPlayerAvatars.clear();
        std::vector<TreasureQuestAvatar*> found;
        avatars->GetAllInChildren<TreasureQuestAvatar>(found, true);
        for (TreasureQuestAvatar* avatar : found) {
            _otherPlayerAvatars.emplace_back(avatar);
        }
        float delay = 0.15f;
        float step = 0.15f;
        // Portraits appear from the last child to the first, each sooner after the one before:
        // delays run 0.15, 0.292, 0.426 and so on. The step reaches zero after 19 rounds, so from
        // the 19th portrait on they share a delay of about 1.48 seconds, still inside the count's
        // 1.8.
        for (auto it = _otherPlayerAvatars.rbegin(); it != _otherPlayerAvatars.rend(); ++it) {
            if (TreasureQuestAvatar* avatar = it->Get()) {
                avatar->RandomInit();
                avatar->PlayMatchAnimation(delay);
            }
            step = std::max(0.0f, step - 0.008f);
            delay += step;
        }
    }
    // The player's own portrait has no delay and so leads the others.
    if (TreasureQuestAvatar* you = _playerAvatar.Get()) {
        you->Init(You());
        you->GetObject().SetActive(true);
        you->PlayMatchAnimation(0.0f);
    }
    SoundManager::PlayEffect(SoundEffect::TQAvatarMatch);
}

// The number starts slowly and speeds up (InSine). The cast drops the fraction, so 42.9 is shown
// as 42 and the total appears just as the tween arrives.
void TQMatchAlert::PlayCountAnimation() {
    Handle<VTUILabel> label = _playerCount;
    if (!label) {
        return;
    }
    const int total = events::TreasureQuestCfg::kTotalPlayersNum;
    To<float>(
        this, [] { return 0.0f; },
        [label, total](const float& value) {
            if (label) {
                label->SetText(fmt::format("{}|{}", static_cast<int>(value), total));
            }
        },
        static_cast<float>(total), kCountSeconds)
        .Ease(Ease::InSine)
        .RealTime();
    // The timer has the same length and clock as the tween above, which makes the shine start when
    // the count lands; change them together.
    Handle<VTSkeletonGraphic> shine = _playerCountShine;
    Timers().After(
        this, kCountSeconds,
        [shine] {
            if (shine) {
                shine->GetObject().SetActive(true);
                shine->SetAnimation("Show2", false);
            }
        },
        Clock::Real);
}

std::string TQMatchAlert::CountText() const {
    return _playerCount ? _playerCount->Text() : std::string();
}

// ---- TQRewardAlert ----

TQRewardAlert* TQRewardAlert::Create() {
    return BuildAlert<TQRewardAlert>(kAddress, {kAtlas, kProfileAtlas}, [](TQRewardAlert& alert) { alert.Init(); });
}

void TQRewardAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(kProfileAtlas);
}

// Takes the round's figures and hides the parts that AlertDidShow brings in one after another.
void TQRewardAlert::Init() {
    VTAlertBase::Init();
    Object* self = &GetObject();
    _title = quest_lobby::Child<VTLocalizedText>(self, "Container/Title");
    _info1 = quest_lobby::Child<VTLocalizedText>(self, "Container/Info1");
    _coinsIcon = Handle<Object>(self->Find("Container/CoinsIcon"));
    _light = Handle<Object>(self->Find("Container/Light"));
    _coinsLabel = quest_lobby::Child<VTUILabel>(self, "Container/CoinsLabel");
    _youQuestAvatar = quest_lobby::Child<TreasureQuestAvatar>(self, "Container/YouAvatar");
    _otherQuestAvatars = Handle<Object>(self->Find("Container/OtherAvatars"));
    _info2 = quest_lobby::Child<VTLocalizedText>(self, "Container/Info2");
    _tapToContinue = quest_lobby::Child<VTLocalizedText>(self, "Container/TapToContinue");
    // Paid on the tap: neither the back key nor a tap outside may close it unpaid.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    events::TreasureQuestRound* round = quest ? quest->QuestRound() : nullptr;
    // Without a round the popup still opens, with 0 coins and no other winners.
    _coins = round ? round->GetFinalRewardCoins() : 0;
    _finalOtherPlayers = round ? round->GetFinalOtherPlayers() : 0;
    if (quest) {
        const std::vector<events::TreasureQuestAvatarData>* shown = quest->GetCurrentOtherPlayerAvatars();
        // A missing list becomes an empty one, and ShowOtherQuestAvatars then stops at its first
        // entry.
        _others = shown ? *shown : std::vector<events::TreasureQuestAvatarData>{};
    }
    if (_info2) {
        _info2->SetLocalizedFormat("TreasureQuest.rewardInfo_2", LocalizedFileTag::Game, _finalOtherPlayers);
    }
    if (_coinsLabel) {
        _coinsLabel->SetText("0");
    }
    LoadWebpTexture("Light");
    for (const Handle<Object>& node : {_coinsIcon, _light}) {
        if (node) {
            node->SetActive(false);
        }
    }
    // These are held as components, so their objects are fetched first; a null entry stands for a
    // missing child and is skipped.
    for (Object* node :
         {_title ? &_title->GetObject() : nullptr, _info1 ? &_info1->GetObject() : nullptr,
          _info2 ? &_info2->GetObject() : nullptr, _tapToContinue ? &_tapToContinue->GetObject() : nullptr,
          _youQuestAvatar ? &_youQuestAvatar->GetObject() : nullptr}) {
        if (node) {
            node->SetActive(false);
        }
    }
}

// The parts come in by their delays: title at 0, coins icon and light at 0.2, the player at 0.3,
// the tap hint at 0.5. Input opens at 0.5 too, before the coin count ends at 0.7; the claim pays
// _coins, not the number on the label, so an early tap loses nothing.
void TQRewardAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    SetEnabled(false);
    PopIn(_title, 0.0f);
    PopIn(_info1, 0.1f);
    PopIn(_coinsIcon, 0.2f);
    PopIn(_light, 0.2f);
    if (TreasureQuestAvatar* you = _youQuestAvatar.Get()) {
        you->Init(You());
        PopIn(Handle<Object>(&you->GetObject()), 0.3f);
    }
    PopIn(_tapToContinue, 0.5f);
    // When nobody else made it, the second line stays hidden and no row is built.
    if (_finalOtherPlayers > 0) {
        PopIn(_info2, 0.3f);
        ShowOtherQuestAvatars();
    }
    Handle<VTUILabel> label = _coinsLabel;
    if (label) {
        To<float>(
            this, [] { return 0.0f; },
            [label](const float& value) {
                if (label) {
                    label->SetText(std::to_string(static_cast<int>(value)));
                }
            },
            static_cast<float>(_coins), 0.5f)
            .Delay(0.2f)
            .Ease(Ease::OutSine)
            .RealTime();
    }
    Timers().After(
        this, kInputWait, [this] { SetEnabled(true); }, Clock::Real);
}

void TQRewardAlert::ShowOtherQuestAvatars() {
    Object* row = _otherQuestAvatars.Get();
    if (!row) {
        return;
    }
    // At most five portraits are built, however many others finished.
    const int n = std::min(kMostOthers, _finalOtherPlayers);
    for (int i = 1; i <= n; ++i) {
        // Entry i counts from 1: the first five of the crowd the player last saw.
        if (i > static_cast<int>(_others.size())) {
            break;
        }
        const events::TreasureQuestAvatarData data = _others[static_cast<std::size_t>(i - 1)];
        TreasureQuestAvatar* avatar = BuildFromTemplate<TreasureQuestAvatar>(
            GetWorld(), row, TreasureQuestAvatar::kAddress, {}, [&](TreasureQuestAvatar& made) { made.Init(data); });
        if (!avatar) {
            continue;
        }
        Object& object = avatar->GetObject();
        const float w = object.Size().x;
        object.SetLocalScale2D(glm::vec2(0.8f));
        // Centres the row of n on x = 0. With w = 100 the pitch is 110, so three portraits stand
        // at -110, 0 and 110, and two at -55 and 55. The width was read before the 0.8 scale was
        // set, and a portrait that failed to build leaves its place empty.
        const float x = static_cast<float>(n - 1) * -0.5f * (w + 10.0f) + (w + 10.0f) * static_cast<float>(i - 1);
        object.SetLocalPosition2D({x, 0.0f});
        object.SetActive(false);
        // The first portrait comes at 0.75 seconds and each next one 0.05 later, so the fifth at
        // 0.95; they follow the second line, which starts at 0.3.
        PopIn(Handle<Object>(&object), 0.4f + 0.35f + 0.05f * static_cast<float>(i - 1));
        _shownOthers.emplace_back(avatar);
    }
}

std::string TQRewardAlert::CoinsText() const {
    return _coinsLabel ? _coinsLabel->Text() : std::string();
}

// _claimed is set before the event is raised, so neither a second tap nor a call from inside the
// handler can claim twice. Without an icon the coins start from the popup's own position. If Raise
// returns false, the method leaves at once and does not touch the popup again.
void TQRewardAlert::OnAlertClicked() {
    if (_claimed) {
        return;
    }
    _claimed = true;
    const glm::vec2 from = _coinsIcon ? _coinsIcon->WorldPosition() : GetObject().WorldPosition();
    CallbackScope running(this);
    if (!OnClaimCoins.Raise(_coins, from, AlertContainerScale())) {
        return;
    }
    DismissAlert();
}

namespace {
// The operations are published under these strings, so a rename must reach whatever refers to them
// by name. The other two popups take their taps through OnAlertClicked and publish none.
const ComponentRegistrar<TQInfoAlert> kTQInfoAlert("TQInfoAlert", [](ComponentFields<TQInfoAlert>& f) {
    f.Operation("CloseButtonAction", &TQInfoAlert::CloseButtonAction)
        .Operation("PlayButtonAction", &TQInfoAlert::PlayButtonAction);
});
const ComponentRegistrar<TQMatchAlert> kTQMatchAlert("TQMatchAlert");
const ComponentRegistrar<TQRewardAlert> kTQRewardAlert("TQRewardAlert");
}  // namespace

}  // namespace lb
