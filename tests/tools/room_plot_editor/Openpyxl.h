#pragma once
// openpyxl, the outside reader and writer of xlsx files that the workbook tests check against (Debian's
// python3-openpyxl, installed by scripts/setup), run in a scratch folder of its own.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace lb::tools::testing {

class Openpyxl {
  public:
    Openpyxl() {
        char pattern[] = "/tmp/workbook-XXXXXX";
        if (mkdtemp(pattern)) {
            _dir = pattern;
        }
    }
    ~Openpyxl() {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

    // The bytes of the workbook that `body` makes: python lines that fill `book`, an openpyxl workbook whose
    // first sheet is `sheet` (Font is imported).
    std::string Write(const std::string& body) {
        const std::string script =
            "import openpyxl, sys\nfrom openpyxl.styles import Font\n"
            "book = openpyxl.Workbook()\nsheet = book.active\n" +
            body + "\nbook.save(sys.argv[1])\nprint('null')\n";
        Run(script, "made.xlsx");
        return ReadFile(_dir / "made.xlsx");
    }

    // What openpyxl reads of the workbook: "sheets" (names in order), "cells" (sheet -> coordinate -> [type
    // name, value]), "bold" (A1 of the first sheet), "width" (column C of the first sheet), "parts" (package part
    // -> its bytes in hex).
    nlohmann::json Read(const std::string& bytes) {
        WriteFile(_dir / "read.xlsx", bytes);
        return Run(kRead, "read.xlsx");
    }

  private:
    static constexpr const char* kRead = R"PY(
import json, sys, zipfile
import openpyxl
path = sys.argv[1]
book = openpyxl.load_workbook(path)
out = {"sheets": book.sheetnames, "cells": {}}
for sheet in book.worksheets:
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                cells[cell.coordinate] = [type(cell.value).__name__, cell.value]
    out["cells"][sheet.title] = cells
first = book.worksheets[0]
out["bold"] = bool(first["A1"].font.b)
out["width"] = first.column_dimensions["C"].width
with zipfile.ZipFile(path) as package:
    out["parts"] = {name: package.read(name).hex() for name in package.namelist()}
print(json.dumps(out, ensure_ascii=False))
)PY";

    nlohmann::json Run(const std::string& script, const std::string& file) {
        WriteFile(_dir / "script.py", script);
        // The system's python, where the Debian package puts openpyxl.
        const std::string line =
            "/usr/bin/python3 '" + (_dir / "script.py").string() + "' '" + (_dir / file).string() + "'";
        FILE* pipe = popen(line.c_str(), "r");
        std::string out;
        char buffer[4096];
        while (pipe && fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        const int status = pipe ? pclose(pipe) : -1;
        EXPECT_EQ(status, 0) << line << "\n" << out << "\n(python3-openpyxl is installed by scripts/setup)";
        return nlohmann::json::parse(out.empty() ? "null" : out, nullptr, false);
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path _dir;
};

}  // namespace lb::tools::testing
