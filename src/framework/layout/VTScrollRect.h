#pragma once
// The engine's scroll view with size helpers, drag callbacks and a scroll that centres a content position.

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/tween/Ease.h"
#include "engine/ui/ScrollView.h"

namespace lb {

class VTScrollRect : public ScrollView {
  public:
    static VTScrollRect& Create(std::string_view name = {}, Object* parent = nullptr);

    std::function<void()> OnBeginDragCallback;
    std::function<void()> OnEndDragCallback;

    Object& LayoutRect() const;
    void SetLayoutRect(Object* rect) { _rectTransform = rect; }
    float Width() const;
    void SetWidth(float width);
    float Height() const;
    void SetHeight(float height);
    bool Active() const;
    void SetActive(bool active);

    // Scrolls so that a content position (from the content's top-left, y down) sits in the middle of the
    // view, or as near as the content's ends allow.
    void ScrollToPosition(glm::vec2 target, bool animated = true, float seconds = 0.7f, Ease ease = Ease::OutExpo);

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

  private:
    Handle<Object> _rectTransform;
};

}  // namespace lb
