#pragma once
// Where analytics events and user properties go. Values are plain numbers, flags or texts.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace lb {

using AnalyticsValue = std::variant<int64_t, double, bool, std::string>;
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsBackend {
  public:
    virtual ~AnalyticsBackend() = default;
    virtual void Track(const std::string& eventName, const AnalyticsProperties& properties) = 0;
    // Set overwrites, set-once keeps a value the receiver already holds, add adds to a number.
    virtual void SetUserProperties(const AnalyticsProperties& properties) = 0;
    virtual void SetOnceUserProperties(const AnalyticsProperties& properties) = 0;
    virtual void AddUserProperties(const AnalyticsProperties& properties) = 0;
    // The identifier of this installation as the receiver knows it; empty when there is none.
    virtual std::string DistinctId() const = 0;
};

}  // namespace lb
