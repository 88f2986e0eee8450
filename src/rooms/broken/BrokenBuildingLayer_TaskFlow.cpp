// The life of a task in a broken room: the tap, the tulips it costs, the mini-game it starts, the room's
// pictures stepping on, the progress effect flying to the bar, the plots it releases and the finished room.
#include <algorithm>

#include <glm/geometric.hpp>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/TulipData.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTImage.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/broken/BrokenDesignLayer.h"
#include "rooms/broken/BrokenItemNode.h"
#include "rooms/minigame/MiniGames.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"
#include "rooms/view/ProgressGlow.h"
#include "rooms/view/SlotEffects.h"

namespace lb {
namespace {

constexpr float kParticleExtra = 0.15f;
constexpr float kCoverLinger = 1.0f;
constexpr float kAfterBuild = 0.5f;
// Flight time is distance over this speed, held between the two limits below: 300 units would take
// 0.3 s but get 0.5, 650 take 0.65, and 2000 get 0.8.
constexpr float kProgressSpeed = 1000.0f;
constexpr float kFlightShortest = 0.5f;
constexpr float kFlightLongest = 0.8f;
// Stands in for the flight time when no glow can be spawned, so the bar still fills after a short
// pause.
constexpr float kNoEffectWait = 0.6f;
constexpr float kAfterEffect = 0.1f;
constexpr float kBarToPlot = 0.6f;
constexpr float kShortFlight = 200.0f;
constexpr float kLogScale = 3.0f;
constexpr float kLogPause = 0.4f;
constexpr float kTrailFade = 0.3f;
constexpr float kEffectLinger = 1.0f;
constexpr const char* kLogSprite = "Goals-Icon-500";
constexpr const char* kFlightCanvas = "UICanvas";
constexpr const char* kPopupContainer = "GameAlert";

std::shared_ptr<UserData> User() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

// Missing data counts as no tulips.
int TulipCount() {
    auto user = User();
    return user && user->TulipData() ? user->TulipData()->Tulips() : 0;
}

// Flights over the room pass in front of the bars and the HUD but stay under the popups.
void PlaceUnderPopups(Object& flying, Object& canvas) {
    // Parent first, then index, as the index counts among the canvas's children. Taking the popup
    // container's own index pushes it one place up: with popups at 4, the flying object gets 4 and
    // the popups move to 5, in front of it.
    flying.SetParent(&canvas, false);
    if (Object* alerts = canvas.Find(kPopupContainer); alerts != nullptr && alerts != &flying) {
        flying.SetSiblingIndex(alerts->SiblingIndex());
    }
}

}  // namespace

// The hook replaces the default save and is not called in addition to it.
void BrokenBuildingLayer::SaveUser() {
    if (SaveUserData) {
        SaveUserData();
    } else if (DataManager::Instance()) {
        DataManager::SaveUserData();
    }
}

// Changes the data only. The pictures follow when UpdateSkinItem reads the new selected skin, so
// for a paid building task the room keeps its old look until the tulips have landed.
void BrokenBuildingLayer::RiseSlots(const lb::TaskData& task) {
    auto cfg = task.TaskCfg();
    if (!cfg || !_roomData) {
        return;
    }
    if (auto slot = _roomData->GetSlotData(cfg->SlotID)) {
        slot->RiseSelectedSkinID();
    }
    for (int sub : cfg->SubSlotIDs) {
        if (auto slot = _roomData->GetSlotData(sub)) {
            slot->RiseSelectedSkinID();
        }
    }
}

// Starts a task in one of three ways: a mini-game already paid or free starts at once, a task that
// cannot be paid raises the alert, and otherwise the tulips are taken and fly to the button first.
// A building task goes on to OnTulipFlyCompleted when they land; a mini-game is handed to the
// scene, which answers through OnActivityFinished or AbortTaskFlow.
void BrokenBuildingLayer::TaskButtonAction(const std::shared_ptr<lb::TaskData>& taskData) {
    // A tap while a task's flow runs would swap the task under it.
    if (!taskData || _flowRunning || !_roomData) {
        return;
    }
    auto cfg = taskData->TaskCfg();
    if (!cfg || taskData->Status() == TaskStatus::Locking || taskData->Status() == TaskStatus::Completed) {
        return;
    }
    // Only building and mini-game tasks can finish here: others would take the tulips and never complete.
    if (cfg->Type != TaskType::Building && !StartsMiniGame(cfg->Type)) {
        return;
    }
    if (cfg->Price < 0) {
        return;
    }
    // Set before payment is settled. If payment fails this stays pointing at the task, but the
    // flow flag is still off, so the next tap can replace it.
    _currentTaskData = taskData;
    const bool room1 = _roomData->RoomID() == 1;
    // Paid games come back here as Activated, so a second tap does not charge again. A free
    // building task does not take this way: it passes through the payment below with a price of 0.
    if (StartsMiniGame(cfg->Type) && (taskData->Status() == TaskStatus::Activated || cfg->Price == 0)) {
        _flowRunning = true;
        HiddenTaskButtons();
        taskData->SetStatus(TaskStatus::Activated);
        _roomData->Save();
        RiseSlots(*taskData);
        OnStartActivity.Raise(taskData);
        if (taskData->TaskID() == StoryConstant::GuideTaskID1) {
            OnDidGuideFirstTaskSlot.Raise();
        }
        return;
    }
    auto user = User();
    auto tulips = user ? user->TulipData() : nullptr;
    // Use both checks and takes the tulips. On failure the task's status, its slots and the flow
    // flag are still as they were; missing player data ends here too.
    if (!tulips || !tulips->Use(cfg->Price, true)) {
        ShowMoreTulipaAlert.Raise();
        HiddenTaskButtons();
        return;
    }
    // Turned on before the events below, so a tap made by a listener is already refused. It stays
    // on until CheckDesignCompleted or AbortTaskFlow.
    _flowRunning = true;
    SwitchUIOnTulipFlyStart.Raise();
    MainLayeyDisableUI.Raise();
    DisableTaskButtons();
    // Two saves are involved: this one keeps the tulips in the player's file, while the task's
    // state goes with the room's own Save.
    SaveUser();
    taskData->SetStatus(TaskStatus::Activated);
    if (StartsMiniGame(cfg->Type)) {
        // Paid and started are one step: a quit now must not ask for the tulips again.
        _roomData->Save();
        RiseSlots(*taskData);
    } else {
        // A building task is completed and saved before its tulips have even flown, so quitting
        // during the animation does not lose it. What follows the flight is mostly show.
        RiseSlots(*taskData);
        TaskDidCompleted();
    }
    ReloadTaskButton(taskData->TaskID());
    DisableTaskButtons();
    const glm::vec2 end = LayerToWorld(GetTaskPosition(taskData));
    // Without a listener there is no flight, and the next step is scheduled with a delay of 0.
    const float flight = OnCostTulipaAction ? OnCostTulipaAction(end, cfg->Price) : 0.0f;
    const bool game = StartsMiniGame(cfg->Type);
    std::shared_ptr<lb::TaskData> task = taskData;
    Timers().After(this, flight, [this, game, task] {
        if (game) {
            HiddenTaskButtons();
            OnStartActivity.Raise(task);
        } else {
            OnTulipFlyCompleted(true);
        }
    });
    if (room1 && taskData->TaskID() == StoryConstant::GuideTaskID1) {
        OnDidGuideFirstTaskSlot.Raise();
    } else if (room1 && taskData->TaskID() == StoryConstant::GuideTaskID2) {
        HiddenArrow();
    }
}

// Marks the current task done in the data and opens the tasks it unlocks; no picture changes here.
// Building tasks get here on payment, mini-games when they end.
void BrokenBuildingLayer::TaskDidCompleted() {
    if (!_currentTaskData || !_roomData) {
        return;
    }
    // Listeners run while the task still has its earlier status; it becomes Completed only after
    // they return.
    OnTaskCompleted.Raise(_roomData->RoomID(), _currentTaskData->TaskID());
    _currentTaskData->SetStatus(TaskStatus::Completed);
    for (const auto& unlocked : _roomData->CheckUnlockTasks(_currentTaskData->TaskID())) {
        if (BrokenTaskButton* button = CreateTaskButton(unlocked)) {
            // New buttons stay hidden while the flow runs; ShowTaskButtons brings them in with the
            // rest at its end.
            button->SetActive(false);
        }
    }
    _roomData->Save();
}

// Completes the task of the game just ended and resumes the flow. Removing the button here is
// harmless to OnTulipFlyCompleted, which asks for the same removal and then finds nothing. For the
// log board the flow is carried on by FlyLog once the log has landed.
void BrokenBuildingLayer::OnActivityFinished(bool logGame, glm::vec2 logStart) {
    if (!_currentTaskData) {
        return;
    }
    auto cfg = _currentTaskData->TaskCfg();
    TaskDidCompleted();
    RemoveTaskButton(_currentTaskData->TaskID());
    if (!cfg) {
        return;
    }
    if (cfg->Type == TaskType::CollectLog) {
        if (logGame) {
            FlyLog(logStart);
        }
        return;
    }
    if (StartsMiniGame(cfg->Type)) {
        // False leaves the item pictures alone: no slot is rebuilt at this point, and the flow
        // moves on to the progress bar after the pause that follows a build.
        OnTulipFlyCompleted(false);
        SwitchUIOnTulipFlyStart.Raise();
        HiddenTaskButtons();
    }
}

// Flies the log from `start` to the middle of the canvas, growing to three times its size, then
// after a pause on to the task, shrinking back. Only when it lands does the flow go on.
void BrokenBuildingLayer::FlyLog(glm::vec2 start) {
    Object* canvas = GetWorld().Find(kFlightCanvas, true);
    auto* pools = AnimationPools::Instance();
    AnimationNode* effect =
        canvas != nullptr && pools != nullptr ? pools->Spawn(AnimationType::AddDesignProgress) : nullptr;
    auto finish = [this] {
        OnTulipFlyCompleted(true);
        SwitchUIOnTulipFlyStart.Raise();
        HiddenTaskButtons();
    };
    if (effect == nullptr) {
        // Without its effect the log does not fly, but the task's flow goes on.
        finish();
        return;
    }
    // The glow trails behind the log: it is the holder's first child, the log's picture the second.
    Object& holder = GetWorld().CreateObject("CollectLog");
    PlaceUnderPopups(holder, *canvas);
    holder.SetLocalPosition2D(start);
    Object& trail = effect->GetObject();
    ReadyProgressGlow(trail);
    trail.SetParent(&holder, false);
    trail.SetLocalPosition2D({0.0f, 0.0f});
    VTImage& log = VTImage::CreateWithAtlasName(kLogSprite, "Log", &holder);
    log.GetObject().SetLocalPosition2D({0.0f, 0.0f});
    // The holder is a child of the canvas, so the task's position goes from the button container's
    // space to the world and then into the canvas's units, the same as `start`.
    const glm::vec2 target = canvas->WorldToLocal(LayerToWorld(GetTaskPosition(_currentTaskData)));
    const glm::vec2 centre{0.0f, 0.0f};
    // Measured straight from start to task and used for both legs, though they pass through the
    // centre. From (-300, -400) to (300, 400) is 1000 units, cut to 0.8 s a leg; with the 0.4 s
    // pause the log lands after 2 s.
    const float d = std::clamp(glm::distance(start, target) / kProgressSpeed, kFlightShortest, kFlightLongest);
    SoundManager::PlayEffect(SoundEffect::CoinsFly);
    const auto out = GetFlyPath(start, centre, 0.7f, 0.3f);
    const auto back = GetFlyPath(centre, target, 0.7f, 0.3f);
    // The sequence belongs to the layer, while the holder hangs from the canvas and the glow from
    // a pool, so any of them may go first. The handles tell the last step what is still there.
    Handle<Object> flying(&holder);
    Handle<Object> trailHandle(&trail);
    Handle<VTImage> image(&log);
    Sequence(this)
        .Append(PathTo(flying, {PathSegment{out[0], out[1], out[2]}}, d).Ease(Ease::InSine))
        .Join(ScaleTo(flying, kLogScale, d).Ease(Ease::InSine))
        .AppendInterval(kLogPause)
        .Append(PathTo(flying, {PathSegment{back[0], back[1], back[2]}}, d).Ease(Ease::InSine))
        .Join(ScaleTo(flying, 1.0f, d).Ease(Ease::InSine))
        .Then([flying, trailHandle, image, finish] {
            if (trailHandle) {
                if (auto* animation = trailHandle->Get<AnimationNode>()) {
                    // Off the holder, which is destroyed before the glow is back in its pool.
                    trailHandle->SetParent(nullptr, true);
                    LandProgressGlow(*animation);
                }
            }
            if (image) {
                FadeTo(Handle<Object>(&image->GetObject()), 0.0f, kTrailFade);
            }
            if (flying) {
                // The timer is the world's and is tied to the holder, not to the layer. One second
                // leaves room for the 0.3 s fade to end before the holder and its picture are
                // destroyed.
                flying->GetWorld().Timers().After(flying.Get(), kEffectLinger, [flying] {
                    if (flying) {
                        flying->Destroy();
                    }
                });
            }
            finish();
        });
}

// Does not touch the task: a game already paid stays Activated, so the next tap starts it without
// charging again.
void BrokenBuildingLayer::AbortTaskFlow() {
    _flowRunning = false;
    EnableTaskButtons();
    ShowTaskButtons(0.0f);
}

// Plays the visible result of a task whose data is already settled, then moves on to the progress
// bar. The slots build side by side, so the wait is the longest of them and not the sum: 0.8 and
// 0.65 give 0.8, and the progress step comes at 1.3 s.
void BrokenBuildingLayer::OnTulipFlyCompleted(bool updateItem) {
    if (!_roomData || !_currentTaskData) {
        return;
    }
    _roomData->Save();
    MainLayeyDisableUI.Raise();
    float d = 0.0f;
    auto cfg = _currentTaskData->TaskCfg();
    if (updateItem && cfg) {
        // The main slot comes first, then its sub-slots: slot 3 with subs 5 and 6 gives 3, 5, 6.
        std::vector<int> slots{cfg->SlotID};
        slots.insert(slots.end(), cfg->SubSlotIDs.begin(), cfg->SubSlotIDs.end());
        bool soundScheduled = false;
        for (int slot : slots) {
            bool particles = false;
            d = std::max(d, UpdateSkinItem(slot, particles));
            // One burst sound serves the whole task, however many slots have particles, timed by
            // the longest wait among the slots handled so far.
            if (particles && !soundScheduled) {
                soundScheduled = true;
                SoundManager::DelayPlayEffect(SoundEffect::BuildSlotParticle, d);
            }
        }
    }
    // Runs after the slots were updated, so replaced characters have left this list and their new
    // nodes are in it.
    for (auto& character : _characterNodes) {
        if (character) {
            character->PlayReliefAnimation(d);
        }
    }
    HiddenTaskButtons();
    DisableTaskButtons();
    RemoveTaskButton(_currentTaskData->TaskID());
    SaveUser();
    Timers().After(this, d + kAfterBuild, [this] { UpdateDesignProgress(); });
}

// Sends a glow from the task to the chest, fills the bar when it arrives, then looks for a plot.
// For a way of 650 units the flight takes 0.65 s, the bar starts at 0.75 and the plot check comes
// at 1.35. Without a panel or a config it goes straight to the plot check, so the flow does not
// stall.
void BrokenBuildingLayer::UpdateDesignProgress() {
    auto cfg = _currentTaskData ? _currentTaskData->TaskCfg() : nullptr;
    BrokenProgressPanel* panel = OnGetProgressPanel ? OnGetProgressPanel() : nullptr;
    if (!cfg || panel == nullptr || (cfg->Type != TaskType::Building && !StartsMiniGame(cfg->Type))) {
        CheckTaskPlot();
        return;
    }
    float wait = kNoEffectWait;
    auto* pools = AnimationPools::Instance();
    if (AnimationNode* node = pools != nullptr ? pools->Spawn(AnimationType::AddDesignProgress) : nullptr) {
        Object& effect = node->GetObject();
        ReadyProgressGlow(effect);
        // The way is reckoned in the room's units; the glow flies over the bars, which lie above the room.
        Object* canvas = GetWorld().Find(kFlightCanvas, true);
        if (canvas != nullptr) {
            PlaceUnderPopups(effect, *canvas);
        } else {
            effect.SetParent(&GetObject(), false);
        }
        const glm::vec2 start = GetObject().WorldToLocal(LayerToWorld(GetTaskPosition(_currentTaskData)));
        effect.SetWorldPosition(GetObject().LocalToWorld(start));
        // A panel without a chest is itself the target.
        const Object& chest = panel->Chest() != nullptr ? panel->Chest()->GetObject() : panel->GetObject();
        const glm::vec2 target = GetObject().WorldToLocal(chest.WorldPosition());
        const float d = std::clamp(glm::distance(start, target) / kProgressSpeed, kFlightShortest, kFlightLongest);
        SoundManager::PlayEffect(SoundEffect::CoinsFly);
        const auto path = GetFlyPath(start, target, 0.7f, 0.3f);
        // The curve is worked out in the layer's units, so the speed and bend fit the room, then
        // turned into world points because the glow lies under another parent.
        const PathSegment way{GetObject().LocalToWorld(path[0]), GetObject().LocalToWorld(path[1]),
                              GetObject().LocalToWorld(path[2])};
        // The pooled node may be recycled under us; its handle says so.
        Handle<Object> flying(&effect);
        Sequence(this).Append(PathTo(flying, {way}, d, true).Ease(Ease::InSine)).Then([flying] {
            if (flying) {
                if (auto* animation = flying->Get<AnimationNode>()) {
                    LandProgressGlow(*animation);
                }
            }
        });
        wait = d + kAfterEffect;
    }
    // A separate sequence from the glow's, so the bar and the plot check still come when there is
    // no glow. The panel may be gone by then, which skips the bar but not the plot.
    Handle<BrokenProgressPanel> bar(panel);
    Sequence(this)
        .AppendInterval(wait)
        .Then([bar] {
            if (bar) {
                bar->UpdateProgressBar(true);
            }
        })
        .AppendInterval(kBarToPlot)
        .Then([this] { CheckTaskPlot(); });
}

// Works as a loop with the scene: a plot not yet seen is raised, its end returns through
// OnPlotLayerDidFinished, and the check is made again. It ends when the room gives no plot or one
// whose status is no longer None. If the same plot came back still at None, it would be raised
// again.
void BrokenBuildingLayer::CheckTaskPlot() {
    if (!_currentTaskData || !_roomData) {
        return;
    }
    auto plot = _roomData->CheckTaskPlot(_currentTaskData);
    if (!plot || plot->Status() != PlotStatus::None) {
        UpdateDesignProgressDone();
        return;
    }
    MainLayeyShowPlot.Raise(plot);
}

void BrokenBuildingLayer::OnPlotLayerDidFinished() {
    CheckTaskPlot();
}

void BrokenBuildingLayer::UpdateDesignProgressDone() {
    SwitchUIOnBuildDone.Raise();
    CheckDesignCompleted();
}

// The last step of the flow: it either gives the room back to the player for the next task or,
// when all are done, reports the finished room. The flow flag is cleared first, so taps are
// accepted again whichever way it ends.
void BrokenBuildingLayer::CheckDesignCompleted() {
    _flowRunning = false;
    if (!_roomData) {
        return;
    }
    if (!_roomData->CheckCompletedAllTasks()) {
        if (_roomData->RoomID() == 1) {
            auto user = User();
            auto story = user ? user->StoryData() : nullptr;
            // The beginner's turn to the first level: it needs room 1, an unfinished guide, no
            // level started and no tulips left. With even one tulip the ordinary way below is
            // taken.
            if (story && !story->BrokenGuideData().IsFinished() && !story->BrokenGuideData().StartedLevel() &&
                TulipCount() < 1) {
                story->BrokenGuideData().SetStep(BrokenRoomGuideStep::StartLevel);
                MainLayeyHiddenUI.Raise();
                // Changed between the two events, so listeners to the show event already read
                // DesignMode() as false. Unlike the other unfinished cases, this one does not show
                // the task buttons.
                _isDesignMode = false;
                MainLayeyShowUI.Raise();
                MainLayeyEnableUI.Raise();
                EnableTaskButtons();
                ShowLevelStartGuide.Raise();
                return;
            }
            // After the first guide task the scene gets this event in place of the usual pair that
            // enables and shows the UI.
            if (_currentTaskData && _currentTaskData->TaskID() == StoryConstant::GuideTaskID1) {
                OnLogActivityCompleted.Raise();
                ShowTaskButtons(0.0f);
                EnableTaskButtons();
                return;
            }
        }
        MainLayeyEnableUI.Raise();
        MainLayeyShowUI.Raise();
        ShowTaskButtons(0.0f);
        EnableTaskButtons();
        return;
    }
    BrokenProgressPanel* panel = OnGetProgressPanel ? OnGetProgressPanel() : nullptr;
    if (panel != nullptr && panel->Chest() != nullptr) {
        // Hands the scene the spot where the bar's chest stood as the chest is hidden. Without a
        // chest the point is the origin.
        const glm::vec2 chest = panel->Chest()->GetObject().WorldPosition();
        panel->Chest()->SetActive(false);
        OnDesignCompleted.Raise(chest);
        return;
    }
    OnDesignCompleted.Raise({0.0f, 0.0f});
}

// Steps the main slot's pictures alone, without the sub-slots, the sound of the particles or the
// rest of the flow.
float BrokenBuildingLayer::UpdateCurrentSkinItem() {
    auto cfg = _currentTaskData ? _currentTaskData->TaskCfg() : nullptr;
    if (!cfg) {
        return 0.0f;
    }
    bool particles = false;
    return UpdateSkinItem(cfg->SlotID, particles);
}

// Replaces a slot's pictures with those of its selected skin. Old nodes leave by the way their
// config names: cleaned away, covered by the new ones, animated out, or destroyed at once. Returns
// how long the new ones take to build, plus a little for particles: 0.8 s becomes 0.95 with them.
// Call it after RiseSlots, or it rebuilds the same skin.
float BrokenBuildingLayer::UpdateSkinItem(int slotID, bool& showParticles) {
    showParticles = false;
    auto slot = _roomData ? _roomData->GetSlotData(slotID) : nullptr;
    if (!slot) {
        return 0.0f;
    }
    const int skinID = slot->SelectedSkinID();
    auto& list = _brokenItemNodes[slotID];
    std::vector<Handle<BrokenItemNode>> clean;
    std::vector<Handle<BrokenItemNode>> cover;
    std::vector<Handle<BrokenItemNode>> disappear;
    for (auto& handle : list) {
        BrokenItemNode* node = handle.Get();
        if (node == nullptr) {
            continue;
        }
        // An outgoing character must not play the relief animation meant for its successor.
        std::erase_if(_characterNodes, [node](const Handle<BrokenItemNode>& c) { return c.Get() == node; });
        const auto& cfg = node->SkinItemCfg();
        const SkinDisappearType kind = cfg ? cfg->AniamtionCfg.SkinDisappearType : SkinDisappearType::None;
        if (kind == SkinDisappearType::Clean) {
            clean.push_back(handle);
        } else if (kind == SkinDisappearType::Cover) {
            cover.push_back(handle);
        } else if (kind == SkinDisappearType::None && (!cfg || !cfg->AniamtionCfg.DisappearSpineName)) {
            node->ClearSequence();
            node->StopAllActions();
            node->GetObject().Destroy();
        } else {
            disappear.push_back(handle);
        }
    }
    // From here the map holds new nodes only, so ItemNode and SkinItems no longer find the
    // outgoing ones; the local lists look after those.
    list.clear();
    for (auto& handle : disappear) {
        if (handle) {
            handle->PlayDisappearAnimation();
        }
    }
    if (!clean.empty()) {
        CleanShabbySlot(clean);
    }
    float build = 0.0f;
    auto slotCfg = slot->SlotCfg();
    auto skin = slotCfg ? slotCfg->GetSkinCfg(skinID) : nullptr;
    // Without a config for the skin nothing new is built and the build time is 0, but the old
    // nodes still go.
    if (skin) {
        for (const auto& item : skin->SkinItemCfgs) {
            BrokenItemNode* node = item ? MakeItemNode() : nullptr;
            if (node == nullptr) {
                continue;
            }
            node->Init(_roomData->BuildingType(), _roomData->BuildingID(), _roomData->RoomID(), slotID, skinID,
                       std::make_shared<SkinItemCfg>(*item), false, true);
            SortSkinItems(node);
            list.emplace_back(node);
            if (slotID >= StoryConstant::CharacterSlotID) {
                _characterNodes.emplace_back(node);
            }
            build = std::max(build, node->PlayBuildAnimation());
        }
        SoundManager::PlayEffect(SoundEffect::BuildSlot);
        if (!slotCfg->BuildParticles.empty()) {
            showParticles = true;
            // The burst waits for the slowest item, so it does not go off over a half-built slot.
            Timers().After(this, build, [this, slot] { PlayBuildSlotParticle(slot); });
        }
    }
    for (auto& handle : cover) {
        if (!handle) {
            continue;
        }
        Handle<BrokenItemNode> old = handle;
        // Covered nodes stay beneath until the new ones are built and a second more, so no gap
        // shows: a build of 0.8 s removes them at 1.8.
        Timers().After(this, build + kCoverLinger, [old] {
            if (old) {
                old->ClearSequence();
                old->GetObject().Destroy();
            }
        });
    }
    return build + (showParticles ? kParticleExtra : 0.0f);
}

// Fades the nodes out through SlotEffects::CleanAway and returns the longest time. UpdateSkinItem
// does not wait for it: the new pictures build while the old ones fade.
float BrokenBuildingLayer::CleanShabbySlot(const std::vector<Handle<BrokenItemNode>>& nodes) {
    float longest = 0.0f;
    for (const auto& handle : nodes) {
        BrokenItemNode* node = handle.Get();
        if (node == nullptr || !node->SkinItemCfg()) {
            continue;
        }
        // Any running sequence is cleared first, so it does not compete with the fade.
        node->ClearSequence();
        auto fade = FadeTo(Handle<Object>(&node->GetObject()), 0.0f, SlotEffects::kCleanSeconds).Ease(Ease::InSine);
        longest = std::max(longest, SlotEffects::CleanAway(*node, fade, *this, EffectsParent()));
    }
    return longest;
}

void BrokenBuildingLayer::PlayBuildSlotParticle(const std::shared_ptr<SlotData>& slot) {
    auto slotCfg = slot ? slot->SlotCfg() : nullptr;
    if (!slotCfg) {
        return;
    }
    SlotEffects::PlayBuildParticles(EffectsParent(), *slotCfg);
}

Object& BrokenBuildingLayer::EffectsParent() {
    return _itemNodesContainer ? *_itemNodesContainer : GetObject();
}

// Builds a right-angled corner off the middle of the way and pulls both control points towards it.
// From (0, 0) to (400, 0) the corner is (200, 200); with 0.7 and 0.3 the first control point is
// (140, 140) and the second (322, 42). The end comes first in the result, in the order PathSegment
// is filled by the callers.
std::array<glm::vec2, 3> BrokenBuildingLayer::GetFlyPath(glm::vec2 start, glm::vec2 end, float handlerStart,
                                                         float handlerEnd) {
    const glm::vec2 delta = start - end;
    const float distance = glm::length(delta);
    // The short-flight case below divides by the distance, so a zero length has to leave here.
    if (distance <= 0.0f) {
        return {end, end, end};
    }
    const glm::vec2 corner = (start + end) / 2.0f + glm::vec2(delta.y, -delta.x) / 2.0f;
    if (distance < kShortFlight) {
        // Here the two factors passed in are not used. Dividing by the distance gives handles of
        // fixed length, about 283 and 212 units, so even a very short flight makes a wide bend.
        // From (0, 0) to (100, 0) the control points are (-100, 200) and (150, 150).
        return {end, end + (corner - end) * (400.0f / distance), start + (corner - start) * (300.0f / distance)};
    }
    const glm::vec2 first = start + (corner - start) * handlerStart;
    return {end, first, end + (first - end) * handlerEnd};
}

}  // namespace lb
