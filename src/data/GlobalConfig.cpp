/*
 * Looks up the save key once, from the environment or from the first settings file found under the
 * asset roots, and keeps it for the rest of the run, aborting when there is none.
 */
#include "data/GlobalConfig.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DataFolders.h"

namespace lb {
namespace {

constexpr const char* kSaveSettings = "Configs/Game/SaveCfg.json";

}  // namespace

std::optional<std::string> FindSaveKey(const char* environment, const std::vector<std::filesystem::path>& assetRoots) {
    if (environment != nullptr && *environment != '\0') {
        return std::string(environment);
    }
    for (const std::filesystem::path& root : assetRoots) {
        std::ifstream in(root / kSaveSettings);
        if (!in) {
            continue;
        }
        // The false argument turns exceptions off, so malformed JSON comes back as a discarded
        // value, fails is_object and ends in nullopt.
        nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
        if (settings.is_object() && settings.contains("GameEncryptKey") && settings["GameEncryptKey"].is_string()) {
            std::string key = settings["GameEncryptKey"].get<std::string>();
            if (!key.empty()) {
                return key;
            }
        }
        return std::nullopt;  // the first file found decides: a broken setting is not passed over for another
    }
    return std::nullopt;
}

std::string_view GlobalConfig::GameEncryptKey() {
    // The initializer of a local static runs once, even when the first calls come from several
    // threads, so the returned view stays valid and the key cannot change during the run.
    static const std::string key = [] {
        std::optional<std::string> found = FindSaveKey(std::getenv("LOFTBOOK_SAVE_KEY"), DefaultDataFolders().assets);
        if (!found) {
            std::fprintf(stderr,
                         "LoftBook: the game's data holds no save key (%s, \"GameEncryptKey\"); "
                         "the saves cannot be read or written without it\n",
                         kSaveSettings);
            std::abort();
        }
        return *found;
    }();
    return key;
}

}  // namespace lb
