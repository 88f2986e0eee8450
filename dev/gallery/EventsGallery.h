#pragma once
// Gallery entry "events": the live events' buttons and popups in a real lobby. Each event's pictures come from
// a file of its own under dev/gallery/events/, which lists them with an `EventShotsRegistrar`:
//
//   const EventShotsRegistrar kStickerShots("sticker", [] { return std::vector<EventShot>{...}; });
//
// The entry draws every event's shots, the events in their names' order and each event's in its list's order;
// a picture's file is its shot's name (`gallery DIR --only events/sticker-album`).

#include <functional>
#include <vector>

#include "framework/scenes/SceneType.h"
#include "tool/Registry.h"

namespace lb {
class MainScene;
class UserData;
}  // namespace lb

namespace lb::dev {

struct EventShot {
    const char* name;
    SceneType type = SceneType::Room;
    // Called once with the player before the lobby exists (scene null), then with the lobby once its HUD is built.
    std::function<void(UserData&, MainScene*)> prepare;
    int frames = 150;
    // The device clock of the shot, seconds since 1970 (UTC); 0: Thursday 10 December 2026, 10:00, inside the
    // sticker album's window.
    double utc = 0.0;
};

inline constexpr double kEventShotUtc = 1796896800.0;

using EventShotsRun = std::vector<EventShot> (*)();
using EventShotsRegistrar = Registrar<EventShotsRun>;

}  // namespace lb::dev
