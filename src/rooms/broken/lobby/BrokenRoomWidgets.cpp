/*
 * Runs the broken rooms' buttons, the floating tip and the new room popup, all on top of the saved
 * story data. The exit button works out its lock from the story and the room in Init, Activate
 * then chooses between a normal press and a locked one, and Unlock opens it for good until the
 * next Init. A tip must go through Reload before ShowAction, which animates from the scale that
 * Reload sets. The popup is wired up by ShowNewBrokenRoomAlert: entering writes the new current
 * room to the story and replaces the scene, while a dismissal calls the caller's `declined`.
 */
#include "rooms/broken/lobby/BrokenRoomWidgets.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "lobby/MainScene.h"
#include "puzzle/level/hud/LevelUi.h"
#include "rooms/alerts/RoomAlerts.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {

constexpr const char* kStandby = "Standby";
constexpr const char* kLocked = "Locked";
constexpr const char* kUnlock = "Unlock";

}  // namespace

// Looked up on each call; null when the child or its skeleton is missing, so a button without lock
// art still works.
Skeleton* BrokenExitButton::LockAnimation() const {
    Object* lock = GetObject().Find(kLockChild);
    return lock != nullptr ? lock->Get<Skeleton>() : nullptr;
}

void BrokenRoomButton::Init() {
    if (!_reminder) {
        return;
    }
    auto user = DataManager::CurrentUser();
    auto story = user ? user->StoryData() : nullptr;
    // Lit while the story holds a nonzero new room ID; without a user or a story it is off.
    _reminder->SetActive(story && story->BrokenGuideData().NewRoomID() != 0);
}

// Reads the story again whenever the button comes back, so a change made while it was hidden is
// not missed.
void BrokenRoomButton::OnEnable() {
    Init();
}

void BrokenExitButton::Init(const std::shared_ptr<RoomData>& room) {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    auto story = user ? user->StoryData() : nullptr;
    // All conditions must hold. Room 1 with its chest unclaimed is locked for a player who began
    // here; room 2, or room 1 after the claim, is open. A missing story or room also means open,
    // so the player is not shut in.
    _isLocked =
        story && story->BrokenGuideData().IsBeginingScene() && room && room->RoomID() <= 1 && !room->DidClaimReward();
    if (Skeleton* lock = LockAnimation()) {
        if (_isLocked) {
            lock->GetObject().SetActive(true);
            lock->SetAnimation(kStandby, false);
        } else {
            lock->GetObject().SetActive(false);
        }
    }
}

void BrokenExitButton::Activate() {
    if (!IsLive() || !IsEnabled() || !Interactable()) {
        return;
    }
    if (!_isLocked) {
        VTButton::Activate();
        return;
    }
    // A locked press never reaches the base class, so the button's normal operation does not run.
    // The event is raised on each press, even while the animation still plays.
    OnLockedButtonClicked.Raise();
    Skeleton* lock = LockAnimation();
    // Taps during the animation must not restart it; the timer below clears the flag after the
    // clip's length, or after 1 second when the clip has no duration.
    if (_isPlaying || lock == nullptr) {
        return;
    }
    _isPlaying = true;
    lock->SetAnimation(kLocked, false);
    Timers().After(this, lock->Duration(kLocked).value_or(kMissingClipSeconds), [this] { _isPlaying = false; });
}

float BrokenExitButton::Unlock() {
    const bool wasLocked = _isLocked;
    // Cleared before the lock art is looked up, so presses work normally from now on, even while
    // the animation plays or when there is no art.
    _isLocked = false;
    Skeleton* lock = LockAnimation();
    if (lock == nullptr) {
        return 0.0f;
    }
    const float seconds = lock->Duration(kUnlock).value_or(kMissingClipSeconds);
    // A button that was never locked shows no lock, but the room's next step keeps the same pace.
    if (!wasLocked) {
        return seconds;
    }
    lock->GetObject().SetActive(true);
    lock->SetAnimation(kUnlock, false);
    // The open lock has fallen away: nothing of it stays on the button.
    Handle<Object> object(&lock->GetObject());
    // The handle turns empty if the lock is destroyed before the time is up.
    Timers().After(this, seconds, [object] {
        if (object) {
            object->SetActive(false);
        }
    });
    return seconds;
}

BrokenRoomTip* BrokenRoomTip::Create(std::string_view address, Object* parent) {
    if (!TemplateLoader::HasInstance() || parent == nullptr) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(address, parent->GetWorld(), parent);
    auto* tip = built != nullptr ? built->Get<BrokenRoomTip>() : nullptr;
    // A template without the tip component is destroyed again, so that no stray object stays under
    // the parent.
    if (tip == nullptr && built != nullptr) {
        built->Destroy();
    }
    return tip;
}

void BrokenRoomTip::Reload(std::string_view key) {
    auto label = ChildHandle<VTLocalizedText>(GetObject(), kLabelChild);
    if (!label) {
        return;
    }
    // Leaves the safe edge and the margin free on both sides. A width of 2000 with an edge of 50
    // gives 2000 - 2 * 250 = 1500; a width of 2400 without an edge gives 2000 and is capped at
    // 1800.
    const float room = VTDeviceUtil::GetFitWinWidth() - 2.0f * (VTDeviceUtil::GetSafeHorizontalEdge() + kSideMargin);
    _textWidth = std::min(kMaxWidth, std::floor(room));
    label->GetObject().SetSizeDelta({_textWidth, label->GetObject().SizeDelta().y});
    label->SetLocalized(key, LocalizedFileTag::Game);
    GetObject().SetLocalScale2D(glm::vec2(_scale));
}

void BrokenRoomTip::ShowAction(glm::vec2 position, std::function<void()> onEnd) {
    Object& root = GetObject();
    root.SetLocalPosition2D(position);
    // Takes the scale that Reload set as the end of the pop and starts from half of it.
    const glm::vec2 scale = root.LocalScale();
    root.SetLocalScale2D(scale * 0.5f);
    GetOpacityGroup().SetAlpha(0.0f);
    Handle<Object> self(&root);
    Sequence(this)
        .Append(ScaleTo(self, scale, kPopSeconds).Ease(Ease::OutBack))
        .Join(FadeTo(self, 1.0f, kPopSeconds).Ease(Ease::OutSine))
        .Join(MoveBy(self, {0.0f, kRise}, kStaySeconds + kPopSeconds).Ease(Ease::OutSine))
        .Insert(kPopSeconds + kStaySeconds - kFadeSeconds, FadeTo(self, 0.0f, kFadeSeconds).Ease(Ease::InSine))
        .Then([onEnd = std::move(onEnd)] {
            if (onEnd) {
                onEnd();
            }
        });
}

NewBrokenRoomAlert* NewBrokenRoomAlert::Create(std::shared_ptr<RoomData> roomData) {
    return BuildAlert<NewBrokenRoomAlert>(kAddress, {}, [&](auto& alert) { alert.Init(std::move(roomData)); });
}

void NewBrokenRoomAlert::Init(std::shared_ptr<RoomData> roomData) {
    VTAlertBase::Init();
    // Stored before the container is checked, so Room() answers even when there is nothing to fill
    // in.
    _roomData = std::move(roomData);
    VTNode* container = Container();
    if (container == nullptr || !_roomData) {
        return;
    }
    Object& root = container->GetObject();
    if (auto title = ChildHandle<VTLocalizedText>(root, "Title")) {
        title->SetLocalized(fmt::format("SecretChapter_{}", _roomData->RoomID()), LocalizedFileTag::Room);
    }
    if (auto enter = ChildHandle<VTText>(root, "EnterButton/ButtonTitle")) {
        enter->SetTextString(level_ui::Text("Common.Play", LocalizedFileTag::Common));
    }
    // The frame decides the picture's size, also when the picture arrives later.
    LoadRoomPicture(root.Find("Mask/RoomIcon"), _roomData, false, false);
}

void NewBrokenRoomAlert::EnterAction() {
    // With a listener the popup does not dismiss itself, so entering does not run the decline path
    // from here. Without one the button simply closes the popup.
    if (!OnEnterNewRoom.IsEmpty()) {
        OnEnterNewRoom.Raise();
        return;
    }
    DismissAlert();
}

bool ShowNewBrokenRoomAlert(MainScene& scene, const std::shared_ptr<RoomData>& room, std::function<void()> declined) {
    NewBrokenRoomAlert* alert = room ? NewBrokenRoomAlert::Create(room) : nullptr;
    if (alert == nullptr) {
        return false;
    }
    Handle<MainScene> self(&scene);
    // The room is held by value, which keeps it alive until the player decides; the scene is held
    // by a handle, as it may go first.
    alert->OnEnterNewRoom.Add(&scene, [self, room] {
        auto user = DataManager::CurrentUser();
        if (auto story = user ? user->StoryData() : nullptr) {
            // The new room is made current and saved before the scene is replaced, so the choice
            // is already stored when the next scene comes up.
            story->SetCurrentRoom(StoryBuildingType::Broken, room->BuildingID(), room->RoomID());
            DataManager::SaveStoryData();
        }
        if (self) {
            self->ReplaceBrokenScene(MainSource::NewNightMare);
        }
    });
    alert->OnAlertDidDismiss.Add(&scene, [declined = std::move(declined)](VTAlertBase*) {
        if (declined) {
            declined();
        }
    });
    scene.ShowGameAlert(alert, true);
    return true;
}

namespace {

const ComponentRegistrar<BrokenRoomButton> kBrokenRoomButton(
    "BrokenRoomButton", [](ComponentFields<BrokenRoomButton>& f) {
        // These strings bind the component and its fields by name; renaming the C++ member does
        // not change them.
        f.Field("reminder", &BrokenRoomButton::_reminder).Field("onClick", &BrokenRoomButton::SetOperation);
    });
const ComponentRegistrar<BrokenExitButton> kBrokenExitButton("BrokenExitButton");
const ComponentRegistrar<BrokenRoomTip> kBrokenRoomTip("BrokenRoomTip");
const ComponentRegistrar<NewBrokenRoomAlert> kNewBrokenRoomAlert("NewBrokenRoomAlert",
                                                                 [](ComponentFields<NewBrokenRoomAlert>& f) {
                                                                     f.Operation("EnterAction",
                                                                                 &NewBrokenRoomAlert::EnterAction);
                                                                 });

}  // namespace
}  // namespace lb
