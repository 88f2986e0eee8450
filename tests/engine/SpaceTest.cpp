/*
 * Checks how scene objects are placed, ordered and drawn, from rect layout through world and
 * screen coordinates to the finished draw list. Tests build a small tree in the fixture's world,
 * then either read positions back or have the world build its draw order or draw list and inspect
 * the result. Canvas coordinates have their origin in the middle with y up, pixels start at the
 * top left with y down, and 100 canvas units make one world unit. With the 1920x1080 screen set by
 * the fixture one canvas unit is one pixel, so a centred box lies around pixel (960, 540) in the
 * expected numbers.
 */
#include <gtest/gtest.h>

#include "TestKit.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/ui/SpriteImage.h"

namespace lb {
namespace {

// Compares each axis by itself, so a failure tells which one is off. The tolerance absorbs the
// rounding of scaled and rotated coordinates.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Gives every test a fresh world with a known screen and layer list. The order of the names in
// Define is the drawing order, so Default lies at the back and UI in front.
struct Space : ::testing::Test {
    World world;
    Space() {
        world.Screen().SetScreenSize({1920, 1080});
        world.Layers().Define({"Default", "Room", "Board", "UI"});
    }
    Object& MakeCanvas(const char* name, const char* layer) {
        Object& o = world.CreateObject(name);
        o.Add<Canvas>().SetSortingLayer(layer);
        return o;
    }
    // EnsureRect has to come before SetSizeDelta, because an object without a rect ignores a size.
    // The box sits centred on its parent until a test moves it.
    Object& Box(Object& parent, const char* name, glm::vec2 size) {
        Object& o = parent.AddChild(name);
        o.EnsureRect();
        o.SetSizeDelta(size);
        return o;
    }
};

TEST_F(Space, LayoutRectKeepsLocalPositionConsistent) {
    Object& canvas = MakeCanvas("ui", "UI");
    Object& panel = Box(canvas, "panel", {400, 200});
    Object& corner = Box(panel, "corner", {50, 50});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({-10, -10});
    // The panel is 400x200 around its middle, so its top right anchor is at (200, 100); the
    // anchored offset of -10 on both axes gives (190, 90).
    ExpectVec(corner.LocalPosition2D(), {190, 90});
    corner.SetLocalPosition2D({0, 0});  // writes back through the anchored position
    // The anchor stays at (200, 100), so a local position of zero needs an anchored position of
    // (-200, -100).
    ExpectVec(corner.AnchoredPosition(), {-200, -100});
    panel.SetSizeDelta({600, 200});  // the corner follows its anchor
    // The widened panel has its right edge at 300, so the corner moves to 300 - 200 = 100, while
    // the unchanged height gives 100 - 100 = 0.
    ExpectVec(corner.LocalPosition2D(), {100, 0});

    Object& fill = Box(panel, "fill", {0, 0});
    fill.Stretch();
    fill.SetOffsetMin({10, 20});
    fill.SetOffsetMax({-30, -40});
    // Offsets of a stretched rect are measured inwards from the parent's edges: 600 - 10 - 30 =
    // 560 wide and 200 - 20 - 40 = 140 high. Uneven margins shift the middle, to (10 - 30) / 2 =
    // -10 and (20 - 40) / 2 = -10.
    ExpectVec(fill.Size(), {560, 140});
    ExpectVec(fill.OffsetMax(), {-30, -40});
    ExpectVec(fill.LocalPosition2D(), {-10, -10});

    corner.SetPivot({0, 0});  // a pivot change keeps the anchored position
    ExpectVec(corner.AnchoredPosition(), {-200, -100});
}

TEST_F(Space, ObjectWithoutRectReadsZerosAndIgnoresWrites) {
    Object& o = world.CreateObject("plain");
    o.SetSizeDelta({10, 10});
    o.SetPivot({0, 1});
    o.SetOffsetMax({5, 5});
    ExpectVec(o.Size(), {0, 0});
    ExpectVec(o.Pivot(), {0, 0});
    ExpectVec(o.AnchorMax(), {0, 0});
    // The local position does not depend on a rect, so unlike the writes above it is kept.
    o.SetLocalPosition2D({3, 4});
    ExpectVec(o.LocalPosition2D(), {3, 4});
}

TEST_F(Space, CanvasAndWorldShareOneSpace) {
    Object& canvas = MakeCanvas("ui", "UI");
    ExpectVec(canvas.Size(), {1920, 1080});
    Object& top = Box(canvas, "top", {10, 10});
    top.SetLocalPosition2D({0, 540});
    ExpectVec(top.WorldPosition(), {0, 5.4f});
    // World y 5.4 is the top edge of the view, which is pixel row 0, and world x 0 is the middle
    // column.
    ExpectVec(world.Screen().WorldToScreen(top.WorldPosition()), {960, 0});
    ExpectVec(world.Screen().ScreenToWorld({960, 1080}), {0, -5.4f});

    world.Screen().SetScreenSize({1000, 2000});  // a tall screen: 1080 high, narrower
    // The canvas height stays 1080 and the width follows the screen's shape: 1080 * 1000 / 2000 =
    // 540.
    ExpectVec(canvas.Size(), {540, 1080});
    // The arguments are the corner and the size in pixels, so the area runs from row 100 to row
    // 1900. That is 900 pixels either side of the middle, and at 1080 / 2000 = 0.54 units a pixel
    // it gives 486.
    world.Screen().SetSafeArea({0, 100}, {1000, 1800});
    const Rect safe = world.Screen().SafeArea();
    ExpectVec(safe.min, {-270, -486});
    ExpectVec(safe.max, {270, 486});
}

TEST_F(Space, NegativeScaleAndPointDirectionConversions) {
    Object& o = world.CreateObject("o");
    o.SetLocalPosition2D({1, 2});
    o.SetLocalScale({-2, 1, 1});
    o.SetRotation(90);
    // Scale applies first, then rotation, then position: (1, 0) becomes (-2, 0), turns by 90
    // degrees to (0, -2) and moves by (1, 2) to (1, 0). A direction leaves out the last step but
    // keeps the scale, hence (0, -2) below.
    ExpectVec(o.LocalToWorld({1, 0}), {1, 0});
    ExpectVec(o.WorldToLocal({1, 0}), {1, 0});
    ExpectVec(o.LocalToWorldDirection({1, 0}), {0, -2});
    ExpectVec(o.WorldToLocalDirection({0, -2}), {1, 0});
}

// Rebuilds the order on each call, so a test can change layers, orders or groups and call it again
// to see the effect. Names come back to front, the first drawn first.
std::vector<std::string> DrawnNames(World& world) {
    world.Order().Build(world);
    std::vector<std::string> names;
    for (const auto& item : world.Order().Items()) {
        names.push_back(item.graphic->GetObject().Name());
    }
    return names;
}

// The objects are created in a different order from the one expected, so tree order alone cannot
// pass. The overlay canvas names no layer and still comes after the UI layer.
TEST_F(Space, SortingLayersInterleaveCanvasesAndSprites) {
    Object& ui = MakeCanvas("ui", "UI");
    Box(ui, "button", {10, 10}).Add<SpriteImage>();
    Box(ui, "label", {10, 10}).Add<SpriteImage>();
    Object& overlay = world.CreateObject("overlay");
    overlay.Add<Canvas>().SetOverlay(true);
    Box(overlay, "fade", {10, 10}).Add<SpriteImage>();
    Object& room = MakeCanvas("room", "Room");
    Box(room, "wall", {10, 10}).Add<SpriteImage>();
    // The board has no canvas or group of its own; its tiles carry the layer themselves and are
    // sorted within it by order, 1 before 2.
    Object& board = world.CreateObject("board");
    auto& tileA = board.AddChild("tileA").Add<SpriteRenderer>();
    tileA.SetSortingLayer("Board");
    tileA.SetOrder(2);
    auto& tileB = board.AddChild("tileB").Add<SpriteRenderer>();
    tileB.SetSortingLayer("Board");
    tileB.SetOrder(1);
    EXPECT_EQ(DrawnNames(world), (std::vector<std::string>{"wall", "tileB", "tileA", "button", "label", "fade"}));
}

TEST_F(Space, NestedSortGroupsComeAndGoAtRunTime) {
    Object& board = world.CreateObject("board");
    board.Add<SortGroup>().SetSortingLayer("Board");
    Object& piece = board.AddChild("piece");
    piece.Add<SpriteRenderer>();
    Object& glow = piece.AddChild("glow");
    glow.Add<SpriteRenderer>().SetOrder(5);
    board.AddChild("tile").Add<SpriteRenderer>().SetOrder(3);
    // Without a group of its own the piece shares the board's list with its glow and the tile, so
    // the orders 0, 3 and 5 decide and the tile comes between them.
    EXPECT_EQ(DrawnNames(world), (std::vector<std::string>{"piece", "tile", "glow"}));
    // Grouped, the piece and its glow move together, below the tile.
    auto& group = piece.Add<SortGroup>();
    // The new group stands in the board's list with order 0, below the tile's 3. The glow's 5 now
    // counts only inside the piece.
    EXPECT_EQ(DrawnNames(world), (std::vector<std::string>{"piece", "glow", "tile"}));
    // The group's order moves the whole piece past the tile, as 4 is above 3, and leaves the order
    // inside it alone.
    group.SetOrder(4);
    EXPECT_EQ(DrawnNames(world), (std::vector<std::string>{"tile", "piece", "glow"}));
    group.Destroy();
    test::Frames(world, 1);
    EXPECT_EQ(DrawnNames(world), (std::vector<std::string>{"piece", "tile", "glow"}));
}

// In one group, lower orders draw first (negative ones below the default) and equal orders keep tree order, as
// the orders change from frame to frame.
TEST_F(Space, EqualOrdersKeepTreeOrderAsOrdersChange) {
    Object& board = world.CreateObject("board");
    board.Add<SortGroup>().SetSortingLayer("Board");
    std::vector<SpriteRenderer*> tiles;
    for (const char* name : {"a", "b", "c", "d"}) {
        tiles.push_back(&board.AddChild(name).Add<SpriteRenderer>());
    }
    // The last row returns to equal orders after a mixed one. Sorting the previous frame's result
    // in place would leave a, d, c, b there, so the row shows that ties go back to the tree.
    const struct {
        std::vector<int> orders;
        std::vector<std::string> drawn;
    } frames[] = {
        {{0, 0, 0, 0}, {"a", "b", "c", "d"}},
        {{1, 0, 1, 0}, {"b", "d", "a", "c"}},
        {{-1, 2, 0, -1}, {"a", "d", "c", "b"}},
        {{0, 0, 0, 0}, {"a", "b", "c", "d"}},
    };
    for (const auto& frame : frames) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            tiles[i]->SetOrder(frame.orders[i]);
        }
        EXPECT_EQ(DrawnNames(world), frame.drawn);
    }
}

TEST_F(Space, OpacityGroupsMultiplyAndInactiveObjectsDrawNothing) {
    Object& ui = MakeCanvas("ui", "UI");
    Object& panel = Box(ui, "panel", {100, 100});
    panel.Add<OpacityGroup>().SetAlpha(0.5f);
    Object& icon = Box(panel, "icon", {10, 10});
    icon.Add<OpacityGroup>().SetAlpha(0.5f);
    icon.Add<SpriteImage>().SetColor({1, 0, 0, 0.8f});
    Box(ui, "hidden", {10, 10}).Add<SpriteImage>();
    ui.Find("hidden")->SetActive(false);
    DrawList list;
    world.Draw(list);
    ASSERT_EQ(list.quads.size(), 1u);
    // The image's own alpha is multiplied by both groups above it: 0.8 * 0.5 * 0.5 = 0.2. The red
    // channel stays at 1, so colour is not premultiplied.
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(list.quads[0].color.r, 1.0f);
    EXPECT_FALSE(OpacityGroup::At(icon).alpha != 0.25f);
}

// Of two components of one kind the first counts; one being removed already hands the part to the next.
TEST_F(Space, AGroupBeingRemovedHandsItsPartToTheNextOfItsKind) {
    Object& ui = MakeCanvas("ui", "UI");
    Object& icon = Box(ui, "icon", {10, 10});
    auto& first = icon.Add<OpacityGroup>();
    first.SetAlpha(0.5f);
    icon.Add<SpriteImage>();
    icon.Add<OpacityGroup>().SetAlpha(0.25f);
    // Returns -1, which no expected alpha equals, unless exactly one quad was drawn. A missing or
    // doubled icon therefore fails the comparison too.
    auto drawnAlpha = [&] {
        DrawList list;
        world.Draw(list);
        return list.quads.size() == 1 ? list.quads[0].color.a : -1.0f;
    };
    EXPECT_FLOAT_EQ(drawnAlpha(), 0.5f);
    first.Destroy();
    // No frame has run since Destroy, so the draw itself has to pass over the group being removed.
    // The check after the frame shows the same value once the removal has been processed.
    EXPECT_FLOAT_EQ(drawnAlpha(), 0.25f);
    test::Frames(world, 1);
    EXPECT_FLOAT_EQ(drawnAlpha(), 0.25f);
}

// The uv rect covers the full 0 to 1 range, so expected uvs are plain fractions of the sprite's
// size.
std::shared_ptr<SpriteFrame> Frame(glm::vec2 size, SpriteBorder border = {}) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->pixelRect = {0, 0, size.x, size.y};
    frame->uv = {0.0f, 0.0f, 1.0f, 1.0f};
    frame->border = border;
    return frame;
}

TEST_F(Space, QuadsLandOnScreenWithFlipSliceAndFill) {
    Object& ui = MakeCanvas("ui", "UI");
    Object& box = Box(ui, "box", {200, 100});
    auto& image = box.Add<SpriteImage>();
    image.SetSprite(Frame({40, 40}, {10, 10, 10, 10}));
    DrawList list;
    world.Draw(list);
    ASSERT_EQ(list.quads.size(), 1u);
    // Corners run clockwise on screen from the top left. The 200x100 box reaches 100 and 50 pixels
    // from (960, 540), so its corners lie at (860, 490) and (1060, 590).
    ExpectVec(list.quads[0].corners[0], {860, 490});  // top-left in pixels, y down
    ExpectVec(list.quads[0].corners[2], {1060, 590});

    image.SetFlip(true, false);
    // The same list is reused for every draw. Its quad count goes from 1 to 9 and back to 1, so
    // each draw replaces the former contents.
    world.Draw(list);
    ExpectVec(list.quads[0].uvs[0], {1, 0});

    image.SetFlip(false, false);
    image.SetType(ImageType::Sliced);
    world.Draw(list);
    ASSERT_EQ(list.quads.size(), 9u);
    ExpectVec(list.quads[0].corners[0], {860, 590 - 10});  // the bottom-left corner piece keeps 10 units
    // This is the piece's top right corner: 10 of 40 pixels across is 0.25, and 10 pixels above
    // the bottom is 0.75, as v grows downwards.
    ExpectVec(list.quads[0].uvs[1], {0.25f, 0.75f});

    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.25f);
    world.Draw(list);
    ASSERT_EQ(list.quads.size(), 1u);
    // A quarter of the 200 units is 50, so the right edge lands at 860 + 50 = 910. The uv is cut
    // by the same share, which keeps the picture from being squeezed.
    ExpectVec(list.quads[0].corners[1], {910, 490});
    ExpectVec(list.quads[0].uvs[1], {0.25f, 0});

    // The sweep starts at the top and goes clockwise through four quarters of the box: 0.375 * 4 =
    // 1.5, the whole upper right one and half of the lower right one, whose diagonal ends at the
    // box's corner.
    image.Shape().fillMethod = FillMethod::Radial360;
    image.Shape().fillOrigin = FillOrigin::Top;
    image.SetFillAmount(0.375f);  // a quarter and a half: two quads, the second cut at the corner
    world.Draw(list);
    ASSERT_EQ(list.quads.size(), 2u);
    ExpectVec(list.quads[1].corners[2], {1060, 590});
}

TEST_F(Space, ClipAndMaskApplyToTheSubtree) {
    Object& ui = MakeCanvas("ui", "UI");
    Object& view = Box(ui, "view", {100, 100});
    view.Add<RectClip>();
    Object& item = Box(view, "item", {300, 10});
    item.Add<SpriteImage>();
    Object& masked = Box(ui, "masked", {50, 50});
    masked.Add<SpriteImage>();
    masked.Add<Mask>().SetShowsGraphic(false);
    Box(masked, "inside", {80, 80}).Add<SpriteImage>();
    DrawList list;
    world.Draw(list);
    ASSERT_EQ(list.quads.size(), 2u);
    ASSERT_EQ(list.clips.size(), 2u);
    // The item is wider than its view, but its quad is not cut here; it refers to an entry of the
    // clip list, which holds the view's rectangle.
    EXPECT_EQ(list.quads[0].clip, 1);
    ExpectVec(list.clips[1].min, {910, 490});
    ExpectVec(list.clips[1].max, {1010, 590});
    // The masked object's image is hidden and serves only as the shape in mask 1. The second quad
    // is therefore the child, marked to show inside that shape.
    EXPECT_EQ(list.quads[1].stencil, 1);
    ASSERT_EQ(list.masks.size(), 2u);
    EXPECT_EQ(list.masks[1].shapes.size(), 1u);
    EXPECT_FALSE(list.masks[1].inverted);
}

TEST_F(Space, ShadeShowsOutsideItsRotatedHoles) {
    Object& ui = MakeCanvas("ui", "UI");
    Object& shade = Box(ui, "shade", {1920, 1080});
    shade.Add<SpriteImage>().SetColor({0, 0, 0, 0.6f});
    shade.Add<Shade>();
    for (float angle : {0.0f, 45.0f}) {
        Object& hole = Box(shade, "hole", {100, 100});
        hole.SetRotation(angle);
        hole.Add<SpriteImage>();
        hole.Add<ShadeHole>();
    }
    Box(shade, "hand", {50, 50}).Add<SpriteImage>();  // a pointer drawn over the shade
    DrawList list;
    world.Draw(list);
    ASSERT_EQ(list.masks.size(), 2u);
    EXPECT_TRUE(list.masks[1].inverted);
    ASSERT_EQ(list.masks[1].shapes.size(), 2u);
    // Corner 1 is the top right one. Turned by 45 degrees it points straight up, at half the
    // diagonal, 50 * sqrt(2) or about 70.7 pixels, above the middle row.
    EXPECT_NEAR(list.masks[1].shapes[1].corners[1].y, 540 - 50 * std::sqrt(2.0f), 1e-3);  // the rotated hole
    ASSERT_EQ(list.quads.size(), 2u) << "holes draw only into the mask";
    // The shade is drawn through the inverted mask, so it is left out where the holes are. The
    // hand has stencil 0 and is not masked, although it is a child of the shade.
    EXPECT_EQ(list.quads[0].stencil, 1);
    EXPECT_EQ(list.quads[1].stencil, 0);
}

// Shapes go to their own masks when masks nest: a shade's holes on either side of a masked object inside it.
TEST_F(Space, NestedMasksKeepTheirOwnShapes) {
    Object& ui = MakeCanvas("ui", "UI");
    Object& shade = Box(ui, "shade", {1920, 1080});
    shade.Add<SpriteImage>();
    shade.Add<Shade>();
    auto hole = [&](glm::vec2 at) {
        Object& o = Box(shade, "hole", {100, 100});
        o.SetLocalPosition2D(at);
        o.Add<SpriteImage>();
        o.Add<ShadeHole>();
    };
    hole({-500, 0});
    Object& masked = Box(shade, "masked", {50, 50});
    masked.Add<SpriteImage>();
    masked.Add<Mask>().SetShowsGraphic(false);
    Box(masked, "inside", {80, 80}).Add<SpriteImage>();
    // Added after the masked object, so its shape arrives when mask 2 already exists. It must
    // still go to the shade's mask 1, which is what the shape counts below check.
    hole({500, 0});
    DrawList list;
    world.Draw(list);
    ASSERT_EQ(list.masks.size(), 3u);
    ASSERT_EQ(list.masks[1].shapes.size(), 2u) << "the shade's holes";
    // A hole centred at 960 - 500 = 460 has its left edge at 410, and the other one at 1460 has it
    // at 1410. The masked object is 50 wide, so its corner is 25 from the centre, at (935, 515).
    ExpectVec(list.masks[1].shapes[0].corners[0], {410, 490});
    ExpectVec(list.masks[1].shapes[1].corners[0], {1410, 490});
    ASSERT_EQ(list.masks[2].shapes.size(), 1u) << "the masked object's own shape";
    ExpectVec(list.masks[2].shapes[0].corners[0], {935, 515});
    ASSERT_EQ(list.quads.size(), 2u) << "the shade and what is drawn through the mask, no shape";
    EXPECT_EQ(list.quads[1].stencil, 2);
}

}  // namespace
}  // namespace lb
