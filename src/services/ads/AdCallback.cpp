/*
 * Grades block times into health rates and raises the ad events that also leave a mark in the
 * application record.
 */
#include "services/ads/AdCallback.h"

#include "data/DataManager.h"
#include "data/app/AppInfo.h"

namespace lb {

namespace {

// Saves only while the flag is still unset, so repeated loads cost no further writes.
void NoteAdSuccessCached() {
    auto info = DataManager::SharedAppInfo();
    if (info && !info->IsAdSuccessCached()) {
        info->SetIsAdSuccessCached(true);
        DataManager::SaveAppData();
    }
}

}  // namespace

// The first bound is inclusive and the others are not: a time equal to AdANRTimeSlow is Normal,
// while one equal to AdANRTimeCritical is already Critical.
AdUserANRRate ConvertToANRRate(float blockTime) {
    if (blockTime <= AdConstant::AdANRTimeSlow) {
        return AdUserANRRate::Normal;
    }
    if (blockTime < AdConstant::AdANRTimeSuspected) {
        return AdUserANRRate::Slow;
    }
    if (blockTime < AdConstant::AdANRTimeCritical) {
        return AdUserANRRate::Suspected;
    }
    return AdUserANRRate::Critical;
}

void AdCallback::RemoveAll(const Tracked* owner) {
    for (auto& event : _events) {
        event.RemoveAll(owner);
    }
    _videoCompletedEvent.RemoveAll(owner);
}

void AdCallback::VideoDidCache() const {
    NoteAdSuccessCached();
    CallEvent(AdListenerType::VideoDidCache);
}

void AdCallback::UMPConsentDidCache() const {
    NoteAdSuccessCached();
    CallEvent(AdListenerType::UMPConsentDidCache);
}

void AdCallback::UMPConsentDidObtain() const {
    // The record is updated before the event, so listeners already find the answer in it.
    if (auto info = DataManager::SharedAppInfo()) {
        info->DidUMPConsentObtain();
    }
    CallEvent(AdListenerType::UMPConsentDidObtain);
}

}  // namespace lb
