#pragma once
// The treasure challenge's own lobby, the endless mode after the last main level: the chest with its key bar
// under the mode's HUD, the welcome door when the player arrives from a room lobby, and an entry chain step of
// its own (the help once, the flight of a newly won key, the opening of a chest whose price is reached).

#include <memory>

#include "lobby/MainScene.h"

namespace lb {

class TCTreasureLayer;
class TCWelcomeLayer;

namespace events {
class TreasureChallengeData;
}

class TreasureChallengeScene final : public MainScene {
  public:
    static constexpr const char* kSceneName = "TreasureChallengeScene";
    static constexpr const char* kTemplate = "TreasureChallenge/TreasureChallengeScene.prefab";
    static constexpr float kNarrowScale = 0.85f;
    static constexpr float kDesignWidth = 1920.0f;
    static constexpr float kBoxClaimSeconds = 0.6f;
    static constexpr float kBoxResumeSeconds = 1.0f;
    static constexpr float kWelcomeSeconds = 1.6f;
    static constexpr float kWelcomeResumeSeconds = 0.7f;
    static constexpr float kCountDownFadeSeconds = 0.2f;

    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void TransitionDidFinish() override;
    bool OnKeyBackClicked() override;
    void FitResolution() override;
    void LoadResources() override;
    void UnloadResources() override;
    void OnClickMainButton(MainLayer::ButtonTag tag) override;
    bool CheckTreasureChallenge() override;
    void ShowGameStartAlert() override;
    void EnableUI() override;
    void DisableUI() override;

    void OpenTreasureBox();
    void WelcomeAction();
    void ShowHelpAlert(bool resumeChain);

    TCTreasureLayer* TreasureLayer() const { return _treasureLayer.Get(); }
    TCWelcomeLayer* WelcomeLayer() const { return _welcomeLayer.Get(); }

  private:
    void ReplaceRoomScene();
    void OnCollectKeyActionDone();
    void FadeCountDowns(float alpha);

    std::shared_ptr<SceneParamTreasure> _sceneParamTreasure;
    events::TreasureChallengeData* _treasureChallengeData = nullptr;
    Handle<TCTreasureLayer> _treasureLayer;
    Handle<TCWelcomeLayer> _welcomeLayer;
};

}  // namespace lb
