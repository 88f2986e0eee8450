// The drive hooks that need nothing of the game but its registered world: controls are found by name among
// the active objects that take touches, and the tree lists them and the shown texts with their places on screen.
// Starting a level and the bot belong to the game, which registers its own hooks for them.

#include <algorithm>
#include <sstream>

#include "drive/DriveHooks.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/scene/DrawOrder.h"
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

// The object a finger at that screen point presses: the nearest one, from the topmost graphic there upwards,
// whose touch handler is on, as the input dispatch finds it; null when the point is covered by nothing that
// takes touches, or by a group that takes none (a popup on its way out).
const Object* PressedAt(World& world, glm::vec2 screen) {
    bool interactable = true;
    Object* hit = world.GetInput().Pick(screen, nullptr, &interactable);
    if (!interactable) {
        return nullptr;
    }
    for (Object* o = hit; o; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* handler = dynamic_cast<PointerHandler*>(&o->ComponentAt(i));
            if (handler && handler->IsActiveAndEnabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

class EngineDriveHooks final : public DriveHooks {
  public:
    // Of the controls of that name or path, the first that a touch at its point reaches: a twin that another
    // covers there (a popup of the same template behind the one shown, or one closing under it) is passed
    // over. When none is reached the first is given, so that a tap on a covered control lands as before.
    std::optional<glm::vec2> FindControl(const std::string& name) override {
        World* world = World::InstanceOrNull();
        if (!world) {
            return std::nullopt;
        }
        // The touch's own dispatch orders the graphics as they stand before it picks; so does this.
        world->Order().Build(*world);
        std::optional<glm::vec2> first;
        std::optional<glm::vec2> reached;
        WalkWorld(*world, [&](Object& object, const std::string& path) {
            if (reached || (object.Name() != name && path != name) || !object.Get<PointerHandler>()) {
                return;
            }
            const glm::vec2 at = world->Screen().WorldToScreen(TouchPointOf(object));
            if (!first) {
                first = at;
            }
            if (PressedAt(*world, at) == &object) {
                reached = at;
            }
        });
        return reached ? reached : first;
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
