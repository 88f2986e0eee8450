#pragma once
// A short tip in which a paint brush sweeps across and paints a line of text: a locked room or chapter, or
// a slot that cannot be redecorated yet. Made once per host, hidden between plays.
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTNode.h"

namespace lb {

class VTLocalizedText;

class LockedRoomHintTip : public VTNode {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_LockedRoomHintTip;
    static constexpr glm::vec2 kBrushRest{-264.0f, -155.0f};
    static constexpr float kBrushRestRotation = -30.0f;
    static constexpr glm::vec2 kPaintStart{-360.0f, 8.0f};
    static constexpr glm::vec2 kPaintEnd{545.0f, 8.0f};
    static constexpr glm::vec2 kBrushCoastEnd{585.0f, 8.0f};
    static constexpr float kHideSeconds = 0.15f;
    // Where the hosts place it in their container.
    static constexpr float kHostY = 350.0f;

    // Built under `parent`, hidden; null when the template cannot be built.
    static LockedRoomHintTip* Create(Object* parent);
    void Init();
    void SetLocalizationKey(std::string_view key);
    VTLocalizedText* Text() const { return _text.Get(); }
    // Plays once; ignored while it plays.
    void ShowAction();
    void HideAction();
    void Reset();
    // Stops at once, without the end step.
    void Kill();
    bool IsPlayingAnimation() const { return _isPlayingAnimation; }
    // How much of the text is painted, 0..1.
    float FillAmount() const { return _fill; }
    void SetFillAmount(float fill);

  private:
    Handle<Object> _paint;
    Handle<Object> _paintBrush;
    Handle<Object> _mask;
    Handle<VTLocalizedText> _text;
    bool _isPlayingAnimation = false;
    float _fill = 0.0f;
    TweenRef _seq;
};

}  // namespace lb
