/*
 * Copies a level's tutorial into editable steps and keeps their numbers and map keys in step.
 * Adding takes the number after the highest, and deleting closes the gap, so the two together keep
 * the numbering dense. The cell lists match by position, and null cells are ignored.
 */
#include "tools/level_editor/records/EditGuideCfg.h"

#include <algorithm>

namespace lb::LevelEditor {
namespace {

bool Holds(const std::vector<lb::TilePos>& cells, const lb::TilePos* cell) {
    return cell && std::any_of(cells.begin(), cells.end(), [&](const lb::TilePos& at) { return at.IsEqual(*cell); });
}

void Remove(std::vector<lb::TilePos>& cells, const lb::TilePos* cell) {
    if (cell) {
        // Drops every equal cell, so one delete also undoes a cell that was added twice.
        std::erase_if(cells, [&](const lb::TilePos& at) { return at.IsEqual(*cell); });
    }
}

}  // namespace

bool EditGuideStepCfg::ContainMaskTile(const lb::TilePos* cell) const {
    return Holds(MaskTiles, cell);
}

void EditGuideStepCfg::AddMaskTile(const lb::TilePos* cell) {
    if (cell) {
        MaskTiles.push_back(*cell);
    }
}

void EditGuideStepCfg::DeleteMaskTile(const lb::TilePos* cell) {
    Remove(MaskTiles, cell);
}

bool EditGuideStepCfg::ContainTouchTile(const lb::TilePos* cell) const {
    return Holds(TouchTiles, cell);
}

void EditGuideStepCfg::AddTouchTile(const lb::TilePos* cell) {
    if (cell) {
        TouchTiles.push_back(*cell);
    }
}

void EditGuideStepCfg::DeleteTouchTile(const lb::TilePos* cell) {
    Remove(TouchTiles, cell);
}

EditGuideCfg::EditGuideCfg(const GuideCfg& other) : GuideCfg(other.GuideID) {
    for (const auto& [id, step] : other.GuideStepCfgs) {
        if (step) {
            // Keyed by the step's own number rather than the source's key; of two steps with the
            // same number, the later one stays.
            GuideStepCfgs[step->StepID] = std::make_shared<EditGuideStepCfg>(*step);
        }
    }
}

EditGuideStepCfgPtr EditGuideCfg::GetEditGuideStepCfg(int step) const {
    auto it = GuideStepCfgs.find(step);
    return it == GuideStepCfgs.end() ? nullptr : std::dynamic_pointer_cast<EditGuideStepCfg>(it->second);
}

EditGuideStepCfgPtr EditGuideCfg::AddGuideStepCfg() {
    int next = 1;
    for (const auto& [id, step] : GuideStepCfgs) {
        next = std::max(next, step->StepID + 1);
    }
    auto step = std::make_shared<EditGuideStepCfg>(GuideID, next);
    GuideStepCfgs[next] = step;
    return step;
}

void EditGuideCfg::DeleteGuideStepCfg(const EditGuideStepCfg* step) {
    if (!step) {
        return;
    }
    // Copied before the erase, which may free the step when the map held its last reference.
    const int number = step->StepID;
    auto it = GuideStepCfgs.find(number);
    if (it == GuideStepCfgs.end()) {
        return;
    }
    GuideStepCfgs.erase(it);
    // Closes the gap in rising order, so the slot below is always free: deleting 2 from 1, 2, 3, 4
    // turns 3 into 2 and 4 into 3.
    for (int n = number + 1;; ++n) {
        auto later = GuideStepCfgs.find(n);
        if (later == GuideStepCfgs.end()) {
            break;
        }
        auto moved = later->second;
        GuideStepCfgs.erase(later);
        moved->StepID = n - 1;
        GuideStepCfgs[n - 1] = moved;
    }
}

}  // namespace lb::LevelEditor
