// What the broken room lends its task flow: the flight of paid tulips from the counter to the task, and the
// mini-games of the game tasks, with the answers they ask of the room while they run and the hand-back at
// their end.
#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/animation/CollectAnimation.h"
#include "framework/core/VTScheduler.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BaseUIPanel.h"
#include "puzzle/level/hud/GoalNode.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/broken/BrokenDesignLayer.h"
#include "rooms/broken/BrokenItemNode.h"
#include "rooms/broken/BrokenRoomScene.h"
#include "rooms/minigame/BrokenActivity.h"
#include "rooms/minigame/BrokenRoomMatchSet.h"
#include "rooms/minigame/MiniGames.h"
#include "rooms/model/RoomData.h"

namespace lb {
namespace {

// A cost of 12 still sends five tulips; the cap limits the picture, not the price.
constexpr int kMostFlyingTulips = 5;
constexpr float kTulipSecondsPerUnit = 0.08f;
constexpr float kTulipShortest = 0.6f;
constexpr float kTulipLongest = 0.8f;
constexpr float kTulipLandPause = 0.15f;
constexpr float kCostEffectSeconds = 1.0f;
constexpr float kTulipGrow = 1.25f;
constexpr float kTulipShrink = 0.8f;
constexpr float kTurn = 360.0f;

// The rebuilt slots of each extinguished fire area, in order.
constexpr std::array<std::array<int, 2>, 3> kFireAreaSlots{{{1, 9}, {10, 7}, {11, 0}}};

}  // namespace

// Flies tulips from the design layer's counter to end and returns the seconds until the last one
// lands. It takes no payment itself. Without a design layer the flight starts at its own target
// and lasts the shortest time.
float BrokenRoomScene::OnCostTulipaAction(glm::vec2 end, int cost) {
    const glm::vec2 start = _designLayer ? _designLayer->CollectTulipPosition() : end;
    std::array<glm::vec2, 2> controls;
    // Target to the left: the path sets off level and drops in vertically, so from (10, 5) to (0,
    // 0) the controls are (6, 5) and (0, 2). Otherwise it bows two units to the left, so from (0,
    // 5) to (0, 0) they are (-2, 3.5) and (-2, 1.5).
    if (start.x > end.x + 0.5f) {
        controls = {glm::vec2(start.x + (end.x - start.x) * 0.4f, start.y),
                    glm::vec2(end.x, end.y + (start.y - end.y) * 0.4f)};
    } else {
        controls = {glm::vec2(start.x - 2.0f, end.y + (start.y - end.y) * 0.7f),
                    glm::vec2(end.x - 2.0f, end.y + (start.y - end.y) * 0.3f)};
    }
    const int n = std::clamp(cost, 0, kMostFlyingTulips);
    // Distances up to 7.5 units take 0.6 seconds and those from 10 units take 0.8; between them
    // the time grows with the distance.
    const float duration = std::clamp(glm::distance(start, end) * kTulipSecondsPerUnit, kTulipShortest, kTulipLongest);
    // More tulips follow each other more closely: about 0.146 seconds apart for two and 0.112 for
    // five.
    const float spacing = n < 2 ? 0.0f : std::max(0.1f, 0.2f * std::pow(0.8f, static_cast<float>(n - 1) * 0.4f + 1.0f));
    SoundManager::PlayEffect(SoundEffect::StarFly);
    auto* pools = AnimationPools::Instance();
    auto* curves = AnimationCurvePools::Instance();
    const MainLayer* hud = GetMainLayer();
    // The icon takes the top bar's scale, so a flying tulip matches the counter it leaves; 1 is
    // used when there is no top bar.
    const float k = hud != nullptr && hud->TopUI() != nullptr ? hud->TopUI()->GetObject().LocalScale().x : 1.0f;
    for (int i = 0; i < n && pools != nullptr && _UICanvas; ++i) {
        AnimationNode* node = pools->Spawn(AnimationType::CollectTulip2);
        auto* tulip = node != nullptr ? node->GetObject().Get<CollectAnimation>() : nullptr;
        // A spawned node without the expected component goes back to the pool, and that tulip is
        // skipped while the others still fly.
        if (tulip == nullptr) {
            if (node != nullptr) {
                pools->Recycle(node);
            }
            continue;
        }
        Object& object = node->GetObject();
        object.SetParent(_UICanvas.Get(), false);
        object.SetWorldPosition(start);
        tulip->Reload();
        // Hidden until its own wait is over, or the later tulips would lie in a heap at the start.
        object.SetActive(false);
        // The node is pooled and may be gone before the sequence ends, so the callbacks hold
        // handles and test them.
        Handle<Object> flying(&object);
        Handle<CollectAnimation> handle(tulip);
        Handle<Object> icon(tulip->Icon() != nullptr ? &tulip->Icon()->GetObject() : nullptr);
        if (icon) {
            icon->SetLocalScale2D(glm::vec2(k));
        }
        const float wait = spacing * static_cast<float>(i);
        auto path = PathTo(flying, {PathSegment{end, controls[0], controls[1]}}, duration, true);
        if (curves != nullptr && curves->CostStarAnimationCurve) {
            path.Ease(curves->CostStarAnimationCurve);
        }
        auto sequence = Sequence(this)
                            .AppendInterval(wait)
                            .Then([flying] {
                                if (flying) {
                                    flying->SetActive(true);
                                }
                            })
                            .Append(path);
        // Over one flight the icon makes a full turn, growing to 1.25 times its scale in the first
        // half and shrinking to 0.8 in the second. The shrink is inserted at an absolute time,
        // hence the wait added to it.
        if (icon) {
            sequence.Join(RotateTo(icon, kTurn, duration, RotateMode::Beyond360).Ease(Ease::Linear))
                .Join(ScaleTo(icon, kTulipGrow * k, duration / 2.0f).Ease(Ease::InSine))
                .Insert(wait + duration / 2.0f, ScaleTo(icon, kTulipShrink * k, duration / 2.0f).Ease(Ease::InSine));
        }
        // On landing the particles stop and the icon disappears, but the node is kept for the
        // short pause before it returns to the pool.
        sequence
            .Then([handle] {
                if (handle) {
                    handle->StopParticle();
                    if (VTImage* image = handle->Icon()) {
                        image->SetActive(false);
                    }
                }
            })
            .AppendInterval(kTulipLandPause)
            .Then([pools, flying] {
                if (flying) {
                    if (auto* animation = flying->Get<AnimationNode>()) {
                        pools->Recycle(animation);
                    }
                }
            });
    }
    Handle<Object> canvas = _UICanvas;
    // The burst is timed to the first tulip, which has no wait, so it does not hold back for the
    // rest. It also plays when the cost is 0.
    VTScheduler::PerformCallback(
        this,
        [pools, canvas, end] {
            SoundManager::PlayEffect(SoundEffect::StarUse);
            AnimationNode* burst = pools != nullptr && canvas ? pools->Spawn(AnimationType::CostStar) : nullptr;
            if (burst != nullptr) {
                burst->GetObject().SetParent(canvas.Get(), false);
                burst->GetObject().SetWorldPosition(end);
                pools->DelayRecycle(burst, kCostEffectSeconds);
            }
        },
        duration);
    // Five tulips on a long path land after 0.8 + 4 × 0.112, about 1.25 seconds. The flag below
    // keeps IsBusy true for that time.
    const float landing = duration + spacing * static_cast<float>(std::max(0, n - 1));
    _costTulipActioning = true;
    Sequence(this).AppendInterval(landing).Then([this] { _costTulipActioning = false; });
    // Both counters are refreshed as the flight sets off, not when it lands.
    if (_designLayer) {
        _designLayer->UpdateTulipPanel();
    }
    if (MainLayer* main = GetMainLayer()) {
        main->UpdatedTulips();
    }
    return landing;
}

BrokenActivity* BrokenRoomScene::Activity() const {
    return _activity.Get();
}

// Starts the mini-game of a task whose type has one and returns without effect for other tasks.
// CollectLog starts at once with the HUD hidden; the others also hide the design layer's buttons,
// disable the UI and wait kMiniGameStartDelay.
void BrokenRoomScene::OnStartActivity(std::shared_ptr<TaskData> task) {
    auto cfg = task ? task->TaskCfg() : nullptr;
    if (!cfg) {
        return;
    }
    const TaskType type = cfg->Type;
    if (!StartsMiniGame(type)) {
        return;
    }
    // Set before the delayed start, so the back key is already ignored while the game is still to
    // come.
    _isInActivity = true;
    if (type == TaskType::CollectLog) {
        HiddenUI();
    } else {
        if (_designLayer) {
            _designLayer->HiddenUI(true);
        }
        HiddenMainUI(true);
        DisableUI();
    }
    auto start = [this, task, type] {
        // The game keeps these callbacks, so they reach the scene through a handle and answer 0
        // seconds once the scene or its room layer is gone.
        Handle<BrokenRoomScene> self(this);
        MiniGameHost host;
        host.room = _roomData;
        host.task = task;
        host.uiRoot = _UICanvas.Get();
        host.buildingCanvas = _buildingCanvas.Get();
        host.alertContainer = GameAlertContainer() != nullptr ? &GameAlertContainer()->GetObject() : nullptr;
        BrokenItemNode* extinguisher = _brokenBuildingLayer ? _brokenBuildingLayer->GetExtinguisher() : nullptr;
        host.extinguisher = extinguisher != nullptr ? &extinguisher->GetObject() : nullptr;
        host.buildingLayerScale = _buildingLayerScale;
        // Areas count from 1 and the table from 0. Area 1 rebuilds slots 1 and 9 and returns the
        // longer of their animations; area 3 has slot 11 alone, its 0 meaning no second slot. An
        // area outside the table returns 0.
        host.onFireAreaOff = [self](int area) {
            lb::BrokenBuildingLayer* layer = self ? self->_brokenBuildingLayer.Get() : nullptr;
            if (layer == nullptr || area < 1 || area > static_cast<int>(kFireAreaSlots.size())) {
                return 0.0f;
            }
            float longest = 0.0f;
            for (int slot : kFireAreaSlots[static_cast<std::size_t>(area - 1)]) {
                bool particles = false;
                longest = slot > 0 ? std::max(longest, layer->UpdateSkinItem(slot, particles)) : longest;
            }
            return longest;
        };
        // The box number serves directly as the slot id.
        host.onBoxOpened = [self](int box) {
            lb::BrokenBuildingLayer* layer = self ? self->_brokenBuildingLayer.Get() : nullptr;
            bool particles = false;
            return layer != nullptr ? layer->UpdateSkinItem(box, particles) : 0.0f;
        };
        host.onJigsawFinished = [self] {
            lb::BrokenBuildingLayer* layer = self ? self->_brokenBuildingLayer.Get() : nullptr;
            return layer != nullptr ? layer->UpdateCurrentSkinItem() : 0.0f;
        };
        BrokenActivity* game = CreateMiniGame(type, host);
        if (game == nullptr) {
            // No game to play: the task stays open and the room comes back as it was.
            Diagnostics::Log(LogLevel::Warning, "BrokenRoomScene: the task's mini-game could not be made");
            // The flag is dropped and the task flow aborted before the UI returns. If the popup
            // chain was still running it is resumed here, as no end event will do it.
            _isInActivity = false;
            if (_brokenBuildingLayer) {
                _brokenBuildingLayer->AbortTaskFlow();
            }
            EnableUI();
            ShowUI();
            if (!IsAutoPopupFinished()) {
                DelayCheckAutoPopup(kChainResumeSeconds);
            }
            return;
        }
        // Handle and listener are in place before StartGame, because OnActivityEnd reads _activity
        // even if the game ends right away.
        _activity = Handle<BrokenActivity>(game);
        game->OnActivityEnd.Add(this, [this, type] { OnActivityEnd(type); });
        game->StartGame();
    };
    if (type == TaskType::CollectLog) {
        start();
    } else {
        VTScheduler::PerformCallback(this, start, kMiniGameStartDelay);
    }
}

// Hands the result back to the room layer. A board gives its counter's position in the UI canvas's
// own coordinates; for another game, or without a counter, the start stays at (0, 0).
void BrokenRoomScene::OnActivityEnd(TaskType type) {
    // The flag ends with the game's task, whichever way the flow goes on.
    _isInActivity = false;
    glm::vec2 logStart{0.0f, 0.0f};
    // The log sets off from the board's counter, read now: the board fades and goes after its end.
    auto* board = dynamic_cast<BrokenRoomMatchSet*>(_activity.Get());
    GoalNode* counter = board != nullptr ? board->GoalNode() : nullptr;
    if (counter != nullptr && _UICanvas) {
        logStart = _UICanvas->WorldToLocal(counter->GetObject().WorldPosition());
    }
    // Cleared before the room layer takes over, so that what follows no longer finds the old game
    // through Activity().
    _activity = Handle<BrokenActivity>();
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->OnActivityFinished(board != nullptr, logStart);
    }
}

// Outside the popup chain the UI is given back at once. Within it the UI stays disabled and the
// chain is scheduled to go on.
void BrokenRoomScene::OnLogActivityCompleted() {
    ExitActivity();
    if (IsAutoPopupFinished()) {
        EnableUI();
        return;
    }
    DisableUI();
    DelayCheckAutoPopup(kChainResumeSeconds);
}

void BrokenRoomScene::ExitActivity() {
    _isInActivity = false;
}

}  // namespace lb
