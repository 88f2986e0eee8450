#pragma once
// The lobby the player normally sees: the current room of the main story under the HUD. It builds the
// building layer and acts on its events (HUD, star flight, plots, the more-stars case, the room's end),
// answers the story checks of the entry chain, starts levels and carries a finished room to the next one.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "lobby/MainScene.h"

namespace lb {

class BuildingLayer;
class DesignLayer;
class PlotData;
class PlotLayer;
class RoomGuideLayer;
class RoomData;
class StoryData;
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
    // From the reward popup's end to what follows it.
    static constexpr float kAfterRewardDelay = 1.3f;

    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void TransitionDidFinish() override;
    bool OnKeyBackClicked() override;
    void FitResolution() override;
    void LoadResources() override;
    void UnloadResources() override;
    void OnClickMainButton(MainLayer::ButtonTag tag) override;
    bool CheckPlot() override;
    bool CheckDesignReward() override;
    bool CheckNewRoom() override;
    bool CheckRoomGuide() override;
    bool CheckBrokenGuide() override;
    bool CheckMoreLevels() override;
    // A broken room that the player's level has opened: its popup; declining leaves the HUD button's dot.
    bool CheckUnlockNewBrokenRoom() override;
    // The store's review sheet at a rating level won or a rating room entered; once a scene, never holds the chain.
    bool CheckUserRate() override;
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
    // The design picture of the room, from the design layer's button.
    void DesignAction();
    void ShowDesignCompletedAlert();
    // Moves the story on to the room after this one: its popup, or the no-more-rooms popup.
    void UnlockNewRoom();
    // Stars fly from the HUD's star panel to a task; the answer is when the last one lands.
    float OnCostStarAction(glm::vec2 worldPosition, int cost);
    // The scale that fits a room of the design width plus its margins into a screen `fitWidth` wide.
    static float RoomScaleFor(float fitWidth, float safeEdge);

    // The room shown: the main line's current room, or the last unlocked configured room when the saved one
    // is no longer configured.
    static std::shared_ptr<RoomData> ResolveMainRoom();

  private:
    // Where the right-hand event column's buttons stand (world units), for a task's price panel to open clear of.
    std::vector<Rect> EventColumnAreas() const;
    // The interface canvas's area on screen (world units).
    Rect SafeArea() const;
    // `fromTask`: the building layer released it after a task, so its end continues that task's flow.
    void ShowPlot(std::shared_ptr<PlotData> plot, bool fromTask);
    void OnShake();
    void OnDesignCompleted(glm::vec2 chestWorldPosition);
    // The room's completion chest from a world point; `fromChain`: the chain resumes after it, else the
    // completed design follows.
    bool ShowDesignReward(glm::vec2 chestWorldPosition, bool fromChain);
    void ClaimRoomReward();
    void ShowMoreStars();
    void ShowChooseRoom();
    // The HUD's way into the broken rooms: the broken story line becomes current and its scene loads.
    void EnterBrokenRooms();
    void ShowPremiumDecoration(std::shared_ptr<SlotData> slot);
    void OnDidEndGuide();
    RoomGuideLayer* MakeGuideLayer(const std::shared_ptr<StoryData>& story);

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
    bool _didCheckMoreLevels = false;
};

}  // namespace lb
