// Gallery entry "challenges": the magic challenge's scene (its map new, part-way and growing, its lives, help,
// boxes, life shop, level popups, start and end popups) and the treasure challenge's (the vault with its chest,
// the welcome door, the chest's preview and opening, help, start and end popups, a won round's popup), each in
// its real scene.

#include <functional>
#include <memory>
#include <vector>

#include "bench/FrameScene.h"
#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/views/RewardViews.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/template/TemplateLoader.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/magic/lobby/MCChallengeLayer.h"
#include "events/challenges/magic/lobby/MCLevelAlerts.h"
#include "events/challenges/magic/lobby/MCLifeShopAlert.h"
#include "events/challenges/magic/lobby/MagicChallengeAlerts.h"
#include "events/challenges/magic/lobby/MagicChallengeScene.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "events/challenges/treasure/lobby/TCTreasureLayer.h"
#include "events/challenges/treasure/lobby/TreasureChallengeAlerts.h"
#include "events/challenges/treasure/lobby/TreasureChallengeScene.h"
#include "framework/pools/PrefabFile.h"
#include "framework/scenes/GameSceneManager.h"
#include "gallery/GalleryPlayer.h"
#include "gallery/SceneHost.h"
#include "gallery/SceneWorld.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/level/alerts/TCGameSuccessAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "tool/Registry.h"
#include "tool/StoryPlayer.h"

namespace lb::dev {
namespace {

// Used by shots that give no frame count of their own; shots that must catch a moment of an
// animation name theirs, such as 60 for a flower still growing.
constexpr int kSettleFrames = 150;
// The treasure shots unlock one level beyond this, 1841, so the player has no main level left.
constexpr int kLastMainLevel = 1840;
// Counted in world time from the second prepare call, which runs at the end of Build before the
// first Frame.
constexpr float kChestClaimAt = 5.5f;

using Prepare = std::function<void(UserData&, MainScene*)>;

// Hosts one challenge lobby in a world of its own for a single shot. SetWelcome and SetChain only
// store flags that Build reads, so they must come before it, and Frame is meant for a scene whose
// Build returned true.
class ChallengeGalleryScene final : public FrameScene {
  public:
    explicit ChallengeGalleryScene(TextureStore& textures) : _scene(textures) {}
    // Members are destroyed in reverse order, so _player goes before _scene. Emptying the world
    // here lets its objects be torn down while both are still alive.
    ~ChallengeGalleryScene() override { _scene.world.DestroyAll(); }

    // Runs prepare twice around the template's creation: first with a null scene to write the
    // player's state, then with the finished lobby to open popups on it. On failure it returns
    // false with the reason in `error`, which must not be null.
    bool Build(glm::vec2 screen, const std::string& language, SceneType type, const Prepare& prepare,
               std::string* error) {
        for (const char* atlas : {"ui/Kit.png", "MainScene/MainLayer.png", "Common/Reward.png", "Alert/LobbyAlerts.png",
                                  "Alert/Settings/Settings.png", "Common/VideoAd.png"}) {
            // The first atlas that does not load ends the build, so a shot is never taken with one
            // of these missing.
            if (!_scene.assets.Atlases().Load(atlas)) {
                *error = std::string("the atlas ") + atlas + " is not baked";
                return false;
            }
        }
        _scene.Register();
        _player.Start(_scene, language);
        // Set before the template is instantiated, so the lobby is built against the shot's size
        // and not resized afterwards.
        _scene.world.Screen().SetScreenSize(screen);
        auto user = DataManager::CurrentUser();
        // Both are dereferenced below, so a missing config is reported the same way as a missing
        // player.
        if (!user || !DataConfig::Instance()) {
            *error = "no player";
            return false;
        }
        // Comes before the first prepare, which asks the player for the challenge's record and
        // silently does nothing when it gets null.
        RegisterFeatureRecords(*user, *DataConfig::Instance());
        // The merge garden's unlock was played long ago for a player this far.
        if (auto merge = user->MergeData()) {
            merge->GetMergeGuideData().OnDidUnlockMerge();
        }
        // First pass, with no scene yet: the levels, coins and challenge progress have to be in
        // place before the lobby is created from them.
        prepare(*user, nullptr);
        const char* address =
            type == SceneType::MagicChallenge ? MagicChallengeScene::kTemplate : TreasureChallengeScene::kTemplate;
        // The parameter is cached before Instantiate so that it is already there while the scene
        // is built. Only the treasure one carries _welcome; for the magic challenge that flag has
        // no effect.
        if (type == SceneType::MagicChallenge) {
            VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamMagicChallenge>(MainSource::Room));
        } else {
            VTSceneManager::SetCachedParamObject(
                std::make_shared<SceneParamTreasure>(MainSource::Room, nullptr, _welcome));
        }
        Object* built = TemplateLoader::Instance().Instantiate(address, _scene.world);
        // Null both when nothing was instantiated and when the built object has no MainScene, so
        // one check covers the two failures.
        auto* lobby = built ? built->Get<MainScene>() : nullptr;
        if (!lobby) {
            *error = std::string("the scene ") + address + " did not build";
            return false;
        }
        // The template is instantiated directly, with no scene change around it, so the end of the
        // transition is announced by hand.
        lobby->TransitionDidFinish();
        if (!_chain) {
            // The lobby's own entry popups (the daily bonus and the like) stay away from the picture.
            lobby->AutoPopupDidFinished();
        }
        // Second pass, after the transition and popup steps, so whatever it opens lands on a lobby
        // that has finished entering.
        prepare(*user, lobby);
        return true;
    }
    void SetWelcome(bool welcome) { _welcome = welcome; }
    void SetChain(bool chain) { _chain = chain; }

    double Frame(double realSeconds, DrawList& list) override {
        _scene.assets.Update();
        // The world advances by the time passed in before it is drawn, so timers set during Build
        // count down only as frames are run.
        _scene.world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.2f, 0.12f, 0.3f, 1.0f};
        _scene.world.Draw(list);
        return 0.0;
    }

  private:
    SceneWorld _scene;
    GalleryPlayer _player;
    bool _welcome = false;
    bool _chain = false;
};

// A challenge that opened this morning, with its help and start already seen, `passed` levels won and the map
// caught up with them except for the last `growing`.
Prepare Magic(int passed, int growing, std::function<void(MainScene&)> then = {}) {
    // One callable serves both passes and tells them apart by `scene`. The arguments are captured
    // by value because it runs long after Magic has returned. For example, Magic(2, 1) records two
    // wins with one of them still to grow on the map.
    return [passed, growing, then](UserData& user, MainScene* scene) {
        events::MagicChallengeData* magic = user.MagicChallengeData();
        if (!magic) {
            return;
        }
        if (!scene) {
            user.SetUnlockedLevelID(120);
            user.CoinData()->Add(2400, false);
            BeginMagicChallenge(*magic, passed, growing);
            return;
        }
        if (then) {
            then(*scene);
        }
    };
}

// The last hat lost: back at level 1, the shop opening by itself.
void MagicOutOfHats(UserData& user, MainScene* scene) {
    Magic(4, 0)(user, scene);
    if (!scene) {
        // Three losses use up every hat, while MagicLost stays at one or two. They are recorded
        // only in the pass without a scene, so the lobby is created with the hats already gone.
        for (int i = 0; i < 3; ++i) {
            user.MagicChallengeData()->LevelFail();
        }
    }
}

// Level 5 lost `losses` times, with hats left: the fail popup's moment.
Prepare MagicLost(int losses, std::function<void(MainScene&)> then) {
    return [losses, then](UserData& user, MainScene* scene) {
        // Magic handles both passes, including `then`. The losses are added in the first pass
        // only; without that check MagicLost(2) would count four.
        Magic(4, 0, then)(user, scene);
        if (!scene) {
            for (int i = 0; i < losses; ++i) {
                user.MagicChallengeData()->LevelFail();
            }
        }
    };
}

template <class Make>
std::function<void(MainScene&)> Show(Make make, bool hiddenUI) {
    // `make` runs when the shot's lobby exists, not when the table of shots is written, so each
    // popup is created in that scene's own world.
    return [make, hiddenUI](MainScene& scene) { scene.ShowGameAlert(make(scene.GetWorld()), hiddenUI); };
}

// The popup of a lost challenge level, over the garden.
const std::function<void(MainScene&)> ShowMagicFail = Show(
    [](World&) {
        // ShowMagicFail is initialised at program start, but this body runs only on the second
        // pass, when a player exists for the level data to be made from.
        return GameFailAlert::CreateAt(AlertPrefabAddress(AlertType::MCGameFail),
                                       LevelLauncher::MakeGameData(LevelLauncher::MagicChallengeLevel()));
    },
    true);

// A player past the last level with the treasure challenge open, `keys` keys towards chest `box`.
Prepare Treasure(int keys, int shownKeys, std::function<void(MainScene&)> then = {}) {
    return [keys, shownKeys, then](UserData& user, MainScene* scene) {
        events::TreasureChallengeData* treasure = user.GetTreasureChallengeData();
        if (!treasure) {
            return;
        }
        if (!scene) {
            user.SetUnlockedLevelID(kLastMainLevel + 1);
            user.CoinData()->Add(5200, false);
            treasure->CheckOpen();
            treasure->DidAutoShow();
            treasure->DidAutoShowHelp();
            // Each win adds a key, and the shown progress is synced only for the first
            // `shownKeys`. Treasure(2, 1) syncs after the first win and not after the second,
            // leaving one key for the lobby to fly in; Treasure(3, 3) leaves none.
            for (int i = 0; i < keys; ++i) {
                treasure->LevelCompleted();
                if (i < shownKeys) {
                    treasure->SynBoxPercent();
                }
            }
            return;
        }
        if (then) {
            then(*scene);
        }
    };
}

void PreviewChest(MainScene& scene) {
    // With another kind of scene or no treasure layer this does nothing, and the shot shows the
    // plain lobby.
    if (auto* tc = dynamic_cast<TreasureChallengeScene*>(&scene); tc && tc->TreasureLayer()) {
        tc->TreasureLayer()->ShowPreviewReward();
    }
}

// The opened chest's popup tapped once it has fanned its rewards out, so that the picture catches them flying to
// the HUD's counters.
void ClaimChest(MainScene& scene) {
    // The callback fires several seconds later, so it keeps a handle it can test instead of a
    // reference to the scene.
    Handle<Object> root(&scene.GetObject());
    scene.GetWorld().Timers().After(&scene, kChestClaimAt, [root] {
        // Searched for when the timer fires, because the popup is not yet open when the timer is
        // set. If none is found, nothing is tapped.
        std::vector<TCRewardAlert*> found;
        if (root) {
            root->GetWorld().FindComponents(found);
        }
        if (!found.empty()) {
            found.front()->OnAlertClicked();
        }
    });
}

void DrawChallenges(GalleryContext& context) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    // Rows are filled by position, so the field order matters: a row that sets `chain` must also
    // spell out `frames` and `welcome`. A row with three values gets 150 frames and both flags
    // off.
    struct Shot {
        const char* name;
        SceneType type;
        Prepare prepare;
        int frames = kSettleFrames;
        bool welcome = false;
        bool chain = false;  // the challenge's own entry step plays
    };
    const Shot shots[] = {
        {"mc-map-new", SceneType::MagicChallenge, Magic(0, 0)},
        {"mc-map-part-way", SceneType::MagicChallenge, Magic(5, 0)},
        {"mc-flower-growing", SceneType::MagicChallenge, Magic(2, 1), 60, false, true},
        {"mc-box-opening", SceneType::MagicChallenge, Magic(3, 1), 300, false, true},
        {"mc-last-box", SceneType::MagicChallenge, Magic(8, 0), 220, false, true},
        {"mc-help", SceneType::MagicChallenge,
         Magic(0, 0, Show([](World& w) { return MCHelpAlert::Create(w); }, false))},
        {"mc-start", SceneType::MagicChallenge,
         Magic(0, 0, Show([](World& w) { return MCStartAlert::Create(w); }, true))},
        {"mc-end", SceneType::MagicChallenge, Magic(7, 0, Show([](World& w) { return MCEndAlert::Create(w); }, true))},
        {"mc-life-shop", SceneType::MagicChallenge, MagicOutOfHats, 180, false, true},
        {"mc-level-start", SceneType::MagicChallenge,
         Magic(4, 0, [](MainScene& scene) { scene.ShowGameStartAlert(); })},
        {"mc-level-fail", SceneType::MagicChallenge, MagicLost(1, ShowMagicFail)},
        {"mc-level-fail-last-hat", SceneType::MagicChallenge, MagicLost(2, ShowMagicFail)},
        {"tc-vault", SceneType::TreasureChallenge, Treasure(2, 2)},
        {"tc-welcome", SceneType::TreasureChallenge, Treasure(0, 0), kSettleFrames, true, true},
        {"tc-key-flight", SceneType::TreasureChallenge, Treasure(2, 1), 60, false, true},
        {"tc-preview", SceneType::TreasureChallenge, Treasure(1, 1, PreviewChest)},
        {"tc-chest-opening", SceneType::TreasureChallenge, Treasure(3, 3), 330, false, true},
        {"tc-chest-claimed", SceneType::TreasureChallenge, Treasure(3, 3, ClaimChest), 348, false, true},
        {"tc-help", SceneType::TreasureChallenge,
         Treasure(0, 0, Show([](World& w) { return TCHelpAlert::Create(w); }, false))},
        {"tc-start", SceneType::TreasureChallenge,
         Treasure(0, 0, Show([](World& w) { return TCStartAlert::Create(w); }, true))},
        {"tc-end", SceneType::TreasureChallenge,
         Treasure(0, 0, Show([](World& w) { return TCEndAlert::Create(w); }, true))},
        {"tc-success", SceneType::TreasureChallenge,
         Treasure(1, 1,
                  Show(
                      [](World&) {
                          // A player this far has the merge garden open: the round pays its energy.
                          if (auto user = DataManager::CurrentUser(); user && user->MergeData()) {
                              // Done before the popup is created below, so that it is built with
                              // the garden already open.
                              user->MergeData()->SetIsUnlocked(true);
                          }
                          return TCGameSuccessAlert::Create(
                              LevelLauncher::MakeGameData(LevelLauncher::TreasureChallengeLevel()), {});
                      },
                      true))},
    };
    for (const Shot& shot : shots) {
        // Captures the shot and the screen by reference, so it must not be called after this
        // iteration of the loop.
        auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
            auto scene = std::make_unique<ChallengeGalleryScene>(textures);
            scene->SetWelcome(shot.welcome);
            scene->SetChain(shot.chain);
            if (!scene->Build(screen, context.language, shot.type, shot.prepare, error)) {
                // The half-built scene is destroyed on return, which empties its world; the reason
                // stays in `error`.
                return nullptr;
            }
            return scene;
        };
        // One failed shot ends the whole entry, so the shots after it in the table are not taken.
        if (!ShootScene(context, screen, "gallery challenges", shot.name, shot.frames, build)) {
            return;
        }
    }
}

const GalleryRegistrar kChallenges("challenges", DrawChallenges);

}  // namespace
}  // namespace lb::dev
