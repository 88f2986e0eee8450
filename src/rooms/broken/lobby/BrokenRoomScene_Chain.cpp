// The broken room's answers to the entry chain: the zoom out of the disaster, the room's plots with the room
// zoomed and shaken along, the chest of a mended room and what follows it (the exit's lock opening, the
// tutorial's exit step or the next room), and the steps of the tutorial.
#include <algorithm>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/TulipData.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "events/collect/lobby/CERewardAlert3.h"
#include "framework/random/VTRandom.h"
#include "framework/sound/SoundManager.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/broken/BrokenDesignLayer.h"
#include "rooms/broken/lobby/BrokenRoomGuideLayer.h"
#include "rooms/broken/lobby/BrokenRoomScene.h"
#include "rooms/broken/lobby/BrokenRoomWidgets.h"
#include "rooms/model/StoryData.h"
#include "rooms/plot/PlotLayer.h"

namespace lb {
namespace {

constexpr int kRewardChest = 3;
// Counted from the begin sound, not from the start of the sequence: the snow sound starts at
// kBeginSoundAt + 2 seconds.
constexpr float kBeginSnowGap = 2.0f;

// Answers null before the DataManager exists, so callers test one pointer instead of two.
std::shared_ptr<UserData> User() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

std::shared_ptr<StoryData> Story() {
    auto user = User();
    return user ? user->StoryData() : nullptr;
}

// Goes by the story's current room, not by the scene's _roomData; the reward flow and the tutorial
// check both use it to decide whether the tutorial applies.
bool InFirstBrokenRoom(const StoryData& story) {
    return story.BuildingType() == StoryBuildingType::Broken && story.BrokenBuildingID() == 1 &&
           story.BrokenRoomID() == 1;
}

}  // namespace

// True means the opening runs and its timer will call CheckAutoPopup itself. False means nothing
// was scheduled here. Without room data the flag stays unset, so a later call can still play the
// opening.
bool BrokenRoomScene::CheckBeginAnimation() {
    if (_showedBeginAnimation || !_roomData) {
        return false;
    }
    // A room with any completed task has been seen before: the opening is marked as shown without
    // playing. In room 1 the snow sound, otherwise started by the opening, still starts while some
    // tasks are open and task 500 is not completed.
    if (_roomData->CheckCompletedAnyTasks()) {
        if (_roomData->RoomID() == 1 && !_roomData->CheckCompletedAllTasks() && !_roomData->IsTaskCompleted(500)) {
            SoundManager::PlayEffect(SoundEffect::NightmareSnow, true);
        }
        _showedBeginAnimation = true;
        return false;
    }
    if (_roomData->RoomID() == 1) {
        // The sounds run on a sequence of their own and do not lengthen the wait worked out below.
        Sequence(this)
            .AppendInterval(kBeginSoundAt)
            .Then([] { SoundManager::PlayEffect(SoundEffect::NightmareBegin); })
            .AppendInterval(kBeginSnowGap)
            .Then([] { SoundManager::PlayEffect(SoundEffect::NightmareSnow, true); });
    }
    float begin = 0.0f;
    // The zoom plays only when a plot is ready to follow it; otherwise begin stays 0 and the
    // layer's own animation sets the wait.
    if (GetCheckPlot()) {
        PlayBeginZoom(begin);
    }
    // Waits for the longer of the two: a 2 second layer animation beside room 2's 3.15 second zoom
    // gives 3.15. Without a building layer the wait is 0.
    const float d = std::max(_brokenBuildingLayer ? _brokenBuildingLayer->PlayBeginAnimation() : 0.0f, begin);
    Timers().After(this, d, [this] {
        // Asked again after the wait. With a plot ready the UI is not shown here, since ShowPlot
        // would hide it again and OnPlotFinished shows it after a chain plot.
        if (!GetCheckPlot()) {
            if (_brokenBuildingLayer) {
                _brokenBuildingLayer->SetDesignMode(_guideFirstSlot);
            }
            ShowUI();
        }
        CheckAutoPopup();
    });
    _showedBeginAnimation = true;
    return true;
}

// Writes the length of the zoom into `seconds`, and leaves it alone for a room without a case or
// when the layer is missing. _roomData must be set, as CheckBeginAnimation makes sure before the
// call.
void BrokenRoomScene::PlayBeginZoom(float& seconds) {
    if (!_brokenBuildingLayer) {
        return;
    }
    const float s = _buildingLayerScale;
    Handle<Object> layer(&_brokenBuildingLayer->GetObject());
    // Each case ends with this move to the origin together with a scale to `s`, the resting state
    // that OnPlotRecover also returns to.
    auto home = [layer](float after) { return MoveTo(layer, {0.0f, 0.0f}, after).Ease(Ease::InOutSine); };
    switch (_roomData->RoomID()) {
        case 1:
        case 4:
            Sequence(&_brokenBuildingLayer->GetObject())
                .AppendInterval(1.2f)
                .Append(home(0.75f))
                .Join(ScaleTo(layer, s, 0.75f).Ease(Ease::InOutSine));
            // Kept by hand as the sum of the steps above: 1.2 + 0.75. A joined tween runs beside
            // the one before it and adds nothing. Change a step and this number must follow, or
            // the chain goes on too early or too late.
            seconds = 1.95f;
            break;
        case 2:
            // Moves to a spot in the room first, holds for a second, then goes home. Offsets are
            // multiplied by `s` so that they hit the same spot at any building scale.
            Sequence(&_brokenBuildingLayer->GetObject())
                .AppendInterval(1.0f)
                .Append(MoveTo(layer, glm::vec2(-944.0f, -207.0f) * s, 0.4f).Ease(Ease::InSine))
                .AppendInterval(1.0f)
                .Append(home(0.75f))
                .Join(ScaleTo(layer, s, 0.75f).Ease(Ease::InOutSine));
            // 1.0 + 0.4 + 1.0 + 0.75.
            seconds = 3.15f;
            break;
        case 3:
            Sequence(&_brokenBuildingLayer->GetObject())
                .AppendInterval(1.0f)
                .Append(MoveTo(layer, glm::vec2(-717.0f, 236.0f) * s, 0.4f).Ease(Ease::InSine))
                .Join(ScaleTo(layer, 2.0f * s, 0.4f).Ease(Ease::InSine))
                .AppendInterval(1.0f)
                .Append(home(0.8f))
                .Join(ScaleTo(layer, s, 0.8f).Ease(Ease::InOutSine));
            // 1.0 + 0.4 + 1.0 + 0.8; the zoom to twice the scale is joined to the move and costs
            // no extra time.
            seconds = 3.2f;
            break;
        default:
            break;
    }
}

// Finds the first plot, in the order of Plots(), that has not been started and whose tasks are all
// done. It changes nothing, so it also serves as a plain test for whether a plot is due.
std::shared_ptr<PlotData> BrokenRoomScene::GetCheckPlot() const {
    if (!_roomData) {
        return nullptr;
    }
    for (const auto& [id, plot] : _roomData->Plots()) {
        if (!plot || plot->Status() != PlotStatus::None) {
            continue;
        }
        auto cfg = plot->PlotCfg();
        if (!cfg) {
            continue;
        }
        // A task the room does not know counts as done, so it cannot block the story: with tasks 1
        // and 2 listed, 1 completed and 2 unknown, the plot is ready. A plot with an empty task
        // list is ready at once.
        const bool ready = std::all_of(cfg->TaskIDs.begin(), cfg->TaskIDs.end(), [this](int task) {
            auto data = _roomData->GetTaskData(task);
            return !data || data->Status() == TaskStatus::Completed;
        });
        if (ready) {
            return plot;
        }
    }
    return nullptr;
}

// The chain's way in: the `true` passed on makes OnPlotFinished show the UI and resume the chain.
bool BrokenRoomScene::CheckPlot() {
    auto plot = GetCheckPlot();
    if (!plot) {
        return false;
    }
    ShowPlot(plot, true);
    return true;
}

// The way in for a task's flow: when the plot ends, control goes back to the building layer and
// the chain is not resumed.
void BrokenRoomScene::ShowPlot(std::shared_ptr<PlotData> plot) {
    ShowPlot(std::move(plot), false);
}

void BrokenRoomScene::ShowPlot(std::shared_ptr<PlotData> plot, bool fromChain) {
    // One plot at a time: while a plot layer is up, another request is dropped.
    if (!plot || _plotLayer) {
        return;
    }
    HiddenUI();
    // Where the plot came from is kept with it: the chain resumes after it, a task's flow goes on.
    _plotFromChain = fromChain;
    _plotData = plot;
    PlotLayer* layer = PlotLayer::Create(_roomData, plot, UICanvas());
    if (!layer) {
        // Without the player the story still moves on.
        plot->SetStatus(PlotStatus::Finished);
        _roomData->Save();
        OnPlotFinished();
        return;
    }
    _plotLayer = layer;
    // Later siblings draw on top, so the alerts are moved behind the new plot layer in the order
    // to stay visible over it.
    if (VTNode* alerts = GameAlertContainer()) {
        alerts->GetObject().SetAsLastSibling();
    }
    // The listeners are added before StartPlot so that an event raised while the plot starts is
    // not missed.
    layer->OnShake.Add(this, &BrokenRoomScene::OnPlotShake);
    layer->OnRecoverBuildingLayerScale.Add(this, &BrokenRoomScene::OnPlotRecover);
    layer->OnPlotLayerDidFinished.Add(this, &BrokenRoomScene::OnPlotFinished);
    layer->StartPlot();
    if (_brokenBuildingLayer) {
        Object& room = _brokenBuildingLayer->GetObject();
        // Zoom and lift are factors of the building scale, so the framing is the same on each
        // screen size. Only y moves, which is why OnPlotRecover brings back just the scale and y.
        ScaleTo(&room, kPlotZoom * _buildingLayerScale, kPlotZoomSeconds).Ease(Ease::InOutSine);
        MoveYTo(&room, kPlotLift * _buildingLayerScale, kPlotZoomSeconds).Ease(Ease::InOutSine);
    }
}

void BrokenRoomScene::OnPlotShake() {
    if (!_brokenBuildingLayer) {
        return;
    }
    Handle<Object> room(&_brokenBuildingLayer->GetObject());
    // The resting point is read once, when the shake starts. Each update offsets from it and not
    // from the current position, so the random steps cannot add up to a drift.
    const glm::vec2 home = room->LocalPosition2D();
    // The value itself is never used: tweening it from 0 to 1 just gives OnUpdate its ticks for
    // kShakeSeconds. It is shared so that the getter and the setter work on the same float.
    auto progress = std::make_shared<float>(0.0f);
    FloatTo(
        this, [progress] { return *progress; }, [progress](const float& v) { *progress = v; }, 1.0f, kShakeSeconds)
        .Ease(Ease::Linear)
        .OnUpdate(this,
                  [room, home] {
                      // The tween belongs to the scene, so the room may be gone by the time an
                      // update or the end runs.
                      if (room) {
                          room->SetLocalPosition2D(
                              home + glm::vec2(VTRandom::RandomFloatBetween(-kShakeAmount, kShakeAmount),
                                               VTRandom::RandomFloatBetween(-kShakeAmount, kShakeAmount)));
                      }
                  })
        .Then(this, [room, home] {
            if (room) {
                room->SetLocalPosition2D(home);
            }
        });
}

// Undoes the zoom and lift of ShowPlot over the same time.
void BrokenRoomScene::OnPlotRecover() {
    if (!_brokenBuildingLayer) {
        return;
    }
    Object& room = _brokenBuildingLayer->GetObject();
    ScaleTo(&room, _buildingLayerScale, kPlotZoomSeconds).Ease(Ease::InOutSine);
    MoveYTo(&room, 0.0f, kPlotZoomSeconds).Ease(Ease::InOutSine);
}

void BrokenRoomScene::OnPlotFinished() {
    // Forget the plot first: what follows may start the next one.
    const bool fromChain = _plotFromChain;
    const int plotID = _plotData ? _plotData->PlotID() : -1;
    // ShowPlot refuses to start while this is set, so it has to be cleared before the chain can
    // reach the next plot.
    _plotLayer = nullptr;
    _plotData.reset();
    // A task's plot ends here: the building layer carries on with the task, and the UI and the
    // chain are left alone.
    if (!fromChain) {
        if (_brokenBuildingLayer) {
            _brokenBuildingLayer->OnPlotLayerDidFinished();
        }
        return;
    }
    if (_brokenBuildingLayer) {
        // Design mode comes on only after the beginning plot, and only while the first slot of the
        // tutorial is still to be shown; CheckRoomGuide clears that flag. After other plots it is
        // switched off.
        _brokenBuildingLayer->SetDesignMode(plotID == StoryConstant::BeginningPlotID && _guideFirstSlot);
    }
    ShowUI();
    DelayCheckAutoPopup(kChainResumeSeconds);
}

// Picks up a room whose tasks are all done but whose chest is still unclaimed when the chain runs.
// True means the popup flow took over and OnRewardDismissed will continue.
bool BrokenRoomScene::CheckDesignReward() {
    if (!_roomData || !_roomData->CheckCompletedAllTasks() || _roomData->DidClaimReward()) {
        return false;
    }
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->SetDesignMode(false);
        _brokenBuildingLayer->HiddenTaskButtons();
    }
    ShowMainUI(false);
    // Stays at the origin when there is no design layer, panel or chest to measure.
    glm::vec2 chest{0.0f, 0.0f};
    if (_designLayer) {
        _designLayer->HiddenUI(false);
        if (auto* panel = _designLayer->BrokenProgressPanel(); panel && panel->Chest()) {
            // The popup takes a world point, like the one a completion during play passes.
            chest = panel->Chest()->GetObject().WorldPosition();
        }
    }
    ShowRoomReward(chest, true);
    return true;
}

// The same popup as in CheckDesignReward, but not from the chain: after it the tutorial or the
// next room follows directly.
void BrokenRoomScene::OnDesignCompleted(glm::vec2 chestWorldPosition) {
    ShowRoomReward(chestWorldPosition, false);
}

// Both ways of paying test DidClaimReward first, so the chest pays once however often the claim is
// raised. A missing room config still shows the popup, with an empty reward list.
void BrokenRoomScene::ShowRoomReward(glm::vec2 position, bool fromChain) {
    auto cfg = _roomData ? _roomData->RoomCfg() : nullptr;
    CERewardAlert3* alert = CERewardAlert3::Create(cfg ? cfg->Rewards : std::vector<RewardPtr>{}, position,
                                                   kRewardChest, _buildingLayerScale);
    if (alert == nullptr) {
        // Without the popup the room still pays and the way on still opens.
        if (_roomData && !_roomData->DidClaimReward()) {
            auto user = User();
            _roomData->ClaimReward([user](const std::vector<RewardPtr>& rewards) {
                if (user) {
                    user->AddRewards(rewards, 1, false);
                }
            });
            DataManager::SaveUserData();
        }
        OnRewardDismissed(fromChain);
        return;
    }
    alert->OnClaimRewards.Add(this, [this](std::vector<Handle<RewardNode>> nodes, float scale) {
        if (_roomData && !_roomData->DidClaimReward()) {
            auto user = User();
            // Granted straight to the counters: the flights below show them, nothing waits for them.
            _roomData->ClaimReward([user](const std::vector<RewardPtr>& rewards) {
                if (user) {
                    user->AddRewards(rewards, 1, false);
                }
            });
            DataManager::SaveUserData();
            // The reward flights start only when this call did the claiming; the panel below is
            // refreshed either way.
            CollectRewardsAction(std::move(nodes), scale);
        }
        if (_designLayer) {
            if (auto* panel = _designLayer->BrokenProgressPanel()) {
                panel->UpdateReward();
            }
        }
    });
    alert->OnAlertDidShow.Add(this, [this](VTAlertBase*) { DesignModeOffAction(); });
    // fromChain travels with the listener, as by the time of the dismissal nothing else records
    // where the popup came from.
    alert->OnAlertDidDismiss.Add(this, [this, fromChain](VTAlertBase*) { OnRewardDismissed(fromChain); });
    ShowGameAlert(alert, false);
}

// Waits for the exit's lock to open, then picks one way on: the rest of the chain, the tutorial's
// exit step, or the next room. Without a button or a lock the wait is 0.
void BrokenRoomScene::OnRewardDismissed(bool fromChain) {
    BrokenExitButton* exit = ExitButton();
    const float d = exit != nullptr ? exit->Unlock() : 0.0f;
    Timers().After(this, d, [this, fromChain] {
        EnableUI();
        auto story = Story();
        if (fromChain && !IsAutoPopupFinished()) {
            // The UI is shut off again for the pause, so the player cannot tap into it before the
            // chain resumes.
            DisableUI();
            DelayCheckAutoPopup(kRewardResume);
            return;
        }
        if (story && InFirstBrokenRoom(*story) && !story->BrokenGuideData().IsFinished()) {
            // StartGuide reads the step from the story, so it has to be set first.
            story->BrokenGuideData().SetStep(BrokenRoomGuideStep::StartStory);
            StartGuide();
            return;
        }
        UnlockNewBrokenRoom();
    });
}

// Used when no chain is left to resume: hands over the room just finished, and when no new room
// comes back nothing more happens.
void BrokenRoomScene::UnlockNewBrokenRoom() {
    auto user = User();
    auto story = user ? user->StoryData() : nullptr;
    if (!story || !_roomData) {
        return;
    }
    ShowNewBrokenRoom(story->CheckUnlockNewBrokenRoom(_roomData, user->CurrentLevelID()));
}

// The chain's form, asked without a finished room. True means a popup is up, and its dismissal
// resumes the chain.
bool BrokenRoomScene::CheckUnlockNewBrokenRoom() {
    auto user = User();
    auto story = user ? user->StoryData() : nullptr;
    return story && ShowNewBrokenRoom(story->CheckUnlockNewBrokenRoom(nullptr, user->CurrentLevelID()));
}

bool BrokenRoomScene::ShowNewBrokenRoom(const std::shared_ptr<RoomData>& room) {
    // Declined: the room waits with its mark, and the chain goes on.
    return ShowNewBrokenRoomAlert(*this, room, [this] {
        if (auto* button = ChooseRoomButton()) {
            // Reads the story again, so the reminder appears on the button as soon as the popup is
            // closed.
            button->Init();
        }
        if (IsAutoPopupFinished()) {
            EnableUI();
        } else {
            DelayCheckAutoPopup(kChainResumeSeconds);
        }
    });
}

bool BrokenRoomScene::CheckRoomGuide() {
    auto user = User();
    auto story = user ? user->StoryData() : nullptr;
    if (_checkedGuide || !story || story->BrokenGuideData().IsFinished()) {
        return false;
    }
    // Set before the remaining tests, so this scene decides on the guide once, even when the
    // answer is no.
    _checkedGuide = true;
    if (!InFirstBrokenRoom(*story) || !_roomData) {
        return false;
    }
    BrokenGuideData& guide = story->BrokenGuideData();
    const int tulips = user->TulipData() ? user->TulipData()->Tulips() : 0;
    // The order matters: the first slot wins, then the finished and claimed room, then the level
    // start. That last one needs no level started and no tulips: 0 tulips gives StartLevel, while
    // 1 tulip gives no guide.
    if (_guideFirstSlot) {
        guide.SetStep(BrokenRoomGuideStep::FirstTaskSlot);
        _guideFirstSlot = false;
    } else if (_roomData->CheckCompletedAllTasks() && _roomData->DidClaimReward()) {
        guide.SetStep(BrokenRoomGuideStep::StartStory);
    } else if (!guide.StartedLevel() && tulips <= 0) {
        guide.SetStep(BrokenRoomGuideStep::StartLevel);
    } else {
        return false;
    }
    EnableUI();
    StartGuide();
    return true;
}

void BrokenRoomScene::StartGuide() {
    auto story = Story();
    if (!_roomData || !story || !_brokenBuildingLayer) {
        return;
    }
    // Only the first task slot is taught in design mode; each other step needs it off. The UI is
    // hidden and shown again just when the mode really changes.
    const bool firstTask = story->BrokenGuideData().Step() == BrokenRoomGuideStep::FirstTaskSlot;
    if (_brokenBuildingLayer->DesignMode() != firstTask) {
        HiddenUI();
        _brokenBuildingLayer->SetDesignMode(firstTask);
        ShowUI();
    }
    _brokenBuildingLayer->SetIsRoomGuide(true);
    DisableUI();
    Timers().After(this, kGuideDelay, [this] {
        // The story and the alert container are fetched again, since both may have changed during
        // the delay. Each failure ends through OnGuideEnded, which takes back the room guide flag
        // set above.
        auto s = Story();
        VTNode* alerts = GameAlertContainer();
        if (!s || alerts == nullptr || _brokenRoomGuideLayer) {
            OnGuideEnded();
            return;
        }
        EnableUI();
        BrokenRoomGuideLayer* guide =
            BrokenRoomGuideLayer::Create(_roomData, &s->BrokenGuideData(), this, &alerts->GetObject());
        if (guide == nullptr) {
            OnGuideEnded();
            return;
        }
        // Stored and listened to before it starts: a guide that ends during StartGuide must
        // already be known to OnGuideEnded, which reads and destroys it.
        _brokenRoomGuideLayer = guide;
        guide->OnDidEndGuide.Add(this, &BrokenRoomScene::OnGuideEnded);
        guide->StartGuide();
    });
}

void BrokenRoomScene::OnGuideEnded() {
    // Read before the layer is destroyed and its handle cleared.
    const bool taken = _brokenRoomGuideLayer && _brokenRoomGuideLayer->Taken();
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->SetIsRoomGuide(false);
    }
    if (_brokenRoomGuideLayer) {
        _brokenRoomGuideLayer->GetObject().Destroy();
    }
    _brokenRoomGuideLayer = Handle<BrokenRoomGuideLayer>();
    // A taken step hands on to what it started (the game, the level start, the house), which resumes the chain;
    // one that gave up hands the screen back to the chain at once.
    if (taken) {
        return;
    }
    if (!IsAutoPopupFinished()) {
        DelayCheckAutoPopup(kChainResumeSeconds);
    } else {
        EnableUI();
    }
}

}  // namespace lb
