/*
 * Keeps the text fields for a yo-yo's turning points together in one container object. Creating,
 * clearing and listing fields all go through that container, which is made when one of them first
 * needs it, and a single flag switches input for the whole group.
 */
#include "tools/level_editor/board/LevelPageCanvas.h"

#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/ui/TextInput.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/kit/ToolsUi.h"

namespace lb::LevelEditor {
namespace {

// Narrower than a cell of the board as it is shown, so the cells beside stay clear.
constexpr glm::vec2 kFieldSize{84.0f, 62.0f};

}  // namespace

void LevelPageCanvas::Init(std::shared_ptr<EditLevelCfg> level, EditTilePageCfgPtr page) {
    _levelCfg = std::move(level);
    _tilePageCfg = std::move(page);
}

Object& LevelPageCanvas::YoYoInputContainer() {
    if (Object* container = _yoyoInputContainer.Get()) {
        return *container;
    }
    Object& container = tools::Fill(GetObject(), "YoYoInputFields");
    container.Add<OpacityGroup>();
    // The handle is stored before the state is applied, because SetYoYoInputFieldState reaches the
    // container through it.
    _yoyoInputContainer = Handle<Object>(&container);
    SetYoYoInputFieldState(_interactable);
    return container;
}

TextInput& LevelPageCanvas::CreateYoYoInputFields(glm::vec2 world) {
    return tools::AddInput(YoYoInputContainer(), "YoYoInput", {0.5f, 0.5f}, world * kCanvasUnitsPerWorldUnit,
                           kFieldSize, {}, nullptr, nullptr);
}

void LevelPageCanvas::ClearYoYoInputFields() {
    Object& container = YoYoInputContainer();
    // Fields are destroyed at once, from the back, so the child count falls on each pass and the
    // loop ends.
    while (container.ChildCount() > 0) {
        container.Child(container.ChildCount() - 1).DestroyNow();
    }
}

void LevelPageCanvas::SetYoYoInputFieldState(bool interactable) {
    // Remembered even while there is no container; one made later starts in this state.
    _interactable = interactable;
    if (Object* container = _yoyoInputContainer.Get()) {
        auto& group = container->GetOrAdd<OpacityGroup>();
        group.SetInteractable(interactable);
        group.SetBlocksInput(interactable);
    }
}

std::vector<TextInput*> LevelPageCanvas::YoYoInputFields() {
    std::vector<TextInput*> fields;
    Object& container = YoYoInputContainer();
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        if (auto* field = container.Child(i).Get<TextInput>()) {
            fields.push_back(field);
        }
    }
    return fields;
}

}  // namespace lb::LevelEditor
