/*
 * Shows system dialogs one at a time, above the rest of the screen, and passes the chosen answer
 * back to the alert that asked. ShowAlert either makes an alert the current one and opens it, or
 * queues it behind the current one. Open builds the dialog and its buttons from templates, and
 * each button carries the index of its answer. A button, the close action or the back key ends in
 * Answer, which removes the dialog, opens the next in the queue and then tells the answered alert.
 * ShowMessage stands apart from this queue and only puts up a text for a while.
 */
#include "framework/ui/SystemDialogLayer.h"

#include <utility>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/SpriteImage.h"
#include "framework/core/VTEventKeyboard.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTNode.h"

namespace lb {

namespace {

// One answer button of the dialog on screen.
class SystemDialogButton final : public Component {
  public:
    // The index is the button's place in the alert's list and is what the alert gets back, so it
    // must not be renumbered when a button is left out.
    void Bind(SystemDialogLayer* layer, int index, VTButton& button) {
        _layer = layer;
        _index = index;
        button.OnClickedEvent.Add(this, &SystemDialogButton::Clicked);
    }

  private:
    void Clicked() {
        if (_layer) {
            _layer->Answer(_index);
        }
    }
    SystemDialogLayer* _layer = nullptr;  // outlives every dialog it builds
    int _index = 0;
};

const ComponentRegistrar<SystemDialogButton> kSystemDialogButton("SystemDialogButton");

// The dialog's root: the kit's close button (hidden here) would give the first answer, the dismissing one. The
// back key gives it too, as it closes the platform's own dialogs, and never reaches the screen under the dialog.
class SystemDialogView final : public VTNode, public IKeyboardEvent {
  public:
    void Bind(SystemDialogLayer* layer) {
        _layer = layer;
        // Keeps a view that is bound twice from being listed twice for keys.
        if (!VTEventKeyboard::Contains(this)) {
            VTEventKeyboard::AddListener(this);
        }
    }
    void CloseButtonAction() {
        // The layer is cleared before the call because Answer destroys this view. A second close
        // or back press on the same dialog then finds null and answers nothing, so it cannot reach
        // the dialog that follows.
        if (SystemDialogLayer* layer = std::exchange(_layer, nullptr)) {
            layer->Answer(0);
        }
    }
    bool OnKeyBackClicked() override {
        CloseButtonAction();
        // Reports the key as used even when the dialog has already been answered.
        return true;
    }
    void OnDestroy() override {
        // The keyboard holds a plain pointer to this listener, so it has to be taken off before
        // the view goes.
        VTEventKeyboard::RemoveListener(this);
        VTNode::OnDestroy();
    }

  private:
    SystemDialogLayer* _layer = nullptr;  // outlives every dialog it builds; none once answered
};

const ComponentRegistrar<SystemDialogView> kSystemDialogView("SystemDialogView",
                                                             [](ComponentFields<SystemDialogView>& f) {
                                                                 f.Operation("CloseButtonAction",
                                                                             &SystemDialogView::CloseButtonAction);
                                                             });

// A path that leads nowhere, or to an object without a VTText, leaves the dialog as the template
// made it.
void SetText(Object& root, const char* path, const std::string& text) {
    Object* child = root.Find(path);
    if (VTText* label = child ? child->Get<VTText>() : nullptr) {
        label->SetTextString(text);
    }
}

// The first of several answers is the one that turns the question down: red, as the kit's close buttons are.
void PaintDismissing(Object& built, AlertButton& button) {
    Object* normal = built.Find("NormalImage");
    SpriteImage* image = normal ? normal->Get<SpriteImage>() : nullptr;
    if (image && Assets::HasInstance()) {
        // If the red sprite is not found, the button keeps its own picture, but the title colours
        // below still change.
        if (SpritePtr red = Assets::Instance().Atlases().Find(SystemDialogLayer::kDismissSprite)) {
            image->SetSprite(red);
        }
    }
    button.ButtonTitleText().SetOutlineColor(SystemDialogLayer::kDismissEdge);
    // The shadow is the edge colour with its alpha multiplied by 0.6; red, green and blue are
    // unchanged.
    button.ButtonTitleText().SetShadowColor(SystemDialogLayer::kDismissEdge * glm::vec4(1, 1, 1, 0.6f));
}

}  // namespace

SystemDialogLayer::~SystemDialogLayer() {
    // Steps down only if this layer is still the registered host, so one registered in its place
    // stays.
    if (SystemDialogHost::Instance() == this) {
        SystemDialogHost::SetInstance(nullptr);
    }
}

Object& SystemDialogLayer::Canvas() {
    // The canvas is found again by name, so all dialogs and messages share one. One that is
    // already dying is passed over and a new one made, as anything put under it would go with it.
    if (Object* found = _world.Find(kCanvasName, true); found && !found->IsDying()) {
        return *found;
    }
    Object& canvas = _world.CreateObject(kCanvasName);
    canvas.SetPersistent(true);
    // The type needs its namespace here, because inside the class the plain name means this
    // method.
    auto& root = canvas.Add<lb::Canvas>();
    root.SetOverlay(true);
    root.SetOrder(kCanvasOrder);
    return canvas;
}

void SystemDialogLayer::ShowAlert(std::shared_ptr<VTSystemAlert> alert) {
    if (!alert) {
        return;
    }
    // A set _current means a dialog is up, so the new alert waits its turn. Alerts are added at
    // the back and taken from the front, and so appear in the order they came.
    if (_current) {
        _waiting.push_back(std::move(alert));
        return;
    }
    // Must be set before Open, which reads the title, message and buttons from it.
    _current = std::move(alert);
    Open();
}

void SystemDialogLayer::Open() {
    Object* view =
        TemplateLoader::HasInstance() ? TemplateLoader::Instance().Instantiate(kAddress, _world, &Canvas()) : nullptr;
    if (!view) {
        Diagnostics::Report(ProblemKind::MissingAsset, kAddress, "the system dialog cannot be built");
        _current.reset();
        return;
    }
    _view = Handle<Object>(view);
    if (auto* root = view->Get<SystemDialogView>()) {
        root->Bind(this);
    }
    SetText(*view, "Container/TitlePlate/TitleLabel", _current->Title());
    SetText(*view, "Container/MessageLabel", _current->Message());
    Object* row = view->Find("Container/Buttons");
    const auto& buttons = _current->Buttons();
    // Centres the row on x 0. Three buttons start at minus one spacing and stand at -1, 0 and +1
    // spacings; two stand at -0.5 and +0.5; one stands at 0. The size is unsigned, so the test for
    // an empty list keeps 0 - 1 from wrapping to a huge number.
    const float first = -0.5f * kButtonSpacing * static_cast<float>(buttons.size() > 0 ? buttons.size() - 1 : 0);
    for (std::size_t i = 0; row && i < buttons.size(); ++i) {
        Object* built = TemplateLoader::Instance().Instantiate(kButtonAddress, _world, row);
        auto* button = built ? built->Get<AlertButton>() : nullptr;
        // A button that cannot be built leaves a gap in the row, and the others keep their places
        // and answer indices.
        if (!button) {
            continue;
        }
        built->SetName(buttons[i]->Title());
        built->SetLocalPosition({first + kButtonSpacing * static_cast<float>(i), 0.0f, 0.0f});
        button->SetButtonTitle(buttons[i]->Title());
        // A single button is a plain acknowledgement and keeps its normal look.
        if (i == 0 && buttons.size() > 1) {
            PaintDismissing(*built, *button);
        }
        built->Add<SystemDialogButton>().Bind(this, static_cast<int>(i), *button);
    }
}

void SystemDialogLayer::Answer(int buttonIndex) {
    // Moved to a local so that the alert stays alive until it has been told, while _current
    // becomes free for the next one.
    std::shared_ptr<VTSystemAlert> answered = std::move(_current);
    _current.reset();
    if (_view) {
        _view->Destroy();
    }
    _view = {};
    // The next dialog opens before the callback below. An alert that the callback shows therefore
    // queues behind the one just opened and those still waiting; with nothing waiting, it opens at
    // once.
    if (!_waiting.empty()) {
        _current = std::move(_waiting.front());
        _waiting.pop_front();
        Open();
    }
    if (answered) {
        // Comes last because the callback may call back into this layer, whose state is settled by
        // now.
        answered->OnAlertButtonPressed(buttonIndex);
    }
}

void SystemDialogLayer::ShowMessage(const std::string& message) {
    Object& canvas = Canvas();
    VTText& text = VTText::Create(message, "SystemMessage", &canvas);
    text.GetObject().EnsureRect();
    text.GetObject().SetSizeDelta({1400.0f, 200.0f});
    // The text may be gone before the time is up, so the timer keeps a handle and tests it instead
    // of holding a reference.
    Handle<Object> shown(&text.GetObject());
    _world.Timers().After(
        &text.GetObject(), kMessageSeconds,
        [shown] {
            if (shown) {
                // The real clock makes the message go away on time even while game time is
                // stopped.
                shown->Destroy();
            }
        },
        Clock::Real);
}

}  // namespace lb
