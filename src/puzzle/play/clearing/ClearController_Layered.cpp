// Obstacles that lose a layer per hit (books, statues, ring boxes, coloured boxes, cookies, chicks,
// lollipops), coins, and candles that clear once every candle of their colour is lit.

#include <array>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

struct LayeredKind {
    ElementType Type;
    const char* Sound;  // none for a kind that hits silently
    bool Collects;      // asks the goals and blinds on the last layer
    float Extra;        // after the hit's own clear delay
    float ExtraLast;    // the same when the hit takes the last layer or all of them
    float Recycle;      // view recycle delay once gone, when not collected
    float RecycleCollected;
};

constexpr std::array<LayeredKind, 8> kLayeredKinds{{
    {ElementType::Book, "ElementBook", true, 0.3f, 0.3f, 0.0f, 0.0f},
    {ElementType::Statue, "ElementStatue", true, 0.3f, 0.3f, 0.0f, 0.0f},
    {ElementType::RingBox_1, nullptr, false, 0.35f, 0.5f, 0.5f, 0.5f},
    {ElementType::RingBox_2, nullptr, false, 0.35f, 0.5f, 0.5f, 0.5f},
    {ElementType::ColoredBox, "ElementBox", true, 0.3f, 0.3f, 0.0f, 0.0f},
    {ElementType::Cookie, "ElementCookie", true, 0.3f, 0.3f, 0.0f, 0.0f},
    {ElementType::Chick, "ElementChickExplode1", true, 0.3f, 0.3f, 0.6f, 0.0f},
    {ElementType::Lollipop, "ElementLollipopExplode", true, 0.3f, 0.3f, 0.7f, 0.0f},
}};

// The sounds of a hit: a chick cheeps apart while it keeps a shell, a counted chick or lollipop sounds
// its collection.
void PlayLayeredSound(ClearBoard& board, const LayeredKind& kind, bool collected, int levelNow) {
    switch (kind.Type) {
        case ElementType::Chick:
            if (collected) {
                board.PlaySound("ElementChickExplode1");
                board.PlaySound("ElementChickCollect");
            } else {
                board.PlaySound(levelNow > 0 ? "ElementChickExplode23" : "ElementChickExplode1");
            }
            break;
        case ElementType::Lollipop:
            board.PlaySound(collected ? "ElementLollipopCollect" : "ElementLollipopExplode");
            break;
        default:
            if (kind.Sound) {
                board.PlaySound(kind.Sound);
            }
            break;
    }
}

// A chick or lollipop that breaks apart on its cell is drawn over its neighbours meanwhile.
bool Raises(const LayeredKind& kind, bool collected) {
    return !collected && (kind.Type == ElementType::Chick || kind.Type == ElementType::Lollipop);
}

const LayeredKind* FindLayeredKind(ElementType type) {
    for (const LayeredKind& kind : kLayeredKinds) {
        if (kind.Type == type) {
            return &kind;
        }
    }
    return nullptr;
}

constexpr float kBookHideDelay = 0.1f;
constexpr float kCoinsClearSeconds = 0.3f;
constexpr float kLitCandleRelease = 0.1f;
constexpr float kCandleLightSeconds = 0.5f;
constexpr float kCandleCollectedGone = 0.3f;
constexpr float kCandleDisappearGone = 0.6f;
constexpr float kCandleDisappearRecycle = 1.0f;
constexpr int kCandleLit = 2;

}  // namespace

bool ClearController::IsLayeredKind(ElementType type) {
    return FindLayeredKind(type) != nullptr;
}

void ClearController::ReleaseElement(const ElementDataPtr& element, bool refill) {
    element->ClearMatchInfo();
    element->SetStatus(MatchStatus::None);
    RemoveActioningElements(element);
    if (refill) {
        RepairElementAt(element->Row(), element->Col());
    }
}

void ClearController::ClearLayeredElement(const ElementDataPtr& element) {
    const LayeredKind* kind = element ? FindLayeredKind(element->ElementType()) : nullptr;
    if (!kind) {
        return;
    }
    const HitTiming hit = BeginHit(element);
    bool last = hit.ClearAll || hit.Level <= 1;
    bool collected = kind->Collects && last && CheckElementCollect(element).Any();
    float extra = last ? kind->ExtraLast : kind->Extra;

    After(hit.MatchDelay, [this, element, kind, hit, collected, extra] {
        // The record loses its layers here, whatever the view can show of it.
        int now = hit.ClearAll || collected ? 0 : hit.Level - 1;
        element->SetElementLevel(static_cast<ElementLevel>(now < 0 ? 0 : now));
        const bool raised = Raises(*kind, collected);
        if (raised) {
            _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        }
        _board.PlayObstacleHit(*element, hit.Level, hit.ClearAll, collected);
        PlayLayeredSound(_board, *kind, collected, now);
        if (element->ElementType() == ElementType::Book && !collected && now < 1) {
            After(kBookHideDelay, [this, element] { _board.HideElementView(*element); });
        }
        GameData* data = _board.Data();
        if (element->ElementType() == ElementType::RingBox_1 && now < 1 && data && data->Goal &&
            data->Goal->CanCollect(GoalType::Ring)) {
            data->Goal->CollectGoal(GoalType::Ring, 1);
            _board.FlyGoal(GoalType::Ring, nullptr, _board.GetTilePosition(element->Row(), element->Col()),
                           GetGoalFlight(GoalType::Ring, 0.0f));
        }
        After(hit.ClearDelay + extra, [this, element, kind, collected, raised] {
            if (static_cast<int>(element->ElementLevel()) < 1) {
                DidClearElementNode(element, collected ? kind->RecycleCollected : kind->Recycle);
            } else {
                if (raised) {
                    _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
                }
                ReleaseElement(element, true);
            }
        });
    });
}

void ClearController::ClearCoins(const ElementDataPtr& element) {
    const HitTiming hit = BeginHit(element);
    float clearDelay = element->MatchInfo()->ClearDelayTime;
    After(hit.MatchDelay, [this, element, clearDelay] {
        GameData* data = _board.Data();
        if (data && data->Goal && data->Goal->IsBonusLevel()) {
            _board.CollectBonusCoins(1, element->Row(), element->Col());
        }
        _board.HideElementView(*element);
        After(clearDelay + kCoinsClearSeconds, [this, element] {
            ReleaseElement(element, false);
            DidClearElement(element);
        });
    });
}

void ClearController::ClearCandle(const ElementDataPtr& element) {
    const HitTiming hit = BeginHit(element);
    auto finish = [this, element] {
        ReleaseElement(element, false);
        CheckClearAllCandle(element->ElementColor());
        RepairElementAt(element->Row(), element->Col());
    };
    if (static_cast<int>(element->ElementLevel()) > 1) {
        After(kLitCandleRelease, finish);  // already lit: a blast changes nothing
        return;
    }
    After(hit.MatchDelay, [this, element, finish] {
        element->SetElementLevel(static_cast<ElementLevel>(kCandleLit));
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayObstacleHit(*element, 1, false, false);
        After(kCandleLightSeconds, [this, element, finish] {
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            finish();
        });
    });
}

void ClearController::CheckClearAllCandle(ElementColor color) {
    TilePage* page = _board.Page();
    if (!page || (color != ElementColor::Red && color != ElementColor::Yellow)) {
        return;
    }
    // Taken from the page each time, so that a candle that left the board another way is never listed.
    std::vector<ElementDataPtr> candles;
    for (const auto& [key, e] : page->ElementDatas()) {
        if (e && e->ElementType() == ElementType::Candle && e->ElementColor() == color && e->Key() == key) {
            candles.push_back(e);
        }
    }
    if (candles.empty()) {
        return;
    }
    for (const ElementDataPtr& candle : candles) {
        if (static_cast<int>(candle->ElementLevel()) != kCandleLit || candle->MatchStatus() != MatchStatus::None ||
            candle->IsCovered()) {
            return;
        }
    }
    for (const ElementDataPtr& candle : candles) {
        candle->SetStatus(MatchStatus::Actioning);
        AddActioningElements(candle);
        if (CheckElementCollect(candle).Any()) {
            After(kCandleCollectedGone, [this, candle] { DidClearElementNode(candle, 0.0f); });
        } else {
            _board.PlayObstacleHit(*candle, kCandleLit, true, false);
            After(kCandleDisappearGone, [this, candle] { DidClearElementNode(candle, kCandleDisappearRecycle); });
        }
    }
}

}  // namespace lb
