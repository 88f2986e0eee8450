/*
 * Spreads the text work of future popups over frames. Warm queues factories; Update then either
 * lays out one pending text or, when none is left, builds the next popup and collects its texts.
 * Collected texts carry the style and pixel scale they would have under the target node, because
 * shaping at another scale would not prepare the sizes needed later.
 */
#include "framework/ui/AlertWarmer.h"

#include <vector>

#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {
namespace {

// The transform to screen pixels of `object` as the draw order builds it: from the screen down the tree.
glm::mat3 ToScreen(const Object& object, const glm::mat3& worldToScreen) {
    // Parents are gathered upwards but multiplied from the root down, giving worldToScreen * root
    // * ... * object; matrix order matters, so the chain is walked in reverse.
    std::vector<const Object*> chain;
    for (const Object* o = &object; o != nullptr; o = o->Parent()) {
        chain.push_back(o);
    }
    glm::mat3 m = worldToScreen;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        m = m * (*it)->LocalMatrix();
    }
    return m;
}

// Below `root`, as if `root` were a child of a node drawn through `parentToScreen`.
void ReadTexts(const Object& object, const glm::mat3& parentToScreen, std::vector<Label::Shaping>& into) {
    // An inactive object hides its whole subtree, so none of the texts below it are collected.
    if (!object.ActiveSelf()) {
        return;
    }
    const glm::mat3 toScreen = parentToScreen * object.LocalMatrix();
    if (const Label* label = object.Get<Label>(); label && label->Enabled() && !label->Text().empty()) {
        into.push_back(label->ShapingUnder(toScreen));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ReadTexts(object.Child(i), toScreen, into);
    }
}

}  // namespace

void AlertWarmer::LayOutNow(const Label& label, std::string_view text) {
    if (!TextShaper::HasInstance() || text.empty()) {
        return;
    }
    const Object& object = label.GetObject();
    const Label::Shaping where = label.ShapingUnder(ToScreen(object, object.GetWorld().Screen().WorldToScreenMatrix()));
    // The layout itself is thrown away; what counts is what the shaper keeps from the work.
    TextLayout scratch;
    TextShaper::Instance().Shape(text, where.style, where.pixelsPerUnit, scratch);
}

void AlertWarmer::Warm(Handle<Object> showIn, Factory make) {
    _popups.push_back(Popup{std::move(showIn), std::move(make)});
}

void AlertWarmer::WarmIn(Object* showIn, Factory make) {
    if (showIn != nullptr) {
        showIn->GetOrAdd<AlertWarmer>().Warm(Handle<Object>(showIn), std::move(make));
    }
}

// A popup with three texts takes four updates: one to build and read it, three to lay out. The
// fifth moves on to the next popup. Without a shaper the texts are still stepped through, so
// IsDone is reached.
void AlertWarmer::Update(float /*deltaSeconds*/) {
    if (_next < _texts.size()) {
        const Label::Shaping& text = _texts[_next++];
        if (TextShaper::HasInstance()) {
            TextShaper::Instance().Shape(text.text, text.style, text.pixelsPerUnit, _scratch);
        }
        return;
    }
    _texts.clear();
    _next = 0;
    if (!_popups.empty()) {
        // Taken off the queue before building, so a popup that yields nothing is dropped and not
        // retried.
        Popup popup = std::move(_popups.front());
        _popups.pop_front();
        Read(popup);
    }
}

void AlertWarmer::Read(const Popup& popup) {
    const Object* showIn = popup.showIn.Get();
    VTAlertBase* alert = showIn && popup.make ? popup.make(GetWorld()) : nullptr;
    if (alert == nullptr) {
        return;
    }
    // The factory receives only the world, so the transform of showIn is supplied here in place of
    // a real parent.
    const glm::mat3 parentToScreen = ToScreen(*showIn, GetWorld().Screen().WorldToScreenMatrix());
    ReadTexts(alert->GetObject(), parentToScreen, _texts);
    // Ended before this frame is drawn: nothing of it shows or takes input.
    alert->GetObject().Destroy();
}

}  // namespace lb
