#include "puzzle/play/view/tiles/TileGeneratorNode.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/assets/VTAddressableUtil.h"
#include "puzzle/model/page/TileGeneratorCfg.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

// Badges are drawn for the kinds a generator can drop.
bool HasIcon(SpecialElementType type) {
    int n = static_cast<int>(type);
    return n >= static_cast<int>(SpecialElementType::EffectSingle) &&
           n <= static_cast<int>(SpecialElementType::Bullion);
}

}  // namespace

TileGeneratorNode* TileGeneratorNode::Create(Object& parent, const TileGeneratorCfg& cfg) {
    Object* built = VTAddressableUtil::InstantiatePrefab(kTemplate, &parent);
    if (!built) {
        return nullptr;
    }
    auto& node = built->GetOrAdd<TileGeneratorNode>();
    node.Init(cfg);
    return &node;
}

std::string TileGeneratorNode::IconName(SpecialElementType type) {
    return "TileGenerator-Icon-" + std::to_string(static_cast<int>(type));
}

void TileGeneratorNode::Init(const TileGeneratorCfg& cfg) {
    Object& self = GetObject();
    _iconContainer = self.Find("icons");
    _propeller = self.Find("propeller");
    Object* icons = _iconContainer.Get();
    if (!icons) {
        return;
    }
    while (icons->ChildCount() > 0) {
        icons->Child(icons->ChildCount() - 1).DestroyNow();
    }
    const auto& odds = cfg.SpecialElementOddsCfg;
    const int n = static_cast<int>(odds.size());
    Object* third = nullptr;
    for (int i = 0; i < n; ++i) {
        SpecialElementType type = odds[static_cast<std::size_t>(i)].Type;
        if (!HasIcon(type)) {
            continue;
        }
        Object& icon = icons->AddChild("icon");
        icon.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(IconName(type)));
        const float at = static_cast<float>(i);
        if (n == 2) {
            icon.SetLocalPosition2D({(at - 0.5f) * 0.3f, 0.0f});
            icon.SetLocalScale2D({0.98f, 0.98f});
        } else if (n == 3) {
            // The middle badge lies over the outer two.
            icon.SetLocalPosition2D({(at - 1.0f) * 0.26f, 0.0f});
            const float scale = i == 1 ? 0.98f : 0.95f;
            icon.SetLocalScale2D({scale, scale});
            if (i == 2) {
                third = &icon;
            }
        }
    }
    if (third) {
        third->SetSiblingIndex(1);
    }
}

void TileGeneratorNode::RunSpawnAction() {
    Object* propeller = _propeller.Get();
    if (!propeller || _spinning) {
        return;
    }
    _spinning = true;
    Handle<Object> h = propeller;
    Handle<Component> self = this;
    RotateTo(h, 360.0f, kSpinSeconds, RotateMode::Beyond360).Ease(Ease::OutBack).Then(this, [h, self] {
        if (Object* p = h.Get()) {
            p->SetRotation(0.0f);  // a whole turn: the next one starts from rest
        }
        if (auto* node = dynamic_cast<TileGeneratorNode*>(self.Get())) {
            node->_spinning = false;
        }
    });
}

}  // namespace lb
