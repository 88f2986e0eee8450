#include "EventTestSupport.h"
#include "events/EventHost.h"
#include "events/race/RaceChallengeData.h"
#include "support/FrameworkFakes.h"

namespace lb::events::test {
namespace {

TEST(EventRecordFiles, RecordsGoThroughTheSaveFilesAndComeBack) {
    lb::test::ScopedPlatform platform;
    EventWorld world;
    world.clock.SetLocal(2027, 1, 11, 9);
    EventRecordFiles files;
    auto race = std::make_unique<RaceChallengeData>(world.context, world.configs);
    EXPECT_FALSE(files.Load(*race));
    race->CheckActive();
    race->JoinNextRace();
    ASSERT_FALSE(race->IsCoderNeed());

    EventRecordFiles later;
    RaceChallengeData again(world.context, world.configs);
    ASSERT_TRUE(later.Load(again));
    EXPECT_EQ(again.InfoStaus(), RCStaus::Racing);
    EXPECT_EQ(again.ActiveEndDate(), race->ActiveEndDate());
    ASSERT_NE(again.GetRaceRound(), nullptr);
    EXPECT_EQ(again.GetRaceRound()->GetRacePlayer(4)->Ability(), race->GetRaceRound()->GetRacePlayer(4)->Ability());
}

}  // namespace
}  // namespace lb::events::test
