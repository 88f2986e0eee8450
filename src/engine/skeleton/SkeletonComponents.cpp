// The skeleton components, as templates name them.
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"

namespace lb {
namespace {

// One list of fields serves both skeleton components, as the setters come from their shared base;
// the template binds them to the concrete type.
template <class T>
void SkeletonFields(ComponentFields<T>& f) {
    f.Field("color", &T::SetColor)
        .Field("alpha", &T::SetAlpha)
        .Field("layer", &T::SetSortingLayer)
        .Field("order", &T::SetOrder)
        .Field("raycastTarget", &T::SetRaycastTarget)
        .Field("data", &T::SetDataAddress)
        .Field("skin", &T::SetSkin)
        .Field("timeScale", &T::SetTimeScale)
        .Field("realTime", &T::SetRealTime)
        .Custom("flip",
                [](T& t, std::string_view v, FieldContext& c) {
                    // The value "none" and an unreadable value both leave the flags as they are,
                    // and the flags start out false. Only the unreadable one is reported.
                    if (v == "x") {
                        t.SetFlip(true, false);
                    } else if (v == "y") {
                        t.SetFlip(false, true);
                    } else if (v == "xy") {
                        t.SetFlip(true, true);
                    } else if (v != "none") {
                        c.Problem("flip is none, x, y or xy");
                    }
                })
        // "Idle" plays once and holds its last frame; "Idle loop" loops.
        .Custom("animation", [](T& t, std::string_view v, FieldContext&) {
            // Splits at the first space, so a clip whose name contains a space cannot be named
            // here. Any second word other than "loop" plays the clip once. SetAnimation looks the
            // clip up immediately and does nothing without data, so the data has to be set before
            // this field takes effect.
            const auto space = v.find(' ');
            const bool loop = space != std::string_view::npos && v.substr(space + 1) == "loop";
            t.SetAnimation(v.substr(0, space), loop);
        });
}

const ComponentRegistrar<SkeletonGraphic> kSkeletonGraphic("SkeletonGraphic", &SkeletonFields<SkeletonGraphic>);
const ComponentRegistrar<SkeletonAnimation> kSkeletonAnimation("SkeletonAnimation", &SkeletonFields<SkeletonAnimation>);
const ComponentRegistrar<BoneFollower> kBoneFollower("BoneFollower", [](ComponentFields<BoneFollower>& f) {
    f.Field("skeleton", &BoneFollower::SetSkeleton)
        .Field("bone", &BoneFollower::SetBone)
        .Field("followRotation", &BoneFollower::SetFollowsRotation);
});

}  // namespace
}  // namespace lb
