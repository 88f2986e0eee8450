#include "bench/FrameTiming.h"

#include <GLES3/gl3.h>
#include <time.h>

#include <chrono>

#include "engine/render/gl/GlBaseline.h"

namespace lb::dev {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FinishGpu() {
    glFinish();
}

std::optional<std::vector<double>> TimeBareLoop(const Image& picture, std::span<const DrawList> lists,
                                                glm::ivec2 screen, std::string* error) {
    auto baseline = GlBaseline::Create(picture, error);
    if (!baseline) {
        return std::nullopt;
    }
    if (!lists.empty()) {
        baseline->Draw(lists.front(), screen);  // the first draw uploads the picture
        glFinish();
    }
    std::vector<double> seconds;
    seconds.reserve(lists.size());
    for (const DrawList& list : lists) {
        auto start = std::chrono::steady_clock::now();
        baseline->Draw(list, screen);
        glFinish();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return seconds;
}

}  // namespace lb::dev
