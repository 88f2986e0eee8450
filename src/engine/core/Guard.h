#pragma once
// Runs one callback of the frame loop so that a fault in it is reported and the game carries on.

#include <exception>
#include <string>

#include "engine/core/Diagnostics.h"
#include "engine/core/Handle.h"

namespace lb {

template <class F>
bool Guarded(const char* where, F&& callback) {
    try {
        callback();
        return true;
    } catch (const EmptyHandleError& error) {
        Diagnostics::Report(ProblemKind::EmptyHandle, where, error.what());
    } catch (const std::exception& error) {
        Diagnostics::Report(ProblemKind::Logic, where, error.what());
    }
    return false;
}

}  // namespace lb
