/*
 * Shows the level's number, moves and goals, reading them from the GameData handed to Init.
 * InitGoals matches goal items to icon nodes and files them by goal type; the later goal updates
 * and position queries go through that map. A bonus level leaves the map empty and shows a coin
 * counter instead. The moves and goal texts are not bound to the model, so the host has to change
 * the model first and then call the matching update.
 */
#include "puzzle/level/hud/GameLeftUI.h"

#include <algorithm>
#include <string>

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

const char* GameLeftUI::TemplateFor(const GameData& gameData) {
    return level_ui::ForDifficulty(gameData, kNormal, kHard, kSuperHard);
}

GameLeftUI* GameLeftUI::Create(const GameData& gameData, Object* parent) {
    Object* object = level_ui::Build(TemplateFor(gameData), parent);
    GameLeftUI* panel = object ? object->Get<GameLeftUI>() : nullptr;
    if (panel) {
        panel->Init(gameData);
    }
    return panel;
}

void GameLeftUI::Init(const GameData& gameData) {
    // Only the address is kept, so the GameData has to outlive the panel's use of it.
    _gameData = &gameData;
    if (gameData.Level) {
        level_ui::SetText(GetObject(), "LeftPanel/LevelPlate/Level",
                          level_ui::TextFormat("Common.Level", std::to_string(gameData.Level->DisplayLevelID()),
                                               LocalizedFileTag::Common));
    }
    level_ui::SetText(GetObject(), "LeftPanel/MovesBg/Title/Label", level_ui::Text("GameScene.moves"));
    level_ui::SetText(GetObject(), "LeftPanel/GoalBg/Title/Label", level_ui::Text("GameScene.goals"));
    UpdateMovesLabel();
    InitGoals();
}

std::string GameLeftUI::MovesText() const {
    // A negative move count is shown as 0.
    return _gameData ? std::to_string(std::max(0, _gameData->Moves)) : "0";
}

void GameLeftUI::UpdateMovesLabel() {
    level_ui::SetText(GetObject(), "LeftPanel/MovesBg/Moves", MovesText());
}

void GameLeftUI::PulseMoves() {
    if (Object* moves = GetObject().Find("LeftPanel/MovesBg/Moves")) {
        // A pulse cut short could leave the label at, say, 1.2, and the yoyo would then return to
        // that size. Resetting to 1 makes each pulse run 1 to 1.3 and back.
        KillTweens(moves);
        moves->SetLocalScale2D(glm::vec2(1.0f));
        ScaleTo(*moves, 1.3f, 0.15f).Loops(2, LoopType::Yoyo).Ease(Ease::OutSine);
    }
}

void GameLeftUI::InitGoals() {
    Object* container = GetObject().Find("LeftPanel/GoalBg/Goals");
    if (!container || !_gameData) {
        return;
    }
    _goalNodes.clear();
    // All nodes are hidden first and then reused in order, so with three template nodes and two
    // goals the third stays hidden.
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        container->Child(i).SetActive(false);
    }
    const Goal& goal = *_gameData->Goal;
    // Leaving here keeps the node map empty, so goal updates do nothing and goal positions give
    // the origin.
    if (goal.IsBonusLevel()) {
        ShowBonusCoinsInfo(0);
        return;
    }
    std::size_t next = 0;
    for (const GoalItem& item : goal.GoalItems()) {
        // Template nodes are used up first; a new one is created only when no child with a
        // GoalNode stands at this index.
        GoalNode* node = next < container->ChildCount() ? container->Child(next).Get<GoalNode>() : nullptr;
        if (node) {
            node->GetObject().SetActive(true);
        } else {
            node = GoalNode::Create(container);
        }
        ++next;
        if (node) {
            node->Reload(item);
            _goalNodes[item.Type] = Handle<GoalNode>(node);
        }
    }
    SetGoalCardHeight(goal.GoalItems().size() == 1);
    if (auto* layout = container->Get<VerticalLayout>()) {
        // Two goals are spaced 50 apart, three or more 20. The fit below needs the spacing chosen
        // here, so it comes after.
        layout->SetSpacing(goal.GoalItems().size() > 2 ? kNarrowSpacing : kWideSpacing);
        FitGoals(*container, layout->Spacing());
        layout->SetDirty();
    }
}

void GameLeftUI::FitGoals(Object& container, float spacing) {
    // Four or five goals (three, nearly) stand taller than the sheet: the column shrinks about its middle to fit.
    float height = 0.0f;
    int shown = 0;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        Object& child = container.Child(i);
        if (child.ActiveSelf() && child.HasRect()) {
            height += child.Size().y;
            ++shown;
        }
    }
    // There is one gap fewer than nodes, and none when nothing is shown.
    height += spacing * static_cast<float>(std::max(0, shown - 1));
    const float room = container.Size().y;
    // Four nodes of 150 with gaps of 20 need 660; in a room of 500 the column is scaled to about
    // 0.76. When it fits, the scale goes back to 1, which also undoes an earlier shrink.
    container.SetLocalScale2D(glm::vec2(height > room && height > 0.0f ? room / height : 1.0f));
}

void GameLeftUI::SetGoalCardHeight(bool oneGoal) {
    Object* card = GetObject().Find("LeftPanel/GoalBg");
    if (!card) {
        return;
    }
    // The template's height has to be read before the first cut below; read later, it could be the
    // shortened height, and the full card would be lost.
    if (_goalCardHeight <= 0.0f) {
        _goalCardHeight = card->SizeDelta().y;
    }
    // The smaller of the two is taken, so a template card lower than 300 is not stretched.
    const float height = oneGoal ? std::min(kOneGoalCardHeight, _goalCardHeight) : _goalCardHeight;
    card->SetSizeDelta({card->SizeDelta().x, height});
}

void GameLeftUI::ShowBonusCoinsInfo(int coins) {
    SetGoalCardHeight(false);  // the coin and its counter need the whole card
    _bonusCoinsCount = coins;
    level_ui::SetActive(GetObject(), "LeftPanel/GoalBg/Goals", false);
    level_ui::SetActive(GetObject(), "LeftPanel/GoalBg/BonusCoins", true);
    level_ui::SetText(GetObject(), "LeftPanel/GoalBg/BonusCoins/Coins", std::to_string(_bonusCoinsCount));
}

// Changes the running total and its text only; ShowBonusCoinsInfo has to have made the counter
// visible and set the starting amount.
void GameLeftUI::AddBonusCoins(int coins) {
    _bonusCoinsCount += coins;
    level_ui::SetText(GetObject(), "LeftPanel/GoalBg/BonusCoins/Coins", std::to_string(_bonusCoinsCount));
}

// The count passed in is ignored: the number shown comes from the goal item, so the model has to
// be up to date before this call.
void GameLeftUI::DidCollectGoal(GoalType type, int, bool animated) {
    GoalNode* node = GetGoalNode(type);
    const GoalItem* item = _gameData ? _gameData->Goal->GetGoalItem(type) : nullptr;
    if (!node || !item) {
        return;
    }
    node->UpdatedCount(*item, animated);
    // The second test keeps the completion from playing again when more of a finished goal is
    // collected.
    if (item->IsDisplayCompleted() && !node->IsCompletedShown()) {
        node->ShowCompleted(animated);
    }
}

void GameLeftUI::UpdateGoal(GoalType type) {
    GoalNode* node = GetGoalNode(type);
    const GoalItem* item = _gameData ? _gameData->Goal->GetGoalItem(type) : nullptr;
    if (!node || !item) {
        return;
    }
    // The number changes without animation here, while a completion reached by it is still
    // animated.
    node->UpdatedCount(*item, false);
    if (item->IsDisplayCompleted() && !node->IsCompletedShown()) {
        node->ShowCompleted(true);
    }
}

GoalNode* GameLeftUI::GetGoalNode(GoalType type) const {
    auto found = _goalNodes.find(type);
    return found == _goalNodes.end() ? nullptr : found->second.Get();
}

glm::vec2 GameLeftUI::GetGoalPosition(GoalType type) const {
    GoalNode* node = GetGoalNode(type);
    if (!node) {
        return glm::vec2{0.0f};
    }
    // Items land on the goal's picture, which stands left of its count.
    Object* icon = node->GetObject().Find("Icon");
    return glm::vec2((icon ? *icon : node->GetObject()).WorldPosition());
}

float GameLeftUI::GetGoalIconSize(GoalType type) const {
    GoalNode* node = GetGoalNode(type);
    Object* icon = node ? node->GetObject().Find("Icon") : nullptr;
    if (!icon) {
        return 0.0f;
    }
    // The rect is in local units; the world scale brings in the shrinking of the goal column as
    // well.
    const glm::vec2 size = icon->LocalRect().Size() * icon->WorldScale();
    return std::max(size.x, size.y);
}

glm::vec2 GameLeftUI::GetMoveLabelPosition() const {
    Object* moves = GetObject().Find("LeftPanel/MovesBg/Moves");
    return moves ? glm::vec2(moves->WorldPosition()) : glm::vec2{0.0f};
}

const ComponentRegistrar<GameLeftUI> kGameLeftUI("GameLeftUI");

}  // namespace lb
