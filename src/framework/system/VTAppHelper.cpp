/*
 * Passes the game's requests outward by two routes. Store and installed-app calls go to the
 * callbacks in g_host, and do nothing or answer false until SetHost has supplied them. Pages and
 * mail drafts go through OpenUrl to the platform's opener, which needs a Platform but no host.
 */
#include "framework/system/VTAppHelper.h"

#include <utility>

#include "platform/Platform.h"

namespace lb {
namespace {

// The running host's; set while it runs the game.
AppHelperHost g_host;

}  // namespace

void VTAppHelper::SetHost(AppHelperHost host) {
    // Replaces all four callbacks at once, so an empty AppHelperHost turns them off again.
    g_host = std::move(host);
}

std::string VTAppHelper::AppVersion() {
    return LOFTBOOK_VERSION;
}

void VTAppHelper::ShowStoreRate(const std::string& appID) {
    if (g_host.showStoreRate) {
        g_host.showStoreRate(appID);
    }
}

bool VTAppHelper::ShowEmail(std::string_view contactEmail, std::string_view title, std::string_view emailContent) {
    const std::string draft = MailTo(contactEmail, title, emailContent);
    return !draft.empty() && OpenUrl(draft, false);
}

bool VTAppHelper::IsInstallApp(const std::string& urlScheme) {
    // Calling an empty std::function throws, so the callback is tested before the call.
    return g_host.isInstallApp && g_host.isInstallApp(urlScheme);
}

void VTAppHelper::OpenInstalledApp(const std::string& urlScheme) {
    if (g_host.openInstalledApp) {
        g_host.openInstalledApp(urlScheme);
    }
}

void VTAppHelper::ShowStore(const std::string& appID, bool openInApp) {
    if (g_host.showStore) {
        g_host.showStore(appID, openInApp);
    }
}

bool VTAppHelper::OpenUrl(std::string_view urlString, bool /*openInApp*/) {
    if (urlString.empty() || !Platform::HasInstance()) {
        return false;
    }
    return Platform::Instance().GetOpener().OpenUrl(urlString);
}

std::string VTAppHelper::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte from 0x80 up gives a table index of 8 to 15 and not a negative one:
    // the bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string VTAppHelper::MailTo(std::string_view address, std::string_view subject, std::string_view body) {
    // A '?' or '&' here could add fields ahead of the subject. The empty result makes ShowEmail
    // return false without calling the opener.
    if (address.empty() || address.find_first_of("?&:/ \r\n") != std::string_view::npos) {
        return {};
    }
    return "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

}  // namespace lb
