#pragma once
// The watch records of the rewarded videos: per kind, the videos watched on the current local day, when the last
// one ended, and the daily limit, unlock level and pause that decide whether the kind may be offered now. Only
// the count and time are saved; the limits are set from the configuration at every start.

#include <cstdint>

#include "data/coding/VTCoding.h"

namespace lb {

enum class VideoAdType : int32_t {
    None = 0,
    LifeStore = 1,
    PlayOn = 2,
    FreeBooster = 3,
    LuckySpin = 4,
    FreeCoins = 5,
    MultiPlayOn = 6,
    DoubleLevelCoins = 7,
    MCLifeStore = 8,
    SuperRainbow = 9,
    MergeBubble = 10,
    MergeRefresh = 11,
    MergeEnergyShop = 12,
    MergeAccelerate = 13,
    MergeDailyEnergyBox = 14,
};

class VideoAdData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyWatchedCount = "1";
    static constexpr const char* CoderKeyWatchedTime = "2";
    static constexpr int32_t kNoLimit = 2147483647;

    VideoAdData(VideoAdType type, int32_t limited, int32_t level, int32_t cd);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    VideoAdType Type() const { return _videoAdType; }
    int32_t WatchedCount() const { return _watchedCount; }
    double WatchedTime() const { return _watchedTime; }
    int32_t UnlockLevel() const { return _unlockLevel; }
    int32_t WatchLimited() const { return _watchLimited; }
    int32_t WatchCD() const { return _watchCD; }

    void UpdateConfig(int32_t limited, int32_t level, int32_t cd);
    void UpdateLimited(int32_t limited) { _watchLimited = limited; }

    // Active, videos left today and no pause running.
    bool CanWatchVideoAd();
    virtual void DidWatchCompleted();
    // The count belongs to the local day of the last video; a later day starts again from 0.
    virtual void CheckResetWatchedCount();
    virtual void ResetWatchedCount();
    virtual int32_t GetRemainCount() const;
    // Whole seconds of pause left; a clock set back before the last video restarts the pause from now.
    int32_t GetRemainSeconds();
    // Seconds until the count resets at local midnight; 0 when the last video lies on another day.
    int32_t GetResetRemainSeconds() const;
    // The player's unlocked level has reached the kind's unlock level.
    virtual bool IsActive() const;

  protected:
    bool IsWatchedOnAnotherDay() const;
    void SetWatched(int32_t count, double time) {
        _watchedCount = count;
        _watchedTime = time;
    }

  private:
    VideoAdType _videoAdType;
    int32_t _watchedCount = 0;
    double _watchedTime = -1;
    int32_t _unlockLevel;
    int32_t _watchLimited;
    int32_t _watchCD;
};

// The continue popup's series of up to three videos; only the first of a series counts toward the limit.
class MultiPlayOnVideoAdData : public VideoAdData {
  public:
    static constexpr const char* CoderKeyVideoCount1 = "a";
    static constexpr const char* CoderKeyVideoCount2 = "b";
    static constexpr const char* CoderKeyVideoCount3 = "c";

    MultiPlayOnVideoAdData(int32_t limited, int32_t level, int32_t cd)
        : VideoAdData(VideoAdType::MultiPlayOn, limited, level, cd) {}

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;
    void ResetWatchedCount() override;

    // Step 1 to 3 of a series; other steps change nothing.
    void DidWatchCompleted(int32_t index);
    int32_t VideoCount_1() const { return _videoCount_1; }
    int32_t VideoCount_2() const { return _videoCount_2; }
    int32_t VideoCount_3() const { return _videoCount_3; }
    // Videos of that step watched today; 0 for other steps.
    int32_t VideoCount(int32_t index) const;

  private:
    using VideoAdData::DidWatchCompleted;

    int32_t _videoCount_1 = 0;
    int32_t _videoCount_2 = 0;
    int32_t _videoCount_3 = 0;
};

// The coin shop's free-coins video, with the doubling videos of its reward popup counted per day.
class FreeCoinsAdData : public VideoAdData {
  public:
    static constexpr const char* CoderKeyWatchedDoubleCount = "a";

    FreeCoinsAdData(int32_t limited, int32_t level, int32_t cd)
        : VideoAdData(VideoAdType::FreeCoins, limited, level, cd) {}

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;
    void ResetWatchedCount() override;

    int32_t WatchedDoubleCount() const { return _watchedDoubleCount; }
    void DidDoubleWatchCompleted();

  private:
    int32_t _watchedDoubleCount = 0;
};

// The success popup's double-coins video, with its once-a-day hint.
class LevelCoinsAdData : public VideoAdData {
  public:
    static constexpr const char* CoderKeyShowedInfoTime = "a";
    static constexpr const char* CoderKeyWatchedVideo = "b";

    LevelCoinsAdData(int32_t limited, int32_t level, int32_t cd)
        : VideoAdData(VideoAdType::DoubleLevelCoins, limited, level, cd) {}

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;
    void DidWatchCompleted() override;

    double ShowInfoTime() const { return _showedInfoTime; }
    bool WatchedVideo() const { return _watchedVideo; }
    // The hint shows once a local day.
    bool NeedShowInfo() const;
    void DidShowInfo();

  private:
    double _showedInfoTime = -1;
    bool _watchedVideo = false;
};

}  // namespace lb
