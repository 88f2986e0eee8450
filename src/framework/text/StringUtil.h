#pragma once
// Escaping texts as "\uXXXX" units and writing byte sizes for people.

#include <string>
#include <string_view>

namespace lb {

class StringUtil {
  public:
    // Each UTF-16 unit as "\u" and four upper-case hex digits; a surrogate half becomes "\uFFFD".
    static std::string StringToUnicode(std::string_view text);
    // The reverse: backslashes dropped, split at "u", each part a hex unit. An unreadable part gives
    // the empty text.
    static std::string UnicodeToString(std::string_view text);
    // "B" and "KB" with no decimals, "MB" and "GB" with two; halves round to even.
    static std::string BytesToString(double length);
};

}  // namespace lb
