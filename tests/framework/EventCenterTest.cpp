/*
 * Checks how events reach their listeners, through the event hub and through the separate chain
 * for the back key. The fixture registers its hub as the global instance, so the static Post and
 * the direct PostEvent reach the same listeners. Components on objects of a test world write their
 * names into a shared log, and the tests compare that log to see who was called and in which
 * order. Destroying such an object in the middle of a test shows how listeners drop out.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "data/DataConstant.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/core/VTEventCenter.h"
#include "framework/core/VTEventKeyboard.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

constexpr std::string_view kBoosters = DataConstant::CustomEvent_UpdatedBoosters;

// Listener that logs its name on a plain post and name:number on a post with a parameter. The log
// must be set before the first post, since it is used without a null check.
struct Probe final : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onPlain;

    void OnPlain() {
        log->push_back(name);
        // Lets a test change the hub in the middle of a delivery. The name is logged first, so the
        // log keeps the order of the calls.
        if (onPlain) {
            onPlain();
        }
    }
    // The parameter must hold exactly an int; any other type makes any_cast throw.
    void OnParam(const std::any& param) { log->push_back(name + ":" + std::to_string(std::any_cast<int>(param))); }
};

class EventCenterFixture : public ::testing::Test {
  protected:
    EventCenterFixture() { VTEventCenter::SetInstance(&center); }
    ~EventCenterFixture() override { VTEventCenter::SetInstance(nullptr); }

    Probe& MakeProbe(const std::string& name) {
        Probe& probe = w.world.CreateObject(name).Add<Probe>();
        probe.log = &log;
        probe.name = name;
        return probe;
    }

    // Members are destroyed in reverse, so the probes in the world outlive the hub and the log.
    // Nothing may post to them during that teardown.
    test::ScopedWorld w;
    VTEventCenter center;
    std::vector<std::string> log;
};

TEST_F(EventCenterFixture, PostsWithAndWithoutParameterAreSeparateChannels) {
    Probe& a = MakeProbe("a");
    center.AddListener(kBoosters, &a, &Probe::OnParam);
    center.AddListener(kBoosters, &a, &Probe::OnPlain);
    center.AddListener(kBoosters, &a, &Probe::OnPlain);  // known by (owner, method): not added twice
    // The post with 31 calls OnParam alone and gives "a:31"; the plain one calls OnPlain alone and
    // gives "a".
    VTEventCenter::Post(kBoosters, std::any(31));
    VTEventCenter::Post(kBoosters);
    EXPECT_EQ(log, (std::vector<std::string>{"a:31", "a"}));

    center.RemoveListener(kBoosters, &a, &Probe::OnPlain);
    center.RemoveListener(kBoosters, &a, &Probe::OnParam);
    EXPECT_FALSE(center.HasListeners(kBoosters));
    VTEventCenter::Post(kBoosters);
    // Still the two entries from before: a post without listeners does nothing.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventCenterFixture, DeliveryRunsOverASnapshotAndSkipsDestroyedListeners) {
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    Probe& c = MakeProbe("c");
    Probe& d = MakeProbe("d");
    center.AddListener("E", &a, &Probe::OnPlain);
    center.AddListener("E", &b, &Probe::OnPlain);
    center.AddListener("E", &c, &Probe::OnPlain);
    // The first post starts with a, b and c. While a is called the list changes, yet b is still
    // served, c is passed over and d has to wait, which gives a, b.
    a.onPlain = [&] {
        center.RemoveListener("E", &b, &Probe::OnPlain);  // removed but alive: still called in this post
        center.AddListener("E", &d, &Probe::OnPlain);     // added: only from the next post on
        c.GetObject().DestroyNow();                       // destroyed: never called again
    };
    center.PostEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    // The hook must go before the second post, as it would use c, which no longer exists.
    a.onPlain = nullptr;
    center.PostEvent("E");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));
}

TEST_F(EventCenterFixture, DestroyedOwnersAndReleasedRecordsLeaveTheHub) {
    Probe& a = MakeProbe("a");
    int recordCalls = 0;
    auto record = std::make_shared<int>(0);
    // The hub watches the record through a weak pointer and does not keep it alive, so the reset
    // below ends this listener.
    const ListenerId id = center.AddListener("R", std::weak_ptr<const void>(record), [&] { ++recordCalls; });
    center.AddListener("R", &a, [&] { log.push_back("fn"); });
    center.PostEvent("R");
    EXPECT_EQ(recordCalls, 1);
    record.reset();
    a.GetObject().DestroyNow();
    center.PostEvent("R");
    EXPECT_EQ(recordCalls, 1);
    EXPECT_EQ(log, std::vector<std::string>{"fn"});
    // The record is gone already; removing by its id must still be accepted.
    center.RemoveListener("R", id);

    Probe& b = MakeProbe("b");
    center.AddListener("S", &b, &Probe::OnPlain);
    center.AddListener("T", &b, &Probe::OnParam);
    // One call takes the owner out of different events and out of both kinds, plain and with
    // parameter.
    center.RemoveAll(&b);
    EXPECT_FALSE(center.HasListeners("S"));
    EXPECT_FALSE(center.HasListeners("T"));
}

TEST_F(EventCenterFixture, DelayedPostsArriveInRealTimeToTheListenersOfThen) {
    // Nobody listens yet. The listeners are looked up when the delay ends, so the one added
    // afterwards is called.
    VTEventCenter::Post("Late", 0.5f);
    Probe& a = MakeProbe("a");
    center.AddListener("Late", &a, &Probe::OnPlain);
    // Game time stands still from here, but the delay counts real time: nothing after 0.4 s,
    // delivered once 0.5 s have passed.
    w.world.SetTimeScale(0.0f);
    w.Run(0.4f, 0.05f);
    EXPECT_TRUE(log.empty());
    w.Run(0.2f, 0.05f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

struct BackListener final : Component, IKeyboardEvent {
    std::vector<std::string>* log = nullptr;
    std::string name;
    // The answer to the back key: true ends the dispatch, false hands the key on to the listener
    // registered before.
    bool consume = true;
    bool OnKeyBackClicked() override {
        log->push_back(name);
        return consume;
    }
};

TEST_F(EventCenterFixture, BackKeyGoesToTheLastListenerFirstUntilOneConsumesIt) {
    auto make = [&](const std::string& name, bool consume) -> BackListener& {
        BackListener& l = w.world.CreateObject(name).Add<BackListener>();
        l.log = &log;
        l.name = name;
        l.consume = consume;
        VTEventKeyboard::AddListener(&l);
        return l;
    };
    BackListener& scene = make("scene", true);
    BackListener& first = make("first", true);
    BackListener& second = make("second", false);
    // Adding a known listener again leaves the count at three.
    VTEventKeyboard::AddListener(&second);
    EXPECT_EQ(VTEventKeyboard::ListenerCount(), 3u);
    EXPECT_TRUE(VTEventKeyboard::Contains(&first));

    // The newest, "second", is asked first and declines; "first" consumes the key, so "scene" is
    // not reached.
    EXPECT_TRUE(VTEventKeyboard::DispatchBackKey());
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
    log.clear();
    VTEventKeyboard::RemoveListener(&second);
    // Destroyed without being removed by hand; the dispatch below must not call it.
    first.GetObject().DestroyNow();
    EXPECT_TRUE(VTEventKeyboard::DispatchBackKey());
    EXPECT_EQ(log, std::vector<std::string>{"scene"});
    scene.consume = false;
    // False tells the caller that no listener used the key.
    EXPECT_FALSE(VTEventKeyboard::DispatchBackKey());

    // Escape from the keyboard takes the same way.
    log.clear();
    // The key press is handed out during the tick, so the log stays empty until then.
    w.world.GetInput().KeyDown(Key::Back);
    w.world.Tick(0.016f);
    EXPECT_EQ(log, std::vector<std::string>{"scene"});
}

}  // namespace
}  // namespace lb
