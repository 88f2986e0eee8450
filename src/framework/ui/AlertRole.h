#pragma once
// A character figure standing beside a popup: it slides in from beyond its own side and fades in as the
// popup shows, and slides back out as the popup dismisses, all on real time. The three kinds differ only in
// their picture: a sprite, a skeleton or a packaged WebP picture, in the child "Image" or "Animation".

#include <string>

#include "engine/core/Handle.h"
#include "framework/ui/VTNode.h"

namespace lb {

class VTImage;
class VTRawImageWebp;
class VTSkeletonGraphic;

enum class RolePosition : int { Left = 0, Right = 1 };

class AlertRole : public VTNode {
  public:
    // How far past its own width the figure waits before it enters.
    static constexpr float kEntryGap = 10.0f;
    static constexpr float kFadeInShare = 0.2f;
    static constexpr float kFadeOutShare = 0.3f;

    // Binds the picture and takes the current place as the resting one; popups call it again after
    // changing their layout.
    virtual void Init();
    // Scales both places by the popup's container scale and gives the figure its own scale.
    void SetScale(float alertScale, float roleScale);
    void ShowInAlert();
    void DismissInAlert();

    RolePosition Position() const { return _rolePosition; }
    void SetRolePosition(RolePosition position) { _rolePosition = position; }
    void SetShowDuration(float seconds) { _showDuration = seconds; }
    void SetDismissDuration(float seconds) { _dismissDuration = seconds; }
    float MoveStartPositionX() const { return _moveStartPositionX; }
    float MoveEndPositionX() const { return _moveEndPositionX; }

  protected:
    virtual void BindPicture() = 0;
    // The picture's own opacity, which the entrance and exit fade; nothing without a picture.
    virtual float PictureOpacity() const = 0;
    virtual void SetPictureOpacity(float opacity) = 0;

  private:
    void FadePicture(float to, float seconds, float delay);

    RolePosition _rolePosition = RolePosition::Left;
    float _showDuration = 0.5f;
    float _dismissDuration = 0.25f;
    float _moveEndPositionX = 0.0f;
    float _moveStartPositionX = 0.0f;
};

// The figure as a sprite in "Image".
class AlertRoleImage final : public AlertRole {
  protected:
    void BindPicture() override;
    float PictureOpacity() const override;
    void SetPictureOpacity(float opacity) override;

  private:
    Handle<VTImage> _roleImage;
};

// The figure as an interface skeleton in "Animation".
class AlertRoleNode final : public AlertRole {
  public:
    VTSkeletonGraphic* RoleAnimation() const;

  protected:
    void BindPicture() override;
    float PictureOpacity() const override;
    void SetPictureOpacity(float opacity) override;

  private:
    Handle<VTSkeletonGraphic> _roleAnimation;
};

// The figure as a packaged picture in "Image", loaded in the background when first bound; the figure's
// own opacity group fades.
class AlertRoleWebp final : public AlertRole {
  public:
    void SetPicture(std::string address) { _picture = std::move(address); }
    const std::string& Picture() const { return _picture; }

  protected:
    void BindPicture() override;
    float PictureOpacity() const override;
    void SetPictureOpacity(float opacity) override;

  private:
    Handle<VTRawImageWebp> _roleImage;
    std::string _picture;
};

}  // namespace lb
