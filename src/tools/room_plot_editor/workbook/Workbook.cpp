/*
 * Reads, edits and writes xlsx workbooks in memory, with libzip for the package and pugixml for
 * its parts. Workbook::Open copies the package, resolves its relationships and keeps the text of
 * each worksheet it can read; GetSheet parses a sheet when it is first asked for. A sheet owns its
 * XML tree and a map from row number to row element, while row and cell objects are thin handles
 * that change that tree directly. Save serialises the changed sheets over a copy of the package,
 * so its other parts stay in place, and the result becomes the base of the next save. Rows and
 * columns count from 0 in the code and from 1 or "A" in the XML.
 */
#include "tools/room_plot_editor/workbook/Workbook.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace lb::tools {

namespace {

// Larger parts are refused: a sheet of plots is a few hundred kilobytes, and a package that unpacks to more is
// broken or hostile.
constexpr zip_uint64_t kMaxPartBytes = 64u * 1024u * 1024u;
// Both limits count from 0. The last row is numbered 1048576 in the XML, and the last column is
// XFD: 24 * 676 + 6 * 26 + 4 = 16384, less one.
constexpr int kMaxRow = 1048575;
constexpr int kMaxColumn = 16383;

// A null `error` means the caller does not want the message. A later call replaces the earlier
// text, so the message of the outermost step is the one that stays.
void Fail(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
}

// Turns the untyped pointer that rows and cells keep, taken from internal_object(), back into a
// pugixml node. It is valid only while the element is still in its document.
pugi::xml_node Node(void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node));
}

// Element names may carry a prefix ("x:row"); the local name is what counts.
std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Looks at direct children only and returns the first match. Without one it returns an empty node,
// which tests as false and on which further pugixml reads give empty results.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view local) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && LocalName(child) == local) {
            return child;
        }
    }
    return {};
}

// The prefix of an element's name with its colon ("x:"), to give new elements the same one.
std::string Prefix(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
}

// All text of the <t> elements below a node, as a rich text holds it in runs.
std::string AllText(const pugi::xml_node& node) {
    std::string text;
    // A <t> ends the descent with its own text; other elements only join what lies below them. Two
    // runs holding "Ab" and "c" give "Abc".
    if (LocalName(node) == "t") {
        return node.text().get();
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || LocalName(child) == "rPh") {
            continue;  // phonetic hints are not part of the text
        }
        text += AllText(child);
    }
    return text;
}

// The whole text must be a number: "", "+5" and "12a" all fail. After a failure `value` may still
// have changed, since "12a" stores 12 before the end check refuses it.
bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// A part that is not in the package gives nullopt without a message, because some parts are
// optional and the caller decides whether that matters. The other failures fill `error`.
std::optional<std::string> ReadPart(zip_t* archive, const std::string& name, std::string* error) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.c_str(), 0, &stat) != 0) {
        return std::nullopt;
    }
    // The size counts only if libzip marks it as valid, and it is checked before the buffer of
    // that size is allocated.
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxPartBytes) {
        Fail(error, "part " + name + " is too large");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    if (!file) {
        Fail(error, "part " + name + " cannot be opened");
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(stat.size), '\0');
    zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    // A short read is a failure too; otherwise the tail of the buffer would pass on as zero bytes.
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
        Fail(error, "part " + name + " cannot be read");
        return std::nullopt;
    }
    return bytes;
}

// A relationship target, relative to the folder of the part that names it, as a path inside the package.
std::string ResolveTarget(const std::string& folder, std::string target) {
    // A leading slash means the path starts at the package root, so the folder plays no part:
    // "/xl/styles.xml" becomes "xl/styles.xml".
    if (!target.empty() && target[0] == '/') {
        return target.substr(1);
    }
    std::vector<std::string> parts;
    auto push = [&parts](std::string_view path) {
        size_t start = 0;
        // The bound includes path.size() so that an empty path makes one harmless round with an
        // empty piece. For "a/b" the pieces start at 0 and 2, and the next start of 4 ends the
        // loop.
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            if (slash == std::string_view::npos) {
                slash = path.size();
            }
            std::string_view piece = path.substr(start, slash - start);
            if (piece == "..") {
                // A ".." at the root is dropped, so the result cannot climb out of the package.
                if (!parts.empty()) {
                    parts.pop_back();
                }
            } else if (!piece.empty() && piece != ".") {
                parts.emplace_back(piece);
            }
            start = slash + 1;
        }
    };
    // Folder and target run through the same list, which lets the target step back out of the
    // folder. "xl" with "../xl/sheet1.xml" pushes "xl", pops it, and ends as "xl/sheet1.xml".
    push(folder);
    push(target);
    std::string path;
    for (const std::string& piece : parts) {
        path += path.empty() ? piece : "/" + piece;
    }
    return path;
}

// "xl/workbook.xml" gives "xl"; a part at the package root gives an empty folder, which
// ResolveTarget takes as the root.
std::string FolderOf(const std::string& part) {
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash);
}

// Relationships of a part lie in a "_rels" folder beside it: "xl/workbook.xml" has
// "xl/_rels/workbook.xml.rels".
std::string RelsOf(const std::string& part) {
    const size_t slash = part.rfind('/');
    if (slash == std::string::npos) {
        return "_rels/" + part + ".rels";
    }
    return part.substr(0, slash) + "/_rels/" + part.substr(slash + 1) + ".rels";
}

// Relationship id -> target of the relationships part; `type` keeps only relationships of that kind (its last
// path piece, "worksheet").
std::map<std::string, std::string> Relationships(std::string_view xml, std::string_view type = {}) {
    std::map<std::string, std::string> targets;
    pugi::xml_document document;
    // Text that is not XML gives an empty map, just like a part without relationships. If an id
    // occurs twice, the later target wins.
    if (!document.load_buffer(xml.data(), xml.size())) {
        return targets;
    }
    for (pugi::xml_node rel : document.document_element().children()) {
        if (LocalName(rel) != "Relationship") {
            continue;
        }
        std::string_view relType = rel.attribute("Type").as_string();
        if (!type.empty()) {
            // Only the piece after the last slash is compared, because the address before it
            // differs between the strict and transitional forms of the format.
            const size_t slash = relType.rfind('/');
            if (slash == std::string_view::npos || relType.substr(slash + 1) != type) {
                continue;
            }
        }
        targets[rel.attribute("Id").as_string()] = rel.attribute("Target").as_string();
    }
    return targets;
}

// 3.0 gives "3" and 0.1 gives "0.10000000000000001"; infinities and NaN are written as "0", since
// a numeric cell has no form for them.
std::string FormatNumber(double value) {
    // Integers as integers; anything else with enough digits to read back the same double.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", std::isfinite(value) ? value : 0.0);
    return buffer;
}

// Collects the document in a string. pugixml may deliver it in several pieces, so write() has to
// append.
struct XmlWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// The cell's row and column from its reference ("C7" -> row 6, column 2); false for what is not one.
bool ParseReference(std::string_view reference, int& row, int& column) {
    // The letters end at the first other character, and the rest must be a plain number, so "C",
    // "7" and "$C$7" are not references. `column` is written before the number is checked and may
    // therefore have changed when the result is false.
    size_t letters = 0;
    while (letters < reference.size() && std::isalpha(static_cast<unsigned char>(reference[letters]))) {
        ++letters;
    }
    column = ColumnIndex(reference.substr(0, letters));
    int number = 0;
    if (column < 0 || !ParseInt(reference.substr(letters), number) || number < 1 || number > kMaxRow + 1) {
        return false;
    }
    row = number - 1;
    return true;
}

// The cell elements of a row with their columns; a cell without a readable reference follows the one before.
std::vector<std::pair<pugi::xml_node, int>> Cells(const pugi::xml_node& row) {
    std::vector<std::pair<pugi::xml_node, int>> cells;
    int next = 0;
    for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
        if (cell.type() != pugi::node_element || LocalName(cell) != "c") {
            continue;
        }
        int r = 0;
        int column = next;
        // The row number in the reference is read but not used, as the row element decides the
        // row. ParseReference may have touched `column` before failing, so it is set back. Cells
        // marked "B1", unmarked and "E1" get columns 1, 2 and 4.
        if (!ParseReference(cell.attribute("r").as_string(), r, column)) {
            column = next;
        }
        cells.emplace_back(cell, column);
        next = column + 1;
    }
    return cells;
}

// The constants from here to kEmptySheet are the parts of a new workbook and refer to one another
// by path and id. Renaming a part means changing it here, in the relationships that point to it
// and in Create.
const char* const kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";
// The officeDocument relationship leads to the main part; Open follows the same one when it reads
// a package.
const char* const kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";
// rId1 has to match the r:id of the sheet element in kWorkbook, or the sheet cannot be found.
const char* const kWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";
// Cells that CreateCell adds name no style and so use entry 0 of cellXfs, which must therefore
// exist. The fills "none" and "gray125" are the two that the format reserves for the first places.
const char* const kStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(</styleSheet>)";
// The sheet name is empty here; Create sets it through pugixml, which escapes characters such as
// "&".
const char* const kWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="" sheetId="1" r:id="rId1"/></sheets></workbook>)";
// The empty sheetData has to be present, because Load refuses a sheet without it and CreateRow
// adds rows to it.
const char* const kEmptySheet =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheetData/></worksheet>)";

}  // namespace

// Column letters have no zero digit, so one is taken off before every division. Column 27 starts
// as n = 28: 27 % 26 = 1 gives "B", 27 / 26 = 1 gives "A", and the name is "AB".
std::string ColumnName(int column) {
    std::string name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

// The inverse of ColumnName for letters alone, in either case: "AB" is 1 * 26 + 2 - 1 = 27. An
// empty text, another character or a column past XFD gives -1.
int ColumnIndex(std::string_view reference) {
    if (reference.empty() || reference.size() > 3) {
        return -1;
    }
    int column = 0;
    for (char c : reference) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper < 'A' || upper > 'Z') {
            return -1;
        }
        column = column * 26 + (upper - 'A' + 1);
    }
    return column - 1 > kMaxColumn ? -1 : column - 1;
}

// ---- cells ----------------------------------------------------------------------------------------------------

CellKind WorkbookCell::Kind() const {
    // Inline text is settled before <v> is looked for, because it lies in <is> and such a cell
    // would otherwise count as blank.
    pugi::xml_node cell = Node(_node);
    std::string_view type = cell.attribute("t").as_string();
    if (type == "inlineStr") {
        return CellKind::Text;
    }
    // A formula without a stored result has no <v> and is therefore blank.
    pugi::xml_node value = Child(cell, "v");
    if (!value) {
        return CellKind::Blank;
    }
    // A cell without a type is a number by the format's default. Dates ("d") hold text in ISO form
    // and so count as Other, as booleans and errors do further down.
    if (type.empty() || type == "n" || type == "d") {
        return type == "d" ? CellKind::Other : CellKind::Numeric;
    }
    if (type == "s" || type == "str") {
        return CellKind::Text;
    }
    return CellKind::Other;
}

// Gives 0 for cells that are not numeric and for values that cannot be read or are not finite, so
// a caller who must tell these from a real 0 has to ask Kind() first.
double WorkbookCell::Number() const {
    if (Kind() != CellKind::Numeric) {
        return 0;
    }
    std::string_view text = Child(Node(_node), "v").text().get();
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && std::isfinite(value) ? value : 0;
}

std::string WorkbookCell::Text() const {
    pugi::xml_node cell = Node(_node);
    std::string_view type = cell.attribute("t").as_string();
    if (type == "inlineStr") {
        pugi::xml_node is = Child(cell, "is");
        return is ? AllText(is) : std::string();
    }
    // Inline text has already returned, so past this check the type is either "str", with the text
    // in <v>, or "s", with an index into the shared strings.
    if (Kind() != CellKind::Text) {
        return {};
    }
    pugi::xml_node value = Child(cell, "v");
    if (type == "str") {
        return value.text().get();
    }
    int index = -1;
    // The list belongs to the Workbook, and GetSheet hands the sheet a pointer to it. A sheet
    // therefore must not be used after its workbook is gone. An index that is unreadable or out of
    // range reads as empty text.
    const std::vector<std::string>* strings = _sheet->_sharedStrings;
    if (!strings || !ParseInt(value.text().get(), index) || index < 0 || index >= static_cast<int>(strings->size())) {
        return {};
    }
    return (*strings)[static_cast<size_t>(index)];
}

namespace {
// Drops the cell's value and formula, keeps its place and style. A cell that names its kind more than once
// loses every one of them, or the kind given next would not be the one read back.
void ClearValue(pugi::xml_node cell) {
    // remove_attribute returns false once no "t" is left, which ends the loop.
    while (cell.remove_attribute("t")) {
    }
    while (pugi::xml_node child = cell.first_child()) {
        cell.remove_child(child);
    }
}
}  // namespace

// Leaves the cell without a type, which Kind() reads as a number, and removes any formula. The new
// element takes the cell's own prefix; without it, it would fall outside the sheet's namespace in
// files that use one.
void WorkbookCell::SetNumber(double value) {
    pugi::xml_node cell = Node(_node);
    ClearValue(cell);
    cell.append_child((Prefix(cell) + "v").c_str()).text().set(FormatNumber(value).c_str());
    _sheet->Touch();
}

// Stores the text inside the cell rather than in the shared strings, so the shared part never has
// to be rewritten and its indexes stay valid.
void WorkbookCell::SetText(std::string_view text) {
    pugi::xml_node cell = Node(_node);
    ClearValue(cell);
    cell.append_attribute("t").set_value("inlineStr");
    const std::string prefix = Prefix(cell);
    pugi::xml_node t = cell.append_child((prefix + "is").c_str()).append_child((prefix + "t").c_str());
    // Without this attribute, spreadsheet programs may drop spaces at the start and end of the
    // text.
    t.append_attribute("xml:space").set_value("preserve");
    // The copy supplies the terminating zero that pugixml's set() relies on and that a string_view
    // need not have.
    t.text().set(std::string(text).c_str());
    _sheet->Touch();
}

// The element stays in the row with its style, so GetCell still finds the cell and Kind() reports
// it as blank.
void WorkbookCell::SetBlank() {
    ClearValue(Node(_node));
    _sheet->Touch();
}

// ---- rows -----------------------------------------------------------------------------------------------------

std::optional<WorkbookCell> WorkbookRow::GetCell(int column) const {
    // Walks the row from its start, since cells without a reference get their column only from
    // those before them. If two cells share a column, the first one is returned.
    for (const auto& [cell, at] : Cells(Node(_node))) {
        if (at == column) {
            return WorkbookCell(_sheet, cell.internal_object());
        }
    }
    return std::nullopt;
}

WorkbookCell WorkbookRow::CreateCell(int column) {
    // An existing cell is returned with its content, so calling this twice for one column adds
    // nothing.
    if (std::optional<WorkbookCell> cell = GetCell(column)) {
        return *cell;
    }
    pugi::xml_node row = Node(_node);
    row.remove_attribute("spans");  // a hint of the used columns, stale now
    // The first cell to the right of the new one; the new cell goes before it.
    pugi::xml_node before;
    // Cells have to stand in column order within their row. In a row with A and D, a new C goes
    // before D; a new F finds no cell to its right and is appended.
    for (const auto& [cell, at] : Cells(row)) {
        if (at > column) {
            before = cell;
            break;
        }
    }
    const std::string name = Prefix(row) + "c";
    pugi::xml_node cell = before ? row.insert_child_before(name.c_str(), before) : row.append_child(name.c_str());
    // With column 2 and row index 6 the reference is "C7".
    cell.append_attribute("r").set_value((ColumnName(column) + std::to_string(_index + 1)).c_str());
    _sheet->Touch();
    return WorkbookCell(_sheet, cell.internal_object());
}

// ---- sheets ---------------------------------------------------------------------------------------------------

WorkbookSheet::WorkbookSheet(std::string name, std::string part)
    : _name(std::move(name)), _part(std::move(part)), _xml(std::make_unique<pugi::xml_document>()) {}

// Defined here, where pugi::xml_document is a complete type, as the unique_ptr needs it in order
// to delete the document.
WorkbookSheet::~WorkbookSheet() = default;

// Parses the part and fills `_rows`, the index that the row methods rely on. After a failure the
// index may be half filled, and GetSheet throws such a sheet away.
bool WorkbookSheet::Load(std::string_view xml, std::string* error) {
    pugi::xml_parse_result parsed = _xml->load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        Fail(error, "sheet " + _name + " is not XML: " + parsed.description());
        return false;
    }
    pugi::xml_node worksheet = _xml->document_element();
    // Later methods look up sheetData without checking it, so a sheet that lacks it is refused
    // here.
    if (LocalName(worksheet) != "worksheet" || !Child(worksheet, "sheetData")) {
        Fail(error, "sheet " + _name + " holds no cells");
        return false;
    }
    // Rows without a number follow the one before; a row numbered out of order, or twice, breaks the sheet.
    int next = 0;
    for (pugi::xml_node row : Child(worksheet, "sheetData").children()) {
        if (row.type() != pugi::node_element || LocalName(row) != "row") {
            continue;
        }
        int index = next;
        // The row number is optional: rows marked 1, unmarked and 5 get indexes 0, 1 and 4.
        if (pugi::xml_attribute r = row.attribute("r")) {
            int number = 0;
            if (!ParseInt(r.as_string(), number) || number < 1 || number > kMaxRow + 1) {
                Fail(error, "sheet " + _name + " has a row numbered " + r.as_string());
                return false;
            }
            index = number - 1;
        }
        // `next` is one past the previous row, so this catches a repeated number as well as a
        // smaller one: a second row 3 has index 2 while next is 3.
        if (index < next) {
            Fail(error, "sheet " + _name + " has its rows out of order");
            return false;
        }
        _rows[index] = row.internal_object();
        next = index + 1;
    }
    return true;
}

// Builds the index again from the XML and, unlike Load, refuses nothing. A row without a usable
// number follows the one before, and of two rows with the same number the later one stays in the
// index.
void WorkbookSheet::Reindex() {
    _rows.clear();
    pugi::xml_node data = Child(_xml->document_element(), "sheetData");
    int next = 0;
    for (pugi::xml_node row : data.children()) {
        if (row.type() != pugi::node_element || LocalName(row) != "row") {
            continue;
        }
        int index = next;
        int number = 0;
        if (ParseInt(row.attribute("r").as_string(), number) && number >= 1) {
            index = number - 1;
        }
        _rows[index] = row.internal_object();
        next = index + 1;
    }
}

// Null means that the sheet has no element for this row, which is normal for rows that hold
// nothing.
void* WorkbookSheet::RowNode(int row) const {
    auto found = _rows.find(row);
    return found == _rows.end() ? nullptr : found->second;
}

std::optional<WorkbookRow> WorkbookSheet::GetRow(int row) {
    void* node = RowNode(row);
    if (!node) {
        return std::nullopt;
    }
    return WorkbookRow(this, node, row);
}

// Returns the existing row or adds an empty one in row order, which Load demands when the sheet is
// read again. `row` counts from 0 and has to stay within kMaxRow for the same reason.
WorkbookRow WorkbookSheet::CreateRow(int row) {
    if (void* node = RowNode(row)) {
        return WorkbookRow(this, node, row);
    }
    pugi::xml_node data = Child(_xml->document_element(), "sheetData");
    // The row itself is known to be absent, so upper_bound gives the next higher one. With rows 0
    // and 4, a new row 2 goes before row 4 and is numbered "3".
    auto after = _rows.upper_bound(row);
    const std::string name = Prefix(data) + "row";
    pugi::xml_node created = after == _rows.end() ? data.append_child(name.c_str())
                                                  : data.insert_child_before(name.c_str(), Node(after->second));
    created.append_attribute("r").set_value(row + 1);
    _rows[row] = created.internal_object();
    Touch();
    return WorkbookRow(this, created.internal_object(), row);
}

// Takes out the element and leaves a gap; the rows below keep their numbers until ShiftRows moves
// them. Row and cell handles into the removed row are no longer valid.
void WorkbookSheet::RemoveRow(int row) {
    void* node = RowNode(row);
    if (!node) {
        return;
    }
    Child(_xml->document_element(), "sheetData").remove_child(Node(node));
    _rows.erase(row);
    Touch();
}

// Moves the rows from `first` to `last` by `by` places and replaces whatever stood where they
// land. Shifting rows 3 and 4 by 1 puts them at 4 and 5, and the old row 5 is removed. Only the
// `r` attributes are rewritten, and formula text stays as it is. Row handles should be fetched
// again afterwards, since they keep the index they were made with.
void WorkbookSheet::ShiftRows(int first, int last, int by) {
    if (by == 0 || first > last) {
        return;
    }
    std::vector<std::pair<int, pugi::xml_node>> moved;
    for (auto it = _rows.lower_bound(first); it != _rows.end() && it->first <= last; ++it) {
        moved.emplace_back(it->first, Node(it->second));
    }
    if (moved.empty()) {
        return;
    }
    pugi::xml_node data = Child(_xml->document_element(), "sheetData");
    // All moved rows leave the index before the first one lands. Otherwise row 3 moving to 4 would
    // find row 4 there and delete it, although it is still waiting to move.
    for (auto& [from, node] : moved) {
        _rows.erase(from);
    }
    for (auto& [from, node] : moved) {
        const int to = from + by;
        if (void* there = RowNode(to)) {
            data.remove_child(Node(there));
            _rows.erase(to);
        }
        // A row pushed off either end of the sheet is deleted along with its cells.
        if (to < 0 || to > kMaxRow) {
            data.remove_child(node);
            continue;
        }
        node.attribute("r") ? node.attribute("r").set_value(to + 1) : node.append_attribute("r").set_value(to + 1);
        // Each cell's reference names the row as well and has to follow it. Cells without one get
        // it here, from the column worked out by position.
        for (auto [cell, column] : Cells(node)) {
            const std::string reference = ColumnName(column) + std::to_string(to + 1);
            cell.attribute("r") ? cell.attribute("r").set_value(reference.c_str())
                                : cell.append_attribute("r").set_value(reference.c_str());
        }
        _rows[to] = node.internal_object();
    }
    // Put the row elements back in row order.
    for (auto& [index, node] : _rows) {
        // The map runs in ascending order and each element is moved to the end, so after the last
        // one they all stand in row order.
        data.append_move(Node(node));
    }
    Touch();
}

// Counts from 0 and gives -1 for a sheet without rows, so LastRow() + 1 is the next free row in
// both cases.
int WorkbookSheet::LastRow() const {
    return _rows.empty() ? -1 : _rows.rbegin()->first;
}

std::string WorkbookSheet::Serialise() const {
    // The sheet's extent, when it names one, follows the rows as they are now.
    pugi::xml_node worksheet = _xml->document_element();
    if (pugi::xml_node dimension = Child(worksheet, "dimension")) {
        int lastColumn = 0;
        for (const auto& [index, node] : _rows) {
            for (const auto& [cell, column] : Cells(Node(node))) {
                lastColumn = std::max(lastColumn, column);
            }
        }
        // An empty sheet has a last row of -1, which is raised to 0 and gives "A1". A last row of
        // 9 and a last column of 3 give "A1:D10".
        const int lastRow = std::max(0, LastRow());
        const std::string ref =
            lastRow == 0 && lastColumn == 0 ? "A1" : "A1:" + ColumnName(lastColumn) + std::to_string(lastRow + 1);
        dimension.attribute("ref") ? dimension.attribute("ref").set_value(ref.c_str())
                                   : dimension.append_attribute("ref").set_value(ref.c_str());
    }
    XmlWriter writer;
    // The raw format adds no indents or line breaks, so no stray whitespace gets in between the
    // elements.
    _xml->save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.text;
}

// ---- workbooks ------------------------------------------------------------------------------------------------

Workbook::~Workbook() = default;

// Success is told by the returned pointer, not by `error`: a part that could not be read may leave
// a message there although the workbook opens.
std::unique_ptr<Workbook> Workbook::Open(std::string_view bytes, std::string* error) {
    std::unique_ptr<Workbook> book(new Workbook());
    // The source below reads from this copy without taking it over, and Save later uses it as the
    // base of the new package.
    book->_bytes.assign(bytes);
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(book->_bytes.data(), book->_bytes.size(), 0, &zipError);
    if (!source) {
        zip_error_fini(&zipError);
        Fail(error, "the workbook cannot be read");
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    if (!archive) {
        // libzip takes the source over only when opening succeeds; after a failure it has to be
        // freed here.
        zip_source_free(source);
        Fail(error, std::string("the workbook is not a zip package: ") + zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    // Closes the archive on every return below. It is declared after `book`, so on a failed return
    // the archive goes first and the bytes it reads from go after it.
    struct Closer {
        zip_t* archive;
        ~Closer() { zip_discard(archive); }
    } closer{archive};

    // The package's main part, as its root relationships name it.
    std::string workbookPart = "xl/workbook.xml";
    // Without root relationships the usual path "xl/workbook.xml" stands.
    if (std::optional<std::string> rootRels = ReadPart(archive, "_rels/.rels", error)) {
        for (const auto& [id, target] : Relationships(*rootRels, "officeDocument")) {
            workbookPart = ResolveTarget("", target);
        }
    }
    std::optional<std::string> workbookXml = ReadPart(archive, workbookPart, error);
    if (!workbookXml) {
        Fail(error, "the package holds no workbook");
        return nullptr;
    }
    pugi::xml_document workbook;
    if (!workbook.load_buffer(workbookXml->data(), workbookXml->size())) {
        Fail(error, "the workbook part is not XML");
        return nullptr;
    }
    const std::string folder = FolderOf(workbookPart);
    std::map<std::string, std::string> rels;
    std::string sharedPart;
    if (std::optional<std::string> relsXml = ReadPart(archive, RelsOf(workbookPart), error)) {
        // Ids are kept for worksheets only, so the loop over the sheets can tell other kinds by
        // their missing entry.
        rels = Relationships(*relsXml, "worksheet");
        for (const auto& [id, target] : Relationships(*relsXml, "sharedStrings")) {
            sharedPart = ResolveTarget(folder, target);
        }
    }
    pugi::xml_node sheets = Child(workbook.document_element(), "sheets");
    for (pugi::xml_node sheet : sheets.children()) {
        if (LocalName(sheet) != "sheet") {
            continue;
        }
        // The relationship attribute is namespaced; its prefix varies between writers.
        std::string id;
        for (pugi::xml_attribute attribute : sheet.attributes()) {
            std::string_view name = attribute.name();
            // Matches "r:id" under any prefix; "sheetId" has no colon and is passed over.
            if (name.size() > 3 && name.substr(name.size() - 3) == ":id") {
                id = attribute.as_string();
            }
        }
        auto target = rels.find(id);
        if (target == rels.end()) {
            continue;  // a chart sheet or a dialog sheet: not a sheet of cells
        }
        // The sheet pointer stays null until GetSheet parses the part.
        book->_sheets.push_back({sheet.attribute("name").as_string(), ResolveTarget(folder, target->second), nullptr});
    }
    // A package may have no shared strings at all, for instance when its texts are stored inline.
    if (!sharedPart.empty()) {
        if (std::optional<std::string> sharedXml = ReadPart(archive, sharedPart, error)) {
            pugi::xml_document shared;
            if (!shared.load_buffer(sharedXml->data(), sharedXml->size())) {
                Fail(error, "the shared strings are not XML");
                return nullptr;
            }
            for (pugi::xml_node item : shared.document_element().children()) {
                if (LocalName(item) == "si") {
                    // Cells refer to these entries by position, so every <si> is added, even one
                    // with empty text; skipping one would shift all that follow.
                    book->_sharedStrings.push_back(AllText(item));
                }
            }
        }
    }
    // The sheets' own parts are read now, while the package is open, and parsed when first asked for.
    for (SheetEntry& entry : book->_sheets) {
        // A part that cannot be read is left out, and GetSheet reports it when that sheet is asked
        // for; the other sheets stay usable.
        if (std::optional<std::string> xml = ReadPart(archive, entry.part, error)) {
            book->_parts[entry.part] = std::move(*xml);
        }
    }
    return book;
}

// Fills `_parts` from the constants and builds no package yet; `_fresh` tells Save to write them
// all.
std::unique_ptr<Workbook> Workbook::Create(const std::string& sheetName) {
    std::unique_ptr<Workbook> book(new Workbook());
    book->_fresh = true;
    book->_parts["[Content_Types].xml"] = kContentTypes;
    book->_parts["_rels/.rels"] = kRootRels;
    book->_parts["xl/_rels/workbook.xml.rels"] = kWorkbookRels;
    book->_parts["xl/styles.xml"] = kStyles;
    pugi::xml_document workbook;
    workbook.load_string(kWorkbook);
    workbook.document_element().child("sheets").child("sheet").attribute("name").set_value(sheetName.c_str());
    XmlWriter writer;
    workbook.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    book->_parts["xl/workbook.xml"] = writer.text;
    book->_parts["xl/worksheets/sheet1.xml"] = kEmptySheet;
    book->_sheets.push_back({sheetName, "xl/worksheets/sheet1.xml", nullptr});
    WorkbookSheet* sheet = book->GetSheet(sheetName);
    if (sheet) {
        sheet->Touch();
    }
    return book;
}

std::vector<std::string> Workbook::SheetNames() const {
    std::vector<std::string> names;
    for (const SheetEntry& entry : _sheets) {
        names.push_back(entry.name);
    }
    return names;
}

// Parses the sheet on the first call and returns the same object afterwards; the workbook keeps
// ownership. If parsing fails the entry stays empty, so the next call tries again. Of two sheets
// with one name the first is returned.
WorkbookSheet* Workbook::GetSheet(const std::string& name, std::string* error) {
    for (SheetEntry& entry : _sheets) {
        if (entry.name != name) {
            continue;
        }
        if (!entry.sheet) {
            auto part = _parts.find(entry.part);
            if (part == _parts.end()) {
                Fail(error, "sheet " + name + " has no part in the package");
                return nullptr;
            }
            std::unique_ptr<WorkbookSheet> sheet(new WorkbookSheet(entry.name, entry.part));
            // Set before the sheet is handed out, because Text() needs the list for cells of type
            // "s".
            sheet->_sharedStrings = &_sharedStrings;
            if (!sheet->Load(part->second, error)) {
                return nullptr;
            }
            entry.sheet = std::move(sheet);
        }
        return entry.sheet.get();
    }
    Fail(error, "the workbook has no sheet " + name);
    return nullptr;
}

std::optional<std::string> Workbook::Save(std::string* error) {
    // What goes into the package: for a new workbook every part, for a read one the sheets that changed.
    std::map<std::string, std::string> writes;
    if (_fresh) {
        // Starts from every stored part; the loop below then replaces the text of each parsed
        // sheet with its present state.
        writes = _parts;
    }
    for (const SheetEntry& entry : _sheets) {
        if (entry.sheet && (entry.sheet->_changed || _fresh)) {
            writes[entry.part] = entry.sheet->Serialise();
        }
    }
    // Without changes the package goes back byte for byte as it was last read or written.
    if (!_fresh && writes.empty()) {
        return _bytes;
    }

    zip_error_t zipError;
    zip_error_init(&zipError);
    // The package's bytes are handed over to the source, which replaces them with the written package.
    void* base = nullptr;
    const size_t baseSize = _fresh ? 0 : _bytes.size();
    if (baseSize > 0) {
        // The source frees this buffer itself with free(), so it has to come from malloc and
        // cannot be the memory of `_bytes`.
        base = std::malloc(baseSize);
        if (!base) {
            Fail(error, "the package cannot be written");
            return std::nullopt;
        }
        std::memcpy(base, _bytes.data(), baseSize);
    }
    zip_source_t* source = zip_source_buffer_create(base, baseSize, 1, &zipError);
    if (!source) {
        std::free(base);
        zip_error_fini(&zipError);
        Fail(error, "the package cannot be written");
        return std::nullopt;
    }
    // For a read workbook the archive opens with its present entries, and those not written below
    // stay. A new one starts empty.
    zip_t* archive = zip_open_from_source(source, _fresh ? ZIP_TRUNCATE : 0, &zipError);
    if (!archive) {
        zip_source_free(source);
        Fail(error, std::string("the package cannot be opened for writing: ") + zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    // zip_close releases the archive's hold on the source. This extra reference keeps it alive so
    // that the written package can be read from it.
    zip_source_keep(source);
    bool ok = true;
    // libzip does not copy these bytes and reads them only in zip_close, so `writes` must stay
    // unchanged until then.
    for (const auto& [name, bytes] : writes) {
        zip_source_t* part = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // The overwrite flag replaces an entry of the same name instead of failing. Once the call
        // succeeds the archive owns the source; only after a failure is it freed here.
        if (!part || zip_file_add(archive, name.c_str(), part, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (part) {
                zip_source_free(part);
            }
            ok = false;
            break;
        }
    }
    // zip_close frees the archive only when it succeeds, so after a failure it is discarded here,
    // and then the extra reference to the source is dropped.
    if (!ok || zip_close(archive) != 0) {
        Fail(error, std::string("the package cannot be written: ") + zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(source);
        return std::nullopt;
    }
    std::string out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The source now holds the finished package; its size is asked for first so that one read can
    // take it whole.
    if (zip_source_stat(source, &stat) == 0 && zip_source_open(source) == 0) {
        out.resize(static_cast<size_t>(stat.size));
        zip_int64_t got = out.empty() ? 0 : zip_source_read(source, out.data(), out.size());
        zip_source_close(source);
        if (got < 0 || static_cast<size_t>(got) != out.size()) {
            ok = false;
        }
    } else {
        ok = false;
    }
    zip_source_free(source);
    if (!ok) {
        Fail(error, "the written package cannot be read back");
        return std::nullopt;
    }
    // The package as written is the base of the next save; the sheets count as unchanged against it.
    _bytes = out;
    // From here on the workbook counts as a read one, and the next save writes only changed
    // sheets. The state is updated after every step that can fail, so a failed save leaves the
    // changes marked and can be tried again.
    _fresh = false;
    for (SheetEntry& entry : _sheets) {
        if (entry.sheet) {
            // Keeps the stored text in step with the written sheet; sheets that were not written
            // keep the text they had.
            _parts[entry.part] = writes.count(entry.part) ? writes[entry.part] : _parts[entry.part];
            entry.sheet->_changed = false;
        }
    }
    return out;
}

}  // namespace lb::tools
