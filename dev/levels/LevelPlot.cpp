/*
 * Turns a CSV of levels and their win rates into a scatter plot saved as a PNG. The whole table is
 * loaded before anything is drawn, because the highest id sets the horizontal scale. Painting then
 * runs from back to front: paper, strips, grid, dots, title and legend. Dots and legend both take
 * their colours from BandColour, so they agree. The result is 2 for a wrong argument count, 1 for
 * an empty table or a failed write, and 0 otherwise.
 */
#include "levels/LevelPlot.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bake/Raster.h"
#include "tool/Canvas.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

constexpr int kWidth = 1800;
constexpr int kHeight = 640;
constexpr double kLeft = 90;
constexpr double kRight = 30;
constexpr double kTop = 70;
constexpr double kBottom = 70;
constexpr double kDot = 4;
constexpr uint32_t kPaper = 0xfffaf0ff;
constexpr uint32_t kInk = 0x7a4a22ff;
constexpr uint32_t kGrid = 0xdcb98460;

struct Row {
    int id = 0;
    std::string band;
    double rate = 0;
};

// A band name not listed here gets the same blue as "normal", with no warning.
uint32_t BandColour(const std::string& band) {
    if (band == "hard") {
        return 0x8a4fd8ff;
    }
    if (band == "superhard") {
        return 0xd02840ff;
    }
    if (band == "bonus") {
        return 0xffab1fff;
    }
    if (band == "first") {
        return 0x4fb81eff;
    }
    return 0x2a8cf0ff;
}

}  // namespace

int RunPlot(std::vector<std::string> args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "levels plot CSV PNG\n");
        return 2;
    }
    std::ifstream in(args[0]);
    std::string line;
    std::vector<Row> rows;
    // The first line is taken as the header and dropped unread.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        Row row;
        std::string id;
        std::string moves;
        std::string rate;
        // Columns are found by position: id, band, moves, rate. Moves is read only to step past
        // it.
        std::getline(fields, id, ',');
        std::getline(fields, row.band, ',');
        std::getline(fields, moves, ',');
        std::getline(fields, rate, ',');
        // A blank line ends up here; std::stoi would throw on the empty id.
        if (id.empty()) {
            continue;
        }
        row.id = std::stoi(id);
        row.rate = std::stod(rate);
        rows.push_back(row);
    }
    if (rows.empty()) {
        std::fprintf(stderr, "levels plot: %s holds no rows\n", args[0].c_str());
        return 1;
    }
    // Rows may come in any order, and the check above ensures there is an element to dereference.
    int last = std::max_element(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; })->id;
    Canvas canvas(kWidth, kHeight);
    canvas.Rect(0, 0, kWidth, kHeight, kPaper);
    double plotW = kWidth - kLeft - kRight;
    double plotH = kHeight - kTop - kBottom;
    // Level 1 sits on the left edge and `last` on the right: with last = 201, id 101 lands at 90 +
    // 1680 * 100 / 200 = 930. The max avoids dividing by zero when level 1 stands alone.
    auto x = [&](int id) { return kLeft + plotW * (id - 1) / std::max(1, last - 1); };
    // Pixel rows grow downwards, so the rate is flipped: 0.85 gives 70 + 500 * 0.15 = 145.
    auto y = [&](double rate) { return kTop + plotH * (1.0 - rate); };
    // The bands the levels are held to, as soft strips behind the dots.
    canvas.Rect(kLeft, y(0.85), plotW, y(0.50) - y(0.85), 0x2a8cf018);
    canvas.Rect(kLeft, y(0.50), plotW, y(0.25) - y(0.50), 0x8a4fd818);
    // This strip overlaps the one above it between 0.25 and 0.30.
    canvas.Rect(kLeft, y(0.30), plotW, y(0.10) - y(0.30), 0xd0284018);
    for (int tenth = 0; tenth <= 10; ++tenth) {
        double rate = tenth / 10.0;
        canvas.Rect(kLeft, y(rate), plotW, 1, kGrid);
        canvas.Text(std::to_string(tenth * 10) + "%", kLeft - 40, y(rate) + 7, 20, kInk, 0, 0, 0, "Nunito");
    }
    int step = last > 400 ? 200 : last > 100 ? 50 : 10;
    for (int id = step; id <= last; id += step) {
        canvas.Rect(x(id), kTop, 1, plotH, kGrid);
        canvas.Text(std::to_string(id), x(id), kTop + plotH + 28, 20, kInk, 0, 0, 0, "Nunito");
    }
    for (const auto& row : rows) {
        canvas.Rect(x(row.id) - kDot / 2, y(row.rate) - kDot / 2, kDot, kDot, BandColour(row.band));
    }
    canvas.Text("Bot win rate by level (40 games each, seeds the tuning did not use)", kWidth / 2.0, 44, 28, kInk, 0,
                0);
    double legendX = kLeft + 20;
    for (const char* band : {"first", "normal", "hard", "superhard", "bonus"}) {
        canvas.Rect(legendX, kHeight - 30, 14, 14, BandColour(band));
        double width = canvas.TextWidth(band, 20, "Nunito");
        canvas.Text(band, legendX + 22 + width / 2, kHeight - 17, 20, kInk, 0, 0, 0, "Nunito");
        // Advancing by the measured width keeps longer names from running into the next swatch.
        legendX += 44 + width;
    }
    std::string error;
    if (!WriteFileAtomically(args[1], EncodePng(canvas.Finish()), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("levels=%zu problems=0\n", rows.size());
    return 0;
}

}  // namespace lb::dev
