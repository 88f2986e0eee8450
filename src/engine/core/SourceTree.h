#pragma once

namespace lb {

// The folder of the source tree this program was built from: the fallback root of the assets and of the developer
// tool's inputs. Kept out of every compile line but one, so that two checkouts share their compiled objects.
const char* SourceTreeDir();

// The folder an installation keeps the game's read-only data in (the assets and the fonts), as configured at build
// time: the data folder of the install prefix followed by the game's name.
const char* InstalledDataDir();

}  // namespace lb
