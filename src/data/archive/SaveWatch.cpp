/*
 * Passes save results to one registered watch, whose listener hears only of changes between
 * writable and not writable.
 */
#include "data/archive/SaveWatch.h"

#include <filesystem>

namespace lb {

namespace {
SaveWatch* gInstance = nullptr;  // the application's watch, registered for its lifetime
}  // namespace

SaveWatch::SaveWatch(Listener listener) : _listener(std::move(listener)) {
    gInstance = this;
}

SaveWatch::~SaveWatch() {
    // A newer watch may have registered since, and must stay registered.
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

SaveWatch* SaveWatch::Instance() {
    return gInstance;
}

void SaveWatch::Report(bool written, std::string_view path) {
    SaveWatch* watch = gInstance;
    if (!watch || watch->_writable == written) {
        return;
    }
    // Stored before the call, so a repeated result reported from inside the listener returns
    // early.
    watch->_writable = written;
    if (watch->_listener) {
        watch->_listener(written, std::filesystem::path(path).parent_path().string());
    }
}

}  // namespace lb
