/*
 * Implements how a live element is created, copied, set moving and tested. Construction copies the
 * configuration's base record into the element, so play changes the element and not the
 * configuration it points to. The default rules combine that record's lock with the element's
 * covers and its move and match status; derived kinds can override them or call the standard
 * helpers. Movement data is created on demand by the first step or speed.
 */
#include "puzzle/model/elements/ElementData.h"

#include <cstdlib>

namespace lb {

// An element already in a match is refused and one at rest is accepted. One in motion qualifies
// only outside an exchange and only in the four move states listed; any other move state is
// refused.
bool ElementStatus::IsMatchable(bool isExchanged) const {
    if (MatchStatus != lb::MatchStatus::None) {
        return false;
    }
    if (MoveStatus == lb::MoveStatus::None) {
        return true;
    }
    if (isExchanged) {
        return false;
    }
    return MoveStatus == lb::MoveStatus::Entering || MoveStatus == lb::MoveStatus::Moving ||
           MoveStatus == lb::MoveStatus::PortalExit || MoveStatus == lb::MoveStatus::PortalEnter;
}

ElementData::ElementData(ElementCfgPtr cfg) : _elementCfg(std::move(cfg)) {
    // The member is tested because the parameter has been moved from and is now null.
    if (_elementCfg) {
        ElementBase::operator=(*_elementCfg);
    }
}

// The configuration is shared, while the match record is duplicated so that changes to one
// element's match do not show in the other. The copy gets no shared owner from the source. It has
// a MoveInfo object even when the source had none.
ElementData::ElementData(const ElementData& other)
    : ElementBase(other),
      std::enable_shared_from_this<ElementData>(),
      InitialCfgColor(other.InitialCfgColor),
      ClearAll(other.ClearAll),
      ClearBySpecial(other.ClearBySpecial),
      _elementCfg(other._elementCfg),
      _coveredType(other._coveredType),
      _status(other._status),
      _matchInfo(std::make_shared<lb::MatchInfo>(*other._matchInfo)),
      _moveInfo(other._moveInfo ? std::make_unique<lb::MoveInfo>(*other._moveInfo) : std::make_unique<lb::MoveInfo>()) {
}

ElementData::ElementData(int row, int col) : ElementBase(row, col) {}

// Gives normal pieces their colour number, effects 10 plus the effect number, and other kinds ten
// times the type number. Effect number 3 yields 13, and type 7 yields 70.
int ElementData::ElementID() const {
    switch (_elementType) {
        case lb::ElementType::None:
            return -1;
        case lb::ElementType::Normal:
            return static_cast<int>(_elementColor);
        case lb::ElementType::Effect:
            return 10 + static_cast<int>(_effectType);
        default:
            return static_cast<int>(_elementType) * 10;
    }
}

// Compares anchors only, ignoring width and height. Diagonal cells and the same cell give false.
bool ElementData::IsNearByWith(int row, int col) const {
    return (row == Row() && std::abs(col - Col()) == 1) || (col == Col() && std::abs(row - Row()) == 1);
}

void ElementData::AddMovePath(int row, int col, glm::vec2 contentSize) {
    AddMovePath(std::make_shared<MoveTilePos>(row, col, contentSize), contentSize);
}

void ElementData::AddMovePath(std::shared_ptr<MoveTilePos> step, glm::vec2 contentSize) {
    // A null step is dropped before any movement data is created.
    if (!step) {
        return;
    }
    if (!_moveInfo) {
        _moveInfo = std::make_unique<lb::MoveInfo>();
    }
    _moveInfo->AddMoveTilePos(std::move(step));
    // The start of the path is taken from the current anchor when none is set yet, so the first
    // step should be added before the anchor moves to its destination.
    if (!_moveInfo->FromMovePath()) {
        _moveInfo->SetFromMovePath(Row(), Col(), contentSize);
    }
}

void ElementData::SetMoveSpeed(float speed, float gravity) {
    if (!_moveInfo) {
        _moveInfo = std::make_unique<lb::MoveInfo>();
    }
    _moveInfo->SetMoveSpeed(speed, gravity);
}

// Ropes hold an element while their level is not 0; other locks, Ice included, do not stop it
// here. Exchanging is stricter: any active lock or any cover prevents it.
bool ElementData::IsMoveable() const {
    if ((_lockType == lb::LockType::Rope_1 || _lockType == lb::LockType::Rope_2) && _lockLevel != 0) {
        return false;
    }
    return !(IsCovered(ElementCoveredType::Scarf) || IsCovered(ElementCoveredType::Blinds) ||
             IsCovered(ElementCoveredType::Jigsaw));
}

bool ElementData::IsExchangeable() const {
    return !IsLocked() && !IsCovered();
}

bool ElementData::IsStandardNearByClearable(const ElementData* other) const {
    // The neighbour must opt in through CanClearNearBy, which is false in the base class, and a
    // cover on this element shields it.
    if (!other || !other->CanClearNearBy() || IsCovered()) {
        return false;
    }
    lb::MatchType type = other->MatchInfo() ? other->MatchInfo()->MatchType : lb::MatchType::None;
    return type == lb::MatchType::Normal || type == lb::MatchType::SuperEffect;
}

bool ElementData::IsStandardTargetElementValid(const ElementData* element) const {
    // A null or empty target is free to land on. Otherwise it must be a normal piece, unlocked,
    // uncovered, not moving, and either unmatched or being cleared.
    if (!element || element->IsEmpty()) {
        return true;
    }
    return element->ElementType() == lb::ElementType::Normal && !element->IsLocked() && !element->IsCovered() &&
           element->MoveStatus() == lb::MoveStatus::None &&
           (element->MatchStatus() == lb::MatchStatus::None || element->MatchStatus() == lb::MatchStatus::Clearing);
}

bool ElementData::CanSpreadCarpetWithLock() const {
    // A full clear overrides the lock test.
    if (ClearAll) {
        return true;
    }
    switch (_lockType) {
        case lb::LockType::None:
            return true;
        case lb::LockType::Rope_1:
        case lb::LockType::Rope_2:
        case lb::LockType::Ice:
            // The last layer doesn't hold carpet back: Ice at level 1 passes and at level 2 does
            // not. Lock kinds handled by the default case must be at level 0.
            return _lockLevel <= 1;
        default:
            return _lockLevel == 0;
    }
}

}  // namespace lb
