#pragma once
// The button that starts a rewarded video: a title that invites the player to watch or says that a video is
// loading, a video icon in the button's colour (grey when disabled), and an optional cool-down clock counting
// the seconds to the next allowed video. Children: "ButtonTitle", "VideoIcon", "TimeIcon", "TimeLabel".

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/time/Scheduler.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/ui/VTButton.h"

namespace lb {

class VTText;

enum class VideoButtonStyle : int { Blue = 0, Green = 1 };

class AlertVideoButton : public VTButton {
  public:
    static constexpr const char* kButtonTitle = "ButtonTitle";
    static constexpr const char* kVideoIcon = "VideoIcon";
    static constexpr const char* kTimeIcon = "TimeIcon";
    static constexpr const char* kTimeLabel = "TimeLabel";
    static constexpr const char* kIconBlue = "Common-videoIcon_1";
    static constexpr const char* kIconGrey = "Common-videoIcon_2";
    static constexpr const char* kIconGreen = "Common-videoIcon_3";
    static constexpr glm::vec4 kBlueOutline{0.0f, 114.0f / 255.0f, 221.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 kBlueShadow{0.0f, 114.0f / 255.0f, 221.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 kGreenOutline{0.0f, 158.0f / 255.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kGreenShadow{0.0f, 135.0f / 255.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kGrayOutline{135.0f / 255.0f, 135.0f / 255.0f, 135.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 kGrayShadow{135.0f / 255.0f, 135.0f / 255.0f, 135.0f / 255.0f, 1.0f};
    static constexpr float kTickSeconds = 1.0f;

    VideoButtonStyle ButtonStyle() const { return _buttonStyle; }
    void SetButtonStyle(VideoButtonStyle style) { _buttonStyle = style; }
    void SetHiddenVideoIcon(bool hidden) { _hiddenVideoIcon = hidden; }
    // A watch title of the game's own text file.
    void SetWatchKey(std::string key) { SetWatchLocalized(std::move(key), LocalizedFileTag::Game); }
    void SetWatchLocalized(std::string key, LocalizedFileTag tag) {
        _watchLocalizedKey = std::move(key);
        _watchLocalizedFileTag = tag;
    }

    void SetEnabled(bool enabled) override;
    virtual std::string GetVideoIconAtlas(bool enabled) const;
    virtual glm::vec4 GetButtonTitleOutline(bool enabled) const;
    virtual glm::vec4 GetButtonTitleShadow(bool enabled) const;
    virtual void ShowLoadingTitle();
    virtual void ShowWatchTitle();

    void ShowTimeLabel();
    void HiddenTimeLabel();
    void StartUpdateTime();
    void StopUpdateTime() { _updateTimeTask.Stop(); }
    bool IsUpdatingTime() const { return _updateTimeTask.IsRunning(); }
    // Writes the remaining cool-down into the time label and answers it (never below 0).
    int64_t UpdateTimeLabel();

    // Asked for the seconds left of the cool-down (the first handler answers); none answers 0.
    std::function<int64_t()> OnGetRemainSeconds;
    Event<> OnUpdateTimeFinished;

    VTText* ButtonTitle() const;
    VTText* TimeLabel() const;

  private:
    void Step();
    Object* Child(const char* name) const;

    VideoButtonStyle _buttonStyle = VideoButtonStyle::Blue;
    std::string _watchLocalizedKey = "Common.Watch";
    LocalizedFileTag _watchLocalizedFileTag = LocalizedFileTag::Common;
    bool _hiddenVideoIcon = false;
    TimerHandle _updateTimeTask;
};

}  // namespace lb
