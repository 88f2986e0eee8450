#include <gtest/gtest.h>

#include "rooms/scene/RoomScene.h"

namespace lb {
namespace {

TEST(RoomSceneTest, TheRoomFitsTheScreenWithItsMargins) {
    struct Case {
        float fit, edge, scale;
    } cases[] = {
        {1800, 0, 0.78f},    // narrower than the design: 1800 / 2320
        {1500, 0, 0.78f},    // 1500 / 2320 is below 0.75, so 1500 / 1920
        {2000, 100, 0.79f},  // wide, but short of 2520
        {1920, 0, 0.83f},    // the design screen itself
        {2400, 0, 1.0f},     // room to spare
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(RoomScene::RoomScaleFor(c.fit, c.edge), c.scale) << c.fit << " " << c.edge;
    }
}

}  // namespace
}  // namespace lb
