// The workbook layer against an outside reader and writer of xlsx files: what the designers' spreadsheet
// program writes is read, and what the layer writes opens there with its headings, other sheets, styles and cell
// kinds as they were.

#include "tools/room_plot_editor/workbook/Workbook.h"

#include <gtest/gtest.h>

#include "tools/room_plot_editor/Openpyxl.h"

namespace lb::tools {
namespace {

// The xlsx file that openpyxl writes as a designer's sheet: headings, a second sheet, shared strings, numbers, a
// styled blank, a truth value.
const char* const kDesigned = R"PY(
sheet.title = "配置剧情(sheet名勿改)"
sheet["A1"] = "剧情"; sheet["A1"].font = Font(bold=True)
sheet["B2"] = "步骤说明"
sheet["A3"] = "编号"
sheet.column_dimensions["C"].width = 31
sheet.append([0, 1, "爱丽丝", "爱丽丝-开心", None, "Hello & <you>"])
sheet.append([0, 2, "空"])
sheet.append([1, 1, "克莱尔", None, None, "Bye"])
sheet["D6"] = True
sheet["E6"].font = Font(italic=True)
sheet.append([2, 3.25])
other = book.create_sheet("说明")
other["A1"] = "不要改"
other["B3"] = 42
)PY";

// The helper turns a Python snippet into xlsx bytes and reads xlsx bytes back as JSON, so neither
// direction relies on the layer under test to check itself.
class WorkbookOutside : public ::testing::Test {
  protected:
    testing::Openpyxl _openpyxl;
};

// Must equal the title set in kDesigned, or the lookups by name find no sheet.
const std::string kSheet = "配置剧情(sheet名勿改)";

TEST_F(WorkbookOutside, ReadsTheSheetsCellsAndKindsOfAWorkbookTheSpreadsheetProgramWrote) {
    std::string error;
    std::unique_ptr<Workbook> book = Workbook::Open(_openpyxl.Write(kDesigned), &error);
    ASSERT_NE(book, nullptr) << error;
    EXPECT_EQ(book->SheetNames(), (std::vector<std::string>{kSheet, "说明"}));
    WorkbookSheet* sheet = book->GetSheet(kSheet, &error);
    ASSERT_NE(sheet, nullptr) << error;

    // Row and column count from 0, so {3, 5} is F4. Number and text are both checked for every
    // kind: a text cell has the number 0, and a numeric cell has an empty text.
    struct Case {
        int row, column;
        CellKind kind;
        double number;
        std::string text;
    };
    // The appended rows follow the heading in A3, so the first one is row 4, index 3. D6 holds the
    // truth value and reads as Other. E6 has a style but no value, so it exists as a Blank cell.
    const Case cases[] = {
        {0, 0, CellKind::Text, 0, "剧情"},
        {3, 0, CellKind::Numeric, 0, ""},
        {3, 1, CellKind::Numeric, 1, ""},
        {3, 3, CellKind::Text, 0, "爱丽丝-开心"},
        {3, 5, CellKind::Text, 0, "Hello & <you>"},
        {5, 3, CellKind::Other, 0, ""},
        {5, 4, CellKind::Blank, 0, ""},
        {6, 1, CellKind::Numeric, 3.25, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ColumnName(c.column) + std::to_string(c.row + 1));
        std::optional<WorkbookRow> row = sheet->GetRow(c.row);
        // Rows and cells come back as optionals, and a missing one must stop the test before it is
        // dereferenced.
        ASSERT_TRUE(row.has_value());
        std::optional<WorkbookCell> cell = row->GetCell(c.column);
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->Kind(), c.kind);
        EXPECT_EQ(cell->Number(), c.number);
        EXPECT_EQ(cell->Text(), c.text);
    }
    EXPECT_FALSE(sheet->GetRow(3)->GetCell(4).has_value());  // the None openpyxl left out
    EXPECT_FALSE(sheet->GetRow(7).has_value());
    // This is the index of the last row, not a count: seven rows give 6.
    EXPECT_EQ(sheet->LastRow(), 6);
    EXPECT_EQ(book->GetSheet("Sheet1", &error), nullptr);
    EXPECT_NE(error.find("Sheet1"), std::string::npos);
}

TEST_F(WorkbookOutside, ChangedRowsOpenOutsideWithEverythingElseAsItWas) {
    const std::string designed = _openpyxl.Write(kDesigned);
    std::unique_ptr<Workbook> book = Workbook::Open(designed);
    ASSERT_NE(book, nullptr);
    WorkbookSheet* sheet = book->GetSheet(kSheet);
    ASSERT_NE(sheet, nullptr);
    // Remove the second step of plot 0, move the later rows up, rewrite a text and add a number past a gap.
    sheet->RemoveRow(4);
    sheet->ShiftRows(5, 6, -1);
    // Both cells already hold text, so creating them again must replace the content: F5 gets a new
    // text and C5 changes from text to a number. The ampersand and quotes also check the escaping
    // in the XML.
    sheet->GetRow(4)->CreateCell(5).SetText("再见 & \"bye\"");
    sheet->GetRow(4)->CreateCell(2).SetNumber(7);
    // Row index 9 and column index 26 are AA10, with no rows between it and row 6.
    sheet->CreateRow(9).CreateCell(26).SetNumber(1);
    sheet->GetRow(3)->GetCell(3)->SetBlank();
    std::string error;
    std::optional<std::string> bytes = book->Save(&error);
    ASSERT_TRUE(bytes.has_value()) << error;
    nlohmann::json after = _openpyxl.Read(*bytes);
    // The untouched file goes through the same outside reader, so a difference between the two
    // results comes from the layer's save.
    nlohmann::json before = _openpyxl.Read(designed);
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["sheets"], before["sheets"]);
    EXPECT_EQ(after["cells"]["说明"], before["cells"]["说明"]);
    EXPECT_TRUE(after["bold"].get<bool>());
    EXPECT_EQ(after["width"], before["width"]);
    // Each cell is read as a pair of type and value, so a number saved as text would fail even if
    // it looked the same.
    const nlohmann::json& cells = after["cells"][kSheet];
    EXPECT_EQ(cells["A1"], nlohmann::json::parse(R"(["str","剧情"])"));
    EXPECT_EQ(cells["B2"], nlohmann::json::parse(R"(["str","步骤说明"])"));
    EXPECT_EQ(cells["A4"], nlohmann::json::parse(R"(["int",0])"));
    EXPECT_FALSE(cells.contains("D4"));
    EXPECT_EQ(cells["A5"], nlohmann::json::parse(R"(["int",1])"));
    EXPECT_EQ(cells["C5"], nlohmann::json::parse(R"(["int",7])"));
    EXPECT_EQ(cells["F5"], nlohmann::json::parse(R"(["str","再见 & \"bye\""])"));
    EXPECT_EQ(cells["D5"], nlohmann::json::parse(R"(["bool",true])"));
    EXPECT_EQ(cells["B6"], nlohmann::json::parse(R"(["float",3.25])"));
    // Row 7 moved up to row 6 and must not leave a copy behind.
    EXPECT_FALSE(cells.contains("A7"));
    EXPECT_EQ(cells["AA10"], nlohmann::json::parse(R"(["int",1])"));
    // Every part but the changed sheet is the same, byte for byte.
    for (auto& [name, hex] : before["parts"].items()) {
        if (name != "xl/worksheets/sheet1.xml") {
            EXPECT_EQ(after["parts"][name], hex) << name;
        }
    }
    // Shows that the edits really reached the sheet's part.
    EXPECT_NE(after["parts"]["xl/worksheets/sheet1.xml"], before["parts"]["xl/worksheets/sheet1.xml"]);

    // Read again by the layer, the change is there, and a save without a change gives the same bytes.
    std::unique_ptr<Workbook> again = Workbook::Open(*bytes);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSheet(kSheet)->GetRow(4)->GetCell(5)->Text(), "再见 & \"bye\"");
    EXPECT_EQ(again->Save(), *bytes);
}

TEST_F(WorkbookOutside, ANewWorkbookOpensOutsideWithItsNamedSheetAndCellKinds) {
    std::unique_ptr<Workbook> book = Workbook::Create(kSheet);
    WorkbookSheet* sheet = book->GetSheet(kSheet);
    ASSERT_NE(sheet, nullptr);
    // The cells are created in the order C, A, B, D, and each must still end up in its own column.
    // The empty text in D4 must stay a text cell and not vanish like a blank.
    WorkbookRow row = sheet->CreateRow(3);
    row.CreateCell(2).SetText("爱丽丝");
    row.CreateCell(0).SetNumber(0);
    row.CreateCell(1).SetNumber(1);
    row.CreateCell(3).SetText("");
    std::optional<std::string> bytes = book->Save();
    ASSERT_TRUE(bytes.has_value());
    nlohmann::json read = _openpyxl.Read(*bytes);
    ASSERT_TRUE(read.is_object());
    EXPECT_EQ(read["sheets"], nlohmann::json::array({kSheet}));
    EXPECT_EQ(read["cells"][kSheet],
              nlohmann::json::parse(R"({"A4":["int",0],"B4":["int",1],"C4":["str","爱丽丝"],"D4":["str",""]})"));
}

TEST(Workbook, BrokenPackagesAreRefusedWithAReason) {
    std::unique_ptr<Workbook> fresh = Workbook::Create("S");
    fresh->GetSheet("S")->CreateRow(0).CreateCell(0).SetNumber(1);
    const std::string good = *fresh->Save();
    // A zip keeps its directory at the end, so the first half of a good package has lost it.
    const std::string cases[] = {"", "not a zip at all", good.substr(0, good.size() / 2)};
    for (const std::string& bytes : cases) {
        // Declared inside the loop, so each case must supply its own reason and cannot pass on an
        // earlier one.
        std::string error;
        EXPECT_EQ(Workbook::Open(bytes, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    // The whole package reads back.
    std::unique_ptr<Workbook> book = Workbook::Open(good);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetSheet("S")->GetRow(0)->GetCell(0)->Number(), 1);
}

TEST(Workbook, ColumnNamesAndReferences) {
    // Column names count in base 26 without a zero digit, and the pairs sit where a letter is
    // added. ZZ is 26 * 26 + 26 = 702, less 1 for counting from 0, which gives 701; the next index
    // starts AAA.
    const std::pair<int, std::string> cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},
                                                 {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [index, name] : cases) {
        EXPECT_EQ(ColumnName(index), name);
        EXPECT_EQ(ColumnIndex(name), index);
    }
    // Anything that is not a plain column name gives -1: no letters, a cell reference with its row
    // number, or four letters, which is beyond XFD, the last column of an xlsx sheet.
    EXPECT_EQ(ColumnIndex(""), -1);
    EXPECT_EQ(ColumnIndex("A1"), -1);
    EXPECT_EQ(ColumnIndex("ZZZZ"), -1);
}

}  // namespace
}  // namespace lb::tools
