#pragma once
// The offscreen host a gallery entry draws a scene through, with the real renderer.

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/Host.h"
#include "bench/FrameScene.h"
#include "framework/localization/VTLanguage.h"
#include "platform/Language.h"
#include "tool/Registry.h"

namespace lb::dev {

class SceneApp final : public HostApp {
  public:
    explicit SceneApp(std::unique_ptr<FrameScene> scene) : _scene(std::move(scene)) {}
    void Frame(double realSeconds, DrawList& list) override { _scene->Frame(realSeconds, list); }

  private:
    std::unique_ptr<FrameScene> _scene;
};

// How many frames a gallery host runs for one it rasterises: 1 when the pictures are wanted; a layout check alone
// (`gallery --check`) rasterises only the frame each picture reads back.
inline int& SceneDrawEvery() {
    static int every = 1;
    return every;
}

// The offered language of a file code ("Fr"); English for any other code.
inline VTLanguageType GalleryLanguage(const std::string& code) {
    for (VTLanguageType language : VTLanguage::DefaultSupportLanguages()) {
        if (VTLanguage::GetCode(language) == code) {
            return language;
        }
    }
    return VTLanguageType::English;
}

// A headless host with pixels at the screen size; nothing (and `error`) without an offscreen surface. With a
// language code the device speaks that language, so a game started on the host without a chosen language
// (the designers' tools) starts in it.
inline std::unique_ptr<Host> MakeSceneHost(glm::vec2 screen, std::string* error,
                                           const std::string& deviceLanguage = {}) {
    HostOptions options;
    options.headless = true;
    options.pixels = true;
    options.drawEvery = SceneDrawEvery();
    options.platform.screen = screen;
    if (!deviceLanguage.empty()) {
        options.platform.locale = ParseLocale(VTLanguage::GetLanguageTag(GalleryLanguage(deviceLanguage)));
    }
    auto host = Host::Create(options, error);
    if (host && !host->Services().renderer) {
        *error = "no renderer";
        return nullptr;
    }
    return host;
}

// Builds a gallery scene on the textures of the host it is drawn through; nothing (and `error`) when it cannot.
using SceneBuilder = std::function<std::unique_ptr<FrameScene>(TextureStore& textures, std::string* error)>;

// One gallery picture: a fresh host at `screen`, the scene `build` makes, `frames` frames of 1/60 s and the last of
// them saved as `name`. A failure is reported under `where`; answers whether the picture was saved.
bool ShootScene(GalleryContext& context, glm::vec2 screen, const std::string& where, const std::string& name,
                int frames, const SceneBuilder& build);

}  // namespace lb::dev
