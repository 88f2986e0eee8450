#pragma once
// The sticker event's announcements: the start of a player's run (or its end), and the notice a tap on the
// locked button shows, naming the level that opens the album. Both count down the record's time.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class AlertButton;
class TimePanel;
class VTLocalizedText;
class World;

namespace events {
class StickerEventData;
}

// Shared by both: the series' picture, the count-down that follows the popup in and out.
class SETimedAlert : public VTAlertBase {
  public:
    static constexpr float kTimeDismissScale = 0.7f;

    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    TimePanel* GetTimePanel() const;

  protected:
    // Loads the pictures and starts the count-down on the record's remaining seconds.
    void InitTimed(events::StickerEventData* data);

    Handle<TimePanel> _timePanel;
};

class SEInfoAlert final : public SETimedAlert {
  public:
    static SEInfoAlert* Create(World& world, events::StickerEventData* data);
    void Init(events::StickerEventData* data);
    void AlertDidDismiss() override;
    bool IsEndAnnouncement() const { return _isEnd; }
    std::string InfoKey() const;

    Event<> OnStartAlertDismissed;
    Event<> OnEndAlertDismissed;

  private:
    Handle<VTLocalizedText> _info;
    Handle<AlertButton> _buttonText;
    bool _isEnd = false;
};

class SELockedAlert final : public SETimedAlert {
  public:
    static SELockedAlert* Create(World& world, events::StickerEventData* data);
    void Init(events::StickerEventData* data);
    std::string ButtonTitle() const;

  private:
    Handle<AlertButton> _buttonTitle;
    events::StickerEventData* _data = nullptr;
};

// The series' template: the address with the series number in place of "{0}".
std::string StickerSeriesAddress(const char* address, int eventID);

}  // namespace lb
