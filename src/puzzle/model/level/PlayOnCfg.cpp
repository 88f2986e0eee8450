/*
 * Builds the coin offer for continuing a level from a configuration row. FromJson reads one row
 * into a price and its positive rewards. ForPlayOn turns the continuation number into a row id,
 * looks the row up and passes it to FromRow with a random bit. FromRow draws nothing itself, so
 * the same row and flag give the same offer.
 */
#include "puzzle/model/level/PlayOnCfg.h"

#include <algorithm>

#include "data/coding/JsonData.h"
#include "data/config/DataConfig.h"
#include "engine/core/Diagnostics.h"
#include "framework/random/VTRandom.h"

namespace lb {

PlayOnCfg PlayOnCfg::FromJson(const JsonData& row) {
    PlayOnCfg cfg;
    cfg.ID = Json::TryToGetIntValue(&row, "ID", 1);
    cfg.Coins = Json::TryToGetIntValue(&row, "Coins", 0);
    constexpr std::pair<const char*, PlayOnType> kColumns[] = {{"Moves", PlayOnType::Moves},
                                                               {"RowCol", PlayOnType::RowCol},
                                                               {"Bomb", PlayOnType::Bomb},
                                                               {"Single", PlayOnType::Single},
                                                               {"Rainbow", PlayOnType::Rainbow}};
    for (const auto& [key, type] : kColumns) {
        // Dropping counts of 0 or less lets a 0 from GetRewardCount mean that the row does not
        // grant the reward.
        if (int32_t count = Json::TryToGetIntValue(&row, key, 0); count > 0) {
            cfg.Rewards.emplace_back(type, count);
        }
    }
    return cfg;
}

int32_t PlayOnCfg::GetRewardCount(PlayOnType type) const {
    for (const auto& [kind, count] : Rewards) {
        if (kind == type) {
            return count;
        }
    }
    return 0;
}

PlayOnOffer PlayOnOffer::FromRow(const PlayOnCfg* row, bool pickRow) {
    PlayOnOffer offer;
    if (!row || row->GetRewardCount(PlayOnType::Moves) < 1) {
        // Leaves before the row's price is read, so a row without moves loses its own price as
        // well.
        return offer;
    }
    offer.Coins = row->Coins;
    offer.Moves = row->GetRewardCount(PlayOnType::Moves);
    for (const auto& [type, count] : row->Rewards) {
        if (type == PlayOnType::Moves) {
            continue;
        }
        // one effect per entry, whatever its count
        offer.Effects.push_back(type == PlayOnType::RowCol ? (pickRow ? PlayOnType::Row : PlayOnType::Col) : type);
    }
    return offer;
}

PlayOnOffer PlayOnOffer::ForPlayOn(int32_t playOnIndex) {
    // 0 gives row 1, 3 gives row 3 and 9 gives row 5.
    const int32_t id = std::clamp(playOnIndex, 1, PlayOnCfg::kLastID);
    DataConfig* config = DataConfig::Instance();
    const PlayOnCfg* row = config ? config->GetPlayOnCfg(id) : nullptr;
    if (!row || row->GetRewardCount(PlayOnType::Moves) < 1) {
        Diagnostics::Log(LogLevel::Warning, "Cound not find PlayOnCfg for " + std::to_string(id));
    }
    // The warning above does not end the call: FromRow accepts the null or moveless row.
    return FromRow(row, VTRandom::RandomBool());
}

}  // namespace lb
