#pragma once
// Whether the player's progress can be written, as the last save found it. Each change is told to the one
// listener, the application's dialog: a player whose saves fail hears it once, and again once they work.

#include <functional>
#include <string>
#include <string_view>

namespace lb {

class SaveWatch {
  public:
    // writable: the save just made worked; folder: where the saves go.
    using Listener = std::function<void(bool writable, const std::string& folder)>;

    // Registers itself for the life of the application.
    explicit SaveWatch(Listener listener);
    ~SaveWatch();
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    static SaveWatch* Instance();
    // The outcome of one write of a save file; does nothing without an instance.
    static void Report(bool written, std::string_view path);
    bool Writable() const { return _writable; }

  private:
    Listener _listener;
    bool _writable = true;
};

}  // namespace lb
