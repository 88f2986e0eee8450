/*
 * Builds a bar of numbered steps by cloning one template, widens a fill over the finished ones and
 * sets the room's chest at the bar's far end. The panel's setup runs in a fixed order: children
 * are looked up, steps laid out, the chest placed against the resulting bar width, then progress
 * and claim state applied. Later refreshes read the done count and the claim from the shared
 * RoomData, so the panel keeps no count of its own. The layer passes refreshes on to the panel and
 * the tulip counter, and works out positions on both for effects over the room.
 */
#include "rooms/broken/BrokenDesignLayer.h"

#include <fmt/format.h>

#include "economy/views/TulipPanel.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {

constexpr const char* kCheckMarkChild = "CheckMark";
constexpr const char* kLabelChild = "Label";
constexpr const char* kChestIdle = "Idle";
constexpr const char* kChestOpened = "Opened";

// Keeps the height and hides the object at zero width, which FilledWidth relies on when it counts
// a hidden fill as 0.
void SetWidthOf(Object* object, float width) {
    if (object != nullptr) {
        object->SetSizeDelta({width, object->SizeDelta().y});
        object->SetActive(width > 0.0f);
    }
}

}  // namespace

void BrokenProgressNode::Init(int index) {
    Object& root = GetObject();
    Object* check = root.Find(kCheckMarkChild);
    Object* label = root.Find(kLabelChild);
    // Steps are numbered from 1 here, so those made by InitProgress start unticked; only an index
    // of 0 or less starts completed.
    _completed = index < 1;
    if (check != nullptr) {
        check->SetActive(_completed);
    }
    if (label != nullptr) {
        label->SetActive(!_completed);
        if (auto* text = label->Get<VTText>()) {
            text->SetTextString(std::to_string(index));
        }
    }
}

// Repeating this changes nothing more, and UpdateProgressBar depends on that: it calls it again
// for every finished step on each refresh.
void BrokenProgressNode::OnComplete() {
    _completed = true;
    if (Object* label = GetObject().Find(kLabelChild)) {
        label->SetActive(false);
    }
    if (Object* check = GetObject().Find(kCheckMarkChild)) {
        check->SetActive(true);
    }
}

float BrokenProgressPanel::GetMaskWidth(int count) {
    if (count <= 0) {
        return 0.0f;
    }
    // Three steps give 100 + 73 * 2 = 246, and the full ten give 757.
    return FIRST_NODE_WIDTH + NODE_WIDTH * static_cast<float>(count - 1);
}

// Takes a zero-based index and gives the middle of that step: 63.5 for the first, 136.5 for the
// second. That is half a step (36.5) short of GetMaskWidth(index + 1), so a fill of that width
// covers the whole step.
float BrokenProgressPanel::GetNodePos(int index) {
    return kFirstNodeX + NODE_WIDTH * static_cast<float>(index);
}

void BrokenProgressPanel::Init(std::shared_ptr<RoomData> roomData) {
    _roomData = std::move(roomData);
    Object& root = GetObject();
    _rewardButton = ChildHandle<VTButton>(root, "RewardButton");
    _rewardClaimed = ChildHandle<VTImage>(root, "RewardClaimed");
    _mask = root.Find("Mask");
    _progressMask = root.Find("Mask/ProgressMask");
    _nodeContainer = root.Find("Nodes");
    _progressNode = root.Find("ProgressNode");
    _openedChest = ChildHandle<Skeleton>(root, "RewardButton/Chest");
    if (_progressNode) {
        // The template stays hidden; InitProgress switches each copy on.
        _progressNode->SetActive(false);
    }
    // InitChest measures the mask and reads the direction that InitProgress sets, so it has to
    // come second. The fill is set without a tween, so a reopened room shows its progress at once.
    InitProgress();
    InitChest();
    UpdateProgressBar(false);
    UpdateReward();
}

// Outside 1 to 10 tasks InitProgress and InitChest both return early, leaving the pieces where
// they were and the step list unfilled.
bool BrokenProgressPanel::HasSteps() const {
    const int n = _roomData ? _roomData->GetBuildingTaskCount() : 0;
    return n >= 1 && n <= MAX_PROGRESS_COUNT;
}

void BrokenProgressPanel::InitProgress() {
    if (!HasSteps()) {
        return;
    }
    // In Arabic the bar reads from the right: the track and its steps start at the right end and fill leftwards,
    // the chest at the left end. The step template goes across with the rest, so its copies do too.
    const bool rightToLeft = VTMirrorForArabic::Along() < 0.0f;
    // Mirrors only when the reading direction differs from the one the pieces already have, so
    // another Init in the same direction does not mirror them again.
    if (rightToLeft != _rightToLeft) {
        _rightToLeft = rightToLeft;
        for (Object* piece : {_mask.Get(), _progressMask.Get(), _nodeContainer.Get(), _progressNode.Get()}) {
            if (piece != nullptr) {
                VTMirrorForArabic::MirrorInParent(*piece);
            }
        }
    }
    const float along = _rightToLeft ? -1.0f : 1.0f;
    const int n = _roomData->GetBuildingTaskCount();
    const float width = GetMaskWidth(n);
    if (_mask) {
        _mask->SetSizeDelta({width, _mask->SizeDelta().y});
    }
    if (!_nodeContainer || !_progressNode) {
        return;
    }
    _nodeContainer->SetSizeDelta({width, _nodeContainer->SizeDelta().y});
    for (int i = 0; i < n; ++i) {
        Object& copy = _progressNode->Clone(_nodeContainer.Get());
        copy.SetName(fmt::format("Step_{}", i + 1));
        copy.SetActive(true);
        auto* node = copy.Get<BrokenProgressNode>();
        if (node == nullptr) {
            continue;
        }
        // The number shown counts from 1 while the position counts from 0: the first copy reads 1
        // and sits at 63.5, or at -63.5 in Arabic.
        node->Init(i + 1);
        copy.SetAnchoredPosition({along * GetNodePos(i), 0.0f});
        _progressNodes.emplace_back(node);
    }
}

void BrokenProgressPanel::InitChest() {
    if (!HasSteps() || !_mask || !_rewardButton) {
        return;
    }
    // The chest sits at the bar's far end (the right, in Arabic the left), half over it.
    const float along = _rightToLeft ? -1.0f : 1.0f;
    const float width = GetMaskWidth(_roomData->GetBuildingTaskCount());
    // Local x is measured from the pivot, so the pivot's share of the width is taken off. With a
    // mask 246 wide the right end is 246 for pivot x 0, and the left end is -246 for pivot x 1.
    const float farEnd = (_rightToLeft ? 0.0f : width) - _mask->Pivot().x * _mask->Size().x;
    // Goes through world space to turn a point of the mask into the panel's own coordinates.
    const glm::vec2 end = GetObject().WorldToLocal(_mask->LocalToWorld({farEnd, 0.0f}));
    Object& chest = _rewardButton->GetObject();
    // Moves the chest past the end by half its width less the inset: a chest 100 wide lands 44
    // units out. Its height is kept.
    chest.SetLocalPosition2D({end.x + along * (chest.Size().x * 0.5f - kChestInset), chest.LocalPosition2D().y});
    if (Object* preview = GetObject().Find("PreviewReward")) {
        preview->SetLocalPosition2D(end + glm::vec2(along * kPreviewOffset.x, kPreviewOffset.y));
    }
}

// While the bar tween runs this gives the width reached so far, not the target.
float BrokenProgressPanel::FilledWidth() const {
    return _progressMask && _progressMask->ActiveSelf() ? _progressMask->SizeDelta().x : 0.0f;
}

void BrokenProgressPanel::UpdateProgressBar(bool animited) {
    if (!_roomData || _roomData->GetBuildingTaskCount() == 0) {
        return;
    }
    const int done = _roomData->GetActivedBuildingTask();
    const float target = GetMaskWidth(done);
    // A tween left running would go on writing its own width over the new one.
    _barTween.Kill();
    if (_progressMask) {
        if (!animited) {
            SetWidthOf(_progressMask.Get(), target);
        } else {
            // The callbacks hold a copy of the handle and test it, as the fill may be destroyed
            // before the tween ends.
            Handle<Object> fill = _progressMask;
            // A fill at zero width was hidden by SetWidthOf, so it must be shown before it can
            // grow.
            fill->SetActive(true);
            _barTween = FloatTo(
                            this, [fill] { return fill ? fill->SizeDelta().x : 0.0f; },
                            [fill](const float& v) {
                                if (fill) {
                                    fill->SetSizeDelta({v, fill->SizeDelta().y});
                                }
                            },
                            target, kBarTweenSeconds)
                            .Ease(Ease::Linear)
                            .OnComplete(this, [fill, target] { SetWidthOf(fill.Get(), target); });
        }
    }
    // The ticks appear at once, even when the bar is animated. The second bound covers a panel
    // with fewer step nodes than finished tasks.
    for (int i = 0; i < done && i < static_cast<int>(_progressNodes.size()); ++i) {
        if (BrokenProgressNode* node = _progressNodes[static_cast<std::size_t>(i)].Get()) {
            node->OnComplete();
        }
    }
}

void BrokenProgressPanel::UpdateReward() {
    if (!_roomData) {
        return;
    }
    const bool claimed = _roomData->DidClaimReward();
    if (_rewardButton) {
        _rewardButton->SetActive(true);
        // A claimed chest stays visible but takes no more presses.
        _rewardButton->SetInteractable(!claimed);
    }
    if (Skeleton* chest = _openedChest.Get()) {
        chest->GetObject().SetActive(true);
        chest->SetAnimation(claimed ? kChestOpened : kChestIdle, true);
    }
}

std::vector<RewardPtr> BrokenProgressPanel::GetRewards() const {
    auto cfg = _roomData ? _roomData->RoomCfg() : nullptr;
    return cfg ? cfg->Rewards : std::vector<RewardPtr>{};
}

// Points this class's own handles at the clone's children instead of the source's. The step list
// is emptied rather than remapped; InitProgress fills it.
void BrokenProgressPanel::OnCloned(const CloneMap& map) {
    DesignProgressPanel::OnCloned(map);
    map.Remap(_nodeContainer);
    map.Remap(_mask);
    map.Remap(_progressMask);
    map.Remap(_openedChest);
    map.Remap(_progressNode);
    _progressNodes.clear();
}

// Gives null when the loaded object is not a BrokenDesignLayer.
BrokenDesignLayer* BrokenDesignLayer::Create(std::shared_ptr<RoomData> roomData, Object* parent) {
    return dynamic_cast<BrokenDesignLayer*>(CreateFrom(kBrokenAddress, std::move(roomData), parent));
}

void BrokenDesignLayer::Init(std::shared_ptr<RoomData> roomData) {
    InitBars(std::move(roomData), "TopUI/NightmareProgressPanel");
    BindBackButton(MainButtonTag::BrokenDesignOff);
    _tulipPanel = ChildHandle<lb::TulipPanel>(GetObject(), "TopUI/TulipPanel");
    if (_tulipPanel) {
        _tulipPanel->Init();
        _tulipPanel->OnClickedEvent.Add(this, [this] { MainButtonAction(MainButtonTag::TulipPanel); });
    }
}

void BrokenDesignLayer::ShowUI(bool animated) {
    DesignLayer::ShowUI(animated);
    UpdateTulipPanel();
}

void BrokenDesignLayer::UpdateTulipPanel() {
    if (_tulipPanel) {
        _tulipPanel->UpdatedTulips();
    }
}

void BrokenDesignLayer::UpdateProgressBar(bool animated) {
    if (_designProgressPanel) {
        _designProgressPanel->UpdateProgressBar(animated);
    }
}

// The height is the middle of a bar hung from the top of a 1080-high layout: a bar 120 high gives
// 540 - 60 = 480. Without a counter the result is zero.
glm::vec2 BrokenDesignLayer::CollectTulipPosition() const {
    if (!_tulipPanel) {
        return {0.0f, 0.0f};
    }
    const Object& root = GetObject();
    const float x = root.WorldToLocal(_tulipPanel->GetIconPosition()).x;
    float barHeight = 0.0f;
    if (_topUI) {
        barHeight = _topUI->GetObject().Size().y * _topUI->GetObject().LocalScale().y;
    }
    const glm::vec2 local{x, kDesignHeight / 2.0f - barHeight / 2.0f};
    // Turned into the world by the layer's scale and rotation only.
    return root.LocalToWorldDirection(local);
}

// Unlike CollectTulipPosition this is local to the chest's parent, not world space, and it is zero
// when there is no chest.
glm::vec2 BrokenDesignLayer::GetChestPosition() const {
    lb::BrokenProgressPanel* panel = BrokenProgressPanel();
    VTButton* chest = panel != nullptr ? panel->Chest() : nullptr;
    return chest != nullptr ? chest->GetObject().LocalPosition2D() : glm::vec2(0.0f);
}

TulipPanel* BrokenDesignLayer::TulipPanel() const {
    return _tulipPanel.Get();
}

BrokenProgressPanel* BrokenDesignLayer::BrokenProgressPanel() const {
    // The base holds the panel by its general type, so another kind of panel gives null. The lb::
    // is needed because the method hides the class of the same name.
    return dynamic_cast<lb::BrokenProgressPanel*>(_designProgressPanel.Get());
}

namespace {

const ComponentRegistrar<BrokenProgressNode> kBrokenProgressNode("BrokenProgressNode");
const ComponentRegistrar<BrokenProgressPanel> kBrokenProgressPanel(
    "BrokenProgressPanel", [](ComponentFields<BrokenProgressPanel>& f) {
        f.Operation("ShowPreviewReward", &BrokenProgressPanel::ShowPreviewReward);
    });
const ComponentRegistrar<BrokenDesignLayer> kBrokenDesignLayer("BrokenDesignLayer");

}  // namespace
}  // namespace lb
