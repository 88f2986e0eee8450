// A special going off on its own, and a long or shaped match growing into a new special.

#include <algorithm>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ElementNormal.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

// Plays out a special that goes off on its own and turns a long or shaped match into a new
// special. ClearEffect picks the routine by effect type; each routine marks the special as busy at
// once, then chains its sounds, views and removal through After callbacks. ClearCombineToEffect
// takes the opposite path: it pays out goals and yo-yos for the matched pieces, swaps one piece
// for the special on the same cell, and holds it busy until it has grown. The chains share the
// controller's list of actioning elements, so whatever is added there has to be taken out again at
// the end.
struct LineSpecialTiming {
    // Seconds from the burst until DidClearElementNode is called; Recycle is handed on to that
    // call.
    float Wait;
    float Recycle;
};
constexpr LineSpecialTiming kBombTiming{0.45f, 0.5f};
constexpr LineSpecialTiming kLineTiming{0.43f, 0.6f};

constexpr float kRainbowEndWait = 0.3f;
constexpr float kRainbowRecycle = 0.5f;
constexpr float kBeamFirst = 0.2f;
constexpr float kBeamStep = 0.04f;
constexpr float kBeamOtherColour = 0.5f;
constexpr float kBeamToWait = 0.4f;

}  // namespace

void ClearController::ClearEffect(const ElementDataPtr& special) {
    if (!special) {
        return;
    }
    switch (special->EffectType()) {
        case EffectType::Rainbow:
            ClearEffectRainbow(special);
            break;
        case EffectType::Bomb:
        case EffectType::Row:
        case EffectType::Col:
            ClearEffectRowColBomb(special);
            break;
        case EffectType::Single:
            ClearEffectSingle(special);
            break;
        default:
            ClearNormalElement(special);
            break;
    }
}

// The lambdas capture the pointer by value, which keeps the special alive until the last callback
// has run.
void ClearController::ClearEffectRowColBomb(const ElementDataPtr& special) {
    special->SetStatus(MatchStatus::Clearing);
    AddActioningElements(special);
    bool bomb = special->IsEffectBomb();
    LineSpecialTiming timing = bomb ? kBombTiming : kLineTiming;
    After(special->MatchInfo()->MatchDelayTime, [this, special, bomb, timing] {
        bool light = false;
        if (bomb) {
            _board.PlaySound("EffectBomb");
            _board.RunShake(BoardShake::Strong, 0.0f);
            // Counts bombs still inside their 0.45 s wait. A bomb gets the light effect when at
            // least kLightBombCount - 1 others are burning, so every increment needs its decrement
            // after the wait.
            light = ++_explodingBoomEffect >= kLightBombCount;
        } else {
            _board.PlaySound("EffectRow");  // the column special sounds like the row special
            _board.RunShake(BoardShake::Normal, 0.0f);
        }
        _board.PlayEffectExplode(*special, light);
        After(timing.Wait, [this, special, bomb, timing] {
            DidClearElementNode(special, timing.Recycle);
            if (bomb) {
                --_explodingBoomEffect;
            }
        });
    });
}

void ClearController::ClearEffectRainbow(const ElementDataPtr& rainbow) {
    rainbow->SetStatus(MatchStatus::Clearing);
    AddActioningElements(rainbow);
    // Copied now: the record is reset when the rainbow goes.
    MatchInfo info(*rainbow->MatchInfo());
    float explodeTime = info.ClearDelayTime;
    // With a special, the beams only turn or hit their targets; alone, each target sparkles until the end.
    const bool mixed = info.IsMixedEffect();
    _board.PlayEffectExplode(*rainbow, false);  // it winds up and rocks while its beams fly
    _board.PlaySound("EffectRainbowLight");
    After(explodeTime, [this, rainbow] {
        _board.PlayElementClip(*rainbow, "Explode");
        _board.PlaySound("EffectRainbow");
        After(kRainbowEndWait, [this, rainbow] { DidClearElementNode(rainbow, kRainbowRecycle); });
    });
    TilePage* page = _board.Page();
    int beam = 0;
    for (const ElementDataPtr& target : info.ExplodedElements) {
        // A target that has left its cell is skipped before the beam number advances, so the
        // remaining beams stay evenly spaced.
        if (!target || !page || page->GetElementAt(target->Row(), target->Col()) != target) {
            continue;
        }
        float delay = kBeamFirst + kBeamStep * static_cast<float>(beam++);
        if (target->ElementColor() != info.ExplodeColor) {
            delay += kBeamOtherColour;
        }
        // Time left between the beam's arrival and the burst. With explodeTime 2.0, the third beam
        // at a matching colour starts at 0.2 + 0.04 * 2 = 0.28 and waits 1.32; another colour
        // starts at 0.78 and waits 0.82. Late beams are held at zero.
        float wait = std::max(0.0f, explodeTime - delay - kBeamToWait);
        if (target->IsTintEffect()) {
            StartTintEffect(rainbow, target, delay, wait);
        } else {
            float sparkle = mixed ? 0.0f : wait;
            After(delay, [this, rainbow, target, sparkle] { _board.PlayRainbowBeam(*rainbow, *target, sparkle); });
        }
    }
}

void ClearController::ClearCombineToEffect(const ElementDataPtr& element) {
    TilePage* page = _board.Page();
    if (!element || !page) {
        return;
    }
    int row = element->Row();
    int col = element->Col();
    glm::vec2 position = _board.GetTilePosition(row, col);
    const MatchInfo& info = *element->MatchInfo();
    // Locked and null pieces do not count; the growing piece itself is added later as the + 1.
    int count = static_cast<int>(std::count_if(info.CombineEffectElements.begin(), info.CombineEffectElements.end(),
                                               [](const ElementDataPtr& e) { return e && !e->IsLocked(); }));

    GoalType goalType = Goal::GetGoalType(element.get());
    GameData* data = _board.Data();
    if (goalType != GoalType::None && data && data->Goal && data->Goal->CanCollect(goalType)) {
        const GoalItem* item = data->Goal->GetGoalItem(goalType);
        // Capped by the goal item's count: four counted pieces plus this one against a count of 3
        // collect 3 and launch three icons. No item gives 0.
        int n = std::min(item ? item->Count() : 0, count + 1);
        data->Goal->CollectGoal(goalType, n);
        GoalFlight flight = GetGoalFlight(GoalType::None, 0.0f);
        for (int i = 0; i < n; ++i) {
            After(kCombineIconStep * static_cast<float>(i + 1),
                  [this, goalType, position, flight] { _board.FlyGoal(goalType, nullptr, position, flight); });
        }
    }
    if (element->ElementType() == ElementType::Normal && page->CanCollectYoYo(element->ElementColor())) {
        // Runs count + 1 times without the goal's cap. Each offer lowers a yo-yo's number
        // immediately, though its piece takes off one step after the previous one.
        for (int i = 0; i <= count; ++i) {
            OnYoYoCollectNormalElement(element->ElementColor(), row, col, kCombineIconStep * static_cast<float>(i + 1),
                                       0.0f);
        }
    }
    element->SetStatus(MatchStatus::Cleared);

    auto special = std::make_shared<ElementEffect>(info.CombineEffectType, *element);
    special->ClearMatchInfo();
    // The special appears on its cell: a fall the piece was still making ends with the piece's own view, and a
    // copied moving status would leave the special moving for ever, in no list that ends it.
    special->SetMoveStatus(MoveStatus::None);
    special->MoveInfo()->SetMovePaths({});
    // The old piece leaves before the special is set, because both use the same cell.
    page->RemoveElement(element);
    page->SetElement(special);
    page->AddSpecialElement(TilePage::GetSpecialElementType(special.get()));
    special->SetStatus(MatchStatus::Actioning);
    AddActioningElements(special);
    _board.CreateEffectView(special, element, kCombineGrowDelay);
    _board.PlaySound("EffectCreation");
    // Until this delay ends the special stays Actioning; its match record is emptied again before
    // the status is released, so it starts idle with a fresh one.
    After(kCombineIdleDelay, [this, special, row, col] {
        special->ClearMatchInfo();
        special->SetStatus(MatchStatus::None);
        RemoveActioningElements(special);
        RepairElementAt(row, col);
    });
}

}  // namespace lb
