#pragma once
// How a popup that finds the player short of coins or lives opens a shop over itself: the analytics scene by
// the level being played, the shop pushed over (or shown inside) the popup, and the result of a purchase
// made there shown once the popup is back.

#include <functional>
#include <memory>

#include "services/analytics/TAEvents.h"

namespace lb {

class CoinShopAlert;
class GameData;
class LifeShopAlert;
class VTAlertBase;
enum class BoosterType : int32_t;

namespace shop_openers {

TAPayScene BoosterPayScene(BoosterType type, const GameData* gameData);
TAPayScene PlayOnPayScene(const GameData* gameData);
TAPayScene OutOfLivesPayScene(const GameData* gameData);

// `pushed`: the host hides while the shop is open; otherwise the shop shows over it. Each purchase adds its
// dollar price to the level's paid total. `closed` runs when the shop has gone. Null when nothing opens.
CoinShopAlert* OpenCoinShop(VTAlertBase& host, TAPayScene payScene, std::shared_ptr<GameData> gameData, bool pushed,
                            std::function<void()> closed = {});
// Pushed over the host, which comes back when the shop closes.
LifeShopAlert* OpenLifeShop(VTAlertBase& host, TAPayScene payScene);

}  // namespace shop_openers
}  // namespace lb
