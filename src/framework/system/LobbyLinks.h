#pragma once
// The addresses the lobby opens outside the game, from the build's settings file: the store page, the
// support mailbox, the terms of use and the privacy policy. Only https and mailto addresses are handed to the
// system's opener, which never uses a shell.

#include <string>
#include <string_view>

namespace lb {

struct LobbyLinks {
    static constexpr const char* kAddress = "Configs/Game/LobbyLinks.json";

    std::string storePage;
    std::string supportMail;
    std::string termsOfUse;
    std::string privacyPolicy;

    // The settings file as it stands; missing members (or file) read as empty.
    static LobbyLinks Instance();
    // An https page or a mailto draft, the only addresses the lobby opens.
    static bool IsOpenable(std::string_view address);
    // False for an empty or refused address.
    static bool Open(std::string_view address);
};

}  // namespace lb
