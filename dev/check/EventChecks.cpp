// Checks of the live events' and offers' configuration files: they read, and keep the rules the records need.

#include "engine/assets/Assets.h"
#include "events/EventConfigs.h"
#include "events/EventContentRules.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

void CheckEvents(CheckContext& context) {
    const auto load = [&](std::string_view address) {
        ++context.files;
        return context.assets.LoadText(address);
    };
    events::EventConfigs configs;
    configs.Load(load);
    events::ReportEventContentProblems(configs,
                                       [&](std::string_view address) { return context.assets.LoadText(address); });
}

const CheckRegistrar kEvents("events", CheckEvents);

}  // namespace
}  // namespace lb::dev
