/*
 * Draws an element as one picture named from its record, and hangs extra parts on three kinds:
 * skirts, sodas with a door, and a count badge. PictureOf reads the record afresh each time, so
 * the record has to change before PlayHit or PlayClip is called. A step that removes the element
 * makes it vanish; others break over to the new picture, then refresh the parts and the throb. The
 * Take methods hand a part over to the caller and drop the view's handle to it, so the view leaves
 * that part alone and builds a new one when it next needs it.
 */
#include "puzzle/play/view/elements/kinds/PictureNodes.h"

#include <algorithm>
#include <array>
#include <random>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr float kHalfTile = BoardGeometry::kTileSize * 0.5f;
// Skirts hang left of the wardrobe's centre first, as the rules number them.
constexpr std::array<glm::vec2, ElementSkirtNode::kSkirtCount> kSkirtPositions{
    {{0.4f, -0.2f}, {0.1f, -0.2f}, {-0.2f, -0.2f}, {-0.5f, -0.2f}}};
constexpr float kSkirtScale = 0.8f;
constexpr float kSodaScale = 0.55f;
constexpr float kSodaColumn = 0.5f;
constexpr float kSodaRow = 0.6f;
constexpr float kThrobScale = 1.07f;
constexpr float kThrobSeconds = 0.35f;
// The count badge sits on the ball's lower right.
constexpr glm::vec2 kBilliardsCountAt{0.3f, -0.3f};

int LevelOf(const ElementData& e) {
    return static_cast<int>(e.ElementLevel());
}

// Gives 0 for a colour outside 1 to 6, which the callers read as "no colour".
int ColorIndex(ElementColor color) {
    int c = static_cast<int>(color);
    return c >= 1 && c <= 6 ? c : 0;
}

// Null when the record is of another class; the callers then fall back to a resting picture or an
// empty part.
template <class Kind>
const Kind* As(const ElementData& e) {
    return dynamic_cast<const Kind*>(&e);
}

const ElementViewRegistrar<ElementPictureNode> kViews[] = {
    ElementViewRegistrar<ElementPictureNode>(ElementType::Milkshake),
    ElementViewRegistrar<ElementPictureNode>(ElementType::Candy),
    ElementViewRegistrar<ElementPictureNode>(ElementType::Spool),
    ElementViewRegistrar<ElementPictureNode>(ElementType::Coins),
};
const ElementViewRegistrar<ElementSkirtNode> kSkirtView(ElementType::Skirt);
const ElementViewRegistrar<ElementBilliardsNode> kBilliardsView(ElementType::Billiards);
const ElementViewRegistrar<ElementRefrigeratorNode> kRefrigeratorView(ElementType::Refrigerator);

// Steps after which the element has left the board.
bool IsLeaving(std::string_view clip) {
    return clip == "Leave" || clip == "Disappear" || clip == "Destroy";
}

}  // namespace

std::string ElementPictureNode::PictureOf(const ElementData& e) {
    switch (e.ElementType()) {
        case ElementType::Toaster: {
            const auto* toaster = As<ElementToaster>(e);
            return toaster && toaster->Finished ? "Elements-Toaster-Done" : "Elements-Toaster";
        }
        case ElementType::Refrigerator: {
            const auto* fridge = As<ElementRefrigerator>(e);
            return fridge && fridge->IsClearDoor ? "Elements-Refrigerator-Open" : "Elements-Refrigerator";
        }
        case ElementType::CrystalBall: {
            const auto* ball = As<ElementCrystalBall>(e);
            // A ball without a usable colour is drawn in colour 4. The charge is held to the three
            // pictures there are, 0 to 2.
            int c = ColorIndex(e.ElementColor());
            int charge = std::clamp(ball ? ball->ProgressIndex : 0, 0, 2);
            return fmt::format("Elements-CrystalBall-{}_{}", c ? c : 4, charge);
        }
        case ElementType::FireTruck: {
            const auto* truck = As<ElementFireTruck>(e);
            return truck && truck->IsReady ? "Elements-FireTruck-Ready" : "Elements-FireTruck";
        }
        case ElementType::CatHouse: {
            // The cat sits on top while it is out; the plate's dots are the hits the house still takes.
            int level = std::clamp(LevelOf(e), 1, 4);
            return e.HideType() == HideType::Hided ? fmt::format("Elements-CatHouse-Cat_{}", level)
                                                   : fmt::format("Elements-CatHouse_{}", level);
        }
        case ElementType::Jar: {
            const auto* jar = As<ElementJar>(e);
            // The colour the jar matches wins over the element's own, as long as it is one of the
            // six.
            ElementColor color = jar && ColorIndex(jar->MatchingColor) ? jar->MatchingColor : e.ElementColor();
            return fmt::format("Elements-Jar-{}", ColorIndex(color));
        }
        case ElementType::Buttons:
            return fmt::format("Elements-Buttons_{}", std::clamp(LevelOf(e), 1, 3));
        case ElementType::Juicer: {
            const auto* juicer = As<ElementJuicer>(e);
            // The pictures start one charge late: a Charge of 1 or less shows 0, and 4 or more
            // shows 3.
            return fmt::format("Elements-Juicer_{}", std::clamp(juicer ? juicer->Charge - 1 : 0, 0, 3));
        }
        case ElementType::Kite:
            return "Elements-Kite";
        case ElementType::Spool:
            return "Elements-Spool";
        case ElementType::YoYo:
            return fmt::format("Elements-YoYo-{}", ColorIndex(e.ElementColor()) ? ColorIndex(e.ElementColor()) : 1);
        case ElementType::CakeBox:
            return fmt::format("Elements-CakeBox_{}", std::clamp(LevelOf(e), 1, 4));
        case ElementType::CakeRoll:
            return fmt::format("Elements-CakeRoll_{}", std::clamp(LevelOf(e), 1, 2));
        case ElementType::Glass: {
            const auto* glass = As<ElementGlass>(e);
            int most = glass ? static_cast<int>(glass->MaxLevel) : 4;
            // Spreads the hits over three crack pictures, rounding up so that the first hit
            // already cracks the glass. With a MaxLevel of 4, level 4 gives 0, level 3 gives (3 +
            // 3) / 4 = 1, level 2 gives (6 + 3) / 4 = 2 and level 1 gives (9 + 3) / 4 = 3. The
            // check on `most` keeps a zero out of the division.
            int hits = std::max(0, most - LevelOf(e));
            return fmt::format("Elements-Glass-Crack_{}",
                               most > 0 ? std::clamp((hits * 3 + most - 1) / most, 0, 3) : 0);
        }
        case ElementType::Safe: {
            const auto* safe = As<ElementSafe>(e);
            if (safe && safe->Finished) {
                return "Elements-Safe-Closed";
            }
            // The picture number is the progress still lacking, so it falls towards 0 as the safe
            // closes.
            return fmt::format("Elements-Safe_{}",
                               std::clamp(ElementSafe::kClosedProgress - (safe ? safe->Progress : 3), 0, 3));
        }
        case ElementType::Plasma: {
            const auto* plasma = As<ElementPlasma>(e);
            return fmt::format("Elements-Plasma_{}", std::clamp(plasma ? plasma->ProgressIndex : 0, 0, 3));
        }
        case ElementType::Clouds:
            return "Elements-Clouds";
        case ElementType::Rainbows:
            return "Elements-Rainbows";
        case ElementType::Rabbits: {
            const auto* box = As<ElementRabbits>(e);
            int caught = std::clamp(box ? box->Progress() : 0, 0, ElementRabbits::MAX_PROGRESS);
            // The empty box has a name without a number, so 0 cannot go through the format.
            return caught > 0 ? fmt::format("Elements-Rabbits-Box_{}", caught) : std::string("Elements-Rabbits-Box");
        }
        case ElementType::Pinata:
        case ElementType::Jigsaw:
        case ElementType::Hydrangea:
        case ElementType::JamJar:
        case ElementType::Poker:
        case ElementType::Bullion:
        case ElementType::CarpetRoll:
            if (LevelOf(e) < 1) {
                return {};  // gone: no picture of level 0
            }
            return ElementRes::GetElementAlatsName(e);
        default:
            return ElementRes::GetElementAlatsName(e);
    }
}

// Only these three kinds can be primed; any other record gives false and its picture stays still.
bool ElementPictureNode::IsPrimed(const ElementData& e) {
    if (const auto* truck = As<ElementFireTruck>(e)) {
        return truck->IsReady;
    }
    if (const auto* plasma = As<ElementPlasma>(e)) {
        return plasma->ProgressIndex >= ElementPlasma::kFireCharge;
    }
    if (const auto* ball = As<ElementCrystalBall>(e)) {
        return ball->ProgressIndex >= ElementCrystalBall::kBurstCharge;
    }
    return false;
}

void ElementPictureNode::OnRecycle() {
    // The throb loops without end, so it has to be stopped here before the view goes back to the
    // pool.
    _throb.Kill();
    ElementLayeredNode::OnRecycle();
}

void ElementPictureNode::UpdateThrob() {
    SpriteRenderer* sprite = ElementSprite();
    bool primed = _elementData && IsPrimed(*_elementData);
    // Nothing happens while the throb already matches the record, so hits on a primed element do
    // not restart its pulse. Only a change passes, and it puts the scale back to 1 first.
    if (primed == _throb.IsActive() || !sprite) {
        return;
    }
    _throb.Kill();
    Object& picture = sprite->GetObject();
    picture.SetLocalScale2D({1.0f, 1.0f});
    if (primed) {
        _throb = ScaleTo(&picture, kThrobScale, kThrobSeconds).Ease(Ease::InOutSine).Loops(-1, LoopType::Yoyo);
    }
}

// The level is ignored: callers that pass 0 get the picture of the record as it stands now, not
// that of level 0.
std::string ElementPictureNode::SpriteForLevel(int) const {
    return _elementData ? PictureOf(*_elementData) : std::string();
}

glm::vec2 ElementPictureNode::CentreOffset() const {
    if (!_elementData) {
        return {0.0f, 0.0f};
    }
    // The view's origin is the centre of the element's top left tile, so a larger picture moves
    // right and down. A 2 by 3 element moves half a tile right and one tile down; a 1 by 1 element
    // stays put.
    return {kHalfTile * static_cast<float>(_elementData->Width() - 1),
            -kHalfTile * static_cast<float>(_elementData->Height() - 1)};
}

void ElementPictureNode::InitElementNode() {
    _throb.Kill();
    ElementLayeredNode::InitElementNode();
    if (SpriteRenderer* sprite = ElementSprite()) {
        // Position, turn and flip are set on each binding, because a reused sprite may still be
        // turned the way an earlier fire truck faced.
        sprite->GetObject().SetLocalPosition2D(CentreOffset());
        sprite->GetObject().SetRotation(0.0f);
        sprite->SetFlip(false, false);
        // The fire truck's picture faces right; it turns to face the way it fires.
        if (_elementData && _elementData->ElementType() == ElementType::FireTruck) {
            // Facing right falls to the default and keeps the picture as drawn. Left is a mirror
            // image, not a half turn, which would put the truck on its roof.
            switch (_elementData->Direction()) {
                case TileDirection::Left:
                    sprite->SetFlip(true, false);
                    break;
                case TileDirection::Up:
                    sprite->GetObject().SetRotation(-90.0f);
                    break;
                case TileDirection::Down:
                    sprite->GetObject().SetRotation(90.0f);
                    break;
                default:
                    break;
            }
        }
    }
    // The parts and the throb come last, since they read the new record and need the sprite the
    // base call set up.
    UpdateParts();
    UpdateThrob();
}

// Brings the picture, parts and throb in line with the record without playing a break.
void ElementPictureNode::Redraw() {
    UpdateElementSprite();
    UpdateParts();
    UpdateThrob();
}

void ElementPictureNode::PlayHit(int levelAtHit, bool clearAll, bool collected) {
    // Gone means this very hit used up the last level: 1 at the hit and 0 now. A permanent element
    // stays at level 0, and one that was already at 0 when hit only breaks.
    bool gone = _elementData && LevelOf(*_elementData) < 1 && levelAtHit > 0 && !_elementData->IsPermanent();
    if (gone && !collected) {
        RunVanish();
        return;
    }
    if (gone) {
        return;  // it flies to its goal as it is
    }
    RunBreak(SpriteForLevel(0));
    UpdateParts();
    UpdateThrob();
}

void ElementPictureNode::PlayClip(std::string_view clip) {
    // Parts and throb are left as they are here, because the whole view is on its way out.
    if (IsLeaving(clip)) {
        RunVanish();
        return;
    }
    RunBreak(SpriteForLevel(0));
    UpdateParts();
    UpdateThrob();
}

// Wardrobe.

std::string ElementSkirtNode::GetSkinName(ElementColor color) {
    static constexpr const char* kNames[] = {"", "Red", "Green", "Yellow", "Blue", "Purple", "Orange"};
    return kNames[ColorIndex(color)];
}

SkeletonAnimation* ElementSkirtNode::Skirt(int i) const {
    // An index out of range gives null. TakeLeavingSkirt counts on this when _leaving is -1.
    return i >= 0 && i < kSkirtCount ? _skirts[static_cast<std::size_t>(i)].Get() : nullptr;
}

Object* ElementSkirtNode::TakeLeavingSkirt() {
    // There is a skirt to take only after OnExplode has marked one, and only once. The hook's
    // handle is emptied, so the caller looks after the object from here on and BuildSkirts hangs a
    // new one in its place.
    SkeletonAnimation* skirt = Skirt(_leaving);
    if (!skirt) {
        return nullptr;
    }
    _skirts[static_cast<std::size_t>(_leaving)] = Handle<SkeletonAnimation>();
    _leaving = -1;
    skirt->GetObject().SetName("Leaving");
    return &skirt->GetObject();
}

void ElementSkirtNode::InitElementNode() {
    _shakeSequence.Kill();
    ElementPictureNode::InitElementNode();
    // A box drawn anew after the last one left hangs behind the skirts.
    if (SpriteRenderer* box = ElementSprite()) {
        box->GetObject().SetAsFirstSibling();
    }
    // The base call has set the box up by now, and the skirts are placed relative to the record it
    // is bound to.
    BuildSkirts();
}

void ElementSkirtNode::OnRecycle() {
    _shakeSequence.Kill();
    ElementPictureNode::OnRecycle();
}

void ElementSkirtNode::BuildSkirts() {
    // Hooks are indices into _skirts, and _hanging lists those still in use, in the order of the
    // record's colours. Both are rebuilt for each binding, while the skirt objects are reused.
    _hanging.clear();
    _leaving = -1;
    const auto* wardrobe = _elementData ? As<ElementSkirt>(*_elementData) : nullptr;
    std::vector<ElementColor> colors = wardrobe ? wardrobe->Colors() : std::vector<ElementColor>{};
    // A skirt that flew off with a last wardrobe is hung anew.
    for (int i = 0; i < kSkirtCount && SkeletonLibrary::HasInstance(); ++i) {
        Handle<SkeletonAnimation>& held = _skirts[static_cast<std::size_t>(i)];
        if (held) {
            continue;
        }
        Object& o = Container().AddChild("Skirt");
        auto& skirt = o.Add<SkeletonAnimation>();
        skirt.SetDataAddress(SkeletonAddress("Skirt"));
        // Hook 0 gets order 4 and hook 3 gets order 1, so overlapping skirts keep a fixed order.
        skirt.SetOrder(kSkirtCount - i);
        o.SetLocalScale2D({kSkirtScale, kSkirtScale});
        held = &skirt;
    }
    // A wardrobe written without its four colours (or one met part-emptied) hangs none.
    bool whole = colors.size() == static_cast<std::size_t>(kSkirtCount) &&
                 std::all_of(colors.begin(), colors.end(), [](ElementColor c) { return ColorIndex(c) > 0; });
    for (int i = 0; i < kSkirtCount; ++i) {
        SkeletonAnimation* skirt = _skirts[static_cast<std::size_t>(i)].Get();
        if (!skirt) {
            continue;
        }
        skirt->GetObject().SetActive(whole);
        if (!whole) {
            continue;
        }
        // A reused skirt may have stopped in the middle of a clip, so its place, scale, turn and
        // pose are all set anew before the idle starts.
        skirt->GetObject().SetLocalPosition2D(CentreOffset() + kSkirtPositions[static_cast<std::size_t>(i)]);
        skirt->GetObject().SetLocalScale2D({kSkirtScale, kSkirtScale});
        skirt->GetObject().SetRotation(0.0f);
        skirt->SetToSetupPose();
        skirt->SetSkin(GetSkinName(colors[static_cast<std::size_t>(i)]));
        skirt->SetAnimation("Idle", true);
        _hanging.push_back(i);
    }
}

void ElementSkirtNode::OnExplode() {
    const auto* wardrobe = _elementData ? As<ElementSkirt>(*_elementData) : nullptr;
    if (!wardrobe) {
        return;
    }
    // The record lost the first skirt of the colour that hit it: the first hook whose colour differs.
    const std::vector<ElementColor>& left = wardrobe->Colors();
    // Compares the colours left in the record with the skirts still hanging. If Red, Green, Blue,
    // Red loses Green, the record holds Red, Blue, Red: index 0 matches, index 1 wants Blue but
    // hangs Green, so that skirt leaves. With Red, Red, Blue losing a Red, the second Red leaves,
    // which looks the same.
    std::size_t gone = 0;
    auto same = [&](std::size_t i) {
        SkeletonAnimation* skirt = Skirt(_hanging[i]);
        return skirt && GetSkinName(left[i]) == skirt->Skin();
    };
    // Both sizes bound the search. If the lost skirt was the last in the row, everything before it
    // matches and `gone` stops at left.size(), which is its index.
    while (gone < left.size() && gone < _hanging.size() && same(gone)) {
        ++gone;
    }
    _leaving = -1;
    // A skirt leaves only if the record holds fewer than are hanging; otherwise the step just
    // swings them and shakes the box.
    if (gone < _hanging.size() && left.size() < _hanging.size()) {
        if (SkeletonAnimation* skirt = Skirt(_hanging[gone])) {
            skirt->SetAnimation("Collect", false);
            _leaving = _hanging[gone];
        }
        // Taking the hook out keeps _hanging lined up with the record's colours for the next hit.
        _hanging.erase(_hanging.begin() + static_cast<std::ptrdiff_t>(gone));
    }
    // The others swing, each a little after the one before.
    float delay = 0.0f;
    for (int hook : _hanging) {
        // The swing may run later from a timer, when the skirt could already be destroyed, so it
        // keeps a handle and checks it then.
        Handle<SkeletonAnimation> skirt = Skirt(hook);
        auto swing = [skirt] {
            if (SkeletonAnimation* s = skirt.Get()) {
                s->SetAnimation("Shake", false);
                s->AddAnimation("Idle", true);
            }
        };
        // The first skirt swings at once. The delay then grows by a random step for each further
        // one, so they follow in turn and not all together.
        if (delay <= 0.0f) {
            swing();
        } else {
            GetWorld().Timers().After(&GetObject(), delay, swing);
        }
        delay += std::uniform_real_distribution<float>(kShakeStepLeast, kShakeStepMost)(_random);
    }
    PlayClosetShake();
}

void ElementSkirtNode::PlayClosetShake() {
    _shakeSequence.Kill();
    Handle<Object> c = &Container();
    // An interrupted shake may have left the box scaled, so each new one starts from 1. It lasts
    // 0.5 seconds in all.
    Container().SetLocalScale2D({1.0f, 1.0f});
    _shakeSequence = Sequence(&GetObject())
                         .Append(ScaleTo(c, 1.05f, 0.1f).Ease(Ease::InOutSine))
                         .Append(ScaleTo(c, 0.97f, 0.133f).Ease(Ease::InOutSine))
                         .Append(ScaleTo(c, 1.0f, 0.267f).Ease(Ease::InOutSine));
}

void ElementSkirtNode::PlayClip(std::string_view clip) {
    if (clip == "Skirt") {
        // The skirt stays marked in _leaving, ready for TakeLeavingSkirt to fetch it for its
        // flight.
        OnExplode();
        return;
    }
    if (clip == "SkirtLost") {
        // A skirt no goal takes: it leaves its hook and is gone at once.
        OnExplode();
        if (Object* skirt = TakeLeavingSkirt()) {
            skirt->Destroy();
        }
        return;
    }
    ElementPictureNode::PlayClip(clip);
}

// Refrigerator.

void ElementRefrigeratorNode::InitElementNode() {
    // This call already adds the sodas and the door through UpdateParts, which is why the body can
    // only be sent to the back afterwards.
    ElementPictureNode::InitElementNode();
    // A body drawn anew after the last one left stands behind the shelves and the door.
    if (SpriteRenderer* body = ElementSprite()) {
        body->GetObject().SetAsFirstSibling();
    }
}

int ElementRefrigeratorNode::ShownSodas() const {
    // Sodas behind a closed door exist but are inactive, so they are not counted.
    return static_cast<int>(
        std::count_if(_sodas.begin(), _sodas.end(), [](const Handle<Object>& s) { return s && s->ActiveSelf(); }));
}

bool ElementRefrigeratorNode::ShowsDoor() const {
    return _door && _door->ActiveSelf();
}

Object* ElementRefrigeratorNode::TakeDoor() {
    Object* door = _door.Get();
    // An open refrigerator keeps its door inactive, and such a door is not handed out.
    if (!door || !door->ActiveSelf()) {
        return nullptr;
    }
    _door = Handle<Object>();
    door->SetName("Leaving");
    return door;
}

Object* ElementRefrigeratorNode::TakeSoda() {
    const auto* fridge = _elementData ? As<ElementRefrigerator>(*_elementData) : nullptr;
    // Sodas from index `left` upwards have been handed out by the record and may fly, the highest
    // first: with 4 left, index 4 is the last to go. Call this after the record has changed but
    // before UpdateParts, which destroys those nobody took. Each call gives one soda, then null.
    const int left = fridge ? std::clamp(fridge->Sodas, 0, ElementRefrigerator::kSodaCount) : 0;
    for (int i = ElementRefrigerator::kSodaCount - 1; i >= left; --i) {
        Handle<Object>& held = _sodas[static_cast<std::size_t>(i)];
        if (Object* soda = held.Get(); soda && soda->ActiveSelf()) {
            held = Handle<Object>();
            soda->SetName("Leaving");
            return soda;
        }
    }
    return nullptr;
}

void ElementRefrigeratorNode::UpdateParts() {
    const auto* fridge = _elementData ? As<ElementRefrigerator>(*_elementData) : nullptr;
    const bool open = fridge && fridge->IsClearDoor;
    const int left = fridge ? std::clamp(fridge->Sodas, 0, ElementRefrigerator::kSodaCount) : 0;
    for (int i = 0; i < ElementRefrigerator::kSodaCount; ++i) {
        Handle<Object>& held = _sodas[static_cast<std::size_t>(i)];
        if (i >= left) {
            // Handed out: a soda no flight took goes with the hit.
            if (Object* soda = held.Get()) {
                soda->Destroy();
            }
            held = Handle<Object>();
            continue;
        }
        // Sodas are built even while the door is shut, and only their active state changes when it
        // opens.
        if (!held) {
            Object& soda = Container().AddChild("Soda");
            soda.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(ElementRes::GetGoalIconName(12)));
            soda.SetLocalScale2D({kSodaScale, kSodaScale});
            // Three to a row, filled from the top left: soda 0 sits at (-0.5, 0.68) from the
            // centre and soda 4 at (0, 0.08).
            soda.SetLocalPosition2D(CentreOffset() + glm::vec2(kSodaColumn * static_cast<float>(i % 3 - 1),
                                                               kSodaRow * static_cast<float>(1 - i / 3) + 0.08f));
            held = &soda;
        }
        held->SetActive(open);
    }
    // A door that was taken is not replaced while the refrigerator is open; a new one is made once
    // the view shows a closed one again.
    if (!open && !_door) {
        Object& door = Container().AddChild("Door");
        door.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(kDoor));
        _door = &door;
    }
    if (Object* door = _door.Get()) {
        door->SetLocalPosition2D(CentreOffset());
        door->SetActive(!open);
        // Sodas may have been added after the door, so it is moved to the front each time.
        door->SetAsLastSibling();
    }
}

// Billiards rack.

std::string ElementBilliardsNode::CountSprite(ElementColor color, int count) {
    // An empty name tells UpdateParts to hide the badge. Counts above kMostShown all use the
    // picture of kMostShown.
    if (ColorIndex(color) == 0 || count < 1) {
        return {};
    }
    return fmt::format("Elements-Billiards-Number-{}-{}", ColorIndex(color), std::min(count, kMostShown));
}

void ElementBilliardsNode::UpdateParts() {
    const auto* rack = _elementData ? As<ElementBilliards>(*_elementData) : nullptr;
    // The badge is made once and kept; later updates only change its picture or hide it.
    if (!_capacity) {
        Object& badge = Container().AddChild("Capacity");
        badge.Add<SpriteRenderer>();
        _capacity = &badge;
    }
    std::string sprite = rack ? CountSprite(rack->ElementColor(), rack->Count) : std::string();
    // The sprite name is non-empty only when there is a rack, so reading its Count here cannot
    // meet a null. _shownCount is capped like the picture, and is 0 while the badge is hidden.
    _shownCount = sprite.empty() ? 0 : std::min(rack->Count, kMostShown);
    _capacity->SetActive(!sprite.empty());
    if (!sprite.empty()) {
        _capacity->Get<SpriteRenderer>()->SetSprite(ElementSprites::Find(sprite));
        _capacity->SetLocalPosition2D(kBilliardsCountAt);
    }
}

}  // namespace lb
