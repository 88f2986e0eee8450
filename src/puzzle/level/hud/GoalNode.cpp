/*
 * Shows a level's goals as nodes with a picture, a count and a tick, and lays out the popups' row
 * of them. Reload puts a node into the state of its GoalItem, then UpdatedCount lowers the number
 * as pieces land. The tick and the count label take turns, so showing one hides the other.
 * LevelGoalsNode reuses the nodes already under its container before it builds more.
 */
#include "puzzle/level/hud/GoalNode.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb {

GoalNode* GoalNode::Create(Object* parent) {
    Object* object = level_ui::Build(kTemplate, parent);
    GoalNode* node = object ? object->Get<GoalNode>() : nullptr;
    if (node) {
        node->Init();
    }
    return node;
}

void GoalNode::Init() {
    level_ui::SetActive(GetObject(), "Completed", false);
    level_ui::SetActive(GetObject(), "Fail", false);
}

void GoalNode::Reload(const GoalItem& item) {
    _type = item.Type;
    if (auto* icon = level_ui::Find<VTImage>(GetObject(), "Icon")) {
        const std::string sprite = "Goals-Icon-" + std::to_string(static_cast<int>(item.Type));
        // A goal whose picture is not loaded shows its count alone, never a blank square.
        const bool known = Assets::HasInstance() && Assets::Instance().Atlases().TryFind(sprite);
        icon->GetObject().SetActive(known);
        if (known) {
            icon->SetAtlasName(sprite);
        }
    }
    // A display count below zero is shown as 0.
    _shownCount = std::max(0, item.DisplayCount());
    level_ui::SetText(GetObject(), "CountLabel", std::to_string(_shownCount));
    if (item.DisplayCount() < 1) {
        ShowCompleted(false);
    } else {
        // A reused node may still carry the tick of an earlier goal, so an open goal has to put
        // its label back.
        HiddenCompleted();
    }
}

void GoalNode::UpdatedCount(const GoalItem& item, bool animated) {
    // With the tick up the label is hidden and there is nothing left to count. An item with Count
    // 0 but DisplayCount 2 still gets through, so the number keeps dropping as its last pieces
    // land.
    if (item.Count() < 1 && item.DisplayCount() < 1 && IsCompletedShown()) {
        return;
    }
    _shownCount = std::max(0, item.DisplayCount());
    level_ui::SetText(GetObject(), "CountLabel", std::to_string(_shownCount));
    if (animated) {
        if (Object* icon = GetObject().Find("Icon")) {
            // A pulse cut short leaves the icon enlarged. Without the reset to 1, the next yoyo
            // would take that size as its start and return to it.
            KillTweens(icon);
            icon->SetLocalScale2D(glm::vec2(1.0f));
            ScaleTo(*icon, kCollectPulse, kCollectSeconds).Loops(2, LoopType::Yoyo).Ease(Ease::OutSine);
        }
    }
}

void GoalNode::ShowCompleted(bool animated) {
    level_ui::SetActive(GetObject(), "CountLabel", false);
    Object* tick = GetObject().Find("Completed");
    if (!tick) {
        return;
    }
    tick->SetActive(true);
    if (animated) {
        tick->SetLocalScale2D(glm::vec2(0.0f));
        ScaleTo(*tick, 1.0f, 0.35f).Ease(Ease::OutBack);
    }
}

void GoalNode::HiddenCompleted() {
    level_ui::SetActive(GetObject(), "Completed", false);
    level_ui::SetActive(GetObject(), "CountLabel", true);
}

void GoalNode::ShowFail() {
    level_ui::SetActive(GetObject(), "Fail", true);
    level_ui::SetActive(GetObject(), "CountLabel", false);
}

bool GoalNode::IsCompletedShown() const {
    Object* tick = GetObject().Find("Completed");
    return tick && tick->ActiveSelf();
}

void LevelGoalsNode::Init(const Goal* goal) {
    Object* container = GetObject().Find("Goals");
    if (!container) {
        return;
    }
    _goalNodes.clear();
    // Nodes left from a longer list must not stay visible: after three goals, a level with one
    // would still show two old ones.
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        container->Child(i).SetActive(false);
    }
    if (!goal) {
        return;
    }
    std::size_t next = 0;
    for (const GoalItem& item : goal->GoalItems()) {
        GoalNode* node = nullptr;
        if (next < container->ChildCount()) {
            node = container->Child(next).Get<GoalNode>();
            if (node) {
                node->GetObject().SetActive(true);
            }
        }
        // Only a node built here gets the popup scale; a reused one keeps the scale it has.
        if (!node && (node = GoalNode::Create(container))) {
            node->SetScale2D(kPopupScale);
        }
        // Advances for built nodes too, as they also become children. With one child and three
        // goals, the second goal builds child 1, and the third finds no child 2 and builds its
        // own.
        ++next;
        if (node) {
            node->Reload(item);
            _goalNodes.emplace_back(node);
        }
    }
    if (auto* layout = container->Get<HorizontalLayout>()) {
        layout->SetDirty();
        // Three goals at the popups' scale are wider than the strip: the row shrinks to stay inside it.
        float row = 0.0f;
        for (std::size_t i = 0; i < _goalNodes.size(); ++i) {
            const Object& node = _goalNodes[i]->GetObject();
            const float width = node.Size().x;
            // Only the last node counts at its drawn scale. Three nodes 100 wide at 1.23 with a
            // spacing of 10 give 110 + 110 + 123 = 343, so a room of 300 scales the row to about
            // 0.87.
            row += i + 1 < _goalNodes.size() ? width + layout->Spacing() : width * node.LocalScale().x;
        }
        const float room = container->Size().x;
        container->SetLocalScale2D(glm::vec2(row > room && row > 0.0f ? room / row : 1.0f));
    }
}

const ComponentRegistrar<GoalNode> kGoalNode("GoalNode");
const ComponentRegistrar<LevelGoalsNode> kLevelGoalsNode("LevelGoalsNode");

}  // namespace lb
