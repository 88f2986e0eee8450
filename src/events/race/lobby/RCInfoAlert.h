#pragma once
// The race's information popup: before a round it invites the player to the race with the round's goal
// (Play, or Retry after a lost round), and at the end of the week it says the race is over. It shows the time
// left to the week's race; the lobby reads DidClickPlay when it has closed.

#include "engine/core/Handle.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class TimePanel;
class VTLocalizedText;

namespace events {
enum class RCStaus;
enum class RaceType;
}  // namespace events

class RCInfoAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Alert/RaceChallenge/RCInfoAlert1.prefab";
    static constexpr const char* kAtlas = "Alert/RaceChallenge/RCMainAlert/RCMainAlert.png";
    // The goal shown when the round has no configuration.
    static constexpr int kDefaultGoal = 15;

    // Only the sled race has this popup: null for any other type.
    static RCInfoAlert* Create(events::RaceType raceType, events::RCStaus staus, int roundID);
    void Init(events::RCStaus staus, int roundID);
    void LoadResources() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void PlayButtonAction();

    bool DidClickPlay() const { return _didClickPlay; }
    VTLocalizedText* Title() const { return _titleText.Get(); }
    VTLocalizedText* Info() const { return _infoText.Get(); }
    VTLocalizedText* ButtonText() const { return _buttonText.Get(); }

  private:
    Handle<VTLocalizedText> _titleText;
    Handle<VTLocalizedText> _infoText;
    Handle<VTLocalizedText> _buttonText;
    Handle<TimePanel> _timerLabel;
    bool _didClickPlay = false;
};

}  // namespace lb
