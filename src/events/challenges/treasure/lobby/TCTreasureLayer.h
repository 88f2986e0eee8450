/*
 * Declares the chest button, the layer around it and the door, each made by a static Create that
 * may return null. The owner drives them: it passes in the record, starts the animations and waits
 * for OnCollectKeyActionDone before going on. Child nodes are held by handles, so the getters
 * return null when a node was not found or has been destroyed.
 */
#pragma once
// The middle of the treasure challenge's scene: the current chest with its key bar, the preview of what it
// pays (a tap on the chest), the flight of a newly won key into it and the next chest once it is opened; and
// the door that covers it when the player arrives from a room lobby and opens onto it.

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Ease.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTNode.h"

namespace lb {

class AlertButton;
class VTText;
class World;

namespace events {
class TreasureChallengeData;
}

// The chest is itself a button, so the layer listens to its click and blocks input on it directly.
class TCTreasureBox final : public VTButton {
  public:
    static constexpr const char* kAddress = "TreasureChallenge/TCTreasureBox.prefab";
    static TCTreasureBox* Create(World& world, Object* parent, int boxID);
    void Init(int boxID);
    void Idle();
    void Show();
    Skeleton* BoxAnimation() const { return _boxAnimation.Get(); }

  private:
    Handle<Skeleton> _boxAnimation;
};

class TCTreasureLayer final : public VTNode {
  public:
    static constexpr const char* kAddress = "TreasureChallenge/TCTreasureLayer.prefab";
    static constexpr const char* kAtlas = "TreasureChallenge/TCLayer.png";
    static constexpr const char* kBgPicture = "Webp/TreasureChallenge/Bg.bytes";
    static constexpr float kBoxY = 40.0f;
    // Both ends of the key's flight are in the container's space, as the key is cloned into it;
    // the end lies close to the chest at kBoxY.
    static constexpr glm::vec2 kKeyStart{220.0f, 200.0f};
    static constexpr glm::vec2 kKeyEnd{0.0f, 50.0f};
    static constexpr float kPreviewStep = 170.0f;
    static constexpr float kPreviewPadding = 80.0f;
    static constexpr float kPreviewRewardY = 145.0f;
    // The pose behind the door, which ShowAction undoes.
    static constexpr float kWelcomeScale = 0.65f;
    static constexpr float kWelcomeY = 130.0f;

    static TCTreasureLayer* Create(World& world, Object* parent, events::TreasureChallengeData* record);
    void Init(events::TreasureChallengeData* record);
    void Update(float dt) override;

    void UpdateProgress(bool animited);
    void ShowWelcome();
    void ShowAction();
    void ShowPreviewReward();
    void HiddenPreviewReward();
    void ShowProgress();
    void HideProgress();
    void ClearPreviewReward();
    void PlayCollectKeyAction(int key);
    void CollectKeyActionDone();
    void UpdateTreasureBox();
    void EnableUI();
    void DisableUI();

    TCTreasureBox* TreasureBox() const { return _treasureBox.Get(); }
    Object* Container() const { return _container.Get(); }
    bool IsPreviewShown() const { return _showPreviewReward; }
    int KeyNumDisplay() const { return _keyNumDisplay; }
    float ProgressValue() const { return _progressValue; }
    VTText* ProgressLabel() const { return _progressLabel.Get(); }
    Object* PreviewReward() const { return _previewReward.Get(); }

    // Optional curves from the template; the code falls back to built-in eases without them.
    CurvePtr ShowCurve1;
    CurvePtr ShowCurve2;
    CurvePtr CollectKey;
    // Raised at the end of each key sequence, also when there was no key to fly.
    Event<> OnCollectKeyActionDone;

  private:
    void CreateBox(bool show);
    void SetProgress(float value, int count, int needed);
    static bool IsTouchInRect(const Object& rect, glm::vec2 screenPoint);

    // Not owned, so it has to outlive the layer. Null is allowed and gives chest 1 with an
    // untouched bar.
    events::TreasureChallengeData* _treasureChallengeData = nullptr;
    Handle<Object> _container;
    Handle<TCTreasureBox> _treasureBox;
    Handle<Object> _progressFill;
    // The fill's width in the template, which stands for a full bar.
    float _progressFillWidth = 0.0f;
    float _progressValue = 0.0f;
    Handle<VTText> _progressLabel;
    Handle<Object> _progressNode;
    // The count on the label, capped at the chest's price, so it can be lower than the record's
    // KeyNumDisplay.
    int _keyNumDisplay = 0;
    Handle<Object> _previewReward;
    // True from the start of the pop-in to the start of the pop-out; Update looks at touches only
    // in that time.
    bool _showPreviewReward = false;
};

class TCWelcomeLayer final : public VTNode {
  public:
    static constexpr const char* kAddress = "TreasureChallenge/TCWelcomeLayer.prefab";
    static constexpr const char* kDoorPicture = "Webp/TreasureChallenge/Door.bytes";
    static constexpr float kZoomDelay = 0.35f;
    static constexpr float kZoomSeconds = 0.9f;
    // The door grows tenfold while it moves down, so the view seems to pass through it.
    static constexpr float kZoomScale = 10.0f;
    static constexpr float kZoomY = -1000.0f;
    // Equal to kZoomDelay, which makes the fade and the zoom end together.
    static constexpr float kFadeSeconds = 0.35f;

    static TCWelcomeLayer* Create(World& world, Object* parent);
    void Init();
    void DismissAction();
    VTButton* PlayButton() const { return _playButton.Get(); }
    Skeleton* DoorAnimation() const { return _doorAnimation.Get(); }

    CurvePtr DismissCurve;

  private:
    Handle<Object> _container;
    Handle<VTButton> _playButton;
    Handle<Skeleton> _doorAnimation;
};

}  // namespace lb
