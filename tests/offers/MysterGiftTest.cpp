#include <gtest/gtest.h>

#include "economy/DelayedBalance.h"
#include "economy/views/CurrencyPanels.h"
#include "economy/views/RewardViews.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/ui/SpriteImage.h"
#include "events/EventRecords.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/offers/lobby/MysterGiftAlerts.h"
#include "framework/animation/AnimationPools.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/PopupPictures.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "offers/OffersFixture.h"
#include "support/LayoutBoxes.h"

namespace lb {
namespace {

using events::MysterGiftData;
using test::TestLobby;
using Tag = MainLayer::ButtonTag;

class MysterGift : public test::OffersFixture {
  protected:
    void SetUp() override {
        test::OffersFixture::SetUp();
        assets.Atlases().Load(MysterGiftAlert::kAtlas);
    }
    MysterGiftData& Gift() { return *User().PayData()->MysterGiftData(); }
    // The ladder the chain opened by itself at level 50, fully shown.
    MysterGiftAlert& Ladder() {
        EnterAt(50);
        MysterGiftAlert* alert = ChainUntil<MysterGiftAlert>();
        EXPECT_NE(alert, nullptr);
        return *alert;
    }
    static std::vector<int> Ranks(const MysterGiftAlert& alert) {
        std::vector<int> ranks;
        for (const Handle<MysterGiftBox>& box : alert.Boxes()) {
            ranks.push_back(box ? box->Rank() : 0);
        }
        return ranks;
    }
    void Press(MysterGiftBox& box) {
        ASSERT_NE(box.Button(), nullptr);
        Tap(box.Button()->GetObject());
        Frames(2);
    }
};

TEST_F(MysterGift, TemplatesBuildCleanly) {
    for (const char* address :
         {MysterGiftAlert::kAddress, MysterGiftBox::kAddress, MGRewardAlert::kAddress, MysterGiftButton::kAddress}) {
        EXPECT_EQ(loader.Check(address), 0) << address;
    }
}

// Up to four rewards on one line; from five, two rows with the upper one holding half; from 13 the lower row
// starts three steps left of the centre.
TEST_F(MysterGift, TheRewardPopupLaysOutOneRowThenTwo) {
    struct Case {
        int n;
        std::vector<glm::vec2> slots;
    };
    const Case cases[] = {
        {4, {{-1.5f, 0}, {-0.5f, 0}, {0.5f, 0}, {1.5f, 0}}},
        {5, {{-0.5f, 125}, {0.5f, 125}, {-1, -125}, {0, -125}, {1, -125}}},
        {7, {{-1, 125}, {0, 125}, {1, 125}, {-1.5f, -125}, {-0.5f, -125}, {0.5f, -125}, {1.5f, -125}}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(MGRewardSlot(i, c.n), c.slots[static_cast<std::size_t>(i)]) << c.n << " " << i;
        }
    }
    EXPECT_EQ(MGRewardSlot(0, 14), glm::vec2(-2.5f, 125));
    EXPECT_EQ(MGRewardSlot(6, 14), glm::vec2(-3, -125));
    EXPECT_EQ(MGRewardSlot(13, 14), glm::vec2(4, -125));
}

TEST_F(MysterGift, TheRewardPopupHandsItsNodesOverWithTwiceItsScale) {
    auto* alert = MGRewardAlert::Create(
        w.world, {std::make_shared<Reward>(RewardType::Coins, 300), std::make_shared<Reward>(RewardType::Coins, 40)});
    ASSERT_NE(alert, nullptr);
    float scale = 0;
    std::size_t nodes = 0;
    int claims = 0;
    alert->OnClaimRewards.Add(alert, [&](std::vector<Handle<RewardNode>> n, float s) {
        nodes = n.size();
        scale = s;
        ++claims;
    });
    alert->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
    Seconds(1.0f);
    alert->OnAlertClicked();
    alert->OnAlertClicked();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(nodes, 2u);
    EXPECT_FLOAT_EQ(scale, 2.0f);
}

// Level 50 opens a five-day window: its button and, once, the ladder with boxes 1 to 6 on their slots.
TEST_F(MysterGift, LevelFiftyOpensAFiveDayLadderOfSixBoxes) {
    MysterGiftAlert& alert = Ladder();
    EXPECT_TRUE(Gift().IsActive());
    EXPECT_EQ(Gift().GetRemainSeconds(), 432000);
    EXPECT_EQ(Ranks(alert), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (const Handle<MysterGiftBox>& box : alert.Boxes()) {
        EXPECT_EQ(box->GetObject().LocalPosition2D(), MysterGiftBox::SlotPosition(box->Slot()));
    }
    EXPECT_FALSE(alert.BoxOfRank(1)->IsLocked());
    EXPECT_TRUE(alert.BoxOfRank(3)->IsLocked());
    EXPECT_TRUE(alert.BoxOfRank(3)->Button()->IsPriceShown());
    // the boxes' own wrapping: red to take, purple to buy (box 3, for when it opens), blue while still to come
    const auto sprite = [&](int rank, const char* path) {
        Object* image = alert.BoxOfRank(rank)->GetObject().Find(path);
        VTImage* view = image ? image->Get<VTImage>() : nullptr;
        return view && view->Image().Sprite() ? view->Image().Sprite()->name : std::string();
    };
    EXPECT_EQ(sprite(1, "Bg1/Icon"), "MysterGiftAlert-Gift");
    EXPECT_EQ(sprite(3, "Bg1/Icon"), MysterGiftBox::kPaidGiftSprite);
    EXPECT_EQ(sprite(3, "Bg2/Icon"), "MysterGiftAlert-GiftLater");
    // wrapped as a gift: a ribbon behind the title plate and a belt under the count-down
    Object& c = alert.Container()->GetObject();
    for (const char* picture : {"TitleBg", "Belt"}) {
        auto* image = c.Find(picture) ? c.Find(picture)->Get<VTRawImageWebp>() : nullptr;
        EXPECT_TRUE(image && image->Texture()) << picture;
    }
    EXPECT_LT(c.Find("TitleBg")->SiblingIndex(), c.Find("TitlePlate")->SiblingIndex());
    auto* scene = One<TestLobby>();
    EXPECT_NE(dynamic_cast<MysterGiftButton*>(scene->GetMainLayer()->FeatureButton(Tag::MysterGift)), nullptr);
}

// The ladder opens from its button without reading a picture: the ribbon and the belt it sets itself are held
// with the template's.
TEST_F(MysterGift, TheButtonHoldsEveryPictureTheLadderOpensWith) {
    MysterGiftAlert& alert = Ladder();
    auto* scene = One<TestLobby>();
    ASSERT_NE(scene, nullptr);
    VTButton* button = scene->GetMainLayer()->FeatureButton(Tag::MysterGift);
    ASSERT_NE(button, nullptr);
    const auto* held = button->GetObject().Get<PopupPictures>();
    ASSERT_NE(held, nullptr);
    std::vector<VTRawImageWebp*> pictures;
    alert.GetObject().GetAllInChildren(pictures);
    int shown = 0;
    for (const VTRawImageWebp* picture : pictures) {
        if (!picture->WebpAssetKey().empty()) {
            EXPECT_TRUE(held->Holds(picture->WebpAssetKey())) << picture->WebpAssetKey();
            ++shown;
        }
    }
    EXPECT_GE(shown, 2);
}

// Two free boxes claimed: each grants its rewards, which count up on the top bar, the next box joins at the entry
// slot and the first leaves; a later box only shows the hint.
TEST_F(MysterGift, FreeBoxesAreClaimedInTurnAndALaterBoxOnlyHints) {
    MysterGiftAlert& alert = Ladder();
    const int coins = User().CoinData()->Coins();
    Press(*alert.BoxOfRank(1));
    Seconds(2.0f);
    EXPECT_EQ(Gift().Rank(), 2);
    EXPECT_EQ(Ranks(alert), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    ASSERT_NE(alert.Coins(), nullptr);
    EXPECT_EQ(alert.Coins()->ShownCount(), User().CoinData()->Coins());
    Press(*alert.BoxOfRank(2));
    Seconds(2.0f);
    EXPECT_EQ(Gift().Rank(), 3);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 30);
    EXPECT_EQ(alert.Coins()->ShownCount(), coins + 30);  // the top bar counted the box's coins up
    Press(*alert.BoxOfRank(5));
    Seconds(0.3f);
    EXPECT_EQ(Gift().Rank(), 3);
    auto* tip = alert.Container()->GetObject().Find("GiftBoxGroup/MysterGiftTip");
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_EQ(_orders, 0);
}

// A claim stamps the claimed box; the next box, free, keeps its padlock until it bursts off 1.2 s later; both
// effects come from the pool and go back to it when they end.
TEST_F(MysterGift, AClaimStampsItsBoxAndTheNextFreeBoxsPadlockBurstsOff) {
    MysterGiftAlert& alert = Ladder();
    auto playing = [this](AnimationType type, const Object& under) {
        std::vector<AnimationNode*> nodes;
        w.world.FindComponents<AnimationNode>(nodes);
        int count = 0;
        for (AnimationNode* node : nodes) {
            for (const Object* up = node->GetObject().Parent(); up; up = up->Parent()) {
                if (up == &under) {
                    count += node->Type() == type && node->GetObject().ActiveInHierarchy() ? 1 : 0;
                    break;
                }
            }
        }
        return count;
    };
    MysterGiftBox& first = *alert.BoxOfRank(1);
    MysterGiftBox& next = *alert.BoxOfRank(2);
    ASSERT_NE(next.Button()->LockImage(), nullptr);
    Press(first);
    Seconds(0.4f);
    EXPECT_EQ(playing(AnimationType::MGCollected, first.GetObject()), 1);
    EXPECT_TRUE(next.Button()->LockImage()->ActiveSelf());  // on show until it bursts off
    Seconds(1.0f);                                          // the padlock goes 1.2 s after the claim
    EXPECT_EQ(playing(AnimationType::MGUnlocked, next.GetObject()), 1);
    EXPECT_FALSE(next.Button()->LockImage()->ActiveSelf());
    Seconds(1.5f);
    EXPECT_EQ(playing(AnimationType::MGCollected, alert.GetObject()), 0);
    EXPECT_EQ(playing(AnimationType::MGUnlocked, alert.GetObject()), 0);
}

// The paid box 3: bought in the ladder, its result shows inside it, and once that has gone the box is claimed.
TEST_F(MysterGift, ABoughtBoxIsClaimedAfterItsResult) {
    MysterGiftAlert& alert = Ladder();
    Press(*alert.BoxOfRank(1));
    Seconds(2.0f);
    Press(*alert.BoxOfRank(2));
    Seconds(2.0f);
    const int coins = User().CoinData()->Coins();
    Press(*alert.BoxOfRank(3));
    Deliver("loftbook.mystergift_1");
    ASSERT_NE(alert.OpenPurchaseAlert(), nullptr);
    EXPECT_EQ(Gift().Rank(), 3);
    Seconds(0.6f);
    alert.OpenPurchaseAlert()->CloseButtonAction();
    Seconds(3.0f);
    EXPECT_EQ(Gift().Rank(), 4);
    EXPECT_FALSE(Gift().IsDidPurchase());
    EXPECT_EQ(User().CoinData()->Coins(), coins + 500);
}

// In Arabic the ladder reads from the right: the current box at the top right, the path down the left side and
// back along the bottom, its picture turned over, each box's rewards from the right, and a claim moves the boxes
// along the mirrored path, the next box joining at the bottom right.
TEST_F(MysterGift, InArabicThePathStartsAtTheTopRight) {
    MysterGiftAlert* alert = &Ladder();
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        const char* where = language == VTLanguageType::Arabic ? "Ar" : "En";
        const float along = language == VTLanguageType::Arabic ? -1.0f : 1.0f;
        if (language == VTLanguageType::Arabic) {
            alert->DismissAlert();
            Seconds(1.0f);
            languages.SetGameLangauge(language);
            alert = MysterGiftAlert::Create(w.world);
            ASSERT_NE(alert, nullptr);
            alert->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
            Seconds(1.0f);
        }
        const int r = Gift().Rank();  // the current box, first on the path
        // places on the path, which runs in the boxes' group
        const auto x = [&](int rank) { return alert->BoxOfRank(rank)->GetObject().LocalPosition2D().x * along; };
        const auto y = [&](int rank) { return alert->BoxOfRank(rank)->GetObject().LocalPosition2D().y; };
        EXPECT_LT(x(r), -100.0f) << where;  // where the line starts
        EXPECT_LT(x(r), x(r + 1)) << where;
        EXPECT_LT(x(r + 1), x(r + 2)) << where;
        EXPECT_EQ(x(r + 2), x(r + 3)) << where;  // down the far side
        EXPECT_LT(y(r + 3), y(r + 2)) << where;
        EXPECT_GT(x(r + 3), x(r + 4)) << where;
        EXPECT_GT(x(r + 4), x(r + 5)) << where;
        Object* path = alert->Container()->GetObject().Find("Path");
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->LocalScale().x, along) << where;
        const std::vector<RewardNode*> rewards = alert->BoxOfRank(3)->RewardNodes();
        ASSERT_GE(rewards.size(), 2u);
        EXPECT_LT(rewards[0]->GetObject().LocalPosition2D().x * along,
                  rewards[1]->GetObject().LocalPosition2D().x * along)
            << where;

        // the coin counter reads as every counter of the language: its coin at the end a reader starts from
        Object* counter = alert->GetObject().Find("TopUI/CoinPanel");
        ASSERT_NE(counter, nullptr);
        const auto middle = [&](const char* child) {
            const Rect box = test::BoxIn(*counter->Find(child), *counter);
            return (box.min.x + box.max.x) / 2.0f * along;
        };
        EXPECT_LT(middle("Icon"), middle("CountLabel")) << where;

        Press(*alert->BoxOfRank(r));
        Seconds(2.0f);
        ASSERT_EQ(Gift().Rank(), r + 1) << where;
        EXPECT_LT(x(r + 1), x(r + 2)) << where;
        EXPECT_LT(x(r + 6), x(r + 5)) << where;  // the new box at the bottom row's end
        EXPECT_EQ(x(r + 6), x(r + 1)) << where;
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

// A window that ends on a free box after two claims owes it: one leftovers popup, paid by its tap, then none.
TEST_F(MysterGift, AWindowEndingOnAFreeBoxPaysItsLeftoversOnce) {
    MysterGiftAlert& alert = Ladder();
    Press(*alert.BoxOfRank(1));
    Seconds(2.0f);
    Press(*alert.BoxOfRank(2));
    Seconds(2.0f);
    Press(*alert.BoxOfRank(3));
    Deliver("loftbook.mystergift_1");
    Seconds(0.6f);
    ASSERT_NE(alert.OpenPurchaseAlert(), nullptr);
    alert.OpenPurchaseAlert()->CloseButtonAction();
    Seconds(3.0f);
    ASSERT_EQ(Gift().Rank(), 4);
    w.world.DestroyAll();
    Clock().SetUtc(test::kNoon + 432000 + 60);
    SetUpCanvas();
    const int coins = User().CoinData()->Coins();
    TestLobby& scene = EnterAt(50);
    MGRewardAlert* leftovers = ChainUntil<MGRewardAlert>();
    ASSERT_NE(leftovers, nullptr);
    EXPECT_EQ(leftovers->RewardNodes().size(), 2u);  // box 4's coins and box 5's booster
    // The counters stay on screen for the rewards to fly into, and count them when they land.
    EXPECT_EQ(scene.GetMainLayer()->TopUI()->Status(), UIStatus::Show);
    leftovers->OnAlertClicked();
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 40);
    Seconds(1.0f);
    EXPECT_EQ(scene.GetMainLayer()->CoinPanel()->CountLabel()->TextString(), CommonUtil::NumberFormatting(coins + 40));
    EXPECT_EQ(Gift().Rank(), 1);
    w.world.DestroyAll();
    SetUpCanvas();
    EnterAt(50);
    EXPECT_EQ(ChainUntil<MGRewardAlert>(), nullptr);
}

// Leftovers whose payment reached the player's save under their name before a crash kept the gift's own file
// from noting it: the next lobby notes it and shows no second popup.
TEST_F(MysterGift, LeftoversPaidBeforeACrashAreNotPaidAgain) {
    User().SetUnlockedLevelID(50);
    Gift().CheckActive();
    Gift().DidAutoShow();
    Gift().CompleteTransaction({55, 1, "order-lost"});  // matches no box now due: owed
    ASSERT_TRUE(Gift().GetUnclaimedRewards());
    User().PayData()->AddPaidClaim(Gift().LeftoversClaim());
    const int coins = User().CoinData()->Coins();
    EnterAt(50);
    EXPECT_EQ(ChainUntil<MGRewardAlert>(), nullptr);
    EXPECT_EQ(User().CoinData()->Coins(), coins);
    EXPECT_TRUE(Gift().OwedPurchases().empty());
}

}  // namespace
}  // namespace lb
