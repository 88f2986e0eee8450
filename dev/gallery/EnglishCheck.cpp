/*
 * Splits texts into words of Latin letters and looks them up, lower-cased, in two word sets: the
 * language's own words and the English ones. The constructor fills both sets, from the text files
 * and the names list or from lists handed in, and they do not change afterwards. Check then walks
 * the items of the world's draw order, so a frame has to be drawn first, and passes each visible
 * label's text to EnglishWordsOf. LatinWords and Lowered serve both the filling and the checking,
 * which is what makes the two sides comparable.
 */
#include "gallery/EnglishCheck.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/scene/DrawOrder.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "framework/localization/TextFilesCheck.h"

namespace lb::dev {
namespace {

// Anything fainter than this counts as not shown. The draw item's alpha and the label's own colour
// alpha are each held against it separately, not multiplied.
constexpr float kMinAlpha = 0.05f;

// One code point of UTF-8 at `at`, which moves past it; a broken byte stands for itself.
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // for ASCII. The top bits of the lead byte then tell how many bytes the character takes.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    // `at` moves by at least one byte on every path, here even when the text ends in the middle of
    // a character, so loops over a text always come to an end. The caller must pass `at` inside
    // the text.
    if (length == 1 || at + length > text.size()) {
        ++at;
        return lead;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. Each further byte adds six bits. For "é", bytes C3 A9, the lead gives 3, and 3 <<
    // 6 | 0x29 is 0xE9.
    char32_t point = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    at += length;
    return point;
}

// The signs 0xD7 (multiplication) and 0xF7 (division) sit among the accented letters and are left
// out. The combining accents 0x300 to 0x36F count as letters, so that a letter written as base
// plus accent does not break its word in two.
bool IsLatinLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x1E00 && c <= 0x1EFF);
}

// The reverse of NextCodePoint: 0xE9 is written as the bytes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// In both ranges the small letter lies 0x20 above the capital, so 0xC9 (É) becomes 0xE9 (é). 0xD7
// is kept out because it would turn into the division sign. Letters from 0x100 up come back
// unchanged.
char32_t Lower(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    return c;
}

std::string Lowered(const std::string& word) {
    std::string out;
    for (std::size_t at = 0; at < word.size();) {
        AppendUtf8(out, Lower(NextCodePoint(word, at)));
    }
    return out;
}

// The texts of one XML text file, each string's characters joined.
void ReadTexts(const std::filesystem::path& path, std::vector<std::string>& into) {
    pugi::xml_document document;
    // A file that cannot be parsed adds no texts and raises no error.
    if (!document.load_file(path.c_str())) {
        return;
    }
    for (const pugi::xml_node& child : document.document_element().children("string")) {
        into.push_back(TextFilesCheck::TextOf(child));
    }
}

// The texts of every text file of a language under the assets folder ("...-Fr.xml").
std::vector<std::string> TextsOf(const std::string& assetsDir, VTLanguageType language) {
    std::vector<std::string> texts;
    const std::string suffix = "-" + VTLanguage::GetCode(language) + ".xml";
    std::error_code ec;
    // The error_code forms keep the walk from throwing: a missing folder gives an empty list, and
    // an error in stepping on ends the walk with the texts read so far.
    for (auto it = std::filesystem::recursive_directory_iterator(assetsDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().filename().string().ends_with(suffix)) {
            ReadTexts(it->path(), texts);
        }
    }
    return texts;
}

// The names of the list file: one a line, "#" to the end of the line a comment, spaces around a name ignored.
std::vector<std::string> ReadNames(const std::string& path) {
    std::vector<std::string> names;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // The comment is cut before the spaces are trimmed, so the blanks in front of "#" go too.
        // Without a "#", find gives npos and substr keeps the whole line. The "\r" in the trim
        // sets covers files with Windows line ends.
        line = line.substr(0, line.find('#'));
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        names.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
    }
    return names;
}

// Decides how strict the check is: for the languages listed here any unknown Latin word is
// reported, for all others just a word known from the English texts.
bool WrittenInLatinLetters(VTLanguageType language) {
    switch (language) {
        case VTLanguageType::Russian:
        case VTLanguageType::Ukrainian:
        case VTLanguageType::Japanese:
        case VTLanguageType::Korean:
        case VTLanguageType::SimpleChinese:
        case VTLanguageType::TraditionalChinese:
        case VTLanguageType::Thai:
        case VTLanguageType::Arabic:
            return false;
        default:
            return true;
    }
}

}  // namespace

std::vector<std::string> LatinWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    std::size_t letters = 0;
    // Ends the current word. Words of one letter are dropped, so "Don't" gives "Don" and the "t"
    // is lost. The count is of code points, because "é" alone is already two bytes long.
    const auto close = [&] {
        if (letters >= 2) {
            words.push_back(word);
        }
        word.clear();
        letters = 0;
    };
    for (std::size_t at = 0; at < text.size();) {
        // Colour markup, as written and as a right-to-left text carries it turned (">color=#...<").
        if (text[at] == '<' || text[at] == '>') {
            const char closing = text[at] == '<' ? '>' : '<';
            const std::size_t end = text.find(closing, at);
            // With no closing bracket the view has length 0, so the npos in `end` never enters the
            // result, and the test below fails.
            const std::string_view inside =
                std::string_view(text).substr(at + 1, end == std::string::npos ? 0 : end - at - 1);
            if (end != std::string::npos && (inside.starts_with("color") || inside.starts_with("/color"))) {
                close();
                at = end + 1;
                continue;
            }
        }
        // Any other tag is skipped whole as well. A "<" that is never closed falls through and is
        // read as an ordinary character that ends the word.
        if (text[at] == '<') {
            const std::size_t end = text.find('>', at);
            if (end != std::string::npos) {
                close();
                at = end + 1;
                continue;
            }
        }
        if (text[at] == '{') {
            const std::size_t end = text.find('}', at);
            // Skips braces that hold digits and nothing else: in "{12}" the first non-digit after
            // the brace is the closing one, at 3. "{}" and "{name}" do not match, so "name" is
            // still read as a word.
            if (end != std::string::npos && end > at + 1 && text.find_first_not_of("0123456789", at + 1) == end) {
                close();
                at = end + 1;
                continue;
            }
        }
        const char32_t c = NextCodePoint(text, at);
        if (IsLatinLetter(c)) {
            AppendUtf8(word, c);
            ++letters;
        } else {
            close();
        }
    }
    // Takes the word that runs up to the end of the text, which no other character has closed.
    close();
    return words;
}

// For English neither set of text files is read, since the check is off then.
EnglishCheck::EnglishCheck(VTLanguageType language, const std::string& assetsDir, const std::string& ownNames)
    : EnglishCheck(language,
                   language == VTLanguageType::English ? std::vector<std::string>() : TextsOf(assetsDir, language),
                   language == VTLanguageType::English ? std::vector<std::string>()
                                                       : TextsOf(assetsDir, VTLanguageType::English),
                   ReadNames(ownNames)) {}

// Texts of the language and own names share one set, because a word from either passes in the same
// way.
EnglishCheck::EnglishCheck(VTLanguageType language, const std::vector<std::string>& ownTexts,
                           const std::vector<std::string>& englishTexts, const std::vector<std::string>& ownNames)
    : _active(language != VTLanguageType::English && language != VTLanguageType::None),
      _latinScript(WrittenInLatinLetters(language)) {
    for (const std::string& text : ownTexts) {
        AddWords(text, _own);
    }
    for (const std::string& name : ownNames) {
        AddWords(name, _own);
    }
    for (const std::string& text : englishTexts) {
        AddWords(text, _english);
    }
}

void EnglishCheck::AddWords(const std::string& text, std::unordered_set<std::string>& into) const {
    for (const std::string& word : LatinWords(text)) {
        into.insert(Lowered(word));
    }
}

std::vector<std::string> EnglishCheck::EnglishWordsOf(const std::string& text) const {
    std::vector<std::string> found;
    if (!_active) {
        return found;
    }
    for (const std::string& word : LatinWords(text)) {
        const std::string lowered = Lowered(word);
        // The own words are asked first, so a word that both languages use passes. With "menu" in
        // both sets and "play" just in the English one, "Menu Play" in French gives "Play".
        if (_own.contains(lowered)) {
            continue;
        }
        if (!_latinScript || _english.contains(lowered)) {
            // The word goes out as it was written, and a repeated word is listed each time.
            found.push_back(word);
        }
    }
    return found;
}

std::vector<LayoutFinding> EnglishCheck::Check(World& world) const {
    std::vector<LayoutFinding> findings;
    if (!_active) {
        return findings;
    }
    std::set<const Object*> seen;
    for (const DrawItem& item : world.Order().Items()) {
        const auto* label = dynamic_cast<const Label*>(item.graphic);
        // The insert into `seen` stands last on purpose: an object is marked only when one of its
        // items is visible. A faint item that comes first therefore does not hide a later visible
        // one, while an object drawn in several items is reported once.
        if (label == nullptr || item.alpha < kMinAlpha || label->Color().a < kMinAlpha || label->Text().empty() ||
            !seen.insert(&label->GetObject()).second) {
            continue;
        }
        const std::vector<std::string> words = EnglishWordsOf(label->Text());
        if (words.empty()) {
            continue;
        }
        std::string list;
        for (const std::string& word : words) {
            list += (list.empty() ? "" : ", ") + word;
        }
        // Long texts are shortened for the report: above 60 bytes the first 57 stay and three dots
        // follow.
        std::string text = label->Text().size() > 60 ? label->Text().substr(0, 57) + "..." : label->Text();
        findings.push_back({label->GetObject().Path(), "\"" + text + "\" shows English: " + list});
    }
    return findings;
}

}  // namespace lb::dev
