#include "puzzle/level/alerts/LevelEntryAlert.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/LivesData.h"
#include "events/sticker/StickerEventData.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/alerts/BonusLevelStartAlert.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

LevelEntryAlert* LevelEntryAlert::Create(std::shared_ptr<GameData> gameData) {
    if (!gameData) {
        return nullptr;
    }
    if (gameData->Goal && gameData->Goal->IsBonusLevel()) {
        return BonusLevelStartAlert::Create(std::move(gameData));
    }
    return GameStartAlert::Create(std::move(gameData));
}

float LevelEntryAlert::FitScaleFor(float fitWidth) {
    if (fitWidth >= kFitWidth) {
        return 1.0f;
    }
    return static_cast<float>(std::nearbyint(fitWidth / kFitWidth * 100.0f) / 100.0);
}

bool LevelEntryAlert::HasLives() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return !user || user->LivesData()->CanStartLevel();
}

void LevelEntryAlert::FitResolution() {
    _fitScale = FitScaleFor(VTDeviceUtil::GetFitWinWidth());
    if (VTNode* container = Container()) {
        container->SetScale(_fitScale);
    }
}

void LevelEntryAlert::InitStickerEventContent() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user || !_gameData ||
        (_gameData->LevelType() != LevelType::Main && _gameData->LevelType() != LevelType::TreasureChallenge)) {
        return;
    }
    events::StickerEventData* sticker = user->StickerEventData();
    if (!sticker || !sticker->IsActive()) {
        return;
    }
    if (!sticker->HasCurrentSticker()) {
        sticker->GenerateNewSticker();
    }
    _gameData->SetStickerID(sticker->CurrentStickerID());
}

void LevelEntryAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    OnGameStartAlertDidPlay.Clear();
}

}  // namespace lb
