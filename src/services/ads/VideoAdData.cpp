/*
 * Keeps the daily tally behind each kind of rewarded video and answers whether another may be
 * watched now. The day change is applied lazily: CanWatchVideoAd and the base and stepwise
 * DidWatchCompleted first call CheckResetWatchedCount, which compares the last video's local date
 * with today's. ResetWatchedCount is virtual, so that one check also clears the extra counters of
 * the derived records. A time of -1 stands for no video watched, and saving leaves default values
 * out because decoding supplies them again.
 */
#include "services/ads/VideoAdData.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/user/UserData.h"
#include "framework/time/VTDate.h"

namespace lb {
namespace {

// Compares calendar dates, not elapsed time: 23:59 and 00:01 two minutes later are different days,
// while 00:01 and 23:59 of one date are the same.
bool IsSameLocalDay(double a, double b) {
    const VTDateTime first = VTDate::DateLocalFromTimestamp(a);
    const VTDateTime second = VTDate::DateLocalFromTimestamp(b);
    return first.year == second.year && first.month == second.month && first.day == second.day;
}

int32_t UnlockedLevel() {
    auto user = DataManager::CurrentUser();
    // With no current user the level counts as 1, so kinds that unlock at level 1 stay active.
    return user ? user->UnlockedLevelID() : 1;
}

}  // namespace

VideoAdData::VideoAdData(VideoAdType type, int32_t limited, int32_t level, int32_t cd)
    : _videoAdType(type), _unlockLevel(level), _watchLimited(limited), _watchCD(cd) {}

void VideoAdData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (_watchedCount > 0) {
        aCoder.EncodeIntForKey(_watchedCount, CoderKeyWatchedCount);
    }
    if (_watchedTime > 0) {
        aCoder.EncodeDoubleForKey(_watchedTime, CoderKeyWatchedTime);
    }
}

void VideoAdData::InitWithCoder(const VTDecoder& aDecoder) {
    _watchedCount = std::max(0, aDecoder.DecodeIntForKey(CoderKeyWatchedCount, 0));
    _watchedTime = aDecoder.DecodeDoubleForKey(CoderKeyWatchedTime, -1);
    // Written as a negation so that NaN is caught too; a plain test for zero or less would let it
    // through.
    if (!(_watchedTime > 0)) {
        _watchedTime = -1;
    }
}

void VideoAdData::UpdateConfig(int32_t limited, int32_t level, int32_t cd) {
    _watchLimited = limited;
    _unlockLevel = level;
    _watchCD = cd;
}

bool VideoAdData::CanWatchVideoAd() {
    // Must come first: with a limit of 5 and 5 videos watched yesterday, the remaining count would
    // read 0 instead of 5. The reset also ends yesterday's pause.
    CheckResetWatchedCount();
    return IsActive() && GetRemainCount() > 0 && GetRemainSeconds() < 1;
}

void VideoAdData::DidWatchCompleted() {
    CheckResetWatchedCount();
    // Stops at the largest int32_t, since going past it would overflow a signed integer.
    if (_watchedCount < kNoLimit) {
        ++_watchedCount;
    }
    _watchedTime = VTDate::Timestamp();
}

bool VideoAdData::IsWatchedOnAnotherDay() const {
    // Any differing date counts, a later one included, so moving the clock back across midnight
    // resets the count as well.
    return _watchedTime > 0 && !IsSameLocalDay(_watchedTime, VTDate::Timestamp());
}

void VideoAdData::CheckResetWatchedCount() {
    if (IsWatchedOnAnotherDay()) {
        ResetWatchedCount();
    }
}

void VideoAdData::ResetWatchedCount() {
    _watchedCount = 0;
    _watchedTime = -1;
}

int32_t VideoAdData::GetRemainCount() const {
    // Clamped because a new configuration can put the limit under the count: limit 3 with 5
    // watched gives 0, not -2. No day check happens here, so call CheckResetWatchedCount first
    // when the day may have changed.
    return std::max(0, _watchLimited - _watchedCount);
}

int32_t VideoAdData::GetRemainSeconds() {
    if (_watchedTime <= 0 || _watchCD < 1) {
        return 0;
    }
    const double now = VTDate::Timestamp();
    double elapsed = now - _watchedTime;
    // With a pause of 60, a last video at 1000 and a clock now at 400, elapsed would be -600 and
    // the pause 660 seconds. Moving the stored time to 400 gives 60 instead, which is why this
    // getter is not const.
    if (elapsed < 0) {
        _watchedTime = now;
        elapsed = 0;
    }
    // The fraction is dropped: 12.5 seconds into a pause of 60 leaves 47, and from just over 59
    // seconds the answer is 0, so the video is on offer again.
    return static_cast<int32_t>(std::max(0.0, std::trunc(_watchCD - elapsed)));
}

int32_t VideoAdData::GetResetRemainSeconds() const {
    if (IsWatchedOnAnotherDay()) {
        return 0;
    }
    const VTDateTime now = VTDate::DateLocalFromTimestamp(VTDate::Timestamp());
    // Seconds in a day less those since midnight: at 18:30:15 that is 86400 - 66615 = 19785. A
    // record with no video watched gets this value too.
    return 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
}

bool VideoAdData::IsActive() const {
    return UnlockedLevel() >= _unlockLevel;
}

void MultiPlayOnVideoAdData::EncodeWithCoder(VTEncoder& aCoder) const {
    VideoAdData::EncodeWithCoder(aCoder);
    if (_videoCount_1 > 0) {
        aCoder.EncodeIntForKey(_videoCount_1, CoderKeyVideoCount1);
    }
    if (_videoCount_2 > 0) {
        aCoder.EncodeIntForKey(_videoCount_2, CoderKeyVideoCount2);
    }
    if (_videoCount_3 > 0) {
        aCoder.EncodeIntForKey(_videoCount_3, CoderKeyVideoCount3);
    }
}

void MultiPlayOnVideoAdData::InitWithCoder(const VTDecoder& aDecoder) {
    VideoAdData::InitWithCoder(aDecoder);
    _videoCount_1 = std::max(0, aDecoder.DecodeIntForKey(CoderKeyVideoCount1, 0));
    _videoCount_2 = std::max(0, aDecoder.DecodeIntForKey(CoderKeyVideoCount2, 0));
    _videoCount_3 = std::max(0, aDecoder.DecodeIntForKey(CoderKeyVideoCount3, 0));
}

void MultiPlayOnVideoAdData::ResetWatchedCount() {
    // The base part clears the count and time; without it the old date would remain and the next
    // check would reset again.
    VideoAdData::ResetWatchedCount();
    _videoCount_1 = 0;
    _videoCount_2 = 0;
    _videoCount_3 = 0;
}

void MultiPlayOnVideoAdData::DidWatchCompleted(int32_t index) {
    CheckResetWatchedCount();
    switch (index) {
        case 1:
            ++_videoCount_1;
            // Step 1 alone raises the shared count, so steps 1, 2 and 3 in a row use up one video
            // of the daily limit.
            SetWatched(WatchedCount() + 1, VTDate::Timestamp());
            return;
        case 2:
            ++_videoCount_2;
            break;
        case 3:
            ++_videoCount_3;
            break;
        default:
            // Leaves before the time is stamped, so an unknown step starts no pause.
            return;
    }
    // The count is passed back unchanged; only the time moves, which restarts the pause.
    SetWatched(WatchedCount(), VTDate::Timestamp());
}

int32_t MultiPlayOnVideoAdData::VideoCount(int32_t index) const {
    switch (index) {
        case 1:
            return _videoCount_1;
        case 2:
            return _videoCount_2;
        case 3:
            return _videoCount_3;
        default:
            return 0;
    }
}

void FreeCoinsAdData::EncodeWithCoder(VTEncoder& aCoder) const {
    VideoAdData::EncodeWithCoder(aCoder);
    if (_watchedDoubleCount > 0) {
        aCoder.EncodeIntForKey(_watchedDoubleCount, CoderKeyWatchedDoubleCount);
    }
}

void FreeCoinsAdData::InitWithCoder(const VTDecoder& aDecoder) {
    VideoAdData::InitWithCoder(aDecoder);
    _watchedDoubleCount = std::max(0, aDecoder.DecodeIntForKey(CoderKeyWatchedDoubleCount, 0));
}

void FreeCoinsAdData::ResetWatchedCount() {
    VideoAdData::ResetWatchedCount();
    _watchedDoubleCount = 0;
}

void FreeCoinsAdData::DidDoubleWatchCompleted() {
    // The main count and time are left alone, so a doubling video starts no pause and takes
    // nothing from the daily limit.
    if (_watchedDoubleCount < kNoLimit) {
        ++_watchedDoubleCount;
    }
}

void LevelCoinsAdData::EncodeWithCoder(VTEncoder& aCoder) const {
    // Base and derived fields go through the same coder, so the letter keys here must stay
    // distinct from the base's number keys.
    VideoAdData::EncodeWithCoder(aCoder);
    if (_showedInfoTime > 0) {
        aCoder.EncodeDoubleForKey(_showedInfoTime, CoderKeyShowedInfoTime);
    }
    if (_watchedVideo) {
        aCoder.EncodeBoolForKey(true, CoderKeyWatchedVideo);
    }
}

void LevelCoinsAdData::InitWithCoder(const VTDecoder& aDecoder) {
    VideoAdData::InitWithCoder(aDecoder);
    _showedInfoTime = aDecoder.DecodeDoubleForKey(CoderKeyShowedInfoTime, -1);
    _watchedVideo = aDecoder.DecodeBoolForKey(CoderKeyWatchedVideo, false);
}

void LevelCoinsAdData::DidWatchCompleted() {
    VideoAdData::DidWatchCompleted();
    // The daily reset does not touch this flag: once set, it stays set across days and is saved.
    _watchedVideo = true;
}

bool LevelCoinsAdData::NeedShowInfo() const {
    // The hint has its own timestamp, so watching a video or resetting the count does not bring it
    // back; -1 means it was not shown yet.
    return _showedInfoTime <= 0 || !IsSameLocalDay(_showedInfoTime, VTDate::Timestamp());
}

void LevelCoinsAdData::DidShowInfo() {
    _showedInfoTime = VTDate::Timestamp();
}

}  // namespace lb
