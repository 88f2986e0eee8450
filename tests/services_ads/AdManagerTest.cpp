#include <gtest/gtest.h>

#include "services/ads/AdManager.h"
#include "services/ads/AdNetworkHealth.h"
#include "services/remote/FirebaseConfig.h"
#include "services_ads/AdFixture.h"

namespace lb {
namespace {

using test::AdEar;
using test::AdRig;

TEST(AdManager, ConsentFormStandsInForTheFirstVideoAndPaysOnceThenTheNetworkPlays) {
    AdRig rig(ConsentAnswer::Unanswered);
    AdEar first(*rig.ads);
    AdEar second(*rig.ads);
    rig.ads->PrepareVideo();
    rig.ads->PrepareVideo();  // one start-up
    rig.queue.Run(0.01);
    EXPECT_TRUE(rig.ads->IsVideoCached(true));
    EXPECT_EQ(first.cached, 1);  // the form stands in for a ready video
    EXPECT_EQ(rig.network->starts, 0);

    ASSERT_TRUE(rig.ads->ShowVideo(true, std::string("shop")));
    rig.consent->Reply(false);  // either answer pays
    rig.queue.Run(0.01);
    ASSERT_EQ(first.items.size(), 1u);
    EXPECT_EQ(first.items[0], second.items[0]);  // both hear the same token; one pays
    EXPECT_EQ(first.paid + second.paid, 1);
    EXPECT_TRUE(first.items[0]->VideoID().empty());
    EXPECT_EQ(std::any_cast<std::string>(first.items[0]->UserObject()), "shop");
    EXPECT_EQ(first.dismissed, 1);
    EXPECT_EQ(first.obtained, 1);

    rig.queue.Run(2.0);  // the network starts and the waiting request loads
    EXPECT_TRUE(rig.ads->IsInited());
    EXPECT_EQ(rig.network->starts, 1);
    EXPECT_TRUE(rig.ads->IsVideoCached(true));
    ASSERT_TRUE(rig.ads->ShowVideo(true, 7));
    rig.network->Finish(true);
    rig.queue.Run(0.5);
    ASSERT_EQ(first.items.size(), 2u);
    EXPECT_EQ(first.items[1]->VideoID(), rig.network->shown[0]);
    EXPECT_EQ(std::any_cast<int>(first.items[1]->UserObject()), 7);
    EXPECT_EQ(first.paid + second.paid, 2);
}

TEST(AdManager, ASkippedVideoPaysNothingAndTheNextLoadStarts) {
    AdRig rig;
    AdEar ear(*rig.ads);
    rig.ads->PrepareVideo();
    rig.queue.Run(2.0);
    ASSERT_TRUE(rig.ads->ShowVideo(true));
    const auto loadsBefore = rig.network->loads.size();
    rig.network->Finish(false);
    rig.queue.Run(1.0);
    EXPECT_EQ(ear.paid, 0);
    EXPECT_EQ(ear.dismissed, 1);
    EXPECT_GT(rig.network->loads.size(), loadsBefore);
}

TEST(AdManager, NoFillTriesEachSourceWithItsPauseAndFailsOnce) {
    AdRig rig;
    rig.network->fill = false;
    AdEar ear(*rig.ads);
    rig.ads->PrepareVideo();
    rig.queue.Run(30.0);
    ASSERT_EQ(rig.network->loads.size(), 3u);
    const double t0 = rig.network->loads[0].at;
    EXPECT_EQ(rig.network->loads[0].unit, "main");
    EXPECT_NEAR(rig.network->loads[1].at - t0, 0.5 + 0.1 + 1.0, 1e-6);  // failed load answers, then 1 s
    EXPECT_EQ(rig.network->loads[2].unit, "extra");
    EXPECT_NEAR(rig.network->loads[2].at - rig.network->loads[1].at, 0.6 + 15.0, 1e-6);
    EXPECT_EQ(ear.cacheFailed, 1);
    EXPECT_FALSE(rig.ads->IsVideoCached(true));
}

TEST(AdManager, ARestartAfterAFailedSecondNetworkStartPaysOneVideoOnce) {
    test::ScopedRemote remote(R"({"ad_mediation": "2"})");
    AdRig rig;
    rig.network->failStarts = 1;
    AdEar ear(*rig.ads);
    rig.ads->PrepareVideo();
    rig.queue.Run(1.0);
    EXPECT_FALSE(rig.ads->IsInited());  // back to not started
    rig.ads->PrepareVideo();
    rig.queue.Run(2.0);
    ASSERT_TRUE(rig.ads->IsInited());
    EXPECT_EQ(rig.ads->CurrentAdMediation(), AdMediation::IronSource);
    EXPECT_EQ(rig.network->starts, 2);
    ASSERT_TRUE(rig.ads->ShowVideo(true));
    rig.network->Finish(true);
    rig.queue.Run(0.5);
    EXPECT_EQ(ear.items.size(), 1u);  // the first start's groups no longer hear the single source
    EXPECT_EQ(ear.dismissed, 1);
}

}  // namespace
}  // namespace lb
