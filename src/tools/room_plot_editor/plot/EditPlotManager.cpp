#include "tools/room_plot_editor/plot/EditPlotManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "framework/text/VTString.h"
#include "platform/Platform.h"
#include "tools/room_plot_editor/workbook/Workbook.h"

namespace lb::PlotEditor {

namespace {

std::unique_ptr<EditPlotManager>& Slot() {
    static std::unique_ptr<EditPlotManager> instance;
    return instance;
}

FileSystem* Files() {
    return Platform::HasInstance() ? &Platform::Instance().Files() : nullptr;
}

std::string RoomKey(int buildingID, int roomID) {
    return fmt::format("{}_{}", buildingID, roomID);
}

// The step counts of the plots a sheet holds from row 3 on, in plot order, read as the store's reader reads
// them: up to the first row without a number or with a number out of sequence. False for a number cell of
// another kind.
bool PlotRowCounts(tools::WorkbookSheet& sheet, std::vector<int>& counts, std::string& error) {
    counts.clear();
    for (int r = 3;; ++r) {
        std::optional<tools::WorkbookRow> row = sheet.GetRow(r);
        std::optional<tools::WorkbookCell> cell = row ? row->GetCell(PlotColumns::ID) : std::nullopt;
        if (!cell || cell->Kind() == tools::CellKind::Blank) {
            return true;
        }
        if (cell->Kind() != tools::CellKind::Numeric) {
            error = fmt::format("单元格 A{} 应为数字", r + 1);
            return false;
        }
        const int value = static_cast<int>(cell->Number());
        if (value == static_cast<int>(counts.size())) {
            counts.push_back(1);
        } else if (!counts.empty() && value == static_cast<int>(counts.size()) - 1) {
            ++counts.back();
        } else {
            return true;
        }
    }
}

struct OpenedSheet {
    std::unique_ptr<tools::Workbook> book;
    tools::WorkbookSheet* sheet = nullptr;
};

// The room's workbook and its plot sheet; nothing, with the reason, when it cannot be read.
std::optional<OpenedSheet> OpenSheet(const std::string& path, std::string& error) {
    FileSystem* files = Files();
    std::optional<std::string> bytes = files ? files->Read(path) : std::nullopt;
    if (!bytes) {
        error = "无法读取 " + path;
        return std::nullopt;
    }
    OpenedSheet opened;
    std::string reason;
    opened.book = tools::Workbook::Open(*bytes, &reason);
    if (!opened.book) {
        error = path + " 不是表格文件: " + reason;
        return std::nullopt;
    }
    opened.sheet = opened.book->GetSheet(EditPlotManager::kSheetName, &reason);
    if (!opened.sheet) {
        error = path + " 没有表 " + EditPlotManager::kSheetName + ": " + reason;
        return std::nullopt;
    }
    return opened;
}

PlotStoreResult WriteBook(tools::Workbook& book, const std::string& path) {
    std::string reason;
    std::optional<std::string> bytes = book.Save(&reason);
    if (!bytes) {
        return {"无法生成 " + path + ": " + reason};
    }
    FileSystem* files = Files();
    if (!files) {
        return {"没有存储, 无法写入 " + path};
    }
    if (FileResult written = files->Write(path, *bytes); !written) {
        return {"无法写入 " + path + ": " + written.message};
    }
    return {};
}

}  // namespace

bool ParseWorkbookName(const std::string& name, int& buildingID, int& roomID) {
    constexpr std::string_view kExtension = ".xlsx";
    if (name.size() <= kExtension.size() ||
        name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension.data()) != 0) {
        return false;
    }
    const std::string stem = name.substr(0, name.size() - kExtension.size());
    const size_t first = stem.find('_');
    const size_t last = stem.rfind('_');
    // A name needs both a building and a room part.
    if (first == std::string::npos || first == last) {
        return false;
    }
    buildingID = VTString::IntValue(std::string_view(stem).substr(first + 1, last - first - 1), 0);
    roomID = VTString::IntValue(std::string_view(stem).substr(last + 1), 0);
    return true;
}

EditPlotManager& EditPlotManager::Instance() {
    if (!Slot()) {
        Slot().reset(new EditPlotManager());
    }
    return *Slot();
}

void EditPlotManager::ResetInstance() {
    Slot().reset();
}

EditPlotManager::EditPlotManager() {
    CheckTotalBuildingCount();
}

std::string EditPlotManager::Folder() const {
    return (Platform::HasInstance() ? Platform::Instance().GetFolders().UserData() : std::string()) + kFolder;
}

std::string EditPlotManager::GetEditRoomCfgFile(int buildingID, int roomID) {
    const std::string folder = Folder();
    if (FileSystem* files = Files()) {
        (void)files->CreateFolder(folder);  // a failure shows when the workbook is written
    }
    return folder + fmt::format("房间1_{}_{}.xlsx", buildingID, roomID);
}

void EditPlotManager::CheckTotalBuildingCount() {
    FileSystem* files = Files();
    if (!files) {
        return;
    }
    for (const std::string& name : files->List(Folder())) {
        int building = 0;
        int room = 0;
        if (ParseWorkbookName(name, building, room)) {
            TotalBuildingPlotCount = std::max(TotalBuildingPlotCount, building);
        }
    }
}

int EditPlotManager::GetTotalRoomCount(int buildingID) const {
    FileSystem* files = Files();
    int count = 0;
    if (!files) {
        return count;
    }
    for (const std::string& name : files->List(Folder())) {
        int building = 0;
        int room = 0;
        if (ParseWorkbookName(name, building, room) && building == buildingID) {
            count = std::max(count, std::max(room, 0));
        }
    }
    return count;
}

void EditPlotManager::ReloadPlotCfgs() {
    _rooms.clear();
    TotalBuildingPlotCount = 0;
    CheckTotalBuildingCount();
}

EditPlotRoomCfgPtr EditPlotManager::GetEditRoomCfg(int buildingID, int roomID) {
    _lastError.clear();
    const std::string key = RoomKey(buildingID, roomID);
    if (auto found = _rooms.find(key); found != _rooms.end()) {
        return found->second;
    }
    const std::string path = GetEditRoomCfgFile(buildingID, roomID);
    FileSystem* files = Files();
    if (!files || !files->Exists(path)) {
        return nullptr;
    }
    std::optional<OpenedSheet> opened = OpenSheet(path, _lastError);
    if (!opened) {
        return nullptr;
    }
    EditPlotRoomCfgPtr room = EditPlotRoomCfg::Read(*opened->sheet, buildingID, roomID, &_lastError);
    if (!room) {
        _lastError = path + ": " + _lastError;
        return nullptr;
    }
    _rooms[key] = room;
    return room;
}

int EditPlotManager::GetRoomPlotCount(int buildingID, int roomID) {
    EditPlotRoomCfgPtr room = GetEditRoomCfg(buildingID, roomID);
    return room ? room->GetPlotCfgCount() : 0;
}

PlotStoreResult EditPlotManager::SavePlotCfgs(EditPlotCfg& plot) {
    if (plot.PlotID < 1 || plot.PlotStepCfgs.empty()) {
        return {"剧情没有步骤, 无法保存"};
    }
    const std::string path = GetEditRoomCfgFile(plot.BuildingID, plot.RoomID);
    FileSystem* files = Files();
    std::optional<OpenedSheet> opened;
    std::string error;
    if (files && files->Exists(path)) {
        opened = OpenSheet(path, error);
        if (!opened) {
            return {error};
        }
    } else {
        opened = OpenedSheet{tools::Workbook::Create(kSheetName), nullptr};
        opened->sheet = opened->book->GetSheet(kSheetName);
    }
    tools::WorkbookSheet& sheet = *opened->sheet;

    // Where the plot stands: after the rows of the plots before it, as the workbook holds them. A workbook whose plots
    // cannot be read is left as it is.
    std::vector<int> counts;
    if (!EditPlotRoomCfg::Read(sheet, plot.BuildingID, plot.RoomID, &error) || !PlotRowCounts(sheet, counts, error)) {
        return {path + ": " + error};
    }
    const int index = plot.PlotID - 1;
    if (index > static_cast<int>(counts.size())) {
        return {fmt::format("剧情{}之前的剧情还没有保存, 请先保存剧情{}", plot.PlotID, counts.size() + 1)};
    }
    const int first = 3 + std::accumulate(counts.begin(), counts.begin() + index, 0);
    const int held = index < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(index)] : 0;
    const int steps = plot.StepCount();
    // The later plots' rows move by the change in its length, so that they neither get overwritten nor leave rows
    // of the old plot behind. A shorter plot pulls up only the plots' rows, leaving whatever stands below the data
    // where it is; a longer one pushes down everything below it, so that nothing there is written over.
    for (int surplus = steps; surplus < held; ++surplus) {
        sheet.RemoveRow(first + surplus);
    }
    const int end = 3 + std::accumulate(counts.begin(), counts.end(), 0);  // one past the last data row
    if (steps < held && first + held < end) {
        sheet.ShiftRows(first + held, end - 1, steps - held);
    } else if (steps > held) {
        sheet.ShiftRows(first + held, std::max(sheet.LastRow(), first + held), steps - held);
    }
    for (int i = 0; i < steps; ++i) {
        EditPlotStepCfg& step = *plot.PlotStepCfgs[static_cast<size_t>(i)];
        step.ID = index;
        step.Step = i + 1;
        sheet.RemoveRow(first + i);
        tools::WorkbookRow row = sheet.CreateRow(first + i);
        step.Write(row);
    }
    PlotStoreResult written = WriteBook(*opened->book, path);
    if (written) {
        plot.IsEmpty = false;
    }
    return written;
}

PlotStoreResult EditPlotManager::DeletePlotStepCfg(const EditPlotCfg& plot) {
    const std::string path = GetEditRoomCfgFile(plot.BuildingID, plot.RoomID);
    FileSystem* files = Files();
    if (!files || !files->Exists(path)) {
        return {};
    }
    std::string error;
    std::optional<OpenedSheet> opened = OpenSheet(path, error);
    if (!opened) {
        return {error};
    }
    tools::WorkbookSheet& sheet = *opened->sheet;
    // A workbook whose plots cannot be read is left as it is.
    std::vector<int> counts;
    if (!EditPlotRoomCfg::Read(sheet, plot.BuildingID, plot.RoomID, &error) || !PlotRowCounts(sheet, counts, error)) {
        return {path + ": " + error};
    }
    const int index = plot.PlotID - 1;
    if (index < 0 || index >= static_cast<int>(counts.size())) {
        return {};  // a plot that was never saved: the workbook stays as it is
    }
    const int first = 3 + std::accumulate(counts.begin(), counts.begin() + index, 0);
    const int held = counts[static_cast<size_t>(index)];
    const int end = 3 + std::accumulate(counts.begin(), counts.end(), 0);  // one past the last data row
    for (int r = first; r < first + held; ++r) {
        sheet.RemoveRow(r);
    }
    for (int r = first + held; r < end; ++r) {
        if (std::optional<tools::WorkbookRow> row = sheet.GetRow(r)) {
            if (std::optional<tools::WorkbookCell> cell = row->GetCell(PlotColumns::ID)) {
                cell->SetNumber(cell->Number() - 1);
            }
        }
    }
    if (first + held < end) {
        sheet.ShiftRows(first + held, end - 1, -held);  // rows below the data stay where they are
    }
    PlotStoreResult written = WriteBook(*opened->book, path);
    ReloadPlotCfgs();
    return written;
}

std::optional<std::string> EditPlotManager::GetRoleString(const std::shared_ptr<PlotRoleCfg>& role) {
    return RoleLabel(role);
}

}  // namespace lb::PlotEditor
