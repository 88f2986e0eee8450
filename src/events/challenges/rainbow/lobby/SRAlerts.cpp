/*
 * Drives the streak's popups: the main one with bar, marks and video button, the reward one with
 * the flying ball, and two plain ones for the end and the help. The main popup reads its steps
 * from the user's record, and a watched video adds one through ClaimVideoAdReward. When that
 * completes the streak, _activeSuperRainbow locks the popup's input, a timer opens the reward
 * popup on top, and its dismissal releases the lock. Animations and timers here run on real time.
 * The reward popup replaces the base show and dismiss animations, so it has to report their
 * completion itself.
 */
#include "events/challenges/rainbow/lobby/SRAlerts.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/PopupPictures.h"
#include "framework/ui/VTDeviceUtil.h"
#include "services/ads/AdData.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/VideoAdData.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

constexpr const char* kVideoAtlas = "Common/VideoAd.png";
constexpr float kTimePanelDismiss = 0.7f;
// Start delays that stagger the reward texts: title, then info, then the tap hint. The hint starts
// 48 units low at 0.75 and takes 0.4 to rise, so it rests at 1.15.
constexpr float kTitleAt = 0.45f;
constexpr float kInfoAt = 0.55f;
constexpr float kTapAt = 0.75f;
constexpr float kTapDrop = 48.0f;
constexpr float kTapRise = 0.4f;
constexpr float kTapFade = 0.2f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kControlHeight = 300.0f;

// Looked up afresh on each call; null while there is no data manager or user.
events::SuperRainbowData* Record() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->SuperRainbowData() : nullptr;
}

// Gives an empty handle when the container or the path is absent, so users of the result test it
// rather than assume the template has the node.
Handle<Object> Child(VTAlertBase& alert, const char* path) {
    VTNode* container = alert.Container();
    return Handle<Object>(container ? container->GetObject().Find(path) : nullptr);
}

template <class T>
Handle<T> ChildOf(VTAlertBase& alert, const char* path) {
    Handle<Object> child = Child(alert, path);
    return child ? Handle<T>(child->Get<T>()) : Handle<T>();
}

void Fade(const Handle<Object>& object, float to, float seconds) {
    if (object) {
        FadeTo(object, to, seconds).RealTime();
    }
}

// The shared pop-in: from nothing to its resting scale (out back) while it fades in. The fade goes through the
// node's opacity group, so its text is not laid out again on the way.
void Pop(const Handle<Object>& object, float delay) {
    if (!object) {
        return;
    }
    object->SetActive(true);
    // Must be read before the scale is zeroed. One axis stands for both, so the node is expected
    // to have a uniform resting scale, and a second Pop during the tween would take the half-grown
    // size as the resting one.
    const float resting = object->LocalScale().x;
    object->SetLocalScale2D(glm::vec2(0.0f));
    object->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    ScaleTo(object, resting, AnimationExtensions::ShowDuration).Delay(delay).Ease(Ease::OutBack).RealTime();
    FadeTo(object, 1.0f, AnimationExtensions::ShowFadeDuration).Delay(delay).Ease(Ease::OutSine).RealTime();
}

// The curves come from the template and may be unset; the fallback then holds for the whole tween.
float Evaluate(const CurvePtr& curve, float t, float fallback) {
    return curve ? curve->Evaluate(t) : fallback;
}

}  // namespace

// ---- SRMainAlert ----

SRMainAlert* SRMainAlert::Create(World& world) {
    return BuildAlert<SRMainAlert>(world, kAddress, {kAtlas, kVideoAtlas, TimePanel::kAtlas},
                                   [](SRMainAlert& alert) { alert.Init(); });
}

// Names the same atlases as Create and LoadResources; an atlas added to one list belongs in the
// others too.
void SRMainAlert::HoldPictures(Object& holder) {
    holder.GetOrAdd<PopupPictures>().HoldPopup(kAddress, {kAtlas, kVideoAtlas, TimePanel::kAtlas});
}

void SRMainAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(kVideoAtlas);
    LoadSpriteAtlas(TimePanel::kAtlas);
}

void SRMainAlert::Init() {
    VideoAdAlert::Init();
    _superRainbowData = Record();
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    _videoAdData = user && user->AdData() ? user->AdData()->SuperRainbowVideoAdData() : nullptr;
    // A fresh popup starts unlocked, whatever state the streak is in.
    _activeSuperRainbow = false;
    _superRainbowAnimation = ChildOf<VTSkeletonGraphic>(*this, "Animation");
    _timePanel = ChildOf<TimePanel>(*this, "TimePanel");
    _progressSlider = ChildOf<Slider>(*this, "Progress/Bar");
    _progressScale = Child(*this, "Progress/Bar/Scale");
    _progressEnd = Child(*this, "Progress/End");
    _info = ChildOf<VTLocalizedText>(*this, "Info");
    _videoButton = ChildOf<AlertVideoButton>(*this, "VideoButton");
    _playButton1 = Child(*this, "PlayButton1");
    _playButton2 = Child(*this, "PlayButton2");

    UpdateInfo();
    const int steps = _superRainbowData ? _superRainbowData->ProgressCount() : 0;
    if (Slider* bar = _progressSlider.Get()) {
        bar->SetRange(0.0f, static_cast<float>(events::SuperRainbowData::MaxProgressCount));
        bar->SetInteractable(false);
        bar->SetValueSilently(static_cast<float>(steps));
    }
    // This node is only the pattern for AddMark: it stays hidden and its position is that of the
    // first mark.
    if (_progressScale) {
        _progressScale->SetActive(false);
    }
    // Marks of an earlier run are removed, since the loop below builds the full set again.
    for (Handle<Object>& mark : _marks) {
        if (mark) {
            mark->Destroy();
        }
    }
    _marks.clear();
    // Marks separate the steps, so there is one fewer than steps: 4 steps give marks 1 to 3, while
    // 0 or 1 step gives none.
    for (int index = 1; index <= steps - 1; ++index) {
        AddMark(index);
    }
    if (AlertVideoButton* button = _videoButton.Get()) {
        button->OnGetRemainSeconds = [this] { return OnGetRemainSeconds(); };
        // When the button's count-down runs out, its state is worked out again, which turns a
        // waiting button back into a usable one.
        button->OnUpdateTimeFinished.Add(this, [this] { UpdateVideoButton(true); });
    }
    if (TimePanel* panel = _timePanel.Get()) {
        panel->Init();
        // Asks for the record on each tick instead of capturing it, so the panel reads 0 if the
        // user is gone.
        panel->OnGetRemainSeconds = [] {
            events::SuperRainbowData* record = Record();
            return record ? record->GetRemainSeconds() : 0;
        };
        panel->StartUpdateTime();
    }
    UpdateAlertButton();
}

// Picks the text by steps: 0 explains the event, 10 announces the reward, 9 uses the singular text
// and 4 gives the plural one with 6 as its number. The completed case is tested before the
// subtraction, so the number shown is at least 2.
void SRMainAlert::UpdateInfo() {
    VTLocalizedText* info = _info.Get();
    events::SuperRainbowData* record = _superRainbowData;
    if (!info || !record) {
        return;
    }
    if (record->ProgressCount() == 0) {
        info->SetLocalized("SuperRainbowBall.info1", LocalizedFileTag::Game);
    } else if (record->IsSuperRainbowActivated()) {
        info->SetLocalized("SuperRainbowBall.info3", LocalizedFileTag::Game);
    } else if (const int missing = events::SuperRainbowData::MaxProgressCount - record->ProgressCount(); missing == 1) {
        info->SetLocalized("SuperRainbowBall.info2_1", LocalizedFileTag::Game);  // the last win, in the singular
    } else {
        info->SetLocalizedFormat("SuperRainbowBall.info2", LocalizedFileTag::Game, missing);
    }
}

// An index below 1 is ignored, which ClaimVideoAdReward relies on: the very first step asks for
// mark 0. Index 1 sits on the pattern node and later ones follow at kMarkStep intervals, so index
// 4 is three intervals along.
void SRMainAlert::AddMark(int index) {
    if (!_progressScale || index < 1) {
        return;
    }
    // The clone shares the pattern's parent, so both local positions are in the same coordinates.
    Object* parent = _progressScale->Parent();
    Object& mark = _progressScale->Clone(parent);
    const glm::vec2 at = _progressScale->LocalPosition2D();
    mark.SetLocalPosition2D({at.x + static_cast<float>(index - 1) * kMarkStep, at.y});
    mark.SetActive(true);
    _marks.emplace_back(&mark);
}

int SRMainAlert::MarkCount() const {
    return static_cast<int>(std::count_if(_marks.begin(), _marks.end(), [](const Handle<Object>& m) { return m; }));
}

// Measured from the pattern node, so the marks of a 4-step streak give 0, one and two times
// kMarkStep.
std::vector<float> SRMainAlert::MarkOffsets() const {
    std::vector<float> offsets;
    const float x0 = _progressScale ? _progressScale->LocalPosition2D().x : 0.0f;
    for (const Handle<Object>& mark : _marks) {
        if (mark) {
            offsets.push_back(mark->LocalPosition2D().x - x0);
        }
    }
    return offsets;
}

float SRMainAlert::BarValue() const {
    return _progressSlider ? _progressSlider->Value() : 0.0f;
}

// Chooses between two layouts: the video button beside the first play button, or the second play
// button alone. The choice is kept in _showVideoButton, which the video action and the reward
// claim check later.
void SRMainAlert::UpdateAlertButton() {
    const bool activated = _superRainbowData && _superRainbowData->IsSuperRainbowActivated();
    // Tests the limit, not what is left of it: a player who has used up the videos still sees the
    // button, disabled and counting down. A completed streak has no use for another step and hides
    // it.
    _showVideoButton = _videoAdData && _videoAdData->WatchLimited() >= 1 && !activated;
    if (_playButton1) {
        _playButton1->SetActive(_showVideoButton);
    }
    if (_videoButton) {
        _videoButton->GetObject().SetActive(_showVideoButton);
    }
    if (_playButton2) {
        _playButton2->SetActive(!_showVideoButton);
    }
    UpdateVideoButton(true);
}

void SRMainAlert::UpdateVideoButton(bool autoCacheVideo) {
    AlertVideoButton* button = _videoButton.Get();
    if (!_showVideoButton || !_videoAdData || !button) {
        return;
    }
    // Has to come before the counts are read, so that a reset that is due is already included in
    // them.
    _videoAdData->CheckResetWatchedCount();
    SetLoadingVideoAd(false);
    // Two reasons to wait, a pause between videos or none left, share one look; OnGetRemainSeconds
    // decides which time the label shows.
    if (_videoAdData->GetRemainSeconds() > 0 || _videoAdData->GetRemainCount() <= 0) {
        button->SetEnabled(false);
        button->ShowTimeLabel();
        button->StartUpdateTime();
        return;
    }
    // Leaves the waiting look completely before the refresh, or an old count-down would go on over
    // an available video.
    button->StopUpdateTime();
    button->HiddenTimeLabel();
    RefreshVideoButton(button, autoCacheVideo);
}

int64_t SRMainAlert::OnGetRemainSeconds() const {
    if (!_videoAdData) {
        return 0;
    }
    // With no videos left, the time to the reset is what matters, even if a pause is running as
    // well.
    if (_videoAdData->GetRemainCount() <= 0) {
        return _videoAdData->GetResetRemainSeconds();
    }
    return _videoAdData->GetRemainSeconds();
}

void SRMainAlert::VideoButtonAction() {
    // A tap is dropped while the reward is on its way, while the button is hidden and while a
    // video is already playing.
    if (_activeSuperRainbow || !_showVideoButton || !IsEnabled() || VideoPlaying()) {
        return;
    }
    ShowVideoAd();
}

void SRMainAlert::PlayButtonAction() {
    if (_activeSuperRainbow || !IsEnabled() || IsDismissing()) {
        return;
    }
    // Declared before the callback so that it spans both the handlers and the Dismiss after them.
    CallbackScope running(this);
    // A false result leaves the popup open; only a true one goes on to dismiss it.
    if (!OnDidPlay.Raise()) {
        return;
    }
    Dismiss();
}

void SRMainAlert::HelpButtonAction() {
    if (_activeSuperRainbow || !IsEnabled() || IsDismissing()) {
        return;
    }
    if (SRHelpAlert* help = SRHelpAlert::Create(GetWorld())) {
        help->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    }
}

void SRMainAlert::CloseButtonAction() {
    if (_activeSuperRainbow) {
        return;
    }
    VideoAdAlert::CloseButtonAction();
}

void SRMainAlert::DismissAlert() {
    if (_activeSuperRainbow || IsDismissing()) {
        return;
    }
    CallbackScope running(this);
    VideoAdAlert::DismissAlert();
    // Raised after the base dismissal has been started, so listeners find the popup already on its
    // way out.
    OnDidClose.Raise();
}

// Returning true swallows the back key, so it cannot close the popup under a running video or
// before the reward is shown.
bool SRMainAlert::OnKeyBackClicked() {
    if (VideoPlaying() || _activeSuperRainbow) {
        return true;
    }
    return VideoAdAlert::OnKeyBackClicked();
}

void SRMainAlert::ClaimVideoAdReward() {
    // Comes before the early return, so the menu is usable again even when there is no reward to
    // give.
    EnableMenuForVideoAd();
    if (!_videoAdData || !_showVideoButton || !_superRainbowData) {
        return;
    }
    // The watch is registered first, so the count reported to analytics on the next line is read
    // after it.
    _videoAdData->DidWatchCompleted();
    TAManager::VideoAdCompleted(TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoScene), _videoAdData->WatchedCount()));
    _superRainbowData->VideoAdCompleted();
    // Runs after the step is added: on the tenth step this swaps the video button for the single
    // play button.
    UpdateAlertButton();
    UpdateInfo();
    const int steps = _superRainbowData->ProgressCount();
    // Going from 4 to 5 steps adds mark 4, the same set that Init would build for 5.
    AddMark(steps - 1);
    if (Slider* bar = _progressSlider.Get()) {
        Handle<Slider> slider = _progressSlider;
        // Stops a bar animation still running, since two tweens would write the same slider. The
        // new one starts from the slider's present value, so the bar does not jump.
        _barTween.Kill();
        _barTween = FloatTo(
                        this, [slider] { return slider ? slider->Value() : 0.0f; },
                        [slider](const float& v) {
                            if (slider) {
                                slider->SetValueSilently(v);
                            }
                        },
                        static_cast<float>(steps), kBarSeconds)
                        .Ease(Ease::Linear)
                        .RealTime();
        (void)bar;
    }
    if (_superRainbowData->IsSuperRainbowActivated()) {
        // Set before the timer starts, so no tap can close the popup or start a level during
        // kActivateDelay. ActivateSuperRainbow takes over responsibility for clearing it.
        _activeSuperRainbow = true;
        _activateTimer.Stop();
        _activateTimer = GetWorld().Timers().After(
            this, kActivateDelay, [this] { ActivateSuperRainbow(); }, Clock::Real);
    }
}

void SRMainAlert::ActivateSuperRainbow() {
    // The ball is to start from the end of the progress bar at this popup's scale; without those
    // nodes it starts at the origin with scale 1.
    const glm::vec2 from = _progressEnd ? _progressEnd->WorldPosition() : glm::vec2(0.0f);
    const float scale = Container() ? Container()->ScaleX() : 1.0f;
    SRRewardAlert* reward = SRRewardAlert::Create(GetWorld(), from, scale);
    if (!reward) {
        // Without the reward popup there is no dismissal to wait for; keeping the lock would leave
        // this popup impossible to close.
        _activeSuperRainbow = false;
        return;
    }
    reward->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { _activeSuperRainbow = false; });
    reward->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
}

void SRMainAlert::PlayShowAnimation(AlertAnimation animation) {
    VideoAdAlert::PlayShowAnimation(animation);
    if (_superRainbowAnimation) {
        Handle<Object> node(&_superRainbowAnimation->GetObject());
        // Made transparent before the fade starts, so the skeleton does not flash at full opacity.
        node->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        FadeTo(node, 1.0f, ShowActionDuration).Ease(Ease::OutQuad).RealTime();
    }
    if (_timePanel) {
        _timePanel->ShowInAlert();
    }
}

void SRMainAlert::PlayDismissAnimation(AlertAnimation animation) {
    VideoAdAlert::PlayDismissAnimation(animation);
    if (_superRainbowAnimation) {
        Fade(Handle<Object>(&_superRainbowAnimation->GetObject()), 0.0f, DismissActionDuration);
    }
    if (_timePanel) {
        _timePanel->DismissInAlert(kTimePanelDismiss);
    }
}

// ---- SRRewardAlert ----

SRRewardAlert* SRRewardAlert::Create(World& world, glm::vec2 position, float fitScale) {
    // The callback captures the parameters by reference, so it must run before Create returns.
    return BuildAlert<SRRewardAlert>(world, kAddress, {kAtlas},
                                     [&](SRRewardAlert& alert) { alert.Init(position, fitScale); });
}

void SRRewardAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

void SRRewardAlert::Init(glm::vec2 position, float fitScale) {
    VTAlertBase::Init();
    // The tap that closes it is the moment the ball is taken: neither the back key nor the shade skips it.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    _position = position;
    _fitScale = fitScale;
    _shineAniamtion = ChildOf<VTSkeletonGraphic>(*this, "Shine");
    _superRainbow = Child(*this, "SuperRainbow");
    _title = Child(*this, "Title");
    _info = Child(*this, "Info");
    _tapToContinue = Child(*this, "TapToContinue");
    // Hidden until PlayShowAnimation switches them on with their own delays.
    for (const Handle<Object>& part : {_title, _info, _tapToContinue}) {
        if (part) {
            part->SetActive(false);
        }
    }
}

float SRRewardAlert::AlertContainerScale() const {
    return VTDeviceUtil::IsPadResolution() ? kPadScale : 1.0f;
}

// Does not call the base version, so the shade, the container's scale and the final AlertDidShow
// are handled here. The container is scaled first, because the ball's local values below are
// worked out against it.
void SRRewardAlert::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    if (_shineAniamtion) {
        // The shine stays off until the sequence begins, where it is switched on and its
        // animations are queued.
        _shineAniamtion->GetObject().SetActive(false);
    }
    if (VTNode* container = Container()) {
        container->SetScale(AlertContainerScale());
    }
    Pop(_title, kTitleAt);
    Pop(_info, kInfoAt);
    if (_tapToContinue) {
        Object& tap = *_tapToContinue;
        tap.SetActive(true);
        // The resting place is read before the node is moved down, as it is the target of the
        // rise.
        const glm::vec2 rest = tap.LocalPosition2D();
        tap.SetLocalPosition2D({rest.x, rest.y - kTapDrop});
        tap.GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        MoveTo(_tapToContinue, rest, kTapRise).Delay(kTapAt).Ease(Ease::OutBack).RealTime();
        FadeTo(_tapToContinue, 1.0f, kTapFade).Delay(kTapAt).RealTime();
    }
    if (_superRainbow) {
        Object& ball = *_superRainbow;
        ball.SetWorldPosition(_position);
        // Dividing by the container's scale cancels it out: with a fitScale of 1 the ball appears
        // at kBallStart on phone and pad alike.
        ball.SetLocalScale2D(glm::vec2(_fitScale * kBallStart / AlertContainerScale()));
        // Read after the world position is set, so it is the start of the flight in the
        // container's coordinates.
        const float x = ball.LocalPosition2D().x;
        const float s = Container() ? Container()->ScaleX() : 1.0f;
        Handle<VTSkeletonGraphic> shine = _shineAniamtion;
        Handle<Object> handle = _superRainbow;
        // An arc to the container's origin, bent by two points above it. From x = 200 at scale 1
        // these are (160, 300) and (60, 300), so the arc leans to the side the ball comes from.
        TweenBuilder fly =
            PathTo(handle, {PathSegment{{0.0f, 0.0f}, {0.8f * x, kControlHeight * s}, {0.3f * x, kControlHeight * s}}},
                   kFlySeconds);
        if (_flyCurve) {
            fly = fly.Ease(_flyCurve);
        }
        CurvePtr sx = _rainbowScaleX;
        CurvePtr sy = _rainbowScaleY;
        // Held by a shared pointer because the tween's lambdas go on using it after this function
        // has returned.
        auto squash = std::make_shared<float>(0.0f);
        // The order is shine and sound, then flight and growth together, then the squash. The
        // squash sets the scale directly, so it must wait until the growth to 1 has ended.
        Sequence(this)
            .Then([shine] {
                if (shine) {
                    shine->GetObject().SetActive(true);
                    shine->SetAnimation("Active_1", false);
                    shine->AddAnimation("Active_2", true, 0.0f);
                }
                SoundManager::PlayEffect(SoundEffect::SRRewardShow);
            })
            .Append(fly)
            .Join(ScaleTo(handle, 1.0f, kFlySeconds).Ease(Ease::Linear))
            .Append(FloatTo(
                        this, [squash] { return *squash; },
                        [handle, squash, sx, sy](const float& t) {
                            *squash = t;
                            // Without curves both axes evaluate to 1, and the ball keeps the size
                            // it landed with.
                            if (handle) {
                                handle->SetLocalScale2D({Evaluate(sx, t, 1.0f), Evaluate(sy, t, 1.0f)});
                            }
                        },
                        1.0f, kSquashSeconds)
                        .Ease(Ease::Linear))
            .RealTime();
        CurvePtr move = _rainbowMoveCurve;
        auto bob = std::make_shared<float>(0.0f);
        // Endless bobbing, kept in a member so that the dismissal can stop it. It sets the height
        // outright around 0, where the flight ends, and leaves x as it is; kBobAt must therefore
        // not be shorter than the flight, or both would move the ball at once.
        _rainbowMoveTween = FloatTo(
                                this, [bob] { return 0.0f; },
                                [handle, move](const float& t) {
                                    if (handle) {
                                        const glm::vec2 at = handle->LocalPosition2D();
                                        handle->SetLocalPosition2D({at.x, kBobHeight * Evaluate(move, t, 0.0f)});
                                    }
                                },
                                1.0f, kBobSeconds)
                                .Ease(Ease::Linear)
                                .Delay(kBobAt)
                                .Loops(-1, LoopType::Restart)
                                .RealTime();
    }
    // Marks the popup as shown after a fixed time; until then OnAlertClicked ignores taps, so the
    // ball's entrance cannot be cut short at once.
    GetWorld().Timers().After(
        this, kShownAfter, [this] { AlertDidShow(); }, Clock::Real);
}

void SRRewardAlert::OnAlertClicked() {
    if (IsDidShow() && !IsDismissing()) {
        Dismiss();
    }
}

// Replaces the base version too, and must end in AlertDidDismiss: SRMainAlert stays locked until
// this popup's dismissal is reported.
void SRRewardAlert::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    // The loop has no end of its own and would keep moving the ball while it fades.
    _rainbowMoveTween.Kill();
    for (const Handle<Object>& part : {_title, _superRainbow, _info, _tapToContinue}) {
        Fade(part, 0.0f, kFadeSeconds);
    }
    if (_shineAniamtion) {
        Fade(Handle<Object>(&_shineAniamtion->GetObject()), 0.0f, kFadeSeconds);
    }
    GetWorld().Timers().After(
        this, kDismissSeconds, [this] { AlertDidDismiss(); }, Clock::Real);
}

// ---- SREndAlert ----

SREndAlert* SREndAlert::Create(World& world) {
    // Shares the main popup's atlas, so it brings none of its own; its two large pictures are
    // loaded separately in Init.
    return BuildAlert<SREndAlert>(world, kAddress, {SRMainAlert::kAtlas}, [](SREndAlert& alert) { alert.Init(); });
}

void SREndAlert::LoadResources() {
    LoadSpriteAtlas(SRMainAlert::kAtlas);
}

void SREndAlert::Init() {
    VTAlertBase::Init();
    LoadWebpTexture("Bg");
    LoadWebpTexture("Frame");
}

// ---- SRHelpAlert ----

SRHelpAlert* SRHelpAlert::Create(World& world) {
    return BuildAlert<SRHelpAlert>(world, kAddress, {SRMainAlert::kAtlas}, [](SRHelpAlert& alert) { alert.Init(); });
}

void SRHelpAlert::LoadResources() {
    LoadSpriteAtlas(SRMainAlert::kAtlas);
}

void SRHelpAlert::Init() {
    // The base set-up comes first, then the pictures of the second and third tips are loaded.
    HelpAlert::Init();
    LoadWebpTexture("TipNode_2/Picture");
    LoadWebpTexture("TipNode_3/Picture");
}

namespace {
// These strings are the names under which templates reach the methods, so renaming a method must
// leave its string unchanged.
const ComponentRegistrar<SRMainAlert> kSRMainAlert("SRMainAlert", [](ComponentFields<SRMainAlert>& f) {
    f.Operation("CloseButtonAction", &SRMainAlert::CloseButtonAction)
        .Operation("VideoButtonAction", &SRMainAlert::VideoButtonAction)
        .Operation("PlayButtonAction", &SRMainAlert::PlayButtonAction)
        .Operation("HelpButtonAction", &SRMainAlert::HelpButtonAction);
});
// The reward popup exposes curves instead of actions; PlayShowAnimation copes with each of them
// being unset.
const ComponentRegistrar<SRRewardAlert> kSRRewardAlert("SRRewardAlert", [](ComponentFields<SRRewardAlert>& f) {
    f.Field("flyCurve", &SRRewardAlert::SetFlyCurve)
        .Field("rainbowScaleX", &SRRewardAlert::SetRainbowScaleX)
        .Field("rainbowScaleY", &SRRewardAlert::SetRainbowScaleY)
        .Field("rainbowMoveCurve", &SRRewardAlert::SetRainbowMoveCurve);
});
const ComponentRegistrar<SREndAlert> kSREndAlert("SREndAlert", [](ComponentFields<SREndAlert>& f) {
    f.Operation("CloseButtonAction", &SREndAlert::CloseButtonAction);
});
const ComponentRegistrar<SRHelpAlert> kSRHelpAlert("SRHelpAlert", [](ComponentFields<SRHelpAlert>& f) {
    f.Field("ScaleCurve", &SRHelpAlert::ScaleCurve);
});
}  // namespace

}  // namespace lb
