#include "mergeart/MergeArt.h"

#include <utility>
#include <vector>

namespace lb::dev::mergeart {

std::vector<FixedSprite> FixedSprites() {
    std::vector<FixedSprite> sprites;
    for (const char* name : {"Tile-TileBg", "Tile-Tile_1", "Tile-Tile_2", "Tile-Tile_3", "Tile-Tile_4"}) {
        sprites.push_back({kTileAtlas, name});
    }
    for (const char* name :
         {"Items-Indicator-Selected", "Items-Indicator-Crown", "Items-Indicator-GoalHit", "Items-Indicator-Power",
          "Items-Indicator-Help", "Items-Lock_1", "Items-Lock_2", "Items-Currency-Energy", "Items-Currency-Cash",
          "Items-StorageNode-StorageLabelBg", "Items-StorageNode-BoxTop", "Items-Storage_1", "Items-Bubble",
          "Items-Indicator-Ready", "Items-Indicator-Preview", "Items-Indicator-Trail", "Items-Indicator-Clock",
          "Items-Indicator-ClockMask"}) {
        sprites.push_back({kItemsAtlas, name});
    }
    for (int digit = 0; digit <= 9; ++digit) {
        sprites.push_back({kItemsAtlas, "Items-StorageNode-StorageNumbers-" + std::to_string(digit)});
    }
    for (int character = merge::kFirstCharacter; character <= merge::kLastCharacter; ++character) {
        sprites.push_back({kLeftAtlas, "LeftMergeUI-Character-" + std::to_string(character)});
    }
    return sprites;
}

std::vector<SkeletonNeed> Skeletons() {
    const std::string folder = "Merge/Animation/";
    auto pooled = [&folder](const std::string& name, std::vector<ClipNeed> clips, std::vector<std::string> skins = {}) {
        return SkeletonNeed{folder + name + ".prefab", folder + name + ".skeleton", std::move(clips), std::move(skins)};
    };
    auto bare = [&folder](const std::string& name, std::vector<ClipNeed> clips) {
        return SkeletonNeed{"", folder + name + ".skeleton", std::move(clips), {}};
    };
    // Looping clips have no timer; the one-shots end before the board moves on from them: a used-up box's view
    // goes 0.5 s after its break, a bought bubble's skeleton 0.67 s after its burst.
    constexpr float kLoop = 4.0f;
    return {
        pooled("ItemMergeShine", {{"Merge1", 1.0f}, {"Merge2", 1.0f}, {"Merge3", 1.0f}, {"Preview", kLoop}},
               {"Blue", "Green", "Pink", "Yellow", "Brown", "Orange", "Purple"}),
        pooled("MergeItemUnlock", {{"BoardBreak", 0.6f}, {"BoxBreak", 0.6f}}),
        pooled("Accelerate", {{"Accelerate", 1.0f}}),
        pooled("ItemDestory", {{"Destory1", 0.5f}, {"Destory2", 0.5f}}),
        pooled("ItemSpawnLand", {{"Land", 0.5f}}),
        pooled("MergeDrop", {{"Drop", 0.5f}}),
        pooled("StorageItemLand", {{"Land", 0.5f}}),
        pooled("CurrencyCollectShine", {{"Land", 0.5f}}),
        pooled("OrderFinishShine", {{"Land", 0.5f}}),
        pooled("MergeBackpack", {{"Preview", kLoop}, {"PutIn", 0.6f}}),
        bare("Bubble", {{"Idle", kLoop}, {"Burst", 0.67f}}),
        bare("SourceIdle", {{"Idle", kLoop}}),
        bare("BoxIdle", {{"Idle", kLoop}}),
        bare("CurrencyIdle", {{"Idle", kLoop}}),
        bare("StorageShine", {{"Idle", kLoop}, {"Open", 0.8f}}),
        // The album's rank card: the padlock breaks 0.28 s into the card's jump, the claimed reward flares
        // while its copy rises off the card (1.05 s).
        bare("AlbumRewardEffect", {{"LockBreak", 0.8f}, {"StarLight", 1.05f}}),
        // The album's travelling sparkle loops; a granted piece's shine goes with its layer after 2.3 s.
        bare("AlbumStarLight", {{"particle", kLoop}}),
        bare("AlbumPictureShine", {{"Bottom", 2.3f}, {"Top", 2.3f}}),
        // The claim popups' light turns one slow round a loop.
        bare("ClaimRewardShine", {{"Idle", 24.0f}}),
        // The lobby waits for "Unlock" before it starts the merge tutorial.
        SkeletonNeed{"",
                     "MainScene/MainLayer/MergeButton.skeleton",
                     {{"Locked", kLoop}, {"Unlock", 1.5f}, {"Unlocked", kLoop}},
                     {}},
    };
}

}  // namespace lb::dev::mergeart
