#pragma once
// The device-level record saved beside the player's progress: installation facts, settings and purchases.

#include <memory>

#include "data/app/AppInfo.h"
#include "data/app/AppPurchase.h"
#include "data/app/AppSettings.h"
#include "data/coding/VTCoding.h"

namespace lb {

class AppData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyAppInfo = "a";
    static constexpr const char* CoderKeyAppSettings = "b";
    static constexpr const char* CoderKeyAppPurchase = "c";

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    const std::shared_ptr<lb::AppInfo>& AppInfo() const { return _appInfo; }
    const std::shared_ptr<lb::AppSettings>& AppSettings() const { return _appSettings; }
    const std::shared_ptr<lb::AppPurchase>& AppPurchase() const { return _appPurchase; }

    // True when any part has changed since it was last written.
    bool IsCoderNeed() const;
    // Called once the record's file was written.
    void CoderCompleted();

  private:
    std::shared_ptr<lb::AppInfo> _appInfo = std::make_shared<lb::AppInfo>();
    std::shared_ptr<lb::AppSettings> _appSettings = std::make_shared<lb::AppSettings>();
    std::shared_ptr<lb::AppPurchase> _appPurchase = std::make_shared<lb::AppPurchase>();
};

}  // namespace lb
