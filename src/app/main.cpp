/*
 * Starts the desktop game with default options and returns 1 when no host opens.
 */
#include <cstdio>

#include "app/Host.h"

int main() {
    std::string error;
    auto host = lb::Host::Create(lb::HostOptions{}, &error);
    if (host == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    host->Attach(lb::CreateGameApp(*host));
    return host->Run();
}
