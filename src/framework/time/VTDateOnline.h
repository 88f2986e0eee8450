#pragma once
// The server's time, fetched once from the time service and then advanced by the boot clock, so that
// setting the device clock does not move it. Without configured endpoints the device clock serves as
// the server time, so that the features that wait for it work offline.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Owner.h"
#include "framework/system/VTHttpClient.h"

namespace lb {

class VTDateOnline {
  public:
    static constexpr double kDefaultTimeout = 20.0;

    using ListenerId = std::uint64_t;
    // Runs a task on the main thread later; the application hands in its main-thread queue.
    using MainThreadPost = std::function<void(std::function<void()>)>;

    // endpoints: the time service's addresses in order of preference (none by default).
    VTDateOnline(std::vector<std::string> endpoints, std::unique_ptr<VTHttpClient> http, MainThreadPost post);
    ~VTDateOnline();
    VTDateOnline(const VTDateOnline&) = delete;
    VTDateOnline& operator=(const VTDateOnline&) = delete;

    static VTDateOnline* Instance();
    static void SetInstance(VTDateOnline* instance);

    // Class-level operations on the registered instance; without one, no server time is ever known.
    // A fetch already under way makes this do nothing.
    static void UpdateServerTime(double timeoutInterval = kDefaultTimeout);
    static bool IsUpdating();
    static bool IsUpdated();
    // The server time in seconds; the device time (with a warning) while none is known.
    static double ServerDate();
    // A listener with an owner ends with it: once the owner is destroyed it is skipped, also in a delivery
    // under way. One without an owner is called until it is removed.
    static ListenerId AddSuccessListener(std::function<void(double)> action, OwnerRef owner = {});
    static void RemoveSuccessListener(ListenerId id);
    static ListenerId AddFailureListener(std::function<void()> action, OwnerRef owner = {});
    static void RemoveFailureListener(ListenerId id);

    // The reading of an answer body: the milliseconds under "servertimestamp", or a value of 0 or less
    // when the body does not hold a finite positive time.
    static double ReadServerTimestamp(const std::string& body);

    // The settings file of the time service, beside the player's files; absent means no endpoints.
    static constexpr const char* kSettingsFile = "TimeService.json";
    // The endpoints of a settings text {"endpoints": ["http://...", ...]}: http and https addresses only,
    // in order; anything unreadable gives none.
    static std::vector<std::string> ReadEndpointSettings(std::string_view json);

  private:
    void StartFetch(double timeoutInterval);
    void TryNextEndpoint();
    void HandleAnswer(const VTHttpResponse& response);
    void Succeed(double serverSeconds);
    void Fail();
    double CurrentServerDate() const;

    template <class Action>
    struct Listener {
        ListenerId id = 0;
        Action action;
        OwnerRef owner;
        bool IsLive() const { return owner.IsEmpty() || owner.IsLive(); }
    };

    std::vector<std::string> _endpoints;
    std::unique_ptr<VTHttpClient> _http;
    MainThreadPost _post;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    bool _isWaitingServerDate = false;
    bool _isUpdated = false;
    double _updatedServerDate = 0.0;
    double _updatedServerClock = -1.0;
    double _updatedServerClockLocal = -1.0;
    double _timeoutInterval = kDefaultTimeout;
    std::vector<std::string> _urlQueue;
    ListenerId _nextListenerId = 1;
    std::vector<Listener<std::function<void(double)>>> _successListeners;
    std::vector<Listener<std::function<void()>>> _failureListeners;
};

}  // namespace lb
