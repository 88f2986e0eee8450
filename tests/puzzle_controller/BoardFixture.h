#pragma once
// A board built from rows of cells (see CellText), on a page whose top row spawns,
// with its engine world and a helper to touch cells.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "support/WorldFixture.h"

namespace lb::test {

// '.' no element, '0' a random piece, a digit a piece of that colour; P, R, C, B, W a plane, row, column,
// bomb or rainbow special; L a red piece tied with a rope; M a milkshake, T a toaster.
inline std::string CellText(char ch) {
    switch (ch) {
        case '.':
            return "-1";
        case '0':
            return "";
        case 'P':
            return "1#4=1#5=1";
        case 'R':
            return "1#4=1#5=2";
        case 'C':
            return "1#4=1#5=3";
        case 'B':
            return "1#4=1#5=4";
        case 'W':
            return "1#5=5";
        case 'L':
            return "#4=1#7=1=1";
        case 'M':
            return "7";
        case 'T':
            return "3";
        default:
            return std::string("#4=") + ch;
    }
}

// A level of rows of cell strings (empty: a random piece); the top row spawns.
inline std::string CellsLevelJson(const std::vector<std::vector<std::string>>& rows, const std::string& goals = "1=30",
                                  int moves = 20) {
    std::string tiles;
    std::string cells;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string tileRow;
        std::string cellRow;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            tileRow += std::string(c ? "," : "") + (r == 0 ? "1" : "3");
            cellRow += std::string(c ? "," : "") + rows[r][c];
        }
        tiles += std::string(r ? "," : "") + "\"" + std::to_string(r) + "\":\"" + tileRow + "\"";
        cells += std::string(r ? "," : "") + "\"" + std::to_string(r) + "\":\"" + cellRow + "\"";
    }
    return "{\"3\":" + std::to_string(moves) + ",\"6\":\"" + goals +
           "\",\"4\":[1,2,3,4],\"5\":[{\"1\":\"0,0\",\"2\":{" + tiles + "},\"3\":{" + cells + "}}]}";
}

inline std::string PlainLevelJson(const std::vector<std::string>& rows, const std::string& goals = "1=30",
                                  int moves = 20) {
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : rows) {
        cells.emplace_back();
        for (char ch : row) {
            cells.back().push_back(CellText(ch));
        }
    }
    return CellsLevelJson(cells, goals, moves);
}

// Replaces the tiles of one row of a five-wide fixture level ("row":"3,3,3,3,3" as it writes them) with `tiles`.
inline std::string WithRowTiles(std::string json, int row, const std::string& tiles) {
    const std::string plain = "\"" + std::to_string(row) + "\":\"" + (row == 0 ? "1,1,1,1,1" : "3,3,3,3,3") + "\"";
    json.replace(json.find(plain), plain.size(), "\"" + std::to_string(row) + "\":\"" + tiles + "\"");
    return json;
}

class BoardFixture {
  public:
    explicit BoardFixture(const std::vector<std::string>& rows, uint64_t seed = 7, const std::string& goals = "1=30")
        : BoardFixture(PlainLevelJson(rows, goals), seed) {}
    BoardFixture(const std::string& json, uint64_t seed) {
        level = std::make_shared<LevelCfg>(1, LevelType::Main);
        level->Parse(json);
        game = std::make_shared<GameData>(level, false, nullptr);
        page = std::make_shared<TilePage>(level->CurrentTilePageCfg(), level, std::make_shared<BoardRandom>(seed));
        board = &scoped.world.CreateObject("Board").Add<TilePageLayer>();
        board->Init(game, page);
        game->Status = GameStatus::Playing;
        board->OnDidRepairElements.Add(board, [this] { ++settles; });
        board->OnDidExchangeElements.Add(board, [this] { ++moves; });
    }

    glm::vec2 At(int row, int col) const { return board->GetTilePositionToWorldSpace(row, col); }
    void Drag(int row, int col, int toRow, int toCol) {
        glm::vec2 a = At(row, col);
        glm::vec2 b = At(toRow, toCol);
        board->OnTouchBegan(a.x, a.y);
        board->OnTouchMoved(b.x, b.y);
        board->OnTouchEnded(b.x, b.y);
    }
    ElementColor Color(int row, int col) const {
        auto e = page->GetElementAt(row, col);
        return e ? e->ElementColor() : ElementColor::Random;
    }
    void Run(float seconds) { scoped.Run(seconds); }

    ScopedWorld scoped;
    std::shared_ptr<LevelCfg> level;
    std::shared_ptr<GameData> game;
    std::shared_ptr<TilePage> page;
    TilePageLayer* board = nullptr;
    int settles = 0;
    int moves = 0;
};

}  // namespace lb::test
