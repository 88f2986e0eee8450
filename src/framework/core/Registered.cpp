/*
 * Turns a key claimed twice within one kind into a logic report naming kind and key.
 */
#include "framework/core/Registered.h"

#include <string>

#include "engine/core/Diagnostics.h"

namespace lb {

void ReportRegisteredTwice(const char* what, int key) {
    Diagnostics::Report(ProblemKind::Logic, "Registered",
                        std::string("two features register the ") + what + " " + std::to_string(key));
}

}  // namespace lb
