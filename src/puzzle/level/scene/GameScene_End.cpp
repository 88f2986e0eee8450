// The end of a level: the win with its banner, bonus moves and success popup, the continue offer, the
// loss with its fail popup, and the way out of the scene. Each attempt records one result at most.

#include <algorithm>
#include <functional>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/config/DataConfig.h"
#include "data/config/GameCfg.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/tween/Tweens.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/collect/CollectEventCfg.h"
#include "events/quest/TreasureQuestData.h"
#include "framework/core/VTScheduler.h"
#include "framework/pools/PrefabFile.h"
#include "framework/sound/SoundManager.h"
#include "framework/system/VTInAppReview.h"
#include "puzzle/level/alerts/BonusLevelFailAlert.h"
#include "puzzle/level/alerts/GameFailAlert.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"
#include "puzzle/level/alerts/LevelCompletedAlert.h"
#include "puzzle/level/alerts/LevelFailAlertOneShot.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"
#include "puzzle/level/alerts/PlayOnAlert.h"
#include "puzzle/level/alerts/TCGameSuccessAlert.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/level/hud/GameRightUI.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelBoard.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/level/scene/LevelResultInterlude.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "services/ads/AdData.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

constexpr const char* kMagicChallengeAtlas = "MagicChallenge/MCLayer.png";
constexpr const char* kTreasureChallengeAtlas = "TreasureChallenge/TCLayer.png";

std::shared_ptr<UserData> User() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

void SaveUser() {
    if (DataManager::Instance()) {
        DataManager::SaveUserData();
    }
}

EffectType EffectOf(PlayOnType type) {
    switch (type) {
        case PlayOnType::Bomb:
            return EffectType::Bomb;
        case PlayOnType::Single:
            return EffectType::Single;
        case PlayOnType::Rainbow:
            return EffectType::Rainbow;
        case PlayOnType::Row:
            return EffectType::Row;
        case PlayOnType::Col:
            return EffectType::Col;
        default:
            return EffectType::None;
    }
}

int BonusCoinsOf(const ElementData& special) {
    if (!DataConfig::Instance()) {
        return 0;
    }
    const GameCfg& cfg = DataConfig::Instance()->GetGameCfg();
    if (special.IsEffectSingle()) {
        return cfg.EffectCoinsSingle;
    }
    if (special.IsEffectRow() || special.IsEffectCol()) {
        return cfg.EffectCoinsRowCol;
    }
    if (special.IsEffectBomb()) {
        return cfg.EffectCoinsBomb;
    }
    if (special.IsEffectRainbow()) {
        return cfg.EffectCoinsRainbow;
    }
    return 0;
}

// The fail popups report the same choices: closing, and a retry with a fresh attempt (none for one-shot levels).
template <class Alert>
VTAlertBase* WireFailAlert(Alert* alert, const Tracked* owner, std::function<void()> leave,
                           std::function<void(std::shared_ptr<GameData>)> replay) {
    if (!alert) {
        return nullptr;
    }
    alert->OnGameFailAlertDidDismiss.Add(owner, std::move(leave));
    if constexpr (requires(Alert * a) { a->OnGameFailAlertDidRetry; }) {
        alert->OnGameFailAlertDidRetry.Add(owner, std::move(replay));
    }
    return alert;
}

}  // namespace

// The win.

void GameScene::LevelCompleted() {
    if (_gameData->Status == GameStatus::LevelCompleted || _recordedResults > 0 || _leaving) {
        return;
    }
    _gameData->Status = GameStatus::LevelCompleted;
    _gameData->LevelEndStatus = LevelEndStatus::Success;
    ++_recordedResults;
    TellCollectEvent(true);
    if (auto user = User()) {
        _levelRewards = user->LevelCompleted(_gameData.get());
    }
    ShowLevelCompletedAlert();
}

void GameScene::ShowLevelCompletedAlert() {
    LevelCompletedAlert* banner = LevelCompletedAlert::Create(*_gameData);
    if (!banner) {
        StartBonusEffect();
        return;
    }
    banner->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { StartBonusEffect(); });
    banner->ShowInNode(_gameAlertContainer.Get());
}

void GameScene::StartBonusEffect() {
    if (_gameData->Status != GameStatus::LevelCompleted) {
        return;
    }
    const LevelType type = _gameData->LevelType();
    if (IsMainOrOneshot(_gameData.get())) {
        if (_gameData->Goal->IsBonusLevel()) {
            BonusEffectDone();
            return;
        }
        if (auto* left = _gameLeftUI.Get()) {
            left->ShowBonusCoinsInfo(_gameData->CoinReward().Count());
        }
    } else if (type == LevelType::MagicChallenge) {
        BonusEffectDone();
        return;
    }
    _gameData->Status = GameStatus::BonusEffect;
    ShowSkipButton(true);
    // The boosters are done with: the skip button takes their column, clear of any board.
    if (auto* right = _gameRightUI.Get()) {
        right->HiddenUI(true);
    }
    BonusEffect();
}

void GameScene::BonusEffect() {
    if (_gameData->Status != GameStatus::BonusEffect) {
        return;
    }
    auto* board = _tilePageLayer.Get();
    if (!BonusRemainMoves() && (!board || !FireSpecials())) {
        BonusEffectDone();
    }
}

bool GameScene::BonusRemainMoves() {
    auto* board = _tilePageLayer.Get();
    if (_gameData->Moves < 1 || !board) {
        return false;
    }
    std::vector<ElementDataPtr> candidates = LevelBoard::GetNormalElements(*board);
    // In a bowknot event the red pieces, which carry the bowknots, are turned first.
    std::vector<ElementDataPtr> reds;
    if (_gameData->CollectionType == static_cast<int>(events::CollectEventType::Bowknot)) {
        auto red = std::stable_partition(candidates.begin(), candidates.end(), [](const ElementDataPtr& e) {
            return e->ElementColor() != ElementColor::Red;
        });
        reds.assign(red, candidates.end());
        candidates.erase(red, candidates.end());
    }
    float delay = 0.0f;
    int scheduled = 0;
    for (int move = 0; move < _gameData->Moves && (!reds.empty() || !candidates.empty()); ++move) {
        std::vector<ElementDataPtr>& from = reds.empty() ? candidates : reds;
        const int pick = _tilePage->Random().IntBetween(0, static_cast<int>(from.size()) - 1);
        const int row = from[static_cast<std::size_t>(pick)]->Row();
        const int col = from[static_cast<std::size_t>(pick)]->Col();
        from.erase(from.begin() + pick);
        // Row and column, not the piece: it may have moved or gone by the time the step runs.
        GetWorld().Timers().After(this, delay, [this, row, col] {
            if (_gameData->Status != GameStatus::BonusEffect) {
                return;
            }
            _gameData->ConsumeMoves(1);
            if (auto* left = _gameLeftUI.Get()) {
                left->UpdateMovesLabel();
            }
            ++_waitingBonusEffectCount;
            SoundManager::PlayEffect(SoundEffect::BonusMoves);
            if (auto* b = _tilePageLayer.Get()) {
                GameLeftUI* left = _gameLeftUI.Get();
                const glm::vec2 from = left ? left->GetMoveLabelPosition() : b->GetTilePositionToWorldSpace(row, col);
                LevelBoard::CreateBonusEffect(*b, row, col, from, _gameData->CollectionType);
            }
            GetWorld().Timers().After(this, kBonusEffectSeconds, [this] { --_waitingBonusEffectCount; });
        });
        delay += kBonusMoveInterval;
        ++scheduled;
    }
    if (scheduled == 0) {
        return false;
    }
    // A second after the step that follows the last move: three moves left fire at 1.45 s.
    GetWorld().Timers().After(this, delay + kBonusFireDelay, [this] {
        if (_gameData->Status == GameStatus::BonusEffect && !FireSpecials()) {
            BonusEffect();
        }
    });
    return true;
}

bool GameScene::FireSpecials() {
    auto* board = _tilePageLayer.Get();
    if (!board) {
        return false;
    }
    // Each special pays as it goes off (`OnDidExplodeBonusEffect`); rainbows wait for a later round.
    return LevelBoard::ClearEffectElementNodes(*board);
}

void GameScene::PayBonusCoins(int coins) {
    if (coins <= 0 || !IsMainOrOneshot(_gameData.get())) {
        return;
    }
    _gameData->AddBonusCoins(coins);
    auto user = User();
    if (!user) {
        return;
    }
    // The level's coin grant is still flying: its one handle carries the bonus to the counter too.
    auto handle = std::find_if(_levelRewards.begin(), _levelRewards.end(),
                               [](const RewardPtr& r) { return r && r->Type() == RewardType::Coins; });
    if (handle != _levelRewards.end()) {
        (*handle)->AddCount(coins);
        user->CoinData()->Add(coins, false);
    } else {
        user->CoinData()->Add(coins, true);
    }
    SaveUser();
}

void GameScene::SkipBonusMovesAction() {
    if (_gameData->Status != GameStatus::BonusEffect) {
        return;
    }
    VTAnimationUtil::PauseAnimtion();
    if (IsMainOrOneshot(_gameData.get())) {
        int coins = _gameData->Moves + _waitingBonusEffectCount;
        if (auto* board = _tilePageLayer.Get()) {
            for (const ElementDataPtr& special : LevelBoard::GetEffectElements(*board)) {
                coins += BonusCoinsOf(*special);
            }
        }
        PayBonusCoins(coins);
    }
    EndBonusCoinFlights();
    CountSkippedMovesForCollection();
    EndCollectionCounters();
    BonusEffectDone();
}

void GameScene::BonusEffectDone() {
    if (_gameData->Status == GameStatus::Success) {
        return;
    }
    HiddenGameLeftUI();
    HiddenGameRightUI();
    if (auto* board = _tilePageLayer.Get()) {
        board->GetObject().SetActive(false);
    }
    _gameData->Status = GameStatus::Success;
    GetWorld().Timers().After(
        this, kSuccessDelay, [this] { GameSuccess(); }, Clock::Real);
}

void GameScene::ShowSidePanels(bool shown) {
    for (LevelPanel* panel :
         {static_cast<LevelPanel*>(_gameLeftUI.Get()), static_cast<LevelPanel*>(_gameRightUI.Get())}) {
        if (panel && shown) {
            panel->ShowUI(true);
        } else if (panel) {
            panel->HiddenUI(true);
        }
    }
}

void GameScene::HiddenGameLeftUI() {
    if (auto* left = _gameLeftUI.Get()) {
        left->HiddenUI(true);
    }
}

void GameScene::HiddenGameRightUI() {
    ShowSkipButton(false);
    if (auto* right = _gameRightUI.Get()) {
        right->HiddenUI(true);
    }
}

void GameScene::GameSuccess() {
    AddInterstitialPoints(true);  // after the bonus phase, as the level is over
    TellCollectEvent(false);
    _gameData->LevelEndStatus = LevelEndStatus::Success;
    ReportLevelEnd();
    SaveUser();
    if (IsMainOrOneshot(_gameData.get()) || _gameData->LevelType() == LevelType::TreasureChallenge) {
        ShowGameSuccessAlert();
    } else {
        LeaveAfterWin(MainSource::PuzzleComplete);
    }
}

// A feature may show the win's consequences first; the lobby then learns of a completed level.
void GameScene::LeaveAfterWin(MainSource source) {
    if (!ShowResultInterlude(true, [this] { ReplaceMainScene(MainSource::PuzzleComplete); })) {
        ReplaceMainScene(source);
    }
}

bool GameScene::ShowResultInterlude(bool won, std::function<void()> next) {
    if (_leaving) {
        return false;
    }
    for (const LevelResultInterlude::Entry& entry : LevelResultInterlude::All()) {
        VTAlertBase* alert = entry.make ? entry.make(*_gameData, won) : nullptr;
        if (!alert) {
            continue;
        }
        if (auto* board = _tilePageLayer.Get()) {
            board->SetPausedUpdate(true);
        }
        alert->OnAlertDidDismiss.Add(this, [next](VTAlertBase*) { next(); });
        ShowAlert(alert);
        return true;
    }
    return false;
}

// The attempt's analytics record is completed and sent once, with the player's coins and level after the result.
void GameScene::ReportLevelEnd() {
    if (!_gameData->TAEventLevel) {
        return;
    }
    _gameData->UpdateTAEventLevel();
    auto user = User();
    TAManager::LevelEnd(*_gameData->TAEventLevel, user ? user->CoinData()->Coins() : 0,
                        user ? user->CurrentLevelID() : 0);
}

// Interstitials between levels: every finished level adds points; a result popup shows one at 100.
void GameScene::AddInterstitialPoints(bool isWin) {
    auto user = User();
    if (auto ads = user ? user->AdData() : nullptr) {
        ads->AddInterstitialValue(_gameData.get(), isWin);
    }
}

void GameScene::ShowInterstitialAds(bool isWin) {
    // Before a rating point (the next main level asks for a review) no interstitial is shown; a win gets the
    // store's review sheet ready.
    auto app = DataManager::Instance() ? DataManager::SharedAppInfo() : nullptr;
    if (IsMainOrOneshot(_gameData.get()) && app && app->IsUserRateLevel(_gameData->LevelID() + 1)) {
        if (isWin) {
            VTInAppReview::Prepare();
        }
        return;
    }
    auto user = User();
    if (auto ads = user ? user->AdData() : nullptr) {
        ads->ShowInterstitialAds();
    }
}

void GameScene::ShowGameSuccessAlert() {
    // A feature's step between the win and its result (the piggy bank's saving) goes first, once.
    if (!_winStepsShown) {
        _winStepsShown = true;
        std::vector<VTAlertBase*> steps = LevelWinInterlude::For(GetWorld(), *_gameData);
        if (!steps.empty()) {
            steps.front()->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { ShowGameSuccessAlert(); });
            ShowAlert(steps.front());
            return;
        }
    }
    ShowInterstitialAds(true);  // before the popup is made, so that it waits behind the ad
    // A won treasure-challenge round has a popup of its own, without the double-coins video; the key it shows is
    // drawn from the challenge's own atlas, which the board does not hold.
    if (_gameData->LevelType() == LevelType::TreasureChallenge) {
        _resLoader.LoadSpriteAtlasAsset(kTreasureChallengeAtlas);
    }
    GameSuccessAlert* alert =
        _gameData->LevelType() == LevelType::TreasureChallenge
            ? TCGameSuccessAlert::Create(_gameData, _levelRewards)
            : GameSuccessAlert::Create(_gameData, _levelRewards, GameSuccessAlert::OfferDoubleCoins(_gameData.get()));
    const bool lastLevel = IsMainOrOneshot(_gameData.get()) && _gameData->LevelID() == kLastMainLevel;
    const MainSource source = lastLevel ? MainSource::PassAllLevels : MainSource::PuzzleComplete;
    if (auto* board = _tilePageLayer.Get()) {
        board->SetPausedUpdate(true);
    }
    if (!alert) {
        LeaveAfterWin(source);
        return;
    }
    alert->OnGameSuccessAlertDidDismiss.Add(this, [this, source] { LeaveAfterWin(source); });
    ShowAlert(alert);
    if (const int coins = _gameData->CoinReward().Count(); coins > 0 && IsMainOrOneshot(_gameData.get())) {
        TAManager::CoinsChanged(TAEventCoins(TACoinBonus::MainLevels, coins));
    }
}

// Out of moves.

void GameScene::ShowPlayOnAlert() {
    if (_playOnOpen || _recordedResults > 0 || _leaving) {
        return;
    }
    const PlayOnVideoType video = PlayOnAlert::VideoTypeFor(_gameData.get());
    _gameData->TAEventLevel->PlayOnDisplay(video != PlayOnVideoType::None);
    PlayOnAlert* alert = PlayOnAlert::Create(_gameData, _gameData->PlayOnCount + 1, video);
    if (!alert) {
        OnPlayOnAlertDidGiveUp();
        return;
    }
    _playOnOpen = true;
    alert->SetCollection(_collectionData);
    alert->OnPlayOnAlertDidPlayOn.Add(this, &GameScene::OnPlayOnAlertDidPlayOn);
    alert->OnPlayOnAlertDidWatchAd.Add(this, &GameScene::OnPlayOnAlertDidWatchAd);
    alert->OnPlayOnAlertDidGiveUp.Add(this, &GameScene::OnPlayOnAlertDidGiveUp);
    ShowAlert(alert);
    ShowSidePanels(false);
}

void GameScene::OnPlayOnAlertDidPlayOn(int moves, std::vector<PlayOnType> rewards, int coins) {
    _playOnOpen = false;
    _openAlert = {};
    _gameData->AddUsedCoins(coins);
    _gameData->PlayOn();
    _gameData->TAEventLevel->PlayOn();
    if (auto user = User(); user && _gameData->LevelType() != LevelType::MagicChallenge) {
        if (events::TreasureQuestData* quest = user->TreasureQuestData()) {
            quest->AddPlayonCoins(coins);
        }
    }
    DidPlayOn(moves, rewards);
}

void GameScene::OnPlayOnAlertDidWatchAd(int moves, std::vector<PlayOnType> rewards) {
    _playOnOpen = false;
    _openAlert = {};
    // A video continue leaves the price of the next coin continue where it was.
    _gameData->PlayOnVideo();
    _gameData->TAEventLevel->PlayOnForFree(TALevelPlayOnFree::Video);
    DidPlayOn(moves, rewards);
}

void GameScene::OnPlayOnAlertDidGiveUp() {
    _playOnOpen = false;
    _openAlert = {};
    GetWorld().Timers().After(this, kGiveUpDelay, [this] { GameFail(LevelEndStatus::Fail); });
}

void GameScene::DidPlayOn(int moves, const std::vector<PlayOnType>& rewards) {
    float delay = kPlayOnDelay;
    std::vector<EffectType> effects;
    for (PlayOnType type : rewards) {
        effects.push_back(EffectOf(type));
    }
    if (auto* board = _tilePageLayer.Get(); board && !effects.empty()) {
        LevelBoard::CreatePreBoosterEffect(*board, effects, delay);
    }
    _gameData->AddMoves(moves);
    if (auto* left = _gameLeftUI.Get()) {
        left->UpdateMovesLabel();
    }
    ShowSidePanels(true);
    GetWorld().Timers().After(this, delay, [this] { AddMovesDone(); });
}

void GameScene::AddMovesDone() {
    if (_recordedResults > 0 || _leaving) {
        return;
    }
    _gameData->Status = GameStatus::Playing;
    _enableTouch = true;
    SetPanelsEnabled(true);
    if (auto* board = _tilePageLayer.Get()) {
        board->EnableHint(true);
    }
    CheckMovable();
}

// The loss.

void GameScene::OnQuitLevelAlertDidPlayOn() {
    _openAlert = {};
    ResumeGame();
}

void GameScene::OnQuitLevelAlertDidQuit() {
    _openAlert = {};
    _gameData->Status = GameStatus::Fail;
    GameFail(LevelEndStatus::Exit);
}

void GameScene::GameFail(LevelEndStatus status) {
    if (_recordedResults > 0 || _leaving) {
        return;
    }
    _failRecorded = true;
    ++_recordedResults;
    _gameData->LevelEndStatus = status;
    if (auto user = User()) {
        user->LevelFail(_gameData.get());
        AddInterstitialPoints(false);
    }
    ReportLevelEnd();
    if (!ShowResultInterlude(false, [this] { ShowGameFailAlert(); })) {
        ShowGameFailAlert();
    }
}

bool GameScene::MagicChallengeLivesLeft() const {
    auto user = User();
    events::MagicChallengeData* magic = user ? user->MagicChallengeData() : nullptr;
    return magic && !magic->IsEmptyLives();
}

void GameScene::ShowGameFailAlert() {
    const MainSource source =
        _gameData->LevelEndStatus == LevelEndStatus::Exit ? MainSource::PuzzleQuit : MainSource::PuzzleFailed;
    if (auto* board = _tilePageLayer.Get()) {
        board->SetPausedUpdate(true);
    }
    const LevelType type = _gameData->LevelType();
    if (type == LevelType::MagicChallenge && !MagicChallengeLivesLeft()) {
        // The last challenge life is gone: the challenge's scene opens its life shop.
        ReplaceMainScene(source);
        return;
    }
    std::shared_ptr<lb::GameData> retry;
    if (type == LevelType::MagicChallenge) {
        retry = LevelLauncher::MakeGameData(LevelLauncher::MagicChallengeLevel());
    } else if (type == LevelType::TreasureChallenge) {
        // The round's level stays drawn until it is won: the same level with the same cut moves.
        retry = LevelLauncher::MakeGameData(LevelLauncher::TreasureChallengeLevel());
    } else if (type != LevelType::OneShot && _gameData->Level) {
        retry = _gameData->LevelType() == LevelType::Main ? LevelLauncher::MakeGameData(_gameData->LevelID())
                                                          : LevelLauncher::MakeGameData(_gameData->LevelCfg());
        if (retry && retry->LevelCfg() != _gameData->LevelCfg()) {
            // A test or editor level is not in the configuration: retry the same one.
            retry = LevelLauncher::MakeGameData(_gameData->LevelCfg());
        }
    }
    if (retry) {
        retry->SetStickerID(_gameData->StickerID);
        retry->CollectionType = _gameData->CollectionType;
        retry->CollectionDouble = _gameData->CollectionDouble;
    }
    ShowInterstitialAds(false);
    // A one-shot level is never replayed: its popup only tells the loss.
    VTAlertBase* alert = nullptr;
    auto leave = [this, source] { ReplaceMainScene(source); };
    auto replay = [this](std::shared_ptr<lb::GameData> next) { ReplaceGameScene(std::move(next)); };
    if (!retry && (type == LevelType::MagicChallenge || type == LevelType::TreasureChallenge)) {
        ReplaceMainScene(source);
        return;
    }
    if (!retry) {
        alert = WireFailAlert(LevelFailAlertOneShot::Create(_gameData->LevelID()), this, leave, replay);
    } else if (type == LevelType::MagicChallenge) {
        // The challenge's boxes on its progress bar are drawn from the challenge's own atlas, which the board
        // does not hold.
        _resLoader.LoadSpriteAtlasAsset(kMagicChallengeAtlas);
        alert = WireFailAlert(GameFailAlert::CreateAt(AlertPrefabAddress(AlertType::MCGameFail), retry), this, leave,
                              replay);
    } else if (retry->Goal && retry->Goal->IsBonusLevel()) {
        alert = WireFailAlert(BonusLevelFailAlert::Create(retry), this, leave, replay);
    } else {
        alert = WireFailAlert(GameFailAlert::Create(retry), this, leave, replay);
    }
    if (!alert) {
        ReplaceMainScene(source);
        return;
    }
    ShowAlert(alert);
    ShowSidePanels(false);
}

// Leaving.

void GameScene::CleanUpBeforeSwitch() {
    _leaving = true;
    _enableTouch = false;
    GetWorld().Timers().StopAll(this);
    EndCollectionCounters();
    if (auto* board = _tilePageLayer.Get()) {
        GetWorld().Timers().StopAll(board);
    }
    KillTweens(&GetObject());
    GetWorld().SetTimeScale(1.0f);
    OnDisable();
    if (auto user = User()) {
        // Rewards whose flight never ran land now, so that no counter stays behind its record.
        user->ClearTempDisplay();
    }
}

void GameScene::ReplaceMainScene(MainSource source) {
    if (_leaving) {
        return;
    }
    CleanUpBeforeSwitch();
    _returnSource = source;
    std::shared_ptr<SceneParam> param;
    switch (_gameData->LevelType()) {
        case LevelType::TreasureChallenge:
            param = std::make_shared<SceneParamTreasure>(source, nullptr, false);
            break;
        case LevelType::MagicChallenge:
            param = std::make_shared<SceneParamMagicChallenge>(source);
            break;
        default: {
            auto user = User();
            if (user && user->GoBackScene() == SceneType::BrokenRoom) {
                param = std::make_shared<SceneParamBroken>(source);
            } else {
                // The room scene serves every other return, whatever the record says.
                auto room = std::make_shared<SceneParamRoom>(source);
                room->SetSceneBg(static_cast<int>(_gameData->LevelType()),
                                 _gameData->Level ? static_cast<int>(_gameData->Level->LevelDifficulty) : 0);
                param = room;
            }
            break;
        }
    }
    if (GetWorld().HasScene(param->SceneName())) {
        GameSceneManager::LoadScene(std::move(param));
    } else {
        // No lobby in this build yet: the loading screen stays, as at start-up.
        LoadingScene::Instance().Hold(std::move(param));
    }
}

void GameScene::ReplaceGameScene(std::shared_ptr<lb::GameData> gameData) {
    if (!gameData || _leaving) {
        return;
    }
    CleanUpBeforeSwitch();
    LevelLauncher::ReplaceGameScene(std::move(gameData));
}

}  // namespace lb
