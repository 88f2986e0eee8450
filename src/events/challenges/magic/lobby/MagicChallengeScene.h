#pragma once
// The magic challenge's own lobby: the map under the challenge's HUD, an entry chain with a step of its own
// (the life shop once after the last life was lost, the help once per challenge, the progress animation after
// a won level, the reward box that was reached), the start of the current challenge level, and the end of the
// challenge once its last box is paid.

#include <memory>

#include "lobby/MainScene.h"

namespace lb {

class MCChallengeLayer;
class MCLifePanel;

namespace events {
class MagicChallengeData;
}

class MagicChallengeScene final : public MainScene {
  public:
    static constexpr const char* kSceneName = "MagicChallengeScene";
    static constexpr const char* kTemplate = "MagicChallenge/MagicChallengeScene.prefab";
    static constexpr float kMapNarrowScale = 0.85f;
    static constexpr float kDesignWidth = 1920.0f;
    static constexpr float kFlowerResumeSeconds = 0.1f;
    static constexpr float kBoxResumeSeconds = 0.5f;
    static constexpr float kEndAlertDelay = 1.0f;

    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void TransitionDidFinish() override;
    bool OnKeyBackClicked() override;
    void FitResolution() override;
    void LoadResources() override;
    void UnloadResources() override;
    void OnClickMainButton(MainLayer::ButtonTag tag) override;
    bool CheckTreasureChallenge() override { return false; }
    bool CheckMagicChallenge() override;
    bool CheckRaceChallenge() override { return false; }
    void ShowGameStartAlert() override;
    void EnableUI() override;
    void DisableUI() override;

    void OnBackButtonClicked();
    void ShowHelpAlert();
    void ShowLifeShopAlert();
    void OpenChallengeBox();
    void ShowMCEndAlert();

    MCChallengeLayer* ChallengeLayer() const { return _challengeLayer.Get(); }
    MCLifePanel* LifePanel() const { return _lifePanel.Get(); }

  private:
    void ReplaceRoomScene();
    void ReplaceBrokenRoomScene();
    void RefreshLives();
    // After a box is claimed, whichever way: the last box ends the challenge and its end popup follows; any
    // other lets the popup chain go on.
    void BoxClaimed(int rewardID);

    std::shared_ptr<SceneParamMagicChallenge> _sceneParamMagicChallenge;
    events::MagicChallengeData* _magicChallengeData = nullptr;
    Handle<MCChallengeLayer> _challengeLayer;
    Handle<MCLifePanel> _lifePanel;
};

}  // namespace lb
