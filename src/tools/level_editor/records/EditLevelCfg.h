#pragma once
// A level as the editor holds it: the game's level record with where it came from, setters for its own values,
// its piece and billiards colours, and the board's counters from which its goals are recounted.

#include <memory>
#include <string_view>

#include "puzzle/model/level/LevelCfg.h"
#include "tools/level_editor/records/EditGoalCfg.h"
#include "tools/level_editor/records/EditGuideCfg.h"
#include "tools/level_editor/records/EditTilePageCfg.h"

namespace lb::LevelEditor {

class EditLevelCfg : public LevelCfg {
  public:
    EditLevelCfg(int levelID, lb::LevelType type) : LevelCfg(levelID, type) { ReloadCfg(); }
    EditLevelCfg(int levelID, std::string_view jsonText, lb::LevelType type) : LevelCfg(levelID, jsonText, type) {
        ReloadCfg();
    }
    EditLevelCfg(int challengeID, int levelID) : LevelCfg(challengeID, levelID) { ReloadCfg(); }
    EditLevelCfg(int challengeID, int levelID, std::string_view jsonText) : LevelCfg(challengeID, levelID, jsonText) {
        ReloadCfg();
    }

    // Turns the pages and the tutorial into their editable forms.
    void ReloadCfg();
    // The first page, the one the editor works on (a level without pages gets one).
    EditTilePageCfgPtr CurrentEditTilePageCfg();

    // Set by the store only: read from the shipped file or saved since; a new level with no file anywhere.
    bool LoadFromBundle = false;
    bool Empty = false;

    void SetLevelID(int levelID) { LevelID = levelID; }
    void SetMoves(int moves) { Moves = moves; }
    void SetDifficulty(lb::LevelDifficulty difficulty) { LevelDifficulty = difficulty; }

    // A new piece colour is allowed for billiards balls at once; a removed one leaves both lists.
    void AddColor(ElementColor color);
    void RemoveColor(ElementColor color);
    void AddBilliardsColor(ElementColor color);
    void RemoveBilliardsColor(ElementColor color);

    // Tutorial steps; the first step creates the tutorial, numbered as the level.
    EditGuideStepCfgPtr AddGuideStepCfg();
    void DeleteGuideStepCfg(const EditGuideStepCfg* step);
    std::shared_ptr<EditGuideCfg> EditGuide() const { return std::dynamic_pointer_cast<EditGuideCfg>(GuideCfg()); }
    // Drops the tutorial.
    void Reset() { SetGuideCfg(nullptr); }

    // Hands the level's colours to every page's generators.
    void UpdateTileGeneratorCfgs(const std::vector<ElementColor>& colors);
    bool CanGeneratorElement(ElementType type) const;
    // Whether red normal pieces can be on the board.
    bool CheckNormalElementRed() const;

    // The goal list to edit.
    EditGoalCfg Goals() const { return EditGoalCfg(GoalCfg()); }
    // Recounts the goals the board decides; the others keep the count the designer typed.
    void UpdateLevelGoals();
    // Whether the recount decides the count of a goal of this kind.
    static bool RecountsGoal(GoalType type);

    // Counters over every page; a multi-cell element counts once.
    int GetElementCount(ElementType type) const;
    int GetElementLimitCount(ElementType type) const;
    int GetTileStashCount(TileStashType type) const;
    int GetTileCarpetCount() const;
    int GetElementCatCount() const;
    int GetElementMilkshake() const;
    int GetScarfCount() const;
    int GetCoverJamCount() const;
    int GetCoverPetalCount() const;
    int GetCoverHayCount() const;
    int GetTileWallCount() const;
    int GetElementCrystalBall(ElementColor color) const;
};

}  // namespace lb::LevelEditor
