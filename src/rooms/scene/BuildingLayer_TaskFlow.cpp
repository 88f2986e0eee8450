// The life of a task on the room screen: the tap, the price in stars, the skin choice or the cleaning, the
// build animation with its bursts, completion and unlocking, the plot that may follow, the progress effect
// and the hand-over to the scene when the room's last task is done.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/alerts/LockedRoomHintTip.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"
#include "rooms/model/TaskRules.h"
#include "rooms/scene/BuildingLayer.h"
#include "rooms/view/BuildingRes.h"
#include "rooms/view/ChooseSkinPanel.h"
#include "rooms/view/DesignProgressPanel.h"
#include "rooms/view/ProgressGlow.h"
#include "rooms/view/SkinItemNode.h"
#include "rooms/view/SlotEffects.h"
#include "rooms/view/TaskButton.h"

namespace lb {
namespace {

// These numbers are cast straight to SoundEffect in PlaySound, so the compiler does not check that
// they still match an enumerator after that enum changes.
constexpr int kSoundCoinsFly = 4;
constexpr int kSoundBuildSlot = 39;
constexpr int kSoundBuildSlotParticle = 40;
// Seconds added to a build's length when the slot has build particles, so the waiting code gives
// the burst some time.
constexpr float kParticleExtra = 0.15f;
constexpr float kAfterBuild = 0.5f;
constexpr float kAfterClean = 1.0f;
// Length of the bar in the layer's units. It turns a progress value into the x where the glow
// lands, measured from the panel's centre.
constexpr float kProgressBarWidth = 470.0f;
// Units per second. Distance divided by this gives the flight time, which is then held between the
// shortest and longest values below.
constexpr float kProgressSpeed = 1000.0f;
constexpr float kProgressShortest = 0.5f;
constexpr float kProgressLongest = 0.8f;
// Seconds to wait before the bar moves when no glow could be spawned and there is no flight to
// wait for.
constexpr float kNoEffectWait = 0.6f;
constexpr float kBarToDone = 0.6f;
constexpr float kShortFlight = 200.0f;

void PlaySound(int effect) {
    UiSound::Play(static_cast<SoundEffect>(effect));
}

}  // namespace

// Routes a tap by the task's status. An Unlocked task has not been paid for and opens the price
// panel. An Activated one is paid, so it goes straight to the skin choice or the cleaning and is
// not charged again.
void BuildingLayer::TaskButtonAction(const std::shared_ptr<TaskData>& taskData) {
    // A tap during a running flow would replace the task the flow works on.
    if (!taskData || _flowRunning) {
        return;
    }
    auto cfg = taskData->TaskCfg();
    if (!cfg) {
        return;
    }
    // The tutorial walks the player through its own task; another task's panel would take its payment.
    auto user = DataManager::CurrentUser();
    auto story = user ? user->StoryData() : nullptr;
    if (_isRoomGuide && story && taskData->TaskID() != story->RoomGuideData().GuideTaskID()) {
        return;
    }
    // Set before any panel opens, because TaskPanelAction, the completion and the plot check all
    // read this member instead of taking a task.
    _currentTaskData = taskData;
    if (taskData->Status() == TaskStatus::Unlocked) {
        ShowTaskPanel();
    } else if (taskData->Status() == TaskStatus::Activated) {
        if (cfg->Type == TaskType::Building) {
            ShowChooseSkinPanel(taskData);
        } else if (cfg->Type == TaskType::Clean) {
            CleanShabbySlots();
        }
    } else {
        // In any other status the tap opens nothing, so the guide event below is not raised.
        return;
    }
    OnDidGuideTaskButton.Raise();
}

// Charges the current task's price, records it as Activated, then waits for the star flight before
// opening the skin choice or the cleaning. The guide event is raised on the refused,
// short-of-stars and paid paths alike, so a listener cannot read it as proof of payment.
void BuildingLayer::TaskPanelAction() {
    if (!_currentTaskData || !_roomData) {
        return;
    }
    auto cfg = _currentTaskData->TaskCfg();
    auto user = DataManager::CurrentUser();
    auto stars = user ? user->StarData() : nullptr;
    // A task this screen cannot run is never charged: it would stay paid for good.
    if (!cfg || !TaskRules::IsPlayableTaskType(StoryBuildingType::Main, cfg->Type) || cfg->Price < 0 || !stars) {
        HiddenTaskPanel();
        OnDidGuideTaskPanel.Raise();
        return;
    }
    // When Use returns false the task keeps its status, and the player gets the alert about stars
    // instead.
    if (!stars->Use(cfg->Price, true)) {
        HiddenTaskPanel();
        ShowMoreStarsAlert.Raise();
        OnDidGuideTaskPanel.Raise();
        return;
    }
    if (_taskPanel) {
        _taskPanel->HiddenAction();
    }
    _touchTarget = Handle<Object>();
    // Set before the flight starts, so task taps are ignored until the callback below clears it.
    _flowRunning = true;
    // The status is saved together with the spent stars before the flight begins. Activated is
    // what lets a later tap skip the price, so it must not wait for the animation.
    _currentTaskData->SetStatus(TaskStatus::Activated);
    _roomData->Save();
    if (SaveUserData) {
        SaveUserData();
    } else {
        DataManager::SaveUserData();
    }
    // Stays zero when no scene listener is set, so the next step follows without a flight.
    float wait = 0.0f;
    if (OnCostStarAction) {
        wait = OnCostStarAction(LayerToWorld(GetTaskPosition(_currentTaskData)), cfg->Price);
    }
    // The copy keeps the task alive and fixed for the callback, whatever the member points to by
    // then.
    std::shared_ptr<TaskData> task = _currentTaskData;
    Sequence(this).AppendInterval(wait).Then([this, task] {
        // Cleared before the skin choice opens, so a building task waiting for its skin does not
        // block taps. Cleaning sets the flag again itself.
        _flowRunning = false;
        EnableTaskButtons();
        MainLayeyEnableUI.Raise();
        auto taskCfg = task->TaskCfg();
        if (taskCfg && taskCfg->Type == TaskType::Building) {
            ShowChooseSkinPanel(task);
        } else if (taskCfg && taskCfg->Type == TaskType::Clean) {
            // CleanShabbySlots takes no argument and completes whatever _currentTaskData holds, so
            // the paid task is put back first.
            _currentTaskData = task;
            CleanShabbySlots();
        }
    });
    OnDidGuideTaskPanel.Raise();
}

void BuildingLayer::DesignTaskButtonAction(const std::shared_ptr<TaskData>& taskData) {
    if (!taskData) {
        return;
    }
    if (taskData->Status() == TaskStatus::Completed) {
        ShowChooseSkinPanel(taskData);
        return;
    }
    // Not built yet: the brush paints why.
    if (!_lockedRoomHintTip) {
        // The tip is created on the first tap that needs it and then reused. If creation fails the
        // handle stays empty and the next tap tries again.
        if (LockedRoomHintTip* tip = LockedRoomHintTip::Create(&GetObject())) {
            tip->SetLocalizationKey("SlotSelect.tip_1");
            tip->GetObject().SetLocalPosition2D({0.0f, kLockedHintY});
            _lockedRoomHintTip = Handle<Object>(&tip->GetObject());
        }
    }
    if (auto* tip = _lockedRoomHintTip ? _lockedRoomHintTip->Get<LockedRoomHintTip>() : nullptr) {
        tip->ShowAction();
    }
}

// Stores the chosen skin, swaps the pictures and plays the build. In design mode it then only
// brings the markers and the interface back; otherwise it also completes the task and goes on to
// the plot check.
void BuildingLayer::ChooseSkinPanelDidConfirm() {
    if (!_chooseSkinPanel || !_roomData) {
        return;
    }
    const int slotID = _chooseSkinPanel->SlotID();
    auto slot = _roomData->GetSlotData(slotID);
    if (!slot) {
        return;
    }
    // Must come before PlayBuildSlotAnimation, which reads the selected skin from the slot to
    // decide how many nodes to animate.
    slot->SetSelectedSkinID(_chooseSkinPanel->SelectedSkinID());
    _roomData->Save();
    UnselectedSlot();
    UpdateSkinItem(slotID, slot->SelectedSkinID());
    MainLayeyDisableUI.Raise();
    float delay = PlayBuildSlotAnimation(slotID);
    _chooseSkinPanel->HiddenAction();
    _touchTarget = Handle<Object>();
    // With a longest animation of 0.8 s and particles, the delay is 0.8 + 0.15 + 0.5 = 1.45 s.
    delay += kAfterBuild;
    // Design mode changes the skin of a task that is already completed, so completion, unlocking
    // and the plot are skipped.
    if (_isDesignMode) {
        if (SaveUserData) {
            SaveUserData();
        } else {
            DataManager::SaveUserData();
        }
        Timers().After(this, delay, [this] {
            ShowDesignTaskButtons();
            MainLayeyShowUI.Raise();
            MainLayeyEnableUI.Raise();
        });
        return;
    }
    // Stays set through the build, the plot and the progress effect, until CheckDesignCompleted
    // clears it.
    _flowRunning = true;
    // The task is completed and saved at once; only the plot check waits for the animation.
    TaskDidCompleted();
    OnDidGuideChooseSkin.Raise();
    Timers().After(this, delay, [this] { CheckTaskPlot(); });
    // The resource manager is shared, so pictures are unloaded only while it holds this same room
    // object.
    if (auto* res = BuildingResManager::Instance(); res != nullptr && res->GetRoomData() == _roomData) {
        res->UnloadSlotRes(slotID, StoryConstant::DefaultSkinID);
    }
}

// The panel is hidden, not dropped: ConfirmPremium still reads its slot and selected skin, and a
// cancel shows it again.
void BuildingLayer::ChooseSkinPanelDidVideo() {
    if (!_chooseSkinPanel) {
        return;
    }
    ShowPremiumDecorationAlert.Raise(_chooseSkinPanel->GetSlotData());
    _chooseSkinPanel->HiddenAction();
}

void BuildingLayer::OnPremiumDecorationCancel() {
    if (_chooseSkinPanel) {
        _chooseSkinPanel->ShowAction();
    }
}

void BuildingLayer::ConfirmPremium(bool bought) {
    if (!_chooseSkinPanel || !_roomData) {
        return;
    }
    // Slot and skin are read first, because the confirm step below hides the panel they come from.
    auto slot = _chooseSkinPanel->GetSlotData();
    const int skinID = _chooseSkinPanel->SelectedSkinID();
    ChooseSkinPanelDidConfirm();
    if (auto skin = slot ? slot->GetSkinData(skinID) : nullptr) {
        if (bought) {
            skin->SetDidBuy();
        } else {
            skin->SetVideoWatched();
        }
        // The confirm step saved the room before the skin was marked as bought or watched, so a
        // second save is needed to include that mark.
        _roomData->Save();
    }
}

void BuildingLayer::OnPremiumDecorationDidWatch() {
    ConfirmPremium(false);
}

void BuildingLayer::OnPremiumDecorationDidBuy() {
    ConfirmPremium(true);
}

// Fades the shabby pictures away and completes the current task at once, while the plot check
// waits for kAfterClean. With no shabby pictures the task still completes.
void BuildingLayer::CleanShabbySlots() {
    if (!_roomData) {
        return;
    }
    _flowRunning = true;
    DisableTaskButtons();
    auto found = _skinItemImages.find(StoryConstant::ShabbySlotID);
    if (found != _skinItemImages.end()) {
        for (auto& handle : found->second) {
            SkinItemNode* node = handle.Get();
            if (node == nullptr || !node->SkinItemCfg()) {
                continue;
            }
            // The tween reads and writes through a handle, so a picture destroyed during the fade
            // is skipped instead of being touched.
            Handle<VTRawImageWebp> image(node->Image());
            auto fade = FloatTo(
                            node, [image] { return image ? image->Opacity() : 0.0f; },
                            [image](const float& v) {
                                if (image) {
                                    image->SetOpacity(v);
                                }
                            },
                            0.0f, SlotEffects::kCleanSeconds)
                            .Ease(Ease::InSine);
            SlotEffects::CleanAway(*node, fade, *this, GetObject());
        }
        // The layer forgets these nodes at once, while CleanAway is still working on them, so
        // later lookups by this slot find nothing.
        _skinItemImages.erase(found);
    }
    // The pictures go back only while this room is still the loaded one; the callback ends with the layer.
    const RoomData* room = _roomData.get();
    Timers().After(this, kAfterClean, [room] {
        if (auto* res = BuildingResManager::Instance()) {
            res->UnloadShabbyRes(room);
        }
    });
    MainLayeyHiddenUI.Raise();
    TaskDidCompleted();
    Timers().After(this, kAfterClean, [this] { CheckTaskPlot(); });
}

void BuildingLayer::TaskDidCompleted() {
    if (!_currentTaskData || !_roomData) {
        return;
    }
    // Set before CheckUnlockTasks, so the room sees this task as completed when it works out what
    // opens next.
    _currentTaskData->SetStatus(TaskStatus::Completed);
    for (const auto& unlocked : _roomData->CheckUnlockTasks(_currentTaskData->TaskID())) {
        if (TaskButton* button = CreateTaskButton(unlocked)) {
            // New buttons start hidden. CheckDesignCompleted shows the task buttons at the end of
            // the flow, after the plot and the progress effect.
            button->SetActive(false);
        }
    }
    RemoveTaskButton(_currentTaskData->TaskID());
    ReloadDesignTaskButton(_currentTaskData->TaskID());
    _roomData->Save();
}

// Shows a plot that has not been started, or moves on to the progress effect. It runs again after
// each plot ends, so several plots can follow one another; the chain stops when the room returns
// none or one whose status is no longer None.
void BuildingLayer::CheckTaskPlot() {
    if (!_currentTaskData || !_roomData) {
        return;
    }
    auto plot = _roomData->CheckTaskPlot(_currentTaskData);
    if (!plot || plot->Status() != PlotStatus::None) {
        UpdateDesignProgress();
        return;
    }
    MainLayeyShowPlot.Raise(plot);
}

void BuildingLayer::OnPlotLayerDidFinished() {
    CheckTaskPlot();
}

// Sends a glow from the task's place to the bar, fills the bar, then finishes the flow. Cleaning
// tasks and a layer with no panel go straight to the finish.
void BuildingLayer::UpdateDesignProgress() {
    auto cfg = _currentTaskData ? _currentTaskData->TaskCfg() : nullptr;
    if (!cfg || cfg->Type != TaskType::Building || !_designProgressPanel) {
        UpdateDesignProgressDone();
        return;
    }
    _designProgressPanel->RunShowAction();
    float wait = kNoEffectWait;
    auto* pools = AnimationPools::Instance();
    if (AnimationNode* node = pools != nullptr ? pools->Spawn(AnimationType::AddDesignProgress) : nullptr) {
        const glm::vec2 start = GetTaskPosition(_currentTaskData);
        const glm::vec2 panel = _designProgressPanel->Position2D();
        // The landing point follows the bar's progress value: 0.25 lands 117.5 units left of the
        // panel's centre, 0.5 on it, and 1 lands 235 units to the right.
        const glm::vec2 target{panel.x + (_designProgressPanel->ProgressValue() - 0.5f) * kProgressBarWidth, panel.y};
        Object& effect = node->GetObject();
        ReadyProgressGlow(effect);
        // The parent is set first because the position on the next line is local to it.
        effect.SetParent(&GetObject(), false);
        effect.SetLocalPosition2D(start);
        const auto path = GetFlyPath(start, target, 0.7f, 0.3f);
        // A flight of 300 units would take 0.3 s and is raised to 0.5; 650 units take 0.65 s; 1500
        // are cut to 0.8.
        const float duration =
            std::clamp(glm::distance(start, target) / kProgressSpeed, kProgressShortest, kProgressLongest);
        PlaySound(kSoundCoinsFly);
        // The pooled node may be recycled under us; its handle says so.
        Handle<Object> flying(&effect);
        Sequence(this)
            .Append(PathTo(flying, {PathSegment{path[0], path[1], path[2]}}, duration).Ease(Ease::InSine))
            .Then([flying] {
                if (flying) {
                    if (auto* animation = flying->Get<AnimationNode>()) {
                        LandProgressGlow(*animation);
                    }
                }
            });
        // The bar starts to fill just after the glow has landed.
        wait = duration + 0.1f;
    }
    Sequence(this)
        .AppendInterval(wait)
        .Then([this] {
            if (_designProgressPanel) {
                _designProgressPanel->UpdateProgressBar(true);
            }
        })
        .AppendInterval(kBarToDone)
        .Then([this] { UpdateDesignProgressDone(); });
}

// The panel is hidden last, because CheckDesignCompleted may still read the reward's position from
// it.
void BuildingLayer::UpdateDesignProgressDone() {
    CheckGuidePlayLevel.Raise();
    CheckDesignCompleted();
    if (_designProgressPanel && _designProgressPanel->GetObject().ActiveSelf()) {
        _designProgressPanel->RunHiddenAction();
    }
}

// Ends the flow. With tasks left, the buttons and the interface come back; after the last one they
// are not restored here, and the scene takes over through OnDesignCompleted.
void BuildingLayer::CheckDesignCompleted() {
    _flowRunning = false;
    if (!_roomData || !_roomData->CheckCompletedAllTasks()) {
        EnableTaskButtons();
        MainLayeyEnableUI.Raise();
        MainLayeyShowUI.Raise();
        ShowTaskButtons(0.0f);
        return;
    }
    // The layer's origin is the fallback when there is no progress panel to give the reward's
    // position.
    glm::vec2 chest = LayerToWorld({0.0f, 0.0f});
    if (_designProgressPanel) {
        chest = _designProgressPanel->GetRewardPosition();
        _designProgressPanel->HiddenReward();
    }
    OnDesignCompleted.Raise(chest);
}

// Plays the build on the slot's shown nodes, starts the particles when the longest one ends, and
// returns the seconds the caller should wait. Nodes lasting 0.4 and 0.7 s with particles give a
// burst at 0.7 and a result of 0.85. A slot without nodes returns 0 and starts no burst.
float BuildingLayer::PlayBuildSlotAnimation(int slotID) {
    auto found = _skinItemImages.find(slotID);
    if (found == _skinItemImages.end()) {
        return 0.0f;
    }
    auto slot = _roomData ? _roomData->GetSlotData(slotID) : nullptr;
    auto slotCfg = slot ? slot->SlotCfg() : nullptr;
    auto skin = slotCfg ? slotCfg->GetSkinCfg(slot->SelectedSkinID()) : nullptr;
    // Only the nodes of the skin now shown: the surplus ones hold pictures of a skin that was only previewed.
    const std::size_t shown = skin ? skin->SkinItemCfgs.size() : 0;
    bool sound = false;
    float longest = 0.0f;
    for (std::size_t i = 0; i < found->second.size() && i < shown; ++i) {
        SkinItemNode* node = found->second[i].Get();
        if (node == nullptr || !node->SkinItemCfg()) {
            continue;
        }
        const auto& animation = node->SkinItemCfg()->AniamtionCfg;
        if (animation.AniType == SkinAniType::General && animation.BuildType != SkinBuildType::None) {
            // One qualifying node is enough, and the sound plays once however many nodes are
            // built.
            sound = true;
        }
        longest = std::max(longest, node->PlayBuildAnimation());
    }
    if (sound) {
        PlaySound(kSoundBuildSlot);
    }
    const float extra = slotCfg && !slotCfg->BuildParticles.empty() ? kParticleExtra : 0.0f;
    // The captured slot stays alive until the burst. The timer is set even when no node animated,
    // with a delay of zero.
    Timers().After(this, longest, [this, slot] {
        PlayBuildSlotParticle(slot);
        PlaySound(kSoundBuildSlotParticle);
    });
    return longest + extra;
}

void BuildingLayer::PlayBuildSlotParticle(const std::shared_ptr<SlotData>& slotData) {
    auto slotCfg = slotData ? slotData->SlotCfg() : nullptr;
    if (!slotCfg) {
        return;
    }
    SlotEffects::PlayBuildParticles(GetObject(), *slotCfg);
}

// From (0, 0) to (400, 0) with handles 0.7 and 0.3, the apex is (200, -200) and the control points
// are (140, -140) and (322, -42).
std::array<glm::vec2, 3> BuildingLayer::GetFlyPath(glm::vec2 start, glm::vec2 end, float handlerStart,
                                                   float handlerEnd) {
    const float d = glm::distance(start, end);
    if (d <= 0.0f) {
        return {end, end, end};
    }
    const glm::vec2 delta = end - start;
    const glm::vec2 middle = (start + end) / 2.0f;
    // The apex lies half the flight's length to one side of the middle. The side depends on the
    // horizontal direction, so flights to the left and to the right both bend downwards.
    const glm::vec2 apex = start.x < end.x ? middle + glm::vec2(delta.y / 2.0f, -delta.x / 2.0f)
                                           : middle + glm::vec2(-delta.y / 2.0f, delta.x / 2.0f);
    if (d < kShortFlight) {
        // Dividing by d gives the control offsets a fixed length, about 283 and 212 units, so a
        // short hop still makes a visible loop. From (0, 0) to (100, 0) the controls are (-100,
        // -200) and (150, -150). The two handle arguments are not used here.
        return {end, end + (400.0f / d) * (apex - end), start + (300.0f / d) * (apex - start)};
    }
    const glm::vec2 c1 = start + handlerStart * (apex - start);
    // The second control is measured from the end towards the first control, not towards the apex.
    return {end, c1, end + handlerEnd * (c1 - end)};
}

}  // namespace lb
