#pragma once
// Blinds hung over rectangles of cells: a slat picture per cell (the frame's rails on the outer cells,
// overhanging them, and the pull cord's column in the middle), and the cord with its plate, which shows
// what the blinds collect and how many more. A landing lowers the count and swings the cord; once
// complete the cord is drawn up and the slats burst.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace lb {

class BlindsData;
class Object;
class TilePage;

class BlindsLayer : public Component {
  public:
    static constexpr const char* kSkeleton = "GameScene/Elements/Blinds.skeleton";
    // The longest cord: blinds of nine rows (more rows hang the same cord).
    static constexpr int kMostRopeIndex = 8;
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kBurstDelay = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;
    // From the dismissal until the node has ended itself (the board lets it go after 0.7 s, it goes 0.5 s later).
    static constexpr float kDismissSeconds = 1.2f;

    BlindsLayer() = default;
    BlindsLayer(const BlindsLayer&) = delete;

    void Init(const TilePage& page, glm::vec2 contentSize);
    Object* GetBlindsNode(const BlindsData& blinds) const;
    // The count shown now, from the record's `DisplayCount`.
    void DidCollect(const BlindsData& blinds);
    // Where what the blinds collect flies to, in world space: their icon on the cord's plate.
    std::optional<glm::vec2> GetCollectPos(const BlindsData& blinds) const;
    // How large the icon on the plate is drawn, which what they collect shrinks to as it lands.
    static float CollectScale(const BlindsData& blinds);
    // The blinds roll up and the node ends itself.
    void PlayDismiss(const BlindsData& blinds);

    // The slat picture of the cell `col` (from the left) of row `row` (from the top) in blinds of `cols` by
    // `rows` cells.
    static std::string SlatSprite(int row, int col, int rows, int cols);
    // The cord of blinds `rows` high: "IdleRope_{n}" and the like take this n.
    static int RopeIndex(int rows);

  private:
    struct Slat {
        Handle<Object> Node;
        glm::vec2 At{0.0f};
    };
    struct View {
        Handle<Object> Node;
        Handle<Object> Rope;
        Handle<Object> Tag;  // the counter and icon, on the cord's plate
        std::vector<Slat> Slats;
        int RopeIndex = 0;
        bool Shaking = false;
    };

    void CreateBlindsNode(const BlindsData& blinds);
    void ShowCount(View& view, int count);

    glm::vec2 _contentSize{0.0f};
    std::map<const BlindsData*, View> _nodes;  // the page's records, which outlive the board's views
    unsigned _bursts = 0;                      // picks the splinters of each slat in turn
};

}  // namespace lb
