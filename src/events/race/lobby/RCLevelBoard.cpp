/*
 * Builds and runs the race's side panel for the popups that start a level. AttachTo, registered at
 * load time, checks the race, creates the panel on a popup and ties its show, dismissal and taps
 * to that popup. Init reads the race's status and switches between the start, ranking and claim
 * looks; it can be run again, as PlayAction does after joining a round. Taps raise events, which
 * AttachTo's handler turns into closing the popup and then calling the lobby. The race data is
 * fetched anew through race_lobby::PlayerRace() where it is needed, not stored in the panel.
 */
#include "events/race/lobby/RCLevelBoard.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/views/SpriteInPlace.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/lobby/RaceLobby.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "lobby/MainScene.h"
#include "lobby/profile/ProfileViews.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

using events::RCStaus;

namespace {

// A row overshoots to 1.05 and settles at 1: with 0.2 s of growth and 0.2 s of settling it stands
// still 0.4 s after its delay ends.
constexpr float kRowGrow = 1.05f;
constexpr float kRowGrowSeconds = 0.2f;
constexpr float kRowFadeSeconds = 0.15f;
constexpr float kRowSettleSeconds = 0.2f;
// The first row starts at 0.1 s and the others follow 0.15 s apart, at 0.25, 0.4, 0.55 and 0.7.
// The time panel at 0.85 keeps that beat, so a changed stagger needs a new kTimePanelAt too.
constexpr float kYouRowAt = 0.1f;
constexpr float kRowStagger = 0.15f;
constexpr float kTimePanelAt = 0.85f;
constexpr float kShowStartOpacity = 0.3f;
constexpr float kShowMoveSeconds = 0.7f;
constexpr float kDipY = -50.0f;
constexpr float kDipSeconds = 0.1f;
constexpr float kAwaySeconds = 0.15f;
// The panel stands beside the sheet, in the room the start popups keep for a board on either side.
constexpr float kSideX = LevelEntryAlert::kContainerWidth / 2.0f + LevelEntryAlert::kAdditionalWidth / 2.0f;

// A null handle is skipped, so callers can pass a child the template lacks.
void Show(const Handle<Object>& node, bool on) {
    if (node) {
        node->SetActive(on);
    }
}

}  // namespace

// ---- RCRankFrame ----

void RCRankFrame::FindChildren() {
    if (_childrenFound) {
        return;
    }
    // Set before the lookups: a child that is not found stays null and is not searched for again,
    // hence the null tests wherever a handle is used.
    _childrenFound = true;
    Object* self = &GetObject();
    _avatar = race_lobby::Child<VTImage>(self, "Profile/Avatar");
    _frame = race_lobby::Child<FrameNode>(self, "Profile/FrameNode");
    if (_frame) {
        _frame->SetImage(_frame->GetObject().Get<VTImage>());
    }
    _badge = race_lobby::Child<VTImage>(self, "Badge");
    _rankLabel = race_lobby::Child<VTUILabel>(self, "RankLabel");
    _progressLabel = race_lobby::Child<VTUILabel>(self, "ProgressLabel");
}

// Fills the row from the racer on the given track, counted from 1. Without a race, a round or such
// a racer it returns early and the row keeps its earlier content, ranking and place.
void RCRankFrame::Init(int trackID) {
    FindChildren();
    events::RaceChallengeData* race = race_lobby::PlayerRace();
    const events::RaceRound* round = race ? race->GetRaceRound() : nullptr;
    const events::RacePlayer* racer = round ? round->GetRacePlayer(trackID) : nullptr;
    if (!racer) {
        return;
    }
    _ranking = racer->Ranking();
    if (_avatar) {
        SetSpriteInPlace(*_avatar, ProfileButton::GetAvatarAtlatsName(race_lobby::RacerAvatar(*racer)));
    }
    if (_frame) {
        _frame->SetDynamicFrameNodeScale(0.9f);
        _frame->Reload(race_lobby::RacerFrame(*racer));
    }
    // Places 1 to 3 show a badge picture, the others a number. Both branches set the active flags,
    // so a row can change from one to the other when Init runs again.
    const bool podium = _ranking >= 1 && _ranking <= 3;
    if (_badge) {
        _badge->GetObject().SetActive(podium);
        if (podium) {
            SetSpriteInPlace(*_badge, fmt::format("RCLevelBoard-Badge{}", _ranking));
        }
    }
    if (_rankLabel) {
        _rankLabel->GetObject().SetActive(!podium);
        _rankLabel->SetText(std::to_string(_ranking));
    }
    if (_progressLabel) {
        _progressLabel->SetText(std::to_string(racer->Levels()));
    }
    // The row's height follows the place, not the track: first stands at 195, third at -5 and
    // fifth at -205. The x set in the template is kept.
    GetObject().SetLocalPosition2D(
        {GetObject().LocalPosition2D().x, kFirstPos - static_cast<float>(_ranking - 1) * kRowStep});
}

void RCRankFrame::Dismiss(float seconds) {
    if (_frame) {
        _frame->Dismiss(seconds);
    }
}

// Scale and alpha drop to 0 at once, before the delay starts; otherwise the row would stand in
// full view until its turn and then vanish to grow.
void RCRankFrame::DelayRunShowAction(float delay) {
    Handle<Object> self(&GetObject());
    GetObject().SetLocalScale2D(glm::vec2(0.0f));
    race_lobby::SetAlpha(self, 0.0f);
    Sequence(this)
        .AppendInterval(delay)
        .Append(ScaleTo(self, kRowGrow, kRowGrowSeconds).Ease(Ease::OutSine))
        .Join(FadeTo(self, 1.0f, kRowFadeSeconds).Ease(Ease::Linear))
        .Append(ScaleTo(self, 1.0f, kRowSettleSeconds).Ease(Ease::InSine))
        .RealTime();
}

bool RCRankFrame::IsBadgeShown() const {
    return _badge && _badge->GetObject().ActiveSelf();
}

// The label gets its text even when a badge hides it, so the active flag is tested here: a row in
// place 2 answers with an empty string, one in place 4 with "4".
std::string RCRankFrame::RankText() const {
    return _rankLabel && _rankLabel->GetObject().ActiveSelf() ? _rankLabel->Text() : std::string();
}

// ---- RCLevelBoard ----

RCLevelBoard* RCLevelBoard::Create(World& world, Object* parent) {
    return BuildFromTemplate<RCLevelBoard>(world, parent, kAddress, {kAtlas, kProfileAtlas, TimePanel::kAtlas},
                                           [](RCLevelBoard& board) { board.Init(); });
}

// A win lifts only the expiry test. A race that is not active shows no panel even when its status
// is Win.
bool RCLevelBoard::ShowsFor(const GameData& gameData) {
    if (gameData.LevelType() == LevelType::MagicChallenge) {
        return false;
    }
    events::RaceChallengeData* race = race_lobby::PlayerRace();
    return race && race->IsActive() && (!race->IsExpired() || race->InfoStaus() == RCStaus::Win);
}

Object* RCLevelBoard::AttachTo(LevelAlert& popup, GameData& gameData) {
    if (!ShowsFor(gameData)) {
        return nullptr;
    }
    // ShowsFor has just proved that the race exists, hence no null test. This has to come before
    // Create, whose Init reads the status and the places.
    race_lobby::PlayerRace()->CheckLevelProgress();
    // The panel changes its pictures while the popup shows: the popup holds its atlases.
    for (const char* atlas : {kAtlas, kProfileAtlas, TimePanel::kAtlas}) {
        popup.LoadSpriteAtlas(atlas);
    }
    RCLevelBoard* board = Create(popup.GetWorld(), &popup.GetObject());
    if (!board) {
        return nullptr;
    }
    Object& object = board->GetObject();
    // Drawn behind the sheet, beside it on the side the popup leaves free.
    if (VTNode* container = popup.Container()) {
        object.SetSiblingIndex(container->GetObject().SiblingIndex());
    }
    const float fit = LevelEntryAlert::FitScaleFor(VTDeviceUtil::GetFitWinWidth());
    // The scale set here is read back by ShowInAlert and DismissInAlert, which multiply their
    // heights by it, so it must be in place before the popup shows.
    object.SetLocalScale2D(glm::vec2(fit));
    object.SetLocalPosition2D({-kSideX * fit, kRestY * fit});
    // The callbacks hold handles and test them when they run, since the popup or the panel may be
    // gone by then.
    Handle<LevelAlert> owner(&popup);
    Handle<RCLevelBoard> panel(board);
    popup.OnAlertWillShow.Add(board, [panel](VTAlertBase*) {
        if (panel) {
            panel->ShowInAlert();
        }
    });
    popup.OnAlertWillDismiss.Add(board, [panel](VTAlertBase*) {
        if (panel) {
            panel->DismissInAlert();
        }
    });
    // A tap on the panel or its Claim closes the start popup, and the lobby opens the race's popup then.
    auto handOver = [owner](void (*next)(MainScene&)) {
        LevelAlert* alert = owner.Get();
        MainScene* lobby = alert ? alert->GetWorld().FindComponent<MainScene>() : nullptr;
        // Ignores the tap when the popup is gone, disabled or already closing, or when the world
        // has no lobby. The dismissing test also keeps a second tap from adding a second
        // follow-up.
        if (!alert || !alert->IsEnabled() || !lobby || alert->IsDismissing()) {
            return;
        }
        Handle<MainScene> scene(lobby);
        alert->MarkHandedOver();
        // Subscribed before Dismiss is called, so the end of the dismissal cannot be missed. The
        // lobby is tested again at that later moment, as it may have begun to leave meanwhile.
        alert->OnAlertDidDismiss.Add(lobby, [scene, next](VTAlertBase*) {
            if (scene && !scene->IsLeaving()) {
                next(*scene);
            }
        });
        alert->Dismiss();
    };
    board->OnDidClick.Add(board, [handOver] { handOver(&race_lobby::LevelBoardDidClick); });
    board->OnDidClaim.Add(board, [handOver] { handOver(&race_lobby::LevelBoardDidClaim); });
    return &object;
}

void RCLevelBoard::FindChildren() {
    if (_childrenFound) {
        return;
    }
    _childrenFound = true;
    Object* self = &GetObject();
    _container = self->Find("Container");
    _containerButton = race_lobby::Child<VTButton>(self, "Container");
    _titleText = race_lobby::Child<VTLocalizedText>(self, "Container/Title");
    _startBg = self->Find("Container/StartBg");
    _rankBg = self->Find("Container/RankBg");
    _claimBg = self->Find("Container/ClaimBg");
    for (const char* picture : {"Container/Bg", "Container/StartBg", "Container/RankBg", "Container/ClaimBg"}) {
        if (auto image = race_lobby::Child<VTRawImageWebp>(self, picture)) {
            image->LoadWebpTexture();
        }
    }
    _playButton = self->Find("Container/PlayButton");
    _claimButton = self->Find("Container/ClaimButton");
    _box = race_lobby::Child<VTRawImageWebp>(self, "Container/Box");
    _boxLabel = race_lobby::Child<VTUILabel>(self, "Container/BoxLabel");
    _rankFrames = self->Find("Container/RankFrames");
    _timePanel = race_lobby::Child<TimePanel>(self, "Container/TimePanel");
    // The source of the seconds is set here, before Init calls StartUpdateTime. It looks the race
    // up on each call and answers 0 when there is none.
    if (TimePanel* panel = _timePanel.Get()) {
        panel->Init();
        panel->OnGetRemainSeconds = [] {
            events::RaceChallengeData* race = race_lobby::PlayerRace();
            return race ? race->GetRemainSeconds() : 0;
        };
    }
    const char* frames[] = {"Container/RankFrames/YouRankFrame", "Container/RankFrames/BotRankFrame1",
                            "Container/RankFrames/BotRankFrame2", "Container/RankFrames/BotRankFrame3",
                            "Container/RankFrames/BotRankFrame4"};
    // The order matters: Init gives entry i the racer of track i + 1, so YouRankFrame shows track
    // 1 and the bot rows tracks 2 to 5.
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        _frames[i] = race_lobby::Child<RCRankFrame>(self, frames[i]);
    }
}

int RCLevelBoard::GetRemainSeconds() const {
    events::RaceChallengeData* race = race_lobby::PlayerRace();
    return race ? race->GetRemainSeconds() : 0;
}

// Chooses one of three looks: Racing shows the rows, Win the box and Claim, and any other status
// the start picture with Play. Each part is switched on or off explicitly, so nothing of the
// former look remains after a second run.
void RCLevelBoard::Init() {
    FindChildren();
    events::RaceChallengeData* race = race_lobby::PlayerRace();
    if (!race) {
        return;
    }
    const RCStaus status = race->InfoStaus();
    const bool racing = status == RCStaus::Racing;
    const bool won = status == RCStaus::Win;
    // The panel as a whole takes taps only during a round; in the other looks Play or Claim is the
    // way on.
    if (_containerButton) {
        _containerButton->SetInteractable(racing);
    }
    if (_titleText) {
        _titleText->SetLocalized(fmt::format("SledRace.title_{}", race->DisplayRoundID()), LocalizedFileTag::Game);
    }
    Show(_startBg, !racing && !won);
    Show(_rankBg, racing);
    Show(_claimBg, won);
    Show(_playButton, !racing && !won);
    Show(_claimButton, won);
    if (TimePanel* panel = _timePanel.Get()) {
        panel->StartUpdateTime();
        Object& time = panel->GetObject();
        // Both heights are absolute, so running Init again does not shift the time panel further.
        time.SetLocalPosition2D({time.LocalPosition2D().x, racing ? kRacingTimeY : kTimeY});
    }
    const events::RaceRound* round = race->GetRaceRound();
    const events::RacePlayer* you = round ? round->GetRacePlayerYou() : nullptr;
    if (_box) {
        _box->GetObject().SetActive(won);
        if (won && you) {
            // The clamp keeps the name within the pictures 1 to 3: a ranking of 0 would load
            // RCBox1 and one of 5 RCBox3.
            _box->ReloadWebpTexture(fmt::format("Webp/RaceChallenge/RCBox{}.bytes", std::clamp(you->Ranking(), 1, 3)));
        }
    }
    if (_boxLabel) {
        _boxLabel->GetObject().SetActive(won);
        if (won && you) {
            _boxLabel->SetText(std::to_string(you->Ranking()));
        }
    }
    Show(_rankFrames, racing);
    if (racing) {
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            if (_frames[i]) {
                _frames[i]->Init(static_cast<int>(i) + 1);
            }
        }
    }
}

void RCLevelBoard::PlayAction() {
    events::RaceChallengeData* race = race_lobby::PlayerRace();
    if (!race) {
        return;
    }
    // With less than a second left no round is joined. The tap is passed on like a tap on the
    // panel, which closes the popup and leads to the lobby.
    if (race->GetRemainSeconds() < 1) {
        OnDidClick.Raise();
        return;
    }
    race->JoinNextRace();
    // Init has to follow the join, to read the new status, and precede the row animations, as it
    // activates and places the rows they work on.
    Init();
    float delay = kYouRowAt;
    for (const Handle<RCRankFrame>& frame : _frames) {
        if (frame) {
            frame->DelayRunShowAction(delay);
        }
        // The delay advances even for a missing row, so the rest keep their times. The equality
        // test is exact because delay still holds the very constant on the first pass.
        delay = delay == kYouRowAt ? 0.25f : delay + kRowStagger;
    }
    if (_timePanel) {
        Handle<Object> time(&_timePanel->GetObject());
        time->SetLocalScale2D(glm::vec2(0.0f));
        Sequence(this)
            .AppendInterval(kTimePanelAt)
            .Append(ScaleTo(time, 1.0f, kRowGrowSeconds + kRowSettleSeconds).Ease(Ease::OutBack))
            .RealTime();
    }
}

void RCLevelBoard::ClaimAction() {
    OnDidClaim.Raise();
}

void RCLevelBoard::BoardAction() {
    OnDidClick.Raise();
}

// Slides the panel from its hidden height to its resting one. At a scale of 0.8 it starts at 440
// and settles at 8.
void RCLevelBoard::ShowInAlert() {
    _showSequence.Kill();
    Object& self = GetObject();
    Handle<Object> handle(&self);
    const float sy = self.LocalScale().y;
    race_lobby::SetAlpha(handle, kShowStartOpacity);
    self.SetLocalPosition2D({self.LocalPosition2D().x, kHiddenY * sy});
    _showSequence = Sequence(this)
                        .Append(MoveYTo(handle, kRestY * sy, kShowMoveSeconds).Ease(Ease::OutBack))
                        .Join(race_lobby::AlertFade(handle, 1.0f, true))
                        .RealTime();
    if (_timePanel) {
        _timePanel->ShowInAlert();
    }
}

void RCLevelBoard::DismissInAlert() {
    // Stops a show that is still running; otherwise two tweens would drive the same y.
    _showSequence.Kill();
    Object& self = GetObject();
    Handle<Object> handle(&self);
    const float sy = self.LocalScale().y;
    race_lobby::AlertFade(handle, 0.0f, false).RealTime();
    // A short dip before leaving: at a scale of 0.8 the panel goes to -40 in 0.1 s, then to 440 in
    // 0.15 s.
    Sequence(this)
        .Append(MoveYTo(handle, kDipY * sy, kDipSeconds).Ease(Ease::OutSine))
        .Append(MoveYTo(handle, kHiddenY * sy, kAwaySeconds).Ease(Ease::InSine))
        .RealTime();
    if (_timePanel) {
        _timePanel->DismissInAlert(0.7f);
    }
    for (const Handle<RCRankFrame>& frame : _frames) {
        if (frame) {
            // The avatar frames get the popup's own dismissal time, so they end along with it.
            frame->Dismiss(VTAlertBase::DismissActionDuration);
        }
    }
}

bool RCLevelBoard::IsStartShown() const {
    return _startBg && _startBg->ActiveSelf();
}

bool RCLevelBoard::IsRanksShown() const {
    return _rankFrames && _rankFrames->ActiveSelf();
}

bool RCLevelBoard::IsClaimShown() const {
    return _claimButton && _claimButton->ActiveSelf();
}

bool RCLevelBoard::IsTappable() const {
    return _containerButton && _containerButton->Interactable();
}

float RCLevelBoard::TimePanelY() const {
    return _timePanel ? _timePanel->GetObject().LocalPosition2D().y : 0.0f;
}

namespace {

const ComponentRegistrar<RCRankFrame> kRCRankFrame("RCRankFrame");
// The operations are bound by these strings, so renaming a method must leave its string as it is.
const ComponentRegistrar<RCLevelBoard> kRCLevelBoard("RCLevelBoard", [](ComponentFields<RCLevelBoard>& f) {
    f.Operation("PlayAction", &RCLevelBoard::PlayAction)
        .Operation("ClaimAction", &RCLevelBoard::ClaimAction)
        .Operation("BoardAction", &RCLevelBoard::BoardAction);
});

// Constructing this constant enters AttachTo for Start popups. A null result from AttachTo means
// that this popup gets no race panel.
const LevelPopupPanel kRaceOnStart(LevelPopupKind::Start, "race", &RCLevelBoard::AttachTo);

}  // namespace
}  // namespace lb
