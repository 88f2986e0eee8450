#pragma once
// One rank of the album popup: the rank's reward on a card, locked until the popup has shown the rank
// reached, then with a claim button, then ticked and dimmed. A picture piece's rank has no button: it is
// ticked the moment the popup grants the piece.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "merge/core/config/AlbumCfg.h"
#include "merge/core/save/AlbumData.h"
#include "merge/shop/MergeClaimAlerts.h"

namespace lb::merge {

class AlbumRewardPanel final : public VTButton {
  public:
    static constexpr const char* kBgReached = "ProgressAlbumAlert-RewardBg_1";
    static constexpr const char* kBgPieceShown = "ProgressAlbumAlert-RewardBg_2";
    static constexpr const char* kBgPieceLocked = "ProgressAlbumAlert-RewardBg_3";
    static constexpr const char* kBgLocked = "ProgressAlbumAlert-RewardBg_4";
    static constexpr const char* kLockIcon = "ProgressAlbumAlert-LockIcon";
    static constexpr const char* kCheckIcon = "ProgressAlbumAlert-Check";
    // The clips of the effect template: the padlock of a reached rank breaking, and a claimed reward's flare.
    static constexpr const char* kLockBreakClip = "LockBreak";
    static constexpr float kJumpHeight = 20.0f;
    static constexpr const char* kStarLightClip = "StarLight";

    void Reload(const MergeAlbumBonusCfg* bonusCfg, AlbumPanelStatus status);
    void PlayUnlockAnimation();
    void ClaimAction();
    void PlayClaimedAnimation();
    void KillSequence();

    int32_t Rank() const { return _bonusCfg ? _bonusCfg->Rank : 0; }
    const MergeReward* Reward() const { return _bonusCfg ? &_bonusCfg->Reward : nullptr; }
    bool IsPiece() const;
    AlbumPanelStatus Status() const { return _status; }
    VTButton* ClaimButton() const { return _claimButton.Get(); }
    VTImage* Bg() const { return _bg.Get(); }
    VTImage* Lock() const { return _lock.Get(); }
    VTImage* Mask() const { return _mask.Get(); }
    MergeRewardNode* RewardView() const { return _mergeRewardNode.Get(); }
    // The height of the unlock jump over its progress 0 to 1, in units of 20, set in the template.
    const CurvePtr& JumpCurve() const { return _jumpCurve; }
    void SetJumpCurve(CurvePtr curve) { _jumpCurve = std::move(curve); }

    Event<int32_t, MergeReward> DidClaimReward;

  private:
    void FindParts();
    void SetLook(const char* bg, bool claim, const char* lock, bool mask);
    // A copy of the effect template over a part of the card (lowered by drop), playing the clip once; it goes
    // when the clip has played.
    void PlayEffect(const Object& over, float drop, const char* clip);

    const MergeAlbumBonusCfg* _bonusCfg = nullptr;
    AlbumPanelStatus _status = AlbumPanelStatus::Locked;
    Handle<VTImage> _bg;
    Handle<VTImage> _mask;
    Handle<VTImage> _lock;
    Handle<VTButton> _claimButton;
    Handle<MergeRewardNode> _mergeRewardNode;
    Handle<Object> _lockAnimationNode;
    CurvePtr _jumpCurve;
    float _restScale = 1.0f;
    bool _found = false;
    TweenRef _sequence1;
    TweenRef _sequence2;
    TweenRef _sequence3;
    TweenRef _unlockSequence;
};

}  // namespace lb::merge
