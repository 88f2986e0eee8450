#pragma once
// What the live events need from the running game: the device clock with its local offset and the server
// time, the seeded random source, and the player's side (level, rewards, profile, tuning). The events take
// these as parameters so that a test can run a year on a fake clock and a fixed seed.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace lb::events {

constexpr std::int64_t kDaySeconds = 86400;
constexpr std::int64_t kWeekSeconds = 604800;

// One reward as the configuration writes it, "type:count".
struct Reward {
    int Type = 0;
    int Count = 0;
    bool operator==(const Reward&) const = default;
};

constexpr int kRewardCoins = 1;
// The profile's special portraits and frames, which simulated players show now and then.
inline constexpr int kSpecialAvatars[] = {1001, 1002, 1003};
inline constexpr int kSpecialFrames[] = {1001, 1002, 1003, 1004};

class EventClock {
  public:
    virtual ~EventClock() = default;
    // The device clock: seconds since 1970-01-01 UTC, with fraction. The player can set it.
    virtual double Now() const = 0;
    // Local time minus UTC at that instant, in seconds.
    virtual double LocalOffset(double unixSeconds) const = 0;
    // Whether a server time has arrived in this run, and that time advanced by the boot clock.
    virtual bool HasServerTime() const { return false; }
    virtual double ServerNow() const { return Now(); }
};

class EventRandom {
  public:
    virtual ~EventRandom() = default;
    // A uniform integer between the bounds, both included, in either order.
    virtual int IntBetween(int a, int b) = 0;
    // A uniform float in [0, 1].
    virtual float Unit() = 0;
    // A uniform float between the bounds in either order.
    virtual float FloatBetween(float a, float b) { return a + (b - a) * Unit(); }

    // Index of the first entry whose running weight sum reaches r in 0..W (both ends), so the first entry also
    // wins 0; -1 for an empty list.
    int WeightedIndex(const std::vector<int>& weights);
    // A uniform index into a list of the size, -1 when empty.
    int PickIndex(std::size_t size);
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(IntBetween(0, static_cast<int>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }
};

// A Mersenne Twister source with a fixed seed.
class SeededEventRandom final : public EventRandom {
  public:
    explicit SeededEventRandom(std::uint64_t seed) : _engine(seed) {}
    int IntBetween(int a, int b) override;
    float Unit() override;

  private:
    std::mt19937_64 _engine;
};

// Unlock levels of the game configuration that the events read.
struct EventUnlockLevels {
    int StickerEvent = 0;
    int RaceEvent = 0;
    int CollectEvent = 0;
    int SuperRainbow = 0;
    int PiggyBank = 0;
    int MysterGift = 0;
    int HolidaySale = 0;
};

// One completed store purchase as the offers see it.
struct EventTransaction {
    int ProductID = 0;
    int Quantity = 1;
    // The store's order, so that an order granted again after a start that lost its grant counts once.
    std::string Order{};
};

// The store catalogue and purchase rules the offers read.
class EventStore {
  public:
    virtual ~EventStore() = default;
    // Purchases limited by the remote setting: no new offer starts.
    virtual bool IsLimitedPurchase() const { return false; }
    // The catalogue rewards of a product, or null when the catalogue lacks it.
    virtual const std::vector<Reward>* ProductRewards(int productID) const = 0;
    // The largest single payment so far, in US dollars.
    virtual float MaxPaidUSD() const { return 0; }
};

// The name of a coin gain reported by an event record; the other names are the analytics events' own.
inline constexpr const char* kCoinBonusEvent = "coin_bonus";

// Analytics events sent by the event records; properties that do not apply stay at -1.
struct EventAnalytics {
    std::string Name;  // "rv_race_challenge", "rv_collect_upgrade", "rv_treasure_quest", coin bonus
    std::string Status;
    int Type = -1;
    int LevelID = -1;
    int Round = -1;
    int Ranking = -1;
    int LevelNum = -1;
    int Stage = -1;
    int Coins = -1;
};

// The player's record as the events see it.
class EventPlayer {
  public:
    virtual ~EventPlayer() = default;
    virtual int CurrentLevelID() const = 0;
    virtual void AddReward(const Reward& reward, bool animate) = 0;
    virtual void SaveUserData() = 0;
    // Claims paid into the player record: a record kept in a file of its own marks what it pays there, in the
    // same write as the rewards, so a crash before its own write cannot make it pay again.
    virtual bool HasPaidClaim(const std::string& claim) const { return false; }
    virtual void AddPaidClaim(const std::string& claim) {}
    virtual bool IsDoubleReward() const { return false; }
    virtual bool OwnsAvatar(int avatarID) const = 0;
    virtual bool OwnsFrame(int frameID) const = 0;
    virtual void UnlockAvatar(int avatarID) = 0;
    virtual void UnlockFrame(int frameID) = 0;
    virtual int AvatarID() const { return 1; }
    virtual int FrameID() const { return 1; }
    // A portrait and frame for a simulated player.
    virtual int RandomAvatarID(EventRandom& random) const;
    virtual int RandomFrameID(EventRandom& random) const;
    virtual void Track(const EventAnalytics& event) {}
    // The first A/B test tag of the player.
    virtual int ABTestTag1() const { return 0; }
    // All main levels are passed (the unlocked level is beyond the last one).
    virtual bool IsPassedAllLevels() const { return false; }
};

// What the treasure challenge needs to know of a main level's file.
struct LevelFacts {
    int Moves = 0;
    bool HasGuide = false;
    bool IsBonusLevel = false;
};

class EventLevels {
  public:
    virtual ~EventLevels() = default;
    // Nothing when the level's file is missing or unreadable.
    virtual std::optional<LevelFacts> GetLevelFacts(int levelID) const = 0;
    // The number of main levels the game ships (ids 1 to this).
    virtual int MainLevelCount() const = 0;
};

// Grants rewards to the player, reports their coins as a coin bonus of the scene, and saves the player.
void PayRewards(EventPlayer& player, const std::vector<Reward>& rewards, int coinBonusScene, bool animate);

// Everything a record needs at once; the owner keeps the pieces alive longer than the records.
struct EventContext {
    const EventClock* Clock = nullptr;
    EventRandom* Random = nullptr;
    EventPlayer* Player = nullptr;
    EventUnlockLevels Unlock;
    const EventStore* Store = nullptr;
    const EventLevels* Levels = nullptr;

    double Now() const { return Clock->Now(); }
};

}  // namespace lb::events
