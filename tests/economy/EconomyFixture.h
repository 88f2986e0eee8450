#pragma once
// A player on the headless platform with the game's shipped configuration (a test may put files of its own in
// front of it), a hub for the named events and a seeded random source.

#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/archive/VTEncryptRC4.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "framework/core/VTEventCenter.h"
#include "framework/random/VTRandom.h"
#include "savedata/SaveFixture.h"
#include "support/TestFolder.h"

namespace lb::test {

inline constexpr double kNoon = 1767268800.0;  // 2026-01-01 12:00:00 UTC

class EconomyFixture : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Clock().SetUtc(kNoon);
        VTEventCenter::SetInstance(&_events);
        VTRandomSource::SetInstance(&_random);
        _overrides = TestFolder("loftbook-economy");
        std::filesystem::remove_all(_overrides);
        std::filesystem::create_directories(_overrides);
        LoadConfig();
        _manager = DataManager::Start();
    }
    void TearDown() override {
        _manager.reset();
        DataConfig::SetInstance(nullptr);
        _config.reset();
        _assets.reset();
        VTRandomSource::SetInstance(nullptr);
        VTEventCenter::SetInstance(nullptr);
        std::filesystem::remove_all(_overrides);
        SaveFixture::TearDown();
    }

    // A configuration file in front of the shipped one; takes effect with the next LoadConfig.
    void PutConfig(const std::string& address, const std::string& text) {
        auto path = _overrides / address;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void LoadConfig() {
        DataConfig::SetInstance(nullptr);
        _config.reset();
        _assets = std::make_unique<Assets>(
            AssetsSettings{{_overrides, std::filesystem::path(::lb::SourceTreeDir()) / "assets"}, nullptr});
        _config = std::make_unique<DataConfig>(*_assets);
        DataConfig::SetInstance(_config.get());
    }
    // A new launch on the same files.
    void Restart() {
        _manager.reset();
        _manager = DataManager::Start();
    }

    UserData& User() { return *DataManager::CurrentUser(); }
    DataConfig& Config() { return *_config; }
    std::string Deciphered(const std::string& path) {
        std::string bytes = Files().Contents()[path];
        return VTEncryptRC4::Decrypt(bytes, GlobalConfig::GameEncryptKey());
    }
    std::string SavedUser() { return Deciphered(FileConfigNew::UserDataFile()); }

    // Every post of an event name, with its parameter when it had one.
    struct Posts {
        int plain = 0;
        std::vector<int> parameters;
    };
    std::shared_ptr<Posts> Record(std::string_view name) {
        auto posts = std::make_shared<Posts>();
        _events.AddListener(name, std::weak_ptr<const void>(posts), [posts] { ++posts->plain; });
        _events.AddParamListener(name, std::weak_ptr<const void>(posts),
                                 [posts](const std::any& p) { posts->parameters.push_back(std::any_cast<int>(p)); });
        return posts;
    }

    VTEventCenter _events;
    VTRandomSource _random{7};
    std::filesystem::path _overrides;
    std::unique_ptr<Assets> _assets;
    std::unique_ptr<DataConfig> _config;
    std::unique_ptr<DataManager> _manager;
};

}  // namespace lb::test
