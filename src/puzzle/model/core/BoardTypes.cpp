/*
 * Each check tells whether a plain integer equals an enumerator of its enumeration in
 * BoardTypes.h, which a cast to the enum would not verify.
 */
#include "puzzle/model/core/BoardTypes.h"

namespace lb {

// Zero or one single direction bit passes; a combination such as 3 does not.
bool IsDefinedTileDirection(int value) {
    return value == 0 || value == 1 || value == 2 || value == 4 || value == 8 || value == 16 || value == 32 ||
           value == 64 || value == 128;
}
bool IsDefinedTileType(int value) {
    return value >= 0 && value <= 3;
}
bool IsDefinedTileGravity(int value) {
    return value >= -1 && value <= 3;
}
// The gap from 5 to 10 is refused.
bool IsDefinedTileCoverType(int value) {
    return (value >= 0 && value <= 4) || value == 11;
}
bool IsDefinedTileCoverLevel(int value) {
    return value >= 0 && value <= 3;
}
bool IsDefinedTileWallType(int value) {
    return value >= 0 && value <= 2;
}
bool IsDefinedTileWallLevel(int value) {
    return value == 0 || value == 1;
}
bool IsDefinedTileStashType(int value) {
    return value == 0 || value == 1;
}
bool IsDefinedEnvelopeType(int value) {
    return value >= 0 && value <= 3;
}

}  // namespace lb
