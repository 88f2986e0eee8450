#pragma once
// A board page as the editor changes it: its records in their editable forms, access by cell and by id, the
// creation and deletion of tiles, elements, generator rules, decks and drop-point lists, what lies on a cell,
// the counts the goals are recounted from, the placement rules every board edit asks first, and a reset to
// the default page. The page adds nothing to the level file.

#include <memory>
#include <vector>

#include "puzzle/model/level/Goal.h"
#include "puzzle/model/page/TilePageCfg.h"
#include "tools/level_editor/records/EditCellCfgs.h"

namespace lb::LevelEditor {

class EditTilePageCfg : public TilePageCfg {
  public:
    static constexpr int kMinEditRows = 9;
    static constexpr int kMinEditCols = 11;
    static constexpr int kMaxTileGenerators = 11;

    // The default page, made editable.
    EditTilePageCfg();
    // The given page's records, made editable; the source is left as it was.
    explicit EditTilePageCfg(const TilePageCfg& source);
    // A copy has records of its own, as a page made from the source would.
    EditTilePageCfg(const EditTilePageCfg& other) : EditTilePageCfg(static_cast<const TilePageCfg&>(other)) {}
    EditTilePageCfg& operator=(const EditTilePageCfg&) = delete;

    // The editing grid: at least 9 rows by 11 columns, more when the page reaches further.
    int EditTileRowNum = kMinEditRows;
    int EditTileColNum = kMinEditCols;

    // Tiles.
    EditTileCfgPtr GetEditTileCfg(int row, int col) const;
    EditTileCfgPtr GetEditTileCfg(int key) const;
    // A fresh tile of the type replaces whatever was on the cell; the bounds widen to take it.
    EditTileCfgPtr CreateNewTile(const lb::TilePos* pos, TileType type);
    void SetTile(const EditTileCfgPtr& tile);
    // The tile record only; the bounds narrow to the tiles that are left.
    void RemoveTile(const lb::TilePos* pos);

    // Elements: a multi-cell element is registered under every cell it covers.
    EditElementCfgPtr GetEditElementCfg(int key) const;
    EditElementCfgPtr GetEditElementCfg(int row, int col) const;
    void SetEditElementCfg(const EditElementCfgPtr& element);
    void RemoveEditElementCfg(const EditElementCfgPtr& element);
    void RemoveEditElementCfg(int row, int col);
    void RemoveEditElementCfg(int key);

    // Generator rules of the entrances; rule 0 is the page's default.
    EditTileGeneratorCfgPtr GetEditTileGeneratorCfg(int id) const;
    EditTileGeneratorCfgPtr CreateTileGeneratorCfg(int id, const std::vector<ElementColor>& colors);
    void DeleteTileGeneratorCfg(int id);
    void ClearTileGenerators() { TileGeneratorCfgs.clear(); }
    void UpdateTileGeneratorCfgs(const std::vector<ElementColor>& colors);

    // Poker decks.
    EditPokerGeneratorCfgPtr GetEditPokerGeneratorCfg(int id) const;
    EditPokerGeneratorCfgPtr CreatePokerGeneratorCfg(int id);
    void DeletePokerGeneratorCfg(int id);
    void ClearPokerGenerators() { PokerGeneratorCfgs.clear(); }
    bool CheckAllPokerHasCfg() const;

    // Drop-point lists; a new list takes the lowest id its kind does not use.
    TargetPointCfg* CreateTargetPointCfg(ElementType type, const TargetPointCfg* source);
    TargetPointCfg* GetEditTargetPointCfg(ElementType type, int id);
    void DeleteTargetPointCfg(ElementType type, const TargetPointCfg* list);
    void ClearTargetPointCfgs(ElementType type);
    TargetPointCfg* CreateJuicerTargetPointCfg(int id);
    TargetPointCfg* CreateCakeBoxTargetPointCfg(int id);
    void DeleteJuicerTargetPointCfg(int id);
    void DeleteCakeBoxTargetPointCfg(int id);

    // Belts, scarfs, jigsaws and blinds.
    void AddConveyorCfg(const EditConveyorCfgPtr& conveyor);
    void RemoveConveyorCfg(const ConveyorCfg* conveyor);
    EditConveyorCfgPtr GetEditConveyor(int row, int col) const;
    void AddScarfCfg(const ScarfCfg& scarf);
    void RemoveScarfCfg(const ScarfCfg* scarf);
    const ScarfCfg* GetScarfCfg(int row, int col) const;
    void AddJigsawCfg(JigsawCfg jigsaw);
    void RemoveJigsawCfg(const JigsawCfg* jigsaw);
    JigsawCfg* GetJigsawCfg(int row, int col);
    const JigsawCfg* GetJigsawCfg(int row, int col) const;
    void AddBlindsCfg(const BlindsCfg& blinds);
    void RemoveBlindsCfg(const BlindsCfg* blinds);
    BlindsCfg* GetBlindsCfg(int row, int col);
    const BlindsCfg* GetBlindsCfg(int row, int col) const;

    // Kites, yo-yos and clouds of the page.
    const std::vector<EditElementCfgPtr>& ElementKiteCfgs() const { return _elementKiteCfgs; }
    const std::vector<EditElementCfgPtr>& ElementYoYoCfgs() const { return _elementYoYoCfgs; }
    const std::vector<EditElementCfgPtr>& ElementCloudsCfgs() const { return _elementCloudsCfgs; }
    EditElementCfgPtr GetElementKite(int row, int col) const;
    // A copy of the path of the first clouds through the cell; none when no clouds passes.
    std::unique_ptr<std::vector<lb::TilePos>> GetCloudsPoints(int row, int col) const;

    // What lies on a cell.
    bool IsScarf(int row, int col) const { return GetScarfCfg(row, col) != nullptr; }
    bool IsJigsaw(int row, int col) const { return GetJigsawCfg(row, col) != nullptr; }
    bool IsBlinds(int row, int col) const { return GetBlindsCfg(row, col) != nullptr; }
    bool IsElementKit(int row, int col) const { return GetElementKite(row, col) != nullptr; }
    bool IsElementYoYo(int row, int col) const;
    bool IsElementYoYoPoints(int row, int col) const;
    bool IsElementClouds(int row, int col) const;

    // Jigsaw pieces: needed by the jigsaws, standing on the board, brought in by the entrances.
    int GetTotalJigsawPieces() const;
    int GetElementJigsawPieces() const;
    int GetCreateJigsawPieces() const;

    // What a test play warns about; each is true when the page is sound.
    bool CheckElementJuicerValid() const;
    bool CheckAllCakeBoxCfgValid() const;
    bool CheckYoyoCfgValid() const;
    bool CheckBlindsElementValid(const GoalCfg* goals) const;

    // Counts the goals are recounted from.
    int GetElementCatCount() const;
    int GetElementMilkshake() const;
    int GetElementCrystalBall(ElementColor color) const;
    int GetTileStashCount(TileStashType type) const;
    int GetTileCarpetCount() const;
    int GetTileWallCount() const;
    int GetCoverJamCount() const;
    int GetCoverPetalCount() const;
    int GetCoverHayCount() const;

    // Back to the default page: 99 fresh tiles and plain pieces, no rules, decks, lists or overlays.
    void Reset();

    // Placement rules: whether an edit may be made. They change nothing (the belt's check extends it on
    // success) and show nothing.
    bool CheckElementValid(ElementType type, int row, int col) const;
    bool CheckElemenetValid(const EditElementCfg* element) const;
    bool CheckTileStashValid(const TileStash* stash) const;
    bool CheckScarfCfgValid(const ScarfCfg* scarf) const;
    bool CheckJigsawCfgValid(const JigsawCfg* jigsaw) const;
    bool CheckBlindsCfgValid(const BlindsCfg* blinds) const;
    bool CheckButtonsPointsValid(const std::vector<lb::TilePos>* cells) const;
    bool CheckConveyorCfgValid(EditConveyorCfg* conveyor, const lb::TilePos* cell) const;
    bool CheckElementKiteValid(const EditElementCfg* kite, const lb::TilePos* cell) const;
    bool CheckElementCloudsValid(const EditElementCfg* clouds, const lb::TilePos* cell) const;
    bool CheckElementYoYoValid(const EditElementCfg* yoyo, const lb::TilePos* cell) const;
    bool CheckTileWallValid(const lb::TilePos* cell, TileWallType type, TileDirection direction) const;

    // Containment helpers of the rules.
    static bool IsFullCovered(const std::vector<lb::TilePos>* cells, const std::vector<lb::TilePos>* covering);
    bool IsElementFullyCovered(const std::vector<lb::TilePos>& cells) const;
    void GetAllLinkdedButtons(int row, int col, std::vector<EditElementCfgPtr>* chain) const;
    bool IsFullyCoveringElements(int row, int col, const std::vector<lb::TilePos>& cells) const;
    bool IsConveyorFullCovered(int row, int col, const std::vector<lb::TilePos>& cells) const;
    bool IsCloudsFullyCovered(int row, int col, const std::vector<lb::TilePos>& cells) const;

  private:
    void InitEditCfgs();
    // Counts each element once, at its anchor cell.
    template <class F>
    int CountElements(F&& counts) const;
    template <class F>
    int CountTiles(F&& counts) const;
    enum CellRule : unsigned;
    bool PassesCellRules(int row, int col, unsigned rules) const;

    std::vector<EditElementCfgPtr> _elementKiteCfgs;
    std::vector<EditElementCfgPtr> _elementYoYoCfgs;
    std::vector<EditElementCfgPtr> _elementCloudsCfgs;
};

using EditTilePageCfgPtr = std::shared_ptr<EditTilePageCfg>;

}  // namespace lb::LevelEditor
