#pragma once
// The album's picture on screen: a piece of it in the album popup (AlbumPictureButton), one piece large,
// the gallery of the twelve pictures four to a page (CollectAlbumAlert with its CollectPictureButton slots),
// where a just-finished picture's three pieces join and fly into their slot, one finished picture large,
// and the album's help page.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/HelpAlert.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"

namespace lb {
class VTLocalizedText;
class VTRawImageWebp;
}  // namespace lb

namespace lb::merge {

class AlbumData;

// The album's picture, drawn for the album's id: "Webp/MergeAlbumPicture/AlbumPicture_3.bytes".
std::string AlbumPictureAddress(int32_t albumID);

// The albums' dialogue bubble: it grows in `lift` above the target, in front of its siblings, and shrinks away.
void PopAlbumBubble(Object& frame, const Object& target, float lift);
void DropAlbumBubble(const Tracked* owner, Object& frame);

class AlbumPictureButton final : public VTButton {
  public:
    static constexpr float kPieceShift = 385.0f;
    // The card back a piece shows until it is uncovered (its template's picture).
    static constexpr const char* kBackPicture = "Webp/MergeAlbumPicture/PieceBack.bytes";

    void Reload(int32_t albumID, bool isCollected);
    void SetPictureID(int32_t pictureID);
    void PlayCollectAnimation(float fitScale);
    int32_t PictureID() const { return _pictureID; }
    int32_t AlbumID() const { return _albumID; }
    bool IsPictureShown() const;
    // The shift of the picture behind a piece: the piece's third of it shows through the mask.
    static float ShiftFor(int32_t pictureID);

  private:
    void FindParts();

    int32_t _albumID = 0;
    int32_t _pictureID = 0;
    Handle<Object> _picture;
    Handle<Object> _pictureFrame;
    Handle<VTRawImageWebp> _rawImage;
    Handle<VTRawImageWebp> _bg;
    bool _found = false;
    TweenRef _collect;
};

class CollectPictureButton final : public VTButton {
  public:
    void Reload(int32_t albumID, bool isCollected);
    void ShowMergeShine();
    int32_t AlbumID() const { return _albumID; }
    int32_t Index() const { return _index; }
    void SetIndex(int32_t index) { _index = index; }
    Object* Picture() const { return _picture.Get(); }
    bool IsPictureShown() const { return _picture && _picture->ActiveSelf(); }

  private:
    void FindParts();

    int32_t _albumID = 0;
    int32_t _index = 0;
    Handle<Object> _picture;
    Handle<VTRawImageWebp> _rawImage;
    Handle<VTLocalizedText> _name;
    Handle<Object> _shine;
    bool _found = false;
};

class CollectAlbumAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Merge/GameAlert/CollectAlbumAlert.prefab";
    static constexpr float kFitWidth = 1800.0f;
    static constexpr float kCollectSeconds = 4.0f;
    static constexpr int32_t kPageSize = 4;

    static CollectAlbumAlert* Create(AlbumData& albumData, bool showCollectAnimation);
    void Init(AlbumData& albumData, bool showCollectAnimation);
    float AlertContainerScale() const override { return _fitScale; }
    void LoadResources() override;
    using VTAlertBase::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;

    void NextPageAction();
    void LastPageAction();
    void CollectPictureButtonAction(int32_t albumID, int32_t dialogueID, Object* target);
    void PlayCollectAnimation(int32_t albumID);

    int32_t FirstAlbumID() const { return _firstAlbumID; }
    bool IsNextPageEnabled() const;
    bool IsLastPageEnabled() const;
    bool IsDialogueShown() const { return _showDialogue; }
    const std::vector<Handle<CollectPictureButton>>& Slots() const { return _collectPictureButtons; }

  private:
    void ReloadCollectPictureButtons(bool withAnimation);
    void ReloadPageButton();
    void NewPageAnimation();
    void ShowDialogue(int32_t index, Object* target);
    void HideDialogue();

    float _fitScale = 1.0f;
    AlbumData* _albumData = nullptr;
    int32_t _firstAlbumID = 1;
    int32_t _currentAlbumID = 1;
    bool _showCollectAnimation = false;
    std::vector<Handle<CollectPictureButton>> _collectPictureButtons;
    std::vector<TweenRef> _newPageSequence;
    bool _showDialogue = false;
    int32_t _albumDialogueID = 0;
    Handle<Object> _pictureButtonPrefab;
    Handle<Object> _collectedPicturePrefab;
    Handle<Object> _shinePrefab;
    Handle<VTButton> _nextPageButton;
    Handle<VTButton> _lastPageButton;
    Handle<Object> _dialogueFrame;
    Handle<VTLocalizedText> _dialogueText;
    bool _bound = false;
};

class AlbumPictureDisplayAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Merge/GameAlert/AlbumPictureDisplayAlert.prefab";
    static AlbumPictureDisplayAlert* Create(int32_t pictureIndex, int32_t albumID);
    void Init(int32_t pictureIndex, int32_t albumID);
    void OnAlertClicked() override { Dismiss(); }
    float PictureShift() const;

  private:
    Handle<VTRawImageWebp> _rawImage;
};

class CollectPictureDisplayAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Merge/GameAlert/CollectPictureDisplayAlert.prefab";
    static CollectPictureDisplayAlert* Create(int32_t albumID);
    void Init(int32_t albumID);
    void PlayShowAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override { Dismiss(); }

  private:
    Handle<VTRawImageWebp> _rawImage;
    Handle<VTLocalizedText> _tapToContinue;
};

class AlbumHelpAlert final : public HelpAlert {
  public:
    static constexpr const char* kAddress = "Merge/GameAlert/AlbumHelpAlert.prefab";
    static AlbumHelpAlert* Create();
    void Init() override;
    void PlayShowAnimation(AlertAnimation animation) override;

  private:
    Handle<VTRawImageWebp> _step1Image;
    Handle<VTRawImageWebp> _step2Image;
    Handle<VTRawImageWebp> _step3Image;
};

}  // namespace lb::merge
