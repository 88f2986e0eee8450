#pragma once
// The root of every lobby-type scene (room, broken room, merge, magic and treasure challenges): the popup
// container and the open popups, the HUD around them, the back key, the ad and purchase listeners, the
// switches to a level and to the other lobby scenes, and the hooks of the entry popup chain, the button
// dispatch and the reward flights. Subclasses fill in the scene-specific operations.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/time/Scheduler.h"
#include "framework/assets/VTResLoader.h"
#include "framework/core/VTEventKeyboard.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/scenes/SceneType.h"
#include "lobby/MainLayer.h"
#include "services/analytics/TAEvents.h"

namespace lb {

class CoinPanel;
class GameData;
class IAPTransaction;
class Level;
class Reward;
class RewardAlert;
class RewardNode;
class VTAlertBase;
enum class BoosterType : int32_t;
enum class ChainSlot : int;
using RewardPtr = std::shared_ptr<Reward>;

class MainScene : public VTSceneBase, public IKeyboardEvent {
  public:
    static constexpr const char* kUICanvas = "UICanvas";
    static constexpr const char* kGameAlert = "GameAlert";
    static constexpr float kChainResumeSeconds = 0.2f;
    static constexpr float kChainSlowResumeSeconds = 0.5f;
    static constexpr double kServerTimeTimeout = 20.0;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kLandingLinger = 0.15f;
    static constexpr float kCoinNodeFade = 0.25f;

    MainScene();
    ~MainScene() override;

    // Scene set-up: resources, the canvas and popup container, the ad listeners. Subclasses set their
    // scene type and source first and build their HUD after.
    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void TransitionDidFinish() override;
    bool OnKeyBackClicked() override { return true; }
    void OnDestroy() override;

    virtual void FitResolution() {}
    virtual void LoadResources() {}
    virtual void UnloadResources() {}

    // Popups.
    void ShowGameAlert(VTAlertBase* alert, bool hiddenUI);
    bool IsShowingGameAlert() const;
    std::size_t ShowingGameAlertCount() const;
    virtual void HiddenUIWhenAlertShow(VTAlertBase* alert);
    virtual void ShowUIWhenAlertDismiss(VTAlertBase* alert);

    // HUD and input.
    virtual void EnableUI();
    virtual void DisableUI();
    virtual void ShowUI();
    virtual void HiddenUI();
    void ShowMainUI(bool animated);
    void HiddenMainUI(bool animated);
    virtual void EnableBuildingUI() {}
    virtual void DisableBuildingUI() {}
    void EnableKeyboard();
    void DisableKeyboard();
    bool IsKeyboardEnabled() const { return _keyboardEnabled; }
    virtual void ShowQuitGameAlert();

    // Scene switches; each prepares the scene first.
    virtual void OnPrepareReplaceScene();
    void ReplaceGameScene(const Level& level);
    // The attempt the level start popup filled in; false (and nothing changes) while a switch runs.
    bool ReplaceGameScene(std::shared_ptr<GameData> gameData);
    void ReplaceMergeScene();
    void ReplaceMagicChallengeScene();
    void ReplaceBrokenScene(MainSource source = MainSource::None);
    // The source handed to the next lobby scene, by this scene's type.
    MainSource SourceForNextScene() const;
    bool IsLeaving() const { return _isLeaving; }

    // Ads, consent and purchases.
    virtual void AddAdListener();
    virtual void RemoveAdListener();
    virtual void OnVideoDidCache();
    virtual void OnATTConsentDidObtain();
    virtual void OnPurchaseCompleted(const IAPTransaction* transaction);
    void ShowCoinShopAlert(TAPayScene payScene);
    void ShowLifeShopAlert(TAPayScene payScene);
    // The analytics scene of the HUD's shops in this scene.
    TAPayScene CoinShopPayScene() const;
    TAPayScene LifeShopPayScene() const;

    // The entry popup chain.
    void DelayCheckAutoPopup(float delay);
    bool HasPendingAutoPopup() const { return _pendingAutoPopup.IsRunning(); }
    virtual void CheckAutoPopup();
    virtual void AutoPopupDidFinished();
    bool IsAutoPopupFinished() const { return _autoPopupFinished; }
    // Shows a popup of the chain; its dismissal resumes the chain after `resume` seconds. False (so that the
    // chain goes on past the check) when there is no popup to show.
    bool ShowChainAlert(VTAlertBase* alert, bool hiddenUI, float resume = kChainResumeSeconds);
    // The check a feature registered for its slot of the chain (LobbyFeatures.h); false when none is, and for the
    // live events' slots in the magic-challenge scene.
    bool FeatureCheck(ChainSlot slot);

    virtual bool CheckBeginAnimation() { return false; }
    virtual bool CheckPlot() { return false; }
    virtual bool CheckDesignReward() { return false; }
    virtual bool CheckNewRoom() { return false; }
    virtual bool CheckRoomGuide() { return false; }
    virtual bool CheckMergeGuide();
    virtual bool CheckBrokenGuide() { return false; }
    bool CheckUnlockBooster();
    virtual bool CheckUnlockNewBrokenRoom();
    virtual bool CheckTreasureQuest1();
    virtual bool CheckMoreLevels() { return false; }
    virtual bool CheckPromoteAlert();
    virtual bool CheckTreasureChallenge();
    virtual bool CheckMagicChallenge();
    bool CheckCollectionEvent();
    virtual bool CheckTreasureQuest2();
    virtual bool CheckRaceChallenge();
    virtual bool CheckSuperRainbow();
    virtual bool CheckStickerEvent();
    bool CheckDailyBonus();
    bool CheckVideoSpin();
    virtual bool CheckFlashSale() { return false; }
    virtual bool CheckEnergyChooseOne(int /*productId*/) { return false; }
    bool CheckPiggyBank();
    bool CheckHolidaySale();
    bool CheckMysterGift();
    bool CheckSpecialOffer();
    bool CheckNewVersion();
    bool CheckWelcomeBack();
    bool CheckPersonalizedAds();
    virtual bool CheckUserRate() { return false; }
    virtual void ShowPromoteAlert(bool isAuto);

    // The level start popup of the scene; the base has none.
    virtual void ShowGameStartAlert() {}

    // Button dispatch.
    virtual void OnClickMainButton(MainLayer::ButtonTag tag);
    void DailyBonusAction();
    void VideoSpinAction();

    // Reward flights to the HUD.
    void CollectRewardsAction(std::vector<Handle<RewardNode>> nodes, float scale);
    // A reward popup's claimed nodes fly to the HUD.
    void CollectRewardsOf(RewardAlert* alert);
    virtual void CollectCoinAction(const RewardPtr& reward, glm::vec2 rewardPosition, float scale);
    void CollectLifeAction(RewardNode* node);
    void CollectBoosterAction(RewardNode* node);
    // A claimed reward that has no flight of its own: its counter is released at once.
    void LandUnflown(const RewardPtr& reward);
    virtual glm::vec2 GetCoinPanelPos() const;
    // The coin counter of the popup on top, when it shows one (it covers the top bar's).
    CoinPanel* ShownAlertCoinPanel() const;
    virtual glm::vec2 GetLifePanelPos() const;
    virtual glm::vec2 GetCollectBoosterPos() const;
    virtual void UpdateLifePanel();
    virtual void UpdateCoinPanel();
    virtual float TopUIScale() const;

    lb::MainLayer* GetMainLayer() const { return _mainLayer.Get(); }
    VTNode* GameAlertContainer() const { return _gameAlertContainer.Get(); }
    Object* UICanvas() const { return _UICanvas.Get(); }
    SceneType GetSceneType() const { return _sceneType; }
    MainSource GetMainSource() const { return _mainSource; }
    // The scene's atlases; handed to the next lobby scene inside its parameters.
    const std::shared_ptr<VTResLoader>& ResLoader() const { return _resLoader; }

  protected:
    // Builds the scene's HUD under the canvas and routes its taps here; the UI stays disabled.
    lb::MainLayer* CreateMainLayer();
    void SetMainLayer(lb::MainLayer* layer);
    // The popup that announces an in-level booster unlocked at this level; none yet in the base.
    virtual VTAlertBase* CreateUnlockBoosterAlert(BoosterType type);

    MainSource _mainSource = MainSource::None;
    SceneType _sceneType = SceneType::Room;
    Handle<Object> _UICanvas;
    Handle<lb::MainLayer> _mainLayer;
    Handle<VTNode> _gameAlertContainer;
    std::vector<Handle<VTAlertBase>> _gameAlerts;
    std::shared_ptr<VTResLoader> _resLoader = std::make_shared<VTResLoader>();
    bool _autoPopupFinished = false;
    bool _keyboardEnabled = false;
    bool _didCheckUserRate = false;
    Handle<Object> _mergeGuideLayer;

  private:
    void OnAdVideoDidCache() { OnVideoDidCache(); }
    void OnAdConsentDidObtain() { OnATTConsentDidObtain(); }
    void RemoveGameAlert(VTAlertBase* alert);
    void LoadLobbyScene(std::shared_ptr<SceneParam> param);

    TimerHandle _pendingAutoPopup;
    bool _isLeaving = false;
    bool _adListening = false;
};

}  // namespace lb
