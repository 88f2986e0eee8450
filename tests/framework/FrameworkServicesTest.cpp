#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "framework/app/FrameworkServices.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/random/VTRandom.h"
#include "framework/time/VTDate.h"
#include "framework/time/VTDateOnline.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

TEST(FrameworkServicesTest, EachRunRegistersItsOwnInstancesAndReleasesThem) {
    for (int run = 0; run < 2; ++run) {
        test::ScopedWorld w;
        FrameworkServices services(w.world, FrameworkSettings{});
        EXPECT_EQ(VTRandomSource::Instance(), &services.Random());
        EXPECT_EQ(VTLanguageManager::Instance(), &services.Languages());
        EXPECT_EQ(VTLocalizedString::Instance(), &services.Texts());
        EXPECT_EQ(VTEventCenter::Instance(), &services.Events());
        EXPECT_EQ(VTDateOnline::Instance(), &services.OnlineTime());
        // Offline by default: the device clock is the server time at once.
        EXPECT_FALSE(VTDateOnline::IsUpdated());
        VTDateOnline::UpdateServerTime();
        EXPECT_TRUE(VTDateOnline::IsUpdated());
        EXPECT_NEAR(VTDateOnline::ServerDate(), VTDate::Timestamp(), 1.0);
    }
    EXPECT_EQ(VTRandomSource::Instance(), nullptr);
    EXPECT_EQ(VTEventCenter::Instance(), nullptr);
    EXPECT_EQ(VTDateOnline::Instance(), nullptr);
    EXPECT_FALSE(VTDateOnline::IsUpdated());
}

// Two starts of the game on a player's device draw differently (a quest's field, a race's opponents); runs with
// the fixed seed, as tests and the developer tool's, draw the same.
TEST(FrameworkServicesTest, EachStartOnADeviceDrawsAnewWhileAFixedSeedReplays) {
    auto draws = [](std::uint64_t seed) {
        test::ScopedWorld w;
        FrameworkSettings settings;
        settings.seed = seed;
        FrameworkServices services(w.world, std::move(settings));
        std::vector<int> drawn;
        for (int i = 0; i < 8; ++i) {
            drawn.push_back(VTRandom::RandomIntBetween(2, 5));
        }
        return drawn;
    };
    EXPECT_EQ(draws(FrameworkSettings{}.seed), draws(FrameworkSettings{}.seed));
    EXPECT_NE(draws(FrameworkSettings::SeedOfThisStart()), draws(FrameworkSettings::SeedOfThisStart()));
}

}  // namespace
}  // namespace lb
