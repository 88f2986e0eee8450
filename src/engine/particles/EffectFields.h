#pragma once
// The template fields every effect graphic shares: colour, order and blending.

#include "engine/scene/Graphic.h"
#include "engine/template/ComponentRegistry.h"

namespace lb {

template <class T>
void EffectGraphicFields(ComponentFields<T>& f) {
    f.Field("color", &T::SetColor)
        .Field("alpha", &T::SetAlpha)
        .Field("layer", &T::SetSortingLayer)
        .Field("order", &T::SetOrder)
        .Enum("blend", &T::SetBlend, {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
}

}  // namespace lb
