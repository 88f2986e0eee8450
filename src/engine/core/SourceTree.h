#pragma once

namespace lb {

// The folder of the source tree this program was built from: the fallback root of the assets and of the developer
// tool's inputs. Kept out of every compile line but one, so that two checkouts share their compiled objects.
const char* SourceTreeDir();

}  // namespace lb
