#pragma once
// What item records need from the game around them: the configuration their drops are built from, the
// device clock their timers run on, and a way to write the merge save at once when that clock is found to
// have gone back. The merge save root provides it; tests provide a fake.

namespace lb::merge {

class MergeConfig;

class ItemHost {
  public:
    virtual ~ItemHost() = default;
    virtual const MergeConfig& Config() const = 0;
    // Device time, UTC seconds since 1970 with fraction.
    virtual double Now() const = 0;
    // A start time was moved to now because the clock went back; the change must reach the file.
    virtual void SaveMergeNow() = 0;
};

}  // namespace lb::merge
