/*
 * Holds the pieces of one found shape as Waiting and then settles them one way or the other.
 * CreateMatchingGroup lifts the claim and hands the pieces to a new group, which claims them as
 * Matching; RevokeMatching frees them and resets the shape for new pieces.
 */
#include "puzzle/play/matching/MatchingGroupRepair.h"

#include <algorithm>

#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/matching/MatchShapeMatrix.h"

namespace lb {

void MatchingGroupRepair::AddMatchingElement(const ElementDataPtr& element) {
    if (!element || !element->IsStatusMatchable(false)) {
        return;
    }
    element->SetStatus(MatchStatus::Waiting);
    // Movement is noted at claim time only: the flag stays down after the piece lands, until
    // RevokeMatching raises it.
    if (element->MoveStatus() != MoveStatus::None) {
        _isAllReadyToMatch = false;
    }
    MatchedElements.push_back(element);
}

MatchingGroupPtr MatchingGroupRepair::CreateMatchingGroup(TilePageLayer& board) {
    // A null answer leaves the pieces Waiting, so the caller still has to revoke them.
    if (!_isAllReadyToMatch || MatchedElements.empty()) {
        return nullptr;
    }
    auto group = std::make_shared<MatchingGroup>();
    const ElementDataPtr creator =
        CombineEffect != EffectType::None ? MatchShapeMatrix::FindCreator(MatchedElements) : nullptr;
    for (const auto& e : MatchedElements) {
        // A piece whose status has moved on from Waiting keeps it, and the group's own test then
        // decides about it.
        if (e->MatchStatus() == MatchStatus::Waiting) {
            e->SetStatus(MatchStatus::None);  // the claim passes to the group
        }
        group->AddMatchingElement(e, MatchType::Normal, false);
    }
    if (creator) {
        creator->MatchInfo()->CombineEffectType = CombineEffect;
    }
    // Without a creator, or with a piece that is not plain, nothing gathers and the pieces are
    // collected in board order.
    if (!MatchShapeMatrix::GatherToCreator(creator, MatchedElements)) {
        group->SorrMatchedElements();
    }
    ReportCollection(board, *group, creator);
    return group;
}

void MatchingGroupRepair::ReportCollection(TilePageLayer& board, const MatchingGroup& group,
                                           const ElementDataPtr& creator) const {
    if (CombineEffect == EffectType::None) {
        // The list cannot be empty here, as CreateMatchingGroup has returned by then. Three or
        // four pieces give index 1, five give 2, counted in the order they were claimed.
        const ElementDataPtr& centre = CenterNode ? CenterNode : MatchedElements[(MatchedElements.size() - 1) / 2];
        board.CheckGameCollection(group, centre->Row(), centre->Col(), 0.0f);
        return;
    }
    // A shape whose pieces are all locked makes no special and counts nothing.
    if (creator) {
        board.CheckGameCollection(group, creator->Row(), creator->Col(), 0.0f);
        board.CheckGameCollection(CombineEffect, creator->Row(), creator->Col(), 1, 0.0f);
    }
}

std::vector<ElementDataPtr> MatchingGroupRepair::RevokeMatching() {
    std::vector<ElementDataPtr> revoked;
    for (const auto& e : MatchedElements) {
        // Pieces already taken into a group are skipped, so a clearing in progress is not undone.
        if (e->MatchStatus() != MatchStatus::Waiting) {
            continue;
        }
        e->SetStatus(MatchStatus::None);
        if (std::find(revoked.begin(), revoked.end(), e) == revoked.end()) {
            revoked.push_back(e);
        }
    }
    MatchedElements.clear();
    CenterNode.reset();
    _isAllReadyToMatch = true;
    return revoked;
}

}  // namespace lb
