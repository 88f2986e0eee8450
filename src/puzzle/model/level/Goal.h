/*
 * Carries a level's goals from config text to live counters: GoalCfg holds the parsed entries, and
 * Goal builds its GoalItems from them in Init. Each item keeps two counters, one lowered by
 * Collect and one by DidCollect, so the shown number may lag behind the counted one. Goal answers
 * for one type or for the whole level, by either measure.
 */
#pragma once
// The level's goals: what is to be collected, and the counts left and shown while it is played.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/elements/ElementTypes.h"

namespace lb {

class ElementBase;

// The numbers are part of the goal text, and 1 to 6 match the element colours, so renumbering
// breaks both parsing and the casts between goal and colour.
enum class GoalType : int {
    None = 0,
    Normal_1 = 1,
    Normal_2 = 2,
    Normal_3 = 3,
    Normal_4 = 4,
    Normal_5 = 5,
    Normal_6 = 6,
    Book = 7,
    Statue = 8,
    Ring = 9,
    Toast = 10,
    Carpet = 11,
    Soda = 12,
    Envelope = 13,
    Milkshake = 14,
    Cat = 15,
    ColoredBox = 16,
    Cookie = 17,
    Scarf = 18,
    Jam = 19,
    Jar = 20,
    Buttons = 21,
    Candy = 22,
    Candle = 23,
    Petal = 24,
    Billiards = 25,
    Coins = 26,
    Kite = 27,
    Cake = 28,
    Chick = 29,
    Lollipop = 30,
    Skirt = 31,
    Bullion = 32,
    Flask = 33,
    Clouds = 34,
    Rabbit = 35,
    BrokenRoomLog = 500,
    Blinds = 1000,
    Jigsaw = 1001,
};

bool IsDefinedGoalType(int value);

struct GoalItemCfg {
    GoalType Type = GoalType::Normal_1;
    int Count = 0;
};

class GoalCfg {
  public:
    GoalCfg() = default;
    explicit GoalCfg(std::string_view text) { Parse(text); }
    virtual ~GoalCfg() = default;

    const std::vector<GoalItemCfg>& GoalItemCfgs() const { return _goalItemCfgs; }
    std::vector<GoalItemCfg>& MutableGoalItemCfgs() { return _goalItemCfgs; }
    // One Coins entry makes the level a bonus level, whatever its count.
    bool IsBonusLevel() const { return Contains(GoalType::Coins); }
    bool Contains(GoalType type) const;

    void Parse(std::string_view text);
    std::string CreateCfgString();

  private:
    std::vector<GoalItemCfg> _goalItemCfgs;
};

class GoalItem {
  public:
    explicit GoalItem(const GoalItemCfg& cfg) : Type(cfg.Type), _count(cfg.Count), _displayCount(cfg.Count) {}

    GoalType Type;
    int Count() const { return _count; }
    int DisplayCount() const { return _displayCount; }

    // A negative count raises the counter (spreading jam adds to its goal).
    void Collect(int count);
    void DidCollect(int count);
    bool IsCompleted() const { return _count <= 0; }
    bool IsDisplayCompleted() const { return _count <= 0 && _displayCount <= 0; }
    // True once the shown count has caught up, whether or not the goal is finished: Collect(3) on
    // 10 leaves 7 counted and 10 shown, and DidCollect(3) brings both to 7.
    bool IsDisplayDone() const { return _displayCount == _count; }
    GoalType GetGoalType() const { return Type; }
    int GetSortID() const;
    static int GetSortID(GoalType type);

  private:
    int _count;
    int _displayCount;
};

class Goal {
  public:
    Goal() = default;

    // Entries of one type listed more than once are merged into one item.
    void Init(std::shared_ptr<const GoalCfg> goalCfg);

    const std::vector<GoalItem>& GoalItems() const { return _goalItems; }
    bool IsBonusLevel() const { return _isBonusLevel; }
    // Points into _goalItems, so a later Init makes the pointer invalid; null when the type is not
    // a goal of this level.
    GoalItem* GetGoalItem(GoalType type);
    const GoalItem* GetGoalItem(GoalType type) const;
    bool IsCompleted(GoalType type) const;
    bool IsCompleted() const;
    bool IsDisplayCompleted(GoalType type) const;
    bool IsDisplayCompleted() const;
    bool IsDisplayDone() const;
    bool CanCollect(GoalType type) const;
    void CollectGoal(GoalType type, int count);
    // Pieces still wanted over all goals, and over all goals at the start of the level.
    int RemainingCount() const;
    int StartCount() const;

    static GoalType GetGoalType(const ElementBase* element);
    static ElementColor GetNormalGoalColor(GoalType type);

  private:
    // Kept after Init because StartCount reads the original counts from it.
    std::shared_ptr<const GoalCfg> _goalCfg;
    std::vector<GoalItem> _goalItems;
    bool _isBonusLevel = false;
};

}  // namespace lb
