/*
 * Shows a photo album whose pictures are made of three pieces, through piece buttons,
 * whole-picture slots, a paged album popup, two enlarging popups and a help page.
 * CollectAlbumAlert finds its parts once, works out the page of the current album and fills the
 * slots from AlbumData. When asked to show a collection, its show animation leads into
 * PlayCollectAnimation, which flies the pieces together, sends the whole picture to its slot and
 * completes the show. Album IDs and slot indexes both count from 1. Parts of a template may be
 * absent, so they are kept in handles and tested before use.
 */
#include "merge/album/AlbumPictures.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/save/AlbumData.h"

namespace lb::merge {

namespace {

constexpr const char* kAlbumAtlas = "MergeScene/ProgressAlbumAlert.png";

// Gives an empty handle when the root is null, the path is not found or the object lacks the
// component, so one test at the point of use covers all three cases.
template <class T>
Handle<T> Part(Object* root, const char* path) {
    Object* found = root ? root->Find(path) : nullptr;
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

void Shown(Object* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// The grow of a granted piece: narrow and tall at first, overshooting to its size.
float PieceCurveX(float t) {
    return 0.53f + (1.0f - 0.53f) * (1.0f - std::pow(1.0f - t, 3.0f)) + 0.08f * std::sin(t * 3.14159265f);
}
// The counterpart for the height: from 1.48 down to 1, with the sine taking up to 0.06 away. At t
// = 0.5 it gives 1.48 - 0.48 * 0.875 - 0.06 = 1.0, at the moment when the width is past its final
// size.
float PieceCurveY(float t) {
    return 1.48f + (1.0f - 1.48f) * (1.0f - std::pow(1.0f - t, 3.0f)) - 0.06f * std::sin(t * 3.14159265f);
}
// The whole picture's pop: from nothing to a little past its size and back.
float WholeCurve(float t) {
    return t < 0.6f ? 1.12f * (t / 0.6f) : 1.12f - 0.12f * ((t - 0.6f) / 0.4f);
}

// Runs apply with a value going from 0 to 1 over the given seconds. The progress is linear because
// the curves passed in do their own shaping; another ease here would distort them. The value sits
// in a shared pointer because the getter and the setter are separate closures that both outlive
// this call.
void Drive(const Tracked* owner, float seconds, std::function<void(float)> apply) {
    auto value = std::make_shared<float>(0.0f);
    To<float>(
        owner, [value] { return *value; },
        [value, apply](const float& v) {
            *value = v;
            apply(v);
        },
        1.0f, seconds)
        .Ease(Ease::Linear);
}

// Shrinks a layout that is wider than the window and never enlarges one. The ratio is rounded to
// hundredths: a window of 1000 against a design width of 1200 gives 0.8333, which becomes 0.83.
float FitScaleFor(float designWidth) {
    const float width = VTDeviceUtil::GetFitWinWidth();
    return width < designWidth ? static_cast<float>(std::nearbyint(width / designWidth * 100.0f)) / 100.0f : 1.0f;
}

}  // namespace

// The three pieces and the whole picture of an album load this same file; a piece shows its part
// by shifting the image inside its frame. Album 3 gives
// Webp/MergeAlbumPicture/AlbumPicture_3.bytes.
std::string AlbumPictureAddress(int32_t albumID) {
    return fmt::format("Webp/MergeAlbumPicture/AlbumPicture_{}.bytes", albumID);
}

// Opens the bubble over the target, at a height of lift above it. It grows to 0.8, not to full
// size, and is moved to the end of its siblings so that they do not cover it.
void PopAlbumBubble(Object& frame, const Object& target, float lift) {
    Object* parent = frame.Parent();
    // The position is set in the parent's space, so the target's world position is converted
    // first; the two objects need not share a parent.
    const glm::vec2 at = parent ? parent->WorldToLocal(target.WorldPosition()) : target.WorldPosition();
    frame.SetLocalPosition2D({at.x, at.y + lift});
    // A closing drop may still be running on this frame. Left alive, it would fade the reopened
    // bubble and deactivate it at its end.
    KillTweens(&frame);
    frame.SetActive(true);
    frame.SetAsLastSibling();
    frame.SetLocalScale2D({0.0f, 0.0f});
    frame.GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    Handle<Object> f(&frame);
    ScaleTo(f, 0.8f, 0.3f).Ease(Ease::OutBack);
    FadeTo(f, 1.0f, 0.2f).Ease(Ease::OutSine);
}

// Closes what PopAlbumBubble opened. The fade takes 0.15 s and the shrink 0.25 s, so the frame is
// deactivated at the end of the longer one, when nothing of it can be seen any more.
void DropAlbumBubble(const Tracked* owner, Object& frame) {
    Handle<Object> f(&frame);
    KillTweens(&frame);
    FadeTo(f, 0.0f, 0.15f);
    ScaleTo(f, 0.0f, 0.25f).Ease(Ease::OutSine).Then(owner, [f] {
        if (f) {
            f->SetActive(false);
        }
    });
}

// ---- AlbumPictureButton ----

void AlbumPictureButton::FindParts() {
    if (_found) {
        return;
    }
    _found = true;
    Object& self = GetObject();
    _picture = Handle<Object>(self.Find("Picture"));
    _pictureFrame = Handle<Object>(self.Find("Frame"));
    _rawImage = Part<VTRawImageWebp>(&self, "Picture/Webp");
    _bg = Part<VTRawImageWebp>(&self, "Bg");
}

// Piece 1 moves the image right by kPieceShift and piece 3 left by the same amount, bringing the
// left and right parts of the picture into the frame. Piece 2 and other values stay centred.
float AlbumPictureButton::ShiftFor(int32_t pictureID) {
    return pictureID == 1 ? kPieceShift : pictureID == 3 ? -kPieceShift : 0.0f;
}

void AlbumPictureButton::SetPictureID(int32_t pictureID) {
    FindParts();
    _pictureID = pictureID;
    if (_rawImage) {
        _rawImage->GetObject().SetAnchoredPosition({ShiftFor(pictureID), 0.0f});
    }
}

bool AlbumPictureButton::IsPictureShown() const {
    return _picture && _picture->ActiveSelf();
}

// Either the picture with its frame or the backdrop is shown, never both, and only the texture of
// the shown side is loaded. The album ID is stored because PlayCollectAnimation later loads the
// texture from it.
void AlbumPictureButton::Reload(int32_t albumID, bool isCollected) {
    FindParts();
    _albumID = albumID;
    SetPictureID(_pictureID);
    Shown(_picture.Get(), isCollected);
    Shown(_pictureFrame.Get(), isCollected);
    Shown(_bg ? &_bg->GetObject() : nullptr, !isCollected);
    if (isCollected) {
        if (_rawImage) {
            _rawImage->ReloadWebpTextureSync(AlbumPictureAddress(albumID));
        }
    } else if (_bg) {
        _bg->LoadWebpTexture();
    }
}

// Needs an earlier Reload, whose album ID it uses. The piece waits 0.52 s, then its picture
// appears and grows for 1.3 s, 1.82 s in all.
void AlbumPictureButton::PlayCollectAnimation(float fitScale) {
    FindParts();
    Object& self = GetObject();
    Shown(_bg ? &_bg->GetObject() : nullptr, false);
    // These factors equal PieceCurveX(0) and PieceCurveY(0), so the size does not jump when the
    // growth starts. With a fit scale of 0.83 and an original scale of 1, the piece starts at
    // about 0.44 by 1.23 and ends at 0.83 both ways.
    self.SetLocalScale2D({0.53f * fitScale * OriginalScale(), 1.48f * fitScale * OriginalScale()});
    self.SetRotation(1.5f);
    if (_rawImage) {
        _rawImage->ReloadWebpTextureSync(AlbumPictureAddress(_albumID));
    }
    Handle<AlbumPictureButton> me(this);
    const float rest = OriginalScale();
    // A second call must not leave the previous waiting sequence alive, or the growth would be
    // started twice.
    _collect.Kill();
    _collect = Sequence(this).AppendInterval(0.52f).Then([me, fitScale, rest] {
        // The button can be destroyed during the wait, so the closure holds a handle and not the
        // bare pointer.
        if (!me) {
            return;
        }
        Shown(me->_picture.Get(), true);
        Shown(me->_pictureFrame.Get(), true);
        Handle<Object> o(&me->GetObject());
        RotateTo(o, 0.0f, 0.04f);
        Drive(me.Get(), 1.3f, [o, fitScale, rest](float v) {
            if (o) {
                o->SetLocalScale2D({PieceCurveX(v) * fitScale * rest, PieceCurveY(v) * fitScale * rest});
            }
        });
    });
}

// ---- CollectPictureButton ----

void CollectPictureButton::FindParts() {
    if (_found) {
        return;
    }
    _found = true;
    SetClickTransition(ClickTransition::None);
    Object& self = GetObject();
    _picture = Handle<Object>(self.Find("Picture"));
    _rawImage = Part<VTRawImageWebp>(&self, "Picture/Webp");
    _name = Part<VTLocalizedText>(&self, "Name");
    _shine = Handle<Object>(self.Find("Shine"));
    Shown(_shine.Get(), false);
}

// The name is set for uncollected albums too; only the picture depends on the flag. Hiding the
// picture leaves its old texture in place, so the texture is loaded again when an album is shown
// as collected.
void CollectPictureButton::Reload(int32_t albumID, bool isCollected) {
    FindParts();
    _albumID = albumID;
    Shown(_picture.Get(), isCollected);
    if (isCollected && _rawImage) {
        _rawImage->ReloadWebpTextureSync(AlbumPictureAddress(albumID));
    }
    if (_name) {
        _name->SetLocalized(fmt::format("PhotoAlbum.name_{}", albumID), LocalizedFileTag::Merge);
    }
}

// Marks the arrival of the whole picture in this slot. PlayCollectAnimation has reloaded the slot
// and hidden its picture beforehand, so showing the picture here is what fills the slot for good.
void CollectPictureButton::ShowMergeShine() {
    FindParts();
    if (_shine) {
        // A copy is animated and destroyed at the end, so the hidden template stays unchanged for
        // the next time.
        Object& copy = _shine->Clone(&GetObject());
        copy.SetActive(true);
        copy.SetAnchoredPosition({0.0f, 0.0f});
        copy.SetLocalScale2D({0.3f, 0.3f});
        copy.GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
        Handle<Object> s(&copy);
        Sequence(&copy)
            .Append(ScaleTo(s, 1.2f, 0.45f).Ease(Ease::OutSine))
            .Join(RotateTo(s, 90.0f, 0.7f, RotateMode::Relative))
            .Append(FadeTo(s, 0.0f, 0.25f))
            .Then([s] {
                if (s) {
                    s->Destroy();
                }
            })
            .RealTime();
    }
    Shown(_picture.Get(), true);
    if (_rawImage) {
        _rawImage->ReloadWebpTextureSync(AlbumPictureAddress(_albumID));
    }
}

// ---- CollectAlbumAlert ----

CollectAlbumAlert* CollectAlbumAlert::Create(AlbumData& albumData, bool showCollectAnimation) {
    return BuildAlert<CollectAlbumAlert>(kAddress, {"ui/Kit.png", kAlbumAtlas}, [&](CollectAlbumAlert& alert) {
        alert.Init(albumData, showCollectAnimation);
    });
}

void CollectAlbumAlert::LoadResources() {
    LoadSpriteAtlas(kAlbumAtlas);
}

// May run more than once on the same alert: the state is computed afresh each time, while finding
// parts and subscribing to clicks happen once.
void CollectAlbumAlert::Init(AlbumData& albumData, bool showCollectAnimation) {
    VTAlertBase::Init();
    _albumData = &albumData;
    _fitScale = FitScaleFor(kFitWidth);
    if (Container()) {
        Container()->SetScale(_fitScale);
    }
    // Album IDs start at 1, so a saved value of 0 counts as the first album.
    _currentAlbumID = std::max(1, albumData.AlbumID());
    _showCollectAnimation = showCollectAnimation;
    // The integer division finds the first album of the page that holds the current one. With a
    // page size of 6, album 8 gives (8 - 1) / 6 * 6 + 1 = 7, and album 6 gives 1.
    _firstAlbumID = (_currentAlbumID - 1) / kPageSize * kPageSize + 1;
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // Without this guard a second Init would append the slots again and each click would be
    // handled twice.
    if (!_bound && c) {
        _bound = true;
        _pictureButtonPrefab = Handle<Object>(c->Find("PiecePrefab"));
        _collectedPicturePrefab = Handle<Object>(c->Find("CollectedPicture"));
        _shinePrefab = Handle<Object>(c->Find("Shine"));
        _nextPageButton = Part<VTButton>(c, "NextPageButton");
        _lastPageButton = Part<VTButton>(c, "LastPageButton");
        _dialogueFrame = Handle<Object>(c->Find("Dialogue"));
        _dialogueText = Part<VTLocalizedText>(c, "Dialogue/Text");
        // These objects are sources for clones, so they stay hidden and each clone is activated on
        // its own.
        Shown(_pictureButtonPrefab.Get(), false);
        Shown(_collectedPicturePrefab.Get(), false);
        Shown(_shinePrefab.Get(), false);
        Shown(_dialogueFrame.Get(), false);
        if (Object* slots = c->Find("Slots")) {
            Handle<CollectAlbumAlert> me(this);
            for (std::size_t i = 0; i < slots->ChildCount(); ++i) {
                auto* slot = slots->Child(i).Get<CollectPictureButton>();
                if (!slot) {
                    continue;
                }
                // Indexes run from 1 in the order of the list, and children without the button
                // component leave no gap. ReloadCollectPictureButtons and PlayCollectAnimation
                // both rely on slot n sitting at position n - 1.
                slot->SetIndex(static_cast<int32_t>(_collectPictureButtons.size()) + 1);
                Handle<CollectPictureButton> handle(slot);
                slot->OnClickedEvent.Add(this, [me, handle] {
                    // The album ID is read at the time of the click and not captured, because
                    // turning a page gives the same slot another album.
                    if (me && handle) {
                        me->CollectPictureButtonAction(handle->AlbumID(), handle->Index(), &handle->GetObject());
                    }
                });
                _collectPictureButtons.emplace_back(slot);
            }
        }
        if (_nextPageButton) {
            _nextPageButton->OnClickedEvent.Add(this, &CollectAlbumAlert::NextPageAction);
        }
        if (_lastPageButton) {
            _lastPageButton->OnClickedEvent.Add(this, &CollectAlbumAlert::LastPageAction);
        }
    }
    // The slots come first, while the current album is still left empty for the animation to fill.
    ReloadCollectPictureButtons(showCollectAnimation);
    ReloadPageButton();
    LoadWebpTexture("Bg");
}

void CollectAlbumAlert::ReloadCollectPictureButtons(bool withAnimation) {
    if (!_albumData) {
        return;
    }
    for (Handle<CollectPictureButton>& slot : _collectPictureButtons) {
        if (!slot) {
            continue;
        }
        const int32_t album = _firstAlbumID + slot->Index() - 1;
        // Before the collect animation, the albums below the current one count as collected and
        // the current one stays empty, even if the save already lists it. With a page from 7 and
        // current album 8, slot 1 is filled and slot 2 waits. Otherwise the save decides.
        const bool collected = withAnimation ? album < _currentAlbumID : _albumData->IsAlbumPictureCollected(album);
        slot->Reload(album, collected);
    }
}

// A button is enabled only if its page exists. With a page size of 6 and 14 albums, the page from
// 7 has a next one because 13 <= 14, while the page from 13 does not because 19 > 14.
void CollectAlbumAlert::ReloadPageButton() {
    if (_lastPageButton) {
        _lastPageButton->SetEnabled(_firstAlbumID > kPageSize);
    }
    if (_nextPageButton) {
        _nextPageButton->SetEnabled(_firstAlbumID + kPageSize <= MergeCfgConstant::MaxAlbumID);
    }
}

bool CollectAlbumAlert::IsNextPageEnabled() const {
    return _nextPageButton && _nextPageButton->IsEnabled();
}

bool CollectAlbumAlert::IsLastPageEnabled() const {
    return _lastPageButton && _lastPageButton->IsEnabled();
}

void CollectAlbumAlert::NextPageAction() {
    // The same test as for the button's enabled state, repeated so that a direct call cannot leave
    // the range of albums either.
    if (_firstAlbumID + kPageSize > MergeCfgConstant::MaxAlbumID) {
        return;
    }
    // The bubble points at a slot of the old page, so it is closed before the slots change their
    // albums.
    HideDialogue();
    _firstAlbumID += kPageSize;
    NewPageAnimation();
}

void CollectAlbumAlert::LastPageAction() {
    if (_firstAlbumID <= kPageSize) {
        return;
    }
    HideDialogue();
    _firstAlbumID -= kPageSize;
    NewPageAnimation();
}

// The slots take their new content at once and are then revealed one after another, each 0.15 s
// after the one before. One slot takes 0.3 + 0.2 + 0.16 = 0.66 s, so the fourth starts at 0.45 s
// and ends at 1.11 s.
void CollectAlbumAlert::NewPageAnimation() {
    ReloadCollectPictureButtons(false);
    ReloadPageButton();
    // Sequences of the previous page are ended before the scale and opacity are reset below;
    // otherwise a quick second turn would have two sequences driving the same slot.
    for (TweenRef& running : _newPageSequence) {
        running.Kill(true);
    }
    _newPageSequence.clear();
    float delay = 0.0f;
    for (Handle<CollectPictureButton>& slot : _collectPictureButtons) {
        if (!slot) {
            continue;
        }
        Handle<Object> o(&slot->GetObject());
        o->SetLocalScale2D({0.0f, 0.5f});
        o->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        _newPageSequence.push_back(Sequence(this)
                                       .AppendInterval(delay)
                                       .Append(ScaleTo(o, glm::vec2{1.0f, 1.0f}, 0.3f).Ease(Ease::OutSine))
                                       .Join(FadeTo(o, 1.0f, 0.3f))
                                       .Append(ScaleTo(o, glm::vec2{0.97f, 1.0f}, 0.2f).Ease(Ease::InSine))
                                       .Append(ScaleTo(o, glm::vec2{1.0f, 1.0f}, 0.16f).Ease(Ease::OutSine))
                                       .RealTime());
        delay += 0.15f;
    }
}

// A collected picture opens large; any other slot shows the hint bubble. The dialogue ID passed in
// is the slot's index on the page, not the album ID.
void CollectAlbumAlert::CollectPictureButtonAction(int32_t albumID, int32_t dialogueID, Object* target) {
    if (_albumData && _albumData->IsAlbumPictureCollected(albumID)) {
        HideDialogue();
        if (auto* large = CollectPictureDisplayAlert::Create(albumID)) {
            large->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
        }
        return;
    }
    ShowDialogue(dialogueID, target);
}

void CollectAlbumAlert::ShowDialogue(int32_t index, Object* target) {
    if (!_dialogueFrame || !target) {
        return;
    }
    // A second click on the same slot only closes the bubble. A click on another slot closes it
    // and goes on to open it there, where PopAlbumBubble stops the closing tweens.
    if (_showDialogue) {
        HideDialogue();
        if (index == _albumDialogueID) {
            return;
        }
    }
    if (index != _albumDialogueID && _dialogueText) {
        _dialogueText->SetLocalized("PhotoAlbum.info_2", LocalizedFileTag::Merge);
    }
    _albumDialogueID = index;
    PopAlbumBubble(*_dialogueFrame, *target, 70.0f);
    _showDialogue = true;
}

// The flag drops at once, though the bubble takes 0.25 s to vanish, so a click during that time
// opens it again instead of being taken for a second close.
void CollectAlbumAlert::HideDialogue() {
    if (!_showDialogue || !_dialogueFrame) {
        return;
    }
    _showDialogue = false;
    DropAlbumBubble(this, *_dialogueFrame);
}

void CollectAlbumAlert::Dismiss(AlertAnimation animation) {
    // Closing is refused until the show has completed, which on the collecting path means after
    // the whole collect animation, and also while a dismissal already runs.
    if (IsDismissing() || IsShowing()) {
        return;
    }
    VTAlertBase::Dismiss(animation);
    for (TweenRef& running : _newPageSequence) {
        running.Kill(true);
    }
    _newPageSequence.clear();
}

void CollectAlbumAlert::OnAlertClicked() {
    VTAlertBase::OnAlertClicked();
    if (_showDialogue) {
        HideDialogue();
    }
}

void CollectAlbumAlert::PlayShowAnimation(AlertAnimation animation) {
    // Input is off on both paths, so that clicks cannot reach the slots while they are being
    // animated.
    SetEnabled(false);
    if (!_showCollectAnimation) {
        VTAlertBase::PlayShowAnimation(animation);
        return;
    }
    // The show ends with the collect animation, which completes it 4 s in.
    ShowShadowLayer();
    if (VTNode* container = Container()) {
        Handle<Object> c(&container->GetObject());
        // Starts at half size and fully transparent, then reaches the alert's container scale and
        // full opacity together. The collect animation follows from the end of this sequence, so
        // the slot positions it reads are the final ones.
        container->SetScale(0.5f);
        c->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        Handle<CollectAlbumAlert> me(this);
        const int32_t album = _currentAlbumID;
        Sequence(this)
            .Append(ScaleTo(c, AlertContainerScale(), ShowActionDuration).Ease(Ease::OutBack))
            .Join(FadeTo(c, 1.0f, ShowActionDuration))
            .Then([me, album] {
                if (me) {
                    me->PlayCollectAnimation(album);
                }
            })
            .RealTime();
    }
    if (!AlertOptions().Mute) {
        SoundManager::PlayEffect(SoundEffect::AlertShow);
    }
}

// Plays on two new children of the alert: a shade over the album and, above it, a stage with the
// pieces, the rays and the whole picture. The pieces gather for 1.3 s, the whole picture then
// shows for 1.7 s and ends in its slot as the shade finishes fading at 3 s.
void CollectAlbumAlert::PlayCollectAnimation(int32_t albumID) {
    Object* root = &GetObject();
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    Handle<CollectAlbumAlert> me(this);
    // Queued ahead of the early return below, so the show still completes when there is no
    // container or shadow layer to animate.
    Sequence(this)
        .AppendInterval(kCollectSeconds)
        .Then([me] {
            if (me) {
                me->AlertDidShow();
            }
        })
        .RealTime();
    if (!container || !ShadowLayer()) {
        return;
    }
    SoundManager::PlayEffect(SoundEffect::MergePictureMerge);
    Object& layer = ShadowLayer()->GetObject().Clone(root);
    layer.SetName("AnimationLayer");
    layer.SetAsLastSibling();
    layer.GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    Handle<Object> shade(&layer);
    // 0.33 + 2.34 + 0.33 = 3 s, the same moment at which the whole picture arrives in its slot.
    Sequence(&layer)
        .Append(FadeTo(shade, 1.0f, 0.33f))
        .AppendInterval(2.34f)
        .Append(FadeTo(shade, 0.0f, 0.33f))
        .Then([shade] {
            if (shade) {
                shade->SetActive(false);
            }
        })
        .RealTime();
    // The layer holds the pieces above the shade; the shade's own picture fades, the pieces do not.
    Object& stage = root->AddChild("CollectStage");
    stage.EnsureRect();
    stage.SetAsLastSibling();
    // The stage hangs on the alert's root and not in the container, so the fit scale has to be
    // applied to it separately.
    stage.SetLocalScale2D({_fitScale, _fitScale});
    Handle<Object> stageHandle(&stage);
    // The whole picture, behind the pieces, waiting at scale 0.
    Object* whole = nullptr;
    if (_collectedPicturePrefab) {
        whole = &_collectedPicturePrefab->Clone(&stage);
        whole->SetActive(true);
        whole->SetLocalPosition2D({0.0f, 0.0f});
        whole->SetLocalScale2D({0.0f, 0.0f});
        if (auto* picture = Part<VTRawImageWebp>(whole, "Picture/Webp").Get()) {
            picture->ReloadWebpTextureSync(AlbumPictureAddress(albumID));
        }
    }
    // One entry per piece: left, middle, right. The moves are offsets from the common home point
    // and are scaled down where they are used, by 0.5, 0.5, 0.25 and 0.05, so the raw numbers are
    // not screen distances.
    const float starts[3] = {-1.0f, -35.5f, -14.0f};
    const glm::vec2 move1[3] = {{-390, 21}, {-10, 41}, {416, -20}};
    const glm::vec2 move2[3] = {{-430, 61}, {-10, 81}, {456, 20}};
    const glm::vec2 move3[3] = {{-1114, 85}, {-10, 225}, {1191, 75}};
    const glm::vec2 move4[3] = {{-607, 5.5f}, {-10, -9}, {575, -3}};
    const float rot1[3] = {6.6f, -8.0f, -18.0f};
    const float rot2[3] = {7.7f, -1.0f, -13.0f};
    if (_pictureButtonPrefab) {
        for (int i = 0; i < 3; ++i) {
            Object& copy = _pictureButtonPrefab->Clone(&stage);
            copy.SetActive(true);
            auto* piece = copy.Get<AlbumPictureButton>();
            if (piece) {
                // The copies are for show only and must not react to clicks.
                piece->SetEnabled(false);
                // The pieces count from 1, while the loop and the tables count from 0.
                piece->SetPictureID(i + 1);
                piece->Reload(albumID, true);
            }
            const glm::vec2 home{10.0f, 9.0f};
            copy.SetLocalPosition2D(home);
            copy.SetLocalScale2D({0.5f, 0.5f});
            copy.SetRotation(starts[i]);
            copy.GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
            Handle<Object> o(&copy);
            FadeTo(o, 1.0f, 0.37f).RealTime();
            Drive(&copy, 1.3f, [o](float v) {
                if (o) {
                    // The size swells from 0.5 to 0.75 at half time and returns to 0.5, as the
                    // sine is zero at both ends.
                    const float s = 0.5f + 0.25f * std::sin(v * 3.14159265f);
                    o->SetLocalScale2D({s, s});
                }
            });
            SequenceBuilder turn = Sequence(&copy)
                                       .Append(RotateTo(o, rot1[i], 0.37f, RotateMode::Beyond360))
                                       .Append(RotateTo(o, rot2[i], 0.5f, RotateMode::Beyond360));
            // The outer pieces make one more swing towards each other while they close in, which
            // brings their turning to 1.3 s. The middle piece stops at -1 degree after 0.87 s.
            if (i != 1) {
                turn.Append(RotateTo(o, i == 0 ? 14.0f : -14.0f, 0.3f, RotateMode::Beyond360))
                    .Append(RotateTo(o, i == 0 ? -1.0f : 0.0f, 0.13f, RotateMode::Beyond360));
            }
            turn.Ease(Ease::InOutSine).RealTime();
            // The left piece goes from (10, 9) to (-185, 19.5), on to (-205, 39.5) and (-268.5,
            // 30.25), and ends near the middle at about (-20, 9.3). The steps add up to 1.3 s,
            // when each piece is destroyed and the whole picture starts to appear.
            Sequence(&copy)
                .Append(MoveTo(o, home + move1[i] * 0.5f, 0.37f).Ease(Ease::OutSine))
                .AppendInterval(0.23f)
                .Append(MoveTo(o, home + move2[i] * 0.5f, 0.27f).Ease(Ease::OutSine))
                .Append(MoveTo(o, home + move3[i] * 0.25f, 0.3f).Ease(Ease::OutSine))
                .Append(MoveTo(o, home + move4[i] * 0.05f, 0.13f).Ease(Ease::InOutSine))
                .Then([o] {
                    if (o) {
                        o->Destroy();
                    }
                })
                .RealTime();
        }
    }
    Object* rays = nullptr;
    if (_shinePrefab) {
        Object& shine = _shinePrefab->Clone(&stage);
        rays = &shine;
        shine.SetActive(true);
        shine.SetLocalPosition2D({0.0f, 0.0f});
        shine.SetLocalScale2D({0.67f, 0.67f});
        shine.GetOrAdd<OpacityGroup>().SetAlpha(0.6f);
        Handle<Object> s(&shine);
        // The rays grow during the gathering of the pieces and turn for 2.6 s. The fade is
        // inserted at 2.0 s and lasts 0.6 s, so it ends together with the turn.
        Sequence(&shine)
            .Append(ScaleTo(s, 1.05f, 1.3f).Ease(Ease::OutSine))
            .Join(RotateTo(s, 180.0f, 2.6f, RotateMode::Relative))
            .Insert(2.0f, FadeTo(s, 0.0f, 0.6f))
            .RealTime();
    }
    Handle<CollectPictureButton> target;
    // Position in the list, counted from 0: with a page from 7, album 8 gives 1, the second slot.
    // The bounds test covers a page with fewer slots than expected, and the picture then flies to
    // the stage's centre.
    const int32_t slotIndex = _currentAlbumID - _firstAlbumID;
    if (slotIndex >= 0 && slotIndex < static_cast<int32_t>(_collectPictureButtons.size())) {
        target = _collectPictureButtons[slotIndex];
    }
    if (target) {
        // Loads the texture and the name ahead of time but hides the picture again, so the slot
        // stays empty until ShowMergeShine reveals it on arrival.
        target->Reload(_currentAlbumID, true);
        if (Object* picture = target->Picture()) {
            picture->SetActive(false);
        }
    }
    if (whole) {
        Handle<Object> w(whole);
        whole->SetAsFirstSibling();
        Sequence(whole)
            .AppendInterval(1.3f)
            .Append(To<float>(
                whole, [] { return 0.0f; },
                [w](const float& v) {
                    if (w) {
                        w->SetLocalScale2D({WholeCurve(v), WholeCurve(v)});
                    }
                },
                1.0f, 1.7f))
            .RealTime();
        // The picture moves in the stage's space, so the slot's world position is converted into
        // it; this also accounts for the stage's fit scale.
        const glm::vec2 slotAt = target ? stage.WorldToLocal(target->GetObject().WorldPosition()) : glm::vec2{0.0f};
        // The width ratio makes the picture land at the slot's size: a slot 200 wide and a picture
        // 800 wide give 0.25. Without a slot, or with a picture of no width, 0.3 is used and no
        // division by zero occurs.
        const float slotScale =
            target && whole->SizeDelta().x > 0.0f ? target->GetObject().SizeDelta().x / whole->SizeDelta().x : 0.3f;
        // The turns add up to 1.7 s. The last two, to 10 degrees and back, take 0.57 s and
        // coincide with the flight to the slot in the sequence below.
        Sequence(whole)
            .AppendInterval(1.3f)
            .Append(RotateTo(w, -4.0f, 0.1f, RotateMode::Beyond360).Ease(Ease::InOutSine))
            .Append(RotateTo(w, 1.0f, 0.23f, RotateMode::Beyond360).Ease(Ease::InOutSine))
            .Append(RotateTo(w, -1.0f, 0.34f, RotateMode::Beyond360).Ease(Ease::InOutSine))
            .Append(RotateTo(w, 0.0f, 0.46f, RotateMode::Beyond360).Ease(Ease::InOutSine))
            .Append(RotateTo(w, 10.0f, 0.34f, RotateMode::Beyond360).Ease(Ease::InOutSine))
            .Append(RotateTo(w, 0.0f, 0.23f, RotateMode::Beyond360).Ease(Ease::InOutSine))
            .RealTime();
        // This sequence belongs to the stage and not to the picture, which it destroys in its last
        // step before the slot takes over with its own picture and shine.
        Sequence(stageHandle.Get())
            .AppendInterval(1.3f)
            .Append(MoveTo(w, {0.0f, 76.0f}, 0.1f).Ease(Ease::InOutSine))
            .Append(MoveTo(w, {0.0f, -16.0f}, 0.23f).Ease(Ease::InOutSine))
            .Append(MoveTo(w, {0.0f, 25.0f}, 0.34f).Ease(Ease::InOutSine))
            .AppendInterval(0.46f)
            .Append(MoveTo(w, slotAt, 0.57f).Ease(Ease::InOutSine))
            .Join(ScaleTo(w, slotScale, 0.57f).Ease(Ease::InOutSine))
            .Then([w, target, stageHandle] {
                if (w) {
                    w->Destroy();
                }
                if (target) {
                    target->ShowMergeShine();
                }
                (void)stageHandle;
            })
            .RealTime();
    }
    // The rays stay behind the picture and the pieces.
    if (rays) {
        rays->SetAsFirstSibling();
    }
    // Removes the stage with whatever is left on it, such as the faded rays, and the shade. The
    // extra 0.1 s places this after AlertDidShow, and the real clock matches the sequences above,
    // which also run in real time.
    GetWorld().Timers().After(
        this, kCollectSeconds + 0.1f,
        [stageHandle, shade] {
            if (stageHandle) {
                stageHandle->Destroy();
            }
            if (shade) {
                shade->Destroy();
            }
        },
        Clock::Real);
}

// ---- AlbumPictureDisplayAlert ----

AlbumPictureDisplayAlert* AlbumPictureDisplayAlert::Create(int32_t pictureIndex, int32_t albumID) {
    return BuildAlert<AlbumPictureDisplayAlert>(
        kAddress, {"ui/Kit.png", kAlbumAtlas},
        [&](AlbumPictureDisplayAlert& alert) { alert.Init(pictureIndex, albumID); });
}

void AlbumPictureDisplayAlert::Init(int32_t pictureIndex, int32_t albumID) {
    VTAlertBase::Init();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    _rawImage = Part<VTRawImageWebp>(c, "Picture/Webp");
    if (_rawImage) {
        _rawImage->ReloadWebpTextureSync(AlbumPictureAddress(albumID));
        // The same rule as AlbumPictureButton::ShiftFor for indexes 1 to 3: index 1 gives
        // +kPieceShift, 2 gives no shift and 3 gives -kPieceShift, so the large view shows the
        // same part as the piece that was tapped.
        _rawImage->GetObject().SetAnchoredPosition(
            {static_cast<float>(pictureIndex - 2) * -AlbumPictureButton::kPieceShift, 0.0f});
    }
}

// Reads the shift back from the image itself; without an image it is 0.
float AlbumPictureDisplayAlert::PictureShift() const {
    return _rawImage ? _rawImage->GetObject().AnchoredPosition().x : 0.0f;
}

// ---- CollectPictureDisplayAlert ----

CollectPictureDisplayAlert* CollectPictureDisplayAlert::Create(int32_t albumID) {
    return BuildAlert<CollectPictureDisplayAlert>(kAddress, {"ui/Kit.png", kAlbumAtlas},
                                                  [&](CollectPictureDisplayAlert& alert) { alert.Init(albumID); });
}

void CollectPictureDisplayAlert::Init(int32_t albumID) {
    VTAlertBase::Init();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    _rawImage = Part<VTRawImageWebp>(c, "Picture/Webp");
    _tapToContinue = Part<VTLocalizedText>(c, "TapToContinue");
    if (_rawImage) {
        _rawImage->ReloadWebpTextureSync(AlbumPictureAddress(albumID));
    }
    if (auto* name = Part<VTLocalizedText>(c, "Name").Get()) {
        name->SetLocalized(fmt::format("PhotoAlbum.name_{}", albumID), LocalizedFileTag::Merge);
    }
}

// The hint to tap comes 0.35 s after the show starts, so the picture is seen first.
void CollectPictureDisplayAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (_tapToContinue) {
        AnimationExtensions::DelayShowAction(*_tapToContinue, 0.35f);
    }
}

// ---- AlbumHelpAlert ----

AlbumHelpAlert* AlbumHelpAlert::Create() {
    return BuildAlert<AlbumHelpAlert>(kAddress, {"ui/Kit.png", kAlbumAtlas},
                                      [](AlbumHelpAlert& alert) { alert.Init(); });
}

void AlbumHelpAlert::Init() {
    HelpAlert::Init();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    _step1Image = Part<VTRawImageWebp>(c, "TipNode_1/Step");
    _step2Image = Part<VTRawImageWebp>(c, "TipNode_2/Step");
    _step3Image = Part<VTRawImageWebp>(c, "TipNode_3/Step");
    // The steps are independent: one absent from the template is skipped and the others still
    // load.
    for (VTRawImageWebp* step : {_step1Image.Get(), _step2Image.Get(), _step3Image.Get()}) {
        if (step) {
            step->LoadWebpTexture();
        }
    }
}

void AlbumHelpAlert::PlayShowAnimation(AlertAnimation animation) {
    HelpAlert::PlayShowAnimation(animation);
    // This page has no information line.
    if (_info) {
        _info->GetObject().SetActive(false);
    }
}

namespace {
// The strings in these registrations are the names by which templates refer to the classes, fields
// and operations, so they must change together with the templates. The fields listed here go
// through the setters, which is how a piece can get its pictureID before its first Reload.
const ComponentRegistrar<AlbumPictureButton> kAlbumPictureButton(
    "AlbumPictureButton", [](ComponentFields<AlbumPictureButton>& f) {
        f.Field("pictureID", &AlbumPictureButton::SetPictureID)
            .Field("onClick", &AlbumPictureButton::SetOperation)
            .Field("originalScale", &AlbumPictureButton::SetOriginalScale);
    });
const ComponentRegistrar<CollectPictureButton> kCollectPictureButton("CollectPictureButton",
                                                                     [](ComponentFields<CollectPictureButton>&) {});
// The close button of the template is tied to the code by this operation name; the slots and page
// buttons are instead subscribed in Init.
const ComponentRegistrar<CollectAlbumAlert> kCollectAlbumAlert("CollectAlbumAlert",
                                                               [](ComponentFields<CollectAlbumAlert>& f) {
                                                                   f.Operation("CloseButtonAction",
                                                                               &CollectAlbumAlert::CloseButtonAction);
                                                               });
const ComponentRegistrar<AlbumPictureDisplayAlert> kAlbumPictureDisplayAlert(
    "AlbumPictureDisplayAlert", [](ComponentFields<AlbumPictureDisplayAlert>& f) {
        f.Operation("CloseButtonAction", &AlbumPictureDisplayAlert::CloseButtonAction);
    });
const ComponentRegistrar<CollectPictureDisplayAlert> kCollectPictureDisplayAlert(
    "CollectPictureDisplayAlert", [](ComponentFields<CollectPictureDisplayAlert>& f) {
        f.Operation("CloseButtonAction", &CollectPictureDisplayAlert::CloseButtonAction);
    });
const ComponentRegistrar<AlbumHelpAlert> kAlbumHelpAlert("AlbumHelpAlert", [](ComponentFields<AlbumHelpAlert>& f) {
    f.Field("ScaleCurve", &AlbumHelpAlert::ScaleCurve)
        .Operation("CloseButtonAction", &AlbumHelpAlert::CloseButtonAction);
});
}  // namespace

}  // namespace lb::merge
