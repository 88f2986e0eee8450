#pragma once
// The small pieces of the broken rooms' lobby: the way back to the house with the lock that keeps a new
// player in the first room until its chest is claimed, the floating tip a locked tap shows, and the popup that
// announces a newly opened broken room.
#include <functional>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"

namespace lb {

class RoomData;
class MainScene;
class Skeleton;
class VTText;

// The HUD's way to the broken rooms, with a reminder dot while a newly opened broken room waits to be entered.
class BrokenRoomButton final : public VTButton {
  public:
    void Init();
    void OnEnable() override;
    bool IsReminding() const { return _reminder && _reminder->ActiveSelf(); }

    Handle<Object> _reminder;
};

class BrokenExitButton final : public VTButton {
  public:
    static constexpr const char* kLockChild = "Lock";
    static constexpr float kMissingClipSeconds = 1.0f;

    // Locked for a player who began in the broken rooms while room 1's chest is unclaimed.
    void Init(const std::shared_ptr<RoomData>& room);
    void Activate() override;
    // Opens the lock; answers how long its animation plays.
    float Unlock();
    bool IsLocked() const { return _isLocked; }
    bool IsPlaying() const { return _isPlaying; }

    Event<> OnLockedButtonClicked;

  private:
    lb::Skeleton* LockAnimation() const;

    bool _isLocked = true;
    bool _isPlaying = false;
};

// A short line of text that pops up, floats a little and goes.
class BrokenRoomTip final : public VTNode {
  public:
    static constexpr const char* kLabelChild = "TipLabel";
    static constexpr float kMaxWidth = 1800.0f;
    static constexpr float kSideMargin = 200.0f;
    static constexpr float kRise = 90.0f;
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kStaySeconds = 1.2f;
    static constexpr float kFadeSeconds = 0.35f;

    static BrokenRoomTip* Create(std::string_view address, Object* parent);
    void SetScale(float scale) { _scale = scale; }
    void Reload(std::string_view key);
    // Shows the tip at a point of its parent; `onEnd` runs once it has gone.
    void ShowAction(glm::vec2 position, std::function<void()> onEnd);
    float TextWidth() const { return _textWidth; }

  private:
    float _scale = 1.0f;
    float _textWidth = 0.0f;
};

// The popup of a newly opened broken room: its picture, its name and the way in.
class NewBrokenRoomAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_NewBrokenRoom;

    static NewBrokenRoomAlert* Create(std::shared_ptr<RoomData> roomData);
    void Init(std::shared_ptr<RoomData> roomData);
    void EnterAction();
    const std::shared_ptr<RoomData>& Room() const { return _roomData; }

    Event<> OnEnterNewRoom;

  private:
    std::shared_ptr<RoomData> _roomData;
};

// Shows the new broken room's popup over `scene`, hiding the HUD: entering makes the room current, saves the
// story and loads it; a decline leaves the room's reminder and calls `declined`. False without a room.
bool ShowNewBrokenRoomAlert(MainScene& scene, const std::shared_ptr<RoomData>& room, std::function<void()> declined);

}  // namespace lb
