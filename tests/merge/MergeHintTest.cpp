// The merge board's idle hint in the scene: two idle seconds, then the best merge pair wobbles (sources
// first, a pair that frees a sealed item before any), or early on a hand taps a full currency item; any
// touch stops it, and a view that has left its item is let go.

#include "merge/MergeSceneFixture.h"
#include "merge/core/config/ItemCfg.h"
#include "merge/lobby/MergeHint.h"

namespace lb::merge {
namespace {

class MergeHintTest : public test::MergeSceneFixture {
  protected:
    // A board of the given cells (row, column, cell string) with the storage in its corner, nothing else.
    void Board(std::initializer_list<std::tuple<int, int, const char*>> cells) {
        std::vector<std::vector<std::string>> rows(7, std::vector<std::string>(9));
        rows[6][0] = "1#1=1";
        for (const auto& [row, col, cell] : cells) {
            rows[row][col] = cell;
        }
        std::string text;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                text += rows[r][c] + (c + 1 < rows[r].size() ? "," : "");
            }
            text += r + 1 < rows.size() ? "-" : "";
        }
        MergeTilePage& page = Merge().GetMergeTilePage();
        page.ClearItems();
        page.Parse(*MergeConfig::SharedInstance(), text);
    }
    MergeScene& OpenScene() {
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        return scene;
    }
    std::set<std::pair<int, int>> Hinted(MergeScene& scene) {
        std::set<std::pair<int, int>> tiles;
        if (MergeHint* hint = scene.GetMergeHint()) {
            for (const ItemPtr& item : hint->HintedItems()) {
                tiles.insert({item->Row(), item->Col()});
            }
        }
        return tiles;
    }
};

TEST_F(MergeHintTest, AfterTwoIdleSecondsTheSourcePairWobblesBeforeAPlainPair) {
    Board({{1, 1, "1001#1=2"}, {1, 5, "1001#1=2"}, {3, 2, "5001#1=1"}, {3, 6, "5001#1=1"}});
    MergeScene& scene = OpenScene();
    ASSERT_NE(scene.GetMergeHint(), nullptr);
    Seconds(1.0f);
    EXPECT_TRUE(Hinted(scene).empty());
    Seconds(1.6f);
    const std::set<std::pair<int, int>> ovens{{1, 1}, {1, 5}};
    EXPECT_EQ(Hinted(scene), ovens);
    ASSERT_TRUE(scene.GetMergeHint()->IsMergeHinting());
    // Half a wobble in, the oven's picture has moved towards its twin and grown.
    ItemNode* view = scene.GetMergeTilePageLayer()->GetMergeItemLayer()->GetItemNode(1, 1);
    ASSERT_NE(view, nullptr);
    Seconds(0.3f);
    EXPECT_GT(view->ItemSprite()->GetObject().LocalPosition2D().x, 0.05f);
    EXPECT_GT(view->ItemSprite()->GetObject().LocalScale().x, 1.05f);
    // A touch the board takes stops it; the picture goes home.
    TapWorld(scene.GetMergeTilePageLayer()->GetTilePositionToWorldPosition(3, 2));
    EXPECT_FALSE(scene.GetMergeHint()->IsMergeHinting());
    Seconds(0.8f);
    EXPECT_NEAR(view->ItemSprite()->GetObject().LocalPosition2D().x, 0.0f, 1e-3);
}

TEST_F(MergeHintTest, APairThatFreesASealedItemComesFirstAndTheSealedOnePulsesInPlace) {
    Board({{1, 1, "1001#1=2"}, {1, 2, "1001#1=2"}, {4, 4, "5001#1=2"}, {4, 6, "5001#1=2#2=1"}});
    MergeScene& scene = OpenScene();
    Seconds(2.3f);
    const std::set<std::pair<int, int>> pair{{4, 4}, {4, 6}};
    EXPECT_EQ(Hinted(scene), pair);
    ItemNode* sealed = scene.GetMergeTilePageLayer()->GetMergeItemLayer()->GetItemNode(4, 6);
    ItemNode* free = scene.GetMergeTilePageLayer()->GetMergeItemLayer()->GetItemNode(4, 4);
    EXPECT_GT(free->GetSortGroup().Order(), sealed->GetSortGroup().Order()) << "the free one leans over the sealed one";
    Seconds(0.3f);
    EXPECT_NEAR(sealed->ItemSprite()->GetObject().LocalPosition2D().x, 0.0f, 1e-3);
    EXPECT_GT(sealed->ItemSprite()->GetObject().LocalScale().x, 1.05f);
}

TEST_F(MergeHintTest, AHintStoppedAfterItsFirstWobbleLeavesBothPicturesAtRest) {
    Board({{1, 1, "1001#1=2"}, {1, 5, "1001#1=2"}});
    MergeScene& scene = OpenScene();
    Seconds(2.3f);
    ASSERT_TRUE(scene.GetMergeHint()->IsMergeHinting());
    MergeItemLayer& items = *scene.GetMergeTilePageLayer()->GetMergeItemLayer();
    // One whole wobble, then a little into the second one, when both pictures lean out again; the tap on one
    // oven stops the hint, and its twin's picture goes home and stays there.
    Seconds(1.05f + 0.2f);
    TapWorld(scene.GetMergeTilePageLayer()->GetTilePositionToWorldPosition(1, 1));
    EXPECT_FALSE(scene.GetMergeHint()->IsMergeHinting());
    const Object& twin = items.GetItemNode(1, 5)->ItemSprite()->GetObject();
    for (float after : {0.3f, 0.3f}) {
        Seconds(after);
        EXPECT_NEAR(twin.LocalPosition2D().x, 0.0f, 1e-3);
        EXPECT_NEAR(twin.LocalScale().x, 1.0f, 1e-3);
    }
}

TEST_F(MergeHintTest, EarlyOnAHandTapsAFullCashItemAndLaterNothingIsShown) {
    ItemFactory factory(Merge().Config());
    const ItemPtr cash = factory.Create(ItemID::Cash, 1);
    ASSERT_NE(cash, nullptr);
    const int top = cash->ItemCfg()->MaxLevel;
    const std::string full = "102#1=" + std::to_string(top);
    const std::string energy = "101#1=" + std::to_string(factory.Create(ItemID::Energy, 1)->ItemCfg()->MaxLevel);
    Board({{2, 2, full.c_str()}, {2, 6, energy.c_str()}});
    {
        MergeScene& scene = OpenScene();
        Seconds(2.3f);
        const std::set<std::pair<int, int>> tile{{2, 2}};
        EXPECT_EQ(Hinted(scene), tile);
        EXPECT_TRUE(scene.GetMergeHint()->IsHandShown());
        w.world.DestroyAll();
        Frames(1);
    }
    // Past album 2 rank 3 the same board suggests nothing.
    AlbumData& album = Merge().GetAlbumData();
    album.Init();
    album.OpenNewAlbum();
    album.OpenNewAlbum();
    MergeScene& later = OpenScene();
    Seconds(2.3f);
    EXPECT_TRUE(Hinted(later).empty());
    EXPECT_FALSE(later.GetMergeHint()->IsHandShown());
}

TEST_F(MergeHintTest, AHintedViewThatLeavesItsItemEndsTheHintWithoutTouchingTheViewAgain) {
    Board({{1, 1, "5001#1=1"}, {1, 5, "5001#1=1"}});
    MergeScene& scene = OpenScene();
    Seconds(2.3f);
    ASSERT_EQ(Hinted(scene).size(), 2u);
    // The pair is merged by other means: the board no longer holds the hinted items.
    MergeTilePageLayer& board = *scene.GetMergeTilePageLayer();
    board.GetMergeTilePage()->RemoveItem(board.GetMergeTilePage()->GetItemData(1, 1));
    Seconds(1.2f);
    EXPECT_TRUE(Hinted(scene).empty());
    EXPECT_FALSE(scene.GetMergeHint()->IsMergeHinting());
}

TEST_F(MergeHintTest, APopupHoldsTheHintBackUntilItCloses) {
    Board({{1, 1, "5001#1=1"}, {1, 5, "5001#1=1"}});
    MergeScene& scene = OpenScene();
    scene.ShowProgressAlbumAlert();
    Seconds(3.0f);
    EXPECT_TRUE(Hinted(scene).empty());
}

}  // namespace
}  // namespace lb::merge
