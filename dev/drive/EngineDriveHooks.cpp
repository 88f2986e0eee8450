// The drive hooks that need nothing of the game but its registered world: controls are found by name among
// the active objects that take touches, and the tree lists them and the shown texts with their places on screen.
// Starting a level and the bot belong to the game, which registers its own hooks for them.

#include <algorithm>
#include <sstream>

#include "drive/DriveHooks.h"
#include "engine/input/Pointer.h"
#include "engine/scene/Object.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace lb::dev {
namespace {

template <class Visit>
void Walk(Object& object, const std::string& path, Visit&& visit) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    std::string here = path.empty() ? object.Name() : path + "/" + object.Name();
    visit(object, here);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Walk(object.Child(i), here, visit);
    }
}

// Where a player would touch a control: the middle of its rectangle, or its position when it has none. A
// control whose pivot sits on an edge (a button hung from the top of the screen) would otherwise be touched on
// its very border, and off it once the point is rounded to whole pixels.
glm::vec2 TouchPointOf(const Object& object) {
    return object.HasRect() ? object.LocalToWorld(object.LocalRect().Center()) : object.WorldPosition();
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

template <class Visit>
void WalkWorld(World& world, Visit&& visit) {
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        Walk(world.Root(i), "", visit);
    }
}

class EngineDriveHooks final : public DriveHooks {
  public:
    std::optional<glm::vec2> FindControl(const std::string& name) override {
        World* world = World::InstanceOrNull();
        if (!world) {
            return std::nullopt;
        }
        std::optional<glm::vec2> found;
        WalkWorld(*world, [&](Object& object, const std::string& path) {
            if (!found && (object.Name() == name || path == name) && object.Get<PointerHandler>()) {
                found = world->Screen().WorldToScreen(TouchPointOf(object));
            }
        });
        return found;
    }

    std::string Tree() override {
        World* world = World::InstanceOrNull();
        if (!world) {
            return "scene (none: the game registers no world)\n";
        }
        std::ostringstream out;
        out << "scene " << (world->SceneName().empty() ? "(unnamed)" : world->SceneName()) << "\n";
        WalkWorld(*world, [&](Object& object, const std::string& path) {
            glm::vec2 at = world->Screen().WorldToScreen(object.WorldPosition());
            if (object.Get<PointerHandler>()) {
                const glm::vec2 touch = world->Screen().WorldToScreen(TouchPointOf(object));
                out << "control " << path << " " << static_cast<int>(touch.x) << " " << static_cast<int>(touch.y)
                    << "\n";
            }
            // A switch shows its state, so that a tap that flips it is seen as the screen's answer.
            if (const Toggle* toggle = object.Get<Toggle>()) {
                out << "toggle " << path << (toggle->IsOn() ? " on" : " off") << "\n";
            }
            if (const Label* label = object.Get<Label>(); label && !label->Text().empty()) {
                out << "text " << path << " " << static_cast<int>(at.x) << " " << static_cast<int>(at.y) << " "
                    << OneLine(label->Text()) << "\n";
            }
        });
        return out.str();
    }

    bool StartLevel(int /*level*/, const std::string& /*boosters*/, std::string* error) override {
        *error = "starting a level needs the game's drive hooks";
        return false;
    }
    bool Autoplay(std::string* error) override {
        *error = "the bot needs the game's drive hooks";
        return false;
    }
    bool ChooseLanguage(const std::string& /*code*/, std::string* error) override {
        *error = "choosing the language needs the game's drive hooks";
        return false;
    }
};

}  // namespace

std::unique_ptr<DriveHooks> MakeEngineDriveHooks() {
    return std::make_unique<EngineDriveHooks>();
}

}  // namespace lb::dev
