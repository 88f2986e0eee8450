#pragma once
// "LevelEditor", the screen on which a designer edits one level, handed over as the scene's data (main level 1
// without). Its top bar goes back to the level's list (dropping unsaved edits), test-plays the level in the
// game's own level scene after saving it, and carries the pre-level boosters of the test; the level's own values
// and goals are edited on its information panel. A batch of screenshots walks the levels through this scene.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "framework/assets/VTResLoader.h"
#include "framework/scenes/GameSceneManager.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb {

class World;

namespace LevelEditor {

class EditElementNode;
class EditTilePageLayer;
class EditTileStashNode;
class LevelInfoLayer;
class LevelMenuLayer;
class LevelPageCanvas;
class LevelPageLayer;
class ElementOptionAlert;
class PokerGeneratorAlert;
class TileGeneratorAlert;

class LevelEditorScene final : public VTSceneBase {
  public:
    static constexpr const char* kSceneName = "LevelEditor";
    static constexpr float kCaptureInterval = 1.0f;

    static void Build(World& world);

    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void OnStart() override;
    void OnDestroy() override;

    void BackAction();
    // Checks, saves and test-plays the level; false when it could not be played (the designer is told why).
    bool PlayAction();
    void SetUsePrebooster_1() { _usePreBooster1 = !_usePreBooster1; }
    void SetUsePrebooster_2() { _usePreBooster2 = !_usePreBooster2; }
    void SetUsePrebooster_3() { _usePreBooster3 = !_usePreBooster3; }
    // Photographs the board and moves the batch on a second later.
    void CaptureScreenshot();
    // Where the level's screenshot goes; empty when the platform gives no files folder.
    std::string SnapshotPath() const;
    // The warnings a test play reports, one line each, in their order; empty when all is well.
    std::string ConfigurationWarnings() const;

    const std::shared_ptr<EditLevelCfg>& Level() const { return _levelCfg; }
    LevelInfoLayer* InfoLayer() const { return _levelInfoLayer.Get(); }
    LevelMenuLayer* MenuLayer() const;
    LevelPageLayer* PageLayer() const;
    LevelPageCanvas* PageCanvas() const;

    // The board's touches: the palette's choice decides what a touched cell becomes.
    void Update(float deltaSeconds) override;
    bool OnTouchBegan(VTTouch& touch) override;
    void OnTouchMoved(VTTouch& touch) override;
    void OnTouchEnded(VTTouch& touch) override;
    void OnTouchCancelled(VTTouch& touch) override;
    // The same edit as a touch on the cell, for scripted sessions and tests. A block being dragged is held by
    // its top-left cell, so it drops with that cell on the last cell touched.
    void TouchCell(const lb::TilePos& cell, bool began = true);
    // The element (a block of cells) or the envelope that follows the finger until it is lifted; none when
    // nothing is dragged.
    EditElementNode* DraggedElement() const;
    EditTileStashNode* DraggedTileStash() const;
    // Ends a kite, clouds or belt being laid.
    void DoneAction();
    // Opens and closes the level's information panel; closing hands changed colours to the board.
    void ShowInfoAction();
    void CloseInfoAction();
    // Ends every edit under way (selection, paths being laid).
    void ClearEditing();
    // The whole page: the chosen cover on every tile or off every tile; the level's tutorial dropped and the
    // default page back.
    void AddAllCover();
    void ClearAllCover();
    void ResetAction();
    // What the board shows: gravity arrows; covers, scarfs, jigsaws and blinds at full strength or half. And
    // whether a gravity touch runs down the flow.
    void SetGravityShow();
    void SetCoverShow();
    void SetScarfShow();
    void SetJigsawShow();
    void SetBlindsShow();
    void SetGravityContinuous();
    // The entrance's rule dialog, for an entrance tile.
    void OpenTileGeneratorAlert(const lb::TilePos& cell);
    TileGeneratorAlert* GeneratorAlert() const;
    // The poker's deck dialog, for a tile holding a poker.
    void OpenPokerGeneratorAlert(const lb::TilePos& cell);
    PokerGeneratorAlert* PokerAlert() const;
    // The option dialogs: what the blinds at the cell collect, the skirt's colours, the billiards colours.
    void ShowBlindsCollectAlert(const lb::TilePos& cell);
    void ShowSkirtColorAlert(const lb::TilePos& cell);
    void ShowBilliardsColorsAlert();
    ElementOptionAlert* OptionAlert() const;
    // The end of a stroke: blinds being drawn are laid from its first cell to its last, drop points added from
    // its first cell to its last.
    void EndStroke();
    // The element whose drop points are edited, and the list being edited (a number of the page's lists of
    // the element's kind); none when there is none.
    const EditElementCfgPtr& SelectedElement() const { return _selectedElementCfg; }
    std::optional<int> EditedTargetPoints() const { return _targetPointID; }
    // The tutorial step whose cells a touch marks.
    const EditGuideStepCfgPtr& GuideStep() const { return _guideStepCfg; }

  private:
    void Lay();
    void LayPageTools(Object& left);
    // The line of a stroke that lays something from its first cell to its last, while it is drawn.
    void ShowStrokeLine();
    // The display toggles follow the board's displays without telling.
    void ShowDisplaySwitches();
    void FlipDisplay(void (EditTilePageLayer::*flip)());
    void NextCapture();
    void EditCell(const lb::TilePos& cell, bool began);
    void EditElement(const lb::TilePos& cell, bool began);
    void EditSpecial(const lb::TilePos& cell, bool began);
    bool CellOf(const VTTouch& touch, lb::TilePos& cell, glm::vec2* local = nullptr) const;
    void Touch(const lb::TilePos& cell, bool began);
    // A block of cells picked from the palette follows the touch from its first cell and is laid where it is
    // lifted, with the block centred on the touch.
    void CreateNewElement(const lb::TilePos& cell, ElementType type);
    void CreateNewTileStash(const TileStash& stash);
    void MoveDragged();
    void DropDragged();
    void DestroyDragged();
    void SetGuideTile(const lb::TilePos& cell);
    // A line of buttons from one cell to another (a row, a column or a diagonal), each tied to the one before.
    void SetElementButtons(int row1, int col1, int row2, int col2);
    // With the yo-yo path tool: a touched yo-yo is chosen; another cell is a turning point of the chosen one,
    // taken out when it is one already.
    void EditElementYoYo(const lb::TilePos& cell);
    void UpdateYoYoUI();
    void ShowGuideStep(const EditGuideStepCfgPtr& step);
    // Drop points: the touch on a cell with the kind's edit mode on, the choice of a list, the line's end.
    void TargetPointTouch(const lb::TilePos& cell);
    void SelectedElementCfg(const EditElementCfgPtr& element);
    void UnselectedElementCfg();
    void OnSelectedTargetPointCfg(std::optional<int> id);
    // The list of a juicer or cake box that the palette's index names for the selected element; -1 for none.
    int DropPointListID() const;
    void AddTargetPoints(const lb::TilePos& start, const lb::TilePos& end);
    void ShowTargetPoints();
    void EndTargetPointMode();
    bool DialogOpen() const;
    // Hides the board while a dialog is up; the returned call shows it again, redrawn, after `then`.
    std::function<void()> HandBoardBack(std::function<void(LevelEditorScene&)> then);

    std::shared_ptr<EditLevelCfg> _levelCfg;
    bool _isInited = false;
    bool _handingOverBatch = false;  // this scene's batch step loads the next level
    bool _usePreBooster1 = false;
    bool _usePreBooster2 = false;
    bool _usePreBooster3 = false;
    Handle<LevelInfoLayer> _levelInfoLayer;
    Handle<Object> _infoOverlay;
    Handle<LevelMenuLayer> _levelMenuLayer;
    Handle<LevelPageLayer> _levelPageLayer;
    Handle<LevelPageCanvas> _levelPageCanvas;
    Handle<TileGeneratorAlert> _generatorAlert;
    Handle<PokerGeneratorAlert> _pokerAlert;
    Handle<ElementOptionAlert> _optionAlert;
    std::vector<Handle<Toggle>> _displayToggles;
    std::optional<lb::TilePos> _lineStart;  // blinds being drawn: the stroke's first and last cells
    lb::TilePos _lineEnd;
    EditTilePageCfgPtr _tilePageCfg;
    std::vector<int> _touchTiles;          // the cells a stroke has handled
    glm::vec2 _touchPoint{0.0f};           // where the touch is, in the board's space
    std::optional<lb::TilePos> _gripCell;  // a scripted touch: the cell that holds a dragged block's top-left
    Handle<EditElementNode> _newElementNode;
    Handle<EditTileStashNode> _newTileStashNode;
    EditElementCfgPtr _newElmenetCfg;     // the kite or clouds whose path is being laid
    std::vector<lb::TilePos> _addPoints;  // its corners so far
    std::shared_ptr<EditConveyorCfg> _newConveyorCfg;
    EditElementCfgPtr _selectedElementCfg;
    std::optional<int> _targetPointID;
    std::optional<lb::TilePos> _pointStart;  // a drop-point line: its first and last cells
    lb::TilePos _pointEnd;
    EditGuideStepCfgPtr _guideStepCfg;
    VTResLoader _resLoader;
};

}  // namespace LevelEditor
}  // namespace lb
