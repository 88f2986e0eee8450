/*
 * Builds alerts and passes them, along with short messages, to the one registered host. The host
 * gets shared ownership of the alert and answers later through OnAlertButtonPressed() with a
 * button's position, which leads to that button's callback. Positions follow the order in which
 * buttons were added.
 */
#include "framework/ui/VTSystemAlert.h"

namespace lb {

namespace {
SystemDialogHost* gHost = nullptr;  // the application's host, registered for its run
}  // namespace

void VTSystemAlertButton::callback(VTSystemAlert& alert) {
    if (_callback) {
        _callback(alert, *this);
    }
}

VTSystemAlert::VTSystemAlert(std::string title, std::string message, std::optional<std::string> buttonTitle,
                             VTSystemAlertButton::Callback callback)
    : _title(std::move(title)), _message(std::move(message)) {
    // No title means no button, and the callback is then dropped; an empty string still makes one.
    if (buttonTitle) {
        AddButton(std::move(buttonTitle), std::move(callback));
    }
}

std::shared_ptr<VTSystemAlert> VTSystemAlert::ShowAlert(std::string title, std::string message,
                                                        std::optional<std::string> buttonTitle,
                                                        VTSystemAlertButton::Callback callback) {
    auto alert = std::make_shared<VTSystemAlert>(std::move(title), std::move(message), std::move(buttonTitle),
                                                 std::move(callback));
    alert->Show();
    return alert;
}

void VTSystemAlert::AddButton(std::optional<std::string> title, VTSystemAlertButton::Callback callback) {
    // A missing title takes no position: adding "A", nothing, then "B" puts "B" at index 1.
    if (title) {
        AddButton(std::make_shared<VTSystemAlertButton>(std::move(*title), std::move(callback)));
    }
}

void VTSystemAlert::AddButton(VTSystemAlertButtonPtr button) {
    if (button) {
        _buttons.push_back(std::move(button));
    }
}

VTSystemAlertButtonPtr VTSystemAlert::GetButton(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _buttons.size()) {
        return nullptr;
    }
    return _buttons[static_cast<std::size_t>(index)];
}

void VTSystemAlert::Show() {
    if (gHost) {
        // shared_from_this() needs an alert already owned by a shared_ptr, as ShowAlert() makes
        // it; one built on the stack would throw here.
        gHost->ShowAlert(shared_from_this());
    }
}

void VTSystemAlert::OnAlertButtonPressed(int buttonIndex) {
    if (VTSystemAlertButtonPtr button = GetButton(buttonIndex)) {
        button->callback(*this);
    }
}

void VTSystemMessage::ShowMessage(const std::string& message) {
    if (gHost) {
        gHost->ShowMessage(message);
    }
}

SystemDialogHost* SystemDialogHost::Instance() {
    return gHost;
}

void SystemDialogHost::SetInstance(SystemDialogHost* host) {
    // The pointer is not owned: the host must stay alive until it is replaced or cleared with
    // null.
    gHost = host;
}

}  // namespace lb
