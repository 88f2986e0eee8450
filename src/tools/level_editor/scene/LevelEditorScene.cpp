#include "tools/level_editor/scene/LevelEditorScene.h"

#include <cstdio>

#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Toggle.h"
#include "framework/system/VTFileHelper.h"
#include "framework/text/CommonUtil.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/model/level/GameData.h"
#include "tools/kit/ToolScenes.h"
#include "tools/kit/ToolsUi.h"
#include "tools/level_editor/info/LevelInfoLayer.h"
#include "tools/level_editor/lists/LevelListScene.h"
#include "tools/level_editor/records/PageChecks.h"
#include "tools/level_editor/store/EditLevelManager.h"

namespace lb::LevelEditor {
namespace {

using namespace tools;

constexpr float kTopHeight = 96.0f;
const char* const kSceneAtlases[] = {"GameScene/Elements.png"};

EditLevelManager& Store() {
    return EditLevelManager::Instance();
}

bool HasPlayColour(const EditLevelCfg& level) {
    return !level.PlayColors().empty();
}

}  // namespace

void LevelEditorScene::Build(World& world) {
    Object& root = world.CreateObject(kSceneName);
    root.Add<Canvas>();
    root.Add<LevelEditorScene>();
}

void LevelEditorScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    _levelCfg = ToolSceneData<EditLevelCfg>(data);
    if (!_levelCfg) {
        _levelCfg = Store().GetMainLevelCfg(1);
    }
    _levelCfg->CurrentTilePageCfg();
    _resLoader.LoadSpriteAtlasAsset(kToolsAtlas);
    for (const char* atlas : kSceneAtlases) {
        _resLoader.LoadSpriteAtlasAsset(atlas);
    }
    Lay();
}

void LevelEditorScene::OnStart() {
    if (_isInited) {
        return;
    }
    _isInited = true;
    if (Store().AutoCapture) {
        CaptureScreenshot();
    }
}

void LevelEditorScene::OnDestroy() {
    // The batch's next step ends with this scene (its timer is the scene's own); a batch cut short by a scene
    // change that is not its own ends too, so that later editor scenes do not take part in it.
    if (Store().AutoCapture && !_handingOverBatch) {
        Store().DidAutoCaptured();
    }
    _resLoader.UnloadAllRes();
}

void LevelEditorScene::Lay() {
    Object& root = GetObject();
    PaintPanel(Fill(root, "Backdrop"), colour::kBackdrop, kFillSprite);
    Object& top = Place(root, "TopUI", {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, kTopHeight});
    top.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    PaintPanel(top, colour::kBar, kFillSprite);
    Object& back = AddButton(top, "Back", "返回", {0.0f, 0.5f}, {20.0f, 0.0f}, {150.0f, 68.0f}, colour::kWarning, this,
                             [this] { BackAction(); });
    back.SetPivot({0.0f, 0.5f});
    std::string title =
        _levelCfg->LevelType == LevelType::MagicChallenge
            ? "副本" + std::to_string(_levelCfg->ChallengeID) + " · 关卡 " + std::to_string(_levelCfg->LevelID)
        : _levelCfg->LevelType == LevelType::BrokenRoom ? std::string("卖惨关卡")
                                                        : "关卡 " + std::to_string(_levelCfg->LevelID);
    Object& titleObject = Place(top, "Title", {0.0f, 0.5f}, {190.0f, 0.0f}, {520.0f, kTopHeight});
    titleObject.SetPivot({0.0f, 0.5f});
    AddText(titleObject, title, 40.0f, TextAnchor::MiddleLeft, colour::kText, true);
    // The pre-level boosters of the test play: bomb, row and column, rainbow.
    const char* const kBoosters[] = {"炸弹", "横竖消", "五彩"};
    for (int i = 0; i < 3; ++i) {
        Toggle& toggle = AddToggle(top, "PreBooster" + std::to_string(i + 1), kBoosters[i], {1.0f, 0.5f},
                                   {-260.0f - static_cast<float>(2 - i) * 190.0f, 0.0f}, {180.0f, 60.0f}, false);
        toggle.GetObject().SetPivot({1.0f, 0.5f});
        toggle.OnValueChanged.Add(this, [this, i](bool) {
            if (i == 0) {
                SetUsePrebooster_1();
            } else if (i == 1) {
                SetUsePrebooster_2();
            } else {
                SetUsePrebooster_3();
            }
        });
    }
    Object& play = AddButton(top, "Play", "测试", {1.0f, 0.5f}, {-20.0f, 0.0f}, {200.0f, 68.0f}, colour::kChosen, this,
                             [this] { PlayAction(); });
    play.SetPivot({1.0f, 0.5f});

    Object& info = Fill(root, "LevelInfoLayer", 0.0f);
    info.SetOffsetMin({12.0f, 12.0f});
    info.SetOffsetMax({-12.0f, -kTopHeight - 12.0f});
    auto& layer = info.Add<LevelInfoLayer>();
    layer.Init(_levelCfg);
    _levelInfoLayer = Handle<LevelInfoLayer>(&layer);
}

void LevelEditorScene::BackAction() {
    switch (_levelCfg->LevelType) {
        case LevelType::BrokenRoom:
            VTSceneManager::LoadScene(LevelListScene::kHubScene);
            break;
        case LevelType::MagicChallenge:
            Store().ReloadChallengeLevelCfg(_levelCfg->ChallengeID, _levelCfg->LevelID);
            OpenToolScene(LevelListScene::kChallengeScene, _levelCfg);
            break;
        case LevelType::Main:
            Store().ReloadMainLevelCfg(_levelCfg->LevelID);
            OpenToolScene(LevelListScene::kMainScene, _levelCfg);
            break;
        default:
            break;
    }
}

std::string LevelEditorScene::ConfigurationWarnings() const {
    const TilePageCfgPtr& page = _levelCfg->TilePages().empty() ? nullptr : _levelCfg->TilePages().front();
    if (!page) {
        return {};
    }
    std::string text;
    if (!CheckElementJuicerValid(*page)) {
        text += "果汁机未配备默认掉落点。\n";
    }
    if (!CheckAllPokerHasCfg(*page)) {
        text += "部分扑克牌未配置生成器规则，或配置的规则为空。\n";
    }
    if (!CheckYoyoCfgValid(*page)) {
        text += "部分溜溜球未配置任何落点。\n";
    }
    if (!CheckAllCakeBoxCfgValid(*page)) {
        text += "蛋糕盒/蛋糕卷未配置备用掉落点。\n";
    }
    if (!CheckBlindsElementValid(*page, _levelCfg->GoalCfg().get())) {
        text += "百叶窗的收集目标和关卡目标相同。\n";
    }
    return text;
}

bool LevelEditorScene::PlayAction() {
    // A level without a piece colour has nothing to draw its pieces from: it is not played.
    if (!HasPlayColour(*_levelCfg)) {
        tools::ShowMessage("错误", "关卡没有任何元素颜色，无法测试。请至少选择一种颜色。");
        return false;
    }
    if (const TilePageCfgPtr& page = _levelCfg->CurrentTilePageCfg()) {
        const int total = GetTotalJigsawPieces(*page);
        const int board = GetElementJigsawPieces(*page);
        const int created = GetCreateJigsawPieces(*page);
        if (total > 0 && board + created > total) {
            tools::ShowMessage("拼图配置错误", "棋盘拼图块和入口拼图块总数大于所需拼图块!!!");
        } else if (total > 0 && board + created < total) {
            tools::ShowMessage("拼图配置错误", "棋盘拼图块和入口拼图块总数小于所需拼图块!!!");
        } else if (total <= 0 && (board > 0 || created > 0)) {
            tools::ShowMessage("拼图配置错误", "拼图数量为0，但是配置了棋盘拼图块或入口拼图块!!!");
        }
    }
    const LevelType type = _levelCfg->LevelType;
    if (type != LevelType::Main && type != LevelType::MagicChallenge && type != LevelType::BrokenRoom) {
        Diagnostics::Log(LogLevel::Error, "_levelCfg.LevelType => " + std::to_string(static_cast<int>(type)));
        return false;
    }
    // Saved first; a level that could not be written is neither reloaded nor played, so no edit is lost.
    if (FileResult saved = Store().SaveLevelCfg(_levelCfg); !saved) {
        tools::ShowMessage("错误", "关卡保存失败，未开始测试:\n" + saved.message);
        return false;
    }
    std::shared_ptr<EditLevelCfg> toPlay;
    if (type == LevelType::Main) {
        Store().ReloadMainLevelCfg(_levelCfg->LevelID);
        toPlay = Store().GetMainLevelCfg(_levelCfg->LevelID);
    } else if (type == LevelType::MagicChallenge) {
        Store().ReloadChallengeLevelCfg(_levelCfg->ChallengeID, _levelCfg->LevelID);
        toPlay = Store().GetChallengeLevelCfg(_levelCfg->ChallengeID, _levelCfg->LevelID);
    } else {
        toPlay = Store().GetBrokenRoomLevelCfg();
    }
    auto gameData = LevelLauncher::MakeGameData(toPlay);
    if (!gameData) {
        return false;
    }
    if (std::string warnings = ConfigurationWarnings(); !warnings.empty()) {
        tools::ShowMessage("关卡配置错误", warnings);
    }
    const std::pair<bool, BoosterType> kTestBoosters[] = {{_usePreBooster1, BoosterType::Bomb},
                                                          {_usePreBooster2, BoosterType::RowCol},
                                                          {_usePreBooster3, BoosterType::Rainbow}};
    for (const auto& [on, booster] : kTestBoosters) {
        if (on) {
            PreBoosterChoice choice;
            choice.BoosterType = static_cast<int>(booster);
            choice.IsGuide = true;
            gameData->PreBoosters().push_back(choice);
        }
    }
    return LevelLauncher::ReplaceGameScene(gameData);
}

std::string LevelEditorScene::SnapshotPath() const {
    const std::string documents = VTFileHelper::DocumentPath();
    if (documents.empty()) {
        return {};
    }
    std::string folder = documents + "/EditLevelSnapshots/";
    if (_levelCfg->LevelType == LevelType::MagicChallenge) {
        folder += "ChallengeLevel_" + std::to_string(_levelCfg->ChallengeID) + "/";
    }
    return folder + "Level_" + std::to_string(_levelCfg->LevelID) + ".jpg";
}

void LevelEditorScene::CaptureScreenshot() {
    const std::string path = SnapshotPath();
    Handle<LevelEditorScene> self(this);
    World& world = GetObject().GetWorld();
    // Written once this frame has been drawn.
    world.Timers().NextFrame(this, [self, path] {
        if (!self) {
            return;
        }
        if (path.empty() || !CommonUtil::CaptureScreenshot(path, true)) {
            Store().DidAutoCaptured();
            tools::ShowMessage(
                "错误", "关卡编辑器批量截图失败: " + (path.empty() ? std::string("没有存放截图的文件夹") : path));
            self->BackAction();
        }
    });
    world.Timers().After(
        this, kCaptureInterval, [this] { NextCapture(); }, Clock::Real);
}

void LevelEditorScene::NextCapture() {
    if (!Store().AutoCapture) {
        return;
    }
    for (int levelID = _levelCfg->LevelID + 1; levelID <= Store().EndLevelID; ++levelID) {
        auto next = _levelCfg->LevelType == LevelType::MagicChallenge
                        ? Store().GetChallengeLevelCfg(_levelCfg->ChallengeID, levelID)
                        : Store().GetMainLevelCfg(levelID);
        if (next && !next->Empty) {
            _handingOverBatch = true;
            OpenToolScene(kSceneName, next);
            return;
        }
    }
    tools::ShowMessage("完成", "关卡编辑器批量截图已完成!");
    Store().DidAutoCaptured();
    BackAction();
}

namespace {

const SceneRegistrar kLevelEditor(LevelEditorScene::kSceneName, &LevelEditorScene::Build);

}  // namespace
}  // namespace lb::LevelEditor
