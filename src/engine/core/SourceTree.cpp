#include "engine/core/SourceTree.h"

namespace lb {

const char* SourceTreeDir() {
    return LOFTBOOK_SOURCE_DIR;
}

}  // namespace lb
