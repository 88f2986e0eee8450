#pragma once
// The sticker album's static configuration: the reward sets of a series, its sorted sticker ids and the grand
// reward (a profile avatar and frame).

#include <memory>
#include <vector>

#include "events/EventServices.h"

namespace lb::events {

struct SEConstant {
    static constexpr int SESeriesCount = 13;
};

struct StickerRewardCfg {
    int ID = 0;
    std::vector<int> Stickers;
    std::vector<Reward> Rewards;  // sorted by type

    static StickerRewardCfg FromText(int id, std::string_view stickers, std::string_view rewards);
};

class StickerEventCfg {
  public:
    StickerEventCfg(int id, std::vector<StickerRewardCfg> sets, int avatar, int frame);

    int ID() const { return _id; }
    // Sets in file order; a later row with the same id replaced the earlier one in place.
    const std::vector<StickerRewardCfg>& RewardCfgs() const { return _rewardCfgs; }
    const std::vector<int>& StickerIDs() const { return _stickerIDs; }
    int AvatarReward() const { return _avatarReward; }
    int FrameReward() const { return _frameReward; }
    const StickerRewardCfg* GetRewardCfg(int setID) const;

  private:
    int _id = 0;
    std::vector<StickerRewardCfg> _rewardCfgs;
    std::vector<int> _stickerIDs;
    int _avatarReward = 0;
    int _frameReward = 0;
};

}  // namespace lb::events
