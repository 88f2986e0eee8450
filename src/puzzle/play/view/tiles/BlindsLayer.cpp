#include "puzzle/play/view/tiles/BlindsLayer.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/page/BlindsCfg.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr float kTile = BoardGeometry::kTileSize;
constexpr float kInset = 0.04f;  // the slats stop short of the tile edges
constexpr float kIconScale = 0.62f;
constexpr float kDigitWidth = 0.3f;
constexpr float kCountY = -0.52f;
constexpr int kMaxDigits = 3;

Object& AddSprite(Object& parent, const char* name, const std::string& sprite) {
    Object& o = parent.AddChild(name);
    o.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(sprite));
    return o;
}

}  // namespace

void BlindsLayer::Init(const TilePage& page, glm::vec2 contentSize) {
    _contentSize = contentSize;
    for (auto& [record, node] : _nodes) {
        if (Object* o = node.Get()) {
            o->Destroy();
        }
    }
    _nodes.clear();
    for (const auto& blinds : page.BlindsDatas()) {
        if (blinds && blinds->MinRow >= 0 && blinds->MinCol >= 0 && !_nodes.contains(blinds.get())) {
            CreateBlindsNode(*blinds);
        }
    }
}

void BlindsLayer::CreateBlindsNode(const BlindsData& blinds) {
    glm::vec2 size{static_cast<float>(blinds.ColCount()) * kTile, static_cast<float>(blinds.RowCount()) * kTile};
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    Object& node = GetObject().AddChild("BlindsNode");
    node.Add<OpacityGroup>();
    node.SetLocalPosition2D(
        TilePos::GetTilePosition(blinds.MinRow, blinds.MinCol, blinds.ColCount(), blinds.RowCount(), _contentSize));
    Object& board = AddSprite(node, "Board", "Blinds-Board");
    auto& slats = *board.Get<SpriteRenderer>();
    slats.Shape().type = ImageType::Sliced;
    slats.SetSize(size - glm::vec2(2.0f * kInset));
    Object& plate = AddSprite(node, "Plate", "Blinds-Plate");
    Object& icon = AddSprite(plate, "Icon", blinds.GetCollectElementSpriteName());
    icon.SetLocalScale2D({kIconScale, kIconScale});
    plate.AddChild("Count").SetLocalPosition2D({0.0f, kCountY});
    ShowCount(node, blinds.DisplayCount);
    _nodes.emplace(&blinds, &node);
}

void BlindsLayer::ShowCount(Object& node, int count) {
    Object* holder = node.Find("Plate") ? node.Find("Plate")->Find("Count") : nullptr;
    if (!holder) {
        return;
    }
    while (holder->ChildCount() > 0) {
        holder->Child(0).DestroyNow();
    }
    std::string digits = std::to_string(count < 0 ? 0 : count);
    if (digits.size() > static_cast<std::size_t>(kMaxDigits)) {
        digits = std::string(kMaxDigits, '9');
    }
    float left = -0.5f * kDigitWidth * static_cast<float>(digits.size() - 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        Object& d = AddSprite(*holder, "Digit", std::string("Blinds-Digit-") + digits[i]);
        d.SetLocalPosition2D({left + kDigitWidth * static_cast<float>(i), 0.0f});
    }
}

Object* BlindsLayer::GetBlindsNode(const BlindsData& blinds) const {
    auto it = _nodes.find(&blinds);
    return it == _nodes.end() ? nullptr : it->second.Get();
}

void BlindsLayer::DidCollect(const BlindsData& blinds) {
    Object* node = GetBlindsNode(blinds);
    if (!node) {
        return;
    }
    ShowCount(*node, blinds.DisplayCount);
    if (Object* plate = node->Find("Plate")) {
        Handle<Object> p = plate;
        Sequence(plate)
            .Append(ScaleTo(p, 1.15f, 0.08f).Ease(Ease::OutSine))
            .Append(ScaleTo(p, 1.0f, 0.16f).Ease(Ease::InOutSine));
    }
}

void BlindsLayer::PlayDismiss(const BlindsData& blinds) {
    auto it = _nodes.find(&blinds);
    if (it == _nodes.end()) {
        return;
    }
    if (Object* node = it->second.Get()) {
        // Rolled up towards the top edge: the slats shrink upwards while the whole fades.
        glm::vec2 top = node->LocalPosition2D() + glm::vec2(0.0f, 0.5f * static_cast<float>(blinds.RowCount()) * kTile);
        MoveTo(node, top, kDismissSeconds).Ease(Ease::InSine);
        ScaleTo(node, glm::vec2(1.0f, 0.05f), kDismissSeconds).Ease(Ease::InSine);
        FadeTo(node, 0.0f, kDismissSeconds).Ease(Ease::InQuad);
        node->Destroy(kDismissSeconds);
    }
    _nodes.erase(it);
}

}  // namespace lb
