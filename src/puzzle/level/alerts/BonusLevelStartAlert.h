#pragma once
// Before a bonus level (a level of coins, without goals to collect): its number, its picture and play. It
// offers no boosters to choose; the level receives those whose unlimited window runs.

#include <memory>
#include <string>

#include "framework/pools/PrefabFile.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"

namespace lb {

class BonusLevelStartAlert : public LevelEntryAlert {
  public:
    static constexpr const char* kTemplate = AlertPrefabAddress(AlertType::BonusLevelStart);
    static constexpr const char* kIcon = "Container/BonusLevelIcon";
    static constexpr const char* kIconPicture = "Webp/BonusLevel/Icon.bytes";

    static BonusLevelStartAlert* Create(std::shared_ptr<lb::GameData> gameData);
    // Needs a life; otherwise the life shop opens and the player presses play again.
    void PlayAction();
    // An unlimited booster for each pre-level kind whose unlimited window runs.
    void CheckUsePreBooster();

  protected:
    void Setup(std::shared_ptr<lb::GameData> gameData);
    virtual void DidPlay();
    // Only while a double period doubles the collect event's items: "x2" with the clock, whatever the
    // difficulty.
    void CheckLevelTag() override;
    void OnAlertClickedInside() override;
    // The button that starts the level, and its caption.
    virtual const char* PlayButtonPath() const { return "Container/PlayButton"; }
    virtual std::string PlayButtonTitle() const;
};

}  // namespace lb
