/*
 * Runs the album popup from opening to dismissal. Init fills the rows and the progress bar; once
 * the popup has shown, CheckStickers plays the arriving stickers one after another and then hands
 * over to CheckReward, which pays completed sets and the grand reward one popup at a time, each
 * dismissal calling it again. The alert is disabled while that pass runs, and the button actions
 * test for it. _lockedStickerCount is the screen's own tally, lowered as each new sticker takes
 * off, while the record is settled earlier. A tap on a box or the info button opens a preview or a
 * bubble, one at a time.
 */
#include "events/sticker/lobby/SEMainAlert.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/config/DataConfig.h"
#include "economy/views/RewardViews.h"
#include "engine/input/Pointer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "events/EventConfigs.h"
#include "events/sticker/StickerEventCfg.h"
#include "events/sticker/StickerEventData.h"
#include "events/sticker/lobby/SEAlbumAlerts.h"
#include "events/sticker/lobby/SEAlbumRows.h"
#include "events/sticker/lobby/StickerAddresses.h"
#include "framework/animation/AnimationPools.h"
#include "framework/core/VTScheduler.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/timers/TimePanel.h"
#include "framework/tips/Bubble.h"
#include "framework/tips/TextTips.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

constexpr float kTimeDismissScale = 0.7f;
constexpr float kGiftFlyDelay = 0.1f;
constexpr float kFlyScaleUp = 1.5f;
constexpr float kFlyScaleUpSeconds = 0.1f;
constexpr float kFlyTurn = 10.0f;
constexpr float kFlyTurnSeconds = 0.233f;
// Counted from the start of the flight: the shrink runs from 0.4 to 0.567 seconds and the fade
// from 0.5 to 0.6, so the two overlap.
constexpr float kFlyShrinkAt = 0.4f;
constexpr float kFlyShrink = 0.8f;
constexpr float kFlyShrinkSeconds = 0.167f;
constexpr float kFlyFadeAt = 0.5f;
constexpr float kFlyFadeSeconds = 0.1f;
constexpr float kPreviewGrowSeconds = 0.3f;
constexpr float kPreviewFadeSeconds = 0.2f;
constexpr float kPreviewOutFade = 0.15f;
constexpr float kPreviewOutShrink = 0.25f;
constexpr float kPreviewWidthPer = 120.0f;
constexpr float kPreviewWidthPad = 70.0f;
constexpr float kPreviewRowY = 120.0f;
constexpr float kPreviewNodeScale = 0.6f;
constexpr float kBubbleOffsetX = 49.0f;
constexpr float kBubbleOffsetY = 38.0f;
constexpr float kTipY = -1.1f;
constexpr float kCompletedScale = 0.365f;

// Null without a config or a record; callers test the result before they use it.
const events::StickerEventCfg* SeriesOf(const events::StickerEventData* data) {
    DataConfig* config = DataConfig::Instance();
    return config && data ? config->GetEventConfigs().GetStickerEventCfg(data->EventID()) : nullptr;
}

}  // namespace

// A null record still builds an album: Init counts every sticker as locked, and the reward pass
// only enables the popup.
SEMainAlert* SEMainAlert::Create(World& world, events::StickerEventData* data) {
    return BuildAlert<SEMainAlert>(world, kAddress, {kAtlas}, [data](SEMainAlert& alert) { alert.Init(data); });
}

void SEMainAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

void SEMainAlert::Init(events::StickerEventData* data) {
    VTAlertBase::Init();
    _stickerEventData = data;
    for (const char* picture : {"Bg", "Frame", "BoardBg"}) {
        LoadWebpTexture(picture);
    }
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // Without a container no part can be found, so the handles stay empty and there are no rows.
    if (!c) {
        return;
    }
    _boardBg = Handle<Object>(c->Find("BoardBg"));
    _previewReward = Handle<Object>(c->Find("PreviewReward"));
    if (_previewReward) {
        _previewReward->SetActive(false);
    }
    if (Object* info = c->Find("InfoButton")) {
        _infoButton = Handle<VTButton>(info->Get<VTButton>());
    }
    if (Object* progress = c->Find("Progress")) {
        _stickerProgress = Handle<Slider>(progress->Get<Slider>());
    }
    _completedProgress = Handle<Object>(c->Find("Completed"));
    if (Object* label = c->Find("Progress/Count")) {
        _progressLabel = Handle<VTUILabel>(label->Get<VTUILabel>());
    }
    if (Object* play = c->Find("PlayButton")) {
        if (auto* button = play->Get<AlertButton>()) {
            button->SetButtonTitle(VTLocalizedText::GetLocalizedString("Common.Play", LocalizedFileTag::Common));
        }
    }
    if (Object* panel = c->Find("TimePanel")) {
        _timePanel = Handle<TimePanel>(panel->Get<TimePanel>());
    }
    std::vector<SEStickerCollector*> rows;
    c->GetAllInChildren<SEStickerCollector>(rows, true);
    // The order of the rows in the template need not follow their numbers. CheckStickers walks
    // this list and adds up its delays along it, so stickers arrive from the lowest set up.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
    _collectors.clear();
    for (SEStickerCollector* row : rows) {
        // Has to come before Box() and Stickers() are read below, since the row finds its box and
        // slots in Init.
        row->Init(data);
        _collectors.emplace_back(row);
        const int setID = row->Index();
        if (SEBox* box = row->Box()) {
            box->OnClickedEvent.Add(this, [this, setID] { ShowPreviewReward(setID); });
        }
        for (const Handle<SESticker>& slot : row->Stickers()) {
            if (SESticker* sticker = slot.Get()) {
                Handle<SESticker> held = slot;
                // The lock is read at the tap, not now, so a sticker won during this visit stops
                // giving the locked tip.
                sticker->OnClickedEvent.Add(this, [this, held] {
                    if (held) {
                        StickerAction(held->IsUnlocked());
                    }
                });
            }
        }
    }
    if (_timePanel && data) {
        _timePanel->Init();
        // The lambda keeps the bare pointer, so the record has to outlive the panel's updates.
        _timePanel->OnGetRemainSeconds = [data] { return data->GetRemainSeconds(); };
        _timePanel->StartUpdateTime();
    }
    // Taken once from the record; after this FlyNewSticker counts it down, so bar and label move
    // with the animation.
    _lockedStickerCount = data ? data->GetLockedStickersCount() : kStickerTotal;
    UpdateProgressLabel();
    if (_lockedStickerCount > 0) {
        if (_stickerProgress) {
            _stickerProgress->GetObject().SetActive(true);
            // With 13 stickers and 4 locked the bar stands at 9 / 13, about 0.69.
            _stickerProgress->SetValueSilently(static_cast<float>(kStickerTotal - _lockedStickerCount) /
                                               static_cast<float>(kStickerTotal));
        }
        if (_completedProgress) {
            _completedProgress->SetActive(false);
        }
    } else {
        // The album was already full when opened, so the completed mark appears without its
        // animation.
        ShowCompletedProgress(false);
    }
}

SEStickerCollector* SEMainAlert::Collector(int setID) const {
    for (const Handle<SEStickerCollector>& row : _collectors) {
        if (row && row->Index() == setID) {
            return row.Get();
        }
    }
    return nullptr;
}

float SEMainAlert::ProgressValue() const {
    return _stickerProgress ? _stickerProgress->Value() : 0.0f;
}

bool SEMainAlert::IsCompletedShown() const {
    return _completedProgress && _completedProgress->ActiveSelf();
}

int SEMainAlert::PreviewRewardCount() const {
    if (!_previewReward) {
        return 0;
    }
    std::vector<RewardNode*> nodes;
    _previewReward->GetAllInChildren<RewardNode>(nodes, false);
    // The template node is no reward, so it is taken off the count when it is active itself.
    return static_cast<int>(nodes.size()) - (_rewardNode && _rewardNode->GetObject().ActiveInHierarchy() ? 1 : 0);
}

void SEMainAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    for (const Handle<SEStickerCollector>& row : _collectors) {
        // The boxes and the time panel have show animations of their own, started here next to the
        // popup's.
        if (SEBox* box = row ? row->Box() : nullptr) {
            box->ShowInAlert();
        }
    }
    if (_timePanel) {
        _timePanel->ShowInAlert();
    }
}

void SEMainAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    // Waits for the end of the show animation, so no sticker arrives while the popup is still
    // coming in.
    CheckStickers();
}

// Schedules the arrival of each pending sticker at a growing delay and returns the total, which is
// also when CheckReward runs. The popup is disabled first, and CheckReward enables it again.
float SEMainAlert::CheckStickers() {
    SetEnabled(false);
    events::StickerEventData* data = _stickerEventData;
    float d = 0.0f;
    if (!data) {
        CheckReward();
        return d;
    }
    // A copy, because the loop settles stickers in the record through OnCollectTempStickers while
    // it still tests against this list.
    const auto pending = data->GetTempStickers();
    for (const Handle<SEStickerCollector>& rowHandle : _collectors) {
        SEStickerCollector* row = rowHandle.Get();
        if (!row) {
            continue;
        }
        const int set = row->Index();
        // The sticker whose arrival completes the set; 0 means this row's box does not open in
        // this pass.
        const int last = data->IsRewardAvailable(set) ? data->LastStickerIDToReward(set) : 0;
        for (const Handle<SESticker>& slot : row->Stickers()) {
            SESticker* sticker = slot.Get();
            // Passes over the unused third slot of a two-sticker row and slots with nothing
            // arriving.
            if (!sticker || !sticker->GetObject().ActiveSelf() || pending.count(sticker->Index()) == 0) {
                continue;
            }
            const int id = sticker->Index();
            // Read before OnCollectTempStickers below changes the record, then carried into the
            // timer by value.
            const bool isNew = data->IsNewUnlocked(id);
            const int count = data->GetCollectedStickerCount(id);
            Handle<SESticker> held = slot;
            Handle<SEStickerCollector> heldRow = rowHandle;
            // A new sticker, a repeat and another new one start at 0, at one new step, and at a
            // new plus a repeat step. CheckReward follows after two new steps and a repeat one.
            Timers().After(this, d, [this, held, heldRow, count, isNew, last, id] {
                if (!held) {
                    return;
                }
                held->UpdateCount(count, isNew, [this, held](VTRawImageWebp& copy) {
                    if (held) {
                        FlyNewSticker(*held, copy);
                    }
                });
                // The box opens together with the sticker that completes its set, not at the end
                // of the pass.
                if (last != 0 && last == id && heldRow && heldRow->Box()) {
                    heldRow->Box()->Unlock();
                }
            });
            d += isNew ? kNewStickerStep : kRepeatStickerStep;
            // Settled now rather than in the timer, so the record does not depend on the animation
            // running to its end.
            data->OnCollectTempStickers(id);
        }
    }
    // With nothing pending the delay is 0 and the pass goes straight on to the rewards.
    Timers().After(this, d, [this] { CheckReward(); });
    return d;
}

// Gives a position that can be set directly on a child of the container. The container must exist,
// as it is not tested here.
glm::vec2 SEMainAlert::InContainer(const Object& object) const {
    const Object& c = Container()->GetObject();
    return c.WorldToLocal(object.WorldPosition());
}

// The first point is the goal on the bar, 120 to the right of its origin. The icon must already be
// a child of the container, since its local y is mixed with container positions. A bar at (-200,
// 500) and an icon at y -100 give (-80, 500), (-8, -90) and (-52, -70).
std::vector<glm::vec2> SEMainAlert::GetStickerUnlockPaths(const Object& icon) const {
    const glm::vec2 t = _stickerProgress ? InContainer(_stickerProgress->GetObject()) : glm::vec2(0.0f);
    const float a = t.x + 120.0f;
    const float y = icon.LocalPosition2D().y;
    return {{a, t.y}, {0.1f * a, 0.9f * y}, {0.65f * a, 0.7f * y}};
}

// Only the node's x counts: at x 200 the points are (0, 0), (120, 300) and (20, 300), so the box
// comes to the middle over a rise of 300.
std::vector<glm::vec2> SEMainAlert::GetShowBoxPaths(const Object& node) const {
    const float x = node.LocalPosition2D().x;
    return {{0.0f, 0.0f}, {0.6f * x, 300.0f}, {0.1f * x, 300.0f}};
}

void SEMainAlert::FlyNewSticker(SESticker& slot, VTRawImageWebp& copy) {
    // Lowered at take-off, but the label is rewritten only at kFlyFadeAt, when the sticker fades
    // out at the bar.
    _lockedStickerCount -= 1;
    ShowNewUnlockShine(slot);
    Timers().After(this, kGiftFlyDelay, [] { SoundManager::PlayEffect(SoundEffect::GiftFly); });
    Object& flying = copy.GetObject();
    // Read before the change of parent and written back after it, so the copy does not jump.
    const glm::vec2 world = flying.WorldPosition();
    flying.SetParent(&Container()->GetObject());
    flying.SetWorldPosition(world);
    // UpdateCount left the copy transparent; it shows only now that it stands in its new parent.
    copy.SetOpacity(1.0f);
    // Comes after the change of parent, because the path reads the copy's local position.
    const std::vector<glm::vec2> path = GetStickerUnlockPaths(flying);
    Handle<Object> target(&flying);
    const float rest = flying.LocalScale().x;
    // The bar moves one sticker's share from here: with 13 stickers, from 9 / 13 to 10 / 13. The
    // end is capped at 1 so that rounding cannot push it past full.
    const float from = _stickerProgress ? _stickerProgress->Value() : 0.0f;
    Handle<Slider> bar = _stickerProgress;
    auto flight = PathTo(target, {PathSegment{path[0], path[1], path[2]}}, kFlySeconds);
    // Flight, growth and turn start together; the shrink, the fade and the bar's step are set at
    // fixed times within the flight.
    Sequence(this)
        .Append(flight)
        .Join(ScaleTo(target, rest * kFlyScaleUp, kFlyScaleUpSeconds).Ease(Ease::InSine))
        .Join(RotateTo(target, kFlyTurn, kFlyTurnSeconds).Ease(Ease::InSine))
        .Insert(kFlyShrinkAt, ScaleTo(target, rest * kFlyShrink, kFlyShrinkSeconds).Ease(Ease::InSine))
        .Insert(kFlyFadeAt, FadeTo(target, 0.0f, kFlyFadeSeconds).Ease(Ease::InSine))
        .Insert(kFlyFadeAt, FloatTo(
                                this, [bar, from] { return bar ? bar->Value() : from; },
                                [bar](const float& v) {
                                    // The bar is held by handle and tested on each step, as it may
                                    // go before the tween ends.
                                    if (bar) {
                                        bar->SetValueSilently(v);
                                    }
                                },
                                std::min(1.0f, from + 1.0f / static_cast<float>(kStickerTotal)), kFlyFadeSeconds)
                                .Ease(Ease::Linear))
        .InsertCallback(kFlyFadeAt, [this] { UpdateProgressLabel(); })
        .Then([this, target] {
            // Tested after the flight, so the bar is seen to move before the completed mark
            // replaces it. The copy has no further use and is destroyed here.
            if (_lockedStickerCount == 0) {
                ShowCompletedProgress(true);
            }
            if (target) {
                target->Destroy();
            }
        });
}

void SEMainAlert::UpdateProgressLabel() {
    if (_progressLabel) {
        // With 13 stickers and 4 locked this reads "9/13".
        _progressLabel->SetText(fmt::format("{}/{}", kStickerTotal - _lockedStickerCount, kStickerTotal));
    }
}

std::string SEMainAlert::ProgressText() const {
    return _progressLabel ? _progressLabel->Text() : std::string();
}

void SEMainAlert::ShowNewUnlockShine(const SESticker& slot) {
    AnimationPools* pools = AnimationPools::Instance();
    // Without pools, or when they give nothing, the shine is left out and the flight goes on.
    AnimationNode* shine = pools ? pools->Spawn(AnimationType::StickerShine) : nullptr;
    if (!shine) {
        return;
    }
    Object& node = shine->GetObject();
    node.SetParent(&Container()->GetObject());
    // Set after the parent, so the shine stands over the slot whatever the container's own place
    // and scale.
    node.SetWorldPosition(slot.GetObject().WorldPosition());
    node.SetActive(true);
    shine->PlaySpineGraphic("StickerCollect", "", false, true);
}

void SEMainAlert::ShowCompletedProgress(bool isAnimated) {
    // The bar goes even when the template has no completed mark to put in its place.
    if (_stickerProgress) {
        _stickerProgress->GetObject().SetActive(false);
    }
    if (!_completedProgress) {
        return;
    }
    _completedProgress->SetActive(true);
    if (!isAnimated) {
        return;
    }
    // The still check mark is hidden because the animation spawned below takes its place.
    if (Object* check = _completedProgress->Find("Check")) {
        check->SetActive(false);
    }
    AnimationPools* pools = AnimationPools::Instance();
    if (AnimationNode* collected = pools ? pools->Spawn(AnimationType::MGCollected) : nullptr) {
        Object& node = collected->GetObject();
        node.SetParent(_completedProgress.Get());
        node.SetLocalPosition2D({0.0f, 0.0f});
        node.SetLocalScale2D(glm::vec2(kCompletedScale));
        node.SetActive(true);
        collected->PlaySpineGraphic("Collected", "", false, true);
    }
}

// Each call deals with one thing and returns: an unclaimed set first, then the grand reward, and
// with neither left it enables the popup. The pass ends only if OnCollectReward stops
// GetUnclaimedRewardID from giving the same id again, as the calls below rely on it.
void SEMainAlert::CheckReward() {
    events::StickerEventData* data = _stickerEventData;
    if (!data) {
        SetEnabled(true);
        return;
    }
    const int id = data->GetUnclaimedRewardID();
    if (id != 0) {
        const events::StickerEventCfg* series = SeriesOf(data);
        const events::StickerRewardCfg* set = series ? series->GetRewardCfg(id) : nullptr;
        SEStickerCollector* row = Collector(id);
        if (!set || !row) {
            // Nothing on screen can show this set (a row or a series the album no longer has): the record pays
            // it from its own rules, as when its popup cannot be built, and the pass goes on to the next box.
            data->OnCollectReward(id);
            CheckReward();
            return;
        }
        SetEnabled(false);
        // Takes the copies off the slots on screen; the record itself is changed by
        // OnCollectReward.
        row->Use();
        SEBox* box = row->Box();
        // When this is not the set's last box, it keeps its lit look and no veil comes back.
        if (box && data->IsLastBox(id)) {
            box->Collected();
        }
        std::vector<RewardPtr> rewards;
        for (const events::Reward& reward : set->Rewards) {
            rewards.push_back(std::make_shared<Reward>(static_cast<RewardType>(reward.Type), reward.Count));
        }
        // Where the reward popup's box starts its flight, in container positions. Without a box it
        // starts from the middle.
        const glm::vec2 at = box ? InContainer(box->GetObject()) : glm::vec2(0.0f);
        SERewardAlert* alert = SERewardAlert::Create(GetWorld(), std::move(rewards), at.x, at.y, id);
        // With no popup there is no claim to wait for, so the set is paid at once and the pass
        // moves on.
        if (!alert) {
            data->OnCollectReward(id);
            CheckReward();
            return;
        }
        // The record is paid when the player claims, not when the popup opens; the reward nodes
        // then go on to this popup's own listeners.
        alert->OnClaimRewards.Add(this, [this, id](std::vector<Handle<RewardNode>> nodes, float scale) {
            if (_stickerEventData) {
                _stickerEventData->OnCollectReward(id);
            }
            ClaimReward(std::move(nodes), scale);
        });
        // The next reward is looked for only once this popup is gone, so two do not lie over each
        // other.
        alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { CheckReward(); });
        alert->ShowInNode(&GetObject(), AlertAnimation::None);
        return;
    }
    // Reached only when no set is left to pay, so the avatar comes after every box.
    if (data->HasUnlockedAvatar()) {
        SetEnabled(false);
        const events::StickerEventCfg* series = SeriesOf(data);
        SEGrandRewardAlert* alert = SEGrandRewardAlert::Create(GetWorld(), series ? series->AvatarReward() : 0,
                                                               series ? series->FrameReward() : 0);
        // Without its popup the avatar is collected straight away, and the pass ends here instead
        // of looking again.
        if (!alert) {
            data->CollectAvatar();
            SetEnabled(true);
            return;
        }
        alert->OnClaimRewards.Add(this, [this] {
            if (_stickerEventData) {
                _stickerEventData->CollectAvatar();
            }
        });
        alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { CheckReward(); });
        alert->ShowInNode(&GetObject(), AlertAnimation::None);
        return;
    }
    // Nothing is left to pay, so taps work again. The rules open by themselves only at this point,
    // so they do not cover a reward, and the record then notes them as shown.
    SetEnabled(true);
    if (!data->HasShowedHelpAlert()) {
        ShowHelpAlert();
        data->ShowedHelpAlert();
    }
}

void SEMainAlert::ClaimReward(std::vector<Handle<RewardNode>> nodes, float scale) {
    OnClaimRewards.Raise(std::move(nodes), scale);
}

void SEMainAlert::ShowHelpAlert() {
    if (SEHelpAlert* help = SEHelpAlert::Create(GetWorld())) {
        help->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    }
}

void SEMainAlert::HelpAction() {
    if (IsEnabled()) {
        // Closed first, so the rules do not open over a preview or a bubble.
        HiddenPreviewRewardAndBubble();
        ShowHelpAlert();
    }
}

void SEMainAlert::PlayAction() {
    if (!IsEnabled()) {
        return;
    }
    _didPlay = true;
    // Added before the dismissal starts, so OnDidPlay is raised once the popup has gone.
    // CloseButtonAction dismisses without it.
    OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { OnDidPlay.Raise(); });
    DismissAlert();
}

void SEMainAlert::CloseButtonAction() {
    if (IsEnabled()) {
        DismissAlert();
    }
}

// Works as a switch: a tap on the box whose preview is open closes it, and a tap on another box
// closes that one and opens its own. An open bubble is closed too.
void SEMainAlert::ShowPreviewReward(int setID) {
    if (!IsEnabled() || !_previewReward) {
        return;
    }
    if (_showPreviewReward) {
        const bool same = _previewRewardIndex == setID;
        HiddenPreviewRewardAndBubble();
        if (same) {
            return;
        }
    }
    if (_showBubble) {
        HiddenPreviewRewardAndBubble();
    }
    SEStickerCollector* row = Collector(setID);
    const events::StickerEventCfg* series = SeriesOf(_stickerEventData);
    const events::StickerRewardCfg* set = series ? series->GetRewardCfg(setID) : nullptr;
    // A set without rewards, or one with no row or box, opens nothing.
    if (!row || !row->Box() || !set || set->Rewards.empty()) {
        return;
    }
    // _previewRewardIndex is kept when the preview is hidden, so opening set 3, closing it and
    // opening it again uses the nodes already built.
    if (setID != _previewRewardIndex) {
        Object& preview = *_previewReward;
        if (!_rewardNode) {
            if (Object* templ = preview.Find("RewardNode")) {
                _rewardNode = Handle<RewardNode>(templ->Get<RewardNode>());
            }
        }
        if (!_rewardNode) {
            return;
        }
        // The template node stays hidden and serves only to be cloned.
        _rewardNode->GetObject().SetActive(false);
        const glm::vec2 at = InContainer(row->Box()->GetObject());
        preview.SetLocalPosition2D({at.x, at.y + kPreviewRise});
        const int n = static_cast<int>(set->Rewards.size());
        if (Object* bg = preview.Find("Bg")) {
            const glm::vec2 size = bg->Size();
            // Three rewards give a width of 3 * 120 + 70 = 430; the height stays as drawn.
            bg->SetSize({kPreviewWidthPer * static_cast<float>(n) + kPreviewWidthPad, size.y});
        }
        Object* row_ = preview.Find("Row");
        Object& rowParent = row_ ? *row_ : preview;
        std::vector<RewardNode*> nodes;
        rowParent.GetAllInChildren<RewardNode>(nodes, true);
        // The template node may be in the same list. Left there, it would be filled as a reward or
        // destroyed below, and later previews could not clone it.
        nodes.erase(std::remove(nodes.begin(), nodes.end(), _rewardNode.Get()), nodes.end());
        for (int i = 0; i < n; ++i) {
            // Nodes from the last preview are used first and only the shortfall is cloned: with 2
            // there and 3 rewards, one clone is made.
            RewardNode* node = i < static_cast<int>(nodes.size())
                                   ? nodes[static_cast<std::size_t>(i)]
                                   : _rewardNode->GetObject().Clone(&rowParent).Get<RewardNode>();
            if (!node) {
                continue;
            }
            const events::Reward& reward = set->Rewards[static_cast<std::size_t>(i)];
            node->GetObject().SetActive(true);
            node->Reload(std::make_shared<Reward>(static_cast<RewardType>(reward.Type), reward.Count), true);
            node->GetObject().SetLocalScale2D(glm::vec2(kPreviewNodeScale));
            // Centres the row on 0: three rewards stand at -1, 0 and 1 gaps, two at -0.5 and 0.5.
            const float x =
                n == 1 ? 0.0f : (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * kPreviewNodeGap;
            node->GetObject().SetLocalPosition2D({x, kPreviewRowY});
        }
        // Nodes beyond the rewards go: with 4 there and 2 rewards, those at positions 2 and 3 are
        // destroyed.
        for (std::size_t i = static_cast<std::size_t>(n); i < nodes.size(); ++i) {
            nodes[i]->GetObject().Destroy();
        }
        // Only a preview that was built counts as shown, so the next tap on another box builds its own.
        _previewRewardIndex = setID;
    }
    Handle<Object> preview = _previewReward;
    // A preview closed a moment ago may still be shrinking; its tweens would pull against the ones
    // started here.
    KillTweens(preview.Get());
    preview->SetActive(true);
    // Scale and opacity both start from 0, so a reused preview opens the same way as a new one.
    preview->SetLocalScale2D(glm::vec2(0.0f));
    FadeTo(preview, 0.0f, 0.0f).RealTime();
    ScaleTo(preview, kPreviewScale * AlertContainerScale(), kPreviewGrowSeconds).Ease(Ease::OutBack).RealTime();
    FadeTo(preview, 1.0f, kPreviewFadeSeconds).Ease(Ease::OutSine).RealTime();
    preview->SetAsLastSibling();
    _showPreviewReward = true;
}

// The flags are cleared at once, while the fade still plays, so the next tap already finds
// everything closed. With nothing open it does nothing, so callers need not test first.
void SEMainAlert::HiddenPreviewRewardAndBubble() {
    if (_showPreviewReward && _previewReward) {
        FadeTo(_previewReward, 0.0f, kPreviewOutFade).Ease(Ease::OutSine).RealTime();
        ScaleTo(_previewReward, 0.0f, kPreviewOutShrink).Ease(Ease::OutSine).RealTime();
    }
    _showPreviewReward = false;
    if (_showBubble && _bubble) {
        _bubble->HideAction(false);
    }
    _showBubble = false;
}

void SEMainAlert::InfoButtonAction() {
    if (!IsEnabled()) {
        return;
    }
    // A tap while either is open only closes it; the bubble takes another tap.
    if (_showPreviewReward || _showBubble) {
        HiddenPreviewRewardAndBubble();
        return;
    }
    // Built at the first tap and kept for later ones.
    if (!_bubble) {
        Bubble* bubble = Bubble::CreateSEBubble(0, &Container()->GetObject());
        if (!bubble) {
            return;
        }
        _bubble = Handle<Bubble>(bubble);
        bubble->ShowSEInfo(_stickerEventData ? _stickerEventData->GetLockedStickersCount() : kStickerTotal);
        const glm::vec2 at = _infoButton ? InContainer(_infoButton->GetObject()) : glm::vec2(0.0f);
        // With the button at (300, 400) and a bubble 400 wide and 100 high, it stands at (149,
        // 488).
        bubble->GetObject().SetLocalPosition2D(
            {at.x + kBubbleOffsetX - bubble->BgWidth() / 2.0f, at.y + bubble->BgHeight() / 2.0f + kBubbleOffsetY});
    }
    _bubble->GetObject().SetAsLastSibling();
    _bubble->ShowAction();
    _showBubble = true;
}

void SEMainAlert::OnPointerClick(PointerEvent& event) {
    // A tap beside the open preview or bubble closes it; the box and info button toggle them themselves.
    CloseBubblesAwayFrom(event.world);
    VTAlertBase::OnPointerClick(event);
}

// `at` is a world position, turned into the box's or button's own space before the test.
void SEMainAlert::CloseBubblesAwayFrom(glm::vec2 at) {
    if (!_showPreviewReward && !_showBubble) {
        return;
    }
    if (_showPreviewReward) {
        SEStickerCollector* row = Collector(_previewRewardIndex);
        const Object* box = row && row->Box() ? &row->Box()->GetObject() : nullptr;
        // A tap on the box itself is left alone: closing here would make ShowPreviewReward find
        // the preview closed and open it again. Without a box to test, the tap counts as outside.
        if (!box || !box->LocalRect().Contains(box->WorldToLocal(at))) {
            HiddenPreviewRewardAndBubble();
        }
    } else if (_showBubble) {
        const Object* info = _infoButton ? &_infoButton->GetObject() : nullptr;
        if (!info || !info->LocalRect().Contains(info->WorldToLocal(at))) {
            HiddenPreviewRewardAndBubble();
        }
    }
}

// Only a sticker not yet won gives the tip; one won and spent stays silent.
void SEMainAlert::StickerAction(bool isUnlocked) {
    if (isUnlocked || !IsEnabled()) {
        return;
    }
    ShowLockedTip();
}

void SEMainAlert::ShowLockedTip() {
    TextTip* tip = TextTip::Create(StickerAddresses::Prefab_StickerEventTip, &Container()->GetObject());
    if (!tip) {
        return;
    }
    tip->SetScale(AlertContainerScale());
    tip->Reload("StickerOfLove.info_5", Container()->GetObject().Size().x);
    Handle<TextTip> held(tip);
    // Kept so that PlayDismissAnimation can end tips still on screen.
    _tips.push_back(held);
    // At a container scale of 1 the tip starts 110 units below the container's origin, and the
    // distance grows with the scale.
    const glm::vec2 at = Container()->GetObject().LocalToWorld({0.0f, kTipY * AlertContainerScale() * 100.0f});
    tip->ShowAction(at, [this, held] {
        // Clears this tip and any handle that has gone empty, so the list does not grow with each
        // tap.
        std::erase_if(_tips, [&](const Handle<TextTip>& t) { return !t || t == held; });
        if (held) {
            held->GetObject().Destroy();
        }
    });
}

// The board's picture has its own rectangle, and a tap on it counts as inside even where the base
// says otherwise.
bool SEMainAlert::IsTouchInside(glm::vec2 world) const {
    if (VTAlertBase::IsTouchInside(world)) {
        return true;
    }
    return _boardBg && _boardBg->LocalRect().Contains(_boardBg->WorldToLocal(world));
}

void SEMainAlert::PlayDismissAnimation(AlertAnimation animation) {
    // Tips, time panel, preview, bubble and boxes each have their own way out, so they are started
    // here along with the base animation.
    for (const Handle<TextTip>& tip : _tips) {
        if (tip) {
            tip->Kill();
        }
    }
    if (_timePanel) {
        _timePanel->DismissInAlert(kTimeDismissScale);
    }
    HiddenPreviewRewardAndBubble();
    for (const Handle<SEStickerCollector>& row : _collectors) {
        if (SEBox* box = row ? row->Box() : nullptr) {
            box->DismissInAlert();
        }
    }
    VTAlertBase::PlayDismissAnimation(animation);
}

namespace {

// The names are strings matched by the template, so a method renamed here keeps answering to its
// old name until the string changes too.
const ComponentRegistrar<SEMainAlert> kSEMainAlert("SEMainAlert", [](ComponentFields<SEMainAlert>& f) {
    f.Operation("PlayAction", &SEMainAlert::PlayAction)
        .Operation("HelpAction", &SEMainAlert::HelpAction)
        .Operation("InfoButtonAction", &SEMainAlert::InfoButtonAction)
        .Operation("CloseButtonAction", &SEMainAlert::CloseButtonAction);
});

}  // namespace
}  // namespace lb
