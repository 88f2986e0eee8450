/*
 * Prepares an attempt at a level, hands it to the level scene and supplies that scene with a seed,
 * a background, board views and the banner for a board without moves. The level comes from the
 * player's record, the config or a challenge; the MakeGameData forms wrap it in a GameData and
 * pass it through WithEvents, which fixes the event state at that moment. ReplaceGameScene then
 * carries the record over inside the scene parameter. A missing level comes out as null, which the
 * later steps accept and turn into null or false.
 */
#include "puzzle/level/scene/LevelLauncher.h"

#include <map>
#include <string>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "engine/tween/Tweens.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "events/collect/CollectEventData.h"
#include "framework/random/VTRandom.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/sound/SoundManager.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/view/BoardView.h"

namespace lb {
namespace {

// Points into the config singleton, or is null while there is none; GameData's constructor is
// handed either.
const GameCfg* Tuning() {
    return DataConfig::Instance() ? &DataConfig::Instance()->GetGameCfg() : nullptr;
}

// The collect event's theme and the double period, and whether the super rainbow is on, as they stand when the
// attempt is prepared.
std::shared_ptr<GameData> WithEvents(std::shared_ptr<GameData> gameData) {
    // Without a player the record passes through unchanged, so a level made from the config alone
    // still starts, with no event applied.
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!gameData || !user) {
        return gameData;
    }
    // Each event can be missing on its own; the record then keeps what it was built with for that
    // part.
    if (events::CollectEventData* collect = user->CollectEventData()) {
        gameData->CheckCollection(collect->IsActive(), collect->IsCollectAll(), static_cast<int>(collect->EventType()),
                                  user->IsDoubleReward());
    }
    if (events::SuperRainbowData* rainbow = user->SuperRainbowData()) {
        gameData->CheckSuperRainbow(rainbow->IsActive(), rainbow->IsSuperRainbowActivated());
    }
    return gameData;
}

}  // namespace

// With a player, the level comes only from their record: the config is tried when there is no
// player, not when the record lacks the level.
std::shared_ptr<GameData> LevelLauncher::MakeGameData(int levelId) {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    std::shared_ptr<Level> level;
    if (user) {
        level = user->GetLevel(levelId);
    } else if (DataConfig::Instance()) {
        if (auto cfg = DataConfig::Instance()->GetLevelCfg(levelId)) {
            level = std::make_shared<Level>(LevelType::Main, cfg);
        }
    }
    if (!level) {
        return nullptr;
    }
    // The flag counts only for the player's current level: replaying level 12 while level 30 is
    // current gives false.
    const bool firstTry = user && user->IsFirstTry() && levelId == user->CurrentLevelID();
    return WithEvents(std::make_shared<GameData>(level, firstTry, Tuning()));
}

// The kind of level is taken from the config itself, and the attempt doesn't count as a first try,
// whatever the player's record says.
std::shared_ptr<GameData> LevelLauncher::MakeGameData(std::shared_ptr<LevelCfg> cfg) {
    if (!cfg) {
        return nullptr;
    }
    return WithEvents(std::make_shared<GameData>(std::make_shared<Level>(cfg->LevelType, cfg), false, Tuning()));
}

std::shared_ptr<Level> LevelLauncher::MagicChallengeLevel() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    events::MagicChallengeData* magic = user ? user->MagicChallengeData() : nullptr;
    // A challenge ID below 1 counts as no running challenge.
    if (!magic || magic->ChallengeID() < 1 || !DataConfig::Instance()) {
        return nullptr;
    }
    auto cfg = DataConfig::Instance()->GetChallengeLevelCfg(magic->ChallengeID(), magic->CurrentLevelNumber());
    return cfg ? std::make_shared<Level>(cfg, magic->ChallengeID()) : nullptr;
}

std::shared_ptr<Level> LevelLauncher::TreasureChallengeLevel() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    events::TreasureChallengeData* treasure = user ? user->GetTreasureChallengeData() : nullptr;
    std::optional<events::TCLevel> drawn = treasure ? treasure->GetLevel() : std::nullopt;
    if (!drawn || !DataConfig::Instance()) {
        return nullptr;
    }
    auto cfg = DataConfig::Instance()->GetLevelCfg(drawn->LevelID);
    // A drawn level without a config gets a bare one made from its ID, so null means that nothing
    // was drawn or that there is no config singleton.
    if (!cfg) {
        cfg = std::make_shared<LevelCfg>(drawn->LevelID, LevelType::Main);
    }
    return std::make_shared<Level>(cfg, drawn->LevelRound, drawn->ExtraMoves);
}

// Accepts the result of either challenge method directly, since a null level simply comes out as
// null. It is not counted as a first try.
std::shared_ptr<GameData> LevelLauncher::MakeGameData(std::shared_ptr<Level> level) {
    if (!level) {
        return nullptr;
    }
    return WithEvents(std::make_shared<GameData>(std::move(level), false, Tuning()));
}

// True means that the load was requested, not that the new scene is already up.
bool LevelLauncher::ReplaceGameScene(std::shared_ptr<GameData> gameData) {
    if (!gameData || LoadingScene::Instance().IsTransitioning()) {
        return false;
    }
    const int type = static_cast<int>(gameData->LevelType());
    const int difficulty = gameData->Level ? static_cast<int>(gameData->Level->LevelDifficulty) : 0;
    auto param = std::make_shared<SceneParamPuzzle>(gameData->LevelID(), type, difficulty, nullptr, gameData);
    GameSceneManager::LoadScene(std::move(param));
    return true;
}

// The draw starts at 1, so 0 is not handed out. Without a random source each board gets the same
// seed, 1.
unsigned long long LevelLauncher::NextBoardSeed() {
    if (!VTRandomSource::Instance()) {
        return 1;
    }
    return static_cast<unsigned long long>(VTRandom::RandomInt64Between(1, INT64_MAX));
}

std::string LevelLauncher::BackgroundAddress(const GameData& gameData) {
    // A level played for a running treasure round (never a magic challenge's) is played in the evening room.
    return gameData.TAEventLevel && gameData.TAEventLevel->TreasureQuest ? kTreasureRoundBackground : kBackground;
}

// Can be called again for the same board: an existing view is reused without a second Init, and
// only its sound player is set anew.
BoardView* LevelLauncher::AttachBoardView(TilePageLayer& board) {
    BoardView* view = board.GetObject().Get<BoardView>();
    if (!view) {
        view = &board.GetObject().Add<BoardView>();
        view->Init();
    }
    // The board names its sounds; the sound manager plays them.
    view->SetSoundPlayer([](const std::string& name) {
        // Built when the first sound is played, then shared by all boards. It covers effect values
        // from 1 to kSoundEffectCount; if two share a name, the lower value is kept. A name not in
        // the map plays nothing.
        static const std::map<std::string, SoundEffect> effects = [] {
            std::map<std::string, SoundEffect> byName;
            for (int value = 1; value <= kSoundEffectCount; ++value) {
                byName.emplace(SoundManager::EffectName(static_cast<SoundEffect>(value)),
                               static_cast<SoundEffect>(value));
            }
            return byName;
        }();
        if (auto found = effects.find(name); found != effects.end()) {
            SoundManager::PlayEffect(found->second);
        }
    });
    return view;
}

// Without an alert container the parent is null, and the other overload then shows nothing.
void LevelLauncher::ShowNoMoreMatches(GameScene& scene) {
    VTNode* alerts = scene.GameAlertContainer();
    ShowNoMoreMatches(alerts ? &alerts->GetObject() : nullptr, scene.TilePageLayerScale());
}

// The banner grows to `scale`, stands and shrinks away: 0.25 + 0.9 + 0.25 = 1.4 s in all, after
// which it destroys itself.
void LevelLauncher::ShowNoMoreMatches(Object* parent, float scale) {
    Object* banner = parent ? level_ui::Build(kNoMoreMatches, parent) : nullptr;
    if (!banner) {
        return;
    }
    level_ui::SetText(*banner, "Ribbon/Label", level_ui::Text("GameScene.noMoreMatches"));
    // Shrunk to nothing first, so that the pop starts from zero and not from the prefab's own
    // size.
    banner->SetLocalScale2D(glm::vec2(0.0f));
    Sequence(banner)
        .Append(ScaleTo(*banner, scale, kBannerPopSeconds).Ease(Ease::OutBack))
        .AppendInterval(kBannerStandSeconds)
        .Append(ScaleTo(*banner, 0.0f, kBannerPopSeconds).Ease(Ease::InBack))
        .Then([banner = Handle<Object>(banner)] {
            // Held through a handle because the banner may be destroyed before the sequence ends;
            // then there is nothing left to do.
            if (Object* b = banner.Get()) {
                b->Destroy();
            }
        });
}

}  // namespace lb
