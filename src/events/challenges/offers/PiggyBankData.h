#pragma once
// The piggy bank offer: a ladder of four piggies that won levels fill with coins and the player may buy once
// they hold their minimum. A bought piggy pays its coins and locks; the next lobby visit starts the next one.
// Saved inside the player's purchase record.

#include <optional>
#include <vector>

#include "data/coding/VTCoding.h"
#include "events/EventServices.h"
#include "events/challenges/offers/OfferCfgs.h"

namespace lb::events {

struct EventConfigs;

enum class PiggyBankState { Locked = 0, NewPig = 1, Unlocked = 2 };

class PiggyBankData final : public VTCoding {
  public:
    static constexpr const char* CoderKeyState = "1";
    static constexpr const char* CoderKeyCurrentCoins = "2";
    static constexpr const char* CoderKeyPiggyBankCfg = "3";
    static constexpr const char* CoderKeyID = "4";
    static constexpr const char* CoderKeyCanAutoShow = "5";
    static constexpr const char* CoderKeyIsPurchased = "6";
    static constexpr const char* CoderKeyOwedPurchases = "7";

    PiggyBankData() = default;

    void CheckActivePiggyBank(const EventContext& context, const EventConfigs& configs, int currentLevelID);
    void ActivePiggyBank(const EventConfigs& configs);
    // A running piggy read without its row takes row 1.
    void RestoreCfg(const EventConfigs& configs);
    bool IsActive() const { return _state != PiggyBankState::Locked; }
    bool IsPurchasable() const { return _currentCoins >= MinCoins(); }
    bool IsFull() const { return _currentCoins >= MaxCoins(); }
    // Whether the running piggy may be bought now: never twice.
    bool CanBuy() const { return IsActive() && !_isPurchased && IsPurchasable(); }
    void AddCurrentCoins(int coins);
    // A bought piggy is paid out before it is presented again.
    bool CanAutoShow() const { return IsActive() && _canAutoShow && !_isPurchased; }
    void DidAutoShow();
    int GetActiveProductID() const { return PiggyBankCfg::GetPiggyBankIAPProductID(PiggyID()); }
    void CompleteTransaction(const EventTransaction& transaction);
    void DidClaimRewards();
    // Grants the saved coins of a bought piggy and locks it; the coins paid, 0 when nothing was bought.
    int PayOut(EventPlayer& player);
    // Piggy purchases that matched no running piggy, by product; each pays that piggy's capacity once.
    // `animate`: the counter waits for the caller's flight of the coins.
    const std::vector<int>& OwedPurchases() const { return _owedPurchases; }
    int PayOwedPurchases(EventPlayer& player, const EventConfigs& configs, bool animate = true);

    PiggyBankState State() const { return _state; }
    int CurrentCoins() const { return _currentCoins; }
    bool IsPurchased() const { return _isPurchased; }
    int ID() const { return _id; }
    int PiggyID() const { return _cfg ? _cfg->ID : 0; }
    int MinCoins() const { return _cfg ? _cfg->MinCoins : 0; }
    int MaxCoins() const { return _cfg ? _cfg->MaxCoins : 0; }
    int Multiply() const { return _cfg ? _cfg->Multiply : 0; }
    std::string GetPiggyAnimationSkin() const { return "LV" + std::to_string(PiggyID()); }

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;

  private:
    int _id = 0;
    PiggyBankState _state = PiggyBankState::Locked;
    int _currentCoins = 0;
    std::optional<PiggyBankCfg> _cfg;
    bool _canAutoShow = false;
    bool _isPurchased = false;
    std::vector<int> _owedPurchases;
};

}  // namespace lb::events
