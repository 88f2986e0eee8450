/*
 * Builds one scene node for each usable blinds record of a page and files it in a map keyed by the
 * record's address, which is how the later calls find their view. Init fills the map, DidCollect
 * and the getters look entries up, and PlayDismiss takes the entry out, so further calls about
 * that record find nothing and do nothing. The cord, icon and counter exist only if the skeleton
 * library has an instance when the node is built; without them the methods fall back to the bare
 * node. Delayed work reaches its objects through handles, since they may be gone when a timer
 * fires.
 */
#include "puzzle/play/view/tiles/BlindsLayer.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/page/BlindsCfg.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr float kTile = BoardGeometry::kTileSize;
constexpr float kHalfTile = kTile * 0.5f;
// The cord hangs from just under the top edge.
constexpr float kRopeDrop = 0.285f;
constexpr float kCountScale = 0.65f;
constexpr float kCountY = -0.42f;
constexpr float kDigitWidth = 0.28f;
constexpr float kIconY = 0.13f;
constexpr float kIconScale = 0.63f;
constexpr float kBoxIconScale = 0.55f;
// Counts above 999 are shown as 999.
constexpr int kMaxDigits = 3;
// The splinter animations are numbered from 1 to this, so raising it needs further "Explode{n}"
// animations in the skeleton.
constexpr int kBursts = 4;

Object& AddSprite(Object& parent, const char* name, const std::string& sprite) {
    Object& o = parent.AddChild(name);
    o.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(sprite));
    return o;
}

// Tests an inclusive range of enum values, so the coloured boxes must stay consecutive in
// BlindsElementType with nothing else between them.
bool IsColoredBox(BlindsElementType type) {
    const int t = static_cast<int>(type);
    return t >= static_cast<int>(BlindsElementType::ColoredBox_1) &&
           t <= static_cast<int>(BlindsElementType::ColoredBox_6);
}

}  // namespace

// A single row counts as top and a single column as first, because bottom and last are ruled out
// once top or first holds. The cord's column is tested before the frame, so it wins in the top and
// bottom rows too.
std::string BlindsLayer::SlatSprite(int row, int col, int rows, int cols) {
    const bool top = row == 0;
    const bool bottom = !top && row == rows - 1;
    const bool first = col == 0;
    const bool last = !first && col == cols - 1;
    // Blinds three or more wide let the cord down their middle.
    if (cols > 2) {
        const int c = cols / 2;
        if (cols % 2 == 1 && col == c) {
            return top ? "Blinds-16" : bottom ? "Blinds-18" : "Blinds-17";
        }
        // An even width has no middle column, so two pictures share the cord. With 4 columns c is
        // 2: columns 1 and 2 give Blinds-10 and Blinds-11 in the top row, 12 and 13 between, 14
        // and 15 at the bottom.
        if (cols % 2 == 0 && (col == c - 1 || col == c)) {
            const int left = col == c - 1 ? 0 : 1;
            return fmt::format("Blinds-{}", (top ? 10 : bottom ? 14 : 12) + left);
        }
    }
    if (top) {
        return first ? "Blinds-1" : last ? "Blinds-2" : "Blinds-5";
    }
    if (bottom) {
        return first ? "Blinds-3" : last ? "Blinds-4" : "Blinds-7";
    }
    return first ? "Blinds-6" : last ? "Blinds-8" : "Blinds-9";
}

// One row gives 0, nine rows give 8, and twelve rows still give 8.
int BlindsLayer::RopeIndex(int rows) {
    return std::clamp(rows - 1, 0, kMostRopeIndex);
}

void BlindsLayer::Init(const TilePage& page, glm::vec2 contentSize) {
    // Must be set before any node is built, as CreateBlindsNode places nodes with it.
    _contentSize = contentSize;
    // A repeated Init starts afresh. Nodes already dismissed are no longer in the map, so they are
    // left to end by their own delay.
    for (auto& [record, view] : _nodes) {
        if (Object* o = view.Node.Get()) {
            o->Destroy();
        }
    }
    _nodes.clear();
    for (const auto& blinds : page.BlindsDatas()) {
        // Null records, negative origins and a record listed twice are skipped.
        if (blinds && blinds->MinRow >= 0 && blinds->MinCol >= 0 && !_nodes.contains(blinds.get())) {
            CreateBlindsNode(*blinds);
        }
    }
}

// Slat and cord offsets are measured from the middle of the rectangle, with y pointing up while
// rows count downwards.
void BlindsLayer::CreateBlindsNode(const BlindsData& blinds) {
    const int cols = blinds.ColCount();
    const int rows = blinds.RowCount();
    if (cols <= 0 || rows <= 0) {
        return;
    }
    Object& node = GetObject().AddChild("BlindsNode");
    node.Add<OpacityGroup>();
    node.SetLocalPosition2D(TilePos::GetTilePosition(blinds.MinRow, blinds.MinCol, cols, rows, _contentSize));
    View view;
    view.Node = &node;
    view.RopeIndex = RopeIndex(rows);
    // Outer slats are larger than their cell: they overhang outwards by the frame.
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < cols; ++j) {
            Object& slat = AddSprite(node, "Slat", SlatSprite(r, j, rows, cols));
            const glm::vec2 size = slat.Get<SpriteRenderer>()->LocalBounds().Size();  // the sprite's own size
            const bool top = r == 0;
            const bool bottom = !top && r == rows - 1;
            const float sx = j == 0 ? -1.0f : j == cols - 1 ? 1.0f : 0.0f;
            const float sy = top ? 1.0f : bottom ? -1.0f : 0.0f;
            // With 3 columns the x offsets are -1, 0 and 1 tiles; with 2 rows the y offsets are
            // +0.5 and -0.5 tiles.
            glm::vec2 at{static_cast<float>(j) * kTile + kHalfTile - static_cast<float>(cols) * kHalfTile,
                         static_cast<float>(rows - r) * kTile - static_cast<float>(rows) * kHalfTile - kHalfTile};
            // Moving by half the excess size keeps the slat's inner edge on its cell's border, so
            // all of the overhang goes outwards.
            at += glm::vec2(sx * (size.x - kTile), sy * (size.y - kTile)) * 0.5f;
            slat.SetLocalPosition2D(at);
            view.Slats.push_back({&slat, at});
        }
    }
    if (SkeletonLibrary::HasInstance()) {
        Object& rope = node.AddChild("Rope");
        rope.SetLocalPosition2D({0.0f, static_cast<float>(rows) * kHalfTile - kRopeDrop});
        auto& skeleton = rope.Add<SkeletonAnimation>();
        skeleton.SetDataAddress(kSkeleton);
        skeleton.SetAnimation(fmt::format("IdleRope_{}", view.RopeIndex), false);
        // The plate's contents hang on an object that follows the "tag" bone, so icon and number
        // swing with the cord. Its own opacity group lets PlayDismiss fade them apart from the
        // slats.
        Object& tag = rope.AddChild("BoneFollower");
        tag.Add<BoneFollower>().SetTarget(&skeleton, "tag");
        tag.Add<OpacityGroup>();
        view.Rope = &rope;
        view.Tag = &tag;
        if (blinds.CollectType != BlindsElementType::None) {
            Object& icon = AddSprite(tag, "Icon", blinds.GetCollectElementSpriteName());
            const float scale = CollectScale(blinds);
            icon.SetLocalScale2D({scale, scale});
            icon.SetLocalPosition2D({0.0f, kIconY});
        }
        Object& number = tag.AddChild("Number");
        number.SetLocalScale2D({kCountScale, kCountScale});
        number.SetLocalPosition2D({0.0f, kCountY});
    }
    // The view is stored first and the count drawn through the stored copy; without a cord
    // ShowCount simply returns.
    auto [it, added] = _nodes.emplace(&blinds, std::move(view));
    ShowCount(it->second, blinds.DisplayCount);
}

// Rebuilds the digits from scratch on each call. Negative counts show as 0.
void BlindsLayer::ShowCount(View& view, int count) {
    Object* tag = view.Tag.Get();
    Object* holder = tag ? tag->Find("Number") : nullptr;
    if (!holder) {
        return;
    }
    // The loop ends only because DestroyNow takes the child out at once; a delayed removal would
    // leave ChildCount unchanged.
    while (holder->ChildCount() > 0) {
        holder->Child(0).DestroyNow();
    }
    std::string digits = std::to_string(std::max(0, count));
    if (digits.size() > static_cast<std::size_t>(kMaxDigits)) {
        digits = std::string(kMaxDigits, '9');
    }
    // Centres the row of digits: two digits stand at -0.14 and 0.14, three at -0.28, 0 and 0.28.
    // There is always at least one digit, so size() - 1 cannot wrap.
    float left = -0.5f * kDigitWidth * static_cast<float>(digits.size() - 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        Object& d = AddSprite(*holder, "Digit", std::string("Goals-Count-") + digits[i]);
        d.SetLocalPosition2D({left + kDigitWidth * static_cast<float>(i), 0.0f});
    }
}

Object* BlindsLayer::GetBlindsNode(const BlindsData& blinds) const {
    auto it = _nodes.find(&blinds);
    return it == _nodes.end() ? nullptr : it->second.Node.Get();
}

float BlindsLayer::CollectScale(const BlindsData& blinds) {
    return IsColoredBox(blinds.CollectType) ? kBoxIconScale : kIconScale;
}

// Falls back from the icon to the plate when nothing is named to collect, then to the node when
// there is no cord, and gives nothing once the blinds are dismissed.
std::optional<glm::vec2> BlindsLayer::GetCollectPos(const BlindsData& blinds) const {
    auto it = _nodes.find(&blinds);
    if (it == _nodes.end()) {
        return std::nullopt;
    }
    const View& view = it->second;
    if (Object* tag = view.Tag.Get()) {
        Object* icon = tag->Find("Icon");
        return (icon ? icon : tag)->WorldPosition();
    }
    if (Object* node = view.Node.Get()) {
        return node->WorldPosition();
    }
    return std::nullopt;
}

void BlindsLayer::DidCollect(const BlindsData& blinds) {
    auto it = _nodes.find(&blinds);
    if (it == _nodes.end()) {
        return;
    }
    View& view = it->second;
    // Comes before the early return so that a landing during a swing still updates the number.
    ShowCount(view, blinds.DisplayCount);
    auto* rope = view.Rope ? view.Rope->Get<SkeletonAnimation>() : nullptr;
    if (!rope || view.Shaking) {
        return;  // landings while it swings do not start it again
    }
    view.Shaking = true;
    rope->SetAnimation(fmt::format("ShakeRope_{}", view.RopeIndex), false);
    // The pointer serves only as a lookup key in the callback and is not dereferenced there; a
    // dismissed record is simply not found.
    const BlindsData* key = &blinds;
    GetWorld().Timers().After(view.Rope.Get(), kShakeSeconds, [h = Handle<BlindsLayer>(this), key] {
        if (BlindsLayer* layer = h.Get()) {
            if (auto found = layer->_nodes.find(key); found != layer->_nodes.end()) {
                found->second.Shaking = false;
            }
        }
    });
}

void BlindsLayer::PlayDismiss(const BlindsData& blinds) {
    auto it = _nodes.find(&blinds);
    if (it == _nodes.end()) {
        return;
    }
    // The view leaves the map before anything plays, so a second dismissal of the same record
    // returns above.
    View view = std::move(it->second);
    _nodes.erase(it);
    Object* node = view.Node.Get();
    if (!node) {
        return;
    }
    // The node outlasts the longest step here: the bursts start after 0.3 s, which leaves them 0.9
    // s to play.
    node->Destroy(kDismissSeconds);
    auto* rope = view.Rope ? view.Rope->Get<SkeletonAnimation>() : nullptr;
    if (!rope) {
        // Drawn without skeletons: the slats roll up towards the top edge while the whole fades.
        glm::vec2 top = node->LocalPosition2D() + glm::vec2(0.0f, static_cast<float>(blinds.RowCount()) * kHalfTile);
        // The node's origin is its middle, so it has to climb half its height while it flattens to
        // stay against the top edge; four rows climb two tiles.
        MoveTo(node, top, kFadeSeconds).Ease(Ease::InSine);
        ScaleTo(node, glm::vec2(1.0f, 0.05f), kFadeSeconds).Ease(Ease::InSine);
        FadeTo(node, 0.0f, kFadeSeconds).Ease(Ease::InQuad);
        return;
    }
    rope->SetAnimation(fmt::format("ExplodeRope_{}", view.RopeIndex), false);
    FadeTo(view.Tag, 0.0f, kFadeSeconds).Ease(Ease::InSine);
    // Then every slat bursts into splinters where it hung.
    std::vector<Slat> slats = view.Slats;
    // The numbers are reserved now, not in the callback, so dismissals that overlap carry on from
    // each other. Six slats starting at 0 play Explode 1, 2, 3, 4, 1, 2, and the next blinds begin
    // with 3.
    unsigned first = _bursts;
    _bursts += static_cast<unsigned>(slats.size());
    GetWorld().Timers().After(node, kBurstDelay, [h = Handle<Object>(node), slats, first] {
        Object* n = h.Get();
        if (!n) {
            return;
        }
        unsigned k = first;
        for (const Slat& slat : slats) {
            if (Object* s = slat.Node.Get()) {
                // The slat is hidden as its burst takes its place; the burst is added even if the
                // slat is already gone.
                s->SetActive(false);
            }
            Object& burst = n->AddChild("SlatBurst");
            burst.SetLocalPosition2D(slat.At);
            auto& skeleton = burst.Add<SkeletonAnimation>();
            skeleton.SetDataAddress(kSkeleton);
            skeleton.SetAnimation(fmt::format("Explode{}", 1 + static_cast<int>(k++ % kBursts)), false);
        }
    });
}

}  // namespace lb
