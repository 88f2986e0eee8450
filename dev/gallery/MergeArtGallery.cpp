// Gallery entry "merge_art": the merge board's pictures at the size they have on the board, to be looked at
// beside the puzzle board and the look pictures. "items" puts every level of every chain of the item
// configuration in a row on the board's tiles; "states" shows an item greyed, sealed, in a bubble, selected,
// at its top level, wanted by an order, and the storage, sources and boxes with their marks, beside the puzzle
// board's pieces; "board" lays the new-game board out in its frame; "characters" shows the ten who place orders.

#include <algorithm>
#include <string>

#include "engine/assets/Assets.h"
#include "merge/board/ItemRes.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeConfig.h"
#include "mergeart/MergeArt.h"
#include "puzzle/ClipGallery.h"
#include "tool/Canvas.h"
#include "tool/ContactSheet.h"
#include "tool/Registry.h"
#include "tool/SpriteImages.h"

namespace lb::dev {
namespace {

using merge::ItemID;

constexpr int kTile = 134;                    // one board pitch in pixels at scale 1
constexpr float kLockTint = 150.0f / 255.0f;  // the grey of a greyed item
constexpr std::uint32_t kPaper = 0xfbe9c8ff;
constexpr std::uint32_t kBrown = 0x7a4a22ff;

// Turns sprite names into drawable images for the sheets. A name is looked up among the atlases
// that are loaded at that moment, so an atlas has to be loaded before the first sheet that names
// its sprites and stay loaded until that sheet is drawn.
class Pictures {
  public:
    explicit Pictures(Assets& assets) : _assets(assets), _images(assets) {}
    // Gives an empty Image when the name is not found, so a caller that measures the picture must
    // cope with zero size. Centred does this by drawing nothing.
    Image Get(const std::string& name) {
        SpritePtr frame = _assets.Atlases().Find(name, "gallery merge_art");
        return frame ? _images.Get(*frame) : Image{};
    }

  private:
    Assets& _assets;
    SpriteImages _images;
};

// Works on its own copy, so the caller's picture keeps its colours. Only red, green and blue are
// scaled and alpha stays, which keeps the outline of the item. The factor has to lie between 0 and
// 1 for the result to fit a byte: with kLockTint a channel of 200 becomes 117.6 and is cut to 117.
Image Tinted(Image image, float factor) {
    // The bound i + 3 keeps the last access inside the buffer and makes an empty image pass
    // through untouched.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            image.rgba[i + c] = static_cast<std::uint8_t>(image.rgba[i + c] * factor);
        }
    }
    return image;
}

// Draws a picture centred on (cx, cy) at its own size times scale.
void Centred(Canvas& canvas, const Image& image, double cx, double cy, double scale = 1.0) {
    if (image.Empty()) {
        return;
    }
    const double w = image.width * scale, h = image.height * scale;
    // Picture takes a top-left corner, so half the scaled size is taken off the centre. A 100x60
    // picture at scale 0.8 centred on (67, 67) is drawn 80x48 at (27, 43).
    canvas.Picture(image, cx - w / 2, cy - h / 2, w, h);
}

// The parity of row + col picks the tile, so neighbours in a row or a column differ. Sheets
// without a real board position can pass any running number as the column and still get the
// alternation.
void Tile(Canvas& canvas, Pictures& pictures, int row, int col, double x, double y) {
    canvas.Picture(pictures.Get((row + col) % 2 == 0 ? "Tile-Tile_1" : "Tile-Tile_2"), x, y, kTile, kTile);
}

// One item as its view draws it on a tile whose top-left corner is (x, y).
void Item(Canvas& canvas, Pictures& pictures, const merge::ItemData& item, double x, double y) {
    const double cx = x + kTile / 2.0, cy = y + kTile / 2.0;
    // Tested first because a sealed item hides everything else about itself: another tile covers
    // the checker already drawn below, the lock goes on top, and the return keeps the item's own
    // picture off the sheet.
    if (item.LockLevel() == merge::ItemLockLevel::Lv2) {
        canvas.Picture(pictures.Get("Tile-Tile_4"), x, y, kTile, kTile);
        Centred(canvas, pictures.Get("Items-Lock_2"), cx, cy);
        return;
    }
    Image picture = pictures.Get(merge::ItemRes::GetItemAtlasName(item.GetItemID(), item.GetItemLevel()));
    // The storage is put together from two sprites instead of its single picture. Returning here
    // also means that a greyed or bubble state does not change how it looks.
    if (item.GetItemID() == ItemID::Storage) {  // empty: its lid on
        Centred(canvas, pictures.Get("Items-Storage_1"), cx, cy);
        Centred(canvas, pictures.Get("Items-StorageNode-BoxTop"), cx, cy);
        return;
    }
    // The lock picture goes down first and the darkened item over it, so swapping these two calls
    // would cover the item.
    if (item.LockLevel() == merge::ItemLockLevel::Lv1) {
        Centred(canvas, pictures.Get("Items-Lock_1"), cx, cy);
        Centred(canvas, Tinted(picture, kLockTint), cx, cy);
        return;
    }
    // The item shrinks to four fifths to sit inside the bubble, which is drawn last to lie over
    // it. The return comes before the crown, so an item of top level in a bubble shows none.
    if (item.IsBubble()) {
        Centred(canvas, picture, cx, cy, 0.8);
        Centred(canvas, pictures.Get("Items-Bubble"), cx, cy);
        return;
    }
    Centred(canvas, picture, cx, cy);
    if (item.IsMaxLevel() && item.GetItemID() != ItemID::Storage) {  // the storage shows no crown
        // The crown's centre lies 24 pixels in from the left and bottom edges: for a tile at (0,
        // 0) that is (24, 110).
        Centred(canvas, pictures.Get("Items-Indicator-Crown"), x + 24, y + kTile - 24);
    }
}

void Label(Canvas& canvas, const std::string& text, double cx, double y) {
    canvas.Text(text, cx, y, 20, kBrown, kPaper, 0);
}

// Draws one row for each item group and one tile for each level, through the same Item as the
// other sheets, so the last level of a chain gets its crown here too.
Image ItemsSheet(Pictures& pictures, const merge::MergeConfig& config) {
    constexpr int kLeft = 220, kRow = kTile + 40;
    const int rows = static_cast<int>(config.ItemGroups().size());
    // The width is the name column, ten tiles and a margin, 220 + 1340 + 40 = 1600, so a row has
    // room for ten levels. Each row takes 174 pixels below the 60 of the title.
    Canvas canvas(kLeft + 10 * kTile + 40, 60 + rows * kRow);
    canvas.VerticalGradient(0xfffaf0ff, kPaper);
    canvas.Text("Merge items at board size", canvas.Width() / 2.0, 40, 30, kBrown, kPaper, 0);
    int row = 0;
    for (const auto& [id, group] : config.ItemGroups()) {
        const double y = 60 + row * kRow;
        canvas.Text(merge::ItemRes::ItemIDName(id), kLeft / 2.0, y + kTile / 2.0 + 10, 24, kBrown, kPaper, 0);
        for (merge::ItemLevel level = 1; level <= group.MaxLevel; ++level) {
            // Levels count from 1 and columns from 0, hence the subtraction: level 1 starts at x =
            // 220 and level 3 at 488.
            const double x = kLeft + (level - 1) * kTile;
            Tile(canvas, pictures, row, level, x, y);
            merge::ItemData item(config.GetItemCfg(id, level));
            Item(canvas, pictures, item, x, y);
            Label(canvas, std::to_string(level), x + kTile / 2.0, y + kTile + 24);
        }
        ++row;
    }
    return canvas.Finish();
}

// Walks a table of samples and paints each in layers: tile, sprite behind, item, sprite over,
// label. The storage pair and the puzzle pieces follow by hand, continuing from the x, y and index
// that the loop leaves behind.
Image StatesSheet(Pictures& pictures, const merge::MergeConfig& config, Assets& assets) {
    // The table fills this by position and leaves trailing fields to their defaults, so a new
    // field belongs at the end; one put in the middle would shift the values of the longer
    // entries.
    struct Sample {
        std::string label;
        ItemID id;
        merge::ItemLevel level;
        // Handed to SetLockLevel as it is: 1 gives the greyed look and 2 the sealed one.
        int lock = 0;
        bool bubble = false;
        std::string over{};     // a sprite drawn over the item
        double ox = 0, oy = 0;  // its centre from the tile's centre
        std::string under{};    // the tile under it instead of the checker
        std::string behind{};   // a sprite drawn behind the item
    };
    // The distance from the tile's centre to a corner mark, 67 - 24 = 43. As y grows downwards,
    // (c, c) is the lower right corner and (c, -c) the upper right.
    const double c = kTile / 2.0 - 24;
    const std::vector<Sample> samples = {
        {"plain", ItemID::BakedDelights, 3},
        {"greyed", ItemID::BakedDelights, 3, 1},
        {"sealed", ItemID::BakedDelights, 3, 2},
        {"bubble", ItemID::BakedDelights, 3, 0, true},
        {"selected", ItemID::BakedDelights, 3, 0, false, "Items-Indicator-Selected"},
        {"order wanted", ItemID::Chocolate, 2, 0, false, "Items-Indicator-GoalHit", c, c},
        {"order ready", ItemID::Chocolate, 2, 0, false, "Items-Indicator-GoalHit", c, c, "Tile-Tile_3"},
        {"top level", ItemID::Drink, 10},
        {"source ready", ItemID::Oven, 4, 0, false, "Items-Indicator-Power", c, c, "", "Items-Indicator-Ready"},
        {"recharging", ItemID::Oven, 5, 0, false, "Items-Indicator-Clock"},
        {"merge preview", ItemID::IceCream, 4, 0, false, "", 0, 0, "", "Items-Indicator-Preview"},
        {"box to start", ItemID::RedChest, 1, 0, false, "Items-Indicator-Help", c, -c},
        {"source greyed", ItemID::Refrigerator, 2, 1},
        {"cash", ItemID::Cash, 3},
        {"energy", ItemID::Energy, 4},
    };
    Canvas canvas(1920, 640);
    canvas.VerticalGradient(0xfffaf0ff, kPaper);
    canvas.Text("Board states beside the puzzle board's pieces", 960, 40, 30, kBrown, kPaper, 0);
    double x = 30, y = 70;
    // Counts tiles across the line breaks and on into the storage pair. With 13 tiles to a line
    // the second line starts at 13, an odd number, so its first tile also differs from the one
    // above it.
    int index = 0;
    for (const auto& sample : samples) {
        if (!sample.under.empty()) {
            canvas.Picture(pictures.Get(sample.under), x, y, kTile, kTile);
        } else {
            Tile(canvas, pictures, 0, index, x, y);
        }
        if (!sample.behind.empty()) {
            Centred(canvas, pictures.Get(sample.behind), x + kTile / 2.0, y + kTile / 2.0);
        }
        merge::ItemData item(config.GetItemCfg(sample.id, sample.level));
        item.SetLockLevel(sample.lock);
        if (sample.bubble) {
            // Item looks at the lock before the bubble, and this second item does not receive the
            // lock level set above, so a sample marked as a bubble ignores its lock value.
            merge::ItemData bubble(config.GetItemCfg(sample.id, sample.level), sample.id, sample.level, 0, 0, true);
            Item(canvas, pictures, bubble, x, y);
        } else {
            Item(canvas, pictures, item, x, y);
        }
        if (!sample.over.empty()) {
            Centred(canvas, pictures.Get(sample.over), x + kTile / 2.0 + sample.ox, y + kTile / 2.0 + sample.oy);
        }
        Label(canvas, sample.label, x + kTile / 2.0, y + kTile + 26);
        x += kTile + 10;
        if (x + kTile > 1920) {
            x = 30;
            y += kTile + 50;
        }
        ++index;
    }
    // The storage: empty (its lid on), and holding three things with the top one showing.
    for (int held : {0, 3}) {
        // Drawn by hand because Item knows the storage only as empty with its lid on. This loop
        // has no line break of its own and relies on the samples leaving room for two more tiles.
        Tile(canvas, pictures, 0, index++, x, y);
        const double cx = x + kTile / 2.0, cy = y + kTile / 2.0;
        Centred(canvas, pictures.Get("Items-Storage_1"), cx, cy);
        if (held == 0) {
            Centred(canvas, pictures.Get("Items-StorageNode-BoxTop"), cx, cy);
        } else {
            // Layers matter from here: the box, then the top item slightly raised and reduced,
            // then the badge, and the number last so that nothing covers it.
            Centred(canvas, pictures.Get(merge::ItemRes::GetItemAtlasName(ItemID::Chocolate, 3)), cx, cy - 6, 0.85);
            Image badge = pictures.Get("Items-StorageNode-StorageLabelBg");
            Centred(canvas, badge, cx + kTile / 4.0, cy - kTile / 4.0);
            Centred(canvas, pictures.Get("Items-StorageNode-StorageNumbers-" + std::to_string(held)), cx + kTile / 4.0,
                    cy - kTile / 4.0 - 1);
        }
        Label(canvas, held == 0 ? "storage empty" : "storage of 3", cx, y + kTile + 26);
        x += kTile + 10;
    }
    // The puzzle board's pieces on their own tiles, for the style.
    if (assets.Atlases().Load("GameScene/Elements.png")) {
        // Reached only when the puzzle atlas loads; otherwise the sheet is finished without this
        // row. After two lines of samples y becomes 254 + 194 = 448, and the row with its label
        // still fits the height of 640.
        x = 30;
        y += kTile + 60;
        for (int piece = 1; piece <= 6; ++piece) {
            canvas.Picture(pictures.Get(piece % 2 ? "Tile-TileBg_1" : "Tile-TileBg_2"), x, y, 114, 114);
            Centred(canvas, pictures.Get("Elements-Normal_" + std::to_string(piece)), x + 57, y + 57);
            x += 114;
        }
        // Three pieces of 114 from the left edge, x = 372, is the middle of the row of six.
        Label(canvas, "puzzle pieces", 30 + 3 * 114, y + 114 + 26);
        assets.Atlases().Unload("GameScene/Elements.png");
    }
    return canvas.Finish();
}

// Lays out the page that the configuration text describes, cell by cell, so it shows the starting
// items with their locks and bubbles and not a player's board.
Image BoardSheet(Pictures& pictures, const merge::MergeConfig& config, Assets& assets) {
    using merge::MergeTileConstant;
    constexpr int kRim = 22;
    const int width = MergeTileConstant::MaxCol * kTile + 2 * kRim;
    const int height = MergeTileConstant::MaxRow * kTile + 2 * kRim;
    Canvas canvas(width + 80, height + 80);
    canvas.VerticalGradient(0x8fa4d8ff, 0x6a7fbcff);
    if (SpritePtr frame = assets.Atlases().Find("Tile-TileBg", "gallery merge_art")) {
        const auto& b = frame->border;
        // Stretching by nine slices keeps the frame's corners at their own size while the middle
        // grows to the board. Without the sprite this step is skipped and the cells are still
        // drawn at the same places.
        canvas.Picture(StretchNineSlice(pictures.Get("Tile-TileBg"), b.left, b.bottom, b.right, b.top, width, height),
                       40, 40, width, height);
    }
    const auto text = assets.LoadText(merge::MergeConfig::ConfigsKey_MergeTilePage);
    // A text that did not load is replaced by an empty string, so the missing value is never
    // dereferenced.
    merge::MergeTilePage page(config, text ? *text : std::string());
    for (int row = 0; row < MergeTileConstant::MaxRow; ++row) {
        for (int col = 0; col < MergeTileConstant::MaxCol; ++col) {
            // The outer margin and the frame's rim come before the first cell: row 1, column 2
            // lies at x = 40 + 22 + 268 = 330 and y = 62 + 134 = 196.
            const double x = 40 + kRim + col * kTile, y = 40 + kRim + row * kTile;
            Tile(canvas, pictures, row, col, x, y);
            // A cell may have no item data or data with the id None; both leave the bare tile.
            if (auto item = page.GetItemData(row, col); item && item->GetItemID() != ItemID::None) {
                Item(canvas, pictures, *item, x, y);
            }
        }
    }
    return canvas.Finish();
}

// The ten order characters on cards of the kit's paper, as an order shows them, with their numbers.
Image CharactersSheet(Pictures& pictures) {
    constexpr int kCard = 180, kGap = 16;
    Canvas canvas(kGap + 10 * (kCard + kGap), 320);
    canvas.VerticalGradient(0x8fa4d8ff, 0x6a7fbcff);
    for (int character = merge::kFirstCharacter; character <= merge::kLastCharacter; ++character) {
        // Characters count from 1, so the first card starts at 16 and the tenth at 1780, which
        // ends 16 pixels before the right edge of the 1976 wide canvas.
        const double x = kGap + (character - 1) * (kCard + kGap);
        canvas.Rect(x, 40, kCard, 250, 0xdcb984ff);
        // Inset by 4 pixels over the darker card, which leaves the first rectangle showing as a
        // border.
        canvas.Rect(x + 4, 44, kCard - 8, 242, 0xfffaf0ff);
        Centred(canvas, pictures.Get("LeftMergeUI-Character-" + std::to_string(character)), x + kCard / 2.0, 160);
        canvas.Text(std::to_string(character), x + kCard / 2.0, 32, 26, 0xffffffff, 0x175fb8ff, 5);
    }
    return canvas.Finish();
}

// Loads the atlases that the first three sheets share, reads the configuration once, and saves
// each sheet under its name as soon as it is drawn.
void DrawMergeArt(GalleryContext& context) {
    auto& atlases = context.assets.Atlases();
    // The items are tried only after the tiles have loaded, and a failure of either ends the entry
    // before any sheet is saved.
    if (!atlases.Load(mergeart::kTileAtlas) || !atlases.Load(mergeart::kItemsAtlas)) {
        return;  // reported by the loader
    }
    const merge::MergeConfig config(
        [&context](const std::string& address) { return context.assets.LoadText(address); });
    Pictures pictures(context.assets);
    context.save("items", ItemsSheet(pictures, config));
    context.save("states", StatesSheet(pictures, config, context.assets));
    context.save("board", BoardSheet(pictures, config, context.assets));
    // Needed by the characters alone, so it is loaded late and its failure costs only that sheet;
    // the other three are already saved.
    if (atlases.Load(mergeart::kLeftAtlas)) {
        context.save("characters", CharactersSheet(pictures));
        atlases.Unload(mergeart::kLeftAtlas);
    }
    // Released only here because every sheet above draws its pictures from the loaded atlases.
    atlases.Unload(mergeart::kItemsAtlas);
    atlases.Unload(mergeart::kTileAtlas);
}

// A constant at namespace scope, so its constructor pairs the name with the function during static
// initialisation, with no direct call to DrawMergeArt in this code.
const GalleryRegistrar kMergeArt("merge_art", DrawMergeArt);

// Gallery entry "merge_clips": every clip of the merge board's effects and views and of the lobby's merge
// button, frame by frame.
void DrawMergeClips(GalleryContext& context) {
    const std::vector<std::string> items = {mergeart::kItemsAtlas};
    const std::vector<std::string> lobby = {mergeart::kLobbyAtlas};
    // The album clips are given two atlases, the items as well as the album's own.
    const std::vector<std::string> album = {mergeart::kItemsAtlas, mergeart::kAlbumAtlas};
    // Each entry pairs an output name with a skeleton and the atlases it is drawn with. The first
    // two share one skeleton and differ in the third field, so one file can give several sheets as
    // long as the names differ.
    const ClipSheet sheets[] = {
        {"shine", "Merge/Animation/ItemMergeShine.skeleton", "", 1.9f, items},
        {"shine_pink", "Merge/Animation/ItemMergeShine.skeleton", "Pink", 1.9f, items},
        {"unlock", "Merge/Animation/MergeItemUnlock.skeleton", "", 1.6f, items},
        {"accelerate", "Merge/Animation/Accelerate.skeleton", "", 1.6f, items},
        {"destroy", "Merge/Animation/ItemDestory.skeleton", "", 1.6f, items},
        {"land", "Merge/Animation/ItemSpawnLand.skeleton", "", 1.25f, items},
        {"drop", "Merge/Animation/MergeDrop.skeleton", "", 1.6f, items},
        {"storage_land", "Merge/Animation/StorageItemLand.skeleton", "", 1.25f, items},
        {"currency_land", "Merge/Animation/CurrencyCollectShine.skeleton", "", 1.25f, items},
        {"order_land", "Merge/Animation/OrderFinishShine.skeleton", "", 1.25f, items},
        {"backpack", "Merge/Animation/MergeBackpack.skeleton", "", 1.6f, items},
        {"bubble", "Merge/Animation/Bubble.skeleton", "", 1.6f, items},
        {"source_idle", "Merge/Animation/SourceIdle.skeleton", "", 1.25f, items},
        {"box_idle", "Merge/Animation/BoxIdle.skeleton", "", 1.5f, items},
        {"currency_idle", "Merge/Animation/CurrencyIdle.skeleton", "", 1.5f, items},
        {"storage_shine", "Merge/Animation/StorageShine.skeleton", "", 1.6f, items},
        {"lobby_button", "MainScene/MainLayer/MergeButton.skeleton", "", 1.6f, lobby},
        {"album_card", "Merge/Animation/AlbumRewardEffect.skeleton", "", 2.0f, album},
        {"album_sparkle", "Merge/Animation/AlbumStarLight.skeleton", "", 1.25f, album},
    };
    for (const ClipSheet& sheet : sheets) {
        DrawClipSheet(context, sheet);
    }
}

const GalleryRegistrar kMergeClips("merge_clips", DrawMergeClips);

}  // namespace
}  // namespace lb::dev
