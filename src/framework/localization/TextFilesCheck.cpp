/*
 * Checks the localized text files against their English versions and collects what it finds as a
 * list of problems instead of stopping at the first. Run gathers the file names from the tags and
 * the per-room plot folders, reads the English file of each, and then compares the file of every
 * other default language with it key by key. Read parses one file into a key-to-text map, and
 * small helpers extract the placeholders and highlight marks that a translation has to keep.
 */
#include "framework/localization/TextFilesCheck.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>

#include "engine/assets/Assets.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/text/CommonUtil.h"

namespace lb {

namespace {

// While ok is false the map is empty because the file could not be parsed or has the wrong root,
// not because it holds no strings.
struct ReadFile {
    bool ok = false;
    std::map<std::string, std::string> strings;
};

ReadFile Read(const Assets& assets, const std::string& address, std::vector<Problem>& problems) {
    ReadFile file;
    const auto path = assets.PathOf(address);
    pugi::xml_document document;
    // A default-constructed parse result counts as a failure, so an address without a path takes
    // the same branch as a broken document.
    const pugi::xml_parse_result result = path ? document.load_file(path->c_str()) : pugi::xml_parse_result();
    if (!path || !result) {
        problems.push_back({ProblemKind::BadContent, address, path ? result.description() : "cannot be read"});
        return file;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "strings") {
        problems.push_back({ProblemKind::BadContent, address, "the root element is not \"strings\""});
        return file;
    }
    for (const pugi::xml_node& child : root.children("string")) {
        const std::string key = child.attribute("key").value();
        if (key.empty()) {
            problems.push_back({ProblemKind::BadContent, address, "a string without a key"});
            continue;
        }
        const std::string text = TextFilesCheck::TextOf(child);
        std::string shown = text;
        // The filter changes its argument, so it runs on a copy; any difference from the original
        // means that characters were removed. The unfiltered text is what gets stored.
        CommonUtil::FilterEmoji(shown);
        if (shown != text) {
            problems.push_back(
                {ProblemKind::BadContent, address, "\"" + key + "\" holds characters the fonts cannot show"});
        }
        // emplace does not overwrite, so the first text of a repeated key is the one compared
        // later.
        if (!file.strings.emplace(key, text).second) {
            problems.push_back({ProblemKind::BadContent, address, "key \"" + key + "\" twice"});
        }
    }
    // Problems with single strings do not clear this flag; the remaining keys are still worth
    // comparing.
    file.ok = true;
    return file;
}

// The format placeholders of a text ("{0}", "{1}" ...), sorted, each as often as it occurs.
std::vector<std::string> Placeholders(const std::string& text) {
    // Sorting lets a translation reorder its placeholders: "{1} of {0}" and "{0}: {1}" both give
    // {0}, {1}. Repeats are kept, so using {0} twice differs from using it once.
    std::vector<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t close = open + 1;
        while (close < text.size() && text[close] >= '0' && text[close] <= '9') {
            ++close;
        }
        // At least one digit and a closing brace directly after the digits are required; "{}" and
        // "{name}" are not counted.
        if (close > open + 1 && close < text.size() && text[close] == '}') {
            found.push_back(text.substr(open, close - open + 1));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Highlight marks come in pairs around the highlighted words ("#coins#"); the words are translated, their
// number stays.
std::size_t HighlightMarks(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '#'));
}

// The story's texts live in a file per room beside the shared one: "PlotText/PlotText_<room>/...".
std::vector<std::string> RoomPlotFiles(const Assets& assets) {
    std::vector<std::string> files;
    // Only the English files are collected, so each room's text is listed once and a room that
    // lacks a translation is still checked.
    const std::string suffix = VTLocalizedFile::GetSuffix(VTLanguageType::English) + ".xml";
    for (const std::string& address : assets.List("PlotText")) {
        const std::size_t slash = address.rfind('/');
        // At least two slashes are needed, meaning a file in a subfolder; an address with a single
        // slash lies directly in the plot folder and is skipped.
        if (slash == std::string::npos || address.find('/') == slash || !address.ends_with(suffix)) {
            continue;
        }
        // The language suffix is cut off again because Run derives the address for each language
        // from the plain name.
        files.push_back(address.substr(0, address.size() - suffix.size()) + ".xml");
    }
    std::sort(files.begin(), files.end());
    // unique removes only neighbouring duplicates, so it relies on the sort before it.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

}  // namespace

// Joins the text in document order, descending into nested elements and dropping their tags:
// "a<b>c</b>d" gives "acd". Comments and other node types add nothing.
std::string TextFilesCheck::TextOf(const pugi::xml_node& node) {
    std::string out;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            out += TextOf(child);
        }
    }
    return out;
}

std::vector<std::string> TextFilesCheck::AllFiles() {
    std::vector<std::string> files = {VTLocalizedString::DefaultLocalizedFileName};
    for (const LocalizedFileTag tag : LocalizedConstant::AllFileTags()) {
        files.push_back(LocalizedConstant::GetLocalizedFile(tag));
    }
    return files;
}

TextFilesCheck::Result TextFilesCheck::Run(const Assets& assets) {
    Result result;
    std::vector<std::string> files = AllFiles();
    for (std::string& plot : RoomPlotFiles(assets)) {
        files.push_back(std::move(plot));
    }
    for (const std::string& name : files) {
        const std::string englishAddress = VTLocalizedFile::GetLocalizedFile(name, VTLanguageType::English);
        if (!assets.Exists(englishAddress)) {
            result.problems.push_back({ProblemKind::MissingAsset, englishAddress, "no English text file"});
            // Without an English file there is nothing to compare with, so the other languages of
            // this name are skipped too.
            continue;
        }
        // Counts files that exist, including those that then fail to parse.
        ++result.files;
        const ReadFile english = Read(assets, englishAddress, result.problems);
        for (const auto& [key, text] : english.strings) {
            if (text.empty()) {
                result.problems.push_back({ProblemKind::MissingText, englishAddress, "empty text for \"" + key + "\""});
            } else if (HighlightMarks(text) % 2 != 0) {
                result.problems.push_back(
                    {ProblemKind::BadContent, englishAddress, "an unpaired highlight mark # in \"" + key + "\""});
            }
        }
        for (const VTLanguageType language : VTLanguage::DefaultSupportLanguages()) {
            if (language == VTLanguageType::English) {
                continue;
            }
            const std::string address = VTLocalizedFile::GetLocalizedFile(name, language);
            // Every file speaks every language: a missing one would show the English file in its place.
            if (!assets.Exists(address)) {
                result.problems.push_back({ProblemKind::MissingAsset, address, "no translation"});
                continue;
            }
            ++result.files;
            const ReadFile translated = Read(assets, address, result.problems);
            // A file that failed to parse has already been reported; comparing its empty map would
            // add a false problem for every key.
            if (!english.ok || !translated.ok) {
                continue;
            }
            // Lookups never fall back per key, so a missing key would show on screen.
            for (const auto& [key, text] : english.strings) {
                const auto found = translated.strings.find(key);
                if (found == translated.strings.end()) {
                    result.problems.push_back({ProblemKind::MissingText, address, "lacks key \"" + key + "\""});
                } else if (found->second.empty()) {
                    result.problems.push_back({ProblemKind::MissingText, address, "empty text for \"" + key + "\""});
                } else {
                    // Compared only when the translation has text, so an empty one is reported
                    // once and not also for its missing placeholders and marks.
                    if (Placeholders(text) != Placeholders(found->second)) {
                        result.problems.push_back(
                            {ProblemKind::BadContent, address, "placeholders differ from English in \"" + key + "\""});
                    }
                    if (HighlightMarks(text) != HighlightMarks(found->second)) {
                        result.problems.push_back({ProblemKind::BadContent, address,
                                                   "highlight marks # differ from English in \"" + key + "\""});
                    }
                }
            }
            // The reverse pass finds keys that exist only in the translation, which the loop over
            // the English keys cannot see.
            for (const auto& [key, text] : translated.strings) {
                if (!english.strings.contains(key)) {
                    result.problems.push_back({ProblemKind::BadContent, address, "key \"" + key + "\" not in English"});
                }
            }
        }
    }
    return result;
}

}  // namespace lb
