#pragma once
// The clocks of one frame: scaled game time (follows the time scale, 0 pauses it) and real time.

#include <cstdint>

namespace lb {

enum class Clock : std::uint8_t { Scaled, Real };

struct FrameTime {
    float deltaSeconds = 0.0f;      // scaled, clamped to kMaxFrameSeconds before scaling
    float realDeltaSeconds = 0.0f;  // as measured
    double seconds = 0.0;           // scaled time since the world started
    double realSeconds = 0.0;       // real time since the world started
    float timeScale = 1.0f;
    std::uint64_t frame = 0;

    float Delta(Clock clock) const { return clock == Clock::Real ? realDeltaSeconds : deltaSeconds; }
    double Now(Clock clock) const { return clock == Clock::Real ? realSeconds : seconds; }
};

// A long stall (a breakpoint, a suspended laptop) must not make game time leap.
inline constexpr float kMaxFrameSeconds = 0.25f;

}  // namespace lb
