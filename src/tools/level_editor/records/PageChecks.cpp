/*
 * Reads one page's records and answers whether its elements have the drop points, decks and
 * turning points they depend on, whether a blinds collects what is also a goal, and how many
 * jigsaw pieces are needed, present and brought in. Nothing here changes the page. The editor
 * scene turns each failed check into a line of warning before a test play, and compares the three
 * jigsaw counts itself.
 */
#include "tools/level_editor/records/PageChecks.h"

namespace lb::LevelEditor {
namespace {

bool HasPoints(const TilePageCfg& page, ElementType type, int id) {
    const TargetPointCfg* points = page.GetTargetPointCfg(type, id);
    return points && !points->TargetPoints.empty();
}

// Every element once, at its anchor cell inside the page's bounds.
template <class F>
bool AllElements(const TilePageCfg& page, F&& sound) {
    // The anchor comparison makes a multi-cell element count once: a 2 by 2 element anchored at
    // (3, 4) is tested there and passed over at (3, 5), (4, 4) and (4, 5). The first failure ends
    // the walk.
    for (int row = page.RowBegin; row <= page.RowEnd; ++row) {
        for (int col = page.ColBegin; col <= page.ColEnd; ++col) {
            const ElementCfg* element = page.GetElementCfg(row, col);
            if (element && element->Row() == row && element->Col() == col && !sound(*element)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool CheckElementJuicerValid(const TilePageCfg& page) {
    return page.GetElementCount(ElementType::Juicer) == 0 || HasPoints(page, ElementType::Juicer, 0);
}

bool CheckAllPokerHasCfg(const TilePageCfg& page) {
    return AllElements(page, [&](const ElementCfg& element) {
        if (element.ElementType() != ElementType::Poker) {
            return true;
        }
        // A poker whose id finds no deck fails just as one with an empty deck does.
        const PokerGeneratorCfg* deck = page.GetPokerGeneratorCfg(element.GeneratorCfgID);
        return deck && !deck->IsEmpty();
    });
}

bool CheckYoyoCfgValid(const TilePageCfg& page) {
    return AllElements(page, [](const ElementCfg& element) {
        if (element.ElementType() != ElementType::YoYo) {
            return true;
        }
        const auto& points = element.YoYoTurningPoints();
        return points && points->size() >= 2;
    });
}

bool CheckAllCakeBoxCfgValid(const TilePageCfg& page) {
    return page.GetElementCount(ElementType::CakeBox) == 0 ||
           (HasPoints(page, ElementType::CakeBox, LevelConstant::DefaultCakeBoxTargetPointCfgID) &&
            HasPoints(page, ElementType::CakeBox, LevelConstant::DefaultCakeRollTargetPointCfgID));
}

GoalType BlindsGoalType(BlindsElementType type) {
    const int value = static_cast<int>(type);
    // The cast relies on both enums giving 1 to 6 the same meaning: collection 3 becomes goal 3.
    // The values 7 to 12 all become ColoredBox.
    if (value >= 1 && value <= 6) {
        return static_cast<GoalType>(value);
    }
    if (value >= 7 && value <= 12) {
        return GoalType::ColoredBox;
    }
    switch (type) {
        case BlindsElementType::Book:
            return GoalType::Book;
        case BlindsElementType::Cookie:
            return GoalType::Cookie;
        case BlindsElementType::Billiards:
            return GoalType::Billiards;
        case BlindsElementType::Jar:
            return GoalType::Jar;
        case BlindsElementType::Chick:
            return GoalType::Chick;
        default:
            return GoalType::None;
    }
}

bool CheckBlindsElementValid(const TilePageCfg& page, const GoalCfg* goals) {
    if (!goals || !page.BlindsCfgs) {
        return true;
    }
    for (const BlindsCfg& blinds : *page.BlindsCfgs) {
        const GoalType type = BlindsGoalType(blinds.CollectType);
        if (type != GoalType::None && goals->Contains(type)) {
            return false;
        }
    }
    return true;
}

int GetTotalJigsawPieces(const TilePageCfg& page) {
    int cells = 0;
    for (const JigsawCfg& jigsaw : page.JigsawCfgs) {
        cells += static_cast<int>(jigsaw.TilePoints.size());
    }
    return cells;
}

int GetElementJigsawPieces(const TilePageCfg& page) {
    // Also protects the call of back() below, which needs at least one jigsaw.
    if (page.JigsawCfgs.empty()) {
        return 0;
    }
    int pieces = page.GetElementCount(ElementType::Jigsaw);
    // Pieces already standing at home on the last jigsaw's cells are taken off: with 5 on the
    // board and 2 of them there, the result is 3.
    for (const auto& [key, at] : page.JigsawCfgs.back().TilePoints) {
        const ElementCfg* element = page.GetElementCfg(at.Row, at.Col);
        if (element && element->ElementType() == ElementType::Jigsaw && element->Row() == at.Row &&
            element->Col() == at.Col) {
            --pieces;
        }
    }
    return pieces;
}

int GetCreateJigsawPieces(const TilePageCfg& page) {
    return static_cast<int>(page.GetGeneratorElementLimitCount(ElementType::Jigsaw));
}

}  // namespace lb::LevelEditor
