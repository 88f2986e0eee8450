/*
 * Converts plot sheets into editable steps and plots, writes a step back to a row, and hands an
 * edited plot over in the game's own form. Reading a room walks the rows, turns each accepted one
 * into a step and groups consecutive rows with the same ID into a plot. Sheet IDs count plots from
 * 0, while plot numbers and step numbers here count from 1. A plot keeps its steps in a vector and
 * renumbers them after an insertion or deletion, so a step's number matches its position. Reading
 * and writing share the column layout, the cast's labels and the language order.
 */
#include "tools/room_plot_editor/plot/EditPlotCfg.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "rooms/model/PlotCast.h"
#include "tools/room_plot_editor/workbook/Workbook.h"

namespace lb::PlotEditor {

namespace {

// Row indexes count from 0, so index 3 is reported as row 4, which is how a spreadsheet shows it.
std::string Coordinate(const tools::WorkbookRow& row, int column) {
    return tools::ColumnName(column) + std::to_string(row.Index() + 1);
}

// A cell's number: nothing for a missing or blank cell, false for a cell of another kind.
bool NumberAt(const tools::WorkbookRow& row, int column, std::optional<double>& value, std::string* error) {
    // Callers reuse one variable for several cells, so it is emptied first; otherwise a blank cell
    // would hand back the previous cell's number.
    value.reset();
    std::optional<tools::WorkbookCell> cell = row.GetCell(column);
    if (!cell || cell->Kind() == tools::CellKind::Blank) {
        return true;
    }
    if (cell->Kind() != tools::CellKind::Numeric) {
        if (error) {
            *error = "单元格 " + Coordinate(row, column) + " 应为数字";
        }
        return false;
    }
    value = cell->Number();
    return true;
}

// Follows the same contract as NumberAt: a blank cell succeeds with no value, a cell of another
// kind fails, and the message is written only if the caller passed somewhere to put it.
bool TextAt(const tools::WorkbookRow& row, int column, std::optional<std::string>& value, std::string* error) {
    value.reset();
    std::optional<tools::WorkbookCell> cell = row.GetCell(column);
    if (!cell || cell->Kind() == tools::CellKind::Blank) {
        return true;
    }
    if (cell->Kind() != tools::CellKind::Text) {
        if (error) {
            *error = "单元格 " + Coordinate(row, column) + " 应为文本";
        }
        return false;
    }
    value = cell->Text();
    return true;
}

std::shared_ptr<PlotRoleCfg> CopyOf(const std::shared_ptr<PlotRoleCfg>& role) {
    return role ? std::make_shared<PlotRoleCfg>(*role) : nullptr;
}

}  // namespace

const std::vector<std::string>& RoleNames() {
    // Built once, on the first call. The list keeps the cast's order, so a role's ID is its index
    // here.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const PlotCastRole& role : PlotCast::Roles()) {
            list.emplace_back(role.name);
        }
        return list;
    }();
    return names;
}

int GetFaceCount(int roleID) {
    return PlotCast::FaceCount(roleID);
}

// The two empty results differ: no role gives an empty string, a role or face outside the cast
// gives nullopt. Write turns the first into a text cell and the second into a blank one.
std::optional<std::string> RoleLabel(const std::shared_ptr<PlotRoleCfg>& role) {
    if (!role) {
        return std::string();
    }
    if (!PlotCast::HasFace(role->RoleID, role->FaceID)) {
        return std::nullopt;
    }
    const PlotCastRole& entry = PlotCast::Roles()[static_cast<size_t>(role->RoleID)];
    // Face IDs count from 1, so face 1 is faces[0]. HasFace has to pass before either index is
    // used.
    return fmt::format("{}-{}", entry.label, entry.faces[static_cast<size_t>(role->FaceID - 1)]);
}

// The order of this list decides which text column belongs to which language. A sheet must be read
// with the same order it was written with, or texts land under the wrong language.
const std::vector<VTLanguageType>& WorkbookLanguages() {
    if (VTLanguageManager* manager = VTLanguageManager::Instance(); manager && !manager->SupportLanguages().empty()) {
        return manager->SupportLanguages();
    }
    return VTLanguage::DefaultSupportLanguages();
}

// ---- steps ----------------------------------------------------------------------------------------------------

EditPlotStepCfg::EditPlotStepCfg(int id, int step) {
    Init();
    ID = id;
    // The argument is the number of the step to follow. Passing 2 gives step 3, which
    // AddPlotStepCfg inserts at index 2, right behind the second step.
    Step = step + 1;
    ActiveRoleID = 1;
    LeftRole1 = std::make_shared<PlotRoleCfg>(1, 1, RoleDirection::Left, 1);
    // The speaker is the same object as the left placement, not a copy, so a change to one shows
    // in the other.
    ActiveRole = LeftRole1;
}

// The base part is default-constructed and the fields are copied by hand, so a field added later
// must be added here too. Roles and the event are cloned, which lets the copy be edited without
// touching the source.
EditPlotStepCfg::EditPlotStepCfg(const EditPlotStepCfg& other) : PlotStepCfg() {
    Init();
    ID = other.ID;
    Step = other.Step;
    ActiveRoleID = other.ActiveRoleID;
    Clear = other.Clear;
    LeftRole1 = CopyOf(other.LeftRole1);
    LeftRole2 = CopyOf(other.LeftRole2);
    RightRole1 = CopyOf(other.RightRole1);
    RightRole2 = CopyOf(other.RightRole2);
    EventCfg = other.EventCfg ? std::make_shared<PlotEventCfg>(*other.EventCfg) : nullptr;
    // The speaker is the copy's own placement at the same place.
    if (other.ActiveRole) {
        // Looks the speaker up by side and index among the copy's own roles, so the four
        // placements must be copied before this.
        ActiveRole = GetPlotRoleCfg(other.ActiveRole->Direction, other.ActiveRole->RoleIndex);
    }
    Texts = other.Texts;
}

void EditPlotStepCfg::Init() {
    PlotStepCfg::Init();
    Texts.clear();
}

// Builds one step from a row, with n as its number. A wrong cell kind in the ID, speaker, clear or
// role columns abandons the step with null and an error.
std::shared_ptr<EditPlotStepCfg> EditPlotStepCfg::Read(const tools::WorkbookRow& row, int n, std::string* error) {
    auto step = std::make_shared<EditPlotStepCfg>();
    step->Step = n;
    std::optional<double> number;
    std::optional<std::string> text;
    if (!NumberAt(row, PlotColumns::ID, number, error)) {
        return nullptr;
    }
    if (number) {
        step->ID = static_cast<int>(*number);
    }
    if (!TextAt(row, PlotColumns::ActiveRole, text, error)) {
        return nullptr;
    }
    if (text) {
        step->ActiveRoleID = GetRoleID(*text);
    }
    if (!NumberAt(row, PlotColumns::Clear(), number, error)) {
        return nullptr;
    }
    if (number) {
        // The fraction is dropped before comparing, so 1.9 still sets the flag while 2 does not.
        step->Clear = static_cast<long long>(std::trunc(*number)) == 1;
    }
    const std::pair<int, std::pair<RoleDirection, int>> places[] = {
        {PlotColumns::LeftRole1, {RoleDirection::Left, 1}},
        {PlotColumns::LeftRole2, {RoleDirection::Left, 2}},
        {PlotColumns::RightRole2(), {RoleDirection::Right, 2}},
        {PlotColumns::RightRole1(), {RoleDirection::Right, 1}},
    };
    for (const auto& [column, place] : places) {
        if (!TextAt(row, column, text, error)) {
            return nullptr;
        }
        if (!text) {
            continue;
        }
        // The sheet's label becomes an "id:face" string, from which the role is built. An unknown
        // label leaves the place empty without an error.
        if (std::optional<std::string> roleFace = GetRoleString(*text); roleFace && !roleFace->empty()) {
            step->Place(place.first, place.second) =
                std::make_shared<PlotRoleCfg>(*roleFace, place.first, place.second);
        }
    }
    // An event or a text in a cell of another kind is skipped.
    if (std::optional<tools::WorkbookCell> event = row.GetCell(PlotColumns::Event());
        event && event->Kind() == tools::CellKind::Text && !event->Text().empty()) {
        step->EventCfg = std::make_shared<PlotEventCfg>(event->Text());
    }
    const auto& languages = WorkbookLanguages();
    for (size_t i = 0; i < languages.size(); ++i) {
        std::optional<tools::WorkbookCell> cell = row.GetCell(PlotColumns::Text + static_cast<int>(i));
        if (cell && cell->Kind() == tools::CellKind::Text && !cell->Text().empty()) {
            step->Texts[VTLanguage::GetCode(languages[i])] = cell->Text();
        }
    }
    // The speaker column gives only a role ID, so the matching placement is searched for once the
    // places are filled. If the role stands in two places, the first in the order left 1, left 2,
    // right 1, right 2 speaks.
    if (step->ActiveRoleID >= 1) {
        for (const auto& role : {step->LeftRole1, step->LeftRole2, step->RightRole1, step->RightRole2}) {
            if (role && role->RoleID == step->ActiveRoleID) {
                step->ActiveRole = role;
                break;
            }
        }
    }
    return step;
}

void EditPlotStepCfg::Write(tools::WorkbookRow& row) const {
    row.CreateCell(PlotColumns::ID).SetNumber(ID);
    row.CreateCell(PlotColumns::Step).SetNumber(Step);
    const auto& names = RoleNames();
    // An ID outside the cast is written as entry 0's name instead of indexing past the list.
    row.CreateCell(PlotColumns::ActiveRole)
        .SetText(ActiveRoleID >= 0 && ActiveRoleID < static_cast<int>(names.size())
                     ? names[static_cast<size_t>(ActiveRoleID)]
                     : names[0]);
    if (Clear) {
        row.CreateCell(PlotColumns::Clear()).SetNumber(1);
    }
    const std::pair<int, const std::shared_ptr<PlotRoleCfg>*> places[] = {
        {PlotColumns::LeftRole1, &LeftRole1},
        {PlotColumns::LeftRole2, &LeftRole2},
        {PlotColumns::RightRole2(), &RightRole2},
        {PlotColumns::RightRole1(), &RightRole1},
    };
    for (const auto& [column, role] : places) {
        if (std::optional<std::string> label = RoleLabel(*role)) {
            row.CreateCell(column).SetText(*label);
        } else {
            row.CreateCell(column).SetBlank();
        }
    }
    if (EventCfg) {
        const int id = static_cast<int>(EventCfg->EventID);
        // Calls are stored as "id:name:avatar" and shown items as "id:item", with the event's
        // number first.
        if (EventCfg->EventID == PlotEventID::IncomingCall || EventCfg->EventID == PlotEventID::Calling) {
            row.CreateCell(PlotColumns::Event())
                .SetText(fmt::format("{}:{}:{}", id, EventCfg->CallNameID, EventCfg->CallAvatarID));
        } else if (EventCfg->EventID == PlotEventID::ShowItem) {
            row.CreateCell(PlotColumns::Event()).SetText(fmt::format("{}:{}", id, EventCfg->ItemID));
        }
    }
    const auto& languages = WorkbookLanguages();
    for (size_t i = 0; i < languages.size(); ++i) {
        if (auto found = Texts.find(VTLanguage::GetCode(languages[i])); found != Texts.end()) {
            row.CreateCell(PlotColumns::Text + static_cast<int>(i)).SetText(found->second);
        }
    }
}

// Gives nullopt both for a language without a code and for one with no stored text.
std::optional<std::string> EditPlotStepCfg::GetText(VTLanguageType language) const {
    const std::string code = VTLanguage::GetCode(language);
    if (code.empty()) {
        return std::nullopt;
    }
    auto found = Texts.find(code);
    return found == Texts.end() ? std::nullopt : std::optional<std::string>(found->second);
}

int EditPlotStepCfg::GetRoleID(std::string_view name) {
    const auto& cast = PlotCast::Roles();
    // Starts at 1 because 0 is the result for no role, which unknown names also get.
    for (size_t id = 1; id < cast.size(); ++id) {
        // Designers' sheets name role 7 either way; both read as the same role.
        if (name == cast[id].label || name == cast[id].name) {
            return static_cast<int>(id);
        }
    }
    return 0;
}

std::optional<std::string> EditPlotStepCfg::GetRoleString(std::string_view label) {
    const auto& cast = PlotCast::Roles();
    for (size_t id = 1; id < cast.size(); ++id) {
        const std::string_view name = cast[id].label;
        // The length test demands at least one character after the dash and keeps the index of the
        // dash inside the string. For a role labelled "AB", "AB-x" passes with 4 characters, while
        // "AB-" is skipped.
        if (label.size() <= name.size() + 1 || label.substr(0, name.size()) != name || label[name.size()] != '-') {
            continue;
        }
        const std::string_view face = label.substr(name.size() + 1);
        for (size_t f = 0; f < cast[id].faces.size(); ++f) {
            if (face == cast[id].faces[f]) {
                // The face's position is stored from 1, so the first face of role 4 gives "4:1".
                return fmt::format("{}:{}", id, f + 1);
            }
        }
    }
    return std::nullopt;
}

// Returns a reference so callers can assign to the place. An index other than 2 means place 1, so
// callers that take outside input check the index first.
std::shared_ptr<PlotRoleCfg>& EditPlotStepCfg::Place(RoleDirection direction, int index) {
    if (direction == RoleDirection::Right) {
        return index == 2 ? RightRole2 : RightRole1;
    }
    return index == 2 ? LeftRole2 : LeftRole1;
}

void EditPlotStepCfg::ClearRole(RoleDirection direction, int index) {
    if (index != 1 && index != 2) {
        return;
    }
    std::shared_ptr<PlotRoleCfg>& place = Place(direction, index);
    // Removing the speaker's placement also resets the speaker, so the step does not keep pointing
    // at a role that has left the stage.
    if (ActiveRole && ActiveRole->Direction == direction && ActiveRole->RoleIndex == index) {
        ActiveRole = nullptr;
        ActiveRoleID = 0;
    }
    place = nullptr;
}

void EditPlotStepCfg::CreateRole(RoleDirection direction, int index, int roleID) {
    if (index != 1 && index != 2) {
        return;
    }
    // A new role starts with face 1 and replaces whatever stood in the place.
    Place(direction, index) = std::make_shared<PlotRoleCfg>(roleID, 1, direction, index);
}

// ---- plots ----------------------------------------------------------------------------------------------------

EditPlotCfg::EditPlotCfg(int buildingID, int roomID, int plotID)
    : BuildingID(buildingID), RoomID(roomID), PlotID(plotID), IsEmpty(true) {
    PlotStepCfgs.push_back(std::make_shared<EditPlotStepCfg>(plotID - 1, 0));
}

EditPlotCfg::EditPlotCfg(std::vector<EditPlotStepCfgPtr> steps, int buildingID, int roomID, int plotID)
    : BuildingID(buildingID), RoomID(roomID), PlotID(plotID), IsEmpty(steps.empty()), PlotStepCfgs(std::move(steps)) {
    if (PlotStepCfgs.empty()) {
        // A plot keeps at least one step, so an empty list gets a starter step; DeletePlotStepCfg
        // refuses to remove the last one for the same reason.
        PlotStepCfgs.push_back(std::make_shared<EditPlotStepCfg>(0, 0));
    }
    Renumber();
}

EditPlotStepCfgPtr EditPlotCfg::GetPlotStepCfg(int step) const {
    if (step < 1 || step > StepCount()) {
        return nullptr;
    }
    return PlotStepCfgs[static_cast<size_t>(step - 1)];
}

void EditPlotCfg::AddPlotStepCfg(const EditPlotStepCfgPtr& step) {
    if (!step) {
        return;
    }
    // The step's own number says where it goes. In a plot of three, step 2 lands at index 1 and
    // pushes the old second step to third; step 9 is clamped to 3 and appended.
    const int at = std::clamp(step->Step - 1, 0, StepCount());
    PlotStepCfgs.insert(PlotStepCfgs.begin() + at, step);
    Renumber();
}

bool EditPlotCfg::DeletePlotStepCfg(int step) {
    if (step < 1 || step > StepCount() || StepCount() <= 1) {
        return false;
    }
    PlotStepCfgs.erase(PlotStepCfgs.begin() + (step - 1));
    Renumber();
    return true;
}

void EditPlotCfg::Renumber() {
    for (size_t i = 0; i < PlotStepCfgs.size(); ++i) {
        PlotStepCfgs[i]->Step = static_cast<int>(i) + 1;
    }
}

std::shared_ptr<PlotCfg> EditPlotCfg::ToPlotCfg() const {
    auto plot = std::make_shared<PlotCfg>();
    plot->ID = PlotID - 1;
    for (const EditPlotStepCfgPtr& step : PlotStepCfgs) {
        // Steps are keyed by their number from 1 and shared with the editor's plot rather than
        // copied.
        plot->PlotStepCfgs[step->Step] = step;
    }
    return plot;
}

// ---- rooms ----------------------------------------------------------------------------------------------------

std::shared_ptr<EditPlotRoomCfg> EditPlotRoomCfg::Read(tools::WorkbookSheet& sheet, int buildingID, int roomID,
                                                       std::string* error) {
    auto room = std::make_shared<EditPlotRoomCfg>();
    room->BuildingID = buildingID;
    room->RoomID = roomID;
    int plot = 0;
    std::vector<EditPlotStepCfgPtr> rows;
    // Stores the collected rows as a plot under its number from 1. Without rows it does nothing,
    // so no empty plot appears when the first ID is already 1.
    auto close = [&] {
        if (!rows.empty()) {
            room->PlotCfgs[plot + 1] = std::make_shared<EditPlotCfg>(std::move(rows), buildingID, roomID, plot + 1);
            rows.clear();
        }
    };
    // Reading starts at the fourth row and ends at a missing row, a blank ID or an ID out of
    // sequence. Plots gathered by then are kept, whereas a cell error discards the whole room.
    for (int r = 3;; ++r) {
        std::optional<tools::WorkbookRow> row = sheet.GetRow(r);
        if (!row) {
            break;
        }
        std::optional<double> number;
        if (!NumberAt(*row, PlotColumns::ID, number, error)) {
            return nullptr;
        }
        if (!number) {
            break;
        }
        const int value = static_cast<int>(*number);
        // An ID one higher closes the current plot and opens the next. IDs 0, 0, 1, 3 give plot 1
        // with two steps and plot 2 with one, and reading stops at the 3.
        if (value == plot + 1) {
            close();
            plot = value;
        } else if (value != plot) {
            break;
        }
        EditPlotStepCfgPtr step = EditPlotStepCfg::Read(*row, static_cast<int>(rows.size()) + 1, error);
        if (!step) {
            return nullptr;
        }
        rows.push_back(step);
    }
    // The last plot has no following ID to close it, so it is stored here.
    close();
    return room;
}

EditPlotCfgPtr EditPlotRoomCfg::GetPlotCfg(int plotID) const {
    auto found = PlotCfgs.find(plotID);
    return found == PlotCfgs.end() ? nullptr : found->second;
}

}  // namespace lb::PlotEditor
