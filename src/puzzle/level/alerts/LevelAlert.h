#pragma once
// What the level's popups share: building one from its template (the normal, hard or super hard look by
// the level's difficulty), its title, and events raised once whatever the player presses. Any of them may offer
// a rewarded video.

#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/AddressableRes.h"
#include "framework/ui/BuildAlert.h"
#include "services/ads/VideoAdAlert.h"

namespace lb {

class GameData;
enum class LevelPopupKind;

class LevelAlert : public VideoAdAlert {
  public:
    static constexpr const char* kTitle = "Container/TitlePlate/TitleLabel";
    static constexpr const char* kBoosterAtlas = AddressableRes::CommonSpriteAtlas_BoosterButton;
    static constexpr const char* kLevelTagAtlas = AddressableRes::SpriteAtlas_LevelTag;

    // The normal, hard or super hard look's template by the level's difficulty.
    struct Looks {
        const char* normal;
        const char* hard;
        const char* superHard;
    };
    static std::string TemplateFor(const Looks& looks, const lb::GameData* gameData);
    void SetTitle(std::string_view title);
    // The pictures of boosters, rewards and goals that every level popup shows.
    void LoadResources() override;
    void SetLabel(std::string_view path, std::string_view text);
    // Drops the other features' panels of the last attempt.
    void OnRecycle() override;
    // A feature's panel (the race, the sticker) sends the player on to its own popup: the scene that opened
    // this one does not go back to where it came from when it closes.
    void MarkHandedOver() { _handedOver = true; }
    bool IsHandedOver() const { return _handedOver; }

  protected:
    // The panels other features register for this kind of popup (LevelPopupPanels.h), made for the attempt;
    // those of an earlier attempt go first.
    void AttachFeaturePanels(LevelPopupKind kind, lb::GameData* gameData);

    // The booster and level tag pictures are held while the template is built: a lobby does not hold them.
    template <class T>
    static T* Build(const std::string& address) {
        return BuildAlert<T>(address, {kBoosterAtlas, kLevelTagAtlas}, [](T& alert) { alert.Init(); });
    }
    // True the first time only: a choice is reported once, however many taps arrive during the dismissal.
    // `evenDisabled`: a choice the popup makes itself while its controls are held.
    bool TakeChoice(bool evenDisabled = false);

  private:
    void DropFeaturePanels();

    bool _chosen = false;
    bool _handedOver = false;
    std::vector<Handle<Object>> _featurePanels;
};

}  // namespace lb
