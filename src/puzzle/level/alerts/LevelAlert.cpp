/*
 * Picks a popup's template by difficulty, fills its labels and keeps the state of one attempt.
 * Panels from other features are held as handles and destroyed before a new set is attached or the
 * popup is recycled. TakeChoice lets one choice through and turns down those that follow.
 */
#include "puzzle/level/alerts/LevelAlert.h"

#include "framework/ui/VTImage.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

std::string LevelAlert::TemplateFor(const Looks& looks, const GameData* gameData) {
    if (gameData && gameData->Level) {
        if (gameData->Level->LevelDifficulty == LevelDifficulty::SuperHard) {
            return looks.superHard;
        }
        if (gameData->Level->LevelDifficulty == LevelDifficulty::Hard) {
            return looks.hard;
        }
    }
    return looks.normal;
}

void LevelAlert::LoadResources() {
    LoadSpriteAtlas(kBoosterAtlas);
}

void LevelAlert::SetTitle(std::string_view title) {
    SetLabel(kTitle, title);
}

void LevelAlert::SetLabel(std::string_view path, std::string_view text) {
    Object* child = GetObject().Find(path);
    if (VTText* label = child ? child->Get<VTText>() : nullptr) {
        label->SetTextString(text);
    } else {
        Diagnostics::Report(ProblemKind::BadContent, GetObject().Path(), "no text at " + std::string(path));
    }
}

void LevelAlert::AttachFeaturePanels(LevelPopupKind kind, GameData* gameData) {
    // Comes before the null check, so a call without game data still clears the earlier attempt's
    // panels.
    DropFeaturePanels();
    if (!gameData) {
        return;
    }
    for (const LevelPopupPanel::Entry& panel : LevelPopupPanel::For(kind)) {
        if (Object* made = panel.attach(*this, *gameData)) {
            _featurePanels.emplace_back(made);
        }
    }
}

void LevelAlert::DropFeaturePanels() {
    for (const Handle<Object>& panel : _featurePanels) {
        // A panel may already have been destroyed elsewhere, which leaves its handle empty.
        if (panel) {
            panel->Destroy();
        }
    }
    _featurePanels.clear();
}

void LevelAlert::OnRecycle() {
    DropFeaturePanels();
    _handedOver = false;
    VideoAdAlert::OnRecycle();
}

bool LevelAlert::TakeChoice(bool evenDisabled) {
    // A press refused because the popup is disabled does not use up the choice; a later one can
    // still succeed.
    if (_chosen || (!IsEnabled() && !evenDisabled)) {
        return false;
    }
    _chosen = true;
    return true;
}

}  // namespace lb
