#pragma once
// A reward (or a chest) as an icon on a tag-shaped plate with its count, as the collect event's bar, its reward
// list and its reward popups show one: coins as the amount (a big amount on the long plate with the grand-prize
// coins), timed rewards as hours or minutes, everything else as "x " and the count.

#include <string>

#include "economy/views/RewardViews.h"

namespace lb {

class VTImage;
class World;

class TagRewardNode final : public RewardNode {
  public:
    static constexpr const char* kAddress = "Common/Game/TagRewardNode.prefab";
    static constexpr const char* kAtlas = "Common/TagRewardNode.png";
    static constexpr const char* kShortBg = "TagRewardNode-Bg_Short";
    static constexpr const char* kLongBg = "TagRewardNode-Bg_Long";
    static constexpr int kBigCoins = 10000;

    static TagRewardNode* CreateTagRewardNode(World& world, const RewardPtr& reward);
    static TagRewardNode* CreateTagRewardNode(World& world, int chestID);

    void Init() override;
    void OnDestroy() override;
    // The count is always shown; `showCount` is ignored.
    void Reload(const RewardPtr& reward, bool showCount) override;
    void Reload(int chestID);
    // The count stays: a tag is never faded out.
    void HiddenCountAction() override {}
    void UpdatedLanguage() override;

    std::string CountText() const;
    std::string BgSprite() const;
    std::string IconSprite() const;
    bool IsCountShown() const;
    int ChestID() const { return _chestID; }

  private:
    Handle<VTImage> _countBg;
    int _chestID = 0;
    bool _holdsAtlas = false;  // its plates and chests are drawn again on each reload
};

}  // namespace lb
