/*
 * Draws one board element, plays its shared motions and picks the view class that suits an
 * element's data. Init binds data to a fresh or pooled view and wipes what the last use left
 * behind; OnRecycle does a similar clean-up on the way out. Motion is split over two objects: the
 * container takes the rebound, hint, hit and shrink, while the view's own object takes the show
 * and combine scaling, so the two groups can overlap. Skeleton-drawn kinds put their own
 * InitElementNode in place of the sprite and keep the rest of the binding.
 */
#include "puzzle/play/view/elements/ElementNode.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr const char* kContainer = "Container";
constexpr const char* kElementSprite = "ElementSprite";
constexpr const char* kAnimation = "Animation";
constexpr const char* kSelectedSprite = "Elements-selected";
constexpr float kHintScale = 1.05f;
constexpr float kHintRock = 3.0f;
constexpr float kGlowPulse = 1.08f;
constexpr float kGlowPulseSeconds = 0.6f;

// Steps have y pointing up, while board rows grow downwards. Diagonals are not normalised, so
// UpRight moves a full step on both axes; a direction not listed gives no movement.
glm::vec2 DirectionVector(TileDirection d) {
    switch (d) {
        case TileDirection::Up:
            return {0, 1};
        case TileDirection::Down:
            return {0, -1};
        case TileDirection::Left:
            return {-1, 0};
        case TileDirection::Right:
            return {1, 0};
        case TileDirection::UpLeft:
            return {-1, 1};
        case TileDirection::UpRight:
            return {1, 1};
        case TileDirection::DownLeft:
            return {-1, -1};
        case TileDirection::DownRight:
            return {1, -1};
        default:
            return {0, 0};
    }
}

// Head of a linked list. It is set to null before any static constructor runs, so registrars in
// different source files can add themselves in whatever order they are built.
const ElementViewRegistrarBase* gElementViews = nullptr;  // NOLINT: filled by static registrars, then read-only

}  // namespace

// Registry.

ElementViewRegistrarBase::ElementViewRegistrarBase(ElementType type, ElementViewRegistry::Factory factory,
                                                   lb::EffectType effect)
    : _type(type), _effect(effect), _factory(factory), _next(gElementViews) {
    // Each registrar goes in at the front, so the one built last is tried first by AddView. The
    // list holds plain pointers, so a registrar has to outlive its use.
    gElementViews = this;
}

ElementNode& ElementViewRegistry::AddView(Object& object, const ElementData& element) {
    // The first match wins. A registrar with EffectType::None accepts every effect of its element
    // type; one with a set effect needs both to agree.
    for (const ElementViewRegistrarBase* r = gElementViews; r; r = r->Next()) {
        if (r->Type() == element.ElementType() &&
            (r->EffectType() == EffectType::None || r->EffectType() == element.EffectType())) {
            return r->Make()(object);
        }
    }
    // Nothing registered: effects still get the skeleton view and everything else the plain sprite
    // view, so an element is never left without one.
    if (element.IsEffect()) {
        return object.Add<ElementEffectNode>();
    }
    return object.Add<ElementNode>();
}

// Binding and pooling.

void ElementNode::Init(ElementDataPtr element) {
    _elementData = std::move(element);
    // Has to come before the calls to Container(), which dereferences the handle without a check.
    EnsureContainer();
    // The stop calls also clear their flags. Killing the tweens alone would leave _rebounding or
    // _hinting set, and the next rebound or hint would be refused.
    StopReboundAction();
    StopHintAction();
    _show.Kill();
    // Catches the tweens no member keeps hold of, such as the hit wobble and the clearing shrink.
    KillTweens(&GetObject());
    KillTweens(&Container());
    // A cleared piece leaves its container at scale 0, so without this a reused view would stay
    // invisible.
    ResetContainer();
    GetObject().SetLocalScale2D({1.0f, 1.0f});
    GetObject().SetRotation(0.0f);
    GetObject().SetActive(true);
    _collecting = false;
    Unselect();
    // Empty on the first use, because the skeleton is only made in InitElementNode below; on reuse
    // this undoes the previous piece's pose, flip and speed.
    if (SkeletonAnimation* skeleton = _skeletonAnimation.Get()) {
        skeleton->SetToSetupPose();
        skeleton->SetFlip(false, false);
        skeleton->SetTimeScale(1.0f);
        skeleton->GetObject().SetActive(true);
    }
    SetElementOpacity(1.0f);
    // Virtual, and called once _elementData is set, so each kind can choose its picture or
    // skeleton from the new data.
    InitElementNode();
    UpdateLockSprite();
    ReOrder();
}

void ElementNode::OnRecycle() {
    StopReboundAction();
    StopHintAction();
    _show.Kill();
    KillTweens(&GetObject());
    // A view may be recycled without ever having been bound, so the container is checked here
    // rather than taken for granted.
    if (Object* c = _container.Get()) {
        KillTweens(c);
    }
    ResetContainer();
    GetObject().SetLocalScale2D({1.0f, 1.0f});
    GetObject().EndOwnedWork();
    Unselect();
    if (Object* lock = _lock.Get()) {
        lock->SetActive(false);
    }
    if (SkeletonAnimation* skeleton = _skeletonAnimation.Get()) {
        skeleton->ClearTracks();
    }
    _collecting = false;
    ReOrderNormal();  // a view that left mid-step comes back among the pieces
}

void ElementNode::SetSortOrder(int order) {
    // A piece at rest sorts by its place in the tree, as before it was ever raised: the group only
    // takes part while the view stands out.
    if (order == 0) {
        if (auto* group = GetObject().Get<SortGroup>()) {
            // The order is cleared as well as the group disabled, so no old value is left for a
            // later enable.
            group->SetOrder(0);
            group->SetEnabled(false);
        }
        return;
    }
    auto& group = GetObject().GetOrAdd<SortGroup>();
    group.SetOrder(order);
    group.SetEnabled(true);
}

int ElementNode::SortOrder() const {
    const auto* group = GetObject().Get<SortGroup>();
    // A disabled group reads as 0, the same value that SetSortOrder takes to mean at rest.
    return group && group->Enabled() ? group->Order() : 0;
}

Object& ElementNode::EnsureContainer() {
    if (!_container) {
        // A template may bring its own container; one is added only when no child has that name.
        Object* found = GetObject().Find(kContainer);
        _container = found ? found : &GetObject().AddChild(kContainer);
    }
    return *_container;
}

Object& ElementNode::Container() const {
    return *_container;
}

void ElementNode::ResetContainer() {
    if (Object* c = _container.Get()) {
        c->SetLocalPosition2D({0.0f, 0.0f});
        c->SetLocalScale2D({1.0f, 1.0f});
        c->SetRotation(0.0f);
        // This alpha is separate from the one SetElementOpacity sets on the view's own object, so
        // resetting the container does not undo that one.
        c->GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
}

// Pictures.

void ElementNode::InitElementNode() {
    UpdateElementSprite();
}

void ElementNode::UpdateLockSprite() {
    std::string name = _elementData
                           ? ElementRes::GetElementLockAlatsName(_elementData->LockType(), _elementData->LockLevel())
                           : std::string();
    // An unlocked piece, or a view without data, has no name here. The lock object is hidden
    // rather than removed, so that a later lock can use it again.
    if (name.empty()) {
        if (Object* lock = _lock.Get()) {
            lock->SetActive(false);
        }
        return;
    }
    if (!_lock) {
        Object& lock = GetObject().AddChild("Lock");  // not in the container: ropes stay put while the piece wobbles
        lock.Add<SpriteRenderer>();
        _lock = &lock;
    }
    _lock->Get<SpriteRenderer>()->SetSprite(ElementSprites::Find(name));
    _lock->SetActive(true);
    // Moved to the end on every update, since children added after the lock would otherwise follow
    // it in the order.
    _lock->SetAsLastSibling();
}

void ElementNode::UpdateElementSprite() {
    SetElementSprite(_elementData ? ElementRes::GetElementAlatsName(*_elementData) : std::string());
}

SpriteRenderer* ElementNode::ElementSprite() const {
    Object* o = _sprite.Get();
    return o ? o->Get<SpriteRenderer>() : nullptr;
}

void ElementNode::SetElementSprite(const std::string& sprite) {
    if (!_sprite) {
        Object* found = EnsureContainer().Find(kElementSprite);
        Object& o = found ? *found : Container().AddChild(kElementSprite);
        // Makes sure that a child found in the template has a renderer, which the code below
        // dereferences unchecked.
        o.GetOrAdd<SpriteRenderer>();
        _sprite = &o;
    }
    SpriteRenderer& renderer = *_sprite->Get<SpriteRenderer>();
    renderer.SetSprite(sprite.empty() ? nullptr : ElementSprites::Find(sprite));
    // An empty name hides the object as well as clearing its sprite, and SpriteName and
    // TakeElementSprite both treat a hidden object as no picture.
    _sprite->SetActive(!sprite.empty());
}

// Skeletons.

std::string ElementNode::SkeletonAddress(std::string_view name) {
    return "GameScene/Elements/" + std::string(name) + ".skeleton";
}

SkeletonAnimation* ElementNode::EnsureSkeleton(std::string_view name) {
    // Once bound, the skeleton is kept and `name` is no longer looked at; it only matters on the
    // first call.
    if (SkeletonAnimation* skeleton = _skeletonAnimation.Get()) {
        return skeleton;
    }
    // Without a library there is no skeleton. The helpers below accept that and do nothing, so the
    // view still works without animation.
    if (!SkeletonLibrary::HasInstance()) {
        return nullptr;
    }
    Object* found = EnsureContainer().Find(kAnimation);
    Object& o = found ? *found : Container().AddChild(kAnimation);
    auto& skeleton = o.GetOrAdd<SkeletonAnimation>();
    // Data already set in the template takes precedence over the address built from `name`.
    if (!skeleton.Data()) {
        skeleton.SetDataAddress(SkeletonAddress(name));
    }
    _skeletonAnimation = &skeleton;
    return &skeleton;
}

SkeletonAnimation* ElementNode::GetSkeletonAnimation() const {
    return _skeletonAnimation.Get();
}

std::string ElementNode::CurrentAnimation() const {
    SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    return skeleton ? skeleton->CurrentClip() : std::string();
}

void ElementNode::PlayAnimation(std::string_view clip, bool loop) {
    if (SkeletonAnimation* skeleton = _skeletonAnimation.Get(); skeleton && !clip.empty()) {
        skeleton->SetAnimation(clip, loop);
    }
}

void ElementNode::QueueAnimation(std::string_view clip, bool loop, float delay) {
    if (SkeletonAnimation* skeleton = _skeletonAnimation.Get(); skeleton && !clip.empty()) {
        skeleton->AddAnimation(clip, loop, delay);
    }
}

void ElementNode::SetAnimationSkin(std::string_view skin) {
    if (SkeletonAnimation* skeleton = _skeletonAnimation.Get(); skeleton && !skin.empty()) {
        skeleton->SetSkin(skin);
    }
}

float ElementNode::AnimationDuration(std::string_view clip) const {
    SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    // A missing skeleton or an unknown clip gives 0, so a caller cannot tell these from a clip
    // without length.
    return skeleton ? skeleton->Duration(clip).value_or(0.0f) : 0.0f;
}

std::string ElementNode::SpriteName() const {
    SpriteRenderer* r = ElementSprite();
    if (!r || !r->Sprite() || !_sprite->ActiveSelf()) {
        return {};
    }
    return r->Sprite()->name;
}

Object* ElementNode::TakeElementSprite() {
    Object* sprite = _sprite.Get();
    if (!sprite || !sprite->ActiveSelf()) {
        return nullptr;
    }
    // Dropping the handle passes the picture to the caller. It stays a child of the container
    // until moved, and the next SetElementSprite makes a new one.
    _sprite = Handle<Object>();
    sprite->SetName("Leaving");  // never found again as the view's own picture
    return sprite;
}

void ElementNode::SetElementOpacity(float opacity) {
    GetObject().GetOrAdd<OpacityGroup>().SetAlpha(opacity);
}

void ElementNode::Select() {
    if (_selected) {
        return;
    }
    if (!_selectedFrame) {
        Object& frame = EnsureContainer().AddChild("Selected");
        frame.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(kSelectedSprite));
        // Put first among the container's children, ahead of the piece's own picture.
        frame.SetSiblingIndex(0);
        _selectedFrame = &frame;
    }
    _selectedFrame->SetActive(true);
    _selected = true;
}

void ElementNode::Unselect() {
    if (Object* frame = _selectedFrame.Get()) {
        frame->SetActive(false);
    }
    _selected = false;
}

// Shared animations.

void ElementNode::RunReboundAction(TileDirection moveDirection) {
    // A rebound in progress runs to its end; further requests are ignored, not queued.
    if (_rebounding || !_container) {
        return;
    }
    if (_elementData && _elementData->IsLocked()) {
        return;
    }
    _rebound.Kill();
    // The first push goes against the move: for Right it is (-kReboundOffset, 0), then half that
    // distance to the other side, then home, each taking kReboundStep.
    glm::vec2 d = -DirectionVector(moveDirection) * kReboundOffset;
    Handle<Object> c = _container;
    _rebounding = true;
    _rebound = Sequence(&GetObject())
                   .Append(MoveTo(c, d, kReboundStep).Ease(Ease::OutSine))
                   .Append(MoveTo(c, -d * 0.5f, kReboundStep).Ease(Ease::InOutSine))
                   .Append(MoveTo(c, {0.0f, 0.0f}, kReboundStep).Ease(Ease::InSine))
                   .Then([this] { _rebounding = false; });
}

void ElementNode::StopReboundAction() {
    // Leaves the container alone unless a rebound is running, so a hint that is moving it is not
    // pulled back to the centre.
    if (!_rebounding) {
        return;
    }
    _rebound.Kill();
    _rebounding = false;
    if (Object* c = _container.Get()) {
        c->SetLocalPosition2D({0.0f, 0.0f});
    }
}

void ElementNode::RunHintAction(TileDirection direction) {
    // Both motions drive the container's position, so the rebound ends before the hint takes over.
    StopReboundAction();
    if (!_container || _hinting) {
        return;
    }
    _hinting = true;
    Handle<Object> c = _container;
    glm::vec2 v = DirectionVector(direction);
    if (direction != TileDirection::Up && direction != TileDirection::Down && direction != TileDirection::Left &&
        direction != TileDirection::Right) {
        // DirectionVector gives diagonals a real step, so they are zeroed here to use the rocking
        // hint, as for no direction.
        v = {0.0f, 0.0f};
    }
    if (v != glm::vec2(0.0f)) {
        v *= kHintDistance;
        // The moves take 0.35 + 0.15 + 0.15 + 0.35 = 1 s: out, back to 0.8 of the way, out again,
        // home. The piece grows in the first 0.4 s and shrinks from 0.6 s to 1 s, so both end
        // together.
        _hint = Sequence(&GetObject())
                    .Append(MoveTo(c, v, 0.35f).Ease(Ease::Linear))
                    .Append(MoveTo(c, 0.8f * v, 0.15f).Ease(Ease::Linear))
                    .Append(MoveTo(c, v, 0.15f).Ease(Ease::Linear))
                    .Append(MoveTo(c, {0.0f, 0.0f}, 0.35f).Ease(Ease::Linear))
                    .Insert(0.0f, ScaleTo(c, kHintScale, 0.4f).Ease(Ease::Linear))
                    .Insert(0.6f, ScaleTo(c, 1.0f, 0.4f).Ease(Ease::Linear))
                    .AppendInterval(0.5f)
                    .Loops(-1);
    } else {
        // The turn keeps an even speed: 3 degrees in 0.133 s, then 6 degrees in 0.267 s. The
        // rocking lasts 0.8 s and the scaling 1 s.
        _hint = Sequence(&GetObject())
                    .Append(RotateTo(c, -kHintRock, 0.13333334f).Ease(Ease::Linear))
                    .Append(RotateTo(c, kHintRock, 0.26666668f).Ease(Ease::Linear))
                    .Append(RotateTo(c, -kHintRock, 0.26666668f).Ease(Ease::Linear))
                    .Append(RotateTo(c, 0.0f, 0.13333334f).Ease(Ease::Linear))
                    .Insert(0.0f, ScaleTo(c, kHintScale, 0.5f).Ease(Ease::Linear))
                    .Insert(0.5f, ScaleTo(c, 1.0f, 0.5f).Ease(Ease::Linear))
                    .AppendInterval(0.5f)
                    .Loops(-1);
    }
}

void ElementNode::StopHintAction() {
    // Does nothing when no hint runs; otherwise the reset would wipe out another motion of the
    // container.
    if (!_container || !_hinting) {
        return;
    }
    _hinting = false;
    _hint.Kill();
    ResetContainer();
}

void ElementNode::RunShowAction() {
    // A second request during the squash is ignored, so repeated landings do not restart it.
    if (_show.IsActive()) {
        return;
    }
    Handle<Object> self = &GetObject();
    _show = Sequence(&GetObject())
                .Append(ScaleTo(self, glm::vec2(1.1f, 0.9f), kShowStep).Ease(Ease::Linear))
                .Append(ScaleTo(self, glm::vec2(1.0f, 1.0f), kShowStep).Ease(Ease::Linear));
}

void ElementNode::RunNormalClearAction() {
    // Both stops come before the shrink: they put the container back to rest and end the hint's
    // scaling, which would otherwise work against it. The container then stays at 0 until Init or
    // OnRecycle resets it.
    StopHintAction();
    StopReboundAction();
    ScaleTo(_container, 0.0f, kClearShrinkSeconds).Ease(Ease::InBack);
}

void ElementNode::RunCombineEffectAction() {
    StopReboundAction();
    // The show action scales the same object, so it is killed and the scale set to 1 before the
    // pop, which takes 0.07 + 0.1 + 0.07 = 0.24 s.
    _show.Kill();
    Handle<Object> self = &GetObject();
    GetObject().SetLocalScale2D({1.0f, 1.0f});
    Sequence(&GetObject())
        .Append(ScaleTo(self, 1.3f, 0.07f).Ease(Ease::InOutSine))
        .Append(ScaleTo(self, 0.98f, 0.1f).Ease(Ease::InOutSine))
        .Append(ScaleTo(self, 1.0f, 0.07f).Ease(Ease::InOutSine));
}

void ElementNode::PlayExplode(bool) {
    RunNormalClearAction();
}

void ElementNode::PlayHit(int, bool, bool) {
    // The sprite is refreshed first, so the wobble already shows the picture for the element's
    // present state.
    UpdateElementSprite();
    Handle<Object> c = _container;
    Sequence(&GetObject())
        .Append(ScaleTo(c, glm::vec2(0.96f, 1.1f), 0.07f).Ease(Ease::Linear))
        .Append(ScaleTo(c, glm::vec2(1.1f, 1.05f), 0.06f).Ease(Ease::Linear))
        .Append(ScaleTo(c, glm::vec2(1.0f, 1.0f), 0.14f).Ease(Ease::Linear));
}

// The base view has no clips, so whatever name is asked for gives the same short squash.
void ElementNode::PlayClip(std::string_view) {
    Handle<Object> c = _container;
    Sequence(&GetObject())
        .Append(ScaleTo(c, glm::vec2(1.08f, 0.92f), 0.08f).Ease(Ease::OutSine))
        .Append(ScaleTo(c, glm::vec2(1.0f, 1.0f), 0.12f).Ease(Ease::InOutSine));
}

// Kinds drawn by skeletons.

int ElementSkeletonNode::Level() const {
    return _elementData ? static_cast<int>(_elementData->ElementLevel()) : 0;
}

glm::vec2 ElementSkeletonNode::CentreOffset() const {
    if (!_elementData) {
        return {0.0f, 0.0f};
    }
    constexpr float kHalfTile = BoardGeometry::kTileSize * 0.5f;
    // Shifts from the centre of the top-left cell to the middle of the whole piece. A 2 by 2 piece
    // moves half a tile right and half a tile down, a 1 by 1 piece not at all; sizes below 1 count
    // as 1.
    return {kHalfTile * static_cast<float>(std::max(1, _elementData->Width()) - 1),
            -kHalfTile * static_cast<float>(std::max(1, _elementData->Height()) - 1)};
}

void ElementSkeletonNode::InitElementNode() {
    if (SkeletonAnimation* skeleton = EnsureSkeleton(SkeletonName())) {
        // Set on every binding, not just when the skeleton is made, because a reused view may get
        // an element of another size and TintEffect changes this scale.
        skeleton->GetObject().SetLocalPosition2D(CentreOffset());
        skeleton->GetObject().SetLocalScale2D({1.0f, 1.0f});
    }
    Idle();
}

// Specials.

const char* ElementEffectNode::SkeletonName() const {
    return SkeletonNameOf(_elementData ? _elementData->EffectType() : EffectType::None);
}

const char* ElementEffectNode::SkeletonNameOf(EffectType kind) {
    switch (kind) {
        case EffectType::Single:
            return "ElementEffectPlane";
        case EffectType::Row:
            return "ElementEffectRow";
        case EffectType::Col:
            return "ElementEffectCol";
        case EffectType::Bomb:
            return "ElementEffectBomb";
        case EffectType::Rainbow:
            return "ElementEffectRainbow";
        default:
            // A kind without a skeleton of its own borrows the bomb's, so the name is never null.
            return "ElementEffectBomb";
    }
}

void ElementEffectNode::LoadSkeletonsAhead() {
    if (!SkeletonLibrary::HasInstance()) {
        return;
    }
    for (EffectType kind :
         {EffectType::Single, EffectType::Row, EffectType::Col, EffectType::Bomb, EffectType::Rainbow}) {
        // Builds the address in the same way as EnsureSkeleton, so what is loaded here is what the
        // views ask for later.
        SkeletonLibrary::Instance().Load(SkeletonAddress(SkeletonNameOf(kind)));
    }
}

std::string ElementEffectNode::PictureFor(int) const {
    return ElementRes::GetEffectElementAlatsName(_elementData ? _elementData->EffectType() : EffectType::None);
}

void ElementEffectNode::InitElementNode() {
    ElementSkeletonNode::InitElementNode();
}

void ElementEffectNode::PlayExplode(bool) {
    Explode();
}

void ElementEffectNode::PlayClip(std::string_view clip) {
    // These two names lead to the methods that specials have for them; other names go on to the
    // parent class.
    if (clip == "Explode") {
        Explode();
    } else if (clip == "WaitExplode") {
        WaitExplode();
    } else {
        ElementSkeletonNode::PlayClip(clip);
    }
}

void ElementEffectNode::WaitExplode() {
    PlayAnimation(WaitExplodeClip(), true);
    QueueAnimation(IdleClip(), true);
}

void ElementEffectNode::TintEffect() {
    WaitExplode();
    // The pop below scales only the skeleton's object, so a container still shrunk by another
    // motion would hide it.
    Container().SetLocalScale2D({1.0f, 1.0f});
    SkeletonAnimation* skeleton = GetSkeletonAnimation();
    if (!skeleton) {
        return;
    }
    Handle<Object> s = &skeleton->GetObject();
    // Starts from nothing and grows past full size: 0 to 1.3, down to 0.95, then 1, in 0.5 s
    // altogether.
    s->SetLocalScale2D({0.0f, 0.0f});
    Sequence(&GetObject())
        .Append(ScaleTo(s, 1.3f, 0.23f).Ease(Ease::OutSine))
        .Append(ScaleTo(s, 0.95f, 0.17f).Ease(Ease::InOutSine))
        .Append(ScaleTo(s, 1.0f, 0.1f).Ease(Ease::InOutSine));
}

}  // namespace lb
