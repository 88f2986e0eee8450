/*
 * Chooses the popup that opens before a level and holds the logic those popups share. Create hands
 * the attempt's record to one concrete popup. From then on the shared methods work on that record,
 * on the cached level tag and on the one explanation bubble that belongs to the tag. ShowLevelTag
 * prepares the tag, LevelTagAction builds or toggles its bubble, and dismissal and recycling stop
 * the countdown before the base class takes over.
 */
#include "puzzle/level/alerts/LevelEntryAlert.h"

#include <cmath>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/LivesData.h"
#include "events/sticker/StickerEventData.h"
#include "framework/tips/Bubble.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/alerts/BonusLevelStartAlert.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/alerts/GameStartAlertOneShot.h"
#include "puzzle/level/alerts/LevelTag.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

LevelEntryAlert* LevelEntryAlert::Create(std::shared_ptr<GameData> gameData) {
    if (!gameData) {
        return nullptr;
    }
    // The bonus check comes first, so a one-shot level with a bonus goal opens the bonus popup.
    // The record is moved only in the branch that returns, after the last read of it.
    if (gameData->Goal && gameData->Goal->IsBonusLevel()) {
        return BonusLevelStartAlert::Create(std::move(gameData));
    }
    if (gameData->LevelType() == LevelType::OneShot) {
        return GameStartAlertOneShot::Create(std::move(gameData));
    }
    return GameStartAlert::Create(std::move(gameData));
}

float LevelEntryAlert::FitScaleFor(float fitWidth) {
    if (fitWidth >= kFitWidth) {
        return 1.0f;
    }
    // kFitWidth is 960 + 2 * 460 = 1880. A width of 1500 gives 79.79 percent, rounded to 80, so
    // the scale is 0.8; 1410 gives exactly 0.75.
    return static_cast<float>(std::nearbyint(fitWidth / kFitWidth * 100.0f) / 100.0);
}

bool LevelEntryAlert::HasLives() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // With no data manager or no user the answer is yes, so missing user data does not block the
    // start.
    return !user || user->LivesData()->CanStartLevel();
}

bool LevelEntryAlert::PlaysOnMainLives() const {
    return !_gameData || _gameData->LevelType() != LevelType::MagicChallenge;
}

void LevelEntryAlert::FitResolution() {
    _fitScale = FitScaleFor(VTDeviceUtil::GetFitWinWidth());
    if (VTNode* container = Container()) {
        container->SetScale(_fitScale);
    }
}

void LevelEntryAlert::InitStickerEventContent() {
    // Reset before the early returns, so a popup used again does not keep the flag of an earlier
    // attempt.
    _stickerJustDrawn = false;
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
        // Asked again after the draw, because the flag may be set only if a sticker really came
        // out. A sticker that was already waiting leaves it false, yet its ID is still recorded
        // below.
        _stickerJustDrawn = sticker->HasCurrentSticker();
    }
    _gameData->SetStickerID(sticker->CurrentStickerID());
}

LevelTag* LevelEntryAlert::GetLevelTag() {
    // Kept once found: a lesson may lift the tag above its shade for a while.
    if (!_levelTag) {
        _levelTag = Handle<LevelTag>(level_ui::Find<LevelTag>(GetObject(), kLevelTagPath));
    }
    return _levelTag.Get();
}

Bubble* LevelEntryAlert::GetLevelTagBubble() const {
    return _bubble.Get();
}

void LevelEntryAlert::ShowLevelTag(int type, int multiply) {
    LevelTag* tag = GetLevelTag();
    if (!tag) {
        return;
    }
    tag->OnClickedEvent.Add(this, &LevelEntryAlert::LevelTagAction);
    // Another attempt may bring another theme or multiple: the old explanation goes.
    HideLevelTagBubble();
    _levelTagTarget = type;
    tag->GetObject().SetActive(true);
    if (auto* icon = level_ui::Find<VTImage>(tag->GetObject(), "RewardBg/Icon")) {
        // The theme number is appended to the name: type 3 gives LevelTag-MultiplyTarget-Icon3.
        icon->SetAtlasName(kTargetIcon + std::to_string(type));
    }
    tag->Reload(_gameData && _gameData->CollectionDouble ? LevelTagType::TimeLimited : LevelTagType::Normal, multiply);
}

void LevelEntryAlert::HideLevelTag() {
    HideLevelTagBubble();
    if (LevelTag* tag = GetLevelTag()) {
        tag->StopUpdateTime();
        tag->GetObject().SetActive(false);
    }
}

void LevelEntryAlert::StopLevelTag() {
    if (LevelTag* tag = GetLevelTag(); tag && tag->GetObject().ActiveSelf()) {
        tag->StopUpdateTime();
    }
}

void LevelEntryAlert::LevelTagAction() {
    LevelTag* tag = GetLevelTag();
    if (!tag || !tag->GetObject().ActiveInHierarchy() || !IsEnabled()) {
        return;
    }
    // A bubble that still exists is only toggled, so its rewards and text stay as first built. New
    // content needs HideLevelTagBubble first, which drops the handle and lets the next tap build
    // another.
    if (Bubble* bubble = _bubble.Get()) {
        if (bubble->GetObject().ActiveSelf()) {
            bubble->HideAction(false);
        } else {
            bubble->ShowAction();
        }
        return;
    }
    Bubble* bubble = Bubble::CreateLevelTagBubble(0, &tag->GetObject());
    if (!bubble) {
        return;
    }
    _bubble = Handle<Bubble>(bubble);
    bubble->GetObject().SetAnchoredPosition({0.0f, kBubbleY});
    std::vector<EventTargetType> targets{static_cast<EventTargetType>(_levelTagTarget)};
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (user && user->IsMergeUnlocked()) {
        targets.push_back(EventTargetType::Energy);
    }
    bubble->ShowMultiplyRewards(targets, tag->Multiply());
    bubble->ShowInfoWithText(level_ui::TextFormat("PlanesEvent.doubleInfo", std::to_string(tag->Multiply())));
    bubble->ShowAction();
}

void LevelEntryAlert::HideLevelTagBubble() {
    if (Bubble* bubble = _bubble.Get()) {
        bubble->HideAction(true);
    }
    _bubble = {};
}

void LevelEntryAlert::LoadResources() {
    LevelAlert::LoadResources();
    LoadSpriteAtlas(kLevelTagAtlas);
}

void LevelEntryAlert::DismissAlert() {
    StopLevelTag();
    LevelAlert::DismissAlert();
}

void LevelEntryAlert::OnRecycle() {
    // The bubble is destroyed outright here, with no hide animation, since its popup is going back
    // to the pool.
    if (Bubble* bubble = _bubble.Get()) {
        bubble->GetObject().Destroy();
    }
    _bubble = {};
    StopLevelTag();
    LevelAlert::OnRecycle();
    // Listeners belong to one attempt; kept, they would be told of the next player start of a
    // reused popup.
    OnGameStartAlertDidPlay.Clear();
}

}  // namespace lb
