#pragma once
// Where the host keeps the player's files and where the program itself lives.

#include <string>

namespace lb {

class Folders {
  public:
    virtual ~Folders() = default;

    // The user's data folder for the game (XDG data home on the desktop), without a trailing slash.
    // It exists when this returns, or the game cannot save and says so through the file results.
    virtual std::string UserData() const = 0;
    // The folder of the running executable, without a trailing slash.
    virtual std::string Executable() const = 0;
};

}  // namespace lb
