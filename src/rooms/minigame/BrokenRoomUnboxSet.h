#pragma once
// The unbox game: the room's packed boxes wait to be tapped; each tap unpacks one, the room changes that
// slot, and a pointing hand shows a box to tap at the start and after two seconds without a tap.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/time/Scheduler.h"
#include "rooms/minigame/BrokenActivity.h"

namespace lb {

class Skeleton;

// One box: the room slot it stands for and whether it has been opened.
class UnboxInfo final : public VTNode {
  public:
    int ItemNodeID() const { return _itemNodeID; }
    void SetItemNodeID(int id) { _itemNodeID = id; }
    bool IsOpened() const { return _isOpened; }
    void Open();
    bool HitTest(glm::vec2 world) const;

    static void Describe(ComponentFields<UnboxInfo>& f);

  private:
    int _itemNodeID = 0;
    bool _isOpened = false;
};

class BrokenRoomUnboxSet final : public BrokenActivity {
  public:
    static constexpr float kGuideIdleSeconds = 2.0f;
    static constexpr const char* kClickClip = "Click";

    void Init(float scale);
    void StartGame() override;
    bool OnTouchBegan(const Touch& touch) override;
    void OnTouchEnded(const Touch& touch) override;
    void OnTouchCancelled(const Touch& touch) override;
    void EndGame(bool notSkip) override;
    void SkipButtonAction() override;
    void CancelHittingBox() { _currentHitBox = {}; }

    // Raised for each opened box with its slot; answers the seconds the room's change takes.
    std::function<float(int)> OnBoxNodeComplete;

    const std::vector<Handle<UnboxInfo>>& Boxes() const { return _boxs; }
    // The box the hand points at, null when the hand is hidden.
    UnboxInfo* GuideTarget() const { return _guideTarget.Get(); }
    bool IsGuideShown() const;
    bool HasOpenedAllBox() const;
    // Gives the boxes the task's slots, in order, standing where those slots' items stand in the room;
    // boxes beyond the list are put away.
    void PlaceBoxes(const std::vector<std::pair<int, glm::vec2>>& slots);

    static void Describe(ComponentFields<BrokenRoomUnboxSet>& f);

  private:
    void StartGuide();
    void EndGuide();
    void StartGuideTimer();
    void EndGuideTimer();
    UnboxInfo* HitBox(glm::vec2 world) const;
    void FinishHittingBox(UnboxInfo& box);
    void PlayOpened(UnboxInfo& box);

    std::vector<Handle<UnboxInfo>> _boxs;
    Handle<Skeleton> _guide;
    Handle<UnboxInfo> _guideTarget;
    int _currentTouch = -1;
    bool _following = false;
    Handle<UnboxInfo> _currentHitBox;
    TimerHandle _timer;
};

}  // namespace lb
