#pragma once
// The merge mode's tutorial: in the lobby it points at the merge button once the mode opens; in the merge
// scene it leads the player through three oven merges, tapping the oven, two bun merges, the first orders,
// the album's third rank, the storage, two ovens of level 4 and the new oven's first drop. Each step checks
// that the board still holds what it needs and skips itself when not, so the player is never stuck. While a
// step shows, the scene's own touches are off and the layer passes on only the guided ones.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "merge/orders/MergeOrder.h"
#include "puzzle/level/guide/GuideLayer.h"
#include "puzzle/model/core/TilePos.h"

namespace lb {
class MainScene;
class VTButton;
}  // namespace lb

namespace lb::merge {

class AlbumButton;
class AlbumRewardPanel;
class ItemData;
class ItemNode;
class ProgressAlbumAlert;
class MergeData;
class MergeGuideData;
class MergeOrder;
class MergeScene;
class MergeTilePageLayer;
enum class MergeGuideStep : int32_t;

class MergeGuideLayer final : public GuideLayer {
  public:
    static constexpr const char* kTileAtlas = "MergeScene/GuideTile.png";
    static constexpr float kTileSize = 134.0f;
    static constexpr float kTextMergeY = 100.0f;
    static constexpr float kTextLateY = 310.0f;
    static constexpr float kLobbyTextY = -100.0f;
    static constexpr glm::vec2 kSpawnTextAt{-50.0f, 230.0f};
    // The first order's words stand over rows 1 and 2, sealed in the tutorial: in the board's middle they would
    // hide the oven and the order's item beside it while the hand points at the card.
    static constexpr float kTextOrderY = 230.0f;

    // What the guided touch's end asks of the scene.
    enum class TouchEnd { Ignore, Pass, MoveBack };

    // The lobby form, for the first step only; the merge form, for every other.
    static MergeGuideLayer* Create(std::shared_ptr<MergeData> merge, MainScene& lobby, Object* parent);
    static MergeGuideLayer* Create(std::shared_ptr<MergeData> merge, MergeScene& scene, Object* parent);

    void InitLobby(std::shared_ptr<MergeData> merge, MainScene& lobby);
    void InitMerge(std::shared_ptr<MergeData> merge, MergeScene& scene);
    void StartGuide() override { Start(); }
    // Shows the current step; true while the tutorial holds the player.
    bool Start();
    bool CanContinueGuide();
    bool CheckGuideValid();
    void Save();
    void LoadResources() override;
    void UnloadResources() override;
    void SetEnabled(bool enabled) { _updateInput = enabled; }
    bool ReadsTouches() const;

    // Events of the lobby, the board, the order panel and the album.
    void OnDidClickOnMergeButton();
    void OnDidMergeItem(const ItemData* item);
    void OnDidSpawnItem(const ItemData* item);
    void OnBoardChanged();
    void OnDidOrderCanSubmit();
    void OnDidSubmitOrder();
    void OnDidGetStorageItem();
    void OnAlbumReachNextRank(int32_t album, int32_t rank);
    void OnAlbumAlertDismissed();
    // The album popup under the tutorial's hand: opened, shown, rank reward claimed, closing.
    void OnDidEnterAlbum(ProgressAlbumAlert* alert);
    void OnAlbumAnimationDone(ProgressAlbumAlert* alert);
    void OnDidCollectReward(ProgressAlbumAlert* alert);
    void OnDidExitAlbum(ProgressAlbumAlert* alert);
    bool IsOnAlbum() const { return _onAlbum; }
    AlbumRewardPanel* GuidedPanel() const;

    // The touch filter: only the guided touch reaches the board.
    bool OnTouchBegan(glm::vec2 world);
    bool OnTouchMoved(glm::vec2 world);
    TouchEnd OnTouchEnded(glm::vec2 world);
    void OnTouchCancelled();

    // The hole pieces for a set of tiles: which piece joins which listed neighbours, and its rotation.
    struct MaskPiece {
        int piece = 1;
        float rotation = 0.0f;
    };
    static MaskPiece PieceFor(bool up, bool left, bool right, bool down);
    void AddMaskTiles(const std::vector<TilePos>& tiles);

    // The tile the hand points at for the step's touch, and the pair a merge step drags between.
    std::optional<TilePos> ExpectedStart() const;
    const std::vector<TilePos>* MergePair() const;
    MergeGuideStep Step() const;
    bool IsFinished() const;
    bool IsGuiding() const { return _isGuiding; }
    MergeOrder* LiftedOrder() const { return _submitOrder.Get(); }
    const std::vector<TilePos>& Oven4Pos() const { return _oven4Pos; }

    Event<> OnDidSkipGuide;
    Event<bool> OnGuidingStatusChanged;

  private:
    MergeGuideData* Data() const;
    MergeTilePageLayer* Board() const;
    bool IsMergeSceneValid() const;
    void SetGuiding(bool guiding);
    void SetStep(MergeGuideStep step);
    void SetMergeSceneTouch(bool enabled);
    void HideEverything();
    void ShowEverything();
    void Finish();
    glm::vec2 GetTilePosition(int32_t row, int32_t col) const;
    float GetTileSize() const;
    ItemNode* GetItemNode(const TilePos& tile) const;
    bool IsLevel(const TilePos& tile, int32_t id, int32_t level, bool movable) const;
    bool CanGetItemFromStorage() const;
    bool HasAutoSpawnItemAround(const TilePos& tile) const;
    bool IsBoardFull() const;
    int32_t Energy() const;
    bool CanDrop(const TilePos& tile) const;
    void BuildOven4Pos();
    void ShowText(const char* key, glm::vec2 at);
    void GuideEnterMergeScene();
    void GuideMergeItem(const std::vector<TilePos>& tiles);
    void GuideSpawnItem(const std::vector<TilePos>& tiles);
    void GuideSubmitOrder();
    void GuideEnterAlbum();
    void PointArrowAtAlbum(const AlbumButton& album);
    // Whether an arrow pointing down with its tip at `tip` (container space) stays inside the screen at the top.
    bool ArrowTopOnScreen(glm::vec2 tip) const;
    void GuideStorage();
    void ClearGuideSubmitOrder();
    void PutBackCard();
    void MaskMergeButton();
    void AddMaskAt(int32_t row, int32_t col, int piece, float rotation);
    // Touches over the interface stop at the layer while the album is under its hand.
    void SetSwallowUI(bool swallow);
    bool IsAlbumGuideDue() const;

    std::shared_ptr<MergeData> _merge;
    Handle<MainScene> _mainScene;
    Handle<MergeScene> _mergeScene;
    Handle<VTButton> _mergeButton;
    std::optional<TilePos> _touchTile;
    Handle<MergeOrder> _submitOrder;
    Handle<Object> _cardParent;
    Handle<AlbumRewardPanel> _panel;
    Handle<ProgressAlbumAlert> _album;
    bool _onAlbum = false;
    bool _isGuiding = false;
    bool _updateInput = true;
    bool _tileAtlasLoaded = false;
    const std::vector<TilePos> _oven1Pos{{5, 3}, {5, 4}};
    const std::vector<TilePos> _oven2Pos{{5, 4}, {4, 4}};
    const std::vector<TilePos> _oven3Pos{{4, 4}, {3, 4}};
    const std::vector<TilePos> _spawnPos{{3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 4}, {5, 5}};
    const std::vector<TilePos> _bun2Pos{{5, 4}, {4, 3}};
    const TilePos _storagePos{6, 0};
    std::vector<TilePos> _oven4Pos;
};

}  // namespace lb::merge
