/*
 * Pins down the life of objects and components in a world: hook order, activity, lookup,
 * reparenting, cloning, destruction and scene loading. Most tests attach a Recorder, which logs
 * its hooks or counts its updates, then step the world frame by frame. The line they keep drawing
 * is between what holds at once, such as a dying mark or an enable hook, and what waits for the
 * end of the frame, such as the removal itself.
 */
#include <gtest/gtest.h>

#include "TestKit.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/SceneRegistry.h"

namespace lb {
namespace {

using test::Frames;
using test::Recorder;

TEST(Object, HooksRunInOrderAndDestroyHookPrecedesDestructor) {
    // Declared above the world so that it is destroyed after it, and recorders that go with the
    // world still have a log to write to.
    std::vector<std::string> log;
    World world;
    Object& o = world.CreateObject("a");
    o.Add<Recorder>(&log);
    Frames(world, 1);
    o.SetActive(false);
    o.SetActive(true);
    o.Destroy();
    EXPECT_TRUE(world.Find("a")) << "destruction waits for the end of the frame";
    Frames(world, 1);
    EXPECT_FALSE(world.Find("a", true));
    // Start comes once, in the first frame, and is not repeated by the second enable. Destroying
    // an active object disables it first.
    EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:disable", "r:enable", "r:disable",
                                             "r:destroy"}));
}

TEST(Object, ActiveInHierarchyFollowsAncestorsAndReparenting) {
    std::vector<std::string> log;
    World world;
    Object& parent = world.CreateObject("p");
    Object& other = world.CreateObject("q");
    Object& child = parent.AddChild("c");
    child.Add<Recorder>(&log, "c");
    // Drops the create and enable entries, so that only the effects of the parents remain.
    log.clear();
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.SetParent(&other);  // moving under an active parent enables it
    EXPECT_TRUE(child.ActiveInHierarchy());
    // Back under the inactive parent, which disables the child again although its own flag was
    // never touched.
    child.SetParent(&parent);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:enable", "c:disable"}));
}

TEST(Object, FindByPathNameAndComponent) {
    World world;
    Object& root = world.CreateObject("root");
    Object& a = root.AddChild("a");
    Object& b = a.AddChild("b");
    b.Add<Recorder>();
    b.SetActive(false);
    EXPECT_EQ(root.Find("a/b"), &b);
    EXPECT_EQ(world.Find("root/a/b"), &b);
    EXPECT_EQ(b.Find(".."), &a);
    EXPECT_EQ(root.Find("a/x"), nullptr);
    EXPECT_EQ(root.FindDeep("b"), &b);
    // The defaults differ: the path and deep searches find the inactive b unless told otherwise,
    // while GetInChildren skips it unless passed true.
    EXPECT_EQ(root.FindDeep("b", false), nullptr);
    EXPECT_EQ(root.GetInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(&a.GetOrAdd<test::Idle>(), &a.GetOrAdd<test::Idle>());
    EXPECT_EQ(b.Path(), "root/a/b");
}

TEST(Object, SiblingIndexMovesWithinParent) {
    World world;
    Object& root = world.CreateObject("root");
    Object& a = root.AddChild("a");
    Object& b = root.AddChild("b");
    Object& c = root.AddChild("c");
    // The order goes from a, b, c to c, a, b, and the later move of a makes it c, b, a.
    c.SetAsFirstSibling();
    EXPECT_EQ(&root.Child(0), &c);
    a.SetAsLastSibling();
    EXPECT_EQ(a.SiblingIndex(), 2);
    EXPECT_EQ(b.SiblingIndex(), 1);
}

TEST(Object, ReparentKeepsWorldOrLocalPlacement) {
    World world;
    Object& parent = world.CreateObject("p");
    parent.SetLocalPosition({10, 0, 0});
    // The mirrored, scaled and turned parent makes a wrong order of steps show. To stay at world
    // (3, 4), the object needs local (2, -3.5): scaled that is (4, 7), turned by 90 degrees (-7,
    // 4), and moved by 10 along x it is (3, 4) again.
    parent.SetLocalScale({2, -2, 1});
    parent.SetRotation(90);
    Object& o = world.CreateObject("o");
    o.SetLocalPosition({3, 4, 0});
    o.SetRotation(30);
    o.SetParent(&parent, true);
    EXPECT_NEAR(o.WorldPosition().x, 3, 1e-4);
    EXPECT_NEAR(o.WorldPosition().y, 4, 1e-4);
    const glm::vec2 dir = o.LocalToWorldDirection({1, 0});
    EXPECT_NEAR(std::atan2(dir.y, dir.x) * 180 / 3.14159265f, 30, 1e-3);
    // With false the local values are kept, so the object jumps to world (2, -3.5).
    o.SetParent(nullptr, false);
    EXPECT_NEAR(o.WorldPosition().x, o.LocalPosition().x, 1e-5);
    EXPECT_FALSE(o.LocalPosition().x == 3 && o.LocalPosition().y == 4);
}

TEST(Object, ReparentIntoOwnSubtreeIsRefused) {
    int reports = 0;
    // The sink is shared by the whole program, and this one writes to a local counter, so it has
    // to be replaced before the test ends.
    Diagnostics::SetProblemSink([&](const Problem&) { ++reports; });
    World world;
    Object& a = world.CreateObject("a");
    Object& b = a.AddChild("b");
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(reports, 1);
    // From here on a reported problem fails the test that causes it.
    Diagnostics::SetProblemSink([](const Problem& p) { ADD_FAILURE() << p.message; });
}

// A component with a link into its own subtree and one outside it.
class Linker : public Component {
  public:
    Handle<Object> inner;
    Handle<Object> outer;
    Handle<Recorder> recorder;
    // A copied component starts with the links of the original. Remap turns a link to something
    // inside the copied subtree into a link to its copy, and leaves a link to anything else as it
    // was.
    void OnCloned(const CloneMap& map) override {
        map.Remap(inner);
        map.Remap(outer);
        map.Remap(recorder);
    }
};

TEST(Object, CloneCopiesSubtreeAndRelinksInnerLinks) {
    World world;
    Object& outside = world.CreateObject("outside");
    Object& src = world.CreateObject("src");
    Object& child = src.AddChild("child");
    child.SetActive(false);
    auto& rec = child.Add<Recorder>();
    rec.pings = 5;
    auto& link = src.Add<Linker>();
    link.inner = &child;
    link.outer = &outside;
    link.recorder = &rec;

    // The copy goes under the very object that the outer link names. That object is not part of
    // what is copied, so the link must stay on it.
    Object& copy = src.Clone(&outside);
    EXPECT_EQ(copy.Parent(), &outside);
    Object* copiedChild = copy.Find("child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(copiedChild, &child);
    EXPECT_FALSE(copiedChild->ActiveSelf());
    auto* copiedLink = copy.Get<Linker>();
    EXPECT_EQ(copiedLink->inner.Get(), copiedChild);
    EXPECT_EQ(copiedLink->outer.Get(), &outside);
    EXPECT_EQ(copiedLink->recorder.Get(), copiedChild->Get<Recorder>());
    EXPECT_EQ(copiedChild->Get<Recorder>()->pings, 5);
}

TEST(Object, DestroyNowAndDelayedDestroy) {
    World world;
    Object& a = world.CreateObject("a");
    Handle<Object> ha(&a);
    a.DestroyNow();
    EXPECT_FALSE(ha);
    Object& b = world.CreateObject("b");
    Handle<Object> hb(&b);
    // The delay ends between the two checks: at 60 frames a second, 20 frames are about 0.33 s and
    // 40 are about 0.67 s.
    b.Destroy(0.5f);
    Frames(world, 20);
    EXPECT_TRUE(hb);
    Frames(world, 20);
    EXPECT_FALSE(hb);
}

// A destruction asked of an object reaches its whole subtree at once, and what moves into or out of a dying
// subtree before the end of the frame takes its fate from where it now stands; a timer owned by what is dying
// does not fire.
TEST(Object, DyingFollowsTheSubtreeAndReparenting) {
    World world;
    Object& root = world.CreateObject("root");
    Object& doomed = root.AddChild("doomed");
    Object& kept = doomed.AddChild("kept");
    Object& leaf = kept.AddChild("leaf");
    Object& late = doomed.AddChild("late");
    Object& living = world.CreateObject("living");
    Object& mover = living.AddChild("mover");
    Frames(world, 1);
    bool leafFired = false;
    bool moverFired = false;
    // Both timers are due on the next tick, and by then leaf has been rescued and mover doomed, so
    // they show which fate counts.
    world.Timers().After(&leaf, 0.0f, [&] { leafFired = true; });
    world.Timers().After(&mover, 0.0f, [&] { moverFired = true; });
    doomed.Destroy();
    EXPECT_TRUE(leaf.IsDying()) << "a grandchild dies with its grandparent";
    EXPECT_FALSE(root.IsDying());
    kept.SetParent(&root);  // taken out with its own child before the end of the frame
    // Nobody asked for mover to be destroyed; it is dying only because late stands under doomed.
    // The same goes for a child added there afterwards.
    mover.SetParent(&late);
    Object& added = late.AddChild("added");
    EXPECT_FALSE(kept.IsDying());
    EXPECT_FALSE(leaf.IsDying());
    EXPECT_TRUE(mover.IsDying());
    EXPECT_TRUE(added.IsDying());
    Frames(world, 2);
    EXPECT_TRUE(leafFired);
    EXPECT_FALSE(moverFired);
    EXPECT_TRUE(world.Find("root/kept/leaf"));
    EXPECT_FALSE(world.Find("root/doomed", true));
}

TEST(Object, ComponentRemovalAtFrameEnd) {
    std::vector<std::string> log;
    World world;
    Object& o = world.CreateObject("o");
    auto& r = o.Add<Recorder>(&log);
    Handle<Recorder> h(&r);
    r.Destroy();
    // Get passes over a dying component at once, though the component itself lives until the end
    // of the frame.
    EXPECT_EQ(o.Get<Recorder>(), nullptr);
    Frames(world, 1);
    EXPECT_FALSE(h);
    EXPECT_EQ(o.ComponentCount(), 0u);
    EXPECT_EQ(log.back(), "r:destroy");
}

TEST(Object, UpdatesRunOnlyWhileActiveAndAfterStart) {
    World world;
    Object& o = world.CreateObject("o");
    auto& r = o.Add<Recorder>();
    Frames(world, 3);
    EXPECT_EQ(r.updates, 3);
    o.SetActive(false);
    Frames(world, 3);
    EXPECT_EQ(r.updates, 3);
    // Disabled before the object is made active again, so that the component's own switch alone
    // holds the updates back.
    r.SetEnabled(false);
    o.SetActive(true);
    Frames(world, 2);
    EXPECT_EQ(r.updates, 3);
    r.SetEnabled(true);
    Frames(world, 1);
    EXPECT_EQ(r.updates, 4);
}

TEST(Object, DestroyingSelfInsideUpdateIsSafe) {
    World world;
    int created = 0;
    for (int i = 0; i < 4; ++i) {
        Object& o = world.CreateObject("o" + std::to_string(i));
        auto& r = o.Add<Recorder>();
        Object* self = &o;
        r.onUpdate = [self, &world, &created] {
            self->Destroy();
            // Adds roots while the world is going through its updates. The new recorders have no
            // callback, so they create nothing further.
            world.CreateObject("new").Add<Recorder>();
            ++created;
        };
    }
    Frames(world, 3);
    EXPECT_EQ(created, 4);
    // The four old roots are gone and the four new ones remain.
    EXPECT_EQ(world.RootCount(), 4u);
}

// Built before main runs, when there is no world yet; it only notes the scene, and RegisterAll
// passes it on to a given world.
const SceneRegistrar kRegisteredScene("RegisteredTestScene", [](World& world) { world.CreateObject("Built"); });

TEST(Object, RegisteredScenesReachTheWorldAndBuildOnLoad) {
    World world;
    EXPECT_FALSE(world.HasScene("RegisteredTestScene"));
    SceneRegistrar::RegisterAll(world);
    ASSERT_TRUE(world.HasScene("RegisteredTestScene"));
    world.LoadScene("RegisteredTestScene");
    // The scene is looked for only after a frame has run, not straight after LoadScene.
    Frames(world, 1);
    EXPECT_TRUE(world.Find("Built"));
}

}  // namespace
}  // namespace lb
