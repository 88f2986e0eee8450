#pragma once
// The plot tools' toggles on the tools' kit: a plate that shows the green mark while on, with its label.

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace lb {

class Component;
class Label;
class Object;

namespace PlotEditor {

// A plate toggle under `parent`, placed and pivoted at `anchor`; its label is the child "Text".
Object& MakePlateToggle(Object& parent, std::string_view name, std::string caption, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, float textSize = 30.0f);
// The bar across the top of a plot scene ("TopUI"), its parts laid out from the left.
class PlotTopBar {
  public:
    static constexpr float kHeight = 96.0f;
    explicit PlotTopBar(Object& root);
    Object& Bar() const { return *_bar; }
    // A button of the bar; `action` ends with `owner`.
    Object& Button(const char* name, const char* caption, float width, glm::vec4 colour, const Component* owner,
                   std::function<void()> action);
    // A caption of the bar, `width` wide.
    Label& Caption(const char* name, std::string text, float width, float size, bool bold, glm::vec4 colour);
    // Where the next part goes; Skip leaves room for a part placed by the caller.
    float X() const { return _x; }
    void Skip(float width) { _x += width; }

  private:
    Object* _bar;
    float _x = 20.0f;
};

// The label of a kit object (its child "Text"), if any.
Label* LabelOf(const Object& object);

}  // namespace PlotEditor
}  // namespace lb
