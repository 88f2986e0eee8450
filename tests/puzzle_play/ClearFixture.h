/*
 * Runs the real clearing rules on a small page and lets tests read back what the board was asked
 * to show. Build turns row strings into a level and a page, then makes the goal data, a FakeBoard
 * and a ClearController that work on them. A test schedules hits through the controller and lets
 * game time pass with Run. The controller calls back into FakeBoard, which stores entries that the
 * test later picks out by label. Each Build replaces page, data, board and controller, so goals,
 * pointers and recorded calls from before it no longer belong to the current board.
 */
#pragma once
// A board without views for the clearing rules: every view call is recorded with its game time.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../support/WorldFixture.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/ElementFactory.h"
#include "puzzle/model/elements/kinds/ElementNormal.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/model/page/BlindsCfg.h"
#include "puzzle/model/page/JigsawCfg.h"
#include "puzzle/model/page/ScarfCfg.h"
#include "puzzle/model/tiles/TileCfg.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb::test {

// Step length that Run hands to the world, so 0.1 s of game time is about 12 frames.
constexpr float kFrame = 1.0f / 120.0f;
// Two and a half frames, about 0.021 s: the tolerance for comparing times that can only fall on
// frame steps.
constexpr float kSlack = 2.5f * kFrame;

// What is the label that Calls searches for, and the other fields depend on it. Row and Col are
// usually the cell, but "fly" keeps the goal type in Col and "shake" keeps the shake in Row. Extra
// holds a delay, a duration, a level or a flag, and Name stays empty unless the override fills it
// in after recording.
struct Call {
    std::string What;
    int Row = 0;
    int Col = 0;
    double At = 0.0;
    float Extra = 0.0f;
    std::string Name;
};

// A board without views: records every view call with the game time at which it came.
class FakeBoard : public ClearBoard {
  public:
    // Shares ownership of page and data but keeps only a plain pointer to the owner, which must
    // outlive the board.
    FakeBoard(std::shared_ptr<TilePage> page, std::shared_ptr<GameData> data, Object& owner)
        : _page(std::move(page)), _data(std::move(data)), _owner(&owner) {}

    OwnerRef WorkOwner() const override { return _owner; }
    TilePage* Page() const override { return _page.get(); }
    GameData* Data() const override { return _data.get(); }
    std::shared_ptr<TilePage> SharedPage() const override { return _page; }
    std::shared_ptr<GameData> SharedData() const override { return _data; }
    void PlayPlaneFlight(const ElementData&, int flight, int row, int col, float, float seconds) override {
        Record("flight", row, col, seconds);
        // Record has just appended the entry, so back() is the one to complete; nothing may be
        // recorded between the two lines.
        calls.back().Name = std::to_string(flight);
    }
    bool IsSelected(const ElementData& element) const override { return &element == selected; }
    void ClearTouchesAndSelects() override { selected = nullptr; }
    // Only noted: no new piece is put in, so a cleared cell stays empty and tests can expect a
    // null element there.
    void RefillElementAt(int row, int col) override { Record("refill", row, col); }
    void CheckDidRepairElements() override { ++settleChecks; }
    // Answering false after recording means that no follow-up match is ever reported from here, so
    // a test sees only the clearing it started.
    bool CheckMatchingByRepaired(const ElementDataPtr& e) override { return Record("cascade", *e), false; }
    // Hands the group straight back to the controller, so specials caught in a group go through
    // the real rules. The pointer is null until Build has finished making the controller, hence
    // the check.
    void CheckEffectExploding(MatchingGroup& group) override {
        if (controller) {
            controller->CheckEffectExploding(group);
        }
    }
    // Leaves no entry, like RemoveDelayExplodeElement and ReloadLock, so a test can't tell from
    // the list whether it was called.
    void DidExplodeBonusEffect(EffectType, int, int) override {}
    void AddDelayExplodeElement(const ElementDataPtr& e) override { Record("delayed", *e); }
    void RemoveDelayExplodeElement(const ElementDataPtr&) override {}
    // Columns grow to the right and rows downwards, 1.14 apart: row 2, column 3 gives (3.42,
    // -2.28).
    glm::vec2 GetTilePosition(int row, int col) const override { return {col * 1.14f, -row * 1.14f}; }
    void StopElementActions(const ElementData& e) override { Record("stop", e); }
    void HideElementView(const ElementData& e) override { Record("hide", e); }
    void ShowElementView(const ElementData& e) override { Record("show", e); }
    void PlayNormalClear(const ElementData& e) override { Record("shrink", e); }
    void SlideElementView(const ElementData& e, glm::vec2, float) override { Record("slide", e); }
    void PlayLockBreak(int row, int col, LockType, int kind) override { Record("lock", row, col, kind); }
    void ReloadLock(const ElementData&) override {}
    // Has no cell to store, so Row is 0 and Col carries the goal type. The flight is not played
    // and no icon is landed here; KindsTest::Land does that by hand.
    void FlyGoal(GoalType type, const ElementDataPtr&, glm::vec2, const GoalFlight& f) override {
        Record("fly", 0, static_cast<int>(type), f.Delay);
    }
    // The entry is stamped when the removal is asked for; the delay until the view would go is in
    // Extra.
    void RemoveElementView(const ElementDataPtr& e, float delay) override { Record("gone", e->Row(), e->Col(), delay); }
    void CreateEffectView(const ElementDataPtr& e, const ElementDataPtr&, float grow) override {
        Record("special", e->Row(), e->Col(), grow);
    }
    void PlayEffectExplode(const ElementData& e, bool light) override { Record("explode", e.Row(), e.Col(), light); }
    void PlayRainbowBeam(const ElementData&, const ElementData& t, float) override { Record("beam", t); }
    void PlayObstacleHit(const ElementData& e, int level, bool clearAll, bool) override {
        // The label itself tells a clear-all hit from a plain one, so Calls("hit") does not return
        // the "hitall" entries.
        Record(clearAll ? "hitall" : "hit", e.Row(), e.Col(), static_cast<float>(level));
    }
    void CollectBonusCoins(int coins, int row, int col) override { Record("coins", row, col, coins); }
    void RunShake(BoardShake shake, float delay) override { Record("shake", static_cast<int>(shake), 0, delay); }
    void PlaySound(const char* name) override {
        Record("sound", 0, 0);
        calls.back().Name = name;
    }
    void PlayCoverHit(const TileCover& c, int before, bool) override { Record("cover", c.Row(), c.Col(), before); }
    // Hay lies in the top cover layer, so the flag picks the label that separates it from the
    // covers below.
    void RemoveCoverView(int row, int col, bool top) override { Record(top ? "hay gone" : "cover gone", row, col); }
    void PlayCarpetSpread(int row, int col) override { Record("carpet", row, col); }
    void CreateCoverView(int row, int col) override { Record("carpet view", row, col); }
    void PlayWallHit(const TileWall& w) override {
        Record("wall", w.Row(), w.Col(), static_cast<float>(w.WallLevel()));
    }
    void RemoveWallView(const TileWall& w) override { Record("wall gone", w.Row(), w.Col()); }
    void PlayScarfHit(const ScarfData&, int row, int col, bool gone) override { Record("scarf", row, col, gone); }
    void PlayStashOpen(const TileStash& s, bool) override { Record("stash", s.Row(), s.Col()); }
    void RemoveLinkRope(int row, int col, int, int) override { Record("rope", row, col); }
    void RemoveKiteLine(int row, int col) override { Record("line gone", row, col); }
    void CreateKiteLine(int row, int col, TileDirection d) override { Record("line", row, col, static_cast<float>(d)); }
    void RemoveRainbowsStartNode(int row, int col) override { Record("start gone", row, col); }
    void AddRainbowsStartNode(int row, int col, TileDirection, const TilePos&, const TilePos&) override {
        Record("start", row, col);
    }
    void PlayElementClip(const ElementData& e, const char* clip) override {
        Record("clip", e.Row(), e.Col());
        calls.back().Name = clip;
    }
    void PlaySpawnFlight(const ElementData& e, glm::vec2, float, float seconds, float delay) override {
        Record("spawn", e.Row(), e.Col(), seconds);
        // Extra is already taken by the flight time, so the delay travels as text: 0.1 becomes
        // "0.100000".
        calls.back().Name = std::to_string(delay);
    }
    void PlayJigsawPieceFlight(const JigsawData&, glm::vec2, int row, int col, float seconds) override {
        Record("piece", row, col, seconds);
    }
    void DidCollectJigsawPiece(const JigsawData&, int row, int col) override { Record("piece landed", row, col); }
    void PlayJigsawDismiss(const JigsawData& j) override { Record("jigsaw gone", j.Row(), j.Col()); }
    void PlayBlindsCollectFlight(const BlindsData& b, const ElementDataPtr& e, glm::vec2,
                                 const GoalFlight& f) override {
        // Without an element, the first cell of the blinds' range stands in for the source cell.
        // The label says whether a view flies along.
        Record(f.FlyView ? "view to blinds" : "to blinds", e ? e->Row() : b.MinRow, e ? e->Col() : b.MinCol, f.Delay);
    }
    void DidCollectBlinds(const BlindsData& b) override {
        Record("blinds landed", b.MinRow, b.MinCol, static_cast<float>(b.DisplayCount));
    }
    void PlayBlindsDismiss(const BlindsData& b) override { Record("blinds gone", b.MinRow, b.MinCol); }
    void AddNewCreatedJam(const TileCover* jam) override {
        // A null jam is dropped, so the number of "new jam" entries can be lower than the number
        // of calls.
        if (jam) {
            Record("new jam", jam->Row(), jam->Col());
        }
    }
    void PlayBoardAnimation(const char* name, int row, int col) override {
        Record("animation", row, col);
        calls.back().Name = name;
    }

    // Returns copies of the entries whose label matches exactly, in the order they came. The
    // result does not grow afterwards, so ask again after another Run.
    std::vector<Call> Calls(const std::string& what) const {
        std::vector<Call> out;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                     [&](const Call& c) { return c.What == what; });
        return out;
    }

    // Not owned; Build sets it once the controller exists.
    ClearController* controller = nullptr;
    // Set by a test to make one element count as selected. IsSelected compares addresses, so an
    // equal element in another object does not match.
    const ElementData* selected = nullptr;
    // Settle requests are counted here and not put in calls, so compare the number before and
    // after a step.
    int settleChecks = 0;
    std::vector<Call> calls;

  private:
    // Copies the cell out of the element at this moment, so the entry keeps its place even if the
    // element moves later.
    bool Record(const char* what, const ElementData& e) { return Record(what, e.Row(), e.Col()), true; }
    void Record(const char* what, int row, int col, float extra = 0.0f) {
        // Stamps game time from the current world, so a test world must be alive whenever the
        // board is called.
        calls.push_back({what, row, col, World::Instance().Time().seconds, extra, {}});
    }

    std::shared_ptr<TilePage> _page;
    std::shared_ptr<GameData> _data;
    Object* _owner;
};

// A 7 x 7 board of plain tiles, filled with pieces of colours that make no line, and a goal.
class ClearingTest : public ::testing::Test {
  protected:
    void SetUp() override { Build({}); }

    // Rebuilds the board; `tiles` replaces rows of plain tiles by number, `extra` adds page keys.
    void Build(const std::map<int, std::string>& tiles, const std::string& extra = "") {
        // Rows are written as numbered keys inside one inner object, and extra is added after that
        // object closes. It must therefore start with a comma, as in ,"6":["2,1|2,2"], or be
        // empty.
        std::string pageJson = R"({"2":{)";
        for (int r = 0; r < 7; ++r) {
            auto row = tiles.find(r);
            pageJson.append(r ? "," : "").append("\"").append(std::to_string(r)).append("\":\"");
            pageJson.append(row == tiles.end() ? "3,3,3,3,3,3,3" : row->second).append("\"");
        }
        pageJson.append("}").append(extra).append("}");
        // The controller works on the board by reference, so it has to go before the board does.
        clear.reset();
        board.reset();
        level = std::make_shared<LevelCfg>(1, std::string(R"({"4":[1,2,3,4],"5":[)").append(pageJson).append("]}"),
                                           LevelType::Main);
        page = std::make_shared<TilePage>(level->CurrentTilePageCfg(), level, std::make_shared<BoardRandom>(3));
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                // Configured kinds stay; plain pieces get colours that make no line.
                ElementDataPtr there = page->GetElementAt(r, c);
                // Fills empty cells and replaces plain pieces; specials and other element kinds
                // from the row strings stay.
                if (!there || (there->ElementType() == ElementType::Normal && !there->IsEffect())) {
                    // The colour value runs 2, 3, 4 along rows and columns: (0,0) gets 2, (0,1)
                    // gets 3, (0,2) gets 4 and (0,3) gets 2 again. Direct neighbours therefore
                    // always differ.
                    Place(ElementFactory::CreateNormal(r, c, static_cast<ElementColor>(2 + (r + c) % 3)));
                }
            }
        }
        // Has to follow the loop, because the pieces placed there are new objects that know
        // nothing yet of covers on their cells, such as hay.
        page->CheckElementCovered();
        data = std::make_shared<GameData>(level, true, nullptr);
        // A default goal that RedGoal can read; tests replace it with their own Init, which must
        // come after Build.
        data->Goal->Init(std::make_shared<GoalCfg>("1=15"));
        board = std::make_unique<FakeBoard>(page, data, owner);
        clear = std::make_unique<ClearController>(*board);
        // Board and controller need each other, so this half of the link can only be made once
        // both exist.
        board->controller = clear.get();
    }

    // Puts the element at the row and column it carries and returns it for further use. Covered
    // state is not worked out again here.
    ElementDataPtr Place(ElementDataPtr e) {
        page->SetElement(e);
        return e;
    }
    ElementDataPtr Red(int row, int col) { return Place(ElementFactory::CreateNormal(row, col, ElementColor::Red)); }
    ElementDataPtr Special(int row, int col, EffectType effect) {
        return Place(std::make_shared<ElementEffect>(row, col, effect));
    }
    // Builds a plain match by hand, without looking for one on the board, so the cells need not
    // form a line.
    MatchingGroupPtr Group(const std::vector<ElementDataPtr>& elements) {
        auto group = std::make_shared<MatchingGroup>();
        for (const auto& e : elements) {
            group->AddMatchingElement(e, MatchType::Normal, false);
        }
        return group;
    }
    double Now() const { return scope.world.Time().seconds; }
    void Run(float seconds) { scope.Run(seconds, kFrame); }
    // Use only while the goals include Normal_1, as the default goal does, because the item is
    // read without a check.
    int RedGoal() const { return data->Goal->GetGoalItem(GoalType::Normal_1)->Count(); }

    // Must stay the first member: owner is created from it, and members are destroyed in reverse
    // order, so controller and board go before the world they use.
    test::ScopedWorld scope;
    Object& owner = scope.world.CreateObject("Board");
    std::shared_ptr<LevelCfg> level;
    std::shared_ptr<TilePage> page;
    std::shared_ptr<GameData> data;
    std::unique_ptr<FakeBoard> board;
    std::unique_ptr<ClearController> clear;
};

// The clearing board with helpers for element kinds.
class KindsTest : public ClearingTest {
  protected:
    ElementDataPtr Kind(const std::string& cell, int row, int col) {
        return Place(ElementFactory::Create(std::make_shared<ElementCfg>(cell, row, col)));
    }
    // One hit on the element, as a blast gives it.
    void Hit(const ElementDataPtr& element, float delay = 0.0f) {
        auto group = std::make_shared<MatchingGroup>();
        ExplodeData blast(element->Row(), element->Col(), MatchType::Effect);
        clear->CheckExplodeElement(element->Row(), element->Col(), delay, *group, blast, true);
        clear->ClearMatchingGroup(group);
    }
    // Replaces all goals of the current data; a later Build would discard them.
    void Goals(const char* goals) { data->Goal->Init(std::make_shared<GoalCfg>(goals)); }
    int Count(GoalType type) const { return data->Goal->GetGoalItem(type)->Count(); }
    // The icons land: the shown counts follow the counts.
    void Land() {
        for (const auto& item : data->Goal->GoalItems()) {
            // Passes on just the gap: a shown count of 10 with a real count of 8 lands 2, and an
            // item already level lands 0.
            data->Goal->GetGoalItem(item.Type)->DidCollect(item.DisplayCount() - item.Count());
        }
    }
};

}  // namespace lb::test
