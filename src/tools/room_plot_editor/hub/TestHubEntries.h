#pragma once
// The test hub's navigation is this table: each tool registers its entry from its own file, under a group
// heading, either as a scene the hub opens by name (the level lists, the room and plot lists) or as a page the
// hub builds into its content area (the viewers). The hub lists them by group, then by order.
//
//   const TestHubEntryRegistrar kMainLevels({"关卡编辑", "主线关卡", 10, "MainLevelList", {}});
//   const TestHubEntryRegistrar kPlots({"查看", "剧情", 20, {}, [](Object& content, Component& owner) { ... }});

#include <functional>
#include <string>
#include <vector>

namespace lb {

class Component;
class Object;

namespace tools {

struct TestHubEntry {
    std::string group;  // the heading it is listed under
    std::string title;  // its button
    int order = 0;      // within the group, and the group's place by its first entry
    // Opened by name with the default fade; the entry is left out when this build has no such scene.
    std::string scene;
    // Or built into the content area when chosen; what it builds ends when another entry is chosen. `owner` is
    // the hub's page, for listeners and timers.
    std::function<void(Object& content, Component& owner)> page;
    // What opens the scene in place of its fade by name, when it needs data of its own (the level editor on the
    // broken room's level).
    std::function<void()> open;
};

class TestHubEntryRegistrar {
  public:
    explicit TestHubEntryRegistrar(TestHubEntry entry);
};

// Every registered entry, grouped (groups in the order of their first entry) and ordered within the group.
std::vector<TestHubEntry> TestHubEntries();

}  // namespace tools
}  // namespace lb
