/*
 * Checks the saved records and the reward and tuning classes against exact values and exact JSON
 * text. Text encodes a record and Read decodes one, so together they pin member names, member
 * order and which defaults are left out. Tests that need stored data build on SaveFixture and call
 * DataManager::Start; a second Start within one test plays the part of a restart and must find
 * what the first session saved. Tests that draw at random fix the seed with ScopedRandom, so their
 * bounds are checked against a repeatable sequence.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "data/DataManager.h"
#include "data/app/AppData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/config/GameCfg.h"
#include "data/user/ABTestData.h"
#include "data/user/PayData.h"
#include "data/user/ProfileData.h"
#include "data/user/UserData.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "framework/rewards/Reward.h"
#include "savedata/SaveFixture.h"
#include "support/FrameworkFakes.h"

namespace lb {
namespace {

// Tests compare this string as a whole, so a change in member order fails them just as a change in
// a value does.
std::string Text(const IVTCoding& record) {
    return WriteCodedJson(*VTEncoder::GetEncodeDictionary(&record)).value();
}

template <typename T>
std::shared_ptr<T> Read(std::string_view json) {
    // The parsed tree is freed on return, so InitWithCoder has to take everything the record needs
    // while it runs.
    JsonDataPtr root;
    EXPECT_TRUE(JsonData::Parse(json, root)) << json;
    auto record = std::make_shared<T>();
    record->InitWithCoder(VTDecoder(root.get()));
    return record;
}

// ---- rewards ----

TEST(Reward, ReadsAndWritesTheTextForm) {
    struct Case {
        const char* text;
        RewardType type;
        int32_t count;
    };
    // The two fields are read independently: "x:5" has no valid type but keeps its count of 5, and
    // "1" has a type with a count of 0. Spaces around the fields and a third field are ignored.
    const Case cases[] = {
        {"31:2", RewardType::Booster_1, 2}, {"1", RewardType::Coins, 0},         {"x:5", RewardType::None, 5},
        {"", RewardType::None, 0},          {"1:150:9", RewardType::Coins, 150}, {" 51 : 3 ", RewardType::Tulip, 3},
    };
    for (const auto& c : cases) {
        Reward reward(c.text);
        EXPECT_EQ(reward.Type(), c.type) << c.text;
        EXPECT_EQ(reward.Count(), c.count) << c.text;
    }
    EXPECT_EQ(Reward(RewardType::Coins, 150).GetRewardCfg(), "1:150");
    EXPECT_EQ(Reward(Reward(RewardType::Coins, 150).GetRewardCfg()).Count(), 150);
    // The empty piece between the two semicolons is skipped, so four pieces give three rewards.
    auto list = Reward::ParseList("1:100;34:1;;50:2");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2]->Type(), RewardType::Star);
    // INT32_MAX - 1 plus 5 would overflow, so AddCount stops at INT32_MAX.
    Reward big(RewardType::Coins, INT32_MAX - 1);
    big.AddCount(5);
    EXPECT_EQ(big.Count(), INT32_MAX);
}

TEST(Reward, DebugTexts) {
    EXPECT_EQ(Reward::GetRewardInfo(RewardType::UnlimitedLives, 30), "无限生命x30分钟");
    // Ninety minutes print as one hour, because the remaining half hour is dropped.
    EXPECT_EQ(Reward::GetRewardInfo(RewardType::UnlimitedLives, 90), "无限生命x1小时");
    EXPECT_EQ(Reward::GetRewardInfo(RewardType::Coins, 100), "金币x100");
    // Tulip is a usable type but has no display name here, so it shares the "unknown reward" text
    // with the raw value 7.
    EXPECT_EQ(Reward::GetRewardName(RewardType::Tulip), "未知奖励");
    EXPECT_EQ(Reward::GetRewardName(static_cast<RewardType>(7)), "未知奖励");
}

TEST(Reward, GeneratedBoostersAvoidTypesAlreadyGiven) {
    test::ScopedRandom random(7);
    std::set<RewardType> pre = {RewardType::Booster_1, RewardType::Booster_2, RewardType::Booster_3};
    int distinct = 0;
    for (int run = 0; run < 20; ++run) {
        // One entry of count 3 expands into three single boosters, which with Booster_1 makes four
        // results. Only three pre-booster types exist in the set, so the first two draws can
        // complete it and the last one has to repeat a type.
        std::vector<RewardPtr> input = {std::make_shared<Reward>(RewardType::RandomPreBooster, 3),
                                        std::make_shared<Reward>(RewardType::Booster_1, 1)};
        auto result = Reward::GenerateRewards(input);
        EXPECT_EQ(input[0]->Type(), RewardType::Booster_1);  // the input is sorted in place
        ASSERT_EQ(result.size(), 4u);
        EXPECT_EQ(result[0]->Type(), RewardType::Booster_1);
        // The pointers must differ: the result holds new rewards and does not share the caller's
        // objects.
        EXPECT_NE(result[0], input[0]);
        std::set<RewardType> firstThree = {result[0]->Type(), result[1]->Type(), result[2]->Type()};
        distinct += firstThree == pre ? 1 : 0;  // each draw is redrawn up to 10 times, so nearly always
        EXPECT_TRUE(pre.contains(result[3]->Type()));
        EXPECT_EQ(result[3]->Count(), 1);
    }
    // Redraws are limited, so a run may still end with a repeat among its first three; 17 of 20
    // leaves room for that.
    EXPECT_GE(distinct, 17);
    // A random booster with a count of 0 expands to nothing and does not stay behind as an empty
    // reward.
    std::vector<RewardPtr> none = {std::make_shared<Reward>(RewardType::RandomGameBooster, 0)};
    EXPECT_TRUE(Reward::GenerateRewards(none).empty());
}

// ---- global tuning ----

TEST(GameCfg, ReadsItsMembersAndKeepsDefaults) {
    JsonDataPtr root;
    // Two settings appear under two names each with different values. MysteriousGiftUnlockLevel
    // (40) wins over MysterGiftUnlockLevel (5), and StickerEventLevel (15) wins over
    // StickerEventUnlockLevel (9). The string "25" and the double 2.0 are both read as integers.
    ASSERT_TRUE(JsonData::Parse(R"({"LevelCoinsHard":"25","MysterGiftUnlockLevel":5,"MysteriousGiftUnlockLevel":40,)"
                                R"("StickerEventUnlockLevel":9,"StickerEventLevel":15,"EffectCoinsRowCol":2.0})",
                                root));
    GameCfg cfg(root.get());
    EXPECT_EQ(cfg.LevelCoinsHard, 25);
    EXPECT_EQ(cfg.MysterGiftUnlockLevel, 40);
    EXPECT_EQ(cfg.StickerEventUnlockLevel, 15);
    // None of the next three members is in the document, so these are the built-in defaults.
    EXPECT_EQ(cfg.RateMaxNum, 0);
    EXPECT_EQ(cfg.RateIntervalTime, 172800);
    EXPECT_TRUE(cfg.InAppReviewEnabled);
    EXPECT_EQ(cfg.GetLevelBonusCoins(1), 25);
    EXPECT_EQ(cfg.GetLevelBonusCoins(3), 0);
    EXPECT_EQ(cfg.GetEffectBonusCoins(2), 2);
    EXPECT_EQ(cfg.GetEffectBonusCoins(3), 2);
    EXPECT_EQ(cfg.GetEffectBonusCoins(0), 0);
}

TEST(GameCfg, TulipsOfAWonLevel) {
    // With a true first argument the result is the third argument times 2 up to 100 and times 4
    // above it: 2 * 2 = 4 at 100, 2 * 4 = 8 at 101, 5 * 4 = 20 at 150. With false, the case shown
    // gives a flat 1.
    EXPECT_EQ(GameCfg::GetLevelTulips(true, 100, 2), 4);
    EXPECT_EQ(GameCfg::GetLevelTulips(true, 101, 2), 8);
    EXPECT_EQ(GameCfg::GetLevelTulips(true, 150, 5), 20);
    EXPECT_EQ(GameCfg::GetLevelTulips(false, 150, 5), 1);
    EXPECT_EQ(GameCfg::GetLevelTulips(true, 0, 1), 2);
}

// ---- profile ----

class Profile : public test::SaveFixture {};

TEST_F(Profile, FreshProfileWritesAvatarAndFrameOnly) {
    // The empty name and the empty unlock and reminder lists are left out; avatar and frame are
    // written even at their defaults.
    EXPECT_EQ(Text(ProfileData{}), R"({"2":3,"3":5})");
}

TEST_F(Profile, NamesAreEscapedAndReadBack) {
    ProfileData profile;
    profile.Name = "Ann Lee#1 \xC3\xA9";
    profile.UnlockedAvatars = {AvatarID::Christmas, AvatarID::Sticker1};
    // Identifiers are joined with '#'. In the name a space becomes '+', '#' becomes %23, and the
    // two UTF-8 bytes of the accented letter become lower-case hex escapes.
    EXPECT_EQ(Text(profile), R"({"2":3,"3":5,"5":"1001#1003","4":"Ann+Lee%231+%c3%a9"})");
    auto back = Read<ProfileData>(Text(profile));
    EXPECT_EQ(back->Name, profile.Name);
    EXPECT_EQ(back->UnlockedAvatars, profile.UnlockedAvatars);

    // An older save keeps the name unescaped under "1". It is still read, but the next write puts
    // it under "4" in escaped form. The gap between the two '#' signs becomes None and is written
    // back as 0, so the list keeps its length.
    auto old = Read<ProfileData>(R"({"1":"Old Name","7":"1001##1003"})");
    EXPECT_EQ(old->Name, "Old Name");
    EXPECT_EQ(old->RemindAvatars, (std::vector<AvatarID>{AvatarID::Christmas, AvatarID::None, AvatarID::Sticker1}));
    EXPECT_EQ(Text(*old), R"({"2":3,"3":5,"7":"1001#0#1003","4":"Old+Name"})");
    // When both forms are present, "4" wins.
    EXPECT_EQ(Read<ProfileData>(R"({"1":"a","4":"b"})")->Name, "b");
}

TEST_F(Profile, UnlocksRemindersAndEvents) {
    auto manager = DataManager::Start();
    std::vector<std::string> events;
    manager->SetEventPoster([&](std::string_view name, std::optional<int>) { events.emplace_back(name); });
    ProfileData profile;
    // Unlocking twice must add only one entry to each list, or the player would be reminded again
    // about the same avatar.
    profile.UnlockAvatar(AvatarID::Sticker1);
    profile.UnlockAvatar(AvatarID::Sticker1);
    EXPECT_EQ(profile.UnlockedAvatars.size(), 1u);
    EXPECT_EQ(profile.RemindAvatars.size(), 1u);
    EXPECT_TRUE(profile.ShowProfileRemind());
    // Reminding clears the reminder only; the avatar stays unlocked.
    profile.DidRemindAvatar(AvatarID::Sticker1);
    EXPECT_TRUE(profile.IsUnlockAvatar(AvatarID::Sticker1));
    EXPECT_FALSE(profile.ShowProfileRemind());
    // Role_7 was not added to the list and still counts as unlocked, unlike Christmas.
    EXPECT_TRUE(profile.IsUnlockAvatar(AvatarID::Role_7));
    EXPECT_FALSE(profile.IsUnlockAvatar(AvatarID::Christmas));
    EXPECT_FALSE(profile.IsUnlockFrame(FrameID::Halloween));

    // An empty name is refused without an event; the unlocks above posted none either.
    profile.ChangeName("");
    EXPECT_TRUE(events.empty());
    // None does not overwrite the current avatar, yet the update event is still posted once.
    profile.ChangeProfile(AvatarID::None, FrameID::None);
    EXPECT_EQ(profile.AvatarID, AvatarID::Role_3);
    EXPECT_EQ(events, std::vector<std::string>{"CustomEvent_UpdatedProfile"});
}

TEST(ProfileRandom, OpponentsMostlyGetFreeAvatars) {
    test::ScopedRandom random(3);
    int special = 0;
    for (int i = 0; i < 2000; ++i) {
        AvatarID avatar = ProfileData::GetRandomAvatarID();
        special += static_cast<int>(avatar) > 1000 ? 1 : 0;
        EXPECT_NE(avatar, AvatarID::None);
        EXPECT_NE(ProfileData::GetRandomFrameID(), FrameID::None);
    }
    // The bounds allow 2% to 8.5% of the 2000 draws to have an identifier above 1000.
    EXPECT_GT(special, 40);
    EXPECT_LT(special, 170);
}

// ---- application record ----

class AppRecords : public test::SaveFixture {};

TEST_F(AppRecords, WritesTheApplicationRecord) {
    AppData app;
    app.AppInfo()->UpdateVersion("1.30.2");
    app.AppInfo()->SetIsAcceptPrivacy(true);
    app.AppSettings()->SetIsBackgroundSoundOn(false);
    // Only settings that were changed appear, but the purchase record "c" is written even when
    // empty.
    EXPECT_EQ(Text(app), R"({"a":{"a":"1.30.2","1":true},"b":{"a":false},"c":{}})");

    AppSettings settings;
    settings.SetIsBackgroundSoundOn(false);
    settings.SetIsHintOn(false);
    settings.SetLanguageSetting(static_cast<VTLanguageType>(4));
    EXPECT_EQ(Text(settings), R"({"a":false,"d":4,"e":false})");
    // Members missing from the text keep their defaults: effect sound stays on and the language is
    // None.
    auto back = Read<AppSettings>(R"({"a":false,"e":false})");
    EXPECT_FALSE(back->IsBackgroundSoundOn());
    EXPECT_TRUE(back->IsEffectSoundOn());
    EXPECT_FALSE(back->IsHintOn());
    EXPECT_EQ(back->LanguageSetting(), VTLanguageType::None);
    EXPECT_TRUE(back->IsCoderNeed());  // written again at the next save
}

TEST_F(AppRecords, VersionChangesAndTheUpdateReward) {
    struct Case {
        const char* stored;
        const char* installed;
        bool changed;
        bool reward;
    };
    // The reward follows a rise in the first or second number: 1.17.3 to 1.18.0 and 1.31.0 to
    // 2.0.0 earn it, 1.18.0 to 1.18.2 does not. An empty stored version means a first start, which
    // counts neither as a change nor as a reason for a reward.
    const Case cases[] = {
        {"", "1.30.0", false, false},     {"1.17.3", "1.18.0", true, true},  {"1.18.0", "1.18.2", true, false},
        {"1.30.0", "1.31.0", true, true}, {"1.31.0", "1.31.1", true, false}, {"1.31.0", "1.31.0", false, false},
        {"1.31.0", "2.0.0", true, true},
    };
    for (const auto& c : cases) {
        AppInfo info;
        if (*c.stored) {
            info.UpdateVersion(c.stored);
        }
        // The first UpdateVersion may have marked the record for saving. Clearing the mark makes
        // the check below depend on the second call alone.
        info.SetIsCoderNeed(false);
        EXPECT_EQ(info.UpdateVersion(c.installed), c.changed) << c.stored << " -> " << c.installed;
        EXPECT_EQ(info.CanClaimUpdateReward(), c.reward) << c.stored << " -> " << c.installed;
        EXPECT_EQ(info.LocalAppVersionStr(), c.installed);
        // A first start returns false from UpdateVersion but must still be saved, or the version
        // would be unknown again next time.
        EXPECT_EQ(info.IsCoderNeed(), c.changed || !*c.stored);
    }
    AppInfo info;
    // Setting false does not bring ads back: IsAdRemoved still answers true.
    info.SetIsAdRemoved(false);
    EXPECT_TRUE(info.IsAdRemoved());
}

TEST_F(AppRecords, ConsentPopupsAndRating) {
    auto manager = DataManager::Start();
    bool rejected = true;
    AppQueries queries;
    // The lambda holds a reference, and rejected stays true throughout, so the answers below
    // change only with the clock and the popup count.
    queries.isConsentRejectedAndReadyAgain = [&] { return rejected; };
    manager->SetQueries(queries);
    AppInfo info;
    info.DidUMPConsentObtain();
    // The popup is still held back after 23 hours and allowed after 25.
    Clock().Advance(23 * 3600);
    EXPECT_FALSE(info.ShouldAutoPopupUMPConsent());
    Clock().Advance(2 * 3600);
    EXPECT_TRUE(info.ShouldAutoPopupUMPConsent());
    // Four popups, each followed by four days, end the automatic popups although consent is still
    // reported as rejected.
    for (int i = 0; i < 4; ++i) {
        info.AddAutoPopupUMPConsentTimes();
        Clock().Advance(4 * 86400);
    }
    EXPECT_FALSE(info.ShouldAutoPopupUMPConsent());
    EXPECT_FALSE(info.IsInAppRateEnable());  // no configuration: at most 0 prompts
}

TEST_F(AppRecords, PurchasesMergeTheOldFormAndRefuseEmptyIdentifiers) {
    // The older form "a" maps identifiers to transactions and the newer "1" is a list. T2 is in
    // both and the list entry wins, with id 13 and quantity 2. The entry without an identifier is
    // dropped, which leaves three, and they are written back under "1" alone.
    auto purchase = Read<AppPurchase>(R"({"a":{"T1":{"a":11,"b":"T1"},"T2":{"a":12,"b":"T2","c":1}},)"
                                      R"("1":[{"a":13,"b":"T2","c":2},{"a":14,"b":"T3"},{"a":15}]})");
    ASSERT_EQ(purchase->PurchasedTransactions().size(), 3u);
    EXPECT_EQ(purchase->PurchasedTransactions().at("T2")->Quantity, 2);
    EXPECT_EQ(Text(*purchase), R"({"1":[{"b":"T1","a":11},{"b":"T2","a":13,"c":2},{"b":"T3","a":14}]})");
    EXPECT_TRUE(purchase->IsAlreadyRewarded("T3"));
    EXPECT_FALSE(purchase->IsAlreadyRewarded("T4"));
    // An empty identifier counts as already rewarded, so a purchase without one is not paid out.
    EXPECT_TRUE(purchase->IsAlreadyRewarded(""));
    // With the mark cleared first, it staying clear shows that the empty identifier was ignored
    // and gave nothing to save.
    purchase->SetIsCoderNeed(false);
    purchase->AddPurchased(std::make_shared<IAPTransaction>(11, ""));
    EXPECT_FALSE(purchase->IsCoderNeed());
}

TEST_F(AppRecords, PendingPaidRewardsSurviveARestartAndArePaidOnce) {
    {
        // Leaving the block destroys this manager, so the next Start can only get the pending
        // purchases from saved data. The shared purchase record is fetched anew after each Start
        // for the same reason.
        auto manager = DataManager::Start();
        auto purchase = DataManager::SharedAppPurchase();
        purchase->AddPendingTransaction(std::make_shared<IAPTransaction>(42, "piggy"));
        purchase->AddPendingTransaction(std::make_shared<IAPTransaction>(71, "flash"));
        purchase->AddPendingTransaction(std::make_shared<IAPTransaction>(53, "gift"));
        // Three transactions were added, but each list holds one, so not every purchase is kept
        // pending.
        EXPECT_EQ(purchase->PendingTransactions().size(), 1u);
        EXPECT_EQ(purchase->PendingMergeTransactions().size(), 1u);
    }
    {
        auto manager = DataManager::Start();  // the game ended before the popup paid them
        auto purchase = DataManager::SharedAppPurchase();
        ASSERT_EQ(purchase->PendingTransactions().size(), 1u);
        EXPECT_EQ(purchase->PendingTransactions()[0]->TransactionID, "piggy");
        purchase->DidClaimPiggyBankReward();
        purchase->DidClaimEnergyChooseOne(71);  // not an energy offer
        purchase->DidClaimFlashSale1();
    }
    // A third start shows that the claims themselves were saved; otherwise the rewards would come
    // back and be paid twice.
    auto manager = DataManager::Start();
    EXPECT_TRUE(DataManager::SharedAppPurchase()->PendingTransactions().empty());
    EXPECT_TRUE(DataManager::SharedAppPurchase()->PendingMergeTransactions().empty());
}

// ---- pay and A/B test ----

TEST(PayData, FeaturedPackagesFollowTheLargestPurchase) {
    std::map<int32_t, float> prices = {{11, 0.99f}, {12, 1.99f}, {13, 4.99f}, {14, 9.99f}, {15, 19.99f}, {16, 49.99f}};
    // The lookup refers to the map above, so erasing a price later changes what it returns.
    PayData::PriceLookup lookup = [&](int32_t id) -> std::optional<float> {
        auto found = prices.find(id);
        return found == prices.end() ? std::nullopt : std::optional<float>(found->second);
    };
    PayData pay;
    EXPECT_FALSE(pay.IsPaid());
    EXPECT_EQ(pay.GetStorePackFeatured(lookup), (std::array<int32_t, 2>{11, 12}));
    // Quantity counts towards the amount: 2 * 4.99 = 9.98. The smaller purchase that follows must
    // not lower this maximum.
    IAPTransaction two(13, "t", 2);
    pay.CompleteTransaction(&two, lookup);
    EXPECT_FLOAT_EQ(pay.MaxPaidUSD(), 9.98f);
    IAPTransaction small(12, "u", 1);
    pay.CompleteTransaction(&small, lookup);
    EXPECT_FLOAT_EQ(pay.MaxPaidUSD(), 9.98f);
    EXPECT_EQ(pay.GetStorePackFeatured(lookup), (std::array<int32_t, 2>{14, 15}));
    // A package priced exactly at the largest payment is not featured: 4.99 leads to 14 and 15,
    // the next two above it.
    IAPTransaction exact(13, "v", 1);
    PayData atPackage3;
    atPackage3.CompleteTransaction(&exact, lookup);
    EXPECT_EQ(atPackage3.GetStorePackFeatured(lookup), (std::array<int32_t, 2>{14, 15}));
    // A package without a price is passed over, so the pair moves on to 15 and 16.
    prices.erase(14);
    EXPECT_EQ(atPackage3.GetStorePackFeatured(lookup), (std::array<int32_t, 2>{15, 16}));
    // 3 * 49.99 is above every price, so the last two packages are featured instead of an empty
    // pair.
    IAPTransaction most(16, "w", 3);
    pay.CompleteTransaction(&most, lookup);
    EXPECT_EQ(pay.GetStorePackFeatured(lookup), (std::array<int32_t, 2>{15, 16}));
}

TEST(PayData, HoldsTheOfferRecords) {
    PayData pay;
    const std::string offer = Text(*pay.SpecialOfferData());
    const std::string piggy = Text(*pay.PiggyBankData());
    EXPECT_EQ(Text(pay), R"({"a":0,"b":)" + offer + R"(,"c":)" + piggy + "}");
    IAPTransaction bought(42, "p", 1);
    // CompleteTransaction also accepts an empty lookup.
    pay.CompleteTransaction(&bought, nullptr);
    auto back = Read<PayData>(Text(pay));
    EXPECT_EQ(Text(*back), Text(pay));
    // A save holding only "a" gets fresh offer records, written the same as those of a new
    // PayData.
    EXPECT_EQ(Text(*Read<PayData>(R"({"a":1.5})")), R"({"a":1.5,"b":)" + offer + R"(,"c":)" + piggy + "}");
}

class ABTest : public test::SaveFixture {};

TEST_F(ABTest, LevelPlanIsDrawnOnceAndSaved) {
    test::ScopedRandom random(11);
    auto manager = DataManager::Start();
    ABTestData& ab = *DataManager::CurrentUser()->ABTestData();
    // Before the first read there is no plan and nothing to save. GetABLevel draws one and stores
    // it under "2", and later calls return the stored plan instead of drawing again.
    EXPECT_FALSE(ab.NeedEncode());
    EXPECT_EQ(Text(ab), "{}");
    ABTestLevel plan = ab.GetABLevel();
    EXPECT_TRUE(plan == ABTestLevel::LevelA_Default || plan == ABTestLevel::LevelB_New);
    EXPECT_EQ(Text(ab), R"({"2":)" + std::to_string(static_cast<int>(plan)) + "}");
    EXPECT_EQ(ab.GetABLevel(), plan);
    // The new manager loads the user again, so the plan is read through DataManager and not
    // through the earlier reference.
    auto again = DataManager::Start();
    EXPECT_EQ(DataManager::CurrentUser()->ABTestData()->GetABLevel(), plan);

    ABTestData none;
    // None that was set explicitly is written as 0 and returned as it is, while a plan that was
    // never set leads to a draw.
    none.ResetABTestLevel(ABTestLevel::None);
    EXPECT_EQ(Text(none), R"({"2":0})");
    EXPECT_EQ(none.GetABLevel(), ABTestLevel::None);
}

}  // namespace
}  // namespace lb
