#include "tools/level_editor/records/EditLevelCfg.h"

#include <algorithm>
#include <functional>
#include <set>

namespace lb::LevelEditor {
namespace {

template <class F>
int OverPages(const LevelCfg& level, F&& count) {
    int total = 0;
    for (const TilePageCfgPtr& page : level.TilePages()) {
        if (page) {
            total += count(*page);
        }
    }
    return total;
}

// Each element once, under the cell that anchors it.
template <class F>
int CountElements(const TilePageCfg& page, F&& counts) {
    int total = 0;
    for (const auto& [key, cfg] : page.ElementCfgs) {
        if (cfg && cfg->Key() == key) {
            total += counts(*cfg);
        }
    }
    return total;
}

// Each board tile (a cell whose type is not None).
template <class F>
int CountTiles(const TilePageCfg& page, F&& counts) {
    int total = 0;
    for (const auto& [key, tile] : page.TileCfgs) {
        if (tile && !tile->IsEmpty()) {
            total += counts(*tile);
        }
    }
    return total;
}

// The pieces that stay where they stand for the whole level, so the carpet never reaches under them.
bool IsPermanentAndImmovable(ElementType type) {
    switch (type) {
        case ElementType::Toaster:
        case ElementType::CrystalBall:
        case ElementType::FireTruck:
        case ElementType::Safe:
        case ElementType::Plasma:
            return true;
        default:
            return false;
    }
}

bool CoverIs(const std::shared_ptr<TileCover>& cover, TileCoverType type) {
    return cover && cover->CoverType() == type;
}

void AddOnce(std::vector<ElementColor>& colors, ElementColor color) {
    if (std::find(colors.begin(), colors.end(), color) == colors.end()) {
        colors.push_back(color);
    }
}

}  // namespace

void EditLevelCfg::AddColor(ElementColor color) {
    if (std::find(ElementColors().begin(), ElementColors().end(), color) != ElementColors().end()) {
        return;
    }
    MutableElementColors().push_back(color);
    AddOnce(MutableBilliardsColors(), color);
}

void EditLevelCfg::RemoveColor(ElementColor color) {
    std::erase(MutableElementColors(), color);
    std::erase(MutableBilliardsColors(), color);
}

void EditLevelCfg::AddBilliardsColor(ElementColor color) {
    AddOnce(MutableBilliardsColors(), color);
}

void EditLevelCfg::RemoveBilliardsColor(ElementColor color) {
    std::erase(MutableBilliardsColors(), color);
}

int EditLevelCfg::GetElementCount(ElementType type) const {
    return OverPages(*this, [&](const TilePageCfg& page) { return page.GetElementCount(type); });
}

int EditLevelCfg::GetElementLimitCount(ElementType type) const {
    return OverPages(*this, [&](const TilePageCfg& page) {
        return static_cast<int>(page.GetGeneratorElementLimitCount(type)) + page.GetInitialElementCount(type);
    });
}

int EditLevelCfg::GetTileStashCount(TileStashType type) const {
    return OverPages(*this, [&](const TilePageCfg& page) {
        return CountTiles(page, [&](const TileCfg& tile) {
            return tile.TileStash && tile.TileStash->Type() == type && tile.TileStash->Key() == tile.Key() ? 1 : 0;
        });
    });
}

int EditLevelCfg::GetTileCarpetCount() const {
    return OverPages(*this, [&](const TilePageCfg& page) {
        // The cells under envelopes are not carpeted.
        std::set<int> stashed;
        for (const auto& [key, tile] : page.TileCfgs) {
            if (tile && tile->TileStash && tile->TileStash->Key() == tile->Key()) {
                for (int cell : tile->TileStash->Keys()) {
                    stashed.insert(cell);
                }
            }
        }
        return CountTiles(page, [&](const TileCfg& tile) {
            const bool covered = tile.TileCover && tile.TileCover->CoverType() != TileCoverType::Grassplot;
            if (covered || stashed.count(tile.Key()) || page.IsConveyor(tile.Row(), tile.Col())) {
                return 0;
            }
            const ElementCfg* element = page.GetElementCfg(tile.Row(), tile.Col());
            return element && IsPermanentAndImmovable(element->ElementType()) ? 0 : 1;
        });
    });
}

int EditLevelCfg::GetElementCatCount() const {
    return OverPages(*this, [&](const TilePageCfg& page) {
        return CountElements(page, [](const ElementCfg& cfg) {
            return cfg.ElementType() == ElementType::CatHouse && cfg.HideType() == HideType::Hided ? 1 : 0;
        });
    });
}

int EditLevelCfg::GetElementMilkshake() const {
    return OverPages(*this, [&](const TilePageCfg& page) {
        return CountElements(page, [](const ElementCfg& cfg) {
            if (cfg.ElementType() == ElementType::Milkshake) {
                return 1;
            }
            return cfg.ElementType() == ElementType::Juicer ? static_cast<int>(cfg.ElementLevel()) : 0;
        });
    });
}

int EditLevelCfg::GetScarfCount() const {
    return OverPages(*this, [](const TilePageCfg& page) { return static_cast<int>(page.ScarfCfgs.size()); });
}

int EditLevelCfg::GetCoverJamCount() const {
    return OverPages(*this, [](const TilePageCfg& page) {
        return CountTiles(page,
                          [](const TileCfg& tile) { return CoverIs(tile.TileCover, TileCoverType::Jam) ? 1 : 0; });
    });
}

int EditLevelCfg::GetCoverPetalCount() const {
    return OverPages(*this, [](const TilePageCfg& page) {
        return CountTiles(page,
                          [](const TileCfg& tile) { return CoverIs(tile.TileCover, TileCoverType::Petal) ? 1 : 0; });
    });
}

int EditLevelCfg::GetCoverHayCount() const {
    return OverPages(*this, [](const TilePageCfg& page) {
        return CountTiles(page, [](const TileCfg& tile) { return CoverIs(tile.TopCover, TileCoverType::Hay) ? 1 : 0; });
    });
}

int EditLevelCfg::GetTileWallCount() const {
    return OverPages(*this, [](const TilePageCfg& page) {
        return CountTiles(page, [](const TileCfg& tile) {
            int walls = 0;
            for (const auto* wall : {&tile.TileWallUp, &tile.TileWallLeft, &tile.TileWallDown, &tile.TileWallRight}) {
                walls += *wall && (*wall)->IsBlocking() ? 1 : 0;
            }
            return walls;
        });
    });
}

int EditLevelCfg::GetElementCrystalBall(ElementColor color) const {
    const bool any = color == ElementColor::None || color == ElementColor::Random;
    return OverPages(*this, [&](const TilePageCfg& page) {
        return CountElements(page, [&](const ElementCfg& cfg) {
            return cfg.ElementType() == ElementType::CrystalBall && (any || cfg.ElementColor() == color) ? 1 : 0;
        });
    });
}

void EditLevelCfg::UpdateLevelGoals() {
    auto E = [this](ElementType type) { return GetElementCount(type); };
    auto L = [this](ElementType type) { return GetElementLimitCount(type); };
    if (!GoalCfg()) {
        return;
    }
    for (GoalItemCfg& item : GoalCfg()->MutableGoalItemCfgs()) {
        std::optional<int> count;
        switch (item.Type) {
            case GoalType::Book:
                count = E(ElementType::Book);
                break;
            case GoalType::Statue:
                count = E(ElementType::Statue);
                break;
            case GoalType::Ring:
                count = E(ElementType::RingBox_1) + L(ElementType::RingBox_1);
                break;
            case GoalType::Carpet:
                count = GetTileCarpetCount();
                break;
            case GoalType::Soda:
                count = E(ElementType::Refrigerator) * 9;
                break;
            case GoalType::Envelope:
                count = GetTileStashCount(TileStashType::Envelope);
                break;
            case GoalType::Milkshake:
                count = GetElementMilkshake() + L(ElementType::Milkshake);
                break;
            case GoalType::Cat:
                count = GetElementCatCount();
                break;
            case GoalType::ColoredBox:
                count = E(ElementType::ColoredBox);
                break;
            case GoalType::Cookie:
                count = E(ElementType::Cookie) + L(ElementType::Cookie);
                break;
            case GoalType::Scarf:
                count = GetScarfCount();
                break;
            case GoalType::Jam:
                count = GetCoverJamCount() + E(ElementType::JamJar) * 9;
                break;
            case GoalType::Jar:
                count = E(ElementType::Jar) + L(ElementType::Jar);
                break;
            case GoalType::Buttons:
                count = E(ElementType::Buttons);
                break;
            case GoalType::Candy:
                count = (E(ElementType::Pinata) + L(ElementType::Pinata)) * 3;
                break;
            case GoalType::Candle:
                count = E(ElementType::Candle);
                break;
            case GoalType::Petal:
                count = GetCoverPetalCount() + E(ElementType::Hydrangea) * 16;
                break;
            case GoalType::Billiards:
                count = E(ElementType::Billiards) + L(ElementType::Billiards);
                break;
            case GoalType::Kite:
                count = E(ElementType::Kite);
                break;
            case GoalType::Cake:
                count = E(ElementType::CakeBox) * 4;
                break;
            case GoalType::Chick:
                count = E(ElementType::Chick) + L(ElementType::Chick);
                break;
            case GoalType::Lollipop:
                count = E(ElementType::Lollipop) + L(ElementType::Lollipop);
                break;
            case GoalType::Skirt:
                count = E(ElementType::Skirt) * 4;
                break;
            case GoalType::Clouds:
                count = E(ElementType::Clouds);
                break;
            case GoalType::Rabbit:
                count = E(ElementType::Rabbits) * 4;
                break;
            default:
                break;  // the designer's count stands
        }
        if (count) {
            item.Count = *count;
        }
    }
}

}  // namespace lb::LevelEditor
