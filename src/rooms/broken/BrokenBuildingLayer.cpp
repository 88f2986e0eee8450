/*
 * Fills a broken room's layer by cloning templates kept inside its own prefab: item pictures into
 * one container, task buttons and the guide arrow into another. Create builds the prefab, then
 * Init finds the containers and templates before anything is filled, so the remaining methods need
 * Init to have run. Item nodes are kept by slot ID and buttons by task ID; the handles in both
 * maps can outlive their objects and are tested before use. Sibling order in the item container is
 * the drawing order, kept by sorting a node in whenever it is added or reloaded.
 */
#include "rooms/broken/BrokenBuildingLayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/TulipData.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "rooms/broken/BrokenItemNode.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {

constexpr const char* kIconChild = "Icon";
constexpr const char* kInactivatedChild = "Inactivated";
constexpr const char* kActivatedChild = "Activated";
// The price text is a child of the unpaid look, so hiding "Inactivated" hides the price with it.
constexpr const char* kCostChild = "Inactivated/Cost";

}  // namespace

// The task is stored before Reload, which decides through ShowsPrice. A null task or a task
// without a config leaves the price text blank and the button in its "Activated" look.
void BrokenTaskButton::Init(std::shared_ptr<lb::TaskData> taskData) {
    _taskData = std::move(taskData);
    auto cfg = _taskData ? _taskData->TaskCfg() : nullptr;
    Object& root = GetObject();
    if (auto icon = ChildHandle<VTImage>(root, kIconChild); icon && _taskData) {
        icon->SetAtlasName(_taskData->TaskAtlasName());
    }
    _costText = cfg ? std::to_string(cfg->Price) : std::string();
    if (auto cost = ChildHandle<VTText>(root, kCostChild)) {
        cost->SetTextString(_costText);
    }
    Reload();
}

// An Unlocked task priced 3 gives true and turns false once Activated; a task priced 0, or one
// without a config, gives false from the start.
bool BrokenTaskButton::ShowsPrice() const {
    auto cfg = _taskData ? _taskData->TaskCfg() : nullptr;
    return cfg && _taskData->Status() != TaskStatus::Activated && cfg->Price != 0;
}

// The two looks are switched as opposites, so a button shows one or the other. Call it after a
// change of the task's status, as the button does not watch the task itself.
void BrokenTaskButton::Reload() {
    const bool price = ShowsPrice();
    if (Object* inactivated = GetObject().Find(kInactivatedChild)) {
        inactivated->SetActive(price);
    }
    if (Object* activated = GetObject().Find(kActivatedChild)) {
        activated->SetActive(!price);
    }
}

// Returns null when there is no template loader, when the prefab cannot be built, or when its root
// lacks this component. On success the layer has already been through Init.
BrokenBuildingLayer* BrokenBuildingLayer::Create(std::shared_ptr<RoomData> room, Object& parent) {
    if (!TemplateLoader::HasInstance()) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(kAddress, parent.GetWorld(), &parent);
    auto* layer = built != nullptr ? built->Get<BrokenBuildingLayer>() : nullptr;
    if (layer == nullptr) {
        return nullptr;
    }
    built->SetName("BuildingLayer");
    layer->Init(std::move(room));
    return layer;
}

void BrokenBuildingLayer::Init(std::shared_ptr<RoomData> room) {
    _roomData = std::move(room);
    Object& root = GetObject();
    _itemNodesContainer = root.Find("SkinItems");
    _taskButtonsContainer = root.Find("TaskButtons");
    // The templates stay where they are and are only cloned, so one template serves for many
    // buttons or items.
    _taskButtonTemplate = root.Find("Template/TaskButton");
    _itemNodeTemplate = root.Find("Template/ItemNode");
    _arrowTemplate = root.Find("Template/GuideArrow");
    _isRoomGuide = false;
    InitSkinItems();
    InitTaskButtons();
}

// Activates the copy, so the template itself can stay inactive in the prefab. The node comes back
// without its data: callers run its Init before SortSkinItems compares its order.
BrokenItemNode* BrokenBuildingLayer::MakeItemNode() {
    if (!_itemNodeTemplate || !_itemNodesContainer) {
        return nullptr;
    }
    Object& copy = _itemNodeTemplate->Clone(_itemNodesContainer.Get());
    copy.SetActive(true);
    return copy.Get<BrokenItemNode>();
}

// Rebuilds all item pictures from the room's data. The old nodes are destroyed and both lists
// emptied first, so InitSkinItem starts here with nothing to reuse.
void BrokenBuildingLayer::InitSkinItems() {
    if (!_roomData || !_itemNodesContainer) {
        return;
    }
    // Counting down keeps the remaining indexes valid even if destroying a child takes it out of
    // the container. Sequences are cleared first so that none goes on driving a node about to go.
    for (std::size_t i = _itemNodesContainer->ChildCount(); i-- > 0;) {
        Object& child = _itemNodesContainer->Child(i);
        if (auto* node = child.Get<BrokenItemNode>()) {
            node->ClearSequence();
        }
        child.Destroy();
    }
    _brokenItemNodes.clear();
    _characterNodes.clear();
    const bool cleaned = _roomData->CheckCleanTaskCompleted();
    for (const auto& [slotID, slot] : _roomData->Slots()) {
        // The shabby slot ignores its selected skin: it shows skin 0 until the clean task is
        // completed, and nothing afterwards.
        if (slotID == StoryConstant::ShabbySlotID) {
            if (!cleaned) {
                InitSkinItem(slotID, 0);
            }
            continue;
        }
        // A negative selection falls back to the first skin: -1 gives 0, while 2 stays 2.
        InitSkinItem(slotID, std::max(0, slot->SelectedSkinID()));
    }
}

// Shows one slot at one skin, reusing the slot's nodes by position and cloning new ones for the
// rest. With three nodes and a skin of two items, the first two are reloaded and the third stays
// hidden for later use. An unknown skin leaves the slot's existing nodes hidden.
void BrokenBuildingLayer::InitSkinItem(int slotID, int skinID) {
    auto& list = _brokenItemNodes[slotID];
    // True until the first task of the room is completed, the same condition under which
    // PlayBeginAnimation plays.
    const bool beginState = !_roomData->CheckCompletedAnyTasks();
    auto slot = _roomData->GetSlotData(slotID);
    if (!slot) {
        return;
    }
    for (auto& node : list) {
        if (node) {
            node->SetActive(false);
        }
    }
    auto slotCfg = slot->SlotCfg();
    auto skin = slotCfg ? slotCfg->GetSkinCfg(skinID) : nullptr;
    if (!skin) {
        return;
    }
    for (std::size_t i = 0; i < skin->SkinItemCfgs.size(); ++i) {
        const auto& item = skin->SkinItemCfgs[i];
        if (!item) {
            continue;
        }
        // The node gets its own copy of the item's config, so a change made through the node does
        // not reach the room's shared config.
        auto cfg = std::make_shared<SkinItemCfg>(*item);
        BrokenItemNode* node = i < list.size() ? list[i].Get() : nullptr;
        if (node != nullptr) {
            node->SetActive(true);
            node->Reload(skinID, cfg, beginState, false);
            node->GetObject().SetAsLastSibling();
            SortSkinItems(node);
            continue;
        }
        node = MakeItemNode();
        if (node == nullptr) {
            continue;
        }
        node->Init(_roomData->BuildingType(), _roomData->BuildingID(), _roomData->RoomID(), slotID, skinID, cfg,
                   beginState, false);
        SortSkinItems(node);
        list.emplace_back(node);
        // Slot IDs from CharacterSlotID upwards are characters; they are also listed apart so that
        // OnTulipFlyCompleted can play their relief animation.
        if (slotID >= StoryConstant::CharacterSlotID) {
            _characterNodes.emplace_back(node);
        }
    }
}

// Inserts one node into siblings that are already in order. Moving it to the end first means the
// indexes of the others are counted as if it were absent. With orders 1, 3, 3, 5 and a new node of
// 3, the first order not below 3 is at index 1, so the node goes there; with 6 no sibling
// qualifies and it stays last, in front.
void BrokenBuildingLayer::SortSkinItems(BrokenItemNode* node) {
    if (node == nullptr || !_itemNodesContainer) {
        return;
    }
    Object& target = node->GetObject();
    target.SetAsLastSibling();
    for (std::size_t i = 0; i < _itemNodesContainer->ChildCount(); ++i) {
        Object& child = _itemNodesContainer->Child(i);
        auto* other = child.Get<BrokenItemNode>();
        // Nodes waiting to be destroyed are still children of the container, but must not decide
        // where a new node goes.
        if (&child == &target || other == nullptr || child.IsDestroyRequested()) {
            continue;
        }
        // Equal orders: the node sorted later goes behind.
        if (other->ZOrder() >= node->ZOrder()) {
            target.SetSiblingIndex(static_cast<int>(i));
            return;
        }
    }
}

const std::vector<Handle<BrokenItemNode>>* BrokenBuildingLayer::SkinItems(int slotID) const {
    auto found = _brokenItemNodes.find(slotID);
    return found != _brokenItemNodes.end() ? &found->second : nullptr;
}

// `idx` is matched against the item's configured Idx, not its place in the list. Inactive nodes
// are passed over, since InitSkinItem keeps hidden ones for reuse.
Object* BrokenBuildingLayer::ItemNode(int slot, int idx) const {
    auto found = _brokenItemNodes.find(slot);
    if (found == _brokenItemNodes.end()) {
        return nullptr;
    }
    for (const auto& node : found->second) {
        if (node && node->GetObject().ActiveSelf() && node->SkinItemCfg() && node->SkinItemCfg()->Idx == idx) {
            return &node->GetObject();
        }
    }
    return nullptr;
}

BrokenItemNode* BrokenBuildingLayer::GetExtinguisher() const {
    if (!_roomData || _roomData->RoomID() != kFireRoom) {
        return nullptr;
    }
    const auto* list = SkinItems(kExtinguisherSlot);
    return list != nullptr && !list->empty() ? list->front().Get() : nullptr;
}

// Starts the animations of all shown items together and returns the longest time, for the caller
// to wait on. Returns 0 once any task has been completed.
float BrokenBuildingLayer::PlayBeginAnimation() {
    if (!_roomData || _roomData->CheckCompletedAnyTasks()) {
        return 0.0f;
    }
    float longest = 0.0f;
    for (auto& [slot, list] : _brokenItemNodes) {
        for (auto& node : list) {
            if (node && node->GetObject().ActiveSelf()) {
                longest = std::max(longest, node->PlayBeginAnimation());
            }
        }
    }
    return longest;
}

void BrokenBuildingLayer::InitTaskButtons() {
    if (!_taskButtonsContainer || !_roomData) {
        return;
    }
    // The guide arrow is cloned into this same container, so a rebuild of the buttons takes it
    // away too.
    for (std::size_t i = _taskButtonsContainer->ChildCount(); i-- > 0;) {
        _taskButtonsContainer->Child(i).Destroy();
    }
    _taskButtons.clear();
    for (const auto& [id, task] : _roomData->Tasks()) {
        // Locked tasks have no button yet, and completed ones no longer need one; Activated tasks
        // keep theirs so that a paid mini-game can be started again.
        if (task && (task->Status() == TaskStatus::Unlocked || task->Status() == TaskStatus::Activated)) {
            CreateTaskButton(task);
        }
    }
}

BrokenTaskButton* BrokenBuildingLayer::CreateTaskButton(const std::shared_ptr<lb::TaskData>& taskData) {
    if (!_taskButtonsContainer || !taskData || !_taskButtonTemplate) {
        return nullptr;
    }
    Object& copy = _taskButtonTemplate->Clone(_taskButtonsContainer.Get());
    copy.SetName(fmt::format("Task_{}", taskData->TaskID()));
    copy.SetActive(true);
    auto* button = copy.Get<BrokenTaskButton>();
    if (button == nullptr) {
        copy.Destroy();
        return nullptr;
    }
    button->Init(taskData);
    button->SetPosition2D(GetTaskPosition(taskData));
    // The click handler keeps its own shared pointer, because the reference passed in may be gone
    // by the time of the tap.
    std::shared_ptr<lb::TaskData> bound = taskData;
    button->OnClickedEvent.Add(this, [this, bound] { TaskButtonAction(bound); });
    // There is one button to a task ID. Without this, the earlier button would stay over the room
    // with no handle left to hide or remove it.
    if (auto old = _taskButtons.find(taskData->TaskID()); old != _taskButtons.end() && old->second) {
        old->second->GetObject().Destroy();
    }
    _taskButtons[taskData->TaskID()] = Handle<BrokenTaskButton>(button);
    return button;
}

// The result is in the button container's space; LayerToWorld turns it into a world point for
// flights. At pad resolution x is held within 700 either way, so 900 becomes 700 and -820 becomes
// -700, while y is untouched. Flights use this too, so they meet the button where it really
// stands.
glm::vec2 BrokenBuildingLayer::GetTaskPosition(const std::shared_ptr<lb::TaskData>& taskData) const {
    auto cfg = taskData ? taskData->TaskCfg() : nullptr;
    if (!cfg) {
        return {0.0f, 0.0f};
    }
    glm::vec2 at = cfg->Position;
    if (VTDeviceUtil::IsPadResolution()) {
        at.x = std::clamp(at.x, -kPadTaskX, kPadTaskX);
    }
    return at;
}

BrokenTaskButton* BrokenBuildingLayer::GetTaskButton(int taskID) const {
    auto found = _taskButtons.find(taskID);
    return found != _taskButtons.end() ? found->second.Get() : nullptr;
}

void BrokenBuildingLayer::ReloadTaskButton(int taskID) {
    if (BrokenTaskButton* button = GetTaskButton(taskID)) {
        button->Reload();
    }
}

void BrokenBuildingLayer::RemoveTaskButton(int taskID) {
    auto found = _taskButtons.find(taskID);
    if (found == _taskButtons.end()) {
        return;
    }
    if (found->second) {
        // Destruction waits for the end of the frame, so a button removed inside its own click is safe.
        found->second->GetObject().Destroy();
    }
    _taskButtons.erase(found);
}

// A call made while an earlier show is pending is dropped, along with its delay. The closing
// interval is part of that: after a call with delay 0, further calls are ignored for 0.3 seconds
// unless HiddenTaskButtons comes between.
void BrokenBuildingLayer::ShowTaskButtons(float delay) {
    if (_showSequence.IsActive()) {
        return;
    }
    _showSequence = Sequence(this)
                        .AppendInterval(delay)
                        .Then([this] {
                            for (auto& [id, button] : _taskButtons) {
                                if (button) {
                                    button->ShowAction();
                                }
                            }
                            // The arrow belongs to room 1 alone, and appears only if the second
                            // guide task has a button and the player can pay for it: at a price of
                            // 2, two tulips are enough and one is not.
                            if (!_roomData || _roomData->RoomID() != 1) {
                                return;
                            }
                            BrokenTaskButton* six = GetTaskButton(StoryConstant::GuideTaskID2);
                            auto cfg = six != nullptr && six->TaskData() ? six->TaskData()->TaskCfg() : nullptr;
                            auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
                            const int tulips = user && user->TulipData() ? user->TulipData()->Tulips() : 0;
                            if (cfg && tulips >= cfg->Price) {
                                ShowArrow(six->Position2D() + glm::vec2(0.0f, kArrowLift), 0.0f);
                            }
                        })
                        .AppendInterval(kShowPendingSeconds);
}

// The pending show is killed first, or it would bring the buttons back after they were hidden.
// Clearing the reference lets ShowTaskButtons start again at once.
void BrokenBuildingLayer::HiddenTaskButtons() {
    _showSequence.Kill();
    _showSequence = TweenRef();
    HiddenArrow();
    for (auto& [id, button] : _taskButtons) {
        if (button) {
            button->HiddenAction();
        }
    }
}

// Switches input for the whole container, not button by button, and is independent of showing:
// buttons can be visible yet deaf to taps while a task's flow runs.
void BrokenBuildingLayer::EnableTaskButtons() {
    if (VTNode* node = _taskButtonsContainer ? _taskButtonsContainer->Get<VTNode>() : nullptr) {
        node->GetOpacityGroup().SetBlocksInput(true);
        node->GetOpacityGroup().SetInteractable(true);
    }
}

void BrokenBuildingLayer::DisableTaskButtons() {
    if (VTNode* node = _taskButtonsContainer ? _taskButtonsContainer->Get<VTNode>() : nullptr) {
        node->GetOpacityGroup().SetBlocksInput(false);
        node->GetOpacityGroup().SetInteractable(false);
    }
}

// A second call does nothing while an arrow is up; call HiddenArrow first to move it. The position
// is in the same space as the buttons'.
void BrokenBuildingLayer::ShowArrow(glm::vec2 position, float rotation) {
    if (_guideArrow || !_arrowTemplate || !_taskButtonsContainer) {
        return;
    }
    Object& copy = _arrowTemplate->Clone(_taskButtonsContainer.Get());
    copy.SetActive(true);
    if (auto* arrow = copy.Get<GuideArrow>()) {
        _guideArrow = Handle<GuideArrow>(arrow);
        arrow->ShowAction(position, rotation);
    }
}

bool BrokenBuildingLayer::IsArrowShown() const {
    return static_cast<bool>(_guideArrow);
}

void BrokenBuildingLayer::HiddenArrow() {
    if (_guideArrow) {
        _guideArrow->StopAllActions();
        _guideArrow->GetObject().Destroy();
    }
    // Dropped at once, since destruction waits for the end of the frame: IsArrowShown is false
    // straight away and a new arrow can be shown in the same frame.
    _guideArrow = Handle<GuideArrow>();
}

glm::vec2 BrokenBuildingLayer::LayerToWorld(glm::vec2 local) const {
    const Object* space = _taskButtonsContainer ? _taskButtonsContainer.Get() : &GetObject();
    return space->LocalToWorld(local);
}

namespace {

// Registered by string, so renaming a class does not change the name the registry knows it by.
const ComponentRegistrar<BrokenTaskButton> kBrokenTaskButton("BrokenTaskButton");
const ComponentRegistrar<BrokenBuildingLayer> kBrokenBuildingLayer("BrokenBuildingLayer");

}  // namespace
}  // namespace lb
