#include "engine/time/MainThreadQueue.h"

#include "engine/core/Guard.h"

#include <algorithm>

namespace lb {

MainThreadQueue::MainThreadQueue() : _mainThread(std::this_thread::get_id()) {}

void MainThreadQueue::Post(OwnerRef owner, std::function<void()> action, float delaySeconds) {
    if (!action || owner.IsEmpty()) {
        return;
    }
    std::lock_guard lock(_mutex);
    _items.push_back(Item{std::move(owner), std::move(action), delaySeconds, -1.0});
    _hasWaiting.store(true, std::memory_order_release);
}

void MainThreadQueue::RunOnMainThread(OwnerRef owner, std::function<void()> action) {
    if (!action) {
        return;
    }
    if (IsMainThread()) {
        if (owner.IsLive()) {
            Guarded("main-thread action", action);
        }
    } else {
        Post(std::move(owner), std::move(action));
    }
}

bool MainThreadQueue::HasWaiting() const {
    std::lock_guard lock(_mutex);
    return !_items.empty();
}

void MainThreadQueue::Drain(double realNow, double frameSeconds) {
    // A post that races with this read is seen in the next frame.
    if (!_hasWaiting.load(std::memory_order_acquire)) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        std::swap(_draining, _items);
        _hasWaiting.store(false, std::memory_order_relaxed);
    }
    // The first frame that sees an action already counts its whole length against the delay.
    const double frameStart = realNow - std::max(0.0, frameSeconds);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _draining.size(); ++i) {
        Item& item = _draining[i];
        if (item.due < 0.0) {
            item.due = frameStart + item.delay;
        }
        if (item.due <= realNow) {
            if (item.owner.IsLive()) {
                Guarded("main-thread action", item.action);
            }
        } else {
            if (kept != i) {
                _draining[kept] = std::move(item);
            }
            ++kept;
        }
    }
    _draining.resize(kept);
    std::lock_guard lock(_mutex);
    // Waiting actions go before those posted meanwhile, keeping the order of posting.
    _items.insert(_items.begin(), std::make_move_iterator(_draining.begin()), std::make_move_iterator(_draining.end()));
    _draining.clear();
    if (!_items.empty()) {
        _hasWaiting.store(true, std::memory_order_relaxed);
    }
}

}  // namespace lb
