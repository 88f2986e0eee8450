// Inputs the fuzzer once found to break a reader's promise, run again through the same targets.

#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lb::dev {
namespace {

std::vector<std::string> Failures(const char* target, std::string_view input) {
    std::vector<std::string> failures;
    for (const FuzzTarget& t : FuzzTargets()) {
        if (std::string_view(t.name) == target) {
            t.run(input, [&](const std::string& why) { failures.push_back(why); });
        }
    }
    return failures;
}

TEST(FuzzTargets, ACellWithARepeatedKindIsWrittenAsTheKindItIsGiven) {
    // A sheet (and its shared strings after the zero byte) whose cell C4 names its kind twice; the target writes
    // a text there and a number in A4 and reads them back.
    const std::string sheet =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="4"><c r="A4" t="b" t="e"><v>1</v></c><c r="C4" t="s" t="str"><v>0</v></c></row>)"
        R"(</sheetData></worksheet>)";
    const std::string shared =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>x</t></si></sst>)";
    EXPECT_EQ(Failures("workbook", sheet + '\0' + shared), std::vector<std::string>{});
}

}  // namespace
}  // namespace lb::dev
