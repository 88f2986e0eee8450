#pragma once
// Checks the packaged text files: every file exists in English and in every offered language, and a
// translation holds exactly the English keys with the same placeholders and highlight marks.

#include <string>
#include <vector>

#include "engine/core/Diagnostics.h"

namespace pugi {
class xml_node;
}

namespace lb {

class Assets;

class TextFilesCheck {
  public:
    // Every unlocalized text file name, the default file first.
    static std::vector<std::string> AllFiles();
    // The characters of one string element of a text file, nested elements' included.
    static std::string TextOf(const pugi::xml_node& node);

    struct Result {
        int files = 0;
        std::vector<Problem> problems;
    };
    static Result Run(const Assets& assets);
};

}  // namespace lb
