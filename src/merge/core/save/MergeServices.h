#pragma once
// What the merge records need from the rest of the game, handed to the save root when the player record
// takes it up: the configuration, the clocks, the file the root is written to and the player-record calls the
// records make (granting a reward, the unlocked puzzle level, analytics). Every hook may be left empty.

#include <functional>
#include <memory>

namespace lb {
class IVTCoding;
}

namespace lb::merge {

class MergeConfig;
class MergeReward;

// The device clock (items, shop periods, offers) and the server time (energy refill, daily deals).
class MergeTime {
  public:
    virtual ~MergeTime() = default;
    // UTC seconds since 1970 with fraction.
    virtual double Now() const = 0;
    // Local time minus UTC at the given instant, in seconds.
    virtual double LocalOffset(double utcSeconds) const = 0;
    virtual bool IsServerTimeKnown() const = 0;
    virtual bool IsServerTimeUpdating() const = 0;
    // Meaningful once known.
    virtual double ServerNow() const = 0;
    virtual void RequestServerTime(double timeoutSeconds) = 0;
};

struct MergeServices {
    std::shared_ptr<const MergeConfig> config;
    std::shared_ptr<MergeTime> time;
    // Writes the whole save root (temporary file, flush, rename, then the backup copy); false when the main
    // file was not written.
    std::function<bool(const IVTCoding& record)> writeSave;
    // Whether the main save file exists.
    std::function<bool()> saveExists;
    // The player's highest unlocked puzzle level.
    std::function<int()> unlockedPuzzleLevel;
    // Grants a coin, energy or other player-record reward once, without display animation, and saves the
    // player record. Merge items and picture pieces never come here.
    std::function<void(const MergeReward& reward)> grantReward;
    // Analytics: the first energy use of a local day, with the unlocked puzzle level.
    std::function<void(int userLevel)> energyUsedToday;
    // Analytics: coins granted by an album rank.
    std::function<void(int coins)> albumCoinsGranted;
};

// A local calendar date.
struct LocalDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    bool operator==(const LocalDate&) const = default;
};

LocalDate LocalDateOf(const MergeTime& time, double utcSeconds);

}  // namespace lb::merge
