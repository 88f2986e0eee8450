/*
 * Keeps the facts of this installation and decides from them when the update, rating and
 * ad-consent prompts may appear. Methods that change a saved field after loading also set
 * _isCoderNeed, by which AppData::IsCoderNeed learns that there is something to write. The consent
 * methods save at once; the others leave the write to a later save. The yes-or-no questions
 * combine the stored history with limits from the config and with queries the application may not
 * have connected, so each query is tested before it is called.
 */
#include "data/app/AppInfo.h"

#include "data/DataManager.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/config/DataConfig.h"
#include "engine/core/Diagnostics.h"
#include "framework/system/VTAppHelper.h"
#include "framework/time/VTDate.h"

namespace lb {
namespace {

const GameCfg kDefaultTuning;

// Gives the loaded config's settings, or the built-in defaults while no config exists.
// kDefaultTuning lives as long as the program, which keeps the returned reference valid.
const GameCfg& Tuning() {
    DataConfig* config = DataConfig::Instance();
    return config ? config->GetGameCfg() : kDefaultTuning;
}

// The rating prompt's notes, for developers only.
void DebugLog(const std::string& message) {
    Diagnostics::Log(LogLevel::Info, message);
}

}  // namespace

std::string AppInfo::CurrentAppVersionStr() {
    return VTAppHelper::AppVersion();
}

// Flags are written only when true, and counts and times only when above 0; a missing key then
// reads back as the default of a new object. The -1 of an unset time is therefore never stored.
void AppInfo::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeStringForKey(_localAppVersionStr, CoderKeyLocalAppVersionStr);
    if (_isAdRemoved) {
        aCoder.EncodeBoolForKey(true, CoderKeyIsAdRemoved);
    }
    if (_isAcceptPrivacy) {
        aCoder.EncodeBoolForKey(true, CoderKeyIsAcceptPrivacy);
    }
    if (_canClaimUpdateReward) {
        aCoder.EncodeBoolForKey(true, CoderKeyCanClaimUpdateReward);
    }
    aCoder.EncodeObjectForKey(_localLatestVersion, CoderKeyLocalLatestVersion);
    if (_canAutoPopUpdateVersion) {
        aCoder.EncodeBoolForKey(true, CoderKeyCanAutoPopUpdateVersion);
    }
    if (_inAppRatedTime > 0) {
        aCoder.EncodeDoubleForKey(_inAppRatedTime, CoderKeyInAppRatedTime);
    }
    if (_isInAppRated) {
        aCoder.EncodeBoolForKey(true, CoderKeyIsInAppRated);
    }
    if (_inAppRatedNum > 0) {
        aCoder.EncodeIntForKey(_inAppRatedNum, CoderKeyInAppRatedNum);
    }
    if (_isAdSuccessCached) {
        aCoder.EncodeBoolForKey(true, CoderKeyAdSuccessCached);
    }
    if (_autoPopupUMPNum > 0) {
        aCoder.EncodeIntForKey(_autoPopupUMPNum, CoderKeyAutoPopupUMPNum);
    }
    if (_lastPopupUMPDate > 0) {
        aCoder.EncodeDoubleForKey(_lastPopupUMPDate, CoderKeyLastPopupUMPDate);
    }
}

void AppInfo::InitWithCoder(const VTDecoder& aDecoder) {
    _localAppVersionStr = aDecoder.DecodeStringForKey(CoderKeyLocalAppVersionStr, "");
    _isAdRemoved = aDecoder.DecodeBoolForKey(CoderKeyIsAdRemoved, _isAdRemoved);
    _isAcceptPrivacy = aDecoder.DecodeBoolForKey(CoderKeyIsAcceptPrivacy, _isAcceptPrivacy);
    _canClaimUpdateReward = aDecoder.DecodeBoolForKey(CoderKeyCanClaimUpdateReward, _canClaimUpdateReward);
    _localLatestVersion = aDecoder.DecodeObjectForKey(CoderKeyLocalLatestVersion, _localLatestVersion);
    _canAutoPopUpdateVersion = aDecoder.DecodeBoolForKey(CoderKeyCanAutoPopUpdateVersion, _canAutoPopUpdateVersion);
    _inAppRatedTime = aDecoder.DecodeDoubleForKey(CoderKeyInAppRatedTime, _inAppRatedTime);
    _isInAppRated = aDecoder.DecodeBoolForKey(CoderKeyIsInAppRated, _isInAppRated);
    _inAppRatedNum = aDecoder.DecodeIntForKey(CoderKeyInAppRatedNum, _inAppRatedNum);
    _isAdSuccessCached = aDecoder.DecodeBoolForKey(CoderKeyAdSuccessCached, _isAdSuccessCached);
    _autoPopupUMPNum = aDecoder.DecodeIntForKey(CoderKeyAutoPopupUMPNum, _autoPopupUMPNum);
    _lastPopupUMPDate = aDecoder.DecodeDoubleForKey(CoderKeyLastPopupUMPDate, _lastPopupUMPDate);
    // A decoded record shows that the app has run before, so only an object that was never loaded
    // reports a first launch.
    _isFirstLaunch = false;
}

void AppInfo::SetIsAdRemoved(bool) {
    _isAdRemoved = true;
    _isCoderNeed = true;
}

void AppInfo::SetIsAcceptPrivacy(bool value) {
    _isAcceptPrivacy = value;
    _isCoderNeed = true;
}

void AppInfo::SetIsAdSuccessCached(bool value) {
    // Once the flag is true it stays so: a later false is ignored and nothing is marked changed.
    if (_isAdSuccessCached) {
        return;
    }
    _isAdSuccessCached = value;
    _isCoderNeed = true;
}

// An empty stored version means nothing was recorded before: the version is stored, but the result
// is false and no reward becomes due. Going from 1.4 to 1.5 or 2.0 sets the reward; a step back,
// or a change below the minor number, still returns true but leaves the reward flag as it was.
bool AppInfo::UpdateVersion(const std::string& installedVersion) {
    if (!_localAppVersionStr.empty() && _localAppVersionStr == installedVersion) {
        return false;
    }
    bool changed = false;
    if (!_localAppVersionStr.empty()) {
        VTVersion stored(_localAppVersionStr);
        VTVersion installed(installedVersion);
        if (stored.VersionCode1() < installed.VersionCode1() ||
            (stored.VersionCode1() == installed.VersionCode1() && stored.VersionCode2() < installed.VersionCode2())) {
            _canClaimUpdateReward = true;
        }
        changed = true;
    }
    _localAppVersionStr = installedVersion;
    _isCoderNeed = true;
    return changed;
}

void AppInfo::DidClaimUpdateReward() {
    _canClaimUpdateReward = false;
    _isCoderNeed = true;
}

// Besides answering, this remembers the newest version reported and arms the reminder when its
// major or minor number has grown. With 1.4 remembered, a report of 1.5 arms it; further calls
// with 1.5 change nothing, so a reminder already shown stays off until, say, 1.6 is reported.
bool AppInfo::CanUpdateVersion() {
    const AppQueries& queries = DataManager::Queries();
    if (!queries.isNewVersionAvailable || !queries.isNewVersionAvailable()) {
        return false;
    }
    std::optional<VTVersion> latest = queries.latestVersion ? queries.latestVersion() : std::nullopt;
    if (!latest) {
        return true;
    }
    if (_localLatestVersion) {
        bool older = _localLatestVersion->VersionCode1() < latest->VersionCode1() ||
                     (_localLatestVersion->VersionCode1() == latest->VersionCode1() &&
                      _localLatestVersion->VersionCode2() < latest->VersionCode2());
        if (!older) {
            return true;
        }
    }
    _localLatestVersion = std::make_shared<VTVersion>(*latest);
    _canAutoPopUpdateVersion = true;
    _isCoderNeed = true;
    return true;
}

bool AppInfo::CanAutoPopUpdateVersion() {
    // The order matters: CanUpdateVersion may set the flag that is read after it.
    return CanUpdateVersion() && _canAutoPopUpdateVersion;
}

void AppInfo::DidAutoPopUpdateVersion() {
    _canAutoPopUpdateVersion = false;
    _isCoderNeed = true;
}

void AppInfo::DidShowInAppRated() {
    _isInAppRated = true;
    ++_inAppRatedNum;
    _inAppRatedTime = VTDate::Timestamp();
    _isCoderNeed = true;
}

bool AppInfo::IsInAppRateEnable() const {
    const GameCfg& tuning = Tuning();
    // The count is of invitations already shown: with RateMaxNum at 3, the fourth is refused
    // however much time has passed.
    if (_inAppRatedNum >= tuning.RateMaxNum) {
        DebugLog("====InAppReview==== 已进行" + std::to_string(_inAppRatedNum) + "次评价邀请，超过限定次数");
        return false;
    }
    // The initial -1 means no invitation was shown yet, so there is no interval to wait for.
    if (_inAppRatedTime > 0 && VTDate::Timestamp() - _inAppRatedTime < tuning.RateIntervalTime) {
        DebugLog("====InAppReview==== 距离上次评价邀请，小于间隔时间");
        return false;
    }
    const AppQueries& queries = DataManager::Queries();
    if (tuning.InAppReviewEnabled && queries.isSupportInAppReview && queries.isSupportInAppReview()) {
        return true;
    }
    DebugLog("====InAppReview==== 不支持应用内评价邀请");
    return false;
}

bool AppInfo::IsUserRateLevel(int levelID) const {
    const GameCfg& tuning = Tuning();
    // Local copies are handed to the query and compared only after it ran, so a change it makes to
    // them counts here without touching the shared tuning.
    int levels[3] = {tuning.RateLevel1, tuning.RateLevel2, tuning.RateLevel3};
    const AppQueries& queries = DataManager::Queries();
    if (queries.userRateLevels) {
        queries.userRateLevels(levels[0], levels[1], levels[2]);
    }
    return levelID == levels[0] || levelID == levels[1] || levelID == levels[2];
}

bool AppInfo::IsUserRateRoom(int roomID) const {
    int room = Tuning().RateRoomID;
    const AppQueries& queries = DataManager::Queries();
    if (queries.userRateRoom) {
        queries.userRateRoom(room);
    }
    // A threshold, unlike the exact match used for levels: with room 5 set, rooms 5 and 6 both
    // qualify.
    return roomID >= room;
}

void AppInfo::DidUMPConsentObtain() {
    // A negative date means none is recorded yet. Later consents, and those after an automatic
    // popup, leave the date alone, so they do not restart the waiting time.
    if (_lastPopupUMPDate >= 0) {
        return;
    }
    _lastPopupUMPDate = VTDate::Timestamp();
    _isCoderNeed = true;
    DataManager::SaveAppData();
}

void AppInfo::AddAutoPopupUMPConsentTimes() {
    ++_autoPopupUMPNum;
    _lastPopupUMPDate = VTDate::Timestamp();
    _isCoderNeed = true;
    DataManager::SaveAppData();
}

// Counts 0 to 3 pass the limit. With a consent recorded at time T and no popup counted, the form
// waits until T + 86400; once a popup is counted, until its time + 259200. Without a date there is
// no wait, and the query alone decides.
bool AppInfo::ShouldAutoPopupUMPConsent() const {
    if (_autoPopupUMPNum > kMaxAutoPopupUMP) {
        return false;
    }
    if (_lastPopupUMPDate > 0) {
        double interval = _autoPopupUMPNum == 0 ? kFirstUMPInterval : kUMPInterval;
        if (VTDate::Timestamp() - _lastPopupUMPDate < interval) {
            return false;
        }
    }
    const AppQueries& queries = DataManager::Queries();
    return queries.isConsentRejectedAndReadyAgain && queries.isConsentRejectedAndReadyAgain();
}

}  // namespace lb
