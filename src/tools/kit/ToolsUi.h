#pragma once
// The designers' tools' own flat kit, built in code: panels, text in Chinese, buttons, toggles and drop-downs
// on the sprites of "TestMain/ToolsKit.png", tinted from one palette so that every tool reads the same way:
// blue for actions, green for the chosen entry, grey for what is off.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"

namespace lb {

class Component;
class DropDown;
class Label;
class Object;
class SpriteImage;
class Toggle;
enum class TextAnchor : std::uint8_t;

namespace tools {

inline constexpr const char* kToolsAtlas = "TestMain/ToolsKit.png";
inline constexpr const char* kPanelSprite = "Tools-Panel";
inline constexpr const char* kFillSprite = "Tools-Fill";
inline constexpr const char* kButtonSprite = "Tools-Button";
inline constexpr const char* kArrowSprite = "Tools-Arrow";
inline constexpr const char* kCheckSprite = "Tools-Check";
// The tools' texts are Simplified Chinese whatever the game's language, in one plain face for Chinese and Latin.
inline constexpr const char* kTextLanguage = "zh-Hans";
inline constexpr const char* kTextFont = "Noto Sans CJK SC";

namespace colour {
inline constexpr glm::vec4 kBackdrop{0.16f, 0.19f, 0.24f, 1.0f};
inline constexpr glm::vec4 kBar{0.10f, 0.12f, 0.16f, 1.0f};
inline constexpr glm::vec4 kPanel{0.24f, 0.28f, 0.35f, 1.0f};
inline constexpr glm::vec4 kAction{0.22f, 0.50f, 0.86f, 1.0f};
inline constexpr glm::vec4 kChosen{0.30f, 0.68f, 0.36f, 1.0f};
inline constexpr glm::vec4 kOff{0.42f, 0.45f, 0.50f, 1.0f};
inline constexpr glm::vec4 kWarning{0.86f, 0.36f, 0.28f, 1.0f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDimText{0.78f, 0.81f, 0.86f, 1.0f};
inline constexpr glm::vec4 kMark{0.98f, 0.83f, 0.25f, 1.0f};
}  // namespace colour

// A child with a layout rectangle: anchored at `anchor` of its parent (0..1), its pivot there too.
Object& Place(Object& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A child that fills its parent, inset by `inset` on every side.
Object& Fill(Object& parent, std::string_view name, float inset = 0.0f);

// A tinted nine-sliced panel on the object.
SpriteImage& PaintPanel(Object& object, glm::vec4 colour, const char* sprite = kPanelSprite);
// A text in the tools' language filling the object.
Label& AddText(Object& object, std::string text, float size, TextAnchor anchor, glm::vec4 colour = colour::kText,
               bool bold = false);

// A button: a tinted plate with its caption; `onClick` runs when it is tapped and ends with `owner`.
Object& AddButton(Object& parent, std::string_view name, std::string caption, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, glm::vec4 colour, const Component* owner, std::function<void()> onClick,
                  float textSize = 30.0f);
// Paints a button (or any plate) in a new colour.
void Recolour(Object& button, glm::vec4 colour);
// Changes a button's caption.
void SetCaption(Object& button, std::string caption);
// A tapped button lets no tap through while it is not interactable; greyed out.
void SetEnabled(Object& button, bool enabled, glm::vec4 colour);

// A toggle with a check box and its caption; the box shows the mark while on.
Toggle& AddToggle(Object& parent, std::string_view name, std::string caption, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, bool on);
// A drop-down list with its caption and arrow; its rows are the kit's buttons, the one chosen in green.
DropDown& AddDropDown(Object& parent, std::string_view name, std::vector<std::string> options, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, float rowHeight = 48.0f);

// The kit's atlas, loaded while a tool's scene is up.
void LoadKit();
void UnloadKit();

}  // namespace tools
}  // namespace lb
