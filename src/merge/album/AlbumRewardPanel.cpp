/*
 * Drives one reward card of the album through its locked, available and claimed states. Reload
 * binds the card's parts once, stores the bonus and its status, and sets the matching still look.
 * The two Play methods then move the card on from that look with timed sequences and update the
 * status as soon as they start, ahead of the visuals. A press on the claim button runs
 * ClaimAction, which raises DidClaimReward for listeners and goes on to the claimed animation.
 * Picture pieces share the card but have no claim button and skip the available look.
 */
#include "merge/album/AlbumRewardPanel.h"

#include "engine/assets/Assets.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/animation/AnimationPools.h"
#include "framework/sound/SoundManager.h"
#include "merge/shop/MergeClaimAlerts.h"

namespace lb::merge {

namespace {

// Gives an empty handle both when the path is missing and when the object there lacks the
// component, so a card template may leave parts out and users test the handle first.
template <class T>
Handle<T> Part(Object& root, const char* path) {
    Object* found = root.Find(path);
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

// A card's picture changes without changing the card's size (a sprite set through the image would take the
// sprite's own size).
void SetCardSprite(VTImage* image, const char* name) {
    // Without an asset instance, or when the name isn't found below, the card keeps the picture it
    // has.
    if (!image || !Assets::HasInstance()) {
        return;
    }
    if (SpritePtr sprite = Assets::Instance().Atlases().Find(name, "AlbumRewardPanel")) {
        image->Image().SetSprite(std::move(sprite));
    }
}

}  // namespace

// Runs its body once, on the first Reload or Play call. A second pass would add another click
// listener, and could take a scale from the middle of an animation as the rest scale.
void AlbumRewardPanel::FindParts() {
    if (_found) {
        return;
    }
    _found = true;
    // The card answers a tap with its bubble, not with a press.
    SetClickTransition(ClickTransition::None);
    Object& self = GetObject();
    _bg = Part<VTImage>(self, "Bg");
    _mask = Part<VTImage>(self, "Mask");
    _lock = Part<VTImage>(self, "Lock");
    _claimButton = Part<VTButton>(self, "ClaimButton");
    _mergeRewardNode = Part<MergeRewardNode>(self, "RewardNode");
    _lockAnimationNode = Handle<Object>(self.Find("Effect"));
    // Every scale tween here is a multiple of this value and returns to it. Only x is read, so the
    // card is taken to be scaled evenly.
    _restScale = self.LocalScale().x;
    if (_claimButton) {
        Handle<AlbumRewardPanel> me(this);
        _claimButton->OnClickedEvent.Add(this, [me] {
            if (me) {
                me->ClaimAction();
            }
        });
    }
}

// With no bonus set this is false, so an empty card follows the ordinary reward's path.
bool AlbumRewardPanel::IsPiece() const {
    return _bonusCfg && _bonusCfg->Reward.Type == static_cast<int32_t>(MergeRewardType::MergePicture);
}

// A null `lock` hides the lock image. The same image shows either the padlock or the check mark,
// so a claimed card passes kCheckIcon here.
void AlbumRewardPanel::SetLook(const char* bg, bool claim, const char* lock, bool mask) {
    SetCardSprite(_bg.Get(), bg);
    if (_claimButton) {
        _claimButton->GetObject().SetActive(claim);
        _claimButton->SetInteractable(claim);
        // The claimed animation fades the button to 0, so a card reloaded as available needs its
        // alpha put back.
        _claimButton->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    if (_lock) {
        _lock->GetObject().SetActive(lock != nullptr);
        if (lock) {
            _lock->SetAtlasName(lock);
        }
    }
    if (_mask) {
        _mask->GetObject().SetActive(mask);
    }
}

void AlbumRewardPanel::Reload(const MergeAlbumBonusCfg* bonusCfg, AlbumPanelStatus status) {
    FindParts();
    _bonusCfg = bonusCfg;
    _status = status;
    if (_mergeRewardNode && bonusCfg) {
        _mergeRewardNode->Reload(bonusCfg->Reward, true);
    }
    // A piece has just two looks: an Available piece is drawn exactly like a Claimed one, with
    // check and mask and no button.
    if (IsPiece()) {
        if (status == AlbumPanelStatus::Locked) {
            SetLook(kBgPieceLocked, false, kLockIcon, false);
        } else {
            SetLook(kBgPieceShown, false, kCheckIcon, true);
        }
        return;
    }
    switch (status) {
        case AlbumPanelStatus::Locked:
            SetLook(kBgLocked, false, kLockIcon, false);
            break;
        case AlbumPanelStatus::Available:
            SetLook(kBgReached, true, nullptr, false);
            break;
        case AlbumPanelStatus::Claimed:
            SetLook(kBgReached, false, kCheckIcon, true);
            break;
    }
}

// Plays the clip on a fresh clone of the "Effect" node, so that node stays reusable and effects
// may overlap. `drop` lowers the clone from the centre of `over`; it is applied after the world
// position, which would otherwise overwrite it.
void AlbumRewardPanel::PlayEffect(const Object& over, float drop, const char* clip) {
    if (!_lockAnimationNode) {
        return;
    }
    Object& copy = _lockAnimationNode->Clone(&GetObject());
    copy.SetActive(true);
    copy.SetAsLastSibling();
    copy.SetWorldPosition(over.WorldPosition());
    copy.SetAnchoredPosition(copy.AnchoredPosition() - glm::vec2{0.0f, drop});
    if (AnimationNode* effect = copy.Get<AnimationNode>()) {
        effect->PlaySpineGraphic(clip, "", false, true);
    } else {
        copy.Destroy();
    }
}

// Timeline in seconds: squash to 80% height until 0.06, jump from 0.06 to 0.46, lock breaks at
// 0.28, background changes at 0.35, claim button appears at 0.66, after the landing.
void AlbumRewardPanel::PlayUnlockAnimation() {
    FindParts();
    if (IsPiece()) {
        return;
    }
    _status = AlbumPanelStatus::Available;
    SoundManager::PlayEffect(SoundEffect::MergeAlbumRewardUnlock);
    Object& self = GetObject();
    Handle<Object> me(&self);
    const glm::vec2 rest = self.AnchoredPosition();
    _unlockSequence.Kill(true);
    auto jump = std::make_shared<float>(0.0f);
    Handle<AlbumRewardPanel> panel(this);
    _unlockSequence =
        Sequence(this)
            .Append(ScaleTo(me, glm::vec2{_restScale, 0.8f * _restScale}, 0.06f).Ease(Ease::OutSine))
            .Append(To<float>(
                        this, [jump] { return *jump; },
                        [jump, me, rest, curve = _jumpCurve](const float& v) {
                            *jump = v;
                            // The tween runs linearly from 0 to 1, so the curve alone shapes the
                            // jump: a curve value of 0.5 puts the card half of kJumpHeight above
                            // its rest. Without a curve the card stays down and the other steps
                            // still run.
                            if (me && curve) {
                                me->SetAnchoredPosition(
                                    {rest.x, rest.y + curve->Evaluate(v) * AlbumRewardPanel::kJumpHeight});
                            }
                        },
                        1.0f, 0.4f)
                        .Ease(Ease::Linear))
            .Join(ScaleTo(me, _restScale, 0.08f).Ease(Ease::InSine))
            .InsertCallback(0.28f,
                            [panel] {
                                if (!panel) {
                                    return;
                                }
                                if (VTImage* lock = panel->Lock()) {
                                    panel->PlayEffect(lock->GetObject(), 0.0f, kLockBreakClip);
                                    lock->GetObject().SetActive(false);
                                }
                            })
            .InsertCallback(0.35f,
                            [panel] {
                                if (panel) {
                                    SetCardSprite(panel->Bg(), kBgReached);
                                }
                            })
            .InsertCallback(0.66f,
                            [panel] {
                                if (panel && panel->ClaimButton()) {
                                    VTButton& button = *panel->ClaimButton();
                                    button.GetObject().SetActive(true);
                                    button.SetInteractable(true);
                                    button.ShowAction();
                                }
                            })
            .Then([me, rest] {
                // Puts the card back exactly, even if the curve doesn't end at 0.
                if (me) {
                    me->SetAnchoredPosition(rest);
                }
            })
            .RealTime();
}

void AlbumRewardPanel::ClaimAction() {
    if (!_bonusCfg || _status == AlbumPanelStatus::Claimed) {
        return;
    }
    // The status is Available from the start of the unlock animation, but the button becomes
    // interactable only at 0.66 s, so a claim before that stops here.
    if (_claimButton && !_claimButton->Interactable()) {
        return;
    }
    if (!IsPiece()) {
        // The claim button goes at once, so that a second press on it never reaches the record.
        if (_claimButton) {
            _claimButton->SetInteractable(false);
        }
        // Listeners are told before PlayClaimedAnimation sets the status to Claimed; until then
        // the disabled button is what turns away a repeated claim.
        DidClaimReward.Raise(_bonusCfg->Rank, _bonusCfg->Reward);
    }
    PlayClaimedAnimation();
}

void AlbumRewardPanel::PlayClaimedAnimation() {
    FindParts();
    _status = AlbumPanelStatus::Claimed;
    Handle<AlbumRewardPanel> panel(this);
    if (_claimButton && _claimButton->GetObject().ActiveSelf()) {
        _claimButton->SetInteractable(false);
        Handle<Object> button(&_claimButton->GetObject());
        _sequence3.Kill();
        // The button is gone after 0.5 + 0.25 = 0.75 s, just ahead of the 0.8 delay given to the
        // check mark below, so the two don't overlap.
        _sequence3 =
            Sequence(this).AppendInterval(0.5f).Append(FadeTo(button, 0.0f, 0.25f).Ease(Ease::OutSine)).Then([button] {
                if (button) {
                    button->SetActive(false);
                }
            });
    }
    if (_lock) {
        _lock->SetAtlasName(kCheckIcon);
        _lock->GetObject().SetActive(true);
        AnimationExtensions::DelayShowAction(*_lock, 0.8f);
    }
    Handle<Object> me(&GetObject());
    Handle<Object> rewardView(_mergeRewardNode ? &_mergeRewardNode->GetObject() : nullptr);
    _sequence1.Kill(true);
    // The callback falls at 0.1 + 0.15 = 0.25 s, the top of the pulse. The mask and star light
    // start there, together with the reward's dimming and the rising copy, which both wait 0.25 s;
    // change these times together.
    _sequence1 = Sequence(this)
                     .Append(ScaleTo(me, 0.92f * _restScale, 0.1f).Ease(Ease::InSine))
                     .Append(ScaleTo(me, 1.05f * _restScale, 0.15f).Ease(Ease::OutSine))
                     .Then([panel] {
                         if (!panel) {
                             return;
                         }
                         // Other rewards already got their reached background when they were
                         // unlocked or reloaded; a piece goes straight from its locked one.
                         if (panel->IsPiece()) {
                             SetCardSprite(panel->Bg(), kBgPieceShown);
                         }
                         if (panel->Mask()) {
                             panel->Mask()->GetObject().SetActive(true);
                         }
                         if (MergeRewardNode* view = panel->RewardView()) {
                             panel->PlayEffect(view->GetObject(), 5.0f, kStarLightClip);
                         }
                     })
                     .Append(ScaleTo(me, _restScale, 0.1f).Ease(Ease::InOutSine));
    if (rewardView) {
        Sequence(this)
            .AppendInterval(0.25f)
            .Append(FadeTo(rewardView, 0.35f, 0.45f))
            .Append(FadeTo(rewardView, 1.0f, 0.25f).Ease(Ease::OutSine));
        // A copy of the reward rises off the card and fades.
        Object& copy = rewardView->Clone(&GetObject());
        copy.SetAsLastSibling();
        Handle<Object> flying(&copy);
        _sequence2.Kill(true);
        // The copy owns its sequence and is destroyed at its end, 0.25 + 0.8 = 1.05 s after the
        // start.
        _sequence2 = Sequence(&copy)
                         .AppendInterval(0.25f)
                         .Append(MoveBy(flying, {0.0f, 120.0f}, 0.8f).Ease(Ease::OutSine))
                         .Join(FadeTo(flying, 0.0f, 0.8f).Ease(Ease::Linear))
                         .Then([flying] {
                             if (flying) {
                                 flying->Destroy();
                             }
                         });
    }
    SoundManager::PlayEffect(IsPiece() ? SoundEffect::MergeAlbumPictureUnlock : SoundEffect::MergeAlbumRewardClaim);
}

// A sequence kept in a new member has to be added here to end with the others.
void AlbumRewardPanel::KillSequence() {
    _sequence1.Kill(true);
    _sequence2.Kill(true);
    _sequence3.Kill(true);
    _unlockSequence.Kill(true);
}

namespace {
// Registers the type under the name given here and passes the "jumpCurve" field to SetJumpCurve;
// both strings have to match the card's template data.
const ComponentRegistrar<AlbumRewardPanel> kAlbumRewardPanel("AlbumRewardPanel",
                                                             [](ComponentFields<AlbumRewardPanel>& f) {
                                                                 f.Field("jumpCurve", &AlbumRewardPanel::SetJumpCurve);
                                                             });
}  // namespace

}  // namespace lb::merge
