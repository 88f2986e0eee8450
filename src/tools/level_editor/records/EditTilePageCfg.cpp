/*
 * Builds and edits one level page in memory for the level editor: tiles, elements, generator
 * rules, decks, drop-point lists and overlays. Construction swaps the loaded records for editable
 * copies, which the GetEdit lookups then find by cell key or id. Elements live in ElementCfgs
 * under each cell they cover, while kites, yo-yos and clouds are also kept in side lists that
 * answer path queries, so elements go in through SetEditElementCfg and out through
 * RemoveEditElementCfg to keep both in step. RowBegin to RowEnd and ColBegin to ColEnd are
 * inclusive bounds that the deletion code scans for references to clear. Several checks are handed
 * to free functions from PageChecks, and the counts walk the same maps.
 */
#include "tools/level_editor/records/EditTilePageCfg.h"

#include <algorithm>
#include <set>

#include "tools/kit/ToolScenes.h"
#include "tools/level_editor/records/PageChecks.h"

namespace lb::LevelEditor {
namespace {

// Matches by address, not by value, so a second record with equal contents stays. Writing &*entry
// lets one helper serve lists of any smart pointer type.
template <class List, class Record>
void EraseRecord(List& list, const Record* record) {
    std::erase_if(list, [&](const auto& entry) { return &*entry == record; });
}

bool CoverIs(const std::shared_ptr<TileCover>& cover, TileCoverType type) {
    return cover && cover->CoverType() == type;
}

bool Holds(const std::vector<lb::TilePos>& cells, int row, int col) {
    return std::any_of(cells.begin(), cells.end(), [&](const lb::TilePos& cell) { return cell.IsEqual(row, col); });
}

}  // namespace

EditTilePageCfg::EditTilePageCfg() {
    InitEditCfgs();
}

EditTilePageCfg::EditTilePageCfg(const TilePageCfg& source) : TilePageCfg(source) {
    InitEditCfgs();
}

// Both constructors end here. The GetEdit lookups cast down to the edit types and return null for
// a plain record, so each container is refilled with edit-type copies before anything else uses
// the page.
void EditTilePageCfg::InitEditCfgs() {
    // Tiles: copies of their own.
    tsl::ordered_map<int, TileCfgPtr> tiles;
    // Entries are keyed again by the tile's own Key(), not by the key they were stored under, and
    // null tiles are dropped, so later loops in this function can dereference each tile.
    for (const auto& [key, tile] : TileCfgs) {
        if (tile) {
            tiles[tile->Key()] = std::make_shared<EditTileCfg>(*tile);
        }
    }
    TileCfgs = std::move(tiles);
    // A stash over several tiles is one record, held by each of them.
    for (const auto& [key, tile] : TileCfgs) {
        // Only the tile standing at the stash's own row and column hands it out; the others are
        // skipped. With a stash at (2,3) that covers (2,3) and (2,4), the tile at (2,4) ends up
        // pointing to the record held by (2,3), so an edit through either tile reaches both.
        // Covered cells without a tile are passed over.
        const auto stash = tile->TileStash;
        if (!stash || stash->Row() != tile->Row() || stash->Col() != tile->Col()) {
            continue;
        }
        for (int cell : stash->Keys()) {
            auto other = TileCfgs.find(cell);
            if (other != TileCfgs.end() && cell != key) {
                other.value()->TileStash = stash;
            }
        }
    }
    // Elements: each record once; a multi-cell element wins over the None placeholders of its cells.
    const auto elements = ElementCfgs;
    ElementCfgs.clear();
    // A record covering four cells turns up under four keys. Remembering its address makes one
    // edit copy for all four instead of four that would drift apart.
    std::set<const ElementCfg*> copied;
    for (const auto& [key, element] : elements) {
        if (!element || !copied.insert(element.get()).second) {
            continue;
        }
        // Handles a placeholder that comes after the larger element covering its cell. In the
        // opposite order no test is needed, since the larger element simply overwrites the
        // placeholder.
        if (element->ElementType() == ElementType::None && ElementCfgs.count(key)) {
            continue;
        }
        SetEditElementCfg(std::make_shared<EditElementCfg>(*element));
    }
    // RowEnd and ColEnd are the last used indexes, so one is added to get a count: a RowEnd of 12
    // gives 13 rows, unless the minimum is larger.
    EditTileRowNum = std::max(RowEnd + 1, kMinEditRows);
    EditTileColNum = std::max(ColEnd + 1, kMinEditCols);
    const auto generators = TileGeneratorCfgs;
    TileGeneratorCfgs.clear();
    for (const auto& [id, generator] : generators) {
        if (generator) {
            TileGeneratorCfgs[generator->GeneratorID] = std::make_shared<EditTileGeneratorCfg>(*generator);
        }
    }
    const auto decks = PokerGeneratorCfgs;
    PokerGeneratorCfgs.clear();
    for (const auto& [id, deck] : decks) {
        if (deck) {
            PokerGeneratorCfgs[deck->GeneratorID] = std::make_shared<EditPokerGeneratorCfg>(deck.get());
        }
    }
    const auto conveyors = ConveyorCfgs;
    ConveyorCfgs.clear();
    for (const auto& conveyor : conveyors) {
        if (conveyor) {
            ConveyorCfgs.push_back(std::make_shared<EditConveyorCfg>(*conveyor));
        }
    }
}

// Tiles

EditTileCfgPtr EditTilePageCfg::GetEditTileCfg(int key) const {
    // Gives null both for a key with no tile and for a tile that is not an EditTileCfg.
    auto it = TileCfgs.find(key);
    return it == TileCfgs.end() ? nullptr : std::dynamic_pointer_cast<EditTileCfg>(it->second);
}

EditTileCfgPtr EditTilePageCfg::GetEditTileCfg(int row, int col) const {
    return GetEditTileCfg(lb::TilePos::GetKey(row, col));
}

// Replaces a tile already at that position and widens the page bounds to take in the new one. With
// rows 0 to 8, a tile created at row 10 moves RowEnd to 10. The element map is not touched, so an
// element for the cell has to be set separately.
EditTileCfgPtr EditTilePageCfg::CreateNewTile(const lb::TilePos* pos, TileType type) {
    if (!pos || type == TileType::None) {
        return nullptr;
    }
    auto tile = std::make_shared<EditTileCfg>(type, pos->Row, pos->Col);
    TileCfgs[pos->Key()] = tile;
    RowBegin = std::min(RowBegin, pos->Row);
    RowEnd = std::max(RowEnd, pos->Row);
    ColBegin = std::min(ColBegin, pos->Col);
    ColEnd = std::max(ColEnd, pos->Col);
    return tile;
}

// Stores the tile under its own key but, unlike CreateNewTile, leaves the bounds alone. Scans over
// the bounds reach it only if its cell already lies inside them.
void EditTilePageCfg::SetTile(const EditTileCfgPtr& tile) {
    if (tile) {
        TileCfgs[tile->Key()] = tile;
    }
}

// Erases the tile and then pulls in a bound only when the removed cell lay on that edge, since
// removing an inner tile cannot change the extent. An element on the cell stays in ElementCfgs.
void EditTilePageCfg::RemoveTile(const lb::TilePos* pos) {
    if (!pos) {
        return;
    }
    TileCfgs.erase(pos->Key());
    const int row = pos->Row;
    const int col = pos->Col;
    auto rowHasTile = [&](int r) {
        for (int c = ColBegin; c <= ColEnd; ++c) {
            if (!IsTileEmpty(r, c)) {
                return true;
            }
        }
        return false;
    };
    auto colHasTile = [&](int c) {
        for (int r = RowBegin; r <= RowEnd; ++r) {
            if (!IsTileEmpty(r, c)) {
                return true;
            }
        }
        return false;
    };
    // The scan starts at the removed tile's own row, because another tile there still holds the
    // edge. If rows run 0 to 8 and row 8 has just lost its last tile while row 7 has some, the
    // RowEnd scan stops at 7. If no row qualifies, the bound keeps its value.
    if (row == RowBegin) {
        for (int r = row; r <= RowEnd; ++r) {
            if (rowHasTile(r)) {
                RowBegin = r;
                break;
            }
        }
    }
    if (row == RowEnd) {
        for (int r = row; r >= RowBegin; --r) {
            if (rowHasTile(r)) {
                RowEnd = r;
                break;
            }
        }
    }
    // Columns come after rows, so colHasTile already looks only within the tightened row range.
    if (col == ColBegin) {
        for (int c = col; c <= ColEnd; ++c) {
            if (colHasTile(c)) {
                ColBegin = c;
                break;
            }
        }
    }
    if (col == ColEnd) {
        for (int c = col; c >= ColBegin; --c) {
            if (colHasTile(c)) {
                ColEnd = c;
                break;
            }
        }
    }
}

// Elements

EditElementCfgPtr EditTilePageCfg::GetEditElementCfg(int key) const {
    auto it = ElementCfgs.find(key);
    return it == ElementCfgs.end() ? nullptr : std::dynamic_pointer_cast<EditElementCfg>(it->second);
}

EditElementCfgPtr EditTilePageCfg::GetEditElementCfg(int row, int col) const {
    return GetEditElementCfg(lb::TilePos::GetKey(row, col));
}

// Stores the same record under each cell it covers, replacing what was there. The side lists are
// only appended to: an old kite, yo-yo or clouds element must go through RemoveEditElementCfg
// first, or its list still holds it after its cells are overwritten.
void EditTilePageCfg::SetEditElementCfg(const EditElementCfgPtr& element) {
    if (!element) {
        return;
    }
    for (int key : element->Keys()) {
        ElementCfgs[key] = element;
    }
    switch (element->ElementType()) {
        case ElementType::Kite:
            _elementKiteCfgs.push_back(element);
            break;
        case ElementType::YoYo:
            _elementYoYoCfgs.push_back(element);
            break;
        case ElementType::Clouds:
            _elementCloudsCfgs.push_back(element);
            break;
        default:
            break;
    }
}

void EditTilePageCfg::RemoveEditElementCfg(const EditElementCfgPtr& element) {
    if (!element) {
        return;
    }
    // Held here while the chain is taken apart, whatever the map still holds.
    const EditElementCfgPtr keep = element;
    // Clouds are removed as a chain. The last target point leads to the element at the far end,
    // which leaves the clouds list too, and the cells along that element's own path are erased
    // from the map whatever they hold.
    if (keep->ElementType() == ElementType::Clouds) {
        EraseRecord(_elementCloudsCfgs, keep.get());
        if (!keep->TargetPointsCfg().empty()) {
            const lb::TilePos end = keep->TargetPointsCfg().back();
            if (EditElementCfgPtr other = GetEditElementCfg(end.Row, end.Col)) {
                EraseRecord(_elementCloudsCfgs, other.get());
                const std::vector<lb::TilePos> path = other->TargetPoints();
                for (const lb::TilePos& cell : path) {
                    ElementCfgs.erase(cell.Key());
                }
            }
        }
    }
    // Taking away a rainbow also drops from the clouds list those clouds whose path crosses its
    // cell, so GetCloudsPoints and IsElementClouds stop reporting that path. This step leaves the
    // map entries of those clouds in place.
    if (keep->ElementType() == ElementType::Rainbows) {
        std::erase_if(_elementCloudsCfgs, [&](const EditElementCfgPtr& clouds) {
            return Holds(clouds->TargetPoints(), keep->Row(), keep->Col());
        });
    }
    // A cell is cleared only while it still points to this record. If another element has since
    // been set on one of the cells, that newer one survives.
    for (int key : keep->Keys()) {
        auto it = ElementCfgs.find(key);
        if (it != ElementCfgs.end() && it->second == keep) {
            ElementCfgs.erase(it);
        }
    }
    if (keep->ElementType() == ElementType::Kite) {
        EraseRecord(_elementKiteCfgs, keep.get());
    } else if (keep->ElementType() == ElementType::YoYo) {
        EraseRecord(_elementYoYoCfgs, keep.get());
    }
}

void EditTilePageCfg::RemoveEditElementCfg(int row, int col) {
    RemoveEditElementCfg(GetEditElementCfg(row, col));
}

void EditTilePageCfg::RemoveEditElementCfg(int key) {
    RemoveEditElementCfg(GetEditElementCfg(key));
}

// Generator rules and decks

EditTileGeneratorCfgPtr EditTilePageCfg::GetEditTileGeneratorCfg(int id) const {
    auto it = TileGeneratorCfgs.find(id);
    return it == TileGeneratorCfgs.end() ? nullptr : std::dynamic_pointer_cast<EditTileGeneratorCfg>(it->second);
}

EditTileGeneratorCfgPtr EditTilePageCfg::CreateTileGeneratorCfg(int id, const std::vector<ElementColor>& colors) {
    // The limit applies only to new ids. Creating a rule under an id already in use replaces it
    // and does not raise the count, so it is allowed even when the map is full.
    if (TileGeneratorCfgs.size() >= kMaxTileGenerators && !TileGeneratorCfgs.count(id)) {
        tools::ShowMessage("错误", "最多只能创建11个入口规则!");
        return nullptr;
    }
    auto generator = std::make_shared<EditTileGeneratorCfg>(id, colors);
    TileGeneratorCfgs[id] = generator;
    return generator;
}

// The default rule cannot be deleted because entry tiles fall back to it: those that used the
// deleted id are switched to the default, so none is left naming a missing rule.
void EditTilePageCfg::DeleteTileGeneratorCfg(int id) {
    if (id == LevelConstant::DefaultTileGeneratorID) {
        return;
    }
    TileGeneratorCfgs.erase(id);
    for (const auto& [key, tile] : TileCfgs) {
        if (tile->TileType == TileType::Enter && tile->TileGeneratorID == id) {
            tile->TileGeneratorID = LevelConstant::DefaultTileGeneratorID;
        }
    }
}

void EditTilePageCfg::UpdateTileGeneratorCfgs(const std::vector<ElementColor>& colors) {
    for (const auto& [id, generator] : TileGeneratorCfgs) {
        if (auto editable = std::dynamic_pointer_cast<EditTileGeneratorCfg>(generator)) {
            editable->UpdateInitialElementColor(colors);
        }
    }
}

EditPokerGeneratorCfgPtr EditTilePageCfg::GetEditPokerGeneratorCfg(int id) const {
    auto it = PokerGeneratorCfgs.find(id);
    return it == PokerGeneratorCfgs.end() ? nullptr : std::dynamic_pointer_cast<EditPokerGeneratorCfg>(it->second);
}

// An existing deck with this id is replaced, and elements that refer to the id then resolve to the
// new deck.
EditPokerGeneratorCfgPtr EditTilePageCfg::CreatePokerGeneratorCfg(int id) {
    auto deck = std::make_shared<EditPokerGeneratorCfg>(id);
    PokerGeneratorCfgs[id] = deck;
    return deck;
}

void EditTilePageCfg::DeletePokerGeneratorCfg(int id) {
    PokerGeneratorCfgs.erase(id);
    // Elements inside the page bounds that used the deck are set to -1, so a deck created later
    // under the same id is not picked up by them.
    for (int row = RowBegin; row <= RowEnd; ++row) {
        for (int col = ColBegin; col <= ColEnd; ++col) {
            if (EditElementCfgPtr element = GetEditElementCfg(row, col); element && element->GeneratorCfgID == id) {
                element->SetGeneratorCfgID(-1);
            }
        }
    }
}

bool EditTilePageCfg::CheckAllPokerHasCfg() const {
    return LevelEditor::CheckAllPokerHasCfg(*this);
}

// Drop-point lists

TargetPointCfg* EditTilePageCfg::CreateTargetPointCfg(ElementType type, const TargetPointCfg* source) {
    TargetPointCfgMap& lists = TargetPointCfgs[type];
    int next = 0;
    for (const auto& [id, list] : lists) {
        next = std::max(next, id + 1);
    }
    int id = 0;
    while (id <= next && lists.count(id)) {
        ++id;
    }
    // Only the points are taken from the source, while the id stays the new one. They are copied
    // into a local list before the insertion, so source may itself be an entry of this map.
    TargetPointCfg list(id);
    if (source) {
        list.TargetPoints = source->TargetPoints;
    }
    lists.insert_or_assign(id, list);
    // The result points into the map, so it must not be used once that list is erased. The
    // iterator's value() is what gives write access to the stored entry.
    return &lists.find(id).value();
}

TargetPointCfg* EditTilePageCfg::GetEditTargetPointCfg(ElementType type, int id) {
    auto lists = TargetPointCfgs.find(type);
    if (lists == TargetPointCfgs.end()) {
        return nullptr;
    }
    auto it = lists->second.find(id);
    return it == lists->second.end() ? nullptr : &it.value();
}

// Detaches the elements first and erases the list last. This matters because CreateTargetPointCfg
// hands out freed ids again, and an element still naming the old id would silently take on the new
// list.
void EditTilePageCfg::DeleteTargetPointCfg(ElementType type, const TargetPointCfg* list) {
    auto lists = TargetPointCfgs.find(type);
    if (!list || lists == TargetPointCfgs.end()) {
        return;
    }
    // Read up front, since list may point into the map and would be gone after the erase.
    const int id = list->ID;
    // Over the whole page: an element outside the first 9 by 11 cells would keep an id that is reused later.
    for (int row = RowBegin; row <= RowEnd; ++row) {
        for (int col = ColBegin; col <= ColEnd; ++col) {
            EditElementCfgPtr element = GetEditElementCfg(row, col);
            if (element && element->ElementType() == type && element->TargetPointCfgID == id) {
                element->SetTargetPointCfgID(-1);
            }
        }
    }
    lists->second.erase(id);
}

// Drops the lists without visiting elements, so their TargetPointCfgID values stay. Reset can rely
// on this because it discards the elements as well.
void EditTilePageCfg::ClearTargetPointCfgs(ElementType type) {
    auto lists = TargetPointCfgs.find(type);
    if (lists != TargetPointCfgs.end()) {
        lists->second.clear();
    }
}

// The caller chooses the id here, unlike in CreateTargetPointCfg, and a list already stored under
// it is replaced by a fresh one.
TargetPointCfg* EditTilePageCfg::CreateJuicerTargetPointCfg(int id) {
    TargetPointCfgMap& lists = TargetPointCfgs[ElementType::Juicer];
    lists.insert_or_assign(id, TargetPointCfg(id));
    return &lists.find(id).value();
}

TargetPointCfg* EditTilePageCfg::CreateCakeBoxTargetPointCfg(int id) {
    TargetPointCfgMap& lists = TargetPointCfgs[ElementType::CakeBox];
    lists.insert_or_assign(id, TargetPointCfg(id));
    return &lists.find(id).value();
}

void EditTilePageCfg::DeleteJuicerTargetPointCfg(int id) {
    if (auto lists = TargetPointCfgs.find(ElementType::Juicer); lists != TargetPointCfgs.end()) {
        lists->second.erase(id);
    }
}

void EditTilePageCfg::DeleteCakeBoxTargetPointCfg(int id) {
    if (auto lists = TargetPointCfgs.find(ElementType::CakeBox); lists != TargetPointCfgs.end()) {
        lists->second.erase(id);
    }
}

// Overlays and paths

void EditTilePageCfg::AddConveyorCfg(const EditConveyorCfgPtr& conveyor) {
    if (conveyor) {
        ConveyorCfgs.push_back(conveyor);
    }
}

void EditTilePageCfg::RemoveConveyorCfg(const ConveyorCfg* conveyor) {
    if (conveyor) {
        EraseRecord(ConveyorCfgs, conveyor);
    }
}

EditConveyorCfgPtr EditTilePageCfg::GetEditConveyor(int row, int col) const {
    for (const auto& conveyor : ConveyorCfgs) {
        if (conveyor && Holds(conveyor->TilePoints, row, col)) {
            return std::dynamic_pointer_cast<EditConveyorCfg>(conveyor);
        }
    }
    return nullptr;
}

void EditTilePageCfg::AddScarfCfg(const ScarfCfg& scarf) {
    ScarfCfgs.push_back(scarf);
}

// The pointer has to come from this page's own list, for example from GetScarfCfg. A copy has a
// different address and removes nothing.
void EditTilePageCfg::RemoveScarfCfg(const ScarfCfg* scarf) {
    if (scarf) {
        std::erase_if(ScarfCfgs, [&](const ScarfCfg& entry) { return &entry == scarf; });
    }
}

const ScarfCfg* EditTilePageCfg::GetScarfCfg(int row, int col) const {
    for (const ScarfCfg& scarf : ScarfCfgs) {
        if (Holds(scarf.TilePoints, row, col)) {
            return &scarf;
        }
    }
    return nullptr;
}

// Index always mirrors the position in JigsawCfgs, so whatever value the argument carried is
// overwritten.
void EditTilePageCfg::AddJigsawCfg(JigsawCfg jigsaw) {
    jigsaw.Index = static_cast<int>(JigsawCfgs.size());
    JigsawCfgs.push_back(std::move(jigsaw));
}

void EditTilePageCfg::RemoveJigsawCfg(const JigsawCfg* jigsaw) {
    if (!jigsaw) {
        return;
    }
    std::erase_if(JigsawCfgs, [&](const JigsawCfg& entry) { return &entry == jigsaw; });
    // Closes the gap left by the removal: after entry 1 of 0, 1, 2 is taken out, the former 2
    // becomes 1.
    for (std::size_t i = 0; i < JigsawCfgs.size(); ++i) {
        JigsawCfgs[i].Index = static_cast<int>(i);
    }
}

JigsawCfg* EditTilePageCfg::GetJigsawCfg(int row, int col) {
    // The search lives in the const overload. Casting the const away is valid because this
    // overload runs on a non-const page.
    return const_cast<JigsawCfg*>(std::as_const(*this).GetJigsawCfg(row, col));
}

const JigsawCfg* EditTilePageCfg::GetJigsawCfg(int row, int col) const {
    for (const JigsawCfg& jigsaw : JigsawCfgs) {
        if (jigsaw.IsJigsaw(row, col)) {
            return &jigsaw;
        }
    }
    return nullptr;
}

// The list is optional and is created by the first call. Blinds with the same four corners as a
// listed entry are ignored without notice, even if they differ in other fields.
void EditTilePageCfg::AddBlindsCfg(const BlindsCfg& blinds) {
    if (!BlindsCfgs) {
        BlindsCfgs.emplace();
    }
    const bool listed = std::any_of(BlindsCfgs->begin(), BlindsCfgs->end(), [&](const BlindsCfg& entry) {
        return &entry == &blinds || (entry.MinRow == blinds.MinRow && entry.MinCol == blinds.MinCol &&
                                     entry.MaxRow == blinds.MaxRow && entry.MaxCol == blinds.MaxCol);
    });
    if (listed) {
        return;
    }
    // Works on a copy because the argument is const and Index must be set to the new position.
    BlindsCfg added(blinds);
    added.Index = static_cast<int>(BlindsCfgs->size());
    BlindsCfgs->push_back(std::move(added));
}

void EditTilePageCfg::RemoveBlindsCfg(const BlindsCfg* blinds) {
    if (!blinds || !BlindsCfgs) {
        return;
    }
    std::erase_if(*BlindsCfgs, [&](const BlindsCfg& entry) { return &entry == blinds; });
    // Renumbers as RemoveJigsawCfg does, keeping Index equal to the position.
    for (std::size_t i = 0; i < BlindsCfgs->size(); ++i) {
        (*BlindsCfgs)[i].Index = static_cast<int>(i);
    }
}

BlindsCfg* EditTilePageCfg::GetBlindsCfg(int row, int col) {
    return const_cast<BlindsCfg*>(std::as_const(*this).GetBlindsCfg(row, col));
}

const BlindsCfg* EditTilePageCfg::GetBlindsCfg(int row, int col) const {
    if (!BlindsCfgs) {
        return nullptr;
    }
    for (const BlindsCfg& blinds : *BlindsCfgs) {
        if (blinds.Contains(row, col)) {
            return &blinds;
        }
    }
    return nullptr;
}

// Finds a kite by the cells of its path, not by the cell it stands on; the first match in list
// order wins.
EditElementCfgPtr EditTilePageCfg::GetElementKite(int row, int col) const {
    for (const EditElementCfgPtr& kite : _elementKiteCfgs) {
        if (Holds(kite->TargetPoints(), row, col)) {
            return kite;
        }
    }
    return nullptr;
}

// Returns null when no clouds path crosses the cell. Otherwise the caller owns a copy of the whole
// path, which later edits to the page do not change.
std::unique_ptr<std::vector<lb::TilePos>> EditTilePageCfg::GetCloudsPoints(int row, int col) const {
    for (const EditElementCfgPtr& clouds : _elementCloudsCfgs) {
        if (Holds(clouds->TargetPoints(), row, col)) {
            return std::make_unique<std::vector<lb::TilePos>>(clouds->TargetPoints());
        }
    }
    return nullptr;
}

bool EditTilePageCfg::IsElementYoYo(int row, int col) const {
    return std::any_of(_elementYoYoCfgs.begin(), _elementYoYoCfgs.end(),
                       [&](const EditElementCfgPtr& yoyo) { return yoyo->TilePos().IsEqual(row, col); });
}

// A yo-yo's own cell does not count as one of its points, which keeps this answer apart from
// IsElementYoYo for the same yo-yo.
bool EditTilePageCfg::IsElementYoYoPoints(int row, int col) const {
    return std::any_of(_elementYoYoCfgs.begin(), _elementYoYoCfgs.end(), [&](const EditElementCfgPtr& yoyo) {
        return !yoyo->TilePos().IsEqual(row, col) && yoyo->ContainsYoYoTurningPoint(row, col);
    });
}

bool EditTilePageCfg::IsElementClouds(int row, int col) const {
    return std::any_of(_elementCloudsCfgs.begin(), _elementCloudsCfgs.end(),
                       [&](const EditElementCfgPtr& clouds) { return Holds(clouds->TargetPoints(), row, col); });
}

// Checks and counts

int EditTilePageCfg::GetTotalJigsawPieces() const {
    return LevelEditor::GetTotalJigsawPieces(*this);
}

int EditTilePageCfg::GetElementJigsawPieces() const {
    return LevelEditor::GetElementJigsawPieces(*this);
}

int EditTilePageCfg::GetCreateJigsawPieces() const {
    return LevelEditor::GetCreateJigsawPieces(*this);
}

bool EditTilePageCfg::CheckElementJuicerValid() const {
    return LevelEditor::CheckElementJuicerValid(*this);
}

bool EditTilePageCfg::CheckAllCakeBoxCfgValid() const {
    return LevelEditor::CheckAllCakeBoxCfgValid(*this);
}

// Each yo-yo needs at least two turning points, and one with none set fails. A page without yo-yos
// passes.
bool EditTilePageCfg::CheckYoyoCfgValid() const {
    return std::all_of(_elementYoYoCfgs.begin(), _elementYoYoCfgs.end(), [](const EditElementCfgPtr& yoyo) {
        const auto& points = yoyo->YoYoTurningPoints();
        return points && points->size() >= 2;
    });
}

bool EditTilePageCfg::CheckBlindsElementValid(const GoalCfg* goals) const {
    return LevelEditor::CheckBlindsElementValid(*this, goals);
}

// An element is stored once per covered cell, so it is counted only under the key that equals its
// own. One covering four cells is seen four times and counted once. The callback returns a number,
// not a yes or no, so one element may add more than 1.
template <class F>
int EditTilePageCfg::CountElements(F&& counts) const {
    int total = 0;
    for (const auto& [key, cfg] : ElementCfgs) {
        if (cfg && cfg->Key() == key) {
            total += counts(*cfg);
        }
    }
    return total;
}

// Null and empty tiles never reach the callback, which can therefore read the tile without
// checking for them.
template <class F>
int EditTilePageCfg::CountTiles(F&& counts) const {
    int total = 0;
    for (const auto& [key, tile] : TileCfgs) {
        if (tile && !tile->IsEmpty()) {
            total += counts(*tile);
        }
    }
    return total;
}

int EditTilePageCfg::GetElementCatCount() const {
    return CountElements([](const ElementCfg& cfg) {
        return cfg.ElementType() == ElementType::CatHouse && cfg.HideType() == HideType::Hided ? 1 : 0;
    });
}

int EditTilePageCfg::GetElementMilkshake() const {
    return CountElements([](const ElementCfg& cfg) {
        if (cfg.ElementType() == ElementType::Milkshake) {
            return 1;
        }
        // A juicer adds its level, so one milkshake and a juicer whose level value is 3 give 4.
        return cfg.ElementType() == ElementType::Juicer ? static_cast<int>(cfg.ElementLevel()) : 0;
    });
}

int EditTilePageCfg::GetElementCrystalBall(ElementColor color) const {
    // None and Random act as wildcards and match crystal balls of any colour.
    const bool any = color == ElementColor::None || color == ElementColor::Random;
    return CountElements([&](const ElementCfg& cfg) {
        return cfg.ElementType() == ElementType::CrystalBall && (any || cfg.ElementColor() == color) ? 1 : 0;
    });
}

int EditTilePageCfg::GetTileStashCount(TileStashType type) const {
    int total = 0;
    for (const auto& [key, tile] : TileCfgs) {
        // A stash is shared by the tiles it covers, so it is counted only at the tile whose key is
        // its own.
        if (tile && tile->TileStash && tile->TileStash->Type() == type && tile->TileStash->Key() == tile->Key()) {
            ++total;
        }
    }
    return total;
}

int EditTilePageCfg::GetTileCarpetCount() const {
    // The shipped levels' count: cells under any cover but grass, and cells under envelopes, are not carpeted.
    std::set<int> stashed;
    // Covered cells are gathered before counting, from the tile at each stash's own key. This
    // takes in all the cells the stash lists, whether or not the tiles there hold a pointer to it.
    for (const auto& [key, tile] : TileCfgs) {
        if (tile && tile->TileStash && tile->TileStash->Key() == tile->Key()) {
            for (int cell : tile->TileStash->Keys()) {
                stashed.insert(cell);
            }
        }
    }
    return CountTiles([&](const TileCfg& tile) {
        const bool covered = tile.TileCover && tile.TileCover->CoverType() != TileCoverType::Grassplot;
        if (covered || stashed.count(tile.Key()) || IsConveyor(tile.Row(), tile.Col())) {
            return 0;
        }
        // A cell with no element still counts as carpeted; only an element of a permanent and
        // immovable type rules it out.
        const ElementCfg* element = GetElementCfg(tile.Row(), tile.Col());
        return element && EditElementCfg::IsPermanentAndImmovable(element->ElementType()) ? 0 : 1;
    });
}

// Counts wall sides, not tiles: a tile with real walls above and to the left adds 2. A side is
// skipped if its record is missing or if either its type or its level is None.
int EditTilePageCfg::GetTileWallCount() const {
    return CountTiles([](const TileCfg& tile) {
        int walls = 0;
        for (const auto* wall : {&tile.TileWallUp, &tile.TileWallLeft, &tile.TileWallDown, &tile.TileWallRight}) {
            walls += *wall && (*wall)->WallType() != TileWallType::None && (*wall)->WallLevel() != TileWallLevel::None
                         ? 1
                         : 0;
        }
        return walls;
    });
}

int EditTilePageCfg::GetCoverJamCount() const {
    return CountTiles([](const TileCfg& tile) { return CoverIs(tile.TileCover, TileCoverType::Jam) ? 1 : 0; });
}

int EditTilePageCfg::GetCoverPetalCount() const {
    return CountTiles([](const TileCfg& tile) { return CoverIs(tile.TileCover, TileCoverType::Petal) ? 1 : 0; });
}

// Hay is looked up in TopCover, whereas jam and petals are looked up in TileCover, so one tile can
// count for hay and for one of the others.
int EditTilePageCfg::GetCoverHayCount() const {
    return CountTiles([](const TileCfg& tile) { return CoverIs(tile.TopCover, TileCoverType::Hay) ? 1 : 0; });
}

// Empties the page's contents and then lays out the starting grid, with entry tiles in row 0 and
// normal tiles below. The element map and the three side lists are cleared before the grid loop,
// because SetEditElementCfg only adds to those lists.
void EditTilePageCfg::Reset() {
    ClearTileGenerators();
    ClearPokerGenerators();
    for (ElementType type : {ElementType::CrystalBall, ElementType::Pinata, ElementType::Juicer, ElementType::Poker,
                             ElementType::CakeBox, ElementType::Safe}) {
        ClearTargetPointCfgs(type);
    }
    ConveyorCfgs.clear();
    ScarfCfgs.clear();
    JigsawCfgs.clear();
    // A blinds list that exists is emptied but stays present, and a page that never had one still
    // has none.
    if (BlindsCfgs) {
        BlindsCfgs->clear();
    }
    ElementCfgs.clear();
    _elementKiteCfgs.clear();
    _elementYoYoCfgs.clear();
    _elementCloudsCfgs.clear();
    for (int row = 0; row < kMinEditRows; ++row) {
        for (int col = 0; col < kMinEditCols; ++col) {
            const lb::TilePos pos(row, col);
            CreateNewTile(&pos, row == 0 ? TileType::Enter : TileType::Normal);
            SetEditElementCfg(std::make_shared<EditElementCfg>(row, col));
        }
    }
}

}  // namespace lb::LevelEditor
