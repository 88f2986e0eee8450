/*
 * Joins the count-down logic to the nodes that display it. Each face component, when created,
 * looks for its logic component on the same object and, if it finds one, hands it a view adapter;
 * from then on the logic calls the adapter and the adapter writes to the nodes. The adapters keep
 * handles and test what they resolve to before use, so an absent node makes a call do nothing, or
 * measure 0. The logic component must therefore already be on the object when the face's OnCreate
 * runs, as the lookup is not repeated. The registrars at the end make the faces available to
 * templates by name.
 */
#include "framework/ui/CountDownViews.h"

#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/timers/CountDownButton.h"
#include "framework/timers/TimerLabel.h"

namespace lb {
namespace {

// The label's children: numbers are lettered labels, unit words per-language pictures.
class TimerChildrenView final : public TimerLabelView {
  public:
    // Looks the children up once; later calls only go through the stored handles. A child added or
    // renamed after this is not picked up.
    explicit TimerChildrenView(Object& root) {
        Object* format = root.Find(kFormatNode);
        _format = Handle<Object>(format);
        _finished = Handle<Object>(root.Find(kFinished));
        // An incomplete template is reported but still gets its view, which then works with
        // whatever was found.
        if (!format || !_finished) {
            Diagnostics::Report(ProblemKind::BadContent, root.Path(),
                                "a timer label needs \"FromatNode\" and \"Finished\"");
        }
        // The loop index is also the number of the Child value, since Node casts a Child straight
        // to an index. The order of kChildNames must therefore match the order of Child, and the 9
        // here must match the size of _children.
        for (int i = 0; i < 9; ++i) {
            Object* child = format ? format->Find(kChildNames[i]) : nullptr;
            _children[i] = Handle<VTNode>(child ? child->Get<VTNode>() : nullptr);
            // Without the format node there is nothing to search, so the one report above stands
            // for all nine children instead of nine more.
            if (format && !_children[i]) {
                Diagnostics::Report(ProblemKind::BadContent, format->Path(),
                                    std::string("a timer label without its \"") + kChildNames[i] + "\"");
            }
        }
    }
    void SetFormatNodeVisible(bool visible) override { Show(_format.Get(), visible); }
    void SetFinishedVisible(bool visible) override { Show(_finished.Get(), visible); }
    void SetChildVisible(Child child, bool visible) override {
        if (VTNode* node = Node(child)) {
            node->GetObject().SetActive(visible);
        }
    }
    // The cast picks out the children that are lettered labels. A call for a child of another
    // kind, such as a unit picture, changes nothing.
    void SetText(Child label, std::string_view text) override {
        if (auto* lettered = dynamic_cast<VTLabel*>(Node(label))) {
            lettered->SetText(text);
        }
    }
    void SetPictureKey(Child image, std::string_view key) override {
        if (auto* picture = dynamic_cast<VTLocalizedImage*>(Node(image))) {
            picture->SetLocalizedAtlas(key);
        }
    }
    void ReloadPicture(Child image) override {
        if (auto* picture = dynamic_cast<VTLocalizedImage*>(Node(image))) {
            picture->ReloadImage();
        }
    }
    // An absent child measures 0 here and in LayoutWidth. This one returns the node's content
    // width, the other its own width, and the two need not be equal.
    float ContentWidth(Child child) const override {
        const VTNode* node = Node(child);
        return node ? node->ContentWidth() : 0.0f;
    }
    float LayoutWidth(Child child) const override {
        const VTNode* node = Node(child);
        return node ? node->Width() : 0.0f;
    }
    // Moves along x only; y is read back and written again, so the height set in the template
    // survives a new layout.
    void SetX(Child child, float x) override {
        if (VTNode* node = Node(child)) {
            node->SetPosition2D({x, node->Position2D().y});
        }
    }
    void SetFormatWidth(float width) override {
        if (Object* format = _format.Get()) {
            // The rect has to be there before its size is read and set. Only the width changes: a
            // size of 300 by 80 given a width of 420 becomes 420 by 80.
            format->EnsureRect();
            format->SetSizeDelta({width, format->SizeDelta().y});
        }
    }
    void SetFormatScale(float scale) override {
        if (Object* format = _format.Get()) {
            // Scales x and y alike so that the digits keep their proportions; z stays at 1.
            format->SetLocalScale({scale, scale, 1.0f});
        }
    }

  private:
    VTNode* Node(Child child) const { return _children[static_cast<int>(child)].Get(); }
    static void Show(Object* object, bool visible) {
        if (object) {
            object->SetActive(visible);
        }
    }

    Handle<Object> _format;
    Handle<Object> _finished;
    Handle<VTNode> _children[9];
};

// Shows the time as plain text in one label. The handle is tested on each update, so updates that
// come when there is no label are dropped.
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

// Reaches the button's parts through the face on each call instead of copying its links, so a link
// changed on the face takes effect at the next call. Title and Time give null when either the face
// or the linked text is absent.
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
    // The key is turned into text at the moment of the call, and the label receives only the
    // resulting string. Showing another language takes another call.
    void SetTitle(std::string_view key, LocalizedFileTag tag) override {
        if (VTText* t = Title()) {
            t->SetTextString(VTLocalizedText::GetLocalizedString(key, tag));
        }
    }
    // Show accepts null, so an absent title is simply passed on; the icon and the time label below
    // work the same way.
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

void TimerLabelFace::OnCreate() {
    if (auto* label = GetObject().Get<TimerLabel>()) {
        label->SetView(std::make_unique<TimerChildrenView>(GetObject()));
    }
}

// Needs both the CountDown and the child. If the child exists but has no VTText, a view is still
// attached and its updates do nothing.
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

// This face and the next have nothing to set from a template, since they find their nodes by name;
// hence the empty field lists.
const ComponentRegistrar<TimerLabelFace> kTimerLabelFace("TimerLabelFace", [](ComponentFields<TimerLabelFace>&) {});
const ComponentRegistrar<CountDownLabel> kCountDownLabel("CountDownLabel", [](ComponentFields<CountDownLabel>&) {});
const ComponentRegistrar<CountDownButtonFace> kCountDownButtonFace(
    "CountDownButtonFace", [](ComponentFields<CountDownButtonFace>& f) {
        // These strings are the keys by which a template links the four parts, so renaming one
        // breaks the templates that use it. The members are public so that they can be named here
        // and read by ButtonView.
        f.Field("button", &CountDownButtonFace::_button)
            .Field("title", &CountDownButtonFace::_title)
            .Field("timeIcon", &CountDownButtonFace::_timeIcon)
            .Field("timeLabel", &CountDownButtonFace::_timeLabel);
    });

}  // namespace
}  // namespace lb
