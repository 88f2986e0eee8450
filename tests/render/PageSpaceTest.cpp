#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/PageSpace.h"

namespace lb {
namespace {

bool Overlap(const glm::ivec4& a, const glm::ivec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// Pictures of a room's sizes, taken and given back at random: what is taken stays inside the page and never
// overlaps, and once everything is back the whole page is free again.
TEST(PageSpace, TakenRectanglesStayInsideAndApartWhateverTheOrder) {
    constexpr int kSide = 2064;
    PageSpace page({kSide, kSide});
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(3, 900);
    std::vector<glm::ivec4> taken;
    for (int step = 0; step < 400; ++step) {
        if (!taken.empty() && random() % 3 == 0) {
            const std::size_t i = random() % taken.size();
            page.Give(taken[i]);
            taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const glm::ivec2 size{side(random), side(random)};
        auto at = page.Take(size);
        if (!at) {
            continue;
        }
        const glm::ivec4 rect{at->x, at->y, size.x, size.y};
        ASSERT_GE(rect.x, 0);
        ASSERT_GE(rect.y, 0);
        ASSERT_LE(rect.x + rect.z, kSide);
        ASSERT_LE(rect.y + rect.w, kSide);
        for (const glm::ivec4& other : taken) {
            ASSERT_FALSE(Overlap(rect, other)) << "step " << step;
        }
        taken.push_back(rect);
    }
    EXPECT_EQ(page.Count(), static_cast<int>(taken.size()));
    for (const glm::ivec4& rect : taken) {
        page.Give(rect);
    }
    EXPECT_TRUE(page.Empty());
    EXPECT_EQ(page.Take({kSide, kSide}), glm::ivec2(0, 0));
}

// Four quarters fill the page; a quarter given back is the only room left, and a rectangle that was never taken
// gives nothing back.
TEST(PageSpace, SpaceGivenBackIsTakenAgain) {
    PageSpace page({1024, 1024});
    std::vector<glm::ivec4> quarters;
    for (int i = 0; i < 4; ++i) {
        auto at = page.Take({512, 512});
        ASSERT_TRUE(at.has_value());
        quarters.push_back({at->x, at->y, 512, 512});
    }
    EXPECT_FALSE(page.Take({1, 1}).has_value());
    page.Give({0, 0, 100, 100});
    EXPECT_FALSE(page.Take({1, 1}).has_value());
    page.Give(quarters[2]);
    EXPECT_FALSE(page.Take({513, 1}).has_value());
    EXPECT_EQ(page.Take({512, 512}), glm::ivec2(quarters[2].x, quarters[2].y));
    EXPECT_EQ(page.TakenArea(), 1024u * 1024u);
}

}  // namespace
}  // namespace lb
