#pragma once
// The count-down of a video-style button: it shows its title, or a time icon with minutes and seconds
// that count down once a second in real time, and says when the time is over.

#include <functional>
#include <memory>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"
#include "framework/localization/LocalizedConstant.h"

namespace lb {

enum class VideoButtonStyle : int { Green = 0, Blue = 1 };

// The button's parts as the interface kit shows them; any part may be missing from a template.
class CountDownButtonView {
  public:
    virtual ~CountDownButtonView() = default;
    // The button's own enabled look and interactivity.
    virtual void SetButtonEnabled(bool enabled) = 0;
    virtual void SetTitleColors(const glm::vec4& outline, const glm::vec4& shadow) = 0;
    virtual void SetTitle(std::string_view key, LocalizedFileTag tag) = 0;
    virtual void SetTitleVisible(bool visible) = 0;
    virtual void SetTimeIconVisible(bool visible) = 0;
    virtual void SetTimeLabelVisible(bool visible) = 0;
    virtual void SetTimeText(std::string_view text) = 0;
};

class CountDownButton : public Component {
  public:
    CountDownButton() = default;
    CountDownButton(const CountDownButton&) = delete;

    void SetView(std::unique_ptr<CountDownButtonView> view) { _view = std::move(view); }
    VideoButtonStyle ButtonStyle() const { return _buttonStyle; }
    void SetButtonStyle(VideoButtonStyle style) { _buttonStyle = style; }

    virtual void SetEnabled(bool enabled);
    virtual glm::vec4 GetButtonTitleOutline(bool enabled) const;
    virtual glm::vec4 GetButtonTitleShadow(bool enabled) const;
    void ShowButtonTitle(std::string_view titleLocalizedKey, LocalizedFileTag titleLocalizedFileTag);
    void ShowTimeLabel();
    void HiddenTimeLabel();
    // The seconds shown: the owner's answer, 0 without one or when it is negative.
    int UpdateTimeLabel();
    void StartUpdateTime();
    void StopUpdateTime();
    bool IsUpdating() const { return _routine.IsRunning(); }

    std::function<int()> OnGetRemainSeconds;
    Event<> OnUpdateTimeFinished;

  private:
    void Step();

    std::unique_ptr<CountDownButtonView> _view;
    VideoButtonStyle _buttonStyle = VideoButtonStyle::Green;
    TimerHandle _routine;
};

}  // namespace lb
