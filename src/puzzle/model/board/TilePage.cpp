/*
 * Holds one page of the board with its tiles, covers, overlays, pieces and spawners, and answers
 * what lies where and what may move. The constructor copies the configuration into maps keyed by
 * cell, places the pieces, then recolours or rebuilds them until the board offers a move without
 * removable ready matches, or a limit is reached. Later changes go through the Set, Remove, Move
 * and Exchange methods, which keep the cell maps and the kite and yo-yo lists in step. Removing a
 * piece does not lower the special counts; that is a separate call. CheckMovable lets
 * MatchMatrixHint read the page and list its moves.
 */
#include "puzzle/model/board/TilePage.h"

#include <algorithm>
#include <set>

#include "engine/core/Diagnostics.h"
#include "puzzle/model/board/MatchMatrixHint.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/elements/ElementFactory.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/level/Goal.h"

namespace lb {

// The order of the steps matters: tiles, overlays and spawners must exist before InitElements
// places and colours pieces, and the cover checks at the end need both tiles and pieces.
TilePage::TilePage(TilePageCfgPtr pageCfg, LevelCfgPtr levelCfg, std::shared_ptr<BoardRandom> random)
    : _levelCfg(std::move(levelCfg)), _tilePageCfg(std::move(pageCfg)), _random(std::move(random)) {
    if (!_random) {
        _random = std::make_shared<BoardRandom>();
    }
    if (_tilePageCfg) {
        _rowBegin = _tilePageCfg->RowBegin;
        _rowEnd = _tilePageCfg->RowEnd;
        _colBegin = _tilePageCfg->ColBegin;
        _colEnd = _tilePageCfg->ColEnd;
    }
    // The window starts at the page's first corner and spans at most 9 rows and 11 columns, as
    // both ends are inclusive; a page with rows 0 to 20 starts with rows 0 to 8.
    _currentRowBegin = _rowBegin;
    _currentRowEnd = std::min(_rowBegin + 8, _rowEnd);
    _currentColBegin = _colBegin;
    _currentColEnd = std::min(_colBegin + 10, _colEnd);

    std::vector<ElementColor> colors = _levelCfg ? _levelCfg->PlayColors() : std::vector<ElementColor>{};
    // Bonus colours are the play colours topped up to five: Red and Blue become Red, Blue, Green,
    // Yellow, Purple. A level with five or more keeps its list as it is.
    _bonusRandomColors = colors;
    for (ElementColor color :
         {ElementColor::Red, ElementColor::Green, ElementColor::Yellow, ElementColor::Blue, ElementColor::Purple}) {
        if (_bonusRandomColors.size() > 4) {
            break;
        }
        if (std::find(_bonusRandomColors.begin(), _bonusRandomColors.end(), color) == _bonusRandomColors.end()) {
            _bonusRandomColors.push_back(color);
        }
    }

    if (_tilePageCfg) {
        for (const auto& [key, tileCfg] : _tilePageCfg->TileCfgs) {
            if (tileCfg && !tileCfg->IsEmpty()) {
                // Filed under the tile's own key, not the key of the configuration map; empty
                // tiles get no entry, so lookups give null for them.
                _tileDatas[tileCfg->Key()] = std::make_shared<TileData>(tileCfg.get());
            }
        }
        for (const auto& scarfCfg : _tilePageCfg->ScarfCfgs) {
            SetScarfData(std::make_shared<ScarfData>(scarfCfg));
        }
        for (const auto& jigsawCfg : _tilePageCfg->JigsawCfgs) {
            SetJigsawData(std::make_shared<JigsawData>(jigsawCfg));
        }
        if (!_jigsawDatas.empty()) {
            UpdateNeededJigsawPieces();
        }
        if (_tilePageCfg->BlindsCfgs) {
            for (const auto& blindsCfg : *_tilePageCfg->BlindsCfgs) {
                SetBlindsData(std::make_shared<BlindsData>(blindsCfg));
            }
        }
        for (const auto& [id, generatorCfg] : _tilePageCfg->TileGeneratorCfgs) {
            if (generatorCfg) {
                _tileGenerators[generatorCfg->GeneratorID] = std::make_unique<TileGenerator>(*generatorCfg);
            }
        }
    }
    // RandomColor draws from a default spawner, so one is made from the play colours if the level
    // has none. _defaultTileGenerator is a plain pointer to an object owned by the map and must
    // not outlast that entry.
    auto defaultGenerator = _tileGenerators.find(LevelConstant::DefaultTileGeneratorID);
    if (defaultGenerator == _tileGenerators.end()) {
        auto generator =
            std::make_unique<TileGenerator>(TileGeneratorCfg(LevelConstant::DefaultTileGeneratorID, colors));
        _defaultTileGenerator = generator.get();
        _tileGenerators[LevelConstant::DefaultTileGeneratorID] = std::move(generator);
    } else {
        _defaultTileGenerator = defaultGenerator->second.get();
    }

    // CheckInitElements may throw the pieces away and build them anew, so whatever depends on the
    // final pieces runs after it.
    InitElements();
    CheckInitElements();
    CheckInitElementsUnderCover();
    CheckTileCoveredCarpet();
    CheckTileCovered();
    CheckTileWallCovered();
    if (!_jigsawDatas.empty()) {
        // Jigsaw pieces lying under the last jigsaw are taken out of the count that InitElements
        // built up.
        for (const auto& [key, cell] : _jigsawDatas.back()->TilePoints) {
            ElementDataPtr element = GetElementAt(cell.Row, cell.Col);
            if (element && element->ElementType() == ElementType::Jigsaw) {
                RemvoeSpecialElement(SpecialElementType::Jigsaw);
            }
        }
    }
}

// Defined where MatchMatrixHint is a complete type, which deleting it through a unique_ptr needs.
TilePage::~TilePage() = default;

// ---- construction ----

void TilePage::ClearElements() {
    _elementDatas.clear();
    _kiteDatas.clear();
    _yoyoDatas.clear();
    _specialElementCounts.clear();
    BullionCount = 0;
}

// Creates a piece for each configuration, settles random colours, and records which colours the
// level itself gave so that later rounds leave them alone. Can run again after ClearElements.
void TilePage::InitElements() {
    if (!_tilePageCfg) {
        return;
    }
    _linkedPoints.clear();
    for (const auto& [key, cfg] : _tilePageCfg->ElementCfgs) {
        // An entry filed under a key other than its own is skipped, so a piece listed under
        // several cells is created once.
        if (!cfg || cfg->Key() != key || cfg->ElementType() == ElementType::None) {
            continue;
        }
        ElementDataPtr element = ElementFactory::Create(cfg);
        if (!element) {
            continue;
        }
        if (element->ElementType() == ElementType::Normal) {
            if (element->IsRandomColor()) {
                element->SetElementColor(RandomColor());
            }
            // True marks a colour given by the level; IsRecolourable then refuses to draw a new
            // one.
            element->InitialCfgColor = IsPlayColor(cfg->ElementColor());
        } else if (element->ElementType() == ElementType::Billiards) {
            if (element->IsRandomColor()) {
                element->SetElementColor(RandomBilliardsColor());
            }
            element->InitialCfgColor = cfg->ElementColor() != ElementColor::None && !cfg->IsRandomColor();
        }
        if (const auto* links = element->LinkedPoints(); links && !links->empty()) {
            _linkedPoints[element->Key()] = *links;
        }
        SetElement(element);
        AddSpecialElement(element.get());
    }
    CheckElementCovered();
}

// Tests only the piece's own Row and Col, so a large piece counts as covered by what lies over
// that one cell. Such a piece is met once per occupied cell, each time with the same outcome.
void TilePage::CheckElementCovered() {
    for (const auto& [key, element] : _elementDatas) {
        int row = element->Row();
        int col = element->Col();
        if (IsTileCoveredHay(row, col)) {
            element->MarkCovered(ElementCoveredType::Hay);
        }
        if (GetScarfData(row, col)) {
            element->MarkCovered(ElementCoveredType::Scarf);
        }
        if (GetJigsawData(row, col)) {
            element->MarkCovered(ElementCoveredType::Jigsaw);
        }
        if (GetBlindsData(row, col)) {
            element->MarkCovered(ElementCoveredType::Blinds);
        }
    }
}

// Adds up the targets of all jigsaws and subtracts the Jigsaw pieces lying under every jigsaw but
// the last. Two jigsaws with 4 and 6 targets and 3 such pieces under the first give 4 + 6 - 3 = 7.
// The result does not drop below the first jigsaw's target count: 4 and 2 targets with 3 pieces
// give 3, raised to 4.
void TilePage::UpdateNeededJigsawPieces() {
    if (_jigsawDatas.empty()) {
        NeededJigsawPieces = 0;
        return;
    }
    int needed = 0;
    for (size_t i = 0; i < _jigsawDatas.size(); ++i) {
        needed += static_cast<int>(_jigsawDatas[i]->TargetTilePoints.size());
        if (i + 1 == _jigsawDatas.size()) {
            continue;
        }
        for (const auto& [key, cell] : _jigsawDatas[i]->TilePoints) {
            ElementDataPtr element = GetElementAt(cell.Row, cell.Col);
            if (element && element->ElementType() == ElementType::Jigsaw) {
                --needed;
            }
        }
    }
    NeededJigsawPieces = std::max(needed, static_cast<int>(_jigsawDatas.front()->TargetTilePoints.size()));
    Diagnostics::Log(LogLevel::Info, "NeededJigsawPieces => " + std::to_string(NeededJigsawPieces));
}

// Decides for each tile whether it has carpet and whether carpet may spread onto it. The first
// rule that fits wins: no tile or a conveyor, then a cover of level 1 or more, then a permanent
// piece. A tile that none of them fits is open to carpet.
void TilePage::CheckTileCoveredCarpet() {
    for (const auto& [key, tile] : _tileDatas) {
        if (tile->TileType == TileType::None || (_tilePageCfg && _tilePageCfg->IsConveyor(tile->Row(), tile->Col()))) {
            tile->IsCoveredCarpet = false;
            tile->CanCoverCarpet = false;
            continue;
        }
        if (tile->TileCover && static_cast<int>(tile->TileCover->CoverLevel()) >= 1) {
            bool carpet = tile->TileCover->CoverType() == TileCoverType::Carpet;
            tile->IsCoveredCarpet = carpet;
            tile->CanCoverCarpet = false;
            continue;
        }
        ElementDataPtr element = GetElementAt(tile->Row(), tile->Col());
        if (element && element->IsPermanent()) {
            tile->IsCoveredCarpet = false;
            tile->CanCoverCarpet = false;
            continue;
        }
        tile->IsCoveredCarpet = false;
        tile->CanCoverCarpet = true;
    }
}

void TilePage::CheckTileCovered() {
    for (const auto& [key, tile] : _tileDatas) {
        if (tile->TileType == TileType::None) {
            tile->IsCoveredGrassplot = false;
            tile->IsCoveredPetal = false;
        } else if (tile->TileCover && static_cast<int>(tile->TileCover->CoverLevel()) >= 1) {
            if (tile->TileCover->CoverType() == TileCoverType::Grassplot) {
                tile->IsCoveredGrassplot = true;
            } else if (tile->TileCover->CoverType() == TileCoverType::Petal) {
                tile->IsCoveredPetal = true;
            }
        }
        // A stash can span several cells. Only the tile whose key matches the stash's own key
        // spreads the flag to them.
        if (tile->TileStash && tile->TileStash->Type() != TileStashType::None &&
            tile->TileStash->Key() == tile->Key()) {
            for (int stashKey : tile->TileStash->Keys()) {
                TileData* cell = GetTileAt(stashKey);
                if (cell && cell->TileType != TileType::None) {
                    cell->IsHidingStash = true;
                }
            }
        }
    }
}

// A wall counts as covered only if the tiles on both of its sides lie under the overlay. Scarf,
// jigsaw and blinds compare the data pointers, so two different scarves meeting at a wall leave it
// uncovered.
void TilePage::CheckTileWallCovered() {
    for (const auto& [key, tile] : _tileDatas) {
        for (TileDirection side : {TileDirection::Up, TileDirection::Down, TileDirection::Left, TileDirection::Right}) {
            auto wall = tile->GetTileWall(side);
            if (!wall) {
                continue;
            }
            int row = tile->Row();
            int col = tile->Col();
            TileConvert::TransformTilePos(side, row, col);
            if (IsTileCoveredHay(tile->Row(), tile->Col()) && IsTileCoveredHay(row, col)) {
                wall->MarkCovered(ElementCoveredType::Hay);
            }
            auto scarf = GetScarfData(tile->Row(), tile->Col());
            if (scarf && scarf == GetScarfData(row, col)) {
                wall->MarkCovered(ElementCoveredType::Scarf);
            }
            auto jigsaw = GetJigsawData(tile->Row(), tile->Col());
            if (jigsaw && jigsaw == GetJigsawData(row, col)) {
                wall->MarkCovered(ElementCoveredType::Jigsaw);
            }
            auto blinds = GetBlindsData(tile->Row(), tile->Col());
            if (blinds && blinds == GetBlindsData(row, col)) {
                wall->MarkCovered(ElementCoveredType::Blinds);
            }
        }
    }
}

// ---- ready matches at the start ----

namespace {

// Pieces whose colour construction may draw again.
bool IsRecolourable(const ElementData* element) {
    return element && !element->InitialCfgColor &&
           (element->ElementType() == ElementType::Normal || element->ElementType() == ElementType::Billiards);
}

}  // namespace

// Looks only right and down, because each line of three or 2x2 square is met from its first,
// upper-left piece. The bounds are those of the current window, so pieces outside it take no part.
bool TilePage::CheckMatchingElements() const {
    for (int row = _currentRowBegin; row <= _currentRowEnd; ++row) {
        for (int col = _currentColBegin; col <= _currentColEnd; ++col) {
            ElementDataPtr e = GetElementAt(row, col);
            if (!e || !e->IsMatchable()) {
                continue;
            }
            auto matches = [&](int r, int c) {
                ElementDataPtr other = GetElementAt(r, c);
                return other && e->IsMatch(other.get());
            };
            if (row + 2 <= _currentRowEnd && matches(row + 1, col) && matches(row + 2, col)) {
                return true;
            }
            if (col + 2 <= _currentColEnd && matches(row, col + 1) && matches(row, col + 2)) {
                return true;
            }
            if (row + 1 <= _currentRowEnd && col + 1 <= _currentColEnd && matches(row + 1, col) &&
                matches(row + 1, col + 1) && matches(row, col + 1)) {
                return true;
            }
        }
    }
    return false;
}

// Collects the pieces of ready matches that may be recoloured, keyed by cell so that a piece in
// two matches appears once. isMatchBegin is only ever set to true, so the caller must start it at
// false.
std::map<int, ElementDataPtr> TilePage::GetInitMatchingElements(bool& isMatchBegin) const {
    std::map<int, ElementDataPtr> collected;
    for (int row = _currentRowBegin; row <= _currentRowEnd; ++row) {
        for (int col = _currentColBegin; col <= _currentColEnd; ++col) {
            ElementDataPtr e = GetElementAt(row, col);
            if (!e || !e->IsMatchable()) {
                continue;
            }
            auto test = [&](std::initializer_list<std::pair<int, int>> cells) {
                std::vector<ElementDataPtr> pattern{e};
                for (auto [r, c] : cells) {
                    ElementDataPtr other = GetElementAt(r, c);
                    if (!other || !e->IsMatch(other.get())) {
                        return false;
                    }
                    pattern.push_back(other);
                }
                bool anyRecolourable = false;
                for (const auto& p : pattern) {
                    // In a mixed match only the recolourable pieces are taken; a different colour
                    // on one of them is enough to break it.
                    if (IsRecolourable(p.get())) {
                        collected[p->Key()] = p;
                        anyRecolourable = true;
                    }
                }
                // Only fixed colours or kinds that keep theirs: new colours cannot remove this match.
                if (!anyRecolourable) {
                    isMatchBegin = true;
                }
                return true;
            };
            if (row + 2 <= _currentRowEnd) {
                test({{row + 1, col}, {row + 2, col}});
            }
            if (col + 2 <= _currentColEnd) {
                test({{row, col + 1}, {row, col + 2}});
            }
            if (row + 1 <= _currentRowEnd && col + 1 <= _currentColEnd) {
                test({{row + 1, col}, {row + 1, col + 1}, {row, col + 1}});
            }
        }
    }
    return collected;
}

// The new colour may equal the old one, so callers scan again afterwards instead of assuming the
// match is gone.
void TilePage::RecolourElement(ElementData& element) {
    if (element.ElementType() == ElementType::Normal) {
        element.SetElementColor(RandomColor());
    } else if (element.ElementType() == ElementType::Billiards) {
        element.SetElementColor(RandomBilliardsColor());
    }
}

// Works within two nested limits. Ready matches are recoloured for up to kMaxRecolourRounds; then
// the board must offer a hint or hold a match that recolouring cannot remove. If neither holds,
// all pieces are rebuilt and the recolour count starts over, up to kMaxRebuildRounds times, so the
// loop always ends.
void TilePage::CheckInitElements() {
    if (IsEmpty()) {
        return;
    }
    int recolourRounds = 0;
    int rebuildRounds = 0;
    while (true) {
        bool isMatchBegin = false;
        auto collected = GetInitMatchingElements(isMatchBegin);
        if (!collected.empty() && recolourRounds < kMaxRecolourRounds) {
            ++recolourRounds;
            for (auto& [key, element] : collected) {
                RecolourElement(*element);
            }
            // New colours can form new matches, so the board is scanned again before moves are
            // looked for.
            continue;
        }
        CheckMovable();
        if (GetMatchHintsCount() > 0 || isMatchBegin || rebuildRounds >= kMaxRebuildRounds) {
            // The warning tells that the accepted board has no hint or still holds recolourable
            // matches.
            if (GetMatchHintsCount() == 0 || !collected.empty()) {
                Diagnostics::Log(LogLevel::Warning, "TilePage start accepted without a clean board");
            }
            return;
        }
        ++rebuildRounds;
        recolourRounds = 0;
        ClearElements();
        InitElements();
    }
}

// Judges by type and colour instead of IsMatchable(), since the pieces tested here lie under a
// jigsaw or blinds. Hay or a scarf on top still rules a piece out, as does a colour not yet
// settled.
bool TilePage::IsMatchableUnderCover(const ElementData* e) {
    return e && (e->ElementType() == ElementType::Normal || e->ElementType() == ElementType::Billiards) &&
           !e->IsCovered(ElementCoveredType::Hay) && !e->IsCovered(ElementCoveredType::Scarf) &&
           e->ElementColor() != ElementColor::None && e->ElementColor() != ElementColor::Random;
}

bool TilePage::IsMatchUnderCover(const ElementData* a, const ElementData* b) {
    return IsMatchableUnderCover(a) && IsMatchableUnderCover(b) && a->ElementColor() == b->ElementColor();
}

// Each jigsaw and each set of blinds is handled alone, so a match reaching across the edge of one
// is not looked for.
void TilePage::CheckInitElementsUnderCover() {
    if (IsEmpty()) {
        return;
    }
    for (const auto& jigsaw : _jigsawDatas) {
        std::vector<TilePos> cells;
        for (const auto& [key, cell] : jigsaw->TilePoints) {
            cells.push_back(cell);
        }
        CheckMatchingElementsUnderCover(cells);
    }
    for (const auto& blinds : _blindsDatas) {
        std::vector<TilePos> cells;
        for (const auto& [key, cell] : blinds->TilePoints()) {
            cells.push_back(cell);
        }
        CheckMatchingElementsUnderCover(cells);
    }
}

// Recolours pieces under one overlay until no line of three or square with a recolourable piece
// remains among its cells, or kMaxRecolourRounds is used up. Matches made only of colours given by
// the level stay, since nothing in them may change.
void TilePage::CheckMatchingElementsUnderCover(const std::vector<TilePos>& cells) {
    if (cells.empty()) {
        return;
    }
    std::set<int> keys;
    for (const auto& cell : cells) {
        keys.insert(cell.Key());
    }
    // A pattern counts only if all its cells belong to the overlay; negative coordinates are
    // refused before a key is formed.
    auto inSet = [&](int r, int c) { return r >= 0 && c >= 0 && keys.count(TilePos::GetKey(r, c)) > 0; };
    for (int round = 0; round < kMaxRecolourRounds; ++round) {
        std::map<int, ElementDataPtr> collected;
        for (const auto& cell : cells) {
            ElementDataPtr e1 = GetElementAt(cell.Row, cell.Col);
            if (!IsMatchableUnderCover(e1.get())) {
                continue;
            }
            bool any = false;
            auto test = [&](std::initializer_list<std::pair<int, int>> others) {
                std::vector<ElementDataPtr> found;
                for (auto [r, c] : others) {
                    if (!inSet(r, c)) {
                        return;
                    }
                    ElementDataPtr e = GetElementAt(r, c);
                    if (!IsMatchUnderCover(e1.get(), e.get())) {
                        return;
                    }
                    found.push_back(e);
                }
                for (const auto& e : found) {
                    if (IsRecolourable(e.get())) {
                        collected[e->Key()] = e;
                    }
                }
                any = true;
            };
            int r = cell.Row;
            int c = cell.Col;
            test({{r + 1, c}, {r + 2, c}});
            test({{r, c + 1}, {r, c + 2}});
            test({{r, c + 1}, {r + 1, c}, {r + 1, c + 1}});
            if (any && IsRecolourable(e1.get())) {
                collected[e1->Key()] = e1;
            }
        }
        if (collected.empty()) {
            return;
        }
        for (auto& [key, element] : collected) {
            RecolourElement(*element);
        }
    }
}

// ---- tiles ----

TileData* TilePage::GetTileAt(int row, int col) const {
    // The whole page is allowed here, not just the current window. Coordinates off the page are
    // refused before a key is made from them.
    if (!IsTileInPageRange(row, col)) {
        return nullptr;
    }
    return GetTileAt(TilePos::GetKey(row, col));
}

// The page keeps ownership; do not hold the pointer across a SetTile or RemoveTile for the same
// cell.
TileData* TilePage::GetTileAt(int key) const {
    auto it = _tileDatas.find(key);
    return it == _tileDatas.end() ? nullptr : it->second.get();
}

void TilePage::SetTile(TileDataPtr tile) {
    if (tile) {
        int key = tile->Key();
        _tileDatas[key] = std::move(tile);
    }
}

void TilePage::RemoveTile(const TileData* tile) {
    if (tile) {
        _tileDatas.erase(tile->Key());
    }
}

bool TilePage::IsTileActive(int row, int col) const {
    return row >= _currentRowBegin && row <= _currentRowEnd && col >= _currentColBegin && col <= _currentColEnd;
}

bool TilePage::IsTileInPageRange(int row, int col) const {
    return row >= _rowBegin && row <= _rowEnd && col >= _colBegin && col <= _colEnd;
}

// A cell outside the window reads as empty even if the page has a tile there.
bool TilePage::IsTileEmpty(int row, int col) const {
    if (!IsTileActive(row, col)) {
        return true;
    }
    TileData* tile = GetTileAt(row, col);
    return !tile || tile->TileType == TileType::None;
}

bool TilePage::IsTileEnter(int row, int col) const {
    TileData* tile = GetTileAt(row, col);
    return tile && tile->TileType == TileType::Enter;
}

bool TilePage::IsTileExit(int row, int col) const {
    TileData* tile = GetTileAt(row, col);
    return tile && tile->TileType == TileType::Exit;
}

bool TilePage::IsTileProtected(int row, int col) const {
    TileData* tile = GetTileAt(row, col);
    return tile && tile->TileType != TileType::None && tile->Protected;
}

// ---- covers and overlays ----

TileCover* TilePage::GetTileCover(int row, int col) const {
    // A cover of type None or level 0 is reported as no cover, so callers need not test the level.
    TileData* tile = GetTileAt(row, col);
    if (!tile || tile->TileType == TileType::None || !tile->TileCover) {
        return nullptr;
    }
    TileCover* cover = tile->TileCover.get();
    return cover->CoverType() != TileCoverType::None && static_cast<int>(cover->CoverLevel()) > 0 ? cover : nullptr;
}

TileCover* TilePage::GetTopCover(int row, int col) const {
    TileData* tile = GetTileAt(row, col);
    if (!tile || tile->TileType == TileType::None || !tile->TopCover) {
        return nullptr;
    }
    TileCover* cover = tile->TopCover.get();
    return cover->CoverType() != TileCoverType::None && static_cast<int>(cover->CoverLevel()) > 0 ? cover : nullptr;
}

// Goes through TileData so that its flags are reset together with the cover.
void TilePage::RemoveTileCover(int row, int col) {
    TileData* tile = GetTileAt(row, col);
    if (tile && tile->TileType != TileType::None) {
        tile->RemoveTileCover();
    }
}

void TilePage::RemoveTopCover(int row, int col) {
    TileData* tile = GetTileAt(row, col);
    if (tile && tile->TileType != TileType::None) {
        tile->RemoveTopCover();
    }
}

bool TilePage::IsCoveredCarpet(int row, int col) const {
    TileData* tile = GetTileAt(row, col);
    return tile && tile->IsCoveredCarpet;
}

bool TilePage::IsTileCoverJam(int row, int col) const {
    TileCover* cover = GetTileCover(row, col);
    return cover && cover->CoverType() == TileCoverType::Jam;
}

// Hay is looked for in the TopCover slot, so it can lie over another cover, such as Jam, in the
// TileCover slot.
bool TilePage::IsTileCoveredHay(int row, int col) const {
    TileCover* cover = GetTopCover(row, col);
    return cover && cover->CoverType() == TileCoverType::Hay;
}

// Blinds have no cell map, so this is a linear search and the first set that contains the cell
// wins.
BlindsDataPtr TilePage::GetBlindsData(int row, int col) const {
    for (const auto& blinds : _blindsDatas) {
        if (blinds->Contains(row, col)) {
            return blinds;
        }
    }
    return nullptr;
}

ScarfDataPtr TilePage::GetScarfData(int row, int col) const {
    return IsTileInPageRange(row, col) ? GetScarfData(TilePos::GetKey(row, col)) : nullptr;
}

ScarfDataPtr TilePage::GetScarfData(int key) const {
    auto it = _scarfDatas.find(key);
    return it == _scarfDatas.end() ? nullptr : it->second;
}

JigsawDataPtr TilePage::GetJigsawData(int row, int col) const {
    return IsTileInPageRange(row, col) ? GetJigsawData(TilePos::GetKey(row, col)) : nullptr;
}

JigsawDataPtr TilePage::GetJigsawData(int key) const {
    auto it = _jigsawDatasDic.find(key);
    return it == _jigsawDatasDic.end() ? nullptr : it->second;
}

bool TilePage::IsCovered(int row, int col) const {
    return IsTileCoveredHay(row, col) || IsCoveredBlinds(row, col) || IsCoveredJigsaw(row, col) ||
           IsCoveredScarf(row, col);
}

// Leaves hay out, unlike IsCovered.
bool TilePage::IsCoveredImmovable(int row, int col) const {
    return IsCoveredBlinds(row, col) || IsCoveredJigsaw(row, col) || IsCoveredScarf(row, col);
}

// Each cell of the scarf shares one data object; CheckTileWallCovered relies on that when it
// compares pointers. A later scarf takes over the cells it overlaps.
void TilePage::SetScarfData(const ScarfDataPtr& scarf) {
    if (!scarf) {
        return;
    }
    for (const auto& cell : scarf->TilePoints) {
        _scarfDatas[cell.Key()] = scarf;
    }
}

void TilePage::RemoveScarfData(const ScarfDataPtr& scarf) {
    if (!scarf) {
        return;
    }
    for (const auto& cell : scarf->TilePoints) {
        _scarfDatas.erase(cell.Key());
    }
}

// Frees a single cell; the scarf's other cells keep their entries.
void TilePage::RemoveScarfData(int row, int col) {
    _scarfDatas.erase(TilePos::GetKey(row, col));
}

// Kept twice: by cell for lookup, and in a list whose order matters, since
// UpdateNeededJigsawPieces and the constructor treat the first or last jigsaw differently. There
// is no test for duplicates, so adding one twice would list it twice.
void TilePage::SetJigsawData(const JigsawDataPtr& jigsaw) {
    if (!jigsaw) {
        return;
    }
    for (const auto& [key, cell] : jigsaw->TilePoints) {
        _jigsawDatasDic[cell.Key()] = jigsaw;
    }
    _jigsawDatas.push_back(jigsaw);
}

void TilePage::RemoveJigsawData(const JigsawDataPtr& jigsaw) {
    if (!jigsaw) {
        return;
    }
    for (const auto& [key, cell] : jigsaw->TilePoints) {
        _jigsawDatasDic.erase(cell.Key());
    }
    std::erase(_jigsawDatas, jigsaw);
}

void TilePage::SetBlindsData(const BlindsDataPtr& blinds) {
    if (blinds && std::find(_blindsDatas.begin(), _blindsDatas.end(), blinds) == _blindsDatas.end()) {
        _blindsDatas.push_back(blinds);
    }
}

void TilePage::RemoveBlindsData(const BlindsDataPtr& blinds) {
    std::erase(_blindsDatas, blinds);
}

// With several unfinished blinds of one type, the one added first is returned until it is
// completed.
BlindsDataPtr TilePage::GetCollectBlinds(BlindsElementType type) const {
    if (type == BlindsElementType::None) {
        return nullptr;
    }
    for (const auto& blinds : _blindsDatas) {
        if (blinds->CollectType == type && !blinds->IsCompleted()) {
            return blinds;
        }
    }
    return nullptr;
}

// Gives each type once, in the order first met: unfinished blinds of types A, B, A give A, B.
// nullopt stands for nothing left to collect, so a returned list is never empty.
std::optional<std::vector<BlindsElementType>> TilePage::GetBlindsCollectTypes() const {
    std::vector<BlindsElementType> types;
    for (const auto& blinds : _blindsDatas) {
        if (!blinds->IsCompleted() && std::find(types.begin(), types.end(), blinds->CollectType) == types.end()) {
            types.push_back(blinds->CollectType);
        }
    }
    if (types.empty()) {
        return std::nullopt;
    }
    return types;
}

// ---- elements ----

ElementDataPtr TilePage::GetElementAt(int row, int col) const {
    return IsTileInPageRange(row, col) ? GetElementAt(TilePos::GetKey(row, col)) : nullptr;
}

ElementDataPtr TilePage::GetElementAt(int key) const {
    auto it = _elementDatas.find(key);
    return it == _elementDatas.end() ? nullptr : it->second;
}

// A piece larger than one cell is stored under each cell it covers, all sharing one object, and
// replaces whatever was there. Yo-yos are appended without a duplicate test, so a piece already on
// the page must go through RemoveElement before it is set again.
void TilePage::SetElement(const ElementDataPtr& element) {
    if (!element) {
        return;
    }
    if (element->Width() <= 1 && element->Height() < 2) {
        _elementDatas[element->Key()] = element;
    } else {
        for (int key : element->Keys()) {
            _elementDatas[key] = element;
        }
    }
    if (auto yoyo = std::dynamic_pointer_cast<ElementYoYo>(element)) {
        AddYoYoData(yoyo);
    } else if (auto kite = std::dynamic_pointer_cast<ElementKite>(element)) {
        AddKiteData(kite);
    }
}

// Finds the cells from the piece's present position and the yo-yo list from its colour, so neither
// may have changed since SetElement.
void TilePage::RemoveElement(const ElementDataPtr& element) {
    if (!element) {
        return;
    }
    if (element->Width() <= 1 && element->Height() < 2) {
        _elementDatas.erase(element->Key());
    } else {
        for (int key : element->Keys()) {
            _elementDatas.erase(key);
        }
    }
    if (auto* yoyo = dynamic_cast<ElementYoYo*>(element.get())) {
        RemoveYoYoData(yoyo);
    } else if (auto* kite = dynamic_cast<ElementKite*>(element.get())) {
        RemoveKiteData(kite);
    }
}

// Both pieces are taken off before either moves. Were the first set on the second's cell too
// early, removing the second by key would delete the first. Walls and distance are not tested
// here; CheckExchangeable does that.
void TilePage::ExchangeElement(const ElementDataPtr& element, const ElementDataPtr& toElement) {
    if (!element || !toElement) {
        return;
    }
    RemoveElement(element);
    RemoveElement(toElement);
    TilePos from = element->TilePos();
    element->SetTilePos(toElement->TilePos());
    toElement->SetTilePos(from);
    SetElement(element);
    SetElement(toElement);
}

// The removal comes before SetTilePos, since RemoveElement works out the old key from the position
// the piece still has.
void TilePage::MoveElement(const ElementDataPtr& element, const TileData* toTile) {
    if (!element || !toTile) {
        return;
    }
    RemoveElement(element);
    element->SetTilePos(toTile->Row(), toTile->Col());
    SetElement(element);
}

void TilePage::AddKiteData(const std::shared_ptr<ElementKite>& kite) {
    if (kite && std::find(_kiteDatas.begin(), _kiteDatas.end(), kite) == _kiteDatas.end()) {
        _kiteDatas.push_back(kite);
    }
}

void TilePage::RemoveKiteData(const ElementKite* kite) {
    std::erase_if(_kiteDatas, [&](const auto& k) { return k.get() == kite; });
}

void TilePage::AddYoYoData(const std::shared_ptr<ElementYoYo>& yoyo) {
    if (yoyo) {
        _yoyoDatas[yoyo->ElementColor()].push_back(yoyo);
    }
}

void TilePage::RemoveYoYoData(const ElementYoYo* yoyo) {
    if (!yoyo) {
        return;
    }
    auto it = _yoyoDatas.find(yoyo->ElementColor());
    if (it == _yoyoDatas.end()) {
        return;
    }
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& y) { return y.get() == yoyo; });
    if (found != list.end()) {
        list.erase(found);
    }
    // The colour's entry goes with its last yo-yo, so GetElementYoYos gives null rather than an
    // empty list, and a pointer it returned earlier is no longer valid.
    if (list.empty()) {
        _yoyoDatas.erase(it);
    }
}

const std::vector<std::shared_ptr<ElementYoYo>>* TilePage::GetElementYoYos(ElementColor color) const {
    auto it = _yoyoDatas.find(color);
    return it == _yoyoDatas.end() ? nullptr : &it->second;
}

// One uncovered yo-yo of the colour that still has something to collect is enough.
bool TilePage::CanCollectYoYo(ElementColor color) const {
    const auto* yoyos = GetElementYoYos(color);
    return yoyos && std::any_of(yoyos->begin(), yoyos->end(),
                                [](const auto& y) { return !y->IsCovered() && y->CollectCount() > 0; });
}

bool TilePage::IsElementKite(int row, int col) const {
    for (const auto& kite : _kiteDatas) {
        for (const auto& cell : kite->TargetPoints()) {
            if (cell.IsEqual(row, col)) {
                return true;
            }
        }
    }
    return false;
}

bool TilePage::IsElementYoYoPoint(int row, int col) const {
    for (const auto& [color, list] : _yoyoDatas) {
        for (const auto& yoyo : list) {
            for (const auto& point : yoyo->TurningPoints()) {
                if (point.IsEqual(row, col)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// ---- walls, ropes and jam ----

std::shared_ptr<TileWall> TilePage::GetTileWall(int row, int col, TileDirection direction) const {
    // A wall between two tiles may be stored on either of them, so the near tile is asked first
    // and then the neighbour for the opposite side: Right of (2,3) falls back to Left of (2,4).
    // Diagonals give null.
    if (!TileConvert::IsStraightDirection(direction)) {
        return nullptr;
    }
    if (TileData* tile = GetTileAt(row, col)) {
        if (auto wall = tile->GetTileWall(direction)) {
            return wall;
        }
    }
    int r = row;
    int c = col;
    TileConvert::TransformTilePos(direction, r, c);
    if (TileData* neighbour = GetTileAt(r, c)) {
        return neighbour->GetTileWall(TileConvert::ReverseDirection(direction));
    }
    return nullptr;
}

void TilePage::RemoveTileWall(const TileWall* wall) {
    if (!wall) {
        return;
    }
    // Position and side are copied out first, because dropping the tile's pointer may destroy the
    // wall that was passed in. Both tiles are then cleared, as either may hold the record.
    int row = wall->Row();
    int col = wall->Col();
    TileDirection side = wall->Direction();
    if (TileData* tile = GetTileAt(row, col)) {
        tile->RemoveTileWall(side);
    }
    TileConvert::TransformTilePos(side, row, col);
    if (TileData* neighbour = GetTileAt(row, col)) {
        neighbour->RemoveTileWall(TileConvert::ReverseDirection(side));
    }
}

bool TilePage::IsWallBlocking(int row, int col, TileDirection direction) const {
    auto wall = GetTileWall(row, col, direction);
    return wall && wall->IsBlocking();
}

// Only cells sharing an edge can be exchanged; the same cell, a diagonal or a larger distance
// gives false. The order of the two cells does not matter, as the larger column or row is asked
// for its Left or Up wall: (2,3) and (2,4) test Left of (2,4).
bool TilePage::CheckExchangeable(int row1, int col1, int row2, int col2) const {
    if (row1 == row2 && std::abs(col1 - col2) == 1) {
        return !IsWallBlocking(row1, std::max(col1, col2), TileDirection::Left);
    }
    if (col1 == col2 && std::abs(row1 - row2) == 1) {
        return !IsWallBlocking(std::max(row1, row2), col1, TileDirection::Up);
    }
    return false;
}

// Tests a step for walls and, on diagonals, for links. Whether the target has a tile or is free is
// not looked at, and a direction that is neither straight nor diagonal counts as open.
bool TilePage::CheckExchangeable(int row, int col, TileDirection direction) const {
    using D = TileDirection;
    if (TileConvert::IsStraightDirection(direction)) {
        return !IsWallBlocking(row, col, direction);
    }
    bool down = direction == D::DownLeft || direction == D::DownRight;
    bool right = direction == D::UpRight || direction == D::DownRight;
    if (!down && direction != D::UpLeft && direction != D::UpRight) {
        return true;
    }
    int dr = down ? 1 : -1;
    int dc = right ? 1 : -1;
    D vertical = down ? D::Down : D::Up;
    D horizontal = right ? D::Right : D::Left;
    int tr = row + dr;
    int tc = col + dc;
    // A link between the two cells beside the diagonal crosses the step: going DownRight from
    // (2,3), that is a link between (3,3) and (2,4).
    if (CheckLinkdedPoint(row + dr, col, row, col + dc)) {
        return false;
    }
    bool sv = IsWallBlocking(row, col, vertical);
    bool sh = IsWallBlocking(row, col, horizontal);
    bool tv = IsWallBlocking(tr, tc, TileConvert::ReverseDirection(vertical));
    bool th = IsWallBlocking(tr, tc, TileConvert::ReverseDirection(horizontal));
    // A diagonal step has two ways round its corner. Vertical first crosses sv and then th;
    // horizontal first crosses sh and then tv. Each pair here takes one wall from each way, so the
    // step is blocked only when both ways are closed; sv and th together still leave the other way
    // open.
    return !((sv && sh) || (tv && th) || (sv && tv) || (sh && th));
}

// A link may be recorded from either end, so both are asked.
bool TilePage::CheckLinkdedPoint(int row1, int col1, int row2, int col2) const {
    auto contains = [&](int key, int r, int c) {
        auto it = _linkedPoints.find(key);
        return it != _linkedPoints.end() &&
               std::any_of(it->second.begin(), it->second.end(), [&](const TilePos& p) { return p.IsEqual(r, c); });
    };
    return contains(TilePos::GetKey(row1, col1), row2, col2) || contains(TilePos::GetKey(row2, col2), row1, col1);
}

// Drops the link from both ends and erases a list that becomes empty; a link that is not there is
// ignored.
void TilePage::RemoveLinkdedPoint(int row1, int col1, int row2, int col2) {
    auto remove = [&](int key, int r, int c) {
        auto it = _linkedPoints.find(key);
        if (it == _linkedPoints.end()) {
            return;
        }
        auto found =
            std::find_if(it->second.begin(), it->second.end(), [&](const TilePos& p) { return p.IsEqual(r, c); });
        if (found != it->second.end()) {
            it->second.erase(found);
        }
        if (it->second.empty()) {
            _linkedPoints.erase(it);
        }
    };
    remove(TilePos::GetKey(row1, col1), row2, col2);
    remove(TilePos::GetKey(row2, col2), row1, col1);
}

bool TilePage::CheckTileCanSpreadJam(int row, int col, bool isJamJar) const {
    TileData* tile = GetTileAt(row, col);
    if (!tile || tile->TileType == TileType::None) {
        return false;
    }
    // Any cover object blocks ordinary spreading, whatever its level. With isJamJar set, existing
    // jam is accepted too, but only if it is not being created and its Status is not None.
    if (tile->TileCover) {
        const TileCover& cover = *tile->TileCover;
        if (!isJamJar || cover.CoverType() != TileCoverType::Jam || cover.Status == MatchStatus::None ||
            cover.Creating) {
            return false;
        }
    }
    if (IsCovered(row, col) || (_tilePageCfg && _tilePageCfg->IsConveyor(row, col))) {
        return false;
    }
    ElementDataPtr element = GetElementAt(row, col);
    return !element || element->CanSpreadTileCover(TileCoverType::Jam);
}

// ---- spawning and colours ----

TileGenerator* TilePage::GetTileGenerator(int id) const {
    auto it = _tileGenerators.find(id);
    return it == _tileGenerators.end() ? nullptr : it->second.get();
}

// Draws from the default spawner's odds, then from the level; Red is the last resort when there is
// no level configuration.
ElementColor TilePage::RandomColor() {
    if (_defaultTileGenerator) {
        ElementColor color = _defaultTileGenerator->RandomColor(*_random);
        // A colour outside the six in the odds would never match.
        if (IsPlayColor(color)) {
            return color;
        }
    }
    return _levelCfg ? _levelCfg->RandomColor(*_random) : ElementColor::Red;
}

ElementColor TilePage::RandomBilliardsColor() {
    return _levelCfg ? _levelCfg->RandomBilliardsColor(*_random) : ElementColor::None;
}

// Makes the next piece for an Enter tile and counts it at once, so that the next call passes the
// raised count to the spawner. The piece is not placed on the page; the caller has to do that with
// SetElement.
ElementDataPtr TilePage::CreateNewElementData(const TileData* tile, const Goal* goal) {
    if (!tile || tile->TileType != TileType::Enter) {
        return nullptr;
    }
    std::optional<ElementCfg> made;
    if (TileGenerator* generator = GetTileGenerator(tile->TileGeneratorID)) {
        made = generator->CreateNewElementCfg(_specialElementCounts, goal, *_random);
    }
    // The spawner may leave the colour open, so it is settled before the piece is created; with no
    // spawner, or no answer from it, a plain piece is used.
    if (made) {
        if (made->ElementType() == ElementType::Normal &&
            (made->IsRandomColor() || !IsPlayColor(made->ElementColor()))) {
            made = ElementCfg(*made, RandomColor());
        } else if (made->ElementType() == ElementType::Billiards && made->IsRandomColor()) {
            made = ElementCfg(*made, RandomBilliardsColor());
        }
    } else {
        made = ElementCfg(ElementType::Normal, RandomColor());
    }
    ElementDataPtr element = ElementFactory::Create(std::make_shared<ElementCfg>(*made));
    if (element) {
        element->SetPosRow(tile->Row());
        element->SetPosCol(tile->Col());
        // A first piece of a kind that cannot be spawned becomes a plain piece, which needs a colour.
        if (element->ElementType() == ElementType::Normal && !IsPlayColor(element->ElementColor())) {
            element->SetElementColor(RandomColor());
        }
    } else {
        element = ElementFactory::CreateNormal(tile->Row(), tile->Col(), RandomColor());
    }
    AddSpecialElement(element.get());
    return element;
}

// Works for any tile, not just Enter ones, and makes a plain piece, so the special counts are not
// touched.
ElementDataPtr TilePage::CreateBonusElementData(const TileData* tile) {
    if (!tile) {
        return nullptr;
    }
    ElementColor color = ElementColor::Red;
    if (!_bonusRandomColors.empty()) {
        color = _bonusRandomColors[_random->IntBetween(0, static_cast<int>(_bonusRandomColors.size()) - 1)];
    } else if (_levelCfg) {
        color = _levelCfg->RandomColor(*_random);
    }
    return ElementFactory::CreateNormal(tile->Row(), tile->Col(), color);
}

// ---- special counts ----

SpecialElementType TilePage::GetSpecialElementType(const ElementData* element) {
    if (!element) {
        return SpecialElementType::None;
    }
    switch (element->ElementType()) {
        case ElementType::Effect: {
            // The first five special types share their numbers with EffectType, so the cast needs
            // both enums kept in step; other values count as None.
            int effect = static_cast<int>(element->EffectType());
            return effect >= 1 && effect <= 5 ? static_cast<SpecialElementType>(effect) : SpecialElementType::None;
        }
        case ElementType::Milkshake:
            return SpecialElementType::Milkshake;
        case ElementType::RingBox_1:
            return SpecialElementType::RingBox;
        case ElementType::Cookie:
            return SpecialElementType::Cookie;
        case ElementType::Jar:
            return SpecialElementType::Jar_0;
        case ElementType::CarpetRoll:
            return element->Direction() == TileDirection::Up || element->Direction() == TileDirection::Down
                       ? SpecialElementType::CarpetRollCol
                       : SpecialElementType::CarpetRollRow;
        case ElementType::Pinata:
            return SpecialElementType::Pinata;
        case ElementType::Coins:
            return SpecialElementType::Coins;
        case ElementType::Jigsaw:
            return SpecialElementType::Jigsaw;
        case ElementType::Billiards:
            return SpecialElementType::Billiards;
        case ElementType::Bullion:
            return SpecialElementType::Bullion;
        default:
            return SpecialElementType::None;
    }
}

void TilePage::AddSpecialElement(SpecialElementType type) {
    if (type != SpecialElementType::None) {
        _specialElementCounts[type] += 1;
    }
}

// Stops at 0, and a type not counted before gets no entry.
void TilePage::RemvoeSpecialElement(SpecialElementType type) {
    auto it = _specialElementCounts.find(type);
    if (type != SpecialElementType::None && it != _specialElementCounts.end()) {
        it->second = std::max(0, it->second - 1);
    }
}

// A piece locked by ice can be counted twice, under IceLock and under its own kind; a Normal piece
// in ice raises IceLock alone.
void TilePage::AddSpecialElement(const ElementData* element) {
    if (!element) {
        return;
    }
    if (element->LockType() == LockType::Ice) {
        AddSpecialElement(SpecialElementType::IceLock);
    }
    AddSpecialElement(GetSpecialElementType(element));
}

// Lowers only the count of the kind; IceLock needs the overload that takes a type.
void TilePage::RemvoeSpecialElement(const ElementData* element) {
    RemvoeSpecialElement(GetSpecialElementType(element));
}

int TilePage::GetSpecialElementCount(SpecialElementType type) const {
    auto it = _specialElementCounts.find(type);
    return it == _specialElementCounts.end() ? 0 : it->second;
}

// ---- possible moves ----

void TilePage::CheckMovable() {
    // Rebuilds the hints for the board as it is now. Later moves do not update them, so this has
    // to run again before GetMatchHint or GetMatchHintsCount can be relied on.
    if (!_matchMatrixHint) {
        _matchMatrixHint = std::make_unique<MatchMatrixHint>();
    }
    _matchMatrixHint->CheckMatchHints(this);
}

// Also 0 before the first CheckMovable, so 0 does not by itself prove that no move exists.
int TilePage::GetMatchHintsCount() const {
    return _matchMatrixHint ? _matchMatrixHint->GetMatchHintsCount() : 0;
}

std::shared_ptr<MatchHint> TilePage::GetMatchHint() {
    return _matchMatrixHint ? _matchMatrixHint->GetMatchHint() : nullptr;
}

}  // namespace lb
