/*
 * Holds the player's name, avatar and frame and turns them into a saved form and back. Lists are
 * saved as numbers joined by '#', and the name as escaped ASCII. Winning an avatar or frame puts
 * it in two lists, one that grants its use for good and one that marks it as new until it has been
 * looked at. Changing the name or the whole profile posts an event, but no method here asks for a
 * save; that is left to the caller.
 */
#include "data/user/ProfileData.h"

#include <algorithm>

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/coding/Utf8.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "framework/random/ExtensionsClass.h"
#include "framework/random/VTRandom.h"
#include "framework/text/VTString.h"

namespace lb {
namespace {

constexpr int kSpecialChance = 5;  // out of 100
constexpr std::string_view kEscapedCharacters = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr char kHex[] = "0123456789abcdef";

template <typename E>
std::string JoinList(const std::vector<E>& list) {
    // Role_2 and Christmas, 2 and 1001, become "2#1001"; an empty list becomes an empty string.
    std::string text;
    for (E value : list) {
        if (!text.empty()) {
            text.push_back('#');
        }
        text += std::to_string(static_cast<int32_t>(value));
    }
    return text;
}

template <typename E>
std::vector<E> SplitList(const std::string& text) {
    std::vector<E> list;
    // Without this check an empty string would yield a list with one element instead of none.
    if (text.empty()) {
        return list;
    }
    size_t start = 0;
    while (true) {
        size_t end = text.find('#', start);
        // For the last number end is npos; the length is then larger than what is left, and substr
        // cuts it to the end of the text.
        list.push_back(static_cast<E>(VTString::IntValue(std::string_view(text).substr(start, end - start), 0)));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return list;
}

template <typename E>
bool Contains(const std::vector<E>& list, E value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Returns -1 for a character that is no hex digit, which UnescapeName uses to tell a real escape
// from a plain percent sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

const std::vector<AvatarID> ProfileData::FreeAvatarIDs = {
    AvatarID::Role_1,  AvatarID::Role_2,  AvatarID::Role_3, AvatarID::Role_4, AvatarID::Role_5,
    AvatarID::Role_6,  AvatarID::Role_7,  AvatarID::Role_8, AvatarID::Role_9, AvatarID::Role_10,
    AvatarID::Role_11, AvatarID::Role_12, AvatarID::Role_13};
const std::vector<AvatarID> ProfileData::SpecialAvatarIDs = {AvatarID::Christmas, AvatarID::Christmas2,
                                                             AvatarID::Sticker1};
const std::vector<FrameID> ProfileData::FreeFrameIDs = {FrameID::Blue, FrameID::Green, FrameID::Orange, FrameID::Purple,
                                                        FrameID::Yellow};
const std::vector<FrameID> ProfileData::SpecialFrameIDs = {FrameID::Christmas, FrameID::Halloween, FrameID::Christmas2,
                                                           FrameID::Sticker1};

void ProfileData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(static_cast<int32_t>(AvatarID), CoderKeyAvatarID);
    aCoder.EncodeIntForKey(static_cast<int32_t>(FrameID), CoderKeyFrameID);
    aCoder.EncodeStringForKey(JoinList(UnlockedAvatars), CoderKeyUnlockedAvatars);
    aCoder.EncodeStringForKey(JoinList(UnlockedFrames), CoderKeyUnlockedFrames);
    aCoder.EncodeStringForKey(JoinList(RemindAvatars), CoderKeyRemindAvatars);
    aCoder.EncodeStringForKey(JoinList(RemindFrames), CoderKeyRemindFrames);
    aCoder.EncodeStringForKey(EscapeName(Name), CoderKeyName);
}

void ProfileData::InitWithCoder(const VTDecoder& aDecoder) {
    // Inside the class the plain name AvatarID means the member, so the type needs lb:: in front.
    AvatarID = static_cast<lb::AvatarID>(aDecoder.DecodeIntForKey(CoderKeyAvatarID, static_cast<int32_t>(AvatarID)));
    FrameID = static_cast<lb::FrameID>(aDecoder.DecodeIntForKey(CoderKeyFrameID, static_cast<int32_t>(FrameID)));
    UnlockedAvatars = SplitList<lb::AvatarID>(aDecoder.DecodeStringForKey(CoderKeyUnlockedAvatars, ""));
    UnlockedFrames = SplitList<lb::FrameID>(aDecoder.DecodeStringForKey(CoderKeyUnlockedFrames, ""));
    RemindAvatars = SplitList<lb::AvatarID>(aDecoder.DecodeStringForKey(CoderKeyRemindAvatars, ""));
    RemindFrames = SplitList<lb::FrameID>(aDecoder.DecodeStringForKey(CoderKeyRemindFrames, ""));
    // The key decides, not the text: a name saved empty stays empty and the old key is not
    // consulted. The old name was saved unescaped, so unescaping it would turn a '+' in it into a
    // space.
    if (aDecoder.IsContainsKey(CoderKeyName)) {
        Name = UnescapeName(aDecoder.DecodeStringForKey(CoderKeyName, ""));
    } else {
        Name = aDecoder.DecodeStringForKey(CoderKeyOldName, Name);
    }
}

void ProfileData::ChangeName(const std::string& name) {
    if (name.empty()) {
        return;
    }
    Name = name;
    DataManager::PostEvent(DataConstant::CustomEvent_UpdatedProfile);
}

void ProfileData::ChangeProfile(lb::AvatarID avatar, lb::FrameID frame) {
    // The two setters post nothing themselves, so changing both raises one event, after both
    // values are in place.
    ChangeAvatarID(avatar);
    ChangeFrameID(frame);
    DataManager::PostEvent(DataConstant::CustomEvent_UpdatedProfile);
}

void ProfileData::ChangeAvatarID(lb::AvatarID avatar) {
    if (avatar != lb::AvatarID::None) {
        AvatarID = avatar;
    }
}

void ProfileData::ChangeFrameID(lb::FrameID frame) {
    if (frame != lb::FrameID::None) {
        FrameID = frame;
    }
}

bool ProfileData::IsUnlockAvatar(lb::AvatarID avatar) const {
    // The free ones count as unlocked without being in the saved list.
    return Contains(FreeAvatarIDs, avatar) || Contains(UnlockedAvatars, avatar);
}

bool ProfileData::IsUnlockFrame(lb::FrameID frame) const {
    return Contains(FreeFrameIDs, frame) || Contains(UnlockedFrames, frame);
}

void ProfileData::UnlockAvatar(lb::AvatarID avatar) {
    // A second win of the same avatar stops here, so it is not marked new again after the player
    // has looked at it.
    if (Contains(UnlockedAvatars, avatar)) {
        return;
    }
    UnlockedAvatars.push_back(avatar);
    RemindAvatars.push_back(avatar);
}

void ProfileData::UnlockFrame(lb::FrameID frame) {
    if (Contains(UnlockedFrames, frame)) {
        return;
    }
    UnlockedFrames.push_back(frame);
    RemindFrames.push_back(frame);
}

bool ProfileData::IsRemindAvatar(lb::AvatarID avatar) const {
    return Contains(RemindAvatars, avatar);
}
bool ProfileData::IsRemindFrame(lb::FrameID frame) const {
    return Contains(RemindFrames, frame);
}

void ProfileData::DidRemindAvatar(lb::AvatarID avatar) {
    auto found = std::find(RemindAvatars.begin(), RemindAvatars.end(), avatar);
    if (found != RemindAvatars.end()) {
        RemindAvatars.erase(found);
    }
}

void ProfileData::DidRemindFrame(lb::FrameID frame) {
    auto found = std::find(RemindFrames.begin(), RemindFrames.end(), frame);
    if (found != RemindFrames.end()) {
        RemindFrames.erase(found);
    }
}

lb::AvatarID ProfileData::GetRandomAvatarID() {
    // Avatar and frame are drawn by separate calls, so one may be special without the other.
    bool special = VTRandom::RandomIntBetween(1, 100) <= kSpecialChance;
    return ExtensionsClass::GetRandomItem(special ? SpecialAvatarIDs : FreeAvatarIDs);
}

lb::FrameID ProfileData::GetRandomFrameID() {
    bool special = VTRandom::RandomIntBetween(1, 100) <= kSpecialChance;
    return ExtensionsClass::GetRandomItem(special ? SpecialFrameIDs : FreeFrameIDs);
}

std::string ProfileData::EscapeName(std::string_view name) {
    std::string out;
    for (char c : name) {
        // Plain char may be signed; as an unsigned byte, a value above 127 gives indexes from 0 to
        // 15 into the hex digits, never a negative one.
        auto byte = static_cast<unsigned char>(c);
        // A real '+' is in the escaped set and becomes %2b, so a bare '+' in the saved text can
        // only mean a space. "A b&c" becomes "A+b%26c".
        if (c == ' ') {
            out.push_back('+');
        } else if (byte < 32 || byte > 126 || kEscapedCharacters.find(c) != std::string_view::npos) {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string ProfileData::UnescapeName(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        // A percent sign without two hex digits after it is copied as it stands, so "50%" comes
        // back unchanged. Upper-case digits are accepted too, although EscapeName writes lower
        // case.
        if (text[i] == '+') {
            bytes.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    // Escapes can spell any byte, so the result may not be valid UTF-8. It is checked once the
    // whole text is decoded, because one character may span several escapes.
    return ReplaceInvalidUtf8(bytes);
}

}  // namespace lb
