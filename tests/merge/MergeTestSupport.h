#pragma once
// Fakes for the merge records: a clock that moves only when told, the shipped configuration, and a save
// root wired to in-memory files.

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include "engine/core/SourceTree.h"

#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/ItemHost.h"
#include "merge/core/save/MergeServices.h"

namespace lb::merge::test {

class FakeMergeTime final : public MergeTime {
  public:
    explicit FakeMergeTime(double now = 1.8e9) : now(now) {}

    double Now() const override { return now; }
    double LocalOffset(double) const override { return localOffset; }
    bool IsServerTimeKnown() const override { return serverKnown; }
    bool IsServerTimeUpdating() const override { return false; }
    double ServerNow() const override { return now + serverSkew; }
    void RequestServerTime(double) override { ++serverRequests; }

    void Advance(double seconds) { now += seconds; }

    double now;
    double localOffset = 0;
    bool serverKnown = true;
    double serverSkew = 0;
    int serverRequests = 0;
};

inline std::optional<std::string> ReadShippedAsset(const std::string& address) {
    std::ifstream file(std::string(::lb::SourceTreeDir()) + "/assets/" + address, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::shared_ptr<const MergeConfig> ShippedConfig() {
    return std::make_shared<const MergeConfig>(MergeConfig::TextLoader(ReadShippedAsset));
}

// An item host over a configuration and a fake clock, counting the saves asked for.
class FakeItemHost final : public ItemHost {
  public:
    FakeItemHost(std::shared_ptr<const MergeConfig> config, std::shared_ptr<FakeMergeTime> time)
        : config(std::move(config)), time(std::move(time)) {}
    const MergeConfig& Config() const override { return *config; }
    double Now() const override { return time->Now(); }
    void SaveMergeNow() override { ++saves; }

    std::shared_ptr<const MergeConfig> config;
    std::shared_ptr<FakeMergeTime> time;
    int saves = 0;
};

}  // namespace lb::merge::test
