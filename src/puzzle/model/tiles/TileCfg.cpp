/*
 * Turns the tile records of a level file into objects and writes them back as compact text.
 * TileCfg::Parse splits a tile string at "|", then each item at ":", and hands the value to the
 * constructor of the cover, wall, portal or stash it belongs to, which splits it further at "#".
 * The Create functions run the other way and leave out many values that equal the defaults, so
 * those defaults are part of the file format. Copying a tile duplicates its nested records but
 * none of their play state.
 */
#include "puzzle/model/tiles/TileCfg.h"

#include "engine/core/Diagnostics.h"
#include "puzzle/model/core/CfgText.h"

namespace lb {

namespace {

std::string Num(int value) {
    return std::to_string(value);
}

}  // namespace

// ---- TileCover ----

TileCover::TileCover(std::string_view text, int row, int col) : TilePos(row, col) {
    Parse(text);
}

TileCover::TileCover(TileCoverType type, TileCoverLevel level, int row, int col)
    : TilePos(row, col), _coverType(type), _coverLevel(level) {}

// The queue is a unique_ptr and cannot be copied, so it is left out here and GetMatchingCoverQueue
// builds a new one for the copy on demand. Creating and ClearAll fall back to false.
TileCover::TileCover(const TileCover& other)
    : TilePos(other.TilePos), Status(other.Status), _coverType(other._coverType), _coverLevel(other._coverLevel) {}

MatchingCoverQueue& TileCover::GetMatchingCoverQueue() {
    // Built on first use from the type and level held at that moment. Later calls return the same
    // queue, even if the cover's level has been changed through a setter since.
    if (!_queue) {
        _queue = std::make_unique<MatchingCoverQueue>(_coverType, _coverLevel);
    }
    return *_queue;
}

void TileCover::UpdateCoverLevel(TileCoverLevel level) {
    _coverLevel = level;
    // If no queue exists yet, this call creates one, and it already sees the new level because
    // _coverLevel was set first. Reset then brings an older queue to the same level and drops its
    // hits and counters.
    GetMatchingCoverQueue().Reset(level);
}

bool TileCover::IsClearable(MatchType matchType) const {
    // A cover still being created cannot be cleared, whatever its type.
    if (Creating) {
        return false;
    }
    switch (_coverType) {
        case TileCoverType::Grassplot:
        case TileCoverType::Petal:
            return true;
        // Hay resists hits of type Effect and yields to every other match type.
        case TileCoverType::Hay:
            return matchType != MatchType::Effect;
        // Jam can be cleared only while its status is None, so a jam already taking part in a
        // match is not picked again.
        case TileCoverType::Jam:
            return Status == MatchStatus::None;
        // Carpet and the remaining types are never clearable through this check.
        default:
            return false;
    }
}

// Reads "type" or "type#level". A number that is not a defined enum value leaves the field as it
// was, and so does a missing level: reading a type alone into a cover at level 3 keeps level 3,
// while a newly built cover stays at Lv1.
void TileCover::Parse(std::string_view text) {
    auto parts = CfgText::Split(text, "#");
    if (!parts.empty()) {
        int type = CfgText::IntValue(parts[0], 1);
        if (IsDefinedTileCoverType(type)) {
            _coverType = static_cast<TileCoverType>(type);
        }
    }
    if (parts.size() > 1) {
        int level = CfgText::IntValue(parts[1], 1);
        if (IsDefinedTileCoverLevel(level)) {
            _coverLevel = static_cast<TileCoverLevel>(level);
        }
    }
}

std::string TileCover::CreateTileCoverString() const {
    std::string out = Num(static_cast<int>(_coverType));
    // Lv1 is omitted because a new cover starts there when it is read back. Type number 2 at level
    // number 3 gives "2#3"; at Lv1 it gives just "2".
    if (_coverLevel != TileCoverLevel::Lv1) {
        out.append("#").append(Num(static_cast<int>(_coverLevel)));
    }
    return out;
}

// ---- TileWall ----

TileWall::TileWall(std::string_view text, int row, int col) : TilePos(row, col) {
    Parse(text);
}

TileWall::TileWall(TileWallType type, TileWallLevel level, TileDirection direction, int row, int col)
    : TilePos(row, col), _wallType(type), _wallLevel(level), _direction(direction) {}

// The covered flags and the queue are not copied, so the new wall starts uncovered and with no
// pending hits.
TileWall::TileWall(const TileWall& other)
    : TilePos(other.TilePos), _wallType(other._wallType), _wallLevel(other._wallLevel), _direction(other._direction) {}

MatchingWallQueue& TileWall::GetMatchingWallQueue() {
    if (!_queue) {
        _queue = std::make_unique<MatchingWallQueue>(_wallType, _wallLevel);
    }
    return *_queue;
}

// Reads "direction#type#level". The parts are positional, so a level can only be given after a
// direction and a type; undefined or absent parts keep their current values.
void TileWall::Parse(std::string_view text) {
    auto parts = CfgText::Split(text, "#");
    if (!parts.empty()) {
        int direction = CfgText::IntValue(parts[0], 1);
        if (IsDefinedTileDirection(direction)) {
            _direction = static_cast<TileDirection>(direction);
        }
    }
    if (parts.size() > 1) {
        int type = CfgText::IntValue(parts[1], 1);
        if (IsDefinedTileWallType(type)) {
            _wallType = static_cast<TileWallType>(type);
        }
    }
    if (parts.size() > 2) {
        int level = CfgText::IntValue(parts[2], 1);
        if (IsDefinedTileWallLevel(level)) {
            _wallLevel = static_cast<TileWallLevel>(level);
        }
    }
}

std::string TileWall::CreateTileWallString() const {
    // Direction and type are written even at their defaults, since the reader finds each part by
    // its position. Only the trailing level can be dropped.
    std::string out = Num(static_cast<int>(_direction)) + "#" + Num(static_cast<int>(_wallType));
    if (_wallLevel != TileWallLevel::Lv1) {
        out.append("#").append(Num(static_cast<int>(_wallLevel)));
    }
    return out;
}

// ---- TilePortal ----

void TilePortal::Parse(std::string_view text) {
    auto parts = CfgText::Split(text, "#");
    // All four coordinates are needed. With fewer, both ends keep their previous positions rather
    // than being half updated.
    if (parts.size() < 4) {
        return;
    }
    TilePosEnter.Set(CfgText::IntValue(parts[0], 0), CfgText::IntValue(parts[1], 0));
    TilePosExit.Set(CfgText::IntValue(parts[2], 0), CfgText::IntValue(parts[3], 0));
}

std::string TilePortal::CreateTilePortalString() const {
    return Num(TilePosEnter.Row) + "#" + Num(TilePosEnter.Col) + "#" + Num(TilePosExit.Row) + "#" +
           Num(TilePosExit.Col);
}

// ---- TileStash ----

TileStash::TileStash(std::string_view text, int row, int col) : TilePos(row, col) {
    Parse(text);
    // Parse changes only type, direction and envelope type, so the size has to be worked out after
    // it.
    InitWidthHeigh();
}

TileStash::TileStash(TileStashType type, TileDirection direction, lb::EnvelopeType envelopeType, int row, int col)
    : TilePos(row, col), _type(type), _direction(direction), _envelopeType(envelopeType) {
    InitWidthHeigh();
}

// Derives the size from type, envelope type and direction. It starts again from 1 by 1 on each
// call, so repeated calls never swap an already swapped size.
void TileStash::InitWidthHeigh() {
    _width = 1;
    _height = 1;
    if (_type == TileStashType::Envelope) {
        switch (_envelopeType) {
            case lb::EnvelopeType::Rectangle_1:
                _width = 2;
                _height = 1;
                break;
            case lb::EnvelopeType::Rectangle_2:
                _width = 3;
                _height = 2;
                break;
            case lb::EnvelopeType::Rectangle_3:
                _width = 4;
                _height = 3;
                break;
            // An envelope type without a size of its own, None included, gets the smallest
            // envelope, 2 by 1, and a warning in the log.
            default:
                _width = 2;
                _height = 1;
                Diagnostics::Log(LogLevel::Warning, "TileStash unsupport EnvelopeType: " +
                                                        std::to_string(static_cast<int>(_envelopeType)));
                break;
        }
    }
    // The sizes above are for an upright envelope; turned to the left or right it lies on its
    // side. Rectangle_2 is 3 wide and 2 high facing up, but 2 wide and 3 high facing left.
    if (_direction == TileDirection::Left || _direction == TileDirection::Right) {
        std::swap(_width, _height);
    }
}

// Lists the covered cells column by column from the anchor. A 2 by 1 stash at row 4, column 5
// gives the keys of (4, 5) and (4, 6).
std::vector<int> TileStash::Keys() const {
    std::vector<int> keys;
    for (int i = 0; i < _width; ++i) {
        for (int j = 0; j < _height; ++j) {
            // Before "::" only types, namespaces and templates are looked up, so TilePos::GetKey
            // finds the class although a member has the same name.
            keys.push_back(TilePos::GetKey(TilePos.Row + j, TilePos.Col + i));
        }
    }
    return keys;
}

void TileStash::Parse(std::string_view text) {
    // Fields are named here, not positional, so they may come in any order and each may be
    // missing.
    for (const auto& kv : CfgText::Pairs(text, "#", "=")) {
        int value = CfgText::IntValue(kv.value, 1);
        if (kv.key == "1" && IsDefinedTileStashType(value)) {
            _type = static_cast<TileStashType>(value);
        } else if (kv.key == "2" && IsDefinedTileDirection(value)) {
            _direction = static_cast<TileDirection>(value);
        } else if (kv.key == "3" && IsDefinedEnvelopeType(value)) {
            _envelopeType = static_cast<lb::EnvelopeType>(value);
        }
    }
}

std::string TileStash::CreateTileStashString() const {
    std::vector<std::string> items;
    // Envelope and Up are the defaults of a new stash and are not written. The envelope type is
    // written only for an envelope, so it is lost for other stash types.
    if (_type != TileStashType::Envelope) {
        items.push_back("1=" + Num(static_cast<int>(_type)));
    }
    if (_direction != TileDirection::Up) {
        items.push_back("2=" + Num(static_cast<int>(_direction)));
    }
    if (_type == TileStashType::Envelope && _envelopeType != lb::EnvelopeType::None) {
        items.push_back("3=" + Num(static_cast<int>(_envelopeType)));
    }
    return CfgText::Join(items, "#");
}

// ---- TileCfg ----

namespace {

template <typename T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& source) {
    // A null source stays null; otherwise the record's own copy constructor decides what is
    // carried over.
    return source ? std::make_shared<T>(*source) : nullptr;
}

}  // namespace

// Both portal pointers are copied separately. If the source shared a portal record with another
// tile, the copy no longer does, and edits to one are not seen by the other.
TileCfg::TileCfg(const TileCfg& other)
    : TilePos(other.TilePos),
      TileType(other.TileType),
      TileGravity(other.TileGravity),
      TileGeneratorID(other.TileGeneratorID),
      TileCover(CopyOf(other.TileCover)),
      TopCover(CopyOf(other.TopCover)),
      TileStash(CopyOf(other.TileStash)),
      TileWallUp(CopyOf(other.TileWallUp)),
      TileWallLeft(CopyOf(other.TileWallLeft)),
      TileWallDown(CopyOf(other.TileWallDown)),
      TileWallRight(CopyOf(other.TileWallRight)),
      TilePortalEnter(CopyOf(other.TilePortalEnter)),
      TilePortalExit(CopyOf(other.TilePortalExit)),
      Protected(other.Protected) {}

void TileCfg::Init(lb::TileType type, int row, int col) {
    TileType = type;
    TilePos.Set(row, col);
    TileGravity = lb::TileGravity::Down;
    TileGeneratorID = 0;
    TileCover.reset();
    TopCover.reset();
    TileStash.reset();
    TileWallUp.reset();
    TileWallLeft.reset();
    TileWallDown.reset();
    TileWallRight.reset();
    TilePortalEnter.reset();
    TilePortalExit.reset();
    Protected = false;
}

void TileCfg::Parse(std::string_view text, int row, int col) {
    // Resetting first lets an existing tile be parsed again without keeping old covers, walls or
    // portals. Empty text, or an undefined type number, leaves the type at None.
    Init(lb::TileType::None, row, col);
    if (text.empty()) {
        return;
    }
    // The first item is the bare type number and the others are "key:value". For "1|2:2#3|a:1" the
    // type number is 1, the cover text is "2#3" and the tile is protected.
    auto items = CfgText::Split(text, "|");
    int type = CfgText::IntValue(items[0], 0);
    if (IsDefinedTileType(type)) {
        TileType = static_cast<lb::TileType>(type);
    }
    for (size_t i = 1; i < items.size(); ++i) {
        auto kv = CfgText::Split(items[i], ":");
        // An item without a value is skipped and the rest of the tile is still read. Unknown keys
        // are passed over as well.
        if (kv.size() < 2) {
            continue;
        }
        const std::string& key = kv[0];
        const std::string& value = kv[1];
        if (key == CfgKeyTileStash) {
            TileStash = std::make_shared<lb::TileStash>(value, row, col);
        } else if (key == CfgKeyTileCover) {
            TileCover = std::make_shared<lb::TileCover>(value, row, col);
        } else if (key == CfgKeyTopCover) {
            TopCover = std::make_shared<lb::TileCover>(value, row, col);
        } else if (key == CfgKeyUpWall) {
            TileWallUp = std::make_shared<TileWall>(value, row, col);
        } else if (key == CfgKeyLeftWall) {
            TileWallLeft = std::make_shared<TileWall>(value, row, col);
        } else if (key == CfgKeyDownWall) {
            TileWallDown = std::make_shared<TileWall>(value, row, col);
        } else if (key == CfgKeyRightWall) {
            TileWallRight = std::make_shared<TileWall>(value, row, col);
        } else if (key == CfgKeyPortal) {
            auto portal = std::make_shared<TilePortal>(value);
            // A portal naming a cell off the board would alias another cell's key.
            if (BoardGeometry::IsCellInRange(portal->EnterRow(), portal->EnterCol()) &&
                BoardGeometry::IsCellInRange(portal->ExitRow(), portal->ExitCol())) {
                TilePortalEnter = portal;
            } else {
                // A rejected portal also removes one set by an earlier portal item in the same
                // text.
                TilePortalEnter.reset();
            }
        } else if (key == CfgKeyGravity) {
            TileGravity = static_cast<lb::TileGravity>(CfgText::IntValue(value, 0));
        } else if (key == CfgKeyGeneratorID) {
            TileGeneratorID = CfgText::IntValue(value, 0);
        } else if (key == CfgKeyProtected) {
            Protected = CfgText::BoolValue(value);
        }
    }
}

std::string TileCfg::CreateTileCfgString() const {
    std::string out = Num(static_cast<int>(TileType));
    auto add = [&out](const char* key, const std::string& value) {
        out += "|";
        out += key;
        out += ":";
        out += value;
    };
    // A stash covers several cells, so only the tile at its anchor writes it. Without this check
    // each tile holding the same stash would write it again, and reading would anchor a copy at
    // each.
    if (TileStash && TileStash->Key() == Key()) {
        add(CfgKeyTileStash, TileStash->CreateTileStashString());
    }
    if (TileCover) {
        add(CfgKeyTileCover, TileCover->CreateTileCoverString());
    }
    if (TopCover) {
        add(CfgKeyTopCover, TopCover->CreateTileCoverString());
    }
    if (TileWallUp) {
        add(CfgKeyUpWall, TileWallUp->CreateTileWallString());
    }
    if (TileWallLeft) {
        add(CfgKeyLeftWall, TileWallLeft->CreateTileWallString());
    }
    if (TileWallDown) {
        add(CfgKeyDownWall, TileWallDown->CreateTileWallString());
    }
    if (TileWallRight) {
        add(CfgKeyRightWall, TileWallRight->CreateTileWallString());
    }
    // Only the enter side is written. It holds both ends, so the exit side can be paired from it
    // again.
    if (TilePortalEnter) {
        add(CfgKeyPortal, TilePortalEnter->CreateTilePortalString());
    }
    if (TileGravity != lb::TileGravity::Down) {
        add(CfgKeyGravity, Num(static_cast<int>(TileGravity)));
    }
    // The generator ID is read for any tile type but written only for Enter tiles with a positive
    // ID, so saving drops it elsewhere.
    if (TileGeneratorID > 0 && TileType == lb::TileType::Enter) {
        add(CfgKeyGeneratorID, Num(TileGeneratorID));
    }
    if (Protected) {
        add(CfgKeyProtected, "1");
    }
    return out;
}

std::shared_ptr<TileWall> TileCfg::GetTileWall(TileDirection direction) const {
    switch (direction) {
        case TileDirection::Up:
            return TileWallUp;
        case TileDirection::Left:
            return TileWallLeft;
        case TileDirection::Down:
            return TileWallDown;
        case TileDirection::Right:
            return TileWallRight;
        default:
            return nullptr;
    }
}

// Returns the address of the member pointer, so a caller can install, replace or reset the wall on
// that side. The address is valid only as long as the tile lives, and is null for a direction
// outside the four sides.
std::shared_ptr<TileWall>* TileCfg::GetTileWallSlot(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return &TileWallUp;
        case TileDirection::Left:
            return &TileWallLeft;
        case TileDirection::Down:
            return &TileWallDown;
        case TileDirection::Right:
            return &TileWallRight;
        default:
            return nullptr;
    }
}

// A jam reduced to level 0 no longer counts even though its record is still attached, and a cover
// on a None tile is ignored.
bool TileCfg::IsCoverJam() const {
    return TileType != lb::TileType::None && TileCover && TileCover->CoverType() == TileCoverType::Jam &&
           static_cast<int>(TileCover->CoverLevel()) > 0;
}

bool TileCfg::IsCoverCarpet() const {
    return TileType != lb::TileType::None && TileCover && TileCover->CoverType() == TileCoverType::Carpet &&
           static_cast<int>(TileCover->CoverLevel()) > 0;
}

}  // namespace lb
