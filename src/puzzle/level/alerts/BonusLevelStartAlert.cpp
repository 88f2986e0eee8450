/*
 * Shows the popup before a bonus level and starts the level on play. Setup fills the labels,
 * picture, tag and panels from the game data, asking virtual methods for the parts that a derived
 * popup changes. A press on play passes the checks for an enabled popup, a life and the choice,
 * and then DidPlay adds the unlimited boosters and hands the game data to a listener or to the
 * launcher.
 */
#include "puzzle/level/alerts/BonusLevelStartAlert.h"

#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/shop/ShopOpeners.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/ui/VTRawImageWebp.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/PreBooster.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

BonusLevelStartAlert* BonusLevelStartAlert::Create(std::shared_ptr<GameData> gameData) {
    if (!gameData) {
        return nullptr;
    }
    BonusLevelStartAlert* alert = Build<BonusLevelStartAlert>(kTemplate);
    if (alert) {
        alert->Setup(std::move(gameData));
    }
    return alert;
}

void BonusLevelStartAlert::Setup(std::shared_ptr<GameData> gameData) {
    // Stored first because the steps below read it, some of them through virtual methods. Setup
    // dereferences it without a check, so callers must pass a non-null pointer, as Create ensures.
    _gameData = std::move(gameData);
    SetTitle(_gameData->Level ? level_ui::TextFormat("Common.Level", std::to_string(_gameData->Level->DisplayLevelID()),
                                                     LocalizedFileTag::Common)
                              : level_ui::Text("Common.Play", LocalizedFileTag::Common));
    SetLabel("Container/InfoLabel", level_ui::Text("BonusLevel.info"));
    if (auto* icon = level_ui::Find<VTRawImageWebp>(GetObject(), kIcon)) {
        icon->ReloadWebpTextureSync(kIconPicture);
    }
    // Path and caption both come from virtual methods: by default this writes to
    // "Container/PlayButton/ButtonTitle", and a derived popup can point it at another button.
    SetLabel(std::string(PlayButtonPath()) + "/ButtonTitle", PlayButtonTitle());
    CheckLevelTag();
    InitStickerEventContent();
    AttachFeaturePanels(PanelKind(), _gameData.get());
    FitResolution();
}

void BonusLevelStartAlert::CheckLevelTag() {
    // Both conditions are needed: a collect event without a double period hides the tag, as does
    // having no event at all.
    if (_gameData->CollectionType != 0 && _gameData->CollectionDouble) {
        ShowLevelTag(_gameData->CollectionType, 2);
    } else {
        HideLevelTag();
    }
}

void BonusLevelStartAlert::OnAlertClickedInside() {
    HideLevelTagBubble();
}

std::string BonusLevelStartAlert::PlayButtonTitle() const {
    return level_ui::Text("Common.Play", LocalizedFileTag::Common);
}

void BonusLevelStartAlert::PlayAction() {
    if (!IsEnabled()) {
        return;
    }
    HideLevelTagBubble();
    // Lives are checked before TakeChoice, so a detour to the shop leaves the choice open for the
    // next press.
    if (!HasLives()) {
        // The player gets lives in the shop and presses play again.
        shop_openers::OpenLifeShop(*this, TAPayScene::OutOfLives);
        return;
    }
    if (TakeChoice()) {
        DidPlay();
    }
}

void BonusLevelStartAlert::CheckUsePreBooster() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user) {
        return;
    }
    for (BoosterType type : {BoosterType::RowCol, BoosterType::Bomb, BoosterType::Rainbow}) {
        // The remaining time is worked out at the moment of play, so a window that ran out while
        // the popup was open gives no booster.
        if (user->GetBoosterWithType(type)->GetUnlimitedRemainSeconds() > 0) {
            // The third argument marks the booster as unlimited, which makes IsChargedFromStock
            // answer false, so the player's count is not charged for it.
            _gameData->PreBoosters().push_back(MakePreBooster(type, false, true));
        }
    }
}

void BonusLevelStartAlert::DidPlay() {
    StopLevelTag();
    CheckUsePreBooster();
    // Disabled before the handover, so a second press stops at the first check in PlayAction and
    // cannot start the level twice.
    SetEnabled(false);
    if (!OnGameStartAlertDidPlay.IsEmpty()) {
        OnGameStartAlertDidPlay.Raise(_gameData);
    } else {
        // Without a listener the popup launches the level itself, with the same game data
        // including the boosters just added.
        LevelLauncher::ReplaceGameScene(_gameData);
    }
}

const ComponentRegistrar<BonusLevelStartAlert> kBonusLevelStartAlert(
    "BonusLevelStartAlert", [](ComponentFields<BonusLevelStartAlert>& f) {
        f.Field("type", &BonusLevelStartAlert::SetType)
            .Operation("PlayAction", &BonusLevelStartAlert::PlayAction)
            .Operation("CloseButtonAction", &BonusLevelStartAlert::CloseButtonAction);
    });

}  // namespace lb
