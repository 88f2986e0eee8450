/*
 * Builds the race's rounds and their reward boxes and looks them up by id or ranking, with null
 * for a missing entry.
 */
#include "events/race/RaceCfg.h"

#include "events/EventRewards.h"

namespace lb::events {

RaceRoundCfg::RaceRoundCfg(RaceType type, int roundID, int levels, const std::string_view (&rewardTexts)[3])
    : _type(type), _roundID(roundID), _levels(levels) {
    for (int ranking = 1; ranking <= 3; ++ranking) {
        // Rankings count from 1 and the texts from 0, hence the shift.
        RaceBoxCfg box{type, roundID, ranking, ParseRewardList(rewardTexts[ranking - 1], ';')};
        SortRewardsByType(box.Rewards);
        _boxes.emplace(ranking, std::move(box));
    }
}

const RaceBoxCfg* RaceRoundCfg::GetRewardBox(int ranking) const {
    const auto found = _boxes.find(ranking);
    return found == _boxes.end() ? nullptr : &found->second;
}

void RaceCfg::AddRound(const RaceRoundCfg& round) {
    // Replacing a round assigns over the stored object, so earlier round pointers then show the
    // new round.
    _rounds.insert_or_assign(round.RoundID(), round);
}

const RaceRoundCfg* RaceCfg::GetRaceRoundCfg(int roundID) const {
    const auto found = _rounds.find(roundID);
    return found == _rounds.end() ? nullptr : &found->second;
}

// The last round is simply the one whose successor id was not added.
const RaceRoundCfg* RaceCfg::GetNextRaceRoundCfg(const RaceRoundCfg* current) const {
    return current == nullptr ? nullptr : GetRaceRoundCfg(current->RoundID() + 1);
}

}  // namespace lb::events
