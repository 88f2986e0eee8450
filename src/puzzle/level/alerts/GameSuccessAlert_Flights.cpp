// The success popup's show and dismissal: the rewards come up one after another, and a tap flies each of them
// into its counter on the top strip, on real time so that a level frozen by a bonus skip still plays them.

#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/views/CurrencyPanels.h"
#include "economy/views/TulipPanel.h"
#include "engine/scene/Object.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/animation/CollectAnimation.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/BaseUIPanel.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

constexpr float kPopSeconds = 0.3f;
// With the longest wait of the show, the hint's 0.7 s, this fade is over at 0.95 s, well inside
// the 1.6 s during which a tap is held back.
constexpr float kFadeSeconds = 0.25f;
constexpr float kRewardLeaveSeconds = 0.2f;
// These paths end at the icon inside each row, not at the row, so a flight starts on the picture
// it seems to lift off.
constexpr const char* kStarRow = "Container/Bonus/BonusStar/Icon";
constexpr const char* kTulipRow = "Container/Bonus/BonusTulip/Icon";
constexpr const char* kCoinRow = "Container/Bonus/BonusCoin/Icon";
constexpr const char* kEnergyRowIcon = "Container/Bonus/BonusEnergy/Icon";

// The flights' path: a cubic curve that leans towards the target before it turns into it.
PathSegment FlightPath(glm::vec2 s, glm::vec2 t) {
    // The end point comes first, then the two control points. From (0, 0) to (100, 200) the
    // controls are (50, 60) and (70, 100): x runs ahead of y, which bends the path.
    return {
        t, {s.x + 0.5f * (t.x - s.x), s.y + 0.3f * (t.y - s.y)}, {s.x + 0.7f * (t.x - s.x), s.y + 0.5f * (t.y - s.y)}};
}

// A missing object counts as scale 1, which leaves a width multiplied or divided by it unchanged.
float WorldScaleX(const Object* object) {
    return object ? object->WorldScale().x : 1.0f;
}

}  // namespace

// Falls back to the popup's own position when the template lacks the path, so a flight has a start
// in either case.
glm::vec2 GameSuccessAlert::WorldOf(const char* path) const {
    Object* object = GetObject().Find(path);
    return object ? object->WorldPosition() : GetObject().WorldPosition();
}

// Grows a part from nothing to the scale it has when called. Parts that setup left inactive are
// skipped and keep their scale.
void GameSuccessAlert::PopIn(const char* path, float delay) {
    Object* object = GetObject().Find(path);
    if (!object || !object->ActiveSelf()) {
        return;
    }
    Handle<Object> h(object);
    // Read before the scale is zeroed, since this is the size the part returns to. A second call
    // while the first still runs would take a half-grown size as the rest.
    const glm::vec2 rest = glm::vec2(object->LocalScale());
    object->SetLocalScale2D(glm::vec2(0.0f));
    Sequence(this).AppendInterval(delay).Append(ScaleTo(h, rest, kPopSeconds).Ease(Ease::OutBack)).RealTime();
}

void GameSuccessAlert::PlayShowAnimation(AlertAnimation animation) {
    LevelAlert::PlayShowAnimation(animation);
    _readable = false;
    Timers().After(
        this, kReadSeconds, [this] { _readable = true; }, Clock::Real);
    if (BaseUIPanel* strip = _topUI.Get()) {
        strip->ShowUI(true, 0.0f);
    }
    if (AlertRole* role = _role.Get()) {
        role->ShowInAlert();
    }
    SoundManager::PlayEffect(SoundEffect::GameSuccess);
    PopIn("Container/Rays", 0.0f);
    // Only the picture of this win's main reward is popped; the dismissal later shrinks whichever
    // of the two is active.
    PopIn(IsTulipMainReward() ? "Container/RewardAnimationTulip" : "Container/RewardAnimation", 0.0f);
    PopIn("Container/TitlePlate", kTitleDelay);
    PopIn("Container/Bonus", kBonusDelay);
    if (_showVideoButton) {
        PopIn("Container/VideoButton", kBonusDelay);
    }
    // The tap line and the hint fade in: the tap line already breathes on its scale.
    for (auto [path, delay] :
         {std::pair{"Container/TapToContinue", kTapDelay}, std::pair{"Container/Info", kInfoDelay}}) {
        if (Object* text = GetObject().Find(path); text && text->ActiveSelf()) {
            Handle<Object> h(text);
            // The zero-length fade hides the text for the length of its delay; without it the text
            // would stand there and then have nothing to fade in from.
            FadeTo(h, 0.0f, 0.0f);
            Sequence(this).AppendInterval(delay).Append(FadeTo(h, 1.0f, kFadeSeconds)).RealTime();
        }
    }
}

void GameSuccessAlert::PlayDismissAnimation(AlertAnimation) {
    // Each record shows its reward from the moment its flight leaves; the counters count once they have landed.
    LandRewards();
    for (const char* path : {"Container/Rays", "Container/RewardAnimation", "Container/RewardAnimationTulip"}) {
        if (Object* reward = GetObject().Find(path); reward && reward->ActiveSelf()) {
            ScaleTo(Handle<Object>(reward), 0.0f, kRewardLeaveSeconds).Ease(Ease::InBack).RealTime();
        }
    }
    // The main reward's flight measures the picture on screen, so it has to be built in this same
    // call, before the shrink started above has made that picture smaller.
    CollectStarAction();
    CollectTulipAction();
    CollectCoinAction();
    CollectEnergyAction();
    Handle<Object> container(Container() ? &Container()->GetObject() : nullptr);
    // Has to come before the sequence below is built: a tween still running on the container would
    // fight the shrink and the fade.
    KillTweens(container.Get());
    Sequence(this)
        .AppendInterval(kHideAt)
        .Then([this] {
            DismissShadowLayer();
            if (AlertRole* role = _role.Get()) {
                role->DismissInAlert();
            }
        })
        .Append(ScaleTo(container, AlertContainerScale() * 0.5f, DismissActionDuration).Ease(Ease::InQuad))
        .Join(FadeTo(container, 0.0f, DismissActionDuration))
        .RealTime();
    // Runs beside the hiding sequence and sets the end of the popup. Each interval is the gap
    // between two marks counted from the tap: 0.5 s to the count, 0.5 s more to the strip leaving
    // at 1.0 s, 0.3 s more to the dismissal at 1.3 s.
    Sequence(this)
        .AppendInterval(kCountAt)
        .Then([this] {
            if (CoinPanel* coins = _coinPanel.Get()) {
                coins->UpdatedCoins();
            }
            if (StarPanel* stars = _starPanel.Get()) {
                stars->UpdatedStars();
            }
            // The same condition lets the tulips fly in CollectTulipAction, so the counter moves
            // only for a win whose tulips were sent.
            if (TulipPanel* tulips = _tulipPanel.Get(); tulips && IsFirstTryCollect()) {
                tulips->UpdatedTulips();
            }
        })
        .AppendInterval(kStripOutAt - kCountAt)
        .Then([this] {
            if (BaseUIPanel* strip = _topUI.Get()) {
                strip->HiddenUI(true, 0.0f);
            }
        })
        .AppendInterval(kDismissAt - kStripOutAt)
        .Then([this] { AlertDidDismiss(); })
        .RealTime();
}

// Without a star panel there is no target to fly to. The two variants below rely on this check and
// use the panel directly.
int GameSuccessAlert::CollectStarAction() {
    if (!_starPanel) {
        return 0;
    }
    return IsTulipMainReward() ? CollectStarAsSubTarget() : CollectStarAsMainTarget();
}

// Keeps the default landing sound of None and the default curve, so the main reward lands
// silently, unlike the rows' rewards.
GameSuccessAlert::Flight GameSuccessAlert::MainTargetFlight(AnimationType kind, const char* reward, glm::vec2 to,
                                                            float endScale) const {
    Object* shown = GetObject().Find(reward);
    Flight flight;
    flight.kind = kind;
    flight.from = WorldOf(reward);
    flight.to = to;
    // It leaves at the size of the reward it replaces.
    flight.matchSize = shown ? shown->Size().x * WorldScaleX(shown) / WorldScaleX(&GetObject()) : 0.0f;
    // These scales are factors on the matched width, not final scales: Fly multiplies both by the
    // ratio of matchSize to the icon's own width.
    flight.startScale = FlightScale();
    flight.endScale = endScale * FlightScale();
    flight.scaleEase = Ease::OutQuad;
    return flight;
}

GameSuccessAlert::Flight GameSuccessAlert::SubTargetFlight(AnimationType kind, const char* row, glm::vec2 to) const {
    Flight flight;
    flight.kind = kind;
    flight.from = WorldOf(row);
    flight.to = to;
    flight.delay = kSubTargetShowDelay;
    // The row sits in the scaled container, so the start follows the container's scale; the strip
    // does not, so the end leaves that factor out.
    flight.startScale = FlightScale() * kSubTargetStartScale * AlertContainerScale();
    flight.endScale = FlightScale();
    flight.onCurve = false;
    flight.hiddenUntilStart = true;
    flight.landing = SoundEffect::Coins;
    return flight;
}

int GameSuccessAlert::CollectStarAsMainTarget() {
    return Fly(MainTargetFlight(AnimationType::CollectStar, "Container/RewardAnimation", _starPanel->GetIconPosition(),
                                kMainStarEndScale))
               ? 1
               : 0;
}

int GameSuccessAlert::CollectStarAsSubTarget() {
    return Fly(SubTargetFlight(AnimationType::CollectStar2, kStarRow, _starPanel->GetIconPosition())) ? 1 : 0;
}

int GameSuccessAlert::CollectTulipAction() {
    if (!_tulipPanel || !IsFirstTryCollect()) {
        return 0;
    }
    return IsTulipMainReward() ? CollectTulipAsMainTarget() : CollectTulipAsSubTarget();
}

int GameSuccessAlert::CollectTulipAsMainTarget() {
    Flight flight = MainTargetFlight(AnimationType::CollectTulip, "Container/RewardAnimationTulip",
                                     _tulipPanel->GetIconPosition(), kMainTulipEndScale);
    // The count belongs to the node and not to the icon, so the node as a whole has to scale for
    // both to start at the reward's size.
    flight.scaleNode = true;
    CollectAnimation* flying = Fly(flight);
    // Done after Fly, which calls the plain Reload on the node it spawns; the count is set on top
    // of that.
    if (auto* tulip = dynamic_cast<CollectAnimationTulip*>(flying)) {
        const auto& tulips = _gameData->TulipReward();
        tulip->Reload(tulips ? tulips->Count() : _gameData->GetLevelTulips());
        tulip->Dismiss();  // its count fades at once; the flower alone flies on
    }
    return flying ? 1 : 0;
}

int GameSuccessAlert::CollectTulipAsSubTarget() {
    return Fly(SubTargetFlight(AnimationType::CollectTulip2, kTulipRow, _tulipPanel->GetIconPosition())) ? 1 : 0;
}

int GameSuccessAlert::CollectCoinAction() {
    if (!_coinPanel) {
        return 0;
    }
    SoundManager::PlayEffect(SoundEffect::CoinsFly);
    int sent = 0;
    for (int i = 0; i < kFlyingCoins; ++i) {
        Flight flight = SubTargetFlight(AnimationType::CollectCoin, kCoinRow, _coinPanel->GetIconPosition());
        // Replaces the row's common delay with 0, 0.05, 0.10, 0.15 and 0.20 s. The last coin lands
        // at 0.70 s, after the counter has begun to count at 0.5 s.
        flight.delay = static_cast<float>(i) * kCoinStagger;
        flight.onCurve = true;
        sent += Fly(flight) ? 1 : 0;
    }
    return sent;
}

int GameSuccessAlert::CollectEnergyAction() {
    Object* row = GetObject().Find(kEnergyRow);
    Object* panel = GetObject().Find(kEnergyPanel);
    Object* icon = panel ? panel->Find("Icon") : nullptr;
    // Leaving here also skips the sounds and OnEnergyLanded, so a hidden row or a missing counter
    // icon raises no amount.
    if (_energyReward <= 0 || !row || !row->ActiveInHierarchy() || !icon) {
        return 0;
    }
    SoundManager::PlayEffect(SoundEffect::MergeNormalCollectEnergy);
    int sent = 0;
    for (int i = 0; i < kFlyingEnergy; ++i) {
        Flight flight;
        flight.kind = AnimationType::CollectEnergy;
        flight.from = WorldOf(kEnergyRowIcon);
        flight.to = icon->WorldPosition();
        flight.delay = static_cast<float>(i) * kCoinStagger;
        flight.startScale = kEnergyIconScale * AlertContainerScale();
        flight.hiddenUntilStart = true;
        flight.linear = true;
        // The target's width in the popup's own units. A 60 wide icon at world scale 1 under a
        // popup at 0.5 gives 120, and a flying icon 80 wide then ends at scale 1.5. The floor
        // keeps a popup scaled to zero from dividing by zero.
        flight.targetWidth = icon->Size().x * WorldScaleX(icon) / std::max(WorldScaleX(&GetObject()), 1e-3f);
        sent += Fly(flight) ? 1 : 0;
    }
    // Copied now, so the event carries the amount as it was when the flight left. The event is
    // raised once for the group at 0.5 s, as the first icon arrives, however many icons were sent.
    const int amount = _energyReward;
    Sequence(this)
        .AppendInterval(kEnergyLandSoundAt)
        .Then([] { SoundManager::PlayEffect(SoundEffect::MergeTreasureCollectEnergy); })
        .AppendInterval(kFlightSeconds - kEnergyLandSoundAt)
        .Then([this, amount] { OnEnergyLanded.Raise(amount); })
        .RealTime();
    return sent;
}

// Takes a node from the pool, sends it along the path on real time and gives it back after
// landing. Returns null when no usable node can be had, which the callers count as nothing sent.
CollectAnimation* GameSuccessAlert::Fly(const Flight& f) {
    AnimationPools* pools = AnimationPools::Instance();
    AnimationNode* node = pools ? pools->Spawn(f.kind) : nullptr;
    auto* collect = node ? node->GetObject().Get<CollectAnimation>() : nullptr;
    if (!collect) {
        if (node) {
            pools->Recycle(node);
        }
        return nullptr;
    }
    Object& object = node->GetObject();
    // Parented to the popup and not to its container, so the container's shrink and fade do not
    // take the flying icons along.
    object.SetParent(&GetObject(), false);
    // A pooled node may still carry the scale of an earlier flight that scaled the whole node.
    object.SetLocalScale2D(glm::vec2(1.0f));
    object.SetWorldPosition(f.from);
    collect->Reload();
    Handle<Object> flying(&object);
    Handle<CollectAnimation> handle(collect);
    Handle<Object> scaled(f.scaleNode ? &object : (collect->Icon() ? &collect->Icon()->GetObject() : nullptr));
    const float iconSize = collect->Icon() ? collect->Icon()->GetObject().Size().x : 0.0f;
    // A reward drawn 320 wide and an icon 160 wide give 2, so a flight starting at factor 1 and
    // ending at 0.25 goes from scale 2 to 0.5. Without a width to match, the factors apply to the
    // icon's own size.
    const float base = f.matchSize > 0.0f && iconSize > 0.0f ? f.matchSize / iconSize : 1.0f;
    // A flight that ends at its target's size grows or shrinks to the target icon's width.
    const float endScale = f.targetWidth > 0.0f && iconSize > 0.0f ? f.targetWidth / iconSize : f.endScale * base;
    if (scaled) {
        scaled->SetLocalScale2D(glm::vec2(f.startScale * base));
    }
    object.SetActive(!f.hiddenUntilStart);
    TweenBuilder path = PathTo(flying, {FlightPath(f.from, f.to)}, kFlightSeconds, true);
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    // Tested first so that a straight pace wins over onCurve, which is true by default. The pool's
    // curve is used when there is one, else a built-in ease.
    if (f.linear) {
        path.Ease(Ease::Linear);
    } else if (CurvePtr curve = curves ? curves->CollectRewardCurve : nullptr; curve && f.onCurve) {
        path.Ease(curve);
    } else {
        path.Ease(f.onCurve ? Ease::InOutSine : Ease::OutCubic);
    }
    const SoundEffect landing = f.landing;
    auto sequence = Sequence(this)
                        .AppendInterval(f.delay)
                        .Then([flying] {
                            if (flying) {
                                flying->SetActive(true);
                            }
                        })
                        .Append(path);
    if (scaled) {
        sequence.Join(ScaleTo(scaled, endScale, kFlightSeconds).Ease(f.scaleEase));
    }
    sequence
        .Then([handle, landing] {
            if (landing != SoundEffect::None) {
                SoundManager::PlayEffect(landing, false, true);
            }
            if (CollectAnimation* c = handle.Get()) {
                c->StopParticle();
                if (VTImage* icon = c->Icon()) {
                    icon->SetActive(false);
                }
                // The tulip draws its flower through a separate animation object, which hiding the
                // icon would leave on screen.
                if (auto* tulip = dynamic_cast<CollectAnimationTulip*>(c); tulip && tulip->Animation()) {
                    tulip->Animation()->GetObject().SetActive(false);
                }
            }
        })
        .AppendInterval(kLandLinger)
        .Then([flying] {
            // Looked up again because the node or the pools may be gone by now. The last coin is
            // returned at 0.2 + 0.5 + 0.15 = 0.85 s, before the dismissal at 1.3 s.
            AnimationPools* p = AnimationPools::Instance();
            AnimationNode* n = flying ? flying->Get<AnimationNode>() : nullptr;
            if (p && n) {
                p->Recycle(n);
            }
        })
        .RealTime();
    return collect;
}

}  // namespace lb
