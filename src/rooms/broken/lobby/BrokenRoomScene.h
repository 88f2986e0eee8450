#pragma once
// The lobby of the broken rooms: the current broken room on its own canvas under the HUD, the zoom out of the
// disaster on a first visit, the task buttons and the bars of tulips and steps, the tulip flights, the room's
// mini-games and plots, the chest of a mended room, the tutorial of a new player and the way back to the
// house. A new player meets the game here. The entry chain's checks are in BrokenRoomScene_Chain.cpp, the
// flights and mini-games in BrokenRoomScene_Activity.cpp.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "lobby/MainScene.h"
#include "rooms/model/StoryTypes.h"

namespace lb {

class BrokenActivity;
class BrokenBuildingLayer;
class BrokenDesignLayer;
class BrokenExitButton;
class BrokenRoomButton;
class BrokenRoomGuideLayer;
class BrokenGuideData;
class PlotData;
class PlotLayer;
class RoomData;
class TaskData;

class BrokenRoomScene final : public MainScene {
  public:
    static constexpr const char* kSceneName = "BrokenRoomScene";
    static constexpr const char* kTemplate = "BrokenRoom/BrokenRoomScene.prefab";
    static constexpr const char* kBuildingCanvas = "BuildingCanvas";
    static constexpr const char* kTipTemplate = "BrokenRoom/BrokenRoomTip.prefab";
    static constexpr const char* kLockedTipKey = "SecretChapterQuit.tip_1";
    static constexpr float kPlotZoom = 1.3f;
    static constexpr float kPlotLift = 69.5f;
    static constexpr float kPlotZoomSeconds = 0.4f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeAmount = 10.0f;
    static constexpr float kGuideDelay = 0.4f;
    static constexpr float kRewardResume = 0.5f;
    static constexpr float kSnowAt = 2.4f;
    static constexpr float kBeginSoundAt = 0.4f;

    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void TransitionDidFinish() override;
    bool OnKeyBackClicked() override;
    void FitResolution() override;
    void LoadResources() override;
    void UnloadResources() override;
    void OnPrepareReplaceScene() override;
    void OnClickMainButton(MainLayer::ButtonTag tag) override;
    bool CheckBeginAnimation() override;
    bool CheckPlot() override;
    bool CheckDesignReward() override;
    bool CheckRoomGuide() override;
    bool CheckUnlockNewBrokenRoom() override;
    void ShowGameStartAlert() override;
    void EnableUI() override;
    void DisableUI() override;
    void ShowUI() override;
    void HiddenUI() override;
    void EnableBuildingUI() override;
    void DisableBuildingUI() override;

    // The first plot of the room not yet played whose tasks are all completed; null when none.
    std::shared_ptr<PlotData> GetCheckPlot() const;
    // A plot a task released; its end hands back to the task's flow.
    void ShowPlot(std::shared_ptr<PlotData> plot);
    void UpdateBrokenBuildingLayerPos(int roomID);
    void ReplaceRoomScene(MainSource source);
    void ShowDesignUI(bool animated);
    void DesignModeOnAction();
    void DesignModeOffAction();
    void SwitchUIOnTulipFlyStart();
    void SwitchUIOnBuildDone();
    void ShowMoreTulipaAlert();
    void ShowLockedTip();
    void StartGuide();
    void UnlockNewBrokenRoom();
    void OnTaskCompleted(int roomID, int taskID);

    // Tulips fly from the design layer's counter to a task; the answer is when the last one lands.
    float OnCostTulipaAction(glm::vec2 worldEnd, int cost);
    void OnStartActivity(std::shared_ptr<TaskData> task);
    void OnDesignCompleted(glm::vec2 chestWorldPosition);

    lb::BrokenBuildingLayer* BrokenBuildingLayer() const;
    lb::BrokenDesignLayer* DesignLayer() const;
    lb::BrokenRoomGuideLayer* GuideLayer() const;
    lb::BrokenExitButton* ExitButton() const;
    // The HUD's way to the other broken rooms, with its reminder.
    BrokenRoomButton* ChooseRoomButton() const;
    float BuildingLayerScale() const { return _buildingLayerScale; }
    const std::shared_ptr<RoomData>& Room() const { return _roomData; }
    PlotLayer* CurrentPlot() const;
    bool IsInActivity() const { return _isInActivity; }
    BrokenActivity* Activity() const;
    bool IsCostTulipActioning() const { return _costTulipActioning; }
    std::size_t TipCount() const;
    bool IsBusy() const;

  private:
    // The broken room the story points at, or the last unlocked configured one when that is gone.
    std::shared_ptr<RoomData> FindRoom() const;
    void WireBuildingLayer();
    void InitFirstSlotGuide();
    void PlayBeginZoom(float& seconds);
    void ShowPlot(std::shared_ptr<PlotData> plot, bool fromChain);
    void PlayStorySoundEffect();
    void StopStorySoundEffects();
    void OnPlotShake();
    void OnPlotRecover();
    void OnPlotFinished();
    void OnLogActivityCompleted();
    void OnActivityEnd(TaskType type);
    void ExitActivity();
    // The chest popup of a mended room; `fromChain` when it was found on entry.
    void ShowRoomReward(glm::vec2 position, bool fromChain);
    void OnRewardDismissed(bool fromChain);
    void OnGuideEnded();
    // The popup of a newly opened broken room; false when there is none to show.
    bool ShowNewBrokenRoom(const std::shared_ptr<RoomData>& room);
    void OnExitTapped();
    // The tulip counter: its help page over the room, the task buttons hidden until it closes.
    void ShowTulipHelp();

    std::shared_ptr<RoomData> _roomData;
    Handle<Object> _buildingCanvas;
    Handle<lb::BrokenBuildingLayer> _brokenBuildingLayer;
    Handle<lb::BrokenDesignLayer> _designLayer;
    float _buildingLayerScale = 1.0f;
    Handle<PlotLayer> _plotLayer;
    std::shared_ptr<PlotData> _plotData;
    Handle<lb::BrokenRoomGuideLayer> _brokenRoomGuideLayer;
    Handle<BrokenActivity> _activity;
    std::vector<Handle<Object>> _tips;
    bool _isInActivity = false;
    bool _costTulipActioning = false;
    bool _checkedGuide = false;
    bool _showedBeginAnimation = false;
    bool _guideFirstSlot = false;
    bool _plotFromChain = false;
};

}  // namespace lb
