#pragma once
// The treasure quest's button in the lobby's left column: a treasure chest on its island with the time left of
// whatever runs (the round, the cool time or the quest day), and a bouncing mark while a round may start or the
// day is over.

#include "lobby/MainButtons.h"

namespace lb {

class World;

enum class TQButtonStatus { None = 0, Start = 1, CoolTime = 2, Finished = 3, Challenging = 4 };

class TreasureQuestButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = "MainScene/MainLayer/TreasureQuestButton.prefab";

    static TreasureQuestButton* Create(World& world);
    void UpdateMenuItem() override;
    int GetRemainSeconds() override;
    void TimerDidFinished() override;
    void Reload();

    TQButtonStatus Status() const { return _buttonStatus; }

  private:
    // The status the record is in, without side effects.
    TQButtonStatus StatusNow() const;

    TQButtonStatus _buttonStatus = TQButtonStatus::None;
};

}  // namespace lb
