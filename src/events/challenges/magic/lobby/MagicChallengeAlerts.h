#pragma once
// The magic challenge's small popups and its lobby button: the start popup with its count-down and a play
// button into the challenge, the end popup, the help page, the reward box that opens on the map, the lobby
// button with the challenge's count-down, and the hats of the challenge's lives in its scene's HUD.

#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "economy/views/RewardViews.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/timers/TimePanel.h"
#include "framework/timers/TimerLabel.h"
#include "framework/ui/HelpAlert.h"
#include "framework/ui/VTAlertBase.h"
#include "lobby/MainButtons.h"

namespace lb {

class Skeleton;
class World;

namespace events {
class MagicChallengeData;
}

// The current player's challenge record, or null.
events::MagicChallengeData* MagicChallengeRecord();

class MCStartAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "MagicChallenge/Alert/MCStartAlert.prefab";
    static constexpr const char* kAtlas = "MagicChallenge/MCLayer.png";
    // The count-down's unit words.
    static constexpr const char* kCommonAtlas = "Common/Common.png";
    static MCStartAlert* Create(World& world);
    void Init() override;
    void LoadResources() override {
        LoadSpriteAtlas(kAtlas);
        LoadSpriteAtlas(kCommonAtlas);
    }
    void PlayAction();
    bool DidClickPlay() const { return _didClickPlay; }
    static int GetRemainSeconds();

  private:
    Handle<TimePanel> _timePanel;
    bool _didClickPlay = false;
};

class MCEndAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "MagicChallenge/Alert/MCEndAlert.prefab";
    static MCEndAlert* Create(World& world);
    void Init() override;
    void LoadResources() override { LoadSpriteAtlas(MCStartAlert::kAtlas); }
};

class MCHelpAlert final : public HelpAlert {
  public:
    static constexpr const char* kAddress = "MagicChallenge/Alert/MCHelpAlert.prefab";
    static MCHelpAlert* Create(World& world);
    void LoadResources() override { LoadSpriteAtlas(MCStartAlert::kAtlas); }
};

class MCRewardAlert final : public RewardAlert {
  public:
    static constexpr const char* kAddress = "MagicChallenge/Alert/MCRewardAlert.prefab";
    // The box animation's skin: box 1 "Reward_2", box 2 "Reward_3", box 3 "Reward_5".
    static int SkinNumber(int index) { return index == 3 ? 5 : index == 2 ? 3 : 2; }
    static MCRewardAlert* Create(World& world, std::vector<RewardPtr> rewards, glm::vec2 position, int index);
    void Init(std::vector<RewardPtr> rewards, glm::vec2 position, int index);
    using RewardAlert::Init;
    void LoadResources() override;
    std::vector<glm::vec2> GetShowPaths() const override;

  private:
    glm::vec2 _start{0.0f};
};

class MagicChallengeButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = "MainScene/MainLayer/MagicChallengeButton.prefab";
    static MagicChallengeButton* Create(World& world);
    void UpdateMenuItem() override;
    int GetRemainSeconds() override;

  private:
    events::MagicChallengeData* _magicChallengeData = nullptr;
};

// The challenge's lives in its scene's HUD: three hats and, while none is left, the refill count-down; a tap
// opens the life shop.
class MCLifePanel final : public VTButton {
  public:
    void Init();
    void UpdateHats();
    int GetRemainSeconds();
    void OnTimerDidFinished();
    const std::vector<Handle<Skeleton>>& Hats() const { return _hats; }
    bool IsTimerShown() const;

  private:
    Handle<TimerLabel> _timerLabel;
    Handle<Object> _timerBg;
    std::vector<Handle<Skeleton>> _hats;
    events::MagicChallengeData* _magicChallengeData = nullptr;
    bool _didBindTimer = false;
};

}  // namespace lb
