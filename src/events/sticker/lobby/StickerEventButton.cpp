/*
 * Drives a lobby button that shows one of three faces: a running count-down, the level that opens
 * the event, or a finished text. Init finds the template's parts and fills the texts,
 * UpdateMenuItem picks the face from the current user's event data, and TimerDidFinished and
 * PlayUnlock change it between refreshes. Each part is held by a handle that is tested before use,
 * so a template lacking one still works without it.
 */
#include "events/sticker/lobby/StickerEventButton.h"

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/config/GameCfg.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "events/sticker/StickerEventData.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/ui/BuildAlert.h"

namespace lb {

StickerEventButton* StickerEventButton::Create(World& world) {
    return BuildFromTemplate<StickerEventButton>(world, nullptr, kAddress, {},
                                                 [](StickerEventButton& button) { button.Init(); });
}

// Looked up afresh on each call instead of being kept, so the button follows the current user;
// null when there is none, which callers must check.
events::StickerEventData* StickerEventButton::Data() const {
    auto user = DataManager::CurrentUser();
    return user ? user->StickerEventData() : nullptr;
}

void StickerEventButton::Init() {
    // The child lookups run once, while the texts below are set again on every Init.
    if (!_found) {
        _found = true;
        Object& self = GetObject();
        if (Object* animation = self.Find("NormalImage/Animation")) {
            _animation = Handle<VTSkeletonGraphic>(animation->Get<VTSkeletonGraphic>());
        }
        if (Object* text = self.Find("LockedText")) {
            _text = Handle<VTLocalizedText>(text->Get<VTLocalizedText>());
        }
        if (Object* finished = self.Find("FinishedText")) {
            _finishedText = Handle<VTLocalizedText>(finished->Get<VTLocalizedText>());
        }
    }
    if (VTLocalizedText* finished = _finishedText.Get()) {
        finished->SetLocalized("Common.Finished", LocalizedFileTag::Common);
        finished->SetPerfectWidth(kFinishedTextWidth);
    }
    if (VTLocalizedText* text = _text.Get()) {
        DataConfig* config = DataConfig::Instance();
        // Without a config the text is formatted with level 0.
        text->SetLocalizedFormat("Common.Level", LocalizedFileTag::Common,
                                 config ? config->GetGameCfg().StickerEventUnlockLevel : 0);
    }
    MainButtonBase::Init();
}

void StickerEventButton::UpdateMenuItem() {
    MainButtonBase::UpdateMenuItem();
    events::StickerEventData* data = Data();
    // These two come before the null check, so they also apply when there is no event data; the
    // face itself then stays as it was.
    HiddenTitleLabel();
    HiddenReminder();
    if (!data) {
        return;
    }
    if (data->HasUnlockedEntry()) {
        if (_animation) {
            _animation->SetAnimation(kUnlocked, true);
        }
        ShowTimeLabel();
        if (_text) {
            _text->GetObject().SetActive(false);
        }
        if (_finishedText) {
            _finishedText->GetObject().SetActive(false);
        }
        return;
    }
    if (_animation) {
        _animation->SetAnimation(kLocked, true);
    }
    // The hidden count-down still runs to the window's end, where the finished text takes the level's place.
    ShowTimeLabel();
    HiddenTimeLabel();
    ShowLockedText(data->HasPassedEventEndDate());
}

void StickerEventButton::ShowLockedText(bool finished) {
    if (_finishedText) {
        _finishedText->GetObject().SetActive(finished);
    }
    if (_text) {
        _text->GetObject().SetActive(!finished);
    }
}

int StickerEventButton::GetRemainSeconds() {
    events::StickerEventData* data = Data();
    return data ? data->GetRemainSeconds() : 0;
}

void StickerEventButton::TimerDidFinished() {
    MainButtonBase::TimerDidFinished();
    events::StickerEventData* data = Data();
    // An unlocked entry keeps its face here; only a locked one swaps the level for the finished
    // text.
    if (data && !data->HasUnlockedEntry()) {
        ShowLockedText(true);
    }
}

float StickerEventButton::PlayUnlock() {
    if (!_animation) {
        // With no skeleton nothing is scheduled either, so the texts stay until the next
        // UpdateMenuItem.
        return 0.0f;
    }
    const float duration = _animation->GetAnimationDuration(kUnlock);
    _animation->SetAnimation(kUnlock, false);
    _animation->AddAnimation(kUnlocked, true, 0.0f);
    // The swap comes 0.3 seconds after the unlock starts, whatever the returned duration. The
    // handles are tested again inside, since the texts may be gone by then.
    GetWorld().Timers().After(this, kCountDownShowDelay, [this] {
        if (_text) {
            _text->GetObject().SetActive(false);
        }
        if (_finishedText) {
            _finishedText->GetObject().SetActive(false);
        }
        ShowTimeLabel();
    });
    return duration;
}

bool StickerEventButton::IsLockedTextShown() const {
    return _text && _text->GetObject().ActiveSelf();
}

bool StickerEventButton::IsFinishedTextShown() const {
    return _finishedText && _finishedText->GetObject().ActiveSelf();
}

namespace {

const ComponentRegistrar<StickerEventButton> kStickerEventButton("StickerEventButton");

}  // namespace
}  // namespace lb
