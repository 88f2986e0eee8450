#pragma once
// The player's A/B test assignment: two test tags kept from earlier versions and the level plan, which decides
// whether the player gets the default or the new variant of the level files.

#include <cstdint>

#include "data/coding/VTCoding.h"

namespace lb {

enum class ABTestTag : int32_t {
    Unknow = -1,
    None = 0,
    RaceChallengeA_None = 1,
    RaceChallengeB_Have = 2,
    SuperRainbowA_None = 3,
    SuperRainbowB_Have = 4,
    OneShotA_None = 5,
    OneShotB_Have = 6,
    TreasureQuestA_None = 7,
    TreasureQuestB_Have = 8,
    MergeA_None = 9,
    MergeB_Have = 10,
    BrokenA_None = 11,
    BrokenB_Have = 12,
};

enum class ABTestLevel : int32_t { Unknow = -1, None = 0, LevelA_Default = 1, LevelB_New = 2 };

class ABTestData : public IVTCoding {
  public:
    static constexpr const char* CoderKey_abTestTag1 = "1";
    static constexpr const char* CoderKeyABTestLevel = "2";
    static constexpr const char* CoderKey_abTestTag2 = "3";

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    // True when any value is set; the player record writes this record only then.
    bool NeedEncode() const;
    ABTestTag GetTag1() const { return _tag1; }
    ABTestTag GetTag2() const { return _tag2; }
    void ResetTag1(ABTestTag tag) { _tag1 = tag; }
    void ResetTag2(ABTestTag tag) { _tag2 = tag; }
    // The plan, drawn once on the first request (then saved with the player record).
    ABTestLevel GetABLevel();
    void ResetABTestLevel(ABTestLevel level) { _level = level; }

  private:
    ABTestTag _tag1 = ABTestTag::Unknow;
    ABTestLevel _level = ABTestLevel::Unknow;
    ABTestTag _tag2 = ABTestTag::Unknow;
};

}  // namespace lb
