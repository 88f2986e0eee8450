#pragma once
// The broken rooms' chooser: the room chooser with one chapter, a card per broken room that says why a closed
// room is closed (the room before it, or a level), and an arrow on a newly opened room until it is entered.
#include <memory>

#include "framework/assets/AddressableRes.h"
#include "rooms/alerts/ChooseRoomAlert.h"

namespace lb {

class GuideArrow;

class BrokenRoomPanel : public RoomPanel {
  public:
    void Init(std::shared_ptr<RoomData> roomData) override;
    void Reload(std::shared_ptr<RoomData> roomData) override;
    void ReloadTitle() override;
    void ReloadLockedStatus() override;
    void ReloadButtonText();
    void ReloadArrow();
    // Bound by the template to the locked button.
    void OnLockedButtonClicked();

    bool HasFinishedPrev() const { return _hasFinishedPrev; }
    bool HasFinishedLevel() const { return _hasFinishedLevel; }
    int UnlockLevel() const { return _unlockLevel; }
    bool IsArrowShown() const;

    Event<BrokenRoomPanel*> OnClickOnLockedButton;

  private:
    bool _hasFinishedPrev = false;
    bool _hasFinishedLevel = false;
    int _unlockLevel = 0;
};

class ChooseBrokenRoomAlert final : public ChooseRoomAlert {
  public:
    static constexpr const char* kBrokenAddress = AddressableRes::AlertPrefab_ChooseBrokenRoom;

    static ChooseBrokenRoomAlert* Create();
    // The chooser's own atlases and the guide's, for the arrow over a room just opened.
    void LoadResources() override;
    void InitContent() override;
    void ReloadRooms(int buildingID) override;
    void OnBrokenRoomPanelClicked(std::shared_ptr<RoomData> roomData);
    void OnLockedButtonClicked(BrokenRoomPanel* card);
    LockedRoomHintTip* LockedHint() const;

  private:
    // Puts the content at a page at once, the page already chosen or not.
    void ShowPage(int page);

    Handle<LockedRoomHintTip> _brokenHint;
};

}  // namespace lb
