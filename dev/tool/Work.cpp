/*
 * Shares work out over threads, shows how far it has got, and reads and writes whole files.
 * ParallelFor takes its thread limit from WorkerCount and hands out indices through one atomic
 * counter, so body must be able to run on several threads at once. Progress counts atomically and
 * guards its drawing state with a mutex, so a parallel body may call Step.
 */
#include "tool/Work.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace lb::dev {

int WorkerCount() {
    int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // On 8 cores a value of 4 gives 4 and 16 gives 8; zero, a negative number or text that is not
    // a number leaves all 8.
    if (const char* jobs = std::getenv("LOFTBOOK_JOBS")) {
        int asked = std::atoi(jobs);
        if (asked > 0) {
            return std::min(asked, cores);
        }
    }
    return cores;
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body) {
    std::size_t threads = std::min<std::size_t>(count, static_cast<std::size_t>(WorkerCount()));
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            body(i);
        }
        return;
    }
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        // Each thread takes the next free index when it finishes one, so uneven items balance out
        // and no index runs twice.
        for (std::size_t i = next++; i < count; i = next++) {
            body(i);
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) {
        pool.emplace_back(run);
    }
    run();
    // The threads use this function's locals by reference, so they must be joined before it
    // returns.
    for (auto& thread : pool) {
        thread.join();
    }
}

Progress::Progress(std::string title, std::size_t total)
    : _title(std::move(title)), _total(total), _terminal(isatty(STDERR_FILENO) == 1) {}

Progress::~Progress() {
    if (_terminal && _total > 0) {
        std::fprintf(stderr, "\r\033[K");
    }
}

void Progress::Step(std::string_view item) {
    std::size_t done = ++_done;
    std::lock_guard lock(_mutex);
    if (_terminal) {
        auto now = std::chrono::steady_clock::now();
        // The last step is exempt from the 50 ms limit, so the full count is drawn.
        if (done != _total && now - _lastDraw < std::chrono::milliseconds(50)) {
            return;
        }
        _lastDraw = now;
        std::fprintf(stderr, "\r\033[K[%4zu/%zu] %s: %.*s", done, _total, _title.c_str(), static_cast<int>(item.size()),
                     item.data());
        std::fflush(stderr);
        return;
    }
    // Logs get a line a quarter of the way, and none for short work.
    std::size_t tenth = _total ? done * 4 / _total : 4;
    // With a total of 10, lines come at 3, 5, 8 and 10 steps.
    if (_total >= 8 && tenth > _lastTenth) {
        _lastTenth = tenth;
        std::fprintf(stderr, "[%4zu/%zu] %s\n", done, _total, _title.c_str());
    }
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) {
            *error = std::string(what) + " " + path + ": " + std::strerror(errno);
        }
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Beside the target, so the rename stays within one directory; process and thread ids keep
    // writers running at the same time apart.
    std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" +
                       std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("cannot create");
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("cannot write");
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the final name does not come to stand for contents that are
    // not yet on disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("cannot flush");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail("cannot rename onto");
    }
    return true;
}

}  // namespace lb::dev
