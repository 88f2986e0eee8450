/*
 * Gives configuration, save records and task rules one shared set of numbers, with checks for
 * values read from a save.
 */
#pragma once
// Enumerations and fixed ids of the renovation story; their numbers are what configuration and save files hold.
#include <cstdint>

namespace lb {

// The fixed underlying type lets a decoder cast any saved int to the enum and test it with
// IsDefinedValue afterwards.
enum class StoryBuildingType : int32_t { Main = 1, Pets = 2, Festival = 3, Broken = 4 };
// Which types can be played depends on the line: Broken runs Building and the mini-games, the
// other lines Building and Clean.
enum class TaskType : int32_t {
    None = 0,
    Building = 1,
    Clean = 2,
    Call = 3,
    CollectLog = 101,
    OffFire = 102,
    Unbox = 103,
    Jigsaw = 104,
};
// A task is paid for while Unlocked, which makes it Activated, and completing it opens the tasks
// that follow.
enum class TaskStatus : int32_t { Locking = 0, Unlocked = 1, Activated = 2, Completed = 3 };
enum class ChooseSkinPos : int32_t { None = 0, Bottom = 1, Middle = 2 };
enum class SkinAniType : int32_t { General = 0, Spine = 1 };
enum class SkinBuildType : int32_t {
    None = 0,
    Jump = 1,
    Scale = 2,
    Drop = 3,
    Swing = 4,
    Grow = 5,
    Brush = 6,
    FadeIn = 7
};
enum class SkinDisappearType : int32_t { None = 0, Clean = 1, Cover = 2, FadeOut = 3 };
enum class SkinIdleType : int32_t { None = 0, Float1 = 1, Float2 = 2 };
enum class SkinSpineAniTiming : int32_t { None = 0, Enter = 1, Show = 2, Idle = 3, Disappear = 4, Still = 5 };
enum class SlotParticleType : int32_t { None = 0, Star_S = 1, Star_M = 2, Star_L = 3 };
enum class SlotCleanParticle : int32_t { None = 0, Clean_S = 1, Clean_M = 2, Clean_L = 3 };
enum class PlotStatus : int32_t { None = 0, Skipped = 1, Finished = 2 };

bool IsDefinedValue(StoryBuildingType type);
bool IsDefinedValue(TaskStatus status);
bool IsDefinedValue(PlotStatus status);

struct StoryConstant {
    // Last building, inclusive, that the search for the next room visits; a higher id would never
    // be opened by it.
    static constexpr int MaxBuildingID = 8;
    static constexpr int DefaultSkinID = 0;
    static constexpr int BackgroundSlotID = 100;
    static constexpr int ShabbySlotID = 101;
    static constexpr int FloorSlotID = 500;
    static constexpr int CharacterSlotID = 1000;
    static constexpr int BeginningPlotID = 0;
    static constexpr int BrokenRoomBuildingID = 1;
    static constexpr int GuideTaskID1 = 1;
    static constexpr int GuideTaskID2 = 6;
};

// Tasks that count towards a room's design progress: building and the four mini-games.
bool IsBuildingTaskType(TaskType type);
bool IsMiniGameTaskType(TaskType type);

}  // namespace lb
