/*
 * Reads the four outside links afresh from the settings file at every Instance call, and lets Open
 * pass an address on to VTAppHelper only after IsOpenable has accepted its scheme.
 */
#include "framework/system/LobbyLinks.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "framework/system/VTAppHelper.h"

namespace lb {

LobbyLinks LobbyLinks::Instance() {
    LobbyLinks links;
    if (!Assets::HasInstance()) {
        return links;
    }
    auto text = Assets::Instance().LoadText(kAddress);
    if (!text) {
        return links;
    }
    // With exceptions off, malformed text parses to a discarded value, which is not an object, so
    // the check below catches it as well as a top-level array.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Diagnostics::Report(ProblemKind::BadContent, kAddress, "the lobby's links are not a JSON object");
        return links;
    }
    auto read = [&](const char* key, std::string& out) {
        if (auto it = json.find(key); it != json.end() && it->is_string()) {
            out = it->get<std::string>();
        }
    };
    read("StorePage", links.storePage);
    read("SupportMail", links.supportMail);
    read("TermsOfUse", links.termsOfUse);
    read("PrivacyPolicy", links.privacyPolicy);
    return links;
}

// Needs at least one character after the scheme, so a bare "mailto:" is refused; plain http fails
// at its fifth character, ':' against 's'.
bool LobbyLinks::IsOpenable(std::string_view address) {
    auto startsWith = [address](std::string_view scheme) {
        if (address.size() <= scheme.size()) {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            // Only the address is lowered, so the schemes passed in must be lower case.
            if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("https://") || startsWith("mailto:");
}

bool LobbyLinks::Open(std::string_view address) {
    // A settings file may name any address; the lobby hands on only secure pages and mail drafts.
    return IsOpenable(address) && VTAppHelper::OpenUrl(address, true);
}

}  // namespace lb
