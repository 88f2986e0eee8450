/*
 * Runs the shade and the side sheet shown while a booster waits for its target. Create builds the
 * template and calls Init, which hides the left panel and clears the shade. For each choice,
 * Reload fills the sheet, ShowAction cuts the holes and brings shade and panel in, and
 * DismissAction takes both out again. The hole objects and the last shown type are kept between
 * choices.
 */
#include "puzzle/level/hud/UseBoosterLayer.h"

#include <string>

#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

void UseBoosterUI::Init() {
    level_ui::SetText(GetObject(), "Title/Name", "");
    level_ui::SetText(GetObject(), "Info", "");
}

void UseBoosterUI::Reload(BoosterType type) {
    // The number of the enum value is part of the sprite name and of both text keys, so
    // renumbering BoosterType would break all three.
    const std::string number = std::to_string(static_cast<int>(type));
    if (auto* icon = level_ui::Find<VTImage>(GetObject(), "Icon")) {
        icon->SetAtlasName("BoosterButton-Icon-" + number);
    }
    level_ui::SetText(GetObject(), "Title/Name",
                      level_ui::Text("Booster_" + number + "_InGame.title", LocalizedFileTag::Booster));
    level_ui::SetText(GetObject(), "Info", level_ui::Text("Booster_" + number + ".use", LocalizedFileTag::Booster));
}

const char* UseBoosterLayer::TemplateFor(const GameData& gameData) {
    return level_ui::ForDifficulty(gameData, kNormal, kHard, kSuperHard);
}

UseBoosterLayer* UseBoosterLayer::Create(const GameData& gameData, Object* parent) {
    Object* object = level_ui::Build(TemplateFor(gameData), parent);
    UseBoosterLayer* layer = object ? object->Get<UseBoosterLayer>() : nullptr;
    if (!layer) {
        // A template that built without the layer component would otherwise stay in the scene with
        // nobody holding it.
        if (object) {
            object->Destroy();
        }
        return nullptr;
    }
    object->SetName("UseBoosterLayer");
    layer->Init();
    return layer;
}

void UseBoosterLayer::Init() {
    _shadow = Handle<Object>(GetObject().Find("Shadow"));
    _leftUI = Handle<UseBoosterPanel>(level_ui::Find<UseBoosterPanel>(GetObject(), "LeftUI"));
    _rightUI = Handle<UseBoosterPanel>(level_ui::Find<UseBoosterPanel>(GetObject(), "RightUI"));
    // Panels start out as left ones, so the right one needs its sign before it first slides.
    if (UseBoosterPanel* right = _rightUI.Get()) {
        right->SetEdge(1);
    }
    _useBoosterUI = Handle<UseBoosterUI>(level_ui::Find<UseBoosterUI>(GetObject(), "LeftUI/UseBoosterUI"));
    if (UseBoosterUI* info = _useBoosterUI.Get()) {
        info->Init();
    }
    if (Object* shadow = _shadow.Get()) {
        shadow->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    }
    // Resting out of sight until the first choice.
    if (UseBoosterPanel* left = _leftUI.Get()) {
        // This also records the resting place, without which the first ShowUI would do nothing.
        left->HiddenUI(false);
    }
}

void UseBoosterLayer::Reload(BoosterType type) {
    // The type starts as None, so the first real choice always fills the sheet, and choosing the
    // same booster again costs no text lookups.
    if (type == _boosterType) {
        return;
    }
    _boosterType = type;
    if (UseBoosterUI* info = _useBoosterUI.Get()) {
        info->Reload(type);
    }
}

void UseBoosterLayer::ShowAction(const std::vector<glm::vec2>& cells, glm::vec2 cellSize) {
    if (Object* shadow = _shadow.Get()) {
        // One plain quad a cell, kept for the next choice.
        while (_holes.size() < cells.size()) {
            VTImage& hole = VTImage::Create("Hole", shadow);
            hole.Image().SetRaycastTarget(false);
            hole.GetObject().Add<ShadeHole>();
            _holes.emplace_back(&hole.GetObject());
        }
        // The cell size comes in world units and the holes are children of the shade, so it is
        // converted to the shade's space. The absolute value keeps it positive under a mirrored
        // transform.
        const glm::vec2 size = glm::abs(shadow->WorldToLocalDirection(cellSize));
        for (std::size_t i = 0; i < _holes.size(); ++i) {
            Object* hole = _holes[i].Get();
            if (!hole) {
                continue;
            }
            hole->SetActive(i < cells.size());
            if (i < cells.size()) {
                hole->SetLocalPosition2D(shadow->WorldToLocal(cells[i]));
                hole->SetSizeDelta(size);
            }
        }
    }
    // A dismissal may still be fading the shade; left alive, it would pull the opacity down
    // against the new fade.
    _shadowAction.Kill();
    if (Object* shadow = _shadow.Get()) {
        shadow->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        _shadowAction = FadeTo(_shadow, kShadowOpacity, kShowSeconds).Ease(Ease::Linear).RealTime();
    }
    if (UseBoosterPanel* left = _leftUI.Get()) {
        left->ShowUI(true);
    }
}

void UseBoosterLayer::DismissAction() {
    // The same holds the other way round: a quick cancel may come before the shade has finished
    // darkening. The fade then starts from whatever opacity was reached.
    _shadowAction.Kill();
    if (_shadow) {
        _shadowAction = FadeTo(_shadow, 0.0f, kDismissSeconds).Ease(Ease::Linear).RealTime();
    }
    if (UseBoosterPanel* left = _leftUI.Get()) {
        left->HiddenUI(true);
    }
}

float UseBoosterLayer::ShadowOpacity() const {
    Object* shadow = _shadow.Get();
    return shadow ? shadow->GetOrAdd<OpacityGroup>().Alpha() : 0.0f;
}

const ComponentRegistrar<UseBoosterLayer> kUseBoosterLayer("UseBoosterLayer");
const ComponentRegistrar<UseBoosterPanel> kUseBoosterPanel("UseBoosterPanel");
const ComponentRegistrar<UseBoosterUI> kUseBoosterUI("UseBoosterUI");

}  // namespace lb
