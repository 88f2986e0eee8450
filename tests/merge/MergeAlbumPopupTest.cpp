// The album popups in the merge scene: the bar's geometry, a rank's claim, the progress animation that grants
// picture pieces, the claim-all popup, the last album, the gallery and the tutorial's album step.

#include <cmath>

#include "economy/DelayedBalance.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/animation/AnimationPools.h"
#include "merge/MergeSceneFixture.h"
#include "merge/album/AlbumPictures.h"
#include "merge/album/AlbumRewardPanel.h"
#include "merge/album/ProgressAlbumAlert.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/lobby/MergeGuideLayer.h"
#include "merge/scene/InventoryButton.h"
#include "merge/scene/MergeHud.h"
#include "merge/shop/MergeClaimAlerts.h"

namespace lb::merge {
namespace {

class MergeAlbumPopupTest : public test::MergeSceneFixture {
  protected:
    AlbumData& Album() { return Merge().GetAlbumData(); }
    // Album `album` begun, the cash of `ranks` ranks earned, `shown` of them already shown and `claimed` claimed.
    void Reach(int album, int ranks, int shown, int claimed, int extra = 0) {
        AlbumData& record = Album();
        record.Init();
        while (record.AlbumID() < album) {
            record.OpenNewAlbum();
        }
        record.AddCash(record.GetTotalCollectNum(shown));
        for (int r = 1; r <= claimed; ++r) {
            record.DidClaim(r, record.GetBonusCfg(r)->Reward);
        }
        record.SyncProgress();
        record.SyncPicture();
        record.AddCash(record.GetTotalCollectNum(ranks) - record.GetTotalCollectNum(shown) + extra);
    }
    MergeScene& OpenScene() {
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        return scene;
    }
    ProgressAlbumAlert& OpenAlbum(MergeScene& scene) {
        scene.AlbumButtonAction();
        ProgressAlbumAlert* alert = scene.GetProgressAlbumAlert();
        EXPECT_NE(alert, nullptr);
        return *alert;
    }
    int32_t StorageCount() {
        auto storage = Merge().GetMergeTilePage().GetStorageItem();
        return storage ? storage->GetStorageCount() : -1;
    }
    void SetRankReward(int rank, const MergeReward& reward) {
        // The album's rows are the record's own copy, kept in the save.
        auto& row = const_cast<MergeAlbumBonusCfg&>(*Album().GetBonusCfg(rank));
        row.Reward = reward;
    }
};

TEST_F(MergeAlbumPopupTest, TheBarMarksEachRankAndFillsAtTheLastRankWithCashBeyondIt) {
    Reach(3, 0, 0, 0);
    MergeScene& scene = OpenScene();
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    const int n = Album().MaxRank();
    const float adjustment = 220.0f / (static_cast<float>(n) * 197.0f + 440.0f);
    EXPECT_FLOAT_EQ(alert.Adjustment(), adjustment);
    EXPECT_FLOAT_EQ(alert.MarkValue(1), adjustment / 2.0f);
    EXPECT_FLOAT_EQ(alert.MarkValue(n), 1.0f - adjustment / 2.0f);
    EXPECT_FLOAT_EQ(alert.GetProgressValue(n, 1), 1.0f);
    EXPECT_FLOAT_EQ(alert.GetProgressValue(0, Album().GetCollectNum(1) / 2), adjustment / 4.0f);
    EXPECT_EQ(static_cast<int>(alert.Panels().size()), n);
}

TEST_F(MergeAlbumPopupTest, AClaimedRankPaysEveryItemOfItsRewardOnceAndOpensNothingMore) {
    Reach(1, 3, 3, 2);
    // Rank 3 pays three ovens of level 4.
    SetRankReward(3, MergeReward(ItemID::Oven, 4, 3));
    MergeScene& scene = OpenScene();
    const int32_t before = StorageCount();
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    Seconds(1.0f);
    ASSERT_TRUE(alert.IsDidShow());
    AlbumRewardPanel* panel = alert.GetRewardPanel(2);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->ClaimButton(), nullptr);
    EXPECT_TRUE(panel->ClaimButton()->GetObject().ActiveSelf());
    panel->ClaimAction();
    EXPECT_TRUE(Album().HasClaimedReward(1, 3));
    EXPECT_EQ(StorageCount(), before + 3);
    // A second press, and a second claim of the same rank, pay nothing.
    panel->ClaimAction();
    alert.DidClaimReward(3, Album().GetBonusCfg(3)->Reward);
    EXPECT_EQ(StorageCount(), before + 3);
    EXPECT_EQ(Album().AlbumID(), 1);
}

// The clip an effect node of the popup plays, empty for none.
std::string ClipOf(const Object* effect) {
    const Object* animation = effect ? effect->Find(AnimationNode::kAnimationChild) : nullptr;
    const SkeletonGraphic* skeleton = animation ? animation->Get<SkeletonGraphic>() : nullptr;
    return skeleton && effect->Get<AnimationNode>() ? skeleton->CurrentClip() : std::string();
}

// The card's effects that are playing, each with the clip it plays.
std::vector<std::pair<const Object*, std::string>> CardEffects(const AlbumRewardPanel& panel) {
    std::vector<std::pair<const Object*, std::string>> found;
    for (std::size_t i = 0; i < panel.GetObject().ChildCount(); ++i) {
        const Object* child = &panel.GetObject().Child(i);
        if (const std::string clip = ClipOf(child); child->ActiveSelf() && !clip.empty()) {
            found.emplace_back(child, clip);
        }
    }
    return found;
}

TEST_F(MergeAlbumPopupTest, AReachedRanksPadlockBreaksWhereItHungAndAClaimedRewardFlaresUnderIt) {
    Reach(1, 3, 3, 2);
    MergeScene& scene = OpenScene();
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    Seconds(1.0f);
    ASSERT_TRUE(alert.IsDidShow());
    // Rank 4 is still locked: its unlock breaks the padlock 0.28 s into the card's jump.
    AlbumRewardPanel* locked = alert.GetRewardPanel(3);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(locked->Lock(), nullptr);
    locked->PlayUnlockAnimation();
    Seconds(0.2f);
    EXPECT_TRUE(CardEffects(*locked).empty());
    Seconds(0.15f);
    auto effects = CardEffects(*locked);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].second, AlbumRewardPanel::kLockBreakClip);
    // Where the padlock hangs on the jumping card.
    EXPECT_NEAR(glm::distance(effects[0].first->WorldPosition(), locked->Lock()->GetObject().WorldPosition()), 0.0f,
                1e-3f);
    EXPECT_FALSE(locked->Lock()->GetObject().ActiveSelf());
    Seconds(1.0f);
    EXPECT_TRUE(CardEffects(*locked).empty());
    // Rank 3's claim: the reward flares 5 units under its middle once the card has dipped and swelled.
    AlbumRewardPanel* reached = alert.GetRewardPanel(2);
    ASSERT_NE(reached, nullptr);
    ASSERT_NE(reached->RewardView(), nullptr);
    reached->ClaimAction();
    Seconds(0.3f);
    effects = CardEffects(*reached);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].second, AlbumRewardPanel::kStarLightClip);
    const Object& view = reached->RewardView()->GetObject();
    const glm::vec2 under = reached->GetObject().WorldToLocal(view.WorldPosition()) - glm::vec2{0.0f, 5.0f};
    EXPECT_NEAR(glm::distance(effects[0].first->LocalPosition2D(), under), 0.0f, 0.5f);
    Seconds(1.2f);
    EXPECT_TRUE(CardEffects(*reached).empty());
}

TEST_F(MergeAlbumPopupTest, AnUnlockedCardJumpsAndAClaimedRewardsCopyRisesAndFadesAtAnEvenPace) {
    Reach(1, 3, 3, 2);
    MergeScene& scene = OpenScene();
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    Seconds(1.0f);
    ASSERT_TRUE(alert.IsDidShow());
    AlbumRewardPanel* locked = alert.GetRewardPanel(3);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(locked->JumpCurve(), nullptr) << "the jump's curve comes with the card's template";
    const float rest = locked->GetObject().AnchoredPosition().y;
    locked->PlayUnlockAnimation();
    // Half way through the jump's 0.4 s, after the 0.06 s squash: the top of the jump.
    Frames(16);
    EXPECT_NEAR(locked->GetObject().AnchoredPosition().y - rest, 16.9f, 1.5f);
    Seconds(1.0f);
    EXPECT_NEAR(locked->GetObject().AnchoredPosition().y, rest, 1e-3f);

    AlbumRewardPanel* reached = alert.GetRewardPanel(2);
    ASSERT_NE(reached, nullptr);
    ASSERT_NE(reached->RewardView(), nullptr);
    const Object& view = reached->RewardView()->GetObject();
    reached->ClaimAction();
    Object* copy = nullptr;
    for (std::size_t i = 0; i < reached->GetObject().ChildCount(); ++i) {
        Object& child = reached->GetObject().Child(i);
        if (&child != &view && child.Name() == view.Name()) {
            copy = &child;
        }
    }
    ASSERT_NE(copy, nullptr);
    const float start = copy->AnchoredPosition().y;
    // 0.25 s of wait, then half of its 0.8 s: half faded, and risen as far as the ease has come.
    Frames(39);
    EXPECT_NEAR(copy->GetOrAdd<OpacityGroup>().Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(copy->AnchoredPosition().y - start, 120.0f * std::sin(3.14159265f / 4.0f), 6.0f);
}

TEST_F(MergeAlbumPopupTest, ASparkleRidesTheFillingBarAndTheFlyingCashAndAGrantedPieceShinesBehindAndInFront) {
    // Ranks 2 (a picture piece) and 3 reached since the popup last showed.
    Reach(1, 3, 1, 1);
    MergeScene& scene = OpenScene();
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    ASSERT_NE(alert.StarLight(), nullptr);
    EXPECT_FALSE(alert.StarLight()->ActiveSelf());
    bool barSparkled = false;
    int flyingSparkles = 0;
    std::vector<std::string> shine;  // the lifted piece's layer, back to front, when first seen
    for (int frame = 0; frame < 9 * 60 && !alert.IsDidShow(); ++frame) {
        Frames(1);
        barSparkled |= alert.StarLight()->ActiveInHierarchy() && ClipOf(alert.StarLight()) == "particle";
        const Object& container = alert.Container()->GetObject();
        int flying = 0;
        for (std::size_t i = 0; i < container.ChildCount(); ++i) {
            const Object* sparkle = container.Child(i).Find("StarLightAnimation");
            flying += sparkle && sparkle->ActiveSelf() && ClipOf(sparkle) == "particle" ? 1 : 0;
        }
        flyingSparkles = std::max(flyingSparkles, flying);
        const Object* layer = alert.GetObject().Find("AnimationLayer");
        if (layer && shine.empty()) {
            for (std::size_t i = 0; i < layer->ChildCount(); ++i) {
                const Object& child = layer->Child(i);
                shine.push_back(child.Get<AlbumPictureButton>() ? "piece" : ClipOf(&child));
            }
        }
    }
    EXPECT_TRUE(alert.IsDidShow());
    EXPECT_TRUE(barSparkled);
    EXPECT_EQ(flyingSparkles, 4) << "one on each of the four notes";
    EXPECT_EQ(shine, (std::vector<std::string>{"", "Bottom", "piece", "Top"})) << "shade, shine, piece, shine";
    EXPECT_FALSE(alert.StarLight()->ActiveSelf()) << "gone once the bar has filled";
}

TEST_F(MergeAlbumPopupTest, ReachedRanksUnlockInTheProgressAnimationAndAPieceIsGrantedBeforeItPlays) {
    // Rank 1 shown and claimed; ranks 2 (a picture piece) and 3 reached since.
    Reach(1, 3, 1, 1);
    MergeScene& scene = OpenScene();
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    Seconds(0.5f);
    // The show has ended: the piece is the player's before any of its animation, and the popup waits.
    EXPECT_EQ(Album().CurrentPictureID(), 1);
    EXPECT_TRUE(Album().HasClaimedReward(1, 2));
    EXPECT_FALSE(alert.IsDidShow());
    EXPECT_EQ(Album().TempRank(), 3);
    Seconds(9.0f);
    EXPECT_TRUE(alert.IsDidShow());
    EXPECT_NEAR(alert.BarValue(), alert.GetProgressValue(3, 0), 1e-3);
    EXPECT_EQ(alert.ShownCash(), Album().GetCurrentTotalCollectNum());
    EXPECT_EQ(alert.GetRewardPanel(2)->Status(), AlbumPanelStatus::Available);
    ASSERT_NE(alert.PictureButton(1), nullptr);
    EXPECT_TRUE(alert.PictureButton(1)->IsPictureShown());
    EXPECT_FALSE(alert.PictureButton(2)->IsPictureShown());
    // Opening again shows nothing new: ready right after the show.
    alert.Dismiss();
    Seconds(1.0f);
    ProgressAlbumAlert& again = OpenAlbum(scene);
    Seconds(0.6f);
    EXPECT_TRUE(again.IsDidShow());
}

TEST_F(MergeAlbumPopupTest, ClaimAllPaysEachRankOnceInOneGoAndTheNextAlbumStartsWithTheCashToSpare) {
    // Album 1 full with 7 cash beyond its last rank, ranks 1 to 3 claimed.
    Reach(1, 6, 6, 3, 7);
    SetRankReward(4, MergeReward(ItemID::Oven, 2, 2));
    SetRankReward(5, MergeReward(1, 250));
    MergeScene& scene = OpenScene();
    const int32_t coins = User().CoinData()->Coins();
    const int32_t storage = StorageCount();
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    Seconds(6.0f);
    ASSERT_TRUE(alert.IsDidShow());
    ASSERT_TRUE(alert.IsClaimAllButtonShown());
    alert.ClaimRestRewardAction();
    Seconds(0.1f);
    MergeClaimAllAlert* claimAll = scene.GetClaimAllAlert();
    ASSERT_NE(claimAll, nullptr);
    int raised = 0;
    claimAll->OnClaimRewards.Add(claimAll, [&raised](std::vector<Handle<MergeRewardNode>>, float) { ++raised; });
    Seconds(1.0f);
    claimAll->Dismiss();
    claimAll->Dismiss();
    claimAll->OnAlertClicked();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 250);
    EXPECT_EQ(StorageCount(), storage + 2);
    EXPECT_EQ(Album().AlbumID(), 2);
    EXPECT_EQ(Album().CurrentRank(), 0);
    EXPECT_EQ(Album().CurrentCollect(), 7);
    EXPECT_FALSE(scene.IsTouchEnabled());
    // The next album's popup follows and gives the board back when it closes.
    Seconds(2.0f);
    ProgressAlbumAlert* next = scene.GetProgressAlbumAlert();
    ASSERT_NE(next, nullptr);
    Seconds(8.0f);
    next->Dismiss();
    Seconds(1.0f);
    EXPECT_TRUE(scene.IsTouchEnabled());
}

TEST_F(MergeAlbumPopupTest, ClaimAllOfRankThreeOpensTheBagAndItsEnergyFliesAMomentLater) {
    // Album 1 full, only ranks 1 and 2 claimed: claim-all takes rank 3, which opens the bag.
    Reach(1, 6, 6, 2);
    SetRankReward(4, MergeReward(static_cast<int32_t>(MergeRewardType::MergeEnergy), 20));
    MergeScene& scene = OpenScene();
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    Seconds(6.0f);
    ASSERT_TRUE(alert.IsClaimAllButtonShown());
    alert.ClaimRestRewardAction();
    Seconds(1.0f);
    MergeClaimAllAlert* claimAll = scene.GetClaimAllAlert();
    ASSERT_NE(claimAll, nullptr);
    claimAll->Dismiss();
    EXPECT_TRUE(Merge().GetInventoryData().CanShowReminder);
    EXPECT_TRUE(scene.GetMergeRightUI()->GetInventoryButton()->IsReminderShown());
    Object& layer = *w.world.Find("AnimationLayer", true);
    auto flying = [&layer] {
        int count = 0;
        for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
            count += layer.Child(i).Name() == "CurrencyFlight" ? 1 : 0;
        }
        return count;
    };
    Seconds(0.15f);
    EXPECT_EQ(flying(), 0);
    Seconds(0.2f);
    EXPECT_EQ(flying(), 5);
}

TEST_F(MergeAlbumPopupTest, TheLastAlbumFullHasNoClaimAllButtonAndClaimingItsRestLeavesTheBoardPlayable) {
    Reach(12, 8, 8, 8, 5);
    MergeScene& scene = OpenScene();
    ASSERT_EQ(Album().AlbumID(), 12);
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    Seconds(1.0f);
    EXPECT_TRUE(alert.IsClaimAllShown());
    EXPECT_FALSE(alert.IsClaimAllButtonShown());
    EXPECT_FALSE(Album().CheckNewAlbum());
    // Asked with nothing left, the claim-all opens nothing and gives the touches back.
    alert.Dismiss();
    Seconds(1.0f);
    scene.DisableTouch();
    scene.ShowClaimAllRewardAlert();
    EXPECT_EQ(scene.GetClaimAllAlert(), nullptr);
    EXPECT_TRUE(scene.IsTouchEnabled());
}

TEST_F(MergeAlbumPopupTest, TheGalleryOpensOnTheCurrentAlbumsPageAndTurnsPages) {
    Reach(6, 0, 0, 0);
    MergeScene& scene = OpenScene();
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    Seconds(1.0f);
    CollectAlbumAlert* gallery = CollectAlbumAlert::Create(Album(), false);
    ASSERT_NE(gallery, nullptr);
    gallery->ShowInNode(&alert.GetObject(), AlertAnimation::ScaleUp);
    Seconds(1.0f);
    EXPECT_EQ(gallery->FirstAlbumID(), 5);
    ASSERT_EQ(gallery->Slots().size(), 4u);
    EXPECT_TRUE(gallery->Slots()[0]->IsPictureShown());
    EXPECT_FALSE(gallery->Slots()[1]->IsPictureShown());
    EXPECT_TRUE(gallery->IsLastPageEnabled());
    EXPECT_TRUE(gallery->IsNextPageEnabled());
    gallery->NextPageAction();
    EXPECT_EQ(gallery->FirstAlbumID(), 9);
    EXPECT_FALSE(gallery->IsNextPageEnabled());
    // An empty slot's bubble opens and closes on two taps.
    Object& slot = gallery->Slots()[0]->GetObject();
    gallery->CollectPictureButtonAction(9, 1, &slot);
    EXPECT_TRUE(gallery->IsDialogueShown());
    gallery->CollectPictureButtonAction(9, 1, &slot);
    EXPECT_FALSE(gallery->IsDialogueShown());
}

TEST_F(MergeAlbumPopupTest, APieceShowsLargeShiftedToItsThird) {
    const struct {
        int piece;
        float shift;
    } cases[] = {{1, 385.0f}, {2, 0.0f}, {3, -385.0f}};
    for (const auto& c : cases) {
        AlbumPictureDisplayAlert* large = AlbumPictureDisplayAlert::Create(c.piece, 1);
        ASSERT_NE(large, nullptr);
        EXPECT_FLOAT_EQ(large->PictureShift(), c.shift) << c.piece;
        large->GetObject().Destroy();
    }
}

// The help's steps read the way the page does: from the left, and in Arabic from the right with the arrows
// turned to point along them and the tips coming in from the right.
TEST_F(MergeAlbumPopupTest, TheHelpsStepsRunTheWayThePageReads) {
    MergeScene& scene = OpenScene();
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    Seconds(1.0f);
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        AlbumHelpAlert* help = AlbumHelpAlert::Create();
        ASSERT_NE(help, nullptr);
        help->ShowInNode(&alert.GetObject(), AlertAnimation::ScaleUp);
        Frames(1);
        Object& c = help->Container()->GetObject();
        const auto x = [&c](const char* path) { return c.Find(path)->LocalPosition2D().x; };
        // Tip 2 starts 200 units before its place along the way the page reads.
        EXPECT_EQ(x("TipNode_2") > 0.0f, arabic) << x("TipNode_2");
        Seconds(1.5f);
        EXPECT_EQ(x("TipNode_1") > x("TipNode_3"), arabic);
        EXPECT_EQ(x("Arrow_1") > x("Arrow_2"), arabic);
        EXPECT_EQ(x("TipTitle_1") > x("TipTitle_3"), arabic);
        EXPECT_FLOAT_EQ(x("TipNode_2"), 0.0f);
        EXPECT_EQ(c.Find("Arrow_1")->LocalScale().x < 0.0f, arabic);
        help->GetObject().Destroy();
        Frames(1);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

class MergeAlbumTutorialTest : public MergeAlbumPopupTest {
  protected:
    MergeAlbumTutorialTest() { _withTutorial = true; }
};

TEST_F(MergeAlbumTutorialTest, TheAlbumStepLiftsRankThreesClaimThenTheCloseButtonAndMovesOnToTheStorage) {
    Reach(1, 3, 0, 0);
    // Rank 3's oven goes into the storage; the tutorial's next step takes it out.
    Merge().GetMergeGuideData().Step = MergeGuideStep::EnterAlbum;
    // A free tile for the oven to come out on.
    if (ItemPtr corner = Merge().GetMergeTilePage().GetItemData(0, 0)) {
        Merge().GetMergeTilePage().RemoveItem(corner);
    }
    MergeScene& scene = OpenScene();
    Seconds(0.6f);
    MergeGuideLayer* guide = scene.GetGuideLayer();
    ASSERT_NE(guide, nullptr);
    ProgressAlbumAlert& alert = OpenAlbum(scene);
    EXPECT_TRUE(guide->IsOnAlbum());
    Seconds(12.0f);
    ASSERT_TRUE(alert.IsDidShow());
    Seconds(1.0f);
    AlbumRewardPanel* panel = guide->GuidedPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Rank(), 3);
    // The claim button stands in the tutorial's layer, above the popup, with the hand on it.
    EXPECT_TRUE(panel->ClaimButton()->GetObject().GetInParent<MergeGuideLayer>() == guide);
    EXPECT_GT(guide->GetObject().SiblingIndex(), alert.GetObject().SiblingIndex());
    ASSERT_NE(guide->GetGuideHand(), nullptr);
    EXPECT_TRUE(guide->GetGuideHand()->GetObject().ActiveInHierarchy());
    panel->ClaimAction();
    EXPECT_EQ(Merge().GetMergeGuideData().Step, MergeGuideStep::GetItemFromStorage);
    EXPECT_TRUE(alert.CloseButton()->GetObject().GetInParent<MergeGuideLayer>() == guide);
    alert.CloseButton()->Activate();
    Seconds(1.0f);
    EXPECT_FALSE(guide->IsOnAlbum());
    EXPECT_EQ(scene.GetProgressAlbumAlert(), nullptr);
    EXPECT_TRUE(guide->IsGuiding());
    EXPECT_TRUE(guide->ReadsTouches());
}

// An object's box on the screen, in screen pixels (running down from the top).
Rect OnScreen(const Object& object) {
    ScreenSpace& screen = World::Instance().Screen();
    const Rect local = object.LocalRect();
    Rect out{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (glm::vec2 corner :
         {local.min, local.max, glm::vec2(local.min.x, local.max.y), glm::vec2(local.max.x, local.min.y)}) {
        const glm::vec2 at = screen.WorldToScreen(object.LocalToWorld(corner));
        out.min = glm::min(out.min, at);
        out.max = glm::max(out.max, at);
    }
    return out;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The album button stands at the top of the screen, its bar and the coin counter below it: the step's arrow points
// at it from its right, inside the screen and over neither the counter nor the order list, on a wide screen and a
// tablet-shaped one.
TEST_F(MergeAlbumTutorialTest, TheAlbumStepsArrowPointsAtTheAlbumButtonFromItsRightCoveringNoCounter) {
    for (glm::vec2 size : {glm::vec2(1920, 1080), glm::vec2(1024, 768)}) {
        Reach(1, 3, 0, 0);
        Merge().GetMergeGuideData().Step = MergeGuideStep::EnterAlbum;
        MergeScene& scene = Enter(MainSource::Room, size);
        Open(scene);
        Seconds(0.6f);
        MergeGuideLayer* guide = scene.GetGuideLayer();
        ASSERT_NE(guide, nullptr);
        ASSERT_EQ(Merge().GetMergeGuideData().Step, MergeGuideStep::EnterAlbum);
        GuideArrow* arrow = guide->GetGuideArrow();
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(arrow->GetObject().ActiveInHierarchy());
        const Object* image = arrow->GetObject().Find("Image");
        ASSERT_NE(image, nullptr);
        ScreenSpace& screen = World::Instance().Screen();
        MergeLeftUI& left = *scene.GetMergeLeftUI();
        const Rect coins = OnScreen(left.GetCoinPanel()->GetObject());
        const Rect orders = OnScreen(left.GetMergeOrderPanel()->GetObject());
        const Rect book = OnScreen(*left.GetAlbumButton()->GetObject().Find("AlbumIcon"));
        for (int bob = 0; bob < 6; ++bob) {
            const Rect at = OnScreen(*image);
            EXPECT_GE(at.min.y, 0.0f) << size.x;
            EXPECT_LE(at.max.y, screen.ScreenSize().y) << size.x;
            EXPECT_GE(at.min.x, 0.0f) << size.x;
            EXPECT_LE(at.max.x, screen.ScreenSize().x) << size.x;
            EXPECT_FALSE(Overlap(at, coins)) << size.x << ": the arrow covers the coin counter";
            EXPECT_FALSE(Overlap(at, orders)) << size.x << ": the arrow covers the orders";
            Seconds(0.3f);
        }
        // Its tip is beside the book, at its height, and it points left.
        const glm::vec2 tip = screen.WorldToScreen(arrow->GetObject().WorldPosition());
        EXPECT_GT(tip.x, book.Center().x) << size.x;
        EXPECT_GT(tip.y, book.min.y) << size.x;
        EXPECT_LT(tip.y, book.max.y) << size.x;
        EXPECT_FLOAT_EQ(arrow->GetObject().Rotation(), -90.0f) << size.x;
        w.world.DestroyAll();
        Frames(1);
    }
}

}  // namespace
}  // namespace lb::merge
