/*
 * Builds a confirmation alert that pictures one or two items, filling it from the given config
 * rows while it is being built. The confirm, decline and close handlers are registered by name for
 * the template to call.
 */
#include "merge/scene/ItemReconfirmAlert.h"

#include "engine/template/ComponentRegistry.h"
#include "framework/ui/BuildAlert.h"
#include "merge/board/ItemRes.h"

namespace lb::merge {

ItemReconfirmAlert* ItemReconfirmAlert::Create(const std::vector<ItemCfgPtr>& rows) {
    // The callback holds the rows by reference, so it must not run after the caller's vector is
    // gone.
    return BuildAlert<ItemReconfirmAlert>(kAddress, {"ui/Kit.png", "MergeScene/Items.png"},
                                          [&rows](ItemReconfirmAlert& alert) {
                                              alert.Init();
                                              alert.LoadItems(rows);
                                          });
}

void ItemReconfirmAlert::LoadItems(const std::vector<ItemCfgPtr>& rows) {
    if (Object* first = GetObject().Find("Container/Items/Item1")) {
        _item1 = first->Get<VTImage>();
    }
    if (Object* second = GetObject().Find("Container/Items/Item2")) {
        _item2 = second->Get<VTImage>();
    }
    // With no first row, or either picture not found, both pictures stay as the template has them.
    if (rows.empty() || !rows.front() || !_item1 || !_item2) {
        return;
    }
    _item1->SetAtlasName(ItemRes::GetItemAtlasName(rows.front().get()));
    // A null second row counts as absent, and rows past the second are ignored.
    if (rows.size() >= 2 && rows[1]) {
        _item2->SetActive(true);
        _item2->SetAtlasName(ItemRes::GetItemAtlasName(rows[1].get()));
    } else {
        _item2->SetActive(false);
        // One picture stands in the middle of the plate.
        _item1->GetObject().SetAnchoredPosition({0.0f, _item1->GetObject().AnchoredPosition().y});
    }
}

namespace {
// These strings are lookup keys, so renaming one means changing the templates that use it.
const ComponentRegistrar<ItemReconfirmAlert> kItemReconfirmAlert(
    "ItemReconfirmAlert", [](ComponentFields<ItemReconfirmAlert>& f) {
        f.Operation("Confirm", &ItemReconfirmAlert::Confirm)
            .Operation("Decline", &ItemReconfirmAlert::Decline)
            .Operation("CloseButtonAction", &ItemReconfirmAlert::CloseButtonAction);
    });
}  // namespace

}  // namespace lb::merge
