#pragma once
// The options of the commands that run the whole game headless (`drive`, `monkey`): the screen, the seed, the
// save folder, the clock's start, the designers' tools and how often a frame is rasterised.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "drive/Driver.h"

namespace lb::dev {

struct DriveOptions {
    std::string screen = "1920x1080";
    std::string saves;
    std::string date;
    unsigned seed = 1;
    int drawEvery = 1;
    bool tools = false;
};

void AddDriveOptions(CLI::App& app, DriveOptions& options);

// The driver's settings for them, without pixels; nothing for a screen or a date that does not read (said on
// standard error after the command's name).
std::optional<DriverSettings> DriverSettingsOf(const DriveOptions& options, const char* command);

}  // namespace lb::dev
