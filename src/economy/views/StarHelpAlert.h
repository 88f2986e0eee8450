#pragma once
// Explains stars when the star counter is tapped: levels pay them, room tasks spend them. Its template's
// clips show and dismiss it; any tap, inside or outside, closes it.

#include <string>

#include "engine/skeleton/ClipAnimator.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class StarHelpAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_StarHelp;
    static constexpr const char* kAtlas = "Alert/StarHelpAlert.png";
    static constexpr const char* kTitleKey = "StarHelp.title";
    static constexpr const char* kShowClip = "Show";
    static constexpr const char* kDismissClip = "Dismiss";

    // Null when the template does not build.
    static StarHelpAlert* Create(World& world);

    void Init() override;
    void LoadResources() override { LoadSpriteAtlas(kAtlas); }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;
    // The tap is handled once, by OnAlertClicked.
    void OnAlertClickedOutside() override {}

  private:
    // The ends of the two clips stand for the clip events of the show and the dismissal.
    void AlertAnimationEnded(const std::string& clip);

    Handle<ClipAnimator> _alertAnimator;
};

}  // namespace lb
