/*
 * Runs the bubble that shows the boosters a video may give. Init starts a repeating timer, and
 * each tick moves _videoBoosterType one step through kCycle, changes the icon and plays a short
 * pop. Stopping ends both timer and pop but keeps the current kind, so VideoBoosterType still
 * answers with the last one selected.
 */
#include "puzzle/level/alerts/BoosterVideoButton.h"

#include <algorithm>
#include <string>

#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTImage.h"

namespace lb {

void BoosterVideoButton::Init() {
    // Ends a cycle that is already running, so calling Init again starts over with a single timer.
    StopBoosterSequence();
    // The animated update steps forward before it draws, so starting at three moves makes the bomb
    // the first one shown.
    _videoBoosterType = BoosterType::Add3Moves;
    UpdateVideoBoosterIcon(true);
    if (World* world = World::InstanceOrNull()) {
        _cycle = world->Timers().Every(
            this, kCycleSeconds, [this] { UpdateVideoBoosterIcon(true); }, kRepeatForever, Clock::Real);
    }
}

void BoosterVideoButton::StopBoosterSequence() {
    _cycle.Stop();
    if (Object* icon = GetObject().Find(kBoosterIcon)) {
        KillTweens(icon);
        // A stop can cut a pop short, for example near scale 1.2, so the icon is put back to its
        // normal size.
        icon->SetLocalScale2D(glm::vec2(1.0f));
    }
}

void BoosterVideoButton::UpdateVideoBoosterIcon(bool animated) {
    Object* icon = GetObject().Find(kBoosterIcon);
    if (!icon) {
        return;
    }
    // The animated flag controls the step as well as the pop; without it the current kind's icon
    // is just set again.
    if (animated) {
        auto at = std::find(kCycle.begin(), kCycle.end(), _videoBoosterType);
        // The last entry, rainbow, wraps to three moves, and a kind outside the cycle also goes to
        // the front. The end test comes first so that at + 1 is never formed from the end
        // iterator.
        _videoBoosterType = at == kCycle.end() || at + 1 == kCycle.end() ? kCycle.front() : *(at + 1);
    }
    if (auto* image = icon->Get<VTImage>()) {
        const glm::vec2 size = icon->SizeDelta();  // a new sprite would bring its own size
        image->SetAtlasName(kIconPrefix + std::to_string(static_cast<int>(_videoBoosterType)));
        icon->SetSizeDelta(size);
    }
    if (animated) {
        // Removes what is left of an earlier pop, so two sequences never scale the icon at once.
        // The four steps take 0.67 seconds together and finish within the 1.1 seconds between
        // ticks. They run in real time, like the timer.
        KillTweens(icon);
        Handle<Object> h(icon);
        Sequence(icon)
            .Append(ScaleTo(h, 1.2f, 0.1f))
            .Append(ScaleTo(h, 0.95f, 0.17f))
            .Append(ScaleTo(h, 1.03f, 0.2f))
            .Append(ScaleTo(h, 1.0f, 0.2f))
            .RealTime();
    }
}

namespace {
const ComponentRegistrar<BoosterVideoButton> kBoosterVideoButton(
    "BoosterVideoButton", [](ComponentFields<BoosterVideoButton>& f) {
        f.Field("onClick", &BoosterVideoButton::SetOperation)
            .Field("watchKey", &BoosterVideoButton::SetWatchKey)
            // A caption of the shared texts, which every language ships.
            .Custom("watchCommonKey",
                    [](BoosterVideoButton& b, std::string_view key, FieldContext&) {
                        b.SetWatchLocalized(std::string(key), LocalizedFileTag::Common);
                    })
            .Enum("buttonStyle", &BoosterVideoButton::SetButtonStyle,
                  {{"Blue", VideoButtonStyle::Blue}, {"Green", VideoButtonStyle::Green}});
    });
}  // namespace

}  // namespace lb
