/*
 * Runs the editor's main scene: it lays out the bar, palette, board, cell fields and information
 * panel, and turns touches on the board into edits of the current page. A touch goes through
 * Touch, which hands on each cell of a stroke once, to EditCell, which picks the edit by the
 * palette's main menu. Edits that need the whole stroke wait in _lineStart, _pointStart or a
 * dragged node until EndStroke, and paths laid tap by tap wait for DoneAction. A change in the
 * palette drops what is half made through ClearEditing. Dialogs hide the board and bring it back
 * redrawn. Test play saves the level before it launches, and a capture batch walks from level to
 * level by reopening this scene.
 */
#include "tools/level_editor/scene/LevelEditorScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "framework/system/VTFileHelper.h"
#include "framework/text/CommonUtil.h"
#include "framework/text/VTString.h"
#include "framework/ui/VTButton.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/model/level/GameData.h"
#include "tools/kit/ToolScenes.h"
#include "tools/kit/ToolsUi.h"
#include "tools/level_editor/board/EditBoardNodes.h"
#include "tools/level_editor/board/LevelPageCanvas.h"
#include "tools/level_editor/board/LevelPageLayer.h"
#include "tools/level_editor/dialogs/ElementOptionAlerts.h"
#include "tools/level_editor/dialogs/PokerGeneratorAlert.h"
#include "tools/level_editor/dialogs/TileGeneratorAlert.h"
#include "tools/level_editor/info/LevelInfoLayer.h"
#include "tools/level_editor/lists/LevelListScene.h"
#include "tools/level_editor/palette/LevelMenuLayer.h"
#include "tools/level_editor/records/PageChecks.h"
#include "tools/level_editor/scene/EditorAtlases.h"
#include "tools/level_editor/store/EditLevelManager.h"

namespace lb::LevelEditor {
namespace {

using namespace tools;

constexpr float kTopHeight = 96.0f;
constexpr float kMenuWidth = 240.0f;
constexpr float kOptionsWidth = 460.0f;

EditLevelManager& Store() {
    return EditLevelManager::Instance();
}

// Looks at this element's own list, so a tie recorded on the other end is not seen;
// SetElementButtons therefore asks in both directions. An element without a list links to nothing.
bool LinksTo(const ElementCfg& element, int row, int col) {
    const auto* links = element.LinkedPoints();
    return links && std::any_of(links->begin(), links->end(),
                                [&](const lb::TilePos& point) { return point.Row == row && point.Col == col; });
}

bool HasPlayColour(const EditLevelCfg& level) {
    return !level.PlayColors().empty();
}

std::string LevelTypeName(LevelType type) {
    switch (type) {
        case LevelType::Main:
            return "Main";
        case LevelType::TreasureChallenge:
            return "TreasureChallenge";
        case LevelType::MagicChallenge:
            return "MagicChallenge";
        case LevelType::OneShot:
            return "OneShot";
        case LevelType::BrokenRoom:
            return "BrokenRoom";
    }
    // A value outside the listed types comes out as its number, so the log line in PlayAction
    // still tells which one it was.
    return std::to_string(static_cast<int>(type));
}

}  // namespace

// The registrar at the end hands this to the scene system under kSceneName. The root made here
// carries both the canvas that Lay fills and the scene component itself.
void LevelEditorScene::Build(World& world) {
    Object& root = world.CreateObject(kSceneName);
    root.Add<Canvas>();
    root.Add<LevelEditorScene>();
}

void LevelEditorScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    _levelCfg = ToolSceneData<EditLevelCfg>(data);
    // Opened without a level, the scene falls back to main level 1, so everything after this line
    // can use _levelCfg without asking.
    if (!_levelCfg) {
        _levelCfg = Store().GetMainLevelCfg(1);
    }
    _tilePageCfg = _levelCfg->CurrentEditTilePageCfg();
    _resLoader.LoadSpriteAtlasAsset(kToolsAtlas);
    // The persistent holder keeps the sheets across scene changes. The scene's own loader asks for
    // the same sheets below, and that loader is the one OnDestroy unloads.
    HoldEditorAtlases(GetWorld());
    for (const char* atlas : kEditorAtlases) {
        _resLoader.LoadSpriteAtlasAsset(atlas);
    }
    Lay();
}

void LevelEditorScene::OnStart() {
    // The display calls below flip a state instead of setting it, so a second pass would undo the
    // first and would also queue a second capture.
    if (_isInited) {
        return;
    }
    _isInited = true;
    if (Store().AutoCapture) {
        // The batch's pictures show what lies under covers, scarfs, jigsaws and blinds.
        SetCoverShow();
        SetScarfShow();
        SetJigsawShow();
        SetBlindsShow();
        // The flips above went straight to the view and past the toggles, so the toggles are
        // brought in line before the picture is taken.
        ShowDisplaySwitches();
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

// The order matters. The palette comes first and the board second, because LayPageTools, called
// after both, asks the palette where its main menus end and the board's view what it shows. The
// sort orders stack the rest: board 1, fields on the cells 2, information panel 3.
void LevelEditorScene::Lay() {
    Object& root = GetObject();
    // The backdrop lets touches through to the board drawn over it.
    PaintPanel(Fill(root, "Backdrop"), colour::kBackdrop, kFillSprite).SetRaycastTarget(false);
    Object& top = Place(root, "TopUI", {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, kTopHeight});
    top.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    PaintPanel(top, colour::kBar, kFillSprite);
    Object& back = AddButton(top, "Back", "返回", {0.0f, 0.5f}, {20.0f, 0.0f}, {150.0f, 68.0f}, colour::kWarning, this,
                             [this] { BackAction(); });
    back.SetPivot({0.0f, 0.5f});
    // Challenge 2, level 5 reads "副本2 · 关卡 5" and main level 5 reads "关卡 5". The broken room has a
    // fixed title without a number.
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
        // Laid out from the bar's right edge, left of the play button, which takes 20 to 220. The
        // right edges lie 640, 450 and 260 in for i = 0, 1 and 2; at a width of 180 that leaves a
        // gap of 10 between neighbours.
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

    AddButton(top, "ShowInfo", "关卡信息", {0.5f, 0.5f}, {-150.0f, 0.0f}, {170.0f, 68.0f}, colour::kAction, this,
              [this] { ShowInfoAction(); });
    AddButton(top, "BilliardsColors", "台球颜色", {0.5f, 0.5f}, {-340.0f, 0.0f}, {170.0f, 68.0f}, colour::kAction, this,
              [this] { ShowBilliardsColorsAlert(); });
    AddButton(top, "Done", "完成", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 68.0f}, colour::kAction, this,
              [this] { DoneAction(); });

    // The palette: main menus on the left, the chosen menu's options on the right of the board.
    Object& left = Place(root, "LeftMenu", {0.0f, 0.5f}, {12.0f, -kTopHeight / 2.0f}, {kMenuWidth, 0.0f});
    left.SetPivot({0.0f, 0.5f});
    // Anchored along the whole left side, so the height follows the screen. The offsets then leave
    // 12 at the side and the bottom, and 96 + 12 = 108 at the top, which keeps the panel under the
    // bar.
    left.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    left.SetOffsetMin({12.0f, 12.0f});
    left.SetOffsetMax({12.0f + kMenuWidth, -kTopHeight - 12.0f});
    PaintPanel(left, colour::kPanel);
    Object& right = Place(root, "RightMenu", {1.0f, 0.5f}, {-12.0f, 0.0f}, {kOptionsWidth, 0.0f});
    right.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    right.SetOffsetMin({-12.0f - kOptionsWidth, 12.0f});
    right.SetOffsetMax({-12.0f, -kTopHeight - 12.0f});
    PaintPanel(right, colour::kPanel);
    auto& menu = root.AddChild("LevelMenuLayer").Add<LevelMenuLayer>();
    _levelMenuLayer = Handle<LevelMenuLayer>(&menu);
    menu.Init(left, right, _levelCfg);
    // A new menu, option or colour ends the edit under way: a half-laid path or a dragged block
    // belongs to the tool it was begun with, and the next tool would otherwise carry it on.
    menu.OnMainMenuChanged = [this] { ClearEditing(); };
    menu.OnOptionChanged = [this] { ClearEditing(); };
    menu.OnUpdateElementColor = [this] { ClearEditing(); };
    menu.OnSelectedTargetPointCfg = [this](std::optional<int> id) { OnSelectedTargetPointCfg(id); };
    // Leaving the drop-point mode lets go of the selection and the shown list, but unlike
    // ClearEditing it leaves a path being laid as it is.
    menu.OnEditModeChanged = [this] { EndTargetPointMode(); };
    menu.OnTargetPointIndexChanged = [this] {
        // The index picks one of the selected element's lists, so without a selection there is
        // nothing to look up. An id below 0 means the element has no such list, and the board then
        // shows none.
        if (_selectedElementCfg) {
            const int id = DropPointListID();
            OnSelectedTargetPointCfg(id < 0 ? std::nullopt : std::optional<int>(id));
        }
    };
    menu.OnSelectedGuideStepCfg = [this](const std::shared_ptr<EditGuideStepCfg>& step) { ShowGuideStep(step); };

    // The board, in the world between the two panels; drawn over the canvas's backdrop.
    Object& board = GetObject().GetWorld().CreateObject("LevelPageLayer");
    board.Add<SortGroup>().SetOrder(1);
    auto& page = board.Add<LevelPageLayer>();
    page.Init(_levelCfg, _tilePageCfg);
    _levelPageLayer = Handle<LevelPageLayer>(&page);
    // The fields typed on the board's cells, over the board and under the information panel.
    Object& canvasRoot = GetObject().GetWorld().CreateObject(LevelPageCanvas::kObjectName);
    canvasRoot.Add<Canvas>().SetOrder(2);
    auto& canvas = canvasRoot.Add<LevelPageCanvas>();
    canvas.Init(_levelCfg, _tilePageCfg);
    _levelPageCanvas = Handle<LevelPageCanvas>(&canvas);
    // A page that turns its pieces somewhere other than down opens with its gravity arrows shown; the counts
    // typed for crystal balls and safes start at the largest the page has.
    bool turned = false;
    // 4 and 3 are the floors: crystal balls holding 2 and 7 start the palette at 7, while a page
    // with none, or with small ones alone, starts it at 4.
    int crystalBall = 4;
    int safe = 3;
    for (int row = _tilePageCfg->RowBegin; row <= _tilePageCfg->RowEnd; ++row) {
        for (int col = _tilePageCfg->ColBegin; col <= _tilePageCfg->ColEnd; ++col) {
            if (_tilePageCfg->IsTileEmpty(row, col)) {
                continue;
            }
            turned = turned || _tilePageCfg->GetTileGravity(row, col) != TileGravity::Down;
            if (EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(row, col)) {
                if (element->ElementType() == ElementType::CrystalBall) {
                    crystalBall = std::max(crystalBall, element->Capacity());
                } else if (element->ElementType() == ElementType::Safe) {
                    safe = std::max(safe, element->Capacity());
                }
            }
        }
    }
    // Has to come before LayPageTools, whose last step copies the view's states into the switches.
    // This call sets the state outright, where the switches flip it.
    if (page.View()) {
        page.View()->SetGravityShow(turned);
    }
    menu.SetKindCapacity(ElementType::CrystalBall, crystalBall);
    menu.SetKindCapacity(ElementType::Safe, safe);
    LayPageTools(left);

    // The information panel, over everything while open.
    Object& overlayRoot = GetObject().GetWorld().CreateObject("LevelInfoCanvas");
    overlayRoot.Add<Canvas>().SetOrder(3);
    Object& overlay = Fill(overlayRoot, "LevelInfoLayer", 0.0f);
    overlay.SetOffsetMin({12.0f, 12.0f});
    overlay.SetOffsetMax({-12.0f, -kTopHeight - 12.0f});
    PaintPanel(overlay, colour::kBackdrop, kFillSprite);
    auto& layer = overlay.Add<LevelInfoLayer>();
    layer.Init(_levelCfg);
    _levelInfoLayer = Handle<LevelInfoLayer>(&layer);
    AddButton(overlay, "CloseInfo", "关闭", {1.0f, 0.0f}, {-20.0f, 20.0f}, {160.0f, 68.0f}, colour::kWarning, this,
              [this] { CloseInfoAction(); })
        .SetPivot({1.0f, 0.0f});
    // The handle is to the whole canvas, not to the panel on it, so one call shows or hides
    // everything. OnTouchBegan asks the same handle and takes no board touches while the panel is
    // open.
    _infoOverlay = Handle<Object>(&overlayRoot);
    overlayRoot.SetActive(false);
}

void LevelEditorScene::LayPageTools(Object& left) {
    // Under the main menus: what acts on the whole page, and what the board shows.
    const LevelMenuLayer* menu = _levelMenuLayer.Get();
    // If there is no palette the tools start 20 + 16 = 36 below the panel's top.
    const float top = (menu ? menu->MainMenusBottom() : 20.0f) + 16.0f;
    Object& tools = Place(left, "PageTools", {0.5f, 1.0f}, {0.0f, -top}, {216.0f, 340.0f});
    tools.SetPivot({0.5f, 1.0f});
    const glm::vec2 half{104.0f, 52.0f};
    // Two buttons to a row, counted from 0: index 3 lands in the second column of the second row,
    // at (112, -60). A new button needs the next free index, and the title placed at -124 leaves
    // room for two rows.
    auto button = [&](const char* name, const char* caption, int index, glm::vec4 tint, std::function<void()> onClick) {
        Object& b = AddButton(tools, name, caption, {0.0f, 1.0f},
                              {static_cast<float>(index % 2) * 112.0f, -static_cast<float>(index / 2) * 60.0f}, half,
                              tint, this, std::move(onClick), 24.0f);
        b.SetPivot({0.0f, 1.0f});
    };
    button("AddAllCover", "铺覆盖", 0, colour::kAction, [this] { AddAllCover(); });
    button("ClearAllCover", "清覆盖", 1, colour::kAction, [this] { ClearAllCover(); });
    button("ClearAllTileStash", "清信封", 2, colour::kAction, [this] {
        if (LevelPageLayer* page = _levelPageLayer.Get()) {
            page->ClearAllTileStash();
        }
    });
    button("Reset", "重置", 3, colour::kWarning, [this] { ResetAction(); });
    Object& title = Place(tools, "ShowTitle", {0.0f, 1.0f}, {0.0f, -124.0f}, {216.0f, 36.0f});
    title.SetPivot({0.0f, 1.0f});
    AddText(title, "显示", 24.0f, TextAnchor::MiddleLeft, colour::kMark, true);
    struct Switch {
        const char* name;
        const char* caption;
        void (LevelEditorScene::*flip)();
    };
    // The order is a contract with ShowDisplaySwitches, which matches the toggles to the view's
    // states by index. A switch added or moved here has to be added or moved there as well, along
    // with the count of five.
    const Switch kSwitches[] = {{"GravityShow", "重力", &LevelEditorScene::SetGravityShow},
                                {"CoverShow", "覆盖", &LevelEditorScene::SetCoverShow},
                                {"ScarfShow", "围巾", &LevelEditorScene::SetScarfShow},
                                {"JigsawShow", "拼图", &LevelEditorScene::SetJigsawShow},
                                {"BlindsShow", "百叶窗", &LevelEditorScene::SetBlindsShow}};
    _displayToggles.clear();
    for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
        const Switch& entry = kSwitches[i];
        // Two to a row; the last, alone on its row, takes the whole width for its longer name.
        const bool alone = i + 1 == std::size(kSwitches) && i % 2 == 0;
        // The fifth switch, i = 4, stands at (0, -268): row 2 of the grid, 164 + 2 * 52 down. With
        // its height of 46 it ends at 314, inside the 340 given to the tools.
        Toggle& toggle = AddToggle(tools, entry.name, entry.caption, {0.0f, 1.0f},
                                   {static_cast<float>(i % 2) * 112.0f, -164.0f - static_cast<float>(i / 2) * 52.0f},
                                   {alone ? 216.0f : 108.0f, 46.0f}, false);
        toggle.GetObject().SetPivot({0.0f, 1.0f});
        // The toggle's own value is dropped, because the view holds the state and each click flips
        // it. The toggles and the view therefore have to start out equal, which the call of
        // ShowDisplaySwitches below sees to.
        toggle.OnValueChanged.Add(this, [this, flip = entry.flip](bool) { (this->*flip)(); });
        _displayToggles.emplace_back(&toggle);
    }
    ShowDisplaySwitches();
}

// Copies the view's five states into the toggles. It has to be called after any flip that did not
// come from a toggle, as OnStart does. Before the switches are laid, or without a board or
// palette, it does nothing.
void LevelEditorScene::ShowDisplaySwitches() {
    EditTilePageLayer* view = _levelPageLayer ? _levelPageLayer->View() : nullptr;
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (!view || !menu || _displayToggles.size() < 5) {
        return;
    }
    const bool states[] = {view->GravityShow(), view->CoverShow(), view->ScarfShow(), view->JigsawShow(),
                           view->BlindsShow()};
    for (std::size_t i = 0; i < 5; ++i) {
        if (Toggle* toggle = _displayToggles[i].Get()) {
            // Set silently, because a raised change would run the switch's handler and flip the
            // view away from the state just read.
            toggle->SetIsOnSilently(states[i]);
        }
    }
}

// The one way from the switches to the view, which is looked up anew on each call; without a board
// the flip is lost. The toggles are not touched here, so a caller other than a toggle updates them
// itself.
void LevelEditorScene::FlipDisplay(void (EditTilePageLayer::*flip)()) {
    if (EditTilePageLayer* view = _levelPageLayer ? _levelPageLayer->View() : nullptr) {
        (view->*flip)();
    }
}

void LevelEditorScene::SetGravityShow() {
    FlipDisplay(&EditTilePageLayer::SetGravityShow);
}

void LevelEditorScene::SetCoverShow() {
    FlipDisplay(&EditTilePageLayer::SetCoverShow);
}

void LevelEditorScene::SetScarfShow() {
    FlipDisplay(&EditTilePageLayer::SetScarfShow);
}

void LevelEditorScene::SetJigsawShow() {
    FlipDisplay(&EditTilePageLayer::SetJigsawShow);
}

void LevelEditorScene::SetBlindsShow() {
    FlipDisplay(&EditTilePageLayer::SetBlindsShow);
}

void LevelEditorScene::SetGravityContinuous() {
    if (LevelMenuLayer* menu = _levelMenuLayer.Get()) {
        menu->SetGravityContinuous(!menu->GravityContinuous);
    }
}

void LevelEditorScene::AddAllCover() {
    LevelPageLayer* page = _levelPageLayer.Get();
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    // With None chosen there is no cover to lay; taking covers off the whole board is
    // ClearAllCover's work.
    if (!page || !menu || menu->CoverType == TileCoverType::None) {
        return;
    }
    // Hay goes through the top-cover calls and every other cover through the tile-cover calls. The
    // same split is made in ClearAllCover and for single cells in EditCell, so a new kind of top
    // cover has to be added in all three.
    if (menu->CoverType == TileCoverType::Hay) {
        page->SetAllTopCover(menu->CoverType, menu->CoverLevel);
    } else {
        page->SetAllTileCover(menu->CoverType, menu->CoverLevel);
    }
}

// Clears the layer that the chosen cover belongs to, not both: with Hay chosen the call goes to
// the top covers, with any other cover to the tile covers, and with None nothing happens.
void LevelEditorScene::ClearAllCover() {
    LevelPageLayer* page = _levelPageLayer.Get();
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (!page || !menu || menu->CoverType == TileCoverType::None) {
        return;
    }
    if (menu->CoverType == TileCoverType::Hay) {
        page->ClearAllTopCover();
    } else {
        page->ClearAllTileCover();
    }
}

// After the level is reset, the scene lets go of what referred to its old content: the guide step
// shown, the selection and any path being laid. The step buttons are then rebuilt and the board
// reset. The jigsaw figures come last, so that they are counted after the board's own reset.
void LevelEditorScene::ResetAction() {
    _levelCfg->Reset();  // the tutorial goes with the page
    ShowGuideStep(nullptr);
    ClearEditing();
    if (LevelMenuLayer* menu = _levelMenuLayer.Get()) {
        menu->ReloadGuideStepCfgButtons();
    }
    if (LevelPageLayer* page = _levelPageLayer.Get()) {
        page->Reset();
    }
    if (LevelMenuLayer* menu = _levelMenuLayer.Get()) {
        menu->UpdateJigsawInfo();
    }
}

// Reloading puts the saved level back in the store, so edits made since the last save do not
// follow the user into the list. The broken room goes to the hub without a reload, and a type
// without a case of its own stays in the editor.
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

// An empty text means there is nothing to warn about. Each failed check adds its own line, so one
// message can report several. The checks look at the level's first page.
std::string LevelEditorScene::ConfigurationWarnings() const {
    // The conditional makes a temporary pointer, also when the page exists. Binding it to a const
    // reference keeps it, and with it the page, alive to the end of the method.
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

// Returns false when the level has no colour, its type cannot be tested, the save fails or no game
// data can be made. The jigsaw and configuration messages inform and do not stop the test.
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
        // For jigsaws that need 6 pieces, 4 counted on the board and 3 from the entrances make 7,
        // too many; 4 and 1 make 5, too few; 4 and 2 pass in silence. With no jigsaw, any piece at
        // all is reported.
        if (total > 0 && board + created > total) {
            tools::ShowMessage("拼图配置错误", "棋盘拼图块和入口拼图块总数大于所需拼图块!!!");
        } else if (total > 0 && board + created < total) {
            tools::ShowMessage("拼图配置错误", "棋盘拼图块和入口拼图块总数小于所需拼图块!!!");
        } else if (total <= 0 && (board > 0 || created > 0)) {
            tools::ShowMessage("拼图配置错误", "拼图数量为0，但是配置了棋盘拼图块或入口拼图块!!!");
        }
    }
    const LevelType type = _levelCfg->LevelType;
    // These three types are the ones the fetch below has a branch for. Its last branch takes
    // whatever is left to be the broken room, so a type added there has to be let through here
    // too.
    if (type != LevelType::Main && type != LevelType::MagicChallenge && type != LevelType::BrokenRoom) {
        Diagnostics::Log(LogLevel::Error, "_levelCfg.LevelType => " + LevelTypeName(type));
        return false;
    }
    // Saved first; a level that could not be written is neither reloaded nor played, so no edit is lost.
    if (FileResult saved = Store().SaveLevelCfg(_levelCfg); !saved) {
        tools::ShowMessage("错误", "关卡保存失败，未开始测试:\n" + saved.message);
        return false;
    }
    std::shared_ptr<EditLevelCfg> toPlay;
    if (type == LevelType::Main) {
        // Reloaded before it is fetched, so that the test plays the level as it was written, not
        // the object being edited.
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
        // Each booster switched on becomes a choice of its own in the game data, so the three can
        // be tested in any combination.
        if (on) {
            PreBoosterChoice choice;
            choice.BoosterType = static_cast<int>(booster);
            choice.IsGuide = true;
            gameData->PreBoosters().push_back(choice);
        }
    }
    // The designer lays a tutorial out before its texts are written: a step without one shows its key.
    LevelGuideLayer::SetMissingTextStandIn([](const std::string& key) { return "引导文本尚未填写：" + key; });
    return LevelLauncher::ReplaceGameScene(gameData);
}

// Main level 12 gives "EditLevelSnapshots/Level_12.jpg" under the documents folder; level 12 of
// challenge 3 gives "EditLevelSnapshots/ChallengeLevel_3/Level_12.jpg", so equal level numbers do
// not overwrite each other. Without a documents folder the path is empty, which CaptureScreenshot
// treats as a failure.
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
        // The handle is asked again because the scene may be gone by the time the next frame
        // comes.
        if (!self) {
            return;
        }
        if (path.empty() || !CommonUtil::CaptureScreenshot(path, true)) {
            // The batch is ended before the scene is left, and BackAction comes last because it
            // replaces the scene this code belongs to.
            Store().DidAutoCaptured();
            tools::ShowMessage(
                "错误", "关卡编辑器批量截图失败: " + (path.empty() ? std::string("没有存放截图的文件夹") : path));
            self->BackAction();
        }
    });
    // Queued whether or not the picture succeeds. NextCapture asks the store first, so a batch
    // that has ended by then goes no further.
    world.Timers().After(
        this, kCaptureInterval, [this] { NextCapture(); }, Clock::Real);
}

void LevelEditorScene::NextCapture() {
    if (!Store().AutoCapture) {
        return;
    }
    // Missing and empty levels are skipped: from level 12 with an end of 20, if 13 does not exist
    // and 14 is empty, level 15 opens. When none is left up to the end, the loop runs out and the
    // batch is closed below.
    for (int levelID = _levelCfg->LevelID + 1; levelID <= Store().EndLevelID; ++levelID) {
        auto next = _levelCfg->LevelType == LevelType::MagicChallenge
                        ? Store().GetChallengeLevelCfg(_levelCfg->ChallengeID, levelID)
                        : Store().GetMainLevelCfg(levelID);
        if (next && !next->Empty) {
            // Set before the scene is replaced, because OnDestroy reads it to tell a step of the
            // batch from a scene change that cuts the batch short.
            _handingOverBatch = true;
            OpenToolScene(kSceneName, next);
            return;
        }
    }
    tools::ShowMessage("完成", "关卡编辑器批量截图已完成!");
    Store().DidAutoCaptured();
    BackAction();
}

// Touches on the board

void LevelEditorScene::Update(float) {
    // The board's fields show and hide with the board (a dialog hides it).
    if (LevelPageCanvas* canvas = _levelPageCanvas.Get(); canvas && _levelPageLayer) {
        const bool shown = _levelPageLayer->GetObject().ActiveSelf();
        if (canvas->GetObject().ActiveSelf() != shown) {
            canvas->GetObject().SetActive(shown);
        }
    }
    UpdateInput();
}

// The board point is written even when it lies on no cell; the result tells whether the cell may
// be used. The point is in the board's own space, which is what a dragged block is placed in.
bool LevelEditorScene::CellOf(const VTTouch& touch, lb::TilePos& cell, glm::vec2* local) const {
    LevelPageLayer* page = _levelPageLayer.Get();
    if (!page) {
        return false;
    }
    const glm::vec3 world = touch.Location();
    const glm::vec2 point = page->GetObject().WorldToLocal({world.x, world.y});
    if (local) {
        *local = point;
    }
    return page->CellAt(point, cell);
}

bool LevelEditorScene::OnTouchBegan(VTTouch& touch) {
    lb::TilePos cell;
    glm::vec2 local;
    // CellOf has to stay in this test: it fills the cell and the point used below. Under the
    // information panel, under a dialog or off the board, the method returns before any state of a
    // stroke has changed.
    if ((_infoOverlay && _infoOverlay->ActiveSelf()) || DialogOpen() || !CellOf(touch, cell, &local)) {
        return false;
    }
    // A touch on the board ends the typing of a count there, as Enter would.
    if (LevelPageCanvas* canvas = _levelPageCanvas.Get()) {
        // The typing ends before the touch is handled, because the touch may select another yo-yo
        // and clear these fields, and the count typed has to be stored by then.
        for (TextInput* field : canvas->YoYoInputFields()) {
            if (field->IsFocused()) {
                field->EndEdit();
            }
        }
    }
    _touchPoint = local;
    // A touch by pointer has no grip, so a dragged block hangs centred on the pointer. TouchCell
    // is the one that sets a grip.
    _gripCell.reset();
    Touch(cell, true);
    return true;
}

void LevelEditorScene::OnTouchMoved(VTTouch& touch) {
    lb::TilePos cell;
    glm::vec2 local;
    // A move off the board is passed over, so a line or a rectangle keeps the last cell that was
    // hit as its end.
    if (CellOf(touch, cell, &local)) {
        _touchPoint = local;
        _gripCell.reset();
        Touch(cell, false);
    }
}

void LevelEditorScene::OnTouchEnded(VTTouch&) {
    EndStroke();
}

// Closes whatever the stroke left open: a dragged block is dropped, a drop-point rectangle is
// filled in, and a line becomes buttons, a portal, a scarf, a jigsaw or a blinds, by the menu
// chosen now. Each start is copied and reset before it is used, so the code called from here finds
// no stroke open.
void LevelEditorScene::EndStroke() {
    _touchTiles.clear();
    DropDragged();
    if (_levelPageLayer && _levelPageLayer->View()) {
        _levelPageLayer->View()->ClearAddPointLine();
    }
    if (_pointStart) {
        const lb::TilePos start = *_pointStart;
        _pointStart.reset();
        AddTargetPoints(start, _pointEnd);
    }
    if (!_lineStart) {
        return;
    }
    const lb::TilePos start = *_lineStart;
    const lb::TilePos end = _lineEnd;
    _lineStart.reset();
    LevelPageLayer* page = _levelPageLayer.Get();
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (!page || !menu) {
        return;
    }
    using Main = LevelMenuTag::MainMenuTag;
    using Special = LevelMenuTag::SpecialTag;
    if (menu->MainMenu == Main::Element1 || menu->MainMenu == Main::Element2) {
        if (menu->ElementTypeValue == ElementType::Buttons) {
            SetElementButtons(start.Row, start.Col, end.Row, end.Col);
        }
        return;
    }
    if (menu->MainMenu != Main::Special) {
        return;
    }
    switch (menu->Special) {
        case Special::Portal:
            page->SetTilePortal(&start, &end);
            break;
        case Special::Scarf:
            page->SetScarf(&start, &end);
            break;
        case Special::Jigsaw:
            page->AddJigsaw(&start, &end);
            menu->UpdateJigsawInfo();
            break;
        case Special::Blinds:
            // The dialog opens if the page took the blinds. It looks them up by the stroke's last
            // cell and stays shut when none lies there.
            if (page->SetBlinds(&start, &end)) {
                ShowBlindsCollectAlert(end);
            }
            break;
        default:
            break;
    }
}

void LevelEditorScene::OnTouchCancelled(VTTouch& touch) {
    OnTouchEnded(touch);  // a cancelled touch ends its stroke, line or drop points as a lifted one does
}

// Touches the board by cell instead of by pointer. The point becomes the cell's centre and the
// cell becomes the grip, so a dragged block is held by its top-left cell and lands with that cell
// here. No touch is needed, but EndStroke still has to be called to finish.
void LevelEditorScene::TouchCell(const lb::TilePos& cell, bool began) {
    if (_levelPageLayer) {
        _touchPoint = _levelPageLayer->GetTilePosition(cell.Row, cell.Col);
    }
    _gripCell = cell;
    Touch(cell, began);
}

// The common path of pointer and cell touches. A stroke over (3, 3), (3, 4) and back to (3, 3)
// edits two cells, though a line's end still returns to (3, 3). Without the list of handled cells,
// small movements inside one cell would repeat the edit again and again.
void LevelEditorScene::Touch(const lb::TilePos& cell, bool began) {
    if (began) {
        _touchTiles.clear();
    } else {
        // A line being drawn ends where the pointer is, also on a cell the stroke passed before.
        if (_lineStart) {
            _lineEnd = cell;
        }
        if (_pointStart) {
            _pointEnd = cell;
        }
    }
    // A stroke handles each cell once; a new touch on the same cell handles it again.
    if (std::find(_touchTiles.begin(), _touchTiles.end(), cell.Key()) != _touchTiles.end()) {
        MoveDragged();  // a dragged block follows the finger inside a cell too
        ShowStrokeLine();
        return;
    }
    _touchTiles.push_back(cell.Key());
    EditCell(cell, began);
    // Comes after the edit, because EditCell may just have made the dragged block, which would
    // otherwise not be put under the finger until the next move.
    MoveDragged();
    ShowStrokeLine();
}

// Blocks dragged onto the board

namespace {

// The cell under the top-left of a block of cells centred on a point of the board.
lb::TilePos BlockAnchor(glm::vec2 centre, int width, int height) {
    // The centre of the top-left cell lies (width - 1) half tiles left of the block's centre and
    // (height - 1) half tiles above it. For a 2 by 2 block that is one half tile each way; for the
    // juicer, 1 by 2, it is half a tile up and nothing sideways.
    const float half = BoardGeometry::kHalfTile;
    return lb::TilePos::GetTilePos({centre.x - width * half + half, centre.y + height * half - half},
                                   EditTilePageLayer::kContentSize);
}

// Drawn over the whole board while it is dragged.
void RaiseOverBoard(Object& node) {
    node.GetOrAdd<SortGroup>().SetOrder(10000);
}

}  // namespace

// Makes a record that belongs to the dragged node and not to the page. DropDragged later reads its
// type, size and level and asks the page for the real element. While one block is being dragged, a
// second is not started.
void LevelEditorScene::CreateNewElement(const lb::TilePos& cell, ElementType type) {
    LevelPageLayer* page = _levelPageLayer.Get();
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (!page || !menu || _newElementNode) {
        return;
    }
    auto element = std::make_shared<EditElementCfg>(cell.Row, cell.Col);
    element->SetElementType(type);
    // A juicer is one cell wide and two high; every other block dragged from the palette is 2 by
    // 2. The size set here also decides where the block hangs and which cell it lands on.
    element->SetWidth(type == ElementType::Juicer ? 1 : 2);
    element->SetHeight(2);
    // These four kinds take the palette's level. DropDragged passes on the level held by the
    // record, so a kind missing from this list is placed with the record's default level.
    if (type == ElementType::Juicer || type == ElementType::Hydrangea || type == ElementType::CakeBox ||
        type == ElementType::Glass) {
        element->SetElementLevel(menu->ElementLevelValue);
    }
    EditElementNode& node = EditElementNode::Create(page->GetObject(), element);
    RaiseOverBoard(node.GetObject());
    _newElementNode = Handle<EditElementNode>(&node);
}

// EditCell calls this for each new cell of a stroke; the check for a node already held makes the
// later calls do nothing. The stash is a copy at (0, 0), a mere placeholder, as the real cell is
// worked out when it is dropped.
void LevelEditorScene::CreateNewTileStash(const TileStash& stash) {
    LevelPageLayer* page = _levelPageLayer.Get();
    if (!page || _newTileStashNode) {
        return;
    }
    EditTileStashNode& node = EditTileStashNode::Create(
        page->GetObject(), std::make_shared<TileStash>(stash.Type(), stash.Direction(), stash.EnvelopeType(), 0, 0));
    RaiseOverBoard(node.GetObject());
    _newTileStashNode = Handle<EditTileStashNode>(&node);
}

void LevelEditorScene::MoveDragged() {
    auto follow = [this](Object& node, int width, int height) {
        // Without a grip the block is centred on the touch. With one, the shift added below is
        // exactly what BlockAnchor takes off again, so the block is dropped on the grip cell
        // whatever its size.
        glm::vec2 at = _touchPoint;
        if (_gripCell && _levelPageLayer) {
            // Held by its top-left cell: the block's centre lies that far right and down of the cell's.
            at = _levelPageLayer->GetTilePosition(_gripCell->Row, _gripCell->Col) +
                 glm::vec2((width - 1) * BoardGeometry::kHalfTile, -(height - 1) * BoardGeometry::kHalfTile);
        }
        node.SetLocalPosition2D(at);
    };
    if (EditElementNode* node = _newElementNode.Get(); node && node->ElementCfg()) {
        follow(node->GetObject(), node->ElementCfg()->Width(), node->ElementCfg()->Height());
    }
    if (EditTileStashNode* node = _newTileStashNode.Get(); node && node->TileStash()) {
        follow(node->GetObject(), node->TileStash()->Width(), node->TileStash()->Height());
    }
}

void LevelEditorScene::DropDragged() {
    LevelPageLayer* page = _levelPageLayer.Get();
    if (EditElementNode* node = _newElementNode.Get()) {
        // The record and the position are taken before the node is destroyed, since both are read
        // through it. The page gets the cell, the type and the level, not this record. If there is
        // no board, the block just disappears.
        const ElementCfgPtr element = node->ElementCfg();
        const glm::vec2 at = node->GetObject().LocalPosition2D();
        node->Destory();
        _newElementNode = {};
        if (page && element) {
            const lb::TilePos cell = BlockAnchor(at, element->Width(), element->Height());
            page->SetMultipleElement(&cell, element->ElementType(), element->ElementLevel());
            if (element->ElementType() == ElementType::Skirt) {
                // Opens nothing unless a skirt now lies on that cell, so a skirt that the page did
                // not take brings up no dialog.
                ShowSkirtColorAlert(cell);  // a new skirt's colours are chosen at once
            }
        }
    }
    if (EditTileStashNode* node = _newTileStashNode.Get()) {
        const std::shared_ptr<TileStash> stash = node->TileStash();
        const glm::vec2 at = node->GetObject().LocalPosition2D();
        node->Destory();
        _newTileStashNode = {};
        if (page && stash) {
            const lb::TilePos cell = BlockAnchor(at, stash->Width(), stash->Height());
            page->SetTileStash(&cell, stash.get());
        }
    }
}

// Drops nothing onto the page: the blocks are thrown away, which is what a change of tool in the
// middle of a drag needs. DropDragged is the counterpart that places them.
void LevelEditorScene::DestroyDragged() {
    if (EditElementNode* node = _newElementNode.Get()) {
        node->Destory();
    }
    if (EditTileStashNode* node = _newTileStashNode.Get()) {
        node->Destory();
    }
    _newElementNode = {};
    _newTileStashNode = {};
}

void LevelEditorScene::ShowStrokeLine() {
    EditTilePageLayer* view = _levelPageLayer ? _levelPageLayer->View() : nullptr;
    if (!view) {
        return;
    }
    // A line and a drop-point rectangle share one guide line on the board, and the line being
    // drawn goes first. With neither open the guide is cleared, so it disappears with the first
    // touch that needs none.
    if (_lineStart) {
        view->UpdateAddPointLine(*_lineStart, _lineEnd);
    } else if (_pointStart) {
        view->UpdateAddPointLine(*_pointStart, _pointEnd);
    } else {
        view->ClearAddPointLine();
    }
}

// Runs once for each new cell of a stroke. Most tools act on every such cell, so dragging paints;
// tools that open a dialog or mark something ask began and act on the first cell alone. A tool
// that toggles or opens something has to do the same.
void LevelEditorScene::EditCell(const lb::TilePos& cell, bool began) {
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    LevelPageLayer* page = _levelPageLayer.Get();
    if (!menu || !page) {
        return;
    }
    using Main = LevelMenuTag::MainMenuTag;
    using Tile = LevelMenuTag::TileTag;
    switch (menu->MainMenu) {
        case Main::Tile:
            switch (menu->TileTagValue) {
                case Tile::None:
                    page->SetTileType(&cell, TileType::None);
                    break;
                case Tile::Enter:
                    page->SetTileType(&cell, TileType::Enter);
                    break;
                case Tile::Exit:
                    page->SetTileType(&cell, TileType::Exit);
                    break;
                case Tile::Normal:
                    page->SetTileType(&cell, TileType::Normal);
                    break;
                case Tile::Protected:
                    page->SetTileProtected(&cell);
                    break;
                case Tile::Generator:
                    if (began) {
                        OpenTileGeneratorAlert(cell);
                    }
                    break;
                default:
                    break;
            }
            break;
        case Main::Element1:
        case Main::Element2:
        case Main::BrokenRoom:
            EditElement(cell, began);
            break;
        case Main::Lock:
            page->SetLock(&cell, menu->LockTypeValue, menu->LockLevelValue);
            break;
        case Main::Envelope:
            // None works as the eraser and takes the stash off each cell touched. Any other kind
            // starts a drag, and the stash reaches the page when the stroke ends.
            if (menu->EnvelopeTypeValue == EnvelopeType::None) {
                page->RemoveTileStash(cell.Row, cell.Col);
            } else {
                CreateNewTileStash(
                    TileStash(TileStashType::Envelope, menu->EnvelopeDirection, menu->EnvelopeTypeValue, 0, 0));
            }
            break;
        case Main::Cover:
            // None takes off both layers, the tile cover and the top cover, since the palette has
            // a single eraser for them.
            if (menu->CoverType == TileCoverType::None) {
                page->SetTileCover(&cell, TileCoverType::None, TileCoverLevel::None);
                page->SetTopCover(cell.Row, cell.Col, TileCoverType::None, TileCoverLevel::None);
            } else if (menu->CoverType == TileCoverType::Hay) {
                page->SetTopCover(cell.Row, cell.Col, menu->CoverType, menu->CoverLevel);
            } else {
                page->SetTileCover(&cell, menu->CoverType, menu->CoverLevel);
            }
            break;
        case Main::Wall:
            if (menu->WallType == TileWallType::None) {
                // Taking a wall away needs no check. Laying one asks the page's rule first, and a
                // refusal changes nothing and shows nothing. New walls start at Lv1.
                page->SetTileWall(&cell, TileWallType::None, TileWallLevel::None, menu->TileWallDirection);
            } else if (_tilePageCfg->CheckTileWallValid(&cell, menu->WallType, menu->TileWallDirection)) {
                page->SetTileWall(&cell, menu->WallType, TileWallLevel::Lv1, menu->TileWallDirection);
            }
            break;
        case Main::Special:
            EditSpecial(cell, began);
            break;
        case Main::Guide:
            // A touch marks the cell it starts on; the rest of its stroke marks nothing.
            if (began) {
                SetGuideTile(cell);
            }
            break;
        default:
            break;
    }
}

// Special tools come first and each returns, so a cell is handled by one tool alone. Their order
// is part of the rule: an editing mode has to be asked before the general placing below, or its
// touch would lay an element. EditCell has checked both layers before it calls this, so the
// handles are used directly.
void LevelEditorScene::EditElement(const lb::TilePos& cell, bool began) {
    LevelMenuLayer& menu = *_levelMenuLayer;
    LevelPageLayer& page = *_levelPageLayer;
    const ElementType type = menu.ElementTypeValue;
    using Action = LevelMenuTag::ActionTag;
    // Editing and deleting are handled here; with any other action a skirt goes on down to the
    // dragged block like the other multi-cell elements.
    if (type == ElementType::Skirt && (menu.Action == Action::Editer || menu.Action == Action::Delete)) {
        if (!began) {
            return;
        }
        if (menu.Action == Action::Editer) {
            ShowSkirtColorAlert(cell);
        } else if (EditElementCfgPtr skirt = _tilePageCfg->GetEditElementCfg(cell.Row, cell.Col);
                   skirt && skirt->ElementType() == ElementType::Skirt) {
            page.ResetElement(cell.Row, cell.Col);
        }
        return;
    }
    if (type == ElementType::Clouds && menu.Action == Action::Editer) {
        if (began) {
            page.ReverseRainbows(cell.Row, cell.Col);
        }
        return;
    }
    if (type == ElementType::Buttons) {
        // Buttons are laid along the stroke's line from its first cell to its last, when the stroke ends.
        if (began) {
            // The stroke's first cell fixes the start, and each new cell moves the end. Nothing is
            // placed until EndStroke calls SetElementButtons with both.
            _lineStart = cell;
        }
        _lineEnd = cell;
        return;
    }
    if (type == ElementType::YoYo && menu.EditYoYo) {
        if (began) {
            EditElementYoYo(cell);
        }
        return;
    }
    if (type == ElementType::CatHouse && menu.EditCatHouse) {
        page.EditElementCatHouse(&cell);
        return;
    }
    if (menu.EditPokerRule) {
        if (began) {
            OpenPokerGeneratorAlert(cell);
        }
        return;
    }
    if (menu.TargetPointMode()) {
        if (began) {
            // TargetPointTouch decides on the first cell whether a rectangle starts at all. The
            // end is noted for every cell but is used by EndStroke only if a start was set.
            TargetPointTouch(cell);
        }
        _pointEnd = cell;
        return;
    }
    if (menu.MultiCell) {
        // The block is made on the first cell; later cells of the stroke only move it, through
        // MoveDragged.
        if (began) {
            CreateNewElement(cell, type);
        }
        return;
    }
    if (type != ElementType::Kite && type != ElementType::Clouds && type != ElementType::YoYo) {
        // Kites with their spools and clouds with their rainbows are changed only by their own tools.
        if (EditElementCfgPtr there = _tilePageCfg->GetEditElementCfg(cell.Row, cell.Col)) {
            const ElementType held = there->ElementType();
            // Such a cell belongs to a longer path, and replacing one cell would break that path.
            // So painting a plain piece over a kite's spool leaves it alone, while the delete
            // action of the kite tool takes the kite away.
            if (held == ElementType::Kite || held == ElementType::Spool || held == ElementType::Clouds ||
                held == ElementType::Rainbows) {
                return;
            }
        }
    }
    switch (type) {
        case ElementType::None:
            page.SetElementNone(&cell);
            break;
        case ElementType::Normal:
            page.SetElementColor(&cell, menu.ElementColorValue);
            break;
        case ElementType::Effect:
            page.SetEffectType(&cell, menu.EffectTypeValue);
            break;
        case ElementType::CrystalBall:
            page.SetElementCrystalBall(&cell, type, menu.ElementColorValue, menu.Capacity);
            break;
        case ElementType::Safe:
            page.SetElementSafe(&cell, menu.Capacity);
            break;
        case ElementType::ColoredBox:
            page.SetElementColoredBox(&cell, type, menu.ElementLevelValue, menu.ElementColorValue);
            break;
        case ElementType::FireTruck:
            page.SetElementFireTruck(&cell, type, menu.DirectionValue);
            break;
        case ElementType::CatHouse:
            page.SetElementCatHouse(&cell, menu.ElementLevelValue);
            break;
        case ElementType::Jar:
            page.SetElementJar(&cell, type, menu.ElementColorValue);
            break;
        case ElementType::CarpetRoll:
            page.SetElementCarpetRoll(&cell, type, menu.ElementLevelValue, menu.DirectionValue);
            break;
        case ElementType::Candle:
            page.SetElementCandle(&cell, type, menu.ElementLevelValue, menu.ElementColorValue);
            break;
        case ElementType::Billiards:
            page.SetElementBilliards(&cell, menu.ElementColorValue, menu.Capacity);
            break;
        case ElementType::YoYo:
            page.SetElementYoYo(&cell, menu.ElementColorValue);
            break;
        case ElementType::Kite:
        case ElementType::Clouds:
            if (menu.Action == LevelMenuTag::ActionTag::Delete) {
                if (type == ElementType::Kite) {
                    page.RemoveElementKite(cell.Row, cell.Col);
                } else {
                    page.RemoveElementClouds(cell.Row, cell.Col);
                }
                break;
            }
            // The first tap makes the record, which carries the path so far for the placement
            // rule. _addPoints holds the same cells for drawing, and DoneAction hands that list to
            // the page. A cell the rule refuses is added to neither, so the two stay equal.
            if (!_newElmenetCfg) {
                _newElmenetCfg = std::make_shared<EditElementCfg>(cell.Row, cell.Col);
                _newElmenetCfg->SetElementType(type);
            }
            if (type == ElementType::Kite ? _tilePageCfg->CheckElementKiteValid(_newElmenetCfg.get(), &cell)
                                          : _tilePageCfg->CheckElementCloudsValid(_newElmenetCfg.get(), &cell)) {
                _newElmenetCfg->AddTargetPoint(cell.Row, cell.Col);
                _addPoints.push_back(cell);
                page.View()->UpdateAddPoints(_addPoints);
            }
            break;
        default:
            page.SetElement(&cell, type, menu.ElementLevelValue);
            if (type == ElementType::Jigsaw) {
                // A jigsaw piece changes the count on the board, so the palette's figures are
                // refreshed; no other kind placed here touches them.
                menu.UpdateJigsawInfo();
            }
            break;
    }
}

// Works like EditElement for the special menu: gravity first, then the four overlays that are laid
// by a line, then the belt, which is laid cell by cell. As there, the caller has checked both
// layers.
void LevelEditorScene::EditSpecial(const lb::TilePos& cell, bool began) {
    LevelMenuLayer& menu = *_levelMenuLayer;
    LevelPageLayer& page = *_levelPageLayer;
    if (menu.Special == LevelMenuTag::SpecialTag::Gravity) {
        // A touch turns the cell it starts on (and, continuous, the cells down its flow); cells it then passes
        // over keep their gravity.
        const TileGravity gravity = menu.Gravity;
        if (!began || gravity == TileGravity::None) {
            return;
        }
        if (!menu.GravityContinuous) {
            page.SetTileGravity(cell.Row, cell.Col, gravity);
            return;
        }
        // Down the flow from the touched tile, to the edge or the first gap. The walk follows the gravity just
        // set, so it never turns back on itself.
        lb::TilePos at = cell;
        // TransformTilePos moves the position in place, one tile along Down as seen under this
        // gravity. The loop ends on the first empty tile, so IsTileEmpty also has to hold beyond
        // the page's edge.
        while (!_tilePageCfg->IsTileEmpty(at.Row, at.Col)) {
            page.SetTileGravity(at.Row, at.Col, gravity);
            TileConvert::TransformTilePos(gravity, TileDirection::Down, at.Row, at.Col);
        }
        return;
    }
    using Special = LevelMenuTag::SpecialTag;
    using Action = LevelMenuTag::ActionTag;
    if (menu.Special == Special::Portal || menu.Special == Special::Scarf || menu.Special == Special::Jigsaw ||
        menu.Special == Special::Blinds) {
        // The four overlays share the line. What is laid at its end is chosen in EndStroke, so a
        // new overlay needs a case there as well as in this condition.
        if (menu.Action == Action::Add) {
            // Laid from the stroke's first cell to its last when the stroke ends.
            if (began) {
                _lineStart = cell;
            }
            _lineEnd = cell;
            return;
        }
        if (!began) {
            return;  // the other actions work on the touched cell only
        }
        switch (menu.Special) {
            case Special::Portal:
                if (menu.Action == Action::Delete) {
                    page.RemoveTilePortal(&cell);
                }
                break;
            case Special::Scarf:
                if (menu.Action == Action::Delete) {
                    page.RemoveScarf(cell.Row, cell.Col);
                }
                break;
            case Special::Jigsaw:
                if (menu.Action == Action::Delete || menu.Action == Action::DeleteAll) {
                    // The last argument tells the page whether every jigsaw goes or just the one
                    // touched. Either way the number of pieces needed may change, so the palette's
                    // figures follow.
                    page.RemoveJigsaw(cell.Row, cell.Col, menu.Action == Action::DeleteAll);
                    menu.UpdateJigsawInfo();
                } else if (menu.Action == Action::Editer) {
                    page.SetJigsawPriority(&cell);
                }
                break;
            // The condition above lets four kinds in and three have cases of their own, so this is
            // the blinds.
            default:
                if (menu.Action == Action::Delete) {
                    page.RemoveBlinds(&cell);
                } else if (menu.Action == Action::Editer) {
                    ShowBlindsCollectAlert(cell);
                } else if (menu.Action == Action::Review) {
                    page.SetBlindsPriority(&cell);
                }
                break;
        }
        return;
    }
    if (menu.Special == LevelMenuTag::SpecialTag::Conveyor) {
        // Asked before began, so a delete stroke takes away the belts under each cell it crosses,
        // while laying answers to the first cell of a touch alone.
        if (menu.Action == LevelMenuTag::ActionTag::Delete) {
            page.RemoveConveyor(cell.Row, cell.Col);
            return;
        }
        if (!began) {
            return;  // a belt is laid tap by tap
        }
        if (!_newConveyorCfg) {
            _newConveyorCfg = std::make_shared<EditConveyorCfg>();
        }
        // The check also appends the cell to the belt when it accepts it, so nothing is added
        // here; calling it twice for one tap would try to extend the belt twice. A cell that
        // closes the loop finishes the belt at once, and an open belt waits for the done button.
        if (_tilePageCfg->CheckConveyorCfgValid(_newConveyorCfg.get(), &cell)) {
            if (_newConveyorCfg->Loop) {
                DoneAction();
            } else {
                page.View()->UpdateAddPoints(_newConveyorCfg->TilePointsCfg);
            }
        }
    }
}

// Lays a button on each cell between the two ends and ties neighbours together. A stroke that
// stays on one cell counts as a row of one and lays a single, untied button.
void LevelEditorScene::SetElementButtons(int row1, int col1, int row2, int col2) {
    LevelPageLayer* page = _levelPageLayer.Get();
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (!page || !menu) {
        return;
    }
    // The cells of a row, a column or a diagonal; any other pair of cells makes no line.
    std::vector<lb::TilePos> cells;
    const int rows = std::abs(row1 - row2);
    const int cols = std::abs(col1 - col2);
    if (row1 == row2) {
        for (int col = std::min(col1, col2); col <= std::max(col1, col2); ++col) {
            cells.emplace_back(row1, col);
        }
    } else if (col1 == col2) {
        for (int row = std::min(row1, row2); row <= std::max(row1, row2); ++row) {
            cells.emplace_back(row, col1);
        }
    } else if (rows == cols) {
        // Falling means that row and column grow together: (2, 1) to (4, 3) gives (2, 1), (3, 2),
        // (4, 3). Otherwise the rows run backwards: (4, 1) to (2, 3) gives (4, 1), (3, 2), (2, 3).
        // Either way the columns go from left to right, whichever end the stroke began at.
        const bool falling = (row1 - row2 > 0) == (col1 - col2 > 0);
        for (int i = 0; i <= rows; ++i) {
            cells.emplace_back(falling ? std::min(row1, row2) + i : std::max(row1, row2) - i, std::min(col1, col2) + i);
        }
    } else {
        return;
    }
    // The whole line is checked before the first button is laid, so a refused line leaves no half
    // of itself behind.
    if (!_tilePageCfg->CheckButtonsPointsValid(&cells)) {
        return;
    }
    // Each button is tied to the one before it on the line, unless the two are tied already.
    const ElementCfg* previous = nullptr;
    for (const lb::TilePos& cell : cells) {
        page->SetElement(&cell, ElementType::Buttons, menu->ElementLevelValue);
        EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell.Row, cell.Col);
        if (!element) {
            continue;
        }
        // The tie is written on the later button alone: for three buttons in a row the second
        // links to the first and the third to the second. Laying the same line again would double
        // the ties if the two directions were not asked first.
        if (previous && previous->ElementType() == ElementType::Buttons &&
            !LinksTo(*element, previous->Row(), previous->Col()) && !LinksTo(*previous, cell.Row, cell.Col)) {
            element->AddLinkedPoint(previous->Row(), previous->Col());
        }
        // A cell without an element is skipped and leaves this as it was, so the next button would
        // be tied across the gap. The bare pointer relies on the page keeping the record while
        // later cells are set.
        previous = element.get();
    }
    if (page->View()) {
        // The ties are written into the records after the elements were set, so the board has to
        // be redrawn to show them.
        page->View()->Redraw();
    }
}

// One tap does one of three things: on a yo-yo with Add or Editer it selects that yo-yo, with
// Delete it removes it, and on another cell with Add it lays or takes away a turning point of the
// selected yo-yo. As the selection is asked first, a tap on a yo-yo does not lay a point there.
void LevelEditorScene::EditElementYoYo(const lb::TilePos& cell) {
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (!menu || _tilePageCfg->IsTileEmpty(cell.Row, cell.Col)) {
        return;
    }
    EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell.Row, cell.Col);
    const bool onYoYo = element && element->ElementType() == ElementType::YoYo;
    using Action = LevelMenuTag::ActionTag;
    if (onYoYo && (menu->Action == Action::Add || menu->Action == Action::Editer)) {
        SelectedElementCfg(element);
        UpdateYoYoUI();
        return;
    }
    if (menu->Action == Action::Delete) {
        if (onYoYo && _levelPageLayer) {
            if (element == _selectedElementCfg) {
                // Let go before the element is reset, because unselecting reads the record's cell
                // to unmark its node and clears its path and counts.
                UnselectedElementCfg();
            }
            _levelPageLayer->ResetElement(cell.Row, cell.Col);
        }
        return;
    }
    if (menu->Action != Action::Add || !_selectedElementCfg ||
        _selectedElementCfg->ElementType() != ElementType::YoYo) {
        return;
    }
    // A second tap on a point takes it away again, and that needs no check. A new point has to
    // pass the page's rule; if it is refused, the path and the picture stay as they are.
    if (_selectedElementCfg->ContainsYoYoTurningPoint(&cell)) {
        _selectedElementCfg->RemoveYoYoTurningPoint(&cell);
    } else if (_tilePageCfg->CheckElementYoYoValid(_selectedElementCfg.get(), &cell)) {
        _selectedElementCfg->AddYoYoTurningPoint(&cell);
    } else {
        return;
    }
    UpdateYoYoUI();
}

// Rebuilds everything shown for the selected yo-yo: its path, its mark, the counts in the palette
// and the fields on the board. It has to run after each change of the turning points, because the
// fields are bound to points by index.
void LevelEditorScene::UpdateYoYoUI() {
    EditTilePageLayer* view = _levelPageLayer ? _levelPageLayer->View() : nullptr;
    if (!view || !_selectedElementCfg || _selectedElementCfg->ElementType() != ElementType::YoYo) {
        return;
    }
    view->SetEditingYoYo(_selectedElementCfg);  // draws its path at full strength
    view->SelectedElementNode(_selectedElementCfg->Row(), _selectedElementCfg->Col());
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (menu) {
        menu->ShowYoYoCounts(_selectedElementCfg);
    }
    LevelPageCanvas* canvas = _levelPageCanvas.Get();
    LevelPageLayer* page = _levelPageLayer.Get();
    if (!canvas || !page) {
        return;
    }
    // What each leg collects stands on the cell it starts from; the last point ends the path and counts
    // nothing, unless it is the only one.
    canvas->ClearYoYoInputFields();
    // The counts can be typed with the Editer action and are just shown otherwise.
    canvas->SetYoYoInputFieldState(menu && menu->Action == LevelMenuTag::ActionTag::Editer);
    const auto& points = _selectedElementCfg->YoYoTurningPoints();
    if (!points || points->empty()) {
        return;
    }
    // Four points make three legs and so three fields; a single point gets one field.
    const std::size_t counted = points->size() == 1 ? 1 : points->size() - 1;
    const EditElementCfgPtr yoyo = _selectedElementCfg;
    for (std::size_t i = 0; i < counted; ++i) {
        const TurningPoint& point = (*points)[i];
        TextInput& field = canvas->CreateYoYoInputFields(page->GetTilePositionToWorldSpace(point.Row, point.Col));
        field.SetText(std::to_string(point.Count));
        Handle<TextInput> fieldHandle(&field);
        field.OnEndEdit.Add(this, [this, yoyo, i, fieldHandle](const std::string& text) {
            // The handler holds the record and an index, so the list is read again when the typing
            // ends: it may have become shorter, and then the text is dropped. Counts are held
            // between 1 and 99: 150 is stored as 99 and 0 as 1. The field is rewritten to show
            // what was stored.
            const auto& turning = yoyo->YoYoTurningPoints();
            if (!turning || i >= turning->size()) {
                return;
            }
            (*turning)[i].Count = std::clamp(VTString::IntValue(text, 0), 1, 99);
            if (TextInput* typed = fieldHandle.Get()) {
                typed->SetText(std::to_string((*turning)[i].Count));
            }
            if (EditTilePageLayer* board = _levelPageLayer ? _levelPageLayer->View() : nullptr) {
                board->Redraw();
            }
        });
    }
}

// This getter and those like it below give null when the handle is empty or its object is gone, so
// a caller has to ask each time and not keep the pointer.
LevelMenuLayer* LevelEditorScene::MenuLayer() const {
    return _levelMenuLayer.Get();
}

LevelPageLayer* LevelEditorScene::PageLayer() const {
    return _levelPageLayer.Get();
}

LevelPageCanvas* LevelEditorScene::PageCanvas() const {
    return _levelPageCanvas.Get();
}

EditElementNode* LevelEditorScene::DraggedElement() const {
    return _newElementNode.Get();
}

EditTileStashNode* LevelEditorScene::DraggedTileStash() const {
    return _newTileStashNode.Get();
}

TileGeneratorAlert* LevelEditorScene::GeneratorAlert() const {
    return _generatorAlert.Get();
}

void LevelEditorScene::OpenTileGeneratorAlert(const lb::TilePos& cell) {
    EditTileCfgPtr tile = _tilePageCfg->GetEditTileCfg(cell.Row, cell.Col);
    // Generator rules belong to entrances, so any other tile opens nothing. A second dialog is
    // refused, because its closing would bring the board back while the first still needs it
    // hidden.
    if (!tile || tile->TileType != TileType::Enter || DialogOpen()) {
        return;
    }
    // The board hides while the dialog is open; its closing shows it again with the entrances' new rules.
    if (LevelPageLayer* page = _levelPageLayer.Get()) {
        page->GetObject().SetActive(false);
    }
    // The dialog calls back when it closes, and the scene may have gone by then; the handle lets
    // the callback find that out, where a captured this would dangle.
    Handle<LevelEditorScene> self(this);
    auto& alert = TileGeneratorAlert::Open(GetObject().GetWorld(), _levelCfg, _tilePageCfg, tile, [self] {
        LevelEditorScene* scene = self.Get();
        if (!scene) {
            return;
        }
        if (LevelPageLayer* page = scene->_levelPageLayer.Get()) {
            page->GetObject().SetActive(true);
            if (page->View()) {
                page->View()->Redraw();
            }
        }
        // Emptying the handle makes DialogOpen false again, and with that the board takes touches.
        scene->_generatorAlert = {};
    });
    _generatorAlert = Handle<TileGeneratorAlert>(&alert);
}

PokerGeneratorAlert* LevelEditorScene::PokerAlert() const {
    return _pokerAlert.Get();
}

void LevelEditorScene::OpenPokerGeneratorAlert(const lb::TilePos& cell) {
    EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell.Row, cell.Col);
    // The tile is asked about as well as the element, so a poker record on an empty tile opens no
    // dialog.
    if (_tilePageCfg->IsTileEmpty(cell.Row, cell.Col) || !element || element->ElementType() != ElementType::Poker ||
        DialogOpen()) {
        return;
    }
    // The pokers' labels show their decks; the board comes back with them redrawn.
    auto& alert = PokerGeneratorAlert::Open(GetObject().GetWorld(), _tilePageCfg, element,
                                            HandBoardBack([](LevelEditorScene& scene) { scene._pokerAlert = {}; }));
    _pokerAlert = Handle<PokerGeneratorAlert>(&alert);
}

ElementOptionAlert* LevelEditorScene::OptionAlert() const {
    return _optionAlert.Get();
}

// Any of the three handles counts. Board touches and every method here that opens a dialog ask
// this first, so a dialog with a handle of its own has to be added to the test.
bool LevelEditorScene::DialogOpen() const {
    return _generatorAlert || _pokerAlert || _optionAlert;
}

// Hides the board at once, while the argument for the dialog is being made, and returns what the
// dialog calls on closing. It must therefore be called after all checks that can still refuse the
// dialog, or the board would stay hidden with nothing to bring it back.
std::function<void()> LevelEditorScene::HandBoardBack(std::function<void(LevelEditorScene&)> then) {
    if (LevelPageLayer* page = _levelPageLayer.Get()) {
        page->GetObject().SetActive(false);
    }
    Handle<LevelEditorScene> self(this);
    return [self, then = std::move(then)] {
        LevelEditorScene* scene = self.Get();
        if (!scene) {
            return;
        }
        // Runs before the redraw, so that what the caller stores here, such as a skirt's new
        // colours, is in the picture when the board returns.
        then(*scene);
        if (LevelPageLayer* page = scene->_levelPageLayer.Get()) {
            page->GetObject().SetActive(true);
            if (page->View()) {
                page->View()->Redraw();
            }
        }
    };
}

void LevelEditorScene::ShowBlindsCollectAlert(const lb::TilePos& cell) {
    // Without blinds on the cell there is nothing to choose for. This has to come before
    // HandBoardBack, which hides the board.
    if (!_tilePageCfg->GetBlindsCfg(cell.Row, cell.Col) || DialogOpen()) {
        return;
    }
    auto& alert = BlindsCollectAlert::Open(GetObject().GetWorld(), _tilePageCfg, cell, _levelCfg,
                                           HandBoardBack([](LevelEditorScene& scene) { scene._optionAlert = {}; }));
    _optionAlert = Handle<ElementOptionAlert>(&alert);
}

void LevelEditorScene::ShowSkirtColorAlert(const lb::TilePos& cell) {
    EditElementCfgPtr skirt = _tilePageCfg->GetEditElementCfg(cell.Row, cell.Col);
    if (!skirt || skirt->ElementType() != ElementType::Skirt || DialogOpen()) {
        return;
    }
    // The closing callback has to read the dialog's colours, yet it is made before the dialog
    // exists. Both share this holder, which is filled as soon as Open returns; the callback reads
    // it when the dialog closes.
    auto holder = std::make_shared<Handle<SkirtColorAlert>>();
    auto& alert = SkirtColorAlert::Open(
        GetObject().GetWorld(), skirt, _levelCfg, HandBoardBack([holder, skirt](LevelEditorScene& scene) {
            // The skirt takes the four colours chosen, as a list of its own.
            if (SkirtColorAlert* dialog = holder->Get()) {
                skirt->SetSkirtColor(std::make_shared<std::vector<ElementColor>>(dialog->GetElementColors()));
            }
            scene._optionAlert = {};
        }));
    *holder = Handle<SkirtColorAlert>(&alert);
    _optionAlert = Handle<ElementOptionAlert>(&alert);
}

void LevelEditorScene::ShowBilliardsColorsAlert() {
    if (DialogOpen()) {
        return;
    }
    auto& alert =
        BilliardsColorsAlert::Open(GetObject().GetWorld(), _levelCfg, HandBoardBack([](LevelEditorScene& scene) {
                                       if (LevelPageLayer* page = scene._levelPageLayer.Get()) {
                                           // The level's billiards colours have changed, so the
                                           // board's elements are brought in line before it is
                                           // shown again.
                                           page->UpdateElementColor();
                                       }
                                       scene._optionAlert = {};
                                   }));
    _optionAlert = Handle<ElementOptionAlert>(&alert);
}

// Finishes a path laid tap by tap. Called by the done button and by EditSpecial when a belt closes
// its loop.
void LevelEditorScene::DoneAction() {
    LevelPageLayer* page = _levelPageLayer.Get();
    if (!page) {
        return;
    }
    // A belt of one cell is neither placed nor dropped, so the user can go on laying it.
    if (_newConveyorCfg && _newConveyorCfg->TilePoints.size() > 1) {
        page->AddConveyor(_newConveyorCfg.get());
        _newConveyorCfg.reset();
        page->View()->ClearAddPoints();
    }
    if (_newElmenetCfg) {
        // One point makes no path: a kite or clouds with a single point is not placed. Unlike the
        // belt, it is thrown away below, and the next tap starts a new one.
        if (_addPoints.size() > 1) {
            if (_newElmenetCfg->ElementType() == ElementType::Kite) {
                page->SetElementKite(_addPoints);
            } else {
                page->SetElementClouds(_addPoints);
            }
        }
        _newElmenetCfg.reset();
        _addPoints.clear();
        page->View()->ClearAddPoints();
    }
}

// Throws away whatever is half made without placing it: selection, rectangle, dragged blocks and
// paths. The palette calls it on every change of menu, option or colour, so it has to be harmless
// when nothing is under way.
void LevelEditorScene::ClearEditing() {
    // Comes first, because it still needs the selected record to unmark its node on the board.
    UnselectedElementCfg();
    _targetPointID.reset();
    _pointStart.reset();
    // While a guide step is chosen its cells stay marked; without one, marks left on the board are
    // taken off.
    if (LevelPageLayer* page = _levelPageLayer.Get(); page && page->View() && !_guideStepCfg) {
        page->View()->ClearGuideMaskTiles();
        page->View()->ClearGuideTouchTiles();
    }
    DestroyDragged();
    if (LevelPageCanvas* canvas = _levelPageCanvas.Get()) {
        canvas->ClearYoYoInputFields();
    }
    _newElmenetCfg.reset();
    _newConveyorCfg.reset();
    _addPoints.clear();
    if (LevelPageLayer* page = _levelPageLayer.Get(); page && page->View()) {
        page->View()->ClearTargetPoints();
    }
}

void LevelEditorScene::ShowInfoAction() {
    if (Object* overlay = _infoOverlay.Get()) {
        overlay->SetActive(true);
    }
    // The goals show the counts of the board as it stands now.
    if (LevelInfoLayer* info = _levelInfoLayer.Get()) {
        info->UpdateLevelGoals();
    }
}

void LevelEditorScene::CloseInfoAction() {
    if (Object* overlay = _infoOverlay.Get()) {
        overlay->SetActive(false);
    }
    // Colours the level no longer has leave its generators' first pieces and odds, and the board.
    const std::vector<ElementColor>& colors = _levelCfg->ElementColors();
    // The level's generators are brought in line first, then the odds of each page's rules are cut
    // down to the same colours.
    _levelCfg->UpdateTileGeneratorCfgs(colors);
    for (const TilePageCfgPtr& page : _levelCfg->TilePages()) {
        // Pages and rules that are not in their editable form are passed over, as the casts give
        // null for them.
        if (auto editable = std::dynamic_pointer_cast<EditTilePageCfg>(page)) {
            for (const auto& [id, generator] : editable->TileGeneratorCfgs) {
                if (auto rule = std::dynamic_pointer_cast<EditTileGeneratorCfg>(generator)) {
                    rule->UpdateNormalElementOdds(colors);
                }
            }
        }
    }
    if (LevelPageLayer* page = _levelPageLayer.Get()) {
        page->UpdateElementColor();
    }
    // The menus follow the colours; that ends every edit under way.
    if (LevelMenuLayer* menu = _levelMenuLayer.Get()) {
        // This raises OnUpdateElementColor, which Lay tied to ClearEditing. Without a palette
        // nothing raises it, so the other branch calls ClearEditing itself.
        menu->UpdateElementColor();
    } else {
        ClearEditing();
    }
}

// The tutorial's cells

void LevelEditorScene::ShowGuideStep(const EditGuideStepCfgPtr& step) {
    // Remembered even when there is no view, because SetGuideTile edits this step and ClearEditing
    // asks it whether to keep the marks. A null step ends the guide editing and clears both kinds
    // of marks.
    _guideStepCfg = step;
    EditTilePageLayer* view = _levelPageLayer ? _levelPageLayer->View() : nullptr;
    if (!view) {
        return;
    }
    if (step) {
        view->UpdateGuideMaskTiles(step->MaskTiles);
        view->UpdateGuideTouchTiles(step->TouchTiles);
    } else {
        view->ClearGuideMaskTiles();
        view->ClearGuideTouchTiles();
    }
}

void LevelEditorScene::SetGuideTile(const lb::TilePos& cell) {
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (!_guideStepCfg || !menu) {
        return;
    }
    // A touch marks the cell, and a second touch unmarks it. The mask flag is asked first, so with
    // both flags set the touch cells do not change; with neither set, the step is just drawn
    // again.
    if (menu->MaskTileFlag) {
        if (_guideStepCfg->ContainMaskTile(&cell)) {
            _guideStepCfg->DeleteMaskTile(&cell);
        } else {
            _guideStepCfg->AddMaskTile(&cell);
        }
    } else if (menu->TouchTileFlag) {
        if (_guideStepCfg->ContainTouchTile(&cell)) {
            _guideStepCfg->DeleteTouchTile(&cell);
        } else {
            _guideStepCfg->AddTouchTile(&cell);
        }
    }
    ShowGuideStep(_guideStepCfg);
}

// Drop points

namespace {

// The kinds whose lists are chosen from the palette's list, one list per element.
bool ChoosesItsList(ElementType type) {
    return type == ElementType::CrystalBall || type == ElementType::Pinata || type == ElementType::Poker ||
           type == ElementType::Safe;
}

}  // namespace

void LevelEditorScene::SelectedElementCfg(const EditElementCfgPtr& element) {
    // The former element is let go first, so one element at most is marked on the board. Passing
    // null therefore just ends the selection.
    UnselectedElementCfg();
    _selectedElementCfg = element;
    if (element && _levelPageLayer && _levelPageLayer->View()) {
        _levelPageLayer->View()->SelectedElementNode(element->Row(), element->Col());
    }
}

void LevelEditorScene::UnselectedElementCfg() {
    // The record is asked for its cell and its type here, so it is released at the very end.
    if (_selectedElementCfg && _levelPageLayer && _levelPageLayer->View()) {
        _levelPageLayer->View()->UnselectedElementNode(_selectedElementCfg->Row(), _selectedElementCfg->Col());
        if (_selectedElementCfg->ElementType() == ElementType::YoYo) {
            // Its path goes back to the view of every yo-yo, and its counts leave the palette.
            _levelPageLayer->View()->SetEditingYoYo(nullptr);
            if (LevelMenuLayer* menu = _levelMenuLayer.Get()) {
                menu->ShowYoYoCounts(nullptr);
            }
        }
    }
    _selectedElementCfg.reset();
}

// Names the list that the palette's index stands for on the selected element. For a cake box, 0
// and 1 are the two defaults, whose ids are the same for all boxes, and 2 and 3 are the ids held
// by this box. The result is -1 with no selection or another index.
int LevelEditorScene::DropPointListID() const {
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (!_selectedElementCfg || !menu) {
        return -1;
    }
    const int index = menu->TargetPointIndex;
    if (_selectedElementCfg->ElementType() == ElementType::Juicer) {
        return _selectedElementCfg->GetJuicerTargetPointID(index);
    }
    switch (index) {
        case 0:
            return ElementCfg::CakeBoxDefaultTargetPointID;
        case 1:
            return ElementCfg::CakeRollDefaultTargetPointID;
        case 2:
            return _selectedElementCfg->CakeBoxTargetPointID();
        case 3:
            return _selectedElementCfg->CakeRollTargetPointID();
        default:
            return -1;
    }
}

void LevelEditorScene::ShowTargetPoints() {
    EditTilePageLayer* view = _levelPageLayer ? _levelPageLayer->View() : nullptr;
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (!view || !menu) {
        return;
    }
    // Ids are counted separately for each kind of element, so the list is looked up by the
    // palette's kind and the id together. An id that has no list yet shows nothing.
    const TargetPointCfg* list =
        _targetPointID ? _tilePageCfg->GetEditTargetPointCfg(menu->ElementTypeValue, *_targetPointID) : nullptr;
    if (list) {
        view->UpdateTargetPoints(list->TargetPoints);
    } else {
        view->ClearTargetPoints();
    }
}

void LevelEditorScene::OnSelectedTargetPointCfg(std::optional<int> id) {
    _targetPointID = id;
    // Kinds that choose their list store its id in the element, so choosing a list links the
    // selected element to it, and choosing none writes -1. Juicers and cake boxes find theirs
    // through DropPointListID and keep their record as it is.
    if (_selectedElementCfg && ChoosesItsList(_selectedElementCfg->ElementType())) {
        _selectedElementCfg->SetTargetPointCfgID(id ? *id : -1);
    }
    ShowTargetPoints();
}

void LevelEditorScene::EndTargetPointMode() {
    UnselectedElementCfg();
    _targetPointID.reset();
    _pointStart.reset();
    if (_levelPageLayer && _levelPageLayer->View()) {
        _levelPageLayer->View()->ClearTargetPoints();
    }
}

// The first cell of a stroke in the drop-point mode either lets go of the selected element,
// selects another one of the kind, or starts a rectangle of drop points. EditElement has checked
// the palette before it calls this.
void LevelEditorScene::TargetPointTouch(const lb::TilePos& cell) {
    LevelMenuLayer& menu = *_levelMenuLayer;
    const ElementType type = menu.ElementTypeValue;
    EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell.Row, cell.Col);
    const bool ofKind = element && element->ElementType() == type;
    if (ofKind && element == _selectedElementCfg) {
        // Has to come before the list is let go. The change of list reaches
        // OnSelectedTargetPointCfg, which would write -1 into an element that is still selected
        // and so cut its link.
        UnselectedElementCfg();
        if (ChoosesItsList(type)) {
            menu.SelectedTargetPointCfg(std::nullopt);
        } else {
            OnSelectedTargetPointCfg(std::nullopt);
        }
        return;
    }
    if (ofKind) {
        SelectedElementCfg(element);
        if (ChoosesItsList(type)) {
            const bool has = _tilePageCfg->GetEditTargetPointCfg(type, element->TargetPointCfgID) != nullptr;
            // Marked without telling: choosing the element's own list must not relink it.
            menu.MarkTargetPointCfg(has ? std::optional<int>(element->TargetPointCfgID) : std::nullopt);
            _targetPointID = menu.SelectedTargetPoint();
            ShowTargetPoints();
        } else {
            const int id = DropPointListID();
            OnSelectedTargetPointCfg(id < 0 ? std::nullopt : std::optional<int>(id));
        }
        return;
    }
    // An element that chooses its list can be left unselected as long as a list is chosen in the
    // palette. For the others the selected element is what gives the list its id, so without one
    // no points are laid.
    if (_selectedElementCfg || (ChoosesItsList(type) && menu.SelectedTargetPoint())) {
        _pointStart = cell;
        _pointEnd = cell;
    }
}

// Adds the rectangle between the two cells to the chosen list, making the list first if there is
// none. The cells may come in any order.
void LevelEditorScene::AddTargetPoints(const lb::TilePos& start, const lb::TilePos& end) {
    LevelMenuLayer* menu = _levelMenuLayer.Get();
    if (!menu) {
        return;
    }
    const ElementType type = menu->ElementTypeValue;
    TargetPointCfg* list = _targetPointID ? _tilePageCfg->GetEditTargetPointCfg(type, *_targetPointID) : nullptr;
    if (!list) {
        if (ChoosesItsList(type)) {
            // With no list chosen, the first points laid make a new one. Choosing it in the
            // palette comes back through OnSelectedTargetPointCfg, which sets _targetPointID.
            list = _tilePageCfg->CreateTargetPointCfg(type, nullptr);
            if (list) {
                menu->SelectedTargetPointCfg(list->ID);  // links a selected element to it
            }
        } else if (_selectedElementCfg) {
            // Here the id comes from the element and the list is made to fit it. An index that
            // names no id ends the stroke without creating anything.
            const int id = DropPointListID();
            if (id < 0) {
                return;
            }
            list = type == ElementType::Juicer ? _tilePageCfg->CreateJuicerTargetPointCfg(id)
                                               : _tilePageCfg->CreateCakeBoxTargetPointCfg(id);
            _targetPointID = id;
        }
    }
    if (!list) {
        return;
    }
    const int top = std::min(start.Row, end.Row), bottom = std::max(start.Row, end.Row);
    const int left = std::min(start.Col, end.Col), right = std::max(start.Col, end.Col);
    // A single cell works as a switch, so a tap on a drop point removes it. A larger rectangle
    // just adds: (2, 3) to (4, 5) with (3, 4) in the list already adds the other eight cells, less
    // those without a tile.
    if (top == bottom && left == right && list->Contain(top, left)) {
        list->DeletePoint(top, left);
    } else {
        for (int row = top; row <= bottom; ++row) {
            for (int col = left; col <= right; ++col) {
                if (!_tilePageCfg->IsTileEmpty(row, col) && !list->Contain(row, col)) {
                    list->AddPoint(row, col);
                }
            }
        }
    }
    ShowTargetPoints();
}

namespace {

// Its constructor runs with the program's static objects and enters the scene under its name
// before any scene can ask for it.
const SceneRegistrar kLevelEditor(LevelEditorScene::kSceneName, &LevelEditorScene::Build);

}  // namespace
}  // namespace lb::LevelEditor
