#pragma once
// The scene in which one puzzle level is played: it binds the board to the attempt's record, shows the
// HUD, counts moves, decides after every move and settling whether the level is won or out of moves,
// shuffles a board without moves, and ends the level exactly once with its popups and the way back.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "events/collect/CollectEventData.h"
#include "framework/assets/VTResLoader.h"
#include "framework/core/VTEventKeyboard.h"
#include "framework/rewards/Reward.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/level/hud/GameRightUI.h"
#include "puzzle/level/hud/UseBoosterLayer.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/model/level/PlayOnCfg.h"

namespace lb {

class AnimationNode;
enum class AnimationType : int;
class LevelGuideLayer;
class TilePage;
class TilePageLayer;
enum class BoosterType : int;
enum class EffectType : int;
enum class GoalType : int;
enum class MainSource : int;

class GameScene final : public VTSceneBase, public IKeyboardEvent {
  public:
    static constexpr const char* kSceneName = "GameScene";
    static constexpr const char* kTemplate = "GameScene/GameScene.prefab";
    static constexpr const char* kBackgroundTemplate = "GameScene/GameLayerBg.prefab";
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kShuffleDelay = 0.3f;
    static constexpr float kBoosterShuffleDelay = 0.5f;
    static constexpr float kGiveUpDelay = 0.5f;
    static constexpr float kPlayOnDelay = 0.3f;
    static constexpr float kAddMovesIconSeconds = 1.0f;
    static constexpr int kAddMovesCount = 3;
    static constexpr float kAddMovesFlightLands = 1.1f;  // after its start: pop, pause and flight
    static constexpr const char* kAddMovesSprite = "GameLayer-+3Moves";
    static constexpr float kBonusMoveInterval = 0.15f;
    static constexpr float kBonusFireDelay = 1.0f;
    static constexpr float kBonusEffectSeconds = 0.278f;
    static constexpr float kSuccessDelay = 0.35f;
    static constexpr float kPanelMargin = 70.0f;      // canvas units between a panel and the board
    static constexpr float kLeftPanelWidth = 410.0f;  // the left panel and its distance from the edge
    static constexpr float kRightPanelWidth = 290.0f;
    static constexpr float kBoardHeightShare = 0.96f;  // of the screen's height
    static constexpr float kCanvasPerWorld = 100.0f;
    static constexpr int kLastMainLevel = LevelConstant::MaxLevelCount;
    static constexpr float kCollectionCounterSeconds = 1.5f;  // a collect-event counter's rise, real time

    // The scene on top of the running world, or null.
    static GameScene* Current();

    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void TransitionDidFinish() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LoadResources();
    void UnloadResources();
    void Update(float deltaSeconds) override;
    bool OnKeyBackClicked() override;

    // Touches in world units, from the frame loop or forwarded by the tutorial.
    bool BoardTouchBegan(glm::vec2 world);
    void BoardTouchMoved(glm::vec2 world);
    void BoardTouchEnded(glm::vec2 world);

    void StartGame();
    void PauseGame();
    void ResumeGame();
    void EnableTouch() { _enableTouch = true; }
    void DisableTouch() { _enableTouch = false; }
    void FitResolution();

    void CheckGuide();
    // The level's tutorial while it runs, or null.
    LevelGuideLayer* GetGuideLayer() const;
    bool IsGuiding() const { return _guide; }
    bool UsePreBoosters();
    void CheckLevelGoals();
    void CheckMovable();
    void Reshuffle();
    void ShowQuitLevelAlert();
    static bool IsMainOrOneshot(const lb::GameData* gameData);

    // In-level boosters.
    void OnClickBooster(BoosterButton* button);
    void ShowBuyBoosterAlert(BoosterType type);
    void OnDidUseBooster(BoosterType type);
    void CancelSelectedBoosterButton();
    // The shade and booster sheet shown while a booster waits for its cell, once made.
    UseBoosterLayer* GetUseBoosterLayer() const { return _useBoosterLayer.Get(); }

    // The end of the level.
    void LevelCompleted();
    void ShowLevelCompletedAlert();
    void StartBonusEffect();
    void BonusEffect();
    bool BonusRemainMoves();
    void BonusEffectDone();
    void SkipBonusMovesAction();
    void GameSuccess();
    void ShowGameSuccessAlert();
    void AddInterstitialPoints(bool isWin);
    void ShowInterstitialAds(bool isWin);
    void ShowPlayOnAlert();
    void OnPlayOnAlertDidPlayOn(int moves, std::vector<PlayOnType> rewards, int coins);
    void OnPlayOnAlertDidWatchAd(int moves, std::vector<PlayOnType> rewards);
    void OnPlayOnAlertDidGiveUp();
    void DidPlayOn(int moves, const std::vector<PlayOnType>& rewards);
    void AddMovesDone();
    void GameFail(lb::LevelEndStatus status);
    void ShowGameFailAlert();
    // What a feature shows between the result and what follows it (LevelResultInterlude.h); false when nothing.
    bool ShowResultInterlude(bool won, std::function<void()> next);
    bool MagicChallengeLivesLeft() const;
    void ReplaceMainScene(MainSource source);
    void ReplaceGameScene(std::shared_ptr<lb::GameData> gameData);
    void OnQuitLevelAlertDidPlayOn();
    void OnQuitLevelAlertDidQuit();
    void OnGameSettingsDidQuit();

    const std::shared_ptr<lb::GameData>& GameData() const { return _gameData; }
    const std::shared_ptr<lb::TilePage>& TilePage() const { return _tilePage; }
    // The collect-event items this attempt has earned.
    const events::CollectionData& CollectionData() const { return _collectionData; }
    TilePageLayer* GetTilePageLayer() const { return _tilePageLayer.Get(); }
    GameLeftUI* GetGameLeftUI() const { return _gameLeftUI.Get(); }
    GameRightUI* GetGameRightUI() const { return _gameRightUI.Get(); }
    VTNode* GameUIContainer() const { return _gameUIContainer.Get(); }
    VTNode* GameAlertContainer() const { return _gameAlertContainer.Get(); }
    float TilePageLayerScale() const { return _tilePageLayerScale; }
    void SetTilePageLayerScale(float scale) { _tilePageLayerScale = scale; }
    float GameUIScale() const { return _gameUIScale; }
    void SetGameUIScale(float scale) { _gameUIScale = scale; }
    bool IsTouchEnabled() const { return _enableTouch; }
    // The popup open over the level, or null.
    VTAlertBase* OpenAlert() const { return _openAlert.Get(); }
    // How many results the attempt recorded (a win or a loss); the scene keeps it at one at most.
    int RecordedResults() const { return _recordedResults; }
    MainSource ReturnSource() const { return _returnSource; }
    // Slides both side panels out, or back in: June stands beside the continue and fail popups where they were.
    void ShowSidePanels(bool shown);

  private:
    void LeaveAfterWin(MainSource source);
    void BuildGameData(const std::shared_ptr<SceneParam>& data);
    void ShowUseBoosterLayer(BoosterButton& button);
    void InitTAEventLevel();
    void MarkLevelStarted();
    void ReportLevelEnd();
    void BindBoard();
    void BuildHud();
    void LoadBackground();
    void OnDidExchangeElements();
    void OnDidRepairElements();
    void OnDidCollectGoal(GoalType type, int count, bool animated);
    void OnShuffleElementsSuccess();
    void OnShuffleElementsFail();
    void LockInput();
    void SetPanelsEnabled(bool enabled);
    void FlyAddMoves(float delay);
    bool IsBoardBusy() const;
    void ShowAlert(VTAlertBase* alert);
    void ShowGameFailAlertFor(std::shared_ptr<lb::GameData> retry);
    void GiveBackPreBoosters();
    void CleanUpBeforeSwitch();
    void HiddenGameLeftUI();
    void HiddenGameRightUI();
    void ShowSkipButton(bool show);
    void OnDidEndGuide();
    bool FireSpecials();
    void PayBonusCoins(int coins);
    // Bonus coins (GameScene_Collect.cpp): a special of the bonus phase pays on going off; what the board paid
    // flies from its cell to the coin counter, which counts it on arrival.
    void OnDidExplodeBonusEffect(EffectType effect, int row, int col);
    void OnCollectBonusCoins(int coins, int row, int col);
    void FlyBonusCoins(int coins, int row, int col);
    void EndBonusCoinFlight(Handle<AnimationNode> node);
    void EndBonusCoinFlights();
    // The level's collect-event items: counted as the board reports them, moves left by a skip, and handed to
    // the event's record on the win (`levelCompleted`) and after the bonus phase.
    void BuildCollectionData();
    void OnRunCollectionAction(int type, glm::vec2 world, int count, float delay);
    void ShowCollectionCounter(AnimationType type, glm::vec2 world, int count);
    void EndCollectionCounter(Handle<AnimationNode> node);
    void EndCollectionCounters();
    void CountSkippedMovesForCollection();
    void TellCollectEvent(bool levelCompleted);

    std::shared_ptr<SceneParamPuzzle> _sceneParamPuzzle;
    std::shared_ptr<lb::GameData> _gameData;
    std::shared_ptr<lb::TilePage> _tilePage;
    std::vector<RewardPtr> _levelRewards;
    bool _winStepsShown = false;
    VTResLoader _resLoader;
    Handle<Object> _gameLayerBg;
    Handle<TilePageLayer> _tilePageLayer;
    Handle<VTNode> _gameUIContainer;
    Handle<GameLeftUI> _gameLeftUI;
    Handle<GameRightUI> _gameRightUI;
    Handle<VTButton> _skipBonusMoves;
    Handle<VTNode> _gameAlertContainer;
    Handle<BoosterButton> _selectedBoosterButton;
    Handle<Object> _selectedButtonParent;
    int _selectedButtonIndex = 0;
    Handle<UseBoosterLayer> _useBoosterLayer;
    Handle<VTAlertBase> _openAlert;
    Handle<LevelGuideLayer> _guideLayer;
    bool _checkPreBoosters = false;
    float _tilePageLayerScale = 1.0f;
    float _gameUIScale = 1.0f;
    bool _guide = false;
    bool _enableTouch = false;
    std::set<int> _boardTouches;  // touches that began on the board
    bool _keyboardEnabled = false;
    bool _playOnOpen = false;
    bool _failRecorded = false;
    bool _leaving = false;
    int _recordedResults = 0;
    int _waitingBonusEffectCount = 0;
    int _flyingBonusCoins = 0;
    std::vector<Handle<AnimationNode>> _bonusCoinsAnimations;
    events::CollectionData _collectionData;
    std::vector<Handle<AnimationNode>> _collectionEventNodes;
    MainSource _returnSource{};
};

}  // namespace lb
