/*
 * Shows a room's furnishings and task buttons, and runs the task and skin panels that open over
 * them. Init builds the views from the room's slots and tasks; later changes go through
 * UpdateSkinItem and the button methods, which find their nodes by slot or task id in handle maps.
 * Opening a panel records it as the touch target, and this one handle decides what the back key
 * and outside taps may close. Design mode chooses which of the two button sets returns when the
 * skin panel is cancelled.
 */
#include "rooms/scene/BuildingLayer.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/input/Input.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTDeviceUtil.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/ChooseSkinPanel.h"
#include "rooms/view/DesignProgressPanel.h"
#include "rooms/view/SkinItemNode.h"
#include "rooms/view/TaskButton.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {

Object* Child(Object& root, const char* path) {
    return root.Find(path);
}

// Copies the child pointers first, so a caller can destroy or reorder children without disturbing
// its own loop.
std::vector<Object*> ChildrenOf(const Object& parent) {
    std::vector<Object*> children;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        children.push_back(&parent.Child(i));
    }
    return children;
}

void DestroyChildren(const Object& parent) {
    for (Object* child : ChildrenOf(parent)) {
        child->Destroy();
    }
}

// Ids below 1 mean that no skin has been chosen yet, so the slot falls back to the default skin.
int ShownSkin(const SlotData& slot) {
    return slot.SelectedSkinID() >= 1 ? slot.SelectedSkinID() : StoryConstant::DefaultSkinID;
}

}  // namespace

// Returns null without a template loader, or when the instantiated template has no BuildingLayer
// on its root. Callers must check the result before using it.
BuildingLayer* BuildingLayer::Create(std::shared_ptr<RoomData> roomData, Object* parent) {
    if (!TemplateLoader::HasInstance()) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(kAddress, World::Instance(), parent);
    BuildingLayer* layer = built != nullptr ? built->Get<BuildingLayer>() : nullptr;
    if (layer == nullptr) {
        return nullptr;
    }
    built->SetName(kObjectName);
    layer->Init(std::move(roomData));
    return layer;
}

void BuildingLayer::Init(std::shared_ptr<RoomData> roomData) {
    _roomData = std::move(roomData);
    Object& root = GetObject();
    root.EnsureRect();
    // A missing child gives an empty handle instead of an error; the methods that use these
    // containers and templates test them and skip their work.
    auto handleOf = [&](const char* path) {
        Object* child = Child(root, path);
        return child != nullptr ? Handle<Object>(child) : Handle<Object>();
    };
    _designTaskButtonTemplate = handleOf("Template/DesignTaskButton");
    _taskButtonTemplate = handleOf("Template/TaskButton");
    _skinItemNodeTemplate = handleOf("Template/SkinItemNode");
    _skinItemsContainer = handleOf("SkinItems");
    _taskButtonsContainer = handleOf("TaskButtons");
    _designTaskButtonsContainer = handleOf("DesignTaskButtons");
    _designProgressPanel = ChildHandle<lb::DesignProgressPanel>(root, "DesignProgress");
    if (_designProgressPanel) {
        _designProgressPanel->SetActive(false);
    }
    _chooseSkinPanel = ChildHandle<lb::ChooseSkinPanel>(root, "ChooseSkin");
    if (_chooseSkinPanel) {
        _chooseSkinPanel->Init();
        // Subscriptions are made once here, so calling Init again on the same layer would add them
        // a second time.
        _chooseSkinPanel->OnConfirm.Add(this, &BuildingLayer::ChooseSkinPanelDidConfirm);
        _chooseSkinPanel->OnCancel.Add(this, &BuildingLayer::ChooseSkinPanelDidCancel);
        _chooseSkinPanel->OnVideo.Add(this, &BuildingLayer::ChooseSkinPanelDidVideo);
        _chooseSkinPanel->OnPreviewSkin.Add(this, &BuildingLayer::OnPreviewSkin);
        _chooseSkinPanel->SetActive(false);
    }
    _taskPanel = ChildHandle<lb::TaskPanel>(root, "TaskPanel");
    if (_taskPanel) {
        _taskPanel->Init();
        _taskPanel->OnClickedEvent.Add(this, &BuildingLayer::TaskPanelAction);
        _taskPanel->SetActive(false);
    }
    _isRoomGuide = false;
    InitSkinItems();
    InitTaskButtons();
    InitDesignTaskButtons();
    InitDesignProgressPanel();
}

TaskPanel* BuildingLayer::GetTaskPanel() const {
    return _taskPanel.Get();
}

ChooseSkinPanel* BuildingLayer::GetChooseSkinPanel() const {
    return _chooseSkinPanel.Get();
}

DesignProgressPanel* BuildingLayer::GetDesignProgressPanel() const {
    return _designProgressPanel.Get();
}

void BuildingLayer::InitDesignProgressPanel() {
    if (_designProgressPanel) {
        _designProgressPanel->Init(_roomData);
    }
}

void BuildingLayer::InitSkinItems() {
    if (!_skinItemsContainer || !_roomData) {
        return;
    }
    DestroyChildren(*_skinItemsContainer);
    // The old handles must go along with the nodes, or UpdateSkinItem could reuse nodes already
    // marked for destruction.
    _skinItemImages.clear();
    const bool cleaned = _roomData->CheckCleanTaskCompleted();
    for (const auto& [slotID, slot] : _roomData->Slots()) {
        if (!slot) {
            continue;
        }
        // The shabby slot is drawn only until the clean task is completed, and then with the
        // default skin whatever its selection.
        if (slotID == StoryConstant::ShabbySlotID) {
            if (!cleaned) {
                UpdateSkinItem(slotID, StoryConstant::DefaultSkinID);
            }
            continue;
        }
        UpdateSkinItem(slotID, ShownSkin(*slot));
    }
}

void BuildingLayer::InitTaskButtons() {
    if (!_taskButtonsContainer || !_roomData) {
        return;
    }
    DestroyChildren(*_taskButtonsContainer);
    _taskButtons.clear();
    for (const auto& [taskID, task] : _roomData->Tasks()) {
        // Tasks in other states get no button at this point; CreateTaskButton can add one for them
        // later.
        if (task && (task->Status() == TaskStatus::Unlocked || task->Status() == TaskStatus::Activated)) {
            CreateTaskButton(task);
        }
    }
    ShowTaskHint();
}

void BuildingLayer::InitDesignTaskButtons() {
    if (!_designTaskButtonsContainer || !_roomData) {
        return;
    }
    DestroyChildren(*_designTaskButtonsContainer);
    _designTaskButtons.clear();
    if (!_designTaskButtonTemplate) {
        return;
    }
    for (const auto& [taskID, task] : _roomData->Tasks()) {
        auto cfg = task ? task->TaskCfg() : nullptr;
        // Only building tasks have a design marker, whatever their status.
        if (!cfg || cfg->Type != TaskType::Building) {
            continue;
        }
        Object& copy = _designTaskButtonTemplate->Clone(_designTaskButtonsContainer.Get());
        copy.SetActive(true);
        auto* marker = copy.Get<DesignTaskButton>();
        if (marker == nullptr) {
            copy.Destroy();
            continue;
        }
        marker->Init(task);
        marker->SetPosition2D(GetTaskPosition(task));
        // The handler captures its own shared pointer, which keeps the task alive for as long as
        // the marker can be clicked.
        std::shared_ptr<TaskData> bound = task;
        marker->OnClickedEvent.Add(this, [this, bound] { DesignTaskButtonAction(bound); });
        _designTaskButtons[taskID] = Handle<DesignTaskButton>(marker);
        // The marker is active only while it is being set up, then stays hidden until
        // ShowDesignTaskButtons shows it.
        copy.SetActive(false);
    }
}

// Keeps one button per task id: the new one is fully set up first, then any live button under the
// same id is destroyed and its map entry replaced. Returns null when the container, template or
// task is missing.
TaskButton* BuildingLayer::CreateTaskButton(const std::shared_ptr<TaskData>& taskData) {
    if (!_taskButtonsContainer || !taskData || !_taskButtonTemplate) {
        return nullptr;
    }
    Object& copy = _taskButtonTemplate->Clone(_taskButtonsContainer.Get());
    copy.SetActive(true);
    auto* button = copy.Get<TaskButton>();
    if (button == nullptr) {
        copy.Destroy();
        return nullptr;
    }
    button->Init(taskData);
    button->SetPosition2D(GetTaskPosition(taskData));
    std::shared_ptr<TaskData> bound = taskData;
    button->OnClickedEvent.Add(this, [this, bound] { TaskButtonAction(bound); });
    if (auto old = _taskButtons.find(taskData->TaskID()); old != _taskButtons.end() && old->second) {
        old->second->GetObject().Destroy();
    }
    _taskButtons[taskData->TaskID()] = Handle<TaskButton>(button);
    return button;
}

// Null means either that the id has no entry or that its button has since been destroyed.
TaskButton* BuildingLayer::GetTaskButton(int taskID) const {
    auto found = _taskButtons.find(taskID);
    return found != _taskButtons.end() ? found->second.Get() : nullptr;
}

DesignTaskButton* BuildingLayer::GetDesignTaskButton(int taskID) const {
    auto found = _designTaskButtons.find(taskID);
    return found != _designTaskButtons.end() ? found->second.Get() : nullptr;
}

glm::vec2 BuildingLayer::GetTaskPosition(const std::shared_ptr<TaskData>& taskData) const {
    auto cfg = taskData ? taskData->TaskCfg() : nullptr;
    if (!cfg) {
        return {0.0f, 0.0f};
    }
    glm::vec2 position = cfg->Position;
    // Pad screens pull far-out tasks inward: an x beyond kPadTaskX on either side lands exactly on
    // that limit, while y stays unchanged.
    if (VTDeviceUtil::IsPadResolution()) {
        position.x = std::clamp(position.x, -kPadTaskX, kPadTaskX);
    }
    return position;
}

const std::vector<Handle<SkinItemNode>>* BuildingLayer::SkinItems(int slotID) const {
    auto found = _skinItemImages.find(slotID);
    return found != _skinItemImages.end() ? &found->second : nullptr;
}

// Swaps the shown skin of a slot by hiding all its nodes and then reusing them by item index,
// cloning only where no live node exists. If the slot has three nodes and the new skin two items,
// the first two are reloaded and the third stays hidden for a later skin. An unknown skin leaves
// the slot with nothing shown.
void BuildingLayer::UpdateSkinItem(int slotID, int skinID) {
    auto& nodes = _skinItemImages[slotID];
    for (auto& node : nodes) {
        if (node) {
            node->SetActive(false);
        }
    }
    auto slot = _roomData ? _roomData->GetSlotData(slotID) : nullptr;
    auto slotCfg = slot ? slot->SlotCfg() : nullptr;
    auto skin = slotCfg ? slotCfg->GetSkinCfg(skinID) : nullptr;
    if (!skin || !_skinItemsContainer) {
        return;
    }
    for (std::size_t i = 0; i < skin->SkinItemCfgs.size(); ++i) {
        const auto& item = skin->SkinItemCfgs[i];
        if (!item) {
            continue;
        }
        if (i < nodes.size() && nodes[i]) {
            SkinItemNode& node = *nodes[i];
            node.SetActive(true);
            node.Reload(skinID, item);
            node.GetObject().SetParent(_skinItemsContainer.Get());
            // Moved to the end first because SortSkinItems only moves a node forward when it finds
            // a place; otherwise the node has to be last already.
            node.GetObject().SetAsLastSibling();
            SortSkinItems(&node);
            continue;
        }
        if (!_skinItemNodeTemplate) {
            continue;
        }
        Object& copy = _skinItemNodeTemplate->Clone(_skinItemsContainer.Get());
        copy.SetActive(true);
        auto* node = copy.Get<SkinItemNode>();
        if (node == nullptr) {
            copy.Destroy();
            continue;
        }
        node->Init(_roomData->BuildingType(), _roomData->BuildingID(), _roomData->RoomID(), slotID, skinID, item);
        SortSkinItems(node);
        if (i < nodes.size()) {
            nodes[i] = Handle<SkinItemNode>(node);
        } else {
            nodes.push_back(Handle<SkinItemNode>(node));
        }
    }
}

// Inserts the node before the first sibling whose ZOrder is equal or higher. Among siblings
// ordered 1, 3, 5, a node with order 3 goes to index 1, ahead of the existing 3. Siblings that are
// dying or have no item config are ignored, but hidden ones still count.
void BuildingLayer::SortSkinItems(SkinItemNode* skinItemNode) {
    if (skinItemNode == nullptr || !_skinItemsContainer || !skinItemNode->SkinItemCfg()) {
        return;
    }
    const int z = skinItemNode->SkinItemCfg()->ZOrder;
    const auto children = ChildrenOf(*_skinItemsContainer);
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto* other = children[i]->Get<SkinItemNode>();
        if (other == nullptr || other == skinItemNode || !other->SkinItemCfg() || children[i]->IsDying()) {
            continue;
        }
        if (other->SkinItemCfg()->ZOrder >= z) {
            skinItemNode->GetObject().SetSiblingIndex(static_cast<int>(i));
            return;
        }
    }
}

// Slot id 0 stands for no selection, so a previous selection is cleared first and two slots are
// never marked together.
void BuildingLayer::SelectedSlot(int slotID) {
    if (_selectedSlotID != 0) {
        UnselectedSlot();
    }
    _selectedSlotID = slotID;
    if (const auto* nodes = SkinItems(slotID)) {
        for (const auto& node : *nodes) {
            if (node) {
                node->OnSelected();
            }
        }
    }
}

void BuildingLayer::UnselectedSlot() {
    if (_selectedSlotID != 0) {
        if (const auto* nodes = SkinItems(_selectedSlotID)) {
            for (const auto& node : *nodes) {
                if (node) {
                    node->OnUnselected();
                }
            }
        }
    }
    _selectedSlotID = 0;
}

// The order matters: the old nodes leave their selected state before the skin changes, and
// selecting afterwards also reaches nodes that UpdateSkinItem has just created.
void BuildingLayer::OnPreviewSkin(int slotID, int skinID) {
    UnselectedSlot();
    UpdateSkinItem(slotID, skinID);
    SelectedSlot(slotID);
    OnDidGuideChooseSkinPanel.Raise();
}

void BuildingLayer::ShowTaskButtons(float delay) {
    // The button map is read when the delay ends, so buttons added or removed during the wait are
    // taken into account.
    Sequence(this).AppendInterval(delay).Then([this] {
        for (auto& [id, button] : _taskButtons) {
            if (button) {
                button->ShowAction();
            }
        }
    });
    // Hints start kHintAfterButtons later than the buttons, on a sequence of their own.
    Sequence(this).AppendInterval(delay + kHintAfterButtons).Then([this] { ShowTaskHint(); });
}

void BuildingLayer::HiddenTaskButtons() {
    StopTaskHint();
    for (auto& [id, button] : _taskButtons) {
        if (button) {
            button->HiddenAction();
        }
    }
}

void BuildingLayer::EnableTaskButtons() {
    if (_taskButtonsContainer) {
        VTNode* node = _taskButtonsContainer->Get<VTNode>();
        // Uses the container node's own opacity group when it has one, so that enabling and
        // disabling act on the same group.
        OpacityGroup& group =
            node != nullptr ? node->GetOpacityGroup() : _taskButtonsContainer->GetOrAdd<OpacityGroup>();
        group.SetBlocksInput(true);
        group.SetInteractable(true);
    }
}

void BuildingLayer::DisableTaskButtons() {
    if (_taskButtonsContainer) {
        VTNode* node = _taskButtonsContainer->Get<VTNode>();
        OpacityGroup& group =
            node != nullptr ? node->GetOpacityGroup() : _taskButtonsContainer->GetOrAdd<OpacityGroup>();
        group.SetBlocksInput(false);
        group.SetInteractable(false);
    }
}

void BuildingLayer::ShowTaskHint() {
    auto user = DataManager::CurrentUser();
    // Without a user or star data the count is 0, so only tasks that cost nothing get a hint.
    const int stars = user && user->StarData() ? user->StarData()->Stars() : 0;
    for (auto& [id, button] : _taskButtons) {
        if (!button || !button->GetTaskData()) {
            continue;
        }
        auto cfg = button->GetTaskData()->TaskCfg();
        // The comparison includes equality: with 3 stars a task priced 3 is hinted and one priced
        // 4 is not.
        if (cfg && cfg->Price <= stars) {
            button->ShowHint();
        }
    }
}

void BuildingLayer::StopTaskHint() {
    for (auto& [id, button] : _taskButtons) {
        if (button) {
            button->StopHint();
        }
    }
}

void BuildingLayer::ReloadTaskButton(int taskID) {
    if (TaskButton* button = GetTaskButton(taskID)) {
        button->Reload();
    }
}

void BuildingLayer::RemoveTaskButton(int taskID) {
    auto found = _taskButtons.find(taskID);
    if (found == _taskButtons.end()) {
        return;
    }
    if (found->second) {
        // Destruction waits for the end of the frame, so a button removed from inside its own click is safe.
        found->second->GetObject().Destroy();
    }
    _taskButtons.erase(found);
}

void BuildingLayer::ShowDesignTaskButtons() {
    for (auto& [id, marker] : _designTaskButtons) {
        if (marker) {
            marker->ShowAction();
        }
    }
}

void BuildingLayer::HiddenDesignTaskButtons() {
    for (auto& [id, marker] : _designTaskButtons) {
        if (marker) {
            marker->HiddenAction();
        }
    }
}

void BuildingLayer::ReloadDesignTaskButton(int taskID) {
    if (DesignTaskButton* marker = GetDesignTaskButton(taskID)) {
        marker->Reload();
    }
}

// Closes the task panel in both directions, then hides one button set at once and shows the other
// after kDesignMarkersDelay, so the two do not overlap at the start of the change.
void BuildingLayer::SetDesignMode(bool on) {
    _isDesignMode = on;
    HiddenTaskPanel();
    if (on) {
        HiddenTaskButtons();
        Sequence(this).AppendInterval(kDesignMarkersDelay).Then([this] { ShowDesignTaskButtons(); });
    } else {
        HiddenDesignTaskButtons();
        ShowTaskButtons(kDesignMarkersDelay);
    }
}

void BuildingLayer::ShowTaskPanel() {
    if (!_currentTaskData || !_taskPanel) {
        return;
    }
    // From here on the back key and outside taps refer to this panel.
    _touchTarget = Handle<Object>(&_taskPanel->GetObject());
    _taskPanel->Reload(_currentTaskData, GetTaskPosition(_currentTaskData));
    // Both callbacks are optional and the panel is shifted only if both are set. This comes after
    // Reload, which hands the panel its starting position.
    if (CoveredAreas && ScreenArea) {
        _taskPanel->KeepClearOf(CoveredAreas(), ScreenArea());
    }
    _taskPanel->ShowAction();
    DisableTaskButtons();
    MainLayeyDisableUI.Raise();
}

// Also runs when no panel is open, for example from SetDesignMode; it still clears the touch
// target, enables the task buttons and raises the event.
void BuildingLayer::HiddenTaskPanel() {
    if (_taskPanel) {
        _taskPanel->HiddenAction();
    }
    _touchTarget = Handle<Object>();
    EnableTaskButtons();
    MainLayeyEnableUI.Raise();
}

void BuildingLayer::ShowChooseSkinPanel(const std::shared_ptr<TaskData>& taskData) {
    auto cfg = taskData ? taskData->TaskCfg() : nullptr;
    if (!cfg || !_chooseSkinPanel || !_roomData) {
        return;
    }
    auto slot = _roomData->GetSlotData(cfg->SlotID);
    // During the room guide the panel is filled through its guide variant, and Update ignores
    // outside taps for as long as that flag is set.
    if (_isRoomGuide) {
        _chooseSkinPanel->ReloadGuide(slot);
    } else {
        _chooseSkinPanel->Reload(slot);
    }
    _chooseSkinPanel->SetPositionY(cfg->ChooseSkinPos == ChooseSkinPos::Middle ? kSkinPanelMiddleY : kSkinPanelBottomY);
    _chooseSkinPanel->ShowAction();
    _touchTarget = Handle<Object>(&_chooseSkinPanel->GetObject());
    if (_isDesignMode) {
        HiddenDesignTaskButtons();
    } else {
        HiddenTaskButtons();
    }
    MainLayeyHiddenUI.Raise();
}

// Drops the preview by drawing the slot's stored skin again, or the default if none is stored. It
// then closes the panel and brings back the buttons that belong to the current mode.
void BuildingLayer::ChooseSkinPanelDidCancel() {
    if (!_chooseSkinPanel) {
        return;
    }
    UnselectedSlot();
    const int slotID = _chooseSkinPanel->SlotID();
    auto slot = _roomData ? _roomData->GetSlotData(slotID) : nullptr;
    UpdateSkinItem(slotID, slot ? ShownSkin(*slot) : StoryConstant::DefaultSkinID);
    _chooseSkinPanel->HiddenAction();
    _touchTarget = Handle<Object>();
    if (_isDesignMode) {
        ShowDesignTaskButtons();
    } else {
        if (_currentTaskData) {
            ReloadTaskButton(_currentTaskData->TaskID());
        }
        ShowTaskButtons(0.0f);
    }
    MainLayeyShowUI.Raise();
}

// Returns true when an open panel takes the key, even if that panel stays open because it is not
// enabled or its slot has no chosen skin yet. False lets the caller handle the key.
bool BuildingLayer::OnKeyBackClicked() {
    Object* open = _touchTarget.Get();
    if (open == nullptr) {
        return false;
    }
    if (_taskPanel && open == &_taskPanel->GetObject()) {
        if (_taskPanel->IsEnabled()) {
            HiddenTaskPanel();
        }
        return true;
    }
    if (_chooseSkinPanel && open == &_chooseSkinPanel->GetObject()) {
        auto slot = _chooseSkinPanel->GetSlotData();
        // A slot without a chosen skin cannot be cancelled, so the player has to pick one first.
        if (_chooseSkinPanel->IsEnabled() && slot && slot->SelectedSkinID() > 0) {
            ChooseSkinPanelDidCancel();
        }
        return true;
    }
    return false;
}

void BuildingLayer::Update(float) {
    // Touches are followed only while a panel is open, so a touch that started before it opened
    // has no recorded beginning.
    if (_touchTarget && !_isRoomGuide) {
        UpdateInput();
    }
}

void BuildingLayer::UpdateInput() {
    const Input& input = GetWorld().GetInput();
    for (const Touch& touch : input.Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                DidTouchBegin(touch.screen);
                break;
            case TouchPhase::Ended:
                DidTouchEnd(touch.screen);
                break;
            case TouchPhase::Cancelled:
                DidTouchCanceled();
                break;
            default:
                break;
        }
    }
}

// Tests in the rectangle's local space, taking its origin as the centre: a size of 200 by 100
// accepts x from -100 to 100 and y from -50 to 50, edges included.
bool BuildingLayer::IsTouchInRect(const Object& rect, glm::vec2 screenPoint) {
    const glm::vec2 world = rect.GetWorld().Screen().ScreenToWorld(screenPoint);
    const glm::vec2 local = rect.WorldToLocal(world);
    const glm::vec2 size = rect.SizeDelta();
    return local.x >= -size.x / 2.0f && local.x <= size.x / 2.0f && local.y >= -size.y / 2.0f &&
           local.y <= size.y / 2.0f;
}

void BuildingLayer::DidTouchBegin(glm::vec2 screenPoint) {
    if (Object* open = _touchTarget.Get()) {
        _touchBegin = true;
        _touchBeginInside = IsTouchInRect(*open, screenPoint);
    }
}

void BuildingLayer::DidTouchEnd(glm::vec2 screenPoint) {
    Object* open = _touchTarget.Get();
    // An end without a recorded beginning is ignored, which keeps the tap that opened a panel from
    // closing it again.
    if (open == nullptr || !_touchBegin) {
        return;
    }
    // Both ends of the touch must lie outside the panel. A drag that starts inside and is released
    // outside leaves it open, and so does the reverse.
    if (!_touchBeginInside && !IsTouchInRect(*open, screenPoint)) {
        if (_taskPanel && open == &_taskPanel->GetObject()) {
            if (_taskPanel->IsEnabled()) {
                HiddenTaskPanel();
            }
        } else if (_chooseSkinPanel && open == &_chooseSkinPanel->GetObject()) {
            auto slot = _chooseSkinPanel->GetSlotData();
            if (_chooseSkinPanel->IsEnabled() && slot && slot->SelectedSkinID() > 0) {
                ChooseSkinPanelDidCancel();
            }
        }
    }
    _touchBegin = false;
    _touchBeginInside = false;
}

// Forgets the recorded beginning, so a touch that ends afterwards closes nothing unless a new one
// has begun.
void BuildingLayer::DidTouchCanceled() {
    _touchBegin = false;
    _touchBeginInside = false;
}

glm::vec2 BuildingLayer::LayerToWorld(glm::vec2 local) const {
    return GetObject().LocalToWorld(local);
}

const ComponentRegistrar<BuildingLayer> kBuildingLayer("BuildingLayer");

}  // namespace lb
