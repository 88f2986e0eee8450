#pragma once
// What the driver needs of the running game beyond input and frames: find a control by name, describe the
// screen, start a level, let the bot play, choose the game's language. The game registers its hooks from its own file
// under dev/ with a DriveHooksRegistrar; until then the engine's hooks find controls and list the tree of the
// registered world, and level, autoplay and language report that they are not available.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace lb {
class Host;
}

namespace lb::dev {

class DriveHooks {
  public:
    virtual ~DriveHooks() = default;
    // The centre of the visible, interactable control of that name, in drawing-area pixels (y down).
    virtual std::optional<glm::vec2> FindControl(const std::string& name) = 0;
    // The scene's name, then the visible texts and controls with their positions, a line each.
    virtual std::string Tree() = 0;
    // Starts level n with the pre-level boosters named in `boosters` (space-separated; none when empty), as
    // the level's start popup would hand them over; false (and `error`) when it cannot.
    virtual bool StartLevel(int level, const std::string& boosters, std::string* error) = 0;
    // Lets the bot play the open board by touches until it settles; false (and `error`) without a board.
    virtual bool Autoplay(std::string* error) = 0;
    // Makes the language of the code ("Fr", "Zht") the game's, as the settings' language list does; false (and
    // `error`) for a code the game does not offer.
    virtual bool ChooseLanguage(const std::string& code, std::string* error) = 0;
};

using DriveHooksFactory = std::unique_ptr<DriveHooks> (*)(Host& host, unsigned seed);

class DriveHooksRegistrar {
  public:
    explicit DriveHooksRegistrar(DriveHooksFactory factory);
};

// The registered factory, or null.
DriveHooksFactory RegisteredDriveHooks();

// Hooks over the registered world alone (controls and tree); the driver uses them when the game registers none.
std::unique_ptr<DriveHooks> MakeEngineDriveHooks();

}  // namespace lb::dev
