/*
 * ShippedText serves as the file reader of a StoryConfig that the fixture owns and registers as
 * the global instance for each test; NewConfig can be called again mid-test to reread everything.
 */
#pragma once
// The story configuration as shipped, read from the source tree's assets, with saves in memory.
#include <filesystem>
#include <fstream>
#include <sstream>
#include "engine/core/SourceTree.h"

#include "rooms/StoryFixture.h"

namespace lb::test {

inline std::optional<std::string> ShippedText(std::string_view path) {
    std::ifstream file(std::filesystem::path(::lb::SourceTreeDir()) / "assets" / std::string(path));
    if (!file) {
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ContentFixture : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        NewConfig();
    }
    void TearDown() override {
        // Unregister first: _config is destroyed only after TearDown, with the fixture.
        StoryConfig::SetInstance(nullptr);
        SaveFixture::TearDown();
    }
    void NewConfig() {
        // This destroys any previous configuration, so the new one must be registered at once.
        _config = std::make_unique<StoryConfig>(ShippedText);
        StoryConfig::SetInstance(_config.get());
    }
    std::unique_ptr<StoryConfig> _config;
};

}  // namespace lb::test
