/*
 * Hands out element views and takes them back, keeping one stack of idle views per element id.
 * Spawn looks for an idle view that is still alive and otherwise builds one through
 * ElementViewRegistry; both paths end in Init. Recycle resets the view, then either parks it for
 * the next Spawn of that id or destroys it.
 */
#include "puzzle/play/view/elements/ElementPools.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "puzzle/play/view/elements/ElementNode.h"

namespace lb {

ElementNode& ElementPools::Spawn(const ElementDataPtr& element, Object& parent) {
    int id = element ? element->ElementID() : -1;
    if (id > 0) {
        auto& idle = _idle[id];
        while (!idle.empty()) {
            // Popping before the check throws away handles whose view has died, so the loop goes
            // on until it finds a live view or the list is empty.
            Handle<ElementNode> h = idle.back();
            idle.pop_back();
            if (ElementNode* node = h.Get(); node && !node->IsDying()) {
                node->SetPooled(false);
                node->GetObject().SetParent(&parent, false);
                node->GetObject().SetLocalPosition2D({0.0f, 0.0f});
                node->Init(element);
                return *node;
            }
        }
    }
    Object& object = parent.AddChild(element ? std::string("Element") + ElementTypeName(element->ElementType())
                                             : std::string("Element"));
    ElementNode& node = element ? ElementViewRegistry::AddView(object, *element) : object.Add<ElementNode>();
    node.SetPoolId(id);
    node.Init(element);
    return node;
}

void ElementPools::Recycle(ElementNode* node) {
    if (!node || node->IsDying() || node->IsPooled()) {
        return;
    }
    node->OnRecycle();
    int id = node->PoolId();
    auto& idle = _idle[id];
    // A view without a positive id, or with no parking object, can't wait. Handles count towards
    // the limit even if their view has died: with 100 in the list, the next view is destroyed.
    if (id <= 0 || !_parking || static_cast<int>(idle.size()) >= kMaxIdle) {
        node->GetObject().Destroy();
        node->SetPooled(true);  // counts as given back until it is gone
        return;
    }
    node->SetPooled(true);
    node->GetObject().SetParent(_parking.Get(), false);
    node->GetObject().SetActive(false);
    idle.push_back(Handle<ElementNode>(node));
}

int ElementPools::IdleCount(int elementId) const {
    auto it = _idle.find(elementId);
    if (it == _idle.end()) {
        return 0;
    }
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const Handle<ElementNode>& h) { return static_cast<bool>(h); }));
}

}  // namespace lb
