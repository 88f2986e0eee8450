/*
 * Schedules the next single-attempt level and adapts its distance to how the last one went.
 * LevelStart marks an attempt as running, and either LevelEnded or, after an interrupted session,
 * CheckExitLevel clears the mark, corrects _fitInterval and calls ScheduleNext. The correction has
 * to come first, because ScheduleNext reads _fitInterval. Methods that change the record mark it
 * with DataChanged before Save, which writes only a changed record or one whose file is missing.
 */
#include "puzzle/level/OneShotData.h"

#include <algorithm>

#include "data/Saturating.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/user/UserData.h"
#include "economy/SavedRecord.h"
#include "framework/random/VTRandom.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

constexpr int32_t kOldUserMinLevel = 104;
constexpr int32_t kHoldReleaseMaxLevel = 1740;

}  // namespace

void OneShotData::EncodeWithCoder(VTEncoder& aCoder) const {
    // The interval may be negative, so it is compared with 0 for inequality; a test for positive
    // values would lose the range from -5 to -1. Each skipped value equals its member's default,
    // which decoding into a new record leaves in place.
    if (_fitInterval != 0) {
        aCoder.EncodeIntForKey(_fitInterval, CoderKeyFitInterval);
    }
    if (_nextOneShotID != DefaultLevelID) {
        aCoder.EncodeIntForKey(_nextOneShotID, CoderKeyNextOneShotID);
    }
    if (_lastOneShotID != 0) {
        aCoder.EncodeIntForKey(_lastOneShotID, CoderKeyLastOneShotID);
    }
    if (_didStartLevel) {
        aCoder.EncodeBoolForKey(true, CoderKeyDidStartLevel);
    }
    if (_isGuided) {
        aCoder.EncodeBoolForKey(true, CoderKeyIsGuided);
    }
    if (_isHolded) {
        aCoder.EncodeBoolForKey(true, CoderKeyIsHolded);
    }
}

void OneShotData::InitWithCoder(const VTDecoder& aDecoder) {
    _fitInterval = aDecoder.DecodeIntForKey(CoderKeyFitInterval, _fitInterval);
    _nextOneShotID = aDecoder.DecodeIntForKey(CoderKeyNextOneShotID, _nextOneShotID);
    _lastOneShotID = aDecoder.DecodeIntForKey(CoderKeyLastOneShotID, _lastOneShotID);
    _didStartLevel = aDecoder.DecodeBoolForKey(CoderKeyDidStartLevel, _didStartLevel);
    _isGuided = aDecoder.DecodeBoolForKey(CoderKeyIsGuided, _isGuided);
    _isHolded = aDecoder.DecodeBoolForKey(CoderKeyIsHolded, _isHolded);
}

bool OneShotData::Save() {
    return SaveChangedRecord(*this, _files, FileConfigNew::OneShotData);
}

void OneShotData::DidGuide() {
    _isGuided = true;
    DataChanged();
    (void)Save();
}

void OneShotData::InitForOldUser(int32_t currentLevelID) {
    // Up to level 104 the default schedule of 105 still lies ahead and stays. A player at level
    // 300 gets 301, with the interval at its minimum of -5.
    if (currentLevelID <= kOldUserMinLevel) {
        return;
    }
    _nextOneShotID = SaturatingAdd32(currentLevelID, 1);
    _fitInterval = FitIntervalMin;
    DataChanged();
    (void)Save();
}

void OneShotData::UpdateVersion(int32_t currentLevelID) {
    if (currentLevelID > kHoldReleaseMaxLevel || !_isHolded) {
        return;
    }
    _isHolded = false;
    // A schedule still ahead is kept, and one already reached moves just past the player: at level
    // 500, a next level of 480 becomes 501, while 520 stays.
    if (currentLevelID >= _nextOneShotID) {
        _nextOneShotID = SaturatingAdd32(currentLevelID, 1);
    }
    DataChanged();
    (void)Save();
}

void OneShotData::ScheduleNext(int32_t fromLevelID) {
    const int32_t spacing = VTRandom::RandomIntBetween(DefaultIntervalMin, DefaultIntervalMax);
    // The extra 1 makes interval plus spacing the number of levels in between. From level 200 with
    // interval 5 and spacing 12 the next is 218, leaving the 17 levels 201 to 217.
    _nextOneShotID = SaturatingAdd32(SaturatingAdd32(fromLevelID, _fitInterval), spacing + 1);
}

void OneShotData::CheckExitLevel(UserData& user) {
    if (!_didStartLevel) {
        return;
    }
    // The mark was saved when the attempt started, so finding it set here means no end was
    // recorded. Clearing and saving it makes the loss count once.
    _didStartLevel = false;
    _fitInterval = SaturatingAdd32(_fitInterval, ExitCorrection);
    ScheduleNext(user.CurrentLevelID());
    user.OneShotLevelFail();
    DataChanged();
    (void)Save();
}

int32_t OneShotData::LevelStart(int32_t levelID) {
    // Has to be read before _lastOneShotID is overwritten; afterwards the result would be -1.
    const int32_t interval = GetOneShotLevelInterval(levelID);
    _lastOneShotID = levelID;
    _didStartLevel = true;
    DataChanged();
    (void)Save();
    return interval;
}

int32_t OneShotData::GetOneShotLevelInterval(int32_t levelID) const {
    // Counts the levels strictly between the two: 105 followed by 120 gives 14. The value 0 in
    // _lastOneShotID stands for no earlier attempt.
    return _lastOneShotID == 0 ? 0 : levelID - _lastOneShotID - 1;
}

void OneShotData::LevelEnded(const GameData& gameData) {
    _didStartLevel = false;
    const bool spentCoins = gameData.UsedCoins > 0;
    // A payment outranks the result of the level: the interval drops straight to its minimum, so
    // the next one comes soonest.
    if (gameData.PaidInUSD > 0) {
        _fitInterval = FitIntervalMin;
    } else {
        switch (gameData.LevelEndStatus) {
            case LevelEndStatus::Success:
                if (!spentCoins) {
                    _fitInterval += FreeSuccessCorrection;
                } else {
                    // Coins spent on a win bring the next one closer, with a bigger step above 30:
                    // 31 becomes 16, while 30 becomes 20.
                    _fitInterval += _fitInterval > 30 ? CoinSuccessCorrection1 : CoinSuccessCorrection2;
                }
                break;
            case LevelEndStatus::Fail:
                if (!spentCoins) {
                    _fitInterval += FreeFailCorrection;
                } else if (_fitInterval > 2) {
                    _fitInterval += CoinFailCorrection;
                }
                break;
            case LevelEndStatus::Exit:
                _fitInterval += QuitCorrection;
                break;
            default:
                break;
        }
    }
    // Clamping before scheduling bounds the distance: 38 + 5 is held at 40, and -3 - 10 at -5.
    // Even at -5, a spacing of 10 puts the next one 6 levels after the level that ended.
    _fitInterval = std::clamp(_fitInterval, FitIntervalMin, FitIntervalMax);
    ScheduleNext(gameData.LevelID());
    DataChanged();
    (void)Save();
}

}  // namespace lb
