/*
 * Builds the design mode bars from a template and passes their button taps to a single callback.
 * CreateFrom instantiates the template and calls the virtual Init, which binds both bars, the
 * progress panel and the buttons. The bars start hidden, so ShowUI has to follow before anything
 * is seen. Every child is optional: an absent one is skipped in each later call.
 */
#include "rooms/view/DesignLayer.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTButton.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/DesignProgressPanel.h"
#include "rooms/view/ViewParts.h"

namespace lb {

DesignLayer* DesignLayer::Create(std::shared_ptr<RoomData> roomData, Object* parent) {
    return CreateFrom(kAddress, std::move(roomData), parent);
}

DesignLayer* DesignLayer::CreateFrom(const char* address, std::shared_ptr<RoomData> roomData, Object* parent) {
    if (!TemplateLoader::HasInstance()) {
        return nullptr;
    }
    // The address must lead to a template whose root carries a DesignLayer; otherwise the caller
    // gets null.
    Object* built = TemplateLoader::Instance().Instantiate(address, World::Instance(), parent);
    DesignLayer* layer = built != nullptr ? built->Get<DesignLayer>() : nullptr;
    if (layer == nullptr) {
        return nullptr;
    }
    built->SetName("DesignLayer");
    // Init is virtual, so a derived layer built from its own address runs its own setup here.
    layer->Init(std::move(roomData));
    return layer;
}

void DesignLayer::Init(std::shared_ptr<RoomData> roomData) {
    InitBars(std::move(roomData), "TopUI/DesignProgress");
    _designButton = ChildHandle<VTButton>(GetObject(), "TopUI/DesignButton");
    if (_designButton) {
        _designButton->OnClickedEvent.Add(this, [this] { MainButtonAction(MainButtonTag::Design); });
    }
    BindBackButton(MainButtonTag::DesignModeOff);
}

void DesignLayer::InitBars(std::shared_ptr<RoomData> roomData, const char* progressPath) {
    _roomData = std::move(roomData);
    Object& root = GetObject();
    _topUI = ChildHandle<BaseUIPanel>(root, "TopUI");
    _bottomUI = ChildHandle<BaseUIPanel>(root, "BottomUI");
    for (auto* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel != nullptr) {
            panel->Init();
            // Hidden without animation, so the bars don't flash up before the first ShowUI.
            panel->HiddenUI(false);
        }
    }
    _designProgressPanel = ChildHandle<DesignProgressPanel>(root, progressPath);
    if (_designProgressPanel) {
        // Passes the member, because the roomData parameter has already been moved from.
        _designProgressPanel->Init(_roomData);
    }
}

void DesignLayer::BindBackButton(MainButtonTag tag) {
    _backButton = ChildHandle<VTButton>(GetObject(), "BottomUI/BackButton");
    if (_backButton) {
        // The tag is captured by value, which lets each layer give the same button its own
        // meaning.
        _backButton->OnClickedEvent.Add(this, [this, tag] { MainButtonAction(tag); });
    }
}

void DesignLayer::ShowUI(bool animated) {
    for (auto* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel != nullptr) {
            panel->ShowUI(animated, 0.0f);
        }
    }
}

void DesignLayer::HiddenUI(bool animated) {
    for (auto* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel != nullptr) {
            panel->HiddenUI(animated, 0.0f);
        }
    }
    // The reward bubble is closed along with the bars, so it isn't still open when they return.
    if (_designProgressPanel) {
        _designProgressPanel->HiddenPreviewReward();
    }
}

bool DesignLayer::IsShown() const {
    // Goes by the bottom bar alone; a layer without one never counts as shown.
    return _bottomUI && _bottomUI->Status() == UIStatus::Show;
}

void DesignLayer::SetEnabled(bool enabled) {
    for (auto* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel != nullptr) {
            panel->SetEnabled(enabled);
        }
    }
}

void DesignLayer::SetUIPanelScale(float scale) {
    for (auto* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel != nullptr) {
            panel->SetUIPanelScale(scale);
        }
    }
}

void DesignLayer::UpdateProgressBar() {
    if (_designProgressPanel) {
        // The bar jumps to its value here instead of sliding.
        _designProgressPanel->UpdateProgressBar(false);
        _designProgressPanel->UpdateReward();
    }
}

void DesignLayer::MainButtonAction(MainButtonTag tag) {
    // With no callback set, a tap does nothing.
    if (OnClickMainButton) {
        OnClickMainButton(tag);
    }
}

DesignProgressPanel* DesignLayer::GetDesignProgressPanel() const {
    return _designProgressPanel.Get();
}

const ComponentRegistrar<DesignLayer> kDesignLayer("DesignLayer");

}  // namespace lb
