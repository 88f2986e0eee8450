#include "framework/ui/CountDownViews.h"

#include "engine/template/ComponentRegistry.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/timers/CountDownButton.h"
#include "framework/timers/TimerLabel.h"

namespace lb {
namespace {

class TextView final : public CountDownView {
  public:
    explicit TextView(Handle<VTText> text) : _text(std::move(text)) {}
    void SetTimeText(std::string_view text) override {
        if (_text) {
            _text->SetTextString(text);
        }
    }

  private:
    Handle<VTText> _text;
};

class ButtonView final : public CountDownButtonView {
  public:
    explicit ButtonView(CountDownButtonFace& face) : _face(&face) {}
    void SetButtonEnabled(bool enabled) override {
        if (VTButton* b = _face ? _face->_button.Get() : nullptr) {
            b->SetEnabled(enabled);
        }
    }
    void SetTitleColors(const glm::vec4& outline, const glm::vec4& shadow) override {
        if (VTText* t = Title()) {
            t->SetOutlineColor(outline);
            t->SetShadowColor(shadow);
        }
    }
    void SetTitle(std::string_view key, LocalizedFileTag tag) override {
        if (VTText* t = Title()) {
            t->SetTextString(VTLocalizedText::GetLocalizedString(key, tag));
        }
    }
    void SetTitleVisible(bool visible) override { Show(Title() ? &Title()->GetObject() : nullptr, visible); }
    void SetTimeIconVisible(bool visible) override { Show(_face ? _face->_timeIcon.Get() : nullptr, visible); }
    void SetTimeLabelVisible(bool visible) override { Show(Time() ? &Time()->GetObject() : nullptr, visible); }
    void SetTimeText(std::string_view text) override {
        if (VTText* t = Time()) {
            t->SetTextString(text);
        }
    }

  private:
    VTText* Title() const { return _face ? _face->_title.Get() : nullptr; }
    VTText* Time() const { return _face ? _face->_timeLabel.Get() : nullptr; }
    static void Show(Object* object, bool visible) {
        if (object) {
            object->SetActive(visible);
        }
    }
    Handle<CountDownButtonFace> _face;
};

}  // namespace

void CountDownLabel::OnCreate() {
    auto* countDown = GetObject().Get<CountDown>();
    Object* child = GetObject().Find(kTimeLabel);
    if (countDown && child) {
        countDown->SetView(std::make_unique<TextView>(Handle<VTText>(child->Get<VTText>())));
    }
}

void CountDownButtonFace::OnCreate() {
    if (auto* button = GetObject().Get<CountDownButton>()) {
        button->SetView(std::make_unique<ButtonView>(*this));
    }
}

namespace {

const ComponentRegistrar<CountDownLabel> kCountDownLabel("CountDownLabel", [](ComponentFields<CountDownLabel>&) {});
const ComponentRegistrar<CountDownButtonFace> kCountDownButtonFace(
    "CountDownButtonFace", [](ComponentFields<CountDownButtonFace>& f) {
        f.Field("button", &CountDownButtonFace::_button)
            .Field("title", &CountDownButtonFace::_title)
            .Field("timeIcon", &CountDownButtonFace::_timeIcon)
            .Field("timeLabel", &CountDownButtonFace::_timeLabel);
    });

}  // namespace
}  // namespace lb
