/*
 * Reads the lobby's outside addresses from a JSON asset and passes them to the platform. Each call
 * of Instance reads the asset again and returns a copy, in which a missing or malformed entry
 * keeps its default. Open lets through just the address kinds accepted by IsOpenable, and MailTo
 * builds a draft address that passes that check.
 */
#include "lobby/LobbyLinks.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "platform/Opener.h"
#include "platform/Platform.h"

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
    // With exceptions switched off, broken text yields a discarded value, which is not an object
    // and so takes the same path as a wrong root.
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

bool LobbyLinks::IsOpenable(std::string_view address) {
    auto startsWith = [address](std::string_view scheme) {
        if (address.size() <= scheme.size()) {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i) {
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
    if (!IsOpenable(address) || !Platform::HasInstance()) {
        return false;
    }
    return Platform::Instance().GetOpener().OpenUrl(address);
}

std::string LobbyLinks::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The two halves of the byte become hex digits: a space, 0x20, gives "%20", and a
            // two-byte UTF-8 letter gives two such groups.
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string LobbyLinks::MailTo(std::string_view address, std::string_view subject, std::string_view body) {
    // The address goes in unencoded, so characters that would end it or start another part of the
    // link are refused with an empty result, which Open then rejects.
    if (address.empty() || address.find_first_of("?&:/ \r\n") != std::string_view::npos) {
        return {};
    }
    return "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

}  // namespace lb
