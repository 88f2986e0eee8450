/*
 * Builds a series' configuration from the text of its rows and answers lookups by set id. FromText
 * parses one row into a set, and the constructor gathers the sets and their sticker ids.
 */
#include "events/sticker/StickerEventCfg.h"

#include <algorithm>

#include "events/EventRewards.h"

namespace lb::events {

StickerRewardCfg StickerRewardCfg::FromText(int id, std::string_view stickers, std::string_view rewards) {
    StickerRewardCfg cfg;
    cfg.ID = id;
    cfg.Stickers = ParseIntList(stickers, ';');
    cfg.Rewards = ParseRewardList(rewards, ';');
    SortRewardsByType(cfg.Rewards);
    return cfg;
}

StickerEventCfg::StickerEventCfg(int id, std::vector<StickerRewardCfg> sets, int avatar, int frame)
    : _id(id), _avatarReward(avatar), _frameReward(frame) {
    for (StickerRewardCfg& set : sets) {
        // The ids are copied before the set is moved from below, while its list is still intact.
        _stickerIDs.insert(_stickerIDs.end(), set.Stickers.begin(), set.Stickers.end());
        auto same = std::find_if(_rewardCfgs.begin(), _rewardCfgs.end(),
                                 [&](const StickerRewardCfg& known) { return known.ID == set.ID; });
        if (same != _rewardCfgs.end()) {
            *same = std::move(set);
        } else {
            _rewardCfgs.push_back(std::move(set));
        }
    }
    // Sorting gives each id a fixed position, on which the fixed draws and the sticker weights
    // depend.
    std::sort(_stickerIDs.begin(), _stickerIDs.end());
}

const StickerRewardCfg* StickerEventCfg::GetRewardCfg(int setID) const {
    for (const StickerRewardCfg& set : _rewardCfgs) {
        if (set.ID == setID) {
            return &set;
        }
    }
    return nullptr;
}

}  // namespace lb::events
