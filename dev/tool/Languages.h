#pragma once
// The language a command line names by its code, as in the text files' names ("Fr", "Zht"); any case will do.

#include <optional>
#include <string>

#include "framework/localization/VTLanguage.h"

namespace lb::dev {

// The offered language of a code ("fr", "FR" and "Fr" are French); none for a code no offered language has.
std::optional<VTLanguageType> OfferedLanguageOfCode(std::string code);

}  // namespace lb::dev
