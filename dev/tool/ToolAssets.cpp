/*
 * Opens the asset catalogue for a tool command, makes it the global instance and counts the
 * problems reported since.
 */
#include "tool/ToolAssets.h"

#include <cstdio>

#include "engine/core/Diagnostics.h"

namespace lb::dev {

ToolAssets::ToolAssets() : _before(Diagnostics::ProblemCount()) {
    // The sink goes in before the catalogue is built, so problems met while opening it are printed
    // too.
    Diagnostics::SetProblemSink([](const Problem& problem) {
        std::fprintf(stderr, "%s: %s\n", problem.where.c_str(), problem.message.c_str());
    });
    _assets = std::make_unique<Assets>(AssetsSettings{Assets::DefaultRoots(), nullptr});
    Assets::SetInstance(_assets.get());
}

ToolAssets::~ToolAssets() {
    // Cleared first, so the global pointer is not left on a freed catalogue.
    Assets::SetInstance(nullptr);
    _assets.reset();
}

int ToolAssets::Problems() const {
    return Diagnostics::ProblemCount() - _before;
}

}  // namespace lb::dev
