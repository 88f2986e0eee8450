/*
 * Runs a long random mix of creating, destroying, moving, copying, timing and tweening on one
 * world. A single function picks the action, and it is called both from the frame loop and from
 * the update, timer, tween and event callbacks it has set up itself, so actions nest inside one
 * another. Nodes are held by handles, which turn empty when their object goes. At the end the
 * world must be empty.
 */
#include <gtest/gtest.h>

#include <random>

#include "TestKit.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace lb {
namespace {

// Random work on a tree in which every callback may destroy, recycle, move or copy any node, its own owner
// included. Under the address sanitizer this shows that no path reaches a dead object.
TEST(Lifetimes, RandomDestructionInsideCallbacksIsSafe) {
    World world;
    // A fixed seed gives the same row of draws on each run, so a failure can be repeated.
    std::mt19937 random(20261228);
    std::vector<Handle<Object>> nodes;
    Event<> shout;
    // May return null: the list can be empty, which also rules out a modulo by zero, or the node
    // may have died since the last clean-up.
    auto pick = [&]() -> Object* {
        if (nodes.empty()) {
            return nullptr;
        }
        return nodes[random() % nodes.size()].Get();
    };
    // Declared before it is assigned, because the function refers to itself through the callbacks
    // it sets up.
    std::function<void()> act;
    act = [&] {
        Object* a = pick();
        Object* b = pick();
        switch (random() % 12) {
            case 0:
            case 1: {
                Object& o = world.CreateObject("n", b && !b->IsDying() ? b : nullptr);
                o.Add<test::Recorder>().onUpdate = [&] {
                    // The rare draw makes an action run in the middle of the world's own update
                    // pass.
                    if (random() % 50 == 0) {
                        act();
                    }
                };
                nodes.emplace_back(&o);
                break;
            }
            case 2:
                if (a) {
                    // Half of the calls wait for the end of the frame, the others for a short
                    // delay in which the node can still be moved or copied.
                    a->Destroy(random() % 2 ? 0.0f : 0.05f);
                }
                break;
            case 3:
                if (a) {
                    a->DestroyNow();
                }
                break;
            case 4:
                if (a) {
                    a->EndOwnedWork();
                }
                break;
            case 5:
                if (a && !a->IsDying()) {
                    world.Timers().After(a, 0.02f * static_cast<float>(random() % 4), [&] { act(); });
                }
                break;
            case 6:
                if (a && !a->IsDying()) {
                    // The first step may destroy the owner or kill this sequence, with the second
                    // step still to come.
                    Sequence(a).Append(MoveXTo(a, 3.0f, 0.05f)).Then([&] { act(); }).Then([&] { act(); });
                }
                break;
            case 7:
                if (a && !a->IsDying()) {
                    shout.Add(a, [&] { act(); });
                }
                break;
            case 8:
                // b must not lie under a, since a move into one's own subtree is refused and
                // reported.
                if (a && b && !a->IsDying() && !b->IsDying() && !b->IsChildOf(*a)) {
                    a->SetParent(b, random() % 2 == 0);
                } else if (a && !a->IsDying()) {
                    a->SetParent(nullptr);
                }
                break;
            case 9:
                // A copy takes the whole subtree along, so without the cap copies of copies could
                // grow out of hand.
                if (a && !a->IsDying() && nodes.size() < 400) {
                    nodes.emplace_back(&a->Clone(b && !b->IsDying() && !b->IsChildOf(*a) ? b : nullptr));
                }
                break;
            case 10:
                if (a) {
                    a->SetActive(!a->ActiveSelf());
                }
                break;
            case 11:
                if (a) {
                    KillTweens(a, random() % 2 == 0);
                }
                break;
        }
    };
    for (int frame = 0; frame < 400; ++frame) {
        for (int i = 0; i < 6; ++i) {
            act();
        }
        if (frame % 7 == 0) {
            shout.Raise();
        }
        world.Tick(test::kFrame);
        // Drops dead handles so that later picks mostly meet living nodes.
        std::erase_if(nodes, [](const Handle<Object>& h) { return !h; });
    }
    world.DestroyAll();
    test::Frames(world, 3);
    EXPECT_EQ(world.RootCount(), 0u);
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

}  // namespace
}  // namespace lb
