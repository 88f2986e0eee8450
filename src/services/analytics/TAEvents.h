/*
 * Plain records that carry the facts of one analytics event each, with the numbered enums that say
 * where a purchase, coin change or video came from. Some records take their key facts through a
 * constructor and the rest by assignment or setter; a field nobody fills keeps its default,
 * usually 0, None or Unknow. The enum values go out as numbers, so renumbering an entry would
 * change the meaning of reports.
 */
#pragma once
// Records of single analytics events that the reporting feature fills before handing them to the analytics
// manager.

#include <cstdint>
#include <memory>

#include "puzzle/model/level/TAEventLevel.h"

namespace lb {

class GameData;
class IAPProduct;

// Where a purchase was started, as the reports number it.
enum class TAPayScene : int32_t {
    Unknow = 0,
    MainCoinStore = 1,
    MainLifeStore = 2,
    OutOfLives = 3,
    PlayOn = 4,
    BuyPreBooster = 5,
    BuyGameBooster = 6,
    PremiumSlot = 7,
    SpecialOffer = 8,
    PiggyBank = 9,
    SpecialOfferPlayOn = 10,
    PiggyBankPlayOn = 11,
    // The numbering jumps here from 11 to 21 and again further down. Give a new entry its own
    // number, since one without it takes the previous value plus one.
    TCCoinStore = 21,
    TCLifeStore = 22,
    TCOutOfLives = 23,
    TCPlayOn = 24,
    TCBuyPreBooster = 25,
    TCBuyGameBooster = 26,
    FTBuyPreBooster = 27,
    FTBuyGameBooster = 28,
    FTPlayOn = 29,
    MCCoinStore = 31,
    MCLifeStore = 32,
    MCPlayOn = 33,
    MCBuyPreBooster = 34,
    MCBuyGameBooster = 35,
    MysterGift = 41,
    HolidaySale = 42,
    BlackFriday = 43,
    NewYear = 44,
    Spring = 45,
    StPatrick = 46,
    MergeItemStore = 51,
    MergeMainStore = 52,
    MergeEnergyShop = 53,
    MergeItemToMainStore = 54,
    MergeBubbleToMainStore = 55,
    MergeItemCDToMainStore = 56,
    MergeRefreshToMainStore = 57,
    MergeInventoryToMainStore = 58,
    MergeItemShopCoinPanelToMainStore = 59,
    MergeEnergyShopCoinPanelToMainStore = 60,
    MergeEnergyChooseOne = 61,
};
// Status values for TAEventRaceChallenge, whose race type is by contrast a plain integer with its
// codes noted beside it.
enum class RaceEventStatus : int32_t { None = 0, Open = 1, Join = 2, Retry = 3, Win = 4, Lose = 5 };
// Sources of coins gained; spending has a separate enum, so the two kinds of scene cannot be mixed
// up without a cast.
enum class TACoinBonus : int32_t {
    Unknow = 0,
    MainLevels = 1,
    LuckySpin = 2,
    DailyBonus = 3,
    RoomReward = 4,
    FreeCoinsVideo = 5,
    MonthlyBonus = 6,
    TreasureChallenge = 7,
    UpdateReward = 8,
    CollectionEvent = 9,
    Pay = 10,
    MainLevelsVideo = 11,
    MagicChallenge = 12,
    WelcomeBack = 13,
    MysterGift = 14,
    RaceChallenge = 15,
    TreasureQuest = 16,
    MergeAlbum = 17,
    BrokenRoomReward = 18,
};
// The fixed underlying type lets any int32_t be cast to this enum and back unchanged, although
// only zero has a name. Code that switches on it must expect unnamed values.
enum class TACoinConsume : int32_t { Unknow = 0 };   // the spending features' scene numbers pass through unchanged
enum class TAVideoAdScene : int32_t { Unknow = 0 };  // the video features' scene numbers pass through unchanged

// One purchase. Default construction leaves product 0, scene Unknow and a quantity of 1, and the
// level fields stay at None and 0 unless they are filled for a purchase made during a level.
struct TAEventPay {
    TAEventPay() = default;
    TAEventPay(const IAPProduct* product, TAPayScene scene);
    // Bought during a level: carries that level's type, id and round or group, as its level report does.
    TAEventPay(const IAPProduct* product, TAPayScene scene, const GameData* gameData);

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

// One coin movement, either spent or gained. The type of the scene argument picks the constructor
// and so the direction; IsConsumed then tells which scene field is meaningful, while the other
// stays Unknow.
struct TAEventCoins {
    TAEventCoins(TACoinConsume consumeScene, int32_t coins)
        : IsConsumed(true), ConsumeScene(consumeScene), Coins(coins) {}
    TAEventCoins(TACoinBonus bonusScene, int32_t coins) : BonusScene(bonusScene), Coins(coins) {}
    // Gathers several amounts into one record: a bonus of 50 followed by AddCoins(20) reports 70.
    // The direction stays as constructed, and the sum is not checked for overflow.
    void AddCoins(int32_t coins) { Coins += coins; }

    bool IsConsumed = false;
    TACoinConsume ConsumeScene = TACoinConsume::Unknow;
    TACoinBonus BonusScene = TACoinBonus::Unknow;
    int32_t Coins = 0;
};

// The scene and the day's completed count are required; level type and room are optional and stay
// None and 0 when their setters are not called.
struct TAEventVideoAd {
    TAEventVideoAd(TAVideoAdScene videoScene, int32_t todayCompleted)
        : VideoScene(videoScene), TodayCompleted(todayCompleted) {}
    void SetLevelType(TALevelType levelType) { LevelType = levelType; }
    void SetRoomID(int32_t roomID) { RoomID = roomID; }

    TAVideoAdScene VideoScene = TAVideoAdScene::Unknow;
    int32_t TodayCompleted = 0;
    TALevelType LevelType = TALevelType::None;
    int32_t RoomID = 0;
};

// Has no constructor, so the filler sets each field; CollectType must use the codes listed beside
// it, as the compiler does not check them.
struct TAEventCollection {
    int32_t CollectType = 0;  // none 0, bowknot 1, airplane 2
    int32_t LevelNum = 0;
    int32_t Stage = 0;
    int32_t LevelID = 0;
};

struct TAEventMagiceChallenge {
    int32_t OpenNum = 0;
    int32_t UserLevel = 0;
    int32_t ChallengeID = 0;
};

struct TAEventRaceChallenge {
    int32_t RaceType = 0;  // none 0, sled 1, knight 2
    RaceEventStatus RaceStatus = RaceEventStatus::None;
    int32_t RaceRound = 0;
    int32_t RaceRanking = 0;
    int32_t UserLevel = 0;
};

// QuestStatus is a bare integer with its codes beside it; coins are whole numbers, while the money
// paid is a float.
struct TAEventTreasureQuest {
    int32_t QuestStatus = 0;  // none 0, win 1, lose 2, expired 3
    int32_t UserLevel = 0;
    int32_t BonusCoins = 0;
    int32_t UseCoins = 0;
    float PayMoney = 0;
};

struct TAEventWelcomeBack {
    int32_t ClaimNum = 0;
    int32_t UserLevel = 0;
};

struct TAEventMergeAlbum {
    // Packs both ids into one number: album 3 with picture 7 gives 307. Picture ids must stay from
    // 0 to 99, because picture 100 of album 3 would equal picture 0 of album 4.
    TAEventMergeAlbum(int32_t albumID, int32_t pictureID) : PieceLevel(albumID * 100 + pictureID) {}
    int32_t PieceLevel = 0;
};

// Carries the player's level alone, which reads 0 until the filler sets it.
struct TAEventMergeEnergy {
    int32_t UserLevel = 0;
};

}  // namespace lb
