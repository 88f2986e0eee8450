#pragma once
// The room on the room screen: every slot's chosen skin drawn as picture nodes stacked by their z-order, the
// task buttons over the room, the price panel and the skin choice that pop up from them, the design-mode
// markers and the progress panel that pops in after a task. It owns no popup and no HUD: it raises events and
// the room scene acts on them. The task flow (paying, building, cleaning, completing) is in
// BuildingLayer_TaskFlow.cpp.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTNode.h"

namespace lb {

class ChooseSkinPanel;
class DesignProgressPanel;
class DesignTaskButton;
class PlotData;
class RoomData;
class SkinItemNode;
class SlotData;
class TaskButton;
class TaskData;
class TaskPanel;

class BuildingLayer : public VTNode {
  public:
    static constexpr const char* kAddress = AddressableRes::BuildingLayerPrefab;
    static constexpr const char* kObjectName = "BuildingLayer";
    static constexpr float kPadTaskX = 700.0f;
    static constexpr float kSkinPanelMiddleY = -110.0f;
    static constexpr float kSkinPanelBottomY = -350.0f;
    static constexpr float kDesignMarkersDelay = 0.25f;
    static constexpr float kHintAfterButtons = 0.3f;
    static constexpr float kLockedHintY = 350.0f;

    // Builds the layer from its template under `parent`; null when the template cannot be built.
    static BuildingLayer* Create(std::shared_ptr<RoomData> roomData, Object* parent = nullptr);
    void Init(std::shared_ptr<RoomData> roomData);
    void InitSkinItems();
    void InitTaskButtons();
    void InitDesignTaskButtons();
    void InitDesignProgressPanel();

    const std::shared_ptr<RoomData>& GetRoomData() const { return _roomData; }
    Object* TaskButtonsContainer() const { return _taskButtonsContainer.Get(); }
    lb::TaskPanel* GetTaskPanel() const;
    lb::ChooseSkinPanel* GetChooseSkinPanel() const;
    lb::DesignProgressPanel* GetDesignProgressPanel() const;
    bool DesignMode() const { return _isDesignMode; }
    void SetDesignMode(bool on);
    bool IsRoomGuide() const { return _isRoomGuide; }
    void SetIsRoomGuide(bool guide) { _isRoomGuide = guide; }
    const std::shared_ptr<TaskData>& CurrentTaskData() const { return _currentTaskData; }
    // Whether a task's flow is under way (paid, building or cleaning), during which task taps are ignored.
    bool IsTaskFlowRunning() const { return _flowRunning; }

    // Picture nodes by slot.
    void UpdateSkinItem(int slotID, int skinID);
    void SortSkinItems(SkinItemNode* skinItemNode);
    void SelectedSlot(int slotID);
    void UnselectedSlot();
    int SelectedSlotID() const { return _selectedSlotID; }
    const std::vector<Handle<SkinItemNode>>* SkinItems(int slotID) const;
    Object* SkinItemsContainer() const { return _skinItemsContainer.Get(); }

    // Task buttons and design markers.
    TaskButton* CreateTaskButton(const std::shared_ptr<TaskData>& taskData);
    TaskButton* GetTaskButton(int taskID) const;
    const std::map<int, Handle<TaskButton>>& TaskButtons() const { return _taskButtons; }
    void ReloadTaskButton(int taskID);
    void RemoveTaskButton(int taskID);
    void ShowTaskButtons(float delay);
    void HiddenTaskButtons();
    void EnableTaskButtons();
    void DisableTaskButtons();
    void ShowTaskHint();
    void StopTaskHint();
    glm::vec2 GetTaskPosition(const std::shared_ptr<TaskData>& taskData) const;
    void ShowDesignTaskButtons();
    void HiddenDesignTaskButtons();
    DesignTaskButton* GetDesignTaskButton(int taskID) const;
    void ReloadDesignTaskButton(int taskID);

    // Panels.
    void ShowTaskPanel();
    void HiddenTaskPanel();
    void ShowChooseSkinPanel(const std::shared_ptr<TaskData>& taskData);
    void ChooseSkinPanelDidCancel();
    Object* TouchTarget() const { return _touchTarget.Get(); }
    bool OnKeyBackClicked();
    void ShowUI() { MainLayeyShowUI.Raise(); }
    void HiddenUI() { MainLayeyHiddenUI.Raise(); }
    void EnableUI() { MainLayeyEnableUI.Raise(); }
    void DisableUI() { MainLayeyDisableUI.Raise(); }

    // Touches outside an open panel close it; screen points in pixels.
    void Update(float dt) override;
    void UpdateInput();
    static bool IsTouchInRect(const Object& rect, glm::vec2 screenPoint);
    void DidTouchBegin(glm::vec2 screenPoint);
    void DidTouchEnd(glm::vec2 screenPoint);
    void DidTouchCanceled();

    // Task flow.
    void TaskButtonAction(const std::shared_ptr<TaskData>& taskData);
    void TaskPanelAction();
    void DesignTaskButtonAction(const std::shared_ptr<TaskData>& taskData);
    void ChooseSkinPanelDidConfirm();
    void ChooseSkinPanelDidVideo();
    void OnPremiumDecorationCancel();
    void OnPremiumDecorationDidWatch();
    void OnPremiumDecorationDidBuy();
    void CleanShabbySlots();
    void TaskDidCompleted();
    void CheckTaskPlot();
    void OnPlotLayerDidFinished();
    void UpdateDesignProgress();
    void UpdateDesignProgressDone();
    void CheckDesignCompleted();
    float PlayBuildSlotAnimation(int slotID);
    void PlayBuildSlotParticle(const std::shared_ptr<SlotData>& slotData);
    // The end and the two control points of a flight that bends below its line; a flight of no length stays at
    // its end.
    static std::array<glm::vec2, 3> GetFlyPath(glm::vec2 start, glm::vec2 end, float handlerStart, float handlerEnd);

    Event<> MainLayeyShowUI;
    Event<> MainLayeyHiddenUI;
    Event<> MainLayeyEnableUI;
    Event<> MainLayeyDisableUI;
    Event<std::shared_ptr<PlotData>> MainLayeyShowPlot;
    Event<> ShowMoreStarsAlert;
    Event<glm::vec2> OnDesignCompleted;
    Event<std::shared_ptr<SlotData>> ShowPremiumDecorationAlert;
    Event<> OnDidGuideTaskButton;
    Event<> OnDidGuideTaskPanel;
    Event<> OnDidGuideChooseSkinPanel;
    Event<> OnDidGuideChooseSkin;
    Event<> CheckGuidePlayLevel;
    // Flies the paid stars to a world point and answers how long the flight takes; one listener, the scene.
    std::function<float(glm::vec2 worldPosition, int cost)> OnCostStarAction;
    // Saves the player's file (stars, coins); the scene sets it, tests count it.
    std::function<void()> SaveUserData;
    // The parts of the screen the scene's interface covers while a price panel is open, and the screen's safe
    // area (world units); the panel opens clear of the one and inside the other. The scene sets them.
    std::function<std::vector<Rect>()> CoveredAreas;
    std::function<Rect()> ScreenArea;

  private:
    void OnPreviewSkin(int slotID, int skinID);
    void ConfirmPremium(bool bought);
    // The layer-local point in the world.
    glm::vec2 LayerToWorld(glm::vec2 local) const;

    std::shared_ptr<RoomData> _roomData;
    Handle<Object> _designTaskButtonTemplate;
    Handle<Object> _taskButtonTemplate;
    Handle<Object> _skinItemNodeTemplate;
    Handle<Object> _skinItemsContainer;
    std::map<int, std::vector<Handle<SkinItemNode>>> _skinItemImages;
    int _selectedSlotID = 0;
    Handle<Object> _taskButtonsContainer;
    std::map<int, Handle<TaskButton>> _taskButtons;
    Handle<Object> _designTaskButtonsContainer;
    std::map<int, Handle<DesignTaskButton>> _designTaskButtons;
    Handle<lb::TaskPanel> _taskPanel;
    Handle<lb::ChooseSkinPanel> _chooseSkinPanel;
    Handle<lb::DesignProgressPanel> _designProgressPanel;
    std::shared_ptr<TaskData> _currentTaskData;
    bool _touchBegin = false;
    bool _touchBeginInside = false;
    Handle<Object> _touchTarget;
    Handle<Object> _lockedRoomHintTip;
    bool _isDesignMode = false;
    bool _isRoomGuide = false;
    bool _flowRunning = false;
};

}  // namespace lb
