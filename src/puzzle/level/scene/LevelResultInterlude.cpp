/*
 * Hands out the registered interludes sorted by name, comparing the text of the names rather than
 * their pointers.
 */
#include "puzzle/level/scene/LevelResultInterlude.h"

#include <string_view>

namespace lb {

std::vector<LevelResultInterlude::Entry> LevelResultInterlude::All() {
    return Registered<LevelResultInterlude, int, Entry>::All(
        0, [](const Entry& a, const Entry& b) { return std::string_view(a.name) < std::string_view(b.name); });
}

}  // namespace lb
