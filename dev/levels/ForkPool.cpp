#include "levels/ForkPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lb::dev {

std::vector<std::string> ForkMap(std::size_t count, int jobs, const std::function<std::string(std::size_t)>& work) {
    std::vector<std::string> results(count);
    std::size_t workers = std::max<std::size_t>(1, std::min<std::size_t>(static_cast<std::size_t>(jobs), count));
    std::vector<std::string> files;
    std::vector<pid_t> children;
    std::fflush(nullptr);
    for (std::size_t w = 0; w < workers; ++w) {
        std::string pattern = (std::filesystem::temp_directory_path() / "loftbook-levels-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back(0);
        int fd = mkstemp(name.data());
        if (fd < 0) {
            continue;
        }
        close(fd);
        files.emplace_back(name.data());
        pid_t pid = fork();
        if (pid == 0) {
            std::ofstream out(files.back());
            for (std::size_t i = w; i < count; i += workers) {
                out << i << '\t' << work(i) << '\n';
                out.flush();
            }
            out.close();
            std::fflush(nullptr);
            _exit(out ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            auto tab = line.find('\t');
            if (tab == std::string::npos) {
                continue;
            }
            std::size_t index = std::stoul(line.substr(0, tab));
            if (index < count) {
                results[index] = line.substr(tab + 1);
            }
        }
        std::remove(file.c_str());
    }
    return results;
}

}  // namespace lb::dev
