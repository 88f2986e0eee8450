/*
 * Keeps an edited level's colours, tutorial and goal counts in line with its board. Reloading
 * swaps the pages and the tutorial for editable copies, and the counters depend on that, because
 * they find pages by a cast to the editable type. The goal recount sums those counters over the
 * pages and writes the results into the goal list the level holds. No edit here triggers the
 * recount, so it has to be called once the board has changed.
 */
#include "tools/level_editor/records/EditLevelCfg.h"

#include <algorithm>
#include <functional>
#include <set>

namespace lb::LevelEditor {
namespace {

// Sums a per-page count. A page that is null or not in its editable form adds nothing, so the
// totals are complete only after ReloadCfg has converted the pages.
template <class F>
int OverPages(const LevelCfg& level, F&& count) {
    int total = 0;
    for (const TilePageCfgPtr& page : level.TilePages()) {
        if (auto editable = std::dynamic_pointer_cast<EditTilePageCfg>(page)) {
            total += count(*editable);
        }
    }
    return total;
}

void AddOnce(std::vector<ElementColor>& colors, ElementColor color) {
    if (std::find(colors.begin(), colors.end(), color) == colors.end()) {
        colors.push_back(color);
    }
}

}  // namespace

void EditLevelCfg::AddColor(ElementColor color) {
    // Leaving early matters for the billiards list: a colour the designer took off that list alone
    // is not put back by adding the piece colour a second time.
    if (std::find(ElementColors().begin(), ElementColors().end(), color) != ElementColors().end()) {
        return;
    }
    MutableElementColors().push_back(color);
    AddOnce(MutableBilliardsColors(), color);
}

void EditLevelCfg::RemoveColor(ElementColor color) {
    // Both erases do nothing for an absent colour, so removing one twice is harmless.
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
    // Adds two sources for each page: the limit its generators set for the kind and the pieces of
    // that kind listed as initial ones. Pieces placed on the board are not in it; GetElementCount
    // gives those.
    return OverPages(*this, [&](const TilePageCfg& page) {
        return static_cast<int>(page.GetGeneratorElementLimitCount(type)) + page.GetInitialElementCount(type);
    });
}

int EditLevelCfg::GetTileStashCount(TileStashType type) const {
    return OverPages(*this, [&](const EditTilePageCfg& page) { return page.GetTileStashCount(type); });
}

int EditLevelCfg::GetTileCarpetCount() const {
    return OverPages(*this, [](const EditTilePageCfg& page) { return page.GetTileCarpetCount(); });
}

int EditLevelCfg::GetElementCatCount() const {
    return OverPages(*this, [](const EditTilePageCfg& page) { return page.GetElementCatCount(); });
}

int EditLevelCfg::GetElementMilkshake() const {
    return OverPages(*this, [](const EditTilePageCfg& page) { return page.GetElementMilkshake(); });
}

int EditLevelCfg::GetScarfCount() const {
    return OverPages(*this, [](const EditTilePageCfg& page) { return static_cast<int>(page.ScarfCfgs.size()); });
}

int EditLevelCfg::GetCoverJamCount() const {
    return OverPages(*this, [](const EditTilePageCfg& page) { return page.GetCoverJamCount(); });
}

int EditLevelCfg::GetCoverPetalCount() const {
    return OverPages(*this, [](const EditTilePageCfg& page) { return page.GetCoverPetalCount(); });
}

int EditLevelCfg::GetCoverHayCount() const {
    return OverPages(*this, [](const EditTilePageCfg& page) { return page.GetCoverHayCount(); });
}

int EditLevelCfg::GetTileWallCount() const {
    return OverPages(*this, [](const EditTilePageCfg& page) { return page.GetTileWallCount(); });
}

int EditLevelCfg::GetElementCrystalBall(ElementColor color) const {
    return OverPages(*this, [&](const EditTilePageCfg& page) { return page.GetElementCrystalBall(color); });
}

// Every call makes fresh copies, even of pages already editable, so page, tutorial and step
// pointers taken before it no longer belong to the level.
void EditLevelCfg::ReloadCfg() {
    std::vector<TilePageCfgPtr> pages;
    for (const TilePageCfgPtr& page : TilePages()) {
        // A null page becomes an empty editable one, which keeps the page count and the order.
        pages.push_back(page ? std::make_shared<EditTilePageCfg>(*page) : std::make_shared<EditTilePageCfg>());
    }
    // Replaced only after the loop, since the loop is still reading the old list.
    MutableTilePages() = std::move(pages);
    if (GuideCfg()) {
        SetGuideCfg(std::make_shared<EditGuideCfg>(*GuideCfg()));
    }
}

EditTilePageCfgPtr EditLevelCfg::CurrentEditTilePageCfg() {
    if (TilePages().empty()) {
        MutableTilePages().push_back(std::make_shared<EditTilePageCfg>());
    }
    auto page = std::dynamic_pointer_cast<EditTilePageCfg>(TilePages().front());
    if (!page) {
        // A page still in the game's form is copied and the copy put in its place; without that
        // the edits would go to an object the level doesn't hold.
        page = std::make_shared<EditTilePageCfg>(*TilePages().front());
        MutableTilePages().front() = page;
    }
    return page;
}

EditGuideStepCfgPtr EditLevelCfg::AddGuideStepCfg() {
    auto guide = EditGuide();
    // Also taken when a tutorial exists but isn't in its editable form, in which case the new one
    // replaces it.
    if (!guide) {
        guide = std::make_shared<EditGuideCfg>(LevelID);
        SetGuideCfg(guide);
    }
    return guide->AddGuideStepCfg();
}

void EditLevelCfg::DeleteGuideStepCfg(const EditGuideStepCfg* step) {
    // Deleting the last step leaves an empty tutorial in place; Reset is what drops it.
    if (auto guide = EditGuide(); guide && step) {
        guide->DeleteGuideStepCfg(step);
    }
}

void EditLevelCfg::UpdateTileGeneratorCfgs(const std::vector<ElementColor>& colors) {
    for (const TilePageCfgPtr& page : TilePages()) {
        if (auto editable = std::dynamic_pointer_cast<EditTilePageCfg>(page)) {
            editable->UpdateTileGeneratorCfgs(colors);
        }
    }
}

bool EditLevelCfg::CanGeneratorElement(ElementType type) const {
    // One page is enough, either through a generator's initial pieces or through what its
    // generators can drop.
    return std::any_of(TilePages().begin(), TilePages().end(), [&](const TilePageCfgPtr& page) {
        return page && (page->GetInitialElementCount(type) > 0 || page->CanGeneratorElement(type));
    });
}

bool EditLevelCfg::CheckNormalElementRed() const {
    // The tests run from the cheapest to the widest: red must be a level colour at all, then a red
    // crystal ball settles it, then the generators are asked page by page.
    if (!ContainsColor(ElementColor::Red)) {
        return false;
    }
    if (GetElementCrystalBall(ElementColor::Red) > 0) {
        return true;
    }
    for (const TilePageCfgPtr& page : TilePages()) {
        if (!page) {
            continue;
        }
        const auto generators = page->GetAvailableGeneratorCfgs();
        // A page with no available generator counts as able to show red, since no weights are
        // there to rule it out.
        if (generators.empty()) {
            return true;
        }
        for (const TileGeneratorCfg* generator : generators) {
            // A single generator with a red weight of 1 or more is enough; weights of 0 in the
            // others don't matter.
            if (generator->NormalElementOdds.GetOdds(ElementColor::Red) >= 1) {
                return true;
            }
        }
    }
    return false;
}

// Must name the same kinds as the switch in UpdateLevelGoals. A kind added to only one of them
// would be reported as typed by hand yet overwritten, or reported as recounted yet left alone.
bool EditLevelCfg::RecountsGoal(GoalType type) {
    switch (type) {
        case GoalType::Book:
        case GoalType::Statue:
        case GoalType::Ring:
        case GoalType::Carpet:
        case GoalType::Soda:
        case GoalType::Envelope:
        case GoalType::Milkshake:
        case GoalType::Cat:
        case GoalType::ColoredBox:
        case GoalType::Cookie:
        case GoalType::Scarf:
        case GoalType::Jam:
        case GoalType::Jar:
        case GoalType::Buttons:
        case GoalType::Candy:
        case GoalType::Candle:
        case GoalType::Petal:
        case GoalType::Billiards:
        case GoalType::Kite:
        case GoalType::Cake:
        case GoalType::Chick:
        case GoalType::Lollipop:
        case GoalType::Skirt:
        case GoalType::Clouds:
        case GoalType::Rabbit:
            return true;
        default:
            return false;
    }
}

void EditLevelCfg::UpdateLevelGoals() {
    // E counts elements placed on the pages, L what the generators may still add. A goal uses both
    // where its pieces can also come from generators.
    auto E = [this](ElementType type) { return GetElementCount(type); };
    auto L = [this](ElementType type) { return GetElementLimitCount(type); };
    if (!GoalCfg()) {
        return;
    }
    for (GoalItemCfg& item : GoalCfg()->MutableGoalItemCfgs()) {
        // Stays unset for kinds the board doesn't decide. A recount of 0 is still a value and
        // overwrites the old count.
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
                // Each refrigerator is worth 9, so two of them make a goal of 18.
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
                // Covers and jars add up: 5 from the covers and one jar give 5 + 9 = 14.
                count = GetCoverJamCount() + E(ElementType::JamJar) * 9;
                break;
            case GoalType::Jar:
                count = E(ElementType::Jar) + L(ElementType::Jar);
                break;
            case GoalType::Buttons:
                count = E(ElementType::Buttons);
                break;
            case GoalType::Candy:
                // The factor applies to placed and generated ones alike: 2 placed and a limit of 1
                // give (2 + 1) * 3 = 9.
                count = (E(ElementType::Pinata) + L(ElementType::Pinata)) * 3;
                break;
            case GoalType::Candle:
                count = E(ElementType::Candle);
                break;
            case GoalType::Petal:
                // With 3 from the covers and one hydrangea the goal is 3 + 16 = 19.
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
