/*
 * Runs one level, from loading its data, board and HUD to the checks that end it. AwakeWithData
 * sets everything up; TransitionDidFinish then leads through the tutorial, if there is one, and
 * the pre-boosters to StartGame. From there touches go to the board, and the board's events come
 * back here to count moves, collect goals and reshuffle a stuck board. The game data's Status is
 * the shared state that decides what each event may do, while _enableTouch and the panels' enabled
 * state keep input locked between the phases.
 */
#include "puzzle/level/scene/GameScene.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/LivesData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/input/Input.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/quest/TreasureQuestData.h"
#include "events/sticker/StickerEventData.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/VTDate.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/OneShotData.h"
#include "puzzle/level/PreBooster.h"
#include "puzzle/level/alerts/PlayOnAlert.h"
#include "puzzle/level/alerts/QuitLevelAlert.h"
#include "puzzle/level/alerts/RetentionSteps.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/hud/BoosterButton.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/level/hud/GameRightUI.h"
#include "puzzle/level/scene/LevelBoard.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/refill/RepairController.h"
#include "puzzle/play/view/BoardView.h"

namespace lb {
namespace {

// Two decimals, halves to even, as the layout tables are written.
float Round2(float value) {
    // Under the default rounding mode 0.125 gives 0.12 and 0.375 gives 0.38.
    return std::nearbyint(value * 100.0f) / 100.0f;
}

// Null when there is no data manager, so callers test the result before they charge or record
// anything.
std::shared_ptr<UserData> User() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

void SaveUser() {
    if (DataManager::Instance()) {
        DataManager::SaveUserData();
    }
}

// The atlases of the level's HUD and board, loaded with the scene and released with it.
const char* const kSceneAtlases[] = {"Common/BoosterButton.png", "GameScene/Elements.png"};

Object* FindRoot(World& world, std::string_view name) {
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        // A root waiting to be destroyed may still be listed under the same name; it must not be
        // handed out as the live one.
        if (world.Root(i).Name() == name && !world.Root(i).IsDestroyRequested()) {
            return &world.Root(i);
        }
    }
    return nullptr;
}

// Three roots in drawing order: the backdrop, the board in the world, the HUD and popups over both.
void BuildGameScene(World& world) {
    if (!TemplateLoader::HasInstance()) {
        Diagnostics::Report(ProblemKind::MissingAsset, GameScene::kTemplate, "the level scene did not build");
        return;
    }
    TemplateLoader::Instance().Instantiate(GameScene::kBackgroundTemplate, world);
    // An empty object keeps the board's place between the backdrop and the HUD. BindBoard finds it
    // by this name and gives it its component.
    world.CreateObject("TilePageLayer");
    if (!TemplateLoader::Instance().Instantiate(GameScene::kTemplate, world)) {
        Diagnostics::Report(ProblemKind::MissingAsset, GameScene::kTemplate, "the level scene did not build");
    }
}

const SceneRegistrar kGameSceneRegistrar(GameScene::kSceneName, &BuildGameScene);
const ComponentRegistrar<GameScene> kGameSceneComponent("GameScene");

}  // namespace

GameScene* GameScene::Current() {
    World* world = World::InstanceOrNull();
    if (!world) {
        return nullptr;
    }
    for (std::size_t i = 0; i < world->RootCount(); ++i) {
        if (auto* scene = world->Root(i).Get<GameScene>(); scene && !world->Root(i).IsDestroyRequested()) {
            return scene;
        }
    }
    return nullptr;
}

bool GameScene::IsMainOrOneshot(const lb::GameData* gameData) {
    if (!gameData) {
        return false;
    }
    // Game data without a level counts as a main level, but no game data at all does not.
    return !gameData->Level || gameData->Level->LevelType == LevelType::Main ||
           gameData->Level->LevelType == LevelType::OneShot;
}

// Set-up.

void GameScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    if (data) {
        _resLoader.DidLoad(data->ResLoader.get());  // what the last scene handed over stays loaded
    }
    BuildGameData(data);
    // Needs the game data first, because the level's type decides whether the challenge atlas is
    // loaded.
    LoadResources();
    if (!_gameData) {
        Diagnostics::Report(ProblemKind::BadContent, kSceneName, "the level scene has no level to play");
        return;
    }
    InitTAEventLevel();
    BuildCollectionData();
    auto cfg = _gameData->LevelCfg();
    // One seeded generator is made for each attempt and handed to the tile page.
    auto random = std::make_shared<BoardRandom>(LevelLauncher::NextBoardSeed());
    if (cfg && cfg->CurrentTilePageCfg()) {
        _tilePage = std::make_shared<lb::TilePage>(cfg->CurrentTilePageCfg(), cfg, random);
    }
    if (!_tilePage || _tilePage->IsEmpty()) {
        Diagnostics::Report(ProblemKind::BadContent, kSceneName, "the level has no board to play");
        return;
    }
    // The board and the HUD must both exist before FitResolution, which measures the board's
    // content and scales the panels.
    BindBoard();
    LoadBackground();
    BuildHud();
    if (Object* alerts = GetObject().Find("GameAlert")) {
        _gameAlertContainer = Handle<VTNode>(alerts->Get<VTNode>());
    }
    FitResolution();
    // Goal items and bonus coins fly over the HUD into their icons, under the popups.
    BoardView* view = _tilePageLayer ? _tilePageLayer->GetObject().Get<BoardView>() : nullptr;
    if (Object* flights = GetObject().Find("GameFlights"); view && flights) {
        view->SetFlightParent(*flights);
    }
    // Only a scene opened without puzzle parameters starts itself, one frame later, when this
    // set-up has returned. Otherwise the start is left to whoever calls TransitionDidFinish.
    if (!_sceneParamPuzzle) {
        GetWorld().Timers().NextFrame(this, [this] { TransitionDidFinish(); });
    }
}

void GameScene::BuildGameData(const std::shared_ptr<SceneParam>& data) {
    if (auto puzzle = std::dynamic_pointer_cast<SceneParamPuzzle>(data)) {
        _sceneParamPuzzle = puzzle;
        // Ready-made game data wins over the level id, which is used only when there is none.
        _gameData = puzzle->GameData ? puzzle->GameData : LevelLauncher::MakeGameData(puzzle->LevelId);
    }
    if (!_gameData) {
        // Opened without a level (from the developer tool): the first main level.
        _gameData = LevelLauncher::MakeGameData(1);
    }
}

// What the attempt's analytics record learns when the level opens: a running quest round, the sticker at stake.
void GameScene::InitTAEventLevel() {
    auto user = User();
    const std::shared_ptr<TAEventLevel>& report = _gameData->TAEventLevel;
    if (!user || !report) {
        return;
    }
    if (_gameData->LevelType() != LevelType::MagicChallenge) {
        events::TreasureQuestData* quest = user->TreasureQuestData();
        if (quest && quest->IsOpenAndChallenging() && !quest->IsExpired()) {
            report->TreasureQuest = true;
        }
    }
    // A StickerID of 0 leaves the pointer null, so the sticker part of the record is skipped
    // without asking the user data.
    if (events::StickerEventData* sticker = _gameData->StickerID != 0 ? user->StickerEventData() : nullptr) {
        report->SetStickerCollect(_gameData->StickerID, sticker->HasUnlockedAllSticker(),
                                  sticker->TACanClaimAvatarWith(_gameData->StickerID), sticker->PassedLevel());
    }
}

void GameScene::BindBoard() {
    Object* boardObject = FindRoot(GetWorld(), "TilePageLayer");
    // The scene builder normally leaves this object ready. Making the object or the component when
    // missing lets the board bind in a world that was put together otherwise.
    if (!boardObject) {
        boardObject = &GetWorld().CreateObject("TilePageLayer");
    }
    TilePageLayer* board = boardObject->Get<TilePageLayer>();
    if (!board) {
        board = &boardObject->Add<TilePageLayer>();
    }
    board->Init(_gameData, _tilePage);
    board->SetClearController(std::make_unique<BoardClearRules>(*board));
    _tilePageLayer = Handle<TilePageLayer>(board);
    board->OnDidExchangeElements.Add(this, &GameScene::OnDidExchangeElements);
    board->OnDidRepairElements.Add(this, &GameScene::OnDidRepairElements);
    board->OnDidCollectGoal.Add(this, &GameScene::OnDidCollectGoal);
    board->OnDidExplodeBonusEffect.Add(this, &GameScene::OnDidExplodeBonusEffect);
    board->OnCollectBonusCoins.Add(this, &GameScene::OnCollectBonusCoins);
    board->OnRunCollectionAction.Add(this, &GameScene::OnRunCollectionAction);
    board->RepairController().OnShuffleElementsSuccess.Add(this, &GameScene::OnShuffleElementsSuccess);
    board->RepairController().OnShuffleElementsFail.Add(this, &GameScene::OnShuffleElementsFail);
    if (BoardView* view = LevelLauncher::AttachBoardView(*board)) {
        // Collected pieces fly to their goal's icon on the left panel.
        view->SetGoalTarget([scene = Handle<GameScene>(this)](GoalType type) -> std::optional<glm::vec2> {
            GameLeftUI* left = scene ? scene->GetGameLeftUI() : nullptr;
            if (!left || !left->GetGoalNode(type)) {
                return std::nullopt;
            }
            return left->GetGoalPosition(type);
        });
        // They land at the scale the panels are drawn at.
        view->SetGoalScale([scene = Handle<GameScene>(this)] { return scene ? scene->GameUIScale() : 1.0f; });
    }
}

void GameScene::LoadResources() {
    Assets* assets = Assets::HasInstance() ? &Assets::Instance() : nullptr;
    // An atlas that does not exist is passed over. The others go through _resLoader, so
    // UnloadResources gives them all back in one call.
    auto load = [&](const char* atlas) {
        if (assets && assets->Exists(atlas)) {
            _resLoader.LoadSpriteAtlasAsset(atlas);
        }
    };
    std::ranges::for_each(kSceneAtlases, load);
    // The offer to go on when the moves run out opens at once: its atlases come with the board, not with the
    // first loss.
    std::ranges::for_each(PlayOnAlert::Atlases(), load);
    // A challenge level's hats, which giving it up warns of, whether or not the scene it came from handed them
    // over (a test play from the level editor does not).
    if (_gameData && _gameData->LevelType() == LevelType::MagicChallenge) {
        load(LifeLossBubble::kAtlas);
    }
    // And the board's sounds are read now: the first match, special or mix of the level plays from memory.
    if (SoundEngine* sound = SoundEngine::Instance()) {
        // Walks the enum by number, so it relies on the board's sounds lying together between
        // these two values. A sound added outside that range is not read ahead.
        for (int effect = static_cast<int>(SoundEffect::Match_1); effect <= static_cast<int>(SoundEffect::EffectMix);
             ++effect) {
            sound->PreloadEffect(static_cast<SoundEffect>(effect));
        }
    }
}

void GameScene::UnloadResources() {
    _resLoader.UnloadAllRes();
}

void GameScene::OnDestroy() {
    UnloadResources();
    VTSceneBase::OnDestroy();
}

void GameScene::LoadBackground() {
    Object* root = FindRoot(GetWorld(), "GameLayerBg");
    Object* bg = root ? root->Find("Bg") : nullptr;
    _gameLayerBg = Handle<Object>(bg);
    if (!bg) {
        return;
    }
    if (auto* image = bg->Get<VTImage>()) {
        image->InitWithFileName(LevelLauncher::BackgroundAddress(*_gameData));
    }
    if (Object* mask = root->Find("Mask")) {
        mask->SetActive(LevelLauncher::BackgroundAddress(*_gameData) == LevelLauncher::kTreasureRoundBackground);
    }
}

void GameScene::BuildHud() {
    Object* ui = GetObject().Find("GameUI");
    if (!ui) {
        return;
    }
    _gameUIContainer = Handle<VTNode>(ui->Get<VTNode>());
    if (GameLeftUI* left = GameLeftUI::Create(*_gameData, ui)) {
        _gameLeftUI = Handle<GameLeftUI>(left);
    }
    if (GameRightUI* right = GameRightUI::Create(*_gameData, ui)) {
        _gameRightUI = Handle<GameRightUI>(right);
        right->OnClickBooster.Add(this, &GameScene::OnClickBooster);
        right->OnGameSettingsDidQuit.Add(this, &GameScene::OnGameSettingsDidQuit);
    }
    // Input stays locked until StartGame opens it. The tutorial unlocks the right panel earlier,
    // and only that one.
    SetPanelsEnabled(false);
    _enableTouch = false;
}

void GameScene::FitResolution() {
    const float w = VTDeviceUtil::GetFitWinWidth();
    float r = 1.0f;
    _gameUIScale = 1.0f;
    if (w < 2000.0f) {
        // The amount taken off the width is 600 times the panel scale, so smaller panels leave the
        // board more room. A width of 1600 gives 0.71 here, which picks panel scale 0.9 and then r
        // = 1060 / 1400 = 0.76. A width of 1334 gives 0.52, so the panels take 0.7 and r becomes
        // 0.65.
        r = Round2((w - 600.0f) / 1400.0f);
        if (r < 0.6f) {
            _gameUIScale = 0.7f;
            r = Round2((w - 420.0f) / 1400.0f);
        } else if (r < 0.7f) {
            _gameUIScale = 0.8f;
            r = Round2((w - 480.0f) / 1400.0f);
        } else if (r < 0.8f) {
            _gameUIScale = 0.9f;
            r = Round2((w - 540.0f) / 1400.0f);
        }
    }
    _tilePageLayerScale = r;
    if (auto* left = _gameLeftUI.Get()) {
        left->SetUIPanelScale(_gameUIScale);
    }
    if (auto* right = _gameRightUI.Get()) {
        right->SetUIPanelScale(_gameUIScale);
    }
    // The booster layer may not exist yet; when it does, its side panels must match the HUD's
    // scale.
    if (UseBoosterLayer* layer = _useBoosterLayer.Get()) {
        for (UseBoosterPanel* panel : {layer->LeftUI(), layer->RightUI()}) {
            if (panel) {
                panel->SetUIPanelScale(_gameUIScale);
            }
        }
    }
    if (auto* board = _tilePageLayer.Get()) {
        // The board takes the fitted scale, and less when it would reach under a panel or off the screen.
        const glm::vec2 canvas = GetWorld().Screen().CanvasSize();
        // Both edges are in canvas units measured from the middle of the screen. The free area
        // between them is divided by kCanvasPerWorld, because the board lives in world units.
        const float left = -canvas.x * 0.5f + kPanelMargin + kLeftPanelWidth * _gameUIScale;
        const float right = canvas.x * 0.5f - kPanelMargin - kRightPanelWidth * _gameUIScale;
        const glm::vec2 area{(right - left) / kCanvasPerWorld, canvas.y * kBoardHeightShare / kCanvasPerWorld};
        const glm::vec2 content = board->PageContentSize();
        float scale = r;
        // A page without a size keeps the fitted scale, which also avoids dividing by zero.
        if (content.x > 0.0f && content.y > 0.0f) {
            scale = std::min(r, std::min(area.x / content.x, area.y / content.y));
        }
        board->GetObject().SetLocalScale2D(glm::vec2(scale));
        // Centred between the two panels and not on the screen, so the board moves sideways when
        // their widths differ.
        board->GetObject().SetLocalPosition2D({(left + right) * 0.5f / kCanvasPerWorld, 0.0f});
    }
    // The picture covers the whole screen, whatever its shape.
    if (Object* bg = _gameLayerBg.Get()) {
        const glm::vec2 canvas = GetWorld().Screen().CanvasSize();
        // The larger ratio wins, so neither side shows a gap: a canvas 1.2 times the design width
        // at the design height scales the picture by 1.2. It is never drawn smaller than its own
        // size.
        const float cover = std::max(canvas.x / VTDeviceUtil::DesignWinWidth, canvas.y / VTDeviceUtil::DesignWinHeight);
        bg->SetLocalScale2D(glm::vec2(std::max(cover, 1.0f)));
    }
}

// Start sequence.

void GameScene::TransitionDidFinish() {
    Diagnostics::Log(LogLevel::Info, "GameScene TransitionDidFinish");
    // Set-up returns early when there is no level or no board, and such a scene must not start.
    if (!_gameData || !_tilePageLayer) {
        return;
    }
    SoundManager::PlayGameBackground();
    GetWorld().Timers().After(this, kStartDelay, [this] { CheckGuide(); });
}

void GameScene::CheckGuide() {
    auto cfg = _gameData->LevelCfg();
    std::shared_ptr<GuideCfg> guide = cfg ? cfg->GuideCfg() : nullptr;
    Object* parent = _gameAlertContainer ? &_gameAlertContainer->GetObject() : &GetObject();
    // A guide counts only if it has a first step. Without a layer the pre-boosters come at once;
    // with one, OnDidEndGuide brings them.
    LevelGuideLayer* layer =
        guide && guide->GetGuideStepCfg(1) ? LevelGuideLayer::Create(guide, *this, parent) : nullptr;
    if (!layer) {
        UsePreBoosters();
        return;
    }
    // Set before StartGuide, because the handlers for settling and collecting look at this flag
    // before they tell the layer anything.
    _guide = true;
    _guideLayer = Handle<LevelGuideLayer>(layer);
    // Touches are still off for the scene, so Update passes nothing on. During the tutorial the
    // board is played through the layer's touches alone.
    layer->OnDidTouchBegan.Add(this, [this](const Touch& touch) { BoardTouchBegan(touch.world); });
    layer->OnDidTouchMoved.Add(this, [this](const Touch& touch) { BoardTouchMoved(touch.world); });
    layer->OnDidTouchEnded.Add(this, [this](const Touch& touch) { BoardTouchEnded(touch.world); });
    layer->OnDidEndGuide.Add(this, &GameScene::OnDidEndGuide);
    // Only the booster buttons answer while the tutorial runs; the scene lets through the step's booster.
    if (auto* right = _gameRightUI.Get()) {
        right->SetEnabled(true);
    }
    layer->StartGuide();
}

LevelGuideLayer* GameScene::GetGuideLayer() const {
    return _guideLayer.Get();
}

void GameScene::OnDidEndGuide() {
    // A second end in the same run would place the pre-boosters twice.
    if (!_guide) {
        return;
    }
    _guide = false;
    // The end comes from the layer's own touch, click or settling handler: it goes at the end of the frame.
    if (LevelGuideLayer* layer = _guideLayer.Get()) {
        layer->GetObject().Destroy();
    }
    // The object lives on until the end of the frame, but from here on the other handlers must see
    // no guide.
    _guideLayer = {};
    CancelSelectedBoosterButton();
    if (auto* right = _gameRightUI.Get()) {
        right->SetEnabled(false);
    }
    // The moves made in the tutorial may already have ended the level, or the scene may be on its
    // way out; in both cases play must not start.
    if (_gameData->Status == GameStatus::Initing && !_leaving) {
        UsePreBoosters();
    }
}

// Puts the boosters chosen before the level into play and tells whether any went in. Each is
// marked used, so a later call takes only those still waiting. One that cannot be placed sets
// _checkPreBoosters, and OnDidRepairElements tries again when the board has settled.
bool GameScene::UsePreBoosters() {
    auto* board = _tilePageLayer.Get();
    if (!board || !_gameData) {
        return false;
    }
    float delay = 0.0f;
    bool placed = false;
    bool charged = false;
    _checkPreBoosters = false;
    auto user = User();
    for (PreBooster& booster : _gameData->PreBoosters()) {
        if (booster.HasBeenUsed) {
            continue;
        }
        std::vector<EffectType> effects;
        switch (KindOf(booster)) {
            case BoosterType::RowCol:
                effects = {EffectType::Row, EffectType::Col};
                break;
            case BoosterType::Bomb:
                effects = {EffectType::Bomb};
                break;
            case BoosterType::Rainbow:
                effects = {EffectType::Rainbow};
                break;
            case BoosterType::Add3Moves:
                booster.HasBeenUsed = true;
                FlyAddMoves(delay);
                // Boosters handled after this one, and the start of play, are held back by the
                // time the icon takes.
                delay += kAddMovesIconSeconds;
                placed = true;
                continue;
            default:
                continue;
        }
        if (!LevelBoard::CreatePreBoosterEffect(*board, effects, delay)) {
            _checkPreBoosters = true;
            continue;
        }
        booster.HasBeenUsed = true;
        placed = true;
        // The stock is charged only once the effect is on the board, so a booster that found no
        // place costs nothing.
        if (IsChargedFromStock(booster) && user) {
            // CostBooster stands first on purpose: with the operands swapped, the second booster
            // would go uncharged once the first had set the flag.
            charged = user->CostBooster(KindOf(booster), 1) || charged;
        }
    }
    if (charged) {
        SaveUser();
    }
    // A later retry happens while the level is already being played and must not start it again.
    // The status is read once more after the delay, since it may have changed meanwhile.
    if (_gameData->Status == GameStatus::Initing) {
        GetWorld().Timers().After(this, delay, [this] {
            if (_gameData->Status == GameStatus::Initing) {
                StartGame();
            }
        });
    }
    return placed;
}

// The three moves of the video's booster fly from the middle of the screen into the moves label and are
// counted when they land.
void GameScene::FlyAddMoves(float delay) {
    Object* ui = _gameUIContainer ? &_gameUIContainer->GetObject() : nullptr;
    GameLeftUI* left = _gameLeftUI.Get();
    // Shared by both ways below, so the moves are granted in the same manner with or without the
    // animation. The panel is looked up again because it may be gone by the time the icon lands.
    auto land = [this] {
        _gameData->AddMoves(kAddMovesCount);
        SoundManager::PlayEffect(SoundEffect::UsePreBooster);
        if (auto* panel = _gameLeftUI.Get()) {
            panel->UpdateMovesLabel();
            panel->PulseMoves();
        }
    };
    if (!ui || !left) {
        GetWorld().Timers().After(this, delay + kAddMovesFlightLands, land);
        return;
    }
    VTImage& icon = VTImage::CreateWithAtlasName(kAddMovesSprite, "AddMoves", ui);
    Object& object = icon.GetObject();
    const float s = _gameUIScale;
    object.SetLocalPosition2D({0.0f, 0.0f});
    object.SetLocalScale2D(glm::vec2(0.0f));
    icon.GetOpacityGroup().SetAlpha(0.0f);
    const glm::vec2 start{0.0f, 0.0f};
    // The label's world position is brought into the space of the HUD container, where the icon is
    // placed.
    const glm::vec2 end = ui->WorldToLocal(left->GetMoveLabelPosition());
    const glm::vec2 half = (start + end) * 0.5f;
    Handle<Object> h(&object);
    // Counted from the delay, the icon appears and settles in 0.4 seconds, rests for 0.1 and flies
    // for 0.6. The shrinking inserted at 0.8 therefore ends with the flight at 1.1, when the moves
    // are added, and the icon is destroyed at 1.5.
    Sequence(&object)
        .AppendInterval(delay)
        .Append(FadeTo(h, 1.0f, 0.2f).Ease(Ease::OutSine))
        .Join(ScaleTo(h, 1.15f * s, 0.2f).Ease(Ease::OutSine))
        .Append(ScaleTo(h, s, 0.2f).Ease(Ease::InSine))
        .AppendInterval(0.1f)
        .Append(PathTo(h, {PathSegment{end, {start.x, half.y}, {half.x, end.y}}}, 0.6f).Ease(Ease::InOutSine))
        .Join(ScaleTo(h, 1.2f * s, 0.3f).Ease(Ease::Linear))
        .Insert(delay + 0.8f, ScaleTo(h, 0.6f * s, 0.3f).Ease(Ease::Linear))
        .Then(land)
        .Append(FadeTo(h, 0.0f, 0.4f).Ease(Ease::OutSine))
        .Join(ScaleTo(h, s, 0.4f).Ease(Ease::OutSine))
        .Then([h] {
            if (Object* done = h.Get()) {
                done->Destroy();
            }
        });
}

void GameScene::StartGame() {
    _gameData->Status = GameStatus::Playing;
    SetPanelsEnabled(true);
    _enableTouch = true;
    if (auto* board = _tilePageLayer.Get()) {
        auto settings = DataManager::Instance() ? DataManager::SharedAppSettings() : nullptr;
        board->StartGame(true);
    }
}

// Stops input and animations together. ResumeGame is the way back, and it sets Playing whatever
// the status was, so it belongs only after a pause.
void GameScene::PauseGame() {
    _gameData->Status = GameStatus::Paused;
    SetPanelsEnabled(false);
    _enableTouch = false;
    VTAnimationUtil::PauseAnimtion();
}

void GameScene::ResumeGame() {
    _gameData->Status = GameStatus::Playing;
    SetPanelsEnabled(true);
    // A shuffle keeps the board locked until it reports back.
    _enableTouch = !_gameData->Shuffling;
    VTAnimationUtil::ResumeAnimation();
}

void GameScene::SetPanelsEnabled(bool enabled) {
    if (auto* left = _gameLeftUI.Get()) {
        left->SetEnabled(enabled);
    }
    if (auto* right = _gameRightUI.Get()) {
        right->SetEnabled(enabled);
    }
}

// Closes everything the player could still act on: touches, panels, hint, tip, settings and a
// selected booster. StartGame, ResumeGame and a successful shuffle are the places that open input
// again.
void GameScene::LockInput() {
    _enableTouch = false;
    SetPanelsEnabled(false);
    if (auto* board = _tilePageLayer.Get()) {
        board->DisableHint();
    }
    if (auto* right = _gameRightUI.Get()) {
        right->DismissBoosterLockedTip();
        right->DismissGameSettings();
    }
    CancelSelectedBoosterButton();
}

bool GameScene::IsBoardBusy() const {
    auto* board = _tilePageLayer.Get();
    return board && board->IsRepairingElements();
}

// Touches and keys.

void GameScene::OnEnable() {
    // The flag keeps the listener from being added twice, or removed when it was never added.
    if (!_keyboardEnabled) {
        VTEventKeyboard::AddListener(this);
        _keyboardEnabled = true;
    }
}

void GameScene::OnDisable() {
    if (_keyboardEnabled) {
        VTEventKeyboard::RemoveListener(this);
        _keyboardEnabled = false;
    }
}

void GameScene::Update(float) {
    if (!_enableTouch || !_gameData || _gameData->Status != GameStatus::Playing) {
        return;
    }
    for (const Touch& touch : GetWorld().GetInput().Touches()) {
        // Only a touch that began on the board moves and ends there: a tap on a button (a booster's
        // among them) is the button's alone.
        if (touch.phase == TouchPhase::Began) {
            if (touch.overUi) {
                // While input is locked this loop does not run, so the end of an earlier touch can
                // be missed and its id left in the set. A new touch on a button with that id must
                // not pass for a board touch.
                _boardTouches.erase(touch.id);
            } else {
                _boardTouches.insert(touch.id);
                BoardTouchBegan(touch.world);
            }
        } else if (!_boardTouches.contains(touch.id)) {
            continue;
        } else if (touch.phase == TouchPhase::Moved) {
            BoardTouchMoved(touch.world);
        } else if (touch.phase == TouchPhase::Ended) {
            _boardTouches.erase(touch.id);
            BoardTouchEnded(touch.world);
        } else if (touch.phase == TouchPhase::Cancelled) {
            // A cancelled touch is forgotten without telling the board that it ended.
            _boardTouches.erase(touch.id);
        }
    }
}

bool GameScene::BoardTouchBegan(glm::vec2 world) {
    if (auto* right = _gameRightUI.Get()) {
        right->DismissBoosterLockedTip();
        right->DismissGameSettings();
    }
    // With a booster selected, the touch is meant for the booster's target, so the board must not
    // start dragging a piece. Moves are held back in the same way.
    if (!_selectedBoosterButton) {
        if (auto* board = _tilePageLayer.Get()) {
            board->OnTouchBegan(world.x, world.y);
        }
    }
    return true;
}

void GameScene::BoardTouchMoved(glm::vec2 world) {
    if (!_selectedBoosterButton) {
        if (auto* board = _tilePageLayer.Get()) {
            board->OnTouchMoved(world.x, world.y);
        }
    }
}

// The key undoes one thing at a time: a selected booster is put back first, and only the next
// press asks to quit. It does nothing during the tutorial, under an alert or while the scene is
// leaving. Every path returns true.
bool GameScene::OnKeyBackClicked() {
    if (!_gameData || _gameData->Status != GameStatus::Playing || _guide || _openAlert || _leaving) {
        return true;
    }
    if (_selectedBoosterButton) {
        CancelSelectedBoosterButton();
        return true;
    }
    OnGameSettingsDidQuit();
    if (auto* right = _gameRightUI.Get()) {
        right->DismissBoosterLockedTip();
        right->DismissGameSettings();
    }
    return true;
}

// Moves, goals and settling.

void GameScene::OnDidExchangeElements() {
    // The move is taken off before the goals are checked, so the last one is judged with zero
    // moves left.
    _gameData->ConsumeMoves(1);
    if (auto* left = _gameLeftUI.Get()) {
        left->UpdateMovesLabel();
    }
    if (LevelGuideLayer* guide = _guideLayer.Get()) {
        guide->DidExchangeElements();
    }
    // Done only for the first move. From then on, quitting goes through the alert and no longer
    // leaves at once.
    if (!_gameData->NeedCostLife) {
        _gameData->NeedCostLife = true;
        MarkLevelStarted();
    }
    CheckLevelGoals();
}

// The first move: from now on leaving without an end costs a life at the next start, and the running events
// count the level as being played.
void GameScene::MarkLevelStarted() {
    auto user = User();
    if (!user) {
        return;
    }
    // A magic challenge keeps its own life flag, so neither the ordinary lives nor the other
    // events are touched.
    if (_gameData->LevelType() == LevelType::MagicChallenge) {
        if (events::MagicChallengeData* magic = user->MagicChallengeData()) {
            magic->SetNeedCostLife(true);
        }
        return;
    }
    if (events::TreasureQuestData* quest = user->TreasureQuestData()) {
        quest->LevelStart();
    }
    if (events::SuperRainbowData* rainbow = user->SuperRainbowData()) {
        rainbow->NeedResetProgress();
    }
    if (const auto& lives = user->LivesData()) {
        lives->SetNeedCostLife(true);
        lives->SetLastPlayingTime(static_cast<double>(VTDate::Timestamp()));
    }
    // Saved right away, so the life is still owed if the game is closed in the middle of the
    // level.
    SaveUser();
    if (_gameData->LevelType() == LevelType::OneShot) {
        if (const auto& oneShot = user->OneShotData()) {
            _gameData->TAEventLevel->SetOneShotLevels(oneShot->GetOneShotLevelInterval(_gameData->LevelID()));
            oneShot->LevelStart(_gameData->LevelID());
        }
    }
}

// Decides whether the level is won or lost, and may run many times for one ending. The first call
// that sees the result sets the status and locks input. Later calls, from settling or from landing
// pieces, go on to the ending once nothing is moving any more.
void GameScene::CheckLevelGoals() {
    const GameStatus status = _gameData->Status;
    if (status == GameStatus::LevelCompleted || status == GameStatus::BonusEffect || status == GameStatus::Success ||
        _leaving || _failRecorded) {
        return;
    }
    const Goal& goal = *_gameData->Goal;
    // A bonus level is won by using up its moves; any other by completing its goals. As this is
    // tested before the moves, a goal completed with the last move is a win.
    const bool won = goal.IsBonusLevel() ? _gameData->Moves < 1 : goal.IsCompleted();
    if (won) {
        _gameData->Status = GameStatus::Completed;
        LockInput();
        // If the last piece is still flying, its goal is complete but not yet on display. This
        // call then ends here, and the one made when the piece lands gets through.
        if (!IsBoardBusy() && goal.IsDisplayDone() && _flyingBonusCoins == 0) {
            LevelCompleted();
        }
        return;
    }
    if (_gameData->Moves > 0) {
        return;
    }
    // Not final yet: Fail is not among the statuses that return above, so pieces still falling
    // after the last move can complete the goals and turn this into Completed.
    _gameData->Status = GameStatus::Fail;
    LockInput();
    if (!IsBoardBusy() && goal.IsDisplayDone()) {
        ShowPlayOnAlert();
    }
}

void GameScene::OnDidRepairElements() {
    switch (_gameData->Status) {
        // The result was known while the board was still moving; now that it has settled, the
        // ending can go on.
        case GameStatus::Completed:
        case GameStatus::Fail:
            CheckLevelGoals();
            return;
        case GameStatus::BonusEffect:
            // In the bonus phase each settling of the board leads to the next step.
            BonusEffect();
            return;
        default:
            break;
    }
    if (LevelGuideLayer* guide = _guideLayer.Get(); guide && _guide) {
        // The tutorial moves on only when no shuffle is running and all collected pieces have
        // landed.
        if (!_gameData->Shuffling && _gameData->Goal->IsDisplayDone()) {
            guide->DidRepairElements();
        }
        return;
    }
    // A pre-booster that found no place earlier gets another try on the changed board. If one goes
    // in, the search for possible moves is skipped this time.
    if (!_guide && _checkPreBoosters && UsePreBoosters()) {
        return;
    }
    CheckMovable();
}

void GameScene::OnDidCollectGoal(GoalType type, int count, bool animated) {
    if (auto* left = _gameLeftUI.Get()) {
        left->DidCollectGoal(type, count, animated);
    }
    CheckLevelGoals();
    // The board may settle before the last piece lands or after it. Both handlers make the same
    // test, so whichever comes last moves the tutorial on.
    if (LevelGuideLayer* guide = _guideLayer.Get();
        guide && _guide && !IsBoardBusy() && !_gameData->Shuffling && _gameData->Goal->IsDisplayDone()) {
        guide->DidRepairElements();
    }
}

void GameScene::CheckMovable() {
    if (_gameData->Status != GameStatus::Playing || !_tilePage) {
        return;
    }
    // Searches the page for possible matches; the hint count read next is its result.
    _tilePage->CheckMovable();
    if (_tilePage->GetMatchHintsCount() >= 1) {
        return;
    }
    // A shuffle already under way reports back by itself, and a second one must not be started on
    // top of it.
    if (_gameData->Shuffling) {
        Diagnostics::Log(LogLevel::Info, "GameScene is shuffling now!~!~");
        return;
    }
    if (_gameData->Goal->IsCompleted()) {
        Diagnostics::Log(LogLevel::Info, "GameScene: did completed all level goals, should not shuffle");
        return;
    }
    Diagnostics::Log(LogLevel::Info, "GameScene: can not moveable!~!~");
    // Locked before the message appears, so no piece can be moved between finding the board stuck
    // and shuffling it.
    LockInput();
    Reshuffle();
}

void GameScene::Reshuffle() {
    ++_gameData->TAEventLevel->ShuffleNum;
    // Keeps ResumeGame from unlocking the board and CheckMovable from starting again. Whichever
    // shuffle handler runs, success or fail, clears it.
    _gameData->Shuffling = true;
    LevelLauncher::ShowNoMoreMatches(*this);
    SoundManager::PlayEffect(SoundEffect::NoMoves);
    GetWorld().Timers().After(this, kShuffleDelay, [this] {
        if (auto* board = _tilePageLayer.Get()) {
            board->RepairController().ShuffleElements(false);
        }
    });
}

void GameScene::OnShuffleElementsSuccess() {
    // Answers only to a shuffle that Reshuffle announced.
    if (!_gameData->Shuffling) {
        return;
    }
    _gameData->Shuffling = false;
    // The tutorial was held back while the flag was set, so it is told now that the board is
    // ready.
    if (LevelGuideLayer* guide = _guideLayer.Get(); guide && _guide) {
        guide->DidRepairElements();
    }
    // Under a pause or an alert the board stays locked. ResumeGame can unlock it later, since the
    // flag is already cleared.
    if (_gameData->Status == GameStatus::Playing && !_openAlert) {
        _enableTouch = true;
        SetPanelsEnabled(true);
        if (auto* board = _tilePageLayer.Get()) {
            board->EnableHint(true);
        }
    }
}

// A board that cannot be shuffled into a playable one ends the level here, without the offer to
// play on that CheckLevelGoals makes when the moves run out.
void GameScene::OnShuffleElementsFail() {
    _gameData->Shuffling = false;
    _gameData->Status = GameStatus::Fail;
    GameFail(LevelEndStatus::ShuffleFail);
}

// Quitting.

void GameScene::OnGameSettingsDidQuit() {
    if (_leaving || _gameData->Status != GameStatus::Playing) {
        return;
    }
    // Before the first move nothing is lost by leaving: the boosters return to the stock and no
    // question is asked.
    if (_gameData->NeedCostLife) {
        ShowQuitLevelAlert();
        return;
    }
    GiveBackPreBoosters();
    ReplaceMainScene(MainSource::PuzzleQuit);
}

void GameScene::GiveBackPreBoosters() {
    auto user = User();
    bool any = false;
    for (const PreBooster& booster : _gameData->PreBoosters()) {
        // Mirrors the charge in UsePreBoosters: a booster not yet placed was never taken from the
        // stock, so returning it would add one for free.
        if (booster.HasBeenUsed && IsChargedFromStock(booster) && user) {
            user->AddBooster(KindOf(booster), 1);
            any = true;
        }
    }
    if (any) {
        SaveUser();
    }
}

void GameScene::ShowQuitLevelAlert() {
    QuitLevelAlert* alert = QuitLevelAlert::Create(_gameData);
    // If the alert cannot be built, the level goes on unpaused; pausing without it would leave the
    // player no way to resume.
    if (!alert) {
        return;
    }
    alert->SetCollection(_collectionData);
    alert->OnQuitLevelAlertDidPlayOn.Add(this, &GameScene::OnQuitLevelAlertDidPlayOn);
    alert->OnQuitLevelAlertDidQuit.Add(this, &GameScene::OnQuitLevelAlertDidQuit);
    ShowAlert(alert);
    PauseGame();
}

void GameScene::ShowSkipButton(bool show) {
    // The button is looked up on first use and its listener added just that once, so repeated
    // calls do not make one tap count several times.
    if (!_skipBonusMoves) {
        Object* skip = GetObject().Find("GameAlert/SkipBonusMoves");
        if (!skip || !skip->Get<VTButton>()) {
            return;
        }
        _skipBonusMoves = Handle<VTButton>(skip->Get<VTButton>());
        _skipBonusMoves->OnClickedEvent.Add(this, &GameScene::SkipBonusMovesAction);
    }
    if (show) {
        // In the middle of the booster column, at its scale: the board never reaches under it.
        if (GameRightUI* right = _gameRightUI.Get()) {
            const glm::vec2 rest = right->AnchoredPosition();
            // Half the drawn width is taken off the panel's position: at x = -20, a panel 200 wide
            // at scale 0.9 puts the button at -110.
            _skipBonusMoves->SetAnchoredPosition({rest.x - right->Width() * right->UIPanelScale() * 0.5f, rest.y});
        }
        _skipBonusMoves->SetOriginalScale(_gameUIScale);
    }
    if (show) {
        _skipBonusMoves->SetActive(true);
        _skipBonusMoves->ShowAction();
    } else if (_skipBonusMoves->Active()) {
        // Disabled before it animates out, so a late tap cannot skip a second time.
        _skipBonusMoves->SetEnabled(false);
        _skipBonusMoves->HiddenAction();
    }
}

void GameScene::ShowAlert(VTAlertBase* alert) {
    // While this handle is set, the back key does nothing and a finished shuffle leaves input
    // locked.
    _openAlert = Handle<VTAlertBase>(alert);
    alert->ShowInNode(_gameAlertContainer.Get());
}

}  // namespace lb
