#pragma once
// The short popup that greets the player in the lobby after a won level with event items: the items appear
// with their count, the count doubles under a stamp in a double-reward period, and the items fly into the
// start icon of the event's bar, which then runs its progress. It takes no tap and closes by itself.

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class VTImage;
class VTSkeletonGraphic;
class VTText;

class CECollectAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Alert/CollectEvent/CECollectAlert.prefab";
    static constexpr const char* kAtlas = "Alert/CollectEvent/CECollectAlert/CECollectAlert.png";
    static constexpr float kPlainSeconds = 0.9f;
    static constexpr float kDoubleSeconds = 2.4f;
    static constexpr float kFlySeconds = 0.5f;

    static CECollectAlert* Create(int count, bool isDouble);
    void Init(int count, bool isDouble);
    void LoadResources() override;
    // The target: a world point, and the items' scale there relative to the popup.
    void SetCollect(glm::vec2 position, float fitScale);
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnRecycle() override;

    float FitScale() const { return _fitScale; }
    int ShownCount() const;
    bool IsDoubleShown() const;

    Event<> OnCollectDidFinished;

  private:
    void RunDoubleAction();

    Handle<VTSkeletonGraphic> _showLight;
    Handle<Object> _collectNode;
    Handle<VTImage> _collectIcon;
    Handle<VTText> _collectCount;
    Handle<VTSkeletonGraphic> _doubleLight;
    Handle<Object> _doubleReward;
    glm::vec2 _doubleRewardPosition{0.0f};
    Handle<VTSkeletonGraphic> _collectLight;
    int _count = 0;
    bool _isDouble = false;
    bool _doubled = false;
    glm::vec2 _collectPosition{-1.1f, 4.7f};
    float _fitScale = 1.0f;
    bool _bound = false;
};

}  // namespace lb
