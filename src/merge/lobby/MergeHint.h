#pragma once
// The idle hint of the merge board: after two idle seconds two items that merge wobble towards each other
// (a source pair before boxes, boxes before currencies, currencies before plain items, and a pair that
// frees a sealed item before any), or, early in the game, a hand double-taps something worth tapping: a
// full currency item, a locked box, an opened box or a source. It keeps handles of the views it moves and
// lets go of any view that has since left its item.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTNode.h"
#include "merge/core/items/ItemData.h"
#include "puzzle/model/core/TilePos.h"

namespace lb {
class GuideHand;
}

namespace lb::merge {

class ItemNode;
class MergeScene;
class MergeTilePageLayer;

class MergeHint final : public VTNode {
  public:
    static constexpr const char* kTemplate = "Merge/MergeHint.prefab";
    static constexpr int ANIMATION_ITERATION = 3;
    static constexpr int LOCKED_ORDER = 20000;
    static constexpr int NORMAL_ORDER = 20001;
    static constexpr float kWobbleDistance = 0.268f;
    static constexpr float kOutSeconds = 0.5f;
    static constexpr float kBackSeconds = 0.55f;
    static constexpr float kRestSeconds = 1.0f;
    static constexpr float kStopSeconds = 0.2f;

    struct HintPos {
        std::optional<TilePos> Pos1;
        std::optional<TilePos> Pos2;
        bool IsSame(const HintPos& other) const;
        bool IsSame(const std::optional<TilePos>& a, const std::optional<TilePos>& b) const;
    };

    static MergeHint* Create(MergeScene& scene, Object* parent);
    void Init(MergeScene& scene);
    void OnDestroy() override;

    bool CheckHint();
    void StartHint(const HintPos& pair);
    void StartHint(const TilePos& tile);
    void StopHint();
    void StopMergeAnimation();
    bool CanShowClickHint() const;

    bool CheckLock(HintPos& found);
    bool CheckMerge(HintPos& found);
    bool CheckCurrency(TilePos& found);
    bool CheckBox(TilePos& found);
    bool CheckUnlockedBox(TilePos& found);
    bool CheckSource(TilePos& found);
    void TryAdd(const HintPos& pair);
    std::optional<HintPos> GetHintPos();

    bool IsMergeHinting() const { return !_sequences.empty(); }
    bool IsHandShown() const;
    // The items hinted now, for the tools and tests.
    std::vector<ItemPtr> HintedItems() const;

    Event<ItemNode*> OnStartNodeHint;
    Event<ItemNode*> OnStopNodeHint;

  private:
    struct Hinted {
        Handle<ItemNode> view;
        ItemPtr item;
    };
    // The view still shows the item it was hinted for, on the board.
    bool IsStillHinted(const Hinted& hinted) const;
    std::vector<ItemPtr> ShuffledItems() const;
    ItemNode* ViewAt(const TilePos& tile) const;
    bool IsHeldForOrder(const ItemData& item) const;
    int32_t Energy() const;
    void StartMergeAnimation(ItemNode& first, ItemNode& second);
    void PlayMergeHintAnimation(std::size_t index, glm::vec2 direction, int cycle);

    bool _atlasHeld = false;
    Handle<GuideHand> _guideHand;
    Handle<MergeTilePageLayer> _mergeTilePageLayer;
    Handle<MergeScene> _mergeScene;
    std::vector<TweenRef> _sequences;
    Handle<Object> _container;
    std::vector<Hinted> _hintingNodes;
    std::vector<HintPos> _source;
    std::vector<HintPos> _box;
    std::vector<HintPos> _cash;
    std::vector<HintPos> _energy;
    std::vector<HintPos> _other;
};

}  // namespace lb::merge
