/*
 * Fetches the server's time from a list of endpoints and works out the current server time from
 * the last answer. A fetch tries the queued endpoints one after another until an answer holds a
 * usable time or the queue is empty, then tells the success or the failure listeners. The static
 * methods act on one registered instance. Answers are handed through the post function before they
 * touch any field, so the fields have no lock and belong to the thread that runs the posted tasks.
 */
#include "framework/time/VTDateOnline.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "framework/random/VTRandom.h"
#include "framework/text/VTString.h"
#include "framework/time/VTDate.h"

namespace lb {

namespace {

// Not owned: whoever created the instance keeps it alive and registers it through SetInstance.
VTDateOnline* registeredInstance = nullptr;

// Share of fetches that try the first endpoint before the second.
constexpr float kFirstEndpointShare = 0.7f;
constexpr const char* kTimestampKey = "servertimestamp";
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr const char* kEndpointsKey = "endpoints";

}  // namespace

VTDateOnline::VTDateOnline(std::vector<std::string> endpoints, std::unique_ptr<VTHttpClient> http, MainThreadPost post)
    : _endpoints(std::move(endpoints)), _http(std::move(http)), _post(std::move(post)) {}

VTDateOnline::~VTDateOnline() {
    // Only the registered object clears the pointer, so destroying an old instance leaves a newer
    // registration in place.
    if (registeredInstance == this) {
        registeredInstance = nullptr;
    }
    // Stops the worker before the fields its answers would touch go away.
    _http.reset();
}

VTDateOnline* VTDateOnline::Instance() {
    return registeredInstance;
}

void VTDateOnline::SetInstance(VTDateOnline* instance) {
    registeredInstance = instance;
}

// Without an instance no fetch starts and no listener is told, so callers must not wait for an
// answer in that case.
void VTDateOnline::UpdateServerTime(double timeoutInterval) {
    if (registeredInstance != nullptr) {
        registeredInstance->StartFetch(timeoutInterval);
    }
}

bool VTDateOnline::IsUpdating() {
    return registeredInstance != nullptr && registeredInstance->_isWaitingServerDate;
}

bool VTDateOnline::IsUpdated() {
    return registeredInstance != nullptr && registeredInstance->_isUpdated;
}

double VTDateOnline::ServerDate() {
    if (registeredInstance == nullptr || !registeredInstance->_isUpdated) {
        Diagnostics::Log(LogLevel::Warning, "VTDateOnline: server date is not updated! return local date!");
        return VTDate::Timestamp();
    }
    return registeredInstance->CurrentServerDate();
}

// Returns 0 when nothing was registered; real ids start at 1. Success and failure listeners draw
// from the same counter, so an id from one list never matches an entry in the other.
VTDateOnline::ListenerId VTDateOnline::AddSuccessListener(std::function<void(double)> action, OwnerRef owner) {
    if (registeredInstance == nullptr || !action) {
        return 0;
    }
    auto& listeners = registeredInstance->_successListeners;
    // Listeners whose owner is gone are dropped here, because delivery merely skips them; without
    // this the list would grow with each new owner.
    std::erase_if(listeners, [](const auto& l) { return !l.IsLive(); });
    const ListenerId id = registeredInstance->_nextListenerId++;
    listeners.push_back({id, std::move(action), owner});
    return id;
}

void VTDateOnline::RemoveSuccessListener(ListenerId id) {
    if (registeredInstance != nullptr) {
        std::erase_if(registeredInstance->_successListeners, [id](const auto& l) { return l.id == id; });
    }
}

VTDateOnline::ListenerId VTDateOnline::AddFailureListener(std::function<void()> action, OwnerRef owner) {
    if (registeredInstance == nullptr || !action) {
        return 0;
    }
    auto& listeners = registeredInstance->_failureListeners;
    std::erase_if(listeners, [](const auto& l) { return !l.IsLive(); });
    const ListenerId id = registeredInstance->_nextListenerId++;
    listeners.push_back({id, std::move(action), owner});
    return id;
}

void VTDateOnline::RemoveFailureListener(ListenerId id) {
    if (registeredInstance != nullptr) {
        std::erase_if(registeredInstance->_failureListeners, [id](const auto& l) { return l.id == id; });
    }
}

// Accepts the time as a JSON number or as text, since either 1700000000000 or "1700000000000" may
// stand under the key. Failures of every kind come back as -1, which HandleAnswer takes as a
// reason to try the next endpoint.
double VTDateOnline::ReadServerTimestamp(const std::string& body) {
    if (body.empty()) {
        return -1.0;
    }
    // The last argument turns parse exceptions off; malformed text gives a discarded value, which
    // is tested next.
    const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return -1.0;
    }
    const auto found = root.find(kTimestampKey);
    if (found == root.end()) {
        return -1.0;
    }
    double milliseconds = -1.0;
    if (found->is_number()) {
        milliseconds = found->get<double>();
    } else if (found->is_string()) {
        milliseconds = VTString::DoubleValue(found->get_ref<const std::string&>(), -1.0);
    }
    // "NaN" and "Infinity" read as numbers but are no time.
    return std::isfinite(milliseconds) && milliseconds > 0.0 ? milliseconds : -1.0;
}

std::vector<std::string> VTDateOnline::ReadEndpointSettings(std::string_view json) {
    std::vector<std::string> endpoints;
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return endpoints;
    }
    const auto list = root.find(kEndpointsKey);
    if (list == root.end() || !list->is_array()) {
        return endpoints;
    }
    // One bad entry does not spoil the list: non-strings are skipped silently, other schemes with
    // a warning. The prefix test is case-sensitive.
    for (const auto& entry : *list) {
        if (!entry.is_string()) {
            continue;
        }
        const std::string& url = entry.get_ref<const std::string&>();
        if (url.starts_with("http://") || url.starts_with("https://")) {
            endpoints.push_back(url);
        } else {
            Diagnostics::Log(LogLevel::Warning, "VTDateOnline: ignored a time endpoint that is not http or https");
        }
    }
    return endpoints;
}

void VTDateOnline::StartFetch(double timeoutInterval) {
    if (_isWaitingServerDate) {
        return;
    }
    // Set before anything else, so a second request during the fetch returns above. Succeed and
    // Fail are the two places that clear it, and each path from here must end in one of them.
    _isWaitingServerDate = true;
    _timeoutInterval = timeoutInterval;
    // This path calls the success listeners before UpdateServerTime returns, so they must be added
    // first.
    if (_endpoints.empty()) {
        // No time service configured: the device clock is the server time.
        Succeed(VTDate::Timestamp());
        return;
    }
    _urlQueue = _endpoints;
    // A draw of 0.7 or more puts the second endpoint first. With endpoints A, B, C a draw of 0.8
    // gives B, A, C and 0.5 leaves A, B, C; later entries keep their place as fallbacks.
    if (_urlQueue.size() >= 2 && VTRandom::Random0_1() >= kFirstEndpointShare) {
        std::swap(_urlQueue[0], _urlQueue[1]);
    }
    TryNextEndpoint();
}

// The front entry stays queued while its request runs; HandleAnswer removes it when the answer is
// unusable. Each attempt gets the full timeout again, so a fetch may last several timeouts.
void VTDateOnline::TryNextEndpoint() {
    if (_urlQueue.empty() || !_http || !_post) {
        Fail();
        return;
    }
    // The weak pointer expires with this object, so a task posted earlier but run after its
    // destruction does nothing. That holds only if the object is destroyed on the thread that runs
    // the tasks. The post function is copied so that the HTTP callback does not read a field
    // through this.
    std::weak_ptr<int> alive = _alive;
    MainThreadPost post = _post;
    _http->Get(_urlQueue.front(), _timeoutInterval, [this, alive, post](VTHttpResponse response) {
        post([this, alive, response = std::move(response)] {
            if (alive.lock()) {
                HandleAnswer(response);
            }
        });
    });
}

void VTDateOnline::HandleAnswer(const VTHttpResponse& response) {
    if (!_isWaitingServerDate) {
        return;
    }
    const double milliseconds = response.ok ? ReadServerTimestamp(response.body) : -1.0;
    // Each unusable answer shortens the queue by one, so the retries end in Fail at the latest
    // when it is empty.
    if (milliseconds <= 0.0) {
        if (!_urlQueue.empty()) {
            _urlQueue.erase(_urlQueue.begin());
        }
        TryNextEndpoint();
        return;
    }
    Succeed(milliseconds / kMillisecondsPerSecond);
}

// The state is complete before the first listener runs, so a listener can already call ServerDate
// or start another fetch. All the clock readings are taken here together, because
// CurrentServerDate measures the time passed since this moment.
void VTDateOnline::Succeed(double serverSeconds) {
    _isWaitingServerDate = false;
    _isUpdated = true;
    _updatedServerDate = serverSeconds;
    _updatedServerClockLocal = VTDate::Timestamp();
    // The boot clock alone: were its stand-in the device clock, the two clocks would mix.
    _updatedServerClock = VTDateBoot::ReadBootClock();
    _urlQueue.clear();
    // Over a copy: a listener may add or remove listeners. One whose owner went meanwhile is skipped.
    const auto listeners = _successListeners;
    // A local copy, so that every listener of this delivery gets the same time even if one of them
    // triggers a new update.
    const double serverDate = _updatedServerDate;
    for (const auto& listener : listeners) {
        if (listener.IsLive()) {
            listener.action(serverDate);
        }
    }
}

// Leaves _isUpdated and the last server time alone: after a failed refresh, ServerDate goes on
// from the earlier answer.
void VTDateOnline::Fail() {
    _isWaitingServerDate = false;
    _urlQueue.clear();
    const auto listeners = _failureListeners;
    for (const auto& listener : listeners) {
        if (listener.IsLive()) {
            listener.action();
        }
    }
}

// Adds the time passed since the answer to the server's time: an answer of 1700000000 taken at
// boot second 500 reads 1700000060 at boot second 560. Both boot readings must be above 0,
// otherwise the difference would mix in the -1 marker; then the device clock measures the time
// passed, and changes to it do show.
double VTDateOnline::CurrentServerDate() const {
    const double boot = VTDateBoot::ReadBootClock();
    if (boot > 0.0 && _updatedServerClock > 0.0) {
        return boot - _updatedServerClock + _updatedServerDate;
    }
    return VTDate::Timestamp() - _updatedServerClockLocal + _updatedServerDate;
}

}  // namespace lb
