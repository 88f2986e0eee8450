/*
 * Draws an edited page as a tree of objects and keeps it in step with the page's configuration.
 * FullRedraw rebuilds the tree, together with a still model that the game's layers read, and
 * stores a text snapshot of what it drew. Redraw compares a new snapshot with the stored one and
 * updates just the elements, cells and overlays that differ, falling back to FullRedraw when too
 * much changed or a change cannot be drawn alone. Maps from cell keys to handles let it find and
 * destroy old pieces. Guide and path marks hang under a separate object that outlives redraws.
 */
#include "tools/level_editor/board/EditTilePageLayer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/scene/Graphic.h"
#include "engine/ui/SpriteImage.h"
#include "framework/draw/VTDrawNode.h"
#include "puzzle/model/board/TileData.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/kinds/RainbowsNode.h"
#include "puzzle/play/view/tiles/BlindsLayer.h"
#include "puzzle/play/view/tiles/CoverLayer.h"
#include "puzzle/play/view/tiles/JigsawLayer.h"
#include "puzzle/play/view/tiles/ScarfLayer.h"
#include "puzzle/play/view/tiles/TileLayer.h"
#include "tools/level_editor/board/EditBoardNodes.h"

namespace lb::LevelEditor {
namespace {

constexpr float kHalf = BoardGeometry::kHalfTile;
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBlue{0.15f, 0.45f, 1.0f, 1.0f};

// The drawing's layers, bottom to top.
enum Layer : int { kTileBackgrounds = 0, kTiles, kLines, kElements, kCovers, kTileMarks, kInfos, kGravity };

// Element groups are made late, in whatever order elements happen to need them, so they rely on
// this number and not on their place among their siblings.
Object& Container(Object& parent, const char* name, int order) {
    Object& o = parent.AddChild(name);
    o.Add<SortGroup>().SetOrder(order);
    return o;
}

// Overwrites the alpha and keeps red, green and blue, so fading twice gives the same as fading
// once: 0.5 after 0.5 stays 0.5 and does not sink to 0.25. ApplyFades counts on this, as it also
// runs over graphics that are already faded.
void FadeSubtree(Object& root, float opacity) {
    std::vector<Graphic*> graphics;
    root.GetAllInChildren<Graphic>(graphics, true);
    for (Graphic* graphic : graphics) {
        glm::vec4 c = graphic->Color();
        c.a = opacity;
        graphic->SetColor(c);
    }
}

// Counts on DestroyNow taking the child out of the list at once. With a deferred destruction
// ChildCount would not fall and the loop would not end.
void DestroyChildren(Object& parent) {
    while (parent.ChildCount() > 0) {
        parent.Child(parent.ChildCount() - 1).DestroyNow();
    }
}

}  // namespace

EditTilePageLayer::EditTilePageLayer() = default;
EditTilePageLayer::~EditTilePageLayer() = default;

// Shares both configurations instead of copying them, so later edits to the same page object show
// at the next Redraw without another Init. The content size has to be stored before FullRedraw, as
// GetTilePosition works from it.
void EditTilePageLayer::Init(std::shared_ptr<EditLevelCfg> level, EditTilePageCfgPtr page, glm::vec2 contentSize) {
    _levelCfg = std::move(level);
    _tilePageCfg = std::move(page);
    _contentSize = contentSize;
    FullRedraw();
}

glm::vec2 EditTilePageLayer::GetTilePosition(int row, int col) const {
    return lb::TilePos::GetTilePosition(row, col, _contentSize);
}

// Writes down as text what the drawing depends on, so two states can be compared without knowing
// the record types. A change that leaves all of these values as they were is not noticed by
// Redraw, so anything new that the drawing comes to depend on has to be added here as well.
EditTilePageLayer::DrawnPage EditTilePageLayer::Snapshot() const {
    DrawnPage drawn;
    const EditTilePageCfg& page = *_tilePageCfg;
    // The commas keep the numbers apart: 1 and 12 cannot be taken for 11 and 2. Redraw draws the
    // whole page when this text differs, because the grid lines and the ring of cells around the
    // page follow from these bounds.
    for (int bound :
         {page.RowBegin, page.RowEnd, page.ColBegin, page.ColEnd, page.EditTileRowNum, page.EditTileColNum}) {
        drawn.bounds += std::to_string(bound) + ",";
    }
    drawn.editingYoYo = _editingYoYo ? _editingYoYo->Key() : -1;
    // Runs one cell beyond the page on each side, as tile backgrounds are drawn there too. For
    // those outer cells the tile is recorded, but no element.
    for (int row = page.RowBegin - 1; row <= page.RowEnd + 1; ++row) {
        for (int col = page.ColBegin - 1; col <= page.ColEnd + 1; ++col) {
            const int key = lb::TilePos::GetKey(row, col);
            const EditTileCfgPtr tile = page.GetEditTileCfg(row, col);
            if (!tile || tile->TileType == TileType::None) {
                continue;
            }
            // The level file writes a portal on its exit's tile only; its entrance draws it too.
            std::string text = tile->CreateTileCfgString();
            if (const auto& portal = tile->TilePortalExit) {
                text += ">" + std::to_string(portal->ExitRow()) + "," + std::to_string(portal->ExitCol());
            }
            drawn.tiles.emplace(key, std::move(text));
            if (row < page.RowBegin || row > page.RowEnd || col < page.ColBegin || col > page.ColEnd) {
                continue;
            }
            const EditElementCfgPtr element = page.GetEditElementCfg(row, col);
            // An element over several cells is met at each of them. Recording it where the keys
            // match, at its anchor, enters it once.
            if (element && element->Key() == key) {
                drawn.elements.emplace(key, DrawnElement{element->CreateCfgString(), element->ElementType()});
            }
        }
    }
    for (const auto& [id, generator] : page.TileGeneratorCfgs) {
        if (generator) {
            drawn.generators += "|" + generator->CreateCfgString();
        }
    }
    if (auto decks = page.GetPokerGeneratorCfgData()) {
        for (const std::string& deck : *decks) {
            drawn.decks += "|" + deck;
        }
    }
    for (const auto& conveyor : page.ConveyorCfgs) {
        if (conveyor) {
            drawn.conveyors += "|" + conveyor->CreateCfgString();
            // The cells are kept beside the text because a belt that was moved or removed needs
            // its former cells redrawn as well as its present ones.
            for (const lb::TilePos& cell : conveyor->TilePoints) {
                drawn.conveyorCells.push_back(cell.Key());
            }
        }
    }
    for (const auto& scarf : page.ScarfCfgs) {
        drawn.scarfs += "|" + scarf.CreateCfgString();
    }
    for (const auto& jigsaw : page.JigsawCfgs) {
        // The index goes in front of the record's text, so that a change of the index alone also
        // counts as a change.
        drawn.jigsaws += "|" + std::to_string(jigsaw.Index) + jigsaw.CreateCfgString();
    }
    if (page.BlindsCfgs) {
        for (const auto& blinds : *page.BlindsCfgs) {
            drawn.blinds += "|" + std::to_string(blinds.Index) + blinds.CreateCfgString();
        }
    }
    return drawn;
}

// The partial path needs the objects and the model of an earlier FullRedraw. When RedrawChanges
// gives up, the full drawing replaces both, so a partly updated model does no harm. The stored
// snapshot is replaced here after a partial success; FullRedraw takes its own.
void EditTilePageLayer::Redraw() {
    if (_drawing && _elementLayer && _tilePageCfg && _model) {
        DrawnPage now = Snapshot();
        if (now.bounds == _drawn.bounds && RedrawChanges(now)) {
            _drawn = std::move(now);
            return;
        }
    }
    FullRedraw();
}

// Fills changed with the anchor keys of elements that were added, removed or altered, and returns
// false when the page has to be drawn whole. Both collections are walked together in ascending key
// order: with 3 and 5 before and 5 and 8 now, 3 is reported as removed, the texts at 5 are
// compared and 8 is reported as added.
bool EditTilePageLayer::ChangedElements(const DrawnPage& now, std::vector<int>& changed) const {
    // Clouds and rainbows are drawn as chains: a change to one is left to a drawing of the whole page.
    auto chained = [](ElementType type) { return type == ElementType::Clouds || type == ElementType::Rainbows; };
    auto before = _drawn.elements.begin();
    auto after = now.elements.begin();
    while (before != _drawn.elements.end() || after != now.elements.end()) {
        int key = 0;
        bool differs = true;
        if (after == now.elements.end() || (before != _drawn.elements.end() && before->first < after->first)) {
            key = before->first;
            if (chained(before->second.type)) {
                return false;
            }
            ++before;
        } else if (before == _drawn.elements.end() || after->first < before->first) {
            key = after->first;
            if (chained(after->second.type)) {
                return false;
            }
            ++after;
        } else {
            key = after->first;
            differs = before->second.text != after->second.text;
            if (differs && (chained(before->second.type) || chained(after->second.type))) {
                return false;
            }
            ++before;
            ++after;
        }
        if (differs) {
            changed.push_back(key);
        }
    }
    // A poker's label names its deck; the yo-yo being edited draws its path at full strength.
    auto add = [&](int key) {
        // A key of -1 means that no yo-yo is being edited. The search keeps a key from being
        // listed twice, which would draw the same element twice on top of itself, as the drawing
        // loop runs once per entry.
        if (key >= 0 && std::find(changed.begin(), changed.end(), key) == changed.end()) {
            changed.push_back(key);
        }
    };
    if (now.decks != _drawn.decks) {
        for (const auto& [key, element] : now.elements) {
            if (element.type == ElementType::Poker) {
                add(key);
            }
        }
    }
    // Both the yo-yo edited now and the one edited before are added, so that one gains full
    // strength and the other falls back to half.
    if (now.editingYoYo != _drawn.editingYoYo) {
        add(now.editingYoYo);
        add(_drawn.editingYoYo);
    }
    return true;
}

// Returns true when the drawing matches the page afterwards, also if nothing had changed, and
// false when the caller has to draw the whole page. The checks that can lead to false come before
// the first object is destroyed, so giving up leaves no half-changed drawing.
bool EditTilePageLayer::RedrawChanges(const DrawnPage& now) {
    // Past a few dozen elements or cells, one drawing of the whole page costs less.
    constexpr std::size_t kMostElements = 40;
    constexpr std::size_t kMostCells = 30;
    std::vector<int> elements;
    if (!ChangedElements(now, elements) || elements.size() > kMostElements) {
        return false;
    }
    std::set<int> cells;
    // Looks in one direction, from side to other, so it is called twice: the first call finds
    // cells that vanished or changed, the second finds those that appeared. A cell found by both
    // calls is in the set once.
    auto differing = [&cells](const std::map<int, std::string>& side, const std::map<int, std::string>& other) {
        for (const auto& [key, text] : side) {
            auto it = other.find(key);
            if (it == other.end() || it->second != text) {
                cells.insert(key);
            }
        }
    };
    differing(_drawn.tiles, now.tiles);
    differing(now.tiles, _drawn.tiles);
    const EditTilePageCfg& page = *_tilePageCfg;
    const bool generators = now.generators != _drawn.generators;
    if (generators) {
        if (!ReloadModelGenerators()) {
            return false;
        }
        // An entrance's label takes its star from the generator's rule, while the tile's own text
        // stays the same. The Enter tiles therefore have to be added by hand when a rule changes.
        for (const auto& [key, tile] : page.TileCfgs) {
            if (tile && tile->TileType == TileType::Enter) {
                cells.insert(key);
            }
        }
    }
    const bool conveyors = now.conveyors != _drawn.conveyors;
    if (conveyors) {
        // A carpet does not join the carpets over a belt.
        cells.insert(now.conveyorCells.begin(), now.conveyorCells.end());
        cells.insert(_drawn.conveyorCells.begin(), _drawn.conveyorCells.end());
    }
    // Counts the changed cells before their neighbours are added: RedrawCells can touch up to nine
    // times as many, 270 for 30 cells that lie apart. The model's generators may already be
    // updated at this point, which does not matter on false, as FullRedraw builds a new model.
    if (cells.size() > kMostCells) {
        return false;
    }
    bool scarfs = now.scarfs != _drawn.scarfs;
    bool jigsaws = now.jigsaws != _drawn.jigsaws;
    bool blinds = now.blinds != _drawn.blinds;
    // A changed cell under an overlay redraws that overlay even when the overlay's own record kept
    // its text.
    for (int key : cells) {
        const lb::TilePos at = lb::TilePos::FromKey(key);
        scarfs = scarfs || page.IsScarf(at.Row, at.Col);
        jigsaws = jigsaws || page.IsJigsaw(at.Row, at.Col);
        blinds = blinds || page.IsBlinds(at.Row, at.Col);
    }
    if (elements.empty() && cells.empty() && !conveyors && !scarfs && !jigsaws && !blinds && !generators) {
        return true;
    }
    if (!cells.empty()) {
        // All changed tiles go into the model before any cell is drawn, because a redrawn cell
        // looks at its neighbours. With two adjoining changes, the first would otherwise be joined
        // to the second's old tile.
        for (int key : cells) {
            const lb::TilePos at = lb::TilePos::FromKey(key);
            ReloadModelTile(at.Row, at.Col);
        }
        RedrawCells({cells.begin(), cells.end()});
    }
    if (conveyors) {
        if (auto* tiles = _drawing->Find("TileLayer")) {
            tiles->Get<lb::TileLayer>()->RedrawConveyors();
        }
    }
    if (scarfs) {
        RedrawOverlay("ScarfLayer");
    }
    if (jigsaws) {
        RedrawOverlay("JigsawLayer");
    }
    if (blinds) {
        RedrawOverlay("BlindsLayer");
    }
    // One list holds the marks of both kinds, so a change to either drops and redraws them all.
    if (jigsaws || blinds) {
        for (Handle<Object>& mark : _overlayMarks) {
            if (Object* o = mark.Get()) {
                o->DestroyNow();
            }
        }
        _overlayMarks.clear();
        if (Object* marks = _tileMarks.Get()) {
            DrawOverlayMarks(*marks);
        }
    }
    // Drawing without this drop would overwrite the handle in _elementNodes and leave the old
    // object on the board with nothing pointing to it.
    for (int key : elements) {
        DropAnchoredElement(key);
    }
    for (int key : elements) {
        // A key missing from the new snapshot belongs to an element that left the page; the drop
        // above was all it needed.
        if (now.elements.count(key) != 0) {
            DrawAnchoredElement(*_elementLayer, _tilePageCfg->GetEditElementCfg(key));
        }
    }
    // Counts passes and not elements: twelve changed elements in one pass add one.
    if (!elements.empty()) {
        ++_elementRedraws;
    }
    // The newly made cover and overlay graphics know nothing of the show flags, so the fades are
    // applied again.
    if (!cells.empty() || scarfs || jigsaws || blinds) {
        ++_cellRedraws;
        ApplyFades();
    }
    // A redrawn element has a new node that is not marked yet. The call also reaches a node that
    // was not redrawn, so Selected has to bear being called on a node already selected.
    if (_selectedKey >= 0) {
        if (EditElementNode* node = GetEditElementNodeAt(_selectedKey)) {
            node->Selected();
        }
    }
    return true;
}

// Brings one cell of the still model in line with the page. The old tile is removed first, and an
// empty tile puts nothing in its place.
void EditTilePageLayer::ReloadModelTile(int row, int col) {
    if (lb::TileData* old = _model->GetTileAt(row, col)) {
        _model->RemoveTile(old);
    }
    const EditTileCfgPtr tile = _tilePageCfg->GetEditTileCfg(row, col);
    if (!tile || tile->IsEmpty()) {
        return;
    }
    auto data = std::make_shared<lb::TileData>(tile.get());
    // The cover flags a board sets as it is made, which the joined covers are drawn from.
    const auto& cover = data->TileCover;
    // Level 1 is the lowest that counts as covered. Carpet has the extra condition of lying off a
    // belt: a level 1 carpet on a conveyor cell leaves IsCoveredCarpet false, while a level 1
    // grassplot there still sets its own flag.
    const bool covered = cover && static_cast<int>(cover->CoverLevel()) >= 1;
    data->IsCoveredCarpet =
        covered && cover->CoverType() == TileCoverType::Carpet && !_tilePageCfg->IsConveyor(row, col);
    data->IsCoveredGrassplot = covered && cover->CoverType() == TileCoverType::Grassplot;
    data->IsCoveredPetal = covered && cover->CoverType() == TileCoverType::Petal;
    _model->SetTile(std::move(data));
}

// Checks everything first and writes afterwards, so a false return leaves the model's generators
// as they were.
bool EditTilePageLayer::ReloadModelGenerators() {
    const auto& drawn = _model->TileGenerators();
    const auto& rules = _tilePageCfg->TileGeneratorCfgs;
    // The still board keeps the generators it was made with: a rule added or deleted needs a new board.
    for (const auto& [id, generator] : drawn) {
        // The default generator may stand on the board without a rule on the page, so its absence
        // from the rules is no reason to rebuild.
        if (rules.count(id) == 0 && id != LevelConstant::DefaultTileGeneratorID) {
            return false;
        }
    }
    for (const auto& [id, rule] : rules) {
        if (!rule || drawn.count(rule->GeneratorID) == 0) {
            return false;
        }
    }
    // Assigns into the existing object and does not swap the pointer, so whatever holds this
    // generator sees the new rule.
    for (const auto& [id, rule] : rules) {
        *drawn.at(rule->GeneratorID) = lb::TileGenerator(*rule);
    }
    return true;
}

// For each cell the old pieces are destroyed and their handles forgotten before new ones are
// drawn, so a map entry refers to what is now on the board. The model has to be up to date before
// the call, as the tile and cover layers read it.
void EditTilePageLayer::RedrawCells(const std::vector<int>& changed) {
    const EditTilePageCfg& page = *_tilePageCfg;
    // Each changed cell with the eight around it: their outlines, the edges of their jam and carpet, the ends
    // and caps of the hard walls meeting at their corners and their gravity arrows follow their neighbours.
    // Cells are kept as rows and columns: the ring around the page has negative ones.
    std::set<std::pair<int, int>> cells;
    for (int key : changed) {
        const lb::TilePos at = lb::TilePos::FromKey(key);
        // Clamped to the page and its ring of one cell. With RowBegin and ColBegin at 0, a change
        // at (0, 0) reaches rows -1 to 1 and nine cells, while a change at (-1, -1) reaches rows
        // -1 to 0 and four cells.
        for (int row = std::max(at.Row - 1, page.RowBegin - 1); row <= std::min(at.Row + 1, page.RowEnd + 1); ++row) {
            for (int col = std::max(at.Col - 1, page.ColBegin - 1); col <= std::min(at.Col + 1, page.ColEnd + 1);
                 ++col) {
                cells.emplace(row, col);
            }
        }
    }
    // Each of these may be missing, and the step that needs it is then left out on its own.
    Object* tileObject = _drawing->Find("TileLayer");
    lb::TileLayer* tiles = tileObject ? tileObject->Get<lb::TileLayer>() : nullptr;
    lb::CoverLayer* covers = _covers ? _covers->Get<lb::CoverLayer>() : nullptr;
    Object* backgrounds = _drawing->Find("TileBGNodes");
    Object* marks = _tileMarks.Get();
    Object* gravity = _gravity.Get();
    for (const auto& [row, col] : cells) {
        const lb::TilePos at(row, col);
        const int key = lb::TilePos::GetKey(row, col);
        if (tiles) {
            tiles->RedrawCell(at.Row, at.Col);
        }
        if (covers) {
            covers->RedrawCell(at.Row, at.Col);
        }
        if (auto it = _tileBGNodes.find(key); it != _tileBGNodes.end()) {
            if (EditTileBGNode* node = it->second.Get()) {
                node->GetObject().DestroyNow();
            }
            _tileBGNodes.erase(it);
        }
        if (backgrounds) {
            DrawTileBackground(*backgrounds, at.Row, at.Col);
        }
        if (auto it = _tileMarkNodes.find(key); it != _tileMarkNodes.end()) {
            for (Handle<Object>& node : it->second) {
                if (Object* o = node.Get()) {
                    o->DestroyNow();
                }
            }
            _tileMarkNodes.erase(it);
        }
        // DrawTileMarks writes an entry just for tiles with a label, so the old text has to go
        // here; a tile that was an entrance would otherwise keep reporting it.
        _tileInfos.erase(key);
        if (auto it = _gravityNodes.find(key); it != _gravityNodes.end()) {
            if (Object* o = it->second.Get()) {
                o->DestroyNow();
            }
            _gravityNodes.erase(it);
        }
        // Backgrounds reach into the ring around the page, marks and arrows do not. FullRedraw
        // makes the same split.
        const bool inside =
            at.Row >= page.RowBegin && at.Row <= page.RowEnd && at.Col >= page.ColBegin && at.Col <= page.ColEnd;
        if (inside && marks) {
            DrawTileMarks(*marks, at.Row, at.Col);
        }
        if (inside && gravity) {
            DrawGravityArrow(*gravity, at.Row, at.Col);
        }
    }
}

// Empties the model of one kind of record, fills it again from the page and builds a fresh layer
// from the result. The name is both the object's name and the choice of branch: anything other
// than ScarfLayer or JigsawLayer is handled as blinds.
void EditTilePageLayer::RedrawOverlay(const char* name) {
    Object* covers = _covers.Get();
    if (!covers) {
        return;
    }
    const EditTilePageCfg& page = *_tilePageCfg;
    lb::TilePage& model = *_model;
    int at = -1;
    // Remembers the old layer's place among its siblings. A new child comes last, which would put
    // it behind the generators that FullRedraw moved to the end, so the index is restored once the
    // layer is built.
    if (Object* old = covers->Find(name)) {
        at = static_cast<int>(old->SiblingIndex());
        old->DestroyNow();
    }
    Object& layer = covers->AddChild(name);
    const std::string kind = name;
    if (kind == "ScarfLayer") {
        // The records are gathered in a vector first, so that the removing loop does not walk the
        // model's own collection while it shrinks. The jigsaws and blinds below are copied for the
        // same reason.
        std::vector<ScarfDataPtr> drawn;
        for (const auto& [key, scarf] : model.ScarfDatas()) {
            drawn.push_back(scarf);
        }
        for (const ScarfDataPtr& scarf : drawn) {
            model.RemoveScarfData(scarf);
        }
        for (const auto& scarf : page.ScarfCfgs) {
            model.SetScarfData(std::make_shared<ScarfData>(scarf));
        }
        layer.Add<ScarfLayer>().Init(model, _contentSize);
    } else if (kind == "JigsawLayer") {
        for (const JigsawDataPtr& jigsaw : std::vector<JigsawDataPtr>(model.JigsawDatas())) {
            model.RemoveJigsawData(jigsaw);
        }
        for (const auto& jigsaw : page.JigsawCfgs) {
            model.SetJigsawData(std::make_shared<JigsawData>(jigsaw));
        }
        layer.Add<JigsawLayer>().Init(model, _contentSize);
    } else {
        for (const BlindsDataPtr& blinds : std::vector<BlindsDataPtr>(model.BlindsDatas())) {
            model.RemoveBlindsData(blinds);
        }
        if (page.BlindsCfgs) {
            for (const auto& blinds : *page.BlindsCfgs) {
                model.SetBlindsData(std::make_shared<BlindsData>(blinds));
            }
        }
        layer.Add<BlindsLayer>().Init(model, _contentSize);
    }
    if (at >= 0) {
        layer.SetSiblingIndex(at);
    }
}

// Clears the maps of handles along with the drawing, as the objects they point to are gone. With
// no page set, an empty drawing remains and the snapshot stays blank.
void EditTilePageLayer::FullRedraw() {
    ++_fullRedraws;
    Object& self = GetObject();
    if (Object* old = _drawing.Get()) {
        old->DestroyNow();
    }
    _groups.clear();
    _tileBGNodes.clear();
    _elementNodes.clear();
    _elementExtras.clear();
    _drawn = {};
    _tileInfos.clear();
    _tileMarkNodes.clear();
    _overlayMarks.clear();
    _gravityNodes.clear();
    // Made once and kept. Marks for guides, target points and added points hang here and not under
    // the drawing, so a redraw does not wipe them. Order 100 stands against the drawing's 0.
    if (!_marks) {
        _marks = Handle<Object>(&Container(self, "DebugLayer", 100));
        _targetPoints = Handle<Object>(&_marks->AddChild("TargetPoints"));
    }
    Object& drawing = Container(self, "TilePageDrawing", 0);
    _drawing = Handle<Object>(&drawing);
    // The new drawing was added after the marks, so they are moved to the end again.
    _marks->SetAsLastSibling();
    if (!_tilePageCfg) {
        return;
    }
    // The game's pictures read a still board made from the page; nothing of it runs.
    _model = std::make_unique<lb::TilePage>(_tilePageCfg, _levelCfg, std::make_shared<BoardRandom>(1));
    DrawTileBackgrounds(Container(drawing, "TileBGNodes", kTileBackgrounds));
    Object& tiles = Container(drawing, "TileLayer", kTiles);
    tiles.Add<lb::TileLayer>().Init(*_model, _contentSize);
    if (Object* squares = tiles.Find("TileBGNodes")) {
        squares->SetActive(false);  // the editor's own squares show which tiles are protected
    }
    DrawGrid(Container(drawing, "TileLines", kLines));
    Object& elements = Container(drawing, "ElementNodes", kElements);
    _elementLayer = Handle<Object>(&elements);
    DrawElements(elements);
    Object& covers = Container(drawing, "CoverLayer", kCovers);
    covers.Add<lb::CoverLayer>().Init(*_model, _contentSize);
    covers.AddChild("ScarfLayer").Add<ScarfLayer>().Init(*_model, _contentSize);
    covers.AddChild("JigsawLayer").Add<JigsawLayer>().Init(*_model, _contentSize);
    covers.AddChild("BlindsLayer").Add<BlindsLayer>().Init(*_model, _contentSize);
    if (Object* generators = covers.Find("TileGenerators")) {
        generators->SetAsLastSibling();
    }
    _covers = Handle<Object>(&covers);
    Object& tileMarks = Container(drawing, "TileInfos", kTileMarks);
    _tileMarks = Handle<Object>(&tileMarks);
    for (int row = _tilePageCfg->RowBegin; row <= _tilePageCfg->RowEnd; ++row) {
        for (int col = _tilePageCfg->ColBegin; col <= _tilePageCfg->ColEnd; ++col) {
            DrawTileMarks(tileMarks, row, col);
        }
    }
    DrawOverlayMarks(tileMarks);
    _gravity = Handle<Object>(&Container(drawing, "TileGravitys", kGravity));
    DrawGravity();
    // Runs once the cover layers exist, as it looks them up by name. Covers added after this call
    // would keep their own strength until the next one.
    ApplyFades();
    if (_selectedKey >= 0) {
        if (EditElementNode* node = GetEditElementNodeAt(_selectedKey)) {
            node->Selected();
        }
    }
    // Taken last because DrawRainbows can set the direction of the clouds at both ends of a chain.
    // An earlier snapshot would hold the records as they were before the drawing touched them.
    _drawn = Snapshot();
}

void EditTilePageLayer::DrawTileBackgrounds(Object& parent) {
    const EditTilePageCfg& page = *_tilePageCfg;
    for (int row = page.RowBegin - 1; row <= page.RowEnd + 1; ++row) {
        for (int col = page.ColBegin - 1; col <= page.ColEnd + 1; ++col) {
            DrawTileBackground(parent, row, col);
        }
    }
}

// A cell without a tile, or with one of type None, gets neither a node nor a map entry, and
// GetTileBGNode then returns null for it.
void EditTilePageLayer::DrawTileBackground(Object& parent, int row, int col) {
    const EditTileCfgPtr tile = _tilePageCfg->GetEditTileCfg(row, col);
    if (!tile || tile->TileType == TileType::None) {
        return;
    }
    EditTileBGNode& node = EditTileBGNode::Create(parent);
    node.GetObject().SetLocalPosition2D(GetTilePosition(row, col));
    node.Init(tile);
    _tileBGNodes[tile->Key()] = Handle<EditTileBGNode>(&node);
}

EditTileBGNode* EditTilePageLayer::GetTileBGNode(int row, int col) const {
    auto it = _tileBGNodes.find(lb::TilePos::GetKey(row, col));
    return it == _tileBGNodes.end() ? nullptr : it->second.Get();
}

void EditTilePageLayer::DrawGrid(Object& parent) {
    const int rows = _tilePageCfg->EditTileRowNum;
    const int cols = _tilePageCfg->EditTileColNum;
    // A cell's upper left corner: half a tile left of its centre and half a tile up. Lines run
    // between corners, so n rows need n + 1 lines: 9 rows give 10, the last along the top of the
    // row that would follow. The grid starts at cell (0, 0) whatever the page's bounds are.
    auto corner = [&](int row, int col) { return GetTilePosition(row, col) + glm::vec2(-kHalf, kHalf); };
    for (int r = 0; r <= rows; ++r) {
        VTDrawNode::Create(0.03f, kWhite, "Row", &parent).DrawLine(corner(r, 0), corner(r, cols));
    }
    for (int c = 0; c <= cols; ++c) {
        VTDrawNode::Create(0.03f, kWhite, "Col", &parent).DrawLine(corner(0, c), corner(rows, c));
    }
}

// Finds or makes the container for one drawing order. The cache is keyed by the order alone, so
// callers have to pass the same parent, the element layer. The handle is tested as well as the
// entry, because an entry can outlive its object.
Object& EditTilePageLayer::Group(Object& groups, int order) {
    auto it = _groups.find(order);
    if (it != _groups.end() && it->second) {
        return *it->second;
    }
    Object& group = Container(groups, "Order", order);
    _groups[order] = Handle<Object>(&group);
    return group;
}

// Each cell is visited, but an element is drawn at its anchor alone, so one of 2 by 2 cells
// appears once and not four times. Chains are drawn after this pass.
void EditTilePageLayer::DrawElements(Object& groups) {
    const EditTilePageCfg& page = *_tilePageCfg;
    for (int row = page.RowBegin; row <= page.RowEnd; ++row) {
        for (int col = page.ColBegin; col <= page.ColEnd; ++col) {
            if (page.IsTileEmpty(row, col)) {
                continue;
            }
            EditElementCfgPtr element = page.GetEditElementCfg(row, col);
            if (element && element->Row() == row && element->Col() == col) {
                DrawAnchoredElement(groups, element);
            }
        }
    }
    // Each chain once, from the clouds with the smaller cell.
    std::vector<EditElementCfgPtr> clouds = page.ElementCloudsCfgs();
    std::sort(clouds.begin(), clouds.end(),
              [](const EditElementCfgPtr& a, const EditElementCfgPtr& b) { return a->Key() < b->Key(); });
    std::vector<int> handled;
    for (const EditElementCfgPtr& cloud : clouds) {
        const auto& path = cloud->TargetPoints();
        // With clouds at keys 4 and 20 at the two ends of one path, 4 draws it and enters both
        // ends in handled, so 20 is passed over. Clouds without a path draw no chain.
        if (path.empty() || std::find(handled.begin(), handled.end(), cloud->Key()) != handled.end()) {
            continue;
        }
        handled.push_back(path.front().Key());
        handled.push_back(path.back().Key());
        DrawRainbows(groups, path);
    }
}

// Shared by the full drawing and RedrawChanges, so both make the same objects for an element. What
// is drawn outside the element's own node is collected in _elementExtras under the same key, as
// DropAnchoredElement could not find it otherwise.
void EditTilePageLayer::DrawAnchoredElement(Object& groups, const EditElementCfgPtr& element) {
    const ElementType type = element->ElementType();
    if (type == ElementType::Rainbows) {
        return;  // drawn with their chain
    }
    DrawElement(groups, element);
    std::vector<Handle<Object>>& extras = _elementExtras[element->Key()];
    if (type == ElementType::Buttons) {
        DrawButtonsLines(groups, *element, extras);
    } else if (type == ElementType::Kite) {
        DrawKiteLines(groups, *element, extras);
    } else if (type == ElementType::YoYo) {
        DrawYoYoPoints(groups, *element, extras);
    }
}

// Undoes DrawAnchoredElement: the node and its extras go together, although they may sit in groups
// of different order. For an element that was just added it finds nothing to destroy.
void EditTilePageLayer::DropAnchoredElement(int key) {
    std::vector<Object*> drawn;
    if (auto it = _elementNodes.find(key); it != _elementNodes.end()) {
        if (EditElementNode* node = it->second.Get()) {
            drawn.push_back(&node->GetObject());
        }
        _elementNodes.erase(it);
    }
    if (auto it = _elementExtras.find(key); it != _elementExtras.end()) {
        for (Handle<Object>& extra : it->second) {
            if (Object* o = extra.Get()) {
                drawn.push_back(o);
            }
        }
        _elementExtras.erase(it);
    }
    for (Object* o : drawn) {
        o->DestroyNow();
    }
    // A group left empty goes, as a fresh drawing would not have made it.
    for (auto it = _groups.begin(); it != _groups.end();) {
        Object* group = it->second.Get();
        if (group && group->ChildCount() == 0) {
            group->DestroyNow();
            it = _groups.erase(it);
        } else {
            ++it;
        }
    }
}

// The game's own table gives the drawing order, which picks the group. The position is worked out
// from the anchor with the width and height, so an element over several cells is placed as one
// piece.
void EditTilePageLayer::DrawElement(Object& groups, const EditElementCfgPtr& element) {
    const int order = static_cast<int>(ElementRes::GetElementOrder(element.get()));
    EditElementNode& node = EditElementNode::Create(Group(groups, order), element);
    node.GetObject().SetLocalPosition2D(lb::TilePos::GetTilePosition(element->Row(), element->Col(), element->Width(),
                                                                     element->Height(), _contentSize));
    _elementNodes[element->Key()] = Handle<EditElementNode>(&node);
    if (element->ElementType() == ElementType::Poker) {
        DrawPokerLabel(node);
    }
}

// The label is a child of the element's node and goes when the node goes, so a change to the decks
// redraws the poker elements themselves. A missing deck and an empty one get the same label; any
// other shows the deck's ID.
void EditTilePageLayer::DrawPokerLabel(EditElementNode& node) {
    const auto& element = node.ElementCfg();
    const PokerGeneratorCfg* deck = _tilePageCfg->GetPokerGeneratorCfg(element->GeneratorCfgID);
    const std::string text = !deck || deck->IsEmpty() ? std::string("空") : std::to_string(deck->GeneratorID);
    AddBoardText(node.GetObject(), text, 50.0f, kBlack, {}, 20);
}

// Draws the cells between the two ends: a path of 5 gives pieces for indexes 1 to 3, and a path
// shorter than 3 gives none. It also writes into the page's records, as the direction of the
// clouds at either end may be set here.
void EditTilePageLayer::DrawRainbows(Object& groups, const std::vector<lb::TilePos>& path) {
    if (path.size() < 3) {
        return;
    }
    // The pieces are the game's: the first clouds says on which side the blue band starts, and each piece hands
    // its side on to the next, so the editor shows the chain as a level plays it and a reversed chain turns over.
    auto startingSide = [](const lb::TilePos& from, const lb::TilePos& to) {
        return from.Row == to.Row   ? TileDirection::Down
               : from.Col == to.Col ? TileDirection::Right
                                    : TileDirection::None;
    };
    EditElementCfgPtr head = _tilePageCfg->GetEditElementCfg(path.front().Row, path.front().Col);
    TileDirection side = head ? head->Direction() : TileDirection::None;
    // A head without a direction gets one from its first step, and it is stored in the record.
    // From (2, 3) to (2, 4), along a row, the chain starts with Down; from (2, 3) to (3, 3), along
    // a column, it starts with Right.
    if (side == TileDirection::None) {
        side = startingSide(path[0], path[1]);
        if (head) {
            head->SetElementDirection(side);
        }
    }
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const lb::TilePos& before = path[i - 1];
        const lb::TilePos& after = path[i + 1];
        RainbowPiece piece = RainbowChain::Middle(before, after, path[i], side);
        if (piece.Sprite == 0) {
            // A side that does not fit the way in (a loaded file's): the chain starts afresh here.
            piece = RainbowChain::Middle(before, after, path[i], startingSide(before, path[i]));
        }
        // The side moves on just from a piece that fitted. If the second try found no sprite
        // either, the cell is still drawn, with sprite 2, and the next cell starts from the former
        // side.
        if (piece.Sprite != 0) {
            side = piece.Blue;
        }
        EditElementCfgPtr record = _tilePageCfg->GetEditElementCfg(path[i].Row, path[i].Col);
        if (!record) {
            continue;  // a path over cells without records is not drawn further
        }
        const int order = static_cast<int>(ElementRes::GetElementOrder(record.get()));
        EditElementNode& node = EditElementNode::CreateRainbows(Group(groups, order), record,
                                                                piece.Sprite != 0 ? piece.Sprite : 2, piece.Rotation);
        node.GetObject().SetLocalPosition2D(GetTilePosition(path[i].Row, path[i].Col));
        _elementNodes[record->Key()] = Handle<EditElementNode>(&node);
    }
    // The far end records the side on which the last piece arrived, provided that clouds stand
    // there.
    if (EditElementCfgPtr tail = _tilePageCfg->GetEditElementCfg(path.back().Row, path.back().Col);
        tail && tail->ElementType() == ElementType::Clouds) {
        tail->SetElementDirection(side);
    }
}

// End cells, straight cells and bends each have a picture of their own, turned to face the
// neighbours on the path. Each piece goes into made separately, as the pieces share their group
// with the lines of other kites.
void EditTilePageLayer::DrawKiteLines(Object& groups, const EditElementCfg& kite, std::vector<Handle<Object>>& made) {
    const auto& path = kite.TargetPoints();
    if (path.empty()) {
        return;  // a kite read without its path draws no string
    }
    Object& group = Group(groups, static_cast<int>(ElementOrder::KiteLine));
    for (std::size_t i = 0; i < path.size(); ++i) {
        const lb::TilePos& at = path[i];
        const glm::vec2 p = GetTilePosition(at.Row, at.Col);
        if (i == 0 || i + 1 == path.size()) {
            // An end is turned towards its one neighbour. On the path (2, 3), (2, 4) the start
            // keeps 0, as the next cell lies to the right, and the end gets 180, as the previous
            // cell has the smaller column. A path of a single cell is compared with itself and
            // keeps 0.
            const lb::TilePos& other = i == 0 ? (path.size() > 1 ? path[1] : at) : path[i - 1];
            float rotation = 0.0f;
            if (other.Col < at.Col) {
                rotation = 180.0f;
            } else if (other.Row < at.Row) {
                rotation = 90.0f;
            } else if (other.Row > at.Row) {
                rotation = -90.0f;
            }
            made.emplace_back(&AddBoardSprite(group, "KiteLine-3", p, rotation));
            continue;
        }
        const lb::TilePos& prev = path[i - 1];
        const lb::TilePos& next = path[i + 1];
        if (prev.Row == at.Row && next.Row == at.Row) {
            made.emplace_back(&AddBoardSprite(group, "KiteLine-1", p, 0.0f));
        } else if (prev.Col == at.Col && next.Col == at.Col) {
            made.emplace_back(&AddBoardSprite(group, "KiteLine-1", p, 90.0f));
        } else {
            // True when one neighbour is dRow away in rows and the other dCol away in columns,
            // whichever comes first, so a reversed path turns its bends the same way. For (3, 2),
            // (2, 2), (2, 3) the call has(1, 1) matches, with one neighbour below and one to the
            // right, and the rotation is 0.
            auto has = [&](int dRow, int dCol) {
                return (prev.Row == at.Row + dRow && next.Col == at.Col + dCol) ||
                       (next.Row == at.Row + dRow && prev.Col == at.Col + dCol);
            };
            float rotation = 270.0f;  // below and left
            if (has(1, 1)) {
                rotation = 0.0f;
            } else if (has(-1, 1)) {
                rotation = 90.0f;
            } else if (has(-1, -1)) {
                rotation = 180.0f;
            }
            made.emplace_back(&AddBoardSprite(group, "KiteLine-2", p, rotation));
        }
    }
}

void EditTilePageLayer::DrawButtonsLines(Object& groups, const EditElementCfg& buttons,
                                         std::vector<Handle<Object>>& made) {
    const auto* links = buttons.LinkedPoints();
    if (!links) {
        return;
    }
    const glm::vec2 p = GetTilePosition(buttons.Row(), buttons.Col());
    for (const lb::TilePos& link : *links) {
        const int dRow = link.Row - buttons.Row();
        const int dCol = link.Col - buttons.Col();
        // A rope joins direct neighbours, diagonals included. Links further away, and a link to
        // the button's own cell, are passed over.
        if (std::abs(dRow) > 1 || std::abs(dCol) > 1 || (dRow == 0 && dCol == 0)) {
            continue;
        }
        float rotation = 0.0f;
        if (dRow == 0) {
            rotation = 90.0f;
        } else if (dCol != 0) {
            // For a link up and to the right, dRow is -1 and dCol is 1: both tests are true and
            // the rope gets -45. Down and to the right the first test is false, which gives 45. A
            // link straight up or down keeps 0.
            rotation = (dRow < 0) == (dCol > 0) ? -45.0f : 45.0f;
        }
        Object& group = Group(groups, static_cast<int>(ElementOrder::ButtonsLine));
        // Half a tile along each differing axis puts the rope's centre midway between the two
        // cells. Rows grow downwards while y grows upwards, hence the minus sign.
        made.emplace_back(
            &AddBoardSprite(group, "EditElements-Buttons-rope", p + glm::vec2(dCol * kHalf, -dRow * kHalf), rotation));
    }
}

// Circles, legs and targets go under one YoYoPoints object, so a single handle in made is enough
// to remove them. Three turning points give three circles, two legs and two targets, as each leg
// ends in a target.
void EditTilePageLayer::DrawYoYoPoints(Object& groups, const EditElementCfg& yoyo, std::vector<Handle<Object>>& made) {
    const auto& points = yoyo.YoYoTurningPoints();
    if (!points || points->empty()) {
        return;
    }
    Object& group = Group(groups, static_cast<int>(ElementOrder::YoYoIndicator)).AddChild("YoYoPoints");
    made.emplace_back(&group);
    const bool editing = _editingYoYo && _editingYoYo->Key() == yoyo.Key();
    const float alpha = editing ? 1.0f : 0.5f;
    for (std::size_t i = 0; i < points->size(); ++i) {
        const glm::vec2 p = GetTilePosition((*points)[i].Row, (*points)[i].Col);
        VTDrawNode::Create(0.03f, {0.0f, 1.0f, 0.0f, alpha}, "Point", &group)
            .DrawCircle(p, 0.2f, 2.0f * 3.14159265f, 360, false);
        if (i + 1 < points->size()) {
            const glm::vec2 q = GetTilePosition((*points)[i + 1].Row, (*points)[i + 1].Col);
            VTDrawNode::Create(0.03f, {1.0f, 0.0f, 0.0f, alpha}, "Leg", &group).DrawLine(p, q);
            Object& target = AddBoardSprite(group, "EditYoYo-Target", q);
            if (auto* sprite = target.Get<Graphic>()) {
                sprite->SetColor({1.0f, 1.0f, 1.0f, alpha});
            }
        }
    }
}

// Each object made here is entered in _tileMarkNodes under the cell's key, which is how
// RedrawCells finds and removes it. A mark added without an entry would stay behind after the cell
// changes.
void EditTilePageLayer::DrawTileMarks(Object& parent, int row, int col) {
    const EditTilePageCfg& page = *_tilePageCfg;
    const EditTileCfgPtr tile = page.GetEditTileCfg(row, col);
    if (!tile || tile->IsEmpty()) {
        return;
    }
    std::vector<Handle<Object>>& made = _tileMarkNodes[tile->Key()];
    const glm::vec2 p = GetTilePosition(row, col);
    std::string text;
    glm::vec2 at = p;
    if (tile->TileType == TileType::Exit) {
        // Clear of the exit arrows, which stand at the edge the pieces leave by: at the top of the cell, or at
        // its foot when they leave upwards.
        text = "出口";
        at += glm::vec2(0.0f, tile->TileGravity == TileGravity::Up ? -0.4f : 0.4f);
    } else if (tile->TileType == TileType::Enter) {
        const TileGeneratorCfg* generator = page.GetTileGeneratorCfg(tile->TileGeneratorID);
        // The star tells that the rule brings initial elements. With such a rule and an ID of 3
        // the label has the star in front and -3 at its end; with no rule and an ID of 0 it has
        // neither.
        text = generator && !generator->InitialElementCfgs.empty() ? "*入口" : "入口";
        if (tile->TileGeneratorID > 0) {
            text += "-" + std::to_string(tile->TileGeneratorID);
        }
        at += glm::vec2(0.0f, 0.4f);
    }
    if (!text.empty()) {
        made.emplace_back(&AddBoardText(parent, text, 25.0f, kRed, at, 1));
        _tileInfos[tile->Key()] = text;
    }
    // Where pieces leave the board, and the two ends of a portal, turned with the cell's gravity.
    auto placed = [&](Component& node) {
        node.GetObject().SetLocalPosition2D(p);
        made.emplace_back(&node.GetObject());
    };
    if (tile->TileType == TileType::Exit) {
        placed(EditTileExitNode::Create(parent, tile->TilePos, tile->TileGravity));
    }
    if (tile->TilePortalExit) {
        placed(EditPortalEnterNode::Create(parent, tile->TilePortalExit, tile->TileGravity));
    }
    if (tile->TilePortalEnter) {
        placed(EditPortalExitNode::Create(parent, tile->TilePortalEnter, tile->TileGravity));
    }
    // The arrow belongs to the entrance's cell although it ends at another, so redrawing the
    // exit's cell leaves it alone. Snapshot therefore puts the exit's row and column into the
    // entrance's text, and a moved exit redraws the arrow.
    if (const auto& portal = tile->TilePortalExit) {
        // The entrance's arrow to its exit.
        const glm::vec2 from = GetTilePosition(portal->EnterRow(), portal->EnterCol());
        const glm::vec2 to = GetTilePosition(portal->ExitRow(), portal->ExitCol());
        VTDrawNode& line = VTDrawNode::Create(0.04f, kBlue, "PortalLine", &parent);
        line.DrawLine(from, to);
        made.emplace_back(&line.GetObject());
        // Points from the exit back to the entrance; each half of the head is this direction
        // turned 30 degrees to one side and cut to 0.25. For an arrow from (0, 0) to (1, 0) it is
        // (-1, 0), and the first half ends near (0.78, -0.125). The length test avoids normalizing
        // a zero vector when both ends coincide.
        const glm::vec2 back = glm::length(from - to) > 0.0f ? glm::normalize(from - to) : glm::vec2(0.0f);
        for (float degrees : {30.0f, -30.0f}) {
            const float a = degrees * 3.14159265f / 180.0f;
            const glm::vec2 turned{back.x * std::cos(a) - back.y * std::sin(a),
                                   back.x * std::sin(a) + back.y * std::cos(a)};
            VTDrawNode& head = VTDrawNode::Create(0.04f, kBlue, "PortalHead", &parent);
            head.DrawLine(to, to + 0.25f * turned);
            made.emplace_back(&head.GetObject());
        }
    }
}

void EditTilePageLayer::DrawOverlayMarks(Object& parent) {
    const EditTilePageCfg& page = *_tilePageCfg;
    // The priority of each jigsaw and blinds, first is 1.
    for (const JigsawCfg& jigsaw : page.JigsawCfgs) {
        Object& node = EditJigsawNode::Create(parent, jigsaw).GetObject();
        // The midpoint of the two corner cells is the middle of the rectangle: rows 2 to 5 and
        // columns 1 to 2 put the mark between rows 3 and 4 and between columns 1 and 2.
        node.SetLocalPosition2D(
            (GetTilePosition(jigsaw.MinRow, jigsaw.MinCol) + GetTilePosition(jigsaw.MaxRow, jigsaw.MaxCol)) * 0.5f);
        _overlayMarks.emplace_back(&node);
    }
    if (page.BlindsCfgs) {
        for (const BlindsCfg& blinds : *page.BlindsCfgs) {
            Object& node = EditBlindsNode::Create(parent, blinds).GetObject();
            node.SetLocalPosition2D(
                (GetTilePosition(blinds.MinRow, blinds.MinCol) + GetTilePosition(blinds.MaxRow, blinds.MaxCol)) * 0.5f);
            _overlayMarks.emplace_back(&node);
        }
    }
}

void EditTilePageLayer::DrawGravity() {
    Object* container = _gravity.Get();
    if (!container) {
        return;
    }
    // The container is new after a full redraw, so the state last given to SetGravityShow has to
    // be applied to it again.
    container->SetActive(_gravityShow);
    const EditTilePageCfg& page = *_tilePageCfg;
    for (int row = page.RowBegin; row <= page.RowEnd; ++row) {
        for (int col = page.ColBegin; col <= page.ColEnd; ++col) {
            DrawGravityArrow(*container, row, col);
        }
    }
}

void EditTilePageLayer::DrawGravityArrow(Object& parent, int row, int col) {
    if (_tilePageCfg->IsTileEmpty(row, col)) {
        return;
    }
    EditGravityNode& arrow = EditGravityNode::Create(parent, row, col, _tilePageCfg.get());
    arrow.GetObject().SetLocalPosition2D(GetTilePosition(row, col));
    _gravityNodes[lb::TilePos::GetKey(row, col)] = Handle<Object>(&arrow.GetObject());
}

// Counts the objects under the container and not the entries of _gravityNodes, and it counts them
// while the arrows are hidden too.
int EditTilePageLayer::GravityArrowCount() const {
    const Object* container = _gravity.Get();
    return container ? static_cast<int>(container->ChildCount()) : 0;
}

// A flag that is off means half strength and not invisible, so the tiles and elements beneath show
// through while the cover can still be seen. Layers are found by their object names, so renaming
// one would silently end its fading.
void EditTilePageLayer::ApplyFades() {
    Object* covers = _covers.Get();
    if (!covers || !_drawing) {
        return;
    }
    if (Object* tileCovers = _drawing->Find("TileLayer/TileCovers")) {
        FadeSubtree(*tileCovers, _coverShow ? 1.0f : 0.5f);
    }
    if (Object* hay = covers->Find("TopCovers")) {
        FadeSubtree(*hay, _coverShow ? 1.0f : 0.5f);
    }
    if (Object* scarfs = covers->Find("ScarfLayer")) {
        FadeSubtree(*scarfs, _scarfShow ? 1.0f : 0.5f);
    }
    if (Object* jigsaws = covers->Find("JigsawLayer")) {
        FadeSubtree(*jigsaws, _jigsawShow ? 1.0f : 0.5f);
    }
    if (Object* blinds = covers->Find("BlindsLayer")) {
        FadeSubtree(*blinds, _blindsShow ? 1.0f : 0.5f);
    }
}

// Switches to the other state on each call, as do the scarf, jigsaw and blinds versions;
// SetGravityShow is told which state to take.
void EditTilePageLayer::SetCoverShow() {
    _coverShow = !_coverShow;
    ApplyFades();
}

void EditTilePageLayer::SetScarfShow() {
    _scarfShow = !_scarfShow;
    ApplyFades();
}

void EditTilePageLayer::SetJigsawShow() {
    _jigsawShow = !_jigsawShow;
    ApplyFades();
}

void EditTilePageLayer::SetBlindsShow() {
    _blindsShow = !_blindsShow;
    ApplyFades();
}

// The flag is stored even when there is no container yet, and DrawGravity picks it up later.
void EditTilePageLayer::SetGravityShow(bool shown) {
    _gravityShow = shown;
    if (Object* container = _gravity.Get()) {
        container->SetActive(shown);
    }
}

EditElementNode* EditTilePageLayer::GetEditElementNodeAt(int key) const {
    auto it = _elementNodes.find(key);
    if (it != _elementNodes.end()) {
        return it->second.Get();
    }
    // A multi-cell element is drawn at its anchor.
    if (_tilePageCfg) {
        // The page knows the element from any cell it covers, so the search is repeated with the
        // anchor's key. The test that the keys differ stops the recursion when the anchor itself
        // has no node, and null is returned.
        if (EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(key); element && element->Key() != key) {
            return GetEditElementNodeAt(element->Key());
        }
    }
    return nullptr;
}

EditElementNode* EditTilePageLayer::GetEditElementNodeAt(int row, int col) const {
    return GetEditElementNodeAt(lb::TilePos::GetKey(row, col));
}

std::string EditTilePageLayer::TileInfoText(int row, int col) const {
    auto it = _tileInfos.find(lb::TilePos::GetKey(row, col));
    return it == _tileInfos.end() ? std::string() : it->second;
}

// Stores the key that the node reports and not that of the given cell, so redraws can find the
// node's successor and select it again. A cell with no element node leaves the selection as it
// was.
void EditTilePageLayer::SelectedElementNode(int row, int col) {
    if (EditElementNode* node = GetEditElementNodeAt(row, col)) {
        node->Selected();
        _selectedKey = node->Key();
    }
}

// The selection is forgotten even if no node is found at the cell, so later redraws mark nothing.
void EditTilePageLayer::UnselectedElementNode(int row, int col) {
    if (EditElementNode* node = GetEditElementNodeAt(row, col)) {
        node->Unselected();
    }
    _selectedKey = -1;
}

// Alters no record, just the editingYoYo value of the next snapshot, from which ChangedElements
// lists the yo-yos concerned.
void EditTilePageLayer::SetEditingYoYo(EditElementCfgPtr yoyo) {
    _editingYoYo = std::move(yoyo);
    Redraw();
}

// Shares its container with UpdateAddPoints, so showing either replaces the other, and
// ClearTargetPoints removes both kinds.
void EditTilePageLayer::UpdateTargetPoints(const std::vector<lb::TilePos>& points) {
    ClearTargetPoints();
    Object* container = _targetPoints.Get();
    if (!container) {
        return;
    }
    for (const lb::TilePos& point : points) {
        Object& mark = AddBoardSprite(*container, "Tile-TileBg_1", GetTilePosition(point.Row, point.Col));
        mark.Get<Graphic>()->SetColor({1.0f, 0.0f, 0.0f, 0.2f});
    }
}

void EditTilePageLayer::ClearTargetPoints() {
    if (Object* container = _targetPoints.Get()) {
        DestroyChildren(*container);
    }
}

void EditTilePageLayer::UpdateAddPoints(const std::vector<lb::TilePos>& points) {
    ClearTargetPoints();
    Object* container = _targetPoints.Get();
    if (!container) {
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = GetTilePosition(points[i].Row, points[i].Col);
        VTDrawNode::Create(0.03f, kGreen, "Point", container).DrawCircle(p, 0.2f, 2.0f * 3.14159265f, 360, false);
        // The last point has no leg: four points give four circles and three lines.
        if (i + 1 < points.size()) {
            VTDrawNode::Create(0.03f, kRed, "Leg", container)
                .DrawLine(p, GetTilePosition(points[i + 1].Row, points[i + 1].Col));
        }
    }
}

// The line hangs beside the target points' container and not in it, so ClearTargetPoints leaves it
// alone and it needs a handle of its own. Each call replaces the line before it.
void EditTilePageLayer::UpdateAddPointLine(const lb::TilePos& from, const lb::TilePos& to) {
    ClearAddPointLine();
    if (Object* marks = _marks.Get()) {
        VTDrawNode& line = VTDrawNode::Create(0.03f, kRed, "AddPointLine", marks);
        line.DrawLine(GetTilePosition(from.Row, from.Col), GetTilePosition(to.Row, to.Col));
        _addPointLine = Handle<Object>(&line.GetObject());
    }
}

void EditTilePageLayer::ClearAddPointLine() {
    if (Object* line = _addPointLine.Get()) {
        line->DestroyNow();
    }
    _addPointLine = {};
}

// Uses _marks without a test, so FullRedraw, which Init runs, has to come first. An empty list
// just clears the old marks.
void EditTilePageLayer::UpdateGuideMaskTiles(const std::vector<lb::TilePos>& cells) {
    ClearGuideMaskTiles();
    for (const lb::TilePos& cell : cells) {
        Object& mark = AddBoardSprite(*_marks, "Tile-TileBg_1", GetTilePosition(cell.Row, cell.Col));
        mark.Get<Graphic>()->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
        _guideMaskTiles.emplace_back(&mark);
    }
}

void EditTilePageLayer::ClearGuideMaskTiles() {
    for (Handle<Object>& mark : _guideMaskTiles) {
        if (Object* o = mark.Get()) {
            o->DestroyNow();
        }
    }
    _guideMaskTiles.clear();
}

// Numbers the cells from 1 in the order of the list, so that order matters to the caller. The text
// is a child of the half-size square, so it shrinks with it and is destroyed with it. Like the
// mask tiles, this needs _marks to exist.
void EditTilePageLayer::UpdateGuideTouchTiles(const std::vector<lb::TilePos>& cells) {
    ClearGuideTouchTiles();
    int number = 1;
    for (const lb::TilePos& cell : cells) {
        Object& mark = AddBoardSprite(*_marks, "Tile-TileBg_1", GetTilePosition(cell.Row, cell.Col));
        mark.Get<Graphic>()->SetColor({0.0f, 1.0f, 0.0f, 0.5f});
        mark.SetLocalScale2D({0.5f, 0.5f});
        AddBoardText(mark, std::to_string(number++), 50.0f, kBlack, {}, 1);
        _guideTouchTiles.emplace_back(&mark);
    }
}

void EditTilePageLayer::ClearGuideTouchTiles() {
    for (Handle<Object>& mark : _guideTouchTiles) {
        if (Object* o = mark.Get()) {
            o->DestroyNow();
        }
    }
    _guideTouchTiles.clear();
}

}  // namespace lb::LevelEditor
