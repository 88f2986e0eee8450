#include "puzzle/play/view/tiles/ScarfLayer.h"

#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/page/ScarfCfg.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr float kTile = BoardGeometry::kTileSize;
constexpr const char* kFront = "Scarf-Front";
constexpr const char* kEnding = "Scarf-Ending";
constexpr const char* kLoop = "Scarf-Loop";

// Cell pieces are laid out top to bottom from the start cell; the view turns them to the scarf's way.
float RotationOf(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return 180.0f;
        case TileDirection::Left:
            return -90.0f;
        case TileDirection::Right:
            return 90.0f;
        default:
            return 0.0f;
    }
}

glm::vec2 Step(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return {0.0f, 1.0f};
        case TileDirection::Left:
            return {-1.0f, 0.0f};
        case TileDirection::Right:
            return {1.0f, 0.0f};
        default:
            return {0.0f, -1.0f};
    }
}

const char* SpriteOf(ScarfLayer::CellID id) {
    switch (id) {
        case ScarfLayer::CellID::Front:
            return kFront;
        case ScarfLayer::CellID::Ending:
            return kEnding;
        default:
            return kLoop;
    }
}

const char* IdleOf(ScarfLayer::CellID id) {
    switch (id) {
        case ScarfLayer::CellID::Front:
            return "front_idle";
        case ScarfLayer::CellID::Ending:
            return "ending_idle1";
        case ScarfLayer::CellID::Loop:
            return "loop_idle";
        default:
            return nullptr;
    }
}

}  // namespace

glm::vec2 ScarfLayer::Cell(int row, int col) const {
    return TilePos::GetTilePosition(row, col, 1, 1, _contentSize);
}

void ScarfLayer::Init(const TilePage& page, glm::vec2 contentSize) {
    _contentSize = contentSize;
    for (auto& [record, view] : _scarfs) {
        if (Object* node = view.Node.Get()) {
            node->Destroy();
        }
    }
    _scarfs.clear();
    for (const auto& [key, scarf] : page.ScarfDatas()) {
        if (scarf && !_scarfs.contains(scarf.get())) {
            CreateScarfNode(*scarf);
        }
    }
}

void ScarfLayer::CreateScarfNode(const ScarfData& scarf) {
    int length = static_cast<int>(scarf.TilePoints.size());
    if (length < 1) {
        return;
    }
    Object& node = GetObject().AddChild("ScarfNode");
    glm::vec2 start = Cell(scarf.StartPos.Row, scarf.StartPos.Col);
    node.SetLocalPosition2D(start + Step(scarf.Direction) * (static_cast<float>(length) * kTile * 0.5f - kTile * 0.5f));
    node.SetRotation(RotationOf(scarf.Direction));
    ScarfView view;
    view.Node = &node;
    view.Cells.resize(static_cast<std::size_t>(length));
    // Made from the fringe back, so that each piece lies over the one after it and the fringe slides under.
    for (int i = length - 1; i >= 0; --i) {
        Object& object = node.AddChild("ScarfCellNode");
        object.Add<OpacityGroup>();
        object.SetLocalPosition2D(
            {0.0f, static_cast<float>(length) * kTile * 0.5f - (static_cast<float>(i) + 0.5f) * kTile});
        CellView& cell = view.Cells[static_cast<std::size_t>(i)];
        cell.Node = &object;
        if (SkeletonLibrary::HasInstance()) {
            auto& skeleton = object.Add<SkeletonAnimation>();
            skeleton.SetDataAddress(kSkeleton);
            // A fringe pulled back ends itself once its clip has played.
            skeleton.OnComplete.Add(&skeleton, [h = Handle<Object>(&object)](const std::string& clip) {
                if (Object* o = h.Get(); o && (clip == "front_move1" || clip == "front_move2")) {
                    o->Destroy(kFrontEndDelay);
                }
            });
        } else {
            object.Add<SpriteRenderer>();
        }
        ShowCell(cell, i == 0 ? CellID::Ending : i + 1 == length ? CellID::Front : CellID::Loop);
    }
    _scarfs.emplace(&scarf, std::move(view));
}

Object* ScarfLayer::GetScarfNode(const ScarfData& scarf) const {
    auto it = _scarfs.find(&scarf);
    return it == _scarfs.end() ? nullptr : it->second.Node.Get();
}

int ScarfLayer::CellCount(const ScarfData& scarf) const {
    auto it = _scarfs.find(&scarf);
    return it == _scarfs.end() ? 0 : static_cast<int>(it->second.Cells.size());
}

ScarfLayer::CellID ScarfLayer::CellAt(const ScarfData& scarf, int index) const {
    auto it = _scarfs.find(&scarf);
    if (it == _scarfs.end() || index < 0 || index >= static_cast<int>(it->second.Cells.size())) {
        return CellID::None;
    }
    return it->second.Cells[static_cast<std::size_t>(index)].ID;
}

Object* ScarfLayer::CellObject(const ScarfData& scarf, int index) const {
    auto it = _scarfs.find(&scarf);
    if (it == _scarfs.end() || index < 0 || index >= static_cast<int>(it->second.Cells.size())) {
        return nullptr;
    }
    return it->second.Cells[static_cast<std::size_t>(index)].Node.Get();
}

void ScarfLayer::ShowCell(CellView& cell, CellID id) {
    cell.ID = id;
    Object* o = cell.Node.Get();
    if (!o) {
        return;
    }
    if (auto* skeleton = o->Get<SkeletonAnimation>()) {
        skeleton->SetAnimation(IdleOf(id), true);
    } else if (auto* sprite = o->Get<SpriteRenderer>()) {
        sprite->SetSprite(ElementSprites::Find(SpriteOf(id)));
    }
}

void ScarfLayer::Play(const CellView& cell, const char* clip, const char* then) {
    Object* o = cell.Node.Get();
    auto* skeleton = o ? o->Get<SkeletonAnimation>() : nullptr;
    if (!skeleton) {
        return;
    }
    skeleton->SetAnimation(clip, false);
    if (then) {
        skeleton->AddAnimation(then, true);
    }
}

void ScarfLayer::PlayHit(const ScarfData& scarf, bool gone) {
    auto it = _scarfs.find(&scarf);
    if (it == _scarfs.end()) {
        return;
    }
    ScarfView& view = it->second;
    Object* node = view.Node.Get();
    if (!node || view.Cells.empty()) {
        _scarfs.erase(it);
        return;
    }
    if (gone || view.Cells.size() == 1) {
        FadeTo(node, 0.0f, kPullSeconds).Ease(Ease::InQuad);
        ScaleTo(node, 0.85f, kPullSeconds).Ease(Ease::InBack);
        node->GetOrAdd<OpacityGroup>();
        node->Destroy(kPullSeconds);
        _scarfs.erase(it);
        return;
    }
    const std::size_t n = view.Cells.size();
    CellView front = view.Cells.back();
    view.Cells.pop_back();
    Object* f = front.Node.Get();
    if (f && f->Get<SkeletonAnimation>()) {
        // The fringe slides back under the piece before it, which grows a fringe; the rest ripples.
        for (std::size_t i = 0; i < view.Cells.size(); ++i) {
            CellView& cell = view.Cells[i];
            if (cell.ID == CellID::Ending) {
                n > 2 ? Play(cell, "ending_move1", "ending_idle1") : Play(cell, "ending_move2", "ending_idle2");
            } else if (i + 1 == view.Cells.size()) {
                Play(cell, "loop_move2", "front_idle");
                cell.ID = CellID::Front;
            } else {
                Play(cell, "loop_move1", "loop_idle");
            }
        }
        Play(front, n > 2 ? "front_move1" : "front_move2");
        return;
    }
    // Drawn by sprites: the fringe slides back and fades, and the piece before it takes the fringe.
    if (f) {
        MoveTo(front.Node, f->LocalPosition2D() + glm::vec2(0.0f, kTile), kPullSeconds).Ease(Ease::InSine);
        FadeTo(front.Node, 0.0f, kPullSeconds).Ease(Ease::InQuad);
        f->Destroy(kPullSeconds);
    }
    if (view.Cells.size() > 1) {
        ShowCell(view.Cells.back(), CellID::Front);
    }
}

}  // namespace lb
