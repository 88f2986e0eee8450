#pragma once
// Plain HTTP GETs off the main thread. The answer arrives on the client's worker thread; callers post
// it to the main thread themselves.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lb {

struct VTHttpResponse {
    bool ok = false;  // a 2xx answer arrived within the time-out
    long status = 0;
    std::string body;
    std::string error;
};

class VTHttpClient {
  public:
    using Completion = std::function<void(VTHttpResponse)>;

    virtual ~VTHttpClient() = default;
    // Only http and https addresses are fetched. The completion runs once, on another thread.
    virtual void Get(const std::string& url, double timeoutSeconds, Completion completion) = 0;
};

// libcurl on one worker thread; requests run one after another. Destroying the client cancels the
// request under way and drops the queued ones without calling their completions.
class VTCurlHttpClient final : public VTHttpClient {
  public:
    // Answers above this size count as failures.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    VTCurlHttpClient();
    ~VTCurlHttpClient() override;
    VTCurlHttpClient(const VTCurlHttpClient&) = delete;
    VTCurlHttpClient& operator=(const VTCurlHttpClient&) = delete;

    void Get(const std::string& url, double timeoutSeconds, Completion completion) override;

  private:
    struct Request {
        std::string url;
        double timeoutSeconds = 0.0;
        Completion completion;
    };

    void Run();
    VTHttpResponse Perform(const Request& request);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Request> _queue;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace lb
