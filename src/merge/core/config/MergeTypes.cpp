/*
 * Tells whether a number is a known chain id, 0 included; new ItemID values must be added here by
 * hand.
 */
#include "merge/core/config/MergeTypes.h"

namespace lb::merge {

bool IsDefinedItemID(int64_t value) {
    switch (value) {
        case 0:
        case 1:
        case 101:
        case 102:
        case 501:
        case 502:
        case 503:
        case 504:
            return true;
        default:
            return (value >= 1001 && value <= 1007) || (value >= 5001 && value <= 5009);
    }
}

}  // namespace lb::merge
