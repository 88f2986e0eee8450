#pragma once
// The folder of the player's files, as the running host names it. A non-empty answer is kept while the same
// host runs; an empty one (no host, or a host without a data folder) is asked again on the next call.

#include <string>

namespace lb {

struct VTFileHelper {
    static std::string DocumentPath();
};

}  // namespace lb
