// Every level with a tutorial, opened in the real level scene and played as a player would: each guided step is
// done where its hand points (a swipe, a tap on a cell, a booster button and the cell it is used on, a tap on
// the lit goals), then the level is played on by touches to its win or its loss. The board must never stay busy,
// break its invariants at rest or report a problem, and a guided move never ends the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/input/Input.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/hud/GameRightUI.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/board/MatchMatrixHint.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/level/GuideCfg.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/play/controller/BoardBot.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle_level/LevelSceneFixture.h"

namespace lb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTouchSeconds = 4 * kFrame;
constexpr float kStepSeconds = 20.0f;   // a guided step that has not moved on by then is stuck
constexpr float kStuckSeconds = 60.0f;  // as the bot's soak: a board that takes no move for this long

// The levels that carry a tutorial: the first levels, each special, booster and obstacle's first level, and the
// first level of every later kind of tile, overlay and element.
constexpr int kTutorialLevels[] = {1,   2,   3,   4,    5,    6,    8,    12,   15,   18,   20,   22,  25,  27,
                                   32,  38,  41,  45,   50,   51,   61,   71,   81,   91,   101,  121, 141, 161,
                                   181, 201, 221, 251,  281,  311,  341,  371,  401,  461,  521,  581, 641, 701,
                                   761, 851, 941, 1031, 1121, 1211, 1301, 1391, 1481, 1571, 1661, 1751};

class TutorialLevelsTest : public test::LevelSceneFixture, public ::testing::WithParamInterface<int> {
  protected:
    glm::vec2 ToScreen(glm::vec2 world) { return w.world.Screen().WorldToScreen(world); }

    // A finger down at one point and up at another, a frame apart, as the input of a real touch screen.
    void Touch(glm::vec2 fromWorld, glm::vec2 toWorld) {
        Input& input = w.world.GetInput();
        input.PointerDown(0, ToScreen(fromWorld));
        w.Run(kFrame);
        input.PointerMove(0, ToScreen(toWorld));
        w.Run(kFrame);
        input.PointerUp(0, ToScreen(toWorld));
        w.Run(kFrame);
        w.Run(kFrame);
    }
    void TouchCells(const TilePageLayer& board, TilePos from, TilePos to) {
        Touch(board.GetTilePositionToWorldSpace(from.Row, from.Col), board.GetTilePositionToWorldSpace(to.Row, to.Col));
    }

    // Does what the tutorial's current step asks; false when it waits for the board.
    bool DoGuidedStep(GameScene& scene, LevelGuideLayer& guide) {
        const TilePageLayer& board = *scene.GetTilePageLayer();
        if (GuideContent* content = guide.GetGuideContent(); content && content->TextPrinting()) {
            return false;  // the player reads the bubble first
        }
        if (guide.WaitsForSwap()) {
            const auto& tiles = guide.TouchTiles();
            TouchCells(board, tiles[0], tiles.size() > 1 ? tiles[1] : tiles[0]);
            return true;
        }
        if (guide.WaitsForTap()) {
            // Anywhere goes; the middle of the board is away from the skip button.
            const TilePage& page = *board.TilePage();
            TilePos middle((page.CurrentRowBegin() + page.CurrentRowEnd()) / 2,
                           (page.CurrentColBegin() + page.CurrentColEnd()) / 2);
            TouchCells(board, middle, middle);
            return true;
        }
        const GuideStepCfg* step = guide.CurrentStep();
        if (step && step->MaskBooster != 0 && guide.SelectedBoosterType() == BoosterType::None) {
            BoosterButton* button =
                scene.GetGameRightUI()->GetBoosterButton(static_cast<BoosterType>(step->MaskBooster));
            EXPECT_NE(button, nullptr) << "the lit booster " << step->MaskBooster << " has no button";
            if (!button) {
                return false;
            }
            const glm::vec2 at = button->GetObject().WorldPosition();
            Touch(at, at);
            return true;
        }
        if (guide.SelectedBoosterType() == BoosterType::Shuffle) {
            const glm::vec2 at = board.GetObject().WorldPosition();
            Touch(at, at);  // the lit board takes the shuffle
            return true;
        }
        return false;
    }

    // Follows the tutorial to its last step; the number of guided actions taken.
    int FollowTutorial(GameScene& scene) {
        int actions = 0;
        float waited = 0.0f;
        int step = 0;
        while (LevelGuideLayer* guide = scene.IsGuiding() ? scene.GetGuideLayer() : nullptr) {
            if (guide->Step() != step) {
                step = guide->Step();
                waited = 0.0f;
            }
            if (waited > kStepSeconds) {
                ADD_FAILURE() << "step " << step << " of the tutorial does not move on";

                return actions;
            }
            EXPECT_NE(scene.GameData()->Status, GameStatus::Completed) << "a guided move won the level";
            if (DoGuidedStep(scene, *guide)) {
                ++actions;
                waited += kTouchSeconds;
                continue;
            }
            w.Run(kFrame);
            waited += kFrame;
        }
        return actions;
    }

    // Plays the open level by touches, as the bot chooses its moves, until its end popup opens.
    void PlayToTheEnd(GameScene& scene, uint64_t seed) {
        BoardRandom choices(seed);
        float idle = 0.0f;
        while (!scene.OpenAlert()) {
            TilePageLayer& board = *scene.GetTilePageLayer();
            GameData& data = *scene.GameData();
            if (scene.IsTouchEnabled() && data.Status == GameStatus::Playing && !board.IsRepairingElements() &&
                !data.Shuffling) {
                for (const std::string& problem : BoardBot::CheckInvariants(board)) {
                    ADD_FAILURE() << problem;
                }
                TilePage& page = *board.TilePage();
                page.CheckMovable();
                if (MatchHintPtr move = BoardBot::ChooseMove(page, *data.Goal, choices)) {
                    const ElementData& from = *move->MatchElement;
                    const ElementData* to = move->HintType == HintType::TapEffect || !move->ExchangeElement
                                                ? &from
                                                : move->ExchangeElement.get();
                    TouchCells(board, {from.Row(), from.Col()}, {to->Row(), to->Col()});
                    idle = 0.0f;
                    continue;
                }
            }
            ASSERT_LT(idle, kStuckSeconds) << "the board took no move for " << kStuckSeconds << " s (status "
                                           << static_cast<int>(data.Status) << ")";
            w.Run(kFrame);
            idle += kFrame;
        }
    }
};

TEST_P(TutorialLevelsTest, TheTutorialIsFollowedToItsEndAndTheLevelPlaysOnToItsEnd) {
    const int id = GetParam();
    // A player who has reached the level, with what the lobby unlocks on the way (the boosters of levels 6 to 22).
    auto user = DataManager::CurrentUser();
    ASSERT_TRUE(user);
    user->SetUnlockedLevelID(id);
    user->CheckUnlockBooster();
    ASSERT_TRUE(LevelLauncher::ReplaceGameScene(LevelLauncher::MakeGameData(id)));
    RunUntil([] { return GameScene::Current() && GameScene::Current()->GetGuideLayer(); });
    GameScene* scene = GameScene::Current();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetGuideLayer(), nullptr) << "level " << id << " shows no tutorial";
    const std::size_t steps = scene->GameData()->LevelCfg()->GuideCfg()->GuideStepCfgs.size();

    EXPECT_GE(FollowTutorial(*scene), static_cast<int>(steps)) << "every step asks for one action";
    ASSERT_FALSE(scene->IsGuiding());
    RunUntil([&] { return scene->IsTouchEnabled() || scene->OpenAlert(); });
    EXPECT_EQ(scene->GameData()->Status, GameStatus::Playing) << "the tutorial ended the level";
    EXPECT_GT(scene->GameData()->Moves, 0) << "the tutorial used the last move";

    PlayToTheEnd(*scene, static_cast<uint64_t>(id));
    const GameStatus end = scene->GameData()->Status;
    EXPECT_TRUE(end == GameStatus::Success || end == GameStatus::Fail) << static_cast<int>(end);
}

// What a step's words name at its hand's cells: a special the player is told to make there, or one the hand asks
// them to swap. Rocket stands for both directions.
enum class Named { Any, Plain, Rocket, Bomb, Plane, Rainbow, TwoSpecials };
struct NamedStep {
    int Level;
    int Step;
    Named Under;  // what the hand points at when the step shows
    Named Made;   // what the step's swap leaves on its lit cells; Any where the words promise nothing
};
constexpr NamedStep kNamedSteps[] = {
    {1, 1, Named::Plain, Named::Plain},      // "Swap two pieces ... to make a line of three!"
    {2, 1, Named::Plain, Named::Rocket},     // "Line up four pieces to make a rocket!"
    {2, 2, Named::Rocket, Named::Any},       // "Swap the rocket ..."
    {3, 1, Named::Plain, Named::Bomb},       // "Match five in an L or a T to make a bomb!"
    {3, 2, Named::Bomb, Named::Any},         // "Swap the bomb ..."
    {4, 1, Named::Plain, Named::Plane},      // "Match four in a square to make a plane!"
    {4, 2, Named::Plane, Named::Any},        // "Swap the plane ..."
    {5, 1, Named::Plain, Named::Rainbow},    // "Line up five to make a rainbow!"
    {5, 2, Named::Rainbow, Named::Any},      // "Swap the rainbow with a piece ..."
    {8, 1, Named::TwoSpecials, Named::Any},  // "Swap two specials together ..."
    {20, 2, Named::Rocket, Named::Any},      // "Swap the rocket to smash the statues ..."
    {41, 2, Named::Rocket, Named::Any},      // "Send the rocket through them!"
    {121, 2, Named::Rocket, Named::Any},     // "... Fire the rocket!"
};

Named NamedOf(const ElementData* element) {
    if (!element || !element->IsEffect()) {
        return Named::Plain;
    }
    switch (element->EffectType()) {
        case EffectType::Row:
        case EffectType::Col:
            return Named::Rocket;
        case EffectType::Bomb:
            return Named::Bomb;
        case EffectType::Single:
            return Named::Plane;
        case EffectType::Rainbow:
            return Named::Rainbow;
        default:
            return Named::Plain;
    }
}

// What the cells hold together: the one special among them, two specials, or plain pieces.
Named NamedAt(const TilePage& page, const std::vector<TilePos>& cells) {
    std::vector<Named> specials;
    for (const TilePos& at : cells) {
        if (Named named = NamedOf(page.GetElementAt(at.Row, at.Col).get()); named != Named::Plain) {
            specials.push_back(named);
        }
    }
    if (specials.size() > 1) {
        return Named::TwoSpecials;
    }
    return specials.empty() ? Named::Plain : specials.front();
}

// A box of an object in world space (unrotated objects).
Rect WorldBox(const Object& object) {
    const Rect local = object.LocalRect();
    const glm::vec2 a = object.LocalToWorld(local.min);
    const glm::vec2 b = object.LocalToWorld(local.max);
    return {glm::min(a, b), glm::max(a, b)};
}

bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) &&
           std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

// The cells a step lights or lets the player touch that its bubble (the words and the speaker's portrait) hides.
std::vector<TilePos> CellsUnderTheBubble(const TilePageLayer& board, const GuideContent& content,
                                         const GuideStepCfg& step) {
    std::vector<Rect> bubble{WorldBox(content.GetObject())};
    if (const Object* role = content.GetObject().Find("GuideRole")) {
        bubble.push_back(WorldBox(*role));
    }
    // A cell's pitch is the distance between two neighbours; a sliver at its edge does not hide it.
    const glm::vec2 pitch = glm::abs(board.GetTilePositionToWorldSpace(0, 1) - board.GetTilePositionToWorldSpace(0, 0));
    const glm::vec2 half = glm::vec2(pitch.x) * 0.4f;
    std::vector<TilePos> hidden;
    std::vector<TilePos> cells = step.MaskTiles;
    cells.insert(cells.end(), step.TouchTiles.begin(), step.TouchTiles.end());
    for (const TilePos& cell : cells) {
        const glm::vec2 at = board.GetTilePositionToWorldSpace(cell.Row, cell.Col);
        const Rect box{at - half, at + half};
        for (const Rect& part : bubble) {
            if (Overlap(part, box)) {
                hidden.push_back(cell);
                break;
            }
        }
    }
    return hidden;
}

// Every guided swap, checked against the words of its step: the hand points at the special the words name (and at
// no special they do not), the swap makes the special the words promise (and none on the cells it lights where
// they promise none), and a rainbow is swapped with a piece of a colour the level asks for. The bubble of every
// step leaves the cells it lights and the cells the hand shows in sight.
TEST_P(TutorialLevelsTest, EachStepsWordsMatchWhatItsHandPointsAt) {
    const int id = GetParam();
    auto user = DataManager::CurrentUser();
    ASSERT_TRUE(user);
    user->SetUnlockedLevelID(id);
    user->CheckUnlockBooster();
    ASSERT_TRUE(LevelLauncher::ReplaceGameScene(LevelLauncher::MakeGameData(id)));
    RunUntil([] { return GameScene::Current() && GameScene::Current()->GetGuideLayer(); });
    GameScene* scene = GameScene::Current();
    ASSERT_NE(scene, nullptr);
    const TilePage& page = *scene->GetTilePageLayer()->TilePage();
    auto named = [&](int step) {
        for (const NamedStep& entry : kNamedSteps) {
            if (entry.Level == id && entry.Step == step) {
                return entry;
            }
        }
        return NamedStep{id, step, Named::Plain, Named::Any};
    };

    // The specials on the board by kind, to tell those a swap made from those it found.
    auto specials = [&] {
        std::map<Named, int> kinds;
        for (const auto& [key, element] : page.ElementDatas()) {
            if (Named kind = NamedOf(element.get()); kind != Named::Plain) {
                ++kinds[kind];
            }
        }
        return kinds;
    };
    int shown = 0;  // the step whose hand was last checked
    std::vector<TilePos> lit;
    std::map<Named, int> before;
    auto checkMade = [&] {
        const Named made = named(shown).Made;
        if (!lit.empty() && made == Named::Plain) {
            EXPECT_EQ(NamedAt(page, lit), Named::Plain) << "level " << id << " step " << shown << " makes a special";
        } else if (!lit.empty() && made != Named::Any) {
            EXPECT_GT(specials()[made], before[made])
                << "level " << id << " step " << shown << " does not make what it says";
        }
        lit.clear();
    };
    float waited = 0.0f;
    while (LevelGuideLayer* guide = scene->IsGuiding() ? scene->GetGuideLayer() : nullptr) {
        ASSERT_LT(waited, 60.0f) << "the tutorial of level " << id << " does not move on";
        const GuideContent* content = guide->GetGuideContent();
        const bool showing = !guide->WaitsForSettling() && content && !content->TextPrinting();
        if (showing && guide->Step() != shown) {
            checkMade();
            shown = guide->Step();
            for (const TilePos& cell :
                 CellsUnderTheBubble(*scene->GetTilePageLayer(), *content, *guide->CurrentStep())) {
                ADD_FAILURE() << "level " << id << " step " << shown << ": the bubble hides cell " << cell.Row << ","
                              << cell.Col;
            }
            if (guide->WaitsForSwap()) {
                const std::vector<TilePos>& hand = guide->TouchTiles();
                EXPECT_EQ(NamedAt(page, hand), named(shown).Under)
                    << "level " << id << " step " << shown << " \"" << content->Content() << "\" points at";
                for (std::size_t i = 0; i < hand.size(); ++i) {
                    if (NamedOf(page.GetElementAt(hand[i].Row, hand[i].Col).get()) == Named::Rainbow &&
                        hand.size() == 2) {
                        const ElementDataPtr partner = page.GetElementAt(hand[1 - i].Row, hand[1 - i].Col);
                        ASSERT_TRUE(partner);
                        bool asked = false;
                        for (const GoalItem& goal : scene->GameData()->Goal->GoalItems()) {
                            asked = asked || Goal::GetNormalGoalColor(goal.Type) == partner->ElementColor();
                        }
                        EXPECT_TRUE(asked) << "level " << id << " spends its rainbow on a colour it does not ask for";
                    }
                }
                lit = guide->CurrentStep()->MaskTiles;
                before = specials();
            }
        }
        if (showing && DoGuidedStep(*scene, *guide)) {
            waited += kTouchSeconds;
            continue;
        }
        w.Run(kFrame);
        waited += kFrame;
    }
    RunUntil([&] { return scene->IsTouchEnabled() || scene->OpenAlert(); });
    checkMade();
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialLevelsTest, ::testing::ValuesIn(kTutorialLevels),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace lb
