/*
 * Builds the lobby button from its template and keeps its step label in line with the event
 * record. The record holds two counts, the steps won and the steps last displayed, and the
 * animations here play the gap between them. UpdateMenuItem writes the displayed count at once,
 * SynProgress animates a gain and ResetProgress a loss. None of them moves the record's displayed
 * count: the lobby's entry check does that right after starting an animation, so both methods read
 * their counts up front and carry them into the tweens.
 */
#include "events/challenges/rainbow/lobby/SuperRainbowButton.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "framework/labels/VTLabel.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"

namespace lb {
namespace {

constexpr float kLabelGrowSeconds = 0.2f;
constexpr float kLabelFadeInSeconds = 0.1f;
constexpr float kLabelRiseSeconds = 0.6f;

std::string StepsText(int steps) {
    return fmt::format("{}|{}", steps, events::SuperRainbowData::MaxProgressCount);
}

// A handle whose object is gone is skipped; an object without an opacity group gets one here.
void SetAlpha(const Handle<Object>& object, float alpha) {
    if (object) {
        object->GetOrAdd<OpacityGroup>().SetAlpha(alpha);
    }
}

}  // namespace

SuperRainbowButton* SuperRainbowButton::Create(World& world) {
    return BuildFromTemplate<SuperRainbowButton>(world, nullptr, kAddress, {},
                                                 [](SuperRainbowButton& button) { button.Init(); });
}

// Only a record that was found is kept. While there is no data manager or user the pointer stays
// null, so the next call looks again; callers must therefore handle null.
events::SuperRainbowData* SuperRainbowButton::Record() {
    if (!_superRainbowData) {
        auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
        _superRainbowData = user ? user->SuperRainbowData() : nullptr;
    }
    return _superRainbowData;
}

void SuperRainbowButton::Init() {
    FindChildren();
    MainButtonBase::Init();
}

// Runs its search once, whichever caller comes first. The early return also matters for the two
// SetActive(false) calls: a repeat during an animation would hide the burst and the "+N" label.
// Template children may be missing, so each use tests its handle.
void SuperRainbowButton::FindChildren() {
    if (_childrenFound) {
        return;
    }
    _childrenFound = true;
    Object& self = GetObject();
    if (Object* label = self.Find("NormalImage/ProgressPlate/ProgressLabel")) {
        _progressLabel = label->Get<VTLabel>();
    }
    if (Object* effect = self.Find("AddProgressAnimation")) {
        _progressAnimation = effect->Get<VTSkeletonGraphic>();
        effect->SetActive(false);
    }
    if (Object* label = self.Find("ProgressAddLabel")) {
        _progressAddLabel = label->Get<VTLabel>();
        label->SetActive(false);
    }
    _iconAnimation = self.Find("NormalImage/IconAnimation");
}

int SuperRainbowButton::GetRemainSeconds() {
    events::SuperRainbowData* record = Record();
    return record ? record->GetRemainSeconds() : 0;
}

void SuperRainbowButton::SetProgress(int steps) {
    if (_progressLabel) {
        _progressLabel->SetText(StepsText(steps));
    }
}

void SuperRainbowButton::UpdateMenuItem() {
    MainButtonBase::UpdateMenuItem();
    FindChildren();
    events::SuperRainbowData* record = Record();
    if (!record) {
        return;
    }
    // Shows the displayed count, not the won one. With 5 won and 4 displayed the label stays at
    // "4|10" until SynProgress plays the fifth step.
    SetProgress(record->ProgressCountDisplay());
    HiddenTitleLabel();
    ShowTimeLabel();
}

glm::vec2 SuperRainbowButton::GetIconAnimationPos() const {
    return _iconAnimation ? _iconAnimation->WorldPosition() : glm::vec2(0.0f);
}

float SuperRainbowButton::SynProgress() {
    events::SuperRainbowData* record = Record();
    const int steps = record ? record->ProgressCount() : 0;
    const int added = record ? steps - record->ProgressCountDisplay() : 0;
    // A lost streak gives a negative difference and also ends here; ResetProgress plays that case.
    if (added <= 0) {
        return 0.0f;
    }
    FindChildren();
    _sequence.Kill();
    SequenceBuilder effects = Sequence(this);
    if (_progressAnimation) {
        Handle<VTSkeletonGraphic> effect = _progressAnimation;
        // The callback holds a handle rather than a raw pointer, because the effect may be gone by
        // the time it runs.
        effects.InsertCallback(kEffectAt, [effect] {
            if (effect) {
                effect->GetObject().SetActive(true);
                effect->SetAnimation("AddProgress", false);
                SoundManager::PlayEffect(SoundEffect::SRProgressAdd);
            }
        });
        effects.InsertCallback(kEffectAt + kEffectHideAfter, [effect] {
            if (effect) {
                effect->GetObject().SetActive(false);
            }
        });
    } else {
        // Without the effect child the sound still plays at the same moment.
        effects.InsertCallback(kEffectAt, [] { SoundManager::PlayEffect(SoundEffect::SRProgressAdd); });
    }
    if (_progressAddLabel) {
        Object& label = _progressAddLabel->GetObject();
        _progressAddLabel->SetText("+" + std::to_string(added));
        label.SetActive(true);
        label.SetLocalScale2D(glm::vec2(0.0f));
        // The previous play left the label raised by kLabelRise and transparent, so height, scale
        // and alpha are put back before each run; x stays as the template set it.
        label.SetLocalPosition2D({label.LocalPosition2D().x, 0.0f});
        Handle<Object> target(&label);
        SetAlpha(target, 0.0f);
        // Growth starts at 0.1 + 0.05 = 0.15 s and the rise at 0.15 + 0.2 + 0.1 = 0.45 s. The
        // label has faded out at 1.05 s, just before the bounce begins at 1.1 s.
        const float grow = kEffectAt + kLabelAt;
        const float rise = grow + kLabelGrowSeconds + kLabelRiseAfter;
        effects.Insert(grow, ScaleTo(target, 1.0f, kLabelGrowSeconds).Ease(Ease::InOutSine))
            .Insert(grow, FadeTo(target, 1.0f, kLabelFadeInSeconds))
            .Insert(rise, MoveYTo(target, kLabelRise, kLabelRiseSeconds).Ease(Ease::OutSine))
            .Insert(rise, FadeTo(target, 0.0f, kLabelRiseSeconds).Ease(Ease::OutSine));
    }
    effects.AppendInterval(0.0f).RealTime();

    // The bounce that takes the new count; a column that re-stacks meanwhile changes the resting scale.
    Handle<Object> self(&GetObject());
    const float s = OriginalScale();
    _bounce.Kill();
    // The label takes the new count at the bottom of the first squeeze, 1.1 + 0.25 = 1.35 s in,
    // and the bounce ends at 1.63 s, inside the 1.8 s returned to the caller. IsAnimating follows
    // this sequence, not the burst and label one.
    _sequence = Sequence(this)
                    .AppendInterval(kCatchUpAt)
                    .Append(ScaleTo(self, 0.85f * s, 0.25f).Ease(Ease::InSine))
                    .Then([this, steps] { SetProgress(steps); })
                    .Append(ScaleTo(self, 1.1f * s, 0.15f).Ease(Ease::OutSine))
                    .Append(ScaleTo(self, 0.95f * s, 0.08f).Ease(Ease::InSine))
                    .Append(ScaleTo(self, s, 0.05f).Ease(Ease::OutSine))
                    .Then([this] { GetObject().SetLocalScale2D(glm::vec2(OriginalScale())); })
                    .RealTime();
    return kSynSeconds;
}

// Doesn't check the direction itself; the lobby calls it only when the displayed count is above
// the won one.
void SuperRainbowButton::ResetProgress() {
    events::SuperRainbowData* record = Record();
    if (!record) {
        return;
    }
    FindChildren();
    const float from = static_cast<float>(record->ProgressCountDisplay());
    const float to = static_cast<float>(record->ProgressCount());
    _sequence.Kill();
    CurvePtr curve = _progressResetScale;
    // Shared by the tween's getter and setter, so it has to outlive this call.
    auto shown = std::make_shared<float>(0.0f);
    _sequence =
        Sequence(this)
            .Insert(kResetAt, FloatTo(
                                  this, [shown] { return *shown; },
                                  [this, shown, curve](const float& t) {
                                      *shown = t;
                                      // The tween runs evenly from 0 to 1 and the curve turns that
                                      // into a scale factor. Without a curve the button simply
                                      // grows from nothing to its resting size.
                                      const float k = curve ? curve->Evaluate(t) : t;
                                      GetObject().SetLocalScale2D(glm::vec2(k * OriginalScale()));
                                  },
                                  1.0f, kResetSeconds)
                                  .Ease(Ease::Linear))
            .Insert(kResetAt + kResetAt,
                    FloatTo(
                        this, [from] { return from; },
                        [this](const float& count) { SetProgress(static_cast<int>(count)); }, to, kCountDownSeconds)
                        .Ease(Ease::Linear))
            .Then([this, to] {
                // The running count is cut to whole steps: going from 7 to 0, halfway is 3.5 and
                // shows 3. Writing the target and the resting scale here makes the end exact,
                // whatever the last tween values or the curve's end were.
                SetProgress(static_cast<int>(to));
                GetObject().SetLocalScale2D(glm::vec2(OriginalScale()));
            })
            .RealTime();
}

std::string SuperRainbowButton::ProgressText() const {
    return _progressLabel ? _progressLabel->Text() : std::string();
}

std::string SuperRainbowButton::ProgressAddText() const {
    return _progressAddLabel ? _progressAddLabel->Text() : std::string();
}

namespace {
const ComponentRegistrar<SuperRainbowButton> kSuperRainbowButton(
    "SuperRainbowButton", [](ComponentFields<SuperRainbowButton>& f) {
        // The names in quotes are the template's field keys, so renaming one means changing the
        // templates too.
        f.Field("originalScale", &SuperRainbowButton::SetOriginalScale)
            .Field("titleKey", &SuperRainbowButton::SetTitleKey)
            .Field("progressResetScale", &SuperRainbowButton::SetProgressResetScale);
    });
}  // namespace

}  // namespace lb
