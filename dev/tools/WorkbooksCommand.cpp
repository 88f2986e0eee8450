// `loftbook-dev workbooks [--out DIR]`: every story room's plots, as the game plays them with their texts in
// every language, written by the plot editor's store into one workbook per room (under DIR/EditPlots/, a scratch
// folder by default), each workbook started with the designers' headings. openpyxl (python3-openpyxl) then reads
// each workbook back and every cell is compared with the plots, and the store reads each again as the editor
// would. A row for each difference; last line `workbooks= plots= steps= problems=`.

#include <fmt/format.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "framework/localization/VTLocalizedString.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rooms/model/StoryCfg.h"
#include "tool/Options.h"
#include "tool/Registry.h"
#include "tools/room_plot_editor/plot/EditPlotManager.h"
#include "tools/room_plot_editor/workbook/Workbook.h"

namespace lb::dev {
namespace {

using PlotEditor::EditPlotCfg;
using PlotEditor::EditPlotManager;
using PlotEditor::EditPlotStepCfg;
using PlotEditor::PlotColumns;

// Reads every sheet cell of a workbook: {"sheets": [...], "cells": {"A1": value, ...}} of the plot sheet.
constexpr const char* kReadBack = R"PY(
import json, sys
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book[sys.argv[2]]
cells = {}
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            cells[cell.coordinate] = cell.value
print(json.dumps({"sheets": book.sheetnames, "cells": cells}, ensure_ascii=False))
)PY";

// The counts of the last line printed. The problems also decide the exit code.
struct Tally {
    int workbooks = 0;
    int plots = 0;
    int steps = 0;
    int problems = 0;
};

// Prints one row and counts it without stopping, so a single run shows the differences of every
// room it reaches.
void Problem(Tally& tally, const std::string& text) {
    std::printf("%s\n", text.c_str());
    ++tally.problems;
}

// Takes row and column counted from 0 and gives the sheet's own address, whose rows count from 1:
// row 3, column 0 is A4.
std::string Cell(int row, int column) {
    return tools::ColumnName(column) + std::to_string(row + 1);
}

// The headings of a room's workbook, rows 0 to 2, as a designer's sheet has them.
std::vector<std::vector<std::string>> Headings(int building, int room) {
    // Names and hints grow in step, so that index c means the same column in both: five fixed
    // columns, one for each language, then four more. Language i therefore stands at 5 + i. This
    // order must match PlotColumns, by which the steps' cells are checked.
    std::vector<std::string> names = {"剧情", "步骤", "说话角色", "左1", "左2"};
    std::vector<std::string> hints = {"从0开始", "从1开始", "角色名", "角色-表情", "角色-表情"};
    for (VTLanguageType language : PlotEditor::WorkbookLanguages()) {
        names.push_back(VTLanguage::GetNameCN(language));
        hints.push_back(VTLanguage::GetCode(language));
    }
    for (const char* name : {"右2", "右1", "事件", "清屏"}) {
        names.emplace_back(name);
    }
    for (const char* hint : {"角色-表情", "角色-表情", "事件:名字:头像 或 事件:物品", "1=清屏"}) {
        hints.emplace_back(hint);
    }
    // The first row has a single cell, the title; the other two fill all columns.
    return {{fmt::format("房间{}_{} 剧情", building, room)}, names, hints};
}

// One of our plots as the editor holds it: the game's steps, deep-copied, with their texts in every language.
EditPlotCfg EditablePlot(int building, int room, const PlotCfg& plot,
                         const std::map<VTLanguageType, VTLocalizedTextFile>& texts) {
    std::vector<PlotEditor::EditPlotStepCfgPtr> steps;
    for (const auto& [number, source] : plot.PlotStepCfgs) {
        auto step = std::make_shared<EditPlotStepCfg>();
        step->ID = plot.ID;
        step->ActiveRoleID = source->ActiveRoleID;
        step->Clear = source->Clear;
        // An absent role stays null. Others get an object of their own, so a change to the
        // editor's step does not reach the game's shared configuration.
        step->LeftRole1 = source->LeftRole1 ? std::make_shared<PlotRoleCfg>(*source->LeftRole1) : nullptr;
        step->LeftRole2 = source->LeftRole2 ? std::make_shared<PlotRoleCfg>(*source->LeftRole2) : nullptr;
        step->RightRole1 = source->RightRole1 ? std::make_shared<PlotRoleCfg>(*source->RightRole1) : nullptr;
        step->RightRole2 = source->RightRole2 ? std::make_shared<PlotRoleCfg>(*source->RightRole2) : nullptr;
        step->EventCfg = source->EventCfg ? std::make_shared<PlotEventCfg>(*source->EventCfg) : nullptr;
        // The active role must be one of this step's own copies, so it is looked up among them by
        // side and index, which works only after the four roles are set. Taking the source's
        // pointer would tie the step to the game's object.
        if (source->ActiveRole) {
            step->ActiveRole = step->GetPlotRoleCfg(source->ActiveRole->Direction, source->ActiveRole->RoleIndex);
        }
        // Building 2, room 1, plot 0 and step 3 give "1_2_1_0_3". The key uses the game's plot ID,
        // not the editor's number, which is one higher.
        const std::string key = fmt::format("1_{}_{}_{}_{}", building, room, plot.ID, source->Step);
        for (const auto& [language, file] : texts) {
            // A text that a language lacks gets no entry at all, so its cell is expected to be
            // empty.
            if (file.HasString(key)) {
                step->Texts[VTLanguage::GetCode(language)] = file.GetString(key);
            }
        }
        steps.push_back(step);
    }
    // The editor numbers plots from 1: the game's plot 0 becomes 1 here, while its steps keep ID 0
    // for the sheet.
    EditPlotCfg edit(std::move(steps), building, room, plot.ID + 1);
    edit.IsEmpty = true;  // not yet in a workbook
    return edit;
}

// The cells a step's row must hold, by column: numbers as numbers, texts as texts.
std::map<int, nlohmann::json> ExpectedRow(const EditPlotStepCfg& step) {
    // A column left out of this map means that the cell must be empty, so each part below adds an
    // entry only when the step has something to write.
    std::map<int, nlohmann::json> row;
    row[PlotColumns::ID] = step.ID;
    row[PlotColumns::Step] = step.Step;
    row[PlotColumns::ActiveRole] = PlotEditor::RoleNames().at(static_cast<size_t>(step.ActiveRoleID));
    // The right side runs 2 before 1, as in the headings. Its columns, like those of the event and
    // the clearing, are functions because they come after the language columns and so depend on
    // how many languages there are.
    const std::pair<int, const std::shared_ptr<PlotRoleCfg>*> places[] = {
        {PlotColumns::LeftRole1, &step.LeftRole1},
        {PlotColumns::LeftRole2, &step.LeftRole2},
        {PlotColumns::RightRole2(), &step.RightRole2},
        {PlotColumns::RightRole1(), &step.RightRole1},
    };
    for (const auto& [column, role] : places) {
        if (std::optional<std::string> label = PlotEditor::RoleLabel(*role)) {
            row[column] = *label;
        }
    }
    const auto& languages = PlotEditor::WorkbookLanguages();
    for (size_t i = 0; i < languages.size(); ++i) {
        if (std::optional<std::string> text = step.GetText(languages[i])) {
            row[PlotColumns::Text + static_cast<int>(i)] = *text;
        }
    }
    if (step.EventCfg) {
        // A call is written as event, name and avatar, an item as event and item: event 3 with
        // item 12 would read "3:12". Other kinds of event add no cell.
        const PlotEventCfg& event = *step.EventCfg;
        if (event.EventID == PlotEventID::IncomingCall || event.EventID == PlotEventID::Calling) {
            row[PlotColumns::Event()] =
                fmt::format("{}:{}:{}", static_cast<int>(event.EventID), event.CallNameID, event.CallAvatarID);
        } else if (event.EventID == PlotEventID::ShowItem) {
            row[PlotColumns::Event()] = fmt::format("{}:{}", static_cast<int>(event.EventID), event.ItemID);
        }
    }
    // No clearing is an empty cell, not a 0.
    if (step.Clear) {
        row[PlotColumns::Clear()] = 1;
    }
    return row;
}

nlohmann::json ReadWithOpenpyxl(const std::filesystem::path& scratch, const std::string& workbook) {
    const std::filesystem::path script = scratch / "read-workbook.py";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before python starts.
    std::ofstream(script) << kReadBack;
    // Error output is joined to normal output, so that when python fails its message is in the
    // text returned as the error.
    const std::string line =
        "/usr/bin/python3 '" + script.string() + "' '" + workbook + "' '" + EditPlotManager::kSheetName + "' 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    std::string out;
    char buffer[4096];
    // fgets returns at most 4095 characters at a time, so a long line arrives in pieces that are
    // joined here. All output is read before pclose waits for the process to end.
    while (pipe && fgets(buffer, sizeof buffer, pipe)) {
        out += buffer;
    }
    if (!pipe || pclose(pipe) != 0) {
        return nlohmann::json{{"error", out.empty() ? "python3 with openpyxl did not run" : out}};
    }
    // With exceptions off, output that is not JSON gives a discarded value, which is not an
    // object; CheckRoom reports it as unreadable.
    return nlohmann::json::parse(out, nullptr, false);
}

// Checks one saved room in two ways: cell by cell through openpyxl, which is independent of the
// store's own reader, and then plot by plot through the store. The plots must be in the order in
// which they were saved, because their rows are counted from that order.
void CheckRoom(const std::filesystem::path& scratch, int building, int room, const std::vector<EditPlotCfg>& plots,
               Tally& tally) {
    const std::string name = fmt::format("房间1_{}_{}", building, room);
    const std::string path = EditPlotManager::Instance().GetEditRoomCfgFile(building, room);
    nlohmann::json read = ReadWithOpenpyxl(scratch, path);
    if (!read.is_object() || read.contains("error")) {
        Problem(tally, name + ": openpyxl cannot read it: " + (read.is_object() ? read["error"].dump() : ""));
        return;
    }
    const nlohmann::json& cells = read["cells"];
    // Holds every cell that should have a value, headings first, so that the sheet can be compared
    // in both directions.
    std::map<std::string, nlohmann::json> expected;
    const auto headings = Headings(building, room);
    for (size_t r = 0; r < headings.size(); ++r) {
        for (size_t c = 0; c < headings[r].size(); ++c) {
            expected[Cell(static_cast<int>(r), static_cast<int>(c))] = headings[r][c];
        }
    }
    // Steps start right below the three heading rows and run on without gaps between plots: if the
    // first plot has two steps, they take rows 3 and 4, and the next plot starts at 5.
    int row = 3;
    for (const EditPlotCfg& plot : plots) {
        for (const auto& step : plot.PlotStepCfgs) {
            for (const auto& [column, value] : ExpectedRow(*step)) {
                expected[Cell(row, column)] = value;
            }
            ++row;
        }
    }
    for (const auto& [cell, value] : expected) {
        if (!cells.contains(cell)) {
            Problem(tally, fmt::format("{}: {} is empty, should be {}", name, cell, value.dump()));
        } else if (cells[cell] != value) {
            // JSON values of different types are unequal, so a number stored as text, "1" for 1,
            // counts as a difference.
            Problem(tally, fmt::format("{}: {} reads {}, should be {}", name, cell, cells[cell].dump(), value.dump()));
        }
    }
    // The other direction: finds cells that the sheet has and the plots do not account for.
    for (const auto& [cell, value] : cells.items()) {
        if (!expected.count(cell) && value != "") {  // an absent role is an empty text
            Problem(tally, fmt::format("{}: {} holds {}, should be empty", name, cell, value.dump()));
        }
    }
    // The store reads the same plots back, as the plot list will.
    EditPlotManager::ResetInstance();
    // After the reset the store has to read the workbook from disk and cannot answer from what it
    // held while saving. A reference to the store taken before this call must not be used after
    // it; the room loop takes a new one for each room.
    PlotEditor::EditPlotRoomCfgPtr again = EditPlotManager::Instance().GetEditRoomCfg(building, room);
    if (!again || again->GetPlotCfgCount() != static_cast<int>(plots.size())) {
        Problem(tally, name + ": the store reads back " + (again ? std::to_string(again->GetPlotCfgCount()) : "no") +
                           " plots: " + EditPlotManager::Instance().LastError());
        return;
    }
    for (const EditPlotCfg& plot : plots) {
        PlotEditor::EditPlotCfgPtr back = again->GetPlotCfg(plot.PlotID);
        if (!back || back->StepCount() != plot.StepCount()) {
            Problem(tally, fmt::format("{}: plot {} reads back otherwise", name, plot.PlotID));
            continue;
        }
        // Steps are numbered from 1, so the last one is StepCount itself. The counts were compared
        // above, so both plots have each step asked for.
        for (int s = 1; s <= plot.StepCount(); ++s) {
            // Compared as the rows they would be written as, so only what a sheet can hold counts
            // as a difference.
            if (ExpectedRow(*back->GetPlotStepCfg(s)) != ExpectedRow(*plot.GetPlotStepCfg(s))) {
                Problem(tally, fmt::format("{}: plot {} step {} reads back otherwise", name, plot.PlotID, s));
            }
        }
    }
}

int RunWorkbooks(std::vector<std::string> args) {
    CLI::App app("Writes every story room's plots into workbooks and reads them back", "loftbook-dev workbooks");
    std::string out;
    app.add_option("--out", out, "folder whose EditPlots/ receives the workbooks (default: a scratch folder)");
    // A value here means that the run ends now with that exit code.
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    // A writable array, because mkdtemp puts the folder's real name in place of the X's.
    char pattern[] = "/tmp/loftbook-workbooks-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::printf("workbooks=0 plots=0 steps=0 problems=1\n");
        return 1;
    }
    const std::filesystem::path scratch = pattern;
    // Noted before the folder is filled in below, since it decides at the end how much is deleted.
    const bool scratchOnly = out.empty();
    if (scratchOnly) {
        out = scratch.string();
    }
    std::filesystem::create_directories(out);
    HeadlessOptions options;
    options.saveFolder = std::filesystem::absolute(out).string();
    HeadlessPlatform headless = MakeHeadlessPlatform(options);
    // The platform and the assets are installed as plain pointers to objects of this function, so
    // both must be taken out again before it returns.
    Platform::Install(headless.platform.get());
    Assets assets(AssetsSettings{Assets::DefaultRoots(), nullptr});
    Assets::SetInstance(&assets);
    StoryConfig config([&assets](std::string_view path) -> std::optional<std::string> {
        // A file the story may or may not have (a room's exported layout) is none, not a fault.
        return assets.Exists(path) ? assets.LoadText(path) : std::nullopt;
    });
    // Reports made before this point are not counted against the run; the difference is added at
    // the end.
    const int reportsBefore = Diagnostics::ProblemCount();
    Tally tally;
    EditPlotManager::ResetInstance();
    std::shared_ptr<StoryBuildingCfg> story = config.GetStoryBuildingCfg(StoryBuildingType::Main);
    if (!story) {
        Problem(tally, "no story buildings");
    }
    // Without a story the loop runs over an empty list, and the cleanup and the last line still
    // follow.
    for (const auto& building : story ? story->BuildingCfgs : std::vector<std::shared_ptr<BuildingCfg>>{}) {
        for (int room : building->RoomIDs) {
            std::shared_ptr<RoomCfg> roomCfg = config.GetRoomCfg(StoryBuildingType::Main, building->BuildingID, room);
            if (!roomCfg) {
                Problem(tally, fmt::format("room {}_{}: no configuration", building->BuildingID, room));
                continue;
            }
            const std::string textFile =
                fmt::format("PlotText/PlotText_1_{0}_{1}/PlotText_1_{0}_{1}.xml", building->BuildingID, room);
            std::map<VTLanguageType, VTLocalizedTextFile> texts;
            for (VTLanguageType language : PlotEditor::WorkbookLanguages()) {
                const std::string address = VTLocalizedFile::GetLocalizedFile(textFile, language);
                // A language without a text file gets no entry, and its cells are then expected to
                // be empty.
                if (std::optional<std::string> xml = assets.LoadText(address)) {
                    texts.try_emplace(language, address).first->second.Parse(*xml, address);
                }
            }
            // The workbook with its headings, as a designer starts one; then each plot saved into it in turn.
            EditPlotManager& store = EditPlotManager::Instance();
            const std::string path = store.GetEditRoomCfgFile(building->BuildingID, room);
            std::unique_ptr<tools::Workbook> book = tools::Workbook::Create(EditPlotManager::kSheetName);
            const auto headings = Headings(building->BuildingID, room);
            for (size_t r = 0; r < headings.size(); ++r) {
                tools::WorkbookRow row = book->GetSheet(EditPlotManager::kSheetName)->CreateRow(static_cast<int>(r));
                for (size_t c = 0; c < headings[r].size(); ++c) {
                    row.CreateCell(static_cast<int>(c)).SetText(headings[r][c]);
                }
            }
            // Without the workbook there is nothing to save the plots into, so the room is left
            // out of the counts and the checks.
            if (FileResult written = headless.platform->Files().Write(path, *book->Save()); !written) {
                Problem(tally, path + ": " + written.message);
                continue;
            }
            // All plots are built before the first is saved and kept until the check, which
            // compares the workbook with these same objects.
            std::vector<EditPlotCfg> plots;
            for (const auto& [id, plot] : roomCfg->PlotCfgs) {
                plots.push_back(EditablePlot(building->BuildingID, room, *plot, texts));
            }
            for (EditPlotCfg& plot : plots) {
                // A plot that fails to save is still counted, and the rest go on; the check that
                // follows then also reports the cells it should have filled.
                if (PlotEditor::PlotStoreResult saved = store.SavePlotCfgs(plot); !saved) {
                    Problem(tally, fmt::format("room {}_{} plot {}: {}", building->BuildingID, room, plot.PlotID,
                                               saved.message));
                }
                ++tally.plots;
                tally.steps += plot.StepCount();
            }
            ++tally.workbooks;
            CheckRoom(scratch, building->BuildingID, room, plots, tally);
        }
    }
    EditPlotManager::ResetInstance();
    // Undone before the assets and the platform leave scope, so that no pointer to them stays
    // behind.
    Assets::SetInstance(nullptr);
    Platform::Install(nullptr);
    std::error_code ignored;
    if (scratchOnly) {
        std::filesystem::remove_all(scratch, ignored);
    } else {
        // With a folder given by the user only the script and its scratch folder go, and the
        // workbooks stay. The script goes first because remove() deletes a folder only when it is
        // empty. The error code keeps a failed deletion from throwing.
        std::filesystem::remove(scratch / "read-workbook.py", ignored);
        std::filesystem::remove(scratch, ignored);
    }
    // Problems that the engine and the store reported during the run count too, so the exit code
    // can be 1 even when no cell differs.
    tally.problems += Diagnostics::ProblemCount() - reportsBefore;
    std::printf("workbooks=%d plots=%d steps=%d problems=%d\n", tally.workbooks, tally.plots, tally.steps,
                tally.problems);
    return tally.problems == 0 ? 0 : 1;
}

// Its construction at program start makes the command known under this name.
const CommandRegistrar kWorkbooks("workbooks", "every story room's plots written into workbooks and read back",
                                  RunWorkbooks);

}  // namespace
}  // namespace lb::dev
