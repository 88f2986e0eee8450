#pragma once
// The popups around a magic-challenge level: the level's start and fail popups with the challenge's progress
// bar and its three boxes, whose rewards a tap previews in a bubble; neither asks for the main game's lives.
// And the bubble that tells, inside the quit and play-on popups, which challenge life a loss takes.

#include <map>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/tips/Bubble.h"
#include "framework/ui/AlertRole.h"
#include "puzzle/level/alerts/GameFailAlert.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/alerts/RetentionSteps.h"

namespace lb {

class Bubble;
class Skeleton;
class VTButton;
class VTLocalizedText;

namespace events {
class MagicChallengeData;
}

class MCProgress final : public VTNode {
  public:
    void Init();
    void Reload();
    void ShowPreviewReward(int rewardID);
    float SliderValue() const;
    VTButton* GiftButton(int box) const;

    Event<int, glm::vec2> OnClickGiftNode;

  private:
    Handle<Object> _fill;
    float _fillWidth = 0.0f;
    float _value = 0.0f;
    std::map<int, Handle<VTButton>> _giftButtons;
    bool _didInit = false;
};

// What the start and fail popups of a challenge level share: the progress bar and the reward bubble.
class MCLevelProgress {
  public:
    void Init(Object& alertRoot);
    void RewardPreviewAction(int giftboxID, glm::vec2 pos);
    void HideBubble();
    void DropBubble();
    Bubble* OpenBubble() const { return _rewardBubble.Get(); }
    MCProgress* Progress() const { return _progress.Get(); }

  private:
    Handle<MCProgress> _progress;
    Handle<Bubble> _rewardBubble;
    int _bubbleBox = 0;
};

class MCGameStartAlert final : public GameStartAlert {
  public:
    static MCGameStartAlert* Create(std::shared_ptr<lb::GameData> gameData);
    void OnRecycle() override;
    const MCLevelProgress& LevelProgress() const { return _levelProgress; }
    MCLevelProgress& LevelProgress() { return _levelProgress; }

  protected:
    void OnAlertClickedInside() override;
    void InitVariantContent() override;
    void InitStickerEventContent() override {}
    void InitFirstTryContent() override {}

  private:
    MCLevelProgress _levelProgress;
};

class MCGameFailAlert final : public GameFailAlert {
  public:
    void OnRecycle() override;
    const MCLevelProgress& LevelProgress() const { return _levelProgress; }
    MCLevelProgress& LevelProgress() { return _levelProgress; }
    // The figure's entrance by the lives left after the loss.
    static const char* ShowClipFor(int lives) { return lives == 2 ? "Show_2" : "Show_3"; }
    static const char* IdleClipFor(int lives) { return lives == 2 ? "Idle2" : "Idle3"; }

  protected:
    void OnAlertClickedInside() override;
    void InitVariantContent() override;
    void PlayRoleShowAnimation() override;

  private:
    MCLevelProgress _levelProgress;
};

class MCRetentionBubble final : public LifeLossBubble {
  public:
    static MCRetentionBubble* Create(Object* parent);
    void Init();
    void Show(int lostLife) override;
    // The text key the bubble shows for the life a loss takes.
    static const char* TextKeyFor(int lostLife) {
        return lostLife == 1 ? "MagicChallengeContinueLevel.info_2" : "MagicChallengeContinueLevel.info_1";
    }
    static const char* HatClipFor(int hat, int lostLife) {
        return hat < lostLife ? "Idle_1" : hat == lostLife ? "Lose" : "Idle_2";
    }
    Skeleton* Hat(int index) const;

  private:
    Handle<VTLocalizedText> _text;
    std::map<int, Handle<Skeleton>> _hats;
    bool _didInit = false;
};

}  // namespace lb
