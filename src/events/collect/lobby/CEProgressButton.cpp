/*
 * Shows the player's collect record as a bar and plays its rank-ups as a loop of callbacks.
 * RunProgressAction fills the bar and hands over to ProgressActionDone, which upgrades the rank
 * and either goes through UpgradeNext back to RunProgressAction or ends in Finish. _collect and
 * _targetCollect hold the numbers on screen, not the record's, and the gap between the two is what
 * a run animates. The bar therefore has to show the old state, through Init or UpdateProgress,
 * before a run starts.
 */
#include "events/collect/lobby/CEProgressButton.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/views/SpriteInPlace.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "events/collect/CollectEventData.h"
#include "events/collect/lobby/TagRewardNode.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {

constexpr float kRewardShrinkSeconds = 0.3f;
// ShowNextRewardNode grows the node from 0.4 to this size; its OutBack ease passes 0.8 briefly
// before settling.
constexpr float kRewardShownScale = 0.8f;
constexpr float kRewardStartScale = 0.4f;
constexpr float kRetentionDelay = 0.4f;
constexpr float kRetentionFill = 0.4f;

// Held while the bar stands, also where no scene loads them (a level's warning bubble).
constexpr const char* kHeldAtlases[] = {CEProgressButton::kAtlas, CEProgressButton::kCommonAtlas,
                                        CEProgressButton::kRewardAtlas, TagRewardNode::kAtlas};

// The type is cast by number, so the event's reward types and RewardType must keep the same
// numbering.
RewardPtr RewardOf(const events::Reward& reward) {
    return std::make_shared<Reward>(static_cast<RewardType>(reward.Type), reward.Count);
}

}  // namespace

// Null when there is no data manager or no user, so callers check the result each time.
events::CollectEventData* CEProgressButton::PlayerRecord() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->CollectEventData() : nullptr;
}

CEProgressButton* CEProgressButton::Create(World& world, Object* parent) {
    return BuildFromTemplate<CEProgressButton>(world, parent, kAddress,
                                               {kAtlas, TagRewardNode::kAtlas, kCommonAtlas, kRewardAtlas},
                                               [](CEProgressButton& button) { button.Init(); });
}

void CEProgressButton::Init() {
    Object& self = GetObject();
    // Loads the atlases once per instance, however often Init runs; OnDestroy makes the matching
    // Unload calls.
    if (!_holdsAtlases && Assets::HasInstance()) {
        _holdsAtlases = true;
        for (const char* atlas : kHeldAtlases) {
            Assets::Instance().Atlases().Load(atlas);
        }
    }
    if (!_bound) {
        _bound = true;
        if (Object* icon = self.Find("StartIcon")) {
            _icon = Handle<VTImage>(icon->Get<VTImage>());
        }
        if (Object* node = self.Find("RewardNode")) {
            _tagRewardNode = Handle<TagRewardNode>(node->Get<TagRewardNode>());
        }
        if (Object* track = self.Find("Track")) {
            _progress = Handle<Slider>(track->Get<Slider>());
        }
        if (_progress) {
            _progress->SetInteractable(false);  // a tap on the bar opens the event
        }
        if (Object* label = self.Find("ProgressLabel")) {
            _progressLabel = Handle<VTText>(label->Get<VTText>());
        }
        if (Object* burst = self.Find("RewardAnimation")) {
            _rewardAnimation = Handle<VTSkeletonGraphic>(burst->Get<VTSkeletonGraphic>());
            // Kept hidden until ProgressActionDone plays it on a completed rank.
            burst->SetActive(false);
        }
    }
    UpdateIcon();
    UpdateProgress();
    UpdateTagRewardNode();
}

void CEProgressButton::OnDestroy() {
    // The flag pairs each Unload with a Load from Init, and nothing is unloaded once Assets itself
    // is gone.
    if (_holdsAtlases && Assets::HasInstance()) {
        for (const char* atlas : kHeldAtlases) {
            Assets::Instance().Atlases().Unload(atlas);
        }
        _holdsAtlases = false;
    }
    VTButton::OnDestroy();
}

void CEProgressButton::ShowLabel(int count, int target) {
    if (_progressLabel) {
        _progressLabel->SetTextString(fmt::format("{}|{}", count, target));
    }
}

void CEProgressButton::SetSlider(float value) {
    if (_progress) {
        // Clamped because the record may hold more than the target: 12 of 10 would give 1.2 and
        // shows as 1.
        _progress->SetValueSilently(std::clamp(value, 0.0f, 1.0f));
    }
}

// Copies the record to the bar without animation. 4 collected of 10 sets the slider to 0.4 and the
// label to "4|10".
void CEProgressButton::UpdateProgress() {
    events::CollectEventData* record = PlayerRecord();
    if (!record) {
        return;
    }
    if (record->IsCollectAll()) {
        const events::CEBonusCfg* last = record->GetBonusCfg(record->MaxRank());
        // A complete event has no next rank, so the last rank's number is used on both sides and
        // the bar stands full.
        _collect = _targetCollect = last ? last->CollectNums : 0;
    } else {
        _collect = record->CurrentCollect();
        _targetCollect = record->NextCollect();
    }
    // Tested before the division, so a target of 0 also gives a full bar.
    if (_collect >= _targetCollect) {
        SetSlider(1.0f);
    } else if (_targetCollect > 0) {
        SetSlider(static_cast<float>(_collect) / static_cast<float>(_targetCollect));
    }
    ShowLabel(_collect, _targetCollect);
}

void CEProgressButton::UpdateTagRewardNode() {
    events::CollectEventData* record = PlayerRecord();
    TagRewardNode* node = _tagRewardNode.Get();
    if (!record || !node) {
        return;
    }
    // Once all ranks are done the last rank's reward stays on show.
    const events::CEBonusCfg* row =
        record->IsCollectAll() ? record->GetBonusCfg(record->MaxRank()) : record->GetBonusCfg(record->NextRank());
    node->GetObject().SetActive(row != nullptr);
    if (!row) {
        return;
    }
    // A chest takes precedence over single rewards; of those, the first in the row is shown.
    if (row->ChestID > 0) {
        node->Reload(row->ChestID);
    } else if (!row->Rewards.empty()) {
        node->Reload(RewardOf(row->Rewards.front()), true);
    }
}

void CEProgressButton::UpdateIcon() {
    events::CollectEventData* record = PlayerRecord();
    // Without a running theme the template's picture stays.
    if (_icon && record && record->EventType() != events::CollectEventType::None) {
        SetSpriteInPlace(*_icon, fmt::format("CEProgress-StartIcon{}", static_cast<int>(record->EventType())));
    }
}

// Starts a run, and is called again by UpgradeNext for each further rank. Each path ends in
// Finish, at once or after the fill, so a listener gets its event even when nothing changed.
void CEProgressButton::RunProgressAction() {
    events::CollectEventData* record = PlayerRecord();
    if (!record) {
        Finish();
        return;
    }
    _running = true;
    // Must come before the reads below, which compare the updated record with the old numbers
    // still on the bar.
    record->UpdateCollection();
    if (record->IsCollectAll()) {
        ProgressActionDone();
        return;
    }
    // The bar already stands full, so there is nothing to fill and the rank can be paid at once.
    if (_collect >= _targetCollect && _targetCollect > 0) {
        _collect = _targetCollect;
        ProgressActionDone();
        return;
    }
    const int target = record->NextCollect();
    const int c = record->CurrentCollect();
    int count = 0;
    float value = 0.0f;
    if (target < 1) {
        count = 0;
        value = 0.0f;  // a rank that needs nothing: no division by zero
    } else if (c >= target) {
        // Items beyond the target are left out of this fill: with 13 collected of 10 the bar stops
        // at 10.
        count = target;
        value = 1.0f;
    } else {
        count = c;
        value = static_cast<float>(c) / static_cast<float>(target);
    }
    // No gain over what is shown, so the fill and its sound are skipped.
    if (count <= _collect) {
        ProgressActionDone();
        return;
    }
    _targetCollect = target;
    const float from = _progress ? _progress->Value() : 0.0f;
    // The tween runs from 0 to 1 and this holds its progress, so one value drives both slider and
    // label.
    auto shown = std::make_shared<float>(0.0f);
    const int start = _collect;
    // Set to the end value before the fill starts, so ShownCollect gives the final number while
    // the label still counts.
    _collect = count;
    SoundManager::PlayEffect(SoundEffect::CEProgressGain);
    _fill = FloatTo(
                this, [shown] { return *shown; },
                [this, shown, from, value, start, count, target](const float& t) {
                    *shown = t;
                    SetSlider(from + (value - from) * t);
                    // Truncated to whole items: from 3 to 8, halfway gives 3 + 2 = 5, and the end
                    // gives exactly 8.
                    ShowLabel(start + static_cast<int>((count - start) * t), target);
                },
                1.0f, kFillSeconds)
                .Ease(Ease::Linear)
                .RealTime()
                .Then(this, [this] { ProgressActionDone(); });
}

// Decides from the record, not from the shown numbers, whether a rank is complete. If so it
// upgrades the rank, and a true MergeClaimRewards sends the run on to the next one; otherwise the
// run ends.
void CEProgressButton::ProgressActionDone() {
    events::CollectEventData* record = PlayerRecord();
    if (record && !record->IsCollectAll() && record->CurrentCollect() >= record->NextCollect()) {
        if (_rewardAnimation) {
            _rewardAnimation->GetObject().SetActive(true);
            _rewardAnimation->SetAnimation("Show", false);
        }
        SoundManager::PlayEffect(SoundEffect::CEProgressEnd);
        record->UpgradeRank();
        if (record->MergeClaimRewards()) {
            UpgradeNext();
            return;
        }
    }
    Finish();
}

void CEProgressButton::Finish() {
    // Cleared before the event, so a listener sees the bar as idle and may start a new run.
    _running = false;
    OnCollectionDidFinished.Raise();
}

void CEProgressButton::UpgradeNext() {
    events::CollectEventData* record = PlayerRecord();
    if (!record || record->IsCollectAll()) {
        DismissRewardNode();
        // With the event complete or no record, this call skips the upgrade and goes straight to
        // Finish.
        ProgressActionDone();
        return;
    }
    DismissRewardNode();
    // The new reward appears after 0.12 + 0.18 = 0.30 s, the length of the old one's shrink. By
    // then the next fill, started at 0.12 s, is already under way.
    Sequence(this)
        .AppendInterval(kNextGap)
        .Then([this] {
            ResetProgress();
            RunProgressAction();
        })
        .AppendInterval(kNextShowAfter)
        .Then([this] { ShowNextRewardNode(); });
}

void CEProgressButton::DismissRewardNode() {
    if (TagRewardNode* node = _tagRewardNode.Get()) {
        ScaleTo(Handle<Object>(&node->GetObject()), 0.0f, kRewardShrinkSeconds).Ease(Ease::InBack).RealTime();
    }
}

// Empties the bar for the next rank. Without it _collect would still equal _targetCollect, and
// RunProgressAction would take the bar for full and skip the fill.
void CEProgressButton::ResetProgress() {
    events::CollectEventData* record = PlayerRecord();
    SetSlider(0.0f);
    _collect = 0;
    _targetCollect = record ? record->NextCollect() : 0;
    ShowLabel(_collect, _targetCollect);
}

void CEProgressButton::ShowNextRewardNode() {
    TagRewardNode* node = _tagRewardNode.Get();
    if (!node) {
        return;
    }
    // Swaps in the new rank's reward while the node is shrunk, before it grows again.
    UpdateTagRewardNode();
    Object& object = node->GetObject();
    object.SetActive(true);
    object.SetLocalScale2D(glm::vec2(kRewardStartScale));
    ScaleTo(Handle<Object>(&object), kRewardShownScale, kRewardShrinkSeconds).Ease(Ease::OutBack).RealTime();
}

// Plays the fill for show: the record, _collect and _targetCollect stay as they are. The label
// reads full at once, while the slider waits 0.4 s and then fills in 0.4 s.
void CEProgressButton::ProgressRetentionAnimation() {
    events::CollectEventData* record = PlayerRecord();
    UpdateIcon();
    UpdateTagRewardNode();
    const int target = record ? record->NextCollect() : 0;
    ShowLabel(target, target);
    // The tween takes its start from the slider, so it has to be emptied first.
    SetSlider(0.0f);
    _fill = FloatTo(
                this, [this] { return _progress ? _progress->Value() : 0.0f; },
                [this](const float& v) { SetSlider(v); }, 1.0f, kRetentionFill)
                .Delay(kRetentionDelay)
                .Ease(Ease::OutSine)
                .RealTime();
}

Object* CEProgressButton::StartIcon() const {
    return _icon ? &_icon->GetObject() : nullptr;
}

std::string CEProgressButton::LabelText() const {
    return _progressLabel ? _progressLabel->TextString() : std::string();
}

float CEProgressButton::SliderValue() const {
    return _progress ? _progress->Value() : 0.0f;
}

namespace {
const ComponentRegistrar<CEProgressButton> kCEProgressButton("CEProgressButton",
                                                             [](ComponentFields<CEProgressButton>& f) {
                                                                 // Lets a template's "onClick" entry set the button's
                                                                 // operation through SetOperation.
                                                                 f.Field("onClick", &CEProgressButton::SetOperation);
                                                             });
}  // namespace

}  // namespace lb
