/*
 * Builds and animates the chest scene and the door in front of it. Each Create loads a template
 * and runs Init, which looks up the child nodes and keeps handles to them; most methods do nothing
 * when a node is absent. The layer reads prices, contents and shown keys from the challenge record
 * but never claims a chest: its owner does that and then calls UpdateTreasureBox. A won key runs
 * from PlayCollectKeyAction to CollectKeyActionDone, which brings the shown count up to date,
 * fills the bar and raises OnCollectKeyActionDone. The preview and the bar share the PopIn and
 * PopOut tweens.
 */
#include "events/challenges/treasure/lobby/TCTreasureLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "economy/views/RewardViews.h"
#include "engine/input/Input.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

constexpr float kPopSeconds = 0.3f;
// Shorter than the pop, so the node is fully opaque before its overshoot settles.
constexpr float kPopFadeSeconds = 0.2f;
constexpr float kHideFadeSeconds = 0.15f;
constexpr float kHideShrinkSeconds = 0.25f;
constexpr float kProgressSeconds = 0.3f;
// As long as kPopSeconds, so the bar has finished popping in before it starts to fill.
constexpr float kSyncDelay = 0.3f;
// Counted from the start of the fill, which takes 0.3 seconds, so the filled bar stays for another
// 0.3 seconds.
constexpr float kHideProgressDelay = 0.6f;
constexpr float kKeyStartScale = 0.6f;
constexpr float kKeyFlySeconds = 0.35f;
constexpr float kKeyEndScale = 0.8f;
constexpr float kSquashSeconds = 0.08f;
constexpr float kSpringSeconds = 0.15f;
constexpr float kShowDelay = 0.35f;
constexpr float kShowScaleSeconds = 1.0f;
constexpr float kShowMoveSeconds = 0.8f;

template <class T>
T* FindIn(Object* parent, std::string_view path) {
    // A null parent, a missing child and a missing component all end in null, so callers need a
    // single check.
    Object* child = parent ? parent->Find(path) : nullptr;
    return child ? child->Get<T>() : nullptr;
}

// Reward i of n in a row `step` apart; more than four keep the template's place.
bool RowX(int i, int n, float step, float& x) {
    // x is left untouched here, so the caller's starting value stands.
    if (n < 1 || n > 4) {
        return false;
    }
    // Centres the row on 0: four rewards at a step of 170 stand at -255, -85, 85 and 255.
    x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * step;
    return true;
}

// The texts under a node that pops in and out keep the size they have at its rest (1), laid out and rasterised
// once instead of at every size the pop passes through.
void HoldTexts(Object& node) {
    std::vector<Label*> labels;
    node.GetAllInChildren<Label>(labels, true);
    for (Label* label : labels) {
        label->HoldSizeAt(Handle<Object>(&node), 1.0f);
    }
}

// Starts from nothing on each call, even if the node is already visible.
void PopIn(Object* node) {
    if (!node) {
        return;
    }
    Handle<Object> h(node);
    HoldTexts(*node);
    // Tweens of an unfinished PopOut would otherwise go on shrinking and fading the node against
    // the new ones.
    KillTweens(node);
    node->SetLocalScale2D(glm::vec2(0.0f));
    // A fade of zero length sets the starting transparency for the fade-in below.
    FadeTo(h, 0.0f, 0.0f).RealTime();
    ScaleTo(h, 1.0f, kPopSeconds).Ease(Ease::OutBack).RealTime();
    FadeTo(h, 1.0f, kPopFadeSeconds).Ease(Ease::OutSine).RealTime();
}

// Starts from the present scale and opacity, so it can interrupt a PopIn. The node stays active at
// scale 0, ready for the next PopIn.
void PopOut(Object* node) {
    if (!node) {
        return;
    }
    Handle<Object> h(node);
    HoldTexts(*node);
    KillTweens(node);
    FadeTo(h, 0.0f, kHideFadeSeconds).Ease(Ease::OutSine).RealTime();
    ScaleTo(h, 0.0f, kHideShrinkSeconds).Ease(Ease::OutSine).RealTime();
}

}  // namespace

// The chest.

TCTreasureBox* TCTreasureBox::Create(World& world, Object* parent, int boxID) {
    TCTreasureBox* box = BuildFromTemplate<TCTreasureBox>(world, parent, kAddress, {TCTreasureLayer::kAtlas});
    if (box) {
        box->GetObject().SetName("TCTreasureBox");
        box->Init(boxID);
    }
    return box;
}

void TCTreasureBox::Init(int boxID) {
    if (!_boxAnimation) {
        _boxAnimation = Handle<Skeleton>(FindIn<Skeleton>(&GetObject(), "Animation"));
    }
    if (Skeleton* animation = _boxAnimation.Get()) {
        // The four skins repeat, with multiples of four on the last: chest 4 gets Box_4, chest 5
        // Box_1 and chest 12 Box_4.
        const int skin = boxID % 4 == 0 ? 4 : boxID % 4;
        animation->SetSkin(fmt::format("Box_{}", skin));
    }
}

void TCTreasureBox::Idle() {
    if (Skeleton* animation = _boxAnimation.Get()) {
        animation->SetAnimation("Idle", true);
    }
}

void TCTreasureBox::Show() {
    if (Skeleton* animation = _boxAnimation.Get()) {
        animation->SetAnimation("Show", false);
        // Queued behind Show, so the chest goes over to its resting loop without a callback.
        animation->AddAnimation("Idle", true);
    }
}

// The layer.

TCTreasureLayer* TCTreasureLayer::Create(World& world, Object* parent, events::TreasureChallengeData* record) {
    TCTreasureLayer* layer = BuildFromTemplate<TCTreasureLayer>(world, parent, kAddress, {kAtlas});
    if (layer) {
        layer->GetObject().SetName("TCTreasureLayer");
        layer->Init(record);
    }
    return layer;
}

// Leaves the layer empty but usable when there is no container, since the other methods check for
// it. The bar starts hidden at scale 0 until ShowProgress pops it in.
void TCTreasureLayer::Init(events::TreasureChallengeData* record) {
    _treasureChallengeData = record;
    _container = Handle<Object>(GetObject().Find("Container"));
    Object* container = _container.Get();
    if (!container) {
        return;
    }
    if (auto* bg = FindIn<VTRawImageWebp>(container, "Bg")) {
        bg->ReloadWebpTexture(kBgPicture);
    }
    CreateBox(false);
    _progressNode = Handle<Object>(container->Find("Progress"));
    if (Object* progress = _progressNode.Get()) {
        _progressFill = Handle<Object>(progress->Find("Slider/Fill"));
        if (_progressFill) {
            // The template's width is the full bar. It must be read before UpdateProgress below,
            // which shrinks the fill.
            _progressFillWidth = _progressFill->SizeDelta().x;
        }
        _progressLabel = Handle<VTText>(FindIn<VTText>(progress, "ProgressLabel"));
        progress->SetLocalScale2D(glm::vec2(0.0f));
    }
    // UpdateProgress caps this at the chest's price; it stands as set here when there is no price
    // to show.
    _keyNumDisplay = _treasureChallengeData ? _treasureChallengeData->KeyNumDisplay() : 0;
    UpdateProgress(false);
}

// Replaces the chest node with one for the record's current chest. GetBoxData may roll that chest
// at this point, so the call can change and save the record.
void TCTreasureLayer::CreateBox(bool show) {
    Object* container = _container.Get();
    if (!container) {
        return;
    }
    if (_treasureBox) {
        _treasureBox->GetObject().Destroy();
        _treasureBox = {};
    }
    const events::TCBoxData* data = _treasureChallengeData ? _treasureChallengeData->GetBoxData() : nullptr;
    // Without a record or a valid ID the chest takes the look of number 1.
    TCTreasureBox* box = TCTreasureBox::Create(GetWorld(), container, data && data->ID > 0 ? data->ID : 1);
    if (!box) {
        return;
    }
    box->GetObject().SetSiblingIndex(1);
    box->SetPosition2D({0.0f, kBoxY});
    // The listener belongs to one chest node, so each replacement has to be connected again.
    box->OnClickedEvent.Add(this, &TCTreasureLayer::ShowPreviewReward);
    if (show) {
        box->Show();
    } else {
        box->Idle();
    }
    _treasureBox = Handle<TCTreasureBox>(box);
}

void TCTreasureLayer::SetProgress(float value, int count, int needed) {
    _progressValue = value;
    if (Object* fill = _progressFill.Get()) {
        fill->SetSizeDelta({_progressFillWidth * std::clamp(value, 0.0f, 1.0f), fill->SizeDelta().y});
        // An empty bar hides its fill instead of drawing it at zero width.
        fill->SetActive(value > 0.0f);
    }
    if (VTText* label = _progressLabel.Get()) {
        label->SetTextString(fmt::format("{}|{}", count, needed));
    }
}

// Shows the record's displayed keys, not the real count, so a new key does not appear before
// SynBoxPercent has run. A chest without a price leaves the bar as it is, which also keeps the
// division below from dividing by zero.
void TCTreasureLayer::UpdateProgress(bool animited) {
    const events::TCBoxData* data = _treasureChallengeData ? _treasureChallengeData->GetBoxData() : nullptr;
    if (!_progressNode || !data || data->KeyNum < 1) {
        return;
    }
    const int needed = data->KeyNum;
    const int shown = _treasureChallengeData->KeyNumDisplay();
    // Surplus keys are not shown: 5 keys for a price of 3 read 3|3.
    const int target = std::min(shown, needed);
    const float fraction = static_cast<float>(target) / static_cast<float>(needed);
    if (animited) {
        // Copied before the tween starts, because SetProgress overwrites _progressValue at each
        // step and the starting point would move along.
        const float fromValue = _progressValue;
        const int fromCount = _keyNumDisplay;
        FloatTo(
            this, [] { return 0.0f; },
            [this, fromValue, fraction, fromCount, target, needed](const float& t) {
                // The count is cut to a whole number, so going from 2 to 3 the label changes only
                // when the bar arrives.
                const int count =
                    static_cast<int>(static_cast<float>(fromCount) + (static_cast<float>(target - fromCount)) * t);
                SetProgress(fromValue + (fraction - fromValue) * t, count, needed);
            },
            1.0f, kProgressSeconds)
            .Ease(Ease::Linear)
            .RealTime();
    } else {
        SetProgress(fraction, target, needed);
    }
    // Holds the end value at once, while the label may still be counting towards it.
    _keyNumDisplay = target;
}

// Sets the smaller, raised pose from which ShowAction grows the container to full size at the
// origin.
void TCTreasureLayer::ShowWelcome() {
    if (Object* container = _container.Get()) {
        container->SetLocalScale2D(glm::vec2(kWelcomeScale));
        container->SetLocalPosition2D({0.0f, kWelcomeY});
    }
}

void TCTreasureLayer::ShowAction() {
    Object* container = _container.Get();
    if (!container) {
        return;
    }
    Handle<Object> h(container);
    auto grow = ScaleTo(h, 1.0f, kShowScaleSeconds);
    // Curves come from the template and may be unset, hence the built-in ease as a fallback.
    grow = ShowCurve1 ? grow.Ease(ShowCurve1) : grow.Ease(Ease::OutBack);
    auto move = MoveTo(h, {0.0f, 0.0f}, kShowMoveSeconds);
    move = ShowCurve2 ? move.Ease(ShowCurve2) : move.Ease(Ease::OutSine);
    // The wait equals TCWelcomeLayer::kZoomDelay, so when both are started together the scene
    // grows as the door zooms.
    Sequence(this).AppendInterval(kShowDelay).Append(grow).Join(move).RealTime();
}

void TCTreasureLayer::ShowPreviewReward() {
    // The chest's click always lands here, so a second tap closes the preview.
    if (_showPreviewReward) {
        HiddenPreviewReward();
        return;
    }
    ShowProgress();
    Object* container = _container.Get();
    if (!_previewReward && container) {
        _previewReward = Handle<Object>(container->Find("PreviewReward"));
    }
    Object* preview = _previewReward.Get();
    if (!preview) {
        return;
    }
    // Reward nodes are built on the first preview of a chest and reused until ClearPreviewReward
    // removes them.
    bool hasNodes = false;
    for (std::size_t c = 0; c < preview->ChildCount(); ++c) {
        hasNodes = hasNodes || preview->Child(c).Get<RewardNode>() != nullptr;
    }
    const events::TCBoxData* data = _treasureChallengeData ? _treasureChallengeData->GetBoxData() : nullptr;
    Object* rewardTemplate = container ? container->Find("RewardNode") : nullptr;
    if (!hasNodes && data && !data->Rewards.empty() && rewardTemplate) {
        // The template serves only as a source for clones and must not show itself; each clone is
        // switched on below.
        rewardTemplate->SetActive(false);
        const int n = static_cast<int>(data->Rewards.size());
        // Three rewards give a panel 3 * 170 + 80 = 590 wide.
        preview->SetSizeDelta({static_cast<float>(n) * kPreviewStep + kPreviewPadding, preview->SizeDelta().y});
        for (int i = 0; i < n; ++i) {
            Object& copy = rewardTemplate->Clone(preview);
            auto* node = copy.Get<RewardNode>();
            if (!node) {
                copy.Destroy();
                continue;
            }
            copy.SetActive(true);
            const events::Reward& reward = data->Rewards[static_cast<std::size_t>(i)];
            node->Reload(std::make_shared<Reward>(static_cast<RewardType>(reward.Type), reward.Count), true);
            // Keeps the template's own place when RowX refuses a row of more than four.
            float x = node->Position2D().x;
            RowX(i, n, kPreviewStep, x);
            node->SetPosition2D({x, kPreviewRewardY});
        }
    }
    PopIn(preview);
    _showPreviewReward = true;
}

// Does nothing unless the preview is shown, so a repeated call does not restart the closing
// tweens.
void TCTreasureLayer::HiddenPreviewReward() {
    if (!_previewReward || !_showPreviewReward) {
        return;
    }
    HideProgress();
    PopOut(_previewReward.Get());
    _showPreviewReward = false;
}

void TCTreasureLayer::ShowProgress() {
    PopIn(_progressNode.Get());
}

void TCTreasureLayer::HideProgress() {
    PopOut(_progressNode.Get());
}

void TCTreasureLayer::ClearPreviewReward() {
    Object* preview = _previewReward.Get();
    // The handle is set by the first preview, so before that the panel has to be looked up here.
    if (!preview && _container) {
        preview = _container->Find("PreviewReward");
    }
    if (!preview) {
        return;
    }
    for (std::size_t c = 0; c < preview->ChildCount(); ++c) {
        // Other children of the panel, such as its decoration, stay.
        if (preview->Child(c).Get<RewardNode>()) {
            preview->Child(c).Destroy();
        }
    }
}

// Runs the key's flight and then CollectKeyActionDone. When the container or the key template is
// missing it goes there directly, so listeners of OnCollectKeyActionDone are not left waiting.
void TCTreasureLayer::PlayCollectKeyAction(int) {
    Object* container = _container.Get();
    if (!container) {
        CollectKeyActionDone();
        return;
    }
    Object* keyTemplate = container->Find("FlyingKey");
    if (!keyTemplate) {
        CollectKeyActionDone();
        return;
    }
    Object& key = keyTemplate->Clone(container);
    key.SetActive(true);
    key.SetLocalPosition2D(kKeyStart);
    key.SetLocalScale2D(glm::vec2(kKeyStartScale));
    Handle<Object> h(&key);
    FadeTo(h, 0.0f, 0.0f).RealTime();
    SoundManager::PlayEffect(SoundEffect::KeyShow);
    // The path's two other points lie at height 300, above the start at 200 and the end at 50, so
    // the key swings up before it drops into the chest.
    auto fly = PathTo(h, {PathSegment{kKeyEnd, {220.0f, 300.0f}, {50.0f, 300.0f}}}, kKeyFlySeconds);
    auto shrink = ScaleTo(h, kKeyEndScale, kKeyFlySeconds);
    if (CollectKey) {
        fly = fly.Ease(CollectKey);
        shrink = shrink.Ease(CollectKey);
    } else {
        fly = fly.Ease(Ease::InSine);
    }
    // The key pulses for 0.5 seconds (0.1 + 0.1 + 0.13 + 0.17), then flies and shrinks for 0.35,
    // so it lands after 0.85 seconds.
    Sequence(this)
        .Append(ScaleTo(h, 1.15f, 0.1f).Ease(Ease::InOutSine))
        .Join(FadeTo(h, 1.0f, 0.1f).Ease(Ease::InSine))
        .Append(ScaleTo(h, 0.95f, 0.1f).Ease(Ease::InOutSine))
        .Append(ScaleTo(h, 1.05f, 0.13f).Ease(Ease::InOutSine))
        .Append(ScaleTo(h, 1.0f, 0.17f).Ease(Ease::InOutSine))
        .Then([] { SoundManager::PlayEffect(SoundEffect::CollectKey); })
        .Append(fly)
        .Join(shrink)
        .Then([this, h] {
            // The key may have gone before the sequence ends, so the handle is tested first.
            if (h) {
                h->Destroy();
            }
            CollectKeyActionDone();
        })
        .RealTime();
}

void TCTreasureLayer::CollectKeyActionDone() {
    if (TCTreasureBox* box = _treasureBox.Get()) {
        Handle<Object> h(&box->GetObject());
        // Undoes what an interrupted squash may have left, so the scale does not drift over
        // several keys.
        box->GetObject().SetLocalScale2D(glm::vec2(1.0f));
        Sequence(this)
            .Append(ScaleTo(h, 0.9f, kSquashSeconds).Ease(Ease::InOutSine))
            .Append(ScaleTo(h, 1.0f, kSpringSeconds).Ease(Ease::OutBack))
            .RealTime();
    }
    ShowProgress();
    Sequence(this)
        .AppendInterval(kSyncDelay)
        .Then([this] {
            if (_treasureChallengeData) {
                // Must come before UpdateProgress, which reads the count that this call raises.
                _treasureChallengeData->SynBoxPercent();
            }
            UpdateProgress(true);
        })
        .AppendInterval(kHideProgressDelay)
        .Then([this] {
            HideProgress();
            OnCollectKeyActionDone.Raise();
        })
        .RealTime();
}

// Belongs after the record's ClaimReward: only then does GetBoxData give the next chest, while
// before it the old one would be built again.
void TCTreasureLayer::UpdateTreasureBox() {
    CreateBox(true);
    SoundManager::PlayEffect(SoundEffect::NewBox);
    ClearPreviewReward();
    // UpdateProgress sets both values from the surplus keys; the zeros remain only if the new
    // chest has no price.
    _progressValue = 0.0f;
    _keyNumDisplay = 0;
    UpdateProgress(false);
}

// Compares in the rect's own space, so the container's scale and position are already accounted
// for. The test is symmetric about the local origin and so expects a centred pivot; the edges
// count as inside.
bool TCTreasureLayer::IsTouchInRect(const Object& rect, glm::vec2 screenPoint) {
    const glm::vec2 world = rect.GetWorld().Screen().ScreenToWorld(screenPoint);
    const glm::vec2 local = rect.WorldToLocal(world);
    const glm::vec2 size = rect.SizeDelta();
    return std::abs(local.x) <= size.x / 2.0f && std::abs(local.y) <= size.y / 2.0f;
}

void TCTreasureLayer::Update(float) {
    if (!_showPreviewReward) {
        return;
    }
    const Object* rect = _treasureBox ? &_treasureBox->GetObject() : nullptr;
    for (const Touch& touch : GetWorld().GetInput().Touches()) {
        // A touch on the chest is left to its click, which toggles the preview. Closing it here as
        // well would make that click open it again. Without a chest, any new touch closes it.
        if (touch.phase == TouchPhase::Began && (!rect || !IsTouchInRect(*rect, touch.screen))) {
            HiddenPreviewReward();
            return;
        }
    }
}

void TCTreasureLayer::EnableUI() {
    if (TCTreasureBox* box = _treasureBox.Get()) {
        box->SetInteractable(true);
    }
}

// Acts on the present chest node; one built later by UpdateTreasureBox does not take over the
// setting.
void TCTreasureLayer::DisableUI() {
    if (TCTreasureBox* box = _treasureBox.Get()) {
        box->SetInteractable(false);
    }
}

// The door.

TCWelcomeLayer* TCWelcomeLayer::Create(World& world, Object* parent) {
    TCWelcomeLayer* layer = BuildFromTemplate<TCWelcomeLayer>(world, parent, kAddress, {TCTreasureLayer::kAtlas});
    if (layer) {
        layer->GetObject().SetName("TCWelcomeLayer");
        layer->Init();
    }
    return layer;
}

// Leaves the play button unconnected: the owner reaches it through PlayButton() and calls
// DismissAction itself.
void TCWelcomeLayer::Init() {
    _container = Handle<Object>(GetObject().Find("Container"));
    Object* container = _container.Get();
    if (!container) {
        return;
    }
    _playButton = Handle<VTButton>(FindIn<VTButton>(container, "PlayButton"));
    if (auto* bg = FindIn<VTRawImageWebp>(container, "Bg")) {
        bg->ReloadWebpTexture(kDoorPicture);
    }
    _doorAnimation = Handle<Skeleton>(FindIn<Skeleton>(container, "DoorAnimation"));
}

void TCWelcomeLayer::DismissAction() {
    if (VTButton* play = _playButton.Get()) {
        // Switched off first, so a second tap cannot start the opening again.
        play->SetEnabled(false);
        play->GetObject().SetActive(false);
    }
    if (Skeleton* door = _doorAnimation.Get()) {
        door->SetAnimation("Open", false);
    }
    Object* container = _container.Get();
    if (!container) {
        return;
    }
    Handle<Object> h(container);
    auto zoom = ScaleTo(h, kZoomScale, kZoomSeconds);
    auto drop = MoveTo(h, {0.0f, kZoomY}, kZoomSeconds);
    // One curve drives both tweens, so zoom and drop stay in step.
    if (DismissCurve) {
        zoom = zoom.Ease(DismissCurve);
        drop = drop.Ease(DismissCurve);
    }
    Sequence(this).AppendInterval(kZoomDelay).Append(zoom).Join(drop).RealTime();
    // The fade starts at 0.9 seconds and ends at 1.25, just when the zoom ends (0.35 + 0.9). The
    // layer is then transparent but still there; removing it is up to the owner.
    Sequence(this)
        .AppendInterval(kZoomSeconds)
        .Append(FadeTo(Handle<Object>(&GetObject()), 0.0f, kFadeSeconds).Ease(Ease::InSine))
        .RealTime();
}

namespace {

// These objects register the components by name before the scene is built. The listed fields let a
// template supply the curves, which stay null when it does not.
const ComponentRegistrar<TCTreasureBox> kTCTreasureBox("TCTreasureBox");
const ComponentRegistrar<TCTreasureLayer> kTCTreasureLayer("TCTreasureLayer", [](ComponentFields<TCTreasureLayer>& f) {
    f.Field("ShowCurve1", &TCTreasureLayer::ShowCurve1)
        .Field("ShowCurve2", &TCTreasureLayer::ShowCurve2)
        .Field("CollectKey", &TCTreasureLayer::CollectKey);
});
const ComponentRegistrar<TCWelcomeLayer> kTCWelcomeLayer("TCWelcomeLayer", [](ComponentFields<TCWelcomeLayer>& f) {
    f.Field("DismissCurve", &TCWelcomeLayer::DismissCurve);
});

}  // namespace
}  // namespace lb
