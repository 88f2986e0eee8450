#pragma once
// Dialogs of the host above everything the game draws: a title, a message and buttons, each with its own
// answer, and short messages that need none. The host that shows them is registered by the application; without
// one nothing appears and no answer comes.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lb {

class VTSystemAlert;

class VTSystemAlertButton {
  public:
    using Callback = std::function<void(VTSystemAlert& alert, VTSystemAlertButton& button)>;

    VTSystemAlertButton(std::string title, Callback callback)
        : _title(std::move(title)), _callback(std::move(callback)) {}

    const std::string& Title() const { return _title; }
    void SetTitle(std::string title) { _title = std::move(title); }
    // Runs the button's answer, when it has one.
    void callback(VTSystemAlert& alert);

  private:
    std::string _title;
    Callback _callback;
};

using VTSystemAlertButtonPtr = std::shared_ptr<VTSystemAlertButton>;

class VTSystemAlert : public std::enable_shared_from_this<VTSystemAlert> {
  public:
    VTSystemAlert(std::string title, std::string message, std::optional<std::string> buttonTitle = std::nullopt,
                  VTSystemAlertButton::Callback callback = {});

    static std::shared_ptr<VTSystemAlert> ShowAlert(std::string title, std::string message,
                                                    std::optional<std::string> buttonTitle = std::nullopt,
                                                    VTSystemAlertButton::Callback callback = {});

    const std::string& Title() const { return _title; }
    void SetTitle(std::string title) { _title = std::move(title); }
    const std::string& Message() const { return _message; }
    void SetMessage(std::string message) { _message = std::move(message); }
    // Empty until the first button is added.
    const std::vector<VTSystemAlertButtonPtr>& Buttons() const { return _buttons; }

    void AddButton(std::optional<std::string> title, VTSystemAlertButton::Callback callback);
    void AddButton(VTSystemAlertButtonPtr button);
    // Null for an index outside the buttons.
    VTSystemAlertButtonPtr GetButton(int index) const;
    void Show();
    // The host's answer: the button at that position was pressed; an index without a button does nothing.
    void OnAlertButtonPressed(int buttonIndex);

  private:
    std::string _title;
    std::string _message;
    std::vector<VTSystemAlertButtonPtr> _buttons;
};

struct VTSystemMessage {
    // Shows the text briefly; nothing comes back.
    static void ShowMessage(const std::string& message);
};

// What shows the dialogs: the application registers one for its run.
class SystemDialogHost {
  public:
    virtual ~SystemDialogHost() = default;
    virtual void ShowAlert(std::shared_ptr<VTSystemAlert> alert) = 0;
    virtual void ShowMessage(const std::string& message) = 0;

    static SystemDialogHost* Instance();
    static void SetInstance(SystemDialogHost* host);
};

}  // namespace lb
