#pragma once
// The small views of a room's tasks: the button that stands over the room for every task that can be worked
// on (icon, a mark once paid, a turning highlight while affordable), the price panel that pops up from it,
// and the design-mode marker that says whether a built slot can be redecorated.
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/ui/VTButton.h"

namespace lb {

class TaskData;
class VTText;

// The highlight of an affordable task: a glow that turns behind the button.
class TaskHint : public VTImage {
  public:
    static constexpr float kDuration = 2.25f;
    void ShowHint();
    void StopHint();
    bool IsRunning() const { return _rotateTweener.IsActive(); }
    void OnCloned(const CloneMap& map) override;

  private:
    TweenRef _rotateTweener;
};

class TaskButton : public VTButton {
  public:
    static constexpr const char* kIconChild = "NormalImage/Icon";
    static constexpr const char* kActivatedChild = "Activated";
    static constexpr const char* kHintChild = "Hint";

    const std::shared_ptr<lb::TaskData>& GetTaskData() const { return _taskData; }
    void Init(std::shared_ptr<lb::TaskData> taskData);
    // The paid mark follows the task's status.
    void Reload();
    void ShowHint();
    void StopHint();
    bool IsHintRunning() const;
    void OnCloned(const CloneMap& map) override;

  private:
    std::shared_ptr<lb::TaskData> _taskData;
    Handle<VTImage> _icon;
    Handle<VTImage> _activated;
    Handle<TaskHint> _taskHint;
};

// The price panel of a tapped task; tapping it pays.
class TaskPanel : public VTButton {
  public:
    static constexpr float kPanelOffset = 185.0f;
    static constexpr float kBelowFromY = 160.0f;

    const std::shared_ptr<lb::TaskData>& GetTaskData() const { return _taskData; }
    int BackgroundIndex() const { return _taskPanelBgIndex; }
    const std::string& StarCountText() const { return _starCountText; }
    void Init();
    // Content and place for a task whose button stands at `position`: below it for buttons high in the room.
    void Reload(std::shared_ptr<lb::TaskData> taskData, glm::vec2 position);
    // Where a panel over `panel` (world units) stands clear of the `covered` areas: moved across, towards the
    // middle of `screen`, just past the area it would open under; unmoved when it lies clear, or when no such
    // move keeps it on the screen and clear of every area.
    static float ClearCentreX(const Rect& panel, const std::vector<Rect>& covered, const Rect& screen);
    // Moves the open panel clear of the covered areas of the screen (world units), towards the screen's middle.
    void KeepClearOf(const std::vector<Rect>& covered, const Rect& screen);
    void UpdateTaskName(const std::string& taskNameKey);
    void UpdateStarCount(int count);
    void UpdateTaskType(const std::string& taskAtlasName);
    void OnCloned(const CloneMap& map) override;

  private:
    std::shared_ptr<lb::TaskData> _taskData;
    Handle<VTText> _taskName;
    Handle<VTImage> _taskType;
    Handle<VTText> _starCount;
    std::string _starCountText;
    int _count = 0;
    int _taskPanelBgIndex = 2;
    std::string _taskAtlasName;
};

// A design-mode marker over a building task: gold when its slot can be redecorated, grey while locked.
class DesignTaskButton : public VTButton {
  public:
    static constexpr const char* kCompletedSprite = "TaskButton-task_actived";
    static constexpr const char* kLockedSprite = "TaskButton-task_locked";

    const std::shared_ptr<lb::TaskData>& GetTaskData() const { return _taskData; }
    void Init(std::shared_ptr<lb::TaskData> taskData);
    void Reload();

  private:
    std::shared_ptr<lb::TaskData> _taskData;
};

}  // namespace lb
