#pragma once
// A small reader and writer of xlsx workbooks, for the designers' plot sheets. It reads and changes the cells of
// named sheets (numbers, texts and blanks), removes and shifts rows, and writes the workbook back with every
// part of the file it did not change kept as it was: other sheets, styles, headings, column widths, shared
// strings. A text it writes goes into the cell itself (an inline string), so the shared strings never change.
// Rows are numbered from 0, columns from 0 (column A is 0).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace lb::tools {

enum class CellKind {
    Blank,    // a cell without a value
    Numeric,  // a number (dates are numbers too)
    Text,     // a shared, inline or formula text
    Other,    // a truth value or an error
};

class WorkbookSheet;

// One cell of a row; a view into the sheet's XML, valid until its row is removed.
class WorkbookCell {
  public:
    CellKind Kind() const;
    // The number of a numeric cell; 0 for any other kind.
    double Number() const;
    // The text of a text cell; empty for any other kind.
    std::string Text() const;
    void SetNumber(double value);
    void SetText(std::string_view text);
    void SetBlank();

  private:
    friend class WorkbookRow;
    WorkbookCell(WorkbookSheet* sheet, void* node) : _sheet(sheet), _node(node) {}
    WorkbookSheet* _sheet;
    void* _node;  // pugi::xml_node_struct
};

class WorkbookRow {
  public:
    int Index() const { return _index; }
    std::optional<WorkbookCell> GetCell(int column) const;
    // The cell, made blank at its place when missing.
    WorkbookCell CreateCell(int column);

  private:
    friend class WorkbookSheet;
    WorkbookRow(WorkbookSheet* sheet, void* node, int index) : _sheet(sheet), _node(node), _index(index) {}
    WorkbookSheet* _sheet;
    void* _node;  // pugi::xml_node_struct
    int _index;
};

class WorkbookSheet {
  public:
    ~WorkbookSheet();
    const std::string& Name() const { return _name; }
    std::optional<WorkbookRow> GetRow(int row);
    // The row, made empty at its place when missing.
    WorkbookRow CreateRow(int row);
    // Removes the row with its cells; the rows below keep their numbers.
    void RemoveRow(int row);
    // Moves the rows first..last (both included) by `by` rows (negative: up). A row already at a target place is
    // replaced by the moved one.
    void ShiftRows(int first, int last, int by);
    // The largest row number that holds a row element; -1 for an empty sheet.
    int LastRow() const;

  private:
    friend class Workbook;
    friend class WorkbookCell;
    friend class WorkbookRow;
    WorkbookSheet(std::string name, std::string part);
    bool Load(std::string_view xml, std::string* error);
    std::string Serialise() const;
    void Reindex();
    void* RowNode(int row) const;
    void Touch() { _changed = true; }

    std::string _name;
    std::string _part;  // the sheet's file inside the package, "xl/worksheets/sheet1.xml"
    std::unique_ptr<pugi::xml_document> _xml;
    std::map<int, void*> _rows;  // row number -> row element
    const std::vector<std::string>* _sharedStrings = nullptr;
    bool _changed = false;
};

class Workbook {
  public:
    ~Workbook();
    // Reads a workbook from the bytes of an xlsx file; nothing, with the reason in `error`, when the bytes are not
    // a workbook this reader understands.
    static std::unique_ptr<Workbook> Open(std::string_view bytes, std::string* error = nullptr);
    // A new workbook holding one empty sheet of that name.
    static std::unique_ptr<Workbook> Create(const std::string& sheetName);

    std::vector<std::string> SheetNames() const;
    // The sheet of that name, read on first use; none when the workbook has no such sheet or it cannot be read.
    WorkbookSheet* GetSheet(const std::string& name, std::string* error = nullptr);
    // The bytes of the xlsx file, with the changed sheets written anew and every other part as it was read;
    // nothing when the package cannot be written.
    std::optional<std::string> Save(std::string* error = nullptr);

  private:
    Workbook() = default;
    struct SheetEntry {
        std::string name;
        std::string part;
        std::unique_ptr<WorkbookSheet> sheet;
    };
    std::string _bytes;                         // the package as read (empty for a new workbook)
    std::map<std::string, std::string> _parts;  // parts of a new workbook, or parts read for their text
    std::vector<SheetEntry> _sheets;
    std::vector<std::string> _sharedStrings;
    bool _fresh = false;
};

// Column letters of a column number (0 -> "A", 26 -> "AA") and back (-1 for what is not a cell reference).
std::string ColumnName(int column);
int ColumnIndex(std::string_view reference);

}  // namespace lb::tools
