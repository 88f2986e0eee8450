/*
 * Lays out one room template for editing: pictures are grouped by slot within a layer per skin,
 * and one extra build layer borrows them to show a mixed room. Init ties the template's layers to
 * the stored room record and has to succeed before the view, build and export calls do their work.
 * A borrowed picture keeps its own skin number, which is how it finds its way back and how the
 * export files it under the right skin. Star markers write their place and size into the same
 * record, so the exported text carries those edits too.
 */
#include "tools/room_plot_editor/room/RoomLayerBase.h"

#include <algorithm>
#include <set>

#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationPools.h"
#include "framework/text/VTString.h"
#include "framework/ui/VTRawImageWebp.h"
#include "tools/kit/ToolsUi.h"
#include "tools/room_plot_editor/room/EditBrokenRoomLayer.h"
#include "tools/room_plot_editor/room/EditRoomLayer.h"

namespace lb::RoomEditor {
namespace {

// Pictures in this slot are exported under skin 0 only; LayoutText skips them for the other skins.
constexpr int kBackgroundSlot = 100;
// This slot stays behind in skin 0 when the build view borrows pictures, and it is the one that
// the clean view hides.
constexpr int kShabbySlot = 101;
// Added to a star's type value to get the pool's animation number: the first list option is type
// 1, so it plays animation 86.
constexpr int kStarEffectBase = 85;
constexpr glm::vec4 kDragColour{1.0f, 0.0f, 0.0f, 0.5f};
constexpr float kTypeRowHeight = 100.0f;
constexpr glm::vec4 kRestColour{1.0f, 1.0f, 1.0f, 50.0f / 255.0f};

// Keeps empty pieces and returns at least one part, even for an empty text, so parts[0] can be
// read without a check. "Skin_3" gives "Skin" and "3"; "a_" gives "a" and an empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

bool IsStar(SlotParticleType type) {
    return type == SlotParticleType::Star_S || type == SlotParticleType::Star_M || type == SlotParticleType::Star_L;
}

// Drops handles whose object is gone. An effect that went back to the pool still exists, so its
// handle stays in the list; that is why the counting methods also look at parent and active state.
void DropDead(std::vector<Handle<AnimationNode>>& effects) {
    std::erase_if(effects, [](const Handle<AnimationNode>& effect) { return !effect; });
}

}  // namespace

// Reads slot and index from a picture's name: "12_3" gives slot 12, index 3. A name without an
// underscore keeps the index ItemName starts with, and parts after the second are ignored.
ItemName ReadItemName(const std::string& name) {
    const std::vector<std::string> parts = Split(name, '_');
    ItemName item;
    item.slot = VTString::IntValue(parts[0], 0);
    if (parts.size() > 1) {
        item.idx = VTString::IntValue(parts[1], 0);
    }
    return item;
}

// Joins a picture to its entry in the record. An existing entry wins over the template and moves
// the picture; otherwise a new entry is created and the picture is left alone.
std::shared_ptr<EditSkinItemCfg> BindItemRecord(VTNode& picture, EditRoomCfg& record, int slotID, int skinID, int idx,
                                                int zOrder) {
    std::shared_ptr<EditSkinCfg> skin = record.GetSlotCfg(slotID)->GetSkinCfg(skinID);
    std::shared_ptr<EditSkinItemCfg> cfg = skin->GetSkinItemCfg(idx);
    if (cfg) {
        picture.SetPivot(cfg->Pivot);
        picture.SetPosition2D(cfg->Position);
    } else {
        // The picture stays where its template put it and animates as the template says it does in the game.
        cfg = skin->CreateSkinItemCfg(idx);
        if (const auto* configured = picture.GetObject().Get<EditItemAnimation>()) {
            cfg->AniamtionCfg = configured->Aniamtion;
        }
    }
    // The draw order comes from the caller in both cases, so a value already held by the entry is
    // overwritten.
    cfg->ZOrder = zOrder;
    return cfg;
}

// Describes a picture for the export. While its build animation runs, the live position and
// horizontal scale are only passing values, so the resting ones in rest are written instead; an
// export in mid-animation then gives the same numbers as one made at rest.
LayoutItem ItemLayout(const VTNode& picture, int idx, int zOrder, const std::shared_ptr<EditSkinItemCfg>& cfg,
                      const BuildRest& rest) {
    LayoutItem item;
    item.Idx = idx;
    item.Position = rest.building ? rest.position : picture.Position2D();
    item.Pivot = picture.Pivot();
    item.ScaleX = rest.building ? rest.scale.x : picture.ScaleX();
    item.ZOrder = zOrder;
    if (cfg) {
        item.Aniamtion = cfg->AniamtionCfg;
    }
    if (const auto* clean = picture.GetObject().Get<EditShabbySkinItemNode>()) {
        item.Clean = std::make_pair(clean->Delay, clean->SlotCleanParticle);
    }
    return item;
}

// Takes a star effect from the pool, places it under parent and hands it back after the given
// seconds. The result is an empty handle when there is no pool, the type is not a star or the pool
// gives nothing, so callers test it before keeping it.
Handle<AnimationNode> SpawnStar(SlotParticleType type, Object& parent, glm::vec2 position, Component& owner,
                                float seconds) {
    AnimationPools* pools = AnimationPools::Instance();
    if (pools == nullptr || !IsStar(type)) {
        return {};
    }
    AnimationNode* node = pools->Spawn(static_cast<AnimationType>(kStarEffectBase + static_cast<int>(type)));
    if (node == nullptr) {
        return {};
    }
    // Parent first, then position: the position is meant in the parent's own space. The effect is
    // switched on last, once it stands in its place.
    node->GetObject().SetParent(&parent, false);
    node->GetObject().SetLocalPosition2D(position);
    node->GetObject().SetActive(true);
    Handle<AnimationNode> effect(node);
    // The wait is the owner's: when the owner goes first, the effect goes with it and nothing is handed back.
    owner.GetWorld().Timers().After(&owner, seconds, [effect] {
        // Both the effect and the pool may have gone during the wait, so each is looked up again
        // rather than captured as a pointer.
        if (AnimationNode* live = effect.Get(); live != nullptr && AnimationPools::Instance() != nullptr) {
            AnimationPools::Instance()->Recycle(live);
        }
    });
    return effect;
}

// ---- the particle marker

void EditSlotParticle::Init(std::shared_ptr<SlotParticleCfg> cfg) {
    // Looking up the children and subscribing to their events happens once per marker. Without
    // this guard a second Init would add the handlers again, and one tap on delete would be raised
    // twice.
    if (!_bound) {
        _bound = true;
        _background = Handle<SpriteImage>(GetObject().Get<SpriteImage>());
        if (Object* index = GetObject().Find("Idx")) {
            _index = Handle<Label>(index->GetInChildren<Label>(true));
        }
        if (Object* type = GetObject().Find("Type")) {
            _type = Handle<DropDown>(type->Get<DropDown>());
            if (_type) {
                // A copied marker's list names its own caption and marks its own choice.
                if (Object* caption = type->Find("Text")) {
                    _type->SetCaption(Handle<Label>(caption->Get<Label>()));
                }
                Handle<DropDown> self = _type;
                _type->SetRowMaker([self](Object& list, int index) -> Object& {
                    const bool chosen = self && self->Value() == index;
                    // A row button is 96 high, which leaves 4 of the 100 units as a gap to the
                    // next row.
                    return tools::AddButton(list, "Option" + std::to_string(index), {}, {0.5f, 1.0f}, {0.0f, 0.0f},
                                            {0.0f, kTypeRowHeight - 4.0f},
                                            chosen ? tools::colour::kChosen : tools::colour::kPanel, nullptr, {},
                                            52.0f);
                });
                _type->SetOptions({"Star_S", "Star_M", "Star_L"});
                _type->OnValueChanged.Add(this, [this](int) { SetParticleType(); });
            }
        }
        if (Object* remove = GetObject().Find("Delete")) {
            if (auto* click = remove->Get<Clickable>()) {
                click->OnClick.Add(this, [this] { DeleteClicked.Raise(this); });
            }
        }
    }
    // Init without a particle only binds the controls; the marker keeps whatever particle it had.
    if (!cfg) {
        return;
    }
    _cfg = std::move(cfg);
    if (_index) {
        // Indices count from 0 but are shown from 1, so particle 0 is labelled "1".
        _index->SetText(std::to_string(_cfg->Idx + 1));
    }
    if (_type && IsStar(_cfg->Type)) {
        // Set silently because a normal change would run SetParticleType and play a star each time
        // a marker is loaded. The list counts from 0 and the types from 1, hence the minus one.
        _type->SetValueSilently(static_cast<int>(_cfg->Type) - 1);
    }
    UpdateParticleSize();
}

// Turns a list position into a type: 0, 1 and 2 become 1, 2 and 3. A position outside that range,
// such as -1, becomes None.
SlotParticleType SlotParticleTypeOf(int option) {
    return option >= 0 && option <= 2 ? static_cast<SlotParticleType>(option + 1) : SlotParticleType::None;
}

// The list decides when the marker has one; the record is used only for a marker without a list,
// and a small star when there is neither.
SlotParticleType EditSlotParticle::ChosenType() const {
    return _type ? SlotParticleTypeOf(_type->Value()) : (_cfg ? _cfg->Type : SlotParticleType::Star_S);
}

void EditSlotParticle::UpdateParticleSize() {
    Object& object = GetObject();
    object.EnsureRect();
    switch (ChosenType()) {
        case SlotParticleType::Star_M:
            object.SetSizeDelta(kMedium);
            break;
        case SlotParticleType::Star_L:
            object.SetSizeDelta(kLarge);
            break;
        default:
            object.SetSizeDelta(kSmall);
            break;
    }
}

// Runs when the designer picks another size. The record has to be updated before PlayParticle,
// which takes the type from the record and not from the list; in the other order the old star
// would play.
void EditSlotParticle::SetParticleType() {
    const SlotParticleType type = ChosenType();
    if (!IsStar(type)) {
        return;
    }
    UpdateParticleSize();
    if (_cfg) {
        _cfg->Type = type;
    }
    PlayParticle();
}

void EditSlotParticle::PlayParticle() {
    if (!_cfg || !IsStar(_cfg->Type)) {
        return;
    }
    DropDead(_effects);
    if (Handle<AnimationNode> effect = SpawnStar(_cfg->Type, GetObject(), {0.0f, 0.0f}, *this, kEffectSeconds)) {
        _effects.push_back(effect);
    }
}

// Counts stars still showing on this marker. If the pool hands out the same object twice, the list
// holds two handles to it, and the set makes them count as one.
int EditSlotParticle::PlayingEffects() const {
    std::set<const AnimationNode*> playing;
    for (const Handle<AnimationNode>& effect : _effects) {
        if (effect && effect->GetObject().Parent() == &GetObject() && effect->GetObject().ActiveSelf()) {
            playing.insert(effect.Get());
        }
    }
    return static_cast<int>(playing.size());
}

// Remembers where inside the marker the pointer went down, so that dragging keeps that point under
// the pointer instead of jumping the marker's origin to it.
void EditSlotParticle::OnPointerDown(PointerEvent& event) {
    _touchOffset = GetObject().WorldToLocal(event.world);
}

void EditSlotParticle::OnBeginDrag(PointerEvent&) {
    if (_background) {
        _background->SetColor(kDragColour);
    }
}

void EditSlotParticle::OnDrag(PointerEvent& event) {
    Object& object = GetObject();
    const glm::vec2 local = object.WorldToLocal(event.world);
    // The pointer's shift is measured in the marker's own space, so it is multiplied by the
    // marker's scale to become a shift in the parent's space. With a grab at (10, 5), the pointer
    // now at (13, 5) and a scale of 2, the marker moves by (6, 0). The grabbed point is then under
    // the pointer again, so the next event adds only new movement.
    const glm::vec2 moved = object.LocalPosition2D() + (local - _touchOffset) * glm::vec2(object.LocalScale());
    object.SetLocalPosition2D(moved);
    if (_cfg) {
        // The record follows during the drag, not just at its end, so an export or a build played
        // in between uses the place seen on screen.
        _cfg->Position = moved;
    }
}

void EditSlotParticle::OnEndDrag(PointerEvent&) {
    if (_background) {
        _background->SetColor(kRestColour);
    }
}

void EditSlotParticle::OnDestroy() {
    _effects.clear();
}

// ---- a skin layer

template <class Node>
void SkinLayerT<Node>::Init(EditRoomCfg* record) {
    std::vector<Node*> nodes;
    GetObject().GetAllInChildren(nodes, true);
    for (Node* node : nodes) {
        // The picture gets its skin and record before it is listed, because the listing files it
        // under the slot it reports at that moment.
        node->Init(_skinID, record);
        AddSkinItemNodeToList(*node);
        node->SetActive(true);
    }
}

template <class Node>
void SkinLayerT<Node>::AddSkinItemNodeToList(Node& node) {
    const int slot = node.SlotID();
    auto [list, added] = _nodes.try_emplace(slot);
    // A slot number is entered once, when first seen, and stays after its pictures leave. The slot
    // list therefore tells which slots the layer has known, not which are filled now.
    if (std::find(_slotIDs.begin(), _slotIDs.end(), slot) == _slotIDs.end()) {
        _slotIDs.push_back(slot);
    }
    list->second.push_back(Handle<Node>(&node));
}

// Moves a picture's object under this layer and lists it here. It does not take the picture off
// the list of the layer it came from; the caller has to do that with RemoveSkinItemNode, or both
// layers would claim it.
template <class Node>
void SkinLayerT<Node>::AddSkinItemNode(Node* node) {
    if (node == nullptr) {
        return;
    }
    std::vector<Node*> before;
    // Collected before the move, so the order compared against is the one the layer had without
    // the newcomer.
    GetObject().GetAllInChildren(before, true);
    Object& object = node->GetObject();
    // The skin layers lie one over another: between two that stand alike the picture keeps its own placement as
    // it is, since going through the screen and back would move it by a rounding each time.
    const Object* from = object.Parent();
    object.SetParent(&GetObject(), from == nullptr || from->WorldMatrix() != GetObject().WorldMatrix());
    for (Node* other : before) {
        if (other != node && other->GetObject().Parent() == &GetObject() && other->DrawOrder() >= node->DrawOrder()) {
            // The picture takes the place of the first child with an equal or higher draw order.
            // Among children of order 10, 20 and 30, a picture of order 20 lands just ahead of the
            // existing 20. If no child qualifies, it stays where the reparenting put it.
            object.SetSiblingIndex(other->GetObject().SiblingIndex());
            break;
        }
    }
    AddSkinItemNodeToList(*node);
}

// Returns a fresh list of the pictures still alive, or an empty one for an unknown slot. Being a
// copy, it can be walked while the pictures are moved to another layer and the slot's own list
// changes.
template <class Node>
std::vector<Node*> SkinLayerT<Node>::GetSkinItemNodes(int slotID) const {
    std::vector<Node*> nodes;
    if (auto found = _nodes.find(slotID); found != _nodes.end()) {
        for (const Handle<Node>& node : found->second) {
            if (Node* live = node.Get()) {
                nodes.push_back(live);
            }
        }
    }
    return nodes;
}

template <class Node>
std::vector<Node*> SkinLayerT<Node>::GetAllSkinItemNodes() const {
    std::vector<Node*> nodes;
    for (int slot : _slotIDs) {
        for (Node* node : GetSkinItemNodes(slot)) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

// Forgets the slot's pictures without touching their objects; used once they have been handed to
// another layer.
template <class Node>
void SkinLayerT<Node>::RemoveSkinItemNode(int slotID) {
    _nodes.erase(slotID);
}

template <class Node>
void SkinLayerT<Node>::CleanSlots() {
    for (Node* node : GetSkinItemNodes(kShabbySlot)) {
        node->SetActive(false);
    }
}

template <class Node>
void SkinLayerT<Node>::ShowAllSlots() {
    for (Node* node : GetAllSkinItemNodes()) {
        node->SetActive(true);
    }
}

template <class Node>
void SkinLayerT<Node>::RemoveAllSlots() {
    // Walks from the last child to the first, since a child destroyed at once shifts the indices
    // of those after it.
    for (std::size_t i = GetObject().ChildCount(); i > 0; --i) {
        GetObject().Child(i - 1).DestroyNow();
    }
    _nodes.clear();
}

// ---- the editing layer

template <class Layer, class Node>
bool RoomLayerT<Layer, Node>::Fail(std::string reason) {
    _lastError = GetObject().Name() + ": " + reason;
    Diagnostics::Log(LogLevel::Warning, _lastError);
    return false;
}

template <class Layer, class Node>
bool RoomLayerT<Layer, Node>::Init() {
    if (_inited) {
        return true;
    }
    Object& self = GetObject();
    // Every layer is looked up before anything changes, so a template without one is left as it is.
    Object* build = self.Find("CustomSkin");
    Layer* buildLayer = build ? build->Get<Layer>() : nullptr;
    if (buildLayer == nullptr) {
        return Fail("the template has no build layer \"CustomSkin\"");
    }
    Layer* skins[kSkinCount] = {};
    for (int i = 0; i < kSkinCount; ++i) {
        Object* skin = self.Find("Skin_" + std::to_string(i));
        skins[i] = skin ? skin->Get<Layer>() : nullptr;
        if (skins[i] == nullptr) {
            return Fail("the template has no skin layer \"Skin_" + std::to_string(i) + "\"");
        }
    }
    const std::vector<std::string> parts = Split(self.Name(), '_');
    // A name such as "Room_2_1" sets building 2 and room 1. With fewer than three parts the
    // numbers already set are kept.
    if (parts.size() > 2) {
        BuildingID = VTString::IntValue(parts[1], 0);
        RoomID = VTString::IntValue(parts[2], 0);
    }
    std::string error;
    // The record is read before the layers are set up, since their pictures are given a pointer to
    // it. A reading error does not stop Init: the text is kept as the last error and the room
    // opens with the record that was returned.
    _roomCfg = ReadRoomLayout(Kind(), BuildingID, RoomID, &error);
    _lastError = error;

    buildLayer->SetSkinID(EditSkinID);
    // Whatever the template placed in the build layer is removed, so this layer holds only
    // borrowed pictures from here on.
    buildLayer->RemoveAllSlots();
    _buildLayer = Handle<Layer>(buildLayer);
    _layers[EditSkinID] = _buildLayer;
    for (int i = 0; i < kSkinCount; ++i) {
        // The number has to be set before the layer's Init, which passes it on to the pictures.
        skins[i]->SetSkinID(i);
        skins[i]->SetActive(true);
        skins[i]->Init(&_roomCfg);
        _layers[i] = Handle<Layer>(skins[i]);
    }
    for (const auto& [skin, layer] : _layers) {
        for (int slot : layer->SlotIDs()) {
            if (std::find(_slotIDs.begin(), _slotIDs.end(), slot) == _slotIDs.end()) {
                _slotIDs.push_back(slot);
            }
        }
    }
    OnBound();
    // Set before ShowSkins, which does nothing on a layer that is not set up yet.
    _inited = true;
    ShowSkins(0);
    if (Object* tasks = self.Find("Tasks")) {
        tasks->SetActive(false);
    }
    Object& particles = self.AddChild("Particles");
    particles.SetParent(&self, false);
    particles.SetActive(false);
    _particles = Handle<Object>(&particles);
    for (int i = 0; i < PreviewCount(); ++i) {
        if (Object* preview = self.Find("预览图-" + std::to_string(i))) {
            preview->SetActive(false);
        }
    }
    return true;
}

template <class Layer, class Node>
Layer* RoomLayerT<Layer, Node>::GetLayer(int skinID) const {
    auto found = _layers.find(skinID);
    return found == _layers.end() ? nullptr : found->second.Get();
}

// Gives borrowed pictures back to the layers of their own skins. The build layer's lists are
// emptied only after the moves, because they are what tells which pictures were borrowed.
template <class Layer, class Node>
void RoomLayerT<Layer, Node>::ResetEditBuildSkin() {
    Layer* build = _buildLayer.Get();
    if (build == nullptr) {
        return;
    }
    for (Node* node : build->GetAllSkinItemNodes()) {
        if (Layer* own = GetLayer(node->SkinID()); own != nullptr && own != build) {
            own->AddSkinItemNode(node);
        }
    }
    for (int slot : std::vector<int>(build->SlotIDs())) {
        build->RemoveSkinItemNode(slot);
    }
}

// Shows one layer and hides the others. Borrowed pictures go home first; otherwise the skin layer
// being shown would lack the slots that the build layer still holds. Its pictures are switched on
// again too, which undoes an earlier clean view.
template <class Layer, class Node>
void RoomLayerT<Layer, Node>::ShowSkins(int skinID) {
    if (!_inited) {
        return;
    }
    ResetEditBuildSkin();
    for (const auto& [id, handle] : _layers) {
        if (Layer* layer = handle.Get()) {
            const bool shown = layer->SkinID() == skinID;
            layer->SetActive(shown);
            if (shown) {
                layer->ShowAllSlots();
            }
        }
    }
}

template <class Layer, class Node>
void RoomLayerT<Layer, Node>::ShowCleanSkin() {
    if (!_inited) {
        return;
    }
    ShowSkins(0);
    if (Layer* layer = GetLayer(0)) {
        layer->CleanSlots();
    }
}

// Starts the build view from skin 0: its pictures move into the build layer, slot by slot, apart
// from slot 101. ShowSkins has returned the earlier borrowings by then, so choices made in a
// previous build view do not carry over.
template <class Layer, class Node>
void RoomLayerT<Layer, Node>::ShowEditBuildSkin() {
    if (!_inited) {
        return;
    }
    ShowSkins(EditSkinID);
    Layer* base = GetLayer(0);
    Layer* build = _buildLayer.Get();
    for (int slot : std::vector<int>(base->SlotIDs())) {
        if (slot == kShabbySlot) {
            continue;
        }
        for (Node* node : base->GetSkinItemNodes(slot)) {
            build->AddSkinItemNode(node);
        }
        base->RemoveSkinItemNode(slot);
    }
    build->ShowAllSlots();
}

template <class Layer, class Node>
void RoomLayerT<Layer, Node>::ShowRandomSkin() {}

// Tells which skin a slot is built with, going by its first borrowed picture; 0 also stands for a
// slot with nothing in the build layer.
template <class Layer, class Node>
int RoomLayerT<Layer, Node>::GetEditSlotSkinID(int slotID) const {
    const std::vector<Node*> nodes = GetSkinItemNodes(slotID);
    return nodes.empty() ? 0 : nodes.front()->SkinID();
}

template <class Layer, class Node>
std::vector<Node*> RoomLayerT<Layer, Node>::GetSkinItemNodes(int slotID) const {
    Layer* build = _buildLayer.Get();
    return build ? build->GetSkinItemNodes(slotID) : std::vector<Node*>();
}

// Swaps the skin of one slot in the build layer. The present pictures go home before the new ones
// are fetched, so choosing the same skin again works as well. For a skin without a layer, or for
// the build layer's own number, the slot is left empty.
template <class Layer, class Node>
void RoomLayerT<Layer, Node>::BuildSlotSkin(int slotID, int skinID) {
    Layer* build = _buildLayer.Get();
    if (!_inited || build == nullptr) {
        return;
    }
    for (Node* node : build->GetSkinItemNodes(slotID)) {
        if (Layer* own = GetLayer(node->SkinID()); own != nullptr && own != build) {
            own->AddSkinItemNode(node);
        }
    }
    build->RemoveSkinItemNode(slotID);
    Layer* skin = GetLayer(skinID);
    if (skin == nullptr || skin == build) {
        return;
    }
    for (Node* node : skin->GetSkinItemNodes(slotID)) {
        build->AddSkinItemNode(node);
        node->SetActive(true);
    }
    skin->RemoveSkinItemNode(slotID);
}

// Plays the slot's general build animations together and shows the stars when the longest is over.
// If they last 0.4 and 0.9 seconds, the stars come after 0.9; with no general animation the wait
// is 0.
template <class Layer, class Node>
void RoomLayerT<Layer, Node>::PlayBuildAnimation(int slotID) {
    if (!_inited) {
        return;
    }
    float longest = 0.0f;
    for (Node* node : GetSkinItemNodes(slotID)) {
        const std::shared_ptr<EditSkinItemCfg>& cfg = node->EditSkinItemCfg();
        if (cfg && cfg->AniamtionCfg.AniType == SkinAniType::General) {
            longest = std::max(longest, PlayNodeBuild(*node));
        }
    }
    // The wait is the layer's: leaving the scene ends it with the layer.
    Timers().After(this, longest, [this, slotID] { PlayStars(slotID); });
}

template <class Layer, class Node>
void RoomLayerT<Layer, Node>::PlayStars(int slotID) {
    DropDead(_effects);
    for (const auto& particle : _roomCfg.GetSlotCfg(slotID)->BuildParticles) {
        if (Handle<AnimationNode> effect =
                SpawnStar(particle->Type, GetObject(), particle->Position, *this, EditSlotParticle::kEffectSeconds)) {
            _effects.push_back(effect);
        }
    }
}

template <class Layer, class Node>
int RoomLayerT<Layer, Node>::PlayingEffects() const {
    // A pooled effect handed back comes out again for a later build: count each object once.
    std::set<const AnimationNode*> playing;
    for (const Handle<AnimationNode>& effect : _effects) {
        if (effect && effect->GetObject().Parent() == &GetObject() && effect->GetObject().ActiveSelf()) {
            playing.insert(effect.Get());
        }
    }
    return static_cast<int>(playing.size());
}

template <class Layer, class Node>
void RoomLayerT<Layer, Node>::SetEditSlotParticle(Object* marker) {
    _markerTemplate = Handle<Object>(marker);
}

// Replaces the markers with those of the given slot. The map is cleared along with the objects,
// because its keys are particle indices, which can occur again in another slot.
template <class Layer, class Node>
void RoomLayerT<Layer, Node>::ReloadParticles(int slotID) {
    if (Object* container = _particles.Get()) {
        for (std::size_t i = container->ChildCount(); i > 0; --i) {
            container->Child(i - 1).Destroy();
        }
    }
    _markers.clear();
    for (const auto& particle : std::vector(_roomCfg.GetSlotCfg(slotID)->BuildParticles)) {
        CreateParticle(particle);
    }
}

template <class Layer, class Node>
void RoomLayerT<Layer, Node>::CreateParticle(const std::shared_ptr<SlotParticleCfg>& particleCfg) {
    // Without a marker template or a container no marker appears, though a particle made by
    // AddParticle is still requested from the record.
    Object* source = _markerTemplate.Get();
    Object* container = _particles.Get();
    if (source == nullptr || container == nullptr || !particleCfg) {
        return;
    }
    Object& copy = source->Clone(container);
    copy.SetParent(container, false);
    EditSlotParticle* marker = copy.Get<EditSlotParticle>();
    if (marker == nullptr) {
        copy.Destroy();
        return;
    }
    marker->Init(particleCfg);
    marker->DeleteClicked.Add(this, [this](EditSlotParticle* tapped) { MarkerDeleteRequested.Raise(tapped); });
    // The stored position is relative to the marker container, the same space in which OnDrag
    // writes it back.
    copy.SetLocalPosition2D(particleCfg->Position);
    copy.SetActive(true);
    _markers[particleCfg->Idx] = Handle<EditSlotParticle>(marker);
}

template <class Layer, class Node>
void RoomLayerT<Layer, Node>::AddParticle(int slotID) {
    CreateParticle(_roomCfg.GetSlotCfg(slotID)->CreateParticleCfg());
}

template <class Layer, class Node>
void RoomLayerT<Layer, Node>::DeleteParticle(int slotID, EditSlotParticle* marker) {
    if (marker == nullptr) {
        return;
    }
    // Holding the particle here keeps it alive after the record lets go of it, as its index is
    // still needed to find the map entry.
    const std::shared_ptr<SlotParticleCfg> cfg = marker->ParticleCfg();
    _roomCfg.GetSlotCfg(slotID)->DeleteParticleCfg(cfg);
    if (cfg) {
        // The entry is erased only if it still refers to this marker; the same index may by now
        // belong to another one.
        if (auto found = _markers.find(cfg->Idx); found != _markers.end() && found->second.Get() == marker) {
            _markers.erase(found);
        }
    }
    marker->GetObject().Destroy();
}

template <class Layer, class Node>
void RoomLayerT<Layer, Node>::SetParticlesVisable(bool visable) {
    if (Object* container = _particles.Get()) {
        container->SetActive(visable);
    }
}

template <class Layer, class Node>
std::string RoomLayerT<Layer, Node>::LayoutText() {
    // Sorted so that the slots are gathered by number and not in the order in which the layers
    // reported them.
    std::sort(_slotIDs.begin(), _slotIDs.end());
    LayoutSlots slots;
    Layer* build = _buildLayer.Get();
    for (int slot : _slotIDs) {
        auto& skins = slots[slot];
        const std::vector<Node*> built = build ? build->GetSkinItemNodes(slot) : std::vector<Node*>();
        const int builtSkin = built.empty() ? 0 : built.front()->SkinID();
        for (int k = 0; k < kSkinCount; ++k) {
            Layer* layer = GetLayer(k);
            std::vector<Node*> nodes = layer ? layer->GetSkinItemNodes(slot) : std::vector<Node*>();
            // Borrowed pictures are added back under their own skin. If slot 3 is built with skin
            // 2, layer 2 has nothing for that slot, and its pictures come from the build layer
            // when k is 2. The exported content is thus the same whichever view is open.
            if (builtSkin == k) {
                nodes.insert(nodes.end(), built.begin(), built.end());
            }
            // Skipping before skins[k] is touched keeps a skin without pictures from getting an
            // entry of its own.
            if (nodes.empty() || (slot == kBackgroundSlot && k != 0)) {
                continue;
            }
            std::vector<LayoutItem>& items = skins[k];
            for (Node* node : nodes) {
                items.push_back(node->Layout());
            }
        }
    }
    std::vector<LayoutTask> tasks;
    if (Object* markers = GetObject().Find("Tasks")) {
        CollectTasks(*markers, tasks);
    }
    return WriteRoomLayout(Kind(), slots, tasks, _roomCfg);
}

// Refuses to write when Init did not succeed, so a half-bound room cannot replace the stored
// layout. A failed write is logged and also returned for the caller to report.
template <class Layer, class Node>
FileResult RoomLayerT<Layer, Node>::ExportCfg() {
    if (!_inited) {
        return FileResult::Failure(FileError::WriteFailed, "the room was not set up");
    }
    FileResult written = SaveRoomLayout(Kind(), BuildingID, RoomID, LayoutText());
    if (!written) {
        Diagnostics::Log(LogLevel::Warning, "the room layout was not written: " + written.message);
    }
    return written;
}

template <class Layer, class Node>
void RoomLayerT<Layer, Node>::OnDestroy() {
    _effects.clear();
    _markers.clear();
    VTNode::OnDestroy();
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A further layer or picture type needs its own line.
template class SkinLayerT<EditSkinItemNode>;
template class SkinLayerT<EditBrokenItemNode>;
template class RoomLayerT<EditSkinLayer, EditSkinItemNode>;
template class RoomLayerT<EditBrokenSkinLayer, EditBrokenItemNode>;

}  // namespace lb::RoomEditor
