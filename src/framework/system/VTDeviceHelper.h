#pragma once
// The store the build is sold through. The desktop build is sold through none of the phone stores, so it
// answers Unknow; analytics reports that number at launch.

#include <cstdint>

namespace lb {

enum class VTMarket : std::int32_t {
    Unknow = 0,
    GooglePlay = 100,
    AppGallery = 101,
    AppStore = 200,
};

struct VTDeviceHelper {
    static constexpr VTMarket Market() { return VTMarket::Unknow; }
};

}  // namespace lb
