/*
 * Draws the storage chest from its data: a lid while the count is zero, otherwise a turning shine,
 * the top item and a count badge. FindParts fills the part handles, and a part that could not be
 * had is skipped. CheckOpen snaps lid, shine and badge to their resting look, while the open,
 * close and collect animations bring changes in over time. Number and picture come from
 * UpdateCount and UpdateItemSprite, which read the data when they run, so the data has to change
 * before they are called.
 */
#include "merge/board/StorageItemNode.h"

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "merge/board/ItemRes.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/StorageItemData.h"

namespace lb::merge {

namespace {
constexpr float kTile = MergeTileConstant::TileSize;
constexpr float kDigitWidthUnits = 50.0f;
// Room shared by the digits of a count with more than one character; UpdateCount scales them down
// to fit it.
constexpr float kDigitSpan = 90.0f;
// The body's hop is keyed in sprite pixels; this brings it to board units.
constexpr float kPixel = 0.005f;

// Null while the curve pools do not exist; Click then eases with OutBack instead.
CurvePtr MergeNodeShow() {
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    return curves ? curves->MergeNodeShow : nullptr;
}
}  // namespace

// Null when the node holds no item or one of another type. Callers take that as an empty chest or
// skip the step.
StorageItemData* StorageItemNode::Storage() const {
    return dynamic_cast<StorageItemData*>(_item.get());
}

// Looks each part up by name in the container and builds it when it is missing. Handles already
// filled are left alone, so the animations can call this every time and keep the same objects.
// Without a container no handle is set, hence the null tests in the callers.
void StorageItemNode::FindParts() {
    Object* container = Container();
    if (!container) {
        return;
    }
    if (!_body) {
        Object* body = container->Find("Box");
        if (!body) {
            body = &container->AddChild("Box");
            VTSprite::CreateWithAtlasName("Items-Storage_1", "Chest", body).SetOrder(BgOrder + 1);
        }
        _body = body;
    }
    if (!_lid) {
        Object* lid = container->Find("BoxTop");
        _lid = lid && lid->Get<VTSprite>() ? lid->Get<VTSprite>()
                                           : &VTSprite::CreateWithAtlasName(kLidSprite, "BoxTop", container);
        // One order below the count badge, which UpdateCount places at IndicatorOrder.
        _lid->SetOrder(IndicatorOrder - 1);
    }
    if (!_shine) {
        Object* shine = container->Find("ShineAnimation");
        if (!shine) {
            shine = &container->AddChild("ShineAnimation");
            VTSprite::CreateWithAtlasName("Items-Indicator-Ready", "Glint", shine).SetOrder(BgOrder);
            if (HasShineSkeleton()) {
                // Behind the basket, so the item on top stays clear.
                Object& twinkles = shine->AddChild("Twinkles");
                twinkles.GetOrAdd<VTNode>().SetOrder(BgOrder);
                twinkles.Add<SkeletonAnimation>().SetDataAddress(kShineSkeleton);
            }
            // A new shine starts hidden because CheckOpen begins the spin for an inactive shine
            // and leaves an active one as it is.
            shine->SetActive(false);
        }
        _shine = shine;
    }
}

bool StorageItemNode::HasShineSkeleton() {
    // The order matters: Assets::Instance() is reached after HasInstance() has said that there is
    // one.
    return SkeletonLibrary::HasInstance() && Assets::HasInstance() && Assets::Instance().Exists(kShineSkeleton);
}

// Does nothing when the shine has no Twinkles child, as when it was built without the skeleton
// asset; the rest of the shine turns without it.
void StorageItemNode::PlayShine(std::string_view clip, bool loop) {
    Object* twinkles = _shine ? _shine->Find("Twinkles") : nullptr;
    if (auto* skeleton = twinkles ? twinkles->Get<SkeletonAnimation>() : nullptr) {
        skeleton->SetAnimation(clip, loop);
    }
}

void StorageItemNode::InitItemNode() {
    // Parts come first, since CheckOpen passes over any lid or shine whose handle is still empty.
    FindParts();
    CheckOpen();
    ItemNode::InitItemNode();
}

void StorageItemNode::CheckOpen() {
    UpdateCount(false);
    StorageItemData* storage = Storage();
    const bool empty = !storage || storage->GetStorageCount() == 0;
    if (_lid) {
        // Opening leaves the lid at opacity 0, scale 0.8 by 0.6 and height 1.15, so all three are
        // put back. Tweens still running are killed first, or they would go on writing over these
        // values.
        KillTweens(&_lid->GetObject());
        _lid->SetActive(empty);
        _lid->SetOpacity(1.0f);
        _lid->SetScale(1.0f);
        _lid->SetPosition2D({0.0f, 0.0f});
    }
    if (_shine) {
        if (empty) {
            // The spin loops without end, so it has to be killed here; it would not finish by
            // itself.
            KillTweens(_shine.Get());
            _shine->SetActive(false);
        } else if (!_shine->ActiveSelf()) {
            // Reached for an inactive shine alone, so repeated calls do not stack a second spin on
            // the running one. A full turn takes 6 seconds.
            _shine->SetActive(true);
            _shine->SetRotation(0.0f);
            RotateTo(_shine, -360.0f, 6.0f, RotateMode::Relative).Ease(Ease::Linear).Loops(-1).RealTime();
            PlayShine("Idle", true);
        }
    }
}

// Shows the last stored item. Finding it needs the host, so without one the picture is hidden just
// as for an empty chest.
void StorageItemNode::UpdateItemSprite() {
    StorageItemData* storage = Storage();
    if (storage && _host && storage->GetStorageCount() > 0) {
        ItemPtr top = storage->GetLastStorageItem(*_host);
        UpdateItemSprite(ItemRes::GetItemAtlasName(top.get()));
    } else if (_itemSprite) {
        _itemSprite->SetActive(false);
    }
}

void StorageItemNode::UpdateItemSprite(const std::string& spriteName) {
    // At lock level 2 no picture is shown, whatever sprite name was passed.
    if (spriteName.empty() || LockLevel() == ItemLockLevel::Lv2) {
        ClearPicture(_itemSprite);
        return;
    }
    // A ready-made child of the container is preferred. Otherwise the sprite is made under the
    // body, not the container, so that it follows the body's hop and squash; FindParts runs first
    // to supply that body.
    if (!_itemSprite) {
        FindParts();
        Object* container = Container();
        if (Object* child = container ? container->Find("ItemSprite") : nullptr; child && child->Get<VTSprite>()) {
            _itemSprite = child->Get<VTSprite>();
            _itemSprite->SetOrder(ItemSpriteOrder);
        } else if (_body) {
            VTSprite& made = VTSprite::Create("ItemSprite", _body.Get());
            made.SetPosition2D({0.0f, 0.0f});
            made.SetOrder(ItemSpriteOrder);
            made.SetScale(0.85f);
            _itemSprite = &made;
        }
    }
    if (_itemSprite) {
        _itemSprite->SetActive(true);
        _itemSprite->SetAtlasName(spriteName);
    }
}

// Brings the badge in line with the stored count, building it the first time the count is above
// zero. With animated set the badge pops, or shrinks away at zero; without it the change is
// immediate.
void StorageItemNode::UpdateCount(bool animated) {
    StorageItemData* storage = Storage();
    const int n = storage ? storage->GetStorageCount() : 0;
    if (n < 1) {
        if (!_countBg) {
            return;
        }
        KillTweens(&_countBg->GetObject());
        if (animated) {
            Handle<Object> bg = &_countBg->GetObject();
            Sequence(this)
                .Append(ScaleTo(bg, 1.2f, 0.2f).Ease(Ease::OutSine))
                .Append(ScaleTo(bg, 0.0f, 0.3f).Ease(Ease::InSine));
        } else {
            _countBg->SetActive(false);
        }
        return;
    }
    if (!_countBg && Container()) {
        _countBg = &VTSprite::CreateWithAtlasName(kCountBgSprite, "CountBg", Container());
        // A quarter tile right of and above the centre: 0.67 - 0.335 = 0.335 on both axes.
        _countBg->SetPosition2D({kTile * 0.5f - kTile / 4.0f, kTile * 0.5f - kTile / 4.0f});
        _countBg->SetOrder(IndicatorOrder);
    }
    if (!_countBg) {
        return;
    }
    // Ends a pop or shrink still under way. The scale must be reset because an animated emptying
    // leaves the badge active at scale 0.
    KillTweens(&_countBg->GetObject());
    _countBg->SetActive(true);
    _countBg->SetScale(1.0f);
    const std::string text = std::to_string(n);
    const auto k = static_cast<int>(text.size());
    // The fallback keeps the digits spread out when the background reports no width.
    const float width = _countBg->ContentWidth() > 0.0f ? _countBg->ContentWidth() : 0.5f;
    for (int i = 0; i < k; ++i) {
        const std::string sprite = std::string(kDigitSprite) + text[static_cast<std::size_t>(i)];
        // Digit sprites are kept between counts and added just when the number grows longer.
        if (i >= static_cast<int>(_digits.size())) {
            VTSprite& digit = VTSprite::Create("Digit", &_countBg->GetObject());
            digit.SetOrder(5);
            _digits.emplace_back(&digit);
        }
        VTSprite& digit = *_digits[static_cast<std::size_t>(i)];
        digit.SetAtlasName(sprite);
        // The tag holds the character code, 55 for '7', and CountDigits turns it back into text.
        digit.SetNodeTag(text[static_cast<std::size_t>(i)]);
        // Spaces k digits evenly about the centre. With width 0.5 and count 12 they stand at 0.5 /
        // 3 - 0.25 = -0.083 and at +0.083; a lone digit stands at 0.
        digit.SetPosition2D({width / static_cast<float>(k + 1) * static_cast<float>(i + 1) - width / 2.0f, 0.02f});
        // Two digits get 90 / 100 = 0.9 and three get 90 / 150 = 0.6. A single digit stays at 1,
        // where the formula would enlarge it to 1.8.
        digit.SetScale(k > 1 ? kDigitSpan / (static_cast<float>(k) * kDigitWidthUnits) : 1.0f);
    }
    // A shorter number, such as 9 after 10, drops the surplus sprites from the end.
    while (static_cast<int>(_digits.size()) > k) {
        if (_digits.back()) {
            _digits.back()->GetObject().DestroyNow();
        }
        _digits.pop_back();
    }
    if (animated) {
        Handle<Object> bg = &_countBg->GetObject();
        Sequence(this)
            .Append(ScaleTo(bg, 1.2f, 0.2f).Ease(Ease::OutSine))
            .Append(ScaleTo(bg, 0.9f, 0.15f).Ease(Ease::InSine))
            .Append(ScaleTo(bg, 1.0f, 0.08f).Ease(Ease::OutSine));
    }
}

std::vector<std::string> StorageItemNode::CountDigits() const {
    std::vector<std::string> digits;
    if (!_countBg || !_countBg->GetObject().ActiveSelf()) {
        return digits;
    }
    for (const auto& digit : _digits) {
        if (digit) {
            digits.emplace_back(1, static_cast<char>(digit->NodeTag()));
        }
    }
    return digits;
}

// Unlike CountDigits, this does not ask whether the badge is showing.
std::vector<float> StorageItemNode::DigitScales() const {
    std::vector<float> scales;
    for (const auto& digit : _digits) {
        if (digit) {
            scales.push_back(digit->ScaleX());
        }
    }
    return scales;
}

// Being active is not enough: opening fades the lid to 0 but leaves it active.
bool StorageItemNode::IsLidShown() const {
    return _lid && _lid->GetObject().ActiveSelf() && _lid->Opacity() > 0.5f;
}

bool StorageItemNode::IsShineShown() const {
    return _shine && _shine->ActiveSelf();
}

// Starts everything at once and lets delays order it: the lid is gone by 0.4 s, shine and picture
// come in at 0.2 s, and the number follows at 0.35 s.
void StorageItemNode::PlayOpenAnimation() {
    FindParts();
    if (_lid) {
        Handle<Object> lid = &_lid->GetObject();
        KillTweens(lid.Get());
        _lid->SetActive(true);
        // Squash and recover, then shrink and fade together. The rise is inserted at 0.067 s, so
        // it runs alongside the other steps and ends at about 0.4 s with the fade.
        Sequence(this)
            .Append(ScaleTo(lid, glm::vec2{1.0f, 0.7f}, 0.067f).Ease(Ease::InOutSine))
            .Append(ScaleTo(lid, glm::vec2{1.0f, 1.0f}, 0.067f).Ease(Ease::InOutSine))
            .AppendInterval(0.1f)
            .Append(ScaleTo(lid, glm::vec2{0.8f, 0.6f}, 0.166f).Ease(Ease::InOutSine))
            .Join(FadeTo(lid, 0.0f, 0.166f).Ease(Ease::InOutSine))
            .Insert(0.067f, MoveYTo(lid, 1.15f, 0.33f).Ease(Ease::OutSine));
    }
    if (_shine) {
        Handle<Object> shine = _shine;
        GetWorld().Timers().After(this, 0.2f, [this, shine] {
            // The shine may have been destroyed during the 0.2 s wait.
            if (!shine) {
                return;
            }
            shine->SetActive(true);
            shine->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
            FadeTo(shine, 1.0f, 0.6f).Ease(Ease::OutSine);
            RotateTo(shine, -360.0f, 6.0f, RotateMode::Relative).Ease(Ease::Linear).Loops(-1).RealTime();
            PlayShine("Idle", true);
        });
    }
    // The burst of light as the lid comes off, once, from a copy of the shine that goes when it is over.
    if (HasShineSkeleton() && Container()) {
        Object& burst = Container()->AddChild("ShineOpen");
        burst.GetOrAdd<VTNode>().SetOrder(AnimationOrder);
        auto& skeleton = burst.Add<SkeletonAnimation>();
        skeleton.SetDataAddress(kShineSkeleton);
        skeleton.SetAnimation("Open", false);
        burst.Destroy(kOpenSeconds);
    }
    if (_body) {
        Handle<Object> body = _body;
        // Read once at the call, so the hop below ends at the height the body has now.
        const float y = body->LocalPosition2D().y / kPixel;
        Sequence(this)
            .Append(ScaleTo(body, glm::vec2{1.0f, 0.7f}, 0.067f).Ease(Ease::InOutSine))
            .Append(ScaleTo(body, glm::vec2{1.0f, 1.0f}, 0.067f).Ease(Ease::InOutSine))
            .AppendInterval(0.233f)
            .Append(ScaleTo(body, glm::vec2{1.02f, 0.94f}, 0.067f).Ease(Ease::InOutSine))
            .Append(ScaleTo(body, glm::vec2{0.98f, 1.02f}, 0.1f).Ease(Ease::InOutSine))
            .Append(ScaleTo(body, glm::vec2{1.0f, 1.0f}, 0.167f).Ease(Ease::InOutSine));
        // Runs beside the scale sequence, which drives another property, and starts as the first
        // squash ends. From height 0 the peak is 47.5 * 0.005 = 0.2375, then -0.0325, 0.0115 and
        // back to 0.
        Sequence(this)
            .AppendInterval(0.067f)
            .Append(MoveYTo(body, (y + 47.5f) * kPixel, 0.167f).Ease(Ease::InOutSine))
            .Append(MoveYTo(body, (y - 6.5f) * kPixel, 0.133f).Ease(Ease::InOutSine))
            .Append(MoveYTo(body, (y + 2.3f) * kPixel, 0.1f).Ease(Ease::InOutSine))
            .Append(MoveYTo(body, y * kPixel, 0.167f).Ease(Ease::InOutSine));
    }
    GetWorld().Timers().After(this, 0.2f, [this] { UpdateItemSprite(); });
    GetWorld().Timers().After(this, kCollectSeconds, [this] {
        UpdateCount(true);
        if (StorageItemData* storage = Storage()) {
            storage->SyncStorageItem();
        }
    });
}

void StorageItemNode::PlayCloseAnimation() {
    FindParts();
    if (_lid) {
        Handle<Object> lid = &_lid->GetObject();
        KillTweens(lid.Get());
        _lid->SetActive(true);
        // The lid starts raised, small and invisible, and stays so for the 0.367 s before it
        // appears.
        _lid->SetPosition2D({0.0f, 0.54f});
        _lid->SetOpacity(0.0f);
        lid->SetLocalScale2D({0.6f, 0.5f});
        Sequence(this)
            .AppendInterval(0.367f)
            .Append(ScaleTo(lid, glm::vec2{0.9f, 0.7f}, 0.1f).Ease(Ease::InOutSine))
            .Join(FadeTo(lid, 1.0f, 0.1f).Ease(Ease::InOutSine))
            .Append(ScaleTo(lid, glm::vec2{1.0f, 1.0f}, 0.1f).Ease(Ease::InOutSine));
        // The lid lands at 0.367 + 0.1 + 0.067 + 0.166 = 0.7 s, then rebounds to 0.05 and settles
        // at 1.0 s.
        Sequence(this)
            .AppendInterval(0.367f)
            .Append(MoveYTo(lid, 0.83f, 0.1f).Ease(Ease::InOutSine))
            .Append(MoveYTo(lid, 0.93f, 0.067f).Ease(Ease::InOutSine))
            .Append(MoveYTo(lid, 0.0f, 0.166f).Ease(Ease::InOutSine))
            .Append(MoveYTo(lid, 0.05f, 0.167f).Ease(Ease::InOutSine))
            .Append(MoveYTo(lid, 0.0f, 0.133f).Ease(Ease::InOutSine));
    }
    if (_body) {
        Handle<Object> body = _body;
        // The four scale steps and the pause also add up to 0.7 s, so the body's small bounce
        // begins as the lid lands and both come to rest together. Changing a duration in one
        // sequence means changing the other.
        Sequence(this)
            .Append(ScaleTo(body, 0.9f, 0.067f).Ease(Ease::InOutSine))
            .Append(ScaleTo(body, glm::vec2{1.0f, 0.8f}, 0.067f).Ease(Ease::InOutSine))
            .Append(ScaleTo(body, 1.08f, 0.1f).Ease(Ease::InOutSine))
            .Append(ScaleTo(body, 1.0f, 0.133f).Ease(Ease::InOutSine))
            .AppendInterval(0.333f)
            .Append(MoveYTo(body, 0.03f, 0.167f).Ease(Ease::InOutSine))
            .Append(MoveYTo(body, 0.0f, 0.133f).Ease(Ease::InOutSine));
    }
    GetWorld().Timers().After(
        this, 0.06f,
        [this] {
            if (_shine) {
                KillTweens(_shine.Get());
                _shine->SetActive(false);
            }
            UpdateCount(true);
            UpdateItemSprite();
        },
        Clock::Real);
}

// The landing effect is optional; number, picture and storage sync are brought up to date even
// when none could be spawned.
void StorageItemNode::PlayCollectAnimation() {
    if (Container()) {
        if (AnimationNode* effect = SpawnMergeEffect(AnimationType::StorageItemLand)) {
            effect->GetObject().SetParent(Container(), false);
            effect->GetObject().SetLocalPosition2D({0.0f, 0.0f});
            effect->GetObject().SetActive(true);
            effect->PlaySpineAnimation("Land", "", false, true);
        }
    }
    UpdateCount(true);
    UpdateItemSprite();
    if (StorageItemData* storage = Storage()) {
        storage->SyncStorageItem();
    }
}

void StorageItemNode::DidSpawnItem() {
    StorageItemData* storage = Storage();
    if (!storage || !_host) {
        return;
    }
    // The spawn is recorded before CanSpawn is asked, so the choice between closing and refreshing
    // rests on what remains.
    storage->DidSpawnItem(*_host);
    if (!storage->CanSpawn(*_host)) {
        PlayCloseAnimation();
    } else {
        UpdateItemSprite();
        UpdateCount(true);
    }
}

void StorageItemNode::Click() {
    FindParts();
    // A quick second tap replaces the press still running, so two sequences do not pull at the
    // same scales.
    _clickSequence.Kill();
    SequenceBuilder s = Sequence(this);
    CurvePtr show = MergeNodeShow();
    if (_body) {
        s.Append(ScaleTo(_body, 0.8f, 0.1f));
    }
    if (_lid) {
        // Join ties the lid to the body's step before it, so both shrink for 0.1 s and then grow
        // for 0.6 s as one.
        s.Join(ScaleTo(&_lid->GetObject(), 0.8f, 0.1f));
    }
    if (_body) {
        auto grow = ScaleTo(_body, 1.0f, 0.6f);
        s.Append(show ? grow.Ease(show) : grow.Ease(Ease::OutBack));
    }
    if (_lid) {
        auto grow = ScaleTo(&_lid->GetObject(), 1.0f, 0.6f);
        s.Join(show ? grow.Ease(show) : grow.Ease(Ease::OutBack));
    }
    _clickSequence = s;
}

}  // namespace lb::merge
