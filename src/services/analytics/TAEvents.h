#pragma once
// Records of single analytics events that the reporting feature fills before handing them to the analytics
// manager.

#include <cstdint>
#include <memory>

namespace lb {

class IAPProduct;

enum class TAPayScene : int32_t { Unknow = 0 };  // the shops' scene numbers pass through unchanged
enum class TALevelType : int32_t { None = 0, Main = 1, TreasureChallenge = 2, MagicChallenge = 3, OneShot = 4 };
enum class TACoinBonus : int32_t { Unknow = 0, Pay = 10 };
enum class TACoinConsume : int32_t { Unknow = 0 };

struct TAEventPay {
    TAEventPay() = default;
    TAEventPay(const IAPProduct* product, TAPayScene scene);

    bool IsSameProduct(const IAPProduct* product) const;

    int32_t ProductID = 0;
    bool IsFirstPay = false;
    float PriceInUSD = 0;
    int32_t UserLevel = 0;
    TALevelType LevelType = TALevelType::None;
    int32_t LevelID = 0;
    int32_t LevelRound = 0;
    int32_t LevelGroup = 0;
    TAPayScene PayScene = TAPayScene::Unknow;
    int32_t PayCoins = 0;  // no shop fills it
    int32_t UserCoins = 0;
    int32_t Quantity = 1;
};

using TAEventPayPtr = std::shared_ptr<TAEventPay>;

struct TAEventCoins {
    TAEventCoins(TACoinConsume consumeScene, int32_t coins)
        : IsConsumed(true), ConsumeScene(consumeScene), Coins(coins) {}
    TAEventCoins(TACoinBonus bonusScene, int32_t coins) : BonusScene(bonusScene), Coins(coins) {}
    void AddCoins(int32_t coins) { Coins += coins; }

    bool IsConsumed = false;
    TACoinConsume ConsumeScene = TACoinConsume::Unknow;
    TACoinBonus BonusScene = TACoinBonus::Unknow;
    int32_t Coins = 0;
};

}  // namespace lb
