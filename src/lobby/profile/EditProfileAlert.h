/*
 * Declares the toggle buttons, the locked tip and the two popups that use them. Each picker button
 * stores the ID it stands for and a locked flag, and EditProfileAlert holds a list of each button
 * kind beside the avatar and frame currently picked. Views are kept through handles, while the
 * profile data is held by shared pointer.
 */
#pragma once
// The popups that change the profile: EditProfileAlert with its avatar and frame tabs of toggle buttons, a live
// preview and a confirm button (locked holiday and event items may be previewed, not confirmed, and a short tip
// says where they come from; new items carry a dot until looked at), and ChangeNameAlert, one field for the
// player's name, filtered as it is typed.

#include <string>
#include <vector>

#include "data/user/ProfileData.h"
#include "engine/ui/TextInput.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"
#include "lobby/profile/ProfileViews.h"

namespace lb {

// Forward declarations are enough here because these types appear only as pointers, references or
// handle arguments; code that calls into them needs their full headers.
class AlertButton;
class DynamicFrameNode;
class ToggleGroup;
class World;

class EditAvatarButton final : public VTToggleButton {
  public:
    // isUnlocked has the opposite sense of the stored _isLocked, so the value has to be negated on
    // the way in.
    void InitAvatar(lb::AvatarID avatar, ToggleGroup* group, bool isUnlocked);
    void CheckRemind();
    // Inside this class the method hides the type of the same name, which is why the type is
    // written lb::AvatarID.
    lb::AvatarID AvatarID() const { return _avatarID; }
    bool IsLocked() const { return _isLocked; }
    bool IsReminderShown() const;

  private:
    lb::AvatarID _avatarID = lb::AvatarID::None;
    bool _isLocked = false;
};

class EditFrameButton final : public VTToggleButton {
  public:
    void InitFrame(lb::FrameID frame, ToggleGroup* group, bool isUnlocked);
    void CheckRemind();
    // The avatar button has no counterpart. The DynamicFrameNode this button can hold has a fade
    // of its own, which also takes its length in seconds.
    void Dismiss(float seconds);
    lb::FrameID FrameID() const { return _frameID; }
    bool IsLocked() const { return _isLocked; }
    bool IsReminderShown() const;
    // Null while no animated frame is attached, as the handle starts empty.
    DynamicFrameNode* DynamicFrame() const { return _dynamicFrameNode.Get(); }

  private:
    lb::FrameID _frameID = lb::FrameID::None;
    bool _isLocked = false;
    Handle<DynamicFrameNode> _dynamicFrameNode;
};

class ProfilePanelButton final : public VTToggleButton {
  public:
    void ShowReminder();
    void HiddenReminder();
    bool IsReminderShown() const;
};

// A short note over the preview that rises, stays and fades in 1.2 s of real time.
class ProfileLockedTip final : public VTNode {
  public:
    static constexpr float kTotalSeconds = 1.2f;
    void Reload(const std::string& key);
    void ShowTip();
    void Kill();
    const std::string& Key() const { return _key; }
    // Asks the tween itself instead of keeping a flag, so there is no second state to keep in step
    // when the tip ends or is killed.
    bool IsShowing() const { return _showSequence.IsActive(); }

  private:
    std::string _key;
    TweenRef _showSequence;
};

class EditProfileAlert final : public VTAlertBase {
  public:
    enum class EditProfilePanelTag : int { None = 0, Avatar = 1, Frame = 2 };
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_EditProfile;
    static constexpr const char* kAtlas = "Alert/Settings/Profile.png";
    static constexpr const char* kAvatarButton = "Alert/Settings/EditProfile/EditAvatarButton.prefab";
    static constexpr const char* kFrameButton = "Alert/Settings/EditProfile/EditFrameButton.prefab";
    // A full row is kColumns * kCell = 6 * 150 = 900 units wide.
    static constexpr int kColumns = 6;
    static constexpr float kCell = 150.0f;

    static EditProfileAlert* Create(World& world);
    void Init() override;
    void LoadResources() override;
    void PlayDismissAnimation(AlertAnimation animation) override;

    void SwitchEditProfilePanel(EditProfilePanelTag tag);
    void AvatarButtonAction();
    void FrameButtonAction();
    // isOn tells a button being switched on from one being switched off; the ID alone does not say
    // which of the two happened.
    void AvatarAction(bool isOn, lb::AvatarID avatar);
    void FrameAction(bool isOn, lb::FrameID frame);
    void ShowAvatarLockedTip(lb::AvatarID avatar);
    void ShowFrameLockedTip(lb::FrameID frame);
    void CheckConfirmButton();
    void ConfirmAction();
    void ChangeNameAction();

    // Returns a reference to the member, so it must not outlive the alert and it shows later
    // changes to the list.
    const std::vector<lb::AvatarID>& SupportAvatar() const { return _supportAvatar; }
    const std::vector<lb::FrameID>& SupportFrame() const { return _supportFrame; }
    EditProfilePanelTag PanelTag() const { return _panelTag; }
    lb::AvatarID CurrentAvatarID() const { return _currentAvatarID; }
    lb::FrameID CurrentFrameID() const { return _currentFrameID; }
    bool IsConfirmEnabled() const;
    EditAvatarButton* AvatarButton(lb::AvatarID avatar) const;
    EditFrameButton* FrameButton(lb::FrameID frame) const;
    ProfileButton* Preview() const { return _profileButton.Get(); }
    ProfileLockedTip* LockedTip() const { return _profileLockedTip.Get(); }
    ProfilePanelButton* FrameTab() const { return _frameButton.Get(); }
    ProfilePanelButton* AvatarTab() const { return _avatarButton.Get(); }

  private:
    void InitAvatarPanel();
    void InitFramePanel();

    Handle<ProfilePanelButton> _avatarButton;
    Handle<ProfilePanelButton> _frameButton;
    Handle<Object> _avatarList;
    Handle<Object> _frameList;
    Handle<ProfileButton> _profileButton;
    Handle<VTButton> _confirmButton;
    Handle<ProfileLockedTip> _profileLockedTip;
    // Shared ownership keeps this data alive as long as the popup holds it, even if the other
    // owners drop their references meanwhile.
    std::shared_ptr<ProfileData> _profileData;
    EditProfilePanelTag _panelTag = EditProfilePanelTag::Avatar;
    // None stands for no avatar picked yet, as it does for the frame below.
    lb::AvatarID _currentAvatarID = lb::AvatarID::None;
    lb::FrameID _currentFrameID = lb::FrameID::None;
    std::vector<lb::AvatarID> _supportAvatar;
    std::vector<lb::FrameID> _supportFrame;
    std::vector<Handle<EditAvatarButton>> _avatarButtons;
    std::vector<Handle<EditFrameButton>> _frameButtons;
};

class ChangeNameAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_ChangeName;
    static constexpr int kMaxLength = 16;
    static ChangeNameAlert* Create(World& world);
    void Init() override;
    void AlertDidShow() override;
    void OkAction();
    // What the field keeps of a typed text: valid UTF-8 without emoji, private-use, unassigned or dingbat
    // characters.
    static std::string FilterName(std::string_view text);
    TextInput* NamePanel() const { return _namePanel.Get(); }
    bool IsOkEnabled() const;

  private:
    void NameChanged(const std::string& text);

    Handle<TextInput> _namePanel;
    Handle<AlertButton> _okayButton;
};

}  // namespace lb
