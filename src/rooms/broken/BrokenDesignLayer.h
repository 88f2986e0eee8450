#pragma once
// The broken room's bars over the room: the tulip counter and a bar of numbered steps, one per task, that
// ends in the room's chest at the top; the way back at the bottom. The scene shows them in place of the HUD
// while the player works on the room, and the task flow ticks the steps off.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/assets/AddressableRes.h"
#include "rooms/view/DesignLayer.h"
#include "rooms/view/DesignProgressPanel.h"

namespace lb {

class Skeleton;
class TulipPanel;
class VTText;

// One numbered step of the bar; a tick once its task is done.
class BrokenProgressNode : public VTNode {
  public:
    void Init(int index);
    void OnComplete();
    bool IsCompleted() const { return _completed; }

  private:
    bool _completed = false;
};

class BrokenProgressPanel : public DesignProgressPanel {
  public:
    static constexpr float FIRST_NODE_WIDTH = 100.0f;
    static constexpr float NODE_WIDTH = 73.0f;
    static constexpr int MAX_PROGRESS_COUNT = 10;
    static constexpr float kFirstNodeX = FIRST_NODE_WIDTH - NODE_WIDTH / 2.0f;
    static constexpr float kChestInset = 6.0f;
    // The reward bubble hangs below the chest, a little past it (to its right; in Arabic to its left).
    static constexpr glm::vec2 kPreviewOffset{44.0f, -10.0f};

    void Init(std::shared_ptr<RoomData> roomData) override;
    void UpdateProgressBar(bool animited) override;
    void UpdateReward() override;
    std::vector<RewardPtr> GetRewards() const override;

    // The bar's width for `count` steps: 0, 100, then 73 more for each further step.
    static float GetMaskWidth(int count);
    static float GetNodePos(int index);
    VTButton* Chest() const { return _rewardButton.Get(); }
    float FilledWidth() const;
    const std::vector<Handle<BrokenProgressNode>>& ProgressNodes() const { return _progressNodes; }
    void OnCloned(const CloneMap& map) override;

  private:
    void InitProgress();
    void InitChest();
    bool HasSteps() const;

    Handle<Object> _nodeContainer;
    Handle<Object> _mask;
    Handle<Object> _progressMask;
    Handle<Skeleton> _openedChest;
    Handle<Object> _progressNode;
    std::vector<Handle<BrokenProgressNode>> _progressNodes;
    bool _rightToLeft = false;  // the bar's pieces turned to read from the right
};

class BrokenDesignLayer final : public DesignLayer {
  public:
    static constexpr const char* kBrokenAddress = AddressableRes::BrokenRoom_DesignLayer;
    static constexpr float kDesignHeight = 1080.0f;

    static BrokenDesignLayer* Create(std::shared_ptr<RoomData> roomData, Object* parent);
    void Init(std::shared_ptr<RoomData> roomData) override;
    void ShowUI(bool animated) override;
    void UpdateTulipPanel();
    void UpdateProgressBar(bool animated);
    // Where paid tulips take off: over the counter's icon, at the middle of the top bar, in world space.
    glm::vec2 CollectTulipPosition() const;
    glm::vec2 GetChestPosition() const;
    lb::TulipPanel* TulipPanel() const;
    lb::BrokenProgressPanel* BrokenProgressPanel() const;

  private:
    Handle<lb::TulipPanel> _tulipPanel;
};

}  // namespace lb
