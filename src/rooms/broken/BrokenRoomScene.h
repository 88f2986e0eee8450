#pragma once
// The lobby of the broken rooms: the current broken room on its own canvas under the HUD, the zoom out of
// the disaster on a first visit, the room's plots with the room zoomed and shaken along, and the way back
// to the house. A new player meets the game here.
#include <memory>

#include "engine/core/Handle.h"
#include "lobby/MainScene.h"

namespace lb {

class BrokenBuildingLayer;
class BrokenGuideData;
class PlotData;
class PlotLayer;
class RoomData;

class BrokenRoomScene final : public MainScene {
  public:
    static constexpr const char* kSceneName = "BrokenRoomScene";
    static constexpr const char* kTemplate = "BrokenRoom/BrokenRoomScene.prefab";
    static constexpr const char* kBuildingCanvas = "BuildingCanvas";
    static constexpr float kPlotZoom = 1.3f;
    static constexpr float kPlotLift = 69.5f;
    static constexpr float kPlotZoomSeconds = 0.4f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeAmount = 10.0f;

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
    void EnableUI() override;
    void DisableUI() override;
    void ShowUI() override;
    void HiddenUI() override;

    // The first plot of the room not yet played whose tasks are all completed; null when none.
    std::shared_ptr<PlotData> GetCheckPlot() const;
    void ShowPlot(std::shared_ptr<PlotData> plot);
    void UpdateBrokenBuildingLayerPos(int roomID);
    void ReplaceRoomScene(MainSource source);

    lb::BrokenBuildingLayer* BrokenBuildingLayer() const { return _brokenBuildingLayer.Get(); }
    float BuildingLayerScale() const { return _buildingLayerScale; }
    const std::shared_ptr<RoomData>& Room() const { return _roomData; }
    PlotLayer* CurrentPlot() const { return _plotLayer.Get(); }
    bool IsBusy() const;

  private:
    // The broken room the story points at, or the last unlocked configured one when that is gone.
    std::shared_ptr<RoomData> FindRoom() const;
    void InitFirstSlotGuide();
    void PlayBeginZoom(float& seconds);
    void OnPlotShake();
    void OnPlotRecover();
    void OnPlotFinished();

    std::shared_ptr<RoomData> _roomData;
    Handle<Object> _buildingCanvas;
    Handle<lb::BrokenBuildingLayer> _brokenBuildingLayer;
    float _buildingLayerScale = 1.0f;
    Handle<PlotLayer> _plotLayer;
    std::shared_ptr<PlotData> _plotData;
    bool _isInActivity = false;
    bool _costTulipActioning = false;
    bool _showedBeginAnimation = false;
    bool _guideFirstSlot = false;
    bool _plotFromChain = false;
};

}  // namespace lb
