#pragma once
// The player's profile: name, avatar and frame, the special avatars and frames won, and the "new" marks of those
// not yet looked at. Also picks avatars and frames for computer opponents.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/coding/VTCoding.h"

namespace lb {

enum class AvatarID : int32_t {
    None = 0,
    Role_1 = 1,
    Role_2,
    Role_3,
    Role_4,
    Role_5,
    Role_6,
    Role_7,
    Role_8,
    Role_9,
    Role_10,
    Role_11,
    Role_12,
    Role_13,
    Christmas = 1001,
    Christmas2 = 1002,
    Sticker1 = 1003,
};

enum class FrameID : int32_t {
    None = 0,
    Blue = 1,
    Green = 2,
    Orange = 3,
    Purple = 4,
    Yellow = 5,
    Christmas = 1001,
    Halloween = 1002,
    Christmas2 = 1003,
    Sticker1 = 1004,
};

class ProfileData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyOldName = "1";  // unescaped, read only
    static constexpr const char* CoderKeyAvatarID = "2";
    static constexpr const char* CoderKeyFrameID = "3";
    static constexpr const char* CoderKeyName = "4";
    static constexpr const char* CoderKeyUnlockedAvatars = "5";
    static constexpr const char* CoderKeyUnlockedFrames = "6";
    static constexpr const char* CoderKeyRemindAvatars = "7";
    static constexpr const char* CoderKeyRemindFrames = "8";

    static const std::vector<lb::AvatarID> FreeAvatarIDs;
    static const std::vector<lb::AvatarID> SpecialAvatarIDs;
    static const std::vector<lb::FrameID> FreeFrameIDs;
    static const std::vector<lb::FrameID> SpecialFrameIDs;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    lb::AvatarID AvatarID = lb::AvatarID::Role_3;
    lb::FrameID FrameID = lb::FrameID::Yellow;
    std::vector<lb::AvatarID> UnlockedAvatars;
    std::vector<lb::FrameID> UnlockedFrames;
    std::vector<lb::AvatarID> RemindAvatars;
    std::vector<lb::FrameID> RemindFrames;
    std::string Name;

    // Ignored for an empty name; otherwise posts "CustomEvent_UpdatedProfile".
    void ChangeName(const std::string& name);
    // Sets whichever is not None, then posts "CustomEvent_UpdatedProfile" (also when both are None).
    void ChangeProfile(lb::AvatarID avatar, lb::FrameID frame);
    void ChangeAvatarID(lb::AvatarID avatar);
    void ChangeFrameID(lb::FrameID frame);

    bool IsUnlockAvatar(lb::AvatarID avatar) const;
    bool IsUnlockFrame(lb::FrameID frame) const;
    // A newly won avatar or frame is unlocked and marked new.
    void UnlockAvatar(lb::AvatarID avatar);
    void UnlockFrame(lb::FrameID frame);
    bool IsRemindAvatar(lb::AvatarID avatar) const;
    bool IsRemindFrame(lb::FrameID frame) const;
    void DidRemindAvatar(lb::AvatarID avatar);
    void DidRemindFrame(lb::FrameID frame);
    bool ShowAvatarsRemind() const { return !RemindAvatars.empty(); }
    bool ShowFramesRemind() const { return !RemindFrames.empty(); }
    bool ShowProfileRemind() const { return ShowAvatarsRemind() || ShowFramesRemind(); }

    // 5 chances in 100 of a special one.
    static lb::AvatarID GetRandomAvatarID();
    static lb::FrameID GetRandomFrameID();

    // The name as saved: URL query escaping of its UTF-8 bytes, and back.
    static std::string EscapeName(std::string_view name);
    static std::string UnescapeName(std::string_view text);
};

}  // namespace lb
