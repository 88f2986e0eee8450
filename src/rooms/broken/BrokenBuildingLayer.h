#pragma once
// The broken room as the player sees it: every slot's pictures at the skin its tasks have reached, stacked by
// their order, one button per open task over the room, and the arrow of the first paid task. A tap pays the
// task's tulips (or starts its mini-game) and the slot steps one skin on; the rest of a task's life (flight,
// rebuild, progress, plots, the finished room) is in BrokenBuildingLayer_TaskFlow.cpp. It owns no popup: the
// scene answers its events.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTNode.h"

namespace lb {

class BrokenItemNode;
class BrokenProgressPanel;
class GuideArrow;
class PlotData;
class RoomData;
class SlotData;
class TaskData;
class VTText;

// A task over the broken room: the mended item's picture on a button (with the game's mark for a mini-game),
// with its price in tulips until paid.
class BrokenTaskButton : public VTButton {
  public:
    const std::shared_ptr<lb::TaskData>& TaskData() const { return _taskData; }
    // The icon is the task's sprite in the broken rooms' task atlas, by the kind of its slot.
    void Init(std::shared_ptr<lb::TaskData> taskData);
    // The price shows until the task is paid or when it is free.
    void Reload();
    bool ShowsPrice() const;
    const std::string& CostText() const { return _costText; }

  private:
    std::shared_ptr<lb::TaskData> _taskData;
    std::string _costText;
};

class BrokenBuildingLayer : public VTNode {
  public:
    static constexpr const char* kAddress = AddressableRes::BrokenBuildingLayerPrefab;
    static constexpr float kWidth = 2600.0f;
    static constexpr float kHeight = 1440.0f;
    static constexpr float kPadTaskX = 700.0f;
    static constexpr float kArrowLift = 150.0f;
    static constexpr float kShowPendingSeconds = 0.3f;
    static constexpr int kExtinguisherSlot = 8;
    static constexpr int kFireRoom = 2;

    // Builds the layer from its template under `parent`; null when it cannot be built.
    static BrokenBuildingLayer* Create(std::shared_ptr<RoomData> room, Object& parent);
    void Init(std::shared_ptr<RoomData> room);
    float PlayBeginAnimation();

    bool DesignMode() const { return _isDesignMode; }
    void SetDesignMode(bool on) { _isDesignMode = on; }
    bool IsRoomGuide() const { return _isRoomGuide; }
    void SetIsRoomGuide(bool on) { _isRoomGuide = on; }
    const std::shared_ptr<RoomData>& Room() const { return _roomData; }
    const std::shared_ptr<lb::TaskData>& CurrentTaskData() const { return _currentTaskData; }
    bool IsTaskFlowRunning() const { return _flowRunning; }

    // Items.
    float UpdateSkinItem(int slotID, bool& showParticles);
    float UpdateCurrentSkinItem();
    void SortSkinItems(BrokenItemNode* node);
    const std::vector<Handle<BrokenItemNode>>* SkinItems(int slotID) const;
    // The node of a slot's item, when it is shown.
    Object* ItemNode(int slot, int idx = 0) const;
    BrokenItemNode* GetExtinguisher() const;

    // Task buttons.
    BrokenTaskButton* CreateTaskButton(const std::shared_ptr<lb::TaskData>& taskData);
    glm::vec2 GetTaskPosition(const std::shared_ptr<lb::TaskData>& taskData) const;
    BrokenTaskButton* GetTaskButton(int taskID) const;
    const std::map<int, Handle<BrokenTaskButton>>& TaskButtons() const { return _taskButtons; }
    void ReloadTaskButton(int taskID);
    void RemoveTaskButton(int taskID);
    void ShowTaskButtons(float delay);
    void HiddenTaskButtons();
    void EnableTaskButtons();
    void DisableTaskButtons();
    void ShowArrow(glm::vec2 position, float rotation);
    void HiddenArrow();
    bool IsArrowShown() const;
    Object* TaskButtonsContainer() const { return _taskButtonsContainer.Get(); }

    void ShowUI() { MainLayeyShowUI.Raise(); }
    void HiddenUI() { MainLayeyHiddenUI.Raise(); }
    void EnableUI() { MainLayeyEnableUI.Raise(); }
    void DisableUI() { MainLayeyDisableUI.Raise(); }

    // Task flow.
    void TaskButtonAction(const std::shared_ptr<lb::TaskData>& taskData);
    void TaskDidCompleted();
    // The scene hands back the end of the current task's mini-game; `logGame` tells the log board apart,
    // whose log flies from `logStart` (a point of the UI canvas) to the task.
    void OnActivityFinished(bool logGame, glm::vec2 logStart);
    void OnTulipFlyCompleted(bool updateItem);
    // A game that could not start: the task stays as it is and taps work again.
    void AbortTaskFlow();
    void UpdateDesignProgress();
    void CheckTaskPlot();
    void OnPlotLayerDidFinished();
    void UpdateDesignProgressDone();
    void CheckDesignCompleted();
    // The end and the two control points of a flight that bends to the left of its travel; a flight of no
    // length stays at its end.
    static std::array<glm::vec2, 3> GetFlyPath(glm::vec2 start, glm::vec2 end, float handlerStart, float handlerEnd);

    Event<> MainLayeyShowUI;
    Event<> MainLayeyHiddenUI;
    Event<> MainLayeyEnableUI;
    Event<> MainLayeyDisableUI;
    Event<std::shared_ptr<PlotData>> MainLayeyShowPlot;
    Event<> SwitchUIOnTulipFlyStart;
    Event<> SwitchUIOnBuildDone;
    Event<> ShowMoreTulipaAlert;
    Event<> ShowLevelStartGuide;
    Event<glm::vec2> OnDesignCompleted;
    Event<int, int> OnTaskCompleted;
    Event<std::shared_ptr<lb::TaskData>> OnStartActivity;
    Event<> OnDidGuideFirstTaskSlot;
    Event<> OnLogActivityCompleted;
    // Flies the paid tulips to a world point and answers when they have landed; one listener, the scene.
    std::function<float(glm::vec2 worldPosition, int cost)> OnCostTulipaAction;
    std::function<lb::BrokenProgressPanel*()> OnGetProgressPanel;
    // Saves the player's file (tulips); the scene sets it, tests count it.
    std::function<void()> SaveUserData;

  private:
    void InitSkinItems();
    void InitSkinItem(int slotID, int skinID);
    void InitTaskButtons();
    float CleanShabbySlot(const std::vector<Handle<BrokenItemNode>>& nodes);
    void PlayBuildSlotParticle(const std::shared_ptr<SlotData>& slot);
    // Where the slots' particles burst: among the items.
    Object& EffectsParent();
    // Moves the task's slot and sub-slots one skin on.
    void RiseSlots(const lb::TaskData& task);
    void SaveUser();
    BrokenItemNode* MakeItemNode();
    glm::vec2 LayerToWorld(glm::vec2 local) const;
    void FlyLog(glm::vec2 start);

    std::shared_ptr<RoomData> _roomData;
    Handle<Object> _taskButtonTemplate;
    Handle<Object> _itemNodeTemplate;
    Handle<Object> _arrowTemplate;
    Handle<Object> _itemNodesContainer;
    std::map<int, std::vector<Handle<BrokenItemNode>>> _brokenItemNodes;
    Handle<Object> _taskButtonsContainer;
    std::map<int, Handle<BrokenTaskButton>> _taskButtons;
    std::shared_ptr<lb::TaskData> _currentTaskData;
    std::vector<Handle<BrokenItemNode>> _characterNodes;
    Handle<GuideArrow> _guideArrow;
    TweenRef _showSequence;
    bool _isDesignMode = false;
    bool _isRoomGuide = false;
    bool _flowRunning = false;
};

}  // namespace lb
