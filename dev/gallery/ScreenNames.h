#pragma once
// Which of an entry's pictures show the same screen: `gallery --once` draws one picture of each.

#include <cctype>
#include <string>
#include <string_view>

namespace lb::dev {

// A picture's screen: its name with every run of digits taken out ("room_4_2_mixed" and "room_1_1_mixed" show one
// screen, the building layer's mixed look, in two rooms; "skin_1" and "skin_3" one look on two skins).
inline std::string ScreenOf(std::string_view name) {
    std::string screen;
    for (char c : name) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (screen.empty() || screen.back() != '#') {
                screen += '#';
            }
        } else {
            screen += c;
        }
    }
    return screen;
}

}  // namespace lb::dev
