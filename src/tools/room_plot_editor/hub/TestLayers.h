/*
 * Holds the state behind the hub's test layers as plain members whose initialisers are the
 * defaults. A popup button carries one tag from the enum, and the popup layer keeps the handles to
 * its buttons together with the values its tests start from. The layers for the other tests are
 * independent of one another and share only the small value-and-name pair used for their lists.
 * Scene objects are held through handles, while the lists belong to the layer itself.
 */
#pragma once
// The test hub's test layers: the popup test buttons and their layer, and the layers that hold the defaults of
// the merge, race, quest and ad tests. They carry their fields and nothing more.

#include <string>
#include <vector>

#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTNode.h"

namespace lb::tools {

// The popups a test button stands for, in their saved order.
enum class TestAlertTag : int {
    // Numbering is implicit from zero, so None is 0, GameStart is 1 and Promote is 142. The
    // position of a name is its saved value: inserting, removing or moving one in the middle
    // changes the meaning of every value after it, while adding at the end leaves the existing
    // ones alone.
    None,
    GameStart,
    GameStartVideo,
    BonusLevelStart,
    GameFail,
    GameFailVideo,
    BonusLevelFail,
    GameSuccess,
    GameSuccessVideo,
    LevelCompleted,
    PlayOnVideo,
    PlayOn1_5,
    PlayOnMultiVideo1,
    PlayOnMultiVideo2,
    PlayOnMultiVideo3,
    PlayOnMultiVideo4,
    QuitLevel,
    BuyBooster,
    UnlockBooster,
    LifeShop,
    CoinShop,
    MainSettings,
    Languages,
    AboutGame1,
    AboutGame2,
    PersonalizedAds1,
    PersonalizedAds2,
    ChangeName,
    EditProfile,
    Privacy,
    MoreStars,
    StarHelp,
    QuitGame,
    ChooseBuilding,
    NewRoom,
    DesignCompleted,
    Design,
    MoreLevels,
    MoreRooms,
    PurchaseSuccess,
    PurchaseCancel,
    PremiumDecoration,
    DesignReward,
    SpecialOffer,
    DailyBonus,
    NoNetwork,
    TCStartAlert,
    TCEndAlert,
    TCHelpAlert,
    TCGameSuccess,
    TCGameStart,
    TCGameFail,
    VideoSpin,
    VideoSpinHelp,
    UpdateRemind,
    UpdateReward,
    DoubleReward,
    DoubleRewardWatchedAd,
    PBMain,
    PBMainNew,
    PBRewardAlert,
    PBSaveCoinsAlert,
    PBHelpAlert,
    CEBeginAlert1,
    CEBeginAlert2,
    CEMainAlert1,
    CEMainAlert2,
    CECollectAlert,
    QuitRetention1,
    QuitRetention2,
    PlayOnRetention1,
    PlayOnRetention2,
    MCStart,
    MCEnd,
    MCHelp,
    MCLifeShop,
    MCGameStart,
    MCGameFail,
    MCQuit,
    MCPlayOn,
    WelcomeBack,
    MysterGift,
    MysterGiftLeftRewards,
    RCStartAlert1,
    RCMainAlert1,
    RCRetryAlert1,
    RCFinishedAlert1,
    RCHelpAlert1,
    ChristmasSaleAlert,
    SRMainAlert,
    SRHelpAlert,
    SREndAlert,
    SRRewardAlert,
    OneShotGameStart,
    OneShotQuitLevel,
    OneShotPlayOn,
    OneShotLevelFail,
    OneShotLevelCompleted,
    OneShotLevelSuccess,
    OneShotBuyBooster,
    TQInfoAlert,
    TQMatchAlert,
    TQMainAlert,
    TQHelpAlert,
    TQRewardAlert,
    MergeAlbum,
    MergeAlbumHelp,
    MergeAlbumCollect,
    MergeEnergyShop,
    MergeInventory,
    MergeCoinShop,
    MergeBoxItemInfo,
    MergeSourceItemInfo,
    MergeBaseItemInfo,
    MergeSlotReconfirm,
    MergeItemReconfirm,
    MergeBubbleReconfirm,
    MergePurchaseSuccess,
    MergeEnergyChooseOne,
    MergeLocked,
    AutumnSaleAlert,
    HalloweenSalesAlert,
    BlackFridaySalesAlert,
    BlackFridayFreeRewars,
    NewYearSaleAlert,
    SpringSaleAlert,
    StPatrickSaleAlert,
    StPatrickFreeRewards,
    FirstTryFail,
    ChooseBrokenRoom,
    TulipHelp,
    NotEnoughTulip,
    NewBrokenRoom,
    OffFire,
    Unbox,
    Jigsaw,
    SEStart,
    SEEnd,
    SEMain,
    SELocked,
    SEHelp,
    SEGrandReward,
    Promote,
};
// Counts None as well, so it is the last value plus one: Promote is 142 and the count 143. Nothing
// ties it to the enum, so it has to change together with it.
inline constexpr int kTestAlertTagCount = 143;

// A named value of a test layer's list.
struct TestValue {
    // The number is an identifier and not a position in the list that holds it; several lists
    // below have gaps or are out of numeric order.
    int value = 0;
    std::string name;
};

class TestAlertButton final : public VTButton {
  public:
    // The tag's display name; "未命名" outside the list.
    static std::string TestAlertName(TestAlertTag tag);

    TestAlertTag GetTestAlertTag() const { return testAlertTag; }
    void SetTestAlertTag(TestAlertTag tag);
    // The "Title" text, found on first use.
    VTText* TitleText();

  private:
    TestAlertTag testAlertTag = TestAlertTag::None;
    Handle<VTText> _title;
};

class TestAlertLayer final : public VTNode {
  public:
    int GetLevelDifficulty() const { return _levelDifficulty; }
    // Stores what it is given without a range check, so a caller has to pass a difficulty that
    // makes sense to its readers.
    void SetLevelDifficulty(int difficulty) { _levelDifficulty = difficulty; }

    Handle<Object> buttonsContainer, buttonTemplate, alertContainer;
    std::vector<Handle<TestAlertButton>> buttons;
    bool testAllLanguages = true;
    TestAlertTag tagUnderTest = TestAlertTag::None;
    int buyBooster = 1;
    // Two separate runs, 1 to 3 and 11 to 13, so a booster's number can't serve as its index here:
    // 11 sits at index 3.
    std::vector<int> boosters{1, 2, 3, 11, 12, 13};
    int purchaseProduct = 1;
    // Search this list by value, not by index: the numbers jump from 1 to 11 and from 16 to 22, so
    // value 22 is found at index 7.
    std::vector<TestValue> products{{1, "Coins_1"},      {11, "Package_1"},         {12, "Package_2"},
                                    {13, "Package_3"},   {14, "Package_4"},         {15, "Package_5"},
                                    {16, "Package_6"},   {22, "UnlimitedLives2HR"}, {31, "SpecialOffer_1"},
                                    {41, "PiggyBank_1"}, {42, "PiggyBank_2"},       {43, "PiggyBank_3"},
                                    {44, "PiggyBank_4"}};
    int continueIndex = 1;
    std::vector<int> rooms, brokenRooms;
    bool keyboardShown = false;
    int newBrokenRoomID = 1;

  private:
    int _levelDifficulty = 0;
};

namespace Tests {

class MergeOrderTestLayer final : public VTNode {
  public:
    std::vector<TestValue> sourceItems{{1001, "Oven"},      {1002, "Refrigerator"}, {1003, "Wardrobe"},
                                       {1004, "Paint"},     {1005, "Gardening"},    {1006, "Flower"},
                                       {1007, "MakeupTool"}};
    // The order is not numeric: 501 comes last, after 504. Sorting the list would change which box
    // stands first.
    std::vector<TestValue> boxes{{502, "RedChest"}, {503, "GreenChest"}, {504, "DailyBox"}, {501, "EnergyBox"}};
    // Kept as text, two pairs joined by a dash. The rows ascend without overlapping: the first
    // ends at 1|6 and the second begins at 1|7.
    std::vector<std::string> levelRanges{"1|0-1|6",  "1|7-1|10",  "2|0-2|12",   "3|0-4|12",
                                         "5|0-7|12", "8|0-15|12", "16|0-24|12", "25|0-64|12"};
    // The random choice takes index 0, which makes the index of each of the others equal to the
    // number in its name.
    std::vector<std::string> difficulties{"随机", "难度1", "难度2", "难度3", "难度4"};
};

class RaceBotTestLayer final : public VTNode {
  public:
    // A fraction of one, as are the probabilities in the treasure quest layer: 0.5f is one half.
    float failProbability = 0.5f;
    int focusLevelCount = 20;
    float idleTime = 8.0f;
    int testCount = 1;
    int raceType = 1;
    float computeTime = 0.01f;
};

class MergeTestLayer final : public VTNode {
  public:
    // Starts empty, unlike the lists of the merge order layer, so a reader has to cope with no
    // languages.
    std::vector<std::string> supportedLanguages;
};

class TestAdsLayer final : public VTNode {};

}  // namespace Tests

class TreasureQuestTestLayer final : public VTNode {
  public:
    int testCount = 1000;
    int level = 131;
    // Five in a hundred here, and one in a thousand for the field below.
    float continueProbability = 0.05f;
    float payProbability = 0.001f;
};

class MergeCfgTestLayer final : public VTNode {};
class StickerDrawTestLayer final : public VTNode {};

}  // namespace lb::tools
