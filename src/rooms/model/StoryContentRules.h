#pragma once
// The rules the story content must keep for the rooms, tasks and plots to be playable: which task types each line
// runs, the skins every slot needs, the fixed tasks the tutorials and scenes rely on, and the plot layout.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lb {

class StoryConfig;

// The main story's star curve. A won level pays one star, so the stars a player has at a level are about that
// level; each room's tasks add up to its place on the curve, rising gently room by room, so that the rooms fill at
// a steady pace and the last of the thirty rooms of buildings 1 to 8 is paid at about level 1800. A room is
// numbered by its place in the story, 1 for building 1's room, as analytics numbers it.
struct StarCurve {
    static constexpr int kRooms = 30;
    static constexpr float kFirstRoom = 20.0f;  // stars of room 1
    static constexpr float kRise = 2.76f;       // stars more for each room after it
    // A room's total may stand this far from its place on the curve, the rooms up to it together this far.
    static constexpr float kRoomBand = 0.2f;
    static constexpr float kRunningBand = 0.12f;

    static float RoomStars(int place) { return kFirstRoom + kRise * static_cast<float>(place - 1); }
    // The stars of rooms 1 to place together: about the level at which that room's last task is paid.
    static float StarsThrough(int place) {
        return static_cast<float>(place) * (2.0f * kFirstRoom + kRise * static_cast<float>(place - 1)) / 2.0f;
    }
};

// What the plots show beside the rooms' configuration, by asset address: the portraits and the text files that
// name the roles.
struct PlotAssets {
    std::function<bool(const std::string& address)> exists;
    std::function<std::optional<std::string>(const std::string& address)> text;
};

// One text per broken rule, naming the room (a plot's fault names its room file and step); empty when the
// content is sound.
std::vector<std::string> CheckStoryContent(StoryConfig& config, const PlotAssets& assets);

}  // namespace lb
