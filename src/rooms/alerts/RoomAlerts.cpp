/*
 * Implements the small popups about stars, levels and rooms, together with the picture loader and
 * the appear and fade helpers they share. Each Create builds its popup from a template and runs
 * Init on it, with the atlases named for the build. The two room popups hide their title, info and
 * button in Init, pop them in one after another and fade them out on dismissal. NewRoomAlert
 * starts this only after it has been shown and holds back the base's AlertDidShow until the reveal
 * is over, while MoreRoomsAlert runs it alongside its show animation.
 */
#include "rooms/alerts/RoomAlerts.h"

#include "engine/assets/Assets.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/BuildingRes.h"

namespace lb {
namespace {

constexpr const char* kKitAtlas = "ui/Kit.png";
constexpr const char* kPendingPicture = "Alert/RoomAlerts/RoomPending.bytes";
constexpr float kHiddenScale = 0.0f;

Object* ContainerChild(const VTAlertBase& alert, const char* path) {
    VTNode* container = alert.Container();
    return container ? container->GetObject().Find(path) : nullptr;
}

// PopIn animates from whatever scale and opacity a part has, so a part must pass through here
// first or it would be visible before its turn.
void Hide(const Handle<Object>& part) {
    if (part) {
        part->SetLocalScale2D(glm::vec2(kHiddenScale));
        part->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    }
}

// Grows a hidden part to its scale and fades it in, as each of the popups' parts appears.
void PopIn(const Tracked* owner, const Handle<Object>& part, float at, float scale) {
    if (!part) {
        return;
    }
    // The scale waits for the delay and the fade joins it, so both start together: with a delay of
    // 0.2 nothing moves for 0.2 s. OutBack carries the part slightly past its scale before it
    // settles.
    Sequence(owner)
        .AppendInterval(at)
        .Append(ScaleTo(part, scale, NewRoomAlert::kPopSeconds).Ease(Ease::OutBack))
        .Join(FadeTo(part, 1.0f, NewRoomAlert::kFadeSeconds).Ease(Ease::OutSine));
}

void FadeOut(const Handle<Object>& part) {
    if (part) {
        // Lasts as long as the popup's own dismissal, so the parts do not outstay it.
        FadeTo(part, 0.0f, VTAlertBase::DismissActionDuration).Ease(Ease::OutSine).RealTime();
    }
}

}  // namespace

void RoomAlertBase::LoadResources() {
    LoadSpriteAtlas(kKitAtlas);
    LoadSpriteAtlas(kRoomAlertsAtlas);
}

// Puts a room's design picture or its plain icon on the node, at once or when the load finishes,
// depending on `sync`. Does nothing when the node is null, has no picture component, or no room is
// given.
void LoadRoomPicture(Object* node, const std::shared_ptr<RoomData>& room, bool designIcon, bool sync) {
    auto* picture = node != nullptr ? node->Get<VTRawImageWebp>() : nullptr;
    if (picture == nullptr || !room) {
        return;
    }
    const RoomKey& key = room->Key();
    std::string address = designIcon ? BuildingRes::GetRoomDesignIconFile(key.Type, key.BuildingID, key.RoomID)
                                     : BuildingRes::GetRoomIconFile(key.Type, key.BuildingID, key.RoomID);
    // A room whose pictures are not drawn yet shows the kit's covered room instead of nothing.
    if (!Assets::HasInstance() || !Assets::Instance().Exists(address)) {
        address = kPendingPicture;
    }
    // The template's frame decides the size, not the picture, also when it arrives later.
    const glm::vec2 size = node->Size();
    Handle<Object> sized(node);
    // Subscribed before the load starts, so a picture that arrives during the call is caught too.
    // The handle is tested because the node may be destroyed before a later arrival.
    picture->OnTextureArrived.Add(picture, [sized, size] {
        if (sized) {
            sized->SetSize(size);
        }
    });
    if (sync) {
        picture->ReloadWebpTextureSync(address);
    } else {
        picture->ReloadWebpTexture(address);
    }
    node->SetSize(size);
}

// Both star popups share this class and its behaviour; only the template address differs.
MoreStarsAlert* MoreStarsAlert::Build(const char* address) {
    return BuildAlert<MoreStarsAlert>(address, {kKitAtlas, kRoomAlertsAtlas},
                                      [](MoreStarsAlert& alert) { alert.Init(); });
}

MoreStarsAlert* MoreStarsAlert::Create() {
    return Build(kAddress);
}

MoreStarsAlert* MoreStarsAlert::CreateTulips() {
    return Build(kTulipsAddress);
}

void MoreStarsAlert::Init() {
    VTAlertBase::Init();  // the picture is a sprite the template names
}

void MoreStarsAlert::PlayAction() {
    if (!IsEnabled()) {
        return;
    }
    // Set before the dismissal, so whoever reacts to the closing can tell a tap on play from a
    // plain close.
    _didClickPlay = true;
    DismissAlert();
}

MoreLevelsAlert* MoreLevelsAlert::Create() {
    return BuildAlert<MoreLevelsAlert>(kAddress, {kKitAtlas, kRoomAlertsAtlas},
                                       [](MoreLevelsAlert& alert) { alert.Init(); });
}

void MoreLevelsAlert::Init() {
    VTAlertBase::Init();  // its picture is a sprite the template names
}

NewRoomAlert* NewRoomAlert::Create(std::shared_ptr<RoomData> roomData) {
    return BuildAlert<NewRoomAlert>(kAddress, {kKitAtlas, kRoomAlertsAtlas},
                                    [&](NewRoomAlert& alert) { alert.Init(std::move(roomData)); });
}

void NewRoomAlert::Init(std::shared_ptr<RoomData> roomData) {
    VTAlertBase::Init();
    // Only the enter button leaves: closing it any other way would strand the scene with its input off.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    _roomData = std::move(roomData);
    _title = Handle<Object>(ContainerChild(*this, "Title"));
    _info = Handle<Object>(ContainerChild(*this, "Info"));
    _enterButton = Handle<Object>(ContainerChild(*this, "EnterButton"));
    Hide(_title);
    Hide(_info);
    Hide(_enterButton);
    LoadRoomPicture(ContainerChild(*this, "RoomIcon"), _roomData, false, false);
    _mask = Handle<Object>(ContainerChild(*this, "Mask"));
    _lock = Handle<Object>(ContainerChild(*this, "Lock"));
    if (Skeleton* lock = _lock ? _lock->Get<Skeleton>() : nullptr) {
        lock->SetToSetupPose();
        lock->SetAnimation("Idle", false);
    }
}

void NewRoomAlert::AlertDidShow() {
    // A second call must not start the sound, the lock clip and the timed sequences again.
    if (_revealing) {
        return;
    }
    _revealing = true;
    UiSound::Play(SoundEffect::UnlockedRoom);
    if (Skeleton* lock = _lock ? _lock->Get<Skeleton>() : nullptr) {
        Handle<Object> lockObject = _lock;
        lock->OnComplete.Add(this, [this, lockObject](const std::string& clip) {
            // The name is checked because the Idle clip started in Init can complete as well; only
            // the end of Show removes the lock.
            if (clip == "Show" && lockObject) {
                lockObject->Destroy();
                _lock = Handle<Object>();
            }
        });
        lock->SetAnimation("Show", false);
    }
    PopIn(this, _title, kRevealAt, kTitleScale);
    if (_mask) {
        Sequence(this).AppendInterval(kRevealAt).Append(FadeTo(_mask, 0.0f, kFadeSeconds).Ease(Ease::OutSine));
    }
    PopIn(this, _info, kInfoAt, 1.0f);
    PopIn(this, _enterButton, kButtonAt, 1.0f);
    // The base step is what this override postpones. The call is qualified on purpose: a virtual
    // one would come back here, meet the _revealing guard and never reach the base.
    Sequence(this).AppendInterval(kUsableAt).Then([this] { VTAlertBase::AlertDidShow(); });
}

void NewRoomAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    FadeOut(_title);
    FadeOut(_info);
    FadeOut(_enterButton);
}

void NewRoomAlert::EnterAction() {
    if (!IsEnabled() || IsDismissing()) {
        return;
    }
    // With nobody listening there is no scene change to wait for, so the popup simply closes. With
    // a listener it stays up, disabled, and does not dismiss itself.
    if (OnEnterNewRoom.IsEmpty()) {
        DismissAlert();
        return;
    }
    SetEnabled(false);  // the listener replaces the scene; a second tap must not load it twice
    OnEnterNewRoom.Raise();
}

MoreRoomsAlert* MoreRoomsAlert::Create() {
    return BuildAlert<MoreRoomsAlert>(kAddress, {kKitAtlas, kRoomAlertsAtlas},
                                      [](MoreRoomsAlert& alert) { alert.Init(); });
}

void MoreRoomsAlert::Init() {
    VTAlertBase::Init();
    _title = Handle<Object>(ContainerChild(*this, "Title"));
    _info = Handle<Object>(ContainerChild(*this, "Info"));
    _enterButton = Handle<Object>(ContainerChild(*this, "EnterButton"));
    Hide(_title);
    Hide(_info);
    Hide(_enterButton);
}

// The parts start at 0, 0.1 and 0.2 s, counted from the start of the show animation, so they
// appear while the popup itself is still coming in. Init must have hidden them before this runs.
void MoreRoomsAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    PopIn(this, _title, 0.0f, NewRoomAlert::kTitleScale);
    PopIn(this, _info, 0.1f, 1.0f);
    PopIn(this, _enterButton, 0.2f, 1.0f);
}

void MoreRoomsAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    FadeOut(_title);
    FadeOut(_info);
    FadeOut(_enterButton);
}

namespace {

// The names in these registrations are what the templates' buttons refer to, so they have to match
// the templates exactly.
const ComponentRegistrar<MoreStarsAlert> kMoreStarsAlert("MoreStarsAlert", [](ComponentFields<MoreStarsAlert>& f) {
    f.Operation("PlayAction", &MoreStarsAlert::PlayAction)
        .Operation("CloseButtonAction", &MoreStarsAlert::CloseButtonAction);
});
const ComponentRegistrar<MoreLevelsAlert> kMoreLevelsAlert("MoreLevelsAlert", [](ComponentFields<MoreLevelsAlert>& f) {
    f.Operation("CloseButtonAction", &MoreLevelsAlert::CloseButtonAction)
        .Operation("DismissAlert", &MoreLevelsAlert::DismissAlert);
});
// Only the enter operation is offered to the template, in keeping with Init, which turns off the
// back key and the tap outside.
const ComponentRegistrar<NewRoomAlert> kNewRoomAlert("NewRoomAlert", [](ComponentFields<NewRoomAlert>& f) {
    f.Operation("EnterAction", &NewRoomAlert::EnterAction);
});
const ComponentRegistrar<MoreRoomsAlert> kMoreRoomsAlert("MoreRoomsAlert", [](ComponentFields<MoreRoomsAlert>& f) {
    f.Operation("CloseButtonAction", &MoreRoomsAlert::CloseButtonAction)
        .Operation("DismissAlert", &MoreRoomsAlert::DismissAlert);
});

}  // namespace
}  // namespace lb
