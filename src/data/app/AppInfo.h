#pragma once
// Facts about this installation: the version stored at the last launch, removed ads, privacy consent, the update
// reward and reminder, the rating prompt's history and the ad-consent form's automatic popups.

#include <cstdint>
#include <memory>
#include <string>

#include "data/app/VTVersion.h"
#include "data/coding/VTCoding.h"

namespace lb {

class AppInfo : public IVTCoding {
  public:
    static constexpr const char* CoderKeyLocalAppVersionStr = "a";
    static constexpr const char* CoderKeyIsAdRemoved = "b";
    static constexpr const char* CoderKeyIsAcceptPrivacy = "1";
    static constexpr const char* CoderKeyCanClaimUpdateReward = "3";
    static constexpr const char* CoderKeyLocalLatestVersion = "4";
    static constexpr const char* CoderKeyCanAutoPopUpdateVersion = "5";
    static constexpr const char* CoderKeyInAppRatedTime = "10";
    static constexpr const char* CoderKeyIsInAppRated = "11";
    static constexpr const char* CoderKeyInAppRatedNum = "12";
    static constexpr const char* CoderKeyAdSuccessCached = "13";
    static constexpr const char* CoderKeyAutoPopupUMPNum = "14";
    static constexpr const char* CoderKeyLastPopupUMPDate = "15";

    static constexpr int kMaxAutoPopupUMP = 3;          // at most four automatic consent popups
    static constexpr double kFirstUMPInterval = 86400;  // after the first consent
    static constexpr double kUMPInterval = 259200;      // after an automatic popup

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    const std::string& LocalAppVersionStr() const { return _localAppVersionStr; }
    // The installed version.
    static std::string CurrentAppVersionStr();

    bool IsAdRemoved() const { return _isAdRemoved; }
    // Ads stay removed: any value stores true.
    void SetIsAdRemoved(bool value);
    bool IsAcceptPrivacy() const { return _isAcceptPrivacy; }
    void SetIsAcceptPrivacy(bool value);
    bool IsAdSuccessCached() const { return _isAdSuccessCached; }
    void SetIsAdSuccessCached(bool value);
    bool IsFirstLaunch() const { return _isFirstLaunch; }
    int32_t InAppRatedNum() const { return _inAppRatedNum; }
    bool IsInAppRated() const { return _isInAppRated; }
    double InAppRatedTime() const { return _inAppRatedTime; }
    bool CanClaimUpdateReward() const { return _canClaimUpdateReward; }
    const std::shared_ptr<VTVersion>& LocalLatestVersion() const { return _localLatestVersion; }
    int32_t AutoPopupUMPNum() const { return _autoPopupUMPNum; }
    double LastPopupUMPDate() const { return _lastPopupUMPDate; }

    bool IsCoderNeed() const { return _isCoderNeed; }
    void SetIsCoderNeed(bool value) { _isCoderNeed = value; }

    // Stores the installed version; true when a different version was stored before. A newer major or minor
    // number makes the update reward due.
    bool UpdateVersion(const std::string& installedVersion = CurrentAppVersionStr());
    void DidClaimUpdateReward();

    bool CanUpdateVersion();
    bool CanAutoPopUpdateVersion();
    void DidAutoPopUpdateVersion();

    void DidShowInAppRated();
    bool IsInAppRateEnable() const;
    bool IsUserRateLevel(int levelID) const;
    bool IsUserRateRoom(int roomID) const;

    void DidUMPConsentObtain();
    void AddAutoPopupUMPConsentTimes();
    bool ShouldAutoPopupUMPConsent() const;

  private:
    std::string _localAppVersionStr;
    bool _isAdRemoved = false;
    bool _isAcceptPrivacy = false;
    bool _canClaimUpdateReward = false;
    std::shared_ptr<VTVersion> _localLatestVersion;
    bool _canAutoPopUpdateVersion = false;
    double _inAppRatedTime = -1;
    bool _isInAppRated = false;
    int32_t _inAppRatedNum = 0;
    bool _isAdSuccessCached = false;
    int32_t _autoPopupUMPNum = 0;
    double _lastPopupUMPDate = -1;
    bool _isFirstLaunch = true;
    bool _isCoderNeed = false;
};

}  // namespace lb
