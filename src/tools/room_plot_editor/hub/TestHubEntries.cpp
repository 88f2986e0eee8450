/*
 * Collects the entries that registrars add and hands out a sorted copy, in which ties inside a
 * group keep their registration order.
 */
#include "tools/room_plot_editor/hub/TestHubEntries.h"

#include <algorithm>
#include <climits>
#include <map>

namespace lb::tools {
namespace {

// A function-local static is built on first use, so a registrar in any file can add to it whatever
// order the files initialise in.
std::vector<TestHubEntry>& Registered() {
    static std::vector<TestHubEntry> entries;
    return entries;
}

}  // namespace

TestHubEntryRegistrar::TestHubEntryRegistrar(TestHubEntry entry) {
    Registered().push_back(std::move(entry));
}

std::vector<TestHubEntry> TestHubEntries() {
    std::vector<TestHubEntry> entries = Registered();
    std::map<std::string, int> groupOrder;
    for (const TestHubEntry& entry : entries) {
        auto [it, added] = groupOrder.emplace(entry.group, entry.order);
        if (!added) {
            it->second = std::min(it->second, entry.order);
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const TestHubEntry& a, const TestHubEntry& b) {
        const int ga = groupOrder[a.group], gb = groupOrder[b.group];
        // Groups of equal rank are split by name, or their entries would interleave.
        if (ga != gb || a.group != b.group) {
            return ga != gb ? ga < gb : a.group < b.group;
        }
        return a.order < b.order;
    });
    return entries;
}

}  // namespace lb::tools
