// Checks of the story configuration: every rule the rooms, broken rooms and plots need to be playable, and the
// portraits and role names the plots show.

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/model/StoryContentRules.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

void CheckStory(CheckContext& context) {
    StoryConfig config([&context](std::string_view address) -> std::optional<std::string> {
        // A room's exported layout is there only when a designer put one beside the room's configuration.
        if (address.starts_with("Configs/Buildings/RoomEditor/") && !context.assets.Exists(std::string(address))) {
            return std::nullopt;
        }
        std::optional<std::string> text = context.assets.LoadText(std::string(address));
        if (text) {
            ++context.files;
        } else {
            Diagnostics::Report(ProblemKind::MissingAsset, std::string(address), "the story reads this file");
        }
        return text;
    });
    const PlotAssets plotAssets{
        [&context](const std::string& address) { return context.assets.Exists(address); },
        [&context](const std::string& address) -> std::optional<std::string> {
            return context.assets.Exists(address) ? context.assets.LoadText(address) : std::nullopt;
        },
    };
    for (const std::string& problem : CheckStoryContent(config, plotAssets)) {
        Diagnostics::Report(ProblemKind::BadContent, "Configs/Buildings", problem);
    }
}

const CheckRegistrar kStory("story", CheckStory);

}  // namespace
}  // namespace lb::dev
