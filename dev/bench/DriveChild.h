#pragma once
// The real game in a process of its own: this tool's `drive` command started beside the benchmark, reading its
// commands from a pipe, so that start-up and memory are measured as a player's run has them.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace lb::dev {

class DriveChild {
  public:
    // Starts `drive --saves SAVES`; its output comes back through Read when `readOutput`, else it is dropped.
    // `drawEvery` above 1 has it rasterise only one frame in that many (`drive --draw-every`).
    static std::optional<DriveChild> Start(const std::filesystem::path& saves, bool readOutput, std::string* error,
                                           int drawEvery = 1);
    DriveChild(DriveChild&& other) noexcept;
    DriveChild& operator=(DriveChild&&) = delete;
    ~DriveChild();

    pid_t Pid() const { return _pid; }
    // Hands commands to the game; false once it no longer reads them.
    bool Send(const std::string& commands);
    // Waits for the first byte of output; false when the game ended before writing any.
    bool AwaitOutput();
    // No more commands: waits for the game to end; true when it ended well (no problems).
    bool Finish();
    // Whether the game still runs.
    bool Running();
    // Resident memory now and at its peak, in MiB; read from the running game.
    std::optional<double> ResidentMb(bool peak) const;

  private:
    DriveChild() = default;
    void CloseInput();

    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::optional<int> _status;
};

// The time that passed since `start`, in seconds.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An empty folder for one run's saves under the tool's own folder (on the disk the game would write to).
std::filesystem::path FreshBenchFolder(const std::string& name);

}  // namespace lb::dev
