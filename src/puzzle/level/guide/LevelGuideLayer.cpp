/*
 * Walks the player through a level's tutorial one step at a time, over either a full GameScene or
 * a bare TilePageLayer. ShowCurrentStep is the hub: it places the words, cuts the lit holes in the
 * shade, shows the hand and arms at most one way onward. Touches polled in Update and the Did...
 * calls from the board and boosters then move the step on. After a swap or a booster the next step
 * is picked at once but shown only when DidRepairElements reports the board settled. Board() hides
 * which of the two hosts is in use, and StartGuide must follow Create for anything to appear.
 */
#include "puzzle/level/guide/LevelGuideLayer.h"

#include <algorithm>
#include <unordered_set>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/SpriteImage.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/hud/BoosterButton.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/level/hud/GameRightUI.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/model/page/TilePageCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb {
namespace {

// A function-local static, so it exists from the first call on, whatever the order of static
// initialisation. SetMissingTextStandIn writes this same object and all layers read it; it stays
// empty until set.
LevelGuideLayer::MissingTextStandIn& StandIn() {
    static LevelGuideLayer::MissingTextStandIn standIn;
    return standIn;
}

// Whether the tutorial texts in the game's language (or in English, where it has none) hold the key.
bool HasGuideText(const std::string& key) {
    const auto texts = VTLocalizedTextFile::Create(LocalizedConstant::GetLocalizedFile(LocalizedFileTag::Guide));
    return texts && texts->HasString(key);
}

}  // namespace

// Each flag records whether its atlas load took hold and so needs one matching Unload. If the
// template can't be built, that is paid back here; otherwise both flags pass to the layer, whose
// UnloadResources does it later.
LevelGuideLayer* LevelGuideLayer::Build(Object* parent) {
    const bool guide = PreloadAtlas(kAtlas);
    const bool tiles = PreloadAtlas(kTileMaskAtlas);
    Object* built = level_ui::Build(GuideLayer::kAddress, parent);
    if (!built) {
        if (guide) {
            Assets::Instance().Atlases().Unload(kAtlas);
        }
        if (tiles) {
            Assets::Instance().Atlases().Unload(kTileMaskAtlas);
        }
        return nullptr;
    }
    built->SetName("LevelGuideLayer");
    auto& layer = built->Add<LevelGuideLayer>();
    layer.AdoptGuideAtlas(guide);
    layer._tileMaskLoaded = tiles;
    return &layer;
}

// Returns null when the template can't be built. The layer comes back initialised but with no step
// chosen.
LevelGuideLayer* LevelGuideLayer::Create(std::shared_ptr<GuideCfg> guideCfg, GameScene& gameScene, Object* parent) {
    LevelGuideLayer* layer = Build(parent);
    if (layer) {
        layer->Init(std::move(guideCfg), gameScene);
    }
    return layer;
}

LevelGuideLayer* LevelGuideLayer::Create(std::shared_ptr<GuideCfg> guideCfg, TilePageLayer& tilePageLayer, float scale,
                                         glm::vec2 offset, Object* parent) {
    LevelGuideLayer* layer = Build(parent);
    if (layer) {
        layer->Init(std::move(guideCfg), tilePageLayer, scale, offset);
    }
    return layer;
}

// Leaves the bare board's handle, scale and offset alone: with a scene set, Board(), CellSize()
// and GetTilePosition() take everything from it. The container takes the scene's interface scale,
// and cell positions are later converted into the container's own units.
void LevelGuideLayer::Init(std::shared_ptr<GuideCfg> guideCfg, GameScene& gameScene) {
    GuideLayer::Init();
    _guideCfg = std::move(guideCfg);
    _gameSceneRef = Handle<GameScene>(&gameScene);
    if (VTNode* container = _container.Get()) {
        container->GetObject().SetLocalScale2D(glm::vec2(gameScene.GameUIScale()));
    }
    if (VTButton* skip = _skipButton.Get()) {
        skip->OnClickedEvent.Add(this, [this] { EndGuide(); });
    }
}

// For a board without a GameScene. The caller supplies what the scene would have told: the board's
// scale, used by CellSize(), and an offset, added to each cell position in GetTilePosition(). The
// container's scale is left as it is.
void LevelGuideLayer::Init(std::shared_ptr<GuideCfg> guideCfg, TilePageLayer& tilePageLayer, float scale,
                           glm::vec2 offset) {
    GuideLayer::Init();
    _guideCfg = std::move(guideCfg);
    _tilePageLayerRef = Handle<TilePageLayer>(&tilePageLayer);
    _scale = scale;
    _offset = offset;
    if (VTButton* skip = _skipButton.Get()) {
        skip->OnClickedEvent.Add(this, [this] { EndGuide(); });
    }
}

void LevelGuideLayer::LoadResources() {
    GuideLayer::LoadResources();
    // The flag may already be set by Build, so the atlas isn't loaded a second time for a single
    // Unload.
    if (!_tileMaskLoaded && Assets::HasInstance()) {
        _tileMaskLoaded = PreloadAtlas(kTileMaskAtlas);
    }
}

void LevelGuideLayer::UnloadResources() {
    GuideLayer::UnloadResources();
    if (_tileMaskLoaded && Assets::HasInstance()) {
        Assets::Instance().Atlases().Unload(kTileMaskAtlas);
    }
    // Cleared even if Assets is already gone, so a second call doesn't unload twice and a later
    // LoadResources can load again.
    _tileMaskLoaded = false;
}

void LevelGuideLayer::StartGuide() {
    // Steps count from 1. With no configuration the step is null, and ShowCurrentStep ends the
    // guide at once.
    _step = 1;
    _guideStepCfg = _guideCfg ? _guideCfg->GetGuideStepCfg(_step) : nullptr;
    ShowCurrentStep(false);
}

// Reached from the skip button and from ShowCurrentStep when no step is left; once _ended is set,
// further calls do nothing. The lit parts and the ways onward are cleared before the base class
// finishes.
void LevelGuideLayer::EndGuide() {
    if (_ended) {
        return;
    }
    RemoveMasks();
    _maskGoals = false;
    _maskBooster = BoosterType::None;
    _maskTilePageLayer = false;
    _touchTiles.clear();
    _swapElementsToNextStep = _touchToNextStep = _repairDoneToNextStep = false;
    HiddenHand();
    GuideLayer::EndGuide();
}

void LevelGuideLayer::SetMissingTextStandIn(MissingTextStandIn standIn) {
    StandIn() = std::move(standIn);
}

void LevelGuideLayer::SetGuideContentKey(std::string_view key) {
    // An empty key is ignored, so a prefix once set can be replaced but not removed here.
    if (!key.empty()) {
        _guideContentKey = std::string(key);
    }
}

std::string LevelGuideLayer::GetGuideContentKey() const {
    if (!_guideStepCfg) {
        return {};
    }
    if (_guideContentKey.empty()) {
        return _guideStepCfg->GuideContentKey();
    }
    // The prefix replaces the step's own key: "Intro" with GuideID 3 and StepID 2 gives
    // "Intro_3_2".
    return _guideContentKey + "_" + std::to_string(_guideStepCfg->GuideID) + "_" +
           std::to_string(_guideStepCfg->StepID);
}

// Only picks the step; showing it is the caller's part. After a swap or a booster the two are
// apart, so meanwhile _guideStepCfg already names the step that is still to come.
void LevelGuideLayer::NextStep() {
    ++_step;
    _guideStepCfg = _guideCfg ? _guideCfg->GetGuideStepCfg(_step) : nullptr;
}

// `immediately` means the box and the shade are still up from the step before, so they aren't
// brought in again. Callers that hid them must pass false.
void LevelGuideLayer::ShowCurrentStep(bool immediately) {
    if (!_guideStepCfg) {
        EndGuide();
        return;
    }
    const GuideStepCfg& step = *_guideStepCfg;
    // Clearing all three first drops whatever the previous step was waiting for; the code further
    // down arms at most one of them.
    _swapElementsToNextStep = _touchToNextStep = _repairDoneToNextStep = false;
    SetSkipButtonShow(true);
    if (!immediately) {
        ShowGuideContent(true);
        ShowShadowLayer(true);
    }
    // The text box keeps to the outer side of its place, over the board's edge rows: a place in the upper half
    // holds the box's lower edge, one in the lower half its upper edge, so that the rows towards the middle,
    // where a step's cells lie, stay in sight.
    if (GuideContent* content = GetGuideContent()) {
        content->GetObject().SetPivot({0.5f, step.ContentPosition.y >= 0.0f ? 0.0f : 1.0f});
    }
    const std::string key = GetGuideContentKey();
    if (const MissingTextStandIn& standIn = StandIn(); standIn && !HasGuideText(key)) {
        if (GuideContent* content = GetGuideContent()) {
            content->GetObject().SetLocalPosition2D(step.ContentPosition);
            content->UpdateContentText(key, standIn(key), false, LocalizedFileTag::Guide);
        }
    } else {
        UpdateGuideContent(key, step.ContentPosition, false);
    }
    // Has to follow the pivot and the text: it works out the bubble's rectangle from the pivot set
    // above, and it may move the box away from the place just given.
    PlaceContentBesideRoomBoard(step.ContentPosition);
    RemoveMasks();
    AddMaskTiles(step.MaskTiles);
    for (const GuideRect& rect : step.MaskRects) {
        AddMaskRectAt(rect);
    }
    if (step.MaskGoals) {
        _maskGoals = true;
    }
    // A booster that is already lit is kept, even if this step names another; DidUseBooster and
    // EndGuide clear it.
    if (step.MaskBooster != 0 && _maskBooster == BoosterType::None) {
        _maskBooster = static_cast<BoosterType>(step.MaskBooster);
    }
    // With Shuffle selected the whole board is lit, matching OnTouchBegan, which then lets touches
    // through anywhere and not just on the step's tiles.
    if (_selectedBoosterType == BoosterType::Shuffle) {
        _maskTilePageLayer = true;
    }
    // Lit parts stay lit from their step on; the holes are cut again with the step's own.
    if (_maskGoals) {
        MaskGoals();
    }
    if (_maskBooster != BoosterType::None) {
        MaskBooster(_maskBooster);
    }
    if (_maskTilePageLayer) {
        MaskTilePageLayer();
    }
    _touchTiles = step.TouchTiles;
    // Tiles to touch mean waiting for a swap. With no tiles and no booster lit, a tap anywhere
    // goes on. With a booster lit neither is armed: a step with MaskBooster 0 that follows the
    // booster's selection still has _maskBooster set, so a stray tap can't skip past using it.
    if (!_touchTiles.empty()) {
        _swapElementsToNextStep = true;
    } else if (step.MaskBooster == 0 && _maskBooster == BoosterType::None) {
        _touchToNextStep = true;
    }
    HiddenHand();
    // Two or more tiles show a drag from the first to the second, a single one shows a tap, and
    // none leaves the hand hidden.
    if (_touchTiles.size() >= 2) {
        ShowHandMove(_touchTiles[0], _touchTiles[1]);
    } else if (_touchTiles.size() == 1) {
        ShowHandClick(_touchTiles[0]);
    }
}

// Board events.

void LevelGuideLayer::DidExchangeElements() {
    if (!_swapElementsToNextStep || _ended) {
        return;
    }
    // Disarmed first, so a further exchange while the board settles doesn't skip another step.
    _swapElementsToNextStep = false;
    NextStep();
    SetSkipButtonShow(false);
    _touchTiles.clear();
    RemoveMasks();
    HiddenShadowLayer(true);
    HiddenGuideContent(true);
    HiddenHand();
    // The step chosen above waits for DidRepairElements. If it was the last, the step is null by
    // now and that call ends the guide.
    _repairDoneToNextStep = true;
}

void LevelGuideLayer::DidRepairElements() {
    // The board also settles when the guide isn't waiting for it; the flag lets through only the
    // first one after a swap or a booster.
    if (!_repairDoneToNextStep || _ended) {
        return;
    }
    _repairDoneToNextStep = false;
    ShowCurrentStep(false);
}

void LevelGuideLayer::DidSelectedBoosterButton(BoosterType boosterType) {
    // Only the booster the current step names counts; selecting another leaves the guide where it
    // is.
    if (!_guideStepCfg || _ended || static_cast<int>(boosterType) != _guideStepCfg->MaskBooster) {
        return;
    }
    // Must be set before ShowCurrentStep, which reads it to decide whether to light the whole
    // board.
    _selectedBoosterType = boosterType;
    NextStep();
    ShowCurrentStep(true);
}

void LevelGuideLayer::DidUseBooster(BoosterType) {
    if (_ended) {
        return;
    }
    _selectedBoosterType = BoosterType::None;
    NextStep();
    SetSkipButtonShow(false);
    _touchTiles.clear();
    // The booster and the board stop being lit for later steps. _maskGoals isn't touched, so lit
    // goals are lit again with the next step.
    _maskBooster = BoosterType::None;
    _maskTilePageLayer = false;
    RemoveMasks();
    HiddenShadowLayer(true);
    HiddenGuideContent(true);
    HiddenHand();
    _repairDoneToNextStep = true;
}

// Touches.

void LevelGuideLayer::Update(float) {
    if (_ended) {
        return;
    }
    for (const Touch& touch : GetWorld().GetInput().Touches()) {
        // Asked again for each touch, because handling one can end the guide, as a tap on the last
        // step does.
        if (_ended) {
            return;
        }
        if (touch.phase == TouchPhase::Began) {
            OnTouchBegan(touch);
        } else if (touch.phase == TouchPhase::Moved) {
            OnTouchMoved(touch);
        } else if (touch.IsEnd()) {
            OnTouchEnded(touch);
        }
    }
}

void LevelGuideLayer::OnTouchBegan(const Touch& touch) {
    _touching = true;
    // While the words are still being printed, a press only completes them: it neither changes the
    // step nor raises OnDidTouchBegan.
    if (GuideContent* content = _guideContent.Get(); content && content->TextPrinting()) {
        content->StopTextPrinting();
        return;
    }
    // Taken at the press and kept for the rest of the touch, so ShuffleTouch can tell a touch
    // begun after Shuffle was selected from the one that selected it.
    _shuffleTouch = _selectedBoosterType == BoosterType::Shuffle;
    if (_shuffleTouch) {
        OnDidTouchBegan.Raise(touch);
        return;
    }
    if (_touchToNextStep) {
        _touchToNextStep = false;
        NextStep();
        ShowCurrentStep(true);
        return;
    }
    // The board hears only of presses on the step's own tiles, so the player can't make another
    // move.
    if (!_touchTiles.empty() && IsTouchTile(TouchTile(touch))) {
        OnDidTouchBegan.Raise(touch);
    }
}

void LevelGuideLayer::OnTouchMoved(const Touch& touch) {
    if (!_touching) {
        return;
    }
    // Each move is judged by where the finger is now, so a drag that strays off the step's tiles
    // goes quiet until it returns.
    if (ShuffleTouch() || (!_touchTiles.empty() && IsTouchTile(TouchTile(touch)))) {
        OnDidTouchMoved.Raise(touch);
    }
}

void LevelGuideLayer::OnTouchEnded(const Touch& touch) {
    if (!_touching) {
        return;
    }
    _touching = false;
    if (ShuffleTouch() || (!_touchTiles.empty() && IsTouchTile(TouchTile(touch)))) {
        OnDidTouchEnded.Raise(touch);
    }
}

bool LevelGuideLayer::ShuffleTouch() const {
    // The tap on the Shuffle button selects it as it ends: that touch is the button's, and its end on the button
    // must not reach the board, which would take it for a tap beside the board and drop the selection.
    return _selectedBoosterType == BoosterType::Shuffle && _shuffleTouch;
}

// The scene is asked on each call rather than its board being stored. The result can be null, and
// callers check for it.
TilePageLayer* LevelGuideLayer::Board() const {
    if (GameScene* scene = _gameSceneRef.Get()) {
        return scene->GetTilePageLayer();
    }
    return _tilePageLayerRef.Get();
}

TilePos LevelGuideLayer::TouchTile(const Touch& touch) const {
    const TilePageLayer* board = Board();
    return board ? board->GetTilePos(touch.world.x, touch.world.y) : TilePos(0, 0);
}

bool LevelGuideLayer::IsTouchTile(const TilePos& pos) const {
    return std::any_of(_touchTiles.begin(), _touchTiles.end(),
                       [&](const TilePos& t) { return t.Row == pos.Row && t.Col == pos.Col; });
}

// Holes and hands.

LevelGuideLayer::TileMaskShape LevelGuideLayer::MaskShapeFor(bool right, bool below, bool left, bool above) {
    // Picks a sprite number and a turn from which neighbours are lit too. Turns are measured from
    // a sprite whose neighbour is on the right, or right and below for a corner. In a row of
    // three, the left tile gets {2, 0}, the middle {4, 0} and the right {2, -180}.
    const int count = int(right) + int(below) + int(left) + int(above);
    if (count == 0) {
        return {1, 0.0f};
    }
    if (count == 1) {
        // Exactly one flag is true here, so the order of the tests doesn't matter.
        return {2, right ? 0.0f : below ? -90.0f : left ? -180.0f : -270.0f};
    }
    if (count == 2) {
        if (right && below) {
            return {3, 0.0f};
        }
        if (left && below) {
            return {3, -90.0f};
        }
        if (above && left) {
            return {3, -180.0f};
        }
        if (above && right) {
            return {3, -270.0f};
        }
    }
    // Reached by two opposite neighbours as well as by three or four; these need no turn.
    return {4, 0.0f};
}

Rect LevelGuideLayer::BoardBox() const {
    const TilePageLayer* board = Board();
    const TilePageCfg* cfg = board && board->TilePage() ? board->TilePage()->TilePageCfg().get() : nullptr;
    if (!cfg) {
        return {};
    }
    // The two end cells give centre points, so half a cell is added all round to reach the outer
    // edges. Centres at -100 and 100 with cells of 50 give -125 to 125. Taking min and max makes
    // it irrelevant which way rows run on the canvas.
    const glm::vec2 a = GetTilePosition(cfg->RowBegin, cfg->ColBegin);
    const glm::vec2 b = GetTilePosition(cfg->RowEnd, cfg->ColEnd);
    const glm::vec2 half(CellSize() / 2.0f);
    return {glm::min(a, b) - half, glm::max(a, b) + half};
}

void LevelGuideLayer::PlaceContentBesideRoomBoard(glm::vec2 place) {
    GuideContent* content = GetGuideContent();
    // Applies only to a bare board; with a GameScene the box stays at the step's place.
    if (!content || _gameSceneRef || !Board()) {
        return;
    }
    // An earlier step may have left a column standing. The bubble has to be back before its size
    // is read, or the overlap test would measure the column.
    content->StandAsBubble();
    // A room's board fills the height under its goals: a bubble at its place would lie over the cells the
    // player is to look at, so the words stand in a column beside the board, on the side they are read from.
    const Rect cells = BoardBox();
    Object& node = content->GetObject();
    const glm::vec2 size = node.SizeDelta();
    const glm::vec2 pivot = node.Pivot();
    // The rectangle the bubble covers, worked out from its pivot. A size of 600 by 200 with pivot
    // (0.5, 1) at (0, -100) runs from (-300, -300) to (300, -100).
    const glm::vec2 from = place - size * pivot;
    const glm::vec2 to = place + size * (glm::vec2(1.0f) - pivot);
    // Strict comparisons, so a bubble that merely touches the board's edge may stay.
    const bool over = std::min(to.x, cells.max.x) > std::max(from.x, cells.min.x) &&
                      std::min(to.y, cells.max.y) > std::max(from.y, cells.min.y);
    if (!over) {
        return;
    }
    const bool fromRight = VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic;
    // How far from the canvas centre a column may reach, the same on both sides.
    const float edge = VTDeviceUtil::GetFitWinWidth() / 2.0f - VTDeviceUtil::GetSafeHorizontalEdge() - kColumnMargin;
    // Width left between that limit and the board. On the left, with an edge of 600, a gap of 20
    // and cells starting at -200, it is -200 - 20 + 600 = 380.
    const float room = fromRight ? edge - cells.max.x - kColumnGap : cells.min.x - kColumnGap + edge;
    // Too narrow a strip for a column, so the bubble stays at its place even though it overlaps
    // the board.
    if (room < kColumnMinWidth) {
        return;
    }
    const float width = std::min(room, kColumnMaxWidth);
    content->StandAsColumn(width);
    // Centred, because the position below gives the column's middle, level with the middle of the
    // board. When the width is capped, the column stays next to the board and the spare room falls
    // on the outer side.
    node.SetPivot({0.5f, 0.5f});
    const float x = fromRight ? cells.max.x + kColumnGap + width / 2.0f : cells.min.x - kColumnGap - width / 2.0f;
    node.SetLocalPosition2D({x, cells.Center().y});
}

// The scene's board scale when there is a scene, otherwise the one given to Init.
float LevelGuideLayer::CellSize() const {
    const GameScene* scene = _gameSceneRef.Get();
    return (scene ? scene->TilePageLayerScale() : _scale) * kCellUnits;
}

glm::vec2 LevelGuideLayer::GetTilePosition(int row, int col) const {
    const TilePageLayer* board = Board();
    // Without a board or container the answer is the origin, which can't be told from a real cell
    // there; the hand methods therefore check Board() themselves.
    if (!board || !_container) {
        return {0.0f, 0.0f};
    }
    // The cell's point on the canvas, in the container's units.
    const glm::vec2 world = board->GetTilePositionToWorldSpace(row, col);
    // The offset applies only to a bare board.
    return _container->GetObject().WorldToLocal(world) + (_gameSceneRef ? glm::vec2(0.0f) : _offset);
}

void LevelGuideLayer::ShowHandMove(const TilePos& from, const TilePos& to) {
    if (!Board()) {
        return;
    }
    // The base method takes canvas points, while this overload of the same name takes cells, hence
    // the explicit GuideLayer.
    GuideLayer::ShowHandMove(GetTilePosition(from.Row, from.Col), GetTilePosition(to.Row, to.Col));
}

void LevelGuideLayer::ShowHandClick(const TilePos& pos) {
    if (!Board()) {
        return;
    }
    GuideLayer::ShowHandClick(GetTilePosition(pos.Row, pos.Col));
}

void LevelGuideLayer::AddMaskTiles(const std::vector<TilePos>& tiles) {
    // Collected before the loop below, so a tile knows its lit neighbours whatever their order in
    // the list. Only this step's tiles count as neighbours.
    std::unordered_set<int> keys;
    for (const TilePos& tile : tiles) {
        keys.insert(tile.Key());
    }
    const TilePageLayer* board = Board();
    const float cell = CellSize();
    for (const TilePos& tile : tiles) {
        const auto has = [&](int row, int col) { return keys.count(TilePos::GetKey(row, col)) > 0; };
        const TileMaskShape shape = MaskShapeFor(has(tile.Row, tile.Col + 1), has(tile.Row + 1, tile.Col),
                                                 has(tile.Row, tile.Col - 1), has(tile.Row - 1, tile.Col));
        // Recorded even when there is no shade to cut, so the shapes cover the whole list.
        _maskShapes.push_back(shape);
        if (!_shadow) {
            continue;
        }
        const std::string sprite = "GuideTileMask-" + std::to_string(shape.shape);
        VTImage& hole = VTImage::Create("Mask", &_shadow->GetObject());
        if (Assets::HasInstance() && Assets::Instance().Atlases().TryFind(sprite)) {
            hole.SetAtlasName(sprite);
        }
        Object& object = hole.GetObject();
        // The size used when there is no board to measure; with one it is replaced below.
        object.SetSizeDelta({cell, cell});
        if (board) {
            // The board and the interface share world space; the cell's width in the shade's units.
            const Object& shade = _shadow->GetObject();
            const glm::vec2 at = shade.WorldToLocal(board->GetTilePositionToWorldSpace(tile.Row, tile.Col));
            // The distance to the next column's cell gives the hole's width, so it follows every
            // scale between board and shade. For a tile in the last column this asks for the
            // position one past it.
            const glm::vec2 next = shade.WorldToLocal(board->GetTilePositionToWorldSpace(tile.Row, tile.Col + 1));
            const float width = glm::length(next - at);
            object.SetSizeDelta({width, width});
            object.SetLocalPosition2D(at);
        }
        // The hole is square, so a quarter turn changes its outline but not the area it covers.
        object.SetRotation(shape.rotation);
        AddMask(object);
    }
}

Object* LevelGuideLayer::AddMaskAround(const Object& target) {
    if (!_shadow || !target.HasRect()) {
        return nullptr;
    }
    const Rect r = target.LocalRect();
    const Object& shadow = _shadow->GetObject();
    // Two opposite corners pass through world space into the shade's units, which takes in the
    // scales of both. The result is an upright box, so the target shouldn't be turned relative to
    // the shade.
    const glm::vec2 a = shadow.WorldToLocal(target.LocalToWorld(r.min));
    const glm::vec2 b = shadow.WorldToLocal(target.LocalToWorld(r.max));
    GuideRect rect;
    rect.X = (a.x + b.x) * 0.5f;
    rect.Y = (a.y + b.y) * 0.5f;
    rect.Width = std::abs(b.x - a.x);
    rect.Height = std::abs(b.y - a.y);
    Object* hole = AddMaskRectAt(rect);
    // A framed panel is lit in its own outline, not as a box with the room behind it.
    const auto* frame = target.Get<SpriteImage>();
    auto* image = hole ? hole->Get<SpriteImage>() : nullptr;
    if (frame && image && frame->Sprite()) {
        // The sprite and its type go together, so the hole is drawn the way the panel itself is.
        image->SetSprite(frame->Sprite());
        image->SetType(frame->Type());
    }
    return hole;
}

void LevelGuideLayer::MaskGoals() {
    GameScene* scene = _gameSceneRef.Get();
    GameLeftUI* left = scene ? scene->GetGameLeftUI() : nullptr;
    // Found by its path in the template: if either node is renamed, the goals simply stay unlit,
    // with no error.
    if (Object* goals = left ? left->GetObject().Find("LeftPanel/GoalBg") : nullptr) {
        AddMaskAround(*goals);
    }
}

void LevelGuideLayer::MaskBooster(BoosterType type) {
    GameScene* scene = _gameSceneRef.Get();
    GameRightUI* right = scene ? scene->GetGameRightUI() : nullptr;
    // The button itself comes up above the shade, round as it is drawn, with its tags; a hole cut around it
    // would light a box of the room behind it.
    if (BoosterButton* button = right ? right->GetBoosterButton(type) : nullptr) {
        LiftControl(button->GetObject());
    }
}

void LevelGuideLayer::MaskTilePageLayer() {
    GameScene* scene = _gameSceneRef.Get();
    // Goes through the scene and not Board(), so nothing is lit for a bare board.
    TilePageLayer* board = scene ? scene->GetTilePageLayer() : nullptr;
    if (!board || !_shadow) {
        return;
    }
    const Object& shade = _shadow->GetObject();
    const glm::vec2 half = board->PageContentSize() * 0.5f;
    // Taking -half and half as corners relies on the page's origin being at its centre.
    const glm::vec2 a = shade.WorldToLocal(board->GetObject().LocalToWorld(-half));
    const glm::vec2 b = shade.WorldToLocal(board->GetObject().LocalToWorld(half));
    const glm::vec2 size = glm::abs(b - a);
    GuideRect rect;
    const glm::vec2 centre = (a + b) * 0.5f;
    rect.X = centre.x;
    rect.Y = centre.y;
    rect.Width = size.x;
    rect.Height = size.y;
    AddMaskRectAt(rect);
}

// Holes and recorded shapes go together. The _mask... flags are left alone, which lets
// ShowCurrentStep cut the lasting holes again right after this.
void LevelGuideLayer::RemoveMasks() {
    ClearMask();
    _maskShapes.clear();
}

namespace {

const ComponentRegistrar<LevelGuideLayer> kLevelGuideLayer("LevelGuideLayer");
const ComponentRegistrar<GuideLayer> kGuideLayer("GuideLayer");

}  // namespace
}  // namespace lb
