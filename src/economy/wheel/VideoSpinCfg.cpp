/*
 * Fills a table of reward lists by ID, and answers slot and jackpot queries from it through one
 * look-up that never fails.
 */
#include "economy/wheel/VideoSpinCfg.h"

#include "data/coding/JsonData.h"
#include "economy/RewardTable.h"

namespace lb {
namespace {

// Look-ups return references, so the empty answer needs an object that outlives the call.
const std::vector<RewardPtr> kNoRewards;

}  // namespace

void VideoSpinCfg::AddEntry(const JsonData& entry) {
    const int32_t id = Json::TryToGetIntValue(&entry, "ID", 0);
    Rewards[id] = ReadRewardTexts(entry, kRewardsPerEntry);
}

const std::vector<RewardPtr>& VideoSpinCfg::GetRewardForID(int32_t id) const {
    auto found = Rewards.find(id);
    return found == Rewards.end() ? kNoRewards : found->second;
}

RewardPtr VideoSpinCfg::GetSlotPrize(int32_t slot) const {
    const auto& rewards = GetRewardForID(slot);
    // The range check keeps ID 10, the jackpot list, from being handed out as a slot's prize.
    return slot >= 0 && slot < kSlotCount && !rewards.empty() ? rewards.front() : nullptr;
}

std::vector<RewardPtr> VideoSpinCfg::GetJackpotRewards() const {
    if (!HasJackpot()) {
        return {};
    }
    // the drawing sorts its input, so it gets a copy of the list
    std::vector<RewardPtr> list;
    for (const RewardPtr& reward : GetRewardForID(kJackpotID)) {
        // Copies the Reward itself, not just the pointer, so the table's own objects stay out of
        // the draw.
        list.push_back(std::make_shared<Reward>(*reward));
    }
    return Reward::GenerateRewards(list);
}

std::string VideoSpinCfg::DumpVideoSpinCfg() const {
    return DumpRewardTable("=========Dump VideoSpinCfg=========\n", Rewards);
}

}  // namespace lb
