#pragma once
// Lays out, over the frames before the tap, the texts of popups a screen may open, so that the frame that opens
// one finds their fonts loaded, their glyphs rasterised and their best-fit sizes found. Each popup is built once
// out of sight to read its texts and ended in the same frame; its texts are then laid out one a frame, at the
// size they will rest at on screen once it shows in `showIn`.

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace lb {

class VTAlertBase;

class AlertWarmer final : public Component {
  public:
    using Factory = std::function<VTAlertBase*(World&)>;

    // Queues a popup: `make` builds it as its opening would, without showing it.
    void Warm(Handle<Object> showIn, Factory make);
    // The same on the warmer of `showIn` itself, made on first use; nothing without a node.
    static void WarmIn(Object* showIn, Factory make);
    // Lays `text` out now as `label` would show it where it stands on screen (shown or not): its glyphs are
    // rasterised and its best-fit size found ahead of the frame that first draws it there.
    static void LayOutNow(const Label& label, std::string_view text);
    static void LayOutNow(const Label& label) { LayOutNow(label, label.Text()); }

    // Nothing left to build or lay out.
    bool IsDone() const { return _popups.empty() && _next == _texts.size(); }

    void Update(float deltaSeconds) override;

  private:
    struct Popup {
        Handle<Object> showIn;
        Factory make;
    };
    void Read(const Popup& popup);

    std::deque<Popup> _popups;
    std::vector<Label::Shaping> _texts;
    std::size_t _next = 0;
    TextLayout _scratch;
};

}  // namespace lb
