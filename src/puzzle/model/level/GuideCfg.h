#pragma once
// A level's tutorial: numbered steps, each a text bubble over a shadow with holes and allowed touches.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>
#include <glm/vec2.hpp>

#include "puzzle/model/core/TilePos.h"

namespace lb {

struct GuideRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    bool operator==(const GuideRect&) const = default;
};

class GuideStepCfg {
  public:
    static constexpr const char* CfgKeyStepID = "1";
    static constexpr const char* CfgKeyContentPosition = "2";
    static constexpr const char* CfgKeyTouchTiles = "3";
    static constexpr const char* CfgKeyMaskGoals = "4";
    static constexpr const char* CfgKeyMaskTiles = "5";
    static constexpr const char* CfgKeyMaskRects = "6";
    static constexpr const char* CfgKeyMaskBooster = "7";
    static constexpr float MinContentPositionY = -330.0f;
    static constexpr float MaxContentPositionY = 250.0f;

    explicit GuideStepCfg(int guideID = 0) : GuideID(guideID) {}
    virtual ~GuideStepCfg() = default;

    int GuideID = 0;
    int StepID = 0;
    int MaskBooster = 0;  // the in-level booster's type number; 0 for none
    glm::vec2 ContentPosition{0.0f, 0.0f};
    glm::vec2 ArrowPosition{0.0f, 0.0f};
    std::optional<TilePos> ArrowTilePos;
    bool HiddenMaskLines = false;
    bool MaskGoals = false;
    std::vector<GuideRect> MaskRects;
    std::vector<TilePos> MaskTiles;
    std::vector<TilePos> MaskLinePos;
    std::vector<TilePos> TouchTiles;

    void Init(int guideID);
    std::string GuideContentKey() const { return "Level_" + std::to_string(GuideID) + "_" + std::to_string(StepID); }
};

class GuideCfg {
  public:
    explicit GuideCfg(int guideID = 0) : GuideID(guideID) {}
    virtual ~GuideCfg() = default;

    int GuideID = 0;
    // Held by pointer so that an editor can keep a step while the tutorial renumbers around it.
    tsl::ordered_map<int, std::shared_ptr<GuideStepCfg>> GuideStepCfgs;

    void Init(int guideID) {
        GuideID = guideID;
        GuideStepCfgs.clear();
    }
    const GuideStepCfg* GetGuideStepCfg(int step) const;
};

}  // namespace lb
