#pragma once
// The treasure challenge's popups and buttons: the start popup of an opened challenge and the end popup of a
// limited one that ran out, the help page, the chest that opens into its rewards, the lobby button of a limited
// challenge with its count-down, and the pulsing play button that stands in for the level play button once every main
// level is passed.

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tween.h"
#include "events/collect/lobby/CERewardAlert3.h"
#include "framework/ui/HelpAlert.h"
#include "framework/ui/VTAlertBase.h"
#include "lobby/MainButtons.h"

namespace lb {

class World;

namespace events {
class TreasureChallengeData;
}

// The current player's challenge record, or null.
events::TreasureChallengeData* TreasureChallengeRecord();

class TCStartAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "TreasureChallenge/TCStartAlert.prefab";
    static constexpr const char* kAtlas = "TreasureChallenge/TCLayer.png";
    static TCStartAlert* Create(World& world);
    void Init() override;
    void LoadResources() override { LoadSpriteAtlas(kAtlas); }
    void PlayAction();
    bool DidClickPlay() const { return _didClickPlay; }

  private:
    bool _didClickPlay = false;
};

class TCEndAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "TreasureChallenge/TCEndAlert.prefab";
    static TCEndAlert* Create(World& world);
    void Init() override;
    void LoadResources() override { LoadSpriteAtlas(TCStartAlert::kAtlas); }
};

class TCHelpAlert final : public HelpAlert {
  public:
    static constexpr const char* kAddress = "TreasureChallenge/TCHelpAlert.prefab";
    static TCHelpAlert* Create(World& world);
    void LoadResources() override { LoadSpriteAtlas(TCStartAlert::kAtlas); }
};

// The chest opening: a chest of its own (the scene's chest keeps its animation) flies in from the scene's chest,
// opens and fans its rewards out; a tap hands the nodes over and closes it.
class TCRewardAlert final : public CERewardAlert3 {
  public:
    static constexpr const char* kAddress = "TreasureChallenge/TCRewardAlert.prefab";
    // Chests 1 to 4 of the skins, then the same four again.
    static int SkinNumber(int boxID) { return boxID % 4 == 0 ? 4 : boxID % 4; }
    static TCRewardAlert* Create(std::vector<RewardPtr> rewards, glm::vec2 position, int boxID, float fitScale);
    void LoadResources() override;

  protected:
    std::string ChestSkin(int boxID) const override;
};

class TreasureButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = "MainScene/MainLayer/TreasureButton.prefab";
    static TreasureButton* Create(World& world);
    void UpdateMenuItem() override;
    int GetRemainSeconds() override;

  private:
    events::TreasureChallengeData* _treasureChallengeData = nullptr;
};

class TCMainPlayButton final : public VTButton {
  public:
    static constexpr const char* kAddress = "TreasureChallenge/TCMainPlayButton.prefab";
    static constexpr float kPulseLow = 0.98f;
    static constexpr float kPulseHigh = 1.02f;
    static constexpr float kPulseSeconds = 0.65f;
    static TCMainPlayButton* Create(World& world);
    void Init();
    void StopButtonAnimation();
    void OnEnable() override;
    void OnDisable() override;
    bool IsPulsing() const { return _sequence.IsActive(); }
    Object* Animation() const { return _animation.Get(); }

  private:
    Handle<Object> _animation;
    TweenRef _sequence;
};

}  // namespace lb
