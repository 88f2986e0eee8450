#pragma once
// A fake world for the event records: a settable clock with a fixed local offset, a player whose rewards are
// counted, an in-memory file store that can be made to fail, and the game's real event configuration.

#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "engine/core/Diagnostics.h"
#include "events/EventConfigs.h"
#include "events/EventRecord.h"
#include "events/EventServices.h"
#include "events/calendar/LocalTime.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb::events::test {

class FakeClock final : public EventClock {
  public:
    double Now() const override { return now; }
    double LocalOffset(double) const override { return offset; }
    bool HasServerTime() const override { return hasServer; }
    double ServerNow() const override { return now + serverSkew; }

    // Sets the clock to a local date and time.
    void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        now = static_cast<double>(*LocalMidnight(year, month, day) + hour * 3600 + minute * 60 + second) - offset;
    }
    void Advance(double seconds) { now += seconds; }

    double now = 0;
    double offset = 3600;  // local time is an hour ahead of UTC
    bool hasServer = true;
    double serverSkew = 0;  // the server keeps true time when the device clock is set back
};

class FakePlayer final : public EventPlayer {
  public:
    int CurrentLevelID() const override { return level; }
    void AddReward(const Reward& reward, bool) override { granted[reward.Type] += reward.Count; }
    void SaveUserData() override { ++saves; }
    bool IsDoubleReward() const override { return doubleReward; }
    bool OwnsAvatar(int id) const override { return avatars.count(id) > 0; }
    bool OwnsFrame(int id) const override { return frames.count(id) > 0; }
    void UnlockAvatar(int id) override { avatars.insert(id); }
    void UnlockFrame(int id) override { frames.insert(id); }
    void Track(const EventAnalytics& event) override { tracked.push_back(event); }
    int ABTestTag1() const override { return abTag; }
    bool IsPassedAllLevels() const override { return level > LevelConstant::MaxLevelCount; }
    bool HasPaidClaim(const std::string& claim) const override { return claims.count(claim) > 0; }
    void AddPaidClaim(const std::string& claim) override { claims.insert(claim); }

    int Coins() const {
        const auto found = granted.find(kRewardCoins);
        return found == granted.end() ? 0 : found->second;
    }

    int level = 100;
    bool doubleReward = false;
    int abTag = 8;
    int saves = 0;
    std::map<int, int> granted;
    std::set<int> avatars;
    std::set<int> frames;
    std::set<std::string> claims;
    std::vector<EventAnalytics> tracked;
};

// Files as JSON text in memory, written whole or not at all.
class MemoryStore final : public EventRecordStore {
  public:
    bool Exists(const EventRecord& record) const override { return files.count(record.FileName()) > 0; }
    bool Write(const EventRecord& record) override {
        ++writes;
        if (failWrites) {
            return false;
        }
        auto dictionary = VTEncoder::GetEncodeDictionary(&record);
        auto text = dictionary ? WriteCodedJson(*dictionary) : std::nullopt;
        if (!text) {
            return false;
        }
        files[record.FileName()] = *text;
        if (!record.BackupFileName().empty()) {
            files[record.BackupFileName()] = *text;
        }
        return true;
    }
    // Reads a record back as the owner does after a restart; false when there is no file.
    bool Load(EventRecord& record) override {
        record.SetSink(this);
        const auto found = files.find(record.FileName());
        if (found == files.end()) {
            return false;
        }
        JsonDataPtr root;
        if (!JsonData::Parse(found->second, root) || root == nullptr) {
            return false;
        }
        record.InitWithCoder(VTDecoder(root.get()));
        return true;
    }
    // The saved dictionary of a file, for looking at its keys.
    JsonDataPtr Root(const std::string& file) const {
        JsonDataPtr root;
        JsonData::Parse(files.at(file), root);
        return root;
    }

    std::map<std::string, std::string> files;
    bool failWrites = false;
    int writes = 0;
};

// The game's own configuration files from the source tree.
inline EventConfigs LoadGameConfigs() {
    EventConfigs configs;
    const bool loaded = configs.Load([](std::string_view address) -> std::optional<std::string> {
        const std::string path = std::string(::lb::SourceTreeDir()) + "/assets/" + std::string(address);
        FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            return std::nullopt;
        }
        std::string text;
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, read);
        }
        std::fclose(file);
        return text;
    });
    EXPECT_TRUE(loaded);
    return configs;
}

// Counts reported problems instead of failing the test, for cases that report on purpose.
class ExpectProblems {
  public:
    ExpectProblems() {
        Diagnostics::SetProblemSink([this](const Problem&) { ++count; });
    }
    ~ExpectProblems() {
        Diagnostics::SetProblemSink([](const Problem& problem) {
            ADD_FAILURE() << "reported problem at " << problem.where << ": " << problem.message;
        });
    }
    int count = 0;
};

// Everything a record needs, wired together.
struct EventWorld {
    FakeClock clock;
    FakePlayer player;
    SeededEventRandom random{7};
    EventConfigs configs = LoadGameConfigs();
    MemoryStore store;
    EventContext context{&clock, &random, &player, {}};

    template <class R>
    std::unique_ptr<R> Make() {
        auto record = std::make_unique<R>(context, configs);
        record->SetSink(&store);
        return record;
    }
    // A record as a restart finds it: read from its file when there is one.
    template <class R>
    std::unique_ptr<R> Restart() {
        auto record = Make<R>();
        store.Load(*record);
        return record;
    }
};

}  // namespace lb::events::test
