// Apart from the services: the platform's headers and the engine's world do not mix in one file.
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

}  // namespace lb
