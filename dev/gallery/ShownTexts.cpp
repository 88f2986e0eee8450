/*
 * Brings file strings and drawn labels to one normal form and matches them. The constructor cuts
 * each string at its placeholders and decides whether it has to fill a label alone. Look(World&)
 * passes the visible labels to Look(string), which sets seen flags that are not cleared again, so
 * results add up over pictures and Unseen() is meaningful only after the last one.
 */
#include "gallery/ShownTexts.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/scene/DrawOrder.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "framework/localization/TextFilesCheck.h"

namespace lb::dev {
namespace {

// A label fainter than this, by its draw item or by its own colour, does not count as shown.
constexpr float kMinAlpha = 0.05f;
// Below this many bytes of its own words a string counts only as a whole label: "Play" or "x{0}" inside a longer
// text is most likely another string's.
constexpr std::size_t kPartMinLength = 12;

// The end of a placeholder ("{0}") starting at `at`, or npos.
std::size_t PlaceholderEnd(const std::string& text, std::size_t at) {
    if (text[at] != '{') {
        return std::string::npos;
    }
    // In "{12}" the first character after the digits is the brace at index 3, so 3 is returned.
    // "{}" and "{a}" stop right after the opening brace and give npos, which leaves them as
    // literal text.
    const std::size_t end = text.find_first_not_of("0123456789", at + 1);
    return end != std::string::npos && end > at + 1 && text[end] == '}' ? end : std::string::npos;
}

// The literal parts of a normalised string around its placeholders: "Level {0} of {1}" is "Level ", " of ", "".
std::vector<std::string> Pieces(const std::string& text) {
    // Starting with one empty piece makes n placeholders always give n + 1 pieces, so Matches can
    // tell a string without placeholders by its single piece. Adjacent placeholders leave an empty
    // piece between them.
    std::vector<std::string> pieces(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (const std::size_t end = PlaceholderEnd(text, at); end != std::string::npos) {
            pieces.emplace_back();
            at = end;
        } else {
            pieces.back().push_back(text[at]);
        }
    }
    return pieces;
}

// Whether a normalised label shows the string of these pieces: as the whole label, or somewhere inside it.
bool Matches(const std::vector<std::string>& pieces, bool whole, const std::string& shown) {
    // No pieces is the constructor's mark for a string that can never be matched.
    if (pieces.empty()) {
        return false;
    }
    if (pieces.size() == 1) {
        return whole ? shown == pieces.front() : shown.find(pieces.front()) != std::string::npos;
    }
    // The pieces must appear in order without overlapping, and `from` is where the last match
    // ended. For "Level 3 of 20" as a whole label, "Level " moves it to 6, " of " is found at 7
    // and moves it to 11, and the empty last piece fits at the end.
    std::size_t from = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        if (whole && i == 0) {
            if (!shown.starts_with(piece)) {
                return false;
            }
            from = piece.size();
        } else if (whole && i + 1 == pieces.size()) {
            // The size test keeps the last piece from reusing characters already matched: "a{0}a"
            // must not match the label "a", where `from` is 1 and two characters would be needed.
            return shown.size() >= from + piece.size() && shown.ends_with(piece);
        } else {
            const std::size_t found = shown.find(piece, from);
            if (found == std::string::npos) {
                return false;
            }
            from = found + piece.size();
        }
    }
    return true;
}

// Every string of the language's text files under the assets folder ("GameText/GameText-Fr.xml").
std::vector<ShownTexts::Entry> EntriesOf(const std::string& assetsDir, VTLanguageType language) {
    std::vector<ShownTexts::Entry> entries;
    const std::string suffix = "-" + VTLanguage::GetCode(language) + ".xml";
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code forms report trouble without throwing, so a missing folder simply gives no
    // entries.
    for (auto it = std::filesystem::recursive_directory_iterator(assetsDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().filename().string().ends_with(suffix)) {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no fixed order; sorting gives Unseen() the same order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        pugi::xml_document document;
        if (!document.load_file(path.c_str())) {
            continue;
        }
        for (const pugi::xml_node& child : document.document_element().children("string")) {
            entries.push_back({path.parent_path().filename().string(), child.attribute("key").as_string(),
                               TextFilesCheck::TextOf(child)});
        }
    }
    return entries;
}

}  // namespace

// A space is only remembered when met and written before the next kept character, which drops it
// at both ends and folds runs into one. " #Play# <b>now</b> " becomes "Play now".
std::string NormalisedText(const std::string& text) {
    std::string out;
    bool space = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '<') {
            // A "<" with no ">" after it is not markup and is kept as an ordinary character.
            if (const std::size_t end = text.find('>', at); end != std::string::npos) {
                at = end;
                continue;
            }
        }
        if (c == '#') {
            continue;
        }
        const bool escapedBreak = c == '\\' && at + 1 < text.size() && text[at + 1] == 'n';
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || escapedBreak) {
            at += escapedBreak ? 1 : 0;
            space = !out.empty();
            continue;
        }
        if (space) {
            out.push_back(' ');
            space = false;
        }
        out.push_back(c);
    }
    return out;
}

ShownTexts::ShownTexts(VTLanguageType language, const std::string& assetsDir)
    : ShownTexts(EntriesOf(assetsDir, language)) {}

ShownTexts::ShownTexts(std::vector<Entry> entries) {
    _strings.reserve(entries.size());
    for (Entry& entry : entries) {
        Pattern pattern;
        pattern.pieces = Pieces(NormalisedText(entry.text));
        // Counts bytes of literal text, placeholders excluded: "Level {0}" has 6, below the limit
        // of 12, so it must be the whole label. Accented letters take more than one byte in UTF-8.
        std::size_t own = 0;
        for (const std::string& piece : pattern.pieces) {
            own += piece.size();
        }
        pattern.whole = own < kPartMinLength;
        if (own == 0) {
            // A string of placeholders alone cannot be told from what the code puts in it.
            pattern.pieces.clear();
        }
        // Moved only now, because the pieces above were cut from the entry's text.
        pattern.entry = std::move(entry);
        _strings.push_back(std::move(pattern));
    }
}

// One label can mark several strings, such as the same words under two keys, so the loop does not
// stop at the first match.
void ShownTexts::Look(const std::string& shown) {
    const std::string text = NormalisedText(shown);
    if (text.empty()) {
        return;
    }
    for (Pattern& pattern : _strings) {
        if (!pattern.seen && Matches(pattern.pieces, pattern.whole, text)) {
            pattern.seen = true;
        }
    }
}

// An object can own several draw items, and its text is matched once. The insertion is the last
// test in the condition, so a faint item skipped earlier does not use up its object.
void ShownTexts::Look(World& world) {
    std::set<const Object*> seen;
    for (const DrawItem& item : world.Order().Items()) {
        const auto* label = dynamic_cast<const Label*>(item.graphic);
        if (label == nullptr || item.alpha < kMinAlpha || label->Color().a < kMinAlpha || label->Text().empty() ||
            !seen.insert(&label->GetObject()).second) {
            continue;
        }
        Look(label->Text());
    }
}

std::vector<ShownTexts::Entry> ShownTexts::Unseen() const {
    std::vector<Entry> unseen;
    for (const Pattern& pattern : _strings) {
        if (!pattern.seen) {
            unseen.push_back(pattern.entry);
        }
    }
    return unseen;
}

}  // namespace lb::dev
