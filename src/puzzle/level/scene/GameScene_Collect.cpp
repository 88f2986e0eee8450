// What the board earns beyond goals, on its way to the HUD: bonus coins flying from their cell to the coin
// counter of the left panel, and the level's collect-event items.

#include <algorithm>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/config/GameCfg.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "events/collect/CollectEventData.h"
#include "events/collect/CollectionEventNode.h"
#include "framework/animation/AnimationPools.h"
#include "framework/sound/SoundManager.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelBoard.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/BoardView.h"

namespace lb {
namespace {

// Shows earnings on the HUD in two ways: event items are counted at once and get a pooled counter
// at their cell after a delay, while bonus coins fly to the left panel, whose counter rises when
// they land. Nodes on show are held in _collectionEventNodes and _bonusCoinsAnimations. Being in
// the list is what lets a node be ended, whether by its timer, its landing or a skip that empties
// the list, so it goes back to the pool once.
constexpr float kBonusCoinFlightSeconds = 1.2f;
constexpr float kBonusCoinLanding = 0.85f;  // of its size on a board of scale 1
constexpr const char* kBonusCoinClip = "Collect";
constexpr const char* kCounterIcon = "LeftPanel/GoalBg/BonusCoins/Icon";

// A missing board or view gives null, which makes FlyBonusCoins count the coins without a flight.
BoardView* ViewOf(TilePageLayer* board) {
    return board ? board->GetObject().Get<BoardView>() : nullptr;
}

}  // namespace

// Sets up the attempt's event tally from the level data; a level without a configuration counts as
// difficulty 0.
void GameScene::BuildCollectionData() {
    const int difficulty = _gameData->Level ? static_cast<int>(_gameData->Level->LevelDifficulty) : 0;
    _collectionData = events::CollectionData(
        static_cast<events::CollectEventType>(_gameData->CollectionType), _gameData->CollectionDouble,
        events::CollectionData::GetMultiple(static_cast<int>(_gameData->LevelType()), difficulty));
}

// The counter shows what Report really added, which decides whether there is one at all: a result
// of 0 or less schedules nothing.
void GameScene::OnRunCollectionAction(int type, glm::vec2 world, int count, float delay) {
    // The items count at once; their counter rises from the cell once the step that earned them shows.
    const int added = _collectionData.Report(static_cast<events::CollectEventType>(type), count);
    if (added <= 0) {
        return;
    }
    const auto animation = static_cast<events::CollectEventType>(type) == events::CollectEventType::Bowknot
                               ? AnimationType::CollectionBowknot
                               : AnimationType::CollectionAirplane;
    GetWorld().Timers().After(this, delay, [this, animation, world, added] {
        // Asked when the delay is over, not when it starts: a skip may have brought the level to
        // Success by then, and no counter should appear over the result.
        if (_gameData->Status != GameStatus::Success) {
            ShowCollectionCounter(animation, world, added);
        }
    });
}

void GameScene::ShowCollectionCounter(AnimationType type, glm::vec2 world, int count) {
    Object* ui = GetObject().Find("GameUI");
    AnimationNode* node = ui && AnimationPools::Instance() ? AnimationPools::Instance()->Spawn(type) : nullptr;
    CollectionEventNode* counter = node ? node->GetObject().Get<CollectionEventNode>() : nullptr;
    if (!counter) {
        // A spawned node that lacks the counter component is handed back, or it would be lost to
        // the pool.
        if (node) {
            AnimationPools::Instance()->Recycle(node);
        }
        return;
    }
    Object& object = node->GetObject();
    object.SetParent(ui, false);
    // The position is converted into the space of ui, so it is right only once the node is a child
    // of ui.
    object.SetLocalPosition2D(ui->WorldToLocal(world));
    object.SetActive(true);
    counter->CollectAction(count, _tilePageLayerScale);
    Handle<AnimationNode> shown = node;
    _collectionEventNodes.push_back(shown);
    GetWorld().Timers().After(
        this, kCollectionCounterSeconds, [this, shown] { EndCollectionCounter(shown); }, Clock::Real);
}

// The handle is taken by value because EndCollectionCounters passes the front of the very list
// that is erased from here. A timer that fires after a skip no longer finds its handle and does
// nothing.
void GameScene::EndCollectionCounter(Handle<AnimationNode> node) {
    auto found = std::find(_collectionEventNodes.begin(), _collectionEventNodes.end(), node);
    if (found == _collectionEventNodes.end()) {
        return;
    }
    // Erased before the node is checked, so the handle of a node that is gone leaves the list too
    // and the loop in EndCollectionCounters comes to an end.
    _collectionEventNodes.erase(found);
    AnimationNode* shown = node.Get();
    if (!shown) {
        return;
    }
    if (auto* counter = shown->GetObject().Get<CollectionEventNode>()) {
        counter->OnRecycle();
    }
    if (AnimationPools::Instance()) {
        AnimationPools::Instance()->Recycle(shown);
    }
}

void GameScene::EndCollectionCounters() {
    while (!_collectionEventNodes.empty()) {
        EndCollectionCounter(_collectionEventNodes.front());
    }
}

// Credits the moves a skip leaves unplayed. Moves already turned into specials are not in it, as
// each step of BonusRemainMoves consumes its move when it runs. Moves is not changed here, so a
// second call would count them again.
void GameScene::CountSkippedMovesForCollection() {
    if (_gameData->Moves <= 0) {
        return;
    }
    const int perMove =
        _collectionData.CollectionType == events::CollectEventType::Bowknot ? LevelBoard::kBonusBowknots : 1;
    if (_collectionData.CollectionType != events::CollectEventType::None) {
        // With 5 moves left, a Multiple of 2 and an event other than Bowknot this adds 5 * 1 * 2 =
        // 10; for Bowknot the 1 becomes kBonusBowknots.
        _collectionData.AddCollectionCount(_collectionData.CollectionType,
                                           _gameData->Moves * perMove * _collectionData.Multiple);
    }
}

// A win calls this twice: with true when it is recorded, before the bonus phase, and with false
// from GameSuccess, after it. So false does not mean a loss; it passes on the tally as the bonus
// phase left it.
void GameScene::TellCollectEvent(bool levelCompleted) {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    events::CollectEventData* record = user ? user->CollectEventData() : nullptr;
    if (!record) {
        return;
    }
    if (levelCompleted) {
        _collectionData.LevelCompleted(*record);
    } else {
        _collectionData.UpdateOnGameSuccess(*record);
    }
}

void GameScene::OnDidExplodeBonusEffect(EffectType effect, int row, int col) {
    if (!IsMainOrOneshot(_gameData.get()) || !DataConfig::Instance()) {
        return;
    }
    const int coins = DataConfig::Instance()->GetGameCfg().GetEffectBonusCoins(static_cast<int>(effect));
    if (coins <= 0) {
        return;
    }
    // Paid before the flight, which is only for show: a skip that cuts the flight short takes no
    // coins from the player.
    PayBonusCoins(coins);
    FlyBonusCoins(coins, row, col);
}

// Shows the coins without paying them; unlike OnDidExplodeBonusEffect it does not call
// PayBonusCoins.
void GameScene::OnCollectBonusCoins(int coins, int row, int col) {
    FlyBonusCoins(coins, row, col);
}

// Needs the board's animation layer, the counter icon and a pooled node; if one is missing, the
// panel's number is raised directly.
void GameScene::FlyBonusCoins(int coins, int row, int col) {
    GameLeftUI* left = _gameLeftUI.Get();
    TilePageLayer* board = _tilePageLayer.Get();
    BoardView* view = ViewOf(board);
    AnimationLayer* layer = view ? view->Animations() : nullptr;
    Object* counter = left ? left->GetObject().Find(kCounterIcon) : nullptr;
    AnimationNode* node = layer && counter && AnimationPools::Instance()
                              ? AnimationPools::Instance()->Spawn(AnimationType::BonusCoins)
                              : nullptr;
    if (!node) {
        // Nothing to fly: the counter shows the coins at once.
        if (left) {
            left->AddBonusCoins(coins);
        }
        return;
    }
    // On the cell in the board's layer, then with the goal items, which fly over the HUD.
    layer->AddNodeInLayer(node, AnimationOrder::CollectGoal, row, col);
    node->GetObject().SetParent(&view->FlightLayerObject(), true);
    node->PlaySpineAnimation(kBonusCoinClip, "", false, false);
    Object& coin = node->GetObject();
    Object* container = coin.Parent();
    // Start and end are both in the container's local space, so they are read after the node has
    // moved to the flight layer; before that, the start would be relative to another parent.
    const glm::vec2 start = coin.LocalPosition2D();
    const glm::vec2 end = container->WorldToLocal(glm::vec2(counter->WorldPosition()));
    // It lands a little smaller than it stands on a board of scale 1, at the panels' scale.
    const float landScale = view->LandingScale(*container, kBonusCoinLanding);
    constexpr float kTile = BoardGeometry::kTileSize;
    TweenBuilder path =
        PathTo(&coin, {PathSegment{end, start + glm::vec2(3.0f * kTile, kTile), start + glm::vec2(0.0f, 3.0f * kTile)}},
               kBonusCoinFlightSeconds);
    if (AnimationCurvePools* curves = AnimationCurvePools::Instance(); curves && curves->CollectGoalCurve) {
        path.Ease(curves->CollectGoalCurve);
    } else {
        path.Ease(Ease::InOutSine);
    }
    // The count and the list grow together here and shrink together in EndBonusCoinFlight;
    // changing one alone would leave them at odds.
    ++_flyingBonusCoins;
    Handle<AnimationNode> flying = node;
    _bonusCoinsAnimations.push_back(flying);
    // The flight ends with the coin: a skip that takes it back ends the flight too.
    Sequence(&coin)
        .Append(path)
        .Join(ScaleTo(&coin, landScale, kBonusCoinFlightSeconds).Ease(Ease::Linear))
        .Then([self = Handle<GameScene>(this), flying, coins] {
            // The scene is held through a handle because it may be gone when the coin lands.
            GameScene* scene = self.Get();
            if (!scene) {
                return;
            }
            if (GameLeftUI* l = scene->_gameLeftUI.Get()) {
                l->AddBonusCoins(coins);
            }
            SoundManager::PlayEffect(SoundEffect::Coins);
            // The flight is ended before CheckLevelGoals, so that the check finds this coin
            // already out of _flyingBonusCoins.
            scene->EndBonusCoinFlight(flying);
            scene->CheckLevelGoals();
        });
}

// By value for the same reason as EndCollectionCounter. The count drops only for a listed flight,
// so ending one twice lowers it once.
void GameScene::EndBonusCoinFlight(Handle<AnimationNode> node) {
    auto found = std::find(_bonusCoinsAnimations.begin(), _bonusCoinsAnimations.end(), node);
    if (found == _bonusCoinsAnimations.end()) {
        return;
    }
    _bonusCoinsAnimations.erase(found);
    --_flyingBonusCoins;
    if (AnimationNode* n = node.Get(); n && AnimationPools::Instance()) {
        AnimationPools::Instance()->Recycle(n);
    }
}

// Each call removes the front entry, so with three coins in the air the loop runs three times and
// leaves _flyingBonusCoins three lower.
void GameScene::EndBonusCoinFlights() {
    while (!_bonusCoinsAnimations.empty()) {
        EndBonusCoinFlight(_bonusCoinsAnimations.front());
    }
}

}  // namespace lb
