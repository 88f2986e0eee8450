#pragma once
// Wall and boot clocks of the host. Everything the game does with dates reads them here, so a run is a
// function of its inputs: the headless back end's clock only moves when told.

namespace lb {

class HostClock {
  public:
    virtual ~HostClock() = default;

    // Seconds since the Unix epoch, UTC.
    virtual double UtcSeconds() const = 0;
    // Local time minus UTC at the current instant, in seconds (follows daylight saving).
    virtual double LocalOffsetSeconds() const = 0;
    // Seconds since the machine booted; monotonic, keeps counting while the machine sleeps.
    virtual double BootSeconds() const = 0;

    double LocalSeconds() const { return UtcSeconds() + LocalOffsetSeconds(); }
};

}  // namespace lb
