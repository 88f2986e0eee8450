// In-level boosters: a tap on a booster button selects it, a tap on a board cell applies it there and
// takes one from stock, a tap off the board, on the button again or the back key cancels.

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "framework/sound/SoundManager.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/alerts/BuyBoosterAlert.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/hud/BoosterButton.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/level/hud/GameRightUI.h"
#include "puzzle/level/hud/UseBoosterLayer.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelBoard.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/play/controller/BoardViews.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/refill/RepairController.h"

namespace lb {

// Carries a booster from the tap that selects it to the moment it is spent or dropped. The shared
// state is _selectedBoosterButton: while it is set, BoardTouchEnded aims the booster instead of
// passing the touch to the board. Use and cancel both end in CancelSelectedBoosterButton, which
// undoes what the selection did to the HUD. In the tutorial the same steps run without the shade
// layer and without a charge, and the guide is told of the selection and of the use.
void GameScene::OnClickBooster(BoosterButton* button) {
    if (!button || !button->GetBooster()) {
        return;
    }
    LevelGuideLayer* guide = _guide ? _guideLayer.Get() : nullptr;
    if (_guide) {
        // The tutorial lets through only the booster its step names, once.
        const GuideStepCfg* step = guide ? guide->CurrentStep() : nullptr;
        // With a selection standing, further button taps also end here, so in the tutorial the
        // button cannot cancel what it selected.
        if (!step || _selectedBoosterButton || step->MaskBooster != static_cast<int>(button->Type())) {
            return;
        }
    }
    // Whichever button was tapped, the current selection is dropped, so changing from one booster
    // to another takes two taps.
    if (_selectedBoosterButton) {
        CancelSelectedBoosterButton();
        return;
    }
    if (button->GetBooster()->Count() < 1 && !button->IsUnlimited() && !button->IsGuide()) {
        ShowBuyBoosterAlert(button->Type());
        return;
    }
    // BoardTouchEnded asks the same question again, because the board can become busy between the
    // selection and the tap on it.
    if (button->Type() == BoosterType::Shuffle && IsBoardBusy()) {
        return;
    }
    _selectedBoosterButton = Handle<BoosterButton>(button);
    button->SelectedBooster();
    if (auto* right = _gameRightUI.Get()) {
        right->SelectedBooster(button->Type());
    }
    // The tutorial path returns before ShowUseBoosterLayer, so the button keeps its own parent and
    // _selectedButtonParent stays empty.
    if (guide) {
        if (auto* left = _gameLeftUI.Get()) {
            left->SetEnabled(false);
        }
        guide->DidSelectedBoosterButton(button->Type());
        return;
    }
    ShowUseBoosterLayer(*button);
    SetPanelsEnabled(false);
    if (auto* board = _tilePageLayer.Get()) {
        board->ClearTouchesAndSelects();
    }
}

// The HUD darkens around the board, the chosen button stands above the shade and the left sheet tells its use.
void GameScene::ShowUseBoosterLayer(BoosterButton& button) {
    // The layer is created for the first selection and kept; later ones only reload it for their
    // booster type.
    if (!_useBoosterLayer && _gameUIContainer) {
        if (UseBoosterLayer* layer = UseBoosterLayer::Create(*_gameData, &_gameUIContainer->GetObject())) {
            _useBoosterLayer = Handle<UseBoosterLayer>(layer);
            for (UseBoosterPanel* panel : {layer->LeftUI(), layer->RightUI()}) {
                if (panel) {
                    panel->SetUIPanelScale(_gameUIScale);
                }
            }
        }
    }
    UseBoosterLayer* layer = _useBoosterLayer.Get();
    if (!layer) {
        return;
    }
    layer->SetActive(true);
    layer->GetObject().SetAsLastSibling();
    layer->Reload(button.Type());
    if (UseBoosterPanel* right = layer->RightUI()) {
        // Parent and index must be read before SetParent changes them: CancelSelectedBoosterButton
        // needs them to put the button back in its place.
        _selectedButtonParent = Handle<Object>(button.GetObject().Parent());
        _selectedButtonIndex = button.GetObject().SiblingIndex();
        button.GetObject().SetParent(&right->GetObject(), true);
    }
    std::vector<glm::vec2> cells;
    glm::vec2 cellSize{0.0f};
    if (auto* board = _tilePageLayer.Get(); board && _tilePage) {
        const glm::vec2 origin = board->GetTilePositionToWorldSpace(0, 0);
        // The cell size is the gap from the first cell to its neighbours in the next column and
        // the next row, without its sign, as an axis may run downwards. With (0, 0) at (100, 500),
        // (0, 1) at (180, 500) and (1, 0) at (100, 420) it is 80 by 80.
        cellSize = glm::abs(glm::vec2{board->GetTilePositionToWorldSpace(0, 1).x - origin.x,
                                      board->GetTilePositionToWorldSpace(1, 0).y - origin.y});
        for (int row = 0; row < _tilePage->TotalRowNum(); ++row) {
            for (int col = 0; col < _tilePage->TotalColNum(); ++col) {
                if (!_tilePage->IsTileEmpty(row, col)) {
                    cells.push_back(board->GetTilePositionToWorldSpace(row, col));
                }
            }
        }
    }
    layer->ShowAction(cells, cellSize);
}

// The game is paused only once the popup exists, because its dismiss handler is what resumes it.
// If the popup cannot be made, the level simply goes on.
void GameScene::ShowBuyBoosterAlert(BoosterType type) {
    BuyBoosterAlert* alert = BuyBoosterAlert::Create(type, _gameData);
    if (!alert) {
        return;
    }
    alert->OnAlertDidDismiss.Add(this, [this, type](VTAlertBase* dismissed) {
        _openAlert = {};
        if (auto* buy = dynamic_cast<BuyBoosterAlert*>(dismissed)) {
            _gameData->AddUsedCoins(buy->UsedCoins());
        }
        if (auto* right = _gameRightUI.Get(); right && right->GetBoosterButton(type)) {
            right->GetBoosterButton(type)->Refresh();
        }
        ResumeGame();
    });
    ShowAlert(alert);
    PauseGame();
}

void GameScene::BoardTouchEnded(glm::vec2 world) {
    auto* board = _tilePageLayer.Get();
    if (!board) {
        return;
    }
    if (!_selectedBoosterButton) {
        board->OnTouchEnded(world.x, world.y);
        return;
    }
    const TilePos at = board->GetTilePos(world.x, world.y);
    if (_tilePage->IsTileEmpty(at.Row, at.Col)) {
        CancelSelectedBoosterButton();
        return;
    }
    const BoosterType type = _selectedBoosterButton->Type();
    if (type == BoosterType::Hammer || type == BoosterType::HammerCross) {
        // A cell the booster cannot be used on costs nothing and keeps the selection, so the
        // player can try another one.
        if (LevelBoard::UseGameBooster(*board, at.Row, at.Col, type)) {
            OnDidUseBooster(type);
        }
        return;
    }
    // Shuffle acts on the whole board, so it does not matter which filled cell is tapped. While
    // the board is busy the tap is ignored and the booster stays selected.
    if (type == BoosterType::Shuffle && !IsBoardBusy()) {
        // This has to come before the lock below: it ends in CancelSelectedBoosterButton, which
        // enables the panels while the level is being played and would undo
        // SetPanelsEnabled(false).
        OnDidUseBooster(type);
        _gameData->Shuffling = true;
        _enableTouch = false;
        SetPanelsEnabled(false);
        board->DisableHint();
        SoundManager::PlayEffect(SoundEffect::UseBoosterShuffle);
        if (BoardViews* views = board->Views()) {
            views->PlayBoardAnimation("BoosterShuffle", 0, 0);
        }
        // The elements are shuffled after a delay that leaves time for the animation; the board is
        // looked up again then, as it may be gone.
        GetWorld().Timers().After(this, kBoosterShuffleDelay, [this] {
            if (auto* b = _tilePageLayer.Get()) {
                b->RepairController().ShuffleElements(true);
            }
        });
    }
}

// Settles the price of a use and ends the selection. It needs the selected button, so a second
// call for the same selection returns without charging again.
void GameScene::OnDidUseBooster(BoosterType type) {
    BoosterButton* button = _selectedBoosterButton.Get();
    if (!button) {
        return;
    }
    if (_guide) {
        // A booster the tutorial hands out costs nothing.
        CancelSelectedBoosterButton();
        // The selection is already cleared when the guide hears of the use; while one stands,
        // OnClickBooster refuses every tap in the tutorial.
        if (LevelGuideLayer* guide = _guideLayer.Get()) {
            guide->DidUseBooster(type);
        }
        return;
    }
    if (!button->IsGuide() && DataManager::Instance()) {
        auto user = DataManager::CurrentUser();
        // The user data is saved only if a booster was really taken. A failed charge is logged,
        // and the selection still ends.
        if (user->CostBooster(type, 1)) {
            DataManager::SaveUserData();
        } else {
            Diagnostics::Log(LogLevel::Warning, "GameLayer OnDidUseBooster fail, Booster '" +
                                                    std::to_string(static_cast<int>(type)) + "' count is <= 0");
        }
    }
    CancelSelectedBoosterButton();
}

void GameScene::CancelSelectedBoosterButton() {
    BoosterButton* button = _selectedBoosterButton.Get();
    if (!button) {
        return;
    }
    // A parent is remembered only if the button was moved to the layer's right panel. The index
    // restores its order there: a button taken from index 1 goes back to index 1, between the same
    // neighbours.
    if (Object* parent = _selectedButtonParent.Get(); parent && button->GetObject().Parent() != parent) {
        button->GetObject().SetParent(parent, true);
        button->GetObject().SetSiblingIndex(_selectedButtonIndex);
    }
    _selectedButtonParent = {};
    button->UnselectedBooster();
    _selectedBoosterButton = {};
    if (auto* right = _gameRightUI.Get()) {
        right->UnselectedBooster();
    }
    if (UseBoosterLayer* layer = _useBoosterLayer.Get(); layer && layer->Active()) {
        layer->DismissAction();
    }
    // If the level has left the Playing state in the meantime, ending the selection must not open
    // the panels again.
    if (_gameData->Status == GameStatus::Playing) {
        SetPanelsEnabled(true);
    }
}

}  // namespace lb
