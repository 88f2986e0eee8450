#pragma once
// The popups around a treasure quest round: the invitation (the day's quest with the grand prize and Play, or
// the wait of the cool time, or the day's end), the matching (portraits pop in while the count runs to 100
// players) and the reward of a won round (the coins, the player and up to five others who made it).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "events/quest/TreasureQuestData.h"
#include "events/quest/lobby/TQStage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/timers/TimePanel.h"
#include "framework/timers/TimerLabel.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"

namespace lb {

class CEGrandPrize;
class VTSkeletonGraphic;
class VTUILabel;

enum class TQInfoStatus { None = 0, Start = 1, CoolTime = 2, Finished = 3 };

class TQInfoAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "TreasureQuest/TQInfoAlert.prefab";
    static constexpr const char* kAtlas = "TreasureQuest/TQMainAlert.png";
    static constexpr float kNarrowWidth = 1760.0f;
    static constexpr float kSideX = 680.0f;

    static TQInfoAlert* Create();
    void Init() override;
    void LoadResources() override;
    void Reload();
    int GetRemainSeconds();
    void PlayButtonAction();
    void FitResolution();
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

    bool DidClickPlay() const { return _didClickPlay; }
    TQInfoStatus InfoStatus() const { return _infoStatus; }
    VTLocalizedText* Info() const { return _infoText.Get(); }
    VTLocalizedText* ButtonTitle() const { return _buttonTitle.Get(); }
    VTButton* PlayButton() const { return _playButton.Get(); }
    TimePanel* Timer() const { return _timerPanel.Get(); }
    TimerLabel* CoolTimer() const { return _coolTimer.Get(); }

  private:
    TQInfoStatus StatusNow() const;

    Handle<TimePanel> _timerPanel;
    Handle<VTLocalizedText> _infoText;
    Handle<VTButton> _playButton;
    Handle<VTLocalizedText> _buttonTitle;
    Handle<TimerLabel> _coolTimer;
    Handle<CEGrandPrize> _grandPrize;
    float _fitScale = 1.0f;
    bool _didClickPlay = false;
    TQInfoStatus _infoStatus = TQInfoStatus::None;
};

class TQMatchAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "TreasureQuest/TQMatchAlert.prefab";
    static constexpr const char* kAtlas = "TreasureQuest/TQMainAlert.png";
    static constexpr const char* kProfileAtlas = "Alert/Settings/Profile.png";
    static constexpr float kCountSeconds = 1.8f;
    static constexpr float kInputWait = 2.8f;
    static constexpr float kTapAt = 2.4f;

    static TQMatchAlert* Create();
    void Init() override;
    void LoadResources() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void AlertDidShow() override;
    void OnAlertClicked() override { DismissAlert(); }
    void PlayAvatarsAnimation();
    void PlayCountAnimation();

    std::string CountText() const;
    const std::vector<Handle<TreasureQuestAvatar>>& OtherAvatars() const { return _otherPlayerAvatars; }
    TreasureQuestAvatar* PlayerAvatar() const { return _playerAvatar.Get(); }

  private:
    Handle<TreasureQuestAvatar> _playerAvatar;
    Handle<VTSkeletonGraphic> _playerCountShine;
    Handle<VTUILabel> _playerCount;
    Handle<VTSkeletonGraphic> _alertShine;
    Handle<VTLocalizedText> _tapToContinue;
    std::vector<Handle<TreasureQuestAvatar>> _otherPlayerAvatars;
};

class TQRewardAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "TreasureQuest/TQRewardAlert.prefab";
    static constexpr const char* kAtlas = "TreasureQuest/TQMainAlert.png";
    static constexpr const char* kProfileAtlas = "Alert/Settings/Profile.png";
    static constexpr int kMostOthers = 5;
    static constexpr float kInputWait = 0.5f;

    static TQRewardAlert* Create();
    void Init() override;
    void LoadResources() override;
    void AlertDidShow() override;
    void OnAlertClicked() override;
    void ShowOtherQuestAvatars();

    int Coins() const { return _coins; }
    int OtherSurvivors() const { return _finalOtherPlayers; }
    std::string CoinsText() const;
    const std::vector<Handle<TreasureQuestAvatar>>& OtherAvatars() const { return _shownOthers; }
    VTLocalizedText* SecondInfo() const { return _info2.Get(); }

    // The coins, where they start their flight and at what scale. The popup pays nothing itself.
    Event<int, glm::vec2, float> OnClaimCoins;

  private:
    // What the popup shows, copied when it opens: the record begins a new quest day once the coins are paid.
    int _coins = 0;
    int _finalOtherPlayers = 0;
    std::vector<events::TreasureQuestAvatarData> _others;

    Handle<VTLocalizedText> _title;
    Handle<VTLocalizedText> _info1;
    Handle<Object> _coinsIcon;
    Handle<Object> _light;
    Handle<VTUILabel> _coinsLabel;
    Handle<TreasureQuestAvatar> _youQuestAvatar;
    Handle<Object> _otherQuestAvatars;
    Handle<VTLocalizedText> _info2;
    Handle<VTLocalizedText> _tapToContinue;
    std::vector<Handle<TreasureQuestAvatar>> _shownOthers;
    bool _claimed = false;
};

}  // namespace lb
