/*
 * Draws avatars and frames by putting numbered sprites into the images of a template, and swaps in
 * a skeleton animation for the Halloween frame. ProfileButton and FrameNode each build their
 * DynamicFrameNode on first need and afterwards show or hide that same node. A Dismiss call fades
 * the skeleton without deactivating it, and the next ReloadGraphic brings it back to full opacity.
 */
#include "lobby/profile/ProfileViews.h"

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/views/SpriteInPlace.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

// Null also when no TemplateLoader exists, so callers must be ready to go without the animation.
// The node is built without a parent, and the caller attaches it.
DynamicFrameNode* DynamicFrameNode::Create(World& world, lb::FrameID frameID) {
    if (frameID != lb::FrameID::Halloween || !TemplateLoader::HasInstance()) {
        return nullptr;
    }
    return BuildFromTemplate<DynamicFrameNode>(world, nullptr, kHalloweenAddress, {},
                                               [&](DynamicFrameNode& node) { node.SetFrameID(frameID); });
}

Skeleton* DynamicFrameNode::Graphic() const {
    Object* child = GetObject().Find("Animation");
    return child ? child->Get<SkeletonGraphic>() : nullptr;
}

// Undoes an earlier Dismiss: its fade is killed first, as it would otherwise go on pulling the
// opacity down, and the zero-length FadeTo then restores full opacity. Real time keeps the idle
// loop moving while game time is paused.
void DynamicFrameNode::ReloadGraphic() {
    if (Skeleton* skeleton = Graphic()) {
        skeleton->GetObject().SetActive(true);
        skeleton->SetRealTime(true);
        skeleton->SetAnimation("Idle", true);
        KillTweens(&skeleton->GetObject());
        FadeTo(Handle<Object>(&skeleton->GetObject()), 1.0f, 0.0f);
    }
}

// A still frame 150 wide and a template 300 wide give a scale of 0.5. A zero width on either side
// leaves the scale alone, which also avoids dividing by zero.
void DynamicFrameNode::FitTo(float width) {
    if (Width() > 0.0f && width > 0.0f) {
        SetScale(width / Width());
    }
}

void DynamicFrameNode::Dismiss(float seconds) {
    if (Skeleton* skeleton = Graphic()) {
        FadeTo(Handle<Object>(&skeleton->GetObject()), 0.0f, seconds).RealTime();
    }
}

void DynamicFrameNode::SetColor(glm::vec4 color) {
    if (Skeleton* skeleton = Graphic()) {
        skeleton->SetColor(color);
    }
}

// The enum's number is part of the sprite name, so value 3 gives Profile-Avatar-3; renumbering the
// enum would select other sprites.
std::string ProfileButton::GetAvatarAtlatsName(AvatarID avatar) {
    return "Profile-Avatar-" + std::to_string(static_cast<int>(avatar));
}

std::string ProfileButton::GetFrameAtlatsName(lb::FrameID frame) {
    return "Profile-Frame-" + std::to_string(static_cast<int>(frame));
}

// Looked up on first use and cached. A failed search leaves the handle empty, so the next call
// searches again; the two getters below work the same way.
VTImage* ProfileButton::FrameImage() {
    if (!_frameImage) {
        Object* o = GetObject().Find("Frame");
        _frameImage = Handle<VTImage>(o ? o->Get<VTImage>() : nullptr);
    }
    return _frameImage.Get();
}

VTImage* ProfileButton::AvatarImage() {
    if (!_avatarImage) {
        Object* o = GetObject().Find("Avatar");
        _avatarImage = Handle<VTImage>(o ? o->Get<VTImage>() : nullptr);
    }
    return _avatarImage.Get();
}

VTImage* ProfileButton::RemindImage() {
    if (!_remindImage) {
        Object* o = GetObject().Find("Reminder");
        _remindImage = Handle<VTImage>(o ? o->Get<VTImage>() : nullptr);
    }
    return _remindImage.Get();
}

void ProfileButton::Reload(AvatarID avatar, lb::FrameID frame) {
    ReloadAvatar(avatar);
    ReloadFrame(frame);
    ReloadReminder();
}

void ProfileButton::ReloadAvatar(AvatarID avatar) {
    if (VTImage* image = AvatarImage()) {
        SetSpriteInPlace(*image, GetAvatarAtlatsName(avatar));
    }
}

void ProfileButton::ReloadFrame(lb::FrameID frame) {
    VTImage* still = FrameImage();
    if (IsDynamicFrame(frame)) {
        if (!_dynamicFrameNode) {
            if (DynamicFrameNode* made = DynamicFrameNode::Create(GetWorld(), frame)) {
                made->GetObject().SetParent(&GetObject(), false);
                if (still) {
                    // Taking the still image's place among the siblings keeps the drawing order
                    // against the avatar and the dot.
                    made->GetObject().SetSiblingIndex(still->GetObject().SiblingIndex());
                    made->FitTo(still->Width());
                }
                _dynamicFrameNode = Handle<DynamicFrameNode>(made);
            }
        }
        if (_dynamicFrameNode) {
            _dynamicFrameNode->ReloadGraphic();
            _dynamicFrameNode->GetObject().SetActive(true);
            if (still) {
                still->GetObject().SetActive(false);
            }
            return;
        }
    }
    // Reached for ordinary frames and also when the animated one could not be built, so the button
    // then falls back to a still sprite.
    if (still) {
        SetSpriteInPlace(*still, GetFrameAtlatsName(frame));
        still->GetObject().SetActive(true);
    }
    if (_dynamicFrameNode) {
        _dynamicFrameNode->GetObject().SetActive(false);
    }
}

void ProfileButton::ReloadReminder() {
    VTImage* dot = RemindImage();
    if (!dot) {
        return;
    }
    auto user = DataManager::CurrentUser();
    // A missing user or missing profile data hides the dot just as a false flag does.
    dot->GetObject().SetActive(user && user->ProfileData() && user->ProfileData()->ShowProfileRemind());
}

void ProfileButton::Dismiss() {
    if (_dynamicFrameNode && _dynamicFrameNode->GetObject().ActiveSelf()) {
        // The alerts' own dismiss duration keeps the skeleton's fade as long as the closing of the
        // popup around it.
        _dynamicFrameNode->Dismiss(VTAlertBase::DismissActionDuration);
    }
}

void FrameNode::Reload(lb::FrameID frame) {
    if (frame == lb::FrameID::None || frame == _frameID) {
        return;
    }
    if (ProfileButton::IsDynamicFrame(frame)) {
        if (_image) {
            _image->GetObject().SetActive(false);
        }
        if (!_dynamicFrameNode) {
            if (DynamicFrameNode* made = DynamicFrameNode::Create(GetWorld(), frame)) {
                made->GetObject().SetParent(&GetObject(), false);
                _dynamicFrameNode = Handle<DynamicFrameNode>(made);
            }
        }
        if (_dynamicFrameNode) {
            // The scale may have been set before the node existed, so the stored value is applied
            // on every reload.
            _dynamicFrameNode->SetScale(_dynamicFrameNodeScale);
            _dynamicFrameNode->GetObject().SetActive(true);
            _dynamicFrameNode->ReloadGraphic();
        }
        return;
    }
    if (_image) {
        _image->GetObject().SetActive(true);
        SetSpriteInPlace(*_image, ProfileButton::GetFrameAtlatsName(frame));
    }
    if (_dynamicFrameNode) {
        _dynamicFrameNode->GetObject().SetActive(false);
    }
}

void FrameNode::SetDynamicFrameNodeScale(float scale) {
    _dynamicFrameNodeScale = scale;
    if (_dynamicFrameNode) {
        _dynamicFrameNode->SetScale(scale);
    }
}

void FrameNode::Dismiss(float seconds) {
    if (_dynamicFrameNode) {
        _dynamicFrameNode->Dismiss(seconds);
    }
}

namespace {
const ComponentRegistrar<ProfileButton> kProfileButton("ProfileButton", [](ComponentFields<ProfileButton>& f) {
    f.Enum("clickTransition", &ProfileButton::SetClickTransition,
           {{"None", ClickTransition::None}, {"Scale", ClickTransition::Scale}})
        .Field("onClick", &ProfileButton::SetOperation);
});
// Registered without fields, so a FrameNode gets its image and scale from code, through SetImage
// and SetDynamicFrameNodeScale.
const ComponentRegistrar<FrameNode> kFrameNode("FrameNode");
const ComponentRegistrar<DynamicFrameNode> kDynamicFrameNode("DynamicFrameNode");
}  // namespace

}  // namespace lb
