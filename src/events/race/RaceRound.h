/*
 * Pairs each racer's live levels and rank with the copies already shown, so the IsSyned methods
 * can tell whether a display is behind and the Syn methods can bring it up to date. A round is
 * either built from its configuration or decoded from a save, and a decoded one needs its goals
 * set before results arrive. Results should enter through RaceRound, which passes them to the
 * racers and ranks them again; calling a racer directly skips the ranking.
 */
#pragma once
// One race round: the player on track 1 and four simulated opponents on tracks 2 to 5, with their levels,
// rankings and the copies last shown on the race screens.

#include <map>
#include <memory>
#include <vector>

#include "data/coding/VTCoding.h"
#include "events/EventServices.h"
#include "events/race/PlayerAbilityCfg.h"
#include "events/race/RaceCfg.h"

namespace lb::events {

struct EventConfigs;

class RacePlayer : public IVTCoding {
  public:
    enum class PlayerType { You = 0, NPC = 1 };

    RacePlayer() = default;
    RacePlayer(const EventContext& context, RaceType raceType, int roundID, PlayerType playerType, int ranking);

    RaceType Type() const { return _raceType; }
    int RoundID() const { return _roundID; }
    PlayerType GetPlayerType() const { return _playerType; }
    int RaceTrackID() const { return _raceTrackID; }
    void SetRaceTrackID(int track) { _raceTrackID = track; }
    int GoalLevels() const { return _goalLevels; }
    // Raises no dirty flag because the goal is not part of the save.
    void SetGoalLevels(int goal) { _goalLevels = goal; }
    bool IsFinished() const { return _isFinished; }
    int Levels() const { return _levels; }
    int LevelsFailbackAlert() const { return _levelsFailbackAlert; }
    int LevelsDisplayAlert() const { return _levelsDisplayAlert; }
    int LevelsDisplayItem() const { return _levelsDisplayItem; }
    int Ranking() const { return _ranking; }
    void SetRanking(int ranking);
    int RankingDisplayAlert() const { return _rankingDisplayAlert; }
    int RankingDisplayItem() const { return _rankingDisplayItem; }
    RacePlayerAbility Ability() const { return _ability; }
    void SetAbility(RacePlayerAbility ability);
    double LevelEndedTime() const { return _levelEndedTime; }
    int MissLevelNum() const { return _missLevelNum; }
    // The stored portrait for an opponent, the player's own for the player.
    int AvatarID(const EventPlayer& player) const;
    int FrameID(const EventPlayer& player) const;

    bool DoLevelEnded(bool isFailed);
    bool LevelEnded(const EventContext& context, bool isFailed, bool ignoreTimeCheck);
    bool CheckLevelProgress(const EventContext& context);

    bool IsSynedAlert() const;
    // The alert and item copies are tracked apart, so syncing one leaves the other pending.
    void SynAlert();
    bool IsSynedItem() const;
    void SynItem();

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    bool IsCoderNeed() const { return _isCoderNeed; }
    void ClearDirty() { _isCoderNeed = false; }

  private:
    // Plays n levels, each lost with the fail rate; true when any changed the racer.
    bool PlayLevels(EventRandom& random, int n, bool& changed);

    RaceType _raceType = RaceType::None;
    int _roundID = 1;
    PlayerType _playerType = PlayerType::You;
    int _raceTrackID = 1;
    // With this default a first win would finish the racer, so the real goal must be in place
    // before results come in.
    int _goalLevels = 1;
    int _avatarID = 0;
    int _frameID = 0;
    bool _isFinished = false;
    int _levels = 0;
    // Largest level count lost to a Knight failure since the last SynAlert; 0 means none is
    // pending.
    int _levelsFailbackAlert = 0;
    int _levelsDisplayAlert = 0;
    int _levelsDisplayItem = 0;
    int _ranking = 1;
    int _rankingDisplayAlert = 1;
    int _rankingDisplayItem = 1;
    RacePlayerAbility _ability = RacePlayerAbility::Normal;
    // Server time from which an opponent's elapsed time is counted, or -1 if none is known. It is
    // saved, so time between sessions can still turn into levels.
    double _levelEndedTime = -1;
    // Local clock reading behind the minimum gap between an opponent's regular levels. It is not
    // saved, so a newly loaded racer starts at -1.
    double _levelEndedTimeLocal = -1;
    // Levels an opponent skipped and may still make up in a later LevelEnded.
    int _missLevelNum = 0;
    bool _isCoderNeed = false;
};

class RaceRound : public IVTCoding {
  public:
    static constexpr int kTracks = 5;

    RaceRound() = default;
    // The configuration supplies the type, round number and goal; the won and lost counts only
    // influence which abilities the opponents receive.
    RaceRound(const EventContext& context, const RaceRoundCfg& cfg, int winNum, int loseNum);

    RaceType Type() const { return _raceType; }
    int RoundID() const { return _roundID; }
    const std::map<int, RacePlayer>& RacePlayers() const { return _racePlayers; }
    // A key must equal its racer's track. Adding or removing entries through this reference does
    // not mark the round dirty.
    std::map<int, RacePlayer>& RacePlayers() { return _racePlayers; }
    const RaceRoundCfg* GetRaceRoundCfg(const EventConfigs& configs) const;
    int GoalLevels(const EventConfigs& configs) const;

    // Null for a track that is not in the map. The pointer lasts until the map is cleared, which
    // loading does.
    RacePlayer* GetRacePlayer(int track);
    const RacePlayer* GetRacePlayer(int track) const;
    RacePlayer* GetRacePlayerYou() { return GetRacePlayer(1); }
    const RacePlayer* GetRacePlayerYou() const { return GetRacePlayer(1); }
    // A round that lacks the player's track or any opponent cannot be raced.
    bool IsWellFormed() const;

    bool IsFinished() const;
    bool IsWin() const;
    void LevelEnded(const EventContext& context, bool isFailed, bool ignoreTimeCheck);
    void CheckLevelProgress(const EventContext& context);
    // Expects only the racers still to be ranked, with rankingBegin as the first free rank.
    void CheckPlayerRankings(std::vector<RacePlayer*>& players, int rankingBegin);
    bool IsSynedAlert() const;

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    bool IsCoderNeed() const;
    void ClearDirty();

  private:
    void InitPlayers(const EventContext& context, int goal, int winNum, int loseNum);
    // The callable gives one racer its turn and returns true if the ranks need another look. The
    // body sits in the source file, so it can only be instantiated there.
    template <class Turn>
    void Pass(const EventContext& context, Turn&& turn);

    RaceType _raceType = RaceType::None;
    int _roundID = 1;
    std::map<int, RacePlayer> _racePlayers;
    bool _isCoderNeed = false;
};

}  // namespace lb::events
