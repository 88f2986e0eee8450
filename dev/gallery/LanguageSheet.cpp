// Gallery entry "languages": the common texts of every language file on one screen, shaped and drawn by the
// game's own text renderer, so a missing glyph, a wrong direction or a broken script shows at once.

#include <pugixml.hpp>

#include <map>

#include "app/Host.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/text/TextDraw.h"
#include "engine/text/TextShaper.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLanguage.h"
#include "platform/ScreenState.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// Draws one line of common texts for each language file and saves the sheet as a single picture.
// ReadLines turns the XML files into code and text pairs, and DrawLanguages sizes a headless host
// to fit them, attaches a SheetApp, steps it once and captures the pixels. SheetApp shapes the
// lines on its first frame and adds them to the draw list on each frame. The host has to exist
// first, because the app shapes through the host's text service.
constexpr const char* kFolder = "CommonText";
constexpr const char* kKeys[] = {"Common.Play", "Common.Loading", "Common.Level", "Common.Continue", "Common.Close"};
constexpr float kLineHeight = 56.0f;
constexpr float kTextSize = 36.0f;
constexpr float kCodeWidth = 110.0f;
constexpr float kTextWidth = 1740.0f;
constexpr int kLastLanguage = 25;  // the language numbers run from 1

// The game language of a file code; None for a code the game does not know.
VTLanguageType LanguageOfCode(const std::string& code) {
    // The spelling has to match exactly, capitals included. A line with an unknown code is still
    // drawn, with the face and size given for None.
    for (int value = 1; value <= kLastLanguage; ++value) {
        if (VTLanguage::GetCode(static_cast<VTLanguageType>(value)) == code) {
            return static_cast<VTLanguageType>(value);
        }
    }
    return VTLanguageType::None;
}

struct Line {
    std::string code;
    std::string text;
};

// Holds the host by plain pointer without owning it; the host is handed the app in Attach.
class SheetApp final : public HostApp {
  public:
    SheetApp(Host& host, std::vector<Line> lines) : _host(&host), _lines(std::move(lines)) {}

    void Frame(double realSeconds, DrawList& list) override {
        list.clearColor = {1.0f, 0.98f, 0.94f, 1.0f};
        // Shaping happens once, as the lines never change; further frames reuse the layouts.
        if (_layouts.empty()) {
            for (const auto& line : _lines) {
                TextStyle code;
                code.size = kTextSize;
                code.box = {kCodeWidth, kLineHeight};
                code.anchor = TextAnchor::MiddleLeft;
                code.color = {0.09f, 0.37f, 0.72f, 1.0f};
                // Starts as a copy, so the left-middle anchor carries over; font, size, box and
                // colour are replaced below.
                TextStyle text = code;
                // Each line in its language's face, as the game shows it.
                const VTLanguageType language = LanguageOfCode(line.code);
                const LocalizedConstant::FontFace face = LocalizedConstant::GetLocalizedFontFace(language);
                text.language = VTLanguage::GetLanguageTag(language);
                text.font = face.family;
                text.bold = face.bold;
                // At the size the game gives the language: a face with small letters (Thai) is drawn larger.
                text.size =
                    static_cast<float>(LocalizedConstant::GetLocalizedFontSize(language, static_cast<int>(kTextSize)));
                text.box = {kTextWidth, kLineHeight};
                text.color = {0.48f, 0.29f, 0.13f, 1.0f};
                // The pair is added empty and filled in place, code first and text second, in the
                // order of the lines.
                _layouts.emplace_back();
                _host->Services().text->Shape(line.code, code, 1.0f, _layouts.back().first);
                _host->Services().text->Shape(line.text, text, 1.0f, _layouts.back().second);
            }
        }
        for (std::size_t i = 0; i < _layouts.size(); ++i) {
            float y = 40.0f + kLineHeight * static_cast<float>(i) + kLineHeight / 2;
            TextDrawParams params;
            // Layouts are centred on their box, so each is placed by its box's centre.
            params.toScreen = glm::mat3(1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 40.0f + kCodeWidth / 2, y, 1.0f);
            AppendText(_layouts[i].first, params, list);
            params.toScreen =
                glm::mat3(1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 40.0f + kCodeWidth + kTextWidth / 2, y, 1.0f);
            AppendText(_layouts[i].second, params, list);
        }
    }

  private:
    Host* _host;
    std::vector<Line> _lines;
    std::vector<std::pair<TextLayout, TextLayout>> _layouts;
};

std::vector<Line> ReadLines(Assets& assets) {
    std::vector<Line> lines;
    for (const auto& address : assets.List(kFolder)) {
        auto dash = address.rfind('-');
        auto dot = address.rfind(".xml");
        // Also guards the length taken below: with the dot before the dash, the unsigned
        // subtraction would wrap round. An address ending in "-Fr.xml" gives the code "Fr".
        if (dash == std::string::npos || dot == std::string::npos || dot < dash) {
            continue;
        }
        auto text = assets.LoadText(address);
        pugi::xml_document doc;
        // A file that cannot be read is reported and skipped, so the other languages still get
        // their lines.
        if (!text || !doc.load_string(text->c_str())) {
            Diagnostics::Report(ProblemKind::BadContent, address, "unreadable text file");
            continue;
        }
        std::map<std::string, std::string> strings;
        // A repeated key keeps its last text. Without a "strings" root the loop does not run, and
        // every key then shows as missing.
        for (auto node : doc.child("strings").children("string")) {
            strings[node.attribute("key").value()] = node.text().get();
        }
        Line line{address.substr(dash + 1, dot - dash - 1), {}};
        for (const char* key : kKeys) {
            // A missing key shows as its own name in angle brackets, such as "<Common.Play>", so
            // the gap is visible on the sheet.
            std::string value = strings.count(key) ? strings[key] : std::string("<") + key + ">";
            // Puts a sample number in the first placeholder: "Level {0}" becomes "Level 12".
            if (auto at = value.find("{0}"); at != std::string::npos) {
                value.replace(at, 3, "12");
            }
            line.text += (line.text.empty() ? "" : "  \xC2\xB7  ") + value;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void DrawLanguages(GalleryContext& context) {
    auto lines = ReadLines(context.assets);
    if (lines.empty()) {
        return;  // no text files yet
    }
    HostOptions options;
    options.headless = true;
    options.pixels = true;
    // The height follows the number of lines, with 40 free above and below: 25 lines give 80 + 25
    // * 56 = 1480. It must be read before the lines are moved into the app.
    options.platform.screen = {1920.0f, 80.0f + kLineHeight * static_cast<float>(lines.size())};
    std::string error;
    auto host = Host::Create(options, &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery languages", error);
        return;
    }
    host->Attach(std::make_unique<SheetApp>(*host, std::move(lines)));
    // One step is enough, since the first frame both shapes and draws.
    host->Step(1.0 / 60.0);
    auto pixels = host->Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery languages", "no offscreen drawing surface on this machine");
        return;
    }
    context.save("common_texts", Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

const GalleryRegistrar kLanguages("languages", DrawLanguages);

}  // namespace
}  // namespace lb::dev
