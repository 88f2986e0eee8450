#pragma once
// The screen-space companion of the editing board: the fields in which the counts of a yo-yo's turning points
// are typed, each standing on its point's cell. Which fields stand and what they edit is the editor scene's
// choice; the canvas keeps them together and lets them take input only while the yo-yo is being edited, so
// that taps on the board reach its cells otherwise.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb {
class TextInput;
}

namespace lb::LevelEditor {

class LevelPageCanvas : public Component {
  public:
    static constexpr const char* kObjectName = "LevelPageCanvas";

    void Init(std::shared_ptr<EditLevelCfg> level, EditTilePageCfgPtr page);
    // The fields' container, made with input off on first use.
    Object& YoYoInputContainer();
    // A new empty field centred on a point of the world.
    TextInput& CreateYoYoInputFields(glm::vec2 world);
    void ClearYoYoInputFields();
    void SetYoYoInputFieldState(bool interactable);
    bool YoYoInputFieldState() const { return _interactable; }
    std::vector<TextInput*> YoYoInputFields();

  private:
    std::shared_ptr<EditLevelCfg> _levelCfg;
    EditTilePageCfgPtr _tilePageCfg;
    Handle<Object> _yoyoInputContainer;
    bool _interactable = false;
};

}  // namespace lb::LevelEditor
