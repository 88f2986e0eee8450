#pragma once
// Small helpers the room views share: finding a template child's component, changing the sprite of a
// stretched plate without resizing it to the sprite, and the text of a count out of a total.
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"

namespace lb {

class VTImage;

// The component of the child at `path`, or an empty handle when the child or the component is missing.
template <class T>
Handle<T> ChildHandle(const Object& root, std::string_view path) {
    Object* child = root.Find(path);
    T* component = child != nullptr ? child->Get<T>() : nullptr;
    return component != nullptr ? Handle<T>(component) : Handle<T>();
}

// The sprite of that name from the loaded atlases on the image; the node keeps its size. Nothing when no
// atlas has it.
void SetPlateSprite(VTImage* image, std::string_view sprite);

// "3/8": how many of how many, as the room's bar and the log board's counter show it.
std::string CountOfText(int count, int total);

}  // namespace lb
