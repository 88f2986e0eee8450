/*
 * Builds one still page of framework widgets from the kit atlas (a scroll list, a grid, styled
 * titles, drawn lines and a skeleton) and plays it frame by frame. Build must succeed before Frame
 * is called: it loads the atlas from which Piece and the skeleton take their sprites by name, then
 * lets each builder add its part under one canvas object. The parts are placed by fixed offsets on
 * that canvas, so moving or enlarging one can make it cover another. The objects live in the world
 * of `_scene`, which Frame advances and draws.
 */
#include "gallery/FrameworkWidgetScene.h"

#include <memory>

#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "framework/draw/VTDrawNode.h"
#include "framework/layout/ScrollList.h"
#include "framework/layout/VTLayoutGroup.h"
#include "framework/layout/VTScrollRect.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/text/TextEffects.h"
#include "gallery/SceneWorld.h"

namespace lb::dev {
namespace {

class FrameworkWidgetScene final : public FrameScene {
  public:
    explicit FrameworkWidgetScene(TextureStore& textures) : _scene(textures) {}
    // Runs before `_scene` itself is destroyed, so the objects go while the world and the assets
    // they use still exist.
    ~FrameworkWidgetScene() override { _scene.world.DestroyAll(); }

    bool Build(glm::vec2 screen, std::string* error) {
        // Comes first because all sprites below are found by name in this atlas. On failure
        // nothing has been built yet, and `error` must not be null, as it is written without a
        // test.
        if (!_scene.assets.Atlases().Load("ui/Kit.png")) {
            *error = "the kit atlas is not baked";
            return false;
        }
        _scene.Register();
        World& world = _scene.world;
        world.Screen().SetScreenSize(screen);
        Object& ui = world.CreateObject("ui");
        ui.Add<Canvas>();
        ui.Add<VTNode>();
        // The frame behind the whole page. It is added first, and the other parts are placed to
        // fit its 1800 by 1000: the ruler, for instance, runs from -800 to 800.
        Piece(ui, "Kit-Frame-Blue", {0, 0}, {1800, 1000});
        BuildScrollList(ui);
        BuildGrid(ui);
        BuildTitles(ui);
        BuildLines(ui);
        BuildSkeleton(ui);
        return true;
    }

    // The world is advanced before it is drawn, so the picture shows the animation at the new
    // time.
    double Frame(double realSeconds, DrawList& list) override {
        _scene.world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.99f, 0.91f, 0.81f, 1.0f};
        _scene.world.Draw(list);
        return 0.0;
    }

  private:
    // A row of 12 coloured buttons, scrolled a third of the way: the ones out of view are switched off.
    void BuildScrollList(Object& ui) {
        Object& view = Piece(ui, "Kit-Panel-Inset", {-400, 340}, {800, 170});
        view.Add<RectClip>();
        auto& list = view.Add<list::ScrollList>();
        list.SetVertical(false);
        Object& content = view.AddChild("Content");
        content.EnsureRect();
        content.SetAnchors({0.5f, 1}, {0.5f, 1});
        content.SetPivot({0.5f, 1});
        // Centres the row from top to bottom: the view is 170 high and the content 120, which
        // leaves 25 above and below.
        content.SetAnchoredPosition({0, -25});
        content.SetSizeDelta({800, 120});
        // The qualified name picks the ScrollView base's SetContent, which takes the plain object.
        // The list's own Content(), with spacing and padding, is used below, after Init().
        list.lb::ScrollView::SetContent(&content);
        const char* colours[] = {"Kit-Button-Green", "Kit-Button-Blue", "Kit-Button-Red", "Kit-Button-Gold"};
        // The four colours repeat, so button 5 is green again. The position given is {0, 0}
        // because the list places its entries itself.
        for (int i = 0; i < 12; ++i) {
            Object& entry = Piece(content, colours[i % 4], {0, 0}, {200, 120});
            entry.Add<list::ScrollListItem>();
            Text(entry, std::to_string(i + 1), 48, {1, 1, 1, 1});
        }
        list.Init();
        list.Content()->SetSpace(24);
        list.Content()->SetPaddingHead(20);
        list.Content()->SetPaddingTail(20);
        list.ResetItem();
        // Set last, since the position is a share of the scroll range and that depends on the
        // entries and spacing. The row is 12 x 200 + 11 x 24 + 2 x 20 = 2704 long in a view of
        // 800, so 1904 can be scrolled and 0.35 of that is about 666.
        list.SetNormalizedPosition({0.35f, 0.5f});
    }

    // Eight cells of a three-column grid in a scroll view, scrolled to the sixth.
    void BuildGrid(Object& ui) {
        VTScrollRect& view = VTScrollRect::Create("Grid", &ui);
        view.GetObject().SetSizeDelta({520, 380});
        view.GetObject().SetAnchoredPosition({-550, -250});
        view.GetObject().Add<RectClip>();
        view.SetHorizontal(false);
        // The panel hangs from the view and not from the content, so it stays in place while the
        // cells scroll over it.
        Object& back = Piece(view.GetObject(), "Kit-Panel-Inset", {0, 0}, {520, 380});
        (void)back;
        Object& content = view.GetObject().AddChild("Content");
        content.EnsureRect();
        content.SetAnchors({0, 1}, {0, 1});
        content.SetPivot({0, 1});
        auto& grid = content.Add<VTLayoutGroup>();
        // Three columns need 3 x 150 + 2 x 12 + 2 x 16 = 506, which fits the width of 520. Eight
        // cells make three rows, also 506 high, which is more than the 380 of the view and gives
        // it something to scroll.
        grid.SetLimit(3);
        grid.SetCellSize({150, 150});
        grid.SetSpacing({12, 12});
        grid.SetPadding({16, 16, 16, 16});
        view.SetContent(&content);
        std::vector<Object*> items;
        const char* icons[] = {"Kit-Icon-Coin", "Kit-Icon-Star", "Kit-Icon-Tulip", "Kit-Icon-Energy"};
        for (int i = 0; i < 8; ++i) {
            Object& cell = Piece(content, "Kit-SquareButton-Blue", {0, 0}, {140, 140});
            // Piece makes every image sliced, which suits frames and buttons. An icon is a plain
            // picture, so it is switched back to simple.
            Piece(cell, icons[i % 4], {0, 6}, {90, 90}).Get<SpriteImage>()->SetType(ImageType::Simple);
            items.push_back(&cell);
        }
        grid.StartLayout(items);
        // The index counts from 0, so 5 is the sixth cell, the last of the second row. Its
        // position is asked for after StartLayout has placed the cells.
        view.ScrollToPosition(grid.GetTargetPositionInLayout(5), false);
    }

    // A gold-to-red title cut into bands, and the same text bent along an arch.
    void BuildTitles(Object& ui) {
        Label& flat = Text(ui, "LOFTBOOK", 96, {1, 1, 1, 1});
        flat.GetObject().SetAnchoredPosition({420, 340});
        flat.GetObject().SetSizeDelta({640, 120});
        // Edits the style Text has already set, so the size, colour and anchor given there remain.
        flat.EditStyle([](TextStyle& s) {
            s.bold = true;
            s.outline = {true, {0.35f, 0.15f, 0.05f, 1}, {0, 0}, 4};
        });
        auto& gradient = flat.GetObject().Add<FontGradient>();
        gradient.gradientColor = {
            {{{1.0f, 0.93f, 0.45f, 1}, 0.0f}, {{1.0f, 0.6f, 0.1f, 1}, 0.5f}, {{0.85f, 0.2f, 0.1f, 1}, 1.0f}}};
        // The colours are assigned straight to the field, so the rebuild is asked for by hand
        // afterwards.
        gradient.Rebuild();

        Label& bent = Text(ui, "Level Complete!", 72, {0.2f, 0.45f, 0.9f, 1});
        bent.GetObject().SetAnchoredPosition({420, 140});
        // Replaces the size that Text took over from the parent, to give the title a box of its
        // own.
        bent.GetObject().SetSizeDelta({800, 120});
        bent.EditStyle([](TextStyle& s) { s.bold = true; });
        auto& bend = bent.GetObject().Add<UITextBend>();
        bend.SetBendOffsetY(-5);
        bend.SetBendRadius(600);
    }

    // Guide lines: a circle with its spoke, a rectangle joined to a line, and two curves.
    void BuildLines(Object& ui) {
        VTDrawNode& circle = VTDrawNode::Create(6, {0.9f, 0.3f, 0.2f, 1}, "Circle", &ui);
        circle.GetObject().SetLocalPosition({0, -220, 0});
        circle.DrawCircle({0, 0}, 110, 0, 36, true);
        // The rectangle and the line share a node because they share a width and a colour, both
        // given when the node is created.
        VTDrawNode& shapes = VTDrawNode::Create(5, {0.2f, 0.5f, 0.9f, 1}, "Shapes", &ui);
        shapes.GetObject().SetLocalPosition({230, -220, 0});
        shapes.DrawRect({0, -100}, {160, 100});
        shapes.DrawLine({200, -100}, {260, 100});
        VTDrawNode& curves = VTDrawNode::Create(5, {0.2f, 0.65f, 0.3f, 1}, "Curves", &ui);
        curves.GetObject().SetLocalPosition({540, -220, 0});
        curves.DrawQuadBezier({0, -100}, {100, 200}, {200, -100}, 24);
        // A second node at the same place as the first curve, since this curve has another colour.
        VTDrawNode& cubic = VTDrawNode::Create(5, {0.6f, 0.3f, 0.8f, 1}, "Cubic", &ui);
        cubic.GetObject().SetLocalPosition({540, -220, 0});
        cubic.DrawCubicBezier({0, 100}, {60, -200}, {140, 300}, {200, 0}, 24);
        VTLine& line = VTLine::Create(10, {-800, -440}, {800, -440}, "Ruler", &ui);
        line.SetStartColor({0.95f, 0.75f, 0.2f, 1});
        // Both ends have the same gold and differ just in alpha, so the ruler fades from left to
        // right.
        line.SetEndColor({0.95f, 0.75f, 0.2f, 0.1f});
    }

    // Three coins on a skeleton that swings them, played through its node.
    void BuildSkeleton(Object& ui) {
        auto data = std::make_shared<SkeletonData>();
        BoneData root;
        root.name = "root";
        // The root has to go in first: the coins name their parent by its index in `bones`, and 0
        // is this one.
        data->bones.push_back(root);
        for (int i = 0; i < 3; ++i) {
            BoneData coin;
            coin.name = "coin" + std::to_string(i);
            coin.parent = 0;
            // Gives x of -90, 0 and 90, a row centred on the root. Only the root is animated, and
            // the three swing with it as its children.
            coin.position = {-90.0f + 90.0f * i, 0};
            coin.sprite = _scene.assets.Atlases().Find(i == 1 ? "Kit-Icon-Star" : "Kit-Icon-Coin");
            data->bones.push_back(coin);
        }
        ClipData swing{"Swing", 1.0f, {}};
        TrackData rotate;
        rotate.bone = 0;
        rotate.property = TrackProperty::Rotation;
        // The last key equals the first and lies at the clip's length of 1 second, so the loop
        // starts again without a jump.
        for (const auto& [time, degrees] : {std::pair{0.0f, -20.0f}, {0.5f, 20.0f}, {1.0f, -20.0f}}) {
            TrackKey key;
            key.time = time;
            key.value = glm::vec4(degrees, 0, 0, 0);
            rotate.keys.push_back(key);
        }
        swing.tracks.push_back(rotate);
        data->clips.push_back(swing);
        Object& o = ui.AddChild("Coins");
        o.Add<SkeletonGraphic>().SetData(data);
        o.SetAnchoredPosition({-560, 150});
        auto& node = o.Add<VTSkeletonGraphic>();
        // The data with its "Swing" clip is set on the graphic above before the clip is asked for
        // by name here.
        node.SetAnimation("Swing", true);
    }

    // Adds a centred label as large as its parent, so the number on a button sits in its middle. A
    // parent without a rect gives a box of 400 by 100. Callers that need another size set it on
    // the returned label's object.
    Label& Text(Object& parent, const std::string& text, float size, glm::vec4 colour) {
        Object& o = parent.AddChild("Text");
        o.EnsureRect();
        o.SetSizeDelta(parent.HasRect() ? parent.SizeDelta() : glm::vec2(400, 100));
        auto& label = o.Add<Label>();
        label.SetText(text);
        label.EditStyle([&](TextStyle& s) {
            s.size = size;
            s.color = colour;
            s.anchor = TextAnchor::MiddleCenter;
        });
        return label;
    }

    // Adds a sprite as a child that is named after the sprite. Slicing keeps the borders of a
    // frame or button undistorted at whatever size is asked for.
    Object& Piece(Object& parent, const char* sprite, glm::vec2 at, glm::vec2 size) {
        Object& o = parent.AddChild(sprite);
        o.EnsureRect();
        o.SetSizeDelta(size);
        o.SetAnchoredPosition(at);
        auto& image = o.Add<SpriteImage>();
        image.SetSprite(_scene.assets.Atlases().Find(sprite));
        image.SetType(ImageType::Sliced);
        return o;
    }

    SceneWorld _scene;
};

}  // namespace

// Returns null when the build fails, with the reason in `error`. The unfinished scene is destroyed
// on the way out.
std::unique_ptr<FrameScene> MakeFrameworkWidgetScene(TextureStore& textures, glm::vec2 screen, std::string* error) {
    auto scene = std::make_unique<FrameworkWidgetScene>(textures);
    if (!scene->Build(screen, error)) {
        return nullptr;
    }
    return scene;
}

}  // namespace lb::dev
