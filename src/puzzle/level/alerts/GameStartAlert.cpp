#include "puzzle/level/alerts/GameStartAlert.h"

#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/LivesData.h"
#include "economy/shop/ShopOpeners.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/PreBooster.h"
#include "puzzle/level/alerts/BuyBoosterAlert.h"
#include "puzzle/level/hud/BoosterButton.h"
#include "puzzle/level/hud/GoalNode.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/view/elements/ElementRes.h"

namespace lb {

GameStartAlert* GameStartAlert::Create(std::shared_ptr<GameData> gameData) {
    if (!gameData) {
        return nullptr;
    }
    GameStartAlert* alert = Build<GameStartAlert>(TemplateFor(kBase, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    alert->_gameData = std::move(gameData);
    alert->Reload();
    return alert;
}

void GameStartAlert::LoadResources() {
    LevelAlert::LoadResources();
    // The goal icons live with the board's pieces, which the lobby and the rooms do not hold.
    LoadSpriteAtlas(ElementRes::kAtlas);
}

void GameStartAlert::Reload() {
    SetTitle(_gameData->Level ? level_ui::TextFormat("Common.Level", std::to_string(_gameData->Level->DisplayLevelID()),
                                                     LocalizedFileTag::Common)
                              : level_ui::Text("Common.Play", LocalizedFileTag::Common));
    SetLabel("Container/BoosterTitle", level_ui::Text("GameStart.selectBoosters"));
    SetLabel("Container/PlayButton/ButtonTitle", level_ui::Text("Common.Play", LocalizedFileTag::Common));
    level_ui::SetActive(GetObject(), "Container/Note", false);
    if (auto* goals = level_ui::Find<LevelGoalsNode>(GetObject(), "Container/GoalsPanel")) {
        goals->Init(_gameData->Goal.get());
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    _boosterButtons.clear();
    Object* boosters = GetObject().Find("Container/Boosters");
    for (std::size_t i = 0; boosters && i < boosters->ChildCount(); ++i) {
        auto* button = boosters->Child(i).Get<BoosterButton>();
        if (!button) {
            continue;
        }
        _boosterButtons[button->Type()] = Handle<BoosterButton>(button);
        button->Init();
        const bool guide = user && user->IsBoosterGuide(button->Type(), _gameData.get());
        const bool locked = user && user->IsBoosterLocked(button->Type(), _gameData.get());
        button->UpdatedBooster(guide, locked);
        if ((guide || button->IsUnlimited()) && !locked) {
            button->SelectedBooster();
        }
        Handle<BoosterButton> handle(button);
        button->OnClickedEvent.Add(this, [this, handle] { BoosterButtonAction(handle.Get()); });
    }
}

BoosterButton* GameStartAlert::GetBoosterButton(BoosterType type) const {
    auto found = _boosterButtons.find(type);
    return found == _boosterButtons.end() ? nullptr : found->second.Get();
}

void GameStartAlert::BoosterButtonAction(BoosterButton* button) {
    if (!button || !IsEnabled()) {
        return;
    }
    level_ui::SetActive(GetObject(), "Container/Note", false);
    if (button->IsLocked()) {
        const BoosterCfg* cfg = button->GetBooster() ? button->GetBooster()->GetBoosterCfg() : nullptr;
        ShowNote(level_ui::TextFormat("GameScene.boosterLocked", std::to_string(cfg ? cfg->UnlockLevelID : 0)));
        return;
    }
    const bool free = button->IsGuide() || button->IsUnlimited();
    if (button->IsBoosterSelected()) {
        if (!free) {
            button->UnselectedBooster();
        }
        return;
    }
    if (free || (button->GetBooster() && button->GetBooster()->Count() > 0)) {
        button->SelectedBooster();
        return;
    }
    BuyBoosterAlert* buy = BuyBoosterAlert::Create(button->Type(), _gameData);
    if (!buy) {
        return;
    }
    Handle<BoosterButton> handle(button);
    buy->OnAlertDidDismiss.Add(this, [this, handle](VTAlertBase* dismissed) {
        if (auto* done = dynamic_cast<BuyBoosterAlert*>(dismissed)) {
            _gameData->AddUsedCoins(done->UsedCoins());
        }
        // Bought boosters are not chosen by themselves; the button shows the new stock.
        if (BoosterButton* b = handle.Get()) {
            b->Refresh();
        }
    });
    PushAlert(buy);
}

void GameStartAlert::ShowNote(const std::string& text) {
    if (Object* note = GetObject().Find("Container/Note")) {
        SetLabel("Container/Note", text);
        note->SetActive(true);
        note->SetLocalScale2D(glm::vec2(0.6f));
        ScaleTo(*note, 1.0f, 0.25f).Ease(Ease::OutBack).RealTime();
    }
}

void GameStartAlert::CheckUsePreBooster() {
    for (auto& [type, button] : _boosterButtons) {
        if (button && button->IsBoosterSelected()) {
            _gameData->PreBoosters().push_back(MakePreBooster(type, button->IsGuide(), button->IsUnlimited()));
        }
    }
}

void GameStartAlert::PlayAction() {
    if (!IsEnabled()) {
        return;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (user && !user->LivesData()->CanStartLevel()) {
        // The player gets lives in the shop and presses play again.
        shop_openers::OpenLifeShop(*this, shop_openers::OutOfLivesPayScene(_gameData.get()));
        return;
    }
    if (TakeChoice()) {
        DidPlay();
    }
}

void GameStartAlert::DidPlay() {
    CheckUsePreBooster();
    SetEnabled(false);
    if (!OnGameStartAlertDidPlay.IsEmpty()) {
        OnGameStartAlertDidPlay.Raise(_gameData);
    } else {
        LevelLauncher::ReplaceGameScene(_gameData);
    }
}

void GameStartAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    OnGameStartAlertDidPlay.Clear();
}

const ComponentRegistrar<GameStartAlert> kGameStartAlert("GameStartAlert", [](ComponentFields<GameStartAlert>& f) {
    f.Field("type", &GameStartAlert::SetType)
        .Operation("PlayAction", &GameStartAlert::PlayAction)
        .Operation("CloseButtonAction", &GameStartAlert::CloseButtonAction);
});

}  // namespace lb
