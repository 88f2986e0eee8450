#pragma once
// The sticker card beside the level's popups while the sticker album runs: on the start and fail popups it
// shows the sticker a win pays (turning over from a question mark when it was just drawn) and the run's
// count-down; on the success popup the won sticker is marked collected. A tap on it opens the album.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "events/sticker/lobby/StickerAddresses.h"
#include "framework/assets/AddressableRes.h"
#include "framework/assets/VTResLoader.h"
#include "framework/ui/VTButton.h"

namespace lb {

class TimePanel;
class VTRawImageWebp;
class VTSkeletonGraphic;
class World;

class StickerTag final : public VTButton {
  public:
    static constexpr float MAX_HEIGHT = 520.0f;
    static constexpr float kOutOfPlace = 550.0f;
    static constexpr float kShowFade = 0.4f;
    static constexpr float kShowMove = 0.7f;
    static constexpr float kSpinWait = 0.4f;
    static constexpr float kShineWait = 0.1f;
    static constexpr float kFlipRest = 0.5f;
    static constexpr float kDismissSeconds = 0.25f;
    static constexpr float kGapToContainer = 30.0f;
    static constexpr float kTimeDismissScale = 0.7f;

    // The tag of the running series, not yet initialised or parented; none without a record or its template.
    static StickerTag* Create(World& world, Object* parent);

    void Init(int id);
    void SetEnable(bool enabled);
    void FitResolution(float fitScale, float containerWidth, float topUIHeight, bool isInContainer, bool isStart);
    void ShowInAlert(bool showCollect, bool showFlip);
    void DismissInAlert();
    void PlayCollectAnimation();
    void OnStickerTagClicked();

    int StickerID() const { return _stickerID; }
    bool IsQuestionMarkShown() const;
    bool IsStickerShown() const;
    bool IsCollectedShown() const;
    bool IsButtonEnabled() const { return _enabled; }
    TimePanel* GetTimePanel() const;

    void OnDestroy() override;

    Event<> OnClickEvent;

  private:
    void Bind();

    // The card's atlas and the count-down's (its clock and time units), held while the tag lives.
    VTResLoader _atlases;
    Handle<VTRawImageWebp> _sticker;
    Handle<VTRawImageWebp> _questionMark;
    Handle<TimePanel> _timePanel;
    Handle<VTSkeletonGraphic> _goalCompleted;
    Handle<VTSkeletonGraphic> _tagAnimation;
    Handle<VTSkeletonGraphic> _shine;
    TweenRef _showSequence;
    int _id = 0;
    int _stickerID = 0;
    float _fitScale = 1.0f;
    bool _enabled = false;
    bool _bound = false;
};

}  // namespace lb
