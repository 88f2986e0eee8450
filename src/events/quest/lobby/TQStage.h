#pragma once
// The treasure quest's field: one avatar (portrait, frame, a "you" tag) with its match, jump and fall motions,
// and the stage that stands the player and up to ten others on the pillar the player has reached and plays a
// level's result: survivors jump to the next pillar, fallers drop into the sea with a splash.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "events/quest/TreasureQuestData.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTImage.h"

namespace lb {

class TreasureQuestAvatar final : public VTNode {
  public:
    static constexpr const char* kAddress = "TreasureQuest/TQAvatar.prefab";

    void Init(const events::TreasureQuestAvatarData& data);
    void RandomInit();
    void Reload();
    const events::TreasureQuestAvatarData& AvatarData() const { return _data; }

    void PlayMatchAnimation(float delay);
    void PlayFirstLevelFailAnimation(glm::vec2 endPosition);
    void PlayLevelFailAnimation(glm::vec2 endPosition);
    void PlayLevelCompleteAnimation(glm::vec2 endPos, int levelPassed, int avatarIndex);
    // Hides the portrait, frame and tag (a fallen avatar under the sea).
    void HideFace();
    bool IsFaceShown() const;

    CurvePtr ScaleMatchCurve;
    CurvePtr PreJumpMoveCurve;

  private:
    void FindChildren();

    events::TreasureQuestAvatarData _data;
    Handle<VTLocalizedText> _youText;
    Handle<VTImage> _avatarImage;
    Handle<VTImage> _frameImage;
    bool _found = false;
};

class TreasureQuestStage final : public VTNode {
  public:
    static glm::vec2 GetStagePos(int stage);

    void InitPlayers(int displayLevel);
    TreasureQuestAvatar* CreateAvatar(const events::TreasureQuestAvatarData& data, int index);
    void PlayLevelEndAnimation(bool isFailed);
    glm::vec2 GetLocalEndPos(glm::vec2 startPos);

    int DisplayLevel() const { return _displayLevel; }
    const std::vector<Handle<TreasureQuestAvatar>>& OtherAvatars() const { return _otherTreasureQuestAvatars; }
    TreasureQuestAvatar* YouAvatar() const { return _youAvatar.Get(); }
    // Avatars picked to fall by the last result, in the order they fall.
    const std::vector<Handle<TreasureQuestAvatar>>& FallingAvatars() const { return _fallingAvatars; }

    // A fallen avatar's splash is due: its world position and the sibling index it takes in the background.
    Event<glm::vec2, int> OnShowBubbleAction;

  private:
    void Fall(TreasureQuestAvatar& avatar, float delay);
    void PlayQusetBallAnimation(float delay, glm::vec2 endPos);

    int _completedAvatarIndex = 0;
    int _displayLevel = 0;
    std::vector<Handle<TreasureQuestAvatar>> _otherTreasureQuestAvatars;
    std::vector<Handle<TreasureQuestAvatar>> _fallingAvatars;
    Handle<TreasureQuestAvatar> _youAvatar;
    std::vector<int> _endAreaIndex{1, 2, 3};
};

}  // namespace lb
