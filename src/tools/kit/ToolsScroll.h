#pragma once
// Scrolled lists and text fields of the designers' tools, on the kit of ToolsUi.h.

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/TextInput.h"

namespace lb {

class Component;
class Object;
class ScrollView;

namespace tools {

// A clipped viewport filling `parent` (inset) with a content object anchored at its top left (or, horizontal,
// its left), which the view scrolls. Children go under Content(); SetContentSize gives it its extent.
struct Scroll {
    Object* viewport = nullptr;
    Object* content = nullptr;
    ScrollView* view = nullptr;
};
Scroll AddScroll(Object& parent, std::string_view name, bool horizontal, float inset = 8.0f);
// Scrolls at once so that the span [start, start + length) of the content (from its top, or its left) is
// centred in the view, as far as the content allows.
void CentreOn(const Scroll& scroll, float start, float length);

// A field of the tools: while it shows the number 0 that it starts from, the first thing typed replaces it
// rather than going after it (so typing 0.4 gives 0.4, not 00.4); a press anywhere outside it ends its edit, as
// Enter does.
class ToolsTextInput : public TextInput {
  public:
    void Update(float deltaSeconds) override;

  private:
    // A touch went down this frame on something that is not this field.
    bool PressedElsewhere();

    bool _wasFocused = false;
    bool _typed = false;
};

// A one-line field with its frame; `onEndEdit` runs with the text when the edit ends and ends with `owner`.
TextInput& AddInput(Object& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                    std::string text, const Component* owner, std::function<void(const std::string&)> onEndEdit);
// A typed number as the tools read it: the digits as an integer, 0 when unreadable, clamped to [low, high].
int ReadNumber(const std::string& text, int low, int high);

}  // namespace tools
}  // namespace lb
