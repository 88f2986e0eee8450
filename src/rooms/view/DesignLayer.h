#pragma once
// The bars of design mode, in place of the HUD: the design progress with its reward chest at the top, the way
// back at the bottom. Its buttons report to the scene as HUD taps, so one dispatcher serves both.
#include <functional>
#include <memory>

#include "data/MainButtonTag.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTNode.h"

namespace lb {

class BaseUIPanel;
class DesignProgressPanel;
class RoomData;
class VTButton;

class DesignLayer : public VTNode {
  public:
    static constexpr const char* kAddress = AddressableRes::DesignLayerPrefab;

    static DesignLayer* Create(std::shared_ptr<RoomData> roomData, Object* parent);
    virtual void Init(std::shared_ptr<RoomData> roomData);
    virtual void ShowUI(bool animated);
    void HiddenUI(bool animated);
    void SetEnabled(bool enabled);
    void SetUIPanelScale(float scale);
    void UpdateProgressBar();
    void MainButtonAction(MainButtonTag tag);
    lb::DesignProgressPanel* GetDesignProgressPanel() const;
    bool IsShown() const;

    std::function<void(MainButtonTag)> OnClickMainButton;

  protected:
    // Builds the template at `address` under `parent` and runs the layer's `Init`; null without one.
    static DesignLayer* CreateFrom(const char* address, std::shared_ptr<RoomData> roomData, Object* parent);
    // Keeps the record, sets up both bars hidden, and the progress panel at `progressPath` under the top one.
    void InitBars(std::shared_ptr<RoomData> roomData, const char* progressPath);
    // The bottom bar's way back reports `tag`.
    void BindBackButton(MainButtonTag tag);

    std::shared_ptr<RoomData> _roomData;
    Handle<BaseUIPanel> _topUI;
    Handle<BaseUIPanel> _bottomUI;
    Handle<VTButton> _designButton;
    Handle<VTButton> _backButton;
    Handle<lb::DesignProgressPanel> _designProgressPanel;
};

}  // namespace lb
