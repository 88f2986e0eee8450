/*
 * Builds and runs a small match board with a goal counter beside it. Create makes the objects and
 * hands them to Init, which subscribes to the board's events, fits the layout and parks everything
 * out of view. StartGame slides the parts in, then a guide runs if the level has one, and
 * StartPlay opens normal play. From there the board's events drive the game: goal checks may end
 * it, and a board without moves is reshuffled. The status in the shared game data and its
 * Shuffling flag decide what each handler may do. EndGame hides the set, raises the end and later
 * destroys both objects.
 */
#include "rooms/minigame/BrokenRoomMatchSet.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/app/AppSettings.h"
#include "data/config/DataConfig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/refill/RepairController.h"
#include "puzzle/play/view/BoardView.h"
#include "rooms/minigame/MiniGames.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

constexpr float kGoalShowSeconds = 0.3f;
// The parts overlap on the way in: the counter moves from 0 to 0.3 seconds, the board from 0.15 to
// 0.55.
constexpr float kBoardShowAt = 0.15f;
constexpr float kBoardShowSeconds = 0.4f;
constexpr float kGoalFadeSeconds = 0.3f;
// On the way out the board fades from 0.2 to 0.35 seconds, ending just after the counter, which is
// gone at 0.3.
constexpr float kBoardFadeAt = 0.2f;
constexpr float kBoardFadeSeconds = 0.15f;
constexpr float kHideTail = 0.1f;
// The finished board and its counter go once nobody can see them any more.
constexpr float kDisposeDelay = 1.0f;
// One hundred canvas units make one world unit; the divisions by 100 and 200 further down rest on
// the same ratio.
constexpr float kWorldPerCanvas = 0.01f;

float Round2(float value) {
    return std::nearbyint(value * 100.0f) / 100.0f;
}

// Hints count as on when there are no settings to ask.
bool HintSettingOn() {
    auto settings = DataManager::Instance() ? DataManager::SharedAppSettings() : nullptr;
    return !settings || settings->IsHintOn();
}

}  // namespace

// Returns null when there is no level or its page is empty. Both checks come before any object is
// created, so a failed call leaves nothing to clean up.
BrokenRoomMatchSet* BrokenRoomMatchSet::Create(Object* uiRoot, Object* alertContainer, float scale) {
    DataConfig* config = DataConfig::Instance();
    std::shared_ptr<LevelCfg> cfg = config ? config->GetBrokenRoomLevelCfg() : nullptr;
    if (!cfg || !cfg->CurrentTilePageCfg()) {
        return nullptr;
    }
    const GameCfg* tuning = config ? &config->GetGameCfg() : nullptr;
    auto gameData = std::make_shared<lb::GameData>(cfg, false, tuning);
    auto random = std::make_shared<BoardRandom>(LevelLauncher::NextBoardSeed());
    auto page = std::make_shared<lb::TilePage>(cfg->CurrentTilePageCfg(), cfg, random);
    if (page->IsEmpty()) {
        return nullptr;
    }
    World& world = uiRoot ? uiRoot->GetWorld() : World::Instance();
    Object& root = world.CreateObject(kObjectName);
    auto& set = root.Add<BrokenRoomMatchSet>();
    set.HoldAtlas(kAtlas);
    Object& boardObject = root.AddChild("TilePageLayer");
    auto& board = boardObject.Add<lb::TilePageLayer>();
    board.Init(gameData, page);
    board.SetClearController(std::make_unique<BoardClearRules>(board));
    // The counter is built under uiRoot while the board hangs under the new root object, so
    // destroying one does not take the other along.
    Object* panelObject = level_ui::Build(kLogGoalUITemplate, uiRoot);
    GameLeftUI* panel = panelObject ? panelObject->Get<GameLeftUI>() : nullptr;
    if (BoardView* view = LevelLauncher::AttachBoardView(board)) {
        // Both callbacks hold a handle, not a pointer: if the view asks after this set is gone, it
        // gets no target and a scale of 1.
        view->SetGoalTarget([self = Handle<BrokenRoomMatchSet>(&set)](GoalType type) -> std::optional<glm::vec2> {
            GameLeftUI* goals = self ? self->GoalPanel() : nullptr;
            if (!goals || !goals->GetGoalNode(type)) {
                return std::nullopt;
            }
            return goals->GetGoalPosition(type);
        });
        // The goal panel is drawn at the board's fit scale: logs land as large as they stand on the board.
        view->SetGoalScale([self = Handle<BrokenRoomMatchSet>(&set)] { return self ? self->FitScale() : 1.0f; });
    }
    // Comes last because Init subscribes to the board and positions it, which needs the finished
    // board and panel.
    set.Init(panel, alertContainer, &board, gameData, page, scale);
    return &set;
}

void BrokenRoomMatchSet::Init(GameLeftUI* goalPanel, Object* alertContainer, lb::TilePageLayer* board,
                              std::shared_ptr<lb::GameData> data, std::shared_ptr<lb::TilePage> page, float scale) {
    BrokenActivity::Init(scale);
    _activityType = lb::ActivityType::Alert;
    _gameData = std::move(data);
    _tilePage = std::move(page);
    _brokenRoomGoalUI = Handle<GameLeftUI>(goalPanel);
    _gameAlertContainer = Handle<Object>(alertContainer);
    _tilePageLayer = Handle<lb::TilePageLayer>(board);
    // The arguments were moved into the members above, so from here on the data must be read
    // through _gameData.
    if (goalPanel && _gameData) {
        goalPanel->Init(*_gameData);
    }
    if (board) {
        board->OnDidExchangeElements.Add(this, &BrokenRoomMatchSet::OnDidExchangeElements);
        board->OnDidRepairElements.Add(this, &BrokenRoomMatchSet::OnDidRepairElements);
        board->OnDidCollectGoal.Add(this, &BrokenRoomMatchSet::OnDidCollectGoal);
        board->RepairController().OnShuffleElementsSuccess.Add(this, &BrokenRoomMatchSet::OnShuffleElementsSuccess);
        board->RepairController().OnShuffleElementsFail.Add(this, &BrokenRoomMatchSet::OnShuffleElementsFail);
    }
    // The fit comes first: HideMatchSet places the board at the height worked out there.
    FitResolution();
    HideMatchSet(false);
}

lb::TilePageLayer* BrokenRoomMatchSet::TilePageLayer() const {
    return _tilePageLayer.Get();
}

GameLeftUI* BrokenRoomMatchSet::GoalPanel() const {
    return _brokenRoomGoalUI.Get();
}

lb::GoalNode* BrokenRoomMatchSet::GoalNode() const {
    GameLeftUI* panel = GoalPanel();
    return panel ? panel->GetGoalNode(GoalType::BrokenRoomLog) : nullptr;
}

LevelGuideLayer* BrokenRoomMatchSet::GuideLayer() const {
    return _guideLayer.Get();
}

// Adds up the height needed in canvas units: three margins, the rows and the goal panel. If that
// exceeds the design height, the scale drops to the ratio; a height of 1080 with 1200 needed would
// give at most 0.9. The scale is never raised here. It must not be zero on entry, since the margin
// is divided by it.
void BrokenRoomMatchSet::FitResolution() {
    const float h = VTDeviceUtil::DesignWinHeight;
    const int rows = _tilePage ? _tilePage->TilePageCfg()->TotalRowNum() : 0;
    float f = _fitScale;
    const float m = kMargin / f;
    const float needed = 3.0f * m + static_cast<float>(rows) * kCellUnits + kGoalPanelHeight;
    if (needed > h) {
        f = std::min(f, Round2(h / needed));
    }
    _fitScale = f;
    _goalShownY = -(m * f);
    // Centres the board in the space below the goal panel, as an offset from the screen's middle
    // in world units. If the scaled margin and panel take 200 canvas units, the middle of the rest
    // lies 100 lower, which gives -1.0.
    _boardY = (h * 0.5f - (h - (m + kGoalPanelHeight) * f) * 0.5f) / -100.0f;
    if (GameLeftUI* panel = GoalPanel()) {
        panel->SetUIPanelScale(f);
    }
    if (lb::TilePageLayer* board = TilePageLayer()) {
        board->GetObject().SetLocalScale2D(glm::vec2(f));
        // Just the height is changed; the sideways position belongs to the show and hide steps.
        board->GetObject().SetLocalPosition2D({board->GetObject().LocalPosition2D().x, _boardY});
    }
}

void BrokenRoomMatchSet::ShowMatchSet(bool animated, std::function<void()> done) {
    GameLeftUI* panel = GoalPanel();
    lb::TilePageLayer* board = TilePageLayer();
    if (panel) {
        panel->GetObject().SetActive(true);
        // An animated hide leaves the opacity at zero, so it is restored before the parts move in.
        panel->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    if (board) {
        board->GetObject().SetActive(true);
        board->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    if (!animated) {
        if (panel) {
            panel->SetAnchoredPositionY(_goalShownY);
        }
        if (board) {
            board->GetObject().SetLocalPosition2D({0.0f, _boardY});
        }
        if (done) {
            done();
        }
        return;
    }
    auto sequence = Sequence(this);
    if (panel) {
        sequence.Insert(0.0f, MoveAnchoredTo(Handle<Object>(&panel->GetObject()),
                                             {panel->AnchoredPositionX(), _goalShownY}, kGoalShowSeconds)
                                  .Ease(Ease::OutBack));
    }
    if (board) {
        sequence.Insert(
            kBoardShowAt,
            MoveTo(Handle<Object>(&board->GetObject()), {0.0f, _boardY}, kBoardShowSeconds).Ease(Ease::OutBack));
    } else {
        // With no board to move, this interval still holds back the done callback.
        sequence.AppendInterval(kBoardShowAt + kBoardShowSeconds);
    }
    sequence.Then([done = std::move(done)] {
        if (done) {
            done();
        }
    });
}

// Without animation this sets the starting positions for the next show: the counter above the
// screen, the board beyond its right edge. With animation the parts fade where they stand and are
// then deactivated.
void BrokenRoomMatchSet::HideMatchSet(bool animated) {
    GameLeftUI* panel = GoalPanel();
    lb::TilePageLayer* board = TilePageLayer();
    if (!animated) {
        const float w = GetWorld().Screen().CanvasSize().x;
        const int cols = _tilePage ? _tilePage->TilePageCfg()->TotalColNum() : 0;
        if (panel) {
            panel->SetAnchoredPositionY(VTDeviceUtil::DesignWinHeight * 0.5f + kGoalPanelHeight);
            panel->GetObject().SetActive(false);
        }
        if (board) {
            // Half the canvas width plus half the board's width, in world units. A canvas 1920
            // wide gives 9.6, and a board of 800 units adds 4, so its centre at 13.6 puts its left
            // edge on the screen's edge.
            board->GetObject().SetLocalPosition2D(
                {w / 200.0f + static_cast<float>(cols) * kCellUnits * kWorldPerCanvas * 0.5f, _boardY});
            board->GetObject().SetActive(false);
        }
        return;
    }
    auto sequence = Sequence(this);
    if (panel) {
        sequence.Insert(0.0f, FadeTo(Handle<Object>(&panel->GetObject()), 0.0f, kGoalFadeSeconds).Ease(Ease::OutSine));
    }
    if (board) {
        sequence.Insert(kBoardFadeAt,
                        FadeTo(Handle<Object>(&board->GetObject()), 0.0f, kBoardFadeSeconds).Ease(Ease::OutSine));
    }
    sequence.AppendInterval(kHideTail).Then([this] {
        // Both parts are looked up again, because either may have been destroyed while the fade
        // ran.
        if (GameLeftUI* p = GoalPanel()) {
            p->GetObject().SetActive(false);
        }
        if (lb::TilePageLayer* b = TilePageLayer()) {
            b->GetObject().SetActive(false);
        }
    });
}

// Start and guide.

void BrokenRoomMatchSet::StartGame() {
    BrokenActivity::StartGame();
    // Play does not begin with the slide: the guide check follows after its own delay, and input
    // stays off until StartPlay.
    ShowMatchSet(true, [this] { GetWorld().Timers().After(this, kGuideDelay, [this] { CheckGuide(); }); });
}

void BrokenRoomMatchSet::CheckGuide() {
    // This runs from a timer, so the game may already be ending.
    if (Ending() || !_gameData) {
        return;
    }
    auto cfg = _gameData->LevelCfg();
    std::shared_ptr<GuideCfg> guide = cfg ? cfg->GuideCfg() : nullptr;
    lb::TilePageLayer* board = TilePageLayer();
    LevelGuideLayer* layer = nullptr;
    if (guide && guide->GetGuideStepCfg(1) && board) {
        // The board's height is turned back into canvas units: -1.0 becomes -100.
        layer = LevelGuideLayer::Create(guide, *board, _fitScale, {0.0f, _boardY * 100.0f}, _gameAlertContainer.Get());
    }
    if (!layer) {
        // A board without a guide plays at once rather than waiting for a guide that never ends.
        StartPlay();
        return;
    }
    _guideLayer = Handle<LevelGuideLayer>(layer);
    // Touches that reach the guide layer are handed on to the board, so that the player can make
    // the guided move while the guide is up.
    layer->OnDidTouchBegan.Add(this, [this](const Touch& touch) {
        if (auto* b = TilePageLayer()) {
            b->OnTouchBegan(touch.world.x, touch.world.y);
        }
    });
    layer->OnDidTouchMoved.Add(this, [this](const Touch& touch) {
        if (auto* b = TilePageLayer()) {
            b->OnTouchMoved(touch.world.x, touch.world.y);
        }
    });
    layer->OnDidTouchEnded.Add(this, [this](const Touch& touch) {
        if (auto* b = TilePageLayer()) {
            b->OnTouchEnded(touch.world.x, touch.world.y);
        }
    });
    // Subscribed before StartGuide, so that an end raised during the start is not missed.
    layer->OnDidEndGuide.Add(this, &BrokenRoomMatchSet::OnDidEndGuide);
    layer->SetGuideContentKey(kGuideTextPrefix);
    layer->UpdateGuideContentRole(GuideContent::GuideRole::Merge);
    layer->StartGuide();
    layer->SetSkipButtonShow(false);
}

void BrokenRoomMatchSet::OnDidEndGuide() {
    // The end comes from inside the layer's own handler: it goes at the end of the frame.
    if (LevelGuideLayer* layer = _guideLayer.Get()) {
        layer->GetObject().Destroy();
    }
    // With the handle cleared, later board events no longer reach the guide.
    _guideLayer = {};
    // A guided move can already have changed the status, for instance to Completed; play is opened
    // just from the initial state.
    if (_gameData && _gameData->Status == GameStatus::Initing) {
        StartPlay();
    }
}

// The one step that sets the status to Playing, which CheckMovable requires before it looks for
// moves.
void BrokenRoomMatchSet::StartPlay() {
    if (!_gameData || Ending()) {
        return;
    }
    _gameData->Status = GameStatus::Playing;
    _updateInput = true;
    if (lb::TilePageLayer* board = TilePageLayer()) {
        board->StartGame(HintSettingOn());
    }
}

// Touches go to the board in world units.

bool BrokenRoomMatchSet::OnTouchBegan(const Touch& touch) {
    if (lb::TilePageLayer* board = TilePageLayer()) {
        board->OnTouchBegan(touch.world.x, touch.world.y);
    }
    return true;
}

void BrokenRoomMatchSet::OnTouchMoved(const Touch& touch) {
    if (lb::TilePageLayer* board = TilePageLayer()) {
        board->OnTouchMoved(touch.world.x, touch.world.y);
    }
}

void BrokenRoomMatchSet::OnTouchEnded(const Touch& touch) {
    if (lb::TilePageLayer* board = TilePageLayer()) {
        board->OnTouchEnded(touch.world.x, touch.world.y);
    }
}

// Play.

bool BrokenRoomMatchSet::IsBoardBusy() const {
    lb::TilePageLayer* board = TilePageLayer();
    return board && board->IsRepairingElements();
}

// Tells the guide that the board has come to rest: the counter shows the full goal progress and no
// shuffle is under way. Several handlers call it because either the last repair or the last
// landing log can be what settles things.
void BrokenRoomMatchSet::NotifyGuideSettled() {
    LevelGuideLayer* guide = GuideLayer();
    if (guide && _gameData && _gameData->Goal->IsDisplayDone() && !_gameData->Shuffling) {
        guide->DidRepairElements();
    }
}

void BrokenRoomMatchSet::OnDidExchangeElements() {
    if (LevelGuideLayer* guide = GuideLayer()) {
        guide->DidExchangeElements();
    }
    CheckLevelGoals();
}

void BrokenRoomMatchSet::OnDidRepairElements() {
    NotifyGuideSettled();
    // Completed means the goal was met while the board was still moving, so the end is tried again
    // now. Otherwise the settled board is checked for moves.
    if (_gameData && _gameData->Status == GameStatus::Completed) {
        CheckLevelGoals();
    } else {
        CheckMovable();
    }
}

void BrokenRoomMatchSet::OnDidCollectGoal(GoalType type, int count, bool animated) {
    if (GameLeftUI* panel = GoalPanel()) {
        panel->DidCollectGoal(type, count, animated);
    }
    SoundManager::PlayEffect(SoundEffect::ElementLogCollect);
    if (!IsBoardBusy()) {
        NotifyGuideSettled();
    }
    CheckLevelGoals();
}

// Works in two steps. The first call after the goal is met sets Completed and stops input and
// hints; the game ends once the board is also still and the counter has caught up. If the last log
// is still in flight, this call stops short and a later collect or repair event comes back to
// finish. That is why Completed is not among the statuses turned away.
void BrokenRoomMatchSet::CheckLevelGoals() {
    if (!_gameData || Ending()) {
        return;
    }
    const GameStatus status = _gameData->Status;
    if (status == GameStatus::LevelCompleted || status == GameStatus::BonusEffect || status == GameStatus::Success ||
        !_gameData->Goal->IsCompleted()) {
        return;
    }
    _gameData->Status = GameStatus::Completed;
    _updateInput = false;
    if (lb::TilePageLayer* board = TilePageLayer()) {
        board->DisableHint();
    }
    if (!IsBoardBusy() && _gameData->Goal->IsDisplayDone()) {
        // Reported once, since EndGame marks the ending and the check at the top then stops
        // further calls. A failed shuffle goes straight to EndGame and is not reported.
        TAManager::BrokenRoomMiniGameCompleted(kMiniGameID);
        EndGame(false);
    }
}

void BrokenRoomMatchSet::CheckMovable() {
    if (!_gameData || Ending() || _gameData->Status != GameStatus::Playing || _gameData->Shuffling ||
        _gameData->Goal->IsCompleted() || !_tilePage) {
        return;
    }
    // The page's hints are refreshed before they are counted; a count of zero means no move is
    // left.
    _tilePage->CheckMovable();
    if (_tilePage->GetMatchHintsCount() > 0) {
        return;
    }
    Reshuffle();
}

void BrokenRoomMatchSet::Reshuffle() {
    _updateInput = false;
    if (lb::TilePageLayer* board = TilePageLayer()) {
        board->DisableHint();
    }
    LevelLauncher::ShowNoMoreMatches(_gameAlertContainer.Get(), _fitScale);
    // Set before the delay, not when the shuffle starts, so that a repair event in between cannot
    // start a second one.
    _gameData->Shuffling = true;
    SoundManager::PlayEffect(SoundEffect::NoMoves);
    GetWorld().Timers().After(this, kShuffleDelay, [this] {
        if (lb::TilePageLayer* board = TilePageLayer()) {
            board->RepairController().ShuffleElements(false);
        }
    });
}

void BrokenRoomMatchSet::OnShuffleElementsSuccess() {
    // Answers to a shuffle that Reshuffle did not start are ignored.
    if (!_gameData || !_gameData->Shuffling) {
        return;
    }
    _gameData->Shuffling = false;
    if (!IsBoardBusy()) {
        NotifyGuideSettled();
    }
    // Input and hints come back just while play goes on; a goal completed in the meantime keeps
    // them off.
    if (_gameData->Status == GameStatus::Playing && !Ending()) {
        _updateInput = true;
        if (lb::TilePageLayer* board = TilePageLayer()) {
            board->EnableHint(HintSettingOn());
        }
    }
}

// A board that cannot be shuffled into a playable state ends the game with the status Fail, which
// EndGame leaves as it is.
void BrokenRoomMatchSet::OnShuffleElementsFail() {
    if (!_gameData) {
        return;
    }
    _gameData->Shuffling = false;
    _gameData->Status = GameStatus::Fail;
    EndGame(false);
}

// End.

void BrokenRoomMatchSet::EndGame(bool) {
    if (!MarkEnding()) {
        return;
    }
    // Completed becomes Success here, which also makes CheckLevelGoals turn away late events.
    if (_gameData && _gameData->Status == GameStatus::Completed) {
        _gameData->Status = GameStatus::Success;
    }
    ReleaseAtlases();
    // After the end delay the fade starts and the end is raised together; the objects stay one
    // second more, so that the fade can run out before they are destroyed.
    GetWorld().Timers().After(this, kEndDelay, [this] {
        HideMatchSet(true);
        RaiseEnd();
        GetWorld().Timers().After(this, kDisposeDelay, [this] {
            if (GameLeftUI* panel = GoalPanel()) {
                panel->GetObject().Destroy();
            }
            GetObject().Destroy();
        });
    });
}

// Covers the case where this object is destroyed before EndGame's last timer; when that timer has
// already asked for the counter's destruction, the check avoids asking twice.
void BrokenRoomMatchSet::OnDestroy() {
    // The counter lives under the interface canvas, not under this object.
    if (GameLeftUI* panel = GoalPanel(); panel && !panel->GetObject().IsDestroyRequested()) {
        panel->GetObject().Destroy();
    }
    BrokenActivity::OnDestroy();
}

}  // namespace lb
