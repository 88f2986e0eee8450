#include "tools/level_editor/scene/EditorAtlases.h"

#include "engine/scene/World.h"
#include "framework/assets/VTResLoader.h"

namespace lb::LevelEditor {
namespace {

// The holder lives on a persistent object, so that scene switches leave the sheets loaded.
class HeldEditorAtlases final : public Component {
  public:
    static constexpr const char* kObjectName = "LevelEditorAtlases";
    void Load() {
        for (const char* atlas : kEditorAtlases) {
            _resLoader.LoadSpriteAtlasAsset(atlas);
        }
    }
    void OnDestroy() override { _resLoader.UnloadAllRes(); }

  private:
    VTResLoader _resLoader;
};

}  // namespace

void HoldEditorAtlases(World& world) {
    if (world.Find(HeldEditorAtlases::kObjectName) != nullptr) {
        return;
    }
    Object& holder = world.CreateObject(HeldEditorAtlases::kObjectName);
    holder.SetPersistent(true);
    holder.Add<HeldEditorAtlases>().Load();
}

}  // namespace lb::LevelEditor
