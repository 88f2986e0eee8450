#pragma once
// The gallery's check that a screen drawn in another language shows no English word. A word of Latin letters on a
// shown text passes when the language's own text files use it (a name, a loan word its translator kept) or when it
// is one of the names of the game's own making listed in dev/gallery/own-names.txt. Otherwise, in a language
// written in another script any such word is English; in a language written in Latin letters a word of the English
// texts is. So a text the code builds in English, a text file read in English and a key shown as it stands are
// found, on the screen and in the language where they show.

#include <string>
#include <unordered_set>
#include <vector>

#include "framework/localization/VTLanguage.h"
#include "gallery/LayoutCheck.h"

namespace lb {
class World;
}

namespace lb::dev {

class EnglishCheck {
  public:
    // Reads the text files of English and of `language` under `assetsDir`, and the list of own names `ownNames`
    // (one a line, "#" starts a comment); the check is empty for English.
    EnglishCheck(VTLanguageType language, const std::string& assetsDir, const std::string& ownNames);

    bool Active() const { return _active; }
    // Every text drawn in the scene's last frame that holds an English word.
    std::vector<LayoutFinding> Check(World& world) const;
    // The English words of one text, as the check finds them (for the tests and the report).
    std::vector<std::string> EnglishWordsOf(const std::string& text) const;

    // Built from the words given, for the tests: the language's own words, the English ones and the own names.
    EnglishCheck(VTLanguageType language, const std::vector<std::string>& ownTexts,
                 const std::vector<std::string>& englishTexts, const std::vector<std::string>& ownNames);

  private:
    void AddWords(const std::string& text, std::unordered_set<std::string>& into) const;

    bool _active = false;
    bool _latinScript = true;
    std::unordered_set<std::string> _own;      // lower-cased words of the language's texts and the own names
    std::unordered_set<std::string> _english;  // lower-cased words of the English texts
};

// The words of Latin letters in a text, in order: runs of ASCII letters and of the accented Latin letters, with
// markup ("<color=...>"), placeholders ("{0}") and highlight marks left out.
std::vector<std::string> LatinWords(const std::string& text);

}  // namespace lb::dev
