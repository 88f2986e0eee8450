/*
 * Simulates a race round in which opponents advance by chance while the player advances by real
 * level results. LevelEnded and CheckLevelProgress both go through Pass, which gives the
 * unfinished racers one turn each and ranks them again if a turn reports a change. A level end
 * moves the player and lets opponents catch up and play on, while the progress check only turns
 * elapsed time into opponent levels. Finished racers keep their ranks, so a later finisher cannot
 * overtake them. Changes raise dirty flags on the racers or the round, and IsCoderNeed combines
 * the two.
 */
#include "events/race/RaceRound.h"

#include <algorithm>
#include <string>

#include "engine/core/Diagnostics.h"
#include "events/EventConfigs.h"

namespace lb::events {

RacePlayer::RacePlayer(const EventContext& context, RaceType raceType, int roundID, PlayerType playerType, int ranking)
    : _raceType(raceType),
      _roundID(roundID),
      _playerType(playerType),
      _ranking(ranking),
      _rankingDisplayAlert(ranking),
      _rankingDisplayItem(ranking) {
    // The player gets no portrait here, since AvatarID and FrameID ask the profile instead.
    // Without server time the stamp stays at -1 until a later turn can set it.
    if (playerType == PlayerType::NPC) {
        _avatarID = context.Player->RandomAvatarID(*context.Random);
        _frameID = context.Player->RandomFrameID(*context.Random);
        if (context.Clock->HasServerTime()) {
            _levelEndedTime = context.Clock->ServerNow();
        }
    }
    _isCoderNeed = true;
}

void RacePlayer::SetRanking(int ranking) {
    if (_ranking != ranking) {
        _ranking = ranking;
        _isCoderNeed = true;
    }
}

void RacePlayer::SetAbility(RacePlayerAbility ability) {
    _ability = ability;
    _isCoderNeed = true;
}

int RacePlayer::AvatarID(const EventPlayer& player) const {
    return _playerType == PlayerType::You ? player.AvatarID() : _avatarID;
}

int RacePlayer::FrameID(const EventPlayer& player) const {
    return _playerType == PlayerType::You ? player.FrameID() : _frameID;
}

// Applies one level result and returns true if the racers should be ranked again. A Sled failure
// costs nothing; a Knight failure drops the racer to 0 levels and returns true even when it was
// already at 0. Other race types ignore results.
bool RacePlayer::DoLevelEnded(bool isFailed) {
    if (_raceType != RaceType::Sled && _raceType != RaceType::Knight) {
        return false;
    }
    if (isFailed) {
        if (_raceType == RaceType::Sled) {
            return false;
        }
        // Keeps the highest count lost since the alert was last synced. Failing at 3 levels stores
        // 3; climbing to 2 and failing again leaves the 3.
        if (_levelsFailbackAlert < _levels) {
            _levelsFailbackAlert = _levels;
            _isCoderNeed = true;
        }
        if (_levels != 0) {
            _levels = 0;
            _isCoderNeed = true;
        }
        return true;
    }
    _levels += 1;
    if (_levels >= _goalLevels) {
        _isFinished = true;
    }
    _isCoderNeed = true;
    return true;
}

// Returns true only when the racer finished, which also cuts the remaining levels short. Lesser
// progress is reported through changed, which is raised but never lowered, so one flag can collect
// several calls. A draw below the fail rate is a loss: at a rate of 0.25, a draw of 0.2 loses and
// 0.5 wins.
bool RacePlayer::PlayLevels(EventRandom& random, int n, bool& changed) {
    const float fail = PlayerAbilityCfg::GetLevelFailRate(_raceType, static_cast<int>(_ability));
    for (int i = 0; i < n; ++i) {
        if (DoLevelEnded(random.Unit() < fail)) {
            changed = true;
            if (_isFinished) {
                return true;
            }
        }
    }
    return false;
}

// The player takes isFailed as given; for an opponent it plays no part. An opponent first plays
// the levels owed for elapsed time, then gets at most one regular level, and after that a chance
// at levels missed earlier.
bool RacePlayer::LevelEnded(const EventContext& context, bool isFailed, bool ignoreTimeCheck) {
    if (_isFinished) {
        return false;
    }
    // Counted before the stamp below is renewed, or the elapsed time would be lost.
    const int n = _playerType == PlayerType::NPC ? PlayerAbilityCfg::GetLevelNumFromEndedTime(
                                                       *context.Clock, _levelEndedTime, _ability, _levels, _goalLevels)
                                                 : 0;
    if (context.Clock->HasServerTime()) {
        _levelEndedTime = context.Clock->ServerNow();
        _isCoderNeed = true;
    }
    if (_playerType == PlayerType::You) {
        return DoLevelEnded(isFailed);
    }
    EventRandom& random = *context.Random;
    bool changed = false;
    if (PlayLevels(random, n, changed)) {
        return true;
    }
    const double now = context.Clock->Now();
    // Allows a regular level only once per kPlayLevelMinTime unless ignoreTimeCheck is set. A
    // local stamp of -1, as after a load, lets it through. Catch-up levels played above are still
    // reported.
    if (!ignoreTimeCheck && _levelEndedTimeLocal > 0 &&
        now - _levelEndedTimeLocal < PlayerAbilityCfg::kPlayLevelMinTime) {
        return changed;
    }
    _levelEndedTimeLocal = now;
    if (random.Unit() < PlayerAbilityCfg::GetLevelMissRate(_raceType, static_cast<int>(_ability))) {
        _missLevelNum += 1;
        _isCoderNeed = true;
        return changed;
    }
    if (PlayLevels(random, 1, changed)) {
        return true;
    }
    const float consecutive = PlayerAbilityCfg::GetLevelConsecutiveRate(_raceType, static_cast<int>(_ability));
    const float fail = PlayerAbilityCfg::GetLevelFailRate(_raceType, static_cast<int>(_ability));
    // A missed level gets one chance and is then dropped, played or not, so the loop always ends.
    // With 2 missed, a draw under the consecutive rate plays one, a higher draw forgets the other,
    // and the count reaches 0.
    while (_missLevelNum >= 1) {
        if (random.Unit() < consecutive) {
            if (DoLevelEnded(random.Unit() < fail)) {
                changed = true;
                if (_isFinished) {
                    // Returning here skips the decrement at the end of the loop, so the level just
                    // played is taken off first.
                    _missLevelNum -= 1;
                    _isCoderNeed = true;
                    return true;
                }
            }
        }
        _missLevelNum -= 1;
        _isCoderNeed = true;
    }
    return changed;
}

bool RacePlayer::CheckLevelProgress(const EventContext& context) {
    if (_playerType == PlayerType::You || _isFinished) {
        return false;
    }
    const int n =
        PlayerAbilityCfg::GetLevelNumFromEndedTime(*context.Clock, _levelEndedTime, _ability, _levels, _goalLevels);
    // The old stamp is kept, so time too short for a level goes on adding up. Only a missing stamp
    // is set, to start the count.
    if (n <= 0) {
        if (_levelEndedTime < 0 && context.Clock->HasServerTime()) {
            _levelEndedTime = context.Clock->ServerNow();
            _isCoderNeed = true;
        }
        return false;
    }
    _levelEndedTime = context.Clock->HasServerTime() ? context.Clock->ServerNow() : -1;
    // Counts the catch-up as play, so a level end right after it does not add a regular level
    // within the minimum time.
    _levelEndedTimeLocal = context.Clock->Now();
    _isCoderNeed = true;
    bool changed = false;
    PlayLevels(*context.Random, n, changed);
    return changed;
}

// A pending setback keeps the alert unsynced even when rank and levels match, as when a Knight
// racer climbs from 0 to 3 and falls back to 0 between two showings.
bool RacePlayer::IsSynedAlert() const {
    return _ranking == _rankingDisplayAlert && _levels == _levelsDisplayAlert && _levelsFailbackAlert == 0;
}

void RacePlayer::SynAlert() {
    if (!IsSynedAlert()) {
        _rankingDisplayAlert = _ranking;
        _levelsDisplayAlert = _levels;
        _levelsFailbackAlert = 0;
        _isCoderNeed = true;
    }
}

bool RacePlayer::IsSynedItem() const {
    return _ranking == _rankingDisplayItem && _levels == _levelsDisplayItem;
}

void RacePlayer::SynItem() {
    if (!IsSynedItem()) {
        _rankingDisplayItem = _ranking;
        _levelsDisplayItem = _levels;
        _isCoderNeed = true;
    }
}

// ---- Round ----

RaceRound::RaceRound(const EventContext& context, const RaceRoundCfg& cfg, int winNum, int loseNum)
    : _raceType(cfg.Type()), _roundID(cfg.RoundID()) {
    InitPlayers(context, cfg.Levels(), winNum, loseNum);
    _isCoderNeed = true;
}

// Opponents start at the rank of their track and the player at 1, so the ranks 1 to 5 are distinct
// from the outset and can settle later ties.
void RaceRound::InitPlayers(const EventContext& context, int goal, int winNum, int loseNum) {
    _racePlayers.clear();
    RacePlayer you(context, _raceType, _roundID, RacePlayer::PlayerType::You, 1);
    you.SetRaceTrackID(1);
    you.SetGoalLevels(goal);
    _racePlayers.emplace(1, you);
    const auto abilities = PlayerAbilityCfg::CreatePlayerAbility(*context.Random, _raceType, winNum, loseNum);
    std::vector<RacePlayerAbility> left(abilities.begin(), abilities.end());
    for (int track = 2; track <= kTracks; ++track) {
        RacePlayer npc(context, _raceType, _roundID, RacePlayer::PlayerType::NPC, track);
        npc.SetRaceTrackID(track);
        npc.SetGoalLevels(goal);
        // A picked entry is removed, so it goes to one opponent at most. If the list runs out, the
        // remaining opponents keep Normal.
        if (!left.empty()) {
            const int index = context.Random->PickIndex(left.size());
            npc.SetAbility(left[static_cast<std::size_t>(index)]);
            left.erase(left.begin() + index);
        }
        _racePlayers.emplace(track, npc);
    }
}

const RaceRoundCfg* RaceRound::GetRaceRoundCfg(const EventConfigs& configs) const {
    const RaceCfg* race = configs.GetRaceCfg(static_cast<int>(_raceType));
    return race == nullptr ? nullptr : race->GetRaceRoundCfg(_roundID);
}

int RaceRound::GoalLevels(const EventConfigs& configs) const {
    const RaceRoundCfg* cfg = GetRaceRoundCfg(configs);
    return cfg == nullptr ? 0 : cfg->Levels();
}

RacePlayer* RaceRound::GetRacePlayer(int track) {
    const auto found = _racePlayers.find(track);
    return found == _racePlayers.end() ? nullptr : &found->second;
}

const RacePlayer* RaceRound::GetRacePlayer(int track) const {
    const auto found = _racePlayers.find(track);
    return found == _racePlayers.end() ? nullptr : &found->second;
}

bool RaceRound::IsWellFormed() const {
    if (_racePlayers.size() != kTracks) {
        return false;
    }
    for (int track = 1; track <= kTracks; ++track) {
        const RacePlayer* player = GetRacePlayer(track);
        const auto wanted = track == 1 ? RacePlayer::PlayerType::You : RacePlayer::PlayerType::NPC;
        if (player == nullptr || player->GetPlayerType() != wanted) {
            return false;
        }
    }
    return true;
}

// The player's own finish ends the round whatever the others did. Otherwise Sled waits for three
// finishers and Knight for one.
bool RaceRound::IsFinished() const {
    const RacePlayer* you = GetRacePlayerYou();
    if (you != nullptr && you->IsFinished()) {
        return true;
    }
    int finished = 0;
    for (int track = 1; track <= kTracks; ++track) {
        const RacePlayer* player = GetRacePlayer(track);
        finished += player != nullptr && player->IsFinished() ? 1 : 0;
    }
    if (_raceType == RaceType::Sled) {
        return finished >= 3;
    }
    return _raceType == RaceType::Knight && finished >= 1;
}

// Leading is not enough: the player must have reached the goal, and then needs rank 1 to 3 in Sled
// or rank 1 in Knight.
bool RaceRound::IsWin() const {
    const RacePlayer* you = GetRacePlayerYou();
    if (you == nullptr || !you->IsFinished()) {
        return false;
    }
    if (_raceType == RaceType::Sled) {
        return you->Ranking() < 4;
    }
    return _raceType == RaceType::Knight && you->Ranking() < 2;
}

template <class Turn>
void RaceRound::Pass(const EventContext& context, Turn&& turn) {
    if (IsFinished()) {
        return;
    }
    // Skips the ranks held by finished racers: with two finished, the rest are ranked from 3.
    int rankingBegin = 1;
    std::vector<RacePlayer*> unfinished;
    for (auto& [track, player] : _racePlayers) {
        if (player.IsFinished()) {
            ++rankingBegin;
        } else {
            unfinished.push_back(&player);
        }
    }
    if (unfinished.empty()) {
        return;
    }
    context.Random->Shuffle(unfinished);
    bool changed = false;
    // Turns go on even if one of them ends the round, so several racers can reach the goal in the
    // same pass. Their earlier ranks then settle the tie, not the shuffled order.
    for (RacePlayer* player : unfinished) {
        const int before = player->Levels();
        if (turn(*player)) {
            changed = true;
        }
        if (player->GetPlayerType() == RacePlayer::PlayerType::NPC && player->Levels() > before) {
            Diagnostics::Log(LogLevel::Info, "race opponent " + std::to_string(player->RaceTrackID()) + " gained " +
                                                 std::to_string(player->Levels() - before) + " levels");
        }
    }
    if (changed) {
        CheckPlayerRankings(unfinished, rankingBegin);
    }
}

void RaceRound::LevelEnded(const EventContext& context, bool isFailed, bool ignoreTimeCheck) {
    Pass(context, [&](RacePlayer& player) { return player.LevelEnded(context, isFailed, ignoreTimeCheck); });
}

void RaceRound::CheckLevelProgress(const EventContext& context) {
    Pass(context, [&](RacePlayer& player) { return player.CheckLevelProgress(context); });
}

// Puts the most levels first and breaks ties by the rank held so far. Ranks 2, 3 and 4 with 2, 4
// and 4 levels and rankingBegin 2 become 4, 2 and 3. The caller's vector is left sorted.
void RaceRound::CheckPlayerRankings(std::vector<RacePlayer*>& players, int rankingBegin) {
    std::stable_sort(players.begin(), players.end(), [](const RacePlayer* a, const RacePlayer* b) {
        if (a->Levels() != b->Levels()) {
            return a->Levels() > b->Levels();
        }
        return a->Ranking() < b->Ranking();
    });
    for (RacePlayer* player : players) {
        player->SetRanking(rankingBegin++);
    }
    _isCoderNeed = true;
}

bool RaceRound::IsSynedAlert() const {
    return std::all_of(_racePlayers.begin(), _racePlayers.end(),
                       [](const auto& entry) { return entry.second.IsSynedAlert(); });
}

bool RaceRound::IsCoderNeed() const {
    return _isCoderNeed || std::any_of(_racePlayers.begin(), _racePlayers.end(),
                                       [](const auto& entry) { return entry.second.IsCoderNeed(); });
}

// Clears the racers too, since one left dirty would keep IsCoderNeed true.
void RaceRound::ClearDirty() {
    _isCoderNeed = false;
    for (auto& [track, player] : _racePlayers) {
        player.ClearDirty();
    }
}

}  // namespace lb::events
