/*
 * Lists the board cells most worth hitting. GetTargetPoints tries the open goals in two ranks,
 * shuffled within each, and falls back on obstacles and then plain pieces when no goal yields a
 * cell. The scans sort cells into four shared tier lists, and the answer is a copy of the first
 * tier that is not empty, so a lower tier counts only when those above it found nothing.
 * GetTargetPoints2 ignores the goals and separates obstacles from all other cells. Game and page
 * are held weakly; once the page is gone, the answer is empty.
 */
#include "puzzle/play/matching/SingleEffectTarget.h"

#include <algorithm>
#include <map>
#include <set>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/page/BlindsCfg.h"

namespace lb {

namespace {

// Goals whose every element of one kind is a target alike.
const std::map<GoalType, ElementType> kKindGoals = {
    {GoalType::Book, ElementType::Book},
    {GoalType::Statue, ElementType::Statue},
    {GoalType::Toast, ElementType::Toaster},
    {GoalType::ColoredBox, ElementType::ColoredBox},
    {GoalType::Coins, ElementType::Coins},
    {GoalType::Kite, ElementType::Kite},
    {GoalType::Chick, ElementType::Chick},
    {GoalType::Lollipop, ElementType::Lollipop},
    {GoalType::Skirt, ElementType::Skirt},
    {GoalType::Flask, ElementType::Snowman},
    {GoalType::Clouds, ElementType::Clouds},
    {GoalType::Rabbit, ElementType::Rabbits},
    {GoalType::BrokenRoomLog, ElementType::BrokenRoomLog},
};

// Kinds that count as obstacles wherever CheckTargetIsBarrier is asked, so adding one here moves
// it between tiers in several goals at once. The candle is absent because its level matters too.
constexpr ElementType kBarriers[] = {
    ElementType::Book,     ElementType::RingBox_1,  ElementType::RingBox_2,  ElementType::Refrigerator,
    ElementType::Statue,   ElementType::ColoredBox, ElementType::Cookie,     ElementType::CatHouse,
    ElementType::Jar,      ElementType::Buttons,    ElementType::CarpetRoll, ElementType::Pinata,
    ElementType::Candy,    ElementType::Jigsaw,     ElementType::Hydrangea,  ElementType::Billiards,
    ElementType::Coins,    ElementType::Kite,       ElementType::JamJar,     ElementType::Poker,
    ElementType::CakeBox,  ElementType::CakeRoll,   ElementType::Cake,       ElementType::Chick,
    ElementType::Lollipop, ElementType::Skirt,      ElementType::Glass,      ElementType::Bullion,
    ElementType::Clouds,   ElementType::Rabbits,
};

// A missing cover answers false, so callers can pass a cell's cover without testing it.
bool HasRoom(TileCover* cover) {
    return cover && cover->GetMatchingCoverQueue().CheckMatchingValid();
}

// AddMatchingScarf sets the status to Matching, so a scarf a group has already hit is not aimed at
// again.
bool IsIdle(const ScarfDataPtr& scarf) {
    return scarf && scarf->MatchStatus == MatchStatus::None;
}

// The next cell of a fall from `tile`: through its portal when it has one, else one step along its gravity.
TilePos NextFallCell(const TileData& tile) {
    // The key test makes sure that this tile is the portal's entrance; a tile that merely refers
    // to the portal falls on along its gravity.
    if (const auto& portal = tile.TilePortalExit; portal && portal->EnterKey() == tile.Key()) {
        return portal->TilePosExit;
    }
    int row = tile.Row();
    int col = tile.Col();
    // Rewrites row and col in place. The result may lie off the board, so the caller has to test
    // the tile it finds there.
    TileConvert::TransformTilePos(tile.TileGravity, TileDirection::Down, row, col);
    return {row, col};
}

bool HasWall(const TilePage& page, const TileData& tile, TileDirection side) {
    // `side` is meant relative to the tile's gravity and is turned into a board direction before
    // the lookup.
    auto wall = page.GetTileWall(tile.Row(), tile.Col(), TileConvert::TransformDirection(tile.TileGravity, side));
    return wall && wall->IsBlocking();
}

}  // namespace

SingleEffectTarget::SingleEffectTarget(std::shared_ptr<GameData> gameData, std::shared_ptr<TilePage> tilePage,
                                       RefillsFromAbove refillsFromAbove)
    : _gameData(gameData), _tilePage(tilePage), _refillsFromAbove(std::move(refillsFromAbove)) {
    if (!gameData || !tilePage) {
        return;
    }
    for (const auto& item : gameData->Goal->GoalItems()) {
        // The range test relies on Normal_1 to Normal_6 standing together in the enum; a goal type
        // inserted between them would drop to the second rank too.
        bool second =
            (item.Type >= GoalType::Normal_1 && item.Type <= GoalType::Normal_6) || item.Type == GoalType::Candle;
        (second ? _checkGoals_2 : _checkGoals_1).push_back(item.Type);
    }
    // Jigsaws and blinds are ranked by what the page holds at construction, not by a goal item,
    // which is why GetTargetPoints skips the goal lookup for them.
    if (!tilePage->JigsawDatas().empty()) {
        _checkGoals_1.push_back(GoalType::Jigsaw);
    }
    if (!tilePage->BlindsDatas().empty()) {
        _checkGoals_2.push_back(GoalType::Blinds);
    }
}

bool SingleEffectTarget::IsPieceOrSpecial(const ElementData& element) {
    return element.IsNormal() || element.IsEffect();
}

// Leaves out the rainbow special, which would otherwise be picked like a plain piece.
bool SingleEffectTarget::IsPlainTarget(const ElementData& element) {
    return IsPieceOrSpecial(element) && !element.IsEffectRainbow();
}

bool SingleEffectTarget::CheckTargetIsBarrier(const ElementData& element) {
    if (element.ElementType() == ElementType::Candle && element.ElementLevel() == ElementLevel::Lv1) {
        return true;
    }
    return std::find(std::begin(kBarriers), std::end(kBarriers), element.ElementType()) != std::end(kBarriers);
}

// An expired page forbids every cell, so a scan finds nothing rather than reading a page that is
// gone.
bool SingleEffectTarget::CheckTileForbid(int row, int col) const {
    auto page = _tilePage.lock();
    return !page || page->IsTileEmpty(row, col) || page->IsCoveredBlinds(row, col) || page->IsCoveredJigsaw(row, col) ||
           page->IsTileProtected(row, col);
}

// Passes true for the strict status test, so pieces still in motion are left out, as after a swap.
bool SingleEffectTarget::IsUsable(const ElementData& element) {
    return !element.IsEmpty() && element.IsStatusMatchable(true) && !element.IsCovered();
}

bool SingleEffectTarget::IsFreeToHit(const ElementData& element) {
    return IsUsable(element) && !element.IsPermanent();
}

// A piece on a single cell gives its own position, a larger one the cell being scanned. A 2x2
// element met on four cells therefore adds four points, one for each cell, and weighs more in a
// random pick from the list.
void SingleEffectTarget::AddTargetPoint(std::vector<TilePos>& list, int row, int col, const ElementData& element) {
    list.push_back(element.IsSingleTile() ? element.TilePos() : TilePos(row, col));
}

// From track cell A with B next and a cloud after it, the walk passes B and lists the cloud.
// Starting from another cell of the same track lists that cloud again. An element that is not an
// ElementRainbows adds nothing.
void SingleEffectTarget::CheckCloudsBarrier(std::vector<TilePos>& list, const ElementData& element) {
    auto page = _tilePage.lock();
    const auto* track = dynamic_cast<const ElementRainbows*>(&element);
    if (!page || !track) {
        return;
    }
    // Along the track both ways to the first cell that is not track; a cloud there is the target.
    for (bool back : {true, false}) {
        // Begun anew for each direction. On a closed loop the first repeated key ends the walk,
        // which would otherwise go round forever.
        std::set<int> seen{element.Key()};
        const ElementRainbows* at = track;
        while (at) {
            const std::optional<TilePos>& step = back ? at->LastPos : at->NextPos;
            if (!step || !seen.insert(step->Key()).second) {
                break;
            }
            ElementDataPtr next = page->GetElementAt(step->Row, step->Col);
            if (!next) {
                break;
            }
            if (next->ElementType() == ElementType::Rainbows) {
                at = dynamic_cast<const ElementRainbows*>(next.get());
                continue;
            }
            if (next->ElementType() == ElementType::Clouds) {
                list.push_back(next->TilePos());
            }
            break;
        }
    }
}

void SingleEffectTarget::ClearTiers() {
    _targetPoints_1.clear();
    _targetPoints_2.clear();
    _targetPoints_3.clear();
    _targetPoints_4.clear();
}

// Compares keys over all four tiers, so a cell placed in one tier is not added to another for a
// second milkshake.
bool SingleEffectTarget::IsListed(const TilePos& pos) const {
    for (const auto* tier : {&_targetPoints_1, &_targetPoints_2, &_targetPoints_3, &_targetPoints_4}) {
        if (std::any_of(tier->begin(), tier->end(), [&](const TilePos& p) { return p.Key() == pos.Key(); })) {
            return true;
        }
    }
    return false;
}

// Answers a reference to a member that the next scan changes; the public methods return by value
// and so hand out a copy. When all tiers are empty, the fourth serves as the empty answer.
const std::vector<TilePos>& SingleEffectTarget::Best() const {
    for (const auto* tier : {&_targetPoints_1, &_targetPoints_2, &_targetPoints_3}) {
        if (!tier->empty()) {
            return *tier;
        }
    }
    return _targetPoints_4;
}

std::vector<TilePos> SingleEffectTarget::GetTargetPoints() {
    ClearTiers();
    auto page = _tilePage.lock();
    auto game = _gameData.lock();
    if (!page || !game) {
        return {};
    }
    for (auto* rank : {&_checkGoals_1, &_checkGoals_2}) {
        // Shuffles the member list itself, so goals of equal rank take turns at being tried first.
        // The second rank is reached once no goal of the first has a cell to offer.
        page->Random().Shuffle(*rank);
        for (GoalType type : *rank) {
            // Blinds and jigsaws have no goal item to look up here; without this exception they
            // could be skipped as missing goals.
            if (type != GoalType::Blinds && type != GoalType::Jigsaw) {
                const GoalItem* item = game->Goal->GetGoalItem(type);
                if (!item || item->IsCompleted()) {
                    continue;
                }
            }
            auto points = GetTargetPointsForGoalType(type);
            if (!points.empty()) {
                return points;
            }
        }
    }
    ClearTiers();
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            if (CheckTileForbid(row, col)) {
                continue;
            }
            if (TileCover* hay = page->GetTopCover(row, col)) {
                if (HasRoom(hay)) {
                    _targetPoints_1.push_back(hay->TilePos);
                }
                // Leaves the cell even when the cover has no room, so the element beneath is not
                // offered in its place. The scarf below is treated the same way.
                continue;
            }
            if (auto scarf = page->GetScarfData(row, col)) {
                if (IsIdle(scarf)) {
                    _targetPoints_1.emplace_back(row, col);
                }
                continue;
            }
            ElementDataPtr element = page->GetElementAt(row, col);
            if (!element || !IsUsable(*element)) {
                continue;
            }
            // The order of the tests matters: a locked barrier is listed once, as a barrier. With
            // one juicer and thirty plain pieces on the board the answer is the juicer alone,
            // since tier 1 hides the rest. A rainbow special gets in only when it is locked.
            if (CheckTargetIsBarrier(*element)) {
                AddTargetPoint(_targetPoints_2, row, col, *element);
            } else if (element->ElementType() == ElementType::Juicer) {
                _targetPoints_1.push_back(element->TilePos());
            } else if (element->IsLocked()) {
                AddTargetPoint(_targetPoints_2, row, col, *element);
            } else if (IsPlainTarget(*element)) {
                _targetPoints_3.push_back(element->TilePos());
            }
        }
    }
    return Best();
}

std::vector<TilePos> SingleEffectTarget::GetTargetPointsForGoalType(GoalType goalType) {
    ClearTiers();
    auto page = _tilePage.lock();
    if (!page) {
        return {};
    }
    // Handled apart because its targets follow from the fall paths of the milkshakes, not from a
    // test of each cell on its own.
    if (goalType == GoalType::Milkshake) {
        MilkshakeTargets(*page);
        return Best();
    }
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            // The cover goals test their cells themselves.
            switch (goalType) {
                case GoalType::Carpet:
                    CarpetTargets(*page, row, col);
                    // Inside the switch this continues the column loop, so the four cover goals
                    // pass by the CheckTileForbid test below.
                    continue;
                case GoalType::Envelope:
                    EnvelopeTargets(*page, row, col);
                    continue;
                case GoalType::Jam:
                    JamTargets(*page, row, col);
                    continue;
                case GoalType::Petal:
                    PetalTargets(*page, row, col);
                    continue;
                default:
                    break;
            }
            if (CheckTileForbid(row, col)) {
                continue;
            }
            if (goalType == GoalType::Scarf) {
                if (IsIdle(page->GetScarfData(row, col))) {
                    _targetPoints_1.emplace_back(row, col);
                }
                continue;
            }
            ElementDataPtr element = page->GetElementAt(row, col);
            // Empty, moving and covered elements are dropped here, so ElementTargets can sort by
            // kind, lock and level alone.
            if (element && IsUsable(*element)) {
                ElementTargets(goalType, row, col, *element);
            }
        }
    }
    return Best();
}

void SingleEffectTarget::ElementTargets(GoalType goalType, int row, int col, const ElementData& element) {
    const ElementType type = element.ElementType();
    const ElementLevel level = element.ElementLevel();
    const bool locked = element.IsLocked();
    // `at` is the element's own position and `cell` the one being scanned. They differ for an
    // element on several cells, and the branches that push `cell` offer each of its cells.
    const TilePos at = element.TilePos();
    const TilePos cell(row, col);
    // A colour goal ends in this block even when nothing fits. Locked pieces of the colour come
    // first, free ones second, and a crystal ball of that colour is the last resort.
    if (ElementColor goalColor = Goal::GetNormalGoalColor(goalType); goalColor != ElementColor::None) {
        if (element.IsNormal() && Goal::GetGoalType(&element) == goalType) {
            (locked ? _targetPoints_1 : _targetPoints_2).push_back(at);
        } else if (type == ElementType::CrystalBall && element.ElementColor() == goalColor) {
            _targetPoints_3.push_back(at);
        }
        return;
    }
    // Goals in the table have a single tier; adding a pair there is enough for a goal whose
    // targets need no ranking.
    if (auto kind = kKindGoals.find(goalType); kind != kKindGoals.end()) {
        if (type == kind->second) {
            AddTargetPoint(_targetPoints_1, row, col, element);
        }
        return;
    }
    switch (goalType) {
        case GoalType::Ring:
            // Tier 2 can hold only RingBox_1, because a RingBox_2 has to be above Lv1 to get past
            // this test. A locked box of either kind goes first.
            if (type == ElementType::RingBox_1 || (type == ElementType::RingBox_2 && level > ElementLevel::Lv1)) {
                (locked                       ? _targetPoints_1
                 : level == ElementLevel::Lv1 ? _targetPoints_2
                                              : _targetPoints_3)
                    .push_back(at);
            }
            break;
        case GoalType::Soda:
            // The cast is the kind test; a refrigerator whose IsClearDoor is set comes before the
            // others.
            if (const auto* fridge = dynamic_cast<const ElementRefrigerator*>(&element)) {
                (fridge->IsClearDoor ? _targetPoints_1 : _targetPoints_2).push_back(cell);
            }
            break;
        case GoalType::Cat:
            if (type == ElementType::CatHouse && element.HideType() == HideType::Hided) {
                _targetPoints_1.push_back(at);
            }
            break;
        case GoalType::Cookie:
            if (type == ElementType::Cookie) {
                (locked ? _targetPoints_1 : _targetPoints_2).push_back(at);
            }
            break;
        case GoalType::Jar:
            if (type == ElementType::Jar) {
                // A jar with a colour value from 1 to 6 ranks above one with any other value, and
                // a locked jar above both.
                const int colour = static_cast<int>(element.ElementColor());
                (locked                       ? _targetPoints_1
                 : colour >= 1 && colour <= 6 ? _targetPoints_2
                                              : _targetPoints_3)
                    .push_back(at);
            }
            break;
        case GoalType::Buttons:
            if (type == ElementType::Buttons) {
                (level == ElementLevel::Lv1   ? _targetPoints_1
                 : level == ElementLevel::Lv2 ? _targetPoints_2
                 : level == ElementLevel::Lv3 ? _targetPoints_3
                                              : _targetPoints_4)
                    .push_back(at);
            }
            break;
        case GoalType::Candy:
            if (type == ElementType::Candy || type == ElementType::Pinata) {
                (locked                       ? _targetPoints_2
                 : type == ElementType::Candy ? _targetPoints_1
                                              : _targetPoints_3)
                    .push_back(at);
            }
            break;
        case GoalType::Candle:
            if (type == ElementType::Candle && level == ElementLevel::Lv1) {
                _targetPoints_1.push_back(at);
            }
            break;
        case GoalType::Billiards:
            if (const auto* billiards = dynamic_cast<const ElementBilliards*>(&element)) {
                (locked ? _targetPoints_1 : billiards->Count == 1 ? _targetPoints_2 : _targetPoints_3).push_back(at);
            }
            break;
        case GoalType::Cake:
            // The cake itself comes first, then the roll, then the box, so boxes are offered only
            // when neither of the others is found.
            if (type == ElementType::Cake) {
                _targetPoints_1.push_back(at);
            } else if (type == ElementType::CakeRoll) {
                _targetPoints_2.push_back(cell);
            } else if (type == ElementType::CakeBox) {
                _targetPoints_3.push_back(cell);
            }
            break;
        case GoalType::Bullion:
            if (type == ElementType::Bullion && level == ElementLevel::Lv1) {
                _targetPoints_1.push_back(at);
            } else if (type == ElementType::Bullion && level == ElementLevel::Lv2) {
                _targetPoints_2.push_back(cell);
            } else if (const auto* safe = dynamic_cast<const ElementSafe*>(&element); safe && !safe->Finished) {
                _targetPoints_3.push_back(cell);
            }
            break;
        case GoalType::Jigsaw:
            if (type == ElementType::Jigsaw) {
                // The lock is tested before the level, so a locked piece of any level reaches tier
                // 1, while a free one above Lv2 is not listed.
                if (locked) {
                    _targetPoints_1.push_back(at);
                } else if (level == ElementLevel::Lv1) {
                    _targetPoints_2.push_back(at);
                } else if (level == ElementLevel::Lv2) {
                    _targetPoints_3.push_back(at);
                }
            }
            break;
        case GoalType::Blinds:
            CheckTargetPointsForBlinds(element);
            break;
        default:
            break;
    }
}

void SingleEffectTarget::CheckTargetPointsForBlinds(const ElementData& element) {
    auto page = _tilePage.lock();
    if (!page) {
        return;
    }
    const auto types = page->GetBlindsCollectTypes();
    const BlindsElementType kind = BlindsCfg::GetBlindsElementType(&element);
    // The kind must be among those the page's blinds collect, and a blind that takes it must be
    // found as well. `types` is tested first because it may hold nothing.
    if (types && std::find(types->begin(), types->end(), kind) != types->end() && page->GetCollectBlinds(kind)) {
        _targetPoints_1.push_back(element.TilePos());
    }
}

// Works in two modes. With IsSpreadCarpet set it looks for cells still without carpet, best of all
// those whose element can carry it there; otherwise it looks for carpet rolls and for obstacles
// standing on carpet.
void SingleEffectTarget::CarpetTargets(TilePage& page, int row, int col) {
    TileData* tile = page.GetTileAt(row, col);
    if (!tile || page.IsTileEmpty(row, col) || page.IsTileProtected(row, col)) {
        return;
    }
    ElementDataPtr element = page.GetElementAt(row, col);
    ScarfDataPtr scarf = page.GetScarfData(row, col);
    TileCover* hay = page.GetTopCover(row, col);
    const bool roll = element && element->ElementType() == ElementType::CarpetRoll && IsUsable(*element);
    if (IsSpreadCarpet) {
        if (roll) {
            _targetPoints_2.push_back(tile->TilePos);
        }
        // In this mode a cell that has carpet, or cannot take it, is of no use; a roll on it has
        // been listed already.
        if (tile->IsCoveredCarpet || !tile->CanCoverCarpet) {
            return;
        }
        const bool carries = element && element->CanSpreadCarpet();
        if (scarf) {
            if (IsIdle(scarf) && carries) {
                // Under an idle scarf, or a top cover with room, a carrying element drops to the
                // last tier, while the same element in the open is in the first.
                _targetPoints_4.emplace_back(row, col);
            }
        } else if (hay) {
            if (HasRoom(hay) && carries) {
                _targetPoints_4.push_back(tile->TilePos);
            }
        } else if (element && IsFreeToHit(*element) && element->ElementType() != ElementType::Milkshake &&
                   !element->IsEffectRainbow()) {
            if (carries) {
                _targetPoints_1.push_back(tile->TilePos);
            } else if (element->ElementType() == ElementType::Rainbows) {
                // The track cannot carry the carpet, so the clouds at its ends are offered in its
                // place.
                CheckCloudsBarrier(_targetPoints_3, *element);
            }
        }
        return;
    }
    if (roll) {
        _targetPoints_1.push_back(tile->TilePos);
    }
    // From here on the cell has carpet. A plain, unlocked piece on it adds nothing, as the last
    // test asks for a barrier or a lock.
    if (!tile->IsCoveredCarpet) {
        return;
    }
    if (scarf) {
        if (IsIdle(scarf)) {
            _targetPoints_2.emplace_back(row, col);
        }
    } else if (hay) {
        if (HasRoom(hay)) {
            _targetPoints_2.push_back(tile->TilePos);
        }
    } else if (element && IsFreeToHit(*element) && (CheckTargetIsBarrier(*element) || element->IsLocked())) {
        AddTargetPoint(_targetPoints_2, row, col, *element);
    }
}

void SingleEffectTarget::EnvelopeTargets(TilePage& page, int row, int col) {
    TileData* tile = page.GetTileAt(row, col);
    // The grass must hide a stash and its cover must still have room; otherwise the cell is
    // dropped, whatever stands on it.
    if (!tile || page.IsTileEmpty(row, col) || page.IsTileProtected(row, col) || !tile->IsCoveredGrassplot ||
        !tile->IsHidingStash || !HasRoom(tile->TileCover.get())) {
        return;
    }
    if (ScarfDataPtr scarf = page.GetScarfData(row, col)) {
        if (IsIdle(scarf)) {
            // Cells with a scarf or a top cover over the grass come last, behind barriers and
            // locked pieces in tier 1 and plain ones in tier 2.
            _targetPoints_3.emplace_back(row, col);
        }
        return;
    }
    if (TileCover* hay = page.GetTopCover(row, col)) {
        if (HasRoom(hay)) {
            _targetPoints_3.push_back(tile->TilePos);
        }
        return;
    }
    ElementDataPtr element = page.GetElementAt(row, col);
    if (!element || !IsFreeToHit(*element)) {
        return;
    }
    if (CheckTargetIsBarrier(*element) || element->IsLocked()) {
        // Gives the tile's position, not the element's, because the stash belongs to this cell: of
        // a large barrier, only the cells above a stash are listed.
        _targetPoints_1.push_back(tile->TilePos);
    } else if (IsPlainTarget(*element)) {
        _targetPoints_2.push_back(tile->TilePos);
    }
}

void SingleEffectTarget::JamTargets(TilePage& page, int row, int col) {
    TileData* tile = page.GetTileAt(row, col);
    ElementDataPtr element = page.GetElementAt(row, col);
    // The null tests must stay in front, as the later ones read the element. Cells with a scarf or
    // a top cover are left out altogether.
    if (!tile || !element || page.IsTileEmpty(row, col) || page.IsTileProtected(row, col) ||
        page.GetScarfData(row, col) || page.GetTopCover(row, col) || !IsFreeToHit(*element)) {
        return;
    }
    const bool jar = element->ElementType() == ElementType::JamJar;
    const bool jam = tile->IsCoverJam();
    if (!jar && !jam) {
        return;
    }
    // Both a locked jar and a locked piece on jam land here. A free jar takes tier 2 on a cell
    // without jam; on jam it counts as a barrier, being listed in kBarriers, and takes tier 3.
    if (element->IsLocked()) {
        _targetPoints_1.push_back(element->TilePos());
    } else if (jar && !jam) {
        _targetPoints_2.push_back(element->TilePos());
    } else if (CheckTargetIsBarrier(*element)) {
        AddTargetPoint(_targetPoints_3, row, col, *element);
    } else if (IsPlainTarget(*element)) {
        _targetPoints_4.push_back(tile->TilePos);
    }
}

void SingleEffectTarget::PetalTargets(TilePage& page, int row, int col) {
    TileData* tile = page.GetTileAt(row, col);
    if (!tile || page.IsTileEmpty(row, col)) {
        return;
    }
    TileCover* cover = tile->TileCover.get();
    // A cover still being created does not count as a petal yet.
    const bool petal = tile->IsCoveredPetal && cover && !cover->Creating && HasRoom(cover);
    if (petal) {
        if (ScarfDataPtr scarf = page.GetScarfData(row, col)) {
            if (IsIdle(scarf)) {
                _targetPoints_2.emplace_back(row, col);
            }
            return;
        }
        // A top cover without room does not end the test, unlike a scarf that is not idle; the
        // element below is still looked at.
        if (TileCover* hay = page.GetTopCover(row, col); hay && HasRoom(hay)) {
            _targetPoints_2.push_back(tile->TilePos);
            return;
        }
    }
    ElementDataPtr element = page.GetElementAt(row, col);
    if (!element || !IsFreeToHit(*element)) {
        return;
    }
    // Tested before the barrier branch, which would also take it, and without asking for a petal:
    // a hydrangea is worth a hit on any cell.
    if (element->ElementType() == ElementType::Hydrangea) {
        _targetPoints_1.emplace_back(row, col);
    } else if (petal && (CheckTargetIsBarrier(*element) || element->IsLocked())) {
        AddTargetPoint(_targetPoints_2, row, col, *element);
    } else if (petal && IsPlainTarget(*element)) {
        _targetPoints_3.push_back(element->TilePos());
    }
}

// Locked milkshakes go straight to tier 1. For each free one the fall path is followed, and what
// stands on it is sorted into the lower tiers by CheckTargetPointsForMilkshake.
void SingleEffectTarget::MilkshakeTargets(TilePage& page) {
    std::vector<ElementDataPtr> free;
    for (int row = page.CurrentRowBegin(); row <= page.CurrentRowEnd(); ++row) {
        for (int col = page.CurrentColBegin(); col <= page.CurrentColEnd(); ++col) {
            ElementDataPtr element = page.GetElementAt(row, col);
            if (!element || element->ElementType() != ElementType::Milkshake || !IsUsable(*element)) {
                continue;
            }
            if (element->IsLocked()) {
                _targetPoints_1.push_back(element->TilePos());
            } else {
                free.push_back(element);
            }
        }
    }
    // Juicers are offered when no free milkshake is on the board; locked milkshakes do not prevent
    // it, but their tier 1 goes ahead.
    if (free.empty()) {
        for (int row = page.CurrentRowBegin(); row <= page.CurrentRowEnd(); ++row) {
            for (int col = page.CurrentColBegin(); col <= page.CurrentColEnd(); ++col) {
                ElementDataPtr element = page.GetElementAt(row, col);
                if (element && element->ElementType() == ElementType::Juicer && IsUsable(*element)) {
                    _targetPoints_2.push_back(element->TilePos());
                }
            }
        }
    }
    auto blocked = [&](const TilePos& p) {
        return page.IsCoveredBlinds(p.Row, p.Col) || page.IsCoveredJigsaw(p.Row, p.Col);
    };
    for (const ElementDataPtr& milkshake : free) {
        const TileData* own = page.GetTileAt(milkshake->Row(), milkshake->Col());
        if (!own || own->IsEmpty()) {
            continue;
        }
        // Down its fall path: what stands in the way of it reaching the exit.
        TilePos cell = NextFallCell(*own);
        // Starts with the milkshake's own cell, so a path that portals lead back to it, or round
        // in a circle, comes to an end.
        std::set<int> seen{own->Key()};
        bool first = true;
        bool stoppedAtFirst = false;
        while (seen.insert(cell.Key()).second) {
            const TileData* tile = page.GetTileAt(cell.Row, cell.Col);
            ElementDataPtr there = page.GetElementAt(cell.Row, cell.Col);
            // A missing tile must be caught before its type is read. The cell that stops the fall
            // is not offered as a target, since a permanent element or a level 2 candle ends the
            // path.
            const bool stop = blocked(cell) || !tile || tile->TileType == TileType::None ||
                              tile->TileType == TileType::Enter || HasWall(page, *tile, TileDirection::Up) ||
                              (there && (there->IsPermanent() || (there->ElementType() == ElementType::Candle &&
                                                                  there->ElementLevel() == ElementLevel::Lv2)));
            if (stop) {
                // True only when the very first cell blocks; a path that ends further down leaves
                // the diagonal search out.
                stoppedAtFirst = first;
                break;
            }
            CheckTargetPointsForMilkshake(cell.Row, cell.Col);
            first = false;
            // Tested after the cell has been listed, so the exit, or the last cell above a wall,
            // still counts as part of the path.
            if (tile->TileType == TileType::Exit || HasWall(page, *tile, TileDirection::Down)) {
                break;
            }
            cell = NextFallCell(*tile);
        }
        if (!stoppedAtFirst) {
            continue;
        }
        // Stuck right below: it may still slide down past the blocker diagonally.
        for (const auto& [down, from] : {std::pair{TileDirection::DownLeft, TileDirection::UpRight},
                                         std::pair{TileDirection::DownRight, TileDirection::UpLeft}}) {
            int row = milkshake->Row();
            int col = milkshake->Col();
            TileConvert::TransformTilePos(own->TileGravity, down, row, col);
            const TileData* diagonal = page.GetTileAt(row, col);
            if (!diagonal || blocked({row, col}) ||
                (diagonal->TileType != TileType::Exit && diagonal->TileType != TileType::Normal) ||
                (down == TileDirection::DownRight && diagonal->TilePortalEnter)) {
                continue;
            }
            // For the DownLeft pair the milkshake enters the diagonal cell from its UpRight side.
            // `arrival` is that side as a board direction under the milkshake's gravity, and
            // `leave` is the opposite, the way out of its own cell.
            const TileDirection arrival = TileConvert::TransformDirection(own->TileGravity, from);
            const TileDirection leave = TileConvert::ReverseDirection(arrival);
            // Both cells must allow the move and the step between them must be open. The callback
            // comes last and may be unset; a cell it reports as refilled from above is not counted
            // on for the slide.
            if (!diagonal->IsGravityMoveFrom(arrival) || !own->IsGravityMoveTo(leave) ||
                !page.CheckExchangeable(milkshake->Row(), milkshake->Col(), leave) ||
                (_refillsFromAbove && _refillsFromAbove(*diagonal))) {
                continue;
            }
            CheckTargetPointsForMilkshake(row, col);
        }
    }
}

void SingleEffectTarget::CheckTargetPointsForMilkshake(int row, int col) {
    auto page = _tilePage.lock();
    // Two milkshakes in one column share the lower part of their path; the listing test keeps the
    // shared cells from being added twice.
    if (!page || IsListed({row, col}) || CheckTileForbid(row, col)) {
        return;
    }
    if (ScarfDataPtr scarf = page->GetScarfData(row, col)) {
        if (IsIdle(scarf)) {
            _targetPoints_2.emplace_back(row, col);
        }
        return;
    }
    // Uncovering the cell is a last resort here, in tier 4 beside the rainbow special. Tier 2
    // takes what blocks the path: idle scarfs, barriers, locked pieces and clouds on a track.
    // Plain pieces are in between.
    if (TileCover* hay = page->GetTopCover(row, col); hay && HasRoom(hay)) {
        _targetPoints_4.emplace_back(row, col);
        return;
    }
    ElementDataPtr element = page->GetElementAt(row, col);
    // Asks for a status that can match now, so an element already being cleared is not aimed at a
    // second time.
    if (!element || element->IsEmpty() || !element->IsStatusMatchable(true)) {
        return;
    }
    if (CheckTargetIsBarrier(*element)) {
        AddTargetPoint(_targetPoints_2, row, col, *element);
    } else if (element->ElementType() == ElementType::Rainbows) {
        CheckCloudsBarrier(_targetPoints_2, *element);
    } else if (IsPieceOrSpecial(*element)) {
        (element->IsLocked()          ? _targetPoints_2
         : element->IsEffectRainbow() ? _targetPoints_4
                                      : _targetPoints_3)
            .push_back(element->TilePos());
    }
}

// A looser scan that asks neither about goals nor about status: a scarf already being hit and a
// cover without room still count as obstacles here.
std::vector<TilePos> SingleEffectTarget::GetTargetPoints2() {
    auto page = _tilePage.lock();
    if (!page) {
        return {};
    }
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            if (CheckTileForbid(row, col)) {
                continue;
            }
            if (TileCover* hay = page->GetTopCover(row, col)) {
                _targetPoints_1.push_back(hay->TilePos);
                continue;
            }
            if (page->GetScarfData(row, col)) {
                _targetPoints_1.emplace_back(row, col);
                continue;
            }
            ElementDataPtr element = page->GetElementAt(row, col);
            if (element && !element->IsEmpty() && CheckTargetIsBarrier(*element)) {
                AddTargetPoint(_targetPoints_1, row, col, *element);
            } else if (element && element->ElementType() == ElementType::Rainbows) {
                // A track cell offers the clouds at its ends and is not a target itself, not even
                // in tier 2 when no cloud is found.
                CheckCloudsBarrier(_targetPoints_1, *element);
            } else if (element && !element->IsEmpty() && element->IsLocked()) {
                _targetPoints_1.push_back(element->TilePos());
            } else {
                // Takes any remaining cell, also one without an element, so some target is found
                // as long as one cell is neither forbidden nor track.
                _targetPoints_2.emplace_back(row, col);
            }
        }
    }
    return Best();
}

}  // namespace lb
