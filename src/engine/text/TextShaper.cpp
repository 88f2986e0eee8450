/*
 * Holds the process-wide pointer to the installed shaper, which is not owned here, and strips tags
 * through the rich text parser.
 */
#include "engine/text/TextShaper.h"

#include <stdexcept>

#include "engine/text/RichText.h"

namespace lb {
namespace {
TextShaper* g_installed = nullptr;  // set by the running application for its lifetime
}

TextShaper& TextShaper::Instance() {
    if (g_installed == nullptr) {
        throw std::logic_error("no text shaper installed");
    }
    return *g_installed;
}

bool TextShaper::HasInstance() {
    return g_installed != nullptr;
}

// Passing null uninstalls it, after which Instance throws.
void TextShaper::Install(TextShaper* shaper) {
    g_installed = shaper;
}

std::string StripTags(std::string_view text) {
    return ParseRichText(text).plain;
}

}  // namespace lb
