#pragma once
// The designers' tools headless, in memory, on the test hub: a store of their own and the storage it reads.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Host.h"
#include "drive/Driver.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tools/level_editor/store/EditLevelManager.h"

namespace lb::LevelEditor {

class ToolsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        EditLevelManager::ResetInstance();
        dev::DriverSettings settings;
        settings.host.headless = true;
        settings.app = ToolsAppOptions();
        settings.host.pixels = WantsPixels();
        settings.host.platform.screen = ScreenSize();
        _driver = std::make_unique<dev::Driver>(settings);
        std::string error;
        ASSERT_TRUE(_driver->Start(&error)) << error;
        Wait(3.0);
    }
    // Frames drawn, for screenshots.
    virtual bool WantsPixels() const { return false; }
    // The window the tools run in, in pixels.
    virtual glm::vec2 ScreenSize() const { return {1920.0f, 1080.0f}; }
    void TearDown() override {
        _driver.reset();
        EditLevelManager::ResetInstance();
    }

    void Wait(double seconds) { ASSERT_TRUE(_driver->RunLine("wait " + std::to_string(seconds))); }
    MemoryFileSystem& Files() { return *_driver->GetHost().Services().headless->files; }
    // A designer's file under the tools' storage.
    void Put(const std::string& path, const std::string& text) { ASSERT_TRUE(Files().Write("/save" + path, text)); }
    bool Has(const std::string& path) { return Files().Exists("/save" + path); }
    // A fresh store over what the storage holds now.
    EditLevelManager& FreshStore() {
        EditLevelManager::ResetInstance();
        return EditLevelManager::Instance();
    }
    template <class T>
    T* Find(const char* path) {
        Object* object = World::Instance().Find(path);
        return object ? object->Get<T>() : nullptr;
    }

    std::unique_ptr<dev::Driver> _driver;
};

}  // namespace lb::LevelEditor
