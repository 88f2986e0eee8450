#pragma once
// The shop rows of the running personal offers, shown first in the coin shop and in the continue popup's
// carousel: the special offer (its coins, its other rewards and its discount) and the full piggy bank (the coins
// saved in it). Which offer qualifies is the offer records' say.

#include <memory>

#include <glm/vec2.hpp>

#include "economy/shop/ShopRows.h"
#include "framework/rewards/Reward.h"

namespace lb {

class UserData;
class World;
namespace events {
struct EventContext;
}

namespace offer_rows {

// The player's offer clock and services, or null before the offer records are connected.
const events::EventContext* Context(UserData& user);
// The special offer runs with time left.
bool SpecialOfferShown(UserData& user);
// The piggy bank runs, is full and not yet bought.
bool PiggyBankShown(UserData& user);

}  // namespace offer_rows

class SpecialOfferProductPanel final : public ProductPanel {
  public:
    static constexpr const char* kAddress = "Alert/CoinShopAlert/SpecialOfferProductPanel.prefab";
    // Built under `parent` and initialised; null when the template does not build.
    static SpecialOfferProductPanel* Create(World& world, Object* parent);

    void Init() override;
    // Binds the offered product; nothing while no offer runs.
    void Reload();
    void SetBundleRewardNode(TemplateRef address) { _rewardLine = std::move(address); }

  private:
    Handle<DiscountNode> _discountNode;
    Handle<Object> _productRewardContent;
    TemplateRef _rewardLine;
    bool _didFind = false;
};

class PiggyBankProductPanel final : public ProductPanel {
  public:
    static constexpr const char* kAddress = "Alert/CoinShopAlert/PiggyBankProductPanel.prefab";
    static constexpr const char* kPiggyIconPrefix = "CoinShopAlert-Piggy-";
    static PiggyBankProductPanel* Create(World& world, Object* parent);

    void Init() override;
    // Binds the running piggy's product; nothing without one.
    void Reload();
    // The coins saved in the piggy: the row sells those, not a fixed pack.
    void UpdateCoinsLabel() override;
    // Where the discount badge sits on the piggy of a product, from the picture's centre: each piggy of the ladder
    // has its own shape, so the badge sits on its own shoulder.
    static glm::vec2 BadgePosition(int productID);

  private:
    Handle<DiscountNode> _discountNode;
    Handle<VTImage> _piggy;
    bool _didFind = false;
};

}  // namespace lb
