/*
 * Builds and animates three room alerts: one that sweeps the room's picture into view and waits
 * for a tap, one that shows a localized title over the picture and closes by itself, and a reward
 * popup with a chest. The first two share DesignSweep, which moves a fill edge and a light
 * together: Bind ties it to the nodes, Start sets it going, and the alert's Update drives Advance.
 * DesignAlert starts its sweep on show, DesignCompletedAlert on dismissal. Both report
 * AlertDidShow and AlertDidDismiss from timed callbacks rather than from the end of the sweep.
 */
#include "rooms/alerts/DesignAlerts.h"

#include <algorithm>

#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationPools.h"
#include "framework/animation/AnimationType.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/alerts/RoomAlerts.h"
#include "rooms/model/RoomData.h"

namespace lb {
namespace {

constexpr const char* kKitAtlas = "ui/Kit.png";
constexpr const char* kRewardAtlas = "Common/Reward.png";
constexpr const char* kBuildingAtlas = "MainScene/BuildingLayer/BuildingLayer.png";
constexpr float kTapPopSeconds = 0.3f;
constexpr float kTitlePopSeconds = 0.4f;

// Gives null when the alert has no container, so callers test the result or pass it to code that
// accepts null.
Object* ContainerChild(const VTAlertBase& alert, const char* path) {
    VTNode* container = alert.Container();
    return container ? container->GetObject().Find(path) : nullptr;
}

// Shrinks the container on narrow screens but never enlarges it: a fit width of 90% of the design
// width gives 0.9, while 120% gives 1.
float DesignContainerScale() {
    const float fit = VTDeviceUtil::GetFitWinWidth();
    return fit < VTDeviceUtil::DesignWinWidth ? fit / VTDeviceUtil::DesignWinWidth : 1.0f;
}

// The design picture is drawn filled from one side, which uncovers it without squeezing it.
void PrepareDesignImage(Object* node, const std::shared_ptr<RoomData>& room) {
    if (node == nullptr) {
        return;
    }
    LoadRoomPicture(node, room, true, true);
    if (auto* picture = node->Get<VTRawImageWebp>()) {
        // Bind and Apply set just the fill origin and amount, which have an effect only once the
        // image is in filled mode, so this has to come before the sweep is bound.
        picture->Image().SetType(ImageType::Filled);
        picture->Image().Shape().fillMethod = FillMethod::Horizontal;
    }
    if (!room) {
        node->SetActive(false);  // no room, no picture: the light still sweeps
    }
}

}  // namespace

// Ties the sweep to its nodes and rewinds it; either node may be null. The fill is anchored right
// when covering and left otherwise, so in both modes the moving edge travels left to right.
void DesignSweep::Bind(Object* picture, Object* light) {
    _picture = Handle<Object>(picture);
    _light = Handle<Object>(light);
    if (auto* image = picture != nullptr ? picture->Get<VTRawImageWebp>() : nullptr) {
        image->Image().Shape().fillOrigin = _covering ? FillOrigin::Right : FillOrigin::Left;
    }
    _time = 0.0f;
    // Puts the nodes in their starting state at once: a covering sweep begins with the full
    // picture, the other with none of it.
    Apply(0.0f);
}

float DesignSweep::Progress() const {
    // A zero or negative duration counts as finished, which avoids the division and lets the first
    // Advance complete the sweep.
    return _seconds > 0.0f ? std::min(1.0f, _time / _seconds) : 1.0f;
}

// Places the fill edge and the light for progress v from 0 to 1. At v = 0.25 an uncovering picture
// is filled to 0.25 from the left and a covering one to 0.75 from the right, so the edge is a
// quarter of the way across in both; the light stands at minus a quarter of kWidth. The light
// keeps its own y.
void DesignSweep::Apply(float v) const {
    if (auto* image = _picture ? _picture->Get<VTRawImageWebp>() : nullptr) {
        image->Image().SetFillAmount(_covering ? 1.0f - v : v);
    }
    if (_light) {
        _light->SetLocalPosition2D({v * kWidth - kWidth / 2.0f, _light->LocalPosition2D().y});
    }
}

// Returns true on the one step that completes a run, so callers can hang their clean-up on it.
// With a duration of 0.5 and steps of 0.2 the progress is 0.4, 0.8, then 1 with true; later steps
// return false until the sweep is started again.
bool DesignSweep::Advance(float dt) {
    if (!_running) {
        return false;
    }
    _time += dt;
    const float v = Progress();
    Apply(v);
    if (v >= 1.0f) {
        _running = false;
        return true;
    }
    return false;
}

DesignAlert* DesignAlert::Create(std::shared_ptr<RoomData> roomData) {
    return BuildAlert<DesignAlert>(kAddress, {kKitAtlas, kRoomAlertsAtlas},
                                   [&](DesignAlert& alert) { alert.Init(std::move(roomData)); });
}

float DesignAlert::AlertContainerScale() const {
    return DesignContainerScale();
}

void DesignAlert::Init(std::shared_ptr<RoomData> roomData) {
    VTAlertBase::Init();
    // The parameter is empty after this move, so the code below reads the member.
    _roomData = std::move(roomData);
    Object* image = ContainerChild(*this, "DesignImage");
    PrepareDesignImage(image, _roomData);
    _designImage = Handle<Object>(image);
    _tapToContinue = Handle<Object>(ContainerChild(*this, "TapToContinue"));
    if (auto* text = _tapToContinue ? _tapToContinue->Get<VTText>() : nullptr) {
        text->SetTextString(VTLocalizedText::GetLocalizedString("Common.TapToContinue", LocalizedFileTag::Common));
    }
    _sweep.Bind(image, ContainerChild(*this, "TransitionLight"));
}

void DesignAlert::PlayShowAnimation(AlertAnimation) {
    if (Container()) {
        Container()->SetScale(AlertContainerScale());
    }
    _sweep.Start();
    if (_tapToContinue) {
        Handle<Object> tap = _tapToContinue;
        // Zero scale keeps the text out of sight during the interval; OutBack then carries it
        // slightly past full size before it settles.
        tap->SetLocalScale2D(glm::vec2(0.0f));
        Sequence(this).AppendInterval(kTapTextAt).Append(ScaleTo(tap, 1.0f, kTapPopSeconds).Ease(Ease::OutBack));
    }
    // Runs on its own timer, so the moment the alert counts as shown depends on neither the sweep
    // nor the text's pop.
    Timers().After(this, kUsableAt, [this] { AlertDidShow(); });
}

void DesignAlert::Update(float dt) {
    VTAlertBase::Update(dt);
    // The light is switched off once its pass is over; otherwise it would stay at the far edge of
    // the picture.
    if (_sweep.Advance(dt)) {
        if (Object* light = ContainerChild(*this, "TransitionLight")) {
            light->SetActive(false);
        }
    }
}

void DesignAlert::PlayDismissAnimation(AlertAnimation) {
    if (_designImage) {
        FadeTo(_designImage, 0.0f, DismissActionDuration).Ease(Ease::OutSine);
    }
    if (_tapToContinue) {
        FadeTo(_tapToContinue, 0.0f, DismissActionDuration).Ease(Ease::OutSine);
    }
    // The extra 0.01 s lets both fades reach zero before the alert is reported dismissed.
    Timers().After(this, DismissActionDuration + 0.01f, [this] { AlertDidDismiss(); });
}

// Ignores taps while the alert is disabled, still appearing or already leaving, so a double tap
// dismisses it once.
void DesignAlert::OnAlertClicked() {
    if (IsEnabled() && IsDidShow() && !IsDismissing()) {
        Dismiss();
    }
}

DesignCompletedAlert* DesignCompletedAlert::Create(std::shared_ptr<RoomData> roomData) {
    return BuildAlert<DesignCompletedAlert>(kAddress, {kKitAtlas, kRoomAlertsAtlas},
                                            [&](DesignCompletedAlert& alert) { alert.Init(std::move(roomData)); });
}

// Languages without a case get the English title. Init makes a second check, since a language
// listed here may still have no prefab.
AnimationType DesignCompletedAlert::TitleAnimationFor(VTLanguageType language) {
    switch (language) {
        case VTLanguageType::SimpleChinese:
            return AnimationType::DesignCompleted_Zh;
        case VTLanguageType::TraditionalChinese:
            return AnimationType::DesignCompleted_Zht;
        case VTLanguageType::French:
            return AnimationType::DesignCompleted_Fr;
        case VTLanguageType::Italian:
            return AnimationType::DesignCompleted_It;
        case VTLanguageType::German:
            return AnimationType::DesignCompleted_De;
        case VTLanguageType::Spanish:
            return AnimationType::DesignCompleted_Es;
        case VTLanguageType::Russian:
            return AnimationType::DesignCompleted_Ru;
        case VTLanguageType::Korean:
            return AnimationType::DesignCompleted_Ko;
        case VTLanguageType::Japanese:
            return AnimationType::DesignCompleted_Ja;
        case VTLanguageType::Portuguese:
            return AnimationType::DesignCompleted_Pt;
        case VTLanguageType::Arabic:
            return AnimationType::DesignCompleted_Ar;
        case VTLanguageType::Turkish:
            return AnimationType::DesignCompleted_Tr;
        case VTLanguageType::Ukrainian:
            return AnimationType::DesignCompleted_Uk;
        case VTLanguageType::Thai:
            return AnimationType::DesignCompleted_Th;
        case VTLanguageType::Vietnamese:
            return AnimationType::DesignCompleted_Vi;
        case VTLanguageType::Indonesian:
            return AnimationType::DesignCompleted_Id;
        case VTLanguageType::Filipino:
            return AnimationType::DesignCompleted_Fil;
        default:
            return AnimationType::DesignCompleted_En;
    }
}

float DesignCompletedAlert::AlertContainerScale() const {
    return DesignContainerScale();
}

void DesignCompletedAlert::Init(std::shared_ptr<RoomData> roomData) {
    VTAlertBase::Init();
    _roomData = std::move(roomData);
    Object* image = ContainerChild(*this, "DesignImage");
    PrepareDesignImage(image, _roomData);
    _designImage = Handle<Object>(image);
    Object* light = ContainerChild(*this, "TransitionLight");
    _transitionLight = Handle<Object>(light);
    if (light != nullptr) {
        // The light belongs to the dismissal, so it stays hidden until PlayDismissAnimation turns
        // it on.
        light->SetActive(false);
    }
    _sweep.Bind(image, light);
    _sweep.Apply(0.0f);
    auto* pools = AnimationPools::Instance();
    AnimationType type = TitleAnimationFor(VTLanguageManager::CurrentGameLanguage());
    // Without a template loader the prefab can't be looked up, so that case falls back to English
    // as well.
    if (!TemplateLoader::HasInstance() ||
        !TemplateLoader::Instance().Exists(AnimationRes::GetAnimationPrefabFile(type))) {
        type = AnimationType::DesignCompleted_En;  // a language without a title of its own
    }
    AnimationNode* title = pools != nullptr ? pools->Spawn(type) : nullptr;
    if (title != nullptr) {
        // The title hangs on the alert's own object, not on the container, so the container scale
        // isn't applied to it and PlayShowAnimation scales it separately.
        title->GetObject().SetParent(&GetObject(), false);
        title->GetObject().SetActive(true);
        _title = Handle<Object>(&title->GetObject());
    }
}

void DesignCompletedAlert::PlayShowAnimation(AlertAnimation) {
    if (Container()) {
        Container()->SetScale(AlertContainerScale());
    }
    UiSound::Play(SoundEffect::DesignCompleted);
    if (_title) {
        if (auto* sparkles = _title->GetInChildren<Skeleton>()) {
            sparkles->SetAnimation("Show", false);
        }
        Handle<Object> title = _title;
        title->SetLocalScale2D(glm::vec2(0.0f));
        ScaleTo(title, 1.0f, kTitlePopSeconds).Ease(Ease::OutBack);
    }
    if (_designImage) {
        _designImage->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        // The callback sits at kShownAt from the start of the sequence, not after the fade, so the
        // alert counts as shown at the same time as in the branch without a picture.
        Sequence(this)
            .Append(FadeTo(_designImage, 1.0f, kFadeSeconds).Ease(Ease::InSine))
            .InsertCallback(kShownAt, [this] { AlertDidShow(); });
    } else {
        Sequence(this).AppendInterval(kShownAt).Then([this] { AlertDidShow(); });
    }
}

// Starts the countdown to closing, so this alert leaves without a tap.
void DesignCompletedAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    Sequence(this).AppendInterval(kCloseAfter).Then([this] { DismissAlert(); });
}

void DesignCompletedAlert::PlayDismissAnimation(AlertAnimation) {
    if (_transitionLight) {
        _transitionLight->SetActive(true);
    }
    if (_title) {
        FadeTo(_title, 0.0f, kFadeSeconds);
    }
    _sweep.Start();
    // The wait outlasts kSweepSeconds by kReleaseTail, which gives Update time to see the sweep
    // end and hide the picture before the dismissal is reported.
    Timers().After(this, kSweepSeconds + kReleaseTail, [this] { AlertDidDismiss(); });
}

void DesignCompletedAlert::Update(float dt) {
    VTAlertBase::Update(dt);
    // Advance has to stand first in the test: with the handle first, a missing picture would stop
    // the sweep and its light.
    if (_sweep.Advance(dt) && _designImage) {
        _designImage->SetActive(false);
    }
}

DesignRewardAlert* DesignRewardAlert::Create(std::vector<RewardPtr> rewards, glm::vec2 position) {
    return BuildAlert<DesignRewardAlert>(kAddress, {kKitAtlas, kRewardAtlas, kBuildingAtlas},
                                         [&](DesignRewardAlert& alert) { alert.Init(std::move(rewards), position); });
}

// Names the same three atlases as Create, so a change to one list belongs in the other too.
void DesignRewardAlert::LoadResources() {
    LoadSpriteAtlas(kKitAtlas);
    LoadSpriteAtlas(kRewardAtlas);
    LoadSpriteAtlas(kBuildingAtlas);
}

void DesignRewardAlert::Init(std::vector<RewardPtr> rewards, glm::vec2 position) {
    RewardAlert::Init(std::move(rewards), position);
    // The reward is paid by a tap only: no way out leaves the room unpaid.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    // Reads the chest after the base Init; a missing chest or one without a skeleton is skipped,
    // and the popup still opens.
    if (Skeleton* chest = _skeletonGraphic ? _skeletonGraphic->Get<Skeleton>() : nullptr) {
        chest->SetSkin("Reward_1");
        chest->SetAnimation("Idle", true);
    }
}

// Derives the path from the chest's x: at x = 200 the points are (0, 0), (120, 300) and (20, 300).
// Without a chest x is 0 and the points lie on one vertical line.
std::vector<glm::vec2> DesignRewardAlert::GetShowPaths() const {
    const float x = _skeletonGraphic ? _skeletonGraphic->LocalPosition2D().x : 0.0f;
    return {{0.0f, 0.0f}, {0.6f * x, 300.0f}, {0.1f * x, 300.0f}};
}

namespace {

// These constants exist for their constructors, which register the alerts by name at start-up. The
// names are plain strings, so renaming a class or method in C++ leaves them unchanged.
const ComponentRegistrar<DesignAlert> kDesignAlert("DesignAlert", [](ComponentFields<DesignAlert>& f) {
    f.Operation("CloseButtonAction", &DesignAlert::CloseButtonAction);
});
const ComponentRegistrar<DesignCompletedAlert> kDesignCompletedAlert("DesignCompletedAlert");
const ComponentRegistrar<DesignRewardAlert> kDesignRewardAlert("DesignRewardAlert");

}  // namespace
}  // namespace lb
