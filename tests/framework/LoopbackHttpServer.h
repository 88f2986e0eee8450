/*
 * Answers each connection on a free loopback port with one fixed status and body and counts the
 * requests, so a test can drive a real HTTP client. The constructor binds and listens before it
 * starts the serving thread, so the URL can be used as soon as the object exists. After that, the
 * test and the thread share only two changing values, the stop flag and the request count, and
 * both are atomic.
 */
#pragma once
// A one-answer-per-connection HTTP server on 127.0.0.1 for tests of the time service.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace lb::test {

class LoopbackHttpServer {
  public:
    LoopbackHttpServer(int status, std::string body) : _status(status), _body(std::move(body)) {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes the kernel pick a free port; getsockname reads the choice back for Url().
        address.sin_port = 0;
        bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listener, 8);
        socklen_t length = sizeof address;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        _stop = true;
        _thread.join();
        close(_listener);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Requests() const { return _requests; }

    // An address on which nothing listens: connections are refused.
    static std::string RefusingUrl() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        close(s);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }

  private:
    void Serve() {
        while (!_stop) {
            pollfd waiting{_listener, POLLIN, 0};
            // The 20 ms limit brings the loop back to _stop; waiting in accept alone would block
            // the destructor's join until another client came.
            if (poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int client = accept(_listener, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            std::string request;
            char buffer[1024];
            // The whole text gathered so far is searched, so a blank line split across two reads
            // is still found.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // Counted before the answer goes out, so a client holding its answer finds itself
            // included in Requests().
            ++_requests;
            const std::string answer =
                "HTTP/1.1 " + std::to_string(_status) + " X\r\nContent-Type: application/json\r\n" +
                "Content-Length: " + std::to_string(_body.size()) + "\r\nConnection: close\r\n\r\n" + _body;
            // Without MSG_NOSIGNAL, a client that hung up early would raise SIGPIPE, which by
            // default ends the test process.
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    int _status;
    std::string _body;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop = false;
    std::atomic<int> _requests = 0;
    std::thread _thread;
};

}  // namespace lb::test
