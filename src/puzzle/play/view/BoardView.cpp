#include "puzzle/play/view/BoardView.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ElementNormal.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/tiles/TileCfg.h"
#include "puzzle/play/clearing/PlanePath.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/view/BoardEffects.h"
#include "puzzle/play/view/BonusEffectTrail.h"
#include "puzzle/play/view/MatchHintNode.h"
#include "puzzle/play/view/elements/ElementNode.h"
#include "puzzle/play/view/elements/ElementSprites.h"
#include "puzzle/play/view/elements/kinds/AnimatedNodes.h"
#include "puzzle/play/view/elements/kinds/EffectNodes.h"
#include "puzzle/play/view/elements/kinds/LayeredSkeletonNodes.h"
#include "puzzle/play/view/elements/kinds/PictureNodes.h"
#include "puzzle/play/view/tiles/BlindsLayer.h"
#include "puzzle/play/view/tiles/CoverLayer.h"
#include "puzzle/play/view/tiles/JigsawLayer.h"
#include "puzzle/play/view/tiles/PathLayer.h"
#include "puzzle/play/view/tiles/PortalNodes.h"
#include "puzzle/play/view/tiles/ScarfLayer.h"
#include "puzzle/play/view/tiles/TileLayer.h"

namespace lb {

namespace {

constexpr float kBeamRaise = 0.04f;  // beams leave from just above the rainbow's centre
constexpr float kBeamToWait = 0.4f;  // a beam's target starts to sparkle this long after it
constexpr float kSwapSeconds = AnimationConstant::TimeExchangeElement;
constexpr float kSwapLift = 0.2f;  // a swapped piece grows to 1.2 halfway and is back to 1 as it arrives

bool IsTravelling(MoveStatus status) {
    return status == MoveStatus::Moving || status == MoveStatus::Entering || status == MoveStatus::PortalExit ||
           status == MoveStatus::PortalEnter;
}

// The container a piece's view stands in: on its way (falling, entering, through a portal: drawn through
// the board's cells, so that it comes in from behind the frame and sinks into a portal's mouth), swapping
// (the piece the player moves over the other), or its kind's own at rest.
ElementOrder OrderWhile(MoveStatus status, bool dragged, const ElementData& element) {
    switch (status) {
        case MoveStatus::Entering:
        case MoveStatus::Moving:
        case MoveStatus::PortalExit:
        case MoveStatus::PortalEnter:
            return ElementOrder::Moving;
        case MoveStatus::Exchanging:
            return dragged ? ElementOrder::Actioning : ElementOrder::Exchanging;
        default:
            return ElementRes::GetElementOrder(&element);
    }
}

TileDirection DirectionOf(glm::vec2 step) {
    const float eps = 1e-4f;
    int dx = step.x > eps ? 1 : (step.x < -eps ? -1 : 0);
    int dy = step.y > eps ? 1 : (step.y < -eps ? -1 : 0);
    if (dx == 0 && dy < 0)
        return TileDirection::Down;
    if (dx == 0 && dy > 0)
        return TileDirection::Up;
    if (dy == 0 && dx < 0)
        return TileDirection::Left;
    if (dy == 0 && dx > 0)
        return TileDirection::Right;
    if (dx < 0 && dy < 0)
        return TileDirection::DownLeft;
    if (dx > 0 && dy < 0)
        return TileDirection::DownRight;
    if (dx < 0 && dy > 0)
        return TileDirection::UpLeft;
    if (dx > 0 && dy > 0)
        return TileDirection::UpRight;
    return TileDirection::None;
}

}  // namespace

TilePageLayer* BoardView::Board() const {
    return GetObject().Get<TilePageLayer>();
}

void BoardView::Init() {
    TilePageLayer* board = Board();
    if (!board) {
        return;
    }
    board->SetViews(this);
    if (Assets::HasInstance() && !_atlasLoaded) {
        Assets::Instance().Atlases().Load(ElementRes::kAtlas);
        _atlasLoaded = true;
    }
    ElementEffectNode::LoadSkeletonsAhead();
    Object& self = GetObject();
    if (!_boardLayer) {
        Object& layer = self.AddChild("BoardLayer");
        // The board sorts as one: the orders of its glows and effect containers rank them among the
        // board's own pictures, never above what the scene draws after the board (its popups).
        layer.Add<SortGroup>();
        _boardLayer = &layer;
        _tileLayer = &layer.AddChild("TileLayer");
        _pathLayer = &layer.AddChild("PathLayer");
        _elementLayer = &layer.AddChild("ElementLayer");
        // The pieces sort among themselves: a view raised for its step passes over its neighbours, never
        // over the covers and effects drawn above the pieces.
        _elementLayer->Add<SortGroup>();
        _coverLayer = &layer.AddChild("CoverLayer");
        _pathLayer->Add<PathLayer>().SetMarkerParent(&_coverLayer->AddChild("YoYoMarkers"));
        _animationLayer = &layer.AddChild(AnimationLayer::kObjectName);
        _animations = &_animationLayer->Add<AnimationLayer>();
        _flightLayer = &self.AddChild("Flights");
        Object& parking = self.AddChild("ElementPools");
        parking.SetActive(false);
        _parking = &parking;
        _pools.SetParking(&parking);
    }
    if (AnimationLayer* animations = _animations.Get()) {
        animations->Init(board->GameData(), board->TilePage());
    }
    BuildTiles();
    SyncViews(0.0f);
    BuildLinkRopes();
    if (PathLayer* paths = Paths(); paths && board->TilePage()) {
        paths->InitKiteLines(*board->TilePage(), board->PageContentSize());
    }
    BuildRainbowChains();
}

void BoardView::OnDestroy() {
    if (TilePageLayer* board = Board(); board && board->Views() == this) {
        board->SetViews(nullptr);
    }
    if (Object* flights = _flightsAbove ? _flightLayer.Get() : nullptr) {
        flights->Destroy();  // not under the board: it goes with it all the same
    }
    if (_atlasLoaded && Assets::HasInstance()) {
        Assets::Instance().Atlases().Unload(ElementRes::kAtlas);
        _atlasLoaded = false;
    }
}

void BoardView::SetFlightParent(Object& parent) {
    if (Object* flights = _flightLayer.Get()) {
        flights->SetParent(&parent, true);
        _flightsAbove = true;
    }
}

// Geometry.

Rect BoardView::WorldRect() const {
    TilePageLayer* board = Board();
    glm::vec2 half = board ? board->PageContentSize() * 0.5f : glm::vec2(0.0f);
    glm::vec2 a = GetObject().LocalToWorld(-half);
    glm::vec2 b = GetObject().LocalToWorld(half);
    return Rect{glm::min(a, b), glm::max(a, b)};
}

float BoardView::FitScale(glm::vec2 contentSize, glm::vec2 areaSize) {
    if (contentSize.x <= 0.0f || contentSize.y <= 0.0f || areaSize.x <= 0.0f || areaSize.y <= 0.0f) {
        return 1.0f;
    }
    return std::min(areaSize.x / contentSize.x, areaSize.y / contentSize.y);
}

void BoardView::FitInto(const Rect& worldArea) {
    TilePageLayer* board = Board();
    if (!board) {
        return;
    }
    Object& self = GetObject();
    float scale = FitScale(board->PageContentSize(), worldArea.Size());
    Object* parent = self.Parent();
    glm::vec2 parentScale = parent ? parent->WorldScale() : glm::vec2(1.0f);
    self.SetLocalScale2D(glm::vec2(scale) / parentScale);
    self.SetWorldPosition(worldArea.Center());
}

glm::vec2 BoardView::CellPosition(int row, int col) const {
    TilePageLayer* board = Board();
    return board ? board->GetTilePosition(row, col) : glm::vec2(0.0f);
}

glm::vec2 BoardView::CellPosition(const ElementData& element) const {
    TilePageLayer* board = Board();
    if (!board) {
        return {0.0f, 0.0f};
    }
    return TilePos::GetTilePosition(element.Row(), element.Col(), element.Width(), element.Height(),
                                    board->PageContentSize());
}

// Tiles.

void BoardView::BuildTiles() {
    TilePageLayer* board = Board();
    if (!board || !board->TilePage()) {
        return;
    }
    auto& tiles = _tileLayer->GetOrAdd<lb::TileLayer>();
    tiles.Init(*board->TilePage(), board->PageContentSize());
    tiles.SetSoundPlayer([this](const char* name) { PlaySound(name); });
    _coverLayer->GetOrAdd<lb::CoverLayer>().Init(*board->TilePage(), board->PageContentSize());
    if (!_scarfLayer) {
        _scarfLayer = &_coverLayer->AddChild("ScarfLayer");
    }
    _scarfLayer->GetOrAdd<ScarfLayer>().Init(*board->TilePage(), board->PageContentSize());
    if (!_jigsawLayer) {
        _jigsawLayer = &_coverLayer->AddChild("JigsawLayer");
    }
    _jigsawLayer->GetOrAdd<JigsawLayer>().Init(*board->TilePage(), board->PageContentSize());
    if (!_blindsLayer) {
        _blindsLayer = &_coverLayer->AddChild("BlindsLayer");
    }
    _blindsLayer->GetOrAdd<BlindsLayer>().Init(*board->TilePage(), board->PageContentSize());
    // Over the pieces: scarfs, then jigsaws, then blinds, and the generators' markers above them all.
    if (Object* generators = _coverLayer->Find("TileGenerators")) {
        generators->SetAsLastSibling();
    }
}

// Views of pieces.

Object& BoardView::OrderContainer(int order) {
    auto it = _orderContainers.find(order);
    if (it != _orderContainers.end() && it->second) {
        return *it->second;
    }
    Object& container = _elementLayer->AddChild("Order" + std::to_string(order));
    _orderContainers[order] = &container;
    if (order == static_cast<int>(ElementOrder::Moving)) {
        // New pieces start a cell outside the board, and pieces sink into portals: they show only over the
        // board's cells.
        if (AnimationLayer* animations = _animations.Get(); animations && Board()) {
            container.EnsureRect();
            container.SetSizeDelta(Board()->PageContentSize());
            container.Add<RectClip>();
            animations->ShapeToBoard(container);
        }
    }
    // Containers sit in the order of their values, so a higher value draws above.
    int index = 0;
    for (const auto& [value, handle] : _orderContainers) {
        if (Object* o = handle.Get()) {
            o->SetSiblingIndex(index++);
        }
    }
    return container;
}

Object* BoardView::PassageContainer(const ElementData& element) {
    const MoveStatus status = element.MoveStatus();
    const MoveInfo* info = element.MoveInfo().get();
    const MoveInfo::StepPtr& step = info ? info->ToMovePath() : nullptr;
    if (!step || !step->IsPortalPassage()) {
        return nullptr;
    }
    if (status == MoveStatus::PortalExit) {
        return &MouthClip(step->PortalExit_1);
    }
    return status == MoveStatus::PortalEnter ? &MouthClip(step->PortalEnter_2) : nullptr;
}

Object& BoardView::MouthClip(glm::vec2 cellCentre) {
    Object& moving = OrderContainer(static_cast<int>(ElementOrder::Moving));
    TilePageLayer* board = Board();
    const int key = board ? TilePos::GetTilePos(cellCentre, board->PageContentSize()).Key() : 0;
    Object* clip = _mouthClips[key].Get();
    if (!clip) {
        clip = &moving.AddChild("MouthClip");
        clip->EnsureRect();
        clip->SetSizeDelta(glm::vec2(BoardGeometry::kTileSize));
        clip->Add<RectClip>();
        _mouthClips[key] = Handle<Object>(clip);
    }
    // The clip stands where the container does, so the piece keeps the board's coordinates; its rectangle is
    // the cell, by its pivot.
    clip->SetPivot(glm::vec2(0.5f) - cellCentre / BoardGeometry::kTileSize);
    return *clip;
}

BoardView::PieceView* BoardView::EnsureView(const BoardPiecePtr& piece) {
    if (!piece || !piece->Element || piece->Element->IsEmpty()) {
        return nullptr;
    }
    auto it = _views.find(piece.get());
    if (it != _views.end()) {
        PieceView& entry = it->second;
        if (entry.Element == piece->Element && entry.ElementId == piece->Element->ElementID() && entry.View) {
            return &entry;
        }
        GiveBack(entry);  // the record changed kind or colour: a view of the new one
        _views.erase(it);
    }
    const ElementDataPtr& element = piece->Element;
    Object& parent = OrderContainer(static_cast<int>(OrderWhile(element->MoveStatus(), piece->Dragged, *element)));
    ElementNode& view = _pools.Spawn(element, parent);
    view.GetObject().SetLocalPosition2D(piece->Position);
    if (auto* rainbow = dynamic_cast<ElementRainbowNode*>(&view)) {
        TilePageLayer* board = Board();
        bool super = board && board->GameData() && board->GameData()->IsSuperRainbowActivated;
        rainbow->SetSkin(super ? "Super" : "Normal");
    }
    PieceView entry;
    entry.Piece = piece;
    entry.Element = element;
    entry.View = &view;
    entry.ElementId = element->ElementID();
    entry.LastMove = element->MoveStatus();
    if (piece->Scale != 1.0f || piece->Opacity != 1.0f) {
        entry.AppliedScale = -1.0f;  // taken on the first follow
        entry.AppliedOpacity = -1.0f;
    }
    return &_views.emplace(piece.get(), std::move(entry)).first->second;
}

BoardView::ViewMap::iterator BoardView::FindEntry(const ElementData& element) {
    // Nearly always the record stands on its cell; else it is looked for through every view.
    if (TilePageLayer* board = Board()) {
        if (BoardPiecePtr piece = board->GetElementNode(element.Row(), element.Col())) {
            if (auto it = _views.find(piece.get()); it != _views.end() && it->second.Element.get() == &element) {
                return it;
            }
        }
    }
    return std::find_if(_views.begin(), _views.end(),
                        [&element](const auto& item) { return item.second.Element.get() == &element; });
}

BoardView::PieceView* BoardView::FindView(const ElementData& element) {
    auto it = FindEntry(element);
    return it == _views.end() ? nullptr : &it->second;
}

const BoardView::PieceView* BoardView::FindView(const ElementData& element) const {
    return const_cast<BoardView*>(this)->FindView(element);
}

ElementNode* BoardView::GetElementNode(const ElementData& element) const {
    const PieceView* entry = FindView(element);
    return entry ? entry->View.Get() : nullptr;
}

ElementNode* BoardView::GetElementNodeAt(int row, int col) const {
    TilePageLayer* board = Board();
    if (!board) {
        return nullptr;
    }
    BoardPiecePtr piece = board->GetElementNode(row, col);
    if (!piece) {
        return nullptr;
    }
    auto it = _views.find(piece.get());
    return it == _views.end() ? nullptr : it->second.View.Get();
}

void BoardView::GiveBack(PieceView& entry) {
    _pools.Recycle(entry.View.Get());
    entry.View.Reset();
}

void BoardView::Follow(PieceView& entry, float dt) {
    ElementNode* view = entry.View.Get();
    if (!view || entry.Flying) {
        return;  // a plane in the air goes its own way until it is recycled
    }
    Object& object = view->GetObject();
    const BoardPiece& piece = *entry.Piece;
    const ElementData& element = *entry.Element;
    MoveStatus status = element.MoveStatus();
    glm::vec2 before = object.LocalPosition2D();
    glm::vec2 now = before;
    float drawScale = 1.0f;
    if (status == MoveStatus::Exchanging) {
        if (entry.LastMove != MoveStatus::Exchanging) {
            // A swap of two specials moves the dragged piece and leaves the records where they were.
            constexpr float kHalfCell = 0.5f * BoardGeometry::kTileSize;
            glm::vec2 off = piece.Position - before;
            entry.SwapsOntoPartner = glm::dot(off, off) > kHalfCell * kHalfCell;
        }
        // Otherwise the records have swapped already; the view slides to its new cell in the swap's time.
        // A swap back turns the way round: it starts again from where the view stands.
        glm::vec2 target = entry.SwapsOntoPartner ? piece.Position : CellPosition(element);
        if (entry.LastMove != MoveStatus::Exchanging || target != entry.SwapTarget) {
            entry.SwapFrom = before;
            entry.SwapTarget = target;
            entry.SwapSeconds = 0.0f;
        }
        entry.SwapSeconds += dt;
        const float u = std::clamp(entry.SwapSeconds / kSwapSeconds, 0.0f, 1.0f);
        // Plain pieces trade cells evenly; a special dragged onto its partner eases in.
        now = glm::mix(entry.SwapFrom, target, entry.SwapsOntoPartner ? Evaluate(Ease::OutQuad, u) : u);
        glm::vec2 way = target - entry.SwapFrom;
        if (glm::dot(way, way) > 1e-6f) {
            drawScale = 1.0f + kSwapLift * (1.0f - std::abs(2.0f * u - 1.0f));  // the piece that stays keeps its size
        }
    } else if (entry.HoldSeconds > 0.0f) {
        entry.HoldSeconds -= dt;
    } else {
        now = piece.Position;
    }
    object.SetLocalPosition2D(now);
    // The jump from a portal's entrance to its exit is no step: the bounce at the end follows the fall.
    if (now != before && !(status == MoveStatus::PortalEnter && entry.LastMove == MoveStatus::PortalExit)) {
        entry.LastStep = now - before;
    }
    if (IsTravelling(entry.LastMove) && !IsTravelling(status)) {
        view->RunReboundAction(DirectionOf(entry.LastStep));
    }
    if (entry.LastMove != MoveStatus::None && status == MoveStatus::None &&
        element.MatchStatus() == MatchStatus::None) {
        view->ReOrderNormal();  // a piece that comes to rest idle sorts among its neighbours
    }
    const int order = static_cast<int>(OrderWhile(status, piece.Dragged, element));
    bool back = false;
    if (entry.OverBoard && element.MatchStatus() == MatchStatus::None) {
        entry.OverBoard = false;  // its step is over: among the pieces again
        back = true;
    }
    if ((entry.LastMove != status || dt == 0.0f || back) && !entry.Lifted && !entry.OverBoard) {
        Object* passage = PassageContainer(element);
        Object& container = passage ? *passage : OrderContainer(order);
        if (object.Parent() != &container) {
            object.SetParent(&container, false);
        }
        if (entry.SwapsOntoPartner && entry.LastMove == MoveStatus::Exchanging && status != MoveStatus::Exchanging) {
            _landedOnPartner.emplace_back(&object);  // drawn over the partner it came to rest on
        }
    }
    entry.LastMove = status;
    // Scale and opacity follow the record when it changes them, so the views' own animations keep theirs.
    if (status == MoveStatus::Exchanging || drawScale != 1.0f) {
        object.SetLocalScale2D({piece.Scale * drawScale, piece.Scale * drawScale});
        entry.AppliedScale = -1.0f;  // the record's own scale again once the swap is over
    } else if (piece.Scale != entry.AppliedScale) {
        object.SetLocalScale2D({piece.Scale, piece.Scale});
        entry.AppliedScale = piece.Scale;
    }
    if (piece.Opacity != entry.AppliedOpacity) {
        view->SetElementOpacity(piece.Opacity);
        entry.AppliedOpacity = piece.Opacity;
    }
    if (piece.Selected != view->IsSelected()) {
        piece.Selected ? view->Select() : view->Unselect();
    }
}

void BoardView::SyncViews(float dt) {
    TilePageLayer* board = Board();
    if (!board) {
        return;
    }
    const std::uint32_t pass = ++_syncPass;
    std::size_t seen = 0;
    for (const auto& [key, piece] : board->ElementNodes()) {
        if (PieceView* entry = EnsureView(piece); entry && entry->SeenPass != pass) {
            entry->SeenPass = pass;
            ++seen;
            Follow(*entry, dt);
        }
    }
    // A special dragged onto its partner stays over it once the swap ends, whichever cell came first.
    for (const Handle<Object>& landed : _landedOnPartner) {
        if (Object* object = landed.Get()) {
            object->SetAsLastSibling();
        }
    }
    _landedOnPartner.clear();
    if (seen == _views.size()) {
        return;  // every view stands for a piece on the board: none to give back
    }
    for (auto it = _views.begin(); it != _views.end();) {
        if (it->second.SeenPass == pass) {
            ++it;
            continue;
        }
        // A piece whose cell another element took keeps its view while its own clear plays; its rules give
        // the view back when they end it.
        const ElementData& element = *it->second.Element;
        const bool taken = element.ClearBySpecial && element.MatchStatus() != MatchStatus::None &&
                           element.MatchStatus() != MatchStatus::Cleared;
        if (!taken) {
            GiveBack(it->second);
            it = _views.erase(it);
        } else {
            ++it;
        }
    }
}

PathLayer* BoardView::Paths() const {
    return _pathLayer ? _pathLayer->Get<PathLayer>() : nullptr;
}

void BoardView::LateUpdate(float deltaSeconds) {
    SyncViews(deltaSeconds);
    TilePageLayer* board = Board();
    if (PathLayer* paths = Paths(); paths && board && board->TilePage()) {
        paths->Sync(*board->TilePage(), board->PageContentSize());
    }
}

void BoardView::RemoveKiteLine(int row, int col) {
    if (PathLayer* paths = Paths()) {
        paths->RemoveKiteLine(row, col);
    }
}

void BoardView::CreateKiteLine(int row, int col, TileDirection direction) {
    TilePageLayer* board = Board();
    if (PathLayer* paths = Paths(); paths && board) {
        paths->CreateKiteLine(row, col, direction, board->PageContentSize());
    }
}

// What the clearing rules show.

void BoardView::StopElementActions(const ElementData& element) {
    if (ElementNode* view = GetElementNode(element)) {
        view->StopReboundAction();
        view->StopHintAction();
    }
}

void BoardView::HideElementView(const ElementData& element) {
    if (ElementNode* view = GetElementNode(element)) {
        view->SetElementOpacity(0.0f);
    }
}

void BoardView::ShowElementView(const ElementData& element) {
    if (ElementNode* view = GetElementNode(element)) {
        view->SetElementOpacity(1.0f);
    }
}

void BoardView::PlayNormalClear(const ElementData& element) {
    if (ElementNode* view = GetElementNode(element)) {
        view->RunNormalClearAction();
    }
    if (AnimationLayer* animations = _animations.Get()) {
        animations->PlayClearElementNormal(element.Row(), element.Col(), element.ElementColor());
    }
}

void BoardView::SlideElementView(const ElementData& element, glm::vec2 to, float seconds) {
    PieceView* entry = FindView(element);
    if (!entry || !entry->View) {
        return;
    }
    entry->HoldSeconds = seconds;
    MoveTo(&entry->View->GetObject(), to, seconds).Ease(Ease::InQuad);
}

void BoardView::ShuffleElementView(const ElementData& element, glm::vec2 to, float seconds) {
    PieceView* entry = FindView(element);
    AnimationLayer* animations = _animations.Get();
    if (!entry || !animations) {
        return;
    }
    // A piece the shuffle recoloured shows its new colour from the start of its way.
    entry = EnsureView(entry->Piece);
    ElementNode* view = entry ? entry->View.Get() : nullptr;
    if (!view) {
        return;
    }
    Object& object = view->GetObject();
    entry->HoldSeconds = seconds;
    animations->AddObjectInLayer(object, AnimationOrder::Elements, true);
    // Sideways moves bow a cell above (going right) or below (going left) their line, upright ones a cell
    // to the right (going up) or left (going down); others bend through the corner between the two.
    constexpr float kBow = BoardGeometry::kTileSize;
    const glm::vec2 from = object.LocalPosition2D();
    const glm::vec2 way = to - from;
    const glm::vec2 mid = (from + to) * 0.5f;
    PathSegment path{to, {mid.x, from.y}, {to.x, mid.y}};
    if (std::abs(way.y) < 1e-4f) {
        const glm::vec2 bow{0.0f, way.x > 0.0f ? kBow : -kBow};
        path = {to, from + way / 3.0f + bow, from + way * (2.0f / 3.0f) + bow};
    } else if (std::abs(way.x) < 1e-4f) {
        const glm::vec2 bow{way.y > 0.0f ? kBow : -kBow, 0.0f};
        path = {to, from + way / 3.0f + bow, from + way * (2.0f / 3.0f) + bow};
    }
    const ElementDataPtr record = entry->Element;
    PathTo(&object, {path}, seconds)
        .Ease(Ease::InOutSine)
        .Then(this, [self = Handle<BoardView>(this), handle = Handle<ElementNode>(view), record] {
            BoardView* board = self.Get();
            ElementNode* node = handle.Get();
            if (board && node && node->GetElementData() == record) {
                const int order = static_cast<int>(OrderWhile(record->MoveStatus(), false, *record));
                node->GetObject().SetParent(&board->OrderContainer(order), true);
            }
        });
}

void BoardView::TravelElementView(const ElementData& element, glm::vec2 to, float seconds, bool linear) {
    PieceView* entry = FindView(element);
    if (!entry || !entry->View) {
        return;
    }
    entry->HoldSeconds = seconds;
    MoveTo(&entry->View->GetObject(), to, seconds).Ease(linear ? Ease::Linear : Ease::InOutSine);
}

void BoardView::WrapElementView(const ElementData& element, glm::vec2 out, glm::vec2 in, glm::vec2 to, float seconds) {
    PieceView* entry = FindView(element);
    if (!entry || !entry->View) {
        return;
    }
    entry->HoldSeconds = seconds;
    Object* object = &entry->View->GetObject();
    const float half = seconds * 0.5f;
    const float scale = object->LocalScale().x;
    Handle<Object> h = object;
    Sequence(object)
        .Append(MoveTo(object, out, half).Ease(Ease::Linear))
        .Join(ScaleTo(object, 0.0f, half).Ease(Ease::Linear))
        .Then([h, in] {
            if (Object* o = h.Get()) {
                o->SetLocalPosition2D(in);
            }
        })
        .Append(MoveTo(object, to, half).Ease(Ease::Linear))
        .Join(ScaleTo(object, scale, half).Ease(Ease::Linear));
}

PathSegment BoardView::YoYoCollectPath(int fromRow, int fromCol, int toRow, int toCol, glm::vec2 from, glm::vec2 to) {
    constexpr float kOne = BoardGeometry::kTileSize;
    constexpr float kTwo = 2.0f * BoardGeometry::kTileSize;
    // The piece swings out to one side and comes down onto the yo-yo: (b, a) and (c, d) off the start.
    float a = kOne;
    float b = -kTwo;
    float c = 0.0f;
    float d = kTwo;
    if (fromCol == toCol) {
        if (fromRow > toRow) {  // the yo-yo stands above
            a = -kOne;
            c = -kTwo;
            d = kOne;
        }
    } else if (toCol < fromCol) {
        b = kTwo;
    }
    return PathSegment{to, from + glm::vec2(b, a), from + glm::vec2(c, d)};
}

void BoardView::PlayYoYoCollect(int fromRow, int fromCol, const ElementData& yoyo, float delay, float seconds) {
    AnimationLayer* animations = _animations.Get();
    if (!animations) {
        return;
    }
    constexpr float kLandingScale = 0.95f;
    const glm::vec2 from = CellPosition(fromRow, fromCol);
    const glm::vec2 to = CellPosition(yoyo);
    Object& piece = animations->TakeSprite(animations->EnsureContainer(AnimationOrder::CollectYoYo), "YoYoCollect",
                                           ElementRes::GetNormalElementAlatsName(yoyo.ElementColor()));
    piece.SetLocalPosition2D(from);
    CurvePtr curve = AnimationCurvePools::Instance() ? AnimationCurvePools::Instance()->CollectGoalCurve : nullptr;
    TweenBuilder path = PathTo(&piece, {YoYoCollectPath(fromRow, fromCol, yoyo.Row(), yoyo.Col(), from, to)}, seconds);
    TweenBuilder scale = ScaleTo(&piece, kLandingScale, seconds);
    if (curve) {
        path.Ease(curve);
        scale.Ease(curve);
    } else {
        path.Ease(Ease::InOutSine);
        scale.Ease(Ease::InOutSine);
    }
    // The rules count the landing (and play its sound) at the same moment; the piece is gone with it.
    Sequence(&piece).AppendInterval(delay).Append(path).Join(scale);
    animations->ReturnSprite(piece, delay + seconds);
}

void BoardView::PlayPokerDeal(const ElementData& dealt, glm::vec2 from, float delay, bool iceLock) {
    constexpr float kCardRaise = 0.04f;  // the card lands just above the cell's centre
    constexpr float kCardFlight = 0.4f;  // the card's flight and the sound before the piece shows
    TilePageLayer* board = Board();
    AnimationLayer* layer = Animations();
    if (!board || !layer) {
        return;
    }
    const glm::vec2 at = CellPosition(dealt);
    Handle<AnimationLayer> hl = layer;
    GetWorld().Timers().After(layer, delay, [hl, from, at] {
        if (AnimationLayer* l = hl.Get()) {
            l->PlayPokerFlyAnimation(from, at + glm::vec2(0.0f, kCardRaise));
        }
    });
    GetWorld().Timers().After(layer, delay + kCardFlight, [hl, at, iceLock] {
        if (AnimationLayer* l = hl.Get()) {
            l->PlayPokerCreateAnimation(iceLock, at);
        }
    });
    if (iceLock) {
        return;  // the lock itself shows when the rules reload it
    }
    // The dealt piece waits small and hidden on its cell, then pops up as the card lands.
    BoardPiecePtr piece = board->GetElementNode(dealt.Row(), dealt.Col());
    PieceView* entry = piece && piece->Element.get() == &dealt ? EnsureView(piece) : nullptr;
    ElementNode* view = entry ? entry->View.Get() : nullptr;
    if (!view) {
        return;
    }
    Object& object = view->GetObject();
    constexpr float kDealtScale = 0.3f;
    object.SetLocalScale2D({kDealtScale, kDealtScale});
    view->SetElementOpacity(0.0f);
    Handle<ElementNode> hv = view;
    auto pop = [&object](float scale, float degrees, float seconds) {
        return std::pair{ScaleTo(&object, scale, seconds).Ease(Ease::InOutSine),
                         RotateTo(&object, degrees, seconds).Ease(Ease::InOutSine)};
    };
    auto [s1, r1] = pop(1.4f, 6.0f, 0.25f);
    auto [s2, r2] = pop(0.9f, -4.0f, 0.22f);
    auto [s3, r3] = pop(1.05f, 2.0f, 0.15f);
    auto [s4, r4] = pop(1.0f, 0.0f, 0.15f);
    Sequence(&object)
        .AppendInterval(delay + kCardFlight)
        .Then([hv] {
            if (ElementNode* v = hv.Get()) {
                v->SetElementOpacity(1.0f);
            }
        })
        .Append(s1)
        .Join(r1)
        .Append(s2)
        .Join(r2)
        .Append(s3)
        .Join(r3)
        .Append(s4)
        .Join(r4);
}

void BoardView::PlayCatJump(int fromRow, int fromCol, int toRow, int toCol, float seconds) {
    AnimationLayer* animations = _animations.Get();
    if (!animations) {
        return;
    }
    BoardEffects::CatJump(*animations, ElementRes::GetGoalIconName(static_cast<int>(GoalType::Cat)),
                          CellPosition(fromRow, fromCol), CellPosition(toRow, toCol), seconds);
}

void BoardView::PlayLockBreak(int row, int col, LockType lock, int) {
    if (ElementNode* view = GetElementNodeAt(row, col)) {
        view->UpdateLockSprite();
    }
    AnimationLayer* animations = _animations.Get();
    if (!animations) {
        return;
    }
    if (lock == LockType::Ice) {
        animations->PlayAnimationElementIce(row, col);
    } else {
        animations->PlayAnimationElementRope(row, col, lock);
    }
}

void BoardView::ReloadLock(const ElementData& element) {
    if (ElementNode* view = GetElementNode(element)) {
        view->UpdateLockSprite();
    }
}

AnimationNode* BoardView::PlayCollectAnimation(GoalType type, const ElementData& element) {
    AnimationLayer* layer = Animations();
    if (!layer) {
        return nullptr;
    }
    switch (type) {
        case GoalType::Toast:
            return layer->PlayAnimationElementBread(element.Row(), element.Col());
        case GoalType::Cat:
            return layer->PlayAnimationElementCat(element.Row(), element.Col());
        case GoalType::Flask:
            return layer->PlaySnowmanCollect(element.Row(), element.Col());
        default:
            return nullptr;
    }
}

Object* BoardView::TakeCollectedPart(GoalType type, const ElementData& element) {
    ElementNode* view = GetElementNode(element);
    if (type == GoalType::Soda) {
        auto* fridge = dynamic_cast<ElementRefrigeratorNode*>(view);
        return fridge ? fridge->TakeSoda() : nullptr;
    }
    if (type == GoalType::Skirt) {
        auto* wardrobe = dynamic_cast<ElementSkirtNode*>(view);
        return wardrobe ? wardrobe->TakeLeavingSkirt() : nullptr;
    }
    return nullptr;
}

void BoardView::FlyNodeToGoal(AnimationNode& node, GoalType type, const GoalFlight& flight) {
    Handle<AnimationNode> h = &node;
    FlyObjectToGoal(node.GetObject(), type, flight, [h] {
        if (AnimationNode* n = h.Get(); n && AnimationPools::Instance()) {
            AnimationPools::Instance()->Recycle(n);
        }
    });
}

void BoardView::FlyObjectToGoal(Object& object, GoalType type, const GoalFlight& flight, std::function<void()> done) {
    AnimationLayer* layer = Animations();
    if (!layer) {
        done();
        return;
    }
    if (_flightsAbove) {
        object.SetParent(_flightLayer.Get(), true);
    } else {
        layer->AddObjectInLayer(object, AnimationOrder::CollectGoal, true);
    }
    Object* container = object.Parent();
    std::optional<glm::vec2> target;
    if (_goalTarget && container) {
        if (auto world = _goalTarget(type)) {
            target = container->WorldToLocal(*world);
        }
    }
    FlyToGoal(object, type, target, flight, flight.Scale, std::move(done));
}

float BoardView::LandingScale(const Object& container, float scale) const {
    const float goalScale = _goalScale ? _goalScale() : 1.0f;
    const float containerScale = container.WorldScale().x;
    return containerScale > 0.0f ? goalScale / containerScale * scale : scale;
}

glm::vec2 BoardView::Wiggle(Object& object, SequenceBuilder& sequence, float at) {
    // Jolts of the angle, each springing back to rest: +5, -10, +10 and -5 degrees.
    constexpr float kJolt[] = {5.0f, -10.0f, 10.0f, -5.0f};
    constexpr float kJoltSeconds[] = {0.06f, 0.12f, 0.12f, 0.06f};
    // A swell to 1.5 settling to 1.3, and a hop of 0.25 settling half way down.
    constexpr float kSwell = 1.5f;
    constexpr float kSettle = 1.3f;
    constexpr float kSwellSeconds = 0.14f;
    constexpr float kSettleSeconds = 0.12f;
    constexpr float kHop = 0.25f;
    const float rest = object.Rotation();
    const float scale = object.LocalScale().x;
    const glm::vec2 from = object.LocalPosition2D();
    const glm::vec2 settled = from + glm::vec2(0.0f, kHop * 0.5f);
    Handle<Object> h = &object;
    float jolt = at;
    for (int i = 0; i < 4; ++i) {
        const float off = rest + kJolt[i];
        sequence = sequence.Insert(jolt, FloatTo(
                                             &object, [off] { return off; },
                                             [h](const float& degrees) {
                                                 if (Object* o = h.Get()) {
                                                     o->SetRotation(degrees);
                                                 }
                                             },
                                             rest, kJoltSeconds[i]));
        jolt += kJoltSeconds[i];
    }
    sequence = sequence.Insert(at, ScaleTo(&object, scale * kSwell, kSwellSeconds).Ease(Ease::Linear))
                   .Insert(at + kSwellSeconds, ScaleTo(&object, scale * kSettle, kSettleSeconds).Ease(Ease::Linear))
                   .Insert(at, MoveTo(&object, from + glm::vec2(0.0f, kHop), kSwellSeconds).Ease(Ease::Linear))
                   .Insert(at + kSwellSeconds, MoveTo(&object, settled, kSettleSeconds).Ease(Ease::Linear));
    return settled;
}

void BoardView::FlyToGoal(Object& object, GoalType type, std::optional<glm::vec2> target, const GoalFlight& flight,
                          float scale, std::function<void()> done) {
    const float seconds = kGoalFlightSeconds;
    const glm::vec2 from = object.LocalPosition2D();
    if (!target) {
        // No icon on screen: the item rises and shrinks away where it is.
        Sequence(&object)
            .AppendInterval(flight.Delay)
            .Append(MoveTo(&object, from + glm::vec2(0.0f, 1.5f), seconds).Ease(Ease::OutQuad))
            .Join(ScaleTo(&object, 0.0f, seconds).Ease(Ease::InQuad))
            .Then(std::move(done));
        return;
    }
    SequenceBuilder flightSequence = Sequence(&object).AppendInterval(flight.Delay);
    glm::vec2 start = from;
    const float lead = GoalFlight::LeadSeconds(type);
    if (lead > 0.0f) {
        start = Wiggle(object, flightSequence, flight.Delay);
        flightSequence = flightSequence.AppendInterval(lead - GoalFlight::kWiggleSeconds);
    }
    constexpr float kTurn = 0.3f;
    constexpr float kTile = BoardGeometry::kTileSize;
    PathSegment path{*target - flight.Offset, start + glm::vec2(3.0f * kTile, kTile),
                     start + glm::vec2(0.0f, 3.0f * kTile)};
    CurvePtr curve = AnimationCurvePools::Instance() ? AnimationCurvePools::Instance()->CollectGoalCurve : nullptr;
    TweenBuilder move = PathTo(&object, {path}, seconds);
    if (curve) {
        move.Ease(curve);
    } else {
        move.Ease(Ease::InOutSine);
    }
    const float landScale = object.Parent() ? LandingScale(*object.Parent(), scale) : scale;
    flightSequence.Append(move)
        .Join(ScaleTo(&object, landScale, seconds).Ease(Ease::Linear))
        .Join(RotateTo(&object, -20.0f, kTurn).Ease(Ease::Linear))
        .Insert(flight.Delay + lead + kTurn, RotateTo(&object, 0.0f, seconds - kTurn).Ease(Ease::Linear))
        .Then(std::move(done));
}

void BoardView::FlyGoal(GoalType type, const ElementDataPtr& element, glm::vec2 from, const GoalFlight& flight) {
    if (type == GoalType::Envelope && !element && FlyOpenedEnvelope(from, flight)) {
        return;  // the envelope taken out of its stash flies itself
    }
    if (element && flight.FlyAnimation) {
        if (AnimationNode* node = PlayCollectAnimation(type, *element)) {
            FlyNodeToGoal(*node, type, flight);
            return;
        }
        // A soda or a skirt the view hands over flies itself, and goes when it lands.
        if (Object* part = TakeCollectedPart(type, *element)) {
            FlyObjectToGoal(*part, type, flight, [this, h = Handle<Object>(part)] { EndFlight(h); });
            return;
        }
        // No animation to show: the goal's icon flies from where it would have risen.
    }
    std::string sprite = ElementRes::GetGoalIconName(static_cast<int>(type));
    if (element && flight.FlyView) {
        // The piece itself flies: its view hides and a copy of its picture goes.
        ElementNode* view = GetElementNode(*element);
        std::string own = view ? view->FlightSprite() : std::string();
        if (own.empty()) {
            own = ElementRes::GetElementAlatsName(*element);
        }
        if (!own.empty()) {
            sprite = own;
        }
        HideElementView(*element);
    }
    AnimationLayer* animations = _animations.Get();
    if (!animations || !_flightLayer) {
        return;
    }
    Object& icon = animations->TakeSprite(*_flightLayer, "GoalFlight", sprite);
    // The copy is the picture that stood `Offset` off the element's place: it starts there and lands on the icon
    // (an icon standing in for a collect animation starts on the cell).
    icon.SetLocalPosition2D(from + (flight.FlyAnimation ? glm::vec2(0.0f) : flight.Offset));
    icon.SetLocalScale2D(glm::vec2(flight.Scale));
    GoalFlight copy = flight;
    copy.Offset = glm::vec2(0.0f);
    std::optional<glm::vec2> target;
    if (_goalTarget) {
        if (auto world = _goalTarget(type)) {
            target = _flightLayer->WorldToLocal(*world);
        }
    }
    FlyToGoal(icon, type, target, copy, flight.Scale, [this, h = Handle<Object>(&icon)] { EndFlight(h); });
}

void BoardView::EndFlight(const Handle<Object>& flown) {
    Object* o = flown.Get();
    if (!o) {
        return;
    }
    if (AnimationLayer* animations = _animations.Get()) {
        animations->ReturnSprite(*o);
    } else {
        o->Destroy();
    }
}

void BoardView::RemoveElementView(const ElementDataPtr& element, float delayRecycle) {
    if (!element) {
        return;
    }
    if (element->ElementType() == ElementType::Clouds) {
        RemoveRainbowsStartNode(element->Row(), element->Col());  // its chain's end goes with the cloud
    }
    if (auto it = FindEntry(*element); it != _views.end()) {
        Handle<ElementNode> view = it->second.View;
        _views.erase(it);
        if (ElementNode* node = view.Get()) {
            if (delayRecycle <= 0.0f) {
                _pools.Recycle(node);
            } else {
                // The timer is the view's own, so a view recycled earlier cancels it.
                GetWorld().Timers().After(&node->GetObject(), delayRecycle,
                                          [this, view] { _pools.Recycle(view.Get()); });
            }
        }
    }
}

void BoardView::CreateEffectView(const ElementDataPtr& special, const ElementDataPtr& replaced, float grow) {
    TilePageLayer* board = Board();
    if (!special || !board) {
        return;
    }
    BoardPiecePtr piece = board->GetElementNode(special->Row(), special->Col());
    if (!piece || piece->Element != special) {
        return;
    }
    PieceView* entry = EnsureView(piece);
    if (!entry || !entry->View) {
        return;
    }
    auto* effect = dynamic_cast<ElementEffectNode*>(entry->View.Get());
    if (!effect) {
        return;
    }
    effect->Container().SetLocalScale2D({0.0f, 0.0f});
    Handle<ElementEffectNode> h = effect;
    GetWorld().Timers().After(&effect->GetObject(), grow, [h] {
        if (ElementEffectNode* e = h.Get()) {
            e->TintEffect();
        }
    });
    AnimationLayer* animations = _animations.Get();
    if (!animations) {
        return;
    }
    const int row = special->Row();
    const int col = special->Col();
    const MatchInfo* was = replaced ? replaced->MatchInfo().get() : nullptr;
    if (was && was->TintEffect != EffectType::None) {
        animations->PlayAnimationTintEffect(row, col);  // a rainbow's beam turned the piece
    } else if (was && was->CombineEffectType != EffectType::None) {
        animations->PlayAnimationNewEffect(row, col);  // a long match merged into it
    } else {
        // Released or placed: it shows when it lands.
        Handle<AnimationLayer> layer = animations;
        GetWorld().Timers().After(this, grow, [layer, row, col] {
            if (AnimationLayer* l = layer.Get()) {
                l->PlayAnimationNewEffect(row, col);
            }
        });
    }
}

void BoardView::MoveViewOverBoard(const ElementData& element, AnimationOrder order) {
    PieceView* entry = FindView(element);
    ElementNode* view = entry ? entry->View.Get() : nullptr;
    if (AnimationLayer* animations = _animations.Get(); view && animations) {
        animations->AddObjectInLayer(view->GetObject(), order, true);
        // It stays over the pieces until its step is over, also when it goes off as its swap ends.
        entry->OverBoard = true;
    }
}

void BoardView::RaiseForStep(const ElementData& element, const char* clip) {
    struct Step {
        ElementType Type;
        const char* Clip;  // null: the hit that takes its last layer
        AnimationOrder Order;
    };
    static constexpr Step kSteps[] = {
        {ElementType::CrystalBall, "Explode", AnimationOrder::Elements},
        {ElementType::Plasma, "Activate", AnimationOrder::Top},
        {ElementType::FireTruck, "Explode", AnimationOrder::Top},
        {ElementType::Glass, "SuperExplode", AnimationOrder::Top},
        {ElementType::Juicer, "Disappear", AnimationOrder::JuicerDisappear},
        {ElementType::YoYo, "StartMove", AnimationOrder::Elements},
        {ElementType::Buttons, "Destroy", AnimationOrder::Button},
        {ElementType::CarpetRoll, nullptr, AnimationOrder::Top},
        {ElementType::Pinata, nullptr, AnimationOrder::Pinata},
        {ElementType::CakeBox, nullptr, AnimationOrder::Cake},
        {ElementType::CakeRoll, nullptr, AnimationOrder::Cake},
    };
    const std::string_view step = clip ? clip : "";
    const bool lastHit = !clip && element.ElementLevel() == ElementLevel::None;  // the record lost its layer already
    for (const Step& s : kSteps) {
        const bool named = s.Clip ? step == s.Clip : lastHit;
        if (s.Type != element.ElementType() || !named) {
            continue;
        }
        // A crystal ball charges in place; only its burst goes over the board.
        const auto* ball = dynamic_cast<const ElementCrystalBall*>(&element);
        if (ball && ball->ProgressIndex <= ElementCrystalBall::kBurstCharge) {
            return;
        }
        MoveViewOverBoard(element, s.Order);
        return;
    }
}

void BoardView::PlayEffectExplode(const ElementData& special, bool light) {
    AnimationLayer* animations = _animations.Get();
    if (!Board() || !animations) {
        return;
    }
    const MatchInfoPtr& info = special.MatchInfo();
    ElementDataPtr partner = info && info->IsMainMixedEffect ? info->GetMixedEffect() : nullptr;
    if (partner && partner->IsEffect()) {
        PlayMixExplode(special, *partner);
        return;
    }
    const int row = special.Row();
    const int col = special.Col();
    ElementNode* view = GetElementNode(special);
    switch (special.EffectType()) {
        case EffectType::Row:
        case EffectType::Col:
            MoveViewOverBoard(special, AnimationOrder::Effect_RowCol);
            if (view) {
                view->PlayExplode(light);
            }
            if (special.EffectType() == EffectType::Row) {
                animations->PlayAnimationExplodeRow(row, col);
            } else {
                animations->PlayAnimationExplodeCol(row, col);
            }
            break;
        case EffectType::Bomb:
            MoveViewOverBoard(special, AnimationOrder::Effect_Bomb);
            if (view) {
                view->PlayExplode(light);
            }
            animations->PlayAnimationExplodeBomb(row, col);
            break;
        case EffectType::Single:
            PlayPlaneTakeOff(special, false);
            break;
        case EffectType::Rainbow:
            PlayRainbowLaunch(special);
            break;
        default:
            if (view) {
                view->PlayExplode(light);
            }
            break;
    }
}

glm::vec2 BoardView::StandingPosition(const ElementData& special) const {
    const PieceView* entry = FindView(special);
    return entry && entry->Piece ? entry->Piece->Position : CellPosition(special);
}

TilePos BoardView::StandingCell(const ElementData& special) const {
    const MatchInfoPtr& info = special.MatchInfo();
    ElementDataPtr partner = info && info->IsMixedEffect() ? info->GetMixedEffect() : nullptr;
    if (partner) {
        glm::vec2 at = StandingPosition(special);
        glm::vec2 toOwn = at - CellPosition(special);
        glm::vec2 toPartner = at - CellPosition(*partner);
        if (glm::dot(toPartner, toPartner) < glm::dot(toOwn, toOwn)) {
            return {partner->Row(), partner->Col()};
        }
    }
    return {special.Row(), special.Col()};
}

void BoardView::PlayPlaneTakeOff(const ElementData& plane, bool withPlane) {
    AnimationLayer* animations = _animations.Get();
    MoveViewOverBoard(plane, AnimationOrder::Top);
    if (auto* view = dynamic_cast<ElementPlaneNode*>(GetElementNode(plane))) {
        view->Launch();
    }
    const TilePos at = StandingCell(plane);
    if (withPlane) {
        animations->PlayAnimationExplodeSuperAround(at.Row, at.Col);
    } else {
        animations->PlayAnimationExplodeAround(at.Row, at.Col);
    }
}

void BoardView::PlayRainbowLaunch(const ElementData& rainbow) {
    MoveViewOverBoard(rainbow, AnimationOrder::Top);
    if (auto* view = dynamic_cast<ElementRainbowNode*>(GetElementNode(rainbow))) {
        view->Launch();
    }
}

void BoardView::PlayMixExplode(const ElementData& main, const ElementData& partner) {
    AnimationLayer* animations = _animations.Get();
    // The partner went onto the cell with the swap; the pair goes off as one from the main special.
    HideElementView(partner);
    const int row = main.Row();
    const int col = main.Col();
    auto line = [](const ElementData& e) { return e.IsEffectRow() || e.IsEffectCol(); };
    if (main.IsEffectRainbow()) {
        if (partner.IsEffectRainbow()) {
            HideElementView(main);
            animations->PlayAnimationExplodeSuperRainbow(row, col);
        } else {
            PlayRainbowLaunch(main);  // its beams turn pieces into the partner's kind
        }
    } else if (main.IsEffectSingle() || partner.IsEffectSingle()) {
        PlayPlaneTakeOff(main, main.IsEffectSingle() && partner.IsEffectSingle());
    } else if (main.IsEffectBomb() && partner.IsEffectBomb()) {
        // The bomb itself swells and trembles, then bursts over the seven by seven.
        MoveViewOverBoard(main, AnimationOrder::Effect_Bomb);
        if (auto* bomb = dynamic_cast<ElementBombNode*>(GetElementNode(main))) {
            bomb->SuperExplode();
        }
    } else if (line(main) && line(partner)) {
        HideElementView(main);
        animations->PlayAnimationExplodeCross(row, col);
    } else {
        HideElementView(main);
        // Three rows and three columns: the row special's picture leads whenever one is in the pair.
        const bool rowKind = main.IsEffectRow() || partner.IsEffectRow();
        animations->PlayAnimationExplodeSuperCross(row, col, rowKind ? EffectType::Row : EffectType::Col);
    }
}

void BoardView::PlayRainbowBeam(const ElementData& rainbow, const ElementData& target, float waitSeconds) {
    AnimationLayer* animations = _animations.Get();
    if (!animations) {
        return;
    }
    glm::vec2 from = StandingPosition(rainbow) + glm::vec2(0.0f, kBeamRaise);
    animations->PlayRainbowLightAnimation(from, CellPosition(target), target.ElementColor(),
                                          target.ElementType() == ElementType::BrokenRoomLog);
    if (waitSeconds <= 0.0f) {
        return;
    }
    // Once the beam has reached it, the target sparkles until the rainbow goes off.
    const int row = target.Row();
    const int col = target.Col();
    Handle<AnimationLayer> layer = animations;
    GetWorld().Timers().After(this, kBeamToWait, [layer, row, col, waitSeconds] {
        if (AnimationLayer* l = layer.Get()) {
            l->PlayWaitExplodeAnimation(row, col, waitSeconds);
        }
    });
}

bool BoardView::HasOwnBurst(ElementType type) {
    switch (type) {
        case ElementType::Book:
        case ElementType::Statue:
        case ElementType::ColoredBox:
        case ElementType::Cookie:
        case ElementType::Chick:
        case ElementType::Lollipop:
        case ElementType::Billiards:
        case ElementType::Poker:
        case ElementType::CatHouse:
            return true;
        default:
            return false;
    }
}

bool BoardView::ShowsOwnHit(const ElementNode& view, const ElementData& element) {
    switch (element.ElementType()) {
        case ElementType::Pinata:
        case ElementType::Hydrangea:
        case ElementType::CarpetRoll:
        case ElementType::CakeBox:
        case ElementType::CakeRoll:
        case ElementType::JamJar:
        case ElementType::Bullion:
        case ElementType::Glass:
            // Their clips crack, peel the lost layer or burst; without its skeleton the view only squashes.
            return view.GetSkeletonAnimation() != nullptr;
        case ElementType::Rabbits:
            return true;  // the caught rabbit pops into its hutch
        default:
            return false;
    }
}

bool BoardView::PlayObstacleBurst(const ElementData& element, int levelAtHit, bool clearAll, bool collected) {
    AnimationLayer* layer = Animations();
    if (!layer || !HasOwnBurst(element.ElementType())) {
        return false;
    }
    const int row = element.Row();
    const int col = element.Col();
    const auto level = static_cast<ElementLevel>(levelAtHit);
    switch (element.ElementType()) {
        case ElementType::Book:
            // A counted or cleared-at-once book throws the pages of every layer it had.
            if (collected || clearAll) {
                layer->PlayElementBookExplodeAll(row, col, level);
            } else {
                layer->PlayElementBookExplode(row, col, level);
            }
            return true;
        case ElementType::Statue:
            layer->PlayAnimationElementStatue(row, col);
            return true;
        case ElementType::ColoredBox:
            layer->PlayElementColoredBoxExplode(row, col, element.ElementColor(), clearAll ? ElementLevel::Lv1 : level);
            return true;
        case ElementType::Cookie:
            layer->PlayElementCookieExplode(row, col, clearAll ? ElementLevel::Lv1 : level);
            return true;
        case ElementType::Chick:
            // Only the last, counted layer bursts on the layer; the others peel in the chick's own clip.
            if (collected) {
                layer->PlayAnimationElementChick(row, col, level);
            }
            return true;
        case ElementType::Lollipop:
            if (collected) {
                layer->PlayAnimationLollipop(row, col, level);
            }
            return true;
        case ElementType::Billiards:
            // A ball leaves the rack; the last one flies to the goal in the rack's own view.
            if (!collected) {
                layer->PlayAnimationElementBillards(row, col);
            }
            return true;
        case ElementType::Poker:
            // Every hit before the last drops a card; the last deals the deck.
            if (static_cast<int>(element.ElementLevel()) >= 1) {
                layer->PlayPokerDropAnimation(CellPosition(element));
            }
            return true;
        case ElementType::CatHouse:
            return true;  // the house's clips show every hit
        default:
            return false;
    }
}

void BoardView::PlayObstacleHit(const ElementData& element, int levelAtHit, bool clearAll, bool collected) {
    RaiseForStep(element, nullptr);
    if (element.ElementType() == ElementType::Jar && !collected) {
        // A jar that pops uncounted bursts over the board; a counted one flies to its goal as it stands.
        if (PieceView* entry = FindView(element); entry && entry->View) {
            MoveViewOverBoard(element, AnimationOrder::Jar);
            entry->OverBoard = true;
        }
    }
    glm::vec2 at = CellPosition(element);
    ElementNode* view = GetElementNode(element);
    if (PlayObstacleBurst(element, levelAtHit, clearAll, collected) || (view && ShowsOwnHit(*view, element))) {
        if (view) {
            view->PlayHit(levelAtHit, clearAll, collected);
        }
        return;
    }
    if (!view) {
        if (AnimationLayer* animations = _animations.Get()) {
            BoardEffects::ObstacleHit(*animations, at);
        }
        return;
    }
    std::string before = view->SpriteName();
    view->PlayHit(levelAtHit, clearAll, collected);
    AnimationLayer* animations = _animations.Get();
    if (!animations) {
        return;
    }
    if (!collected && !before.empty() && static_cast<int>(element.ElementLevel()) > 0) {
        BoardEffects::LayerPeel(*animations, at, before, view->HitColor());  // the layer it lost comes off
    } else {
        BoardEffects::ObstacleHit(*animations, at, view->HitColor());
    }
}

float BoardView::PlayTimedObstacleHit(const ElementData& element, int levelAtHit, bool clearAll, float planned) {
    PlayObstacleHit(element, levelAtHit, clearAll, false);
    const auto* view = dynamic_cast<const ElementAnimatedNode*>(GetElementNode(element));
    const float shown = view ? view->HitClipSeconds() : 0.0f;
    return shown > 0.0f ? shown : planned;
}

void BoardView::SetElementViewOrder(const ElementData& element, ElementViewOrder order) {
    ElementNode* view = GetElementNode(element);
    if (!view) {
        return;
    }
    switch (order) {
        case ElementViewOrder::Normal:
            view->ReOrderNormal();
            break;
        case ElementViewOrder::Actioning:
            view->ReOrderActioning();
            break;
        case ElementViewOrder::Actioning2:
            view->ReOrderActioning2();
            break;
    }
}

void BoardView::ReturnElementView(const ElementData& element) {
    PieceView* entry = FindView(element);
    ElementNode* view = entry ? entry->View.Get() : nullptr;
    if (!view || entry->Flying) {
        return;
    }
    entry->OverBoard = false;
    if (!entry->Lifted) {
        Object& container =
            OrderContainer(static_cast<int>(OrderWhile(element.MoveStatus(), entry->Piece->Dragged, element)));
        if (view->GetObject().Parent() != &container) {
            view->GetObject().SetParent(&container, false);
        }
    }
    view->ReOrderNormal();
}

void BoardView::PlayElementClip(const ElementData& element, const char* clip) {
    ElementNode* view = GetElementNode(element);
    if (!view) {
        return;
    }
    std::string_view which = clip ? clip : "";
    RaiseForStep(element, clip);
    if (which == "Disappear" && element.ElementType() == ElementType::YoYo) {
        // Landed on its last stop: the marker there goes with its exit, not when it leaves the page.
        const PieceView* entry = FindView(element);
        if (PathLayer* paths = Paths(); paths && entry) {
            paths->DropMarker(entry->Element);
        }
    }
    if (which == "Leave" &&
        (element.ElementType() == ElementType::Refrigerator || element.ElementType() == ElementType::Skirt)) {
        // The body itself leaves the view for its container and flies off; the view goes to its pool.
        if (Object* body = view->TakeElementSprite()) {
            FlyContainerAway(*body, element.ElementType() == ElementType::Refrigerator ? AnimationOrder::Refrigerator
                                                                                       : AnimationOrder::Skirt);
        }
        view->SetElementOpacity(0.0f);
        return;
    }
    if (which == "Leave") {
        // A copy flies: the view itself goes back to its pool as the element leaves (a kind drawn by a
        // skeleton sends its picture).
        std::string sprite = view->SpriteName();
        if (AnimationLayer* layer = Animations()) {
            Object& copy = BoardEffects::FlyAwayCopy(*layer, CellPosition(element),
                                                     sprite.empty() ? view->FlightSprite() : sprite);
            if (element.ElementType() == ElementType::Rabbits) {
                layer->AddObjectInLayer(copy, AnimationOrder::Rabbits, true);
            }
        }
        view->SetElementOpacity(0.0f);
        return;
    }
    if (which == "Close" && element.ElementType() == ElementType::Safe) {
        // The lock clicks shut once the hit it shows has played.
        if (auto* safe = dynamic_cast<ElementSafeNode*>(view)) {
            GetWorld().Timers().After(&view->GetObject(), safe->SecondsBeforeClose(), [h = Handle<BoardView>(this)] {
                if (BoardView* b = h.Get()) {
                    b->PlaySound("ElementSafeLock");
                }
            });
        }
    }
    if (which == "Door" && element.ElementType() == ElementType::Refrigerator) {
        if (auto* fridge = dynamic_cast<ElementRefrigeratorNode*>(view)) {
            if (Object* door = fridge->TakeDoor()) {
                FlyDoor(*door);
            }
        }
    }
    view->PlayClip(which);
}

void BoardView::FlyDoor(Object& door) {
    AnimationLayer* layer = Animations();
    if (!layer) {
        door.Destroy();
        return;
    }
    constexpr float kFlight = 0.8f;
    constexpr float kFadeFrom = 0.3f;
    constexpr float kFade = 0.5f;
    constexpr float kTile = BoardGeometry::kTileSize;
    layer->AddObjectInLayer(door, AnimationOrder::Refrigerator, true);
    const glm::vec2 at = door.LocalPosition2D();
    PathSegment curve{at + glm::vec2(2.0f * kTile, -4.0f * kTile), at + glm::vec2(0.75f * kTile, 1.5f * kTile),
                      at + glm::vec2(1.5f * kTile, 1.5f * kTile)};
    door.GetOrAdd<OpacityGroup>();
    PathTo(&door, {curve}, kFlight).Ease(Ease::Linear);
    RotateTo(&door, -180.0f, kFlight, RotateMode::Beyond360).Ease(Ease::Linear);
    FadeTo(&door, 0.0f, kFade).Delay(kFadeFrom).Ease(Ease::InOutSine);
    door.Destroy(kFlight);
}

void BoardView::FlyContainerAway(Object& body, AnimationOrder order) {
    AnimationLayer* layer = Animations();
    if (!layer) {
        body.Destroy();
        return;
    }
    layer->AddObjectInLayer(body, order, true);
    BoardEffects::FlyAway(*layer, body);
}

void BoardView::RunShake(BoardShake shake, float delay) {
    Object* layer = _boardLayer.Get();
    // A shake runs from the moment it is asked for, its wait included: one as strong or weaker meanwhile is
    // ignored, a stronger one takes its place at once.
    if (!layer || static_cast<int>(shake) <= static_cast<int>(_shaking)) {
        return;
    }
    _effectRandom = _effectRandom * 1664525u + 1013904223u;
    BoardEffects::Shake(*layer, shake, delay, _effectRandom, [this] { _shaking = BoardShake::None; });
    _shaking = shake;
}

void BoardView::PlaySound(const char* name) {
    if (_soundPlayer && name) {
        _soundPlayer(name);
    }
}

// Covers, walls and stashes.

void BoardView::PlayCoverHit(const TileCover& cover, int levelBefore, bool clearAll) {
    const int row = cover.Row();
    const int col = cover.Col();
    auto* tiles = _tileLayer->Get<lb::TileLayer>();
    // The cover shows its new level at once; the last layer goes with the hit, under its burst, and a
    // jam's neighbours close their borders over the gap.
    if (cover.CoverType() == TileCoverType::Hay) {
        auto* covers = _coverLayer->Get<lb::CoverLayer>();
        if (cover.CoverLevel() == TileCoverLevel::None) {
            covers->RemoveTopCoverNode(row, col);
        } else {
            covers->UpdateTopCover(row, col);
        }
    } else {
        tiles->CreateTileCover(row, col);
    }
    AnimationLayer* animations = _animations.Get();
    const auto before = static_cast<TileCoverLevel>(levelBefore);
    switch (cover.CoverType()) {
        case TileCoverType::Grassplot:
            if (animations) {
                animations->PlayAnimationGrassplotExplode(row, col, before);
            }
            break;
        case TileCoverType::Petal:
            if (animations) {
                animations->PlayPetalExplode(row, col, before);
            }
            break;
        case TileCoverType::Hay:
            // A clear-all takes every layer at once and shows the last one's burst.
            if (animations) {
                animations->PlayAnimationHayExplode(row, col, clearAll ? TileCoverLevel::Lv1 : before);
            }
            break;
        case TileCoverType::Jam:
            tiles->CreateJamExplodeAnimation(row, col);
            break;
        default:
            break;
    }
}

void BoardView::RemoveCoverView(int row, int col, bool top) {
    if (top) {
        _coverLayer->Get<lb::CoverLayer>()->RemoveTopCoverNode(row, col);
    } else {
        _tileLayer->Get<lb::TileLayer>()->RemoveTileCoverNode(row, col);
    }
}

void BoardView::PlayCarpetSpread(int row, int col) {
    // The clip unrolls the carpet; its cover view is made when the clip has ended (`CreateCoverView`).
    _tileLayer->Get<lb::TileLayer>()->CreateCarpetAnimation(row, col);
}

void BoardView::PlayCarpetRollOut(const ElementData& roll, int before, int after, float start, float cellSeconds) {
    auto* view = dynamic_cast<ElementCarpetRollNode*>(GetElementNode(roll));
    if (!view) {
        return;
    }
    // The runs end on the last cells of the roll's line that the blast reached, either way.
    const bool column = view->IsColumnRoll();
    const glm::vec2 at = CellPosition(roll);
    auto run = [&](int cells, int sign) {
        const int row = roll.Row() + (column ? sign * cells : 0);
        const int col = roll.Col() + (column ? 0 : sign * cells);
        return ElementCarpetRollNode::Run{CellPosition(row, col) - at, cells};
    };
    view->RollOut(run(before, -1), run(after, +1), start, cellSeconds);
}

void BoardView::CreateCoverView(int row, int col) {
    _tileLayer->Get<lb::TileLayer>()->CreateTileCover(row, col);
}

void BoardView::PlayWallHit(const TileWall& wall) {
    _coverLayer->Get<lb::CoverLayer>()->UpdateTileWall(wall);
    if (AnimationLayer* animations = _animations.Get()) {
        animations->PlayAnimationElementWall(wall.Row(), wall.Col(), wall.Direction());
    }
}

void BoardView::RemoveWallView(const TileWall& wall) {
    _coverLayer->Get<lb::CoverLayer>()->RemoveTileWallNode(wall);
}

void BoardView::PlayScarfHit(const ScarfData& scarf, int row, int col, bool gone) {
    if (_scarfLayer) {
        _scarfLayer->Get<ScarfLayer>()->PlayHit(scarf, gone);
    }
}

void BoardView::PlayStashOpen(const TileStash& stash, bool collected) {
    auto* tiles = _tileLayer->Get<lb::TileLayer>();
    Object* stashNode = tiles->GetTileStashNode(stash.Row(), stash.Col());
    glm::vec2 at = stashNode ? stashNode->LocalPosition2D() : CellPosition(stash.Row(), stash.Col());
    tiles->RemoveTileStashNode(stash.Row(), stash.Col());
    if (!collected) {
        return;  // no goal wants it: no envelope opens to wait for a flight that never comes
    }
    AnimationLayer* animations = _animations.Get();
    float goalScale = 1.0f;
    AnimationNode* envelope =
        animations ? animations->PlayAnimationElementEnvelope(at, stash.Direction(), stash.EnvelopeType(), goalScale)
                   : nullptr;
    if (!envelope) {
        return;  // the goal's own icon flies
    }
    if (OpenedEnvelope* old = FindOpenedEnvelope(at)) {
        EndOpenedEnvelope(*old);
    }
    _openedEnvelopes.push_back({Handle<Component>(envelope), at, goalScale});
}

void BoardView::PlayJamSpread(int row, int col, TileDirection direction) {
    _tileLayer->Get<lb::TileLayer>()->CreateJamSpreadAnimation2(row, col, direction);
}

void BoardView::PlayPetalCreate(int row, int col) {
    _tileLayer->Get<lb::TileLayer>()->CreatePetalAnimation(row, col);
}

void BoardView::PlayPortalTransport(const TilePortal& portal) {
    auto* covers = _coverLayer->Get<lb::CoverLayer>();
    if (PortalEnterNode* enter = covers->GetPortalEnterNode(portal.EnterRow(), portal.EnterCol())) {
        enter->Transport();
    }
    if (PortalExitNode* exit = covers->GetPortalExitNode(portal.ExitRow(), portal.ExitCol())) {
        exit->Transport();
    }
}

void BoardView::PlayGeneratorSpawn(int row, int col) {
    _coverLayer->Get<lb::CoverLayer>()->RunSpawnAction(row, col);
}

// Envelopes taken out of their stash wait over it, then fly to the goal as the goal's flight says.

BoardView::OpenedEnvelope* BoardView::FindOpenedEnvelope(glm::vec2 at) {
    constexpr float kSame = 0.01f;
    for (OpenedEnvelope& opened : _openedEnvelopes) {
        glm::vec2 d = opened.At - at;
        if (opened.Node && std::abs(d.x) < kSame && std::abs(d.y) < kSame) {
            return &opened;
        }
    }
    return nullptr;
}

void BoardView::EndOpenedEnvelope(OpenedEnvelope& opened) {
    if (auto* node = dynamic_cast<AnimationNode*>(opened.Node.Get())) {
        if (AnimationPools* pools = AnimationPools::Instance()) {
            pools->Recycle(node);
        }
    }
    opened.Node.Reset();
    std::erase_if(_openedEnvelopes, [](const OpenedEnvelope& e) { return !e.Node; });
}

bool BoardView::FlyOpenedEnvelope(glm::vec2 from, const GoalFlight& flight) {
    OpenedEnvelope* opened = FindOpenedEnvelope(from);
    auto* node = opened ? dynamic_cast<AnimationNode*>(opened->Node.Get()) : nullptr;
    if (!node) {
        return false;
    }
    // It flies from where it waits, over the board's other effects, on the goal items' way.
    Object& o = node->GetObject();
    if (_flightsAbove) {
        o.SetParent(_flightLayer.Get(), true);
    }
    std::optional<glm::vec2> target;
    if (_goalTarget && o.Parent()) {
        if (auto world = _goalTarget(GoalType::Envelope)) {
            target = o.Parent()->WorldToLocal(*world);
        }
    }
    const float scale = opened->GoalScale;
    opened->Node.Reset();
    std::erase_if(_openedEnvelopes, [](const OpenedEnvelope& e) { return !e.Node; });
    Handle<Component> keep = node;
    FlyToGoal(o, GoalType::Envelope, target, flight, scale, [keep] {
        if (auto* n = dynamic_cast<AnimationNode*>(keep.Get())) {
            if (AnimationPools* pools = AnimationPools::Instance()) {
                pools->Recycle(n);
            }
        }
    });
    return true;
}

void BoardView::PlayPlaneFlight(const ElementData& plane, int flight, int toRow, int toCol, float swing,
                                float seconds) {
    AnimationLayer* layer = _animations.Get();
    if (!layer) {
        return;
    }
    Object& top = layer->EnsureContainer(AnimationOrder::Top);
    const glm::vec2 from = StandingPosition(plane);  // a plane dragged onto its partner leaves from there
    ElementNode* view = nullptr;
    std::shared_ptr<ElementData> twin;
    if (flight == 0) {
        // The first plane is the special itself: its view leaves the pieces and flies over the board.
        if (PieceView* entry = FindView(plane); entry && entry->View) {
            entry->Flying = true;
            view = entry->View.Get();
        }
    } else {
        twin = std::make_shared<ElementEffect>(plane);
        view = &_pools.Spawn(twin, top);
    }
    if (!view) {
        return;
    }
    Object& object = view->GetObject();
    object.SetParent(&top, false);
    object.SetLocalPosition2D(from);
    object.SetLocalScale2D({1.0f, 1.0f});
    view->SetElementOpacity(1.0f);
    auto* planeView = dynamic_cast<ElementPlaneNode*>(view);
    if (planeView && (twin || !planeView->IsLaunched())) {
        planeView->Launch2();
    }
    // The loop the rules timed, from where the plane stands.
    const PlanePath path = PlanePath::Make(from, CellPosition(toRow, toCol), swing);
    Handle<Object> h(&object);
    auto last = std::make_shared<glm::vec2>(from);
    CurvePtr curve = AnimationCurvePools::Instance() ? AnimationCurvePools::Instance()->ElementPlaneFly : nullptr;
    auto tween = FloatTo(
        &object, [] { return 0.0f; },
        [h, path, last](const float& t) {
            Object* o = h.Get();
            if (!o) {
                return;
            }
            const glm::vec2 p = path.At(t);
            const glm::vec2 step = p - *last;
            if (step.x * step.x + step.y * step.y > 1e-10f) {
                o->SetRotation(std::atan2(step.y, step.x) * 57.29578f - PlanePath::kNoseDegrees);
            }
            o->SetLocalPosition2D(p);
            *last = p;
        },
        1.0f, std::max(seconds, 0.01f));
    if (curve) {
        tween.Ease(curve);
    } else {
        tween.Ease(Ease::InSine);
    }
    Handle<ElementNode> hv(view);
    GetWorld().Timers().After(&object, seconds, [hv, path] {
        if (ElementNode* v = hv.Get()) {
            v->GetObject().SetLocalPosition2D(path.To);
            v->GetObject().SetRotation(0.0f);
            if (auto* p = dynamic_cast<ElementPlaneNode*>(v)) {
                p->Explode();
            }
        }
    });
    if (twin) {
        // A copy goes back to its pool a second after it lands, as the special's own view does.
        GetWorld().Timers().After(&object, seconds + kPlaneAfterLanding,
                                  [this, hv, twin] { _pools.Recycle(hv.Get()); });
    }
}

void BoardView::PlayBoardAnimation(const char* name, int row, int col) {
    std::string_view which = name ? name : "";
    AnimationLayer* layer = _animations.Get();
    if (!layer) {
        return;
    }
    if (which == "BoosterHammer") {
        layer->PlayAnimationBoosterHammer(row, col);
    } else if (which == "BoosterHammerCross") {
        layer->PlayAnimationBoosterHammerCross(row, col);
    } else if (which == "BoosterPre") {
        layer->PlayAnimationBoosterPre(row, col);
    } else if (which == "BoosterShuffle") {
        layer->PlayAnimationBoosterShuffle();
    } else if (which == "BonusEffectParticle") {
        layer->PlayAnimationBonusEffectParticle(row, col);
    } else if (which == "ExplodeRow") {
        layer->PlayAnimationExplodeRow(row, col);
    } else if (which == "ExplodeCol") {
        layer->PlayAnimationExplodeCol(row, col);
    } else if (which == "ExplodeBomb") {
        layer->PlayAnimationExplodeBomb(row, col);
    } else if (which == "PokerDrop") {
        layer->PlayPokerDropAnimation(layer->GetTilePosition(row, col));
    } else if (which == "FireTruckWater") {
        BoardEffects::WaterSplash(*layer, CellPosition(row, col));
    } else if (which == "SnowmanCollect") {
        // Nobody else holds the collect clip: it goes back to its pool when it has played.
        if (AnimationNode* node = layer->PlaySnowmanCollect(row, col)) {
            layer->DelayRecycle(node, node->GetAnimationDuration("Collect"));
        }
    }
}

void BoardView::ShowHint(const std::vector<ElementDataPtr>& elements, const MatchHintPtr& hint) {
    DismissHint(false);
    if (!hint) {
        return;
    }
    bool first = true;
    for (const ElementDataPtr& element : elements) {
        if (!element) {
            continue;
        }
        if (ElementNode* view = GetElementNode(*element)) {
            // The piece to move points the way of the swap; the others, and a special to tap, wobble in place.
            const bool mover = first && hint->HintType != HintType::TapEffect;
            view->RunHintAction(mover ? hint->MatchDirection : TileDirection::None);
            _hinted.emplace_back(view);
        }
        first = false;
    }
    if (hint->HintType == HintType::ExchangeEffect) {
        ShowSuperMatchHint(*hint);
        return;
    }
    if (AnimationLayer* layer = _animations.Get()) {
        MatchHintNode& marker = MatchHintNode::Create(hint.get(), &layer->EnsureContainer(AnimationOrder::Elements));
        // The marker's origin is the middle of the outline; corner (r, c) is the top-left of cell (r, c).
        const glm::vec2 centre = marker.CentreCell();
        const glm::vec2 origin = CellPosition(0, 0) + glm::vec2(-BoardGeometry::kHalfTile, BoardGeometry::kHalfTile);
        marker.GetObject().SetLocalPosition2D(origin + glm::vec2(centre.y, -centre.x) * BoardGeometry::kTileSize);
        _hintMarker = &marker;
    }
}

void BoardView::ShowSuperMatchHint(const MatchHint& hint) {
    AnimationPools* pools = AnimationPools::Instance();
    PieceView* a = hint.MatchElement ? FindView(*hint.MatchElement) : nullptr;
    PieceView* b = hint.ExchangeElement ? FindView(*hint.ExchangeElement) : nullptr;
    if (!pools || !a || !b || !a->View || !b->View) {
        return;
    }
    const glm::vec2 middle = (a->View->GetObject().LocalPosition2D() + b->View->GetObject().LocalPosition2D()) * 0.5f;
    const bool upright = hint.MatchDirection == TileDirection::Up || hint.MatchDirection == TileDirection::Down;
    auto half = [&](int order, const char* clip) -> AnimationNode* {
        AnimationNode* node = pools->Spawn(AnimationType::SuperMatchHint);
        if (!node) {
            return nullptr;
        }
        Object& o = node->GetObject();
        o.SetParent(&OrderContainer(order), false);
        o.SetLocalPosition2D(middle);
        o.SetRotation(upright ? 90.0f : 0.0f);
        node->PlaySpineAnimation(clip, "", true, false);
        _superMatchHints.emplace_back(node);
        return node;
    };
    // The far half of the orbit under the two pieces, the near half over them.
    half(kSuperHintOrder, "Hint_1");
    for (PieceView* entry : {a, b}) {
        entry->Lifted = true;
        entry->View->GetObject().SetParent(&OrderContainer(kSuperHintLiftOrder), false);
    }
    half(kSuperHintLiftOrder, "Hint_2");
}

void BoardView::DismissHint(bool animated) {
    if (auto* marker = _hintMarker.Get()) {
        marker->DismissHint(animated);
    }
    _hintMarker.Reset();
    for (const Handle<ElementNode>& h : _hinted) {
        if (ElementNode* view = h.Get()) {
            view->StopHintAction();
        }
    }
    _hinted.clear();
    // Back to the containers of their orders in a fixed order (by piece), not the views' hashed one, so that the
    // pair stacks alike in every run.
    std::vector<std::pair<const BoardPiece*, PieceView*>> lifted;
    for (auto& [key, entry] : _views) {
        if (entry.Lifted) {
            lifted.emplace_back(key, &entry);
        }
    }
    std::sort(lifted.begin(), lifted.end());
    for (auto& [key, entry] : lifted) {
        entry->Lifted = false;
        Follow(*entry, 0.0f);
    }
    if (AnimationPools* pools = AnimationPools::Instance()) {
        for (const Handle<AnimationNode>& h : _superMatchHints) {
            if (AnimationNode* node = h.Get()) {
                pools->Recycle(node);
            }
        }
    }
    _superMatchHints.clear();
}

void BoardView::PlayBonusEffectTrail(glm::vec2 fromWorld, int row, int col, float seconds) {
    if (!_animationLayer || !TemplateLoader::HasInstance()) {
        return;
    }
    // It leaves from the scene's moves counter: with the flights over the scene's panels it flies among them,
    // seen from its first frame, not from under the panel it starts on.
    AnimationLayer* layer = _animations.Get();
    Object& container = _flightsAbove && _flightLayer ? *_flightLayer
                        : layer                       ? layer->EnsureContainer(AnimationOrder::BonusEffectParticle)
                                                      : *_animationLayer;
    const glm::vec2 end = container.WorldToLocal(_animationLayer->LocalToWorld(CellPosition(row, col)));
    Object* made = TemplateLoader::Instance().Instantiate(BonusEffectTrail::kTemplate, GetWorld(), &container);
    auto* trail = made ? made->Get<BonusEffectTrail>() : nullptr;
    if (!trail) {
        if (made) {
            made->Destroy();
        }
        return;
    }
    _flightRandom = _flightRandom * 1664525u + 1013904223u;
    trail->Fly(container.WorldToLocal(fromWorld), end, seconds, static_cast<int>((_flightRandom >> 16) & 1u));
}

}  // namespace lb
