/*
 * Builds the collect event's two alerts: one that introduces the event and one that shows its
 * ranks as a scrolling row. Each picks its template by the running theme, then Init binds child
 * nodes by path and fills them from the player's record. Handles of children that were not found
 * stay empty, and the code tests them before use. In the main alert, InitScroll clones a panel and
 * a point per rank and centers the next rank, and a tap on a panel leads to RewardPanelAction,
 * which keeps at most one bubble remembered as open.
 */
#include "events/collect/lobby/CEAlerts.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "economy/views/SpriteInPlace.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "events/collect/CollectEventData.h"
#include "events/collect/lobby/CEProgressButton.h"
#include "events/collect/lobby/CERewardAlerts.h"
#include "events/collect/lobby/TagRewardNode.h"
#include "framework/animation/AnimationPools.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/timers/TimePanel.h"
#include "framework/tips/Bubble.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {

using events::CollectEventData;
using events::CollectEventType;

// A null root, a missing child and a missing component all give an empty handle, so one test by
// the caller covers the three cases.
template <class T>
Handle<T> Bind(Object* root, const char* path) {
    Object* found = root ? root->Find(path) : nullptr;
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

// Without a record this is false, so the Bowknot template and texts are the fallback.
bool Airplane() {
    CollectEventData* record = CEProgressButton::PlayerRecord();
    return record && record->EventType() == CollectEventType::Airplane;
}

void StartTimePanel(TimePanel* panel) {
    if (!panel) {
        return;
    }
    panel->Init();
    // The record is looked up at each call instead of being captured, so the callback keeps no
    // pointer to it. It is set before the updates start, so the panel has a source for its time.
    panel->OnGetRemainSeconds = [] {
        CollectEventData* record = CEProgressButton::PlayerRecord();
        return record ? record->GetRemainSeconds() : 0;
    };
    panel->StartUpdateTime();
}

RewardPtr RewardOf(const events::Reward& reward) {
    return std::make_shared<Reward>(static_cast<RewardType>(reward.Type), reward.Count);
}

// Both Create methods pick these entries by index while LoadResources loops over them, so a new
// entry must also be added to the two lists in Create.
constexpr const char* kAtlases[] = {"Common/TagRewardNode.png", "Alert/CollectEvent/CEProgress/CEProgress.png",
                                    "Alert/CollectEvent/CEMainAlert/CEMainAlert.png", TimePanel::kAtlas};

}  // namespace

// ---- CEBeginAlert ----

CEBeginAlert* CEBeginAlert::Create() {
    // The theme is read once, here; an alert that is already open keeps its template even if the
    // event changes.
    return BuildAlert<CEBeginAlert>(Airplane() ? kAirplaneAddress : kBowknotAddress,
                                    {kAtlases[0], kAtlases[1], kAtlases[2], kAtlases[3]},
                                    [](CEBeginAlert& alert) { alert.Init(); });
}

void CEBeginAlert::LoadResources() {
    for (const char* atlas : kAtlases) {
        LoadSpriteAtlas(atlas);
    }
}

void CEBeginAlert::Init() {
    VTAlertBase::Init();
    Object* self = &GetObject();
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    _grandPrize = Bind<CEGrandPrize>(self, "GrandPrize");
    _alertRole = Bind<AlertRole>(self, "AlertRole");
    LoadWebpTexture("Bg");
    _progress = Bind<CEProgressButton>(container, "Progress");
    if (_progress) {
        _progress->Init();
    }
    _timePanel = Bind<TimePanel>(container, "TimePanel");
    StartTimePanel(_timePanel.Get());
    const float width = VTDeviceUtil::GetFitWinWidth();
    // Narrow screens shrink the sheet, rounded to two decimals: a width of 0.937 of the base gives
    // 0.94. At the base width or above, the scale stays 1.
    _fitScale = width < kBaseWidth ? std::nearbyint(width / kBaseWidth * 100.0f) / 100.0f : 1.0f;
    if (VTNode* sheet = Container()) {
        sheet->SetScale(_fitScale);
    }
    // On pads the side figures never get smaller than the pad scale, even if the sheet does.
    // Elsewhere the 0 has no effect and they follow the sheet.
    const float sideScale = std::max(_fitScale, VTDeviceUtil::IsPadResolution() ? AlertContainerScaleForPad : 0.0f);
    if (_alertRole) {
        // The role and the grand prize stand at mirrored offsets, shrunk along with the sheet so
        // that they keep their distance to it. Both are placed and scaled before their own Init.
        _alertRole->SetPositionX(-kSideX * _fitScale);
        _alertRole->SetScale(sideScale, sideScale);
        _alertRole->Init();
    }
    if (_grandPrize) {
        _grandPrize->GetObject().SetLocalPosition2D({kSideX * _fitScale, _grandPrize->GetObject().LocalPosition2D().y});
        _grandPrize->GetObject().SetLocalScale2D(glm::vec2(sideScale));
        _grandPrize->Init();
    }
}

void CEBeginAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    // The role, the prize and the time panel have show and dismiss animations of their own,
    // started alongside the base one. A part added to one of these two methods usually needs its
    // counterpart in the other.
    if (_alertRole) {
        _alertRole->ShowInAlert();
    }
    if (_grandPrize) {
        _grandPrize->ShowInAlert();
    }
    if (_timePanel) {
        _timePanel->ShowInAlert();
    }
}

void CEBeginAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (_alertRole) {
        _alertRole->DismissInAlert();
    }
    if (_grandPrize) {
        _grandPrize->DismissInAlert();
    }
    if (_timePanel) {
        _timePanel->DismissInAlert(0.7f);
    }
}

void CEBeginAlert::PlayAction() {
    // Set before closing, so that code run by the close can already tell a tap on play from a
    // plain close.
    _didClickPlay = true;
    CloseButtonAction();
}

// ---- CERewardPanel ----

void CERewardPanel::Reload(int rank) {
    _rank = rank;
    Object& self = GetObject();
    // Children are bound on the first Reload and reused by later ones.
    if (!_lock) {
        _lock = Bind<VTImage>(&self, "Lock");
        _tagRewardNode = Bind<TagRewardNode>(&self, "RewardNode");
    }
    CollectEventData* record = CEProgressButton::PlayerRecord();
    const events::CEBonusCfg* row = record ? record->GetBonusCfg(rank) : nullptr;
    if (row && _tagRewardNode) {
        // A chest takes precedence over the reward list. Without one, only the first reward
        // appears on the panel.
        if (row->ChestID >= 1) {
            _tagRewardNode->Reload(row->ChestID);
        } else if (!row->Rewards.empty()) {
            _tagRewardNode->Reload(RewardOf(row->Rewards.front()), true);
        }
    }
    if (_lock) {
        // The icon is chosen at Reload only, whereas IsLocked reads the record each time it is
        // asked.
        SetSpriteInPlace(*_lock, IsLocked() ? "CEMainAlert-Lock" : "CEMainAlert-Check");
    }
}

bool CERewardPanel::IsChest() const {
    CollectEventData* record = CEProgressButton::PlayerRecord();
    const events::CEBonusCfg* row = record ? record->GetBonusCfg(_rank) : nullptr;
    return row && row->ChestID > 0;
}

bool CERewardPanel::IsLocked() const {
    CollectEventData* record = CEProgressButton::PlayerRecord();
    // A rank is locked until it has been paid: with 2 ranks paid, panel 2 is open and panel 3
    // locked. Without a record nothing counts as locked.
    return record && record->CurrentRank() < _rank;
}

std::string CERewardPanel::LockSprite() const {
    return _lock && _lock->Image().Sprite() ? _lock->Image().Sprite()->name : std::string();
}

// ---- CERewardPoint ----

void CERewardPoint::Reload(int rank) {
    _rank = rank;
    Object& self = GetObject();
    if (!_bg) {
        _bg = Bind<VTImage>(&self, "Bg");
        _rankLable = Bind<VTText>(&self, "Rank");
        _animation = Bind<VTSkeletonGraphic>(&self, "Animation");
    }
    CollectEventData* record = CEProgressButton::PlayerRecord();
    const int current = record ? record->CurrentRank() : 0;
    const char* bg = "CEMainAlert-RewardProgress-InactivedPiont";
    bool glow = false;
    // With 2 ranks paid, points 1 and 2 are finished, point 3 is active and glows, and the points
    // from 4 on stay inactive.
    if (current >= rank) {
        bg = "CEMainAlert-RewardProgress-FinishedPoint";
    } else if (rank == current + 1) {
        bg = "CEMainAlert-RewardProgress-ActivedPoint";
        glow = true;
    }
    if (_bg) {
        SetSpriteInPlace(*_bg, bg);
    }
    if (_animation) {
        _animation->GetObject().SetActive(glow);
    }
    if (_rankLable) {
        _rankLable->SetTextString(std::to_string(rank));
    }
}

void CERewardPoint::DismissInAlert() {
    // The glow gets its own fade, lasting as long as the alert's dismissal; points without a
    // visible glow need nothing.
    if (_animation && _animation->GetObject().ActiveSelf()) {
        FadeTo(Handle<Object>(&_animation->GetObject()), 0.0f, VTAlertBase::DismissActionDuration).RealTime();
    }
}

bool CERewardPoint::IsAnimationShown() const {
    return _animation && _animation->GetObject().ActiveSelf();
}

std::string CERewardPoint::BgSprite() const {
    return _bg && _bg->Image().Sprite() ? _bg->Image().Sprite()->name : std::string();
}

// ---- CEMainAlert ----

CEMainAlert* CEMainAlert::Create() {
    return BuildAlert<CEMainAlert>(Airplane() ? kAirplaneAddress : kBowknotAddress,
                                   {kAtlases[0], kAtlases[1], kAtlases[2], kAtlases[3]},
                                   [](CEMainAlert& alert) { alert.Init(); });
}

void CEMainAlert::LoadResources() {
    for (const char* atlas : kAtlases) {
        LoadSpriteAtlas(atlas);
    }
}

void CEMainAlert::Init() {
    VTAlertBase::Init();
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    LoadWebpTexture("Bg");
    _progressButton = Bind<CEProgressButton>(container, "Progress");
    if (_progressButton) {
        _progressButton->Init();
    }
    _timePanel = Bind<TimePanel>(container, "TimePanel");
    StartTimePanel(_timePanel.Get());
    _scrollRect = Bind<CERewardScroll>(container, "Scroll");
    _scrollContent = Handle<Object>(container ? container->Find("Scroll/Content") : nullptr);
    _panelTemplate = Handle<Object>(container ? container->Find("Scroll/Content/RewardPanel") : nullptr);
    _pointTemplate = Handle<Object>(container ? container->Find("Scroll/Content/RewardPoint") : nullptr);
    _progressSlider = Bind<Slider>(container, "Scroll/Content/Line");
    // Runs after the binding above, as it needs the templates, the slider and the scroll view. It
    // appends new clones each time, so it belongs in Init alone.
    InitScroll();
}

// Gives the filled part of the line, which runs from the first rank's point to the last one's.
// With 5 ranks, 2 of them paid and 10 of 20 items collected, it is (1 + 0.5) / 4 = 0.375.
float CEMainAlert::LineValue(int rank, int maxRank, int collect, int target, bool complete) {
    if (complete) {
        return 1.0f;
    }
    // Before the first rank is paid the line has not left its start, whatever has been collected.
    // A table of one rank has no distance to fill.
    if (rank <= 0 || maxRank <= 1) {
        return 0.0f;
    }
    // A rank that needs nothing, or a table of one rank, divides by nothing: the line stops at the rank's point.
    const float span = static_cast<float>(maxRank - 1);
    const float share =
        target > 0 ? std::clamp(static_cast<float>(collect) / static_cast<float>(target), 0.0f, 1.0f) : 0.0f;
    return std::clamp((static_cast<float>(rank - 1) + share) / span, 0.0f, 1.0f);
}

void CEMainAlert::InitScroll() {
    CollectEventData* record = CEProgressButton::PlayerRecord();
    if (!record || !_scrollContent) {
        return;
    }
    const int n = record->MaxRank();
    for (int rank = 1; rank <= n; ++rank) {
        // Ranks count from 1 and each sits in the middle of its slot: rank 1 at 0.5 steps, rank 3
        // at 2.5.
        const float x = (static_cast<float>(rank) - 0.5f) * kPanelStep;
        if (_panelTemplate) {
            Object& copy = _panelTemplate->Clone(_scrollContent.Get());
            copy.SetActive(true);
            copy.SetLocalPosition2D({x, _panelTemplate->LocalPosition2D().y});
            if (auto* panel = copy.Get<CERewardPanel>()) {
                panel->Reload(rank);
                // The callback holds a handle rather than the raw pointer, so a click that arrives
                // after the panel is gone does nothing.
                Handle<CERewardPanel> handle(panel);
                panel->OnClickedEvent.Add(this, [this, handle] {
                    if (handle) {
                        RewardPanelAction(handle.Get());
                    }
                });
                _panels.emplace_back(panel);
            }
        }
        if (_pointTemplate) {
            Object& copy = _pointTemplate->Clone(_scrollContent.Get());
            copy.SetActive(true);
            copy.SetLocalPosition2D({x, _pointTemplate->LocalPosition2D().y});
            if (auto* point = copy.Get<CERewardPoint>()) {
                point->Reload(rank);
                _rewardPoints.emplace_back(point);
            }
        }
    }
    // The templates are hidden only after the loop because they serve as the source of the clones;
    // each copy is switched on explicitly.
    if (_panelTemplate) {
        _panelTemplate->SetActive(false);
    }
    if (_pointTemplate) {
        _pointTemplate->SetActive(false);
    }
    if (_progressSlider) {
        Object& line = _progressSlider->GetObject();
        // The line spans the gaps between points, not the slots: 5 ranks make it 4 steps long,
        // centered at 2.5, so it reaches from 0.5 to 4.5. The size must be set first, since the
        // position reads it.
        line.SetSize({std::max(0.0f, static_cast<float>(n - 1)) * kPanelStep, line.Size().y});
        line.SetLocalPosition2D({kPanelStep / 2.0f + line.Size().x / 2.0f, line.LocalPosition2D().y});
        // As the first sibling, the line is drawn beneath the panels and points.
        line.SetAsFirstSibling();
        _progressSlider->SetValueSilently(LineValue(record->CurrentRank(), n, record->CurrentCollect(),
                                                    record->NextCollect(), record->IsCollectAll()));
    }
    if (_scrollRect) {
        const float width = static_cast<float>(n) * kPanelStep;
        _scrollContent->SetSize({width, _scrollContent->Size().y});
        _scrollRect->SetContent(_scrollContent);
        _scrollRect->SetVertical(false);
        _scrollRect->SetMovementType(MovementType::Clamped);
        // The next rank's panel in the middle of the view, or as near as the content's ends allow.
        const int focus = std::min(n, record->NextRank());
        const float view = _scrollRect->GetObject().Size().x;
        const float target = (static_cast<float>(focus) - 0.5f) * kPanelStep;
        // With a view of 3 steps and 10 ranks, focus 5 gives 1.5 - 4.5 = -3 steps, within -7 to 0.
        // Focus 1 would give +1 and is held at 0. If the content is narrower than the view, the
        // inner min makes both bounds 0, which keeps the clamp range valid.
        const float x = std::clamp(view / 2.0f - target, std::min(0.0f, view - width), 0.0f);
        _scrollRect->SetContentPosition({x, _scrollContent->AnchoredPosition().y});
        // The bubble hangs on the container, not on the scrolled content, so it would stay behind
        // while its panel moves away.
        _scrollRect->OnBeginDragCallback = [this] { HiddenBubble(); };
    }
}

float CEMainAlert::LineSliderValue() const {
    return _progressSlider ? _progressSlider->Value() : 0.0f;
}

float CEMainAlert::ScrollX() const {
    return _scrollContent ? _scrollContent->AnchoredPosition().x : 0.0f;
}

void CERewardScroll::OnBeginDrag(PointerEvent& event) {
    // The callback runs before the scroll view handles the drag, so the bubble is told to hide
    // before the content moves.
    if (OnBeginDragCallback) {
        OnBeginDragCallback();
    }
    ScrollView::OnBeginDrag(event);
}

void CEMainAlert::RewardPanelAction(CERewardPanel* panel) {
    if (!panel) {
        return;
    }
    if (Bubble* open = _bubble.Get()) {
        // A bubble is marked with its panel's rank, which shows whether the tap hit the same panel
        // again. A tap on another panel closes the old bubble and goes on to open a new one.
        const bool same = open->Mark() == panel->Rank();
        HiddenBubble();
        if (same) {
            return;  // a second tap closes it
        }
    }
    // A paid rank without a chest has nothing to explain. The test comes after the closing step,
    // so tapping such a panel still hides an open bubble.
    if (!panel->IsChest() && !panel->IsLocked()) {
        return;
    }
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    Bubble* bubble = container ? Bubble::Create(panel->Rank(), container) : nullptr;
    if (!bubble) {
        return;
    }
    Object& object = bubble->GetObject();
    // Panel and bubble have different parents, so the place is copied in world space; the drop is
    // then applied in the container's local units.
    object.SetWorldPosition(panel->GetObject().WorldPosition());
    object.SetLocalPosition2D(object.LocalPosition2D() - glm::vec2(0.0f, kBubbleDrop));
    CollectEventData* record = CEProgressButton::PlayerRecord();
    const events::CEBonusCfg* row = record ? record->GetBonusCfg(panel->Rank()) : nullptr;
    // A chest shows its contents whether it is locked or not. What remains here is a locked plain
    // rank, which gets the theme's hint text.
    if (panel->IsChest() && row) {
        std::vector<Reward> rewards;
        for (const events::Reward& reward : row->Rewards) {
            rewards.emplace_back(static_cast<RewardType>(reward.Type), reward.Count);
        }
        bubble->ShowReward(&rewards);
    } else {
        bubble->ShowInfoWithKey(Airplane() ? "PlanesEvent.levelInfo" : "BowknotEvent.levelInfo",
                                LocalizedFileTag::Game);
    }
    bubble->ShowAction();
    _bubble = Handle<Bubble>(bubble);
}

void CEMainAlert::HiddenBubble() {
    // The handle may be empty, either because no bubble was opened or because it is already gone.
    // It is cleared in both cases, so the next tap starts afresh even while the old bubble is
    // still hiding.
    if (Bubble* open = _bubble.Get()) {
        open->HideAction(true);
    }
    _bubble = {};
}

void CEMainAlert::OnAlertClickedInside() {
    HiddenBubble();
}

void CEMainAlert::PlayAction() {
    _didClickPlay = true;
    CloseButtonAction();
}

void CEMainAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (_timePanel) {
        _timePanel->DismissInAlert(0.7f);
    }
    // The points' glows are faded one by one, next to the base animation, as the time panel is.
    for (const Handle<CERewardPoint>& point : _rewardPoints) {
        if (point) {
            point->DismissInAlert();
        }
    }
}

namespace {
// Operations are registered under string names so that templates can refer to them; renaming one
// here would break the templates that use it.
const ComponentRegistrar<CEBeginAlert> kCEBeginAlert("CEBeginAlert", [](ComponentFields<CEBeginAlert>& f) {
    f.Operation("CloseButtonAction", &CEBeginAlert::CloseButtonAction)
        .Operation("PlayAction", &CEBeginAlert::PlayAction);
});
const ComponentRegistrar<CEMainAlert> kCEMainAlert("CEMainAlert", [](ComponentFields<CEMainAlert>& f) {
    f.Operation("CloseButtonAction", &CEMainAlert::CloseButtonAction).Operation("PlayAction", &CEMainAlert::PlayAction);
});
// These parts have no operations, but they are registered too, so that templates can carry them
// and Bind and the clones' Get can find them.
const ComponentRegistrar<CERewardPanel> kCERewardPanel("CERewardPanel");
const ComponentRegistrar<CERewardPoint> kCERewardPoint("CERewardPoint");
const ComponentRegistrar<CERewardScroll> kCERewardScroll("CERewardScroll");
}  // namespace

}  // namespace lb
