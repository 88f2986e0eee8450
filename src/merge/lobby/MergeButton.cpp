/*
 * Builds the lobby button from its prefab and switches it between a locked and an unlocked look.
 * Init finds the child objects and picks the look from the guide data's HasUnlocked; Unlock makes
 * the same change in place, with an animation. _energyBound guards the energy display: until it is
 * set, neither UpdateEnergyCount nor the timer touches the energy.
 */
#include "merge/lobby/MergeButton.h"

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "framework/time/VTDateOnline.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

// Null when no template loader exists or the built object lacks this component.
MergeButton* MergeButton::Create(World& world) {
    if (!TemplateLoader::HasInstance()) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(kAddress, world);
    MergeButton* button = built ? built->Get<MergeButton>() : nullptr;
    if (button) {
        button->Init();
    }
    return button;
}

// A bound record wins; otherwise the current user is asked on each call, so the result can be null
// when nobody is loaded.
std::shared_ptr<MergeData> MergeButton::Merge() const {
    if (_merge) {
        return _merge;
    }
    auto user = DataManager::CurrentUser();
    return user ? user->MergeData() : nullptr;
}

void MergeButton::Init() {
    MainButtonBase::Init();
    Object& self = GetObject();
    // Init may run again; a found energy object shows that the lookups are done.
    if (!_energy) {
        _energy = self.Find("Energy");
        _levelText = self.Find("LevelText");
        if (Object* text = self.Find("Energy/Count")) {
            _text = text->Get<VTText>();
        }
        if (Object* full = self.Find("Energy/Full")) {
            _full = full->Get<VTLocalizedText>();
        }
        if (Object* animation = self.Find("NormalImage/Animation")) {
            _animation = animation->Get<VTSkeletonGraphic>();
        }
    }
    if (auto* level = _levelText ? _levelText->Get<VTLocalizedText>() : nullptr) {
        level->SetLocalizedFormat("Common.Level", LocalizedFileTag::Common,
                                  MergeCfgConstant::MergeUnlockPuzzleLevel + 1);
    }
    auto merge = Merge();
    if (merge && merge->GetMergeGuideData().HasUnlocked) {
        // Set before UpdateEnergyCount below, which returns early without it.
        _energyBound = true;
        merge->GetEnergyData().UpdateEnergy();
        // Asks for the server time just when it is neither known nor on its way, so a repeated
        // Init starts no second request.
        if (!VTDateOnline::IsUpdated() && !VTDateOnline::IsUpdating()) {
            VTDateOnline::UpdateServerTime(VTDateOnline::kDefaultTimeout);
        }
        if (_energy) {
            _energy->SetActive(true);
        }
        UpdateEnergyCount();
        StartTimer();
        if (_animation) {
            _animation->SetAnimation(kUnlocked, true);
        }
        if (_levelText) {
            _levelText->SetActive(false);
        }
    } else {
        if (_levelText) {
            _levelText->SetActive(true);
        }
        if (_animation) {
            _animation->SetAnimation(kLocked, true);
        }
        if (_energy) {
            _energy->SetActive(false);
        }
    }
}

// The "Full" label and the number exclude each other, and the number is left as it was while the
// label shows.
void MergeButton::UpdateEnergyCount() {
    auto merge = Merge();
    if (!_energyBound || !merge || !_text || !_full) {
        return;
    }
    EnergyData& energy = merge->GetEnergyData();
    const bool full = energy.IsMaxEnergy();
    _full->SetActive(full);
    _text->SetActive(!full);
    if (!full) {
        _text->SetTextString(std::to_string(energy.Energy()));
    }
}

void MergeButton::StartTimer() {
    // A second call resumes the running timer, so two timers do not tick side by side.
    if (_timer.IsRunning()) {
        _timer.Resume();
        return;
    }
    _timer = GetWorld().Timers().Every(
        this, 1.0f,
        [this] {
            auto merge = Merge();
            if (_energyBound && merge && merge->GetEnergyData().UpdateEnergy()) {
                UpdateEnergyCount();
            }
        },
        kRepeatForever, Clock::Real);
}

void MergeButton::StopTimer() {
    _timer.Stop();
    _timer = {};
}

void MergeButton::OnPrepareReplaceScene() {
    MainButtonBase::OnPrepareReplaceScene();
    StopTimer();
}

float MergeButton::Unlock() {
    auto merge = Merge();
    if (!merge || !_animation || merge->GetMergeGuideData().HasUnlocked) {
        return 0.0f;
    }
    merge->GetMergeGuideData().OnDidUnlockMerge();
    // Saved before the animation starts, so a close in the middle of the show does not lose the
    // unlock.
    DataManager::SaveMergeData();
    if (_levelText) {
        _levelText->SetActive(false);
    }
    _animation->SetAnimation(kUnlock, false);
    // Queued behind the one-shot unlock clip, so the idle loop takes over when that ends. The
    // length returned covers the unlock clip alone.
    _animation->AddAnimation(kUnlocked, true, 0.0f);
    const float length = _animation->GetAnimationDuration(kUnlock);
    _energyBound = true;
    // The energy appears 0.3 seconds into the show, not at its end.
    GetWorld().Timers().After(this, kEnergyShowDelay, [this] {
        if (_energy) {
            _energy->SetActive(true);
        }
        UpdateEnergyCount();
        StartTimer();
    });
    return length;
}

bool MergeButton::IsEnergyShown() const {
    return _energy && _energy->ActiveSelf();
}

bool MergeButton::IsLevelTextShown() const {
    return _levelText && _levelText->ActiveSelf();
}

bool MergeButton::IsFullShown() const {
    // The label can be active itself while its hidden parent keeps it off the screen, so both are
    // checked.
    return IsEnergyShown() && _full && _full->GetObject().ActiveSelf();
}

const std::string& MergeButton::EnergyText() const {
    // Gives the returned reference something lasting to point to when there is no text.
    static const std::string kNone;
    return _text ? _text->TextString() : kNone;
}

namespace {
const ComponentRegistrar<MergeButton> kMergeButton("MergeButton", [](ComponentFields<MergeButton>&) {});
}  // namespace

}  // namespace lb::merge
