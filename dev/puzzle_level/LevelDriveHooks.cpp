// The game's drive hooks: controls and the tree as the engine's hooks give them, `level N [BOOSTER...] [EVENT...]`
// starts a level as the lobby's play button does (with the pre-level boosters named, and the live events named
// running for the player), and `autoplay` lets the bot play the open board by touches.

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Host.h"
#include "data/DataManager.h"
#include "data/user/ABTestData.h"
#include "data/user/UserData.h"
#include "drive/DriveHooks.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/collect/CollectEventData.h"
#include "events/quest/TreasureQuestData.h"
#include "framework/localization/LanguageManager.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/time/VTDate.h"
#include "platform/HostEvents.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/board/MatchMatrixHint.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "rooms/minigame/BrokenRoomMatchSet.h"
#include "tool/Languages.h"

namespace lb::dev {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kStartSeconds = 10.0;
constexpr double kStuckSeconds = 120.0;

// The board the player can play now: a level's, or the broken room's log board.
struct OpenBoard {
    TilePageLayer* board = nullptr;
    const GameData* data = nullptr;
    bool touchable = false;
    bool ended = false;
};

std::optional<BoosterType> PreBoosterNamed(const std::string& name) {
    constexpr std::pair<const char*, BoosterType> kNames[] = {{"RowCol", BoosterType::RowCol},
                                                              {"Bomb", BoosterType::Bomb},
                                                              {"Rainbow", BoosterType::Rainbow},
                                                              {"Add3Moves", BoosterType::Add3Moves}};
    for (const auto& [known, type] : kNames) {
        if (name == known) {
            return type;
        }
    }
    return std::nullopt;
}

// The collect event of that theme runs from now to the end of its last day, as the lobby starts it for a player
// past its unlock level; the super rainbow runs with its streak full, so that rainbows take a second colour.
bool StartEventNamed(const std::string& name) {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user) {
        return false;
    }
    if (name == "Bowknot" || name == "Airplane") {
        events::CollectEventData* collect = user->CollectEventData();
        const auto theme = name == "Bowknot" ? events::CollectEventType::Bowknot : events::CollectEventType::Airplane;
        if (!collect) {
            return false;
        }
        if (!collect->IsActive() || collect->EventType() != theme) {
            collect->ActiveNewCollectEvent(theme, VTDate::Timestamp(),
                                           static_cast<double>(collect->GetEventEndTime(theme)));
        }
        return collect->IsActive() && collect->EventType() == theme;
    }
    if (name == "TreasureQuest") {
        // The quest's switch is off as shipped; a drive turns it on for this run, with the player in its test group
        // and past its unlock level, and starts a round when none runs.
        events::TreasureQuestData* quest = user->TreasureQuestData();
        if (!quest) {
            return false;
        }
        if (user->ABTestData()) {
            user->ABTestData()->ResetTag1(ABTestTag::TreasureQuestB_Have);
        }
        if (user->CurrentLevelID() < events::TreasureQuestCfg::kUnlockLevelID) {
            user->SetUnlockedLevelID(events::TreasureQuestCfg::kUnlockLevelID);
        }
        quest->SetSwitchForTests(true);
        quest->CheckActive();
        if (!quest->IsOpenAndChallenging()) {
            quest->StartChallenge(user->CurrentLevelID());
        }
        return quest->IsOpenAndChallenging();
    }
    if (name == "SuperRainbow") {
        events::SuperRainbowData* rainbow = user->SuperRainbowData();
        if (!rainbow) {
            return false;
        }
        if (!rainbow->IsActive()) {
            rainbow->ActiveNewSuperRainbow();
        }
        while (rainbow->IsActive() && !rainbow->IsSuperRainbowActivated()) {
            rainbow->VideoAdCompleted();
        }
        return rainbow->IsSuperRainbowActivated();
    }
    return false;
}

bool IsEventName(const std::string& name) {
    return name == "Bowknot" || name == "Airplane" || name == "SuperRainbow" || name == "TreasureQuest" ||
           name == "Reach";
}

OpenBoard FindOpenBoard() {
    if (GameScene* scene = GameScene::Current()) {
        return {scene->GetTilePageLayer(), scene->GameData().get(), scene->IsTouchEnabled(),
                scene->RecordedResults() > 0 || scene->OpenAlert() != nullptr};
    }
    World* world = World::InstanceOrNull();
    for (std::size_t i = 0; world && i < world->RootCount(); ++i) {
        auto* set = world->Root(i).Get<BrokenRoomMatchSet>();
        if (set && !world->Root(i).IsDestroyRequested()) {
            return {set->TilePageLayer(), set->GetGameData().get(), set->UpdateInput(), set->Ending()};
        }
    }
    return {};
}

class LevelDriveHooks final : public DriveHooks {
  public:
    LevelDriveHooks(Host& host, unsigned seed) : _host(&host), _engine(MakeEngineDriveHooks()), _seed(seed) {}

    std::optional<glm::vec2> FindControl(const std::string& name) override { return _engine->FindControl(name); }
    // The controls, and for an open board a line that changes with its pieces and moves: a board has no controls of
    // its own, so without it a game played by swipes alone would look like a screen that answers nothing.
    std::string Tree() override {
        std::string tree = _engine->Tree();
        const OpenBoard open = FindOpenBoard();
        if (open.board && open.board->TilePage()) {
            std::size_t pieces = 0;
            for (const auto& [key, element] : open.board->TilePage()->ElementDatas()) {
                const int kind = element ? element->ElementID() * 16 + static_cast<int>(element->ElementColor()) : -1;
                pieces = pieces * 1000003u + static_cast<std::size_t>(key) * 131u + static_cast<std::size_t>(kind + 1);
            }
            tree +=
                "board moves=" + std::to_string(open.data ? open.data->Moves : 0) + " pieces=" + std::to_string(pieces);
            // A move that matches, as a player looking at the board would find one: "hint X Y X Y" on screen.
            if (auto swipe = HintedSwipe(open)) {
                tree += " hint " + std::to_string(static_cast<int>(swipe->first.x)) + " " +
                        std::to_string(static_cast<int>(swipe->first.y)) + " " +
                        std::to_string(static_cast<int>(swipe->second.x)) + " " +
                        std::to_string(static_cast<int>(swipe->second.y));
            }
            // A move that makes a plane, when there is one: "plane X Y X Y".
            if (auto swipe = HintedSwipe(open, EffectType::Single)) {
                tree += " plane " + std::to_string(static_cast<int>(swipe->first.x)) + " " +
                        std::to_string(static_cast<int>(swipe->first.y)) + " " +
                        std::to_string(static_cast<int>(swipe->second.x)) + " " +
                        std::to_string(static_cast<int>(swipe->second.y));
            }
            tree += "\n";
        }
        return tree;
    }

    bool StartLevel(int level, const std::string& boosters, std::string* error) override {
        if (!World::InstanceOrNull()) {
            *error = "the game has no world";
            return false;
        }
        // The live events named run before the attempt is prepared, which reads them.
        std::vector<std::string> names;
        std::istringstream words(boosters);
        for (std::string name; words >> name;) {
            if (!IsEventName(name)) {
                names.push_back(name);
            } else if (name == "Reach") {
                // The player has come this far: a win moves on to the next level, as it does in play.
                auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
                if (!user) {
                    *error = "no player to move on";
                    return false;
                }
                user->SetUnlockedLevelID(level);
                DataManager::SaveUserData();
            } else if (!StartEventNamed(name)) {
                *error = "the event '" + name + "' could not be started";
                return false;
            }
        }
        auto gameData = LevelLauncher::MakeGameData(level);
        if (!gameData) {
            *error = "level " + std::to_string(level) + " cannot be played";
            return false;
        }
        // The chosen pre-level boosters, free as a video's would be: the player's stock is left alone.
        for (const std::string& name : names) {
            const auto type = PreBoosterNamed(name);
            if (!type) {
                *error = "no pre-level booster or event '" + name +
                         "' (RowCol, Bomb, Rainbow, Add3Moves; Bowknot, Airplane, SuperRainbow, Reach)";
                return false;
            }
            PreBoosterChoice choice;
            choice.BoosterType = static_cast<int>(*type);
            choice.IsVideo = true;
            gameData->PreBoosters().push_back(choice);
        }
        // A switch under way (start-up's loading screen) runs out first.
        for (double t = 0.0; LoadingScene::Instance().IsTransitioning() && t < kStartSeconds; t += kFrame) {
            _host->Step(kFrame);
        }
        if (!LevelLauncher::ReplaceGameScene(gameData)) {
            *error = "the level scene could not be opened";
            return false;
        }
        const bool watchBoosters = !gameData->PreBoosters().empty();
        for (double t = 0.0; t < kStartSeconds; t += kFrame) {
            _host->Step(kFrame);
            GameScene* scene = GameScene::Current();
            // A tutorial level starts with its tutorial, before play; with boosters the script sees them land.
            if (scene && !LoadingScene::Instance().IsTransitioning() &&
                (scene->IsTouchEnabled() || scene->IsGuiding() || watchBoosters)) {
                return true;
            }
        }
        *error = "the level did not start within 10 s";
        return false;
    }

    bool ChooseLanguage(const std::string& code, std::string* error) override {
        const auto language = OfferedLanguageOfCode(code);
        if (!language || !LanguageManager::ChangeGameLanguage(*language)) {
            *error = "the game offers no language of the code '" + code + "' (En, Fr, Zht ...)";
            return false;
        }
        return true;
    }

    bool Autoplay(std::string* error) override {
        if (!FindOpenBoard().board) {
            *error = "no board is open";
            return false;
        }
        unsigned pick = _seed;
        for (double idle = 0.0; idle < kStuckSeconds;) {
            const OpenBoard open = FindOpenBoard();
            if (!open.board || !open.data || open.ended || open.data->Status == GameStatus::Fail ||
                open.data->Status >= GameStatus::Completed) {
                return true;
            }
            // A tutorial is left by its skip button, as a player in a hurry would.
            GameScene* scene = GameScene::Current();
            LevelGuideLayer* guide = scene && scene->IsGuiding() ? scene->GetGuideLayer() : nullptr;
            if (guide && guide->GetSkipButton() && guide->IsSkipButtonShown() &&
                guide->GetSkipButton()->GetObject().ActiveInHierarchy()) {
                const glm::vec2 at = ToScreen(guide->GetSkipButton()->GetObject().WorldPosition());
                Touch(at, at);
                idle += 4 * kFrame;
                continue;
            }
            TilePageLayer* board = open.board;
            if (!open.touchable || board->IsRepairingElements() || open.data->Status != GameStatus::Playing) {
                _host->Step(kFrame);
                idle += kFrame;
                continue;
            }
            auto& page = *board->TilePage();
            page.CheckMovable();
            const int hints = page.GetMatchHintsCount();
            if (hints == 0) {
                _host->Step(kFrame);
                idle += kFrame;
                continue;
            }
            std::vector<MatchHintPtr> all;
            for (int i = 0; i < hints; ++i) {
                if (auto hint = page.GetMatchHint()) {
                    all.push_back(hint);
                }
            }
            if (all.empty()) {
                _host->Step(kFrame);
                idle += kFrame;
                continue;
            }
            pick = pick * 1103515245u + 12345u;
            const auto [start, end] = SwipeOf(*board, *all[(pick >> 8) % all.size()]);
            Touch(start, end);
            idle = 0.0;
        }
        *error = "the level did not end within 120 s of play without progress";
        return false;
    }

  private:
    static glm::vec2 ToScreen(glm::vec2 world) { return World::Instance().Screen().WorldToScreen(world); }

    // The first matching move of a board that takes touches now (the first that makes that special, when one is
    // named), from and to on screen.
    static std::optional<std::pair<glm::vec2, glm::vec2>> HintedSwipe(const OpenBoard& open,
                                                                      EffectType makes = EffectType::None) {
        TilePageLayer* board = open.board;
        if (!board || !open.touchable || open.ended || board->IsRepairingElements() || !open.data ||
            open.data->Status != GameStatus::Playing) {
            return std::nullopt;
        }
        auto& page = *board->TilePage();
        page.CheckMovable();
        const int count = page.GetMatchHintsCount();
        for (int i = 0; i < count; ++i) {
            const MatchHintPtr hint = page.GetMatchHint();
            if (hint && hint->MatchElement && (makes == EffectType::None || hint->NewEffectType == makes)) {
                return SwipeOf(*board, *hint);
            }
        }
        return std::nullopt;
    }

    // Where a hinted move starts and ends on screen; a special that fires by a tap starts and ends on itself.
    static std::pair<glm::vec2, glm::vec2> SwipeOf(const TilePageLayer& board, const MatchHint& hint) {
        const ElementData& from = *hint.MatchElement;
        const glm::vec2 start = ToScreen(board.GetTilePositionToWorldSpace(from.Row(), from.Col()));
        glm::vec2 end = start;
        if (hint.HintType != HintType::TapEffect && hint.ExchangeElement) {
            end = ToScreen(board.GetTilePositionToWorldSpace(hint.ExchangeElement->Row(), hint.ExchangeElement->Col()));
        }
        return {start, end};
    }

    void Touch(glm::vec2 from, glm::vec2 to) {
        const HostEvent down{HostEventKind::PointerDown, 0, from, {}};
        _host->Step(kFrame, std::vector<HostEvent>{down});
        const HostEvent move{HostEventKind::PointerMove, 0, to, {}};
        _host->Step(kFrame, std::vector<HostEvent>{move});
        const HostEvent up{HostEventKind::PointerUp, 0, to, {}};
        _host->Step(kFrame, std::vector<HostEvent>{up});
        _host->Step(kFrame);
    }

    Host* _host;
    std::unique_ptr<DriveHooks> _engine;
    unsigned _seed;
};

std::unique_ptr<DriveHooks> MakeLevelDriveHooks(Host& host, unsigned seed) {
    return std::make_unique<LevelDriveHooks>(host, seed);
}

const DriveHooksRegistrar kLevelDriveHooks(&MakeLevelDriveHooks);

}  // namespace
}  // namespace lb::dev
