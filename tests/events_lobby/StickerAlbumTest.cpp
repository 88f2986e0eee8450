// The sticker album as the lobby opens it: stickers won since the last visit arriving one after another, the
// boxes they complete paying once, the grand reward of a full album, the rules once a run, and the sticker tag
// on the level's popups.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/user/ProfileData.h"
#include "economy/views/RewardViews.h"
#include "events/EventRecord.h"
#include "events/sticker/StickerEventData.h"
#include "events/sticker/lobby/SEAlbumAlerts.h"
#include "events/sticker/lobby/SEAlbumRows.h"
#include "events/sticker/lobby/SEMainAlert.h"
#include "events/sticker/lobby/StickerTag.h"
#include "events_lobby/StickerFixture.h"
#include "framework/tips/TextTips.h"
#include "framework/ui/PopupPictures.h"
#include "framework/ui/VTRawImageWebp.h"
#include "lobby/MainLayer.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/level/alerts/GameFailAlert.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb::test {
namespace {

class StickerAlbum : public StickerFixture {
  protected:
    void SetUp() override {
        StickerFixture::SetUp();
        assets.Atlases().Load(SEMainAlert::kAtlas);
        assets.Atlases().Load("Alert/Settings/Profile.png");
    }

    // A run under way at level 20 (before the merge garden's tour takes the chain) with `wins` levels won since
    // the album was last opened.
    void RunWithWins(int wins) {
        User().SetUnlockedLevelID(20);
        Sticker().ActiveNewEvent(1);
        for (int i = 0; i < wins; ++i) {
            Sticker().GenerateNewSticker();
            Sticker().OnLevelCompleted();
        }
    }

    template <class T>
    T* One() {
        auto open = Open<T>();
        return open.size() == 1 ? open[0] : nullptr;
    }
    // Taps a popup away by a tap in its middle, as a player takes a reward or closes a help page.
    void TapMiddle() {
        TapWorld({0.0f, 0.0f});
        Seconds(0.6f);
    }
};

TEST_F(StickerAlbum, NewStickersArriveInTurnThenTheirSetPaysOnceAndTheRulesShowOnce) {
    // Set 1 holds stickers 1 and 2, so two wins complete it.
    PutConfig("Configs/Game/StickerEventCfg_1.json",
              R"([{"ID":1,"Stickers":"1;2","Reward":"1:150"},{"ID":2,"Stickers":"3;4;5","Reward":"1:250"},)"
              R"({"ID":3,"Stickers":"6;7;8","Reward":"1:400"},{"ID":4,"Stickers":"9;10;11","Reward":"1:600"},)"
              R"({"ID":5,"Stickers":"12;13","Reward":"1:800"}])");
    LoadConfig();
    Restart();
    RegisterFeatureRecords(User(), Config());
    RunWithWins(2);
    const int coins = User().CoinCount();
    TestLobby& scene = Enter();
    Seconds(0.2f);  // the chain's first pass
    SkipTo<SEMainAlert>(true, 0.6f);
    SEMainAlert* album = One<SEMainAlert>();
    ASSERT_NE(album, nullptr);  // a complete set opens the album by itself
    for (int i = 0; i < 120 && !album->IsDidShow(); ++i) {
        Frames(1);  // its show; the arrivals start when it ends
    }
    SEStickerCollector* row = album->Collector(1);
    ASSERT_NE(row, nullptr);
    SESticker* first = row->Stickers()[0].Get();
    SESticker* second = row->Stickers()[1].Get();
    // The second slot of a two-sticker row stands at the far end; the third is left out.
    EXPECT_FLOAT_EQ(second->GetObject().LocalPosition2D().x, 127.0f);
    EXPECT_FALSE(row->Stickers()[2]->GetObject().ActiveSelf());
    EXPECT_EQ(second->ShownForm(), 2);  // still to arrive
    Seconds(0.1f);
    EXPECT_EQ(first->ShownForm(), 1);   // at once
    EXPECT_EQ(second->ShownForm(), 2);  // not before 0.767 s
    Seconds(0.55f);
    EXPECT_EQ(second->ShownForm(), 2);
    Seconds(0.2f);
    EXPECT_EQ(second->ShownForm(), 1);
    Seconds(0.6f);  // 1.45 s: the box waits for 1.534 s
    EXPECT_EQ(One<SERewardAlert>(), nullptr);
    Seconds(0.2f);
    SERewardAlert* reward = One<SERewardAlert>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->SetID(), 1);
    EXPECT_EQ(User().CoinCount(), coins);  // paid on the tap
    Seconds(2.0f);
    TapMiddle();
    TapMiddle();  // a second tap pays nothing more
    EXPECT_EQ(User().CoinCount(), coins + 150);
    EXPECT_EQ(Sticker().GetUnclaimedRewardID(), 0);
    EXPECT_EQ(album->ProgressText(), "2/13");
    // The set's copies went into its box: both stickers still read as found, and the box's veil shows the tick
    // of a set that has paid, where a set that never did keeps its padlock.
    EXPECT_EQ(first->ShownForm(), 0);
    EXPECT_EQ(second->ShownForm(), 0);
    EXPECT_EQ(row->Box()->VeilSprite(), SEBox::kClaimedVeil);
    EXPECT_EQ(album->Collector(2)->Box()->VeilSprite(), SEBox::kLockedVeil);
    // Then the rules, once.
    Seconds(0.5f);
    EXPECT_NE(One<SEHelpAlert>(), nullptr);
    EXPECT_TRUE(Sticker().HasShowedHelpAlert());
    Seconds(1.5f);
    TapMiddle();
    EXPECT_EQ(One<SEHelpAlert>(), nullptr);
    EXPECT_TRUE(album->IsEnabled());
    // Built again, the album remembers which sets have paid.
    SEMainAlert* again = SEMainAlert::Create(scene.GetWorld(), &Sticker());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Collector(1)->Box()->VeilSprite(), SEBox::kClaimedVeil);
    EXPECT_EQ(again->Collector(2)->Box()->VeilSprite(), SEBox::kLockedVeil);
}

TEST_F(StickerAlbum, ACompleteSetWithoutARowIsPaidAndThePassGoesOn) {
    // Set 6 holds sticker 1 alone and has no row in the album: the first win completes it.
    PutConfig("Configs/Game/StickerEventCfg_1.json",
              R"([{"ID":6,"Stickers":"1","Reward":"1:70"},{"ID":1,"Stickers":"1;2","Reward":"1:150"},)"
              R"({"ID":2,"Stickers":"3;4;5","Reward":"1:250"},{"ID":3,"Stickers":"6;7;8","Reward":"1:400"},)"
              R"({"ID":4,"Stickers":"9;10;11","Reward":"1:600"},{"ID":5,"Stickers":"12;13","Reward":"1:800"}])");
    LoadConfig();
    Restart();
    RegisterFeatureRecords(User(), Config());
    RunWithWins(1);
    const int coins = User().CoinCount();
    Enter();
    Seconds(0.2f);
    SkipTo<SEMainAlert>(true, 0.6f);
    SEMainAlert* album = One<SEMainAlert>();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->Collector(6), nullptr);
    Seconds(3.0f);
    EXPECT_EQ(One<SERewardAlert>(), nullptr);
    EXPECT_EQ(User().CoinCount(), coins + 70);
    EXPECT_EQ(Sticker().GetUnclaimedRewardID(), 0);
    // The rest of the pass still runs: the rules show, and the album answers taps.
    EXPECT_NE(One<SEHelpAlert>(), nullptr);
    Seconds(1.5f);
    TapMiddle();
    EXPECT_TRUE(album->IsEnabled());
}

TEST_F(StickerAlbum, ATapOnAStickerNotFoundYetSaysHowToFindIt) {
    RunWithWins(1);
    TestLobby& scene = Enter();
    SEMainAlert* album = SEMainAlert::Create(scene.GetWorld(), &Sticker());
    ASSERT_NE(album, nullptr);
    for (int i = 0; i < 120 && !album->IsDidShow(); ++i) {
        Frames(1);
    }
    album->StickerAction(false);
    Frames(2);
    std::vector<TextTip*> tips = Open<TextTip>();
    ASSERT_EQ(tips.size(), 1u);
    ASSERT_NE(tips[0]->TipLabel(), nullptr);
    EXPECT_EQ(tips[0]->TipLabel()->TextValue(), "Win levels to find this sticker!");
}

// The album opens from its button without reading a picture: the button holds each sticker in the form the
// album opens with, the one arriving as it opens in its form in hand, and the template's pictures.
TEST_F(StickerAlbum, TheButtonHoldsEveryPictureTheAlbumOpensWith) {
    RunWithWins(1);  // one sticker won since the album was last open
    TestLobby& scene = Enter();
    VTButton* button = scene.GetMainLayer()->FeatureButton(MainButtonTag::StickerEvent);
    ASSERT_NE(button, nullptr);
    const auto* held = button->GetObject().Get<PopupPictures>();
    ASSERT_NE(held, nullptr);
    SEMainAlert* album = SEMainAlert::Create(scene.GetWorld(), &Sticker());
    ASSERT_NE(album, nullptr);
    std::vector<VTRawImageWebp*> pictures;
    album->GetObject().GetAllInChildren(pictures);
    std::set<std::string> stickers;
    for (const VTRawImageWebp* picture : pictures) {
        const std::string& address = picture->WebpAssetKey();
        if (!address.empty()) {
            EXPECT_TRUE(held->Holds(address)) << address;
        }
        if (address.find("StickerSeries1/") != std::string::npos) {
            stickers.insert(address);
        }
    }
    EXPECT_EQ(stickers.size(), 13u);
    ASSERT_EQ(Sticker().TempStickers().size(), 1u);
    const int arriving = Sticker().TempStickers().begin()->first;
    EXPECT_TRUE(stickers.contains(SESticker::PictureAddress(arriving, 2)));  // not found until it arrives
    EXPECT_TRUE(held->Holds(SESticker::PictureAddress(arriving, 1)));
}

// A recipe row reads as its language does: "a + b + c = box" from the left, and in Arabic from the right, the
// first sticker at the right end and the box at the left, for a set of three as for a set of two; the column of
// the first sets stands where reading starts.
TEST_F(StickerAlbum, InArabicARecipeRowReadsFromTheRight) {
    RunWithWins(0);
    TestLobby& scene = Enter();
    const auto x = [](const Object* part) { return part ? part->LocalPosition2D().x : -9999.0f; };
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const float along = language == VTLanguageType::Arabic ? -1.0f : 1.0f;
        SEMainAlert* album = SEMainAlert::Create(scene.GetWorld(), &Sticker());
        ASSERT_NE(album, nullptr);
        struct Row {
            int set;
            std::vector<float> stickers;  // as English reads them
            float plus1;
        };
        for (const Row& row : {Row{1, {-371.0f, -122.0f, 127.0f}, -240.0f}, Row{4, {-371.0f, 127.0f}, -115.0f}}) {
            SEStickerCollector* collector = album->Collector(row.set);
            ASSERT_NE(collector, nullptr);
            const char* name = along < 0 ? "Ar" : "En";
            for (std::size_t i = 0; i < row.stickers.size(); ++i) {
                EXPECT_FLOAT_EQ(x(&collector->Stickers()[i]->GetObject()), along * row.stickers[i])
                    << name << " set " << row.set << " sticker " << i;
            }
            EXPECT_FLOAT_EQ(x(collector->Plus(1)), along * row.plus1) << name << " set " << row.set;
            EXPECT_FLOAT_EQ(x(collector->GetObject().Find("Equal")), along * 245.0f) << name << " set " << row.set;
            EXPECT_FLOAT_EQ(x(&collector->Box()->GetObject()), along * 355.0f) << name << " set " << row.set;
        }
        EXPECT_FLOAT_EQ(album->Collector(1)->GetObject().AnchoredPosition().x, along * -450.0f);
        EXPECT_FLOAT_EQ(album->Collector(4)->GetObject().AnchoredPosition().x, along * 420.0f);
        // Laid out again (the album is built once a visit), a row keeps its reading side.
        album->Collector(1)->Init(&Sticker());
        EXPECT_FLOAT_EQ(x(&album->Collector(1)->Box()->GetObject()), along * 355.0f);
        album->GetObject().DestroyNow();
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

TEST_F(StickerAlbum, TheWholeAlbumUnlocksTheAvatarAndFrameOnce) {
    RunWithWins(0);
    // Every sticker won and every set spent: only the grand reward waits.
    for (int id = 1; id <= 13; ++id) {
        Sticker().GenerateNewSticker();
        Sticker().OnLevelCompleted();
        while (const int set = Sticker().GetUnclaimedRewardID()) {
            Sticker().OnCollectReward(set);
        }
        if (Sticker().HasUnlockedAllSticker()) {
            break;
        }
    }
    for (int i = 0; i < 200 && !Sticker().HasUnlockedAllSticker(); ++i) {
        Sticker().GenerateNewSticker();
        Sticker().OnLevelCompleted();
        while (const int set = Sticker().GetUnclaimedRewardID()) {
            Sticker().OnCollectReward(set);
        }
    }
    ASSERT_TRUE(Sticker().HasUnlockedAvatar());
    Enter();
    Seconds(0.2f);
    SkipTo<SEMainAlert>(true, 0.6f);
    ASSERT_NE(One<SEMainAlert>(), nullptr);
    Seconds(30.0f);  // every arrival
    SEGrandRewardAlert* grand = One<SEGrandRewardAlert>();
    ASSERT_NE(grand, nullptr);
    Seconds(2.5f);
    TapMiddle();
    EXPECT_TRUE(User().ProfileData()->IsUnlockAvatar(AvatarID::Sticker1));
    EXPECT_TRUE(User().ProfileData()->IsUnlockFrame(FrameID::Sticker1));
    EXPECT_FALSE(Sticker().HasUnlockedAvatar());
    Seconds(1.0f);
    EXPECT_EQ(One<SEGrandRewardAlert>(), nullptr);
}

TEST_F(StickerAlbum, TheTagTurnsOverANewStickerAndShowsTheSameOneWithoutAFlipAfterALoss) {
    RunWithWins(0);
    assets.Atlases().Load(LevelAlert::kBoosterAtlas);
    assets.Atlases().Load(LevelAlert::kLevelTagAtlas);
    auto game = LevelLauncher::MakeGameData(User().CurrentLevelID());
    ASSERT_NE(game, nullptr);
    LevelEntryAlert* start = LevelEntryAlert::Create(game);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->StickerJustDrawn());
    EXPECT_EQ(game->StickerID, 1);
    std::vector<StickerTag*> tags;
    start->GetObject().GetAllInChildren<StickerTag>(tags, true);
    ASSERT_EQ(tags.size(), 1u);
    StickerTag* tag = tags[0];
    start->ShowInNode(w.world.Find("UICanvas/GameAlert")->Get<VTNode>());
    Frames(2);
    EXPECT_TRUE(tag->IsQuestionMarkShown());
    EXPECT_FALSE(tag->IsButtonEnabled());
    Seconds(1.0f);  // the slide-in and the spin
    EXPECT_TRUE(tag->IsQuestionMarkShown() || tag->IsStickerShown());
    Seconds(1.0f);
    EXPECT_TRUE(tag->IsStickerShown());
    EXPECT_TRUE(tag->IsButtonEnabled());

    // The same level again after a loss: the same sticker, face up from the start.
    auto again = LevelLauncher::MakeGameData(User().CurrentLevelID());
    LevelEntryAlert* retry = LevelEntryAlert::Create(again);
    ASSERT_NE(retry, nullptr);
    EXPECT_FALSE(retry->StickerJustDrawn());
    EXPECT_EQ(again->StickerID, 1);
}

// The card keeps clear of what stands beside it: on a hard level's start popup of the multiplier tag over the
// sheet's edge, and on the success popup of the coins and the merge energy at the top right. The fail popup,
// which sends the player straight back into the level, shows no card.
TEST_F(StickerAlbum, TheTagKeepsClearOfTheMultiplierAndTheCountersAndTheFailPopupShowsNone) {
    RunWithWins(0);
    User().MergeData()->SetIsUnlocked(true);  // the success popup counts the merge garden's energy too
    assets.Atlases().Load(LevelAlert::kBoosterAtlas);
    assets.Atlases().Load(LevelAlert::kLevelTagAtlas);
    auto tagOf = [](VTAlertBase& popup) {
        std::vector<StickerTag*> tags;
        popup.GetObject().GetAllInChildren<StickerTag>(tags, true);
        return tags.size() == 1 ? tags[0] : nullptr;
    };
    VTNode* alerts = w.world.Find("UICanvas/GameAlert")->Get<VTNode>();

    auto game = LevelLauncher::MakeGameData(User().CurrentLevelID());
    ASSERT_NE(game, nullptr);
    game->Level->LevelDifficulty = LevelDifficulty::Hard;  // a hard level doubles the collect event's items
    game->CollectionType = 1;
    LevelEntryAlert* start = LevelEntryAlert::Create(game);
    ASSERT_NE(start, nullptr);
    StickerTag* tag = tagOf(*start);
    ASSERT_NE(tag, nullptr);
    start->ShowInNode(alerts);
    Seconds(2.0f);
    Object* multiplier = start->GetObject().Find("Container/LevelTag");
    ASSERT_TRUE(multiplier && multiplier->ActiveInHierarchy());
    EXPECT_GT(ScreenBox(tag->GetObject()).min.x, ScreenBox(*multiplier).max.x);
    start->Dismiss();
    Seconds(1.0f);

    auto* success = GameSuccessAlert::Create(game, {}, false);
    ASSERT_NE(success, nullptr);
    StickerTag* won = tagOf(*success);
    ASSERT_NE(won, nullptr);
    success->ShowInNode(alerts);
    Seconds(2.0f);
    const Rect card = ScreenBox(won->GetObject());
    for (const char* counter : {"TopUI/CoinPanel", "TopUI/EnergyPanel"}) {
        Object* panel = success->GetObject().Find(counter);
        ASSERT_TRUE(panel && panel->ActiveInHierarchy()) << counter;
        const Rect box = ScreenBox(*panel);
        const bool apart =
            card.max.y < box.min.y || card.min.y > box.max.y || card.max.x < box.min.x || card.min.x > box.max.x;
        EXPECT_TRUE(apart) << counter;
    }
    success->Dismiss();
    Seconds(1.0f);

    auto retry = LevelLauncher::MakeGameData(User().CurrentLevelID());
    retry->StickerID = game->StickerID;  // a fresh attempt at the same sticker, as the level scene makes it
    auto* fail = GameFailAlert::Create(retry, false);
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(tagOf(*fail), nullptr);
}

}  // namespace
}  // namespace lb::test
