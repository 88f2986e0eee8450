/*
 * Builds the challenge map from its template and keeps its points, balls, gift boxes and flower in
 * step with the current user's challenge record. Init fills maps of handles keyed by level or box
 * number, and the later methods look nodes up there and test the handles, because a node may be
 * absent or already destroyed. The record holds two levels, the one reached and the one shown;
 * CheckCollectFlower animates the step between them and then raises OnCollectFlowerActionDone.
 * Taps go two ways: a ball raises OnClickCurrentLevelPoint, while a gift box opens or closes the
 * one shared preview bubble, which Update also closes on a touch elsewhere.
 */
#include "events/challenges/magic/lobby/MCChallengeLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/views/RewardViews.h"
#include "engine/core/Diagnostics.h"
#include "engine/input/Input.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

using events::MagicChallengeCfg;
using events::MCLevelStatus;

// Both fades are shorter than the scalings they run beside, so the bubble is opaque before it has
// finished growing and already invisible (0.15 s) before it has finished shrinking (0.25 s).
constexpr float kPreviewGrowSeconds = 0.3f;
constexpr float kPreviewFadeInSeconds = 0.2f;
constexpr float kPreviewFadeOutSeconds = 0.15f;
constexpr float kPreviewShrinkSeconds = 0.25f;

// Gives null when there is no data manager or no current user. Init stores the result once, so the
// layer keeps working on the record found at that moment.
events::MagicChallengeData* CurrentRecord() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->MagicChallengeData() : nullptr;
}

// A null parent, a missing child and a child without the component all end in null, so callers
// need a single test.
template <class T>
T* FindIn(Object* parent, std::string_view path) {
    Object* child = parent ? parent->Find(path) : nullptr;
    return child ? child->Get<T>() : nullptr;
}

// Where reward i of n stands in a preview bubble, `step` apart; more than four keep the template's place.
bool PreviewX(int i, int n, float step, float& x) {
    // Each case centres the row on 0 by taking (n - 1) / 2 from the index. With a step of 120,
    // three rewards stand at -120, 0 and 120, and four at -180, -60, 60 and 180. In the default
    // case x is left untouched.
    switch (n) {
        case 1:
            x = 0.0f;
            return true;
        case 2:
            x = (static_cast<float>(i) - 0.5f) * step;
            return true;
        case 3:
            x = (static_cast<float>(i) - 1.0f) * step;
            return true;
        case 4:
            x = (static_cast<float>(i) - 1.5f) * step;
            return true;
        default:
            return false;
    }
}

}  // namespace

// Level points.

void MCLevelPoint::Find() {
    // The lookup runs once per point, even if some children were not found; those handles stay
    // empty and Reload passes over them.
    if (_found) {
        return;
    }
    _found = true;
    Object& self = GetObject();
    _passBg = Handle<Object>(self.Find("Tag/PassBg"));
    _unpassBg = Handle<Object>(self.Find("Tag/UnpassBg"));
    _passLevelLabel = Handle<VTText>(FindIn<VTText>(&self, "Tag/PassLabel"));
    _unpassLevelLabel = Handle<VTText>(FindIn<VTText>(&self, "Tag/UnpassLabel"));
}

// A point has two looks, passed and not passed, so Current and Locked appear the same here; the
// crystal ball above the point tells them apart.
void MCLevelPoint::Reload(int levelID, MCLevelStatus levelStatus) {
    Find();
    _levelID = levelID;
    _levelStatus = levelStatus;
    const bool passed = levelStatus == MCLevelStatus::Passed;
    if (_passBg) {
        _passBg->SetActive(passed);
    }
    if (_unpassBg) {
        _unpassBg->SetActive(!passed);
    }
    if (_passLevelLabel) {
        _passLevelLabel->GetObject().SetActive(passed);
    }
    if (_unpassLevelLabel) {
        _unpassLevelLabel->GetObject().SetActive(!passed);
    }
    // The number goes to the visible label alone. The hidden one may hold no text, which does no
    // harm because a change of status comes through here again.
    if (VTText* label = passed ? _passLevelLabel.Get() : _unpassLevelLabel.Get()) {
        label->SetTextString(std::to_string(levelID));
    }
}

// Crystal balls.

MCCrystalBall* MCCrystalBall::Create(World& world, Object* parent, int levelID, MCLevelStatus status) {
    return BuildFromTemplate<MCCrystalBall>(world, parent, kAddress, {MCChallengeLayer::kAtlas},
                                            [&](MCCrystalBall& ball) {
                                                // The skeleton has to be found before Reload, which
                                                // picks the idle animation through this handle.
                                                if (Object* animation = ball.GetObject().Find("Animation")) {
                                                    ball._animation = Handle<Skeleton>(animation->Get<Skeleton>());
                                                }
                                                ball.Reload(levelID, status);
                                            });
}

void MCCrystalBall::Reload(int levelID, MCLevelStatus status) {
    _levelID = levelID;
    _levelStatus = status;
    ReloadAnimation();
}

// Applies the status to the node. After Passed the ball is destroyed, so a caller must not go on
// using it and should drop its map entry, as ResetProgress does.
void MCCrystalBall::ReloadAnimation() {
    switch (_levelStatus) {
        case MCLevelStatus::Passed:
            GetObject().Destroy();
            return;
        case MCLevelStatus::Current:
            if (Skeleton* animation = _animation.Get()) {
                animation->SetAnimation("Idle_2", true);
            }
            // Every ball gets the same click handler in CreatCrystalball; enabling the button for
            // the current level and disabling it for locked ones is what separates them.
            SetEnabled(true);
            return;
        case MCLevelStatus::Locked:
            if (Skeleton* animation = _animation.Get()) {
                animation->SetAnimation("Idle_1", false);
            }
            SetEnabled(false);
            return;
    }
}

void MCCrystalBall::PlayCollectAnimation() {
    if (Skeleton* animation = _animation.Get()) {
        animation->SetAnimation("Collect", false);
    }
}

// Gift boxes.

MCGiftBox* MCGiftBox::Create(World& world, Object* parent, int boxID) {
    return BuildFromTemplate<MCGiftBox>(world, parent, kAddress, {MCChallengeLayer::kAtlas},
                                        [&](MCGiftBox& box) { box.Init(boxID); });
}

void MCGiftBox::Init(int boxID) {
    _boxID = boxID;
    if (auto* box = FindIn<VTImage>(&GetObject(), "Box")) {
        box->SetAtlasName(fmt::format("MCLayer-GiftBox_{}", boxID));
    }
    if (Object* line = GetObject().Find("Line")) {
        // The line is shown for boxes 1 and 2 and hidden for box 3, the last.
        line->SetActive(boxID != MagicChallengeCfg::MaxRewardCount);
    }
}

// The map.

MCChallengeLayer* MCChallengeLayer::Create(World& world, Object* parent) {
    MCChallengeLayer* layer = BuildFromTemplate<MCChallengeLayer>(world, parent, kAddress, {kAtlas});
    // The layer is returned even when Init stops early for want of a container or a record; it
    // then has no balls or boxes.
    if (layer) {
        layer->GetObject().SetName("MCChallengeLayer");
        layer->Init();
    }
    return layer;
}

void MCChallengeLayer::Init() {
    _magicChallengeData = CurrentRecord();
    Object& self = GetObject();
    _container = Handle<Object>(self.Find("Container"));
    Object* container = _container.Get();
    if (!container) {
        Diagnostics::Report(ProblemKind::BadContent, self.Path(), "the challenge map has no container");
        return;
    }
    // The pictures are loaded ahead of the record test, so a map without a record still has its
    // background.
    if (auto* bg = FindIn<VTRawImageWebp>(container, "Bg")) {
        bg->ReloadWebpTexture(kBgPicture);
    }
    if (auto* top = FindIn<VTRawImageWebp>(container, "TopBg")) {
        top->ReloadWebpTexture(kTopBgPicture);
    }
    if (!_magicChallengeData) {
        return;
    }
    if (!_flower) {
        _flower = Handle<Skeleton>(FindIn<Skeleton>(container, "Flower"));
    }
    if (!_levelCrystalballs) {
        _levelCrystalballs = Handle<Object>(container->Find("LevelCrystalballs"));
    }
    const int shown = _magicChallengeData->CurrentDisplayLevelID();
    if (Skeleton* flower = _flower.Get()) {
        // The idle number is the count of levels shown as passed: shown level 1 gives Idle_0, 4
        // gives Idle_3 and 9, past the last level, gives Idle_8. The clamp turns a shown level of
        // 0 into Idle_0 too.
        flower->SetAnimation(fmt::format("Idle_{}", std::clamp(shown - 1, 0, MagicChallengeCfg::MaxLevelCount)), false);
    }
    for (int level = 1; level <= MagicChallengeCfg::MaxLevelCount; ++level) {
        const MCLevelStatus status = _magicChallengeData->GetLevelStatus(level);
        if (auto* point = FindIn<MCLevelPoint>(container, fmt::format("LevelPoints/MCLevelPoint_{}", level))) {
            point->Reload(level, status);
            // The point must be in the map before CreatCrystalball runs, which takes the ball's
            // place from it.
            _levelPoints[level] = Handle<MCLevelPoint>(point);
        }
        // Levels below the shown one get no ball. With level 4 shown, balls are made for 4 to 8;
        // with 9 shown, none are.
        if (level >= shown) {
            CreatCrystalball(level, status);
        }
    }
    for (int box = 1; box <= MagicChallengeCfg::MaxRewardCount; ++box) {
        if (!_magicChallengeData->CanClaimReward(box)) {
            continue;
        }
        if (MCGiftBox* gift = MCGiftBox::Create(GetWorld(), container, box)) {
            gift->SetPosition2D(kGiftBoxPositions[box - 1]);
            // The box number is captured by value, because the loop variable is gone by the time
            // of the tap.
            gift->OnClickedEvent.Add(this, [this, box] { ShowPreviewReward(box); });
            _giftBoxes[box] = Handle<MCGiftBox>(gift);
        }
    }
    // The order of these two moves matters: TopBg goes behind the newly added boxes in the sibling
    // list, and the preview then goes after TopBg to end up last.
    if (Object* top = container->Find("TopBg")) {
        top->SetAsLastSibling();
    }
    if (Object* preview = container->Find("PreviewReward")) {
        preview->SetAsLastSibling();
    }
}

void MCChallengeLayer::OnDestroy() {
    VTNode::OnDestroy();
}

void MCChallengeLayer::CreatCrystalball(int levelID, MCLevelStatus status) {
    Object* parent = _levelCrystalballs.Get();
    auto point = _levelPoints.find(levelID);
    // Without a parent or a point there is no place for the ball, so none is made and the map gets
    // no entry.
    if (!parent || point == _levelPoints.end() || !point->second) {
        return;
    }
    MCCrystalBall* ball = MCCrystalBall::Create(GetWorld(), parent, levelID, status);
    if (!ball) {
        return;
    }
    const float rise = status == MCLevelStatus::Current ? kCurrentBallRise : kLockedBallRise;
    // Ball and point have different parents, so the place is carried over in world space; the rise
    // of 130 or 110 is then added in the ball's own parent space.
    ball->GetObject().SetWorldPosition(point->second->GetObject().WorldPosition());
    ball->SetPosition2D(ball->Position2D() + glm::vec2(0.0f, rise));
    ball->OnClickedEvent.Add(this, [this] { LevelPointAction(MainButtonTag::MagicChallengePlay); });
    _crystalballs[levelID] = Handle<MCCrystalBall>(ball);
}

// Example: with level 3 shown and 4 reached, point 3 turns passed, ball 3 flies, the flower plays
// Collect_3, and point and ball 4 become current. Equal levels mean nothing to animate, and false
// is returned.
bool MCChallengeLayer::CheckCollectFlower() {
    if (!_magicChallengeData) {
        return false;
    }
    const int shown = _magicChallengeData->CurrentDisplayLevelID();
    const int current = _magicChallengeData->CurrentLevelID();
    if (shown == current) {
        return false;
    }
    if (auto point = _levelPoints.find(shown); point != _levelPoints.end() && point->second) {
        point->second->Reload(shown, MCLevelStatus::Passed);
    }
    Handle<MCCrystalBall> ball;
    if (auto found = _crystalballs.find(shown); found != _crystalballs.end()) {
        ball = found->second;
        // Out of the map, the flying ball is no longer touched by EnableUI, DisableUI or
        // ResetProgress; the local handle carries it through the sequence.
        _crystalballs.erase(found);
    }
    Handle<MCLevelPoint> nextPoint;
    Handle<MCCrystalBall> nextBall;
    // After the last level there is no next point or ball. Both handles stay empty, and the step
    // below grows the flower alone.
    if (current <= MagicChallengeCfg::MaxLevelCount) {
        if (auto p = _levelPoints.find(current); p != _levelPoints.end()) {
            nextPoint = p->second;
        }
        if (auto b = _crystalballs.find(current); b != _crystalballs.end()) {
            nextBall = b->second;
        }
    }
    // The shown level is moved up before the animation starts, so a second call during the flight
    // finds the levels equal and starts nothing. Both old values are already in locals.
    _magicChallengeData->SynLevel();
    // Runs later from the sequence, after this method has returned, so the levels and handles are
    // captured by value and the handles tested again at that time.
    auto grow = [this, shown, nextPoint, nextBall, current] {
        if (Skeleton* flower = _flower.Get()) {
            flower->SetAnimation(fmt::format("Collect_{}", std::clamp(shown, 1, MagicChallengeCfg::MaxLevelCount)),
                                 false);
        }
        if (nextPoint) {
            nextPoint->Reload(current, MCLevelStatus::Current);
        }
        if (nextBall) {
            nextBall->Reload(current, MCLevelStatus::Current);
        }
    };
    MCCrystalBall* flying = ball.Get();
    Skeleton* flower = _flower.Get();
    if (!flying || !flower) {
        // Nothing to fly: the flower still grows and the chain goes on after the same wait.
        Sequence(this)
            .AppendInterval(kFlyDelay + kFlySeconds)
            .Then(grow)
            .AppendInterval(kGrowSeconds)
            .Then([this] { OnCollectFlowerActionDone.Raise(); })
            .RealTime();
        return true;
    }
    // The ball becomes a child of the layer first, so that its position and the flower's,
    // converted below, are in the same space.
    flying->GetObject().SetParent(&GetObject(), true);
    flying->SetEnabled(false);
    const glm::vec2 a = flying->Position2D();
    const glm::vec2 f = GetObject().WorldToLocal(flower->GetObject().WorldPosition());
    // One segment ending at the flower, bent by its two control points. A ball below the flower,
    // say from (-200, 0) to (0, 400), gets controls (-200, 300) and (-100, 400): it rises first
    // and then swings across. A ball level with or above the flower goes sideways first and then
    // drops.
    PathSegment path{f, {}, {}};
    if (a.y < f.y) {
        path.control1 = {a.x, (a.y + f.y) * 0.75f};
        path.control2 = {(a.x + f.x) * 0.5f, f.y};
    } else {
        path.control1 = {(a.x + f.x) * 0.5f, a.y};
        path.control2 = {f.x, (a.y + f.y) * 0.75f};
    }
    Handle<Object> target(&flying->GetObject());
    auto fly = PathTo(target, {path}, kFlySeconds);
    // The template's curve is used if one is set, otherwise a plain sine ease.
    fly = CollectFlower ? fly.Ease(CollectFlower) : fly.Ease(Ease::InOutSine);
    Sequence(this)
        .AppendInterval(kFlyDelay)
        .Append(fly)
        .Then([ball, grow] {
            if (ball) {
                ball->PlayCollectAnimation();
            }
            grow();
        })
        .AppendInterval(kGrowSeconds)
        .Then([this, ball] {
            // Listeners are told while the ball still exists, 0.1 + 0.35 + 0.8 = 1.25 seconds
            // after the start; the ball is destroyed straight afterwards.
            OnCollectFlowerActionDone.Raise();
            if (ball) {
                ball->GetObject().Destroy();
            }
        })
        .RealTime();
    return true;
}

void MCChallengeLayer::ShowPreviewReward(int boxID) {
    // A tap on the box whose preview is open just closes it. A tap on another box closes the old
    // preview and goes on to open the new one.
    if (_showPreviewReward) {
        HiddenPreviewReward();
        if (_previewRewardID == boxID) {
            return;
        }
    }
    Object* container = _container.Get();
    if (!_previewReward && container) {
        _previewReward = Handle<Object>(container->Find("PreviewReward"));
    }
    Object* preview = _previewReward.Get();
    if (!preview || !_magicChallengeData) {
        return;
    }
    auto box = _giftBoxes.find(boxID);
    if (box == _giftBoxes.end() || !box->second) {
        return;
    }
    // The contents are rebuilt only when the box differs from the last one. Hiding keeps the
    // number, so reopening the same box goes straight to the animation.
    if (boxID != _previewRewardID) {
        _previewRewardID = boxID;
        const std::vector<events::Reward>* rewards = _magicChallengeData->GetRewards(boxID);
        Object* rewardTemplate = container->Find("RewardNode");
        if (!rewards || rewards->empty() || !rewardTemplate) {
            return;
        }
        rewardTemplate->SetActive(false);
        preview->SetLocalPosition2D(box->second->Position2D() + glm::vec2(0.0f, kPreviewRise));
        const int n = static_cast<int>(rewards->size());
        // The width follows the number of rewards, 3 * 120 + 50 = 410 for three, while the height
        // stays as it was.
        preview->SetSizeDelta({static_cast<float>(n) * kPreviewStep + kPreviewPadding, preview->SizeDelta().y});
        // Reward nodes left from the previous box are collected before any cloning and reused.
        // Going from two rewards to four clones two more; going from four to two destroys the last
        // two.
        std::vector<RewardNode*> existing;
        for (std::size_t c = 0; c < preview->ChildCount(); ++c) {
            if (auto* node = preview->Child(c).Get<RewardNode>()) {
                existing.push_back(node);
            }
        }
        for (int i = 0; i < n; ++i) {
            RewardNode* node = i < static_cast<int>(existing.size()) ? existing[static_cast<std::size_t>(i)] : nullptr;
            if (!node) {
                Object& copy = rewardTemplate->Clone(preview);
                node = copy.Get<RewardNode>();
                if (!node) {
                    copy.Destroy();
                    continue;
                }
            }
            // The template was switched off above, so its copies have to be switched on.
            node->GetObject().SetActive(true);
            const events::Reward& reward = (*rewards)[static_cast<std::size_t>(i)];
            // The event's reward type is cast straight to RewardType, so the numbers of the two
            // must agree.
            node->Reload(std::make_shared<Reward>(static_cast<RewardType>(reward.Type), reward.Count), true);
            // Starts from the node's present x, which is what remains when PreviewX declines to
            // place more than four.
            float x = node->Position2D().x;
            PreviewX(i, n, kPreviewStep, x);
            node->SetPosition2D({x, kPreviewRewardY});
        }
        for (std::size_t i = static_cast<std::size_t>(n); i < existing.size(); ++i) {
            existing[i]->GetObject().Destroy();
        }
    }
    Handle<Object> h(preview);
    // The counts keep the size they have at the bubble's rest while it grows and shrinks, laid out once.
    std::vector<Label*> labels;
    preview->GetAllInChildren<Label>(labels, true);
    for (Label* label : labels) {
        label->HoldSizeAt(h, 1.0f);
    }
    // A hide may still be running; left alive, its tweens would pull scale and alpha back to 0
    // against the ones started here.
    KillTweens(preview);
    preview->SetLocalScale2D(glm::vec2(0.0f));
    FadeTo(h, 0.0f, 0.0f).RealTime();
    ScaleTo(h, 1.0f, kPreviewGrowSeconds).Ease(Ease::OutBack).RealTime();
    FadeTo(h, 1.0f, kPreviewFadeInSeconds).Ease(Ease::OutSine).RealTime();
    preview->SetAsLastSibling();
    _showPreviewReward = true;
}

// The bubble is faded and shrunk but neither destroyed nor deactivated, so its nodes can be
// reused. The flag drops at once rather than when the tweens end, so a tap in between can open it
// again.
void MCChallengeLayer::HiddenPreviewReward() {
    Object* preview = _previewReward.Get();
    if (!preview || !_showPreviewReward) {
        return;
    }
    Handle<Object> h(preview);
    KillTweens(preview);
    FadeTo(h, 0.0f, kPreviewFadeOutSeconds).Ease(Ease::OutSine).RealTime();
    ScaleTo(h, 0.0f, kPreviewShrinkSeconds).Ease(Ease::OutSine).RealTime();
    _showPreviewReward = false;
}

bool MCChallengeLayer::IsTouchInRect(const Object& rect, glm::vec2 screenPoint) {
    const glm::vec2 world = rect.GetWorld().Screen().ScreenToWorld(screenPoint);
    const glm::vec2 local = rect.WorldToLocal(world);
    const glm::vec2 size = rect.SizeDelta();
    // The test takes the rectangle as centred on its local origin and counts the edges as inside:
    // for a size of 100 by 80, x runs from -50 to 50 and y from -40 to 40.
    return local.x >= -size.x / 2.0f && local.x <= size.x / 2.0f && local.y >= -size.y / 2.0f &&
           local.y <= size.y / 2.0f;
}

void MCChallengeLayer::Update(float) {
    if (!_showPreviewReward) {
        return;
    }
    auto box = _giftBoxes.find(_previewRewardID);
    const Object* rect = box != _giftBoxes.end() && box->second ? &box->second->GetObject() : nullptr;
    for (const Touch& touch : GetWorld().GetInput().Touches()) {
        // A touch on the previewed box is left to its click handler. Closing here as well would
        // clear the flag, and the click would then open the preview again. If that box is gone,
        // any new touch closes the bubble.
        if (touch.phase == TouchPhase::Began && (!rect || !IsTouchInRect(*rect, touch.screen))) {
            HiddenPreviewReward();
            return;
        }
    }
}

void MCChallengeLayer::EnableUI() {
    for (auto& [id, box] : _giftBoxes) {
        if (box) {
            box->SetInteractable(true);
        }
    }
    // Level status is not consulted: locked balls are made interactable too, and what holds them
    // back is the separate SetEnabled in ReloadAnimation.
    for (auto& [id, ball] : _crystalballs) {
        if (ball) {
            ball->SetInteractable(true);
        }
    }
}

// Acts on the nodes present now; a ball created afterwards does not take over this state.
void MCChallengeLayer::DisableUI() {
    for (auto& [id, box] : _giftBoxes) {
        if (box) {
            box->SetInteractable(false);
        }
    }
    for (auto& [id, ball] : _crystalballs) {
        if (ball) {
            ball->SetInteractable(false);
        }
    }
}

// Redraws points and balls from the record after its progress has changed. Gift boxes are left as
// they are.
void MCChallengeLayer::ResetProgress() {
    if (!_magicChallengeData) {
        return;
    }
    const int shown = _magicChallengeData->CurrentDisplayLevelID();
    for (int level = 1; level <= MagicChallengeCfg::MaxLevelCount; ++level) {
        const MCLevelStatus status = _magicChallengeData->GetLevelStatus(level);
        if (auto point = _levelPoints.find(level); point != _levelPoints.end() && point->second) {
            point->second->Reload(level, status);
        }
        if (auto ball = _crystalballs.find(level); ball != _crystalballs.end() && ball->second) {
            ball->second->Reload(level, status);
            if (status == MCLevelStatus::Passed) {
                // Reload has just destroyed this ball, so its entry goes as well. Erasing is fine
                // here because the loop counts levels and does not walk the map.
                _crystalballs.erase(ball);
            }
        } else if (level >= shown) {
            // Brings back balls that had flown off. If the shown level falls from 6 to 1, levels 1
            // to 5 get new balls while 6 to 8 are reloaded.
            CreatCrystalball(level, status);
        }
    }
    if (Skeleton* flower = _flower.Get()) {
        // The flower is set to its bare state without asking the record, the same animation Init
        // picks for shown level 1.
        flower->SetAnimation("Idle_0", false);
    }
}

void MCChallengeLayer::RemoveGiftBox(int boxID) {
    auto box = _giftBoxes.find(boxID);
    if (box == _giftBoxes.end()) {
        return;
    }
    // The bubble is hidden first if it belongs to this box, since it would otherwise stay open
    // over an empty spot. Hiding does not alter the map, so the iterator stays valid.
    if (_previewRewardID == boxID) {
        HiddenPreviewReward();
    }
    if (box->second) {
        box->second->GetObject().Destroy();
    }
    // With the entry gone, ShowPreviewReward can no longer open a preview for this box.
    _giftBoxes.erase(box);
}

namespace {

// These objects register the component types by name during static initialisation, and the last
// one also exposes the CollectFlower curve as a field templates can set.
const ComponentRegistrar<MCLevelPoint> kMCLevelPoint("MCLevelPoint");
const ComponentRegistrar<MCCrystalBall> kMCCrystalBall("MCCrystalBall");
const ComponentRegistrar<MCGiftBox> kMCGiftBox("MCGiftBox");
const ComponentRegistrar<MCChallengeLayer> kMCChallengeLayer("MCChallengeLayer",
                                                             [](ComponentFields<MCChallengeLayer>& f) {
                                                                 f.Field("CollectFlower",
                                                                         &MCChallengeLayer::CollectFlower);
                                                             });

}  // namespace
}  // namespace lb
