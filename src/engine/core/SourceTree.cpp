/*
 * Returns two folder paths fixed at compile time through macros.
 */
#include "engine/core/SourceTree.h"

namespace lb {

const char* SourceTreeDir() {
    return LOFTBOOK_SOURCE_DIR;
}

const char* InstalledDataDir() {
    return LOFTBOOK_DATA_DIR;
}

}  // namespace lb
