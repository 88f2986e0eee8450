#pragma once
// The plot editor's records: a room's plots as its workbook holds them, each plot's steps, and each step's
// dialogue in every offered language. A step is the game's own plot step, so the game's plot player plays an
// edited plot as it stands.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/VTLanguage.h"
#include "rooms/model/PlotCfg.h"

namespace lb::tools {
class WorkbookRow;
class WorkbookSheet;
}  // namespace lb::tools

namespace lb::PlotEditor {

// The cast as the workbook names it: index = role id, "空" for no role.
const std::vector<std::string>& RoleNames();
// How many faces a role has (0 outside the cast).
int GetFaceCount(int roleID);

// A placement's label ("克莱尔-丧气"); empty for none; nothing for a role and face outside the table.
std::optional<std::string> RoleLabel(const std::shared_ptr<PlotRoleCfg>& role);

// The offered languages in the order of the workbook's text columns.
const std::vector<VTLanguageType>& WorkbookLanguages();

// Columns of a step row; the texts start at kTextColumn, one per offered language, then the right-hand roles
// (position 2 before position 1), the event and the clear flag.
struct PlotColumns {
    static constexpr int ID = 0;
    static constexpr int Step = 1;
    static constexpr int ActiveRole = 2;
    static constexpr int LeftRole1 = 3;
    static constexpr int LeftRole2 = 4;
    static constexpr int Text = 5;
    static int RightRole2() { return Text + static_cast<int>(WorkbookLanguages().size()); }
    static int RightRole1() { return RightRole2() + 1; }
    static int Event() { return RightRole2() + 2; }
    static int Clear() { return RightRole2() + 3; }
};

class EditPlotStepCfg : public PlotStepCfg {
  public:
    // A cleared step.
    EditPlotStepCfg() { Init(); }
    // A new step: role 1 with face 1 at left 1, talking.
    EditPlotStepCfg(int id, int step);
    // A deep copy: new placements, event and texts.
    EditPlotStepCfg(const EditPlotStepCfg& other);
    EditPlotStepCfg& operator=(const EditPlotStepCfg&) = delete;

    void Init() override;

    // One step row of a workbook as the `n`-th step of its plot; nothing, with the reason, for a cell of the
    // wrong kind.
    static std::shared_ptr<EditPlotStepCfg> Read(const tools::WorkbookRow& row, int n, std::string* error);
    // Fills a (fresh) row from the step.
    void Write(tools::WorkbookRow& row) const;

    // Language code -> the step's dialogue in that language.
    std::map<std::string, std::string> Texts;
    // Nothing without a text or a code.
    std::optional<std::string> GetText(VTLanguageType language) const;

    // The workbook's active-role name -> role id (0 outside the cast).
    static int GetRoleID(std::string_view name);
    // A role label ("爱丽丝-开心") -> "role:face" ("1:3"); nothing outside the table.
    static std::optional<std::string> GetRoleString(std::string_view label);

    // Removes the placement; the speaker goes with it when it stood there.
    void ClearRole(RoleDirection direction, int index);
    // Puts the role there with face 1 (index 1 or 2); the speaker stays.
    void CreateRole(RoleDirection direction, int index, int roleID);
    void EditStep(int step) { Step = step; }

    // The step menu's controls that show a change on the stage without changing the step.
    void EditRoleID(RoleDirection, int, int) {}
    void EditFaceID(RoleDirection, int, int) {}
    void EditActiveRole(RoleDirection, int) {}
    void EditToBlack() {}
    void EditText(VTLanguageType, std::string_view) {}
    void EditEvent(int) {}
    void EditCallName(int) {}
    void EditCallAvatar(int) {}
    void EditClear(bool) {}

  private:
    std::shared_ptr<PlotRoleCfg>& Place(RoleDirection direction, int index);
};

using EditPlotStepCfgPtr = std::shared_ptr<EditPlotStepCfg>;

class EditPlotCfg {
  public:
    // No steps, not from a workbook.
    EditPlotCfg() = default;
    // A new plot with one new step.
    EditPlotCfg(int buildingID, int roomID, int plotID);
    // A plot read from its rows (their order is the step order).
    EditPlotCfg(std::vector<EditPlotStepCfgPtr> steps, int buildingID, int roomID, int plotID);

    int BuildingID = 0;
    int RoomID = 0;
    int PlotID = 0;  // from 1
    bool IsEmpty = true;
    std::vector<EditPlotStepCfgPtr> PlotStepCfgs;

    // Steps count from 1; none for a number outside the plot.
    EditPlotStepCfgPtr GetPlotStepCfg(int step) const;
    // Inserts the step at its number (clamped to the plot) and renumbers the later steps.
    void AddPlotStepCfg(const EditPlotStepCfgPtr& step);
    // Removes that step and renumbers the later ones; false for a number outside the plot, and for the last
    // step left, which a plot keeps.
    bool DeletePlotStepCfg(int step);
    int StepCount() const { return static_cast<int>(PlotStepCfgs.size()); }
    // The plot as the game's plot player reads it.
    std::shared_ptr<PlotCfg> ToPlotCfg() const;

  private:
    void Renumber();
};

using EditPlotCfgPtr = std::shared_ptr<EditPlotCfg>;

class EditPlotRoomCfg {
  public:
    EditPlotRoomCfg() = default;
    // Reads the plots from row 3 on: rows numbered 0, 0, 1, ... form plots 1, 2, ...; reading stops at the first
    // row without a number and at the first number out of sequence. Nothing, with the reason, for a cell of the
    // wrong kind.
    static std::shared_ptr<EditPlotRoomCfg> Read(tools::WorkbookSheet& sheet, int buildingID, int roomID,
                                                 std::string* error);

    int BuildingID = 0;
    int RoomID = 0;
    std::map<int, EditPlotCfgPtr> PlotCfgs;

    EditPlotCfgPtr GetPlotCfg(int plotID) const;
    int GetPlotCfgCount() const { return static_cast<int>(PlotCfgs.size()); }
};

using EditPlotRoomCfgPtr = std::shared_ptr<EditPlotRoomCfg>;

}  // namespace lb::PlotEditor
