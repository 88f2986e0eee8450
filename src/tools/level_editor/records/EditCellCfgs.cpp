/*
 * Edits in-memory level records: conveyor paths, tiles with their covers and walls, elements with
 * locks and yo-yo paths, and the odds and element lists of generators. Setters check a request
 * against the record and then either store it, clear the old value or leave the record as it was.
 * Colour changes flow from a generator into its normal odds, which drop missing colours and add
 * new ones, and separately into its initial elements. Lookup and add methods for generator rules
 * hand back pointers into the record's own lists, so callers edit entries in place and must fetch
 * them again after an add or removal.
 */
#include "tools/level_editor/records/EditCellCfgs.h"

#include <algorithm>

#include "puzzle/model/core/TileConvert.h"
#include "tools/kit/ToolScenes.h"

namespace lb {

// Adds one leg of the path: its cells go to TilePoints and its end corner to TilePointsCfg. A null
// argument leaves both lists untouched.
void EditConveyorCfg::AddTilePoint(const TilePos* corner, const std::vector<TilePos>* cells) {
    if (!corner || !cells) {
        return;
    }
    // Cells are appended before the closing test, so the leg that returns to the start keeps its
    // cells. For corners A, B, C, A, the corner list ends as A, B, C with Loop set, and the cells
    // from C back to A are still stored.
    TilePoints.insert(TilePoints.end(), cells->begin(), cells->end());
    if (!TilePointsCfg.empty() && TilePointsCfg.front().IsEqual(*corner)) {
        Loop = true;
        return;
    }
    TilePointsCfg.push_back(*corner);
}

}  // namespace lb

namespace lb::LevelEditor {
namespace {

// Lists the types that refuse a rope; a type not named here accepts one, so a new element type is
// ropeable until it is added.
bool RefusesRope(ElementType type) {
    switch (type) {
        case ElementType::Book:
        case ElementType::Toaster:
        case ElementType::Refrigerator:
        case ElementType::CrystalBall:
        case ElementType::Statue:
        case ElementType::ColoredBox:
        case ElementType::FireTruck:
        case ElementType::CatHouse:
        case ElementType::Buttons:
        case ElementType::Juicer:
        case ElementType::Candle:
        case ElementType::Hydrangea:
        case ElementType::Coins:
        case ElementType::Kite:
        case ElementType::Spool:
        case ElementType::Poker:
        case ElementType::YoYo:
        case ElementType::CakeBox:
        case ElementType::Skirt:
        case ElementType::Glass:
        case ElementType::Safe:
        case ElementType::Plasma:
        case ElementType::Snowman:
        case ElementType::Clouds:
        case ElementType::Rainbows:
        case ElementType::Rabbits:
            return true;
        default:
            return false;
    }
}

// Works the opposite way to the rope list: only these three types accept ice, and a new type
// refuses it by default.
bool TakesIce(ElementType type) {
    return type == ElementType::Normal || type == ElementType::Effect || type == ElementType::Billiards;
}

}  // namespace

EditTileCfg::EditTileCfg(lb::TileType type, int row, int col) : TileCfg(type, row, col) {
    // These fields belong to the base class, so they are assigned in the body rather than in the
    // initializer list.
    TileGravity = lb::TileGravity::Down;
    TileGeneratorID = 0;
    Protected = false;
}

// Passing None for either the type or the level removes the cover. Otherwise a new object is built
// at this tile's row and column, so anyone still sharing the old cover does not see the change.
void EditTileCfg::SetTileCover(TileCoverType type, TileCoverLevel level) {
    if (type != TileCoverType::None && level != TileCoverLevel::None) {
        TileCover = std::make_shared<lb::TileCover>(type, level, Row(), Col());
    } else {
        TileCover.reset();
    }
}

void EditTileCfg::SetTopCover(TileCoverType type, TileCoverLevel level) {
    if (type != TileCoverType::None && level != TileCoverLevel::None) {
        TopCover = std::make_shared<lb::TileCover>(type, level, Row(), Col());
    } else {
        TopCover.reset();
    }
}

void EditTileCfg::SetTileWall(TileWallType type, TileWallLevel level, TileDirection direction) {
    std::shared_ptr<TileWall>* slot = GetTileWallSlot(direction);
    // A direction without a wall slot is ignored, whether the call meant to set or to clear.
    if (!slot) {
        return;
    }
    if (type != TileWallType::None && level != TileWallLevel::None) {
        *slot = std::make_shared<TileWall>(type, level, direction, Row(), Col());
    } else {
        slot->reset();
    }
}

void EditElementCfg::ClearTargetPoints() {
    _targetPointsCfg.clear();
    _targetPoints.clear();
}

// Type and level change together: None or level 0 resets both, so a lock type is not stored here
// with level 0. A lock the element can't carry is dropped silently and the current lock stays, for
// example Ice on a Book.
void EditElementCfg::SetLock(lb::LockType type, int level) {
    if (type == lb::LockType::None || level == 0) {
        _lockType = lb::LockType::None;
        _lockLevel = 0;
        return;
    }
    if (!IsLockable(type)) {
        return;
    }
    _lockType = type;
    _lockLevel = level;
}

bool EditElementCfg::IsLockable(lb::LockType type) const {
    switch (type) {
        case lb::LockType::Rope_1:
        case lb::LockType::Rope_2:
            return !RefusesRope(_elementType);
        case lb::LockType::Ice:
            return TakesIce(_elementType);
        default:
            return true;
    }
}

// The five types here also appear in RefusesRope, but the two lists are independent and have to be
// kept up separately.
bool EditElementCfg::IsPermanentAndImmovable(lb::ElementType type) {
    switch (type) {
        case lb::ElementType::Toaster:
        case lb::ElementType::CrystalBall:
        case lb::ElementType::FireTruck:
        case lb::ElementType::Safe:
        case lb::ElementType::Plasma:
            return true;
        default:
            return false;
    }
}

// Uses just the first leg, from point 0 to point 1; later turns don't affect the result, and fewer
// than two points give None.
TileDirection EditElementCfg::YoYoDirection() const {
    const auto& points = YoYoTurningPoints();
    if (!points || points->size() < 2) {
        return TileDirection::None;
    }
    return TileConvert::GetDirection(&(*points)[0], &(*points)[1]);
}

int EditElementCfg::YoYoCollectCount() const {
    const auto& points = YoYoTurningPoints();
    // The count is read from the first turning point; a missing or empty path counts as 1.
    return points && !points->empty() ? points->front().Count : 1;
}

// Creates the path on first use, then extends it while keeping only real turns as points.
void EditElementCfg::AddYoYoTurningPoint(const lb::TilePos* pos) {
    if (!pos) {
        return;
    }
    if (!YoYoTurningPoints()) {
        SetYoYoTurningPoints(std::make_shared<std::vector<TurningPoint>>());
    }
    std::vector<TurningPoint>& points = *YoYoTurningPoints();
    if (points.size() >= 2) {
        const TurningPoint& last = points.back();
        const TileDirection leg = TileConvert::GetDirection(&points[points.size() - 2], &last);
        // A point that continues in the direction of the last leg moves the end instead of adding
        // a turn. With (0,0) and (0,3) stored, adding (0,5) gives (0,0), (0,5), while adding (2,3)
        // appends a third point.
        if (leg == TileConvert::GetDirection(&last, pos)) {
            points.back().Set(pos->Row, pos->Col);
            return;
        }
    }
    TurningPoint point;
    point.Set(pos->Row, pos->Col);
    points.push_back(point);
}

bool EditElementCfg::ContainsYoYoTurningPoint(int row, int col) const {
    const auto& points = YoYoTurningPoints();
    return points && std::any_of(points->begin(), points->end(),
                                 [&](const TurningPoint& point) { return point.IsEqual(row, col); });
}

// Cuts the path at the first matching point, dropping it and what follows, since later legs start
// from it. Removing B from A, B, C leaves A; a position not on the path leaves the same points in
// a new list.
void EditElementCfg::RemoveYoYoTurningPoint(const lb::TilePos* pos) {
    const auto& points = YoYoTurningPoints();
    if (!pos || !points) {
        return;
    }
    auto kept = std::make_shared<std::vector<TurningPoint>>();
    for (const TurningPoint& point : *points) {
        if (point.IsEqual(*pos)) {
            break;
        }
        kept->push_back(point);
    }
    SetYoYoTurningPoints(std::move(kept));
}

bool EditNormalElementOdds::Contains(ElementColor color) const {
    return std::any_of(ElementOdds().begin(), ElementOdds().end(),
                       [&](const auto& entry) { return entry.first == color; });
}

void EditNormalElementOdds::Remove(ElementColor color) {
    std::vector<std::pair<ElementColor, int>> kept;
    for (const auto& entry : ElementOdds()) {
        if (entry.first != color) {
            kept.push_back(entry);
        }
    }
    // The odds are rebuilt through SetOdds from the surviving entries, and the base assignment
    // then replaces the whole stored state.
    NormalElementOdds fresh;
    for (const auto& [c, weight] : kept) {
        fresh.SetOdds(c, weight);
    }
    NormalElementOdds::operator=(fresh);
}

void EditNormalElementOdds::UpdateColors(const std::vector<ElementColor>& colors) {
    // A copy is needed because Remove replaces the stored odds while this loop runs.
    const auto current = ElementOdds();
    for (const auto& [color, weight] : current) {
        if (std::find(colors.begin(), colors.end(), color) == colors.end()) {
            Remove(color);
        }
    }
    for (ElementColor color : colors) {
        if (!Contains(color)) {
            // Newly added colours start at weight 10; colours already present keep the weight they
            // had.
            SetOdds(color, 10);
        }
    }
}

EditTileGeneratorCfg::EditTileGeneratorCfg(int generatorID, const std::vector<ElementColor>& colors) {
    GeneratorID = generatorID;
    NormalElementOdds.Init(colors);
    Invisibility = true;
}

void EditTileGeneratorCfg::UpdateNormalElementOdds(const std::vector<ElementColor>& colors) {
    // The editing helpers live on the derived type, so the odds are updated in a temporary and
    // then assigned back to the field.
    EditNormalElementOdds odds(NormalElementOdds);
    odds.UpdateColors(colors);
    NormalElementOdds = odds;
}

SpecialElementOdds* EditTileGeneratorCfg::GetEditSpecialElementOdds(SpecialElementType type) {
    auto it = std::find_if(SpecialElementOddsCfg.begin(), SpecialElementOddsCfg.end(),
                           [&](const SpecialElementOdds& rule) { return rule.Type == type; });
    return it == SpecialElementOddsCfg.end() ? nullptr : &*it;
}

// Returns null both for a duplicate type, silently, and for a full list, after a message. On
// success the caller gets the stored entry, not the local rule.
SpecialElementOdds* EditTileGeneratorCfg::AddSpecialElementOdds(SpecialElementType type) {
    if (Contains(type)) {
        return nullptr;
    }
    if (SpecialElementOddsCfg.size() >= kMaxSpecialRules) {
        tools::ShowMessage("错误", "特殊元素概率最多只能设置3个!");
        return nullptr;
    }
    EditSpecialElementOdds rule(type);
    if (type == SpecialElementType::Milkshake || type == SpecialElementType::RingBox) {
        rule.MinCount = 1;
    }
    SpecialElementOddsCfg.push_back(rule);
    return &SpecialElementOddsCfg.back();
}

void EditTileGeneratorCfg::RemoveSpecialElementOdds(SpecialElementType type) {
    std::erase_if(SpecialElementOddsCfg, [&](const SpecialElementOdds& rule) { return rule.Type == type; });
}

// Checks the total as it would be after the change, before writing anything. With rules at 40 and
// 30, raising the second to 60 gives exactly 100 and passes; 70 gives 110, shows the message and
// leaves the odds as they were.
bool EditTileGeneratorCfg::SetSpecialElementOdds(SpecialElementType type, int odds) {
    int total = 0;
    for (const SpecialElementOdds& rule : SpecialElementOddsCfg) {
        total += rule.Type == type ? odds : rule.Odds;
    }
    if (total > 100) {
        tools::ShowMessage("错误", "特殊元素的总概率不可以超过100");
        return false;
    }
    if (SpecialElementOdds* rule = GetEditSpecialElementOdds(type)) {
        rule->Odds = odds;
    }
    return true;
}

int EditTileGeneratorCfg::GetTotalSpecialElementOdds() const {
    int total = 0;
    for (const SpecialElementOdds& rule : SpecialElementOddsCfg) {
        total += rule.Odds;
    }
    return total;
}

void EditTileGeneratorCfg::AddInitialElementCfg(std::size_t index, const ElementCfg& element) {
    // An index past the end is clamped, so the element is appended.
    index = std::min(index, InitialElementCfgs.size());
    InitialElementCfgs.insert(InitialElementCfgs.begin() + static_cast<std::ptrdiff_t>(index), element);
}

void EditTileGeneratorCfg::DeleteInitialElementCfg(std::size_t index) {
    if (index < InitialElementCfgs.size()) {
        InitialElementCfgs.erase(InitialElementCfgs.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Drops Normal and Jar elements whose fixed colour is no longer in the list. None and Random name
// no particular colour, so those entries stay, as do other element types.
void EditTileGeneratorCfg::UpdateInitialElementColor(const std::vector<ElementColor>& colors) {
    std::erase_if(InitialElementCfgs, [&](const ElementCfg& element) {
        const ElementType type = element.ElementType();
        const ElementColor color = element.ElementColor();
        return (type == ElementType::Normal || type == ElementType::Jar) && color != ElementColor::None &&
               color != ElementColor::Random && std::find(colors.begin(), colors.end(), color) == colors.end();
    });
}

GeneratorElementCfg* EditPokerGeneratorCfg::GetEditGeneratorElementCfg(PokerElementType type) {
    auto it = std::find_if(GeneratorElementCfgs.begin(), GeneratorElementCfgs.end(),
                           [&](const GeneratorElementCfg& entry) { return entry.Type == type; });
    return it == GeneratorElementCfgs.end() ? nullptr : &*it;
}

const GeneratorElementCfg* EditPokerGeneratorCfg::GetEditGeneratorElementCfg(PokerElementType type) const {
    // The cast lets both overloads share one search; the search changes nothing, and the result is
    // const again for the caller.
    return const_cast<EditPokerGeneratorCfg*>(this)->GetEditGeneratorElementCfg(type);
}

// Returns null for a type already present; otherwise returns the stored entry for further editing.
GeneratorElementCfg* EditPokerGeneratorCfg::AddGeneratorElementCfg(PokerElementType type) {
    if (Contains(type)) {
        return nullptr;
    }
    GeneratorElementCfgs.push_back(EditGeneratorElementCfg(type));
    return &GeneratorElementCfgs.back();
}

void EditPokerGeneratorCfg::RemoveGeneratorElementCfg(PokerElementType type) {
    std::erase_if(GeneratorElementCfgs, [&](const GeneratorElementCfg& entry) { return entry.Type == type; });
}

}  // namespace lb::LevelEditor
