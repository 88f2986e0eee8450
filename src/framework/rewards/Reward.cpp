/*
 * Converts rewards to and from configuration text, describes them for logs and expands random
 * booster entries into concrete boosters. ParseList cuts a list into pieces and the text
 * constructor reads each one; GetRewardCfg writes the same form back. GenerateRewards takes a list
 * of rewards, copies the ordinary ones and replaces the random ones with draws made through
 * VTRandom. The constructor keeps whatever type number it reads, and IsDefinedValue tells whether
 * such a number has an enumerator.
 */
#include "framework/rewards/Reward.h"

#include <algorithm>
#include <limits>

#include "framework/random/VTRandom.h"
#include "framework/text/VTString.h"

namespace lb {
namespace {

constexpr int kRedrawLimit = 10;
constexpr int kPreBoosterChance = 79;  // out of 100: a random booster is a pre-level one
constexpr RewardType kPreBoosters[] = {RewardType::Booster_1, RewardType::Booster_2, RewardType::Booster_3};
constexpr RewardType kGameBoosters[] = {RewardType::Booster_11, RewardType::Booster_12, RewardType::Booster_13};

// Taking a reference to an array of exactly three keeps the index 0 to 2 in bounds: a table of
// another size does not compile.
RewardType PickOf(const RewardType (&types)[3]) {
    return types[VTRandom::RandomIntBetween(0, 2)];
}

bool IsRandomBooster(RewardType type) {
    return type == RewardType::RandomBooster || type == RewardType::RandomPreBooster ||
           type == RewardType::RandomGameBooster;
}

RewardType DrawFor(RewardType randomType) {
    switch (randomType) {
        case RewardType::RandomPreBooster:
            return Reward::RandomPreBoosterType();
        case RewardType::RandomGameBooster:
            return Reward::RandomGameBoosterType();
        // Stands for RandomBooster, the one remaining type that passes IsRandomBooster.
        default:
            return Reward::RandomBoosterType();
    }
}

}  // namespace

// There is no default case, so a compiler that checks enum switches can point out a new enumerator
// not listed here. Numbers without an enumerator fall through to false; None counts as defined.
bool IsDefinedValue(RewardType type) {
    switch (type) {
        case RewardType::None:
        case RewardType::Coins:
        case RewardType::Life:
        case RewardType::UnlimitedLives:
        case RewardType::Booster_1:
        case RewardType::Booster_2:
        case RewardType::Booster_3:
        case RewardType::Booster_11:
        case RewardType::Booster_12:
        case RewardType::Booster_13:
        case RewardType::Add_5_Moves:
        case RewardType::Add_3_Moves:
        case RewardType::UnlimitedBooster_1:
        case RewardType::UnlimitedBooster_2:
        case RewardType::UnlimitedBooster_3:
        case RewardType::Star:
        case RewardType::Tulip:
        case RewardType::DoubleReward:
        case RewardType::RandomBooster:
        case RewardType::RandomPreBooster:
        case RewardType::RandomGameBooster:
        case RewardType::MergeItem:
        case RewardType::MergeEnergy:
        case RewardType::MergePicture:
            return true;
    }
    return false;
}

Reward::Reward(std::string_view text) {
    if (text.empty()) {
        return;
    }
    size_t colon = text.find(':');
    // Without a colon, substr takes the whole text and the count stays 0: "20" is Life with count
    // 0, while "20:3:7" is Life with count 3. The enum has a fixed underlying type, so the cast is
    // well defined for any int32_t.
    _type = static_cast<RewardType>(VTString::IntValue(text.substr(0, colon), 0));
    if (colon != std::string_view::npos) {
        std::string_view rest = text.substr(colon + 1);
        _count = VTString::IntValue(rest.substr(0, rest.find(':')), 0);
    }
}

void Reward::AddCount(int32_t count) {
    // Summed in 64 bits, so 2147483647 plus 1 is formed exactly and then clamped to 2147483647. A
    // negative count subtracts.
    int64_t sum = int64_t{_count} + count;
    _count = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string Reward::GetRewardCfg() const {
    return std::to_string(static_cast<int32_t>(_type)) + ":" + std::to_string(_count);
}

// A new timed type has to be added here, or GetRewardInfo prints its minutes as a bare number.
bool Reward::IsTimed(RewardType type) {
    return type == RewardType::UnlimitedLives || type == RewardType::UnlimitedBooster_1 ||
           type == RewardType::UnlimitedBooster_2 || type == RewardType::UnlimitedBooster_3;
}

std::string Reward::GetRewardInfo(RewardType type, int32_t count) {
    std::string amount;
    if (IsTimed(type)) {
        // Whole hours from 60 minutes on: 59 stays in minutes, 120 shows as 2 hours, and 90 shows
        // as 1 because the division drops the rest.
        amount = count < 60 ? std::to_string(count) + "分钟" : std::to_string(count / 60) + "小时";
    } else {
        amount = std::to_string(count);
    }
    return GetRewardName(type) + "x" + amount;
}

std::string Reward::GetRewardName(RewardType type) {
    switch (type) {
        case RewardType::Coins:
            return "金币";
        case RewardType::Life:
            return "生命";
        case RewardType::UnlimitedLives:
            return "无限生命";
        case RewardType::Booster_1:
            return "局外道具1(横消+竖消)";
        case RewardType::Booster_2:
            return "局外道具2(炸弹)";
        case RewardType::Booster_3:
            return "局外道具3(五彩)";
        case RewardType::Booster_11:
            return "局内道具1(小锤子)";
        case RewardType::Booster_12:
            return "局内道具2(十字锤)";
        case RewardType::Booster_13:
            return "局内道具3(重排)";
        case RewardType::Add_5_Moves:
            return "+5步数";
        case RewardType::Add_3_Moves:
            return "+3步数";
        case RewardType::UnlimitedBooster_1:
            return "限时局外道具1(横消+竖消)";
        case RewardType::UnlimitedBooster_2:
            return "限时局外道具2(炸弹)";
        case RewardType::UnlimitedBooster_3:
            return "限时局外道具3(五彩)";
        case RewardType::Star:
            return "星星";
        case RewardType::RandomBooster:
            return "随机道具";
        case RewardType::RandomPreBooster:
            return "随机局外道具";
        case RewardType::RandomGameBooster:
            return "随机局内道具";
        case RewardType::MergeItem:
            return "合成棋子";
        case RewardType::MergeEnergy:
            return "合成能量";
        case RewardType::MergePicture:
            return "合成相片";
        // None, Tulip and DoubleReward end up here too, as do numbers without an enumerator.
        default:
            return "未知奖励";
    }
}

RewardType Reward::RandomPreBoosterType() {
    return PickOf(kPreBoosters);
}

RewardType Reward::RandomGameBoosterType() {
    return PickOf(kGameBoosters);
}

RewardType Reward::RandomBoosterType() {
    // 79 of the 100 values choose the pre-level table. With three equal picks after that, each
    // pre-level booster comes up about 26.3% of the time and each in-level one 7%.
    bool pre = VTRandom::RandomIntBetween(1, 100) <= kPreBoosterChance;
    return PickOf(pre ? kPreBoosters : kGameBoosters);
}

std::vector<RewardPtr> Reward::GenerateRewards(std::vector<RewardPtr>& rewards) {
    std::vector<RewardPtr> result;
    // Nulls go first because the sort and the loop below dereference every entry. The caller's own
    // vector loses them as well.
    std::erase(rewards, nullptr);
    // Random types have higher numbers (100, 200, 300) than the concrete boosters (31 to 36), so
    // fixed boosters are already in the result when the draws start avoiding duplicates. Entries
    // of equal type may change their relative order.
    std::sort(rewards.begin(), rewards.end(), [](const RewardPtr& a, const RewardPtr& b) {
        return static_cast<int32_t>(a->Type()) < static_cast<int32_t>(b->Type());
    });
    // Looks at the result as it grows, so it sees earlier draws as well as copied entries.
    auto given = [&](RewardType type) {
        return std::any_of(result.begin(), result.end(), [&](const RewardPtr& r) { return r->Type() == type; });
    };
    for (const RewardPtr& reward : rewards) {
        if (!IsRandomBooster(reward->Type())) {
            // A fresh object, so a later AddCount on the result leaves the caller's shared reward
            // unchanged.
            result.push_back(std::make_shared<Reward>(reward->Type(), reward->Count()));
            continue;
        }
        // The count is the number of draws; zero or less adds nothing.
        for (int32_t n = 0; n < reward->Count(); ++n) {
            RewardType drawn = DrawFor(reward->Type());
            // Counting starts at 1 for the draw already made. The limit is what ends the loop when
            // no new type is left: with a RandomPreBooster count of 4, the fourth draw can only
            // repeat one of three types and is accepted after ten tries.
            for (int draws = 1; given(drawn) && draws < kRedrawLimit; ++draws) {
                drawn = DrawFor(reward->Type());
            }
            result.push_back(std::make_shared<Reward>(drawn, 1));
        }
    }
    return result;
}

std::vector<RewardPtr> Reward::ParseList(std::string_view text, char separator) {
    std::vector<RewardPtr> rewards;
    while (!text.empty()) {
        size_t end = text.find(separator);
        std::string_view piece = text.substr(0, end);
        // Doubled or trailing separators add no empty rewards: "1:5;;20:1;" gives two entries.
        if (!piece.empty()) {
            rewards.push_back(std::make_shared<Reward>(piece));
        }
        // Must come before the prefix is removed: npos + 1 wraps to 0, which would remove nothing
        // and loop for ever.
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return rewards;
}

}  // namespace lb
