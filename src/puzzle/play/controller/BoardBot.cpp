/*
 * Plays a level to its end by sending touches to a real board in a world of its own, and reports
 * the outcome and any broken invariant. The main loop has two phases: it ticks the world until a
 * board callback marks the board settled, then checks the board, judges the last given move, tests
 * for win and loss, and makes at most one move. Callbacks and loop talk only through local flags.
 * Its own moves come from scoring the page's hints against the goals, with ties drawn from a
 * seeded generator, so a seed replays a game.
 */
#include "puzzle/play/controller/BoardBot.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "puzzle/model/board/MatchMatrixHint.h"
#include "puzzle/model/level/Goal.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/refill/RepairController.h"

namespace lb {

namespace {

constexpr float kShuffleDelay = 0.3f;
constexpr int kGoalScore = 10;
constexpr int kSpecialScore = 5;
// Counted each way from the landing cell, so the scored area is a square of 5 by 5 cells.
constexpr int kBombReach = 2;
constexpr int kLeaveFrames = 150;  // a move's cascade, planes and goal flights mostly end within 2.5 s

// XOR first, then multiply, so the same values mixed in another order give another digest.
// Unsigned overflow simply wraps.
uint64_t Mix(uint64_t hash, uint64_t value) {
    return (hash ^ value) * 1099511628211ULL;
}

// Keys pack a cell as row * 200 + column: 605 becomes "3,5".
std::string At(int key) {
    return std::to_string(key / 200) + "," + std::to_string(key % 200);
}

// Sets the registered world for the length of one game and puts back the one before.
class WorldScope {
  public:
    WorldScope() : _previous(World::InstanceOrNull()) { World::SetInstance(&world); }
    ~WorldScope() {
        // The objects go while this world is still the registered one, so teardown code that looks
        // up the instance finds the world it belongs to.
        world.DestroyAll();
        World::SetInstance(_previous);
    }
    // A copy would put the previous world back twice, so copying is ruled out.
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;
    World world;

  private:
    World* _previous;
};

// Goal obstacles in the reach of a special that the move fires where it lands: what a player aims at.
int BlastScore(const TilePage& page, const Goal& goal, const MatchHint& hint) {
    // A swapped special fires on its partner's cell, a tapped one where it stands. When both
    // pieces are specials, only the match element's blast is scored, centred on the exchange
    // element.
    const ElementData* special = nullptr;
    const ElementData* landing = nullptr;
    if (hint.MatchElement && hint.MatchElement->IsEffect()) {
        special = hint.MatchElement.get();
        landing = hint.ExchangeElement ? hint.ExchangeElement.get() : special;
    } else if (hint.ExchangeElement && hint.ExchangeElement->IsEffect()) {
        special = hint.ExchangeElement.get();
        landing = hint.MatchElement.get();
    }
    if (!special || !landing) {
        return 0;
    }
    int row = landing->Row();
    int col = landing->Col();
    int score = 0;
    // Scoring goes by cell, so an element stored under several keys counts once for each of them
    // in reach.
    for (const auto& [key, element] : page.ElementDatas()) {
        if (!element || element->IsNormal() || element->IsEffect() ||
            !goal.CanCollect(Goal::GetGoalType(element.get()))) {
            continue;
        }
        int r = key / 200;
        int c = key % 200;
        bool hit = false;
        switch (special->EffectType()) {
            case EffectType::Row:
                hit = r == row;
                break;
            case EffectType::Col:
                hit = c == col;
                break;
            case EffectType::Bomb:
                hit = std::abs(r - row) <= kBombReach && std::abs(c - col) <= kBombReach;
                break;
            case EffectType::Single:
                // Holds only until the first goal obstacle has scored, wherever it stands, so this
                // kind adds at most 10.
                hit = score == 0;
                break;
            default:
                break;
        }
        score += hit ? kGoalScore : 0;
    }
    return score;
}

}  // namespace

// Scores each hint by the goal pieces it matches, the goal obstacles beside them and the reach of
// a special, then draws among the hints that share the highest score.
MatchHintPtr BoardBot::ChooseMove(TilePage& page, const Goal& goal, BoardRandom& choices) {
    const int hints = page.GetMatchHintsCount();
    std::vector<MatchHintPtr> all;
    for (int i = 0; i < hints; ++i) {
        if (auto hint = page.GetMatchHint()) {
            all.push_back(hint);
        }
    }
    // Scores start at 0 or more and only grow, so the first hint always beats this and `top` stays
    // empty only when there are no hints.
    int best = -1;
    std::vector<MatchHintPtr> top;
    for (const auto& hint : all) {
        // Worth less than one goal item: a plain match taking a single goal piece (10) beats a
        // special move that serves no goal (5).
        int score = hint->HintType == HintType::Normal ? 0 : kSpecialScore;
        std::set<int> matched;
        for (const auto& element : hint->ToMatchElements()) {
            score += goal.CanCollect(Goal::GetGoalType(element.get())) ? kGoalScore : 0;
            matched.insert(element->Key());
        }
        // Goal obstacles beside the line, which a match hits as well.
        std::set<int> beside;
        for (int key : matched) {
            // A step of 200 is one row, a step of 1 one column. A line on 604, 605 and 606 yields
            // eight cells: three above, three below, and 603 and 607. The set counts a cell that
            // touches two matched ones once.
            for (int step : {-200, 200, -1, 1}) {
                if (!matched.count(key + step)) {
                    beside.insert(key + step);
                }
            }
        }
        for (int key : beside) {
            auto element = page.GetElementAt(key);
            if (element && !element->IsNormal() && goal.CanCollect(Goal::GetGoalType(element.get()))) {
                score += kGoalScore;
            }
        }
        score += BlastScore(page, goal, *hint);
        // A better score empties the list first; the equality test below then adds this hint as
        // well as later ties.
        if (score > best) {
            best = score;
            top.clear();
        }
        if (score == best) {
            top.push_back(hint);
        }
    }
    return top.empty() ? nullptr : top[choices.IntBetween(0, static_cast<int>(top.size()) - 1)];
}

// Gathers every mismatch instead of stopping at the first. Page and views are compared in both
// directions, because a walk over one side cannot see entries that exist only on the other.
std::vector<std::string> BoardBot::CheckInvariants(TilePageLayer& board) {
    std::vector<std::string> problems;
    auto& page = *board.TilePage();
    if (board.IsRepairingElements()) {
        problems.push_back("the board is busy after settling");
    }
    for (const auto& [key, element] : page.ElementDatas()) {
        if (!element) {
            continue;
        }
        // An element can cover several cells, so its key must be among those it claims rather than
        // equal to a single one.
        auto keys = element->Keys();
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            problems.push_back("cell " + At(key) + " holds an element that stands elsewhere");
        }
        if (element->IsEmpty()) {
            problems.push_back("cell " + At(key) + " keeps an empty record");
            // An empty record has no state or view worth comparing, so the remaining checks are
            // skipped for it.
            continue;
        }
        if (page.IsTileEmpty(key / 200, key % 200)) {
            problems.push_back("cell " + At(key) + " holds an element but has no tile");
        }
        if (element->MatchStatus() != MatchStatus::None || element->MoveStatus() != MoveStatus::None) {
            problems.push_back("element " + std::to_string(element->ElementID()) + " at " + At(key) +
                               " is not idle (match " + std::to_string(static_cast<int>(element->MatchStatus())) +
                               ", move " + std::to_string(static_cast<int>(element->MoveStatus())) + ")");
        }
        // Compared by pointer: a view holding an equal but different record is still reported.
        auto it = board.ElementNodes().find(key);
        if (it == board.ElementNodes().end() || it->second->Element != element) {
            problems.push_back("cell " + At(key) + " shows another element than the page holds");
        }
    }
    for (const auto& [key, node] : board.ElementNodes()) {
        if (page.GetElementAt(key) != node->Element) {
            problems.push_back("view at " + At(key) + " has no page record");
        }
    }
    // The shown count trails the real one while items are in flight; once the board has settled
    // the two must agree.
    for (const auto& item : board.GameData()->Goal->GoalItems()) {
        if (item.Count() != item.DisplayCount()) {
            problems.push_back("goal " + std::to_string(static_cast<int>(item.Type)) + " shows " +
                               std::to_string(item.DisplayCount()) + " for " + std::to_string(item.Count()));
        }
    }
    return problems;
}

BotGame BoardBot::Play(const std::string& levelJson, uint64_t seed, const std::vector<BotMove>& firstMoves,
                       int leaveInMove) {
    BotGame game;
    auto level = std::make_shared<LevelCfg>(1, LevelType::Main);
    if (!level->Parse(levelJson) || !level->CurrentTilePageCfg()) {
        game.Problems.push_back("the level does not read");
        return game;
    }
    WorldScope scope;
    World& world = scope.world;
    auto random = std::make_shared<BoardRandom>(seed);
    // The bot draws from its own generator, so its choices do not shift the sequence the board
    // takes its pieces from.
    BoardRandom choices(seed ^ 0x9e3779b97f4a7c15ULL);
    auto gameData = std::make_shared<lb::GameData>(level, false, nullptr);
    auto page = std::make_shared<TilePage>(level->CurrentTilePageCfg(), level, random);
    if (page->IsEmpty()) {
        game.Problems.push_back("the level has no board");
        return game;
    }
    Object& object = world.CreateObject("Board");
    auto& board = object.Add<TilePageLayer>();
    board.Init(gameData, page);
    gameData->Status = GameStatus::Playing;

    bool settled = false;
    bool shuffling = false;
    bool shuffled = false;
    bool shuffleFailed = false;
    board.OnDidRepairElements.Add(&board, [&] { settled = true; });
    // The board's report spends the move, not the touch. A refused touch leaves `MovesUsed`
    // unchanged, which the check on given moves relies on.
    board.OnDidExchangeElements.Add(&board, [&] {
        gameData->ConsumeMoves(1);
        ++game.MovesUsed;
    });
    // A shuffle that had to keep a line of three clears it right after this report, so the end of the shuffle is
    // looked at once the frame is over: an idle board is settled, a busy one raises its own settling later.
    board.RepairController().OnShuffleElementsSuccess.Add(&board, [&] {
        shuffling = false;
        shuffled = true;
    });
    board.RepairController().OnShuffleElementsFail.Add(&board, [&] { shuffleFailed = true; });

    board.StartGame();
    float sinceProgress = 0.0f;
    int actions = 0;
    int given = 0;
    bool givenDone = false;
    bool givenPending = false;
    int movesBeforeGiven = 0;
    // Bounds games whose touches use up no moves: 20 moves allow 130 chosen actions.
    const int maxActions = std::max(gameData->Moves, 1) * 4 + 50;
    // Frames of the busy board to play before leaving, once the move to leave in has been made.
    int leaveFrames = leaveInMove > 0 ? choices.IntBetween(1, kLeaveFrames) : 0;
    while (true) {
        if (!settled) {
            // The countdown stands last in the condition, so it runs only on busy frames after the
            // chosen move was made. Given moves do not raise `actions`.
            if (leaveInMove > 0 && actions >= leaveInMove && board.IsRepairingElements() && --leaveFrames <= 0) {
                game.Left = true;
                break;
            }
            world.Tick(kFrameSeconds);
            game.GameSeconds += kFrameSeconds;
            sinceProgress += kFrameSeconds;
            if (shuffled) {
                shuffled = false;
                // Keeps a settling that was already raised during the same frame.
                settled = settled || !board.IsRepairingElements();
            }
            if (shuffleFailed) {
                game.Failed = true;
                break;
            }
            // The clock restarts only when the board settles, so one long cascade or a pending
            // shuffle must fit within the limit.
            if (sinceProgress > kStuckSeconds) {
                game.Stuck = true;
                game.Problems.push_back("the board did not settle within 60 game seconds");
                for (auto& problem : CheckInvariants(board)) {
                    game.Problems.push_back("  stuck: " + std::move(problem));  // what it waits for
                }
                break;
            }
            continue;
        }
        // Cleared before anything is played, so a settling raised from within the touches below is
        // not lost.
        settled = false;
        sinceProgress = 0.0f;
        ++game.Settles;
        for (auto& problem : CheckInvariants(board)) {
            game.Problems.push_back(std::move(problem));
        }
        if (!game.Problems.empty()) {
            break;
        }
        const Goal& goal = *gameData->Goal;
        // A given move is judged one settling after it was made. `given` has already moved on,
        // hence the index one lower.
        if (givenPending) {
            givenPending = false;
            if (game.MovesUsed == movesBeforeGiven) {
                const BotMove& move = firstMoves[static_cast<std::size_t>(given - 1)];
                game.Problems.push_back("given move " + std::to_string(given) + " from " +
                                        At(move.FromRow * 200 + move.FromCol) + " to " +
                                        At(move.ToRow * 200 + move.ToCol) + " does not play");
                break;
            }
        }
        // True at the first settling after the last given move; the flag keeps later settlings
        // from overwriting the count.
        if (given > 0 && given == static_cast<int>(firstMoves.size()) && !givenDone) {
            givenDone = true;
            game.MovesLeftAfterGiven = gameData->Moves;
        }
        // Tested before the loss, so a goal reached with the last move wins and a bonus level that
        // runs out of moves is not a failure. A level without goal items can be won only as a
        // bonus level.
        bool won = (!goal.GoalItems().empty() && goal.IsDisplayCompleted()) ||
                   (goal.IsBonusLevel() && gameData->IsOutOfMoves());
        if (won) {
            game.Won = true;
            game.WonByGivenMoves = given > 0 && !givenDone;
            break;
        }
        if (gameData->IsOutOfMoves() || actions >= maxActions) {
            game.Failed = true;
            break;
        }
        if (given < static_cast<int>(firstMoves.size())) {
            const BotMove& move = firstMoves[static_cast<std::size_t>(given++)];
            movesBeforeGiven = game.MovesUsed;
            givenPending = true;
            glm::vec2 start = board.GetTilePositionToWorldSpace(move.FromRow, move.FromCol);
            glm::vec2 end = board.GetTilePositionToWorldSpace(move.ToRow, move.ToCol);
            board.OnTouchBegan(start.x, start.y);
            board.OnTouchMoved(end.x, end.y);
            board.OnTouchEnded(end.x, end.y);
            if (!board.IsRepairingElements()) {
                settled = true;  // the touch did nothing: the check above reports it
            }
            continue;
        }
        // Searches the settled board afresh; the hint count and the choice below both read what it
        // found.
        page->CheckMovable();
        int hints = page->GetMatchHintsCount();
        if (hints == 0) {
            // The flag stays set until the shuffle succeeds, so another settling in between does
            // not schedule a second one. The delay passes in world time, through the ticks above.
            if (!shuffling) {
                shuffling = true;
                world.Timers().After(&board, kShuffleDelay, [&] { board.RepairController().ShuffleElements(false); });
            }
            continue;
        }
        MatchHintPtr pick = ChooseMove(*page, goal, choices);
        if (!pick) {
            continue;
        }
        ++actions;
        const ElementData& from = *pick->MatchElement;
        glm::vec2 start = board.GetTilePositionToWorldSpace(from.Row(), from.Col());
        // Mixed in before the touch, while both pieces still have their old cells. A tap without a
        // partner mixes in 0 as its second value.
        game.Trace = Mix(Mix(game.Trace, static_cast<uint64_t>(from.Key())),
                         pick->ExchangeElement ? static_cast<uint64_t>(pick->ExchangeElement->Key()) : 0);
        board.OnTouchBegan(start.x, start.y);
        // A tap ends where it began, with no move event between; a swap drags to the partner's
        // cell.
        if (pick->HintType == HintType::TapEffect || !pick->ExchangeElement) {
            board.OnTouchEnded(start.x, start.y);
        } else {
            const ElementData& to = *pick->ExchangeElement;
            glm::vec2 end = board.GetTilePositionToWorldSpace(to.Row(), to.Col());
            board.OnTouchMoved(end.x, end.y);
            board.OnTouchEnded(end.x, end.y);
        }
        if (!board.IsRepairingElements()) {
            settled = true;  // the touch did nothing: look again
        }
    }
    // The final board joins the digest, so games with equal moves but different outcomes differ.
    // Cell 605 with colour value 3 gives 605 * 16 + 3 = 9683.
    for (const auto& [key, element] : page->ElementDatas()) {
        game.Trace = Mix(game.Trace, static_cast<uint64_t>(key) * 16 + static_cast<uint64_t>(element->ElementColor()));
    }
    return game;
}

}  // namespace lb
