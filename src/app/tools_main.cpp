// loftbook-tools: the designers' tools, the same game opening on the test hub with saves of its own.
#include <cstdio>

#include "app/Host.h"

int main() {
    lb::HostOptions options;
    options.title = "LoftBook Tools";
    options.appName = lb::kToolsAppName;
    std::string error;
    auto host = lb::Host::Create(options, &error);
    if (host == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    host->Attach(lb::CreateGameApp(*host, lb::ToolsAppOptions()));
    return host->Run();
}
