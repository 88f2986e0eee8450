#pragma once
// The test hub's system-test popup: a menu of page toggles on the left and one page at a time in its frame.
// A page is built from its template the first time its type is chosen and kept in the popup's cache, so that
// going back to it shows the same page again (reloaded, not rebuilt). The pages hold the default values of
// their test fields and nothing more; nothing in the program opens this popup.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTNode.h"

namespace lb {

class Object;
class ToggleGroup;

namespace tools {

enum class SystemTestType : int {
    None = 0,
    UserData = 1,
    Systems = 2,
    Ad = 3,
    CollectEvent = 4,
    MC = 5,
    RC = 6,
    TQ = 7,
    GE = 8
};

// A named value of a drop-down on a page.
struct SystemTestChoice {
    int value = 0;
    std::string name;
};

class SystemTestBase : public VTNode {
  public:
    bool DidInit() const { return didInit; }
    int ReloadCount() const { return _reloads; }

    virtual void Init() { didInit = true; }
    // The pages keep no state to refresh; counted so that a shown-again page can be told from a new one.
    virtual void Reload() { ++_reloads; }

  protected:
    bool didInit = false;

  private:
    int _reloads = 0;
};

class SystemTestUserData final : public SystemTestBase {
  public:
    int unlockLevel = 1;
    int addCoins = 10000, addStars = 100, addTulips = 100;
    int unlimitedLives = 30;
    std::vector<SystemTestChoice> boosterTypes{{0, "全部道具"},  {1, "局外横竖消"},  {2, "局外炸弹"}, {3, "局外五彩"},
                                               {11, "局内小锤"}, {12, "局内十字锤"}, {13, "局内重排"}};
    int addBoosters = 100, unlimitedBoosters = 30;
    int doubleRewardAdd = 30, doubleRewardSeconds = 10;
    std::string currentRoom = "全部房间";
    std::vector<std::string> rooms;
    std::vector<SystemTestChoice> levelPlans{{1, "A老关卡"}, {2, "B新关卡"}};
    std::vector<SystemTestChoice> abTags{
        {11, "无破旧房间"}, {12, "有破旧房间"}, {5, "无一次性关卡"}, {6, "有一次性关卡"}};
};

class SystemTestSystems final : public SystemTestBase {
  public:
    int piggyBank = 1;
    std::vector<int> piggyBanks{1, 2, 3, 4};
    int signedDays = 6, monthlyDays = 29;
    int welcomeBackLastDay = 7;
    int specialOffer = 31;
    std::vector<SystemTestChoice> specialOffers{
        {31, "特惠礼包1"}, {32, "特惠礼包2"}, {33, "特惠礼包3"}, {34, "特惠礼包4"}};
    int treasureKeys = 10, treasureBox = 1;
    int mysteryGiftRank = 1;
    int holidaySale = 1;
    std::vector<SystemTestChoice> holidaySales{{1, "圣诞特惠"}, {2, "秋日特惠"}, {3, "万圣节"},    {4, "黑五"},
                                               {5, "新年"},     {6, "春日"},     {7, "圣帕特里克"}};
    int superRainbowProgress = 1;
    int oneShotLevel = 105;
};

class SystemTestAd final : public SystemTestBase {
  public:
    std::vector<SystemTestChoice> continueTypes{{1, "单次接关"}, {2, "多次接关"}};
    int spinCount = 1, spinLimit = 5, spinCoolDown = 5;
    std::vector<int> freeCoins{1, 5, 5};
    std::vector<int> doubleCoins{1, 5};
    std::vector<int> freeLife{1, 5};
    std::vector<int> freeBooster{1, 5};
    std::vector<int> freeContinue{1, 5};
    std::vector<int> superRainbow{1, 5, 5};
};

class SystemTestCollectEvent final : public SystemTestBase {
  public:
    std::vector<SystemTestChoice> eventTypes{{1, "收集蝴蝶结"}, {2, "收集飞机"}};
    int eventType = 1;
    int temporaryCollection = 100, doubledCollection = 100;
    int collectionSeconds = 10;
};

class SystemTestMC final : public SystemTestBase {
  public:
    int challenge = 1;
    std::vector<int> challenges;
    int level = 1, lives = 3;
    int remainingSeconds = 10, lifeRemainingSeconds = 20;
};

class SystemTestRC final : public SystemTestBase {
  public:
    std::vector<SystemTestChoice> raceTypes{{1, "雪橇竞赛"}};
    int raceType = 1;
    std::vector<int> players{1, 2, 3, 4, 5};
    int track = 1, progressToAdd = 1;
    std::vector<SystemTestChoice> abilities{{0, "专家"}, {1, "高手"}, {2, "优秀"}, {3, "普通"}, {4, "糟糕"}};
    int ability = 3;
    int challengeSeconds = 15;
};

class SystemTestTQ final : public SystemTestBase {
  public:
    int endDate = 10, questEndDate = 10, coolTime = 10, levelsPassed = 1, finalPlayers = 1;
};

class SystemTestGameEvent final : public SystemTestBase {
  public:
    std::vector<int> stickerEvents{1};
    int event = 1, current = 1, left = 1;
    int remainingSeconds = 15, levelsToPass = 15;
};

// On a menu toggle: the page type it chooses.
class ToggleSystemTestType final : public Component {
  public:
    SystemTestType GetSystemTestType() const { return systemTestType; }
    SystemTestType systemTestType = SystemTestType::None;
};

// A page template: builds the page under its parent and gives its page component. Empty when missing.
using SystemTestTemplate = std::function<SystemTestBase*(Object& parent)>;

// The popups' container scale for a fit width: narrower than the design width scales down (two decimals).
float TestAlertContainerScale(float fitWidth);

class SystemTestAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Tests/SystemTestAlert.prefab";
    static constexpr const char* kMissingTemplate = "SystemTestAlert中部分预制体为null";

    static SystemTestAlert* Create();

    void Init() override;
    void SwitchTestType(SystemTestType type);
    const SystemTestTemplate* GetTestPrefab(SystemTestType type) const;
    float AlertContainerScale() const override;

    SystemTestType CurrentTestType() const { return currentTestType; }
    SystemTestBase* CurrentTestPage() const { return currentTestPage.Get(); }
    SystemTestBase* Cached(SystemTestType type) const;
    // Takes the template of a type out, as a template without that page would be.
    void DropTemplate(SystemTestType type);

    Handle<ToggleGroup> menuToggleGroup;
    Handle<VTNode> testFrame;
    SystemTestTemplate systemTestUserData, systemsTestPrefab, adTestPrefab, collectEventTestPrefab, mcTestPrefab,
        rcTestPrefab, tqTestPrefab, geTestPrefab;

  private:
    SystemTestTemplate* TemplateField(SystemTestType type);
    void Lay();

    SystemTestType currentTestType = SystemTestType::None;
    Handle<SystemTestBase> currentTestPage;
    std::map<SystemTestType, Handle<SystemTestBase>> caches;
    bool _didInit = false;
};

// The second test popup: one user-data page.
class GMAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Tests/GMAlert.prefab";
    static GMAlert* Create();
    void Init() override;
    float AlertContainerScale() const override;

    Handle<SystemTestUserData> testLayer;
};

}  // namespace tools
}  // namespace lb
