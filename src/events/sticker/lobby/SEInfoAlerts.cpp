/*
 * Builds the two event popups from templates whose address carries the event id, and keeps a
 * count-down running in each. Create makes the popup and calls Init, which finds the parts, sets
 * the texts and passes the record to the shared InitTimed. The show and dismiss overrides then
 * bring the time panel in and out along with the popup. The info popup decides once, in Init,
 * whether it announces a start or an end, and that choice also picks the event raised when it
 * goes.
 */
#include "events/sticker/lobby/SEInfoAlerts.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/config/GameCfg.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "events/sticker/StickerEventData.h"
#include "events/sticker/lobby/StickerAddresses.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/BuildAlert.h"

namespace lb {
namespace {

using Status = events::StickerEventData::EventStatus;

// Null when there is no container, nothing at the path, or no T on the object found.
template <class T>
T* PartAt(VTNode* container, std::string_view path) {
    Object* found = container ? container->GetObject().Find(path) : nullptr;
    return found ? found->Get<T>() : nullptr;
}

}  // namespace

// The format is known only at run time, so it goes through fmt::runtime, as fmt otherwise checks
// format strings while compiling. "Info_{0}" with event 3 gives "Info_3".
std::string StickerSeriesAddress(const char* address, int eventID) {
    return fmt::format(fmt::runtime(address), eventID);
}

// The pictures load even without a record; the count-down needs both a record and a panel.
void SETimedAlert::InitTimed(events::StickerEventData* data) {
    for (const char* picture : {"Picture", "InfoBg", "Frame"}) {
        LoadWebpTexture(picture);
    }
    Object* panel = Container() ? Container()->GetObject().Find("TimePanel") : nullptr;
    _timePanel = Handle<TimePanel>(panel ? panel->Get<TimePanel>() : nullptr);
    if (!data || !_timePanel) {
        return;
    }
    _timePanel->Init();
    // Set before the updates start, so the first one already has a source. The lambda keeps the
    // bare pointer, so the record has to outlive the panel's updates.
    _timePanel->OnGetRemainSeconds = [data] { return data->GetRemainSeconds(); };
    _timePanel->StartUpdateTime();
}

TimePanel* SETimedAlert::GetTimePanel() const {
    return _timePanel.Get();
}

void SETimedAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (_timePanel) {
        _timePanel->ShowInAlert();
    }
}

void SETimedAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (_timePanel) {
        _timePanel->DismissInAlert(kTimeDismissScale);
    }
}

// The address needs the event id, so a null record gives no popup and callers have to test the
// result.
SEInfoAlert* SEInfoAlert::Create(World& world, events::StickerEventData* data) {
    if (!data) {
        return nullptr;
    }
    const std::string address = StickerSeriesAddress(StickerAddresses::AlertPrefab_SEInfoAlert, data->EventID());
    return BuildAlert<SEInfoAlert>(world, address, {}, [data](SEInfoAlert& alert) { alert.Init(data); });
}

void SEInfoAlert::Init(events::StickerEventData* data) {
    VTAlertBase::Init();
    _info = Handle<VTLocalizedText>(PartAt<VTLocalizedText>(Container(), "Info"));
    _buttonText = Handle<AlertButton>(PartAt<AlertButton>(Container(), "Button"));
    InitTimed(data);
    if (!data) {
        return;
    }
    // Fixed for the popup's life: a status that changes while it is open alters neither the text
    // nor the event raised on dismissal.
    _isEnd = data->Status() == Status::InActive || data->Status() == Status::Closed;
    if (_info) {
        _info->SetLocalized(_isEnd ? "StickerOfLove.info_2" : "StickerOfLove.info_1", LocalizedFileTag::Game);
    }
    if (_buttonText) {
        _buttonText->SetButtonTitle(
            VTLocalizedText::GetLocalizedString(_isEnd ? "Common.Finished" : "Common.Play", LocalizedFileTag::Common));
    }
}

// Raises one of the two events, never both. Without a record _isEnd stays false, so the dismissal
// counts as a start.
void SEInfoAlert::AlertDidDismiss() {
    // Told before the base lets the popup go, so the lobby settles the record before its chain runs again.
    if (_isEnd) {
        OnEndAlertDismissed.Raise();
    } else {
        OnStartAlertDismissed.Raise();
    }
    VTAlertBase::AlertDidDismiss();
}

// The event id in the address comes from the current user's record, while the popup is filled from
// `data`. No user, no record or an id of 0 or less gives null.
SELockedAlert* SELockedAlert::Create(World& world, events::StickerEventData* data) {
    auto user = DataManager::CurrentUser();
    events::StickerEventData* record = user ? user->StickerEventData() : nullptr;
    if (!record || record->EventID() <= 0) {
        return nullptr;
    }
    const std::string address = StickerSeriesAddress(StickerAddresses::AlertPrefab_SELockedAlert, record->EventID());
    return BuildAlert<SELockedAlert>(world, address, {}, [data](SELockedAlert& alert) { alert.Init(data); });
}

void SELockedAlert::Init(events::StickerEventData* data) {
    VTAlertBase::Init();
    _buttonTitle = Handle<AlertButton>(PartAt<AlertButton>(Container(), "Button"));
    InitTimed(data);
    if (!data) {
        return;
    }
    _data = data;
    DataConfig* config = DataConfig::Instance();
    if (_buttonTitle) {
        _buttonTitle->SetButtonTitle(
            VTLocalizedText::GetLocalizedStringFormat("StickerOfLove.lockInfo_2", LocalizedFileTag::Game,
                                                      config ? config->GetGameCfg().StickerEventUnlockLevel : 0));
    }
}

std::string SELockedAlert::ButtonTitle() const {
    return _buttonTitle ? _buttonTitle->ButtonTitle() : std::string();
}

std::string SEInfoAlert::InfoKey() const {
    return _info ? _info->LocalizedKey() : std::string();
}

namespace {

// The operation is registered under a string, so renaming the method alone does not change the
// name a template uses.
const ComponentRegistrar<SEInfoAlert> kSEInfoAlert("SEInfoAlert", [](ComponentFields<SEInfoAlert>& f) {
    f.Operation("CloseButtonAction", &SEInfoAlert::CloseButtonAction);
});
const ComponentRegistrar<SELockedAlert> kSELockedAlert("SELockedAlert", [](ComponentFields<SELockedAlert>& f) {
    f.Operation("CloseButtonAction", &SELockedAlert::CloseButtonAction);
});

}  // namespace
}  // namespace lb
