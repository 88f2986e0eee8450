#pragma once
// What the host's window reports to the game each frame, already in drawing-area pixels. The mouse is a
// finger: it is pointer 0 and moves only while a button is held.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace lb {

enum class HostEventKind : std::uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    Back,        // Escape (and the back button of a mouse)
    TextInput,   // text typed while text input is on
    TextDelete,  // backspace while text input is on
    TextSubmit,  // return while text input is on
    Foreground,  // the window got the focus back: the game returns to the foreground
    Background,  // the window lost the focus or was minimised
    Resized,     // the drawing area changed size
    Quit,        // the window is closing; the game saves
};

struct HostEvent {
    HostEventKind kind = HostEventKind::Quit;
    std::int64_t pointer = 0;  // 0 is the mouse; touches have their own ids
    glm::vec2 position{0.0f};  // drawing-area pixels, y down
    std::string text;          // TextInput only
};

}  // namespace lb
