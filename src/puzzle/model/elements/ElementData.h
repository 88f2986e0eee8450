/*
 * Gives each board element its own changeable copy of the configured record, next to a shared
 * pointer to the configuration itself. Setters change the copy, while capacity and the target
 * point id are still read through the pointer. Board code can ask the status and cover tests first
 * and then the virtual rules, which mostly refuse unless a kind overrides them. The match record
 * is held by shared pointer and the movement data is owned by the element alone.
 */
#pragma once
// An element on the live board: its configuration, covers, status, match record and path, and the
// rules every kind answers (each kind's class overrides some of them).

#include <memory>

#include <glm/vec2.hpp>

#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/ElementCfg.h"
#include "puzzle/model/elements/MatchInfo.h"

namespace lb {

// Motion and matching are tracked separately, and the tests below combine them.
class ElementStatus {
  public:
    lb::MoveStatus MoveStatus = lb::MoveStatus::None;
    lb::MatchStatus MatchStatus = lb::MatchStatus::None;

    // An element waiting on a match may still move, whereas an exchange requires both statuses to
    // be None.
    bool IsMovable() const {
        return MoveStatus == lb::MoveStatus::None &&
               (MatchStatus == lb::MatchStatus::None || MatchStatus == lb::MatchStatus::Waiting);
    }
    bool IsExchangeable() const { return MoveStatus == lb::MoveStatus::None && MatchStatus == lb::MatchStatus::None; }
    bool IsMatchable(bool isExchanged) const;
    bool IsCleared() const { return MatchStatus == lb::MatchStatus::Cleared; }
};

// Inherits enable_shared_from_this, so shared_from_this works only on an element already owned by
// a shared_ptr.
class ElementData : public ElementBase, public std::enable_shared_from_this<ElementData> {
  public:
    explicit ElementData(ElementCfgPtr cfg);
    ElementData(const ElementData& other);
    // Leaves the configuration null, so the methods that read it must check: capacity is then 0
    // and the target point id is -1.
    ElementData(int row, int col);
    // Elements are duplicated through the copy constructor only; assigning over a live one is not
    // allowed.
    ElementData& operator=(const ElementData&) = delete;

    // The configuration is shared with copies of this element, so a change made through this
    // pointer reaches them too.
    const ElementCfgPtr& ElementCfg() const { return _elementCfg; }
    bool InitialCfgColor = false;
    bool ClearAll = false;
    bool ClearBySpecial = false;

    int ElementID() const;

    // Status.
    lb::ElementStatus& ElementStatus() { return _status; }
    const lb::ElementStatus& ElementStatus() const { return _status; }
    lb::MoveStatus MoveStatus() const { return _status.MoveStatus; }
    void SetMoveStatus(lb::MoveStatus status) { _status.MoveStatus = status; }
    lb::MatchStatus MatchStatus() const { return _status.MatchStatus; }
    void SetMatchStatus(lb::MatchStatus status) { _status.MatchStatus = status; }
    // Sets the match status only, exactly as SetMatchStatus does; the move status is untouched.
    void SetStatus(lb::MatchStatus status) { _status.MatchStatus = status; }
    bool IsStatusMovable() const { return _status.IsMovable(); }
    bool IsStatusMatchable(bool isExchanged) const { return _status.IsMatchable(isExchanged); }
    bool IsStatusExchangeable() const { return _status.IsExchangeable(); }
    bool IsStatusCleared() const { return _status.IsCleared(); }

    // Record fields.
    void SetElementType(lb::ElementType type) { _elementType = type; }
    void SetElementColor(lb::ElementColor color) { _elementColor = color; }
    void SetElementLevel(lb::ElementLevel level) { _elementLevel = level; }
    void SetEffectType(lb::EffectType type) { _effectType = type; }
    void SetLockType(lb::LockType type) { _lockType = type; }
    void SetLockLevel(int level) { _lockLevel = level; }
    void SetHideType(lb::HideType type) { _hideType = type; }
    // Stores the size as given, without the clamping that Parse applies to level text.
    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }

    // Position: changes the anchor in place.
    void SetTilePos(const lb::TilePos& pos) { SetTilePos(pos.Row, pos.Col); }
    // Linked cells and the target path are not shifted along with the anchor.
    void SetTilePos(int row, int col) { _tilePos.Set(row, col); }
    void SetPosRow(int row) { _tilePos.Row = row; }
    void SetPosCol(int col) { _tilePos.Col = col; }

    // Covers.
    void MarkCovered(ElementCoveredType type) { _coveredType |= static_cast<int>(type); }
    // Covers are bits in one number, so several can lie on an element at once: with bits 1 and 4
    // set the value is 5, and clearing 1 leaves 4.
    void ClearCovered(ElementCoveredType type) { _coveredType &= ~static_cast<int>(type); }
    bool IsCovered() const { return _coveredType != 0; }
    bool IsCovered(ElementCoveredType type) const {
        // Compares against the whole mask, so a type made of several bits counts only when all of
        // them are set.
        return (_coveredType & static_cast<int>(type)) == static_cast<int>(type);
    }

    // Effects.
    bool IsEffectSingle() const { return IsEffectOf(lb::EffectType::Single); }
    bool IsEffectRow() const { return IsEffectOf(lb::EffectType::Row); }
    bool IsEffectCol() const { return IsEffectOf(lb::EffectType::Col); }
    bool IsEffectBomb() const { return IsEffectOf(lb::EffectType::Bomb); }
    bool IsEffectRainbow() const { return IsEffectOf(lb::EffectType::Rainbow); }
    bool IsEffectExcludeRainbow() const { return IsEffect() && _effectType != lb::EffectType::Rainbow; }
    // The same condition as an effect that is not locked: a lock type at level 0 no longer stops
    // the explosion.
    bool IsEffectCanExplode() const { return IsEffect() && (_lockType == lb::LockType::None || _lockLevel == 0); }

    // Match record: replaced, never reset, so that holders of the old one keep it whole.
    const MatchInfoPtr& MatchInfo() const { return _matchInfo; }
    // Creating a new record gives this element a clean start, while earlier holders of the pointer
    // still read the old match.
    void ClearMatchInfo() { _matchInfo = std::make_shared<lb::MatchInfo>(); }
    bool IsTintEffect() const { return _matchInfo && _matchInfo->TintEffect != lb::EffectType::None; }
    void SetClearByElement(lb::ElementType type) {
        if (_matchInfo) {
            _matchInfo->ClearByElement = type;
        }
    }
    lb::ElementType IsClearBy() const { return _matchInfo ? _matchInfo->ClearByElement : lb::ElementType::None; }

    // A null element is never a neighbour.
    bool IsNearByWith(const ElementData* other) const { return other && IsNearByWith(other->Row(), other->Col()); }
    bool IsNearByWith(int row, int col) const;

    // Movement path.
    const std::unique_ptr<lb::MoveInfo>& MoveInfo() const { return _moveInfo; }
    void AddMovePath(int row, int col, glm::vec2 contentSize);
    void AddMovePath(std::shared_ptr<MoveTilePos> step, glm::vec2 contentSize);
    void SetMoveSpeed(float speed, float gravity);
    void ClearMoveInfo() { _moveInfo.reset(); }
    // Read from the shared configuration, not from a copy, so SetCapacity on the configuration
    // shows here at once.
    int Capacity() const { return _elementCfg ? _elementCfg->Capacity() : 0; }

    // Rules.
    virtual bool IsMoveable() const;
    virtual bool IsExchangeable() const;
    // The base answers are deliberately plain: matching, near-by clearing and carpet are refused,
    // and a kind takes part by overriding the matching rule.
    virtual bool IsMatchable() const { return false; }
    virtual bool IsMatchableByTaps() const { return false; }
    virtual bool IsMatch(const ElementData* other) const { return false; }
    virtual bool IsMatch(lb::ElementColor color) const { return false; }
    virtual bool IsNearByClearable(const ElementData* other) const { return false; }
    virtual bool IsInterceptEffect() const { return false; }
    virtual bool IsClearable() const { return !IsCovered(); }
    virtual bool CanClearNearBy() const { return false; }
    virtual bool CanSpreadCarpet() const { return false; }
    // Asks the virtual IsPermanent, so a kind that overrides that method to return true also stops
    // tile covers by default.
    virtual bool CanSpreadTileCover(TileCoverType type) const { return !IsPermanent(); }
    virtual bool IsPermanent() const { return false; }
    virtual bool IsTargetElementValid(const ElementData* element) const { return false; }
    // Returns -1 without a configuration, the same value that marks a configuration with no id.
    virtual int GetTargetPointCfgID() const { return _elementCfg ? _elementCfg->TargetPointCfgID : -1; }
    virtual int GetDefaultTargetPointCfgID() const { return -1; }

    // The near-by test most obstacles answer with: an uncovered obstacle beside a line match or a full clear.
    bool IsStandardNearByClearable(const ElementData* other) const;
    // Whether what this element releases may land on `element` (none for an empty cell).
    bool IsStandardTargetElementValid(const ElementData* element) const;
    // Carpet spreads from a piece unless its lock still has two or more levels.
    bool CanSpreadCarpetWithLock() const;

  private:
    bool IsEffectOf(lb::EffectType type) const { return IsEffect() && _effectType == type; }

    ElementCfgPtr _elementCfg;
    // Bit mask of ElementCoveredType values; 0 means uncovered.
    int _coveredType = 0;
    lb::ElementStatus _status;
    // Starts with an empty record, so readers have one before any match happens.
    MatchInfoPtr _matchInfo = std::make_shared<lb::MatchInfo>();
    std::unique_ptr<lb::MoveInfo> _moveInfo;
};

}  // namespace lb
