// Checks of the merge configuration: every rule the mode needs to be playable from the new-game board to
// the last album.

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeContentRules.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

void CheckMerge(CheckContext& context) {
    const merge::MergeConfig config([&context](const std::string& address) -> std::optional<std::string> {
        std::optional<std::string> text = context.assets.LoadText(address);
        if (text) {
            ++context.files;
        } else {
            Diagnostics::Report(ProblemKind::MissingAsset, address, "the merge mode reads this file");
        }
        return text;
    });
    for (const std::string& problem : merge::CheckMergeContent(config)) {
        Diagnostics::Report(ProblemKind::BadContent, "Configs/Merge", problem);
    }
}

const CheckRegistrar kMerge("merge", CheckMerge);

}  // namespace
}  // namespace lb::dev
