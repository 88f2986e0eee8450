/*
 * Sets up the global instances that the room code reads and takes them down again around each
 * test. The constructor installs the asset libraries, SetUp adds the platform, the services and a
 * story configuration, and TearDown and the destructor undo this. Room files are looked up among a
 * test's overrides first, then among the shipped texts.
 */
#pragma once
// A 1920x1080 game world with the real assets, templates, texts and skeletons, saves in memory and the story
// configuration as shipped, where a test may replace one room's file.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "framework/app/FrameworkServices.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/random/VTRandom.h"
#include "framework/system/VTHttpClient.h"
#include "framework/time/VTDateOnline.h"
#include "framework_ui/UiFixture.h"
#include "rooms/ContentFixture.h"
#include "rooms/model/StoryData.h"

namespace lb::test {

class PlotFixture : public UiFixture {
  protected:
    PlotFixture() {
        Assets::SetInstance(&assets);
        TemplateLoader::SetInstance(&loader);
        SkeletonLibrary::SetInstance(&skeletons);
    }
    // The world goes first, while the instances its objects may use are still set; the members
    // they point to die only after this body.
    ~PlotFixture() override {
        w.world.DestroyAll();
        StoryConfig::SetInstance(nullptr);
        Platform::Install(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
    }
    void SetUp() override {
        _headless = MakeHeadlessPlatform();
        auto files = std::make_unique<FaultyFiles>();
        // Taken before the move, because the platform owns the files afterwards and this pointer
        // only borrows them.
        files_ = files.get();
        _headless.platform->SetFiles(std::move(files));
        Platform::Install(_headless.platform.get());
        services = std::make_unique<FrameworkServices>(w.world, FrameworkSettings{});
        NewConfig();
    }
    void TearDown() override { services.reset(); }

    // The configuration read again, with this room's file replaced.
    void SetRoom(const std::string& room, const std::string& json) {
        // The key must equal the requested path exactly: "4_1_1" gives
        // "Configs/Buildings/RoomCfgs/RoomCfg_4_1_1.json". Overrides of other rooms stay in place.
        _overrides["Configs/Buildings/RoomCfgs/RoomCfg_" + room + ".json"] = json;
        NewConfig();
    }
    void NewConfig() {
        _config = std::make_unique<StoryConfig>([this](std::string_view path) -> std::optional<std::string> {
            auto found = _overrides.find(std::string(path));
            return found != _overrides.end() ? std::optional<std::string>(found->second) : ShippedText(path);
        });
        StoryConfig::SetInstance(_config.get());
    }
    // The story is loaded once and kept, so a test that changes the configuration later must reset
    // it to load it anew.
    std::shared_ptr<RoomData> BrokenRoom(int roomID) {
        if (!story) {
            story = StoryData::Load();
        }
        return story->GetStoryBuilding(StoryBuildingType::Broken)->GetBuildingData(1)->GetRoomData(roomID);
    }
    // Rounds to whole frames at 60 a second: 0.01 s gives 0.6 + 0.5, cut to 1 frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    FaultyFiles& Files() { return *files_; }

    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    TemplateLoader loader;
    SkeletonLibrary skeletons;
    HeadlessPlatform _headless;
    FaultyFiles* files_ = nullptr;
    std::unique_ptr<FrameworkServices> services;
    std::map<std::string, std::string> _overrides;
    std::unique_ptr<StoryConfig> _config;
    std::shared_ptr<StoryData> story;
};

}  // namespace lb::test
