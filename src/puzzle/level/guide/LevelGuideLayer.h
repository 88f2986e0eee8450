#pragma once
// The tutorial of a level with steps: it plays the steps of the level's guide over the live board, lets
// through only the touches a step allows and moves on at the guided swap and the settling after it, at a
// booster's selection and use, or at a tap.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/level/guide/GuideLayer.h"
#include "puzzle/model/core/TilePos.h"

namespace lb {

class GameScene;
class TilePageLayer;
enum class BoosterType : int;

class LevelGuideLayer final : public GuideLayer {
  public:
    static constexpr const char* kTileMaskAtlas = "Common/GuideTileMask.png";
    static constexpr float kCellUnits = 1.14f * 100.0f;
    // The words' column beside a room's board: its least and greatest width, its gap to the board and its margin
    // to the screen's edge.
    static constexpr float kColumnMinWidth = 280.0f;
    static constexpr float kColumnMaxWidth = 560.0f;
    static constexpr float kColumnGap = 20.0f;
    static constexpr float kColumnMargin = 20.0f;

    static LevelGuideLayer* Create(std::shared_ptr<GuideCfg> guideCfg, GameScene& gameScene, Object* parent);
    static LevelGuideLayer* Create(std::shared_ptr<GuideCfg> guideCfg, TilePageLayer& tilePageLayer, float scale,
                                   glm::vec2 offset, Object* parent);
    // The hole's shape (1..4) and rotation for a cell, from which of its side neighbours are holes too.
    struct TileMaskShape {
        int shape = 1;
        float rotation = 0.0f;
        bool operator==(const TileMaskShape&) const = default;
    };
    static TileMaskShape MaskShapeFor(bool right, bool below, bool left, bool above);

    void Init(std::shared_ptr<GuideCfg> guideCfg, GameScene& gameScene);
    void Init(std::shared_ptr<GuideCfg> guideCfg, TilePageLayer& tilePageLayer, float scale, glm::vec2 offset);
    void StartGuide() override;
    void EndGuide() override;
    void LoadResources() override;
    void UnloadResources() override;
    void Update(float deltaSeconds) override;

    void SetGuideContentKey(std::string_view key);
    std::string GetGuideContentKey() const;
    // What a step shows where the tutorial texts lack its key. The game sets none: it looks the key up as it is,
    // and a missing text is a fault of its content, reported. The designers' tools set one for their test plays,
    // whose tutorials are laid out before their texts are written.
    using MissingTextStandIn = std::function<std::string(const std::string& key)>;
    static void SetMissingTextStandIn(MissingTextStandIn standIn);

    // Board notifications from the host.
    void DidExchangeElements();
    void DidRepairElements();
    void DidSelectedBoosterButton(BoosterType boosterType);
    void DidUseBooster(BoosterType boosterType);

    // Touches in world units; the layer reads its own from the frame loop.
    void OnTouchBegan(const Touch& touch);
    void OnTouchMoved(const Touch& touch);
    void OnTouchEnded(const Touch& touch);

    void ShowHandMove(const TilePos& from, const TilePos& to);
    void ShowHandClick(const TilePos& pos);

    int Step() const { return _step; }
    const GuideStepCfg* CurrentStep() const { return _guideStepCfg; }
    bool WaitsForSwap() const { return _swapElementsToNextStep; }
    bool WaitsForTap() const { return _touchToNextStep; }
    bool WaitsForSettling() const { return _repairDoneToNextStep; }
    BoosterType SelectedBoosterType() const { return _selectedBoosterType; }
    const std::vector<TilePos>& TouchTiles() const { return _touchTiles; }
    // A hole's shape number and rotation, as cut for the current step.
    std::vector<TileMaskShape> MaskShapes() const { return _maskShapes; }

  private:
    static LevelGuideLayer* Build(Object* parent);
    void ShowCurrentStep(bool immediately);
    void NextStep();
    void AddMaskTiles(const std::vector<TilePos>& tiles);
    Object* AddMaskAround(const Object& target);
    void MaskGoals();
    void MaskBooster(BoosterType type);
    void MaskTilePageLayer();
    void RemoveMasks();
    TilePos TouchTile(const Touch& touch) const;
    bool ShuffleTouch() const;
    bool IsTouchTile(const TilePos& pos) const;
    glm::vec2 GetTilePosition(int row, int col) const;
    // The board's cells as one box, in the container's units.
    Rect BoardBox() const;
    void PlaceContentBesideRoomBoard(glm::vec2 place);
    TilePageLayer* Board() const;
    float CellSize() const;

    int _step = 1;
    std::shared_ptr<GuideCfg> _guideCfg;
    const GuideStepCfg* _guideStepCfg = nullptr;
    bool _repairDoneToNextStep = false;
    bool _swapElementsToNextStep = false;
    bool _touchToNextStep = false;
    bool _maskGoals = false;
    bool _maskTilePageLayer = false;
    BoosterType _maskBooster{};
    BoosterType _selectedBoosterType{};
    std::vector<TilePos> _touchTiles;
    std::vector<TileMaskShape> _maskShapes;
    Handle<GameScene> _gameSceneRef;
    Handle<TilePageLayer> _tilePageLayerRef;
    float _scale = 1.0f;
    glm::vec2 _offset{0.0f};
    std::string _guideContentKey;
    bool _tileMaskLoaded = false;
    bool _touching = false;
    bool _shuffleTouch = false;  // the touch under way began with the Shuffle booster selected
};

}  // namespace lb
