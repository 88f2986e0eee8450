/*
 * Hands a tool scene its data through the scene manager's cached parameter, and shows the tools'
 * messages.
 */
#include "tools/kit/ToolScenes.h"

#include "engine/scene/World.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/ui/VTSystemAlert.h"

namespace lb::tools {

void LoadToolScene(std::string_view sceneName, std::shared_ptr<SceneParam> param) {
    World* world = World::InstanceOrNull();
    if (!world || LoadingScene::Instance().IsTransitioning()) {
        return;
    }
    // Stored only once both checks have passed, so an ignored request never replaces the parameter
    // of the switch under way.
    VTSceneManager::SetCachedParamObject(std::move(param));
    world->LoadScene(std::string(sceneName));
}

void ShowMessage(std::string title, std::string message) {
    VTSystemAlert::ShowAlert(std::move(title), std::move(message), std::string("确定"));
}

}  // namespace lb::tools
