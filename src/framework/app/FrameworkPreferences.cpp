#include "framework/app/FrameworkPreferences.h"

namespace lb {
namespace {

constinit FrameworkPreferences* g_preferences = nullptr;  // the running application's saved settings

}  // namespace

FrameworkPreferences* FrameworkPreferences::Instance() {
    return g_preferences;
}

void FrameworkPreferences::SetInstance(FrameworkPreferences* preferences) {
    g_preferences = preferences;
}

}  // namespace lb
