#pragma once
// Analytics of the desktop build: nothing leaves the machine. Events are appended as JSON lines to a local file
// whose size is capped (the oldest lines go first); user properties are kept in a second file; both carry a
// random id chosen at the first start and kept.

#include <cstddef>
#include <string>

#include "platform/FileSystem.h"
#include "platform/analytics/AnalyticsBackend.h"

namespace lb {

class DesktopAnalytics final : public AnalyticsBackend {
  public:
    static constexpr std::size_t kDefaultMaxBytes = 256 * 1024;

    // folder: the user's data folder, without a trailing slash.
    DesktopAnalytics(FileSystem& files, std::string folder, std::size_t maxBytes = kDefaultMaxBytes);

    std::string DistinctId() const override { return _distinctId; }
    std::string EventsPath() const { return _folder + "/analytics_events.jsonl"; }
    std::string UserPath() const { return _folder + "/analytics_user.json"; }

    void Track(const std::string& eventName, const AnalyticsProperties& properties) override;
    void SetUserProperties(const AnalyticsProperties& properties) override;
    void SetOnceUserProperties(const AnalyticsProperties& properties) override;
    void AddUserProperties(const AnalyticsProperties& properties) override;

  private:
    enum class Mode { Set, SetOnce, Add };
    void ChangeUser(const AnalyticsProperties& properties, Mode mode);

    FileSystem& _files;
    std::string _folder;
    std::size_t _maxBytes;
    std::string _distinctId;
};

}  // namespace lb
