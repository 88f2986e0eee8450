/*
 * Runs the sticker card beside a level popup: its entrance, the flip from question mark to
 * sticker, the collected mark and its exit. After Create, Init binds the template's parts and sets
 * their pictures, then FitResolution places the card sideways and stores the scale and ceiling
 * from which ShowInAlert works out its resting height. StandRightOf, when used, comes between
 * those two. Taps stay off until the entrance has played out, and the collected form never turns
 * them on.
 */
#include "events/sticker/lobby/StickerTag.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/sticker/StickerEventData.h"
#include "events/sticker/lobby/StickerAddresses.h"
#include "framework/animation/AnimationPools.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

events::StickerEventData* Sticker() {
    auto user = DataManager::CurrentUser();
    return user ? user->StickerEventData() : nullptr;
}

// A missing child gives an empty handle instead of a failure, so the code tests each part before
// use and a template without it just loses that effect.
template <class T>
Handle<T> Part(Object& root, std::string_view path) {
    Object* found = root.Find(path);
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

}  // namespace

// The event's id selects the template, so a missing record or an id of 0 or less gives null. The
// tag's own loader also loads both atlases, and OnDestroy releases them.
StickerTag* StickerTag::Create(World& world, Object* parent) {
    events::StickerEventData* sticker = Sticker();
    if (!sticker || sticker->EventID() <= 0) {
        return nullptr;
    }
    const std::string address = fmt::format(fmt::runtime(StickerAddresses::Prefab_StickerTag), sticker->EventID());
    return BuildFromTemplate<StickerTag>(
        world, parent, address, {AddressableRes::SpriteAtlas_SEMainAlert1, AddressableRes::CommonSpriteAtlas_Common},
        [](StickerTag& tag) {
            tag._atlases.LoadSpriteAtlasAsset(AddressableRes::SpriteAtlas_SEMainAlert1);
            tag._atlases.LoadSpriteAtlasAsset(AddressableRes::CommonSpriteAtlas_Common);
        });
}

void StickerTag::OnDestroy() {
    _atlases.UnloadAllRes();
    VTButton::OnDestroy();
}

// Init may run again on the same tag; the flag keeps the click handler from being added a second
// time.
void StickerTag::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    Object& self = GetObject();
    _sticker = Part<VTRawImageWebp>(self, "Card/Sticker");
    _questionMark = Part<VTRawImageWebp>(self, "Card/QuestionMark");
    _timePanel = Part<TimePanel>(self, "TimePanel");
    _goalCompleted = Part<VTSkeletonGraphic>(self, "GoalCompleted");
    _tagAnimation = Part<VTSkeletonGraphic>(self, "Card");
    _shine = Part<VTSkeletonGraphic>(self, "Shine");
    OnClickedEvent.Add(this, [this] { OnStickerTagClicked(); });
}

TimePanel* StickerTag::GetTimePanel() const {
    return _timePanel.Get();
}

// Without an event record this returns before Bind, leaving the parts of a new tag empty.
void StickerTag::Init(int id) {
    events::StickerEventData* data = Sticker();
    if (!data) {
        return;
    }
    Bind();
    _stickerID = id;
    if (_sticker) {
        // For event 2 and sticker 5 the path is Webp/StickerSeries2/5_1.bytes.
        _sticker->ReloadWebpTextureSync(fmt::format("Webp/StickerSeries{}/{}_1.bytes", data->EventID(), id));
    }
    if (_questionMark) {
        _questionMark->ReloadWebpTextureSync(fmt::format("Webp/StickerSeries{}/QuestionMark.bytes", data->EventID()));
        _questionMark->GetObject().SetActive(false);
    }
    if (_timePanel) {
        _timePanel->Init();
        _timePanel->OnGetRemainSeconds = [data] { return data->GetRemainSeconds(); };
        _timePanel->StartUpdateTime();
    }
    if (_goalCompleted) {
        _goalCompleted->GetObject().SetActive(false);
    }
    if (_tagAnimation) {
        _tagAnimation->SetAnimation("Idle", false);
    }
    if (_shine) {
        _shine->GetObject().SetActive(false);
    }
    SetEnable(false);
}

// Keeps the tag's own flag, which OnStickerTagClicked tests, in step with the button's
// interactable state.
void StickerTag::SetEnable(bool enabled) {
    _enabled = enabled;
    SetInteractable(enabled);
}

// Must run before StandRightOf and ShowInAlert, which read the scale stored here. It sets only x;
// the height is left to ShowInAlert.
void StickerTag::FitResolution(float fitScale, float containerWidth, float topUIHeight, bool isInContainer,
                               bool isStart) {
    _fitScale = fitScale;
    _hasTopLimit = topUIHeight > 0.0f;
    // Heights count from the window's centre: a window 1280 high with counters reaching down 200
    // gives 640 - 200 - 16 = 424. With no counters the value is ignored.
    _topLimit = VTDeviceUtil::GetFitWinHeight() * 0.5f - topUIHeight - kGapBelowTopUI;
    if (!isInContainer) {
        GetObject().SetLocalScale2D(glm::vec2(fitScale));
        SetOriginalScale(fitScale);
    }
    const float halfTag = Width() * fitScale * 0.5f;
    float half = containerWidth * 0.5f;
    // A width of 700 at scale 0.8 gives a half width of 437.5 inside the container and 280 outside
    // it.
    half = isInContainer ? half / fitScale : half * fitScale;
    float x = 0.0f;
    if (isStart) {
        // With half 280, scale 0.8 and a tag 200 wide, x is 280 + 80 + 24 = 384, so the card's
        // left edge stands 24 clear of the sheet.
        x = half + halfTag + kGapToContainer * fitScale;
    } else {
        // Centres the card between the sheet's edge and the window's. If that strip is too narrow,
        // the card is pushed out until it touches the sheet instead of covering it: half 437.5 in
        // a window 1000 wide gives 468.75, which becomes 517.5 for a half tag of 80.
        x = half + (VTDeviceUtil::GetFitWinWidth() * 0.5f - half) * 0.5f;
        if (x - half < halfTag) {
            x = half + halfTag;
        }
    }
    GetObject().SetLocalPosition2D({x, GetObject().LocalPosition2D().y});
}

// Only ever moves the card right, and has to follow FitResolution, which would overwrite x.
void StickerTag::StandRightOf(float x) {
    const float halfTag = Width() * GetObject().LocalScale().x * 0.5f;
    const float least = x + kGapToContainer * _fitScale + halfTag;
    Object& self = GetObject();
    if (self.LocalPosition2D().x < least) {
        self.SetLocalPosition2D({least, self.LocalPosition2D().y});
    }
}

// Kills an earlier entrance first so that its remaining steps cannot act on this one. The card
// then drops in from above and ends in one of three ways; showCollect wins over showFlip when both
// are set.
void StickerTag::ShowInAlert(bool showCollect, bool showFlip) {
    _showSequence.Kill();
    Object& self = GetObject();
    Handle<Object> me(&self);
    self.GetOrAdd<OpacityGroup>().SetAlpha(0.3f);
    self.SetLocalPosition2D({self.LocalPosition2D().x, self.LocalScale().y * kOutOfPlace});
    if (_questionMark) {
        _questionMark->GetObject().SetActive(showFlip);
    }
    if (_sticker) {
        _sticker->GetObject().SetActive(!showFlip);
    }
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    auto fade = FadeTo(me, 1.0f, kShowFade);
    if (curves && curves->AlertShowOpacity) {
        fade.Ease(curves->AlertShowOpacity);
    }
    float restY = _fitScale * (Height() * 0.5f + 35.0f);
    if (_hasTopLimit) {
        // Below the counters the host shows at the top (the success popup's coins and energy).
        restY = std::min(restY, _topLimit - Height() * 0.5f * self.LocalScale().y);
    }
    // Fade and move run together, so the following steps wait for the longer one, the 0.7 second
    // move.
    auto sequence = Sequence(this).Append(fade).Join(MoveYTo(me, restY, kShowMove).Ease(Ease::OutBack));
    if (!showFlip && _tagAnimation) {
        _tagAnimation->SetAnimation("Idle", false);
    }
    if (showCollect) {
        sequence = sequence.Then([this] {
            // Each ending clears the reference in its last step, so a later Kill has no finished
            // sequence to deal with.
            _showSequence = {};
            PlayCollectAnimation();
            SoundManager::PlayEffect(SoundEffect::SEStickerCheck);
        });
    } else if (showFlip) {
        // The pictures swap 0.1 seconds after the shine starts, and taps come on about 1.7 seconds
        // after the entrance began (0.7 + 0.4 + 0.1 + 0.5).
        sequence = sequence
                       .Then([this] {
                           if (_tagAnimation) {
                               _tagAnimation->SetAnimation("Spin", false);
                           }
                       })
                       .AppendInterval(kSpinWait)
                       .Then([this] {
                           if (_shine) {
                               _shine->GetObject().SetActive(true);
                               _shine->SetAnimation("Show", false);
                           }
                           SoundManager::PlayEffect(SoundEffect::SEStickerFlip);
                       })
                       .AppendInterval(kShineWait)
                       .Then([this] {
                           if (_questionMark) {
                               _questionMark->GetObject().SetActive(false);
                           }
                           if (_sticker) {
                               _sticker->GetObject().SetActive(true);
                           }
                       })
                       .AppendInterval(kFlipRest)
                       .Then([this] {
                           _showSequence = {};
                           SetEnable(true);
                       });
    } else {
        sequence = sequence.Then([this] {
            _showSequence = {};
            SetEnable(true);
        });
    }
    _showSequence = sequence.RealTime();
    if (_timePanel) {
        _timePanel->ShowInAlert();
    }
}

// Stopping the entrance first keeps it from pulling against the exit, and from enabling taps on a
// card that leaves before its entrance ended.
void StickerTag::DismissInAlert() {
    _showSequence.Kill();
    Handle<Object> me(&GetObject());
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    auto fade = FadeTo(me, 0.0f, kDismissSeconds).RealTime();
    if (curves && curves->AlertDismissOpacity) {
        fade.Ease(curves->AlertDismissOpacity);
    }
    MoveYTo(me, GetObject().LocalScale().y * kOutOfPlace, kDismissSeconds).Ease(Ease::InBack).RealTime();
    if (_timePanel) {
        _timePanel->DismissInAlert(kTimeDismissScale);
    }
    if (_goalCompleted) {
        auto markFade = FadeTo(Handle<Object>(&_goalCompleted->GetObject()), 0.0f, kDismissSeconds).RealTime();
        if (curves && curves->AlertDismissOpacity) {
            markFade.Ease(curves->AlertDismissOpacity);
        }
    }
}

void StickerTag::PlayCollectAnimation() {
    if (!_goalCompleted) {
        return;
    }
    Object& mark = _goalCompleted->GetObject();
    mark.SetActive(true);
    // A fade left over from DismissInAlert would drag the opacity down again, so it is killed
    // before the mark is made opaque.
    KillTweens(&mark);
    mark.GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    // The mark plays on while a level's end has the game's clock slowed or stopped.
    if (SkeletonGraphic* skeleton = _goalCompleted->SkeletonGraphic()) {
        skeleton->SetRealTime(true);
    }
    _goalCompleted->SetAnimation("Show", false);
}

void StickerTag::OnStickerTagClicked() {
    if (_enabled && !OnClickEvent.IsEmpty()) {
        OnClickEvent.Raise();
    }
}

// Reads the active flag, not the opacity: during a flip it holds from the start of ShowInAlert
// until the swap.
bool StickerTag::IsQuestionMarkShown() const {
    return _questionMark && _questionMark->GetObject().ActiveSelf();
}

bool StickerTag::IsStickerShown() const {
    return _sticker && _sticker->GetObject().ActiveSelf();
}

bool StickerTag::IsCollectedShown() const {
    return _goalCompleted && _goalCompleted->GetObject().ActiveSelf();
}

namespace {

const ComponentRegistrar<StickerTag> kStickerTag("StickerTag");

}  // namespace
}  // namespace lb
