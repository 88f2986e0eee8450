#pragma once
// What the level's popups share: building one from its template (the normal, hard or super hard look by
// the level's difficulty), its title, and events raised once whatever the player presses. Any of them may offer
// a rewarded video.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "services/ads/VideoAdAlert.h"

namespace lb {

class GameData;
enum class LevelPopupKind;

class LevelAlert : public VideoAdAlert {
  public:
    static constexpr const char* kTitle = "Container/TitlePlate/TitleLabel";
    static constexpr const char* kBoosterAtlas = "Common/BoosterButton.png";
    static constexpr const char* kLevelTagAtlas = "Alert/LevelTag/LevelTag.png";
    static constexpr const char* kBuildAtlases[2] = {kBoosterAtlas, kLevelTagAtlas};

    // "Alert/X/X" becomes "Alert/X/X.prefab", "Alert/X/XHard.prefab" or "Alert/X/XSuperHard.prefab".
    static std::string TemplateFor(std::string_view base, const lb::GameData* gameData);
    void SetTitle(std::string_view title);
    // The pictures of boosters, rewards and goals that every level popup shows.
    void LoadResources() override;
    void SetLabel(std::string_view path, std::string_view text);
    // Drops the other features' panels of the last attempt.
    void OnRecycle() override;

  protected:
    // The panels other features register for this kind of popup (LevelPopupPanels.h), made for the attempt;
    // those of an earlier attempt go first.
    void AttachFeaturePanels(LevelPopupKind kind, lb::GameData* gameData);

    template <class T>
    static T* Build(const std::string& address) {
        World* world = World::InstanceOrNull();
        // The booster and level tag pictures are held while the template is built: a lobby does not hold them.
        bool held[2] = {};
        for (int i = 0; i < 2; ++i) {
            held[i] = Assets::HasInstance() && Assets::Instance().Atlases().Load(kBuildAtlases[i]);
        }
        Object* built =
            TemplateLoader::HasInstance() && world ? TemplateLoader::Instance().Instantiate(address, *world) : nullptr;
        for (int i = 0; i < 2; ++i) {
            if (held[i]) {
                Assets::Instance().Atlases().Unload(kBuildAtlases[i]);
            }
        }
        T* alert = built ? built->Get<T>() : nullptr;
        if (!alert) {
            Diagnostics::Report(ProblemKind::MissingAsset, address, "no level popup is built there");
            if (built) {
                built->Destroy();
            }
            return nullptr;
        }
        alert->Init();
        return alert;
    }
    // True the first time only: a choice is reported once, however many taps arrive during the dismissal.
    // `evenDisabled`: a choice the popup makes itself while its controls are held.
    bool TakeChoice(bool evenDisabled = false);

  private:
    void DropFeaturePanels();

    bool _chosen = false;
    std::vector<Handle<Object>> _featurePanels;
};

}  // namespace lb
