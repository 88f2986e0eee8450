// The fire game on its shipped template: the extinguisher's flight in, spraying each fire out, the wait for
// the room's change before the end, the skip, and the box the extinguisher stays in.
#include <map>

#include "rooms/minigame/BrokenRoomOffFireSet.h"
#include "rooms_minigame/MiniGameFixture.h"

namespace lb::test {
namespace {

class FireGameTest : public MiniGameFixture {
  protected:
    BrokenRoomOffFireSet& StartFire(bool withExtinguisher = true) {
        MiniGameHost host = Host();
        host.extinguisher = withExtinguisher ? &Extinguisher() : nullptr;
        host.onFireAreaOff = [this](int area) {
            ++areasOff[area];
            return answer;
        };
        auto* game = dynamic_cast<BrokenRoomOffFireSet*>(Start(TaskType::OffFire, host));
        EXPECT_NE(game, nullptr);
        return *game;
    }
    static glm::vec2 FireAt(const BrokenRoomOffFireSet& set, int number) {
        for (const auto& fire : set.FireAreas()) {
            if (fire->FireAreaCount() == number) {
                return fire->GetObject().WorldPosition();
            }
        }
        return {};
    }
    static bool Burning(const BrokenRoomOffFireSet& set, int number) {
        for (const auto& fire : set.FireAreas()) {
            if (fire->FireAreaCount() == number) {
                return fire->GetObject().ActiveSelf();
            }
        }
        return false;
    }

    std::map<int, int> areasOff;
    float answer = 0.6f;
};

TEST_F(FireGameTest, TheExtinguisherFliesToTheMiddleThenEachFireGoesOutAfterItsSprayAndTheEndWaitsForTheRoom) {
    BrokenRoomOffFireSet& set = StartFire();
    ASSERT_EQ(set.FireAreas().size(), 3u);
    EXPECT_FALSE(set.UpdateInput());
    Seconds(0.55f);
    ASSERT_NE(set.Extinguisher(), nullptr);
    EXPECT_NEAR(set.Extinguisher()->WorldPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(set.Extinguisher()->LocalScale().x, 1.66f, 1e-3f);
    EXPECT_TRUE(set.UpdateInput());

    // Held still over fire 1: out in the first frame at which 0.4 s have been charged to it.
    Press(FireAt(set, 1));
    ASSERT_NE(set.Smoke(), nullptr);
    Seconds(0.35f);
    EXPECT_TRUE(Burning(set, 1));
    Seconds(0.1f);
    EXPECT_FALSE(Burning(set, 1));
    EXPECT_EQ(areasOff[1], 1);

    // Sliding onto fire 2 charges the frame in between to nothing that burns; fire 2 then takes its time.
    MoveTo(FireAt(set, 2));
    Seconds(0.45f);
    EXPECT_FALSE(Burning(set, 2));
    // Off to empty space and back: the pause over nothing is not charged to fire 3.
    MoveTo({0.0f, -4.5f});
    Seconds(0.3f);
    MoveTo(FireAt(set, 3));
    Seconds(0.2f);
    EXPECT_TRUE(Burning(set, 3));
    Seconds(0.25f);
    EXPECT_FALSE(Burning(set, 3));
    Release(FireAt(set, 3));
    EXPECT_EQ(areasOff, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_FALSE(set.UpdateInput());

    Seconds(0.5f);  // the room's change takes 0.6 s
    EXPECT_FALSE(set.Ending());
    Seconds(0.2f);
    EXPECT_TRUE(set.Ending());
    ASSERT_NE(set.GetObject().Find("AlertSuccessTitle_En"), nullptr);  // the title plays, then the end
    Seconds(1.9f);
    EXPECT_EQ(ends, 0);
    Seconds(0.3f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(set.Extinguisher(), nullptr);  // shrunk away and gone
}

TEST_F(FireGameTest, TheExtinguisherStaysInsideTheScreenBoxWhereverTheFingerGoes) {
    BrokenRoomOffFireSet& set = StartFire();
    Seconds(0.6f);
    Press({-9.6f, 5.4f});
    MoveTo({9.6f, -5.4f});
    const glm::vec4 box = set.Borders();  // left, right, up, down
    const glm::vec2 at = set.Extinguisher()->LocalPosition2D();
    EXPECT_FLOAT_EQ(at.x, box.y);
    EXPECT_FLOAT_EQ(at.y, box.w);
    EXPECT_FLOAT_EQ(box.x, 80.0f * 0.83f - 960.0f);
    Release({9.6f, -5.4f});
}

TEST_F(FireGameTest, ASkipPutsOutEveryBurningFireAndEndsOnceWithoutTheFlightTurningInputBackOn) {
    BrokenRoomOffFireSet& set = StartFire();
    Handle<Object> game(&set.GetObject());
    Seconds(0.2f);  // still flying in
    set.SkipButtonAction();
    EXPECT_EQ(areasOff, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    for (int fire : {1, 2, 3}) {
        EXPECT_FALSE(Burning(set, fire)) << fire;
    }
    Seconds(0.1f);
    EXPECT_FALSE(set.UpdateInput());
    EXPECT_EQ(ends, 1);
    set.SkipButtonAction();
    set.EndGame(true);
    Seconds(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(game);  // nothing of it stays on screen
}

TEST_F(FireGameTest, APlayedGameLeavesNothingOfItselfOnceItHasEnded) {
    BrokenRoomOffFireSet& set = StartFire();
    Handle<Object> game(&set.GetObject());
    Seconds(0.6f);
    for (int fire : {1, 2, 3}) {
        Press(FireAt(set, fire));
        Seconds(0.45f);
        Release(FireAt(set, fire));
    }
    Seconds(0.7f + 2.2f);  // the room's change, then the title
    EXPECT_EQ(ends, 1);
    Seconds(0.4f);
    EXPECT_FALSE(game);
}

TEST_F(FireGameTest, AnExtinguisherItemWithoutItsSkeletonStillFliesInAndSprays) {
    MiniGameHost host = Host();
    Object& bare = buildingCanvas->AddChild("0_8");
    bare.EnsureRect();
    bare.SetSizeDelta({150, 250});
    host.extinguisher = &bare;
    host.onFireAreaOff = [this](int area) {
        ++areasOff[area];
        return 0.0f;
    };
    auto* set = dynamic_cast<BrokenRoomOffFireSet*>(Start(TaskType::OffFire, host));
    ASSERT_NE(set, nullptr);
    Seconds(0.6f);
    ASSERT_TRUE(set->UpdateInput());
    Press(FireAt(*set, 3));
    Seconds(0.5f);
    Release(FireAt(*set, 3));
    EXPECT_EQ(areasOff[3], 1);
}

TEST_F(FireGameTest, WithoutAnExtinguisherOnlyTheSkipEndsIt) {
    BrokenRoomOffFireSet& set = StartFire(false);
    Seconds(1.0f);
    EXPECT_FALSE(set.UpdateInput());
    set.SkipButtonAction();
    Seconds(0.1f);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace lb::test
