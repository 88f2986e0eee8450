/*
 * Cuts a text at each separator, keeping empty pieces: "1||2" gives "1", "" and "2", and "1|" ends
 * with an empty piece.
 */
#include "merge/core/config/MergeText.h"

namespace lb::merge {

std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace lb::merge
