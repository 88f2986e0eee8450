#pragma once
// The map of the magic challenge: eight level points along a garden path, a crystal ball over the current
// level and over every locked one, a flower that grows a petal with every passed level, and the unclaimed
// gift boxes, each of which previews its rewards when tapped. After a won level the ball of the passed level
// flies into the flower, the flower grows and the next level becomes current.

#include <functional>
#include <map>

#include <glm/vec2.hpp>

#include "data/MainButtonTag.h"
#include "engine/core/Event.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Ease.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTNode.h"

namespace lb {

class Skeleton;
class VTText;
class World;

class MCLevelPoint final : public VTNode {
  public:
    void Reload(int levelID, events::MCLevelStatus levelStatus);
    events::MCLevelStatus Status() const { return _levelStatus; }

  private:
    void Find();

    Handle<Object> _passBg;
    Handle<Object> _unpassBg;
    Handle<VTText> _passLevelLabel;
    Handle<VTText> _unpassLevelLabel;
    int _levelID = 0;
    events::MCLevelStatus _levelStatus = events::MCLevelStatus::Locked;
    bool _found = false;
};

class MCCrystalBall final : public VTButton {
  public:
    static constexpr const char* kAddress = "MagicChallenge/MCCrystalBall.prefab";
    static MCCrystalBall* Create(World& world, Object* parent, int levelID, events::MCLevelStatus status);
    void Reload(int levelID, events::MCLevelStatus status);
    void ReloadAnimation();
    void PlayCollectAnimation();
    int LevelID() const { return _levelID; }
    events::MCLevelStatus Status() const { return _levelStatus; }
    Skeleton* Animation() const { return _animation.Get(); }

  private:
    Handle<Skeleton> _animation;
    int _levelID = 0;
    events::MCLevelStatus _levelStatus = events::MCLevelStatus::Locked;
};

class MCGiftBox final : public VTButton {
  public:
    static constexpr const char* kAddress = "MagicChallenge/MCGiftBox.prefab";
    static MCGiftBox* Create(World& world, Object* parent, int boxID);
    int BoxID() const { return _boxID; }

  private:
    void Init(int boxID);
    int _boxID = 0;
};

class MCChallengeLayer final : public VTNode {
  public:
    static constexpr const char* kAddress = "MagicChallenge/MCChallengeLayer.prefab";
    static constexpr const char* kAtlas = "MagicChallenge/MCLayer.png";
    static constexpr const char* kBgPicture = "Webp/MagicChallenge/Bg.bytes";
    static constexpr const char* kTopBgPicture = "Webp/MagicChallenge/TopBg.bytes";
    static constexpr float kCurrentBallRise = 130.0f;
    static constexpr float kLockedBallRise = 110.0f;
    static constexpr float kFlyDelay = 0.1f;
    static constexpr float kFlySeconds = 0.35f;
    static constexpr float kGrowSeconds = 0.8f;
    static constexpr float kPreviewRise = 40.0f;
    static constexpr float kPreviewStep = 120.0f;
    static constexpr float kPreviewPadding = 50.0f;
    static constexpr float kPreviewRewardY = 120.0f;
    // On the path's shoulders between points 3 and 4 and points 5 and 6, and below the flower bed.
    static constexpr glm::vec2 kGiftBoxPositions[3] = {{-336.0f, 175.0f}, {336.0f, 175.0f}, {80.0f, -195.0f}};

    static MCChallengeLayer* Create(World& world, Object* parent);
    void Init();
    void Update(float dt) override;
    void OnDestroy() override;

    // Starts the progress animation when the shown level lags behind the record's; true when it started.
    bool CheckCollectFlower();
    void ShowPreviewReward(int boxID);
    void HiddenPreviewReward();
    bool IsPreviewShown() const { return _showPreviewReward; }
    void EnableUI();
    void DisableUI();
    void ResetProgress();
    // Takes a gift box off the map (it has been opened); its node is destroyed.
    void RemoveGiftBox(int boxID);

    const std::map<int, Handle<MCLevelPoint>>& LevelPoints() const { return _levelPoints; }
    const std::map<int, Handle<MCGiftBox>>& GiftBoxes() const { return _giftBoxes; }
    const std::map<int, Handle<MCCrystalBall>>& Crystalballs() const { return _crystalballs; }
    Skeleton* Flower() const { return _flower.Get(); }
    Object* PreviewReward() const { return _previewReward.Get(); }

    // The crystal ball's flight into the flower, set in the template.
    CurvePtr CollectFlower;

    Event<> OnCollectFlowerActionDone;
    Event<MainButtonTag> OnClickCurrentLevelPoint;

  private:
    void CreatCrystalball(int levelID, events::MCLevelStatus status);
    void LevelPointAction(MainButtonTag tag) { OnClickCurrentLevelPoint.Raise(tag); }
    static bool IsTouchInRect(const Object& rect, glm::vec2 screenPoint);

    events::MagicChallengeData* _magicChallengeData = nullptr;
    bool _showPreviewReward = false;
    int _previewRewardID = 0;
    Handle<Object> _container;
    Handle<Object> _previewReward;
    Handle<Object> _levelCrystalballs;
    std::map<int, Handle<MCLevelPoint>> _levelPoints;
    std::map<int, Handle<MCGiftBox>> _giftBoxes;
    std::map<int, Handle<MCCrystalBall>> _crystalballs;
    Handle<Skeleton> _flower;
};

}  // namespace lb
