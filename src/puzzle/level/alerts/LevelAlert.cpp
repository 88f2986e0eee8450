#include "puzzle/level/alerts/LevelAlert.h"

#include "framework/ui/VTImage.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

std::string LevelAlert::TemplateFor(std::string_view base, const GameData* gameData) {
    std::string address(base);
    if (gameData && gameData->Level) {
        if (gameData->Level->LevelDifficulty == LevelDifficulty::SuperHard) {
            address += "SuperHard";
        } else if (gameData->Level->LevelDifficulty == LevelDifficulty::Hard) {
            address += "Hard";
        }
    }
    return address + ".prefab";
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

bool LevelAlert::TakeChoice(bool evenDisabled) {
    if (_chosen || (!IsEnabled() && !evenDisabled)) {
        return false;
    }
    _chosen = true;
    return true;
}

}  // namespace lb
