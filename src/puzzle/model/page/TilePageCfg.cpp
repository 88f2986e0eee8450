/*
 * Holds the tiles and elements of a page in maps by cell key, beside the generators, decks,
 * conveyors and drop lists they refer to by id or position. Loading needs an order: ParseTileRow
 * fills the tiles and the row and column bounds, PairPortals needs all tiles in place, and
 * ParseElementRow skips cells without a tile. Saving runs the other way through CreateRowStrings
 * and the methods returning lists of strings, which write only the drop lists and decks that the
 * page still uses.
 */
#include "puzzle/model/page/TilePageCfg.h"

#include <algorithm>
#include <set>

#include "puzzle/model/core/CfgText.h"
#include "puzzle/model/core/TileConvert.h"

namespace lb {

// A new page has 9 rows and 11 columns, with row 0 made of Enter tiles and an element entry for
// each cell.
TilePageCfg::TilePageCfg() {
    for (int row = 0; row <= 8; ++row) {
        for (int col = 0; col <= 10; ++col) {
            int key = lb::TilePos::GetKey(row, col);
            TileCfgs[key] = std::make_shared<TileCfg>(row == 0 ? TileType::Enter : TileType::Normal, row, col);
            ElementCfgs[key] = std::make_shared<ElementCfg>(row, col);
        }
    }
}

// The pointer is borrowed from the map, so do not hold it across a parse that may replace the
// tile. Null means the map has no such cell.
TileCfg* TilePageCfg::GetTileCfg(int row, int col) const {
    auto it = TileCfgs.find(lb::TilePos::GetKey(row, col));
    return it == TileCfgs.end() ? nullptr : it->second.get();
}

// A missing tile and an empty one count the same, so cells outside the page can be asked about
// too.
bool TilePageCfg::IsTileEmpty(int row, int col) const {
    TileCfg* tile = GetTileCfg(row, col);
    return !tile || tile->IsEmpty();
}

bool TilePageCfg::IsEmpty() const {
    // A page with no tiles at all is empty as well.
    return std::none_of(TileCfgs.begin(), TileCfgs.end(), [](const auto& entry) { return !entry.second->IsEmpty(); });
}

ElementCfg* TilePageCfg::GetElementCfg(int row, int col) const {
    auto it = ElementCfgs.find(lb::TilePos::GetKey(row, col));
    return it == ElementCfgs.end() ? nullptr : it->second.get();
}

const TileGeneratorCfg* TilePageCfg::GetTileGeneratorCfg(int id) const {
    auto it = TileGeneratorCfgs.find(id);
    return it == TileGeneratorCfgs.end() ? nullptr : it->second.get();
}

const PokerGeneratorCfg* TilePageCfg::GetPokerGeneratorCfg(int id) const {
    auto it = PokerGeneratorCfgs.find(id);
    return it == PokerGeneratorCfgs.end() ? nullptr : it->second.get();
}

std::shared_ptr<TileStash> TilePageCfg::GetTileStash(int row, int col) const {
    TileCfg* tile = GetTileCfg(row, col);
    return tile ? tile->TileStash : nullptr;
}

std::shared_ptr<TilePortal> TilePageCfg::GetTilePortalEnter(int row, int col) const {
    TileCfg* tile = GetTileCfg(row, col);
    return tile ? tile->TilePortalEnter : nullptr;
}

// PairPortals links this side once the tiles are loaded, so ask only after it has run.
std::shared_ptr<TilePortal> TilePageCfg::GetTilePortalExit(int row, int col) const {
    TileCfg* tile = GetTileCfg(row, col);
    return tile ? tile->TilePortalExit : nullptr;
}

TileGravity TilePageCfg::GetTileGravity(int row, int col) const {
    TileCfg* tile = GetTileCfg(row, col);
    return tile ? tile->TileGravity : TileGravity::None;
}

// The wall between two cells may be stored on either of them. This cell is asked first, then the
// neighbour for its opposite side: the Right wall of (2,3) may be held as the Left wall of (2,4).
// Directions that are not straight have no wall.
std::shared_ptr<TileWall> TilePageCfg::GetTileWall(int row, int col, TileDirection direction) const {
    if (!TileConvert::IsStraightDirection(direction)) {
        return nullptr;
    }
    if (TileCfg* tile = GetTileCfg(row, col)) {
        if (auto wall = tile->GetTileWall(direction)) {
            return wall;
        }
    }
    int r = row;
    int c = col;
    TileConvert::TransformTilePos(direction, r, c);
    if (TileCfg* neighbour = GetTileCfg(r, c)) {
        return neighbour->GetTileWall(TileConvert::ReverseDirection(direction));
    }
    return nullptr;
}

bool TilePageCfg::IsCoveredHay(int row, int col) const {
    TileCfg* tile = GetTileCfg(row, col);
    return tile && !tile->IsEmpty() && tile->TopCover && tile->TopCover->CoverType() == TileCoverType::Hay &&
           static_cast<int>(tile->TopCover->CoverLevel()) > 0;
}

int TilePageCfg::GetElementCount(ElementType type) const {
    int count = 0;
    for (const auto& [key, cfg] : ElementCfgs) {
        // An element counts only under its own key, so one filed under several cells is counted
        // once.
        if (cfg && cfg->Key() == key && cfg->ElementType() == type) {
            ++count;
        }
    }
    return count;
}

bool TilePageCfg::IsConveyor(int row, int col) const {
    return GetConveyor(row, col) != nullptr;
}

// The first match in list order wins if two conveyors contain the cell.
const ConveyorCfg* TilePageCfg::GetConveyor(int row, int col) const {
    for (const auto& conveyor : ConveyorCfgs) {
        if (conveyor && conveyor->Contains(row, col)) {
            return conveyor.get();
        }
    }
    return nullptr;
}

// ---- drop points ----

const TargetPointCfg* TilePageCfg::GetTargetPointCfg(ElementType type, int id) const {
    const TargetPointCfgMap* lists = GetTargetPointCfgs(type);
    if (!lists) {
        return nullptr;
    }
    // The result points into the stored map; a later ParseTargetPointCfg for this type clears it
    // and ends the pointer.
    auto it = lists->find(id);
    return it == lists->end() ? nullptr : &it->second;
}

const TargetPointCfgMap* TilePageCfg::GetTargetPointCfgs(ElementType type) const {
    auto it = TargetPointCfgs.find(type);
    return it == TargetPointCfgs.end() ? nullptr : &it->second;
}

void TilePageCfg::ParseTargetPointCfg(const std::vector<std::string>& entries, ElementType type) {
    TargetPointCfgMap& lists = TargetPointCfgs[type];
    // A parse replaces all lists of the type. When an ID comes twice, the later entry wins.
    lists.clear();
    for (const auto& entry : entries) {
        TargetPointCfg list{std::string_view(entry)};
        lists.insert_or_assign(list.ID, list);
    }
}

// Collects the ids this page can use for a kind, in the order found and without repeats. Elements
// naming lists 3 and 0 give {3, 0}.
std::vector<int> TilePageCfg::GetTargetPointCfgIDs(ElementType type) const {
    std::vector<int> ids;
    auto add = [&ids](int id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    };
    // Counted apart from the ids, because an element with a negative TargetPointCfgID adds no id
    // yet still earns the default list below.
    int counted = 0;
    for (int row = RowBegin; row <= RowEnd; ++row) {
        for (int col = 0; col <= ColEnd; ++col) {
            ElementCfg* cfg = GetElementCfg(row, col);
            if (!cfg || cfg->ElementType() != type) {
                continue;
            }
            ++counted;
            // CakeBox uses two lists and Juicer three. Their ids are added without a range check;
            // one that matches no stored list drops out in GetTargetPointCfgData.
            if (type == ElementType::CakeBox) {
                add(cfg->CakeBoxTargetPointID());
                add(cfg->CakeRollTargetPointID());
            } else if (type == ElementType::Juicer) {
                for (int i = 1; i <= 3; ++i) {
                    add(cfg->GetJuicerTargetPointID(i));
                }
            } else if (cfg->TargetPointCfgID >= 0) {
                add(cfg->TargetPointCfgID);
            }
        }
    }
    // A kind that generators can produce keeps its default lists even when its rule sets no limit.
    bool generated =
        GetGeneratorElementLimitCount(type) + GetInitialElementCount(type) >= 1 || CanGeneratorElement(type);
    if (counted == 0 && !generated) {
        return ids;
    }
    // List 0 is the default for a kind in use; CakeBox needs list 1 as well for its second target.
    add(0);
    if (type == ElementType::CakeBox) {
        add(1);
    }
    return ids;
}

std::optional<std::vector<std::string>> TilePageCfg::GetTargetPointCfgData(ElementType type) const {
    const TargetPointCfgMap* lists = GetTargetPointCfgs(type);
    if (!lists || lists->empty()) {
        return std::nullopt;
    }
    std::vector<int> ids = GetTargetPointCfgIDs(type);
    std::vector<std::string> strings;
    // Walks the stored lists and keeps those in use, so a list that nothing on the page names is
    // not saved.
    for (const auto& [id, list] : *lists) {
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            strings.push_back(list.CreateCfgString());
        }
    }
    if (strings.empty()) {
        return std::nullopt;
    }
    // Sorted as text, so ID 10 comes before ID 2. Reading does not depend on the order, as lists
    // are stored by ID.
    std::sort(strings.begin(), strings.end());
    return strings;
}

// ---- generators ----

namespace {

// Links a board kind to the generator rules that can produce it. Kinds without such a rule give an
// empty list, so the counts built on it come out as zero.
std::vector<SpecialElementType> SpecialTypesOf(ElementType type) {
    switch (type) {
        case ElementType::RingBox_1:
            return {SpecialElementType::RingBox};
        case ElementType::Milkshake:
            return {SpecialElementType::Milkshake};
        case ElementType::Cookie:
            return {SpecialElementType::Cookie};
        case ElementType::Jar: {
            std::vector<SpecialElementType> jars;
            // Relies on the jar values being consecutive, from Jar_0 to Jar_6.
            for (int v = static_cast<int>(SpecialElementType::Jar_0); v <= static_cast<int>(SpecialElementType::Jar_6);
                 ++v) {
                jars.push_back(static_cast<SpecialElementType>(v));
            }
            return jars;
        }
        case ElementType::Pinata:
            return {SpecialElementType::Pinata};
        case ElementType::Jigsaw:
            return {SpecialElementType::Jigsaw};
        case ElementType::Billiards:
            return {SpecialElementType::Billiards};
        case ElementType::Chick:
            return {SpecialElementType::Chick};
        case ElementType::Lollipop:
            return {SpecialElementType::Lollipop};
        default:
            return {};
    }
}

}  // namespace

// Only generators that an Enter tile refers to matter, each taken once however many tiles share
// it: ids 1, 1, 2 give two generators. An id without a stored generator is skipped.
std::vector<const TileGeneratorCfg*> TilePageCfg::GetAvailableGeneratorCfgs() const {
    std::vector<const TileGeneratorCfg*> generators;
    std::set<int> seen;
    for (const auto& [key, tile] : TileCfgs) {
        if (tile->TileType != TileType::Enter || !seen.insert(tile->TileGeneratorID).second) {
            continue;
        }
        if (const TileGeneratorCfg* generator = GetTileGeneratorCfg(tile->TileGeneratorID)) {
            generators.push_back(generator);
        }
    }
    return generators;
}

int64_t TilePageCfg::GetGeneratorElementLimitCount(ElementType type) const {
    int64_t total = 0;
    for (SpecialElementType special : SpecialTypesOf(type)) {
        for (const TileGeneratorCfg* generator : GetAvailableGeneratorCfgs()) {
            const SpecialElementOdds* odds = generator->GetSpecialElementOdds(special);
            // A rule with no odds does not count. A LimitCount of 0 means unlimited yet adds
            // nothing, so a total of 0 does not prove that the kind is never made;
            // CanGeneratorElement answers that.
            if (odds && odds->Odds > 0) {
                total += odds->LimitCount;
            }
        }
    }
    return total;
}

bool TilePageCfg::CanGeneratorElement(ElementType type) const {
    for (SpecialElementType special : SpecialTypesOf(type)) {
        for (const TileGeneratorCfg* generator : GetAvailableGeneratorCfgs()) {
            const SpecialElementOdds* odds = generator->GetSpecialElementOdds(special);
            if (odds && odds->Odds > 0) {
                return true;
            }
        }
    }
    return false;
}

int TilePageCfg::GetInitialElementCount(ElementType type) const {
    int count = 0;
    for (const TileGeneratorCfg* generator : GetAvailableGeneratorCfgs()) {
        for (const auto& cfg : generator->InitialElementCfgs) {
            // Compares board kinds directly, so kinds with no special rule are found here too.
            if (cfg.ElementType() == type) {
                ++count;
            }
        }
    }
    return count;
}

// Gathers the deck ids that Poker elements use, on the board and in the initial lists, then writes
// only those decks. Ids of 0 or less mean no deck.
std::optional<std::vector<std::string>> TilePageCfg::GetPokerGeneratorCfgData() const {
    std::vector<int> ids;
    auto add = [&ids](const ElementCfg& cfg) {
        if (cfg.ElementType() == ElementType::Poker && cfg.GeneratorCfgID > 0 &&
            std::find(ids.begin(), ids.end(), cfg.GeneratorCfgID) == ids.end()) {
            ids.push_back(cfg.GeneratorCfgID);
        }
    };
    for (int row = RowBegin; row <= RowEnd; ++row) {
        for (int col = 0; col <= ColEnd; ++col) {
            if (ElementCfg* cfg = GetElementCfg(row, col)) {
                add(*cfg);
            }
        }
    }
    // Pokers that generators hand out deal from their decks too.
    for (const TileGeneratorCfg* generator : GetAvailableGeneratorCfgs()) {
        for (const auto& cfg : generator->InitialElementCfgs) {
            add(cfg);
        }
    }
    if (ids.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> strings;
    for (const auto& [id, deck] : PokerGeneratorCfgs) {
        // Matched by the deck's own GeneratorID, not by the map key it is stored under.
        if (deck && std::find(ids.begin(), ids.end(), deck->GeneratorID) != ids.end()) {
            strings.push_back(deck->CreateCfgString());
        }
    }
    if (strings.empty()) {
        return std::nullopt;
    }
    std::sort(strings.begin(), strings.end());
    return strings;
}

// ---- row strings ----

void TilePageCfg::ParseTileRow(int row, std::string_view text, bool& firstTile, bool& firstRow) {
    // Rows and columns beyond the board would alias other cells' keys.
    if (row < 0 || row >= BoardGeometry::kMaxCells || text.empty()) {
        return;
    }
    auto slots = CfgText::Split(text, ",");
    bool stored = false;
    for (size_t k = 0; k < slots.size() && k < static_cast<size_t>(BoardGeometry::kMaxCells); ++k) {
        int col = static_cast<int>(k);
        auto tile = std::make_shared<TileCfg>(slots[k], row, col);
        // An empty slot stores nothing and does not widen the bounds, but it still takes up its
        // column number.
        if (tile->IsEmpty()) {
            continue;
        }
        TileCfgs.insert_or_assign(tile->Key(), tile);
        stored = true;
        ColEnd = std::max(ColEnd, col);
        // The first tile sets ColBegin outright, since a minimum against the starting value could
        // keep a column that has no tile. The caller must pass the same flags for all rows: first
        // tiles at columns 3 and then 2 give 3, then 2.
        ColBegin = firstTile ? col : std::min(ColBegin, col);
        firstTile = false;
    }
    // A row of empty slots leaves RowBegin and RowEnd alone.
    if (stored) {
        RowEnd = std::max(RowEnd, row);
        RowBegin = firstRow ? row : std::min(RowBegin, row);
        firstRow = false;
    }
}

// Run this after all tile rows, because the named cell may lie in a later row. Both tiles then
// share one portal object; a portal whose cell has no tile stays unpaired.
void TilePageCfg::PairPortals() {
    for (const auto& [key, tile] : TileCfgs) {
        if (!tile->TilePortalEnter) {
            continue;
        }
        if (TileCfg* enter = GetTileCfg(tile->TilePortalEnter->EnterRow(), tile->TilePortalEnter->EnterCol())) {
            enter->TilePortalExit = tile->TilePortalEnter;
        }
    }
}

void TilePageCfg::ParseElementRow(int row, std::string_view text) {
    if (row < 0 || row >= BoardGeometry::kMaxCells) {
        return;
    }
    auto slots = CfgText::Split(text, ",");
    for (size_t k = 0; k < slots.size() && k < static_cast<size_t>(BoardGeometry::kMaxCells); ++k) {
        int col = static_cast<int>(k);
        // The tiles must be loaded first, or the elements here would be skipped.
        if (IsTileEmpty(row, col)) {
            continue;
        }
        auto cfg = std::make_shared<ElementCfg>(slots[k], row, col);
        ElementCfgs.insert_or_assign(cfg->Key(), cfg);
    }
}

void TilePageCfg::CreateRowStrings(std::vector<std::pair<std::string, std::string>>& tiles,
                                   std::vector<std::pair<std::string, std::string>>& elements) const {
    for (int row = RowBegin; row <= RowEnd; ++row) {
        std::string tileRow;
        std::string elementRow;
        bool anyTile = false;
        bool anyElement = false;
        // Starts at column 0 rather than ColBegin, because the parsers take a slot's place as its
        // column. Tiles a and b at columns 2 and 3 give ",,a,b".
        for (int col = 0; col <= ColEnd; ++col) {
            if (col > 0) {
                tileRow += ",";
                elementRow += ",";
            }
            TileCfg* tile = GetTileCfg(row, col);
            if (!tile || tile->IsEmpty()) {
                continue;
            }
            anyTile = true;
            tileRow += tile->CreateTileCfgString();
            ElementCfg* cfg = GetElementCfg(row, col);
            // An element is written only at its own cell. Other cells that map to it, and tiles
            // without an element, get "-1".
            if (cfg && cfg->Key() == lb::TilePos::GetKey(row, col)) {
                elementRow += cfg->CreateCfgString();
                anyElement = true;
            } else {
                elementRow += "-1";
            }
        }
        if (anyTile) {
            tiles.emplace_back(std::to_string(row), tileRow);
        }
        // A row without an element of its own is left out here even when its tile row is written.
        if (anyElement) {
            elements.emplace_back(std::to_string(row), elementRow);
        }
    }
}

}  // namespace lb
