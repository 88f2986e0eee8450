/*
 * Runs the common life of a mini-game from setup to its end event. Init sizes the panels and
 * places the skip button, StartGame slides the panels in, and Update turns the world's touches
 * into the virtual touch handlers while _updateInput is on. An end passes two gates: MarkEnding
 * lets the closing steps start once, and RaiseEnd lets OnActivityEnd go out once, after a timer
 * that covers the success title. Removal hangs on that event, and atlas references are given back
 * when the component is destroyed.
 */
#include "rooms/minigame/BrokenActivity.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/input/HitShape.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/animation/AnimationPools.h"
#include "framework/localization/VTLanguage.h"
#include "framework/sound/SoundManager.h"
#include "framework/tips/TextTips.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {

// Names both the clip that is played and the one whose duration times the end, so the two must
// stay the same.
constexpr const char* kWellDoneClip = "Show";

struct TitleOfLanguage {
    VTLanguageType language;
    AnimationType title;
};

// Languages without a title of their own show the English one.
constexpr std::array kTitles = {
    TitleOfLanguage{VTLanguageType::SimpleChinese, AnimationType::AlertSuccessTitle_Zh},
    TitleOfLanguage{VTLanguageType::TraditionalChinese, AnimationType::AlertSuccessTitle_Zht},
    TitleOfLanguage{VTLanguageType::French, AnimationType::AlertSuccessTitle_Fr},
    TitleOfLanguage{VTLanguageType::Italian, AnimationType::AlertSuccessTitle_It},
    TitleOfLanguage{VTLanguageType::German, AnimationType::AlertSuccessTitle_De},
    TitleOfLanguage{VTLanguageType::Spanish, AnimationType::AlertSuccessTitle_Es},
    TitleOfLanguage{VTLanguageType::Russian, AnimationType::AlertSuccessTitle_Ru},
    TitleOfLanguage{VTLanguageType::Korean, AnimationType::AlertSuccessTitle_Ko},
    TitleOfLanguage{VTLanguageType::Japanese, AnimationType::AlertSuccessTitle_Ja},
    TitleOfLanguage{VTLanguageType::Portuguese, AnimationType::AlertSuccessTitle_Pt},
    TitleOfLanguage{VTLanguageType::Arabic, AnimationType::AlertSuccessTitle_Ar},
    TitleOfLanguage{VTLanguageType::Turkish, AnimationType::AlertSuccessTitle_Tr},
    TitleOfLanguage{VTLanguageType::Ukrainian, AnimationType::AlertSuccessTitle_Uk},
    TitleOfLanguage{VTLanguageType::Thai, AnimationType::AlertSuccessTitle_Th},
    TitleOfLanguage{VTLanguageType::Vietnamese, AnimationType::AlertSuccessTitle_Vi},
    TitleOfLanguage{VTLanguageType::Indonesian, AnimationType::AlertSuccessTitle_Id},
    TitleOfLanguage{VTLanguageType::Filipino, AnimationType::AlertSuccessTitle_Fil},
};

// English has no row either; it reaches its title through the fallback at the bottom.
AnimationType WellDoneTitle(VTLanguageType language) {
    for (const auto& row : kTitles) {
        if (row.language == language) {
            return row.title;
        }
    }
    return AnimationType::AlertSuccessTitle_En;
}

VTNode* NodeOf(Object* object) {
    return object ? object->Get<VTNode>() : nullptr;
}

}  // namespace

void BrokenActivity::Init(float scale) {
    // The floor keeps small screens readable: a scale of 0.5 becomes 0.7, while 0.9 stays 0.9.
    _fitScale = std::max(scale, kMinFitScale);
    for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel) {
            panel->Init();
            panel->SetUIPanelScale(_fitScale);
        }
    }
    if (SkipButton* skip = _skipButton.Get()) {
        skip->Init();
        // Half the width, the margin and the safe edge are all taken off to the left: a button 120
        // wide with a safe edge of 30 lands at -60 - 50 - 30 = -140.
        skip->SetAnchoredPositionX(skip->Width() * -0.5f - kSkipButtonMargin - VTDeviceUtil::GetSafeHorizontalEdge());
    }
}

// The template's link wins; otherwise the child found by name is kept for later calls. The result
// can be null, which callers absorb through NodeOf.
Object* BrokenActivity::Container() {
    if (!_container) {
        _container = Handle<Object>(GetObject().Find("Container"));
    }
    return _container.Get();
}

// Does not touch _updateInput, which starts out false, so a game receives touches after
// SetUpdateInput(true) or its own change of the flag.
void BrokenActivity::StartGame() {
    for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel) {
            panel->ShowUI(true);
        }
    }
    if (_activityType == lb::ActivityType::Alert) {
        if (VTNode* node = NodeOf(Container())) {
            AnimationExtensions::ShowAction(*node);
        }
    }
}

// Input goes off together with the flag, so the next Update also forgets the fingers that were
// down.
bool BrokenActivity::MarkEnding() {
    if (_ending) {
        return false;
    }
    _ending = true;
    _updateInput = false;
    return true;
}

void BrokenActivity::EndGame(bool notSkip) {
    if (MarkEnding()) {
        EndFrame(notSkip);
    }
}

void BrokenActivity::EndFrame(bool notSkip) {
    for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel) {
            panel->Unable();
            panel->HiddenUI(true);
        }
    }
    if (_activityType == lb::ActivityType::Alert) {
        if (VTNode* node = NodeOf(Container())) {
            AnimationExtensions::DismissAction(*node);
        }
    }
    // The title is started after the container's dismissal and reports its length, so the end
    // event waits for it. A skipped game, or a title that could not be made, gives 0.
    const float title = notSkip ? ShowWellDone() : 0.0f;
    RaiseEndAfter(title, true);
}

// Announces the press and freezes input and panels, but does not mark the end itself; EndGame can
// still run its full course afterwards.
void BrokenActivity::SkipButtonAction() {
    if (_ending) {
        return;
    }
    OnSkipButtonPressed.Raise();
    _updateInput = false;
    for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel) {
            panel->Unable();
        }
    }
}

float BrokenActivity::ShowWellDone() {
    AnimationPools* pools = AnimationPools::Instance();
    AnimationNode* node = pools ? pools->Spawn(WellDoneTitle(VTLanguageManager::CurrentGameLanguage())) : nullptr;
    Object* animation = node ? node->GetObject().Find(AnimationNode::kAnimationChild) : nullptr;
    Skeleton* skeleton = animation ? animation->Get<Skeleton>() : nullptr;
    // A node without a usable skeleton goes back to the pool, and 0 tells the caller that there is
    // nothing to wait for.
    if (!node || !skeleton) {
        if (node) {
            pools->Recycle(node);
        }
        return 0.0f;
    }
    Object& title = node->GetObject();
    // Hung on the game's own object, not on the container, which EndFrame has just sent away for
    // the Alert kind.
    title.SetParent(&GetObject(), false);
    title.SetActive(true);
    title.SetLocalPosition2D({0.0f, kWellDoneY});
    // Pooled titles come back faded to 0 by the sequence below, so alpha has to be restored on
    // each use.
    title.GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    skeleton->SetRealTime(true);
    skeleton->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    SoundManager::PlayEffect(SoundEffect::LevelComplete);
    skeleton->SetAnimation(kWellDoneClip, false);
    // A missing clip counts as 0 seconds, which leaves just the fade.
    const float show = skeleton->Duration(kWellDoneClip).value_or(0.0f);
    Sequence(&title)
        .AppendInterval(show)
        .Append(FadeTo(Handle<Object>(&title), 0.0f, kWellDoneFadeSeconds))
        .Then([handle = Handle<AnimationNode>(node)] {
            // The node is held by handle because it, or the pool, may be gone by the time the fade
            // ends.
            if (AnimationNode* n = handle.Get(); n && AnimationPools::Instance()) {
                AnimationPools::Instance()->Recycle(n);
            }
        })
        .RealTime();
    // Must match the sequence above, which runs on real time as the end timer does: a 2 second
    // clip gives 2.5.
    return show + kWellDoneFadeSeconds;
}

namespace {

// The shade fades on the popups' curves when the pool has them.
TweenBuilder ShadeFade(VTImage& shadow, float alpha, float seconds, CurvePtr AnimationCurvePools::*curve) {
    TweenBuilder fade = FadeTo(Handle<Object>(&shadow.GetObject()), alpha, seconds).RealTime();
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    // The curve is passed as a pointer to member, so showing and dismissing share this helper;
    // without a pool or that curve the tween keeps its default easing.
    return curves != nullptr && curves->*curve ? fade.Ease(curves->*curve) : fade;
}

}  // namespace

void BrokenActivity::ShowShadowLayer() {
    if (VTImage* shadow = _shadowLayer.Get()) {
        shadow->GetObject().SetActive(true);
        ShadeFade(*shadow, kShadowOpacity, kShadowShowSeconds, &AnimationCurvePools::AlertShowOpacity);
    }
}

void BrokenActivity::DismissShadowLayer() {
    if (VTImage* shadow = _shadowLayer.Get()) {
        ShadeFade(*shadow, 0.0f, kShadowDismissSeconds, &AnimationCurvePools::AlertDismissOpacity);
    }
}

// Refusing is the default: a game must override this and return true to get the finger's later
// phases.
bool BrokenActivity::OnTouchBegan(const Touch&) {
    return false;
}
void BrokenActivity::OnTouchMoved(const Touch&) {}
void BrokenActivity::OnTouchEnded(const Touch&) {}
void BrokenActivity::OnTouchCancelled(const Touch&) {}

void BrokenActivity::Update(float) {
    if (!_updateInput) {
        // Fingers still down when input comes back are unknown, so they are ignored until they
        // begin again.
        _held.clear();
        return;
    }
    for (const Touch& touch : GetWorld().GetInput().Touches()) {
        auto it = std::find_if(_held.begin(), _held.end(), [&](const Held& h) { return h.id == touch.id; });
        if (touch.phase == TouchPhase::Began) {
            if (it == _held.end()) {
                // Refused fingers are recorded too, so the answer given at the start holds for the
                // whole touch.
                _held.push_back({touch.id, OnTouchBegan(touch)});
            }
        } else if (it != _held.end()) {
            // Copied before the erase, which invalidates the iterator. The entry is removed before
            // the handler runs, so the handler finds the finger already released.
            const bool accepted = it->accepted;
            if (touch.IsEnd()) {
                _held.erase(it);
            }
            if (accepted && touch.IsMove()) {
                OnTouchMoved(touch);
            } else if (accepted && touch.phase == TouchPhase::Ended) {
                OnTouchEnded(touch);
            } else if (accepted && touch.phase == TouchPhase::Cancelled) {
                OnTouchCancelled(touch);
            }
        }
        // A handler may have ended the game or switched input off; the frame's remaining touches
        // are then dropped.
        if (!_updateInput) {
            break;
        }
    }
}

void BrokenActivity::RaiseEndAfter(float seconds, bool realTime) {
    GetWorld().Timers().After(
        this, seconds, [this] { RaiseEnd(); }, realTime ? Clock::Real : Clock::Scaled);
}

void BrokenActivity::RaiseEnd() {
    if (!_ended) {
        // Set before the event is raised, so a listener that leads back here does not raise it
        // again.
        _ended = true;
        // What is left of the game fades over the room, whose task buttons come back under it.
        GetObject().GetOrAdd<OpacityGroup>().SetBlocksInput(false);
        OnActivityEnd.Raise();
    }
}

void BrokenActivity::RemoveAfterEnd(float seconds) {
    // Must be called before the end event, since the countdown starts from it. The timer also lets
    // the object outlive the event's own dispatch.
    OnActivityEnd.Add(this,
                      [this, seconds] { GetWorld().Timers().After(this, seconds, [this] { GetObject().Destroy(); }); });
}

bool BrokenActivity::HitTest(const Object& object, glm::vec2 world) {
    // Testing in local space lets the object's own transform count. Without a shape, a size of 100
    // by 40 accepts x from -50 to 50 and y from -20 to 20, edges included.
    const glm::vec2 local = object.WorldToLocal(world);
    if (const auto* shape = object.Get<HitShape>()) {
        return shape->Contains(local);
    }
    const glm::vec2 half = object.SizeDelta() * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

void BrokenActivity::HoldAtlas(const std::string& atlas) {
    // A name already in the list, adopted ones included, is not loaded again, so one call to
    // Unload balances it.
    if (std::find(_atlases.begin(), _atlases.end(), atlas) != _atlases.end() || !Assets::HasInstance()) {
        return;
    }
    if (Assets::Instance().Exists(atlas) && Assets::Instance().Atlases().Load(atlas)) {
        // Recorded after a successful load only, because each entry is unloaded once on release.
        _atlases.push_back(atlas);
    }
}

void BrokenActivity::ReleaseAtlases() {
    if (Assets::HasInstance()) {
        for (const std::string& atlas : _atlases) {
            Assets::Instance().Atlases().Unload(atlas);
        }
    }
    // Emptying the list makes a second release harmless, such as the one from OnDestroy after an
    // early call.
    _atlases.clear();
}

void BrokenActivity::OnDestroy() {
    ReleaseAtlases();
    VTNode::OnDestroy();
}

}  // namespace lb
