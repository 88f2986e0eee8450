/*
 * Checks the pop-in, slide and fade helpers on plain nodes, texts, skeletons and pictures. Each
 * test starts an action, runs the world for part of its length and reads scale and opacity, so the
 * run times are chosen to fall inside a delay, between the end of the fade and the end of the
 * growth, or after both. Actions that overlap on one node have to agree on the scale it rests at.
 */
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Label.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/ui/VTRawImageWebp.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

class AnimationExtensionsTest : public test::UiFixture {
  protected:
    AnimationExtensionsTest() { w.world.SetTimeScale(0.0f); }  // everything here runs on real time
    VTNode& node = VTNode::Create("Panel", &ui);
};

TEST_F(AnimationExtensionsTest, PopInGrowsToItsScaleAndFadesInFirst) {
    // The sides differ on purpose: the pop-in takes the x scale as its target and ends at 0.8 on
    // all three axes.
    node.GetObject().SetLocalScale({0.8f, 0.6f, 1.0f});
    AnimationExtensions::ShowAction(node);
    EXPECT_FLOAT_EQ(node.ScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(node.Opacity(), 0.0f);
    // The fade is over by 0.21 s but the growth is not; at 0.41 s both are.
    w.Run(0.21f);
    EXPECT_FLOAT_EQ(node.Opacity(), 1.0f);
    EXPECT_NE(node.ScaleX(), 0.8f);
    w.Run(0.2f);
    EXPECT_EQ(node.GetObject().LocalScale(), glm::vec3(0.8f));
}

TEST_F(AnimationExtensionsTest, ASecondPopInAimsAtTheRestingScaleNotThePartialOne) {
    AnimationExtensions::ShowAction(node);
    w.Run(0.1f);
    AnimationExtensions::ShowAction(node);
    w.Run(0.05f);
    // This third start comes 0.15 s in, when the node is still small. It must aim at 1, the scale
    // from before the first start, and not at the partial one. The 0.7 s cover the delay of 0.2 s
    // and the whole growth.
    AnimationExtensions::DelayShowAction(node, 0.2f);
    w.Run(0.7f);
    EXPECT_FLOAT_EQ(node.ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node.Opacity(), 1.0f);
    // Once settled, a new pop-in takes the scale it finds.
    node.SetScale(0.5f);
    AnimationExtensions::ShowAction(node);
    w.Run(0.45f);
    EXPECT_FLOAT_EQ(node.ScaleX(), 0.5f);
}

TEST_F(AnimationExtensionsTest, DelayedHalvesSkipADestroyedTargetAndFadeOutKeepsItActive) {
    AnimationExtensions::DelayShowAction(node, 1.0f);
    EXPECT_FLOAT_EQ(node.Opacity(), 0.0f);
    // Destroyed while the delayed half is still waiting. The run goes past the 1 s mark, where
    // that half has to notice that its target is gone.
    node.GetObject().Destroy();
    w.Run(1.2f);

    VTNode& other = VTNode::Create("Other", &ui);
    AnimationExtensions::DismissAction(other);
    w.Run(0.3f);
    EXPECT_FLOAT_EQ(other.Opacity(), 0.0f);
    EXPECT_TRUE(other.GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(other.ScaleX(), 1.0f);
}

// The texts of a node popping in keep the size they have at its rest, so they are laid out and rasterised once
// rather than at each size the growth passes; once it rests, they follow its scale again.
TEST_F(AnimationExtensionsTest, TextsOfAPoppingInNodeKeepTheirRestingSize) {
    auto& text = VTLocalizedText::Create("Title", &node.GetObject());
    text.GetObject().EnsureRect();
    text.SetTextString("Well done");
    node.SetScale(0.8f);
    // Builds the transform from the node's present scale, as a draw would, so a steady result
    // means that the text makes up for the growth itself.
    auto pixels = [&] {
        const glm::mat3 toScreen = node.GetObject().LocalMatrix() * text.GetObject().LocalMatrix();
        return text.Text().ShapingUnder(toScreen).pixelsPerUnit;
    };
    const float rest = pixels();
    AnimationExtensions::ShowAction(node);
    // Six steps reach 0.3 s, still within the growth, so each one sees a scale other than the
    // resting 0.8.
    for (int step = 0; step < 6; ++step) {
        w.Run(0.05f);
        EXPECT_NE(node.ScaleX(), 0.8f);
        EXPECT_NEAR(pixels(), rest, 1e-4f) << "at step " << step;
    }
    w.Run(0.3f);
    EXPECT_FLOAT_EQ(node.ScaleX(), 0.8f);
    // Half of 0.8, so the pixels per unit must halve: the text is no longer held to its resting
    // size.
    node.SetScale(0.4f);
    EXPECT_NEAR(pixels(), rest / 2.0f, 1e-4f);
}

TEST_F(AnimationExtensionsTest, TextSlidesInAndItsEffectsFadeApart) {
    auto& text = VTLocalizedText::Create("Title", &ui);
    text.GetObject().EnsureRect();
    text.SetPosition2D({10, 20});
    // The offset is where the slide starts from, not where it goes: the text jumps to 20 - 50 =
    // -30 and comes back to 20.
    AnimationExtensions::ShowActionWithMove(text, {0, -50});
    EXPECT_EQ(text.Position2D(), glm::vec2(10, -30));
    w.Run(0.45f);
    EXPECT_NEAR(text.Position2D().y, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(text.Opacity(), 1.0f);
    // Moves the opacity of the effects alone, the text's own stays at 1. RealTime is needed
    // because the fixture stops game time.
    AnimationExtensions::DOTextEffectFade(text, 0.0f, 0.2f).RealTime();
    w.Run(0.25f);
    EXPECT_FLOAT_EQ(text.EffectOpacity(), 0.0f);
    EXPECT_FLOAT_EQ(text.Opacity(), 1.0f);
}

TEST_F(AnimationExtensionsTest, SkeletonsAndPicturesPopInThroughTheirOwnOpacity) {
    Object& hero = ui.AddChild("Hero");
    hero.EnsureRect();
    auto& skeleton = hero.Add<VTSkeletonGraphic>();
    auto& graphic = hero.Add<SkeletonGraphic>();
    AnimationExtensions::ShowAction(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Opacity(), 0.0f);
    EXPECT_FLOAT_EQ(skeleton.ScaleX(), 0.0f);
    w.Run(0.45f);
    EXPECT_FLOAT_EQ(skeleton.ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(skeleton.Opacity(), 1.0f);
    // The fade tweens only the alpha: a tint survives it.
    graphic.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    // After 0.4 s the delay of 0.5 s still holds the skeleton visible; after 0.8 s the fade is
    // done. Only the alpha of the colour has changed.
    AnimationExtensions::DelayDismissAction(skeleton, 0.5f);
    w.Run(0.4f);
    EXPECT_FLOAT_EQ(skeleton.Opacity(), 1.0f);
    w.Run(0.4f);
    EXPECT_FLOAT_EQ(skeleton.Opacity(), 0.0f);
    EXPECT_EQ(graphic.Color(), glm::vec4(1.0f, 0.5f, 0.25f, 0.0f));

    auto& picture = VTRawImageWebp::Create("Title", &ui);
    // The picture is hidden at once, not when the delay ends, and at 0.2 s its growth has yet to
    // begin.
    AnimationExtensions::DelayShowAction(picture, 0.3f);
    EXPECT_FLOAT_EQ(picture.LocalOpacity(), 0.0f);
    w.Run(0.2f);
    EXPECT_FLOAT_EQ(picture.ScaleX(), 0.0f);
    w.Run(0.5f);
    EXPECT_FLOAT_EQ(picture.LocalOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(picture.ScaleX(), 1.0f);
    AnimationExtensions::DismissAction(picture);
    w.Run(0.3f);
    EXPECT_FLOAT_EQ(picture.LocalOpacity(), 0.0f);
}

}  // namespace
}  // namespace lb
