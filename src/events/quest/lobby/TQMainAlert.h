#pragma once
// The treasure quest's main screen: the sea with its six pillars between the start cliff and the treasure
// island, the crowd on the pillar the player has reached, a board with the levels won, the players left and the
// round's time, a reminder line and a speech bubble for each stage. Opened by the player it explains (the help
// once by itself); opened for a result it plays it (jumps, falls, a collapsing pillar) and any tap skips it.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "events/quest/lobby/TQStage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/HelpAlert.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"

namespace lb {

class BaseUIPanel;
class VTSkeletonGraphic;
class VTUILabel;

class TQInfoBoard final : public VTNode {
  public:
    void Init(bool isFailed, bool isAutoPop);
    int GetRemainTime() const;
    void DisplayAnimation();

    std::string LevelsText() const;
    std::string PlayersText() const;
    bool IsFailInfoShown() const;
    TimePanel* Timer() const { return _timePanel.Get(); }

    CurvePtr LevelsCurve;
    CurvePtr PlayersCurve;

  private:
    void FindChildren();
    void Count(const Handle<VTUILabel>& label, int from, int to, int of, float seconds, const CurvePtr& curve);

    Handle<Object> _levels;
    Handle<Object> _players;
    Handle<VTUILabel> _levelsLabel;
    Handle<VTUILabel> _playersLabel;
    Handle<TimePanel> _timePanel;
    Handle<VTLocalizedText> _failInfo;
    Handle<VTSkeletonGraphic> _levelsShine;
    Handle<VTSkeletonGraphic> _playersShine;
    bool _found = false;
};

class TQHelpAlert final : public HelpAlert {
  public:
    static constexpr const char* kAddress = "TreasureQuest/TQHelpAlert.prefab";
    static TQHelpAlert* Create();
    void Init() override;
};

class TQMainAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "TreasureQuest/TQMainAlert.prefab";
    static constexpr const char* kAtlas = "TreasureQuest/TQMainAlert.png";
    static constexpr const char* kProfileAtlas = "Alert/Settings/Profile.png";
    static constexpr const char* kSplashAddress = "TreasureQuest/TQSplash.prefab";
    static constexpr int kStageCount = 8;
    static constexpr int kPillarCount = 6;
    static constexpr float kNarrowWidth = 1900.0f;
    static constexpr float kSmallestScale = 0.6f;
    static constexpr float kLostDelay = 1.2f;
    static constexpr float kWonDelay = 2.0f;

    static TQMainAlert* Create(bool isAutoPop, bool isJustMatched);
    void Init(bool isAutoPop, bool isJustMatched);
    void LoadResources() override;
    float AlertContainerScale() const override;
    void CloseButtonAction() override;
    void AlertDidShow() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;

    void FitResolution();
    void ShowBubbleAnimation(glm::vec2 position, int index);
    void ShowDialogue(int id);
    void HideDialogue();
    // Ends this screen's own motions and waits (the crowd's, the board's, the pillars') and closes it.
    void Skip();
    void HelpAction();
    void OnStageButton(int index);

    bool IsAutoPop() const { return _isAutoPop; }
    bool IsDialogueShown() const { return _showDialogue; }
    int DialogueID() const { return _showDialogueID; }
    int LevelPassedDisplay() const { return _levelPassedDisplay; }
    float FitScale() const { return _fitScale; }
    const std::vector<Handle<VTButton>>& DialogueButtons() const { return _dialogueButtons; }
    Object* Pillar(int number) const;
    TreasureQuestStage* Stage() const { return _treasureQuestStage.Get(); }
    TQInfoBoard* Board() const { return _infoBoard.Get(); }
    VTLocalizedText* RemindInfo() const { return _remindInfo.Get(); }
    VTLocalizedText* DialogueText() const { return _dialogueText.Get(); }
    Object* TapToContinue() const;

  private:
    void FindChildren();
    void StopOwnWork();

    bool _isAutoPop = false;
    bool _isJustMatched = false;
    bool _showDialogue = false;
    int _showDialogueID = -1;
    std::vector<Handle<Object>> _pillars;
    std::vector<Handle<VTButton>> _dialogueButtons;
    int _levelPassedDisplay = 0;
    float _fitScale = 1.0f;
    Handle<TreasureQuestStage> _treasureQuestStage;
    Handle<Object> _bg;
    Handle<BaseUIPanel> _topUI;
    Handle<TQInfoBoard> _infoBoard;
    Handle<VTLocalizedText> _remindInfo;
    Handle<VTLocalizedText> _tapToContinue;
    Handle<Object> _dialogueFrame;
    Handle<VTLocalizedText> _dialogueText;
    bool _found = false;
    bool _didOpen = false;
    bool _widened = false;        // the picture already covers a screen wider than itself
    bool _skipWhenShown = false;  // touched while opening: it goes once open
};

}  // namespace lb
