#pragma once
// How a profile picture is drawn: ProfileButton is an avatar inside a frame with a dot for new items;
// FrameNode a frame on its own (for other features' avatars); DynamicFrameNode the animated version of the one
// animated frame. The static helpers name the sprites of avatars and frames.

#include <string>

#include "data/user/ProfileData.h"
#include "framework/ui/VTButton.h"

namespace lb {

class Skeleton;

class DynamicFrameNode final : public VTNode {
  public:
    static constexpr const char* kHalloweenAddress = "DynamicFrame/DynamicFrameNodeHalloween.prefab";
    // The animated template of a frame; null for a frame that has none.
    static DynamicFrameNode* Create(World& world, FrameID frameID);
    void ReloadGraphic();
    // Drawn as wide as the still frame it stands in for.
    void FitTo(float width);
    void Dismiss(float seconds);
    void SetColor(glm::vec4 color);
    lb::FrameID FrameID() const { return _frameID; }
    void SetFrameID(lb::FrameID id) { _frameID = id; }

  private:
    Skeleton* Graphic() const;
    lb::FrameID _frameID = lb::FrameID::None;
};

class ProfileButton final : public VTButton {
  public:
    static std::string GetAvatarAtlatsName(AvatarID avatar);
    static std::string GetFrameAtlatsName(FrameID frame);
    static bool IsDynamicFrame(FrameID frame) { return frame == FrameID::Halloween; }

    void Reload(AvatarID avatar, FrameID frame);
    void ReloadAvatar(AvatarID avatar);
    void ReloadFrame(FrameID frame);
    void ReloadReminder();
    void Dismiss();

    VTImage* FrameImage();
    VTImage* AvatarImage();
    VTImage* RemindImage();
    DynamicFrameNode* DynamicFrame() const { return _dynamicFrameNode.Get(); }

  private:
    Handle<VTImage> _frameImage;
    Handle<VTImage> _avatarImage;
    Handle<VTImage> _remindImage;
    Handle<DynamicFrameNode> _dynamicFrameNode;
};

class FrameNode final : public VTNode {
  public:
    void Reload(FrameID frame);
    void SetDynamicFrameNodeScale(float scale);
    void Dismiss(float seconds);
    void SetImage(VTImage* image) { _image = Handle<VTImage>(image); }
    void SetFrameID(lb::FrameID id) { _frameID = id; }
    DynamicFrameNode* DynamicFrame() const { return _dynamicFrameNode.Get(); }

  private:
    Handle<VTImage> _image;
    Handle<DynamicFrameNode> _dynamicFrameNode;
    float _dynamicFrameNodeScale = 1.0f;
    lb::FrameID _frameID = lb::FrameID::None;
};

}  // namespace lb
