#pragma once
// The small tip beside a locked booster: the level at which it opens. The level's right panel and the level
// start popup build one from their template each time a locked booster is tapped; it pops in and, once hidden,
// goes away.

#include <string>

#include "engine/core/Handle.h"
#include "framework/ui/VTNode.h"
#include "puzzle/model/level/BoosterType.h"

namespace lb {

class VTLocalizedText;

class BoosterLockedTip : public VTNode {
  public:
    static constexpr const char* kInfoKey = "BoosterLocked.info";
    static constexpr float kShowScaleSeconds = 0.3f;
    static constexpr float kShowFadeSeconds = 0.2f;
    static constexpr float kHideFadeSeconds = 0.15f;
    static constexpr float kHideScaleSeconds = 0.25f;

    // The template built under `parent` and set up for the kind; null when it does not build.
    static BoosterLockedTip* Create(const char* address, BoosterType type, Object* parent);

    // The kind's opening level, when the kind has a configuration row; else the template's text stays.
    void Init(BoosterType type);
    // Another line in the same tip (a booster with none left).
    void SetTipText(const std::string& text);
    void ShowAction();
    // Fades and shrinks away, then removes itself.
    void HiddenAction();

    BoosterType Type() const { return _boosterType; }
    bool IsHiding() const { return _hiding; }
    VTLocalizedText* TipLabel();

  private:
    BoosterType _boosterType = BoosterType::None;
    Handle<VTLocalizedText> _tipLabel;
    bool _hiding = false;
};

}  // namespace lb
