#include "engine/time/MainThreadQueue.h"

#include "engine/core/Guard.h"

namespace lb {

MainThreadQueue::MainThreadQueue() : _mainThread(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> action, float delaySeconds) {
    if (!action) {
        return;
    }
    std::lock_guard lock(_mutex);
    _items.push_back(Item{std::move(action), delaySeconds, -1.0});
}

void MainThreadQueue::RunOnMainThread(std::function<void()> action) {
    if (!action) {
        return;
    }
    if (IsMainThread()) {
        Guarded("main-thread action", action);
    } else {
        Post(std::move(action));
    }
}

bool MainThreadQueue::HasWaiting() const {
    std::lock_guard lock(_mutex);
    return !_items.empty();
}

void MainThreadQueue::Drain(double realNow) {
    {
        std::lock_guard lock(_mutex);
        if (_items.empty()) {
            return;
        }
        std::swap(_draining, _items);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _draining.size(); ++i) {
        Item& item = _draining[i];
        if (item.due < 0.0) {
            item.due = realNow + item.delay;
        }
        if (item.due <= realNow) {
            Guarded("main-thread action", item.action);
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
}

}  // namespace lb
