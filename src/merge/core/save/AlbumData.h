#pragma once
// The player's progress through the twelve picture albums: merge cash reaches ranks, claimed ranks pay their
// rewards and unlock the mode's features, and a fully claimed album opens the next with the cash carried
// over. The temp fields are what the album popup last showed; it animates from them to the current ones.

#include <memory>
#include <optional>
#include <vector>

#include "data/coding/VTCoding.h"
#include "merge/core/config/AlbumCfg.h"

namespace lb::merge {

class MergeData;

enum class AlbumPanelStatus : int32_t { Locked = 0, Available = 1, Claimed = 2 };

class AlbumData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyAlbumID = "1";
    static constexpr const char* CoderKeyCurrentRank = "2";
    static constexpr const char* CoderKeyTempRank = "3";
    static constexpr const char* CoderKeyCurrentCollect = "4";
    static constexpr const char* CoderKeyTempCollect = "5";
    static constexpr const char* CoderKeyMergeAlbumCfg = "6";
    static constexpr const char* CoderKeyMergeAlbumBonusCfg = "7";
    static constexpr const char* CoderKeyCurrentAlbumPictureID = "8";
    static constexpr const char* CoderKeyTempAlbumPictureID = "9";
    static constexpr const char* CoderKeyShowClaim = "10";
    static constexpr const char* CoderKeyClaimedRanks = "11";

    AlbumData() = default;
    void Attach(MergeData* root) { _root = root; }
    MergeData* Root() const { return _root; }

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    void Init();
    void AddCash(int32_t collectNum);
    void ReturnCash(int32_t collectNum);
    void DidClaim(int32_t rank, const MergeReward& reward);
    bool CheckNewAlbum();
    // Moves to the next album; stays on the current one (false) when the next has no rows.
    bool OpenNewAlbum();
    std::optional<std::vector<MergeReward>> GetRestRewards();
    void ClaimedRestRewards();
    bool HasClaimedReward(int32_t album, int32_t rank) const;
    bool CanOpenCoinShop() const;
    bool CanHaveRandomOrder() const;
    bool CanGenerateBubble() const;
    int32_t ClaimedRank() const;
    AlbumPanelStatus GetRewardStaus(int32_t rank) const;
    bool CanShowProgressAnimation() const { return _currentRank != _tempRank || _currentCollect != _tempCollect; }
    void SyncProgress();
    void SyncPicture();
    void DidShowAlbum();
    void SetShowClaim();
    bool IsMax() const { return _currentRank >= MaxRank(); }
    bool IsTempMax() const { return _tempRank >= MaxRank(); }
    bool IsOverFlow() const { return IsMax() && _currentCollect > 0; }
    bool IsPictureCollected(int32_t pictureID) const { return _tempPictureID >= pictureID; }
    bool IsAlbumPictureCollected(int32_t albumID) const;
    const MergeAlbumBonusCfg* GetBonusCfg(int32_t rank) const;
    int32_t GetCollectNum(int32_t rank) const;
    int32_t GetTotalCollectNum(int32_t rank) const;
    int32_t GetCurrentTotalCollectNum() const;
    int32_t GetTempTotalCollectNum() const;
    int32_t GetUnclaimedRewardCount() const;
    // Share of the current rank's bar that is filled, 0..1; 0 for a rank that needs no cash.
    float GetProgress(int32_t collected, int32_t rank) const;

    int32_t AlbumID() const { return _albumID; }
    int32_t CurrentPictureID() const { return _currentPictureID; }
    int32_t TempPictureID() const { return _tempPictureID; }
    int32_t CurrentRank() const { return _currentRank; }
    int32_t NextRank() const { return _currentRank + 1; }
    int32_t TempRank() const { return _tempRank; }
    int32_t CurrentCollect() const { return _currentCollect; }
    int32_t TempCollect() const { return _tempCollect; }
    const MergeAlbumBonusCfg* MergeAlbumBonusCfgOfNext() const { return GetBonusCfg(_currentRank + 1); }
    bool ShowClaim() const { return _showClaim; }
    int32_t NextCollect() const;
    std::optional<MergeReward> NextRewards() const;
    int32_t MaxRank() const { return _mergeAlbumCfg ? _mergeAlbumCfg->MaxRank() : 0; }
    int32_t MaxCollect() const { return _mergeAlbumCfg ? _mergeAlbumCfg->MaxCollect() : 0; }
    const std::vector<int32_t>* ClaimedRanks() const { return _claimedRanks ? &*_claimedRanks : nullptr; }

  private:
    // Reaches as many ranks as the collected cash pays for.
    bool ReachRanks();
    void Save();

    MergeData* _root = nullptr;
    int32_t _albumID = 0;
    int32_t _currentPictureID = 0;
    int32_t _tempPictureID = 0;
    int32_t _currentRank = 0;
    int32_t _tempRank = 0;
    int32_t _currentCollect = 0;
    int32_t _tempCollect = 0;
    std::shared_ptr<const MergeAlbumCfg> _mergeAlbumCfg;
    mutable int32_t _claimedMax = 0;
    std::optional<std::vector<int32_t>> _claimedRanks;
    bool _showClaim = false;
};

}  // namespace lb::merge
