// The plot workbook store: rooms read from designers' workbooks, plots written back in place with the later
// plots moved, plots deleted, and what a workbook cannot hold refused with a reason.

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tools/room_plot_editor/Openpyxl.h"
#include "tools/room_plot_editor/plot/EditPlotManager.h"
#include "tools/room_plot_editor/workbook/Workbook.h"

namespace lb::PlotEditor {
namespace {

using nlohmann::json;

// Each test gets its own headless platform and a store dropped before and after it, so no cached
// room outlives the files it was read from. The tests look at a workbook from two sides: through
// the store itself, and through openpyxl, which knows nothing of the store and so catches a
// mistake the store makes alike in writing and in reading.
class PlotStore : public ::testing::Test {
  protected:
    void SetUp() override {
        _headless = MakeHeadlessPlatform();
        Platform::Install(_headless.platform.get());
        EditPlotManager::ResetInstance();
    }
    void TearDown() override {
        // The store goes while its platform is still installed. Install holds a bare pointer into
        // _headless, so it is cleared here, before the fixture's members are destroyed.
        EditPlotManager::ResetInstance();
        Platform::Install(nullptr);
    }

    static std::string Path(int building, int room) {
        // This has to be the name the store builds for itself: Path(2, 3) gives
        // "/save/EditPlots/房间1_2_3.xlsx". The 1 is fixed, only building and room vary.
        return "/save/EditPlots/房间1_" + std::to_string(building) + "_" + std::to_string(room) + ".xlsx";
    }
    void Put(int building, int room, const std::string& bytes) {
        // A fatal assertion in a helper leaves the helper alone: the test that called Put runs on,
        // with its failure recorded.
        ASSERT_TRUE(_headless.files->Write(Path(building, room), bytes));
    }
    // A missing file reads as "", so comparing two Bytes results proves something only if the
    // workbook existed to begin with.
    std::string Bytes(int building, int room) { return _headless.files->Read(Path(building, room)).value_or(""); }
    // The plot sheet's cells as openpyxl reads them.
    json Cells(int building, int room) {
        json read = _openpyxl.Read(Bytes(building, room));
        // The result maps a cell's address to a pair of type and value, which is why callers take
        // [1] for the value. Bytes openpyxl cannot read give a null json, which then fails the
        // comparison.
        return read.is_object() ? read["cells"][EditPlotManager::kSheetName] : json();
    }
    // Column A of rows 4 on, as openpyxl reads it.
    std::vector<int> PlotColumn(int building, int room) {
        std::vector<int> column;
        json cells = Cells(building, room);
        // The walk ends at the first row without a cell in column A, so a note below an empty row
        // is not counted, and a row left behind directly under the data is.
        for (int r = 4; cells.contains("A" + std::to_string(r)); ++r) {
            column.push_back(cells["A" + std::to_string(r)][1].get<int>());
        }
        return column;
    }
    // A fresh store over the storage, as the plot list makes when it starts.
    EditPlotManager& Fresh() {
        // Dropping the instance forces the next read to come from the files. A reference taken
        // before the call belongs to the dropped store, so a test takes a new one afterwards.
        EditPlotManager::ResetInstance();
        return EditPlotManager::Instance();
    }
    // A designer's workbook: headings in rows 1 to 3, a notes sheet, and steps with the given plot numbers, each
    // with an English text "p<plot>s<step>".
    std::string Designed(const std::vector<int>& plots, const std::string& more = {}) {
        // The heading in C3 makes row 3 the last used one. openpyxl's append writes below the last
        // used row, so the first step lands in row 4, where the store starts to read.
        std::string body = "sheet.title = '" + std::string(EditPlotManager::kSheetName) +
                           "'\nsheet['A1'] = '剧情'\nsheet['A1'].font = Font(bold=True)\n"
                           "sheet['B2'] = '步骤'\nsheet['C3'] = '说话的人'\n"
                           "book.create_sheet('说明')['A1'] = '不要改'\n";
        std::map<int, int> steps;
        for (int plot : plots) {
            // Steps are counted per plot from 1: {0, 0, 1} gives the rows (0, 1), (0, 2), (1, 1).
            // The None below keeps column E empty so that the English text falls in F.
            const int step = ++steps[plot];
            body += "sheet.append([" + std::to_string(plot) + ", " + std::to_string(step) +
                    ", '爱丽丝', '爱丽丝-开心', None, 'p" + std::to_string(plot) + "s" + std::to_string(step) + "'])\n";
        }
        // The extra lines run after the appends. Run before them, a note in F11 would make the
        // first step land in row 12.
        return _openpyxl.Write(body + more);
    }
    // The counts come in the order of the plot map. A room that could not be read and a room
    // without plots both give an empty list, so a test that must tell them apart looks at the room
    // pointer.
    std::vector<int> StepCounts(EditPlotManager& store, int building, int room) {
        std::vector<int> counts;
        if (EditPlotRoomCfgPtr cfg = store.GetEditRoomCfg(building, room)) {
            for (const auto& [id, plot] : cfg->PlotCfgs) {
                counts.push_back(plot->StepCount());
            }
        }
        return counts;
    }

    HeadlessPlatform _headless;
    tools::testing::Openpyxl _openpyxl;
};

TEST_F(PlotStore, ReadsPlotsByTheirNumbersUntilTheSequenceBreaks) {
    // On the left is column A from row 4 down, on the right the steps of each plot read. The
    // column counts plots from 0 and the store from 1. In {0, 0, 2} the third row would be plot 3
    // where plot 2 is due, so reading stops with one plot of two steps.
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {
        {{0, 0, 1, 1, 1}, {2, 3}},
        {{0, 0, 2}, {2}},
        {{1, 1}, {2}},  // the first data row starts plot 2: there is no plot 1
        {{}, {}},
    };
    for (const auto& [column, counts] : cases) {
        Put(2, 3, Designed(column));
        EditPlotManager& store = Fresh();
        EXPECT_EQ(StepCounts(store, 2, 3), counts);
    }
    // The last case left a workbook with headings only. It is a room without plots, not a missing
    // room, so the room pointer can be followed here.
    EXPECT_EQ(Fresh().GetEditRoomCfg(2, 3)->GetPlotCfg(1), nullptr);
    EXPECT_EQ(Fresh().GetEditRoomCfg(2, 4), nullptr);  // no workbook
    EXPECT_EQ(EditPlotManager::Instance().GetRoomPlotCount(2, 4), 0);
}

TEST_F(PlotStore, AFirstSaveMakesTheWorkbookAndEveryColumnReadsBack) {
    EditPlotManager& store = Fresh();
    EditPlotCfg plot(1, 1, 1);
    EditPlotStepCfg& step = *plot.PlotStepCfgs[0];
    // The arguments are role, face, side and place. Role 2 with face 8 is written as "克莱尔-丧气" in
    // E4 and has to come back as the same two numbers.
    step.LeftRole2 = std::make_shared<PlotRoleCfg>(2, 8, RoleDirection::Left, 2);
    step.RightRole1 = std::make_shared<PlotRoleCfg>(16, 1, RoleDirection::Right, 1);  // outside the cast
    step.RightRole2 = std::make_shared<PlotRoleCfg>(4, 1, RoleDirection::Right, 2);
    // The speaker is held twice, as a number and as a pointer to the role placed on the screen,
    // and both must name the same role. The number goes to C4 as a name; the pointer has to be
    // found again on reading.
    step.ActiveRoleID = 4;
    step.ActiveRole = step.RightRole2;
    step.Texts["Zh"] = "你好";
    step.Texts["En"] = "Hello";
    // Zero fields are not written here: (1, 2, 3, 0) becomes "1:2:3" and (3, 0, 0, 4) becomes
    // "3:4". The value after the first number thus changes its meaning: the 4 has to come back as
    // ItemID.
    step.EventCfg = std::make_shared<PlotEventCfg>(1, 2, 3, 0);
    step.Clear = true;
    auto second = std::make_shared<EditPlotStepCfg>(0, 1);
    second->ClearRole(RoleDirection::Left, 1);  // no role left: "空"
    second->EventCfg = std::make_shared<PlotEventCfg>(3, 0, 0, 4);
    plot.AddPlotStepCfg(second);
    ASSERT_TRUE(store.SavePlotCfgs(plot));
    EXPECT_FALSE(plot.IsEmpty);

    const json cells = Cells(1, 1);
    // The whole sheet is compared, so a stray cell fails as well as a wrong one. The types count
    // too: a text "0" in A4 would make the store refuse its own workbook.
    const json expected = json::parse(R"({
        "A4": ["int", 0], "B4": ["int", 1], "C4": ["str", "戴维斯"], "D4": ["str", "爱丽丝-日常状态"],
        "E4": ["str", "克莱尔-丧气"], "F4": ["str", "Hello"], "J4": ["str", "你好"], "X4": ["str", "戴维斯-日常状态"],
        "Z4": ["str", "1:2:3"], "AA4": ["int", 1],
        "A5": ["int", 0], "B5": ["int", 2], "C5": ["str", "空"], "D5": ["str", ""], "E5": ["str", ""],
        "X5": ["str", ""], "Y5": ["str", ""], "Z5": ["str", "3:4"]})");
    EXPECT_EQ(cells, expected);  // rows 1 to 3 are empty; Y4 (role 16) is a blank cell

    EditPlotRoomCfgPtr room = Fresh().GetEditRoomCfg(1, 1);
    ASSERT_NE(room, nullptr);
    const EditPlotStepCfgPtr read = room->GetPlotCfg(1)->GetPlotStepCfg(1);
    EXPECT_EQ(read->ActiveRoleID, 4);
    // This compares pointers: the speaker must be the very object placed on the right, not an
    // equal copy, or a change to one would miss the other.
    EXPECT_EQ(read->ActiveRole, read->RightRole2);
    ASSERT_NE(read->LeftRole2, nullptr);
    EXPECT_EQ(read->LeftRole2->RoleID, 2);
    EXPECT_EQ(read->LeftRole2->FaceID, 8);
    EXPECT_EQ(read->LeftRole1->RoleID, 1);
    // Role 16 has no name to write, so its cell stays blank and the role is gone after a save and
    // a read.
    EXPECT_EQ(read->RightRole1, nullptr);
    EXPECT_EQ(read->GetText(VTLanguageType::SimpleChinese), "你好");
    // A language without a text reads as no value, which differs from an empty text.
    EXPECT_EQ(read->GetText(VTLanguageType::German), std::nullopt);
    EXPECT_EQ(read->EventCfg->CallAvatarID, 3);
    EXPECT_TRUE(read->Clear);
    EXPECT_FALSE(read->Shake);
    const EditPlotStepCfgPtr blank = room->GetPlotCfg(1)->GetPlotStepCfg(2);
    EXPECT_EQ(blank->ActiveRoleID, 0);
    EXPECT_EQ(blank->GetRoleCount(), 0);
    EXPECT_EQ(blank->EventCfg->ItemID, 4);
}

TEST_F(PlotStore, RoleSevenReadsBackUnderEitherName) {
    EXPECT_EQ(EditPlotStepCfg::GetRoleID("警官"), 7);
    EXPECT_EQ(EditPlotStepCfg::GetRoleID("剪影-女警官"), 7);
    // The result is "role:face". This role's name has a dash of its own, so the face is what
    // follows the last dash, not the first.
    EXPECT_EQ(EditPlotStepCfg::GetRoleString("剪影-女警官-日常状态"), "7:1");
    EXPECT_EQ(EditPlotStepCfg::GetRoleString("卖惨伊森-3"), "14:3");
    // A face the role does not have gives no value for the entire string, while an unknown role
    // name gives 0, the number that also stands for no speaker.
    EXPECT_EQ(EditPlotStepCfg::GetRoleString("卖惨伊森-4"), std::nullopt);
    EXPECT_EQ(EditPlotStepCfg::GetRoleID("路人"), 0);

    EditPlotCfg plot(1, 2, 1);
    EditPlotStepCfg& step = *plot.PlotStepCfgs[0];
    step.LeftRole1 = std::make_shared<PlotRoleCfg>(7, 1, RoleDirection::Left, 1);
    step.ActiveRoleID = 7;
    step.ActiveRole = step.LeftRole1;
    ASSERT_TRUE(Fresh().SavePlotCfgs(plot));
    const EditPlotStepCfgPtr read = Fresh().GetEditRoomCfg(1, 2)->GetPlotCfg(1)->GetPlotStepCfg(1);
    EXPECT_EQ(read->ActiveRoleID, 7);
    EXPECT_EQ(read->ActiveRole, read->LeftRole1);
}

TEST_F(PlotStore, APlotThatGrowsOrShrinksMovesTheLaterPlotsAndKeepsTheHeadings) {
    // Plot 1 takes rows 4 and 5, plot 2 rows 6 to 8, plot 3 row 9. One more step in plot 1 has to
    // push these to rows 7 to 9 and row 10.
    const std::string designed = Designed({0, 0, 1, 1, 1, 2});
    Put(3, 1, designed);
    EditPlotManager& store = Fresh();
    EditPlotCfgPtr first = store.GetEditRoomCfg(3, 1)->GetPlotCfg(1);
    auto added = std::make_shared<EditPlotStepCfg>(*first->GetPlotStepCfg(2));
    // AddPlotStepCfg places a step by its Step value. The copy still carries 2, so it is set to 3
    // to go to the end.
    added->Step = 3;
    added->Texts["En"] = "p0s3";
    first->AddPlotStepCfg(added);
    ASSERT_TRUE(store.SavePlotCfgs(*first));

    EXPECT_EQ(StepCounts(Fresh(), 3, 1), (std::vector<int>{3, 3, 1}));
    json before = _openpyxl.Read(designed);
    json after = _openpyxl.Read(Bytes(3, 1));
    EXPECT_EQ(after["sheets"], before["sheets"]);
    EXPECT_EQ(after["cells"]["说明"], before["cells"]["说明"]);
    EXPECT_TRUE(after["bold"].get<bool>());
    const json& cells = after["cells"][EditPlotManager::kSheetName];
    for (const char* heading : {"A1", "B2", "C3"}) {
        EXPECT_EQ(cells[heading], before["cells"][EditPlotManager::kSheetName][heading]) << heading;
    }
    std::vector<std::string> texts;
    for (int r = 4; r <= 10; ++r) {
        // A missing cell gives "" instead of an exception, so a gap shows up in the compared list
        // at its own place.
        texts.push_back(cells.value("F" + std::to_string(r), json::array({"", ""}))[1].get<std::string>());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"p0s1", "p0s2", "p0s3", "p1s1", "p1s2", "p1s3", "p2s1"}));

    // Plot 2 loses a step: plot 3 moves up and no row of the old plot 2 is left behind.
    EditPlotCfgPtr second = Fresh().GetEditRoomCfg(3, 1)->GetPlotCfg(2);
    // Plot 2 now needs rows 7 and 8 only, so plot 3 goes from row 10 to row 9 and row 10 must be
    // emptied; otherwise the column read below would have a seventh entry.
    ASSERT_TRUE(second->DeletePlotStepCfg(1));
    ASSERT_TRUE(EditPlotManager::Instance().SavePlotCfgs(*second));
    EXPECT_EQ(StepCounts(Fresh(), 3, 1), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(PlotColumn(3, 1), (std::vector<int>{0, 0, 0, 1, 1, 2}));
    EXPECT_EQ(Cells(3, 1)["F9"][1], "p2s1");
}

// A designer's note below the data, after an empty row: a plot that shrinks or goes leaves it in its place, one
// that grows pushes it down rather than writing over it.
TEST_F(PlotStore, ANoteBelowThePlotsStaysUnlessAPlotGrowsIntoIt) {
    Put(3, 1, Designed({0, 0, 1, 1, 1, 2}, "sheet['F11'] = '备注'\n"));
    EditPlotCfgPtr second = Fresh().GetEditRoomCfg(3, 1)->GetPlotCfg(2);
    ASSERT_TRUE(second->DeletePlotStepCfg(1));
    ASSERT_TRUE(EditPlotManager::Instance().SavePlotCfgs(*second));
    EXPECT_EQ(PlotColumn(3, 1), (std::vector<int>{0, 0, 1, 1, 2}));
    EXPECT_EQ(Cells(3, 1)["F11"][1], "备注");

    // Since C++17 the object before the dot is evaluated before the arguments, so Fresh has
    // already run and the plot passed in comes from the new store, not the dropped one.
    ASSERT_TRUE(Fresh().DeletePlotStepCfg(*EditPlotManager::Instance().GetEditRoomCfg(3, 1)->GetPlotCfg(1)));
    EXPECT_EQ(PlotColumn(3, 1), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Cells(3, 1)["F11"][1], "备注");

    EditPlotCfgPtr first = Fresh().GetEditRoomCfg(3, 1)->GetPlotCfg(1);
    // Six copies bring plot 1 from two steps to eight, rows 4 to 11, and the other plot to row 12.
    // The note moves by the same six rows, from 11 to 17.
    for (int grown = 0; grown < 6; ++grown) {
        first->AddPlotStepCfg(std::make_shared<EditPlotStepCfg>(*first->GetPlotStepCfg(1)));
    }
    ASSERT_TRUE(EditPlotManager::Instance().SavePlotCfgs(*first));
    EXPECT_EQ(StepCounts(Fresh(), 3, 1), (std::vector<int>{8, 1}));
    EXPECT_EQ(Cells(3, 1)["F17"][1], "备注");
}

TEST_F(PlotStore, DeletingAPlotNumbersTheLaterOnesDownAndMovesThemUp) {
    Put(1, 1, Designed({0, 0, 0, 1, 1, 2}));
    EditPlotManager& store = Fresh();
    EditPlotCfgPtr second = store.GetEditRoomCfg(1, 1)->GetPlotCfg(2);
    ASSERT_TRUE(store.DeletePlotStepCfg(*second));
    EXPECT_EQ(PlotColumn(1, 1), (std::vector<int>{0, 0, 0, 1}));
    // The text still says p2 while column A now says 1: the row was moved and renumbered, and its
    // other cells stayed as they were.
    EXPECT_EQ(Cells(1, 1)["F7"][1], "p2s1");
    // The cache was rebuilt: the room reads as it is now.
    EXPECT_EQ(StepCounts(store, 1, 1), (std::vector<int>{3, 1}));

    // A plot the workbook does not hold (added, never saved) deletes nothing, the last row included.
    const std::string kept = Bytes(1, 1);
    EditPlotCfg unsaved(1, 1, 3);
    ASSERT_TRUE(store.DeletePlotStepCfg(unsaved));
    EXPECT_EQ(Bytes(1, 1), kept);
}

TEST_F(PlotStore, ASaveThatCannotStandIsRefusedAndChangesNothing) {
    Put(1, 1, Designed({0, 0}));
    EditPlotManager& store = Fresh();
    const std::string kept = Bytes(1, 1);
    // Plot 3 while plot 2 was never saved: the rows before it cannot be counted.
    EditPlotCfg third(1, 1, 3);
    EXPECT_FALSE(store.SavePlotCfgs(third));
    EXPECT_TRUE(third.IsEmpty);
    EXPECT_EQ(Bytes(1, 1), kept);
    // Plot 2 of a room without a workbook would start the workbook without plot 1.
    EditPlotCfg lone(1, 5, 2);
    EXPECT_FALSE(store.SavePlotCfgs(lone));
    EXPECT_FALSE(_headless.files->Exists(Path(1, 5)));

    // A write that fails leaves the plot unsaved and the workbook as it was.
    EditPlotCfg plot = *store.GetEditRoomCfg(1, 1)->GetPlotCfg(1);
    plot.IsEmpty = true;
    // With 0 writes allowed the next one fails, which is the save's own write to the workbook.
    _headless.files->FailWritesAfter(0);
    PlotStoreResult result = store.SavePlotCfgs(plot);
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("无法写入"), std::string::npos) << result.message;
    EXPECT_TRUE(plot.IsEmpty);
    EXPECT_EQ(Bytes(1, 1), kept);
}

TEST_F(PlotStore, AWorkbookThatCannotBeReadGivesNoRoomAndAReason) {
    std::unique_ptr<tools::Workbook> otherSheet = tools::Workbook::Create("Sheet1");
    std::unique_ptr<tools::Workbook> textNumber = tools::Workbook::Create(EditPlotManager::kSheetName);
    // Rows and cells count from 0 here, so row 3 and cell 0 are A4, and cell 2 further down is C4,
    // as the expected messages name them.
    textNumber->GetSheet(EditPlotManager::kSheetName)->CreateRow(3).CreateCell(0).SetText("0");
    std::unique_ptr<tools::Workbook> numberName = tools::Workbook::Create(EditPlotManager::kSheetName);
    tools::WorkbookRow row = numberName->GetSheet(EditPlotManager::kSheetName)->CreateRow(3);
    row.CreateCell(0).SetNumber(0);
    row.CreateCell(2).SetNumber(1);
    const std::pair<std::string, std::string> cases[] = {
        {"not a zip", "不是表格文件"},
        {*otherSheet->Save(), "没有表"},
        {*textNumber->Save(), "A4 应为数字"},
        {*numberName->Save(), "C4 应为文本"},
    };
    for (const auto& [bytes, reason] : cases) {
        Put(4, 1, bytes);
        EditPlotManager& store = Fresh();
        EXPECT_EQ(store.GetEditRoomCfg(4, 1), nullptr) << reason;
        EXPECT_NE(store.LastError().find(reason), std::string::npos) << store.LastError();
        // Plot 1 may start a workbook where there is none, so the refusals below come from the
        // unreadable file. Without them a save would replace a designer's workbook the store
        // failed to understand.
        EditPlotCfg plot(4, 1, 1);
        EXPECT_FALSE(store.SavePlotCfgs(plot)) << reason;
        EXPECT_FALSE(store.DeletePlotStepCfg(plot)) << reason;
        EXPECT_EQ(Bytes(4, 1), bytes);
    }
}

TEST_F(PlotStore, BuildingsAndRoomsComeFromTheFileNames) {
    for (const char* name : {"房间1_2_1.xlsx", "房间1_2_5.xlsx", "房间1_3_1.xlsx", "房间1_9.xlsx", "房间1_7_1.xls",
                             "notes.txt", "房间_x_y.xlsx"}) {
        ASSERT_TRUE(_headless.files->Write(std::string("/save/EditPlots/") + name, "x"));
    }
    EditPlotManager& store = Fresh();
    EXPECT_EQ(store.TotalBuildingPlotCount, 3);
    // Rooms are counted by the highest number: only rooms 1 and 5 have files, yet the answer is 5.
    // The files hold just "x", so the names alone decide.
    EXPECT_EQ(store.GetTotalRoomCount(2), 5);
    EXPECT_EQ(store.GetTotalRoomCount(4), 0);
    EXPECT_EQ(store.GetTotalRoomCount(0), 0);  // "房间_x_y" counts as building 0, room 0
    store.CreateNewBuilding();
    EXPECT_EQ(store.TotalBuildingPlotCount, 4);
    // The new building had no file, only a raised count, so a reload from the file names takes it
    // back.
    store.ReloadPlotCfgs();
    EXPECT_EQ(store.TotalBuildingPlotCount, 3);
    int building = -1;
    int room = -1;
    EXPECT_FALSE(ParseWorkbookName("房间1_9.xlsx", building, room));
}

TEST(EditPlot, StepsAreNumberedFromOneAndAPlotKeepsItsLastStep) {
    EditPlotCfg plot(1, 1, 2);
    // The plot's number is 2 and its step's ID is 1, the zero-based number that column A holds.
    // Steps themselves are asked for from 1, so 0, -1 and 2 find nothing in a plot with one step.
    EXPECT_EQ(plot.PlotStepCfgs[0]->ID, 1);
    EXPECT_EQ(plot.GetPlotStepCfg(0), nullptr);
    EXPECT_EQ(plot.GetPlotStepCfg(-1), nullptr);
    EXPECT_EQ(plot.GetPlotStepCfg(2), nullptr);
    EXPECT_FALSE(plot.DeletePlotStepCfg(1));
    EXPECT_FALSE(plot.DeletePlotStepCfg(0));
    auto copy = std::make_shared<EditPlotStepCfg>(*plot.GetPlotStepCfg(1));
    // A copied step owns its roles, and its speaker points at its own left role. If the pointer
    // were copied plainly, the copy's speaker would be the original's role.
    EXPECT_NE(copy->LeftRole1, plot.GetPlotStepCfg(1)->LeftRole1);
    EXPECT_EQ(copy->ActiveRole, copy->LeftRole1);
    plot.AddPlotStepCfg(copy);
    EXPECT_EQ(plot.StepCount(), 2);
    // The copy also has Step 1, so it goes in front and the old step becomes 2. Deleting the copy
    // numbers the old one back to 1.
    EXPECT_EQ(plot.GetPlotStepCfg(1), copy);
    EXPECT_EQ(plot.GetPlotStepCfg(2)->Step, 2);
    EXPECT_TRUE(plot.DeletePlotStepCfg(1));
    EXPECT_EQ(plot.GetPlotStepCfg(1)->Step, 1);

    EditPlotStepCfg step(0, 0);
    step.CreateRole(RoleDirection::Right, 2, 5);
    step.CreateRole(RoleDirection::Right, 3, 5);  // no such place
    // A new step already has role 1 on the left, speaking, so one valid CreateRole makes two.
    EXPECT_EQ(step.GetRoleCount(), 2);
    EXPECT_EQ(step.ActiveRoleID, 1);
    step.ClearRole(RoleDirection::Right, 2);
    EXPECT_EQ(step.ActiveRoleID, 1);
    // Clearing a silent role leaves the speaker alone; clearing the speaker resets both the number
    // and the pointer.
    step.ClearRole(RoleDirection::Left, 1);
    EXPECT_EQ(step.ActiveRoleID, 0);
    EXPECT_EQ(step.ActiveRole, nullptr);
}

}  // namespace
}  // namespace lb::PlotEditor
