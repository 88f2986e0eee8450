/*
 * Covers the promotion of other games: reading the item list, choosing between opening an app and
 * showing its store page, and the schedule by which a popup shows itself. The schedule depends on
 * the context passed in, the saved showings and the fixture's clock, so the test moves one of them
 * at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/archive/FileConfig.h"
#include "framework/random/VTRandom.h"
#include "savedata/SaveFixture.h"
#include "services/promotion/PromoteManager.h"

namespace lb {
namespace {

using Promote = test::SaveFixture;

// Two of the four rows are dropped, one for its image and one for its app identifier. The image
// name becomes part of a file path, so it has to be a plain name.
TEST(PromoteManager, ReadsItemsAndKeepsOnlyPlainNames) {
    PromoteManager manager(std::string(R"([
        {"AppID": "a.one", "UrlScheme": "one", "Image": "plumbook"},
        {"AppID": "a.two", "UrlScheme": "two", "Image": "../../secret"},
        {"AppID": "a.three; rm -rf", "UrlScheme": "three", "Image": "three"},
        {"AppID": "a.four", "UrlScheme": "four", "MarketID": "m", "Image": "plumbook"}
    ])"));
    ASSERT_EQ(manager.Items().size(), 2u);
    EXPECT_EQ(manager.PlumBookPromoteItem()->AppID, "a.four");  // the later featured item wins
    EXPECT_EQ(manager.Items()[0]->ImageAddress(), "Webp/Promote/plumbook.bytes");
    // JSON that is not a list and a missing file both give an empty manager, whose featured item
    // is null.
    EXPECT_TRUE(PromoteManager(std::string("{}")).Items().empty());
    EXPECT_EQ(PromoteManager(std::nullopt).PlumBookPromoteItem(), nullptr);

    struct Apps : PromoteApps {
        bool installed = false;
        std::vector<std::string> calls;
        bool IsInstallApp(const std::string&) override { return installed; }
        void OpenInstalledApp(const std::string& scheme) override { calls.push_back("open " + scheme); }
        void ShowStore(const std::string& id, bool inApp) override {
            calls.push_back("store " + id + (inApp ? "+" : ""));
        }
    } apps;
    // Not installed leads to the store page by AppID, installed to the app by its scheme, and a
    // null item to no call at all.
    PromoteManager::PlayNow(manager.PlumBookPromoteItem(), apps);
    apps.installed = true;
    PromoteManager::PlayNow(manager.PlumBookPromoteItem(), apps);
    PromoteManager::PlayNow(nullptr, apps);
    EXPECT_EQ(apps.calls, (std::vector<std::string>{"store a.four+", "open four"}));
}

TEST_F(Promote, ShowsOnceADayThenWeeklyAndAlternatesFigures) {
    VTRandomSource random{7};
    VTRandomSource::SetInstance(&random);
    PromoteData::Context context{14, false, false, true};
    auto data = PromoteData::Load();
    EXPECT_FALSE(data->ShouldAutoPop(context));
    // Level 15 is the first at which the popup may show itself; 14 is still too early.
    context.currentLevelID = 15;
    EXPECT_TRUE(data->ShouldAutoPop(context));
    context.isOtherGameInstalled = true;
    EXPECT_FALSE(PromoteData::IsActive(context));
    context.isOtherGameInstalled = false;

    // Cuts the time down to the start of its day: 1.7e9 leaves 80000 seconds over, so the day
    // starts at 1699920000 and the clock is set to 1699923600.
    Clock().SetUtc(1.7e9 - std::fmod(1.7e9, 86400.0) + 3600);  // 01:00 of a day
    int32_t first = data->ShowedPromote(true);
    EXPECT_TRUE(first == 1 || first == 2);
    // The figures are 1 and 2, so 3 minus one of them gives the other.
    EXPECT_EQ(data->ShowedPromote(false), 3 - first);  // a manual showing alternates, the schedule stays
    EXPECT_EQ(data->AutoShowCount(), 1);
    EXPECT_FALSE(data->ShouldAutoPop(context));
    // This reaches 23:59:59 of the same day. The second added below opens the next day after only
    // 23 hours, so calendar days count, not spans of 24 hours.
    Clock().Advance(23 * 3600 - 1);
    EXPECT_FALSE(data->ShouldAutoPop(context));
    Clock().Advance(1);  // midnight
    EXPECT_TRUE(data->ShouldAutoPop(context));
    // Makes five automatic showings in all and leaves the clock one day after the fifth.
    for (int i = 0; i < 4; ++i) {
        data->ShowedPromote(true);
        Clock().Advance(86400);
    }
    EXPECT_EQ(data->AutoShowCount(), 5);
    Clock().Advance(-86400);
    EXPECT_FALSE(data->ShouldAutoPop(context));
    // With all levels passed, one day after the fifth showing is enough. Without that, the gap is
    // now seven days: six are refused below and the seventh is accepted.
    context.isPassedAllLevels = true;
    Clock().Advance(86400);
    EXPECT_TRUE(data->ShouldAutoPop(context));
    context.isPassedAllLevels = false;
    Clock().Advance(5 * 86400);
    EXPECT_FALSE(data->ShouldAutoPop(context));
    Clock().Advance(86400);  // seven days after the last one
    EXPECT_TRUE(data->ShouldAutoPop(context));

    // A failed write keeps the change for the next save; the saved record reads back.
    Files().FailOperation(0);
    data->ShowedPromote(false);
    EXPECT_TRUE(data->IsCoderNeed());
    EXPECT_TRUE(data->Save());
    auto loaded = PromoteData::Load();
    EXPECT_EQ(loaded->FigureID(), data->FigureID());
    EXPECT_EQ(loaded->AutoShowCount(), 5);
    EXPECT_TRUE(Files().Contents().contains(FileConfigNew::PathOf("/PromoteDataBackup.bin")));
    VTRandomSource::SetInstance(nullptr);
}

}  // namespace
}  // namespace lb
