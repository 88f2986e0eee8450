/*
 * Stateless helpers called by a challenge's lobby: one picks background music from the current
 * user's return scene, one queues sprite sheets on the caller's loader, one wires a start popup to
 * the scene. Nothing is kept between calls.
 */
#include "events/challenges/lobby/ChallengeLobbies.h"

#include <memory>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/views/RewardViews.h"
#include "framework/assets/VTResLoader.h"
#include "framework/sound/SoundManager.h"
#include "lobby/MainScene.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

void ChallengeLobbies::PlayMusicOfOrigin() {
    auto user = DataManager::CurrentUser();
    // Without a user the return scene counts as Room, so the main background plays; a scene other
    // than Room or BrokenRoom leaves the music untouched.
    const SceneType back = user ? user->GoBackScene() : SceneType::Room;
    if (back == SceneType::Room) {
        SoundManager::PlayMainBackground(true);
    } else if (back == SceneType::BrokenRoom) {
        SoundManager::PlayBrokenBackground(true);
    }
}

void ChallengeLobbies::LoadPictures(VTResLoader& loader, const char* ownAtlas) {
    loader.LoadSpriteAtlasAsset(ownAtlas);
    loader.LoadSpriteAtlasAsset("Common/Common.png");
    loader.LoadSpriteAtlasAsset("MainScene/MainLayer.png");
    loader.LoadSpriteAtlasAsset(RewardNode::kAtlas);
}

void ChallengeLobbies::ShowLevelStart(MainScene& lobby, GameStartAlert* alert) {
    if (!alert) {
        return;
    }
    MainScene* scene = &lobby;
    // Both handlers are added before ShowGameAlert, so neither event can fire unheard.
    alert->OnGameStartAlertDidPlay.Add(scene,
                                       [scene](std::shared_ptr<GameData> data) { scene->ReplaceGameScene(data); });
    alert->OnAlertDidDismiss.Add(scene,
                                 [scene](VTAlertBase*) { scene->DelayCheckAutoPopup(MainScene::kChainResumeSeconds); });
    lobby.ShowGameAlert(alert, true);
}

}  // namespace lb
