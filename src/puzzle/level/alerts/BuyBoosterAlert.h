#pragma once
// Sells three boosters of a kind for coins, from the start popup or from inside a level. One purchase at
// most per opening: a successful buy closes it.

#include <memory>

#include "framework/assets/AddressableRes.h"
#include "puzzle/level/alerts/LevelAlert.h"
#include "puzzle/model/level/BoosterType.h"

namespace lb {

class BuyBoosterAlert final : public LevelAlert {
  public:
    static constexpr Looks kLooks = {AddressableRes::AlertPrefab_BuyBooster, AddressableRes::AlertPrefab_BuyBoosterHard,
                                     AddressableRes::AlertPrefab_BuyBoosterSuperHard};
    static constexpr int kBoostersPerPurchase = 3;

    static BuyBoosterAlert* Create(BoosterType type, std::shared_ptr<lb::GameData> gameData);
    void BuyAction();
    // Coins this opening spent (0 or the price).
    int UsedCoins() const { return _usedCoins; }
    BoosterType Type() const { return _type; }
    int Price() const { return _price; }

  private:
    BoosterType _type = BoosterType::None;
    std::shared_ptr<lb::GameData> _gameData;
    int _price = 0;
    int _usedCoins = 0;
};

}  // namespace lb
