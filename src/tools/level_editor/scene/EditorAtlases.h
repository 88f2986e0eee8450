#pragma once
// The level editor's picture sheets: the game's elements and the editor's own icons. Decoding them takes a third
// of a second and more, so the level lists take them on as they open (under their fade from the hub) and they
// stay loaded to the end of the run: a level then opens in the editor within a frame or two.

namespace lb {

class World;

namespace LevelEditor {

inline constexpr const char* kEditorAtlases[] = {"GameScene/Elements.png", "LevelEditor/Textures/EditElements.png",
                                                 "LevelEditor/Textures/EditYoYo.png"};

// Loads the sheets once and keeps them for the rest of the run; nothing when they are held already.
void HoldEditorAtlases(World& world);

}  // namespace LevelEditor
}  // namespace lb
