#pragma once
// The small popups of the room story: the next room unlocked (its picture under a lock that opens), no more
// rooms yet, too few stars (or tulips) for a task, and every level passed.
#include <memory>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class RoomData;

// The atlas of the room popups' own pictures (lock, light, badges).
inline constexpr const char* kRoomAlertsAtlas = "Alert/RoomAlerts/RoomAlerts.png";

// The base of the room story's popups: the interface kit's atlas and the room popups' own.
class RoomAlertBase : public VTAlertBase {
  public:
    void LoadResources() override;
};

// The popup's picture: a room's icon when it has one, else the coming-soon picture of the template's kit.
void LoadRoomPicture(Object* node, const std::shared_ptr<RoomData>& room, bool designIcon, bool sync);

// Too few stars for a task; its play button leads to the level start. The tulip variant is the same popup
// from another template.
class MoreStarsAlert : public RoomAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_MoreStars;
    static constexpr const char* kTulipsAddress = AddressableRes::BrokenRoom_MoreTulips;

    static MoreStarsAlert* Create();
    static MoreStarsAlert* CreateTulips();
    void Init() override;
    // The play button: closes the popup, which its scene reads as "go and earn some".
    void PlayAction();
    bool DidClickPlay() const { return _didClickPlay; }

  private:
    static MoreStarsAlert* Build(const char* address);
    bool _didClickPlay = false;
};

// Every level is passed; shown instead of the level start.
class MoreLevelsAlert : public RoomAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_MoreLevels;
    static MoreLevelsAlert* Create();
    void Init() override;
};

// The room just unlocked: its picture under a lock that opens, then the title, a line and the enter button.
// It takes no input until the reveal has ended; only the enter button closes it.
class NewRoomAlert : public RoomAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_NewRoom;
    static constexpr float kRevealAt = 0.5f;
    static constexpr float kInfoAt = 0.6f;
    static constexpr float kButtonAt = 0.7f;
    static constexpr float kUsableAt = 1.1f;
    static constexpr float kTitleScale = 1.5f;
    static constexpr float kPopSeconds = 0.4f;
    static constexpr float kFadeSeconds = 0.3f;

    static NewRoomAlert* Create(std::shared_ptr<RoomData> roomData);
    using VTAlertBase::Init;
    virtual void Init(std::shared_ptr<RoomData> roomData);
    float AlertContainerScale() const override { return 1.0f; }
    void AlertDidShow() override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    // The enter button: the listener moves to the new room; without one the popup just closes.
    void EnterAction();
    const std::shared_ptr<RoomData>& GetRoomData() const { return _roomData; }

    Event<> OnEnterNewRoom;

  private:
    std::shared_ptr<RoomData> _roomData;
    Handle<Object> _title;
    Handle<Object> _info;
    Handle<Object> _enterButton;
    Handle<Object> _mask;
    Handle<Object> _lock;
    bool _revealing = false;
};

// The finished room was the last one there is: more are coming.
class MoreRoomsAlert : public RoomAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_MoreRooms;
    static MoreRoomsAlert* Create();
    void Init() override;
    float AlertContainerScale() const override { return 1.0f; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

  private:
    Handle<Object> _title;
    Handle<Object> _info;
    Handle<Object> _enterButton;
};

}  // namespace lb
