// Checks of the packaged files themselves: every atlas loads and its nine-slice borders fit its frames,
// every picture decodes, every file that is JSON parses.

#include <nlohmann/json.hpp>
#include "engine/core/SourceTree.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// Loads or looks up the packaged files by kind and reports what is broken through Diagnostics.
// Three of the checks walk the full asset list, filter it by file ending and raise the context's
// file count for what they examine. The fourth walks the source tree instead and asks whether each
// atlas folder has a baked counterpart. The registrars at the end make each function runnable by
// name, and the checks share nothing but the context.
void CheckAtlases(CheckContext& context) {
    auto& atlases = context.assets.Atlases();
    for (const auto& address : context.assets.List("")) {
        if (!address.ends_with(".atlas.json")) {
            continue;
        }
        ++context.files;
        // The 11 characters cut off are ".atlas.json", so "ui/shop.atlas.json" becomes
        // "ui/shop.png", the name the atlas is loaded under.
        std::string atlas = address.substr(0, address.size() - 11) + ".png";
        if (!atlases.Load(atlas)) {
            continue;
        }
        for (const auto& frame : atlases.Frames(atlas)) {
            const auto& b = frame->border;
            auto size = frame->Size();
            // Borders may use up the whole sprite but no more: on a width of 64, 30 + 34 passes
            // and 30 + 40 is reported.
            if (b.left + b.right > size.x || b.bottom + b.top > size.y) {
                Diagnostics::Report(ProblemKind::BadContent, address,
                                    "the borders of sprite '" + frame->name + "' are wider than the sprite");
            }
        }
        // Comes after the loop because the frames belong to the loaded atlas, and keeps the walk
        // from piling up atlases.
        atlases.Unload(atlas);
    }
}

// Every atlas folder of the sources has its baked atlas, so a stale or skipped bake cannot pass unseen.
void CheckBaked(CheckContext& context) {
    auto source = std::filesystem::path(::lb::SourceTreeDir()) / "assets";
    // With the error code passed in, a folder that cannot be read ends the loop instead of
    // throwing.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(source, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!it->is_directory(ec) || !name.ends_with(".atlas") || name[0] == '_') {
            continue;
        }
        std::string atlas = it->path().lexically_relative(source).generic_string();
        // Drops the 6 characters of ".atlas": the folder "ui/shop.atlas" is looked up as
        // "ui/shop.png".
        atlas.resize(atlas.size() - 6);
        atlas += ".png";
        if (!context.assets.Exists(AtlasIndexAddress(atlas))) {
            Diagnostics::Report(ProblemKind::MissingAsset, it->path().string(),
                                "atlas " + atlas + " is not baked (build the assets target)");
        }
    }
}

void CheckPictures(CheckContext& context) {
    for (const auto& address : context.assets.List("")) {
        if (!address.ends_with(".bytes") && !address.ends_with(".webp")) {
            continue;
        }
        ++context.files;
        context.assets.LoadTexture(address);
    }
}

void CheckJson(CheckContext& context) {
    for (const auto& address : context.assets.List("")) {
        if (!address.ends_with(".json") || address.find("/.") != std::string::npos || address[0] == '.') {
            continue;
        }
        ++context.files;
        auto text = context.assets.LoadText(address);
        if (!text) {
            continue;
        }
        // Some game files keep their own text format under a .json name; those are their owners' to check.
        auto first = text->find_first_not_of(" \t\r\n\xef\xbb\xbf");
        // A file of nothing but blanks has no first character, goes on to the parser and is
        // reported as malformed.
        if (first != std::string::npos && (*text)[first] != '{' && (*text)[first] != '[') {
            continue;
        }
        try {
            auto parsed = nlohmann::json::parse(*text);
            (void)parsed;
        } catch (const nlohmann::json::parse_error& e) {
            auto at = std::min<std::size_t>(e.byte, text->size());
            int line = 1 + static_cast<int>(std::count(text->begin(), text->begin() + static_cast<long>(at), '\n'));
            Diagnostics::Report(ProblemKind::BadContent, address + ":" + std::to_string(line), "malformed JSON");
        }
    }
}

const CheckRegistrar kAtlases("atlases", CheckAtlases);
const CheckRegistrar kPictures("pictures", CheckPictures);
const CheckRegistrar kBaked("baked", CheckBaked);
const CheckRegistrar kJson("json", CheckJson);

}  // namespace
}  // namespace lb::dev
