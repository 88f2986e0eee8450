#pragma once
// What the merge mode's pictures must hold besides a picture per chain level, for the content check and the
// gallery: the fixed sprites of its atlases, and the effects with the clips and skins the board plays.

#include <string>
#include <vector>

#include "merge/core/config/MergeTypes.h"  // the characters' numbers

namespace lb::dev::mergeart {

inline constexpr const char* kTileAtlas = "MergeScene/Tile.png";
inline constexpr const char* kItemsAtlas = "MergeScene/Items.png";
inline constexpr const char* kLeftAtlas = "MergeScene/MergeUI/LeftMergeUI.png";
inline constexpr const char* kLobbyAtlas = "MainScene/MainLayer.png";            // the lobby's merge button
inline constexpr const char* kAlbumAtlas = "MergeScene/ProgressAlbumAlert.png";  // the album popup's cards
inline constexpr const char* kKitAtlas = "ui/Kit.png";                           // the popups' shared kit

// Sprites the board and its views name outright, with the atlas that must hold each.
struct FixedSprite {
    std::string atlas;
    std::string name;
};
std::vector<FixedSprite> FixedSprites();

// A skeleton the board plays, with the clips it asks for, the longest each may run (the timers of the code
// that plays them), and the skins it sets.
struct ClipNeed {
    std::string name;
    float maxSeconds;
};
struct SkeletonNeed {
    std::string prefab;  // the template holding it (its child "Animation"), or empty for a bare skeleton
    std::string skeleton;
    std::vector<ClipNeed> clips;
    std::vector<std::string> skins;
};
std::vector<SkeletonNeed> Skeletons();

}  // namespace lb::dev::mergeart
