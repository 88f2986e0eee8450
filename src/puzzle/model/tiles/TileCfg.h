/*
 * Declares the records a tile is made of, each able to read and write its own text. A TileCfg owns
 * its parts through shared pointers, where null means the part is absent. Covers and walls also
 * carry play state: a level that drops as they are hit, and a queue of pending hits created when
 * first asked for. That queue keeps its own level, so the two levels have to be changed together.
 * Only the cover's UpdateCoverLevel sets both in one step.
 */
#pragma once
// A tile as the level file describes it: type, gravity, generator, covers, walls, portal, stash.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/tiles/MatchingQueue.h"

namespace lb {

// A cover under the element (grass, carpet, jam, petal) or over it (hay); its level is the hits left.
class TileCover {
  public:
    TileCover() = default;
    TileCover(std::string_view text, int row, int col);
    TileCover(TileCoverType type, TileCoverLevel level, int row, int col);
    // Copies type, level, cell and status; the queue and the play flags start fresh.
    TileCover(const TileCover& other);
    TileCover& operator=(const TileCover&) = delete;

    lb::TilePos TilePos;
    int Row() const { return TilePos.Row; }
    int Col() const { return TilePos.Col; }
    int Key() const { return TilePos.Key(); }
    TileCoverType CoverType() const { return _coverType; }
    void SetCoverType(TileCoverType type) { _coverType = type; }
    TileCoverLevel CoverLevel() const { return _coverLevel; }
    // Changes the cover's own level only; a queue that already exists keeps its level and its
    // pending hits. The same goes for the reduce, explode and add functions below.
    void SetCoverLevel(TileCoverLevel level) { _coverLevel = level; }

    lb::MatchStatus Status = lb::MatchStatus::None;
    bool Creating = false;
    // Like Creating, this is play state: it is neither read from nor written to the level text,
    // and a copied cover starts with it false.
    bool ClearAll = false;

    MatchingCoverQueue& GetMatchingCoverQueue();

    void ReduceCoverLevel() { _coverLevel = static_cast<TileCoverLevel>(static_cast<int>(_coverLevel) - 1); }
    void Explode() { ReduceCoverLevel(); }
    void ExplodeAll() { _coverLevel = TileCoverLevel::None; }
    void AddCoverLevel() { _coverLevel = static_cast<TileCoverLevel>(static_cast<int>(_coverLevel) + 1); }
    // Sets the level and restarts the pending hits from it.
    void UpdateCoverLevel(TileCoverLevel level);
    bool IsClearable(MatchType matchType) const;

    void Parse(std::string_view text);
    std::string CreateTileCoverString() const;

  private:
    TileCoverType _coverType = TileCoverType::Grassplot;
    TileCoverLevel _coverLevel = TileCoverLevel::Lv1;
    std::unique_ptr<MatchingCoverQueue> _queue;
};

// A wall on one side of a tile.
class TileWall {
  public:
    TileWall() = default;
    TileWall(std::string_view text, int row, int col);
    TileWall(TileWallType type, TileWallLevel level, TileDirection direction, int row, int col);
    TileWall(const TileWall& other);
    TileWall& operator=(const TileWall&) = delete;

    lb::TilePos TilePos;
    int Row() const { return TilePos.Row; }
    int Col() const { return TilePos.Col; }
    int Key() const { return TilePos.Key(); }
    TileWallType WallType() const { return _wallType; }
    void SetWallType(TileWallType type) { _wallType = type; }
    TileWallLevel WallLevel() const { return _wallLevel; }
    void SetWallLevel(TileWallLevel level) { _wallLevel = level; }
    TileDirection Direction() const { return _direction; }
    void SetDirection(TileDirection direction) { _direction = direction; }

    // A wall that exists with a type and a level stops swaps and slides.
    bool IsBlocking() const { return _wallType != TileWallType::None && _wallLevel != TileWallLevel::None; }

    MatchingWallQueue& GetMatchingWallQueue();
    // The flags are bits that add up, so several covering elements can be recorded at once.
    // Marking 1 and then 2 gives 3, and clearing 1 leaves 2.
    void MarkCovered(ElementCoveredType flags) { _covered |= static_cast<int>(flags); }
    void ClearCovered(ElementCoveredType flags) { _covered &= ~static_cast<int>(flags); }
    // True only if all the given bits are set, whereas the version without arguments is true for
    // any bit. With 2 stored, asking for 3 is false, yet IsCovered() is true.
    bool IsCovered(ElementCoveredType flags) const {
        return (_covered & static_cast<int>(flags)) == static_cast<int>(flags);
    }
    bool IsCovered() const { return _covered != 0; }
    void ReduceWallLevel() { _wallLevel = static_cast<TileWallLevel>(static_cast<int>(_wallLevel) - 1); }
    // Looks at covering and type but not at the level, so a wall at level None still passes here
    // while IsBlocking reports false for it.
    bool IsClearable() const { return _covered == 0 && _wallType == TileWallType::Wall; }

    void Parse(std::string_view text);
    std::string CreateTileWallString() const;

  private:
    TileWallType _wallType = TileWallType::Wall;
    TileWallLevel _wallLevel = TileWallLevel::Lv1;
    TileDirection _direction = TileDirection::Up;
    // Play state only: the wall text does not hold it, and copies start at 0.
    int _covered = 0;
    std::unique_ptr<MatchingWallQueue> _queue;
};

// A portal: elements falling into the enter cell come out at the exit cell.
class TilePortal {
  public:
    TilePortal() = default;
    explicit TilePortal(std::string_view text) { Parse(text); }
    TilePortal(int enterRow, int enterCol, int exitRow, int exitCol)
        : TilePosEnter(enterRow, enterCol), TilePosExit(exitRow, exitCol) {}

    TilePos TilePosEnter;
    TilePos TilePosExit;
    int EnterRow() const { return TilePosEnter.Row; }
    int EnterCol() const { return TilePosEnter.Col; }
    int EnterKey() const { return TilePosEnter.Key(); }
    int ExitRow() const { return TilePosExit.Row; }
    int ExitCol() const { return TilePosExit.Col; }
    int ExitKey() const { return TilePosExit.Key(); }

    void Parse(std::string_view text);
    std::string CreateTilePortalString() const;
};

// A hidden envelope spanning several cells, anchored at its top-left cell.
class TileStash {
  public:
    // With the default envelope type None the size comes out as the 2 by 1 fallback, and the
    // warning for it is logged.
    TileStash() { InitWidthHeigh(); }
    TileStash(std::string_view text, int row, int col);
    TileStash(TileStashType type, TileDirection direction, lb::EnvelopeType envelopeType, int row, int col);

    lb::TilePos TilePos;
    int Row() const { return TilePos.Row; }
    int Col() const { return TilePos.Col; }
    int Key() const { return TilePos.Key(); }
    std::vector<int> Keys() const;
    int Width() const { return _width; }
    int Height() const { return _height; }
    TileStashType Type() const { return _type; }
    // Width and height are cached, so each setter that affects them recomputes both. Parse does
    // not, so calling it on an existing stash leaves the old size in place.
    void SetType(TileStashType type) {
        _type = type;
        InitWidthHeigh();
    }
    TileDirection Direction() const { return _direction; }
    void SetDirection(TileDirection direction) {
        _direction = direction;
        InitWidthHeigh();
    }
    lb::EnvelopeType EnvelopeType() const { return _envelopeType; }
    void SetEnvelopeType(lb::EnvelopeType type) {
        _envelopeType = type;
        InitWidthHeigh();
    }

    void Parse(std::string_view text);
    std::string CreateTileStashString() const;

  private:
    void InitWidthHeigh();

    TileStashType _type = TileStashType::Envelope;
    TileDirection _direction = TileDirection::Up;
    lb::EnvelopeType _envelopeType = lb::EnvelopeType::None;
    int _width = 1;
    int _height = 1;
};

class TileCfg {
  public:
    // These keys are part of the level file format, so changing one makes existing files lose that
    // field on reading. There is no key "1" because the tile type comes first without a key.
    static constexpr const char* CfgKeyTileCover = "2";
    static constexpr const char* CfgKeyTopCover = "3";
    static constexpr const char* CfgKeyUpWall = "4";
    static constexpr const char* CfgKeyLeftWall = "5";
    static constexpr const char* CfgKeyDownWall = "6";
    static constexpr const char* CfgKeyRightWall = "7";
    static constexpr const char* CfgKeyPortal = "8";
    static constexpr const char* CfgKeyGravity = "9";
    static constexpr const char* CfgKeyGeneratorID = "10";
    static constexpr const char* CfgKeyTileStash = "11";
    static constexpr const char* CfgKeyProtected = "a";

    // Apart from the copy constructor, each constructor goes through Init, so a new field needs
    // its reset there as well as an entry in the copy constructor's list.
    TileCfg() { Init(lb::TileType::Normal, 0, 0); }
    TileCfg(lb::TileType type, int row, int col) { Init(type, row, col); }
    TileCfg(std::string_view text, int row, int col) { Parse(text, row, col); }
    // A deep copy: covers, walls, stash and portals become new records.
    TileCfg(const TileCfg& other);
    TileCfg& operator=(const TileCfg&) = delete;
    virtual ~TileCfg() = default;

    // Many members share the name of their type, which hides the type inside the class. The lb::
    // prefix is what still reaches the type.
    lb::TilePos TilePos;
    lb::TileType TileType = lb::TileType::None;
    lb::TileGravity TileGravity = lb::TileGravity::Down;
    // 0 means no generator is assigned; only positive IDs are written.
    int TileGeneratorID = 0;
    std::shared_ptr<lb::TileCover> TileCover;
    std::shared_ptr<lb::TileCover> TopCover;
    // May be anchored at another cell, so compare its Key() with the tile's own before treating
    // this tile as the anchor.
    std::shared_ptr<lb::TileStash> TileStash;
    std::shared_ptr<TileWall> TileWallUp;
    std::shared_ptr<TileWall> TileWallLeft;
    std::shared_ptr<TileWall> TileWallDown;
    std::shared_ptr<TileWall> TileWallRight;
    std::shared_ptr<TilePortal> TilePortalEnter;
    std::shared_ptr<TilePortal> TilePortalExit;  // the exit tile's incoming portal, paired when a page is read
    bool Protected = false;

    int Row() const { return TilePos.Row; }
    int Col() const { return TilePos.Col; }
    int Key() const { return TilePos.Key(); }
    bool IsEmpty() const { return TileType == lb::TileType::None; }

    void Init(lb::TileType type, int row, int col);
    void Parse(std::string_view text, int row, int col);
    std::string CreateTileCfgString() const;

    // Hands out shared ownership, so the wall stays alive for the caller even if the tile drops
    // it. Null means there is no wall on that side.
    std::shared_ptr<TileWall> GetTileWall(TileDirection direction) const;
    std::shared_ptr<TileWall>* GetTileWallSlot(TileDirection direction);
    bool IsCoverJam() const;
    bool IsCoverCarpet() const;
};

}  // namespace lb
