#pragma once
// The skin choice of a slot: three skin buttons with the skins' icons, a confirm button (or, for a premium
// skin not yet owned, a video button) and a cancel button. Tapping a skin previews it in the room; the panel
// only reports, the building layer stores the choice.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTButton.h"

namespace lb {

class SkinData;
class SlotData;
class VTRawImageWebp;

class SkinButton : public VTButton {
  public:
    static constexpr float kLargeIconScale = 1.5f;
    static constexpr int kLargeIconsFromBuilding = 3;

    int SkinID() const { return _skinID; }
    void SetSkinID(int skinID) { _skinID = skinID; }
    const std::shared_ptr<lb::SkinData>& GetSkinData() const { return _skinData; }
    bool IsSelectedSkin() const { return _isSelectedSkin; }
    bool IsSkinActive() const;
    void Reload(const std::shared_ptr<SlotData>& slotData);
    void SelectedSkin();
    void UnselectedSkin();
    void OnCloned(const CloneMap& map) override;

  private:
    void Bind();
    int _skinID = 1;
    std::shared_ptr<SlotData> _slotData;
    std::shared_ptr<lb::SkinData> _skinData;
    bool _isSelectedSkin = false;
    Handle<VTImage> _iconBg;
    Handle<VTRawImageWebp> _icon;
    Handle<VTImage> _video;
};

class ChooseSkinPanel : public VTNode {
  public:
    void Init();
    // The normal opening: cancel only for a slot built before; the stored skin (or skin 1) is previewed.
    void Reload(std::shared_ptr<SlotData> slotData);
    // The tutorial's opening: nothing preselected, no cancel, confirm off until a skin is tapped.
    void ReloadGuide(std::shared_ptr<SlotData> slotData);
    void SkinButtonAction(int skinID);
    void ConfirmButtonAction() { OnConfirm.Raise(); }
    void VideoButtonAction() { OnVideo.Raise(); }
    void CancelButtonAction() { OnCancel.Raise(); }
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }
    void ShowAction();
    void HiddenAction();
    int SlotID() const;
    const std::shared_ptr<SlotData>& GetSlotData() const { return _slotData; }
    int SelectedSkinID() const { return _selectedSkinID; }
    const std::vector<Handle<SkinButton>>& SkinButtons() const { return _skinButtons; }
    VTButton* ConfirmButton() const { return _confirmButton.Get(); }
    VTButton* VideoButton() const { return _videoButton.Get(); }
    VTButton* CancelButton() const { return _cancelButton.Get(); }
    void OnCloned(const CloneMap& map) override;

    Event<int, int> OnPreviewSkin;
    Event<> OnConfirm;
    Event<> OnCancel;
    Event<> OnVideo;

  private:
    void ReloadButtons();
    // Shows or hides the cancel button; without it the panel gives up the cancel's column, so that what it
    // shows stays centred with the rims as wide as before.
    void ShowCancel(bool shown);
    std::shared_ptr<SlotData> _slotData;
    float _fullWidth = 0.0f;         // the template's width, with the cancel's column
    std::vector<float> _skinHomeXs;  // the skin buttons' places in that width
    float _cancelColumn = 0.0f;      // from the cancel's outer edge to the first skin's
    int _selectedSkinID = 0;
    std::vector<Handle<SkinButton>> _skinButtons;
    Handle<VTButton> _confirmButton;
    Handle<VTButton> _videoButton;
    Handle<VTButton> _cancelButton;
    TweenRef _showSequence;
    TweenRef _dismissSequence;
    bool _enabled = true;
};

}  // namespace lb
