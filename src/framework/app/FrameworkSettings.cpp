// Apart from the services: the platform's headers and the engine's world do not mix in one file.
#include <chrono>
#include <random>

#include "framework/app/FrameworkServices.h"
#include "framework/time/VTDateOnline.h"
#include "platform/Platform.h"

namespace lb {

std::vector<std::string> FrameworkSettings::EndpointsFromUserFolder() {
    if (!Platform::HasInstance()) {
        return {};
    }
    Platform& platform = Platform::Instance();
    const std::string folder = platform.GetFolders().UserData();
    if (folder.empty()) {
        return {};
    }
    const std::optional<std::string> text = platform.Files().Read(folder + "/" + VTDateOnline::kSettingsFile);
    return text ? VTDateOnline::ReadEndpointSettings(*text) : std::vector<std::string>{};
}

std::uint64_t FrameworkSettings::SeedOfThisStart() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The clock's part keeps two starts apart where the device's source is weak.
    return ((static_cast<std::uint64_t>(device()) << 32) ^ device()) ^ (now * 0x9e3779b97f4a7c15ULL);
}

}  // namespace lb
