#pragma once
// The plot editor's store: one workbook per room in the tools' storage ("/EditPlots/房间1_<building>_<room>.xlsx",
// sheet "配置剧情(sheet名勿改)"), read into records that the lists and the step editor share, and written back a
// plot at a time. Rows 0 to 2 of a sheet are the designers' headings and are never touched; the steps follow from
// row 3 on, plot after plot. Buildings and rooms are known from the file names alone.

#include <map>
#include <memory>
#include <string>

#include "tools/room_plot_editor/plot/EditPlotCfg.h"

namespace lb::PlotEditor {

// What a save or a deletion did: empty `message` when it succeeded.
struct [[nodiscard]] PlotStoreResult {
    std::string message;
    bool Ok() const { return message.empty(); }
    explicit operator bool() const { return Ok(); }
};

class EditPlotManager {
  public:
    static constexpr const char* kSheetName = "配置剧情(sheet名勿改)";
    static constexpr const char* kFolder = "/EditPlots/";

    static EditPlotManager& Instance();
    // Drops the store (the next Instance() makes a fresh one); for tests and the developer tool.
    static void ResetInstance();

    // The largest building number among the workbooks (raised by CreateNewBuilding).
    int TotalBuildingPlotCount = 0;

    // The room's workbook path; makes the folder when missing.
    std::string GetEditRoomCfgFile(int buildingID, int roomID);
    // The room's plots, cached; none when the room has no workbook or it cannot be read (see LastError()).
    EditPlotRoomCfgPtr GetEditRoomCfg(int buildingID, int roomID);
    int GetRoomPlotCount(int buildingID, int roomID);
    // The largest room number among the building's workbooks.
    int GetTotalRoomCount(int buildingID) const;
    // Writes the plot over the rows it held and moves the later plots' rows by the change in length. The plots
    // before it must be in the workbook already. The plot counts as saved only once the file is written.
    PlotStoreResult SavePlotCfgs(EditPlotCfg& plot);
    // Removes the plot's rows, numbers the later plots one lower and moves them up, then empties the cache. A
    // plot the workbook does not hold changes nothing.
    PlotStoreResult DeletePlotStepCfg(const EditPlotCfg& plot);
    void ReloadPlotCfgs();
    void CheckTotalBuildingCount();
    void CreateNewBuilding() { ++TotalBuildingPlotCount; }

    // A placement's label; empty for none; nothing for a role and face outside the table.
    static std::optional<std::string> GetRoleString(const std::shared_ptr<PlotRoleCfg>& role);

    // Why the last read failed; empty when it did not.
    const std::string& LastError() const { return _lastError; }

  private:
    EditPlotManager();
    std::string Folder() const;

    std::map<std::string, EditPlotRoomCfgPtr> _rooms;
    std::string _lastError;
};

// A workbook file name's building and room ("房间1_2_5.xlsx" -> 2, 5); false for a name that is not one.
bool ParseWorkbookName(const std::string& name, int& buildingID, int& roomID);

}  // namespace lb::PlotEditor
