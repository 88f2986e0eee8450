/*
 * Runs the consent question as a small state machine. Prepare posts a delayed load that makes the
 * form ready; ShowForm and ShowOptionsForm both go through AskPlayer to the host's question, whose
 * answer passes through Store before the dismissed and completed callbacks run. Once an answer
 * exists, Prepare only posts notices and ShowForm refuses, which leaves the options form as the
 * way to change it. The delayed load and the answer callback hold a weak reference to _life, so
 * they do nothing once the object is gone.
 */
#include "platform/desktop/DesktopConsent.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace lb {

namespace {

constexpr const char* kAnswerKey = "answer";
constexpr const char* kPartnersKey = "partners";

// A stored answer, or Unanswered for anything else.
ConsentAnswer ReadAnswer(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // Compared at 64 bits before the cast, so that 4294967297 is not narrowed to 1.
        const auto answer = value.get<int64_t>();
        if (answer == static_cast<int>(ConsentAnswer::Accepted) ||
            answer == static_cast<int>(ConsentAnswer::Rejected)) {
            return static_cast<ConsentAnswer>(answer);
        }
    }
    return ConsentAnswer::Unanswered;
}

}  // namespace

DesktopConsent::DesktopConsent(FileSystem& files, std::string path, Post post, Ask ask, std::vector<int32_t> partners)
    : _files(files),
      _path(std::move(path)),
      _post(std::move(post)),
      _ask(std::move(ask)),
      _partners(std::move(partners)) {
    Load();
}

void DesktopConsent::Load() {
    // An empty path turns storage off, here and in Store. Each early return below that finds no
    // usable answer leaves it Unanswered, so the player is asked.
    auto text = _path.empty() ? std::nullopt : _files.Read(_path);
    if (!text) {
        return;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        return;
    }
    _answer = ReadAnswer(json.value(kAnswerKey, nlohmann::json()));
    if (_answer == ConsentAnswer::Unanswered) {
        return;
    }
    const auto partners = json.value(kPartnersKey, nlohmann::json());
    if (!partners.is_object()) {
        // Written before answers were kept per partner: the one answer was given for all of them.
        for (int32_t partner : _partners) {
            _partnerAnswers[partner] = _answer;
        }
        return;
    }
    // A partner without an entry here stays out of the map, and PartnerAnswer reports it as
    // Unanswered even though the overall answer is known.
    for (const auto& item : partners.items()) {
        const ConsentAnswer answer = ReadAnswer(item.value());
        const std::string& key = item.key();
        int32_t partner = 0;
        const auto* end = key.data() + key.size();
        if (answer != ConsentAnswer::Unanswered && std::from_chars(key.data(), end, partner).ptr == end) {
            _partnerAnswers[partner] = answer;
        }
    }
}

ConsentAnswer DesktopConsent::PartnerAnswer(int32_t partner) const {
    auto found = _partnerAnswers.find(partner);
    return found == _partnerAnswers.end() ? ConsentAnswer::Unanswered : found->second;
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
    // Repeated calls while the form is loading or ready are absorbed, so formDidCache is called
    // once for each load.
    if (_formReady || _formLoading) {
        return;
    }
    // Raised before posting: if _post ran the action at once, raising it afterwards would leave
    // the flag set and block later loads.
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
    // The form asks about every partner it names, so one answer holds for each of them.
    for (int32_t partner : _partners) {
        _partnerAnswers[partner] = answer;
    }
    if (_path.empty()) {
        return;
    }
    nlohmann::json partners = nlohmann::json::object();
    // JSON keys are text, so partner 12 is stored under "12". Entries loaded for partners outside
    // _partners are written back with the answer they had.
    for (const auto& [partner, partnerAnswer] : _partnerAnswers) {
        partners[std::to_string(partner)] = static_cast<int>(partnerAnswer);
    }
    nlohmann::json json{{kAnswerKey, static_cast<int>(answer)}, {kPartnersKey, partners}};
    // An unwritten answer holds for this run; the form is asked again at the next start.
    (void)_files.Write(_path, json.dump());
}

bool DesktopConsent::AskPlayer(bool options, std::function<void()> dismissed) {
    if (_asking || !_ask) {
        return false;
    }
    // Raised before the call because the host may answer from inside _ask, and an answer is
    // ignored while the flag is down.
    _asking = true;
    std::weak_ptr<int> life = _life;
    const bool shown = _ask(options, [this, life, dismissed](bool accept) {
        if (life.expired() || !_asking) {
            return;  // one answer per question
        }
        // The state is settled and stored before any callback runs, so a callback reads the new
        // answer and may open another question.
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
    // Without this reset, a question that never appeared would block every later one.
    if (!shown) {
        _asking = false;
    }
    return shown;
}

bool DesktopConsent::ShowForm(std::function<void()> /*showFailed*/, std::function<void()> dismissed) {
    // A refusal is told by the return value alone; showFailed is not called. The options form
    // below returns nothing and so reports through showFailed.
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
