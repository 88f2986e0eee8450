/*
 * Starts this same executable again as `drive`, with a pipe to its standard input and, if asked,
 * one from its output. Start gives the pipe ends and the process ID to a move-only object; Send
 * and AwaitOutput use them, and Finish ends the run. Whichever of Finish and Running reaps the
 * process keeps its status in _status, so that no later call waits for or kills an ID that is no
 * longer its own.
 */
#include "bench/DriveChild.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace lb::dev {

std::optional<DriveChild> DriveChild::Start(const std::filesystem::path& saves, bool readOutput, std::string* error,
                                            int drawEvery) {
    int in[2];
    // -1 stands for no output pipe; Finish and the destructor test for it.
    int out[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || (readOutput && ::pipe2(out, O_CLOEXEC) != 0)) {
        *error = std::string("no pipe to the game: ") + std::strerror(errno);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made here loses O_CLOEXEC, while the originals close on exec. Otherwise the game
    // would hold a writing end of its own input and never see it end.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    if (readOutput) {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::string exe = "/proc/self/exe";
    // Named locals, because argv only points into them until the spawn.
    std::string savesText = saves.string();
    std::string drawText = std::to_string(drawEvery);
    std::vector<char*> argv = {exe.data(), const_cast<char*>("drive"), const_cast<char*>("--saves"), savesText.data()};
    if (drawEvery > 1) {
        argv.push_back(const_cast<char*>("--draw-every"));
        argv.push_back(drawText.data());
    }
    argv.push_back(nullptr);
    DriveChild child;
    int failed = ::posix_spawn(&child._pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    if (readOutput) {
        ::close(out[1]);
    }
    // Handed over before the failure check, so the destructor closes them on that path too.
    child._in = in[1];
    child._out = out[0];
    if (failed != 0) {
        // After a failed spawn the ID is unspecified; -1 keeps the destructor from killing
        // anything.
        child._pid = -1;
        *error = std::string("the game did not start: ") + std::strerror(failed);
        return std::nullopt;
    }
    return child;
}

// The source is left with -1 everywhere, so its destructor does nothing.
DriveChild::DriveChild(DriveChild&& other) noexcept
    : _pid(std::exchange(other._pid, -1)),
      _in(std::exchange(other._in, -1)),
      _out(std::exchange(other._out, -1)),
      _status(other._status) {}

DriveChild::~DriveChild() {
    CloseInput();
    if (_out >= 0) {
        ::close(_out);
    }
    if (_pid > 0 && !_status) {
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
}

void DriveChild::CloseInput() {
    if (_in >= 0) {
        ::close(_in);
        _in = -1;
    }
}

bool DriveChild::Send(const std::string& commands) {
    // The game ending early must show as a failed send, not end the tool.
    ::signal(SIGPIPE, SIG_IGN);
    std::size_t done = 0;
    // A pipe may take only part of the data, so the rest is sent in further rounds.
    while (_in >= 0 && done < commands.size()) {
        ssize_t n = ::write(_in, commands.data() + done, commands.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return done == commands.size();
}

bool DriveChild::AwaitOutput() {
    char byte = 0;
    ssize_t n = 0;
    do {
        // Takes that byte out of the pipe; 0 means the output was closed.
        n = ::read(_out, &byte, 1);
    } while (n < 0 && errno == EINTR);
    return n == 1;
}

bool DriveChild::Finish() {
    // The end of input must come before the wait, and so must the draining: a game blocked on a
    // full pipe would never exit.
    CloseInput();
    if (_out >= 0) {
        char buffer[4096];
        while (::read(_out, buffer, sizeof buffer) > 0) {
        }
    }
    if (!_status) {
        int status = 0;
        if (::waitpid(_pid, &status, 0) != _pid) {
            return false;
        }
        _status = status;
    }
    return WIFEXITED(*_status) && WEXITSTATUS(*_status) == 0;
}

bool DriveChild::Running() {
    if (_status) {
        return false;
    }
    int status = 0;
    // WNOHANG gives 0 while the game runs; a status caught here is kept for Finish.
    if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _status = status;
        return false;
    }
    return true;
}

std::optional<double> DriveChild::ResidentMb(bool peak) const {
    std::ifstream in("/proc/" + std::to_string(_pid) + "/status");
    const std::string key = peak ? "VmHWM:" : "VmRSS:";
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(key)) {
            // stod skips the blanks and stops at the unit: "VmRSS: 204800 kB" gives 200.
            return std::stod(line.substr(key.size())) / 1024.0;  // the kernel counts kB
        }
    }
    return std::nullopt;
}

std::filesystem::path FreshBenchFolder(const std::string& name) {
    std::error_code ec;
    auto folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "bench-saves" / name;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace lb::dev
