// What the broken room lends its task flow: the flight of paid tulips from the counter to the task, and the
// mini-games of the game tasks, with the answers they ask of the room while they run and the hand-back at
// their end.
#include <algorithm>
#include <array>
#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BaseUIPanel.h"
#include "puzzle/level/hud/GoalNode.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/broken/BrokenDesignLayer.h"
#include "rooms/broken/BrokenItemNode.h"
#include "rooms/broken/lobby/BrokenRoomScene.h"
#include "rooms/minigame/BrokenActivity.h"
#include "rooms/minigame/BrokenRoomMatchSet.h"
#include "rooms/minigame/MiniGames.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/CostFlight.h"

namespace lb {
namespace {

constexpr int kMostFlyingTulips = 5;

// The rebuilt slots of each extinguished fire area, in order.
constexpr std::array<std::array<int, 2>, 3> kFireAreaSlots{{{1, 9}, {10, 7}, {11, 0}}};

}  // namespace

float BrokenRoomScene::OnCostTulipaAction(glm::vec2 end, int cost) {
    const glm::vec2 start = _designLayer ? _designLayer->CollectTulipPosition() : end;
    CostFlightStyle style;
    style.kind = AnimationType::CollectTulip2;
    style.mostFlying = kMostFlyingTulips;
    const MainLayer* hud = GetMainLayer();
    // The tulips leave at the counter's size, which follows the HUD's scale.
    const float k = hud != nullptr && hud->TopUI() != nullptr ? hud->TopUI()->GetObject().LocalScale().x : 1.0f;
    const float landing = FlyCost(this, _UICanvas.Get(), start, end, cost, style, k);
    _costTulipActioning = true;
    Sequence(this).AppendInterval(landing).Then([this] { _costTulipActioning = false; });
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

void BrokenRoomScene::OnStartActivity(std::shared_ptr<TaskData> task) {
    auto cfg = task ? task->TaskCfg() : nullptr;
    if (!cfg) {
        return;
    }
    const TaskType type = cfg->Type;
    if (!StartsMiniGame(type)) {
        return;
    }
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
        _activity = Handle<BrokenActivity>(game);
        game->OnActivityEnd.Add(this, [this, type] { OnActivityEnd(type); });
        game->StartGame();
    };
    if (type == TaskType::CollectLog) {
        start();
    } else {
        Timers().After(this, kMiniGameStartDelay, start);
    }
}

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
    _activity = Handle<BrokenActivity>();
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->OnActivityFinished(board != nullptr, logStart);
    }
}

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
