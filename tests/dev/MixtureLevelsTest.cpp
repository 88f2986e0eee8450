// The soak's random mixtures: each reads as a level and builds a board that holds every piece it placed, of
// the kind it placed, with every piece and belt cell on a tile; a seed makes the same level again.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "play/MixtureLevels.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb::dev {
namespace {

// What is wrong with the board built from a mixture; empty when it holds what was placed.
std::string BoardFault(const MixtureLevel& mixture) {
    auto level = std::make_shared<LevelCfg>(1, LevelType::Main);
    if (!level->Parse(mixture.Json)) {
        return "does not read";
    }
    if (level->GoalCfg()->GoalItemCfgs().empty()) {
        return "has no goal";
    }
    TilePage page(level->CurrentTilePageCfg(), level, std::make_shared<BoardRandom>(1));
    if (page.IsEmpty()) {
        return "has no board";
    }
    const auto& cfg = *level->CurrentTilePageCfg();
    for (const auto& belt : cfg.ConveyorCfgs) {
        for (const auto& cell : belt->TilePoints) {
            if (cfg.IsTileEmpty(cell.Row, cell.Col)) {
                return "a belt crosses the hole at " + std::to_string(cell.Row) + "," + std::to_string(cell.Col);
            }
        }
    }
    for (const auto& [key, element] : page.ElementDatas()) {
        if (page.IsTileEmpty(key / 200, key % 200)) {
            return "a piece stands on the hole at " + std::to_string(key / 200) + "," + std::to_string(key % 200);
        }
    }
    for (const auto& piece : mixture.Pieces) {
        auto element = page.GetElementAt(piece.Row, piece.Col);
        if (!element || static_cast<int>(element->ElementType()) != piece.Type || element->Row() != piece.Row ||
            element->Col() != piece.Col) {
            return "lost kind " + std::to_string(piece.Type) + " at " + std::to_string(piece.Row) + "," +
                   std::to_string(piece.Col);
        }
    }
    return "";
}

TEST(MixtureLevels, EveryKindAloneIsPlacedAndTheBoardHoldsIt) {
    for (const auto& kind : MixtureKindNames()) {
        SCOPED_TRACE(kind);
        int placed = 0;
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            MixtureLevel mixture = MakeMixtureLevel(seed, {kind});
            EXPECT_EQ(BoardFault(mixture), "") << "seed " << seed << ": " << mixture.Json;
            placed += mixture.Kinds == std::vector<std::string>{kind} ? 1 : 0;
        }
        EXPECT_GT(placed, 3);
        // Portals cut a row out of the board whenever they are drawn: nothing of the other kind is left in it.
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            EXPECT_EQ(BoardFault(MakeMixtureLevel(seed, {kind, "portals"})), "") << "seed " << seed;
        }
    }
}

TEST(MixtureLevels, RandomMixturesReadAndDrawFromAllKindsAgain) {
    std::set<std::string> drawn;
    for (uint64_t seed = 1; seed <= 150; ++seed) {
        MixtureLevel mixture = MakeMixtureLevel(seed);
        EXPECT_EQ(BoardFault(mixture), "") << "seed " << seed << ": " << mixture.Json;
        EXPECT_GE(mixture.Kinds.size(), 1u) << seed;
        EXPECT_LE(mixture.Kinds.size(), 5u) << seed;
        drawn.insert(mixture.Kinds.begin(), mixture.Kinds.end());
        EXPECT_EQ(MakeMixtureLevel(seed).Json, mixture.Json) << seed;
    }
    EXPECT_EQ(drawn.size(), MixtureKindNames().size());
}

}  // namespace
}  // namespace lb::dev
