#pragma once
// Shared helpers of the engine tests: a world ticking at a steady rate and a component that records its hooks.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace lb::test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void Frames(World& world, int frames, float seconds = kFrame) {
    for (int i = 0; i < frames; ++i) {
        world.Tick(seconds);
    }
}

// Writes "tag:hook" into a shared log for every hook it receives.
class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>* log = nullptr, std::string tag = "r")
        : _log(log), _tag(std::move(tag)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void Update(float) override {
        ++updates;
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnDestroy() override { Note("destroy"); }
    void Ping() { ++pings; }
    void PingWith(int value) { pings += value; }

    int updates = 0;
    int pings = 0;
    std::function<void()> onUpdate;

  private:
    void Note(const char* hook) {
        if (_log) {
            _log->push_back(_tag + ":" + hook);
        }
    }
    std::vector<std::string>* _log;
    std::string _tag;
};

// A component without update hooks: it must cost the frame loop nothing.
class Idle : public Component {};

}  // namespace lb::test
