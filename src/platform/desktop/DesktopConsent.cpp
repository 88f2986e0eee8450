#include "platform/desktop/DesktopConsent.h"

#include <nlohmann/json.hpp>

namespace lb {

namespace {
constexpr const char* kAnswerKey = "answer";
}

DesktopConsent::DesktopConsent(FileSystem& files, std::string path, Post post, Ask ask)
    : _files(files), _path(std::move(path)), _post(std::move(post)), _ask(std::move(ask)) {
    if (auto text = _path.empty() ? std::nullopt : _files.Read(_path)) {
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object() && json.value(kAnswerKey, nlohmann::json()).is_number_integer()) {
            const int answer = json[kAnswerKey].get<int>();
            if (answer == static_cast<int>(ConsentAnswer::Accepted) ||
                answer == static_cast<int>(ConsentAnswer::Rejected)) {
                _answer = static_cast<ConsentAnswer>(answer);
            }
        }
    }
}

void DesktopConsent::Prepare() {
    if (_answer != ConsentAnswer::Unanswered) {
        if (_listener.completed) {
            _post(_listener.completed, 0.0f);
        }
        if (_listener.updateFormDidCache) {
            _post(_listener.updateFormDidCache, 0.0f);
        }
        return;
    }
    if (_formReady || _formLoading) {
        return;
    }
    _formLoading = true;
    std::weak_ptr<int> life = _life;
    _post(
        [this, life] {
            if (life.expired()) {
                return;
            }
            _formLoading = false;
            _formReady = true;
            if (_listener.formDidCache) {
                _listener.formDidCache();
            }
        },
        kFormLoadSeconds);
}

void DesktopConsent::Store(ConsentAnswer answer) {
    _answer = answer;
    if (_path.empty()) {
        return;
    }
    nlohmann::json json{{kAnswerKey, static_cast<int>(answer)}};
    // An unwritten answer holds for this run; the form is asked again at the next start.
    (void)_files.Write(_path, json.dump());
}

bool DesktopConsent::AskPlayer(bool options, std::function<void()> dismissed) {
    if (_asking || !_ask) {
        return false;
    }
    _asking = true;
    std::weak_ptr<int> life = _life;
    const bool shown = _ask(options, [this, life, dismissed](bool accept) {
        if (life.expired() || !_asking) {
            return;  // one answer per question
        }
        _asking = false;
        _formReady = false;
        Store(accept ? ConsentAnswer::Accepted : ConsentAnswer::Rejected);
        if (dismissed) {
            dismissed();
        }
        if (_listener.completed) {
            _listener.completed();
        }
    });
    if (!shown) {
        _asking = false;
    }
    return shown;
}

bool DesktopConsent::ShowForm(std::function<void()> /*showFailed*/, std::function<void()> dismissed) {
    if (!_formReady || _answer != ConsentAnswer::Unanswered) {
        return false;
    }
    return AskPlayer(false, std::move(dismissed));
}

void DesktopConsent::ShowOptionsForm(std::function<void()> showFailed, std::function<void()> dismissed) {
    if (!AskPlayer(true, std::move(dismissed)) && showFailed) {
        showFailed();
    }
}

std::string DesktopConsent::ConsentString() const {
    switch (_answer) {
        case ConsentAnswer::Accepted:
            return "personalised";
        case ConsentAnswer::Rejected:
            return "not personalised";
        default:
            return {};
    }
}

}  // namespace lb
