/*
 * Draws the shots that the event features have registered, each in a new lobby scene. For each
 * shot a prepare step wraps the shot's own: before the lobby exists it sets the clock and
 * registers the events' records, and then the shot's step runs, both times.
 */
#include "gallery/EventsGallery.h"

#include <memory>
#include <string>

#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "events/EventRecord.h"
#include "events/PlayerEventRecords.h"
#include "gallery/LobbyGalleryScene.h"
#include "gallery/SceneHost.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lb::dev {
namespace {

void DrawEvents(GalleryContext& context) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    for (const EventShotsRegistrar* feature : EventShotsRegistrar::All()) {
        for (const EventShot& shot : feature->run()) {
            // The events' records hang from the player as start-up hangs them, before the shot sets them up.
            auto prepare = [&shot](UserData& user, MainScene* scene) {
                if (!scene && Platform::HasInstance()) {
                    if (auto* clock = dynamic_cast<ManualClock*>(&Platform::Instance().GetClock())) {
                        // The clock belongs to the platform that all shots share, so every shot
                        // sets it, and none takes over the time of the one before. This happens
                        // before the lobby is built, and just when the clock is a manual one.
                        clock->SetUtc(shot.utc > 0.0 ? shot.utc : kEventShotUtc);
                    }
                }
                if (!scene && DataConfig::Instance()) {
                    RegisterFeatureRecords(user, *DataConfig::Instance());
                }
                if (shot.prepare) {
                    shot.prepare(user, scene);
                }
            };
            auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
                auto scene = std::make_unique<LobbyGalleryScene>(textures);
                if (!scene->Build(screen, context.language, shot.type, prepare, error)) {
                    return nullptr;
                }
                return scene;
            };
            if (!ShootScene(context, screen, std::string("gallery events ") + feature->name, shot.name, shot.frames,
                            build)) {
                // A failed shot ends the entry for all remaining features, not just for this one.
                return;
            }
        }
    }
}

const GalleryRegistrar kEvents("events", DrawEvents);

}  // namespace
}  // namespace lb::dev
