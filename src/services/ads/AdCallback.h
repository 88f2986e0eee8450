#pragma once
// The table of ad notifications: popups, panels and scenes listen for a kind (a video became ready, failed,
// opened, closed, the consent form was answered...) and for completed videos. Listeners are known by owner and
// method, so one is never added twice, and they end with their owner.

#include <array>
#include <memory>

#include "engine/core/Event.h"
#include "services/ads/AdTypes.h"

namespace lb {

class AdCallback {
  public:
    template <class T>
    void AddListener(AdListenerType type, T* owner, void (T::*method)()) {
        EventOf(type).Add(owner, method);
    }
    template <class T>
    void RemoveListener(AdListenerType type, T* owner, void (T::*method)()) {
        EventOf(type).Remove(owner, method);
    }
    ListenerId AddListener(AdListenerType type, const Tracked* owner, std::function<void()> action) {
        return EventOf(type).Add(owner, std::move(action));
    }
    void RemoveListener(AdListenerType type, ListenerId id) { EventOf(type).Remove(id); }

    template <class T>
    void AddListenerVideoCompleted(T* owner, void (T::*method)(std::shared_ptr<AdRewardItem>)) {
        _videoCompletedEvent.Add(owner, method);
    }
    template <class T>
    void RemoveListenerVideoCompleted(T* owner, void (T::*method)(std::shared_ptr<AdRewardItem>)) {
        _videoCompletedEvent.Remove(owner, method);
    }
    ListenerId AddListenerVideoCompleted(const Tracked* owner,
                                         std::function<void(std::shared_ptr<AdRewardItem>)> action) {
        return _videoCompletedEvent.Add(owner, std::move(action));
    }
    void RemoveListenerVideoCompleted(ListenerId id) { _videoCompletedEvent.Remove(id); }
    // Every listener of this owner, of every kind.
    void RemoveAll(const Tracked* owner);

    void CallEvent(AdListenerType type) const { _events[static_cast<std::size_t>(type)].Raise(); }

    void InterstitialDidCache() const { CallEvent(AdListenerType::InterstitialDidCache); }
    void InterstitialDidShow() const { CallEvent(AdListenerType::InterstitialDidShow); }
    void InterstitialDidDismiss() const { CallEvent(AdListenerType::InterstitialDidDismiss); }
    // Also notes in the application record, once, that an ad or form ever loaded.
    void VideoDidCache() const;
    void VideoCacheFailed() const { CallEvent(AdListenerType::VideoCacheFailed); }
    void VideoDidShow() const { CallEvent(AdListenerType::VideoDidShow); }
    void VideoDidDismiss() const { CallEvent(AdListenerType::VideoDidDismiss); }
    void VideoShowFailed() const { CallEvent(AdListenerType::VideoShowFailed); }
    void VideoCompleted(const std::shared_ptr<AdRewardItem>& item) const { _videoCompletedEvent.Raise(item); }
    void UMPConsentDidCache() const;
    // Also lets the application record note the first answer.
    void UMPConsentDidObtain() const;
    void UMPConsentUpdateAlertDidCache() const { CallEvent(AdListenerType::UMPConsentUpdateAlertDidCache); }
    void ATTConsentDidObtain() const { CallEvent(AdListenerType::ATTConsentDidObtain); }

  private:
    Event<>& EventOf(AdListenerType type) { return _events[static_cast<std::size_t>(type)]; }

    std::array<Event<>, kAdListenerTypeCount> _events;
    Event<std::shared_ptr<AdRewardItem>> _videoCompletedEvent;
};

}  // namespace lb
