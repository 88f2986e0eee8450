#pragma once
// Checks the packaged text files: every file exists in English, a translation holds exactly the English
// keys with the same placeholders, and the files of the first screens exist in every offered language.

#include <string>
#include <vector>

#include "engine/core/Diagnostics.h"

namespace lb {

class Assets;

class TextFilesCheck {
  public:
    // The files that the loading screen, the settings, the language list and common buttons read.
    static std::vector<std::string> EveryLanguageFiles();
    // Every unlocalized text file name, the default file first.
    static std::vector<std::string> AllFiles();

    struct Result {
        int files = 0;
        std::vector<Problem> problems;
    };
    static Result Run(const Assets& assets);
};

}  // namespace lb
