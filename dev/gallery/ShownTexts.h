#pragma once
// Which strings of the game's text files the gallery's pictures show. Each picture's drawn labels are matched
// against every string of the files in the gallery's language, as the game shows them: highlight marks and colour
// markup left out, line breaks read as spaces, and each placeholder ("{0}") standing for whatever the code puts
// there. A short string counts only where it is the whole label (a button's "Play"); a longer one also where the
// code joins it with more. What is left at the end of a run is a string no picture showed: a state of a screen the
// gallery does not reach, or a string nothing uses.

#include <string>
#include <vector>

#include "framework/localization/VTLanguage.h"

namespace lb {
class World;
}

namespace lb::dev {

class ShownTexts {
  public:
    struct Entry {
        std::string file;  // the text file's folder name ("GameText")
        std::string key;
        std::string text;  // as written in the file
    };

    // The strings of every text file of `language` under `assetsDir`.
    ShownTexts(VTLanguageType language, const std::string& assetsDir);
    // The strings given, for the tests.
    explicit ShownTexts(std::vector<Entry> entries);

    // Marks the strings that the labels of the scene's last drawn frame show.
    void Look(World& world);
    // Marks the strings one label's text shows.
    void Look(const std::string& shown);

    // The strings not shown so far, in the files' order.
    std::vector<Entry> Unseen() const;
    std::size_t Count() const { return _strings.size(); }

  private:
    struct Pattern {
        Entry entry;
        std::vector<std::string> pieces;  // the literal parts around the placeholders, normalised
        bool whole = true;                // must be the whole label, not a part of it
        bool seen = false;
    };

    std::vector<Pattern> _strings;
};

// A text as the check compares it: markup ("<color=...>") and highlight marks ("#") left out, every run of
// spaces and line breaks (written or escaped as "\n") one space, none at either end.
std::string NormalisedText(const std::string& text);

}  // namespace lb::dev
