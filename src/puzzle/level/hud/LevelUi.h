#pragma once
// Small lookups the level's panels and popups share: a component on a named child, a text set on a
// named child, a text by key, and a template built under a parent.

#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "framework/localization/LocalizedConstant.h"

namespace lb {

class GameData;
class VTText;

namespace level_ui {

template <class T>
T* Find(Object& root, std::string_view path) {
    Object* object = root.Find(std::string(path));
    return object ? object->Get<T>() : nullptr;
}

void SetText(Object& root, std::string_view path, std::string_view text);
void SetActive(Object& root, std::string_view path, bool active);
// The key's text in the game language; the key itself (and a report) when missing.
std::string Text(std::string_view key, LocalizedFileTag tag = LocalizedFileTag::Game);
std::string TextFormat(std::string_view key, std::string_view value, LocalizedFileTag tag = LocalizedFileTag::Game);
// The template of the level's look: normal, hard or super hard by its difficulty (normal without a level).
const char* ForDifficulty(const GameData& gameData, const char* normal, const char* hard, const char* superHard);
// Builds the template under `parent`; null (and a report) when it does not build.
Object* Build(std::string_view address, Object* parent);

}  // namespace level_ui
}  // namespace lb
