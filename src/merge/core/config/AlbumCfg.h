#pragma once
// The rows of the picture albums and of the coin shop's flash-sale tables. Album rows are also saved inside
// the player's album progress, so an album in play keeps the thresholds it started with.

#include <memory>
#include <vector>

#include "data/coding/VTCoding.h"
#include "merge/core/config/MergeReward.h"

namespace lb {
class JsonData;
}

namespace lb::merge {

// One rank of an album: the cash from the previous rank and what the rank pays.
class MergeAlbumBonusCfg : public IVTCoding {
  public:
    MergeAlbumBonusCfg() = default;
    explicit MergeAlbumBonusCfg(const JsonData* json);
    MergeAlbumBonusCfg(int32_t rank, int32_t collectNums, MergeReward reward)
        : Rank(rank), CollectNums(collectNums), Reward(std::move(reward)) {}

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    int32_t Rank = 0;
    int32_t CollectNums = 0;
    MergeReward Reward;
};

class MergeAlbumCfg : public IVTCoding {
  public:
    MergeAlbumCfg() = default;
    MergeAlbumCfg(int32_t id, const JsonData* json);
    MergeAlbumCfg(int32_t id, std::vector<MergeAlbumBonusCfg> rows);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    // Row number rank (from 1); none outside 1..MaxRank.
    const MergeAlbumBonusCfg* GetAlbumBonusCfg(int32_t rank) const;
    // Cash total at which the rank is reached.
    int32_t GetTotalCollectedNum(int32_t rank) const;

    int32_t MaxRank() const { return _maxRank; }
    int32_t MaxCollect() const { return _maxCollect; }

    int32_t ID = 0;
    std::vector<MergeAlbumBonusCfg> BonusCfgs;

  private:
    void Recount();

    int32_t _maxRank = 0;
    int32_t _maxCollect = 0;
};

class FlashSaleProductCfg : public IVTCoding {
  public:
    static constexpr const char* CoderKeyIndex = "1";
    static constexpr const char* CoderKeyReward = "2";

    FlashSaleProductCfg() = default;
    explicit FlashSaleProductCfg(const JsonData* json);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    int32_t Index = 0;
    MergeReward Reward;
};

class FlashSaleCfg : public IVTCoding {
  public:
    static constexpr const char* CoderKeyAlbumID = "0";
    static constexpr const char* CoderKeyProductCfgs = "1";

    FlashSaleCfg() = default;
    FlashSaleCfg(int32_t id, const JsonData* json);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    // The row at position index - 1; none outside 1..count.
    const FlashSaleProductCfg* GetFlashSaleProductCfg(int32_t index) const;

    int32_t ID = 0;
    std::vector<FlashSaleProductCfg> FlashSaleProductCfgs;
};

}  // namespace lb::merge
