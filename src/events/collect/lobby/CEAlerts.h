#pragma once
// The collect event's start popup (opens by itself once per event, before anything has been collected) and its
// main popup (the lobby's event bar opens it): the event's bar, the time left, Play; the start popup with the
// grand prize and June beside it, the main popup with every rank's reward along a line of points. Each theme has
// its own templates; the code is shared.

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/ScrollView.h"
#include "events/collect/lobby/CEProgressButton.h"
#include "framework/tips/Bubble.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTNode.h"

namespace lb {

class AlertRole;
class CEGrandPrize;
class Slider;
class TagRewardNode;
class TimePanel;
class VTImage;
class VTSkeletonGraphic;
class VTText;

class CEBeginAlert final : public VTAlertBase {
  public:
    static constexpr const char* kBowknotAddress = "Alert/CollectEvent/CEBeginAlert1.prefab";
    static constexpr const char* kAirplaneAddress = "Alert/CollectEvent/CEBeginAlert2.prefab";
    static constexpr float kBaseWidth = 1760.0f;
    static constexpr float kSideX = 680.0f;

    static CEBeginAlert* Create();
    void Init() override;
    void LoadResources() override;
    float AlertContainerScale() const override { return _fitScale; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void PlayAction();
    bool DidClickPlay() const { return _didClickPlay; }
    float FitScale() const { return _fitScale; }
    CEProgressButton* Progress() const { return _progress.Get(); }

  private:
    Handle<TimePanel> _timePanel;
    Handle<CEProgressButton> _progress;
    Handle<CEGrandPrize> _grandPrize;
    Handle<AlertRole> _alertRole;
    float _fitScale = 1.0f;
    bool _didClickPlay = false;
};

// One rank's reward on the main popup's line: a chest or the first reward, locked or ticked.
class CERewardPanel final : public VTButton {
  public:
    void Reload(int rank);
    int Rank() const { return _rank; }
    bool IsChest() const;
    bool IsLocked() const;
    std::string LockSprite() const;

  private:
    int _rank = 0;
    Handle<VTImage> _lock;
    Handle<TagRewardNode> _tagRewardNode;
};

// One rank's point on the main popup's line: reached, next (with its glow) or later.
class CERewardPoint final : public VTNode {
  public:
    void Reload(int rank);
    void DismissInAlert();
    int Rank() const { return _rank; }
    bool IsAnimationShown() const;
    std::string BgSprite() const;

  private:
    int _rank = 0;
    Handle<VTImage> _bg;
    Handle<VTText> _rankLable;
    Handle<VTSkeletonGraphic> _animation;
};

// The main popup's scroll of ranks, which closes the open bubble when a drag starts.
class CERewardScroll final : public ScrollView {
  public:
    void OnBeginDrag(PointerEvent& event) override;
    std::function<void()> OnBeginDragCallback;
};

class CEMainAlert final : public VTAlertBase {
  public:
    static constexpr const char* kBowknotAddress = "Alert/CollectEvent/CEMainAlert1.prefab";
    static constexpr const char* kAirplaneAddress = "Alert/CollectEvent/CEMainAlert2.prefab";
    static constexpr float kPanelStep = 240.0f;
    static constexpr float kBubbleDrop = 120.0f;

    static CEMainAlert* Create();
    void Init() override;
    void LoadResources() override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClickedInside() override;
    void PlayAction();
    void RewardPanelAction(CERewardPanel* panel);
    void HiddenBubble();
    // The rank line's value: 1 for a complete event, else the completed rank's point plus the progress to the next.
    static float LineValue(int rank, int maxRank, int collect, int target, bool complete);

    bool DidClickPlay() const { return _didClickPlay; }
    const std::vector<Handle<CERewardPanel>>& Panels() const { return _panels; }
    const std::vector<Handle<CERewardPoint>>& Points() const { return _rewardPoints; }
    float LineSliderValue() const;
    Bubble* OpenBubble() const { return _bubble.Get(); }
    float ScrollX() const;

  private:
    void InitScroll();

    Handle<CERewardScroll> _scrollRect;
    Handle<Object> _scrollContent;
    Handle<Object> _panelTemplate;
    Handle<Object> _pointTemplate;
    Handle<CEProgressButton> _progressButton;
    Handle<TimePanel> _timePanel;
    Handle<Slider> _progressSlider;
    Handle<Bubble> _bubble;
    std::vector<Handle<CERewardPanel>> _panels;
    std::vector<Handle<CERewardPoint>> _rewardPoints;
    bool _didClickPlay = false;
};

}  // namespace lb
