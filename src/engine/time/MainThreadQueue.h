#pragma once
// Actions posted from any thread, run on the main thread by the frame loop, each after a delay in real time.
// The delay counts from the start of the first frame that sees the action, so an action posted with 0.5 s runs in
// the first frame that ends half a second or more after it. An action posted while the queue is drained runs in a
// later frame. Every action names an owner and is skipped when the owner is gone by then. A frame with nothing
// queued costs one flag test.
//
// Engine objects belong to the main thread: a worker takes an `OwnerRef` made there before it starts and posts
// with that, never a pointer it made itself.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Owner.h"

namespace lb {

class MainThreadQueue {
  public:
    MainThreadQueue();

    void Post(OwnerRef owner, std::function<void()> action, float delaySeconds = 0.0f);
    // Runs the action now on the main thread (while its owner lives), else posts it.
    void RunOnMainThread(OwnerRef owner, std::function<void()> action);
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    // Adopts the calling thread as the main thread (the world is made on it).
    void BindToThisThread() { _mainThread = std::this_thread::get_id(); }

    // realNow: the real clock at the end of this frame; frameSeconds: the frame's real length.
    void Drain(double realNow, double frameSeconds = 0.0);
    bool HasWaiting() const;

  private:
    struct Item {
        OwnerRef owner;
        std::function<void()> action;
        float delay = 0.0f;
        double due = -1.0;  // set when the main thread first sees it
    };

    mutable std::mutex _mutex;
    std::vector<Item> _items;
    std::vector<Item> _draining;
    std::thread::id _mainThread;
    std::atomic<bool> _hasWaiting{false};
};

}  // namespace lb
