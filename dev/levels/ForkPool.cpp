/*
 * Forks a few children that each work through a share of the indices and write every answer as a
 * line into a temporary file, since the parent cannot see a forked child's memory. ForkMap deals
 * the indices out, starts a child for each share and then polls: a file that changes size counts
 * as progress, while one that stands still too long gets its child killed and the unanswered
 * indices passed to a fresh one. At the end the answers are read back from the files, which are
 * then removed.
 */
#include "levels/ForkPool.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>

namespace lb::dev {
namespace {

// Counted over the whole life of a share, so at most three children work on it: the first and two
// more.
constexpr int kMostRestarts = 2;
constexpr auto kPollInterval = std::chrono::milliseconds(100);

// One child's share of the work: the indices it owes, the file it answers into, and how it is doing.
struct Share {
    std::vector<std::size_t> indices;
    std::vector<std::string> files;  // one per child that worked on this share, the last is the running one
    pid_t pid = -1;
    std::uintmax_t written = 0;
    std::chrono::steady_clock::time_point lastProgress;
    int restarts = 0;
};

std::string MakeTempFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "loftbook-levels-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkstemp writes the chosen name into its argument, so it needs a writable, null-terminated
    // copy.
    name.push_back(0);
    int fd = mkstemp(name.data());
    if (fd < 0) {
        return {};
    }
    close(fd);
    return name.data();
}

// Reads "index<TAB>result" lines into results; returns the indices answered. A line cut short by a kill (no
// newline yet) does not count.
std::set<std::size_t> ReadAnswers(const std::string& file, std::vector<std::string>& results) {
    std::set<std::size_t> answered;
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        std::string_view line(text.data() + start, end - start);
        auto tab = line.find('\t');
        // An empty index would be parsed as 0 and overwrite the first result.
        if (tab == std::string_view::npos || tab == 0) {
            continue;
        }
        std::size_t index = std::strtoul(std::string(line.substr(0, tab)).c_str(), nullptr, 10);
        if (index < results.size()) {
            results[index] = std::string(line.substr(tab + 1));
            answered.insert(index);
        }
    }
    return answered;
}

void Start(Share& share, const std::function<std::string(std::size_t)>& work) {
    std::string file = MakeTempFile();
    if (file.empty()) {
        return;
    }
    share.files.push_back(file);
    // Output still buffered here would be copied into the child and written twice, as the child
    // flushes its own streams before it ends.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        std::ofstream out(file);
        for (std::size_t i : share.indices) {
            out << i << '\t' << work(i) << '\n';
            // Flushing each answer makes the file grow where the parent can see it and keeps
            // finished answers when the child is killed.
            out.flush();
        }
        out.close();
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors inherited from the parent.
        _exit(out ? 0 : 1);
    }
    share.pid = pid;
    share.written = 0;
    share.lastProgress = std::chrono::steady_clock::now();
}

}  // namespace

std::vector<std::string> ForkMap(std::size_t count, int jobs, const std::function<std::string(std::size_t)>& work,
                                 int stallSeconds) {
    std::vector<std::string> results(count);
    std::size_t workers = std::max<std::size_t>(1, std::min<std::size_t>(static_cast<std::size_t>(jobs), count));
    std::vector<Share> shares(workers);
    for (std::size_t i = 0; i < count; ++i) {
        // Dealt in turn: 10 indices for 4 workers give 0 4 8, 1 5 9, 2 6 and 3 7.
        shares[i % workers].indices.push_back(i);
    }
    for (auto& share : shares) {
        Start(share, work);
    }
    const auto stall = std::chrono::seconds(stallSeconds);
    for (;;) {
        bool running = false;
        auto now = std::chrono::steady_clock::now();
        for (std::size_t w = 0; w < shares.size(); ++w) {
            Share& share = shares[w];
            if (share.pid <= 0) {
                continue;
            }
            int status = 0;
            // Any end counts, whatever the status: only a stalled child is replaced.
            if (waitpid(share.pid, &status, WNOHANG) == share.pid) {
                share.pid = -1;
                continue;
            }
            running = true;
            std::error_code ec;
            std::uintmax_t size = std::filesystem::file_size(share.files.back(), ec);
            if (!ec && size != share.written) {
                share.written = size;
                share.lastProgress = now;
                continue;
            }
            if (now - share.lastProgress < stall) {
                continue;
            }
            kill(share.pid, SIGKILL);
            // Waiting for the killed child reaps it and makes sure that its file no longer changes
            // before it is read.
            waitpid(share.pid, &status, 0);
            share.pid = -1;
            std::set<std::size_t> answered = ReadAnswers(share.files.back(), results);
            std::vector<std::size_t> rest;
            for (std::size_t i : share.indices) {
                if (!answered.count(i)) {
                    rest.push_back(i);
                }
            }
            std::fprintf(stderr, "worker %zu gave no answer for %d s and was stopped; %zu pieces of work left%s\n", w,
                         stallSeconds, rest.size(), share.restarts < kMostRestarts ? ", a new worker takes them" : "");
            if (share.restarts < kMostRestarts && !rest.empty()) {
                ++share.restarts;
                share.indices = std::move(rest);
                Start(share, work);
            }
        }
        if (!running) {
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    for (auto& share : shares) {
        for (const auto& file : share.files) {
            ReadAnswers(file, results);
            std::remove(file.c_str());
        }
    }
    return results;
}

}  // namespace lb::dev
