/*
 * Tells whether a number cast to BoosterType matches one of its enumerators: 3 and 11 pass, while
 * numbers in the gaps, such as 4 or 20, do not.
 */
#include "puzzle/model/level/BoosterType.h"

namespace lb {

bool IsDefinedValue(BoosterType type) {
    switch (type) {
        case BoosterType::None:
        case BoosterType::RowCol:
        case BoosterType::Bomb:
        case BoosterType::Rainbow:
        case BoosterType::Hammer:
        case BoosterType::HammerCross:
        case BoosterType::Shuffle:
        case BoosterType::Add5Moves:
        case BoosterType::Add3Moves:
            return true;
    }
    return false;
}

}  // namespace lb
