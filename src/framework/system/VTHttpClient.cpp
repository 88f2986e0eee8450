/*
 * Runs queued GET requests one at a time with libcurl on a worker thread. Get adds to the queue
 * under _mutex and wakes Run, which takes the front request, performs it with the lock released
 * and hands the response to the completion on that same thread. The destructor sets _stopping
 * under the same mutex; Run checks it before and after a transfer and Progress during one, so a
 * shutdown can cut a transfer short.
 */
#include "framework/system/VTHttpClient.h"

#include <curl/curl.h>

#include <cmath>

namespace lb {

namespace {

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const bool* stopping = nullptr;
    std::mutex* mutex = nullptr;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so the body never passes the limit: with 65,000 bytes held, a
    // chunk of 536 still fits and one of 537 ends the transfer.
    if (transfer->body.size() + bytes > VTCurlHttpClient::kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A non-zero result makes libcurl abort the transfer. The lock taken here is the client's own, so
// Perform must not be called with _mutex held.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    std::lock_guard lock(*transfer->mutex);
    return *transfer->stopping ? 1 : 0;
}

}  // namespace

VTCurlHttpClient::VTCurlHttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _worker = std::thread([this] { Run(); });
}

VTCurlHttpClient::~VTCurlHttpClient() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    // The worker uses the queue, the mutex and the flag, so it must end before they are destroyed.
    // A completion must not destroy the client: the worker would be joining itself.
    _worker.join();
    curl_global_cleanup();
}

void VTCurlHttpClient::Get(const std::string& url, double timeoutSeconds, Completion completion) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(Request{url, timeoutSeconds, std::move(completion)});
    }
    _wake.notify_one();
}

void VTCurlHttpClient::Run() {
    while (true) {
        Request request;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                return;
            }
            request = std::move(_queue.front());
            _queue.pop_front();
        }
        VTHttpResponse response = Perform(request);
        {
            std::lock_guard lock(_mutex);
            if (_stopping) {
                return;
            }
        }
        // Called without the lock, so a completion may itself call Get on this client.
        if (request.completion) {
            request.completion(std::move(response));
        }
    }
}

VTHttpResponse VTCurlHttpClient::Perform(const Request& request) {
    VTHttpResponse response;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.error = "cannot create a transfer";
        return response;
    }
    Transfer transfer;
    transfer.stopping = &_stopping;
    transfer.mutex = &_mutex;
    // A negative, infinite or NaN time-out becomes 0, which libcurl takes as no time limit.
    const double timeout =
        std::isfinite(request.timeoutSeconds) && request.timeoutSeconds > 0.0 ? request.timeoutSeconds : 0.0;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default in libcurl; without this line Progress would never
    // run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        response.error = transfer.tooLarge ? "answer too large" : curl_easy_strerror(code);
        return response;
    }
    response.ok = response.status >= 200 && response.status < 300;
    // An error status is still a finished transfer, so its body is handed over together with the
    // error text.
    if (!response.ok) {
        response.error = "status " + std::to_string(response.status);
    }
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace lb
