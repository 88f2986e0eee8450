#pragma once
// The lobby the player normally sees: the current room of the main story under the HUD. It builds the
// building layer and acts on its events (HUD, star flight, plots, the more-stars case, the room's end),
// answers the story checks of the entry chain, starts levels and carries a finished room to the next one.
#include <memory>

#include <glm/vec2.hpp>

#include "lobby/MainScene.h"

namespace lb {

class BuildingLayer;
class DesignLayer;
class PlotData;
class PlotLayer;
class RoomGuideLayer;
class RoomData;
class SlotData;

class RoomScene final : public MainScene {
  public:
    static constexpr const char* kSceneName = "RoomScene";
    static constexpr const char* kBuildingCanvas = "BuildingCanvas";
    static constexpr float kDesignWidth = 1920.0f;
    static constexpr float kRoomMargin = 200.0f;
    static constexpr float kSmallestRoomScale = 0.75f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeReach = 10.0f;
    static constexpr float kNextRoomDelay = 1.3f;

    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void TransitionDidFinish() override;
    bool OnKeyBackClicked() override;
    void FitResolution() override;
    void LoadResources() override;
    void UnloadResources() override;
    void OnClickMainButton(MainLayer::ButtonTag tag) override;
    bool CheckPlot() override;
    bool CheckDesignReward() override;
    bool CheckRoomGuide() override;
    void HiddenUIWhenAlertShow(VTAlertBase* alert) override;
    void ShowUIWhenAlertDismiss(VTAlertBase* alert) override;
    void ShowGameStartAlert() override;
    void EnableUI() override;
    void DisableUI() override;
    void ShowUI() override;
    void HiddenUI() override;
    void EnableBuildingUI() override;
    void DisableBuildingUI() override;

    lb::BuildingLayer* GetBuildingLayer() const;
    float BuildingLayerScale() const { return _buildingLayerScale; }
    const std::shared_ptr<RoomData>& GetRoomData() const { return _roomData; }
    bool IsCostStarActioning() const { return _costStarActioning; }
    bool IsPlotShowing() const;
    lb::RoomGuideLayer* GetRoomGuideLayer() const;

    void ReplaceRoomScene(MainSource source);
    void MainPlayAction();
    void DesignModeOnAction();
    void DesignModeOffAction();
    // Stars fly from the HUD's star panel to a task; the answer is when the last one lands.
    float OnCostStarAction(glm::vec2 worldPosition, int cost);
    // The scale that fits a room of the design width plus its margins into a screen `fitWidth` wide.
    static float RoomScaleFor(float fitWidth, float safeEdge);

    // The room shown: the main line's current room, or the last unlocked configured room when the saved one
    // is no longer configured.
    static std::shared_ptr<RoomData> ResolveMainRoom();

  private:
    // `fromTask`: the building layer released it after a task, so its end continues that task's flow.
    void ShowPlot(std::shared_ptr<PlotData> plot, bool fromTask);
    void OnShake();
    void OnDesignCompleted(glm::vec2 chestWorldPosition);
    // Pays the finished room once and moves the story to the next room; true when there is one to enter.
    bool FinishRoom();
    void ShowMoreStars();
    void OnDidEndGuide();

    std::shared_ptr<SceneParamRoom> _sceneParamRoom;
    std::shared_ptr<RoomData> _roomData;
    Handle<Object> _buildingCanvas;
    Handle<lb::BuildingLayer> _buildingLayer;
    Handle<lb::DesignLayer> _designLayer;
    float _buildingLayerScale = 1.0f;
    Handle<PlotLayer> _plotLayer;
    Handle<lb::RoomGuideLayer> _roomGuideLayer;
    bool _plotFromTask = false;
    bool _costStarActioning = false;
    bool _shaking = false;
};

}  // namespace lb
