#pragma once
// The warning bubble of a single-attempt level: before the level is given up it shows the stars and coins a
// win would have paid and the items and rainbow at stake; on its second showing the rounds of the quest and
// the race.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTNode.h"
#include "puzzle/level/alerts/RetentionBubble.h"

namespace lb {

class VTText;

// A reward's picture in a warning bubble with its count below it.
class OneShotRewardIcon : public VTNode {
  public:
    static constexpr const char* kLabelPath = "Count";

    // Shows `count` as digits; an icon without its label shows the picture alone.
    void Init(int count);
    VTText* Label() const;

  private:
    mutable Handle<VTText> _label;
};

class OneShotRetentionBubble final : public RetentionBubble {
  public:
    static constexpr const char* kAddress = AddressableRes::OneShotRetentionBubble;
    static constexpr const char* kStarsIcon = "Icons/StarsIcon";
    static constexpr const char* kCoinIcon = "Icons/CoinIcon";

    static OneShotRetentionBubble* Create(const std::vector<RentionType>& types,
                                          const events::CollectionData* collection,
                                          std::shared_ptr<lb::GameData> gameData, Object* parent);
    void Init(const std::vector<RentionType>& types, const events::CollectionData* collection,
              std::shared_ptr<lb::GameData> gameData);
    void ShowBubble() override;

  private:
    void ShowReward(OneShotRewardIcon* icon, int count);

    std::shared_ptr<lb::GameData> _gamedata;
    Handle<OneShotRewardIcon> _starsIcon;
    Handle<OneShotRewardIcon> _coinIcon;
};

}  // namespace lb
