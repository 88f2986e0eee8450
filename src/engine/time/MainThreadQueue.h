#pragma once
// Actions posted from any thread, run on the main thread by the frame loop, each after a delay in real time.
// An action posted while the queue is drained runs in a later frame.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lb {

class MainThreadQueue {
  public:
    MainThreadQueue();

    void Post(std::function<void()> action, float delaySeconds = 0.0f);
    // Runs the action now on the main thread, else posts it.
    void RunOnMainThread(std::function<void()> action);
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    // Adopts the calling thread as the main thread (the world is made on it).
    void BindToThisThread() { _mainThread = std::this_thread::get_id(); }

    void Drain(double realNow);
    bool HasWaiting() const;

  private:
    struct Item {
        std::function<void()> action;
        float delay = 0.0f;
        double due = -1.0;  // set when the main thread first sees it
    };

    mutable std::mutex _mutex;
    std::vector<Item> _items;
    std::vector<Item> _draining;
    std::thread::id _mainThread;
};

}  // namespace lb
