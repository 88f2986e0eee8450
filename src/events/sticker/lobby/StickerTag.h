#pragma once
// The sticker card beside the level's popups while the sticker album runs: on the start popup it shows the
// sticker a win pays (turning over from a question mark when it was just drawn) and the run's count-down; on
// the success popup the won sticker is marked collected. A tap on it opens the album.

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
    static constexpr float kGapBelowTopUI = 16.0f;

    // The tag of the running series, not yet initialised or parented; none without a record or its template.
    static StickerTag* Create(World& world, Object* parent);

    void Init(int id);
    void SetEnable(bool enabled);
    // topUIHeight: how far the host's counters reach down from the top of the window (0 without any); the card
    // rests below them.
    void FitResolution(float fitScale, float containerWidth, float topUIHeight, bool isInContainer, bool isStart);
    // Moves the card right, where needed, so that its left edge stays clear of x (the host's own tag beside its
    // sheet).
    void StandRightOf(float x);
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
    float _topLimit = 0.0f;  // the highest the card's top may rest, when _hasTopLimit
    bool _hasTopLimit = false;
    bool _enabled = false;
    bool _bound = false;
};

}  // namespace lb
