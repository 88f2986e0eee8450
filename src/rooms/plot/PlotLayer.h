#pragma once
// Plays one plot of a room over the room scene: steps 1, 2, 3, ... until a number is missing, with portraits
// sliding in and out, the speaker's line typed into the dialogue box, phone calls, found items, shakes and
// cuts to black. At the end (or on skip) it marks the plot, saves the room, tells the scene and goes away.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/NodePointer.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "rooms/model/PlotCfg.h"
#include "rooms/plot/PlotCallNode.h"
#include "rooms/plot/PlotContentNode.h"
#include "rooms/plot/PlotRoleNode.h"

namespace lb {

class PlotData;
class RoomData;

class PlotLayer : public VTNode, public NodePointerTarget {
  public:
    static constexpr const char* kAddress = AddressableRes::PlotLayerPrefab;
    static constexpr float kBarSeconds = 0.3f;
    static constexpr float kBarsDelay = 0.2f;
    static constexpr float kRecastDelay = 0.25f;
    static constexpr float kEventDelay = 0.35f;
    static constexpr float kCallShowDelay = 0.35f;
    static constexpr float kItemShowDelay = 0.5f;
    static constexpr float kEventDialogueDelay = 0.2f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kBlackWait = 0.35f;
    static constexpr float kBlackFadeIn = 0.5f;
    static constexpr float kBlackTextFade = 0.2f;
    static constexpr float kBlackHold = 1.5f;
    static constexpr float kBlackFadeOut = 0.5f;
    static constexpr float kEndingWait = 0.15f;
    static constexpr float kEndingBarsWait = 0.2f;
    static constexpr float kEndingDestroyWait = 0.2f;

    // Builds the layer from its template under the parent (the scene's interface root); null when the
    // template is missing. The caller subscribes to the events, then calls StartPlot.
    static PlotLayer* Create(std::shared_ptr<RoomData> roomData, std::shared_ptr<PlotData> plotData,
                             Object* parent = nullptr);

    virtual void Init(std::shared_ptr<RoomData> roomData, std::shared_ptr<PlotData> plotData);
    void StartPlot();
    void OnPointerClick(PointerEvent& event) override;
    // Bound to the skip button: the plot ends at once as skipped.
    virtual void SkipAction();
    void NextSetp();
    void OnDidCall();
    void OnDidShowItem();
    void ReloadPlot();
    void ReloadRole(PlotRoleNode& role, std::shared_ptr<PlotRoleCfg> placement, float delay);
    void ShowMask(bool animated);
    void HiddenMask(bool animated);
    void PlayShakeAnimation(float delay);
    virtual void PlotDidFinished();
    virtual void UpdateStepCfgs();
    virtual std::string GetContentText() const;
    void StopAllActions() override;
    void OnDestroy() override;

    void SetItemTemplate(TemplateRef ref) { _itemTemplate = std::move(ref); }
    void SetBlackLayerTextInset(float inset) { _blackLayerTextInset = inset; }

    int StepNumber() const { return _stepNumber; }
    const std::shared_ptr<PlotStepCfg>& CurrentStep() const { return _currentStep; }
    bool IsTransitioning() const;
    bool BarsShown() const { return _barsShown; }
    bool IsCallShowing() const { return _callShowing; }
    bool IsItemShowing() const { return _itemShowing; }
    bool IsShaking() const { return _shaking; }
    bool IsBlackShown() const;
    bool HasEnded() const { return _ended; }
    float FitScale() const { return _fitScale; }
    const std::array<PlotRoleNode*, 4>& Roles() const { return _roles; }
    PlotContentNode* Content() const { return _content.Get(); }
    PlotCallNode* CallView() const { return _call.Get(); }
    PlotItemNode* ItemView() const { return _item.Get(); }
    VTText* BlackLayerText() const { return _blackText.Get(); }
    VTNode* TopMask() const { return _topMask.Get(); }

    Event<> OnShake;
    Event<> OnRecoverBuildingLayerScale;
    Event<> OnPlotLayerDidFinished;

  protected:
    // The step counter and the steps around it, which a player of other plot records fills in UpdateStepCfgs.
    int _stepNumber = 1;
    std::shared_ptr<PlotStepCfg> _currentStep;
    std::shared_ptr<PlotStepCfg> _previousStep;
    std::shared_ptr<PlotStepCfg> _nextStep;

  private:
    void Track(SequenceBuilder sequence);
    void Forget(const Tween* tween);
    void CutToBlack();
    void MoveBars(bool shown, bool animated);
    void PrepareSpeaker();
    void BringSpeakersToFront();
    void Save();
    bool Speaks(const PlotRoleCfg* placement) const;

    std::shared_ptr<RoomData> _roomData;
    std::shared_ptr<PlotData> _plotData;
    std::shared_ptr<PlotCfg> _plotCfg;
    std::array<PlotRoleNode*, 4> _roles{};
    std::array<Handle<PlotRoleNode>, 4> _roleHandles;
    Handle<PlotContentNode> _content;
    Handle<VTNode> _topMask;
    Handle<VTButton> _skipButton;
    Handle<VTNode> _bottomMask;
    Handle<VTImage> _blackLayer;
    Handle<VTText> _blackText;
    Handle<PlotCallNode> _call;
    Handle<PlotItemNode> _item;
    TemplateRef _itemTemplate;
    float _blackLayerTextInset = 250.0f;
    float _fitScale = 1.0f;
    bool _barsShown = false;
    bool _callShowing = false;
    bool _itemShowing = false;
    bool _shaking = false;
    bool _blackUp = false;
    bool _ended = false;
    bool _holdsAtlases = false;
    std::vector<TweenRef> _running;
};

}  // namespace lb
