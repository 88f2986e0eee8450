#pragma once
// Shown while an in-level booster waits for its cell: the HUD darkens, the board stays lit through holes in
// the shade, the chosen booster's button stands above the shade on the layer's right panel, and a sheet on the
// left tells the booster's name and how to use it. The layer is made on the first choice and kept for the next.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTNode.h"
#include "puzzle/level/hud/LevelPanel.h"
#include "puzzle/model/level/BoosterType.h"

namespace lb {

class GameData;

// One side of the layer, sliding in and out from its edge like the HUD's panels.
class UseBoosterPanel final : public LevelPanel {
  public:
    void SetEdge(int sign) { _edge = sign < 0 ? -1.0f : 1.0f; }

  protected:
    float EdgeSign() const override { return _edge; }

  private:
    float _edge = -1.0f;
};

// The booster's picture, name and use on the left sheet.
class UseBoosterUI final : public VTNode {
  public:
    void Init();
    void Reload(BoosterType type);
};

class UseBoosterLayer final : public VTNode {
  public:
    static constexpr const char* kNormal = "GameScene/UseBoosterLayer.prefab";
    static constexpr const char* kHard = "GameScene/UseBoosterLayerHard.prefab";
    static constexpr const char* kSuperHard = "GameScene/UseBoosterLayerSuperHard.prefab";
    static constexpr float kShadowOpacity = 0.7f;
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kDismissSeconds = 0.15f;

    static const char* TemplateFor(const lb::GameData& gameData);
    static UseBoosterLayer* Create(const lb::GameData& gameData, Object* parent);
    void Init();
    void Reload(BoosterType type);
    // `cells`: the centres of the board's cells in world units, each left unshaded over `cellSize`.
    void ShowAction(const std::vector<glm::vec2>& cells, glm::vec2 cellSize);
    void DismissAction();
    UseBoosterPanel* LeftUI() const { return _leftUI.Get(); }
    UseBoosterPanel* RightUI() const { return _rightUI.Get(); }
    BoosterType ShownType() const { return _boosterType; }
    float ShadowOpacity() const;

  private:
    Handle<UseBoosterPanel> _leftUI;
    Handle<UseBoosterPanel> _rightUI;
    Handle<UseBoosterUI> _useBoosterUI;
    Handle<Object> _shadow;
    std::vector<Handle<Object>> _holes;
    TweenRef _shadowAction;
    BoosterType _boosterType = BoosterType::None;
};

}  // namespace lb
