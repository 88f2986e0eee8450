#pragma once
// The offscreen host a gallery entry draws a scene through, with the real renderer.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/Host.h"
#include "bench/FrameScene.h"

namespace lb::dev {

class SceneApp final : public HostApp {
  public:
    explicit SceneApp(std::unique_ptr<FrameScene> scene) : _scene(std::move(scene)) {}
    void Frame(double realSeconds, DrawList& list) override { _scene->Frame(realSeconds, list); }

  private:
    std::unique_ptr<FrameScene> _scene;
};

// A headless host with pixels at the screen size; nothing (and `error`) without an offscreen surface.
inline std::unique_ptr<Host> MakeSceneHost(glm::vec2 screen, std::string* error) {
    HostOptions options;
    options.headless = true;
    options.pixels = true;
    options.platform.screen = screen;
    auto host = Host::Create(options, error);
    if (host && !host->Services().renderer) {
        *error = "no renderer";
        return nullptr;
    }
    return host;
}

}  // namespace lb::dev
