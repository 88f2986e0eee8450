/*
 * Shows a collect event's item and its count on a node, finding its picture and label by name on
 * the first Init and keeping handles to them.
 */
#include "events/collect/CERetentionIcon.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTImage.h"

namespace lb {

void CERetentionIcon::Bind() {
    if (_bound) {
        return;
    }
    // Set before the lookups, so a child missing from the template is not searched for again.
    _bound = true;
    if (Object* icon = GetObject().Find("Icon")) {
        _icon = Handle<VTImage>(icon->Get<VTImage>());
    }
    if (Object* label = GetObject().Find("Count")) {
        _label = Handle<VTText>(label->Get<VTText>());
    }
}

void CERetentionIcon::Init(events::CollectEventType type, int count) {
    Bind();
    if (VTImage* icon = _icon.Get(); icon && type != events::CollectEventType::None && Assets::HasInstance()) {
        // The enum's number completes the sprite name: Airplane is 2, giving
        // "Retention-CollectEvent-Icon2". For None, or when no sprite is found, the present
        // picture stays.
        const std::string sprite = kSpritePrefix + std::to_string(static_cast<int>(type));
        // The picture keeps the icon's box.
        if (SpritePtr found = Assets::Instance().Atlases().Find(sprite, icon->GetObject().Path())) {
            icon->Image().SetSprite(std::move(found));
        }
    }
    if (VTText* label = _label.Get()) {
        label->GetObject().SetActive(true);
        label->SetTextString(std::to_string(count));
    }
}

// Empty when there is no label, which includes any call before Init.
std::string CERetentionIcon::LabelText() const {
    return _label ? _label->TextString() : std::string();
}

namespace {
const ComponentRegistrar<CERetentionIcon> kCERetentionIcon("CERetentionIcon", [](ComponentFields<CERetentionIcon>&) {});
}  // namespace

}  // namespace lb
