/*
 * Builds the bubble question from its prefab and puts the given item's picture into it, then
 * registers the alert type with the operations its template can name.
 */
#include "merge/scene/BubbleReconfirmAlert.h"

#include "engine/template/ComponentRegistry.h"
#include "framework/ui/BuildAlert.h"
#include "merge/board/ItemRes.h"

namespace lb::merge {

BubbleReconfirmAlert* BubbleReconfirmAlert::Create(const ItemCfg& row) {
    return BuildAlert<BubbleReconfirmAlert>(
        kAddress, {"ui/Kit.png", "MergeScene/Items.png"}, [&row](BubbleReconfirmAlert& alert) {
            alert.Init();
            // The image is looked up after Init, and a prefab without that node or without an
            // image on it still gives a working question, only with no picture set.
            if (Object* image = alert.GetObject().Find("Container/Item/ItemImage")) {
                alert._itemImage = image->Get<VTImage>();
            }
            if (VTImage* image = alert._itemImage.Get()) {
                image->SetAtlasName(ItemRes::GetItemAtlasName(&row));
            }
        });
}

namespace {
const ComponentRegistrar<BubbleReconfirmAlert> kBubbleReconfirmAlert(
    "BubbleReconfirmAlert", [](ComponentFields<BubbleReconfirmAlert>& f) {
        // These strings are the names under which the methods are bound, so renaming one here
        // means renaming it in the prefab as well.
        f.Operation("Confirm", &BubbleReconfirmAlert::Confirm)
            .Operation("Decline", &BubbleReconfirmAlert::Decline)
            .Operation("CloseButtonAction", &BubbleReconfirmAlert::CloseButtonAction);
    });
}  // namespace

}  // namespace lb::merge
