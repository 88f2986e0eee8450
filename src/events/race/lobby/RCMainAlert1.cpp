/*
 * Shows the race as lanes, one per racer, and plays what has changed since the player last looked.
 * Init builds an RCTrack for each racer from a copy of its data and places it at the values last
 * displayed. AlertDidShow then runs each outdated track to the current values, marks the racer in
 * the round as shown, locks input meanwhile and saves. Play, Claim and Close share the _closing
 * flag, so one of them at most takes effect. A tap on a box opens a reward preview, which is kept
 * and reused until another box is asked for.
 */
#include "events/race/lobby/RCMainAlert1.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "economy/views/RewardViews.h"
#include "economy/views/SpriteInPlace.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/EventConfigs.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/lobby/RaceLobby.h"
#include "framework/animation/AnimationPools.h"
#include "framework/core/VTScheduler.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/PopupPictures.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "lobby/profile/ProfileViews.h"

namespace lb {

using events::RCStaus;

namespace {

constexpr int kTracks = events::RaceRound::kTracks;
// The racer's picture starts at y 35 with scale 0.2, grows to 0.65, and dips to -15 before it
// comes to rest at 0.
constexpr float kProfileStartY = 35.0f;
constexpr float kProfileStartScale = 0.2f;
constexpr float kProfileScale = 0.65f;
constexpr float kProfileGrowSeconds = 0.6f;
constexpr float kProfileFadeSeconds = 0.13f;
constexpr float kProfileDip = -15.0f;
// Counted from the lane's own start delay: the runner appears 0.2 s after it and the box 0.4 s
// after it.
constexpr float kRunnerAt = 0.2f;
constexpr float kBoxAt = 0.4f;
constexpr float kFinishDelay = 0.3f;
constexpr float kFinishRunSeconds = 0.4f;
constexpr float kBoxFinishAfter = 0.2f;
constexpr float kRunnerFadeAfter = 0.05f;
constexpr float kRunnerFadeSeconds = 0.13f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kFadeInSeconds = 0.2f;
constexpr float kPreviewFadeOut = 0.15f;
constexpr float kPreviewShrink = 0.25f;
constexpr float kPreviewScale = 0.8f;

void Show(const Handle<Object>& object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}

}  // namespace

// ---- RCTrack ----

RCTrack* RCTrack::Create(World& world, Object* parent, const events::RacePlayer& racer) {
    return BuildFromTemplate<RCTrack>(world, parent, kAddress, {kAtlas, kProfileAtlas},
                                      [&](RCTrack& track) { track.Init(racer); });
}

void RCTrack::FindChildren() {
    if (_childrenFound) {
        return;
    }
    // Set first, so the search is made once per track; parts that are not found stay null and are
    // tested for at each use.
    _childrenFound = true;
    Object* self = &GetObject();
    _player = race_lobby::Child<VTSkeletonGraphic>(self, "RacePlayer");
    _progress = self->Find("RacePlayer/Progress");
    _progressLabel = race_lobby::Child<VTUILabel>(self, "RacePlayer/Progress/ProgressLabel");
    _box = race_lobby::Child<VTButton>(self, "Prize/RaceBox");
    _boxAnimation = race_lobby::Child<VTSkeletonGraphic>(self, "Prize/RaceBox/RaceBoxAnimation");
    _profile = self->Find("Course/Profile");
    _avatar = race_lobby::Child<VTImage>(self, "Course/Profile/Avatar");
    _frame = race_lobby::Child<FrameNode>(self, "Course/Profile/Frame");
    _youText = race_lobby::Child<VTLocalizedText>(self, "Course/Profile/You");
}

// The racer is copied, so the track keeps the values it was built with even after the round's own
// racer is marked as shown. The copy comes first because the three steps below read it.
void RCTrack::Init(const events::RacePlayer& racer) {
    _racePlayer = racer;
    FindChildren();
    InitPlayer();
    InitBox();
    InitProfile();
}

// Turns won levels into a place on the lane. With a goal of 15, 6 levels give a share of 0.4, so
// the runner stands at 0.4 of kLength past kStartX; 20 levels are clamped to the end of the lane.
float RCTrack::GetPlayerEndPosX(int levels) const {
    const int goal = std::max(1, _racePlayer.GoalLevels());  // a goal of 0 would divide by zero
    const float share = std::clamp(static_cast<float>(levels) / static_cast<float>(goal), 0.0f, 1.0f);
    return Along() * (share * kLength + kStartX);
}

// Arabic runs the lanes the other way: each x along the lane is multiplied by this sign.
float RCTrack::Along() {
    return VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic ? -1.0f : 1.0f;
}

float RCTrack::RunnerX() const {
    return _player ? _player->GetObject().LocalPosition2D().x : Along() * kStartX;
}

// Measures from where the runner stands now, so it must be asked before the move begins;
// afterwards the distance shrinks towards 0.
float RCTrack::GetMoveTime() const {
    return std::abs(GetPlayerEndPosX(_racePlayer.Levels()) - RunnerX()) / kSpeed;
}

void RCTrack::InitPlayer() {
    if (!_player) {
        return;
    }
    Object& runner = _player->GetObject();
    // This racer's finish has already been played in an earlier showing, so there is no runner
    // left on the lane.
    if (_racePlayer.IsFinished() && _racePlayer.IsSynedAlert()) {
        runner.SetActive(false);
        return;
    }
    runner.SetActive(true);
    _player->SetSkin(_racePlayer.GetPlayerType() == events::RacePlayer::PlayerType::You ? "Red" : "Blue");
    _player->SetAnimation("Idle", true);
    // Stands at the levels last displayed, not the current ones. With 4 displayed and 6 won it
    // starts at 4, and RunMoveAnimation covers the rest.
    runner.SetLocalPosition2D({GetPlayerEndPosX(_racePlayer.LevelsDisplayAlert()), runner.LocalPosition2D().y});
    Show(_progress, true);
    if (_progressLabel) {
        _progressLabel->SetText(std::to_string(_racePlayer.LevelsDisplayAlert()));
    }
}

// Gives the box the look of a place: 2 selects the skin "Lv2". A place outside 1 to 3 hides the
// box, so callers may pass any ranking.
void RCTrack::ShowBox(int ranking, bool animate) {
    if (!_box) {
        return;
    }
    const bool shown = ranking >= 1 && ranking <= 3;
    _box->GetObject().SetActive(shown);
    if (!shown) {
        return;
    }
    _boxSkin = fmt::format("Lv{}", ranking);
    if (_boxAnimation) {
        _boxAnimation->SetSkin(_boxSkin);
        if (animate) {
            _boxAnimation->SetAnimation("Show", false);
            // Queued behind "Show", so the box goes on to its idle loop once the entrance has
            // played.
            _boxAnimation->AddAnimation("Idle", true, 0.0f);
        } else {
            _boxAnimation->SetAnimation("Idle", true);
        }
    }
}

void RCTrack::InitBox() {
    // Uses the place last displayed, without an entrance; a change of place is played later by
    // RunMoveAnimation.
    ShowBox(_racePlayer.RankingDisplayAlert(), false);
}

void RCTrack::InitProfile() {
    if (_frame) {
        _frame->Reload(race_lobby::RacerFrame(_racePlayer));
    }
    if (_avatar) {
        SetSpriteInPlace(*_avatar, ProfileButton::GetAvatarAtlatsName(race_lobby::RacerAvatar(_racePlayer)));
    }
    if (_youText) {
        _youText->GetObject().SetActive(_racePlayer.GetPlayerType() == events::RacePlayer::PlayerType::You);
    }
}

// Plays the lane's entrance in a new round. The track's object must be active already, which
// AlertDidShow sees to just before the call.
void RCTrack::RunStartAnimation(float delay) {
    if (_profile) {
        Handle<Object> profile = _profile;
        // The starting look is set at once, not after the delay, so lanes that wait their turn do
        // not show their picture early.
        race_lobby::SetAlpha(profile, 0.0f);
        _profile->SetLocalPosition2D({_profile->LocalPosition2D().x, kProfileStartY});
        _profile->SetLocalScale2D(glm::vec2(kProfileStartScale));
        Sequence(this)
            .AppendInterval(delay)
            .Append(ScaleTo(profile, kProfileScale, kProfileGrowSeconds).Ease(Ease::OutBack))
            .Join(FadeTo(profile, 1.0f, kProfileFadeSeconds).Ease(Ease::InOutSine))
            .Join(Sequence(this)
                      .Append(MoveYTo(profile, kProfileDip, kProfileFadeSeconds).Ease(Ease::InOutSine))
                      .Append(MoveYTo(profile, 0.0f, kProfileFadeSeconds).Ease(Ease::InOutSine)))
            .RealTime();
    }
    // Runner and box stay hidden until the timers below bring them in.
    if (_player) {
        _player->GetObject().SetActive(false);
    }
    if (_box) {
        _box->GetObject().SetActive(false);
    }
    Handle<VTSkeletonGraphic> runner = _player;
    // Read now and captured by value. A runner whose finish was already shown must not be brought
    // back by the timer.
    const bool finishedShown = _racePlayer.IsFinished() && _racePlayer.IsSynedAlert();
    GetWorld().Timers().After(
        this, delay + kRunnerAt,
        [runner, finishedShown] {
            if (runner && !finishedShown) {
                runner->GetObject().SetActive(true);
                runner->SetAnimation("Show", false);
                runner->AddAnimation("Idle", true, 0.0f);
            }
        },
        Clock::Real);
    if (_racePlayer.Ranking() <= 3) {
        const int ranking = _racePlayer.RankingDisplayAlert();
        GetWorld().Timers().After(
            this, delay + kBoxAt, [this, ranking] { ShowBox(ranking, true); }, Clock::Real);
    }
}

// Plays the changes since the last showing and returns how long the run takes, so that
// AlertDidShow can time the input lock and the Claim button. The finish that may follow is not
// part of the result.
float RCTrack::RunMoveAnimation() {
    const events::RacePlayer& racer = _racePlayer;
    // The old box leaves first and the new one enters after kBoxSwapSeconds. If the new place is
    // below third, ShowBox hides the box instead.
    if (racer.Ranking() != racer.RankingDisplayAlert() && _box) {
        if (_box->GetObject().ActiveSelf() && _boxAnimation) {
            _boxAnimation->SetAnimation("Dismiss", false);
        }
        const int ranking = racer.Ranking();
        GetWorld().Timers().After(
            this, kBoxSwapSeconds, [this, ranking] { ShowBox(ranking, true); }, Clock::Real);
    }
    // Tested after the box, because a racer can lose or gain a place through the others without
    // winning a level itself.
    if (racer.Levels() == racer.LevelsDisplayAlert() || !_player) {
        return 0.0f;
    }
    // Must be taken before MoveXTo starts, as it depends on the runner's present x.
    const float duration = GetMoveTime();
    Handle<Object> runner(&_player->GetObject());
    _player->SetAnimation("Move", true);
    SoundManager::PlayEffect(SoundEffect::RCPlayerMove);
    const int from = racer.LevelsDisplayAlert();
    const int to = racer.Levels();
    Handle<VTUILabel> label = _progressLabel;
    // The tween's getter and setter share this number, and it has to outlive this method, hence
    // the shared pointer.
    auto shown = std::make_shared<float>(static_cast<float>(from));
    FloatTo(
        this, [shown] { return *shown; },
        [shown, label](const float& value) {
            *shown = value;
            if (label) {
                // Rounded to the nearest whole level: from 4 to 6 the label changes to 5 at 4.5
                // and to 6 at 5.5.
                label->SetText(std::to_string(static_cast<int>(std::lround(value))));
            }
        },
        static_cast<float>(to), duration)
        .Ease(Ease::Linear)
        .RealTime();
    Handle<VTSkeletonGraphic> skeleton = _player;
    // Same duration and the same linear ease as the counter above, so the number stays in step
    // with the runner's place.
    MoveXTo(runner, GetPlayerEndPosX(to), duration)
        .Ease(Ease::Linear)
        .RealTime()
        .Then(this, [skeleton, finished = racer.IsFinished()] {
            // A finished racer keeps its "Move" loop here, as the sequence below takes over with
            // "Finish".
            if (skeleton && !finished) {
                skeleton->SetAnimation("Idle", true);
            }
        });
    if (!racer.IsFinished()) {
        return duration;
    }
    // A very short run is stretched to kMinFinishSeconds, so the finish does not come at once. The
    // larger value is also what the caller gets.
    const float t = std::max(duration, kMinFinishSeconds);
    // The run-out goes past the end of the lane in the lane's own direction, so it is mirrored for
    // Arabic too.
    const float endX = GetPlayerEndPosX(to) + Along() * kFinishRun;
    Handle<Object> progress = _progress;
    Handle<VTSkeletonGraphic> box = _boxAnimation;
    // Counted from the start: the finish begins at t + 0.3 s, the run-out ends at t + 0.7, the box
    // reacts at t + 0.9 and the runner has faded at t + 1.08.
    Sequence(this)
        .AppendInterval(t + kFinishDelay)
        .Then([skeleton, progress] {
            if (skeleton) {
                skeleton->SetAnimation("Finish", false);
            }
            if (progress) {
                progress->SetActive(false);
            }
        })
        .Append(MoveXTo(runner, endX, kFinishRunSeconds).Ease(Ease::OutSine))
        .AppendInterval(kBoxFinishAfter)
        .Then([box] {
            // The box may be hidden by now, for a racer who came in below third; then neither the
            // animation nor its sound is played.
            if (box && box->GetObject().ActiveInHierarchy()) {
                box->SetAnimation("Finish", false);
                box->AddAnimation("Idle", true, 0.0f);
                SoundManager::PlayEffect(SoundEffect::RCBox);
            }
        })
        .AppendInterval(kRunnerFadeAfter)
        .Append(FadeTo(runner, 0.0f, kRunnerFadeSeconds).Ease(Ease::OutSine))
        .RealTime();
    return t;
}

// Fades in runner and box with the popup. It is used when the round is not new; in a new round
// RunStartAnimation brings them in.
void RCTrack::ShowInAlert() {
    for (const Handle<Object>& part : {Handle<Object>(_box ? &_box->GetObject() : nullptr),
                                       Handle<Object>(_player ? &_player->GetObject() : nullptr)}) {
        if (part) {
            race_lobby::SetAlpha(part, 0.0f);
            race_lobby::AlertFade(part, 1.0f, true).RealTime();
        }
    }
}

void RCTrack::DismissInAlert() {
    for (const Handle<Object>& part : {Handle<Object>(_box ? &_box->GetObject() : nullptr),
                                       Handle<Object>(_player ? &_player->GetObject() : nullptr)}) {
        if (part) {
            race_lobby::AlertFade(part, 0.0f, false).RealTime();
        }
    }
    if (_frame) {
        _frame->Dismiss(VTAlertBase::DismissActionDuration);
    }
}

std::string RCTrack::ProgressText() const {
    return _progressLabel ? _progressLabel->Text() : std::string();
}

bool RCTrack::IsBoxShown() const {
    return _box && _box->GetObject().ActiveSelf();
}

// ---- RCHelpAlert ----

RCHelpAlert* RCHelpAlert::Create() {
    return BuildAlert<RCHelpAlert>(kAddress, {RCMainAlert1::kAtlas}, [](RCHelpAlert& alert) { alert.Init(); });
}

void RCHelpAlert::Init() {
    // The base runs first; the two tip pictures are then loaded on top of what it has set up.
    HelpAlert::Init();
    LoadWebpTexture("TipNode_1/Icon");
    LoadWebpTexture("TipNode_3/Icon");
}

// ---- RCMainAlert1 ----

RCMainAlert1* RCMainAlert1::Create(bool isNewRound) {
    return BuildAlert<RCMainAlert1>(kAddress, {kAtlas, kProfileAtlas, RewardNode::kAtlas, TimePanel::kAtlas},
                                    [&](RCMainAlert1& alert) { alert.Init(isNewRound); });
}

void RCMainAlert1::HoldPictures(Object& holder) {
    // The same atlases are listed in Create and LoadResources, so an atlas added to the popup
    // belongs in all three places.
    holder.GetOrAdd<PopupPictures>().HoldPopup(kAddress,
                                               {kAtlas, kProfileAtlas, RewardNode::kAtlas, TimePanel::kAtlas});
}

void RCMainAlert1::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(kProfileAtlas);
    LoadSpriteAtlas(RewardNode::kAtlas);
    LoadSpriteAtlas(TimePanel::kAtlas);
}

void RCMainAlert1::Init(bool isNewRound) {
    VTAlertBase::Init();
    _isNewRound = isNewRound;
    _didOpen = false;
    events::RaceChallengeData* race = race_lobby::PlayerRace();
    if (!race || !race->GetRaceRound()) {
        return;  // nothing to race: the template as it is
    }
    // Reached only with a round present. AlertDidShow tests this flag, so an empty popup plays no
    // opening and does not lock its input.
    _hasRound = true;
    // Runs before the status, the goal and the racers are read, so that the tracks are built from
    // whatever it changes.
    race->CheckLevelProgress();
    Object* self = &GetObject();
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    _roleNode = race_lobby::Child<AlertRole>(self, "RaceRoleAnimation");
    _bg = race_lobby::Child<VTRawImageWebp>(self, "Bg");
    _trophy = race_lobby::Child<VTRawImageWebp>(self, "Trophy");
    for (const Handle<VTRawImageWebp>& picture : {_bg, _trophy}) {
        if (picture) {
            picture->LoadWebpTexture();
        }
    }
    LoadWebpTexture("FrameBg");
    _trackNode = container ? container->Find("RaceTracks") : nullptr;
    _goalLabel = race_lobby::Child<VTUILabel>(container, "GoalLabel");
    _titleText = race_lobby::Child<VTLocalizedText>(container, "TitlePlate/Title");
    _infoText = race_lobby::Child<VTLocalizedText>(container, "Info");
    _playTitle = race_lobby::Child<VTLocalizedText>(container, "PlayButton/ButtonTitle");
    _claimBg = container ? container->Find("ClaimBg") : nullptr;
    _claimButton = container ? container->Find("ClaimButton") : nullptr;
    _playButton = container ? container->Find("PlayButton") : nullptr;
    _timerLabel = race_lobby::Child<TimePanel>(container, "TimePanel");
    if (TimePanel* panel = _timerLabel.Get()) {
        panel->Init();
        // Looks the race up on each call instead of keeping a pointer, and answers 0 without one.
        // It is set before StartUpdateTime, which starts the display.
        panel->OnGetRemainSeconds = [] {
            events::RaceChallengeData* r = race_lobby::PlayerRace();
            return r ? r->GetRemainSeconds() : 0;
        };
        panel->StartUpdateTime();
    }
    events::RaceRound& round = *race->GetRaceRound();
    const int goal = round.GoalLevels(race_lobby::Configs());
    if (_titleText) {
        // There are titles up to 3: round 2 uses title_2, round 5 still title_3.
        _titleText->SetLocalized(fmt::format("SledRace.title_{}", std::min(round.RoundID(), 3)),
                                 LocalizedFileTag::Game);
    }
    if (_goalLabel) {
        _goalLabel->SetText(std::to_string(goal));
    }
    // After a lost round the button reads Retry and the info text has no goal in it; in any other
    // state the text is formatted with the goal.
    if (race->InfoStaus() == RCStaus::Lose) {
        if (_playTitle) {
            _playTitle->SetLocalized("Common.Retry", LocalizedFileTag::Common);
        }
        if (_infoText) {
            _infoText->SetLocalized("SledRace.mainmenuInfo_2", LocalizedFileTag::Game);
        }
    } else if (_infoText) {
        _infoText->SetLocalizedFormat("SledRace.mainmenuInfo_1", LocalizedFileTag::Game, goal);
    }
    // Tracks of an earlier Init are destroyed before the list is cleared; otherwise their objects
    // would stay under the node beneath the new ones.
    for (const Handle<RCTrack>& old : _trackList) {
        if (old) {
            old->GetObject().Destroy();
        }
    }
    _trackList.clear();
    const float height = _trackNode ? _trackNode->Size().y : 0.0f;
    for (int k = 1; k <= kTracks; ++k) {
        const events::RacePlayer* racer = round.GetRacePlayer(k);
        // A missing racer leaves its lane empty; the others keep their places, as these follow
        // from k and not from the list's length.
        if (!racer || !_trackNode) {
            continue;
        }
        RCTrack* track = RCTrack::Create(GetWorld(), _trackNode.Get(), *racer);
        if (!track) {
            continue;
        }
        // Centres five lanes on the node: at a height of 500 they stand at 200, 100, 0, -100 and
        // -200. The 5 and the 3 belong to five lanes, so another track count needs other numbers.
        track->GetObject().SetLocalPosition2D({0.0f, height / 5.0f * static_cast<float>(3 - k)});
        if (VTButton* box = track->Box()) {
            const int trackID = k;
            Handle<RCTrack> handle(track);
            // The box stands for the place the racer holds now: the opening moves it there from the one shown.
            box->OnClickedEvent.Add(this, [this, handle, trackID] {
                if (handle) {
                    ShowPreviewReward(handle->RacePlayer().Ranking(), trackID);
                }
            });
        }
        // Hidden until AlertDidShow starts the entrances; without this the finished lanes would be
        // seen while the popup opens.
        if (isNewRound) {
            track->GetObject().SetActive(false);
        }
        _trackList.emplace_back(track);
    }
    const events::RacePlayer* you = round.GetRacePlayerYou();
    // Claim is there from the start only if the player has already watched the win. Otherwise
    // AlertDidShow brings it in after the run.
    const bool claimNow = race->InfoStaus() == RCStaus::Win && you && you->IsSynedAlert();
    Show(_claimBg, claimNow);
    Show(_claimButton, claimNow);
    Show(_playButton, race->InfoStaus() != RCStaus::Win);
    // Comes after the lookups above, since it scales those parts.
    FitResolution();
    if (_roleNode) {
        _roleNode->Init();
    }
}

void RCMainAlert1::FitResolution() {
    const float w = VTDeviceUtil::GetFitWinWidth();
    // Shrinks narrow screens and never enlarges. The ratio is rounded to two decimals, so 0.876
    // becomes 0.88.
    _fitScale = w < kBaseWidth ? std::nearbyint(w / kBaseWidth * 100.0f) / 100.0f : 1.0f;
    if (_roleNode) {
        _roleNode->SetScale(1.0f, _fitScale);
        _roleNode->SetPositionX(-730.0f * _fitScale);
    }
    if (_trophy) {
        // Size and offset shrink together: at a fit of 0.8 the trophy has scale 1.2 and stands at
        // (564, -240).
        _trophy->GetObject().SetLocalScale2D(glm::vec2(1.5f * _fitScale));
        _trophy->GetObject().SetLocalPosition2D({705.0f * _fitScale, -300.0f * _fitScale});
    }
    if (VTNode* container = Container()) {
        container->SetScale(_fitScale);
    }
    if (_bg) {
        // The background stops shrinking at a fit of 0.75, where its scale is 1.125, so it goes on
        // covering more than the container does on narrower screens.
        _bg->GetObject().SetLocalScale2D(glm::vec2(1.5f * std::max(_fitScale, 0.75f)));
    }
}

void RCMainAlert1::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    for (const Handle<VTRawImageWebp>& picture : {_bg, _trophy}) {
        if (picture) {
            Handle<Object> object(&picture->GetObject());
            race_lobby::SetAlpha(object, 0.0f);
            race_lobby::AlertFade(object, 1.0f, true).RealTime();
        }
    }
    if (_timerLabel) {
        _timerLabel->ShowInAlert();
    }
    if (_roleNode) {
        _roleNode->ShowInAlert();
    }
    // In a new round the tracks are still inactive and have their own entrance after the popup has
    // opened.
    if (!_isNewRound) {
        for (const Handle<RCTrack>& track : _trackList) {
            if (track) {
                track->ShowInAlert();
            }
        }
    }
}

void RCMainAlert1::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    // The opening and its moves play once.
    if (!_hasRound || _didOpen) {
        return;
    }
    // The tracks' copies are not marked as shown, so without this flag a second call would play
    // every move again.
    _didOpen = true;
    // Locks the popup while the moves run. Each way out of this method below either enables it
    // again or sets the timer that does.
    SetEnabled(false);
    float wait = 0.0f;
    if (_isNewRound) {
        float delay = 0.0f;
        for (const Handle<RCTrack>& track : _trackList) {
            if (track) {
                track->GetObject().SetActive(true);
                track->RunStartAnimation(delay);
            }
            // Advances for a missing track as well, so the remaining lanes keep their beat.
            delay += kStartStagger;
        }
        wait = kNewRoundWait;
    }
    events::RaceChallengeData* race = race_lobby::PlayerRace();
    events::RaceRound* round = race ? race->GetRaceRound() : nullptr;
    const bool won = race && race->InfoStaus() == RCStaus::Win;
    for (const Handle<RCTrack>& track : _trackList) {
        if (!track) {
            continue;
        }
        const events::RacePlayer& shown = track->RacePlayer();
        events::RacePlayer* racer = round ? round->GetRacePlayer(shown.RaceTrackID()) : nullptr;
        // Nothing has changed for this racer since the last showing, so it adds no move and no
        // waiting time.
        if (shown.IsSynedAlert()) {
            continue;
        }
        const float a = track->RunMoveAnimation();
        // Marks the round's own racer, so the next popup starts from the values shown now. The
        // track's copy keeps the old ones, which the code below still reads through shown.
        if (racer) {
            racer->SynAlert();
        }
        // The player has just won: Claim appears now, timed from the end of the player's own run.
        if (shown.GetPlayerType() == events::RacePlayer::PlayerType::You && won) {
            if (_claimBg && _claimButton) {
                _claimBg->SetActive(true);
                _claimButton->SetActive(true);
                Handle<Object> bg = _claimBg;
                Handle<Object> button = _claimButton;
                // The start values are set at once, since the parts are active from here on but
                // their tweens begin only at a + kClaimBgAt and a + kClaimButtonAt.
                bg->SetLocalScale2D({0.0f, 1.0f});
                race_lobby::SetAlpha(bg, 0.0f);
                button->SetLocalScale2D(glm::vec2(0.5f));
                race_lobby::SetAlpha(button, 0.0f);
                Sequence(this)
                    .Insert(a + kClaimBgAt, ScaleTo(bg, glm::vec2(1.0f), kGrowSeconds).Ease(Ease::OutBack))
                    .Insert(a + kClaimBgAt, FadeTo(bg, 1.0f, kFadeInSeconds).Ease(Ease::OutSine))
                    .Insert(a + kClaimButtonAt, ScaleTo(button, 1.0f, kGrowSeconds).Ease(Ease::OutBack))
                    .Insert(a + kClaimButtonAt, FadeTo(button, 1.0f, kFadeInSeconds).Ease(Ease::OutSine))
                    .RealTime();
            }
            wait = std::max(wait, a + kWinWait);
        } else {
            // The longest wait of all racers counts. A racer that did not move (a is 0) but was
            // not yet marked still adds its fixed share.
            wait = std::max(wait, a + (shown.IsFinished() ? kFinishWait : kMoveWait));
        }
    }
    _inputWait = wait;
    if (wait <= 0.0f) {
        SetEnabled(true);
    } else {
        GetWorld().Timers().After(
            this, wait, [this] { SetEnabled(true); }, Clock::Real);
    }
    // Saved after the loop, so the marks set by SynAlert are stored and the same moves are not
    // shown anew.
    if (race) {
        race->Save();
    }
}

void RCMainAlert1::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    for (const Handle<VTRawImageWebp>& picture : {_bg, _trophy}) {
        if (picture) {
            race_lobby::AlertFade(Handle<Object>(&picture->GetObject()), 0.0f, false).RealTime();
        }
    }
    if (_timerLabel) {
        _timerLabel->DismissInAlert(0.7f);
    }
    if (_roleNode) {
        _roleNode->DismissInAlert();
    }
    // Closes an open reward preview along with the popup; it does nothing visible when none is
    // open.
    HiddenPreviewReward();
    for (const Handle<RCTrack>& track : _trackList) {
        if (track) {
            track->DismissInAlert();
        }
    }
}

void RCMainAlert1::PlayAticon() {
    // The first of Play, Claim and Close wins; a second tap during the dismissal would otherwise
    // raise another event.
    if (_closing) {
        return;
    }
    _closing = true;
    events::RaceChallengeData* race = race_lobby::PlayerRace();
    // Read before the dismissal and the event, as their listeners may change the race's state.
    const bool lost = race && race->InfoStaus() == RCStaus::Lose;
    // The base version is called by name: the override below would return at once because _closing
    // is set, and the popup would stay open.
    VTAlertBase::DismissAlert();
    (lost ? OnDidRetry : OnDidPlay).Raise();
}

void RCMainAlert1::ClaimAticon() {
    if (_closing) {
        return;
    }
    _closing = true;
    VTAlertBase::DismissAlert();
    OnDidClaim.Raise();
}

// The plain close. It has its own event, so a listener can tell it from Play, Retry and Claim.
void RCMainAlert1::DismissAlert() {
    if (_closing) {
        return;
    }
    _closing = true;
    VTAlertBase::DismissAlert();
    OnDidClose.Raise();
}

void RCMainAlert1::ShowHelpAlert() {
    // Over the race, which stays as it stands beneath the rules.
    if (RCHelpAlert* help = RCHelpAlert::Create()) {
        help->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    }
}

void RCMainAlert1::OnAlertClicked() {
    // A tap away from the previewed box closes its preview; the box's own tap reaches ShowPreviewReward.
    if (_showPreviewReward) {
        HiddenPreviewReward();
    }
}

// Counts active reward nodes only. ShowPreviewReward takes 0 as a sign that the preview has to be
// built.
std::size_t RCMainAlert1::PreviewRewardCount() const {
    if (!_previewReward) {
        return 0;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < _previewReward->ChildCount(); ++i) {
        Object& child = _previewReward->Child(i);
        count += child.ActiveSelf() && child.Get<RewardNode>() ? 1 : 0;
    }
    return count;
}

void RCMainAlert1::ShowPreviewReward(int rank, int trackID) {
    // Both are kept before hiding, because HiddenPreviewReward clears the flag and the rank that
    // the next test needs.
    const bool wasShown = _showPreviewReward;
    const int shownRank = _shownPreviewRank;
    if (_showPreviewReward) {
        HiddenPreviewReward();
    }
    if (wasShown && rank == shownRank) {
        return;  // a second tap on the same box closes it
    }
    if (!_previewReward) {
        _previewReward = GetObject().Find("PreviewReward");
    }
    if (!_previewReward) {
        return;
    }
    // The content is rebuilt only for another place or track, or when it is empty; otherwise the
    // nodes of the last preview are shown again as they are.
    if (rank != _previewRewardRank || trackID != _previewRewardTrackID || PreviewRewardCount() == 0) {
        events::RaceChallengeData* race = race_lobby::PlayerRace();
        const events::RaceRound* round = race ? race->GetRaceRound() : nullptr;
        const events::RaceRoundCfg* cfg = round ? round->GetRaceRoundCfg(race_lobby::Configs()) : nullptr;
        const std::vector<RewardPtr> rewards = race_lobby::BoxRewards(cfg ? cfg->GetRewardBox(rank) : nullptr);
        Object* rewardTemplate = GetObject().Find("RewardNode");
        // The former preview has been hidden above, so a box without rewards leaves nothing
        // showing.
        if (rewards.empty() || !rewardTemplate) {
            return;
        }
        RCTrack* track = nullptr;
        for (const Handle<RCTrack>& t : _trackList) {
            if (t && t->RacePlayer().RaceTrackID() == trackID) {
                track = t.Get();
            }
        }
        if (!track || !track->Box()) {
            return;
        }
        Object& preview = *_previewReward;
        // The world position puts the preview on the box, whatever parents the two have; the rise
        // is then added in local units.
        preview.SetWorldPosition(track->Box()->GetObject().WorldPosition());
        preview.SetLocalPosition2D(preview.LocalPosition2D() + glm::vec2(0.0f, kPreviewRise));
        const auto count = static_cast<float>(rewards.size());
        preview.SetSize({count * kPreviewStep + 70.0f, preview.Size().y});
        // Collected before any clone is made, since clones become children of the same preview and
        // would be counted among the old nodes.
        std::vector<Object*> nodes;
        for (std::size_t i = 0; i < preview.ChildCount(); ++i) {
            if (preview.Child(i).Get<RewardNode>()) {
                nodes.push_back(&preview.Child(i));
            }
        }
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            // Existing nodes are used first. With 2 nodes and 3 rewards one clone is added; with 3
            // nodes and 2 rewards the third is destroyed below.
            Object* node = i < nodes.size() ? nodes[i] : &rewardTemplate->Clone(&preview);
            node->SetActive(true);
            node->Get<RewardNode>()->Reload(rewards[i], true);
            // Spreads the nodes evenly around the middle: two stand at -0.5 and 0.5 steps, three
            // at -1, 0 and 1.
            const float x = rewards.size() == 1 ? 0.0f : (static_cast<float>(i) - (count - 1.0f) / 2.0f) * kPreviewStep;
            node->SetLocalPosition2D({x, kPreviewStep});
        }
        for (std::size_t i = rewards.size(); i < nodes.size(); ++i) {
            nodes[i]->Destroy();
        }
        // Remembered once the preview is built, so a box without rewards never leaves another's showing.
        _previewRewardRank = rank;
        _previewRewardTrackID = trackID;
    }
    Handle<Object> preview = _previewReward;
    // A hide may have been started a moment ago in this very call; its tweens would shrink the
    // preview while it grows.
    KillTweens(preview.Get());
    preview->SetActive(true);
    preview->SetLocalScale2D(glm::vec2(0.0f));
    race_lobby::SetAlpha(preview, 0.0f);
    ScaleTo(preview, kPreviewScale * AlertContainerScale(), kGrowSeconds).Ease(Ease::OutBack).RealTime();
    FadeTo(preview, 1.0f, kFadeInSeconds).Ease(Ease::OutSine).RealTime();
    // Last among its siblings, so the tracks and buttons do not cover it.
    preview->SetAsLastSibling();
    _showPreviewReward = true;
    _shownPreviewRank = rank;
}

void RCMainAlert1::HiddenPreviewReward() {
    if (!_showPreviewReward || !_previewReward) {
        // Clears the flag even without a preview object, so the state cannot stay at open.
        _showPreviewReward = false;
        return;
    }
    Handle<Object> preview = _previewReward;
    KillTweens(preview.Get());
    FadeTo(preview, 0.0f, kPreviewFadeOut).Ease(Ease::OutSine).RealTime();
    // The object stays active at scale 0, and the rank and track it was built for are kept, so the
    // same box can show it again without a rebuild.
    ScaleTo(preview, 0.0f, kPreviewShrink).Ease(Ease::OutSine).RealTime();
    _showPreviewReward = false;
    _shownPreviewRank = 0;
}

bool RCMainAlert1::IsClaimShown() const {
    return _claimButton && _claimButton->ActiveSelf();
}

namespace {
const ComponentRegistrar<RCTrack> kRCTrack("RCTrack");
const ComponentRegistrar<RCHelpAlert> kRCHelpAlert("RCHelpAlert", [](ComponentFields<RCHelpAlert>& f) {
    f.Field("ScaleCurve", &RCHelpAlert::ScaleCurve);
});
// The popup's buttons reach these methods by string, so the spelling "Aticon" in the names has to
// stay the same on both sides.
const ComponentRegistrar<RCMainAlert1> kRCMainAlert1("RCMainAlert1", [](ComponentFields<RCMainAlert1>& f) {
    f.Operation("CloseButtonAction", &RCMainAlert1::CloseButtonAction)
        .Operation("PlayAticon", &RCMainAlert1::PlayAticon)
        .Operation("ClaimAticon", &RCMainAlert1::ClaimAticon)
        .Operation("ShowHelpAlert", &RCMainAlert1::ShowHelpAlert);
});
}  // namespace

}  // namespace lb
