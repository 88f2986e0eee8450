/*
 * Turns touches into spraying time for a set of fires and ends the game once none is burning. Init
 * gathers the fires, hangs the room's extinguisher in a holder and flies it to the middle; input
 * opens when that flight lands. From then on each accepted touch event moves the holder and the
 * smoke, then passes through UpdateFireAreaCount, which credits the time since the previous event
 * to the fire that was under the finger then. A fire with enough time asks the room to change
 * through OnFireAreaOff and hides itself, and the last one schedules EndGame after the seconds the
 * room answered. A skip takes a shorter way, reporting the burning fires directly and ending at
 * once.
 */
#include "rooms/minigame/BrokenRoomOffFireSet.h"

#include <algorithm>

#include "engine/input/HitShape.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/sound/SoundManager.h"
#include "framework/tips/TextTips.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {
constexpr const char* kSteamTemplate = "BrokenRoom/OutFire/Steam.prefab";
constexpr float kSteamSeconds = 1.5f;
// Margins kept free at the window's edges; Init multiplies them by the fit scale before taking
// them off the half width and half height.
constexpr float kBorderLeft = 80.0f;
constexpr float kBorderRight = 100.0f;
constexpr float kBorderUp = 130.0f;
constexpr float kBorderDown = 80.0f;
// Where the hose ends on the turned extinguisher, from the skeleton's origin.
constexpr glm::vec2 kNozzle{-45.0f, 130.0f};
}  // namespace

// A fire.

float FireArea::CheckTimeCount(float seconds, const std::function<float(int)>& onFireAreaOff) {
    // The time adds up over separate sprays and is not reset. Fire 1 needs 0.4 seconds: a first
    // 0.25 leaves it burning, a second 0.25 makes 0.5 and puts it out. A number outside 1 to 3 has
    // no entry in the table, so such a fire keeps burning under the spray.
    _timeCount += seconds;
    const int index = _fireAreaCount - 1;
    if (index < 0 || index >= static_cast<int>(kFireAreaTimes.size()) ||
        _timeCount < kFireAreaTimes[static_cast<std::size_t>(index)]) {
        return 0.0f;
    }
    // The room is asked first, because its answer is the wait that the last fire imposes on the
    // end of the game. Without a handler the wait is 0.
    const float wait = onFireAreaOff ? onFireAreaOff(_fireAreaCount) : 0.0f;
    SoundManager::PlayEffect(SoundEffect::ElementFireTruckExplode);
    // The steam is placed while the fire is still active, since it reads the spots from the fire's
    // own children.
    PuffSteam();
    GetObject().SetActive(false);
    return wait;
}

void FireArea::PuffSteam() {
    // The puffs hang on the fire's parent, not on the fire, so hiding the fire right afterwards
    // does not hide them.
    Object* parent = GetObject().Parent();
    if (!parent || !TemplateLoader::HasInstance()) {
        return;
    }
    // Each burning spot steams where it was; the puff outlives the fire, not the game.
    std::vector<HitShape*> spots;
    GetObject().GetAllInChildren(spots, false);
    for (HitShape* spot : spots) {
        Object* steam = TemplateLoader::Instance().Instantiate(kSteamTemplate, GetWorld(), parent);
        if (steam) {
            steam->SetWorldPosition(spot->GetObject().WorldPosition());
            steam->Destroy(kSteamSeconds);
        }
    }
}

bool FireArea::HitTest(glm::vec2 world) const {
    // A fire may burn in several places (a stove and the curtain above it), each with its own shape.
    std::vector<HitShape*> shapes;
    GetObject().GetAllInChildren(shapes, false);
    if (shapes.empty()) {
        return BrokenActivity::HitTest(GetObject(), world);
    }
    return std::any_of(shapes.begin(), shapes.end(),
                       [world](const HitShape* shape) { return BrokenActivity::HitTest(shape->GetObject(), world); });
}

void FireArea::Describe(ComponentFields<FireArea>& f) {
    f.Field("fireAreaCount", &FireArea::SetFireAreaCount);
}

// Registered during static initialisation, under the name that templates use for this component.
const ComponentRegistrar<FireArea> kFireArea("FireArea", &FireArea::Describe);

// The game.

void BrokenRoomOffFireSet::Describe(ComponentFields<BrokenRoomOffFireSet>& f) {
    BrokenActivity::DescribeFrame(f);
}

const ComponentRegistrar<BrokenRoomOffFireSet> kBrokenRoomOffFireSet("BrokenRoomOffFireSet",
                                                                     &BrokenRoomOffFireSet::Describe);

void BrokenRoomOffFireSet::Init(Object* extinguisher, float scale) {
    BrokenActivity::Init(scale);
    // The same 0.3 seconds as the closing fades in EndGame, so removal and fades are timed alike.
    RemoveAfterEnd(kEndFadeSeconds);
    const float f = _fitScale;
    Object* container = Container();
    if (container) {
        container->SetLocalScale2D(glm::vec2(f));
    }
    std::vector<FireArea*> fires;
    GetObject().GetAllInChildren(fires, true);
    _fireAreas.clear();
    for (FireArea* fire : fires) {
        _fireAreas.emplace_back(fire);
        // Fires move by the same offset that PlaceAt subtracts for the smoke. At a fit scale of 1,
        // a fire at (0, 0) moves to (100, -45), and a finger at that point of the game puts the
        // smoke at (0, 0).
        fire->GetObject().SetLocalPosition2D(fire->GetObject().LocalPosition2D() + kSmokeParticleAdjustment);
    }
    if (extinguisher) {
        // The room's item is held by its nozzle, turned to spray up and to the left, so that the spray
        // and not the extinguisher covers the point under the finger.
        Skeleton* skeleton = extinguisher->GetInChildren<Skeleton>(true);
        Object& art = skeleton ? skeleton->GetObject() : *extinguisher;
        const glm::vec2 artAt = GetObject().WorldToLocal(art.WorldPosition());
        // The art's scale measured in the game's own units; the floor of 1e-6 keeps a game scaled
        // to zero from dividing by zero.
        const float s = art.WorldScale().x / std::max(GetObject().WorldScale().x, 1e-6f);
        Object& holder = GetObject().AddChild("Extinguisher");
        holder.EnsureRect();
        // The holder's origin is put on the nozzle, so moving or growing the holder later works
        // around the nozzle and not around the middle of the art.
        holder.SetLocalPosition2D(artAt + kNozzle * s);
        holder.SetLocalScale2D(glm::vec2(s));
        extinguisher->SetParent(&holder, true);
        const glm::vec2 artInHolder = holder.WorldToLocal(art.WorldPosition());
        // Shifts the item until its art lies at exactly -kNozzle, that is (45, -130), inside the
        // holder. That leaves the nozzle on the holder's origin, whatever offset the art had
        // before.
        extinguisher->SetLocalPosition2D(extinguisher->LocalPosition2D() - kNozzle - artInHolder);
        if (skeleton) {
            skeleton->SetFlip(true, false);
        }
        _extinguisher = Handle<Object>(&holder);
        // Two handles for two objects: _extinguisher is the moving holder, _extinguisherItem the
        // room's own object inside it.
        _extinguisherItem = Handle<Object>(extinguisher);
        Handle<Object> handle(&holder);
        Sequence(this)
            .Append(ScaleTo(handle, f * kExtinguisherGrow, kFlyInSeconds).Ease(Ease::InOutSine))
            .Join(MoveWorldTo(handle, {0.0f, 0.0f}, kFlyInSeconds).Ease(Ease::InOutSine))
            .Then([this] {
                // A skip during the flight has ended the game: input stays off.
                if (!Ending()) {
                    _updateInput = true;
                }
            });
    }
    _activityType = lb::ActivityType::Scene;
    if (VTImage* shadow = _shadowLayer.Get()) {
        shadow->GetObject().SetActive(false);
    }
    const float w = VTDeviceUtil::GetFitWinWidth();
    const float h = VTDeviceUtil::DesignWinHeight;
    // The box is centred on the game's origin. With f = 1 and a window 1000 wide, the left border
    // is 80 - 500 = -420 and the right one 500 - 100 = 400. PlaceAt clamps with these values, so
    // each lower border must stay below its upper one.
    _leftBorder = kBorderLeft * f - w * 0.5f;
    _rightBorder = w * 0.5f - kBorderRight * f;
    _upBorder = h * 0.5f - kBorderUp * f;
    _downBorder = kBorderDown * f - h * 0.5f;
}

Skeleton* BrokenRoomOffFireSet::ExtinguisherSkeleton() const {
    Object* extinguisher = _extinguisher.Get();
    return extinguisher ? extinguisher->GetInChildren<Skeleton>(true) : nullptr;
}

Object* BrokenRoomOffFireSet::Smoke() const {
    AnimationNode* smoke = _smokeParticle.Get();
    return smoke ? &smoke->GetObject() : nullptr;
}

bool BrokenRoomOffFireSet::AllAreaClear() const {
    // A fire counts as out when its own object is inactive or its handle is dead; an empty list is
    // clear too. ActiveSelf is used, so hiding a parent does not pass for putting the fires out.
    return std::none_of(_fireAreas.begin(), _fireAreas.end(),
                        [](const Handle<FireArea>& fire) { return fire && fire->GetObject().ActiveSelf(); });
}

FireArea* BrokenRoomOffFireSet::HitFire(glm::vec2 world) const {
    // Only this game's own fires: a finished game elsewhere in the room is never hit.
    for (const Handle<FireArea>& handle : _fireAreas) {
        // Where fires overlap, the first in the list takes the spray; fires already out are
        // inactive and are passed over.
        FireArea* fire = handle.Get();
        if (fire && fire->GetObject().ActiveInHierarchy() && fire->HitTest(world)) {
            return fire;
        }
    }
    return nullptr;
}

// Spraying.

void BrokenRoomOffFireSet::PlaceAt(const Touch& touch) {
    // Both objects derive from the same finger point with their own offsets. For a finger at (0,
    // 0) the holder goes to (50, -105) and the smoke to (-100, 45), before both are clamped to the
    // same box. The fires are tested against the finger itself, not against these clamped places.
    const glm::vec2 p = GetObject().WorldToLocal(touch.world);
    if (Object* extinguisher = _extinguisher.Get()) {
        const glm::vec2 at = p - kExtinguisherAdjustment;
        extinguisher->SetLocalPosition2D(
            {std::clamp(at.x, _leftBorder, _rightBorder), std::clamp(at.y, _downBorder, _upBorder)});
    }
    if (Object* smoke = Smoke()) {
        const glm::vec2 at = p - kSmokeParticleAdjustment;
        smoke->SetLocalPosition2D(
            {std::clamp(at.x, _leftBorder, _rightBorder), std::clamp(at.y, _downBorder, _upBorder)});
    }
}

// Takes a smoke node from the pool; its position is left to PlaceAt, which has to run afterwards.
// With no pool or no free node the game goes on without smoke.
void BrokenRoomOffFireSet::SpawnSmokeParticle(glm::vec2) {
    AnimationPools* pools = AnimationPools::Instance();
    AnimationNode* smoke = pools ? pools->Spawn(AnimationType::ExtinguisherSmoke) : nullptr;
    if (!smoke) {
        return;
    }
    _smokeParticle = Handle<AnimationNode>(smoke);
    Object& object = smoke->GetObject();
    object.SetParent(&GetObject(), false);
    object.SetActive(true);
    object.SetLocalScale2D(glm::vec2(_fitScale));
    // ReleaseSmoke fades a node to 0 before recycling it, so a node that comes back has to be made
    // opaque again.
    object.GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    if (Object* extinguisher = _extinguisher.Get()) {
        object.SetSiblingIndex(extinguisher->SiblingIndex());
    }
}

void BrokenRoomOffFireSet::ReleaseSmoke() {
    AnimationNode* smoke = _smokeParticle.Get();
    // The handle is given up before the fade starts, so a touch during the fade gets a new node
    // and PlaceAt no longer moves the old one. The old node returns to the pool 0.4 seconds after
    // the release: 0.2 of delay and 0.2 of fade.
    _smokeParticle = {};
    if (!smoke) {
        return;
    }
    Handle<AnimationNode> handle(smoke);
    Sequence(&smoke->GetObject())
        .AppendInterval(kSmokeFadeDelay)
        .Append(FadeTo(Handle<Object>(&smoke->GetObject()), 0.0f, kSmokeFadeSeconds))
        .Then([handle] {
            // The node or the pool may be gone by the time the fade ends, so both are looked up
            // again.
            if (AnimationNode* s = handle.Get(); s && AnimationPools::Instance()) {
                AnimationPools::Instance()->Recycle(s);
            }
        });
}

bool BrokenRoomOffFireSet::OnTouchBegan(const Touch& touch) {
    // One finger sprays at a time; a second touch is refused until the first has ended or been
    // cancelled.
    if (_following) {
        return false;
    }
    if (Skeleton* skeleton = ExtinguisherSkeleton()) {
        // OnTouchEnded freezes the clip by setting its time scale to 0. If it is still the
        // shooting clip, restoring the speed continues from the frozen pose, where setting the
        // animation again would restart it.
        if (skeleton->CurrentClip() == kShootClip) {
            skeleton->SetTimeScale(1.0f);
        } else {
            skeleton->SetTimeScale(1.0f);
            skeleton->SetAnimation(kShootClip, true);
        }
    }
    if (AnimationNode* old = _smokeParticle.Get(); old && AnimationPools::Instance()) {
        AnimationPools::Instance()->Recycle(old);
        _smokeParticle = {};
    }
    // The smoke has to exist before PlaceAt, which moves whatever Smoke() returns.
    SpawnSmokeParticle(touch.world);
    PlaceAt(touch);
    SoundManager::PlayEffect(SoundEffect::ElementFireTruck);
    UpdateFireAreaCount(touch);
    _currentTouch = touch.id;
    _following = true;
    return true;
}

void BrokenRoomOffFireSet::OnTouchMoved(const Touch& touch) {
    if (!_following || touch.id != _currentTouch) {
        return;
    }
    PlaceAt(touch);
    UpdateFireAreaCount(touch);
}

void BrokenRoomOffFireSet::OnTouchEnded(const Touch& touch) {
    if (!_following || touch.id != _currentTouch) {
        return;
    }
    _following = false;
    _currentTouch = -1;
    ReleaseSmoke();
    if (Skeleton* skeleton = ExtinguisherSkeleton()) {
        skeleton->SetTimeScale(0.0f);
    }
    // The last stretch, from the latest move to the lift, is credited here; it may be the one that
    // puts the fire out.
    UpdateFireAreaCount(touch);
}

void BrokenRoomOffFireSet::OnTouchCancelled(const Touch& touch) {
    OnTouchEnded(touch);
}

float BrokenRoomOffFireSet::Charge(FireArea* area, float now) {
    if (!area || !area->GetObject().ActiveSelf()) {
        return 0.0f;
    }
    // A _currentTime of 0 marks that no fire was under the finger at the previous event, so
    // nothing is added.
    return area->CheckTimeCount(_currentTime > 0.0f ? now - _currentTime : 0.0f, OnFireAreaOff);
}

void BrokenRoomOffFireSet::UpdateFireAreaCount(const Touch& touch) {
    const auto now = static_cast<float>(GetWorld().Time().seconds);
    float wait = 0.0f;
    // Time goes to the fire from the previous event, not the one just hit. Touching fire 1 at 10.0
    // adds nothing; a move at 10.3 adds 0.3, and one at 10.5 brings it to 0.5, past 0.4, so it
    // goes out. Sliding from fire 1 to fire 2 credits fire 1 with the time up to the slide.
    if (FireArea* hit = HitFire(touch.world)) {
        wait = Charge(_currentFireArea.Get(), now);
        _currentTime = now;
        _currentFireArea = Handle<FireArea>(hit);
    } else {
        wait = Charge(_currentFireArea.Get(), now);
        _currentFireArea = {};
        _currentTime = 0.0f;
    }
    // _endGame keeps later touch events from scheduling a second end while the room's change is
    // still running.
    if (!_endGame && AllAreaClear()) {
        _endGame = true;
        _updateInput = false;
        GetWorld().Timers().After(this, wait, [this] { EndGame(true); });
    }
}

// End.

void BrokenRoomOffFireSet::EndGame(bool notSkip) {
    // The timer set after the last fire and a skip both lead here; MarkEnding decides whether the
    // closing steps run.
    if (!MarkEnding()) {
        return;
    }
    EndFrame(notSkip);
    if (Object* extinguisher = _extinguisher.Get()) {
        KillTweens(extinguisher);
        Handle<Object> handle(extinguisher);
        Sequence(extinguisher).Append(ScaleTo(handle, 0.0f, kEndFadeSeconds).Ease(Ease::InOutSine)).Then([handle] {
            if (Object* e = handle.Get()) {
                e->Destroy();
            }
        });
    }
    // Smoke already let go by ReleaseSmoke is no longer in this handle, so this concerns the smoke
    // of a finger that is still down.
    if (AnimationNode* smoke = _smokeParticle.Get()) {
        _smokeParticle = {};
        Handle<Object> handle(&smoke->GetObject());
        Sequence(&smoke->GetObject())
            .Append(FadeTo(handle, 0.0f, kEndFadeSeconds).Ease(Ease::InOutSine))
            .Then([handle] {
                if (Object* s = handle.Get()) {
                    s->Destroy();
                }
            });
    }
}

void BrokenRoomOffFireSet::SkipButtonAction() {
    if (Ending()) {
        return;
    }
    BrokenActivity::SkipButtonAction();
    // Put out as spraying would: the room changes and the flames go.
    for (const Handle<FireArea>& fire : _fireAreas) {
        if (fire && fire->GetObject().ActiveSelf()) {
            // The answered change time is ignored, as a skip does not wait for the room.
            // CheckTimeCount is bypassed, so no steam and no burst sound come from here.
            if (OnFireAreaOff) {
                OnFireAreaOff(fire->FireAreaCount());
            }
            fire->GetObject().SetActive(false);
        }
    }
    EndGame(false);
}

}  // namespace lb
