// The jigsaw game on its shipped template over broken room 3's jigsaw task: input after 0.4 s, a drop
// within 50 frame units snaps (also a flick that lands within one frame), farther returns the piece, the
// mending and the room's change before the title, and the skip.
#include "engine/scene/OpacityGroup.h"
#include "rooms/minigame/BrokenRoomJigsawSet.h"
#include "rooms_minigame/MiniGameFixture.h"

namespace lb::test {
namespace {

class JigsawGameTest : public MiniGameFixture {
  protected:
    BrokenRoomJigsawSet& StartJigsaw() {
        MiniGameHost host = HostFor(3, 1);
        host.onJigsawFinished = [this] {
            ++finished;
            return answer;
        };
        auto* game = dynamic_cast<BrokenRoomJigsawSet*>(Start(TaskType::Jigsaw, host));
        EXPECT_NE(game, nullptr);
        return *game;
    }
    // Drags a piece to a point of the frame, `offset` from its place.
    void Drop(BrokenRoomJigsawSet& set, BrokenJigsawPiece& piece, glm::vec2 offset) {
        const glm::vec2 target = set.Frame()->LocalToWorld(piece.Position() + offset);
        Press(piece.GetObject().WorldPosition());
        MoveTo(target);
        Release(target);
    }

    int finished = 0;
    float answer = 0.8f;
};

TEST_F(JigsawGameTest, PiecesSnapWithinFiftyUnitsOfTheirPlaceAndTheMendedPictureLeadsToTheRoomsChange) {
    BrokenRoomJigsawSet& set = StartJigsaw();
    ASSERT_EQ(set.Pieces().size(), 6u);
    BrokenJigsawPiece& first = *set.Pieces()[0];
    const OpacityGroup& panel = set.GetObject().Find("Container")->GetOrAdd<OpacityGroup>();
    Frames(3);
    EXPECT_GT(panel.Alpha(), 0.0f);  // the panel fades in as it pops up
    EXPECT_LT(panel.Alpha(), 1.0f);
    Seconds(0.25f);
    EXPECT_FALSE(set.UpdateInput());  // no dragging for 0.4 s while the panel pops in
    Seconds(0.15f);
    ASSERT_TRUE(set.UpdateInput());
    const glm::vec2 start = first.GetObject().WorldPosition();

    Drop(set, first, {30.01f, 40.01f});  // just over 50 away: back where it started
    EXPECT_FALSE(first.IsDone());
    EXPECT_GT(glm::length(first.GetObject().WorldPosition() - start), 1.0f);  // gliding home
    Seconds(0.25f);
    EXPECT_NEAR(glm::length(first.GetObject().WorldPosition() - start), 0.0f, 1e-3f);
    Drop(set, first, {30.0f, 40.0f});  // exactly 50: in its place
    EXPECT_TRUE(first.IsDone());
    EXPECT_NEAR(glm::length(first.GetObject().LocalPosition2D() - first.Position()), 0.0f, 1e-3f);
    const glm::vec2 placed = first.GetObject().WorldPosition();
    Press(placed);  // a placed piece cannot be picked up again
    MoveTo(placed + glm::vec2(1.0f, 0.0f));
    Release(placed + glm::vec2(1.0f, 0.0f));
    EXPECT_NEAR(glm::length(first.GetObject().WorldPosition() - placed), 0.0f, 1e-3f);

    for (std::size_t i = 1; i + 1 < set.Pieces().size(); ++i) {
        Drop(set, *set.Pieces()[i], {0.0f, 0.0f});
    }
    // The last piece in one quick flick, press to release within a frame, 40 units off its place: it snaps.
    BrokenJigsawPiece& last = *set.Pieces().back();
    const glm::vec2 from = last.GetObject().WorldPosition() * kCanvasUnitsPerWorldUnit;
    const glm::vec2 onto =
        set.Frame()->LocalToWorld(last.Position() + glm::vec2(24.0f, -32.0f)) * kCanvasUnitsPerWorldUnit;
    w.world.GetInput().PointerDown(0, Px(from));
    w.world.GetInput().PointerMove(0, Px((from + onto) * 0.5f));
    w.world.GetInput().PointerUp(0, Px(onto));
    Frames(3);
    EXPECT_TRUE(last.IsDone());
    ASSERT_TRUE(set.HasFinishedAllPiece());
    EXPECT_FALSE(set.Frame()->ActiveSelf());  // the mended picture shows instead
    Seconds(1.3f + 0.35f);                    // "Repair", then 0.4 s of fading
    EXPECT_EQ(finished, 0);
    Seconds(0.1f);
    EXPECT_EQ(finished, 1);
    Seconds(0.7f);
    EXPECT_FALSE(set.Ending());  // the room's change takes 0.8 s
    Seconds(0.2f);
    EXPECT_TRUE(set.Ending());
    Seconds(2.2f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(JigsawGameTest, ASkipStillMendsAndChangesTheRoomOnceButShowsNoTitle) {
    answer = 0.0f;
    BrokenRoomJigsawSet& set = StartJigsaw();
    Seconds(0.5f);
    set.SkipButtonAction();
    set.SkipButtonAction();
    EXPECT_FALSE(set.UpdateInput());
    Seconds(1.3f + 0.45f);
    EXPECT_EQ(finished, 1);
    Frames(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(set.GetObject().Find("AlertSuccessTitle_En"), nullptr);
}

TEST_F(JigsawGameTest, ANarrowScreenShrinksThePanelWhateverTheRoomsScale) {
    for (auto [width, scale] : {std::pair{1600, 0.94f}, std::pair{1920, 0.83f}}) {
        w.world.Screen().SetScreenSize({width, 1080});
        BrokenRoomJigsawSet& set = StartJigsaw();
        EXPECT_FLOAT_EQ(set.FitScale(), scale) << width;
        set.GetObject().DestroyNow();
    }
}

}  // namespace
}  // namespace lb::test
