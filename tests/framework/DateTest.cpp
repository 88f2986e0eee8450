/*
 * Checks calendar conversion, the boot clock and the fetching of server time. Time comes from a
 * manual clock owned by the scoped platform, so expected dates are exact numbers. The fetch tests
 * run real HTTP requests against loopback servers: the answer is posted into MainQueue, and the
 * test thread pumps that queue until the fetch reports its end. OnlineFixture registers its
 * VTDateOnline as the global instance behind the static calls, so it has to exist before
 * UpdateServerTime is called and it clears the registration when it goes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "framework/LoopbackHttpServer.h"
#include "framework/app/FrameworkServices.h"
#include "framework/time/VTDate.h"
#include "framework/time/VTDateOnline.h"
#include "support/FrameworkFakes.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

TEST(VTDateTest, CalendarConversions) {
    // 365 days plus 3661.25 s after the epoch is 1971-01-01 01:01:01.25 UTC.
    test::ScopedPlatform platform(86400.0 * 365 + 3661.25);
    ManualClock& clock = platform.Clock();
    const VTDateTime epoch = VTDate::DateUtcFromTimestamp(0);
    EXPECT_EQ(epoch, (VTDateTime{1970, 1, 1, 0, 0, 0, 0.0, false}));
    EXPECT_EQ(VTDate::GetSecondsSince1970(epoch), 0.0);
    // 1 January 1970 was a Thursday, hence 4.
    EXPECT_EQ(epoch.DayOfWeek(), 4);

    // 2000 is divisible by 400, so it keeps its leap day although it is a century year. The half
    // second must survive the way there and back.
    const VTDateTime leap = VTDate::DateUtcFromTimestamp(951782400.5);  // 2000-02-29
    EXPECT_EQ(leap.year, 2000);
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    EXPECT_DOUBLE_EQ(VTDate::GetSecondsSince1970(leap), 951782400.5);
    // One second before the epoch is 1969-12-31 23:59:59. The day count has to round down;
    // rounding towards zero would give 1970.
    EXPECT_EQ(VTDate::DateUtcFromTimestamp(-1).year, 1969);

    clock.SetLocalOffset(7200);
    const VTDateTime local = VTDate::DateLocalFromTimestamp(VTDate::Timestamp());
    EXPECT_TRUE(local.isLocal);
    // 01:01:01.25 UTC plus the offset of 7200 s is 03:01:01.25.
    EXPECT_EQ(local.hour, 3);
    EXPECT_EQ(local.minute, 1);
    // A local date is taken as it stands, not converted back.
    EXPECT_DOUBLE_EQ(VTDate::GetSecondsSince1970(local), VTDate::Timestamp() + 7200);
}

TEST(VTDateTest, BootClockFallsBackToTheDeviceClock) {
    test::ScopedPlatform platform(500.0);
    ManualClock& clock = platform.Clock();
    clock.SetBoot(20.0);
    EXPECT_EQ(VTDateBoot::Timestamp(), 20.0);
    // A negative reading stands for a device without a boot clock, so the answer is the 500 of the
    // device clock.
    clock.SetBoot(-1.0);
    EXPECT_EQ(VTDateBoot::Timestamp(), 500.0);
}

TEST(VTDateOnlineTest, AnswerBodies) {
    struct Case {
        const char* body;
        double milliseconds;
    };
    // A positive finite number is taken, written plainly, with an exponent or inside a string.
    // Zero, negative and non-finite values, other types, a missing key and bodies that are no JSON
    // object all end in the same -1.
    const Case cases[] = {
        {R"({"servertimestamp":1700000000000})", 1700000000000.0},
        {R"({"other":1,"servertimestamp":1.5e12})", 1.5e12},
        {R"({"servertimestamp":"1700000000000"})", 1700000000000.0},
        {R"({"servertimestamp":0})", -1},
        {R"({"servertimestamp":-5})", -1},
        {R"({"servertimestamp":"NaN"})", -1},
        {R"({"servertimestamp":"Infinity"})", -1},
        {R"({"servertimestamp":true})", -1},
        {R"({"time":5})", -1},
        {R"([1,2])", -1},
        {"not json", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VTDateOnline::ReadServerTimestamp(c.body), c.milliseconds) << c.body;
    }
}

TEST(VTDateOnlineTest, EndpointSettings) {
    // Entries are filtered one by one: the ftp address and the number 5 drop out, the two web
    // addresses stay in their order.
    EXPECT_EQ(VTDateOnline::ReadEndpointSettings(
                  R"({"endpoints":["http://a.example","ftp://b.example","https://c.example:9990",5]})"),
              (std::vector<std::string>{"http://a.example", "https://c.example:9990"}));
    EXPECT_TRUE(VTDateOnline::ReadEndpointSettings("").empty());
    // A single string in place of the list gives no endpoints; it is not taken as a list of one.
    EXPECT_TRUE(VTDateOnline::ReadEndpointSettings(R"({"endpoints":"http://a"})").empty());
}

TEST(VTDateOnlineTest, EndpointsComeFromTheSettingsFileInThePlayersFolder) {
    EXPECT_TRUE(FrameworkSettings::EndpointsFromUserFolder().empty());  // no platform
    test::ScopedPlatform platform;
    EXPECT_TRUE(FrameworkSettings::EndpointsFromUserFolder().empty());  // no file: none by default
    // The same call gave nothing a moment ago, so the earlier empty result must not be remembered.
    ASSERT_TRUE(platform.Headless().files->Write("/save/TimeService.json", R"({"endpoints":["http://127.0.0.1:9"]})"));
    EXPECT_EQ(FrameworkSettings::EndpointsFromUserFolder(), std::vector<std::string>{"http://127.0.0.1:9"});
}

// The main thread's queue as the application would pump it once a frame.
class MainQueue {
  public:
    // The returned function keeps a pointer to this queue, so the queue must outlive whatever
    // posts through it. The lock allows posting from a worker thread while the test thread pumps.
    VTDateOnline::MainThreadPost Poster() {
        return [this](std::function<void()> task) {
            std::lock_guard lock(_mutex);
            _tasks.push_back(std::move(task));
        };
    }

    // Runs posted tasks until the condition holds or five seconds pass.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            // The time limit turns a fetch that never ends into a failed assertion instead of a
            // hanging test.
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::deque<std::function<void()>> tasks;
            {
                // The batch is swapped out under the lock and run without it. A task may therefore
                // post again; with the lock still held that would deadlock, as the mutex is not
                // recursive. Such a task waits for the next round.
                std::lock_guard lock(_mutex);
                tasks.swap(_tasks);
            }
            for (auto& task : tasks) {
                task();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

  private:
    std::mutex _mutex;
    std::deque<std::function<void()>> _tasks;
};

// Member order matters: the clock refers into the platform, and the queue must exist before the
// online clock takes its poster and must outlive it. The listeners capture this, so the fixture
// has to stay where it was built.
struct OnlineFixture {
    explicit OnlineFixture(std::vector<std::string> endpoints)
        : online(std::move(endpoints), std::make_unique<VTCurlHttpClient>(), queue.Poster()) {
        // Boot time 50 against device time 1234 keeps the two clocks apart, so a result shows
        // which one was used.
        clock.SetBoot(50.0);
        VTDateOnline::SetInstance(&online);
        VTDateOnline::AddSuccessListener([this](double date) { successes.push_back(date); });
        VTDateOnline::AddFailureListener([this] { ++failures; });
    }
    // Runs before any member is destroyed, so the static calls cannot reach a dead instance.
    ~OnlineFixture() { VTDateOnline::SetInstance(nullptr); }

    test::ScopedPlatform platform{1234.0};
    ManualClock& clock = platform.Clock();
    test::ScopedRandom random{9};
    MainQueue queue;
    VTDateOnline online;
    std::vector<double> successes;
    int failures = 0;
};

// The first address refuses the connection, the second answers, and the third must not be asked
// after that.
TEST(VTDateOnlineTest, FailingEndpointIsSkippedAndServerTimeFollowsTheBootClock) {
    test::LoopbackHttpServer bad(200, R"({"servertimestamp":0})");
    test::LoopbackHttpServer good(200, R"({"servertimestamp":1700000000000})");
    OnlineFixture f({test::LoopbackHttpServer::RefusingUrl(), good.Url(), bad.Url()});

    VTDateOnline::UpdateServerTime(20);
    VTDateOnline::UpdateServerTime(20);  // ignored while the first fetch runs
    EXPECT_TRUE(VTDateOnline::IsUpdating());
    ASSERT_TRUE(f.queue.PumpUntil([] { return !VTDateOnline::IsUpdating(); }));
    EXPECT_TRUE(VTDateOnline::IsUpdated());
    // The answer of 1700000000000 ms is delivered in seconds. A single entry also shows that the
    // second call started no fetch of its own.
    EXPECT_EQ(f.successes, std::vector<double>{1700000000.0});
    EXPECT_EQ(f.failures, 0);
    EXPECT_EQ(good.Requests(), 1);
    EXPECT_EQ(bad.Requests(), 0);

    // The boot clock goes from 50 to 60, so server time is 1700000000 + 10, whatever the device
    // clock is set to next.
    f.clock.Advance(10);
    f.clock.SetUtc(5.0);  // the player moves the device clock
    EXPECT_DOUBLE_EQ(VTDateOnline::ServerDate(), 1700000010.0);
    // Without a boot clock the device clock stands in.
    f.clock.SetBoot(-1);
    // The fetch ended with the device clock at 1234. Now it shows 1254, so 20 s are added to the
    // fetched time.
    f.clock.SetUtc(1234.0 + 20);
    EXPECT_DOUBLE_EQ(VTDateOnline::ServerDate(), 1700000020.0);
}

TEST(VTDateOnlineTest, EveryEndpointFailingCallsTheFailureListenersOnce) {
    test::LoopbackHttpServer zero(200, R"({"servertimestamp":0})");
    test::LoopbackHttpServer garbage(200, "not json");
    // The body is a good one; the status 500 alone must rule it out.
    test::LoopbackHttpServer error(500, R"({"servertimestamp":1700000000000})");
    test::LoopbackHttpServer notANumber(200, R"({"servertimestamp":"NaN"})");
    OnlineFixture f({zero.Url(), garbage.Url(), error.Url(), notANumber.Url()});

    VTDateOnline::UpdateServerTime(20);
    ASSERT_TRUE(f.queue.PumpUntil([] { return !VTDateOnline::IsUpdating(); }));
    EXPECT_FALSE(VTDateOnline::IsUpdated());
    // Failure is told once for the whole round, not once per endpoint.
    EXPECT_EQ(f.failures, 1);
    EXPECT_TRUE(f.successes.empty());
    // Four requests for four endpoints: no second round is started.
    EXPECT_EQ(zero.Requests() + garbage.Requests() + error.Requests() + notANumber.Requests(), 4);
    EXPECT_EQ(VTDateOnline::ServerDate(), 1234.0);  // the device time, with a warning
}

TEST(VTDateOnlineTest, WithoutEndpointsTheDeviceClockIsTheServerTime) {
    OnlineFixture f({});
    // Nothing has to be fetched, so the update is complete when the call returns and the queue
    // needs no pumping.
    VTDateOnline::UpdateServerTime(20);
    EXPECT_FALSE(VTDateOnline::IsUpdating());
    EXPECT_TRUE(VTDateOnline::IsUpdated());
    EXPECT_EQ(f.successes, std::vector<double>{1234.0});
    f.clock.Advance(60);
    EXPECT_DOUBLE_EQ(VTDateOnline::ServerDate(), 1294.0);
}

TEST(VTDateOnlineTest, ListenersOfADestroyedOwnerAreSkippedEvenInTheDeliveryUnderWay) {
    test::ScopedWorld w;
    OnlineFixture f({});
    Object& first = w.world.CreateObject("First");
    Object& second = w.world.CreateObject("Second");
    std::vector<std::string> heard;
    VTDateOnline::AddSuccessListener(
        [&](double) {
            heard.push_back("first");
            second.Destroy();  // goes at the end of the frame, but its work ends now
        },
        &first);
    VTDateOnline::AddSuccessListener([&](double) { heard.push_back("second"); }, &second);
    VTDateOnline::AddSuccessListener([&](double) { heard.push_back("nobody's"); });
    VTDateOnline::UpdateServerTime(20);
    // The owner of the second listener still exists until the frame ends, yet it is skipped. The
    // listener without an owner is not affected.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "nobody's"}));
    EXPECT_EQ(f.successes.size(), 1u);
}

TEST(VTDateOnlineTest, DestroyingDuringAFetchDropsTheAnswer) {
    test::LoopbackHttpServer good(200, R"({"servertimestamp":1700000000000})");
    test::ScopedPlatform platform;
    test::ScopedRandom random;
    MainQueue queue;
    {
        // The queue lies outside this block because the poster given to the online clock points to
        // it.
        VTDateOnline online({good.Url()}, std::make_unique<VTCurlHttpClient>(), queue.Poster());
        VTDateOnline::SetInstance(&online);
        VTDateOnline::UpdateServerTime(20);
        // Gives the worker time to receive and post its answer. Nothing pumps the queue here, so
        // the instance goes with the fetch not yet delivered.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Nobody called SetInstance(nullptr): the destructor itself withdraws the registration.
    EXPECT_EQ(VTDateOnline::Instance(), nullptr);
    // Answers posted before the destruction find nothing to update.
    queue.PumpUntil([] { return true; });
    EXPECT_FALSE(VTDateOnline::IsUpdated());
}

}  // namespace
}  // namespace lb
