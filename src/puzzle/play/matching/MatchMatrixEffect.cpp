#include "puzzle/play/matching/MatchMatrixEffect.h"

#include <algorithm>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/play/clearing/ClearController.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/matching/MatchMatrix.h"

namespace lb {

namespace {

bool IsPresent(const ElementDataPtr& element) {
    return element && !element->IsEmpty();
}

}  // namespace

MatchMatrixEffect::MatchMatrixEffect(ElementDataPtr first, ElementDataPtr second, TileDirection direction1,
                                     TileDirection direction2)
    : _elementNode1(std::move(first)),
      _elementNode2(std::move(second)),
      _direction1(direction1),
      _direction2(direction2) {}

MatchingGroupPtr MatchMatrixEffect::CheckMatching(TilePageLayer& board) {
    if (!IsPresent(_elementNode1) && !IsPresent(_elementNode2)) {
        return nullptr;
    }
    if (IsPresent(_elementNode1) && IsPresent(_elementNode2) && _elementNode1->IsEffect() &&
        _elementNode2->IsEffect()) {
        // The clearing rules build the pair's combined blast where it centres: the cell dragged onto.
        if (auto mix = board.ClearController().CheckEffectMixing(_elementNode2, _elementNode1)) {
            CheckMixCollection(*mix, board);
            return mix;
        }
        return CheckMatchingEffectEffect();
    }
    return CheckMatchingEffectNormal(board);
}

MatchingGroupPtr MatchMatrixEffect::CheckMatchingEffectEffect() {
    // A rainbow leads a mix with any other special, a plane one with a line or bomb; else the partner.
    const ElementDataPtr& first = _elementNode1;
    const ElementDataPtr& second = _elementNode2;
    bool firstLeads = (first->IsEffectRainbow() && !second->IsEffectRainbow()) ||
                      (first->IsEffectSingle() && !second->IsEffectSingle() && !second->IsEffectRainbow());
    const ElementDataPtr& main = firstLeads ? first : second;
    const ElementDataPtr& other = firstLeads ? second : first;
    auto group = std::make_shared<MatchingGroup>();
    main->MatchInfo()->IsMainMixedEffect = true;
    main->MatchInfo()->MixedEffect = other;
    other->MatchInfo()->MixedEffect = main;
    group->AddMatchedElement(main, MatchType::Normal);
    group->AddMatchedElement(other, MatchType::Normal);
    return group;
}

MatchingGroupPtr MatchMatrixEffect::CheckMatchingEffectNormal(TilePageLayer& board) {
    bool firstIsSpecial = IsPresent(_elementNode1) && _elementNode1->IsEffect();
    bool secondIsSpecial = IsPresent(_elementNode2) && _elementNode2->IsEffect();
    if (firstIsSpecial == secondIsSpecial) {
        return nullptr;
    }
    const ElementDataPtr& special = firstIsSpecial ? _elementNode1 : _elementNode2;
    ElementDataPtr other = firstIsSpecial ? _elementNode2 : _elementNode1;
    TileDirection direction = firstIsSpecial ? _direction2 : _direction1;
    if (!IsPresent(other)) {
        other.reset();
    }
    if (special->IsEffectRainbow() && (!other || !other->IsMatchable())) {
        return nullptr;
    }
    auto group = std::make_shared<MatchingGroup>();
    group->AddMatchingElement(special, MatchType::Normal, true);
    MatchingGroupPtr line = other ? CheckPartner(*group, board, special, other, direction) : nullptr;
    // The special goes off with the move: its blast is set up in the move's own group.
    if (special->IsEffectRainbow() && other && other->ElementType() == ElementType::BrokenRoomLog) {
        board.ClearController().CheckBrokenRoomLogExploding(*group);
    } else {
        board.ClearController().CheckEffectExploding(*group);
        CheckEffectCollection(*group, board, *special);
    }
    // The line joins once the blast is counted, so that its pieces count once, as the line they make; the
    // blast passes over them, as they are taken already.
    if (line) {
        group->AddMatchingGroup(line.get());
    }
    return group;
}

MatchingGroupPtr MatchMatrixEffect::CheckPartner(MatchingGroup& group, TilePageLayer& board,
                                                 const ElementDataPtr& special, const ElementDataPtr& other,
                                                 TileDirection direction) {
    // A special swapped off carpet takes the carpet along to the cell it went to.
    const TilePage& page = *board.TilePage();
    if (page.IsCoveredCarpet(other->Row(), other->Col()) && !page.IsCoveredCarpet(special->Row(), special->Col())) {
        group.AddSpreadCarpetTile(special->Row(), special->Col(), 0.0f);
    }
    if (!special->IsEffectRainbow()) {
        return MatchMatrix(other, direction, false).CheckMatching(board);
    }
    // The piece is among the rainbow's targets; it may still grow into the special its shape makes.
    special->MatchInfo()->ExplodeColor = other->ElementColor();
    MatchMatrix shape(other, direction, false);
    EffectType effect = shape.CheckCombineEffect(*board.TilePage());
    if (effect != EffectType::None && other->IsNormal()) {
        other->MatchInfo()->CombineEffectType = effect;
        board.CheckGameCollection(effect, other->Row(), other->Col(), 1, 0.0f);
    }
    return nullptr;
}

void MatchMatrixEffect::CheckEffectCollection(const MatchingGroup& group, TilePageLayer& board,
                                              const ElementData& special) {
    if (!special.IsEffect()) {
        return;
    }
    float delay = kLineCollectionDelay;
    if (special.IsEffectRainbow()) {
        delay = special.MatchInfo()->ClearDelayTime;
    } else if (special.IsEffectBomb()) {
        delay = kBombCollectionDelay;
    }
    board.CheckGameCollection(group, special.Row(), special.Col(), delay);
}

void MatchMatrixEffect::CheckMixCollection(const MatchingGroup& mix, TilePageLayer& board) {
    const auto main = std::find_if(mix.MatchedElements.begin(), mix.MatchedElements.end(), [](const ElementDataPtr& e) {
        return e->IsEffect() && e->MatchInfo()->IsMainMixedEffect;
    });
    if (main == mix.MatchedElements.end()) {
        return;
    }
    const ElementData& lead = **main;
    const ElementDataPtr partner = lead.MatchInfo()->GetMixedEffect();
    if (!partner) {
        return;
    }
    const bool leadLine = lead.IsEffectRow() || lead.IsEffectCol();
    const bool partnerLine = partner->IsEffectRow() || partner->IsEffectCol();
    float delay = 0.0f;  // a plane's pair: its blast starts at once
    if (lead.IsEffectRainbow()) {
        delay = partner->IsEffectRainbow() ? ClearController::kRainbowPairStart : lead.MatchInfo()->ClearDelayTime;
    } else if ((leadLine && partner->IsEffectBomb()) || (lead.IsEffectBomb() && partnerLine)) {
        delay = ClearController::kSuperCrossStart;
    } else if (leadLine && partnerLine) {
        delay = ClearController::kCrossStart;
    } else if (lead.IsEffectBomb() && partner->IsEffectBomb()) {
        delay = ClearController::kSuperBombStart;
    }
    board.CheckGameCollection(mix, lead.Row(), lead.Col(), delay);
}

}  // namespace lb
