#pragma once
// Opens a web page or a mail draft in the user's own programs. Only http, https and mailto addresses are
// accepted; anything else is refused, and the address is never handed to a shell.

#include <optional>
#include <string>
#include <string_view>

namespace lb {

class Opener {
  public:
    virtual ~Opener() = default;
    // True when the address was accepted and handed to the system.
    virtual bool OpenUrl(std::string_view url) = 0;
};

// The address as it may be handed on: nothing when its scheme is not http, https or mailto or it has no
// host (web addresses); otherwise with spaces, controls, quotes and non-ASCII bytes percent-encoded.
std::optional<std::string> SanitizeUrl(std::string_view url);

}  // namespace lb
