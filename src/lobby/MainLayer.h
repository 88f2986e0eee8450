#pragma once
// The heads-up display of the lobby-type scenes: four edge panels that slide in and out together (the top
// one with the counters and the settings button, the bottom one with the play button and scene buttons, and
// two side columns of feature buttons). Every tap is reported to the owning scene as one ButtonTag; the
// layer also tells reward flights where its counters and play button are.

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "data/MainButtonTag.h"
#include "framework/assets/AddressableRes.h"
#include "framework/scenes/SceneType.h"
#include "framework/time/VTDateOnline.h"
#include "framework/ui/VTNode.h"

namespace lb {

class BaseUIPanel;
class BasePanel;
class CoinPanel;
class IAPTransaction;
class LifePanel;
class MainButtonBase;
class PlayButtonBase;
class PlayButtonMain;
class SettingButton;
class StarPanel;
class TimePanel;
class VTButton;
class World;

class MainLayer : public VTNode {
  public:
    // The numbered vocabulary of the lobby's taps.
    using ButtonTag = MainButtonTag;

    // Column layout: the first button's anchored y, the spacing, and the scale of long columns.
    static constexpr float kColumnTop = -245.0f;
    static constexpr float kColumnStep = 170.0f;
    static constexpr float kLongColumnScale = 0.8f;
    static constexpr int kLeftHideDailyAt = 6;
    static constexpr int kLeftShowDailyAt = 4;
    static constexpr int kRightHideMessageAt = 5;
    static constexpr int kRightShowMessageAt = 3;
    static constexpr int kLongColumn = 5;
    static constexpr float kMergeLeftOfTreasure = 190.0f;
    static constexpr float kMergeLeftOfPlay = 220.0f;

    static constexpr const char* kRoomAddress = AddressableRes::MainLayerPrefab;
    static constexpr const char* kBrokenRoomAddress = AddressableRes::BrokenRoom_MainLayer;
    static constexpr const char* kTreasureChallengeAddress = "TreasureChallenge/TCMainLayer.prefab";
    static constexpr const char* kMagicChallengeAddress = "MagicChallenge/MCMainLayer.prefab";

    // The HUD of a scene type, built and set up; null (and a report) when it has none or it cannot be built.
    static MainLayer* Create(World& world, SceneType sceneType, Object* parent = nullptr);
    static const char* AddressFor(SceneType sceneType);

    void OnDestroy() override;
    // Builds the HUD for its scene type. Runs once.
    void Init(SceneType sceneType);
    void SetUIPanelScale(float scale);
    void SetEnabled(bool enabled);
    bool IsInputEnabled() const { return _enabled; }

    void ShowUI(bool animated);
    void HiddenUI(bool animated);
    void ShowTopUI(bool animated);
    void HiddenTopUI(bool animated);
    void ShowBottomUI(bool animated);
    void HiddenBottomUI(bool animated);
    void ShowLeftUI(bool animated);
    void HiddenLeftUI(bool animated);
    void ShowRightUI(bool animated);
    void HiddenRightUI(bool animated);

    void MainButtonAction(ButtonTag tag);
    std::function<void(ButtonTag)> OnClickMainButton;

    // Counter refreshes; each acts only while the top panel is shown.
    void UpdatedLives();
    void UpdatedCoins();
    void UpdatedStars();
    void UpdatedTulips();

    void ReloadActiveButtons();
    void UpdateMainPlayButton();
    void HiddenTreasureButton();
    void OnVideoDidCache();
    void OnPurchaseCompleted(const IAPTransaction* transaction);
    void UpdateServerTimeSuccess(double serverTime);
    // Before the scene is left: timers and listeners stop.
    void OnPrepareReplaceScene();

    // Flight targets in world space (see the placement rule in the .cpp).
    glm::vec2 CollectCoinPosition() const;
    glm::vec2 CollectLifePosition() const;
    glm::vec2 CollectStarPosition() const;
    glm::vec2 CollectTulipPosition() const;
    glm::vec2 CollectBoosterPosition() const;
    glm::vec2 RCBoxPosition(glm::vec2 world) const;

    SceneType GetSceneType() const { return _sceneType; }
    BaseUIPanel* TopUI() const;
    BaseUIPanel* BottomUI() const;
    BaseUIPanel* LeftUI() const;
    BaseUIPanel* RightUI() const;
    float MainLayerScale() const { return _mainLayerScale; }
    lb::CoinPanel* CoinPanel() const;
    lb::LifePanel* LifePanel() const;
    lb::StarPanel* StarPanel() const;
    BasePanel* TulipPanel() const;
    lb::SettingButton* SettingsButton() const;
    VTButton* DesignButton() const;
    VTButton* ChooseRoomButton() const;
    VTButton* BrokenRoomButton() const;
    VTButton* BrokenExitButton() const;
    VTButton* PromoteButton() const;
    PlayButtonMain* MainPlayButton() const;
    VTButton* TCMainPlayButton() const;
    VTButton* MergeButton() const;
    VTButton* TreasureButton() const;
    PlayButtonBase* TCPlayButton() const;
    PlayButtonBase* MCPlayButton() const;
    TimePanel* ChallengeTimePanel() const;
    MainButtonBase* DailyBonusButton() const;
    MainButtonBase* VideoSpinButton() const;
    MainButtonBase* MessageButton() const;
    const std::vector<Handle<MainButtonBase>>& LeftActiveButtons() const { return _leftActiveButtons; }
    const std::vector<Handle<MainButtonBase>>& RightActiveButtons() const { return _rightActiveButtons; }

    // A feature button of another feature, built by its own code: parented in its column and tapped with
    // its tag. Hidden buttons keep their place in the list and count for nothing.
    void AddColumnButton(MainButtonBase* button, bool right, ButtonTag tag);
    // The play buttons and treasure button are other features' as well; the layer places what they build.
    void SetTCMainPlayButton(VTButton* button);
    void SetTreasureButton(VTButton* button);
    void SetMergeButton(VTButton* button);
    // A feature's button built by the HUD (its own or one a feature registered), by tag; null when none was made.
    VTButton* FeatureButton(ButtonTag tag) const;
    // Hides a feature's button (an event that ended) and re-stacks the columns.
    void HideFeatureButton(ButtonTag tag);

  private:
    struct ColumnCount {
        int active = 0;
    };
    void BindTap(VTButton* button, ButtonTag tag);
    void BindChildTap(BaseUIPanel* panel, const char* name, ButtonTag tag, Handle<VTButton>* keep = nullptr);
    void CreateFeatureButtons();
    void InitMagicChallengeHud();
    void InitTreasureChallengeHud();
    // Hides the buttons whose features answer that they ended or were bought (`purchase` null: the HUD shows).
    void RetireFeatureButtons(const IAPTransaction* purchase);
    void StackColumn(const std::vector<Handle<MainButtonBase>>& column, float scale);
    bool IsTopShown() const;
    glm::vec2 TopBand(float x) const;
    glm::vec2 BottomBand(float x) const;
    glm::vec2 ToWorld(glm::vec2 local) const;
    float LayerX(glm::vec2 world) const;

    SceneType _sceneType = SceneType::Room;
    Handle<BaseUIPanel> _topUI;
    Handle<BaseUIPanel> _bottomUI;
    Handle<BaseUIPanel> _leftUI;
    Handle<BaseUIPanel> _rightUI;
    float _mainLayerScale = 1.0f;
    bool _enabled = true;
    bool _didInit = false;
    Handle<lb::CoinPanel> _coinPanel;
    Handle<lb::LifePanel> _lifePanel;
    Handle<lb::StarPanel> _starPanel;
    Handle<BasePanel> _tulipPanel;
    Handle<lb::SettingButton> _settingsButton;
    Handle<VTButton> _chooseRoomButton;
    Handle<VTButton> _designButton;
    Handle<VTButton> _brokenRoomButton;
    Handle<PlayButtonMain> _mainPlayButton;
    Handle<VTButton> _tcMainPlayButton;
    Handle<VTButton> _mergeButton;
    Handle<PlayButtonBase> _tcPlayButton;
    Handle<PlayButtonBase> _mcPlayButton;
    Handle<TimePanel> _challengeTimePanel;
    std::vector<Handle<MainButtonBase>> _leftActiveButtons;
    Handle<MainButtonBase> _dailyBonusButton;
    Handle<MainButtonBase> _videoSpinButton;
    std::vector<Handle<MainButtonBase>> _rightActiveButtons;
    Handle<MainButtonBase> _messageButton;
    Handle<VTButton> _treasureButton;
    Handle<VTButton> _exitBrokenButton;
    Handle<VTButton> _promoteButton;
    float _promoteRestX = 0.0f;  // the promote button's place in the template, without the treasure button
    VTDateOnline::ListenerId _serverTimeListener = 0;
    struct BuiltFeatureButton {
        ButtonTag tag;
        Handle<VTButton> button;
        bool (*retire)(VTButton& button, const IAPTransaction* purchase);
    };
    std::vector<BuiltFeatureButton> _featureButtons;
};

}  // namespace lb
