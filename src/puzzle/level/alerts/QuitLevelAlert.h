#pragma once
// Asked when the player leaves a level after a move: go on playing, or give up and lose a life. The first and
// second taps of quit show what leaving would also cost (the first try's tulips and coins, running events);
// only a later tap quits. A tap outside the popup does nothing, so the level is never left paused without an
// answer.

#include <memory>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "puzzle/level/alerts/LevelAlert.h"
#include "puzzle/level/alerts/RetentionSteps.h"

namespace lb {

class QuitLevelAlert final : public LevelAlert {
  public:
    static constexpr Looks kLooks = {AddressableRes::AlertPrefab_QuitLevel, AddressableRes::AlertPrefab_QuitLevelHard,
                                     AddressableRes::AlertPrefab_QuitLevelSuperHard};
    static constexpr const char* kFirstTryBadge = "Container/OneShotIcon";
    static constexpr float kBubbleX = -250.0f;
    static constexpr float kBubbleY = 0.0f;

    static QuitLevelAlert* Create(std::shared_ptr<lb::GameData> gameData);
    void Init() override;
    void PlayOnAction();
    void QuitAction();
    void CloseButtonAction() override { PlayOnAction(); }
    void OnRecycle() override;
    bool IsFirstTry() const { return _isFirstTry; }
    RetentionBubble* FirstRetention() const { return _retention.First(); }
    RetentionBubble* SecondRetention() const { return _retention.Second(); }
    // The collect-event items the level has gathered, which giving it up would lose.
    void SetCollection(const events::CollectionData& collection) { _retention.SetCollection(collection); }

    Event<> OnQuitLevelAlertDidPlayOn;
    Event<> OnQuitLevelAlertDidQuit;

  private:
    std::shared_ptr<lb::GameData> _gameData;
    bool _isFirstTry = false;
    RetentionSteps _retention;
};

}  // namespace lb
