// `loftbook-dev gallery DIR`: every registered gallery entry draws its pictures into DIR/<entry>/.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/SourceTree.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/World.h"
#include "framework/localization/VTLanguage.h"
#include "gallery/EnglishCheck.h"
#include "gallery/LayoutCheck.h"
#include "gallery/SceneHost.h"
#include "gallery/ScreenNames.h"
#include "gallery/ShownTexts.h"
#include "tool/Languages.h"
#include "tool/Options.h"
#include "tool/Registry.h"
#include "tool/ToolAssets.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

// Whether a name matches a pattern in which "*" stands for any run of characters.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
    // The text before the first star must match literally, then the rest of the pattern is tried
    // against every later tail of the name. "room_4_*_mixed" against "room_4_12_mixed": the star
    // stands at 7, the tails "12_mixed" and "2_mixed" fail, and "_mixed" from 9 matches.
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) {
        return pattern == name;
    }
    // A name shorter than the literal part fails here, so the loop below starts within the name
    // and its substr cannot throw.
    if (name.substr(0, star) != pattern.substr(0, star)) {
        return false;
    }
    const std::string_view rest = pattern.substr(star + 1);
    // The end of the name counts as a position too, so a star may stand for nothing: "popup_*"
    // accepts "popup_".
    for (std::size_t from = star; from <= name.size(); ++from) {
        if (MatchesPattern(rest, name.substr(from))) {
            return true;
        }
    }
    return false;
}

// Parses the options, runs the chosen entries one after another with a save callback that writes
// and checks each picture, then prints the totals. Returns 2 for a bad screen size or language, 1
// when a problem was reported or no picture came out, and 0 otherwise.
int RunGallery(std::vector<std::string> args) {
    CLI::App app("Draws every scene, popup and element, and contact sheets of the art", "loftbook-dev gallery");
    std::string dir, screen = "1920x1080", language = "En";
    std::vector<std::string> only, skip;
    bool checkOnly = false;
    app.add_option("DIR", dir, "where the pictures go")->required();
    app.add_option("--screen", screen, "screen size WxH")->capture_default_str();
    app.add_option("--language", language, "language code (En, Fr, Zh ...)")->capture_default_str();
    app.add_option("--only", only, "draw just these entries, or one picture of an entry as ENTRY/NAME");
    app.add_option("--skip", skip, "leave these entries out");
    app.add_flag("--check", checkOnly, "check the layout only: rasterise just the frames read back, write nothing");
    bool once = false, noTexts = false, noEnglish = false;
    std::string unseenTexts;
    app.add_option("--unseen-texts", unseenTexts,
                   "write to this file the strings of the language's text files that no picture of the run showed, "
                   "a line each: file, key and text");
    app.add_flag("--no-english", noEnglish,
                 "in a language other than English, a shown text with an English word in it is a problem (names of "
                 "the game's own making, listed in dev/gallery/own-names.txt, aside)");
    app.add_flag("--no-texts", noTexts,
                 "a picture that shows a text is a problem: for entries checked in one language only, which must show "
                 "none");
    app.add_flag("--once", once,
                 "each screen once: of an entry's pictures whose names differ only in their numbers, just the first");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    int w = 0, h = 0;
    if (std::sscanf(screen.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "gallery: --screen wants WxH, not '%s'\n", screen.c_str());
        return 2;
    }
    // Language codes are capitalised ("Ru"); "ru" or "RU" mean the same. A code no offered language has would
    // draw every picture in English without a word.
    const auto chosen = OfferedLanguageOfCode(language);
    if (!chosen) {
        std::fprintf(stderr, "gallery: --language wants the code of an offered language (En, Fr, Zht ...), not '%s'\n",
                     language.c_str());
        return 2;
    }
    // From here on the code has the language table's own spelling, which is what the entries and
    // the problem reports get.
    language = VTLanguage::GetCode(*chosen);
    // Set before any entry runs. A check sets the interval to 1073741824, a count no run comes
    // near, while a normal run draws at every step.
    SceneDrawEvery() = checkOnly ? 1 << 30 : 1;
    ToolAssets tool;
    int pictures = 0, layout = 0, texts = 0, english = 0;
    const std::filesystem::path source(SourceTreeDir());
    // The two optional checkers exist only when their option was given, so testing them later also
    // tests the option.
    std::optional<EnglishCheck> englishCheck;
    if (noEnglish) {
        englishCheck.emplace(*chosen, (source / "assets").string(), (source / "dev/gallery/own-names.txt").string());
    }
    std::optional<ShownTexts> shownTexts;
    if (!unseenTexts.empty()) {
        shownTexts.emplace(*chosen, (source / "assets").string());
    }
    auto entries = GalleryEntries();
    Progress progress("gallery", entries.size());
    // "lobby" asks for the whole entry, "lobby/settings" for one of its pictures.
    auto picturesOf = [&only](const std::string& entry) {
        // The result has three meanings: no value is the whole entry, an empty list is an entry
        // nobody asked for, and a filled list holds the wanted picture names or patterns.
        std::vector<std::string> names;
        bool whole = only.empty();
        for (const auto& item : only) {
            if (item == entry) {
                // The length test keeps the index valid, and the slash keeps "kitchen/sink" from
                // counting as a picture of "kit".
                whole = true;
            } else if (item.size() > entry.size() && item.starts_with(entry) && item[entry.size()] == '/') {
                names.push_back(item.substr(entry.size() + 1));
            }
        }
        // The whole entry wins when both it and one of its pictures are asked for.
        return whole ? std::optional<std::vector<std::string>>() : std::optional(names);
    };
    for (const auto* entry : entries) {
        auto names = picturesOf(entry->name);
        // Skipping compares whole entry names and beats --only when both name an entry.
        if ((names && names->empty()) || std::find(skip.begin(), skip.end(), entry->name) != skip.end()) {
            continue;
        }
        GalleryContext context{tool.Get(), language, w, h, nullptr, nullptr};
        if (names) {
            // A "*" in a name stands for any run of characters ("rooms/room_4_*_mixed").
            context.wants = [names = *names](const std::string& name) {
                return std::any_of(names.begin(), names.end(),
                                   [&name](const std::string& wanted) { return MatchesPattern(wanted, name); });
            };
        }
        if (once) {
            // The first picture asked for of each screen; an entry may ask again for a picture it is drawing.
            context.wants = [asked = std::move(context.wants),
                             first = std::make_shared<std::map<std::string, std::string>>()](const std::string& name) {
                // The earlier filter goes first: a picture nobody asked for must not take its
                // screen's single place.
                if (asked && !asked(name)) {
                    return false;
                }
                // emplace leaves an existing record alone. If "room_1" and "room_2" share a
                // screen, "room_1" is stored, "room_2" is refused, and asking for "room_1" again
                // still succeeds.
                const auto [at, fresh] = first->emplace(ScreenOf(name), name);
                return fresh || at->second == name;
            };
        }
        // Captures the loop's variables by reference, so an entry may call it only during its run.
        // Pictures the filter refuses are dropped here too, for entries that do not ask first.
        context.save = [&](const std::string& name, const Image& image) {
            if (!context.Wants(name)) {
                return;
            }
            auto path = std::filesystem::path(dir) / entry->name / (name + ".png");
            std::string error;
            // In a check the second half stops at checkOnly, so nothing is encoded or written, but
            // an empty picture is still reported. A failed picture returns before it is counted or
            // its texts are looked at.
            if (image.Empty() || (!checkOnly && !WriteFileAtomically(path.string(), EncodePng(image), &error))) {
                Diagnostics::Report(ProblemKind::Logic, path.string(), image.Empty() ? "empty picture" : error);
                return;
            }
            ++pictures;
            // The scene that drew the picture is still up: look at its texts and boxes as they stood.
            if (World* world = World::InstanceOrNull()) {
                // Must start at zero: CheckLayout adds to the number it is given, and the value is
                // wanted for this picture alone.
                int shown = 0;
                for (const LayoutFinding& finding : CheckLayout(*world, static_cast<float>(h), &shown)) {
                    Diagnostics::Report(ProblemKind::BadContent,
                                        std::string(entry->name) + "/" + name + " [" + language + "] " + finding.where,
                                        finding.what);
                    ++layout;
                }
                texts += shown;
                if (shownTexts) {
                    shownTexts->Look(*world);
                }
                if (englishCheck) {
                    for (const LayoutFinding& finding : englishCheck->Check(*world)) {
                        Diagnostics::Report(
                            ProblemKind::MissingText,
                            std::string(entry->name) + "/" + name + " [" + language + "] " + finding.where,
                            finding.what);
                        ++english;
                    }
                }
                if (noTexts && shown > 0) {
                    Diagnostics::Report(ProblemKind::BadContent, std::string(entry->name) + "/" + name,
                                        "shows " + std::to_string(shown) +
                                            " texts: its layout wants checking in every language, not in one");
                }
            }
        };
        entry->run(context);
        progress.Step(entry->name);
    }
    // Comes after the entry loop, since a string is unseen only once every picture has been looked
    // at.
    int unseen = 0;
    if (shownTexts) {
        std::ofstream out(unseenTexts);
        for (const ShownTexts::Entry& entry : shownTexts->Unseen()) {
            out << entry.file << '\t' << entry.key << '\t' << NormalisedText(entry.text) << '\n';
            ++unseen;
        }
        // A stream that failed to open stays failed through the writes, so this one test covers
        // that case as well.
        if (!out) {
            Diagnostics::Report(ProblemKind::Logic, unseenTexts, "the list of unseen texts could not be written");
        }
        // Goes to the error stream, which leaves the pictures= line as the last line of standard
        // output.
        std::fprintf(stderr, "gallery: %d of %zu strings shown by no picture, listed in %s\n", unseen,
                     shownTexts->Count(), unseenTexts.c_str());
    }
    if (englishCheck) {
        std::printf("pictures=%d texts=%d layout=%d english=%d problems=%d\n", pictures, texts, layout, english,
                    tool.Problems());
    } else {
        std::printf("pictures=%d texts=%d layout=%d problems=%d\n", pictures, texts, layout, tool.Problems());
    }
    // A run without pictures fails even if no problem was reported, so a mistyped --only cannot
    // pass for a good check.
    return tool.Problems() == 0 && pictures > 0 ? 0 : 1;
}

const CommandRegistrar kGallery("gallery",
                                "draw every scene, popup and element (last line: pictures= texts= layout= problems=)",
                                RunGallery);

}  // namespace
}  // namespace lb::dev
