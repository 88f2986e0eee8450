#pragma once
// The kit's faces of the count-downs: TimerLabelFace shows a TimerLabel on the same object through its
// template's children ("FromatNode" with the lettered numbers and unit pictures, "Finished");
// CountDownLabel shows a CountDown on the same object in its child "TimeLabel"; CountDownButtonFace shows a
// CountDownButton through a button, its title, a time icon and a time text, as its template links them.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/ui/VTButton.h"

namespace lb {

class TimerLabelFace final : public Component {
  public:
    void OnCreate() override;
};

class CountDownLabel final : public Component {
  public:
    static constexpr const char* kTimeLabel = "TimeLabel";
    void OnCreate() override;
};

class CountDownButtonFace final : public Component {
  public:
    void OnCreate() override;

    Handle<VTButton> _button;
    Handle<VTText> _title;
    Handle<Object> _timeIcon;
    Handle<VTText> _timeLabel;
};

}  // namespace lb
