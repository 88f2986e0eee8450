#pragma once
// The template fields that every lettered label shares.

#include "engine/template/ComponentRegistry.h"

namespace lb {

template <class T>
void LabelFields(ComponentFields<T>& f) {
    f.Field("prefix", &T::SetPrefixString)
        .Field("text", &T::SetText)
        .Field("ignoreSpace", &T::SetIgnoreSpaceCharacter)
        .Field("spaceWidth", &T::SetSpaceCharacterWidth)
        .Field("offset", &T::SetCharacterOffset)
        .Field("perfectWidth", &T::SetPerfectWidth)
        .Field("originalScale", &T::SetOriginalScale);
}

}  // namespace lb
