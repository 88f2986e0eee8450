/*
 * Puts a headless platform or a seeded random source in the global place on construction and takes
 * it out on destruction, so code that asks for the global one gets the test's.
 */
#pragma once
// A headless platform and a seeded random source for tests, installed for the life of the object.

#include <cstdint>

#include "framework/random/VTRandom.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lb::test {

class ScopedPlatform {
  public:
    explicit ScopedPlatform(const HeadlessOptions& options = {}) : _headless(MakeHeadlessPlatform(options)) {
        Platform::Install(_headless.platform.get());
    }
    explicit ScopedPlatform(double utcSeconds) : ScopedPlatform(WithUtc(utcSeconds)) {}
    // Leaves no platform installed, even if another was there before, so two of these should not
    // be nested.
    ~ScopedPlatform() { Platform::Install(nullptr); }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

    ManualClock& Clock() { return *_headless.clock; }
    HeadlessPlatform& Headless() { return _headless; }

  private:
    // Static, because the delegating constructor calls it before any member exists.
    static HeadlessOptions WithUtc(double utcSeconds) {
        HeadlessOptions options;
        options.utcSeconds = utcSeconds;
        return options;
    }

    HeadlessPlatform _headless;
};

class ScopedRandom {
  public:
    explicit ScopedRandom(std::uint64_t seed = 1) : _source(seed) { VTRandomSource::SetInstance(&_source); }
    ~ScopedRandom() {
        // Clears the global only while it is still this source; one installed since stays.
        if (VTRandomSource::Instance() == &_source) {
            VTRandomSource::SetInstance(nullptr);
        }
    }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

    VTRandomSource& Source() { return _source; }

  private:
    VTRandomSource _source;
};

}  // namespace lb::test
