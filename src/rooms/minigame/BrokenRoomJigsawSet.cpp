/*
 * Runs a drag-and-drop jigsaw from setup to its closing fade. Init gathers the pieces and must
 * come before SetPicture, which cuts one texture across them, and before StartGame, which enables
 * input after a short delay. A touch picks up one piece, which is held in _currentPiece until
 * release either fixes it in place or sends it home. The last piece and the skip button both lead
 * to OnPuzzleFinished, whose _finishing flag lets the closing steps run once. Those steps are a
 * chain of timers that asks OnJigsawFinished for a further wait and then calls EndGame.
 */
#include "rooms/minigame/BrokenRoomJigsawSet.h"

#include <algorithm>
#include <cmath>

#include "engine/input/HitShape.h"
#include "engine/scene/World.h"
#include "engine/skeleton/ClipAnimator.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/sound/SoundManager.h"
#include "framework/tips/TextTips.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {
// A wait shorter than this counts as none when OnJigsawFinished answers.
constexpr float kFloatTolerance = 1e-4f;
constexpr const char* kPictureChild = "Picture";
constexpr const char* kGhostChild = "Ghost";

// Rounds to two decimals, so 0.876 becomes 0.88.
float Round2(float value) {
    return std::nearbyint(value * 100.0f) / 100.0f;
}
}  // namespace

// A piece.

void BrokenJigsawPiece::Init() {
    // Must run before the first drag: dragging changes both parent and position, and Reset can
    // restore just what was recorded here.
    _defaultPos = GetObject().LocalPosition2D();
    _parent = Handle<Object>(GetObject().Parent());
}

void BrokenJigsawPiece::Reset() {
    Object* parent = _parent.Get();
    if (!parent) {
        return;
    }
    // The parent comes first because _defaultPos is measured in that parent's space.
    GetObject().SetParent(parent, false);
    GetObject().SetLocalPosition2D(_defaultPos);
}

bool BrokenJigsawPiece::HitTest(glm::vec2 world) const {
    return BrokenActivity::HitTest(GetObject(), world);
}

void BrokenJigsawPiece::Describe(ComponentFields<BrokenJigsawPiece>& f) {
    f.Field("place", &BrokenJigsawPiece::SetPlace);
}

const ComponentRegistrar<BrokenJigsawPiece> kBrokenJigsawPiece("BrokenJigsawPiece", &BrokenJigsawPiece::Describe);

// The game.

void BrokenRoomJigsawSet::Describe(ComponentFields<BrokenRoomJigsawSet>& f) {
    BrokenActivity::DescribeFrame(f);
    f.Field("frame", &BrokenRoomJigsawSet::_frame)
        .Field("glow", &BrokenRoomJigsawSet::_glow)
        .Field("leftPanel", &BrokenRoomJigsawSet::_leftPanel)
        .Field("rightPanel", &BrokenRoomJigsawSet::_rightPanel)
        .Field("animation", &BrokenRoomJigsawSet::_animation);
}

const ComponentRegistrar<BrokenRoomJigsawSet> kBrokenRoomJigsawSet("BrokenRoomJigsawSet",
                                                                   &BrokenRoomJigsawSet::Describe);

void BrokenRoomJigsawSet::Init(float scale) {
    BrokenActivity::Init(scale);
    _activityType = lb::ActivityType::Alert;
    RemoveAfterEnd(kRemoveAfterEndSeconds);
    if (VTImage* shadow = _shadowLayer.Get()) {
        shadow->GetObject().SetActive(true);
        shadow->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    }
    std::vector<BrokenJigsawPiece*> pieces;
    GetObject().GetAllInChildren(pieces, true);
    _pieces.assign(pieces.begin(), pieces.end());
    // Each piece records its home now, while it still sits under its starting parent.
    for (BrokenJigsawPiece* piece : pieces) {
        piece->Init();
    }
    for (BaseUIPanel* panel : {_leftPanel.Get(), _rightPanel.Get()}) {
        if (panel) {
            panel->Init();
        }
    }
    // The repair picture stays hidden until OnPuzzleFinished activates it.
    if (Skeleton* repair = _animation.Get()) {
        repair->GetObject().SetActive(false);
    }
    // The container starts transparent; StartGame makes it visible again.
    if (Object* container = Container()) {
        container->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    }
    FitResolution();
}

// Works in two passes: the first finds the box around all the pieces' places, the second gives
// each piece its share of the texture. It uses the target places, not where the pieces lie now.
// Without a picture, or when the box has no area (as with no pieces), nothing is changed.
void BrokenRoomJigsawSet::SetPicture(TexturePtr picture) {
    if (!picture) {
        return;
    }
    // The pieces tile the picture's place in the frame: each shows the part of the picture under its place.
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};
    bool first = true;
    for (const auto& handle : _pieces) {
        if (BrokenJigsawPiece* piece = handle.Get()) {
            const glm::vec2 half = piece->GetObject().SizeDelta() * 0.5f;
            // The first live piece sets the box outright; starting from zero would stretch the box
            // to include the origin.
            low = first ? piece->Position() - half : glm::min(low, piece->Position() - half);
            high = first ? piece->Position() + half : glm::max(high, piece->Position() + half);
            first = false;
        }
    }
    const glm::vec2 size = high - low;
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    for (const auto& handle : _pieces) {
        BrokenJigsawPiece* piece = handle.Get();
        Object* child = piece ? piece->GetObject().Find(kPictureChild) : nullptr;
        auto* image = child ? child->Get<RawImage>() : nullptr;
        if (!image) {
            continue;
        }
        const glm::vec2 half = piece->GetObject().SizeDelta() * 0.5f;
        const glm::vec2 a = (piece->Position() - half - low) / size;
        const glm::vec2 b = (piece->Position() + half - low) / size;
        image->SetTexture(picture);
        // The vertical axis is flipped, so the top of the box maps to 0. In a box of 400 by 200
        // with its low corner at (-200, -100), a 100 by 100 piece placed at (-150, 50) gives a =
        // (0, 0.5) and b = (0.25, 1), hence the rectangle 0, 0, 0.25, 0.5.
        image->SetUvRect({a.x, 1.0f - b.y, b.x, 1.0f - a.y});
    }
    if (Object* frame = _frame.Get()) {
        if (Object* ghost = frame->Find(kGhostChild)) {
            if (auto* image = ghost->Get<RawImage>()) {
                image->SetTexture(picture);
            }
        }
    }
    if (Skeleton* repair = _animation.Get()) {
        if (Object* whole = repair->GetObject().Find(kPictureChild)) {
            if (auto* image = whole->Get<RawImage>()) {
                image->SetTexture(picture);
            }
        }
    }
}

// Shrinks the side panels and the container together on narrow windows: a width of 1360 against
// 1700 gives 0.8. At 1700 or wider _fitScale keeps the value it had.
void BrokenRoomJigsawSet::FitResolution() {
    const float w = VTDeviceUtil::GetFitWinWidth();
    if (w < kNarrowWidth) {
        _fitScale = Round2(w / kNarrowWidth);
    }
    for (BaseUIPanel* panel : {_leftPanel.Get(), _rightPanel.Get()}) {
        if (panel) {
            panel->SetUIPanelScale(_fitScale);
        }
    }
    if (Object* container = Container()) {
        container->SetLocalScale2D(glm::vec2(_fitScale));
    }
}

void BrokenRoomJigsawSet::StartGame() {
    BrokenActivity::StartGame();
    // The frame pops in a container that is a node; any other is simply shown.
    if (Object* container = Container(); container && !container->Get<VTNode>()) {
        container->GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    for (BaseUIPanel* panel : {_leftPanel.Get(), _rightPanel.Get()}) {
        if (panel) {
            panel->ShowUI(true);
        }
    }
    ShowShadowLayer();
    // The check is made when the timer fires, since a skip during the 0.4 seconds would otherwise
    // have its input lock undone here.
    GetWorld().Timers().After(this, kInputDelay, [this] {
        if (!Ending() && !_finishing) {
            _updateInput = true;
        }
    });
}

// A piece that no longer exists counts as done, so a destroyed piece cannot keep the puzzle from
// finishing.
bool BrokenRoomJigsawSet::HasFinishedAllPiece() const {
    return std::all_of(_pieces.begin(), _pieces.end(),
                       [](const Handle<BrokenJigsawPiece>& p) { return !p || p->IsDone(); });
}

// Dragging.

BrokenJigsawPiece* BrokenRoomJigsawSet::HitPiece(glm::vec2 world) const {
    // Only this game's pieces, the one drawn on top first.
    for (auto it = _pieces.rbegin(); it != _pieces.rend(); ++it) {
        BrokenJigsawPiece* piece = it->Get();
        if (piece && piece->GetObject().ActiveInHierarchy() && piece->HitTest(world)) {
            return piece;
        }
    }
    return nullptr;
}

// Showing the glow moves it to the place of the current piece, so _currentPiece has to be set
// before the call. Hiding needs no piece.
void BrokenRoomJigsawSet::SetGlow(bool shown) {
    if (Object* glow = _glow.Get()) {
        glow->SetActive(shown);
        if (BrokenJigsawPiece* piece = _currentPiece.Get(); shown && piece) {
            glow->SetLocalPosition2D(piece->Position());
        }
    }
}

bool BrokenRoomJigsawSet::OnTouchBegan(const Touch& touch) {
    // One piece at a time: a second finger is refused while the first still drags.
    if (_following || _currentPiece) {
        return false;
    }
    BrokenJigsawPiece* piece = HitPiece(touch.world);
    // A hit on a piece already in place is refused; the touch is not passed on to a piece beneath
    // it.
    if (!piece || piece->IsDone()) {
        return false;
    }
    StartDragging(*piece);
    _currentTouch = touch.id;
    _following = true;
    return true;
}

// Moves the piece into the frame, so that its local position and its target place are measured in
// the same space, and puts it last among its siblings. The current piece is set first because
// SetGlow reads it.
void BrokenRoomJigsawSet::StartDragging(BrokenJigsawPiece& piece) {
    _currentPiece = Handle<BrokenJigsawPiece>(&piece);
    KillTweens(&piece.GetObject());  // a piece caught on its way home
    SetGlow(true);
    if (Object* frame = _frame.Get()) {
        piece.GetObject().SetParent(frame, true);
        piece.GetObject().SetAsLastSibling();
    }
    SoundManager::PlayEffect(SoundEffect::ElementJigsawShow);
}

void BrokenRoomJigsawSet::OnTouchMoved(const Touch& touch) {
    BrokenJigsawPiece* piece = _currentPiece.Get();
    Object* frame = _frame.Get();
    // Moves from any finger but the one that began the drag are ignored.
    if (!_following || touch.id != _currentTouch || !piece || !frame) {
        return;
    }
    piece->GetObject().SetLocalPosition2D(frame->WorldToLocal(touch.world));
}

// Decides by where the finger lets go, measured in the frame's space, and not by the piece's own
// position. For a place at (100, 40), a release at (130, 80) is off by (30, 40), a distance of
// exactly 50, and still counts. Without a frame the piece goes home.
void BrokenRoomJigsawSet::OnTouchEnded(const Touch& touch) {
    BrokenJigsawPiece* piece = _currentPiece.Get();
    if (!_following || touch.id != _currentTouch || !piece) {
        return;
    }
    _following = false;
    _currentTouch = -1;
    Object* frame = _frame.Get();
    const glm::vec2 p = frame ? frame->WorldToLocal(touch.world) : glm::vec2(0.0f);
    if (frame && glm::length(p - piece->Position()) <= MAX_MATCH_DISTANCE) {
        FinishPiece(*piece);
    } else {
        EndDragging();
    }
}

// An interrupted touch is treated as a release, so a piece close enough to its place is still
// fixed there.
void BrokenRoomJigsawSet::OnTouchCancelled(const Touch& touch) {
    OnTouchEnded(touch);
}

// Reset puts the piece under its old parent at its recorded home; that home is read, the piece is
// set back where it was dropped, and a tween covers the way. Home comes from Init's record, so
// catching the piece in mid-glide does not shift it.
void BrokenRoomJigsawSet::EndDragging() {
    SetGlow(false);
    if (BrokenJigsawPiece* piece = _currentPiece.Get()) {
        Object& object = piece->GetObject();
        const auto dropped = object.WorldPosition();
        piece->Reset();
        // The piece glides home from where it was let go rather than jumping there.
        const glm::vec2 home = object.LocalPosition2D();
        object.SetWorldPosition(dropped);
        MoveTo(Handle<Object>(&object), home, kReturnSeconds).Ease(Ease::OutSine);
        SoundManager::PlayEffect(SoundEffect::Swap);
    }
    _currentPiece = {};
}

// The piece must be marked done before HasFinishedAllPiece is asked, or the last one would not
// complete the puzzle. Setting the local position removes whatever offset the match distance
// allowed.
void BrokenRoomJigsawSet::FinishPiece(BrokenJigsawPiece& piece) {
    SetGlow(false);
    piece.DoPuzzle();
    piece.GetObject().SetLocalPosition2D(piece.Position());
    _currentPiece = {};
    SoundManager::PlayEffect(SoundEffect::ElementJigsawLand);
    if (!HasFinishedAllPiece()) {
        return;
    }
    for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel) {
            panel->Unable();
        }
    }
    OnPuzzleFinished(true);
}

// Finishing.

void BrokenRoomJigsawSet::OnPuzzleFinished(bool notSkip) {
    if (_finishing) {
        return;
    }
    // Set before any waiting starts: it turns away a second finish or a skip, and keeps
    // StartGame's delayed timer from enabling input again.
    _finishing = true;
    _updateInput = false;
    float wait = 0.0f;
    if (Skeleton* repair = _animation.Get()) {
        repair->GetObject().SetActive(true);
        // The frame is hidden just when there is a repair animation to take its place.
        if (Object* frame = _frame.Get()) {
            frame->SetActive(false);
        }
        repair->SetAnimation(kRepairClip, false);
        if (auto* animator = repair->GetObject().Get<ClipAnimator>()) {
            animator->Play(kRepairClip);
        }
        SoundManager::PlayEffect(SoundEffect::CERewardShow);
        // A clip without a known duration gives no wait, and the fade follows on the next timer.
        wait = repair->Duration(kRepairClip).value_or(0.0f);
    }
    // With a repair clip of 1.5 seconds, the fades start at 1.5, OnJigsawFinished is called at
    // 1.9, and an answer of 2 brings EndGame at 3.9.
    GetWorld().Timers().After(this, wait, [this, notSkip] {
        DismissShadowLayer();
        if (Object* container = Container()) {
            if (auto* node = container->Get<VTNode>()) {
                AnimationExtensions::DismissAction(*node);
            }
        }
        if (Skeleton* repair = _animation.Get()) {
            FadeTo(Handle<Object>(&repair->GetObject()), 0.0f, kFadeSeconds).Ease(Ease::Linear).RealTime();
        }
        for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
            if (panel) {
                panel->HiddenUI(true);
            }
        }
        GetWorld().Timers().After(this, kFadeSeconds, [this, notSkip] {
            // With no callback set the wait is zero and the game ends at once, without the
            // particle sound.
            const float d = OnJigsawFinished ? OnJigsawFinished() : 0.0f;
            if (std::abs(d) < kFloatTolerance) {
                EndGame(notSkip);
                return;
            }
            GetWorld().Timers().After(this, d, [this, notSkip] {
                SoundManager::PlayEffect(SoundEffect::BuildSlotParticle);
                EndGame(notSkip);
            });
        });
    });
}

void BrokenRoomJigsawSet::EndGame(bool notSkip) {
    if (!MarkEnding()) {
        return;
    }
    // The panels, the shadow and the container went in the finishing steps.
    const float title = notSkip ? ShowWellDone() : 0.0f;
    RaiseEndAfter(title, true);
}

// Hides the side panels and the frame at once, then takes the same finishing path as a solved
// puzzle: the repair clip still plays and OnJigsawFinished is still called. The pieces themselves
// are not marked done.
void BrokenRoomJigsawSet::SkipButtonAction() {
    if (Ending() || _finishing) {
        return;
    }
    BrokenActivity::SkipButtonAction();
    for (BaseUIPanel* panel : {_leftPanel.Get(), _rightPanel.Get()}) {
        if (panel) {
            panel->GetObject().SetActive(false);
        }
    }
    if (Object* frame = _frame.Get()) {
        frame->SetActive(false);
    }
    OnPuzzleFinished(false);
}

}  // namespace lb
