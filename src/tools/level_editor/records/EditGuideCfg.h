#pragma once
// A level's tutorial as the editor changes it: steps numbered from 1 without gaps, the cells each step
// highlights and lets through, its masked goals and booster and where its text stands.

#include <memory>

#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/model/level/GuideCfg.h"

namespace lb::LevelEditor {

class EditGuideStepCfg : public GuideStepCfg {
  public:
    EditGuideStepCfg(int guideID, int stepID) : GuideStepCfg(guideID) { StepID = stepID; }
    explicit EditGuideStepCfg(const GuideStepCfg& other) : GuideStepCfg(other) {}

    void SetStepID(int id) { StepID = id; }
    bool ContainMaskTile(const lb::TilePos* cell) const;
    void AddMaskTile(const lb::TilePos* cell);
    void DeleteMaskTile(const lb::TilePos* cell);
    bool ContainTouchTile(const lb::TilePos* cell) const;
    void AddTouchTile(const lb::TilePos* cell);
    void DeleteTouchTile(const lb::TilePos* cell);
    void SetMaskGoal(bool value) { MaskGoals = value; }
    void SetMaskBooster(BoosterType booster) { MaskBooster = static_cast<int>(booster); }
    void SetContentPosX(int x) { ContentPosition.x = static_cast<float>(x); }
    void SetContentPosY(int y) { ContentPosition.y = static_cast<float>(y); }
};

using EditGuideStepCfgPtr = std::shared_ptr<EditGuideStepCfg>;

class EditGuideCfg : public GuideCfg {
  public:
    explicit EditGuideCfg(int guideID) : GuideCfg(guideID) {}
    // Each step copied and stored under its own number.
    explicit EditGuideCfg(const GuideCfg& other);

    void SetGuideID(int id) { GuideID = id; }
    EditGuideStepCfgPtr GetEditGuideStepCfg(int step) const;
    // The next number: one above the highest, 1 for an empty tutorial.
    EditGuideStepCfgPtr AddGuideStepCfg();
    // The steps after it move down one number.
    void DeleteGuideStepCfg(const EditGuideStepCfg* step);
};

}  // namespace lb::LevelEditor
