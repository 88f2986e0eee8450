/*
 * Exercises the UI node wrappers against a live scoped world: placement, scale, opacity, text and
 * tint. Nodes are built through their Create functions, changed through the wrapper, then read
 * back through the underlying object or component, so both sides of each conversion are checked.
 */
#include <gtest/gtest.h>

#include "engine/scene/OpacityGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTImage.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

TEST(VTNodeTest, PlacementWithAndWithoutARectangle) {
    test::ScopedWorld w;
    VTNode& plain = VTNode::Create();
    EXPECT_EQ(plain.GetObject().Name(), "VTNode");
    // Width, anchored position and edge offsets need a rectangle; without one the setters do
    // nothing and the getters read zero, while Position2D still works.
    plain.SetWidth(50);
    plain.SetAnchoredPosition({3, 4});
    plain.SetOffsetRight(10);
    EXPECT_EQ(plain.Width(), 0.0f);
    EXPECT_EQ(plain.AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(plain.OffsetRight(), 0.0f);
    plain.SetPosition2D({5, 6});
    EXPECT_EQ(plain.Position2D(), glm::vec2(5, 6));

    VTNode& ui = VTNode::Create("Panel");
    ui.GetObject().EnsureRect();
    // The right offset counts inwards, so its sign flips against OffsetMax: 10 is stored as -10.
    ui.SetOffsetRight(10);
    EXPECT_FLOAT_EQ(ui.GetObject().OffsetMax().x, -10.0f);
    EXPECT_FLOAT_EQ(ui.OffsetRight(), 10.0f);
    ui.SetPivot({0, 1});
    ui.SetPivotY(0.5f);
    EXPECT_EQ(ui.Pivot(), glm::vec2(0.0f, 0.5f));

    ui.SetRotation2D(-90);
    EXPECT_FLOAT_EQ(ui.Rotation2D(), 270.0f);
    ui.GetObject().SetLocalScale({1, 1, 3});
    // The 2D form writes x and y and keeps z at 3; SetScale below overwrites z too.
    ui.SetScale2D(2.0f);
    EXPECT_EQ(ui.GetObject().LocalScale(), glm::vec3(2, 2, 3));
    ui.SetScale(2.0f);
    EXPECT_EQ(ui.GetObject().LocalScale(), glm::vec3(2, 2, 2));
}

TEST(VTNodeTest, OpacityGroupOnlyWhenAskedAndChildrenGoAtFrameEnd) {
    test::ScopedWorld w;
    VTNode& node = VTNode::Create();
    node.StopAllActions();
    EXPECT_EQ(node.GetObject().Get<OpacityGroup>(), nullptr);
    // Reading the opacity is what creates the group, so the null check has to come first.
    EXPECT_FLOAT_EQ(node.Opacity(), 1.0f);
    EXPECT_NE(node.GetObject().Get<OpacityGroup>(), nullptr);

    for (const char* name : {"A", "B", "C"}) {
        node.GetObject().AddChild(name);
    }
    node.RemoveAllChildren();
    EXPECT_EQ(node.GetObject().ChildCount(), 3u);
    w.Run(1.0f / 60.0f);
    EXPECT_EQ(node.GetObject().ChildCount(), 0u);

    EXPECT_TRUE(VTNumber::IsFloatEqual(1.0f, 1.0000001f));
    EXPECT_FALSE(VTNumber::IsFloatEqual(0.0f, 0.001f));
}

TEST(VTTextTest, SameTextLeavesTheLabelAlone) {
    test::ScopedWorld w;
    VTText& text = VTText::Create("Play");
    EXPECT_EQ(text.GetObject().Name(), "VTText");
    EXPECT_EQ(text.Text().Text(), "Play");
    text.Text().SetText("changed elsewhere");
    // The wrapper compares with the string it last set itself, not with what the label now shows.
    text.SetTextString("Play");
    EXPECT_EQ(text.Text().Text(), "changed elsewhere");
    text.SetTextString("Go");
    EXPECT_EQ(text.Text().Text(), "Go");
}

TEST(VTImageTest, OpacityIsTheColoursAlpha) {
    test::ScopedWorld w;
    VTImage& image = VTImage::Create();
    image.Image().SetColor({1, 0, 0, 1});
    image.SetOpacity(0.5f);
    EXPECT_EQ(image.Image().Color(), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(image.GetObject().Get<OpacityGroup>(), nullptr);
}

}  // namespace
}  // namespace lb
