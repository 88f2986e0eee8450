// Blinds as drawn by the real renderer: their slats hide every cell of their rectangle to its corners, and the
// pieces of the cells around them still show.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "gallery/SceneHost.h"
#include "puzzle/BoardScene.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/view/BoardView.h"
#include "tool/ToolAssets.h"

namespace lb::dev {
namespace {

// A 5 x 5 board with a blind over rows 1-2 and columns 1-3 and a one-row blind over row 4, columns 0-1.
constexpr const char* kLevel = R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0",
    "2":{"0":"1,1,1,1,1","1":"3,3,3,3,3","2":"3,3,3,3,3","3":"3,3,3,3,3","4":"3,3,3,3,3"},
    "9":["1:1-1-2-3|2:0|3:13|4:12","1:4-0-4-1|2:0|3:13|4:5"]}]})";

bool UnderBlind(int row, int col) {
    return (row >= 1 && row <= 2 && col >= 1 && col <= 3) || (row == 4 && col <= 1);
}

int Difference(const FramePixels& a, const FramePixels& b, glm::vec2 screen) {
    const int x = static_cast<int>(screen.x);
    const int y = static_cast<int>(screen.y);
    if (x < 0 || y < 0 || x >= a.width || y >= a.height) {
        return -1;
    }
    const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
    return std::abs(a.rgba[at] - b.rgba[at]) + std::abs(a.rgba[at + 1] - b.rgba[at + 1]) +
           std::abs(a.rgba[at + 2] - b.rgba[at + 2]);
}

TEST(BlindsPicture, ABlindsSlatsHideExactlyItsCellsOnScreen) {
    ToolAssets assets;
    const glm::vec2 screen(960.0f, 540.0f);
    std::string error;
    auto host = MakeSceneHost(screen, &error);
    ASSERT_NE(host, nullptr) << error;
    auto built = MakeBoardScene(*host->Services().textures, screen, kLevel, 5, false, &error);
    ASSERT_NE(built, nullptr) << error;
    BoardScene& scene = *built;
    host->Attach(std::make_unique<SceneApp>(std::move(built)));
    // The cords and plates hang over the slats and below them: the slats alone are judged.
    Object& blinds = scene.View().BlindsLayerObject();
    for (std::size_t i = 0; i < blinds.ChildCount(); ++i) {
        if (Object* rope = blinds.Child(i).Find("Rope")) {
            rope->SetActive(false);
        }
    }
    for (int frame = 0; frame < 5; ++frame) {
        host->Step(1.0 / 60.0);
    }
    std::optional<FramePixels> with = host->Capture();
    blinds.SetActive(false);
    host->Step(1.0 / 60.0);
    std::optional<FramePixels> without = host->Capture();
    ASSERT_TRUE(with && without);

    TilePageLayer& board = scene.Board();
    const ScreenSpace& space = scene.GetWorld().Screen();
    const glm::vec2 cell = board.GetTilePositionToWorldSpace(0, 1) - board.GetTilePositionToWorldSpace(0, 0);
    const float side = glm::length(cell);
    ASSERT_GT(side, 0.0f);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            const bool under = UnderBlind(row, col);
            // A hidden cell to its corners; a cell beside one keeps all but the frame along its edge.
            const float reach = (under ? 0.42f : 0.25f) * side;
            const glm::vec2 centre = board.GetTilePositionToWorldSpace(row, col);
            for (const glm::vec2 d : {glm::vec2(0, 0), glm::vec2(-reach, -reach), glm::vec2(reach, -reach),
                                      glm::vec2(-reach, reach), glm::vec2(reach, reach)}) {
                const int diff = Difference(*with, *without, space.WorldToScreen(centre + d));
                ASSERT_GE(diff, 0) << "off the picture";
                EXPECT_EQ(diff > 24, under) << "at " << d.x << "," << d.y << ": " << diff;
            }
        }
    }
}

}  // namespace
}  // namespace lb::dev
