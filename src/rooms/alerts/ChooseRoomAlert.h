#pragma once
// The room chooser: the main story's chapters as tabs down the left, the rooms of the chosen chapter as
// large cards paged sideways with a row of dots, and a chapter title. A locked card plays the locked hint;
// an unlocked card other than the current room becomes the current room, and the room scene reloads on it.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"
#include "rooms/alerts/LockedRoomHintTip.h"

namespace lb {

class AlertButton;
class BaseUIPanel;

class RoomData;
class ScrollView;
class VTLocalizedText;

// A page of the chooser: its resting scale and its show and dismiss animations (real time).
class RoomPanelBase : public VTNode {
  public:
    static constexpr float kHiddenScale = 0.5f;
    static constexpr float kOvershoot = 1.03f;

    float OriginalScale() const { return _originalScale; }
    void SetOriginalScale(float scale);
    virtual void SetEnabled(bool) {}
    virtual void RunShowAction(float delay);
    virtual void RunDismissAction(float delay);

  protected:
    float _originalScale = 1.0f;
};

// One room's card: picture, name, and either the play button or the lock.
class RoomPanel : public RoomPanelBase {
  public:
    virtual void Init(std::shared_ptr<RoomData> roomData);
    virtual void Reload(std::shared_ptr<RoomData> roomData);
    virtual void ReloadTitle();
    virtual void ReloadLockedStatus();
    void SetEnabled(bool enabled) override;
    void RunShowAction(float delay) override;
    void RunDismissAction(float delay) override;
    // Bound by the template to both the play and the locked button.
    void OnRoomPanelClicked();
    const std::shared_ptr<RoomData>& GetRoomData() const { return _roomData; }
    bool IsLocked() const;

    Event<std::shared_ptr<RoomData>> OnClickRoomPanel;

  private:
    std::shared_ptr<RoomData> _roomData;
    Handle<VTLocalizedText> _title;
    Handle<Object> _roomIcon;
    Handle<Object> _lockedBg;
    Handle<Object> _locked;
    Handle<VTButton> _playButton;
    Handle<VTButton> _lockedButton;
};

// The page after the last room of the last chapter (and of chapters not built yet): more is coming.
class RoomComingSoonPanel : public RoomPanelBase {
  public:
    void Init();
    void RunShowAction(float delay) override;
    void RunDismissAction(float delay) override;

  private:
    Handle<VTLocalizedText> _title;
};

// A chapter tab: its icon and title and a lock, or the coming-soon tab from chapter 9 on.
class BuildingPanel : public VTButton {
  public:
    static constexpr int kComingSoonID = 9;
    void Init(int buildingID, bool isUnlock);
    void Reload(int buildingID, bool isUnlock);
    int BuildingID() const { return _buildingID; }
    void SetSelectedTab(bool selected);
    bool IsSelectedTab() const { return _selectedTab; }
    void ButtonAction();

    Event<int> OnClickBuildingPanel;

  private:
    int _buildingID = 0;
    bool _selectedTab = false;
};

class ChooseRoomAlert : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_ChooseRoom;
    static constexpr const char* kAtlas = "Alert/ChooseRoomAlert/ChooseRoomAlert.png";
    static constexpr float RoomScrollOffsetMin = 268.0f;
    static constexpr float kVTScrollPageLayerBounceToNextPageSpeed = 800.0f;
    static constexpr float kRoomPanelWidth = 1300.0f;
    static constexpr int kLastBuildingID = 8;
    static constexpr float kChapterSwapDelay = 0.2f;
    static constexpr float kChapterInputBack = 0.45f;
    static constexpr float kPageSeconds = 0.7f;
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kPanelsDelay = 0.1f;

    static ChooseRoomAlert* Create();
    void Init() override;
    void LoadResources() override;
    float AlertShadowOpacity() const override { return 0.0f; }
    float AlertContainerScale() const override { return 1.0f; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void SetEnabled(bool enabled) override;

    virtual void InitContent();
    virtual void ReloadRooms(int buildingID);
    void ReloadBuildings();
    void FitResolution();
    void OnClickBuildingPanel(int buildingID);
    void OnRoomPanelClicked(std::shared_ptr<RoomData> roomData);
    void ShowRoomPanels(float delay);
    void DismissRoomPanels(float delay);
    void ReloadPageIndexs(int count);
    void SelectPage(int page);
    float PositionXForPage(int page) const;
    // Sizes the scroll content for `pages` pages, the first and last centred on the screen.
    void LayOutPages(int pages);
    // A new card copied from the template as page `index`'s panel.
    Object& ClonePanel(std::size_t index);
    float ContentOffsetForPage(int page) const;
    int PageForPositionX(float positionX) const;
    void ScrollToPage(int page, bool animated);
    void MoveToPage(int page);
    void OnScrollBeginDrag();
    void OnScrollEndDrag();
    bool HasEnterRoomEvent() const { return !OnDidEnterRoom.IsEmpty(); }
    void InvokeEnterRoomEvenet();

    int NumberOfPage() const { return _numberOfPage; }
    int CurrentPage() const { return _currentPage; }
    int CurrentBuildingID() const { return _currentBuildingID; }
    float RoomPanelWidth() const { return _roomPanelWidth; }
    float ContentX() const;
    Object* RoomsContent() const { return _roomsContent.Get(); }
    std::vector<RoomPanel*> RoomPanels() const;
    std::vector<BuildingPanel*> BuildingPanels() const;
    RoomComingSoonPanel* ComingSoonPanel() const { return _roomComingSoonPanel.Get(); }
    LockedRoomHintTip* GetLockedRoomHintTip() const { return _lockedRoomHintTip.Get(); }
    const std::vector<Handle<Object>>& PageIndices() const { return _pageIndices; }

    Event<> OnDidEnterRoom;

  protected:
    // Pages shown for a chapter that the story has not configured yet: the coming-soon page.
    bool _comingSoonOnly = false;
    Handle<Object> _roomsContent;
    Handle<RoomComingSoonPanel> _roomComingSoonPanel;
    Handle<Object> _roomPanelPrefab;
    Handle<VTLocalizedText> _buildingTitle;
    int _numberOfPage = 0;
    float _leftOffset = 0.0f;
    float _rightOffset = 0.0f;
    float _scrollContentWidth = 0.0f;
    int _currentPage = 0;
    int _currentBuildingID = 0;
    float _UIScale = 1.0f;
    float _roomPanelScale = 1.0f;
    float _roomPanelWidth = kRoomPanelWidth;

  private:
    void SetContentX(float x);

    Handle<Object> _alertBg;
    Handle<BaseUIPanel> _topUIPanel;
    Handle<BaseUIPanel> _leftUIPanel;
    Handle<BaseUIPanel> _bottomUIPanel;
    Handle<ScrollView> _roomScrollView;
    Handle<Object> _buildingLayoutGroup;
    Handle<Object> _pageIndexLayoutGroup;
    Handle<Object> _buildingPanelPrefab;
    Handle<LockedRoomHintTip> _lockedRoomHintTip;
    std::vector<Handle<Object>> _pageIndices;
};

}  // namespace lb
