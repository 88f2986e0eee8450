/*
 * Gathers the child lookups, localized texts and template building that the level's panels and
 * popups share. SetText and SetActive pass silently over a path that leads nowhere, so templates
 * may leave out parts. Only Build reports a problem itself, when there is no template loader.
 */
#include "puzzle/level/hud/LevelUi.h"

#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTImage.h"
#include "puzzle/model/level/GameData.h"

namespace lb::level_ui {

// A level of any other difficulty takes the normal look too, so a new difficulty needs its own
// case here.
const char* ForDifficulty(const GameData& gameData, const char* normal, const char* hard, const char* superHard) {
    if (!gameData.Level) {
        return normal;
    }
    switch (gameData.Level->LevelDifficulty) {
        case LevelDifficulty::SuperHard:
            return superHard;
        case LevelDifficulty::Hard:
            return hard;
        default:
            return normal;
    }
}

void SetText(Object& root, std::string_view path, std::string_view text) {
    if (auto* label = Find<VTText>(root, path)) {
        label->SetTextString(text);
    }
}

void SetActive(Object& root, std::string_view path, bool active) {
    if (Object* object = root.Find(std::string(path))) {
        object->SetActive(active);
    }
}

std::string Text(std::string_view key, LocalizedFileTag tag) {
    return VTLocalizedText::GetLocalizedString(key, tag);
}

std::string TextFormat(std::string_view key, std::string_view value, LocalizedFileTag tag) {
    return VTLocalizedText::GetLocalizedStringFormat(key, tag, value);
}

Object* Build(std::string_view address, Object* parent) {
    if (!TemplateLoader::HasInstance()) {
        Diagnostics::Report(ProblemKind::MissingAsset, std::string(address), "no template loader");
        return nullptr;
    }
    // Without a parent the object is built in the current world; with one it must share the
    // parent's world.
    World& world = parent ? parent->GetWorld() : World::Instance();
    return TemplateLoader::Instance().Instantiate(address, world, parent);
}

}  // namespace lb::level_ui
