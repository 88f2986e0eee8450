#pragma once
// A lettered number that counts up to its new value along an easing curve, on real time, for rewards and
// totals; a lower value shows at once.

#include <cstdint>
#include <string>

#include "engine/time/Scheduler.h"
#include "framework/labels/VTLabel.h"

namespace lb {

enum class AnimatedType : int {
    None = 0,
    Linear = 1,
    EaseIn = 2,
    EaseOut = 3,
    EaseInOut = 4,
    EaseExponentialIn = 5,
    EaseExponentialOut = 6,
    EaseExponentialInOut = 7,
    EaseSineIn = 8,
    EaseSineOut = 9,
    EaseSineInOut = 10,
};

// The counting curve at progress t (0..1); rate is the exponent of the power curves.
float AnimatedCurve(AnimatedType type, float t, float rate);

class VTAnimatedLabel : public VTUILabel {
  public:
    static VTAnimatedLabel& Create(std::string_view prefix, std::string_view name = {}, Object* parent = nullptr);

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    float EaseRate() const { return _easeRate; }
    void SetEaseRate(float rate) { _easeRate = rate; }
    const std::string& TextPrefix() const { return _textPrefix; }
    void SetTextPrefix(std::string_view prefix) { _textPrefix = std::string(prefix); }
    AnimatedType AnimateType() const { return m_eAnimateType; }
    void SetAnimateType(AnimatedType type) { m_eAnimateType = type; }
    // Digits grouped by threes with single spaces.
    bool Formatting() const { return _formatting; }
    void SetFormatting(bool formatting) { _formatting = formatting; }

    bool Updating() const { return static_cast<bool>(_updateCoroutine); }
    std::int32_t CurrentNumber() const { return _currentNumber; }
    // Negative numbers show 0; a count that is running goes on from the value it shows.
    void UpdateLabelNumber(std::int32_t number, bool animated);

    void OnCloned(const CloneMap& map) override;

  private:
    void Step();
    void RefreshText();

    std::int32_t _originalNumber = 0;
    std::int32_t _targetNumber = 0;
    std::int32_t _currentNumber = 0;
    float _percent = 0.0f;
    float _elapsed = 0.0f;
    float _easeRate = 3.0f;
    float _duration = 1.0f;
    std::string _textPrefix;
    AnimatedType m_eAnimateType = AnimatedType::EaseSineIn;
    bool _formatting = true;
    std::string _stringBuilder;
    TimerHandle _updateCoroutine;
};

}  // namespace lb
