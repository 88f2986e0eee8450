#pragma once
// Switching between the tools' scenes: by name alone through the default black fade, or with a data object at
// once, without a fade. Either switch happens at the end of the frame, so a button may ask for it from its own
// tap and the scene that asked is torn down only after its callbacks have returned.

#include <memory>
#include <string>
#include <string_view>

#include "framework/scenes/SceneParam.h"

namespace lb::tools {

// A tool scene's data object: whatever the scene it opens expects.
template <class T>
class ToolSceneParam final : public SceneParam {
  public:
    explicit ToolSceneParam(std::shared_ptr<T> data) : SceneParam(SceneType::None), Data(std::move(data)) {}
    std::shared_ptr<T> Data;
};

// The object handed over, or none when the scene was opened without one or with another kind.
template <class T>
std::shared_ptr<T> ToolSceneData(const std::shared_ptr<SceneParam>& param) {
    auto* ours = dynamic_cast<ToolSceneParam<T>*>(param.get());
    return ours ? ours->Data : nullptr;
}

// Loads the scene at the end of this frame and hands it the data; ignored while another switch is under way.
void LoadToolScene(std::string_view sceneName, std::shared_ptr<SceneParam> param);

// Loads the scene at the end of this frame and hands it the object.
template <class T>
void OpenToolScene(std::string_view sceneName, std::shared_ptr<T> data) {
    LoadToolScene(sceneName,
                  std::static_pointer_cast<SceneParam>(std::make_shared<ToolSceneParam<T>>(std::move(data))));
}

// A message to the designer in the system dialog, closed with its one button.
void ShowMessage(std::string title, std::string message);

}  // namespace lb::tools
