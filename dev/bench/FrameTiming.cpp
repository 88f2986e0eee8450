/*
 * Holds the clocks of the frame benchmarks: processor time for the calling thread, and wall time
 * around a bare GL draw that ends in glFinish, so the GPU's share is counted. The GL calls need a
 * current context on the calling thread.
 */
#include "bench/FrameTiming.h"

#include <GLES3/gl3.h>
#include <time.h>

#include <chrono>

#include "engine/render/gl/GlBaseline.h"

namespace lb::dev {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds plus nanoseconds: 2 s and 500,000,000 ns give 2.5.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FinishGpu() {
    glFinish();
}

BareLoop::BareLoop(std::unique_ptr<GlBaseline> baseline) : _baseline(std::move(baseline)) {}

// Defined here because the header only forward-declares GlBaseline, and unique_ptr needs the full
// type to delete it.
BareLoop::~BareLoop() = default;

std::unique_ptr<BareLoop> BareLoop::Open(const Image& picture, std::string* error) {
    auto baseline = GlBaseline::Create(picture, error);
    return baseline ? std::unique_ptr<BareLoop>(new BareLoop(std::move(baseline))) : nullptr;
}

double BareLoop::Time(const DrawList& list, glm::ivec2 screen) {
    // Once per loop, an extra untimed draw keeps the upload out of the first figure.
    if (!_uploaded) {
        _baseline->Draw(list, screen);  // the first draw uploads the picture
        glFinish();
        _uploaded = true;
    }
    auto start = std::chrono::steady_clock::now();
    _baseline->Draw(list, screen);
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::optional<std::vector<double>> TimeBareLoop(const Image& picture, std::span<const DrawList> lists,
                                                glm::ivec2 screen, std::string* error) {
    auto loop = BareLoop::Open(picture, error);
    if (!loop) {
        return std::nullopt;
    }
    std::vector<double> seconds;
    seconds.reserve(lists.size());
    // One loop serves every list, so the upload happens once. No lists give an empty vector, not
    // nullopt.
    for (const DrawList& list : lists) {
        seconds.push_back(loop->Time(list, screen));
    }
    return seconds;
}

}  // namespace lb::dev
