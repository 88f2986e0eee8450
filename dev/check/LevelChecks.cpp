// Checks of the committed level files: each reads as a level object, reads back unchanged from what the
// writer makes of it, builds a board that has a move at the start, and keeps the designers' rules the level
// editor relies on (placement, goal counts, paths, tutorials).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/CfgText.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/model/level/LevelCfg.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// Reads each level file into a LevelCfg and tests it in layers: the raw JSON keys, a write and
// read back, the level's colours and goals, each board page, the tutorial, and last a real
// TilePage built from it. Parsing comes first because the later steps need the level object; a
// file that fails there is skipped. Elsewhere a problem is reported against the file's address and
// the tests go on, so one file can yield several reports. A second check looks at file names only,
// to match them with the range of main levels.
constexpr const char* kLevelFolder = "Configs/Levels";
constexpr const char* kGuideTexts = "GuideText/GuideText-En.xml";
constexpr const char* kBoosters = "Configs/Game/BoosterCfg.json";
constexpr const char* kLogBoard = "BrokenRoomLevel/BrokenRoom.json";
constexpr const char* kLogBoardTexts = "SecretStory";
// The limits on board size, cloud paths and wardrobe colours are also spelt out as numbers in the
// messages that report them, so a change here has to be made there too.
constexpr int kMaxRows = 9;
constexpr int kMaxCols = 11;
// From here to the candies: how many goal items one element on the board yields. Supply multiplies
// element counts by these, so a wrong value makes correct levels fail their goal count.
constexpr int kJarJam = 9;
constexpr int kHydrangeaPetals = 16;
constexpr int kFridgeSodas = 9;
constexpr int kBoxPieces = 4;
constexpr int kPinataCandies = 3;
// Two clouds at the ends and at least one cell between them.
constexpr int kMinCloudPath = 3;
constexpr int kWardrobeColours = 4;

void Problem(const std::string& address, const std::string& message) {
    Diagnostics::Report(ProblemKind::BadContent, address, message);
}

std::string At(int row, int col) {
    return " at " + std::to_string(row) + "," + std::to_string(col);
}

int Count(const TilePageCfg& page, ElementType type) {
    return page.GetElementCount(type);
}

// What the generators may still bring of a kind.
int Limit(const TilePageCfg& page, ElementType type) {
    return static_cast<int>(page.GetGeneratorElementLimitCount(type)) + page.GetInitialElementCount(type);
}

// Used for the carpet goal: a tile under one of these kinds is not counted among those that carpet
// can reach.
bool PermanentAndImmovable(ElementType type) {
    return type == ElementType::Toaster || type == ElementType::CrystalBall || type == ElementType::FireTruck ||
           type == ElementType::Safe || type == ElementType::Plasma;
}

// How many of a goal the page can give, for the goals the board decides; nothing for the others.
std::optional<int> Supply(const TilePageCfg& page, GoalType goal) {
    // Shared by the envelope and carpet cases, which count tiles rather than elements.
    int tilesWith = 0;
    // Counts tiles, not layers: a tile with the cover adds 1 whatever the cover's level, and empty
    // tiles add nothing.
    auto covers = [&](TileCoverType type) {
        int n = 0;
        for (const auto& [key, tile] : page.TileCfgs) {
            n += !tile->IsEmpty() && tile->TileCover && tile->TileCover->CoverType() == type ? 1 : 0;
        }
        return n;
    };
    switch (goal) {
        case GoalType::Book:
            return Count(page, ElementType::Book);
        case GoalType::Statue:
            return Count(page, ElementType::Statue);
        case GoalType::Ring:
            // Kinds that generators can also bring add the limit to the count on the page: a count
            // of 3 and a limit of 5 supply 8.
            return Count(page, ElementType::RingBox_1) + Limit(page, ElementType::RingBox_1);
        case GoalType::Soda:
            // Two refrigerators supply 2 * 9 = 18 sodas.
            return Count(page, ElementType::Refrigerator) * kFridgeSodas;
        case GoalType::ColoredBox:
            return Count(page, ElementType::ColoredBox);
        case GoalType::Cookie:
            return Count(page, ElementType::Cookie) + Limit(page, ElementType::Cookie);
        case GoalType::Jar:
            return Count(page, ElementType::Jar) + Limit(page, ElementType::Jar);
        case GoalType::Buttons:
            return Count(page, ElementType::Buttons);
        case GoalType::Candy:
            // The factor applies to both parts: 1 pinata counted and a limit of 2 give (1 + 2) * 3
            // = 9 candies.
            return (Count(page, ElementType::Pinata) + Limit(page, ElementType::Pinata)) * kPinataCandies;
        case GoalType::Candle:
            return Count(page, ElementType::Candle);
        case GoalType::Billiards:
            return Count(page, ElementType::Billiards) + Limit(page, ElementType::Billiards);
        case GoalType::Kite:
            return Count(page, ElementType::Kite);
        case GoalType::Cake:
            return Count(page, ElementType::CakeBox) * kBoxPieces;
        case GoalType::Chick:
            return Count(page, ElementType::Chick) + Limit(page, ElementType::Chick);
        case GoalType::Lollipop:
            return Count(page, ElementType::Lollipop) + Limit(page, ElementType::Lollipop);
        case GoalType::Skirt:
            return Count(page, ElementType::Skirt) * kBoxPieces;
        case GoalType::Clouds:
            return Count(page, ElementType::Clouds);
        case GoalType::Rabbit:
            return Count(page, ElementType::Rabbits) * kBoxPieces;
        case GoalType::Scarf:
            return static_cast<int>(page.ScarfCfgs.size());
        case GoalType::Jam:
            // Ten tiles covered with jam and one jam jar supply 10 + 9 = 19.
            return covers(TileCoverType::Jam) + Count(page, ElementType::JamJar) * kJarJam;
        case GoalType::Petal:
            return covers(TileCoverType::Petal) + Count(page, ElementType::Hydrangea) * kHydrangeaPetals;
        case GoalType::Milkshake: {
            // Three sources are added up: the limit, the milkshakes on the page, and each juicer's
            // level. A limit of 2, one milkshake and a juicer of level 3 supply 6.
            int n = Limit(page, ElementType::Milkshake);
            for (const auto& [key, cfg] : page.ElementCfgs) {
                // One configuration can stand under several cell keys. Counting it only where the
                // key is its own keeps a large element from being counted once per cell.
                if (cfg && cfg->Key() == key) {
                    n += cfg->ElementType() == ElementType::Milkshake ? 1 : 0;
                    n += cfg->ElementType() == ElementType::Juicer ? static_cast<int>(cfg->ElementLevel()) : 0;
                }
            }
            return n;
        }
        case GoalType::Cat: {
            int n = 0;
            for (const auto& [key, cfg] : page.ElementCfgs) {
                // Only cat houses whose hide type is Hided count towards the goal; any other cat
                // house adds nothing.
                n += cfg && cfg->Key() == key && cfg->ElementType() == ElementType::CatHouse &&
                             cfg->HideType() == HideType::Hided
                         ? 1
                         : 0;
            }
            return n;
        }
        case GoalType::Envelope:
            for (const auto& [key, tile] : page.TileCfgs) {
                tilesWith += tile->TileStash && tile->TileStash->Type() == TileStashType::Envelope ? 1 : 0;
            }
            return tilesWith;
        case GoalType::Carpet:
            for (const auto& [key, tile] : page.TileCfgs) {
                // Carpet is never laid on a tile with a cover of its own, grass, jam or petals alike.
                if (tile->IsEmpty() || (tile->TileCover && static_cast<int>(tile->TileCover->CoverLevel()) >= 1) ||
                    page.IsConveyor(tile->Row(), tile->Col())) {
                    continue;
                }
                // A bare tile counts, and so does one whose element can be cleared or moved away.
                // Of 20 tiles that get this far, 2 with a permanent element leave 18.
                auto* element = page.GetElementCfg(tile->Row(), tile->Col());
                tilesWith += !element || !PermanentAndImmovable(element->ElementType()) ? 1 : 0;
            }
            return tilesWith;
        default:
            // No value tells CheckPage to leave the goal alone. A 0 would be compared like any
            // other count and reported against a goal that asks for more.
            return std::nullopt;
    }
}

void CheckWalls(const std::string& address, const TileCfg& tile) {
    // Pairs each wall slot of the tile with the side it stands for, so one loop can compare them.
    // The slots are held by pointer to avoid copying the shared pointers, and an empty slot
    // passes.
    const std::pair<const std::shared_ptr<TileWall>*, TileDirection> sides[] = {
        {&tile.TileWallUp, TileDirection::Up},
        {&tile.TileWallLeft, TileDirection::Left},
        {&tile.TileWallDown, TileDirection::Down},
        {&tile.TileWallRight, TileDirection::Right}};
    for (const auto& [wall, side] : sides) {
        if (*wall && (*wall)->Direction() != side) {
            Problem(address, "wall" + At(tile.Row(), tile.Col()) + " faces " +
                                 std::to_string(static_cast<int>((*wall)->Direction())) + " on side " +
                                 std::to_string(static_cast<int>(side)));
        }
    }
}

// A path must begin on its element's own cell.
void CheckPathStart(const std::string& address, const ElementCfg& cfg, const char* what) {
    const auto& path = cfg.TargetPointsCfg();
    // An empty path is reported too, and it has to be tested first because front() needs at least
    // one point.
    if (path.empty() || path.front().Row != cfg.Row() || path.front().Col != cfg.Col()) {
        Problem(address, std::string(what) + At(cfg.Row(), cfg.Col()) + " has a path that does not start on it");
    }
}

// Works in two passes. The first looks at each element by itself and collects the clouds; the
// second follows each cloud's path to its partner, which needs the whole page. The level is passed
// along for the piece colours that candles and coloured boxes must match.
void CheckElements(const std::string& address, const std::shared_ptr<LevelCfg>& level, const TilePageCfg& page) {
    bool hasExit = std::any_of(page.TileCfgs.begin(), page.TileCfgs.end(),
                               [](const auto& entry) { return entry.second->TileType == TileType::Exit; });
    // Borrowed pointers into the page's own configurations, which stay put while this function
    // runs.
    std::vector<const ElementCfg*> clouds;
    for (const auto& [key, cfg] : page.ElementCfgs) {
        // Skips empty entries and the further cells of large elements, so each element is examined
        // once, at its own cell.
        if (!cfg || cfg->Key() != key) {
            continue;
        }
        std::string at = At(cfg->Row(), cfg->Col());
        ElementType type = cfg->ElementType();
        for (int cell : cfg->Keys()) {
            if (cell == key) {
                continue;
            }
            auto other = page.ElementCfgs.find(cell);
            // A covered cell may have no entry, an empty one, one of kind None, or one that shares
            // this same configuration. Anything else is a second element inside the first one's
            // area.
            if (other != page.ElementCfgs.end() && other->second && other->second.get() != cfg.get() &&
                other->second->ElementType() != ElementType::None) {
                Problem(address, std::string(ElementTypeName(type)) + at + " covers a cell that is not written -1");
            }
        }
        switch (type) {
            case ElementType::CakeRoll:
            case ElementType::Cake:
            case ElementType::Bullion:
                Problem(address, std::string(ElementTypeName(type)) + at + " appears only during play");
                break;
            case ElementType::Poker:
                // An id of 0 or less names no deck, so there is nothing to look up.
                if (cfg->GeneratorCfgID > 0 && !page.GetPokerGeneratorCfg(cfg->GeneratorCfgID)) {
                    Problem(address, "poker" + at + " deals from missing deck " + std::to_string(cfg->GeneratorCfgID));
                }
                break;
            case ElementType::Billiards:
            case ElementType::Safe:
                if (cfg->Capacity() < 1) {
                    Problem(address, std::string(ElementTypeName(type)) + at + " needs a capacity of at least 1");
                }
                break;
            case ElementType::Skirt:
                // The missing list is tested before its size is read.
                if (!cfg->SkirtColors() || cfg->SkirtColors()->size() != kWardrobeColours) {
                    Problem(address, "wardrobe" + at + " needs exactly 4 colours");
                }
                break;
            case ElementType::Candle:
                // The two colour rules are tested separately: a green candle in a level without
                // green pieces is reported twice.
                if (cfg->ElementColor() != ElementColor::Red && cfg->ElementColor() != ElementColor::Yellow) {
                    Problem(address, "candle" + at + " is neither red nor yellow");
                }
                if (!level->ContainsColor(cfg->ElementColor())) {
                    Problem(address, "candle" + at + " has a colour the level's pieces lack");
                }
                break;
            case ElementType::ColoredBox:
                if (!level->ContainsColor(cfg->ElementColor())) {
                    Problem(address, "coloured box" + at + " has a colour the level's pieces lack");
                }
                break;
            case ElementType::FireTruck:
                if (!TileConvert::IsStraightDirection(cfg->Direction())) {
                    Problem(address, "fire truck" + at + " has no straight direction");
                }
                break;
            case ElementType::Milkshake:
                if (!hasExit) {
                    Problem(address, "milkshake" + at + " on a board without an exit tile");
                }
                break;
            case ElementType::Buttons:
                // One-way links pass. When A lists B and B lists A, the pair is reported once from
                // each side.
                if (const auto* links = cfg->LinkedPoints()) {
                    for (const auto& link : *links) {
                        auto* other = page.GetElementCfg(link.Row, link.Col);
                        if (other && other->LinkedPoints() &&
                            std::any_of(other->LinkedPoints()->begin(), other->LinkedPoints()->end(),
                                        [&](const TilePos& p) { return p.Row == cfg->Row() && p.Col == cfg->Col(); })) {
                            Problem(address, "buttons" + at + " and " + link.GetPosString() + " link each other");
                        }
                    }
                }
                break;
            case ElementType::Kite:
                CheckPathStart(address, *cfg, "kite");
                break;
            case ElementType::YoYo:
                // The yo-yo keeps its path in a list of its own that may be absent, so
                // CheckPathStart, which reads the target points, does not serve here.
                if (!cfg->YoYoTurningPoints() || cfg->YoYoTurningPoints()->empty() ||
                    cfg->YoYoTurningPoints()->front().Row != cfg->Row() ||
                    cfg->YoYoTurningPoints()->front().Col != cfg->Col()) {
                    Problem(address, "yo-yo" + at + " has a path that does not start on it");
                }
                break;
            case ElementType::Clouds:
                CheckPathStart(address, *cfg, "cloud");
                // Kept for the second pass, where the count must be even and each path is compared
                // with its partner's.
                clouds.push_back(cfg.get());
                break;
            default:
                break;
        }
    }
    if (clouds.size() % 2 != 0) {
        Problem(address, "clouds come in pairs");
    }
    for (const ElementCfg* cloud : clouds) {
        const auto& path = cloud->TargetPoints();
        // Short paths stop here, since what follows reads the path's last cell and expects
        // something between the ends.
        if (path.size() < kMinCloudPath) {
            Problem(address, "cloud" + At(cloud->Row(), cloud->Col()) + " has a path shorter than 3 cells");
            continue;
        }
        // The chain's far end holds the other cloud, whose path runs the same cells back; the chain is drawn
        // from the cloud with the smaller key, which says on which side its rainbow's blue band lies.
        for (std::size_t i = 1; i + 1 < path.size(); ++i) {
            // Both ends are left out: in a path of 5 cells, indexes 1 to 3 must hold rainbows.
            const ElementCfg* between = page.GetElementCfg(path[i].Row, path[i].Col);
            if (!between || between->ElementType() != ElementType::Rainbows) {
                Problem(address,
                        "cloud" + At(cloud->Row(), cloud->Col()) + " has no rainbow" + At(path[i].Row, path[i].Col));
            }
        }
        const ElementCfg* other = page.GetElementCfg(path.back().Row, path.back().Col);
        // The partner must list the same cells in reverse: a path 0,0 then 0,1 then 0,2 needs a
        // cloud at 0,2 whose path is 0,2 then 0,1 then 0,0.
        std::vector<TilePos> back(path.rbegin(), path.rend());
        if (!other || other->ElementType() != ElementType::Clouds || other->TargetPoints() != back) {
            // Both clouds of a pair come through here, but only the one with the smaller key must
            // carry a direction: of keys 5 and 9, the cloud with 5. A missing partner is caught by
            // the first branch, so this one can read it.
            Problem(address, "cloud" + At(cloud->Row(), cloud->Col()) + " has no cloud at its path's end going back");
        } else if (cloud->Key() < other->Key() && cloud->Direction() == TileDirection::None) {
            Problem(address, "cloud" + At(cloud->Row(), cloud->Col()) + " starts its chain without a direction");
        }
    }
    if (!page.GetElementCount(ElementType::Rainbows) && !clouds.empty()) {
        Problem(address, "clouds without the rainbow between them");
    }
}

// Tests one page from the outside in: its size, its elements, its tiles, then the lists that refer
// to cells or generators, and last the goals. Nothing here returns early, so one fault does not
// hide the next.
void CheckPage(const std::string& address, const std::shared_ptr<LevelCfg>& level, const TilePageCfg& page) {
    if (!page.IsEmpty() && (page.RowBegin != 0 || page.ColBegin != 0)) {
        Problem(address, "the board does not start at row 0 and column 0");
    }
    // The ends are the last indexes, not counts: a RowEnd of 8 is 9 rows and passes, while 9 is
    // reported.
    if (page.RowEnd + 1 > kMaxRows || page.ColEnd + 1 > kMaxCols) {
        Problem(address, "the board is larger than 9 rows by 11 columns");
    }
    CheckElements(address, level, page);
    // Without a tile that brings new pieces the board only empties: the bot can never win it.
    if (!page.IsEmpty() && std::none_of(page.TileCfgs.begin(), page.TileCfgs.end(), [](const auto& entry) {
            return !entry.second->IsEmpty() && entry.second->TileType == TileType::Enter;
        })) {
        Problem(address, "the board has no tile that brings new pieces: it can never be won");
    }
    for (const auto& [key, tile] : page.TileCfgs) {
        // An id of 0 or less means the tile names no generator, so only positive ids are looked
        // up.
        if (tile->TileType == TileType::Enter && tile->TileGeneratorID > 0 &&
            !page.GetTileGeneratorCfg(tile->TileGeneratorID)) {
            Problem(address, "enter tile at " + tile->TilePos.GetPosString() + " names missing generator " +
                                 std::to_string(tile->TileGeneratorID));
        }
        CheckWalls(address, *tile);
        // A portal is stored with the tile it leads out on, so the exit cell it names must be the
        // tile that holds it.
        if (tile->TilePortalEnter &&
            (tile->TilePortalEnter->ExitRow() != tile->Row() || tile->TilePortalEnter->ExitCol() != tile->Col())) {
            Problem(address, "portal written" + At(tile->Row(), tile->Col()) + " is not on its exit tile");
        }
        if (tile->TileStash) {
            for (int cell : tile->TileStash->Keys()) {
                // Cell keys pack the row and column as row * 200 + column: 605 is row 3, column 5.
                // An envelope can span several cells and each of them needs grass.
                auto* under = page.GetTileCfg(cell / 200, cell % 200);
                if (!under || !under->TileCover || under->TileCover->CoverType() != TileCoverType::Grassplot) {
                    Problem(address, "envelope" + At(tile->Row(), tile->Col()) + " is not all under grass");
                    // One report per envelope is enough, however many of its cells lie bare.
                    break;
                }
            }
        }
    }
    if (page.BlindsCfgs) {
        for (const auto& blinds : *page.BlindsCfgs) {
            if (blinds.CollectCount < 1) {
                Problem(address, "blinds " + std::to_string(blinds.Index) + " collect nothing");
            }
        }
    }
    // What the level editor warns about before a test play: a juicer or cake box with nowhere spare to pour.
    auto listed = [&page](ElementType type, int id) {
        // A list that is absent and one that is there but empty both count as not listed.
        const TargetPointCfg* list = page.GetTargetPointCfg(type, id);
        return list && !list->TargetPoints.empty();
    };
    if (Count(page, ElementType::Juicer) > 0 && !listed(ElementType::Juicer, 0)) {
        Problem(address, "juicers without the default drop points (list 0)");
    }
    // Cake boxes need both lists; having just one of them is still reported.
    if (Count(page, ElementType::CakeBox) > 0 &&
        (!listed(ElementType::CakeBox, 0) || !listed(ElementType::CakeBox, 1))) {
        Problem(address, "cake boxes without the spare drop points (lists 0 and 1)");
    }
    // Counts claims on a cell over all jigsaws of the page, so it has to live outside the loop.
    std::map<int, int> jigsawCells;
    for (const auto& jigsaw : page.JigsawCfgs) {
        for (const auto& [cell, pos] : jigsaw.TilePoints) {
            // The first claim passes and each later one is reported: a cell shared by three
            // jigsaws gives two reports.
            if (++jigsawCells[cell] > 1) {
                Problem(address, "two jigsaws share the cell " + pos.GetPosString());
            }
        }
    }
    for (const auto& [id, generator] : page.TileGeneratorCfgs) {
        for (const auto& rule : generator->SpecialElementOddsCfg) {
            // Limits on these three kinds would have no count to be held against, so either bound
            // above 0 is reported. Both left at 0 pass.
            bool counted = rule.Type != SpecialElementType::Chick && rule.Type != SpecialElementType::Lollipop &&
                           rule.Type != SpecialElementType::BrokenRoomLog;
            if (!counted && (rule.MinCount > 0 || rule.MaxCount > 0)) {
                Problem(address, "generator " + std::to_string(id) + " bounds a kind the board never counts");
            }
            // A generator rule for milkshakes or ring boxes makes sense only with the matching
            // goal, so the level's goal list is asked as well.
            if ((rule.Type == SpecialElementType::Milkshake && !level->GoalCfg()->Contains(GoalType::Milkshake)) ||
                (rule.Type == SpecialElementType::RingBox && !level->GoalCfg()->Contains(GoalType::Ring))) {
                Problem(address, "generator " + std::to_string(id) + " spawns for a goal the level lacks");
            }
        }
    }
    for (const auto& item : level->GoalCfg()->GoalItemCfgs()) {
        // The supply must match exactly: a goal of 12 is reported with 10 on the board and also
        // with 14. The goals belong to the level but are compared with this one page, so in a
        // level of several pages each page must give the full count.
        if (auto supply = Supply(page, item.Type); supply && *supply != item.Count) {
            Problem(address, "goal " + std::to_string(static_cast<int>(item.Type)) + " asks " +
                                 std::to_string(item.Count) + " of " + std::to_string(*supply) + " on the board");
        }
    }
}

// What the reader would pass over in silence: a key it does not know, and a number written as text that it
// would read as its default ("3":"thirty" plays the default moves).
void CheckKeys(const std::string& address, const nlohmann::ordered_json& root) {
    // Only text that does not read as a number is reported: 25 and "25" both pass, and so does a
    // missing key.
    auto number = [&](const nlohmann::ordered_json& node, const char* key, const std::string& what) {
        auto it = node.find(key);
        int value = 0;
        if (it != node.end() && it->is_string() && !CfgText::TryIntValue(it->get_ref<const std::string&>(), value)) {
            Problem(address, what + " is written as text \"" + it->get<std::string>() + "\", not as a number");
        }
    };
    // Reports each key of the object that is not in the given list. Names are compared as text, so
    // case matters.
    auto known = [&](const nlohmann::ordered_json& node, std::initializer_list<const char*> keys,
                     const std::string& what) {
        for (const auto& [key, value] : node.items()) {
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
                Problem(address, what + " has the unknown key \"" + key + "\"");
            }
        }
    };
    // These lists mirror the keys the reader knows. A new key has to be added here as well, or the
    // levels that use it are reported.
    known(root,
          {LevelCfg::CfgKeyDifficulty, LevelCfg::CfgKeyMoves, LevelCfg::CfgKeyElementColors, LevelCfg::CfgKeyTilePages,
           LevelCfg::CfgKeyGoal, LevelCfg::CfgKeyBilliardsColors, LevelCfg::CfgKeyGuide},
          "the level");
    number(root, LevelCfg::CfgKeyDifficulty, "the difficulty");
    number(root, LevelCfg::CfgKeyMoves, "the number of moves");
    // Nodes of another shape are passed over, because only objects have keys to compare.
    if (auto pages = root.find(LevelCfg::CfgKeyTilePages); pages != root.end() && pages->is_array()) {
        for (const auto& page : *pages) {
            if (page.is_object()) {
                known(page,
                      {TilePageCfg::CfgKeyTilePos, TilePageCfg::CfgKeyTiles, TilePageCfg::CfgKeyElements,
                       TilePageCfg::CfgKeyTileGenerators, TilePageCfg::CfgKeyConveyors, TilePageCfg::CfgKeyScarfs,
                       TilePageCfg::CfgKeyJigsaws, TilePageCfg::CfgKeyPokerGenerators, TilePageCfg::CfgKeyBlinds,
                       TilePageCfg::CfgKeyCrystalBallPoints, TilePageCfg::CfgKeyPinataPoints,
                       TilePageCfg::CfgKeyJuicerPoints, TilePageCfg::CfgKeyPokerPoints,
                       TilePageCfg::CfgKeyCakeBoxPoints, TilePageCfg::CfgKeySafePoints},
                      "a board page");
            }
        }
    }
    if (auto guide = root.find(LevelCfg::CfgKeyGuide); guide != root.end() && guide->is_array()) {
        for (const auto& step : *guide) {
            if (step.is_object()) {
                known(step,
                      {GuideStepCfg::CfgKeyStepID, GuideStepCfg::CfgKeyContentPosition, GuideStepCfg::CfgKeyTouchTiles,
                       GuideStepCfg::CfgKeyMaskGoals, GuideStepCfg::CfgKeyMaskTiles, GuideStepCfg::CfgKeyMaskRects,
                       GuideStepCfg::CfgKeyMaskBooster},
                      "a tutorial step");
                number(step, GuideStepCfg::CfgKeyStepID, "a tutorial step's number");
                number(step, GuideStepCfg::CfgKeyMaskBooster, "a tutorial step's booster");
            }
        }
    }
}

// Tutorial steps: numbered from 1, on board tiles, guided swaps between neighbours, each with its text.
void CheckGuide(const std::string& address, const std::string& textKey, int id, const std::shared_ptr<LevelCfg>& level,
                const std::string& texts) {
    // Most of what follows needs steps to look at, so a level without a tutorial passes here;
    // CheckLevels demands one where it is required.
    const auto& guide = level->GuideCfg();
    if (!guide) {
        return;
    }
    // Touch cells are tested against the level's current page only.
    const auto& page = *level->CurrentTilePageCfg();
    int expected = 1;
    for (const auto& [stepID, stepCfg] : guide->GuideStepCfgs) {
        const GuideStepCfg& step = *stepCfg;
        // The expected number goes up with each step, whether or not it matched. Steps 1, 3, 4 are
        // therefore reported twice: 3 where 2 was due and 4 where 3 was.
        if (stepID != expected++) {
            Problem(address, "tutorial step " + std::to_string(stepID) + " is out of order");
        }
        for (const auto& cell : step.TouchTiles) {
            if (page.IsTileEmpty(cell.Row, cell.Col)) {
                Problem(address, "tutorial step " + std::to_string(stepID) + " lets a touch through off the board");
            }
        }
        // The sum of the row and column distances must be 1. Cells 2,3 and 2,4 give 0 + 1 and
        // pass; a diagonal gives 2 and the same cell twice gives 0. A step with a single touch
        // cell guides no swap and is left out.
        if (step.TouchTiles.size() >= 2 && std::abs(step.TouchTiles[0].Row - step.TouchTiles[1].Row) +
                                                   std::abs(step.TouchTiles[0].Col - step.TouchTiles[1].Col) !=
                                               1) {
            Problem(address, "tutorial step " + std::to_string(stepID) + " guides a swap between cells apart");
        }
        // Step 2 of level 12 looks for Level_12_2, and the log board's step 2 for SecretStory_1_2.
        // The closing quote in the search keeps Level_1_1 from being found inside Level_1_10.
        std::string key = textKey + "_" + std::to_string(id) + "_" + std::to_string(stepID);
        if (texts.find("key=\"" + key + "\"") == std::string::npos) {
            Problem(address, "tutorial text " + key + " is missing");
        }
    }
}

// Levels that unlock a pre-level booster: their start shows the booster's own tutorial text.
std::set<int> BoosterUnlockLevels(Assets& assets) {
    std::set<int> levels;
    auto text = assets.LoadText(kBoosters);
    // If the booster file cannot be loaded or is not an array, the set stays empty and the booster
    // rule in CheckLevels then applies to no level.
    if (!text) {
        return levels;
    }
    // With exceptions switched off, broken JSON gives a discarded value, which is not an array and
    // ends in the return below.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_array()) {
        return levels;
    }
    for (const auto& booster : json) {
        int type = booster.value("Type", 0);
        // A range test on the enum's numbers: it relies on the pre-level boosters lying together
        // from RowCol to Rainbow.
        if (type >= static_cast<int>(BoosterType::RowCol) && type <= static_cast<int>(BoosterType::Rainbow)) {
            levels.insert(booster.value("UnlockLevelID", 0));
        }
    }
    return levels;
}

// The level number of a file named Level_<id>.json; 0 for other names.
int LevelNumber(const std::string& address) {
    auto slash = address.rfind('/');
    std::string name = address.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.rfind("Level_", 0) != 0) {
        return 0;
    }
    // Skips the 6 characters of "Level_" and reads digits up to the first other character:
    // "Level_25.json" gives 25. A name without digits there gives 0, like a name of another form.
    return std::atoi(name.c_str() + 6);
}

void CheckLevels(CheckContext& context) {
    // Without the text file the search runs over an empty string, so each tutorial step is
    // reported as lacking its text.
    std::string texts = context.assets.LoadText(kGuideTexts).value_or("");
    std::set<int> boosterLevels = BoosterUnlockLevels(context.assets);
    for (const auto& address : context.assets.List(kLevelFolder)) {
        if (!address.ends_with(".json")) {
            continue;
        }
        ++context.files;
        auto text = context.assets.LoadText(address);
        if (!text) {
            continue;
        }
        // Each file is parsed as level 1; its real number is taken from the file name further
        // down, for the tutorial texts and the booster rule.
        auto level = std::make_shared<LevelCfg>(1, LevelType::Main);
        if (!level->Parse(*text)) {
            Problem(address, "is not a level object");
            continue;
        }
        // Works on the raw JSON because the parsed level no longer shows keys that the reader
        // passed over. The ordered type keeps the reports in the order of the file.
        CheckKeys(address, nlohmann::ordered_json::parse(*text, nullptr, false));
        std::string written = level->CreateLevelCfgData();
        // Compares the writer's text with the text written after reading it back, not with the
        // file itself, so spacing and key order in the file do not matter. A difference means that
        // a value is lost or changed on the way.
        LevelCfg again(1, written, LevelType::Main);
        if (again.CreateLevelCfgData() != written) {
            Problem(address, "does not read back to the same level");
        }
        for (ElementColor color : level->ElementColors()) {
            if (!IsPlayColor(color)) {
                Problem(address, "colour " + std::to_string(static_cast<int>(color)) + " is not a piece colour");
            }
        }
        std::set<GoalType> goals;
        for (const auto& item : level->GoalCfg()->GoalItemCfgs()) {
            // The insert fails for a kind already in the set, which marks the second mention.
            if (!goals.insert(item.Type).second) {
                Problem(address, "goal " + std::to_string(static_cast<int>(item.Type)) + " is listed twice");
            }
        }
        for (const auto& page : level->TilePages()) {
            CheckPage(address, level, *page);
        }
        // The log board's file name carries no level number, so it takes the fixed number 1 and
        // its own text prefix.
        bool logBoard = address.find(kLogBoard) != std::string::npos;
        int id = logBoard ? 1 : LevelNumber(address);
        CheckGuide(address, logBoard ? kLogBoardTexts : "Level", id, level, texts);
        if (logBoard && !level->GuideCfg()) {
            Problem(address, "the log board needs a tutorial: its play starts when the tutorial ends");
        }
        if (level->GuideCfg() && boosterLevels.count(id)) {
            Problem(address, "a level that unlocks a pre-level booster carries a board tutorial");
        }
        // Builds a real board, as the configuration alone cannot tell whether a move exists. The
        // fixed seed gives the same pieces on each run, so a result can be repeated.
        TilePage board(level->CurrentTilePageCfg(), level, std::make_shared<BoardRandom>(1));
        if (!board.IsEmpty() && board.GetMatchHintsCount() == 0) {
            Problem(address, "the board has no move at the start");
        }
        // The tutorial runs before play clears what the board starts with: its guided steps would find another board.
        if (level->GuideCfg() && board.CheckMatchingElements()) {
            Problem(address, "the tutorial's board starts with a ready match");
        }
    }
}

// Every main level has its file, and no file lies beyond the last: the game would play an empty stand-in for a
// missing one, and never reach one past the count.
void CheckMainLevels(CheckContext& context) {
    std::set<int> found;
    for (const auto& address : context.assets.List(kLevelFolder)) {
        // Searches from just past "Configs/Levels/": another slash after that point means the file
        // lies in a subfolder.
        if (address.find('/', std::string_view(kLevelFolder).size() + 1) != std::string::npos) {
            continue;  // challenge and broken-room levels live in folders of their own
        }
        // A number of 0 stands for a name of another form, which is ignored here.
        if (int id = LevelNumber(address); id > 0) {
            found.insert(id);
            if (id > LevelConstant::MaxLevelCount) {
                Problem(address, "lies beyond the last main level " + std::to_string(LevelConstant::MaxLevelCount));
            }
        }
    }
    // Walks the expected numbers rather than the files, so each gap is reported under the name its
    // file would have. The file count rises by one per expected level, whether or not it is there.
    for (int id = 1; id <= LevelConstant::MaxLevelCount; ++id) {
        ++context.files;
        if (!found.count(id)) {
            Problem(std::string(kLevelFolder) + "/Level_" + std::to_string(id) + ".json", "main level has no file");
        }
    }
}

// Registered under two names, so that the check command can run either one alone with --only.
const CheckRegistrar kLevels("levels", CheckLevels);
const CheckRegistrar kMainLevels("main_levels", CheckMainLevels);

}  // namespace
}  // namespace lb::dev
