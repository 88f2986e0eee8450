#pragma once
// The first scene: the logo, shown for at least a second, while the loading sequence runs in its first
// frame (configuration, saved data, languages, texts, online time, curves); then the first scene is chosen.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace lb {

class AppServices;
class DataConfig;
class DataManager;
class FrameworkServices;
class StoryConfig;
enum class SceneType : int32_t;

// What the loading sequence makes for the run; the application owns it and releases it after the world.
struct StartUpRecords {
    std::unique_ptr<DataConfig> config;
    std::unique_ptr<StoryConfig> story;
    std::unique_ptr<DataManager> data;
    std::unique_ptr<AppServices> services;
    StartUpRecords();
    ~StartUpRecords();
};

class SplashScene final : public Component {
  public:
    static constexpr float kStayLogoInterval = 1.0f;
    static constexpr double kOnlineTimeout = 20.0;
    static constexpr int kFrameRate = 60;

    explicit SplashScene(StartUpRecords& records) : _records(&records) {}
    SplashScene(const SplashScene&) = delete;

    void LateUpdate(float) override;
    void LoadGame();
    void EnterGame();
    bool DidInit() const { return _gameInit; }
    // Which lobby scene the player goes to first.
    static SceneType FirstScene();
    // Told the scene that would open; lobby scenes are registered by their features.
    std::function<void(SceneType)> OnEnterGame;

  private:
    StartUpRecords* _records;
    bool _gameInit = false;
};

}  // namespace lb
