// A week of live events in the second main room: the week's race joined from its invitation on Monday and won
// by levels played, its chest claimed and the second round joined; the sticker album filling with the
// stickers those wins pay; the collect event's bowknots in the same levels. The game is closed and opened again
// between the days: the second round is lost during the week, the opponents crossing the line first while the
// player plays a level a day, and on Friday the collect event starts again with airplanes, from its first rank.

#include <gtest/gtest.h>

#include <string>

#include "data/user/UserData.h"
#include "events/collect/CollectEventCfg.h"
#include "events/collect/CollectEventData.h"
#include "events/race/PlayerAbilityCfg.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/RaceRound.h"
#include "events/sticker/StickerEventData.h"
#include "journey/Journey.h"

namespace lb::dev {
namespace {

using events::CollectEventType;
using events::RCStaus;

constexpr int kMostLevels = 14;  // the first round's goal is 10 wins

constexpr int kStickers = 13;

// The album's stickers the player has found, each kind once (the bar's count).
int StickersHeld(UserData& user) {
    const events::StickerEventData* sticker = user.StickerEventData();
    return sticker ? kStickers - sticker->GetLockedStickersCount() : 0;
}

TEST_F(Journey, AWeekOfEventsWithARaceWonAndOneLostStickersAndTheCollectEventsNewTheme) {
    Play([&] {
        StartAt({.level = 37, .coins = 1400, .stars = 0, .building = 2, .room = 1, .tasksDone = 6});
        _spareMoves = 20;  // the forties' boards are too hard for the bot, which plays by any match
        _joinRace = true;
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        // The sticker album's run is announced on this first visit, the last of its popups; the game opened again
        // brings the day's others.
        Do("restart");
        WaitFor("the room again", [](const Screen& s) { return s.scene == kRoom && s.Has(kRoomPlay); });
        SettleLobby();

        // Monday: the race is joined from its invitation; its button waits in the left column.
        events::RaceChallengeData& race = *User().RaceChallengeData();
        EXPECT_EQ(_racesJoined, 1);
        EXPECT_EQ(race.InfoStaus(), RCStaus::Racing);
        EXPECT_EQ(race.DisplayRoundID(), 1);
        EXPECT_TRUE(Look().Has("MainLayer/LeftUI/RaceChallengeButton"));
        Snap("monday");

        // Levels until the first round is won; each win pays a sticker and the level's bowknots.
        int levels = 0;
        while (_racesWon == 0 && levels < kMostLevels) {
            PlayNextLevel(kRoomPlay, kRoom, kRoomPlay);
            ++levels;
            SettleLobby();
        }
        EXPECT_EQ(_racesWon, 1) << "after " << levels << " levels";
        // The chest claimed, the second round's invitation a second later, joined.
        SettleLobby();
        EXPECT_EQ(_racesJoined, 2);
        EXPECT_EQ(race.InfoStaus(), RCStaus::Racing);
        EXPECT_EQ(race.DisplayRoundID(), 2);
        // The round's draw is the week's luck, which moves with everything drawn before it: here three of its
        // opponents are experts, who cross the line first while the player plays a level a day.
        int experts = 0;
        for (auto& [track, racer] : race.GetRaceRound()->RacePlayers()) {
            if (racer.GetPlayerType() == events::RacePlayer::PlayerType::NPC && experts < 3) {
                racer.SetAbility(events::RacePlayerAbility::Expert);
                ++experts;
            }
        }
        race.Save();
        EXPECT_GE(StickersHeld(User()), 2);  // ten draws over thirteen stickers
        const events::CollectEventData& collect = *User().CollectEventData();
        EXPECT_EQ(collect.EventType(), CollectEventType::Bowknot);
        EXPECT_TRUE(collect.CurrentRank() > 0 || collect.CurrentCollect() > 0);
        const int bowknotRank = collect.CurrentRank();
        const int bowknots = collect.CurrentCollect();
        const int stickers = StickersHeld(User());

        // Restarted the same evening: the same race, album and bowknots.
        Do("clock +3600");
        Do("restart");
        WaitFor("the room after the restart", [](const Screen& s) { return s.scene == kRoom && s.Has(kRoomPlay); });
        SettleLobby();
        EXPECT_EQ(User().RaceChallengeData()->InfoStaus(), RCStaus::Racing);
        EXPECT_EQ(User().RaceChallengeData()->DisplayRoundID(), 2);
        EXPECT_EQ(StickersHeld(User()), stickers);
        EXPECT_EQ(User().CollectEventData()->CurrentRank(), bowknotRank);
        EXPECT_EQ(User().CollectEventData()->CurrentCollect(), bowknots);
        Snap("monday-evening");

        // Tuesday to Thursday, a level a day: the opponents play on while the player is away, and cross the line
        // first.
        int day = 0;  // days after Monday
        while (day < 3 && User().RaceChallengeData()->InfoStaus() == RCStaus::Racing) {
            ++day;
            Do("clock +" + std::to_string(day == 1 ? 86400 - 3600 : 86400));
            Do("restart");
            WaitFor("the room the next day", [](const Screen& s) { return s.scene == kRoom && s.Has(kRoomPlay); });
            SettleLobby();
            if (User().RaceChallengeData()->InfoStaus() == RCStaus::Racing) {
                PlayNextLevel(kRoomPlay, kRoom, kRoomPlay);
                SettleLobby();
            }
        }
        // Late on Thursday, a last look before the race closes: the last of the three crosses the line.
        Do("clock +" + std::to_string((3 - day) * 86400 + 12 * 3600 - (day == 0 ? 3600 : 0)));
        Do("restart");
        WaitFor("the room on Thursday night", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        EXPECT_EQ(User().RaceChallengeData()->InfoStaus(), RCStaus::Lose);
        EXPECT_EQ(_racesLost, 1);
        EXPECT_EQ(User().CollectEventData()->EventType(), CollectEventType::Bowknot);
        Snap("thursday");

        // Friday: the race is over until Monday, and the collect event starts again, with airplanes.
        Do("clock +" + std::to_string(12 * 3600));
        Do("restart");
        WaitFor("the room on Friday", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        EXPECT_EQ(User().CollectEventData()->EventType(), CollectEventType::Airplane);
        EXPECT_EQ(User().CollectEventData()->CurrentRank(), 0);
        EXPECT_FALSE(Look().Has("MainLayer/LeftUI/RaceChallengeButton"));
        Snap("friday");
        PlayNextLevel(kRoomPlay, kRoom, kRoomPlay);
        SettleLobby();
        EXPECT_EQ(User().CollectEventData()->EventType(), CollectEventType::Airplane);
        EXPECT_GE(StickersHeld(User()), stickers);
        Snap("friday-after-a-level");
    });
}

}  // namespace
}  // namespace lb::dev
