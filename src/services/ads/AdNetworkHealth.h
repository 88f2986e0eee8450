#pragma once
// The health of the two ad networks: the last rate of each and when it was last found critical, so that a
// network that blocked the game is not started again for a cool-down. Plain JSON in its own small file.

#include <string>

#include "data/coding/VTCoding.h"
#include "services/ads/AdTypes.h"

namespace lb::Ads {

class AdData final : public IVTCoding {
  public:
    static AdUserANRRate ConvertToANRRate(float blockTime) { return lb::ConvertToANRRate(blockTime); }

    AdUserANRRate UserANRRate() const { return _userANRRate; }
    // Critical also stamps the detection time; any change marks the record for writing.
    void SetUserANRRate(AdUserANRRate rate, double now);
    AdUserANRRate UserANRRateIronSource() const { return _userANRRateIronSource; }
    void SetUserANRRateIronSource(AdUserANRRate rate, double now);
    double UserANRDetectTime() const { return _userANRDetectTime; }
    void SetUserANRDetectTime(double time) { _userANRDetectTime = time; }
    double UserANRIronSourceDetectTime() const { return _userANRIronSourceDetectTime; }
    void SetUserANRIronSourceDetectTime(double time) { _userANRIronSourceDetectTime = time; }
    bool IsCoderNeed() const { return _isCoderNeed; }
    void SetIsCoderNeed(bool value) { _isCoderNeed = value; }

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;
    // Writes when changed; a failed write keeps the mark, so the next save tries again.
    bool Save(const std::string& path);

  private:
    AdUserANRRate _userANRRate = AdUserANRRate::Unknow;
    double _userANRDetectTime = 0.0;
    AdUserANRRate _userANRRateIronSource = AdUserANRRate::Unknow;
    double _userANRIronSourceDetectTime = 0.0;
    bool _isCoderNeed = false;
};

}  // namespace lb::Ads
