#pragma once
// What the game asks of the system around it: its version, mail drafts, web pages, the store and other apps.
// Pages and mail drafts go to the host's opener, which takes only http, https and mailto addresses and never
// uses a shell. The store and the other apps are whatever the running host registers; the desktop cannot tell
// which other programs are installed, so without a host (tests, the developer tool) a query answers false and
// an action does nothing.

#include <functional>
#include <string>
#include <string_view>

namespace lb {

struct AppHelperHost {
    std::function<bool(const std::string& urlScheme)> isInstallApp;
    std::function<void(const std::string& urlScheme)> openInstalledApp;
    std::function<void(const std::string& appID, bool openInApp)> showStore;
    std::function<void(const std::string& appID)> showStoreRate;
};

struct VTAppHelper {
    static void SetHost(AppHelperHost host);

    // The version of this build, as the version record and the support mail show it.
    static std::string AppVersion();
    static void ShowStoreRate(const std::string& appID);
    // Opens a mail draft to `contactEmail`; false when the address is not a plain mailbox or the opener refused.
    static bool ShowEmail(std::string_view contactEmail, std::string_view title, std::string_view emailContent);
    static bool IsInstallApp(const std::string& urlScheme);
    static void OpenInstalledApp(const std::string& urlScheme);
    static void ShowStore(const std::string& appID, bool openInApp);
    // The desktop has no in-app browser: both ways go to the system opener. False when refused or empty.
    static bool OpenUrl(std::string_view urlString, bool openInApp);

    // "mailto:" the address with the subject and body percent-encoded; empty for an empty address or one that
    // carries its own query, path or line break.
    static std::string MailTo(std::string_view address, std::string_view subject, std::string_view body);
    // UTF-8 percent-encoding: everything but letters, digits and "-_.~" (a space is "%20", a plus "%2B").
    static std::string PercentEncode(std::string_view text);
};

}  // namespace lb
