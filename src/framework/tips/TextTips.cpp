/*
 * Plays short text tips that appear, stay a moment and fade, and fits a skip button to its
 * caption. A TextTip needs Reload first, which binds the label and sizes text and plate, and then
 * ShowAction, which keeps the tip on screen and runs one sequence. ButtonChangedTip follows the
 * same pattern with a rise to a fixed height, and can play without a label. Both hold the running
 * sequence in _showSequence, kill it before a new one and clear it at the end.
 */
#include "framework/tips/TextTips.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/animation/AnimationPools.h"
#include "framework/ui/VTDeviceUtil.h"

namespace lb {
namespace {

Handle<VTLocalizedText> BindTipLabel(Object& root, const char* path) {
    Object* child = root.Find(path);
    return Handle<VTLocalizedText>(child ? child->Get<VTLocalizedText>() : nullptr);
}

// Reads the scale at each step and writes x and z back unchanged, so other code may alter those
// while y is animated.
TweenBuilder ScaleYTo(Object& object, float to, float seconds) {
    Handle<Object> target(&object);
    return FloatTo(
        &object, [target] { return target->LocalScale().y; },
        [target](const float& y) {
            glm::vec3 s = target->LocalScale();
            target->SetLocalScale({s.x, y, s.z});
        },
        to, seconds);
}

// Only the height is driven: x is read again at each step, so a sideways move in the meantime is
// kept.
TweenBuilder WorldYTo(Object& object, float to, float seconds) {
    Handle<Object> target(&object);
    return FloatTo(
        &object, [target] { return target->WorldPosition().y; },
        [target](const float& y) {
            target->SetWorldPosition({target->WorldPosition().x, y});
        },
        to, seconds);
}

// The label's effect has an opacity of its own, so the tips run this beside the object's FadeTo.
TweenBuilder EffectFadeTo(VTLocalizedText& label, float to, float seconds) {
    Handle<VTLocalizedText> target(&label);
    return FloatTo(
        &label.GetObject(), [target] { return target->EffectOpacity(); },
        [target](const float& a) { target->SetEffectOpacity(a); }, to, seconds);
}

}  // namespace

// Gives null for an empty address, an absent loader or world, a failed build, or an object without
// a TextTip. The label is not bound here; Reload does that.
TextTip* TextTip::Create(std::string_view address, Object* parent) {
    if (address.empty() || !TemplateLoader::HasInstance() || !World::InstanceOrNull()) {
        return nullptr;
    }
    Object* object = TemplateLoader::Instance().Instantiate(address, World::Instance(), parent);
    return object ? object->Get<TextTip>() : nullptr;
}

bool TextTip::BindLabel() {
    if (!_tipLabel) {
        _tipLabel = BindTipLabel(GetObject(), "TipLabel");
    }
    return static_cast<bool>(_tipLabel);
}

void TextTip::OnCloned(const CloneMap& map) {
    map.Remap(_tipLabel);
    // The sequence belongs to the tip that was copied. The clone drops the handle without Kill,
    // which would end the other tip's animation.
    _showSequence = {};
}

void TextTip::Reload(std::string_view localizedKey, float containerWidth) {
    if (!BindLabel()) {
        Diagnostics::Report(ProblemKind::BadContent, GetObject().Name(), "TextTip has no TipLabel");
        return;
    }
    // The fraction is cut, 320.9 to 320, so that the fitting limit and the label's width are the
    // same whole number.
    auto width = static_cast<int>(std::trunc(containerWidth));
    _tipLabel->SetPerfectWidth(width);
    _tipLabel->SetWidth(static_cast<float>(width));
    _tipLabel->SetLocalizedKey(localizedKey);
    _tipLabel->RebuildLayout();
    // The plate wraps the line as it shows (shrunk to the width given where it is wider), standing out of it by
    // its margin on each side; it never gets narrower than the tip's own box.
    if (Object* plate = GetObject().Find("Bg"); plate && plate->HasRect()) {
        const float line = _tipLabel->Text().PreferredSize().x;
        // A width of 0 or less sets no limit, and the line counts in full.
        const float shown = width > 0 ? std::min(line, static_cast<float>(width)) : line;
        const float box = GetObject().Size().x;
        // The box is subtracted because the size delta is taken relative to it. With a box of 200,
        // a shown line of 260 gives 60 plus the two margins, and a line of 150 just the two
        // margins.
        plate->SetSizeDelta({std::max(box, shown) + 2.0f * kPlateMargin - box, plate->SizeDelta().y});
    }
}

void TextTip::SetLocalized(std::string_view key, LocalizedFileTag fileTag) {
    if (_tipLabel) {
        _tipLabel->SetLocalized(key, fileTag);
    }
}

// Scales the label rather than the object. The factor is kept because ShowAction needs it for the
// tip's half width and for the heights it moves between.
void TextTip::SetScale(float scale) {
    _scale = scale;
    if (_tipLabel) {
        _tipLabel->SetScale(scale);
    }
}

void TextTip::ShowAction(glm::vec2 world, std::function<void()> onCompleted) {
    // Shown before Reload: no label to measure or fade.
    if (!_tipLabel) {
        Diagnostics::Report(ProblemKind::Logic, GetObject().Name(), "TextTip ShowAction before Reload");
        return;
    }
    SetActive(true);
    // Dividing by 200 halves a width and converts it at 100 units to one world unit: 750 becomes
    // 3.75.
    float half = VTDeviceUtil::GetFitWinWidth() / 200.0f;
    float halfTip = _tipLabel->Width() / 200.0f * _scale;
    float x = world.x;
    // Moves the tip inwards when an end would leave the screen. With half = 3.75 and halfTip = 1,
    // an x of 3.2 becomes 2.75.
    if (x + halfTip > half) {
        x = half - halfTip;
    } else if (x - halfTip < -half) {
        x = halfTip - half;
    }
    // Ends the earlier run before the start values are set, or its tweens would overwrite them.
    Kill();
    SetOpacity(0.0f);
    SetScaleY(0.0f);
    _tipLabel->SetEffectOpacity(0.0f);
    Object& object = GetObject();
    object.SetWorldPosition({x, world.y + _scale * 0.67f});
    Handle<Object> self(&object);
    VTLocalizedText& label = *_tipLabel;
    auto* curves = AnimationCurvePools::Instance();
    // The tip starts above the point and sinks a little: at scale 1 and world.y = 0 it goes from
    // 0.67 to 0.402.
    TweenBuilder settle = WorldYTo(object, world.y + _scale * 0.67f - _scale * 0.268f, kSettleSeconds);
    // The curve is optional; without it the move keeps the tween's default easing.
    if (curves && curves->MergeTipMove) {
        settle = settle.Ease(curves->MergeTipMove);
    }
    Handle<TextTip> tip(this);
    // Each Append opens a new step and the Joins after it run alongside: appear while stretching
    // to 1.2, settle back to 1, stay, fade.
    _showSequence = Sequence(this)
                        .Append(FadeTo(self, 1.0f, kShowSeconds).Ease(Ease::OutSine))
                        .Join(ScaleYTo(object, 1.2f, kShowSeconds).Ease(Ease::OutSine))
                        .Join(EffectFadeTo(label, 1.0f, kShowSeconds).Ease(Ease::OutSine))
                        .Append(settle)
                        .Join(ScaleYTo(object, 1.0f, kSettleSeconds).Ease(Ease::OutSine))
                        .AppendInterval(_stayDuration)
                        .Append(FadeTo(self, 0.0f, kFadeSeconds).Ease(Ease::OutSine))
                        .Join(EffectFadeTo(label, 0.0f, kFadeSeconds).Ease(Ease::OutSine))
                        .Then([tip, onCompleted] {
                            // The tip is cleared and hidden before the callback, so a callback
                            // that shows it again is not undone.
                            tip->_showSequence = {};
                            tip->SetActive(false);
                            if (onCompleted) {
                                onCompleted();
                            }
                        })
                        .RealTime();
}

void TextTip::Kill() {
    _showSequence.Kill();
    _showSequence = {};
}

bool ButtonChangedTip::BindLabel() {
    if (!_tipLabel) {
        _tipLabel = BindTipLabel(GetObject(), "TipLabel");
    }
    return static_cast<bool>(_tipLabel);
}

void ButtonChangedTip::OnCloned(const CloneMap& map) {
    map.Remap(_tipLabel);
    // As in TextTip, the copied handle is dropped and not killed.
    _showSequence = {};
}

void ButtonChangedTip::Reload(std::string_view localizedKey) {
    if (BindLabel()) {
        _tipLabel->SetLocalizedKey(localizedKey);
    } else {
        Diagnostics::Report(ProblemKind::BadContent, GetObject().Name(), "ButtonChangedTip has no TipLabel");
    }
}

// The label is optional here: its effect tweens join only when it is bound, while the fade and the
// rise run regardless.
void ButtonChangedTip::ShowAction(glm::vec2 position) {
    SetActive(true);
    Kill();
    _showSequence = {};
    SetOpacity(0.0f);
    if (_tipLabel) {
        _tipLabel->SetEffectOpacity(0.0f);
    }
    SetPosition2D(position);
    Object& object = GetObject();
    Handle<Object> self(&object);
    Handle<ButtonChangedTip> tip(this);
    SequenceBuilder sequence = Sequence(this).Append(FadeTo(self, 1.0f, 0.3f).Ease(Ease::OutSine));
    if (_tipLabel) {
        sequence = sequence.Join(EffectFadeTo(*_tipLabel, 1.0f, 0.3f).Ease(Ease::OutSine));
    }
    // The rise ends at the same world height wherever the tip starts. At 0.4 s it outlasts the 0.3
    // s fade-in, so the whole run takes 0.4 + 0.6 + 0.2 = 1.2 s.
    sequence = sequence.Join(WorldYTo(object, kRiseToWorldY, 0.4f).Ease(Ease::Linear))
                   .AppendInterval(0.6f)
                   .Append(FadeTo(self, 0.0f, 0.2f).Ease(Ease::OutSine));
    // Has to follow the fade-out directly, as Join ties the effect to the step appended last.
    if (_tipLabel) {
        sequence = sequence.Join(EffectFadeTo(*_tipLabel, 0.0f, 0.2f).Ease(Ease::OutSine));
    }
    _showSequence = sequence
                        .Then([tip] {
                            tip->_showSequence = {};
                            tip->SetActive(false);
                        })
                        .RealTime();
}

void ButtonChangedTip::Kill() {
    _showSequence.Kill();
}

void SkipButton::Init() {
    Object* child = GetObject().Find("SkipText");
    auto* text = child ? child->Get<VTLocalizedText>() : nullptr;
    if (!text) {
        Diagnostics::Report(ProblemKind::BadContent, GetObject().Name(), "SkipButton has no SkipText");
        return;
    }
    // Fitting and layout come before the width is read, since it depends on the caption. A caption
    // 80 wide at scale 1.5 gives 120 plus the margin.
    text->SetFitWidth(true);
    text->RebuildLayout();
    SetWidth(text->Width() * text->ScaleX() + kTextMargin);
}

namespace {
// A template can set how long the tip stays through its "stay" field.
const ComponentRegistrar<TextTip> kTextTip("TextTip", [](ComponentFields<TextTip>& f) {
    f.Field("stay", &TextTip::SetStayDuration);
});
const ComponentRegistrar<ButtonChangedTip> kButtonChangedTip("ButtonChangedTip",
                                                             [](ComponentFields<ButtonChangedTip>&) {});
// The template's "onClick" value goes to SetOperation.
const ComponentRegistrar<SkipButton> kSkipButton("SkipButton", [](ComponentFields<SkipButton>& f) {
    f.Field("onClick", &SkipButton::SetOperation);
});
}  // namespace

}  // namespace lb
