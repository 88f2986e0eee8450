#pragma once
// The album entry on the merge scene's left side: the album with a bar for the rank being filled, a badge
// counting the ranks reached and not yet claimed, and a mark when a new rank was reached. Cash earned on the
// board flies to it; the bar catches up rank by rank as the cash lands, while the record has it at once.

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "merge/scene/EnergyPanel.h"

namespace lb::merge {

class AlbumData;
class MergeData;

class AlbumButton : public VTButton, public IMergeCurrencyTarget {
  public:
    static constexpr float kBarSeconds = 0.5f;
    static constexpr glm::vec2 kTargetOffset{0.15f, 0.25f};

    // The current player's album.
    void Init();
    void Init(std::shared_ptr<MergeData> merge);
    void UpdateProgress(int count, bool isAnimated);
    void AddDisplayCount(int count, float time) override;
    void Animate() override;
    glm::vec2 GetTargetPosition() const override;
    void ShowClaimButton();
    void DismissClaimButton();
    void CheckProgressAnimation();

    // What the button shows, for the tools and tests.
    int32_t Rank() const { return _rank; }
    int32_t ShownRank() const { return _tempRank; }
    int32_t CollectCash() const { return _collectCash; }
    int32_t RewardsCount() const { return _rewardsCount; }
    float Fill() const;
    bool IsBadgeShown() const;
    bool IsClaimMarkShown() const;
    bool IsChecking() const { return _isChecking; }

    Event<int32_t, int32_t> OnReachNextRank;

  private:
    void FindParts();
    AlbumData* Album() const;
    int32_t RankCount(int32_t rank) const;
    void SetFill(float fill);
    void ShowBadge(bool popIn);
    void RaiseReachNextRank();
    void TweenFill(float to, float seconds, std::function<void()> done);

    Handle<VTImage> _albumIcon;
    Handle<VTImage> _displayIcon;
    Handle<VTImage> _progress;
    Handle<Object> _claimButton;
    Handle<VTText> _displayCount;
    int32_t _collectCash = 0;
    int32_t _rank = 0;
    int32_t _tempRank = 0;
    int32_t _rewardsCount = 0;
    std::shared_ptr<MergeData> _merge;
    TweenRef _shakeSequence;
    TweenRef _showClaimSequence;
    TweenRef _dismissClaimSequence;
    TweenRef _fillTween;
    bool _isChecking = false;
};

}  // namespace lb::merge
