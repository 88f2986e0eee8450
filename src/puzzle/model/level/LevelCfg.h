/*
 * Holds what a level file says and how one level is played. A LevelCfg starts from defaults and
 * can then be filled from JSON text; CreateLevelCfgData turns it back into text. A Level wraps one
 * shared LevelCfg and adds the mode, round, group and extra moves, so several Levels can use the
 * same record. Its goal, moves and pages are read through to the record at each call, while the ID
 * is copied at construction.
 */
#pragma once
// One level file's record, the level chosen for play, and the constants shared by the board.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/elements/ElementTypes.h"
#include "puzzle/model/level/Goal.h"
#include "puzzle/model/level/GuideCfg.h"
#include "puzzle/model/level/TALevelType.h"
#include "puzzle/model/page/TilePageCfg.h"

namespace lb {

class BoardRandom;

// Values 1 to 4 are cast straight to TALevelType in Level::TALevelType, so renumbering them
// changes that mapping.
enum class LevelType : int { Main = 1, TreasureChallenge = 2, MagicChallenge = 3, OneShot = 4, BrokenRoom = 5 };
// Stored in level files by number, so changing a value changes how saved levels read.
enum class LevelDifficulty : int { Normal = 0, Hard = 1, SuperHard = 2 };

struct LevelConstant {
    static constexpr int MaxLevelCount = 1840;
    static constexpr int MaxTileRowNum = 100;
    static constexpr int MaxTileColNum = 100;
    static constexpr int MaxTileRowNumOneScreen = 9;
    static constexpr int MaxTileColNumOneScreen = 11;
    static constexpr int DefaultTileGeneratorID = 0;
    static constexpr int DefaultTargetPointID = 0;
    static constexpr int EmptyPokerGeneratorID = -1;
    static constexpr int DefaultCakeBoxTargetPointCfgID = 0;
    static constexpr int DefaultCakeRollTargetPointCfgID = 1;
    static constexpr int CakeBoxTargetPointCfgIDIndex = 2;
    static constexpr int CakeRollTargetPointCfgIDIndex = 3;
    static constexpr float TileSize = 1.14f;
    static constexpr float TileBorderSize = 0.1f;
    static constexpr float TileCornerSize = 0.18f;
    static constexpr float HintTime = 5.0f;
    static constexpr float HintTimeCD = 6.0f;
    static constexpr float DelayExplodeTime = 0.15f;
    static constexpr int CrystalBallCapacity = 4;
    static constexpr int SafeCapacity = 3;
};

class LevelCfg {
  public:
    static constexpr const char* CfgKeyLevelID = "1";
    static constexpr const char* CfgKeyDifficulty = "2";
    static constexpr const char* CfgKeyMoves = "3";
    static constexpr const char* CfgKeyElementColors = "4";
    static constexpr const char* CfgKeyTilePages = "5";
    static constexpr const char* CfgKeyGoal = "6";
    static constexpr const char* CfgKeyBilliardsColors = "7";
    static constexpr const char* CfgKeyGuide = "10";
    // Moves of a record built without text; once text is parsed, kFileDefaultMoves replaces it
    // whenever the file gives no usable number.
    static constexpr int kDefaultMoves = 35;
    static constexpr int kFileDefaultMoves = 20;

    LevelCfg(int levelID, lb::LevelType type);
    // Reads a level file's JSON text; text that is not a JSON object reads as an object without keys.
    LevelCfg(int levelID, std::string_view jsonText, lb::LevelType type);
    // The second argument's type picks the constructor: (12, LevelType::Main) is level 12, while
    // (12, 3) is level 3 of challenge 12.
    LevelCfg(int challengeID, int levelID);
    LevelCfg(int challengeID, int levelID, std::string_view jsonText);
    virtual ~LevelCfg() = default;

    int LevelID = 0;
    int ChallengeID = 0;
    // The member hides the enum of the same name inside the class, hence the lb:: in front of the
    // type.
    lb::LevelType LevelType = lb::LevelType::Main;
    lb::LevelDifficulty LevelDifficulty = lb::LevelDifficulty::Normal;
    int Moves = kDefaultMoves;

    const std::shared_ptr<lb::GoalCfg>& GoalCfg() const { return _goalCfg; }
    const std::vector<ElementColor>& ElementColors() const { return _elementColors; }
    // Editing this list leaves the billiards colours alone, since they are a separate copy.
    std::vector<ElementColor>& MutableElementColors() { return _elementColors; }
    const std::vector<TilePageCfgPtr>& TilePages() const { return _tilePages; }
    std::vector<TilePageCfgPtr>& MutableTilePages() { return _tilePages; }
    // Null while the level has no tutorial.
    const std::shared_ptr<lb::GuideCfg>& GuideCfg() const { return _guideCfg; }
    void SetGuideCfg(std::shared_ptr<lb::GuideCfg> guide) { _guideCfg = std::move(guide); }
    const std::vector<ElementColor>& BilliardsColors() const { return _billiardsColors; }
    std::vector<ElementColor>& MutableBilliardsColors() { return _billiardsColors; }

    // The level's colours that pieces take in play (1 to 6); others in the file are kept but unused.
    std::vector<ElementColor> PlayColors() const;

    void Init(int levelID);
    void InitElementColors();
    // Returns false when the text is not a JSON object (the record then holds the file defaults).
    bool Parse(std::string_view jsonText);
    // The level file as compact JSON text, keys in the writer's order.
    std::string CreateLevelCfgData();

    // Not const, because an empty page list gets a new page here.
    const TilePageCfgPtr& CurrentTilePageCfg();
    ElementColor RandomColor(BoardRandom& random);
    ElementColor RandomBilliardsColor(BoardRandom& random) const;
    bool ContainsColor(ElementColor color) const;

  private:
    std::shared_ptr<lb::GoalCfg> _goalCfg = std::make_shared<lb::GoalCfg>();
    std::vector<ElementColor> _elementColors;
    std::vector<TilePageCfgPtr> _tilePages;
    std::shared_ptr<lb::GuideCfg> _guideCfg;
    std::vector<ElementColor> _billiardsColors;
};

using LevelCfgPtr = std::shared_ptr<LevelCfg>;

// A level offered for play: the record plus the way it is played.
class Level {
  public:
    Level(lb::LevelType type, LevelCfgPtr cfg);
    Level(LevelCfgPtr cfg, int levelRound, int extraMoves);
    // One int means a magic challenge group, two mean a treasure challenge, so leaving out
    // extraMoves switches the mode.
    Level(LevelCfgPtr cfg, int levelGroup);

    int LevelID = 0;
    int LevelRound = 0;
    int LevelGroup = 0;
    lb::LevelType LevelType = lb::LevelType::Main;
    lb::LevelDifficulty LevelDifficulty = lb::LevelDifficulty::Normal;
    int ExtraMoves = 0;

    const LevelCfgPtr& LevelCfg() const { return _levelCfg; }
    // A treasure challenge shows its round: round 5 on record 120 displays 5.
    int DisplayLevelID() const { return LevelType == lb::LevelType::TreasureChallenge ? LevelRound : LevelID; }
    // A record with 35 moves and 3 extra gives 38; without a record it is 0, whatever ExtraMoves
    // holds.
    int Moves() const { return _levelCfg ? _levelCfg->Moves + ExtraMoves : 0; }
    std::shared_ptr<lb::GoalCfg> GoalCfg() const { return _levelCfg ? _levelCfg->GoalCfg() : nullptr; }
    // Points into the record, so it is valid only while the record lives.
    const std::vector<TilePageCfgPtr>* TilePageCfgs() const { return _levelCfg ? &_levelCfg->TilePages() : nullptr; }
    lb::TALevelType TALevelType() const;

  private:
    LevelCfgPtr _levelCfg;
};

using LevelPtr = std::shared_ptr<Level>;

}  // namespace lb
