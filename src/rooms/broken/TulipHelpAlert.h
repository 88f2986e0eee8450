#pragma once
// The help page of the tulip counter: levels grow tulips, tulips mend the broken room. Its three tips and
// the arrows between them appear one after another; a tap anywhere closes it once it has appeared.
#include "engine/core/Handle.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/HelpAlert.h"

namespace lb {

class VTRawImageWebp;

class TulipHelpAlert final : public HelpAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::BrokenRoom_TulipHelpAlert;
    // The send-off's words are drawn: "<folder>/<language code>.bytes", one picture per language.
    static constexpr const char* kLetsGoPictures = "Webp/TulipHelp/LetsGo";
    // The popup takes taps this long after it starts to appear, in real seconds.
    static constexpr float kShownAfter = 1.5f;

    static TulipHelpAlert* Create();
    void Init() override;
    void LoadResources() override;
    void PlayShowAnimation(AlertAnimation animation) override;

  private:
    // Besides the shared page: the arrow back to the start and the send-off picture.
    Handle<Object> _arrow3;
    Handle<VTRawImageWebp> _letsgo;
};

}  // namespace lb
