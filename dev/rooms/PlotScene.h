#pragma once
// The plot player over a broken room, in a world of its own, for the gallery: a plot of a room played to the
// given step, kept apart from the host, since the engine's world and the platform's headers do not meet.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "bench/FrameScene.h"

namespace lb::dev {

struct PlotShot {
    std::string name;
    int roomID = 1;
    int plotID = 0;
    int step = 1;
    // Game seconds after the step began.
    float settle = 2.5f;
    // The gallery's language, as its file code.
    std::string language = "En";
};

std::unique_ptr<FrameScene> MakePlotScene(TextureStore& textures, glm::vec2 screen, const PlotShot& shot,
                                          std::string* error);

}  // namespace lb::dev
