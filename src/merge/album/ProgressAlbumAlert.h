#pragma once
// The album popup: the album's ranks on a scrolling row of cards above a bar with each rank's cash total,
// the album's cash, and the three pieces of its picture (or, once full, the claim-all button). Opened after
// cash was earned it plays the way from what it showed last to the true progress: the bar fills, reached
// ranks unlock one after the other, picture pieces are granted as they are reached, and the third piece
// opens the gallery, where the finished picture flies into its place.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTAlertBase.h"
#include "merge/core/config/MergeReward.h"

namespace lb {
class Slider;
class VTButton;
class VTLocalizedText;
class VTRawImageWebp;
class VTScrollRect;
class VTText;
}  // namespace lb

namespace lb {
class AnimationNode;
}

namespace lb::merge {

class AlbumData;
class AlbumPictureButton;
class AlbumRewardPanel;

enum class AlbumDialogueType : int32_t { Unknow = 0, RewardPanelDialogue = 1, PictureButtonDialogue = 2 };

class ProgressAlbumAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Merge/GameAlert/ProgressAlbumAlert.prefab";
    static constexpr const char* kAtlas = "MergeScene/ProgressAlbumAlert.png";
    static constexpr const char* kKitAtlas = "ui/Kit.png";
    static constexpr const char* kItemsAtlas = "MergeScene/Items.png";
    static constexpr const char* kRewardAtlas = "Common/Reward.png";
    // The full album's backdrop behind its claim-all button (its template's picture).
    static constexpr const char* kClaimAllPicture = "Webp/MergeAlbumPicture/ClaimAllBg.bytes";
    static constexpr float kFitWidth = 1600.0f;
    static constexpr float kBarSeconds = 5.0f;
    static constexpr float kStartDelay = 1.5f;
    static constexpr float kPieceSeconds = 2.3f;
    static constexpr float kNewAlbumDelay = 1.5f;
    static constexpr float kScrollSeconds = 0.7f;
    static constexpr float kPanelStep = 197.0f;
    static constexpr float kBarMargin = 440.0f;
    // The clips of the popup's effects: the travelling sparkle, and the two halves of a granted piece's shine.
    static constexpr const char* kStarLightClip = "particle";
    static constexpr const char* kShineBehindClip = "Bottom";
    static constexpr const char* kShineInFrontClip = "Top";
    static constexpr float kShineRise = 10.0f;
    static constexpr float kShineScale = 0.667f;

    static ProgressAlbumAlert* Create(AlbumData& albumData);
    // Loads the popup's pictures for the album `albumID` and holds them while `holder` lives (the merge scene,
    // built under its loading screen), so that opening the album neither decodes nor uploads them.
    static void HoldPictures(Object& holder, int32_t albumID);

    void Init(AlbumData& albumData);
    void FitResolution();
    float AlertContainerScale() const override { return _fitScale; }
    void LoadResources() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void AlertDidShow() override;
    using VTAlertBase::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void OnAlertClicked() override;

    // Bar value of a progress: rank reached and cash towards the next.
    float GetProgressValue(int32_t rank, int32_t collectNum) const;
    // Where the bar marks a rank, 0..1.
    float MarkValue(int32_t rank) const;
    float Adjustment() const { return _adjustment; }

    void DidClaimReward(int32_t rank, const MergeReward& reward);
    void RewardPanelAction(AlbumRewardPanel* panel);
    void PictureButtonAction(int32_t buttonID);
    void PictureButton1Action() { PictureButtonAction(1); }
    void PictureButton2Action() { PictureButtonAction(2); }
    void PictureButton3Action() { PictureButtonAction(3); }
    void ClaimRestRewardAction();
    void CollectAlbumAction(bool showAnimation);
    void GalleryButtonAction() { CollectAlbumAction(false); }
    void HelpAlertAction();
    void OnCloseButtonClicked();
    void ShowDialogue(int32_t dialogueID, AlbumDialogueType type, Object* target);
    void HideDialogue();
    void ScrollToRank(int32_t rank, std::function<void()> onComplete);
    AlbumRewardPanel* GetRewardPanel(int32_t index) const;
    void PlayClaimPictureAnimation(int32_t pictureID);
    void PlayClaimAllBgAnimation();
    // A shine from the template under the layer, at the layer's point raised by 10, at two thirds of its size.
    AnimationNode* ShowPictureShineAnimation(Object& layer, glm::vec2 position);
    // The sparkle riding the end of the filling bar, shown only while it fills.
    Object* StarLight() const { return _starLight.Get(); }

    // What the popup shows, for the tools and tests.
    const std::vector<Handle<AlbumRewardPanel>>& Panels() const { return _panels; }
    float BarValue() const;
    int32_t ShownCash() const { return _shownCash; }
    bool IsDialogueShown() const { return _showDialogue; }
    bool IsClaimAllShown() const;
    bool IsClaimAllButtonShown() const;
    bool IsProgressRunning() const { return _progressRunning; }
    VTButton* CloseButton() const { return _closeButton.Get(); }
    AlbumPictureButton* PictureButton(int32_t pictureID) const;
    const VTLocalizedText* DialogueText() const;

    Event<> OnClaimAllReward;
    Event<> OnShowNewAlbum;
    Event<MergeReward> OnClaimReward;
    // Asked to deliver what the record does not pay itself (board items into the storage) just before the
    // rank is marked claimed, in the same write.
    Event<MergeReward> OnGrantReward;
    Event<> OnClickOnCloseButton;
    Event<> OnUpdateAlbumButton;

  private:
    void Bind();
    void Build();
    void InitScroll();
    void InitAlbumPictures();
    void ShowProgressAnimation();
    void SetShownCash(int32_t cash);
    // Counts the cash label from one total to another over the seconds, starting after the delay.
    void CountCash(SequenceBuilder& sequence, float at, int32_t from, int32_t to, float seconds, Ease ease);
    void FlyCashIcons(SequenceBuilder& sequence);
    void HideCumulativeLabel(int32_t index);
    Object* ContainerObject() const;

    float _fitScale = 1.0f;
    bool _bound = false;
    bool _showDialogue = false;
    int32_t _albumDialogueID = 0;
    AlbumDialogueType _albumDialogueType = AlbumDialogueType::Unknow;
    AlbumData* _albumData = nullptr;
    float _adjustment = 0.0f;
    std::vector<Handle<AlbumPictureButton>> _pictureButtons;
    std::vector<Handle<AlbumRewardPanel>> _panels;
    std::vector<Handle<Object>> _labels;
    bool _didClaimPicture = false;
    bool _showCollectAlbum = false;
    bool _progressPending = false;
    bool _progressRunning = false;
    int32_t _shownCash = 0;
    float _contentWidth = 0.0f;

    Handle<VTScrollRect> _scrollRect;
    Handle<Object> _scrollContent;
    Handle<Slider> _progressSlider;
    Handle<VTLocalizedText> _titleLabel;
    Handle<Object> _progressBubble;
    Handle<VTText> _cashLabel;
    Handle<Object> _starLight;
    Handle<Object> _pictureButtonsNode;
    Handle<Object> _claimAllNode;
    Handle<VTRawImageWebp> _claimAllBg;
    Handle<VTButton> _claimAllButton;
    Handle<VTLocalizedText> _claimAllText;
    Handle<Object> _cashNode;
    Handle<Object> _dialogueFrame;
    Handle<VTLocalizedText> _dialogueText;
    Handle<VTButton> _closeButton;
    Handle<Object> _rewardPanelPrefab;
    Handle<Object> _progressLabelPrefab;
    Handle<Object> _pictureShinePrefab;
    TweenRef _progressSequence;
    TweenRef _dialogueTween;
};

}  // namespace lb::merge
