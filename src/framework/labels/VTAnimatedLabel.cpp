/*
 * Counts a shown whole number up to a new value along an easing curve, writing the text anew at
 * each step. UpdateLabelNumber fixes the start and the target and calls Step at once; Step adds
 * the frame's real time, raises the number and books itself again for the end of the frame until
 * the count is done. The timer handle is empty unless another step is pending, which is how
 * Updating knows that a count runs. RefreshText hands the finished text to the inherited SetText,
 * which rebuilds the character pictures.
 */
#include "framework/labels/VTAnimatedLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "framework/labels/LabelFields.h"
#include "framework/text/CommonUtil.h"
#include "framework/text/VTString.h"

namespace lb {
namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

float AnimatedCurve(AnimatedType type, float t, float rate) {
    switch (type) {
        case AnimatedType::None:
        case AnimatedType::Linear:
            return t;
        case AnimatedType::EaseIn:
            return std::pow(t, rate);
        case AnimatedType::EaseOut:
            return std::pow(t, 1.0f / rate);
        // Two mirrored halves meet at 0.5. With rate 3, t = 0.25 gives 0.5 * 0.5^3 = 0.0625 and t
        // = 0.75 gives 1 - 0.0625 = 0.9375.
        case AnimatedType::EaseInOut: {
            float u = 2.0f * t;
            return u < 1.0f ? 0.5f * std::pow(u, rate) : 1.0f - 0.5f * std::pow(2.0f - u, rate);
        }
        case AnimatedType::EaseExponentialIn:
            // At t = 1 this yields 0.999 rather than 1; Step still ends on the exact number
            // because it assigns the target when time is up.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f;
        case AnimatedType::EaseExponentialOut:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case AnimatedType::EaseExponentialInOut: {
            float u = 2.0f * t;
            return u < 1.0f ? 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f))
                            : 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
        }
        case AnimatedType::EaseSineIn:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case AnimatedType::EaseSineOut:
            return std::sin(t * kPi / 2.0f);
        case AnimatedType::EaseSineInOut:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
    }
    return t;
}

VTAnimatedLabel& VTAnimatedLabel::Create(std::string_view prefix, std::string_view name, Object* parent) {
    VTAnimatedLabel& label = CreateNode<VTAnimatedLabel>(name, "VTAnimatedLabel", parent);
    label.SetPrefixString(prefix);
    return label;
}

void VTAnimatedLabel::UpdateLabelNumber(std::int32_t number, bool animated) {
    _originalNumber = std::max(0, _currentNumber);
    _targetNumber = std::max(0, number);
    // The pending step is stopped first, so that two chains of steps never advance the same
    // fields.
    _updateCoroutine.Stop();
    _updateCoroutine = {};
    // Equal and lower targets end here. Both numbers are at least 0, so the subtraction cannot
    // overflow.
    if (!animated || _targetNumber - _originalNumber < 1) {
        _currentNumber = _originalNumber = _targetNumber;
        RefreshText();
        return;
    }
    _percent = 0.0f;
    _elapsed = 0.0f;
    Step();
}

void VTAnimatedLabel::OnCloned(const CloneMap& map) {
    VTUILabel::OnCloned(map);
    _updateCoroutine = {};  // the original's count stays the original's
}

void VTAnimatedLabel::Step() {
    _updateCoroutine = {};
    _elapsed += GetWorld().Time().realDeltaSeconds;
    // A count of no duration is finished at once rather than divided by zero.
    bool finished = _duration <= 0.0f;
    if (!finished) {
        float t = std::clamp(_elapsed / _duration, 0.0f, 1.0f);
        float e = AnimatedCurve(m_eAnimateType, t, _easeRate);
        auto range = static_cast<double>(_targetNumber) - _originalNumber;
        // The gain is the curve's growth since the last step times the whole range, cut to a whole
        // number but at least 1. With a range of 100 and a growth of 0.016 that is 1.6, so 1. The
        // minimum lets a short count, such as 0 to 10, finish before its duration.
        auto gain = std::max<double>(1.0, std::trunc(static_cast<double>(e - _percent) * range));
        // The sum is capped as a double before the cast, so a target near the integer limit does
        // not overflow.
        _currentNumber = static_cast<std::int32_t>(std::min<double>(_currentNumber + gain, _targetNumber));
        _percent = e;
        finished = _elapsed >= _duration || _currentNumber >= _targetNumber;
    }
    if (finished) {
        _currentNumber = _originalNumber = _targetNumber;
        RefreshText();
        return;
    }
    RefreshText();
    _updateCoroutine = GetWorld().Timers().EndOfFrame(this, [this] { Step(); });
}

void VTAnimatedLabel::RefreshText() {
    // Prefix and grouping are read here, so a change to either shows with the next step or count.
    _stringBuilder.clear();
    _stringBuilder += _textPrefix;
    _stringBuilder += _formatting ? CommonUtil::NumberFormatting(_currentNumber) : VTString::ToString(_currentNumber);
    SetText(_stringBuilder);
}

const ComponentRegistrar<VTAnimatedLabel> kVTAnimatedLabel("VTAnimatedLabel", [](ComponentFields<VTAnimatedLabel>& f) {
    LabelFields(f);
    f.Field("duration", &VTAnimatedLabel::SetDuration)
        .Field("easeRate", &VTAnimatedLabel::SetEaseRate)
        .Field("textPrefix", &VTAnimatedLabel::SetTextPrefix)
        .Field("formatting", &VTAnimatedLabel::SetFormatting)
        .Enum("curve", &VTAnimatedLabel::SetAnimateType,
              {{"None", AnimatedType::None},
               {"Linear", AnimatedType::Linear},
               {"EaseIn", AnimatedType::EaseIn},
               {"EaseOut", AnimatedType::EaseOut},
               {"EaseInOut", AnimatedType::EaseInOut},
               {"EaseExponentialIn", AnimatedType::EaseExponentialIn},
               {"EaseExponentialOut", AnimatedType::EaseExponentialOut},
               {"EaseExponentialInOut", AnimatedType::EaseExponentialInOut},
               {"EaseSineIn", AnimatedType::EaseSineIn},
               {"EaseSineOut", AnimatedType::EaseSineOut},
               {"EaseSineInOut", AnimatedType::EaseSineInOut}});
});

}  // namespace lb
