/*
 * Turns collected cash into ranks, claimed ranks into rewards, and a fully claimed album into the
 * next one. AddCash climbs ranks through ReachRanks, and ReturnCash walks the same steps back.
 * DidClaim records claimed ranks, which CheckNewAlbum reads before it lets OpenNewAlbum run. The
 * temp fields trail the current ones until SyncProgress and SyncPicture copy them over. Rank costs
 * and rewards come from the album config; without it MaxRank is 0 and no rank can be reached.
 */
#include "merge/core/save/AlbumData.h"

#include <algorithm>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "framework/text/VTString.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

// Values at their defaults are left out of the save. InitWithCoder passes the present member as
// the fallback, so a missing key leaves the member as it was, which on a fresh object is the
// default.
void AlbumData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (_albumID != 0)
        aCoder.EncodeIntForKey(_albumID, CoderKeyAlbumID);
    if (_currentRank > 0)
        aCoder.EncodeIntForKey(_currentRank, CoderKeyCurrentRank);
    if (_tempRank > 0)
        aCoder.EncodeIntForKey(_tempRank, CoderKeyTempRank);
    if (_currentCollect > 0)
        aCoder.EncodeIntForKey(_currentCollect, CoderKeyCurrentCollect);
    if (_tempCollect > 0)
        aCoder.EncodeIntForKey(_tempCollect, CoderKeyTempCollect);
    if (_mergeAlbumCfg)
        aCoder.EncodeObjectForKey(_mergeAlbumCfg.get(), CoderKeyMergeAlbumCfg);
    // Written for the rank after the current one, but not read back by InitWithCoder: the row
    // follows from the album config and the rank.
    if (const MergeAlbumBonusCfg* next = MergeAlbumBonusCfgOfNext()) {
        aCoder.EncodeObjectForKey(next, CoderKeyMergeAlbumBonusCfg);
    }
    if (_currentPictureID > 0)
        aCoder.EncodeIntForKey(_currentPictureID, CoderKeyCurrentAlbumPictureID);
    if (_tempPictureID > 0)
        aCoder.EncodeIntForKey(_tempPictureID, CoderKeyTempAlbumPictureID);
    if (_showClaim)
        aCoder.EncodeBoolForKey(true, CoderKeyShowClaim);
    // Ranks are joined as in 1#2#3. An empty list is saved like a missing one, and CheckNewAlbum
    // turns both down.
    if (_claimedRanks && !_claimedRanks->empty()) {
        aCoder.EncodeStringForKey(JoinText(*_claimedRanks, "#", [](int32_t r) { return std::to_string(r); }),
                                  CoderKeyClaimedRanks);
    }
}

void AlbumData::InitWithCoder(const VTDecoder& aDecoder) {
    _albumID = aDecoder.DecodeIntForKey(CoderKeyAlbumID, _albumID);
    _currentRank = std::max(0, aDecoder.DecodeIntForKey(CoderKeyCurrentRank, _currentRank));
    _tempRank = std::max(0, aDecoder.DecodeIntForKey(CoderKeyTempRank, _tempRank));
    // Cash towards a rank is never negative, whatever a damaged file says.
    _currentCollect = std::max(0, aDecoder.DecodeIntForKey(CoderKeyCurrentCollect, _currentCollect));
    _tempCollect = std::max(0, aDecoder.DecodeIntForKey(CoderKeyTempCollect, _tempCollect));
    if (aDecoder.IsContainsKey(CoderKeyMergeAlbumCfg)) {
        auto cfg = aDecoder.DecodeObjectForKey<MergeAlbumCfg>(CoderKeyMergeAlbumCfg, nullptr);
        // A config that cannot be decoded does not replace the one already held.
        if (cfg) {
            _mergeAlbumCfg = cfg;
        }
    }
    _currentPictureID = aDecoder.DecodeIntForKey(CoderKeyCurrentAlbumPictureID, _currentPictureID);
    _tempPictureID = aDecoder.DecodeIntForKey(CoderKeyTempAlbumPictureID, _tempPictureID);
    _showClaim = aDecoder.DecodeBoolForKey(CoderKeyShowClaim, _showClaim);
    const std::string claimed = aDecoder.DecodeStringForKey(CoderKeyClaimedRanks, "");
    if (!claimed.empty()) {
        _claimedRanks.emplace();
        for (const std::string& piece : SplitText(claimed, '#')) {
            const int32_t rank = VTString::IntValue(piece, 0);
            // A rank listed twice, or one that no album has, counts for nothing.
            if (rank >= 1 && std::find(_claimedRanks->begin(), _claimedRanks->end(), rank) == _claimedRanks->end()) {
                _claimedRanks->push_back(rank);
            }
        }
    }
    // Zero marks the cached maximum as unknown, so ClaimedRank works it out again from the list
    // just loaded.
    _claimedMax = 0;
}

// Tells the root that its data changed; without an attached root it does nothing.
void AlbumData::Save() {
    if (_root) {
        _root->DataChanged();
    }
}

void AlbumData::Init() {
    _currentCollect = _tempCollect = 0;
    _currentRank = _tempRank = 0;
    _currentPictureID = _tempPictureID = 0;
    _albumID = 1;
    // The config is reached through the root, so Attach has to come first for the album to have
    // any ranks.
    _mergeAlbumCfg = _root && _root->HasConfig() ? _root->Config().GetMergeAlbumCfg(1) : nullptr;
    _showClaim = false;
    Save();
}

// Pays for ranks one after another and leaves the remainder as progress. With 35 cash and ranks
// costing 10 and 20, it reaches rank 2 and keeps 5. At the last rank it stops, and further cash
// piles up for the next album. It does not save; the callers do.
bool AlbumData::ReachRanks() {
    bool reached = false;
    const MergeAlbumBonusCfg* next = GetBonusCfg(_currentRank + 1);
    while (next != nullptr && _currentCollect >= next->CollectNums && _currentRank < MaxRank()) {
        _currentCollect -= next->CollectNums;
        ++_currentRank;
        reached = true;
        next = GetBonusCfg(_currentRank + 1);
    }
    return reached;
}

void AlbumData::AddCash(int32_t collectNum) {
    // The sum is taken in 64 bits and then clamped, so a large amount cannot overflow the counter.
    _currentCollect = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(_currentCollect) + collectNum, INT32_MIN, INT32_MAX));
    if (ReachRanks()) {
        _showClaim = true;
    }
    Save();
}

// Reverses AddCash. At rank 2 with 5 cash, taking back 10 when rank 2 cost 20 returns to rank 1
// with 25 and leaves 15. Once rank 0 is reached, any shortfall is dropped and the cash stays at 0.
void AlbumData::ReturnCash(int32_t collectNum) {
    // A sale may have crossed several ranks: step back until the cash covers what is taken.
    while (_currentCollect < collectNum && _currentRank > 0) {
        const MergeAlbumBonusCfg* crossed = GetBonusCfg(_currentRank);
        --_currentRank;
        _currentCollect += crossed ? crossed->CollectNums : 0;
    }
    _currentCollect = std::max(0, _currentCollect - collectNum);
    // Back at the rank last shown, there is no new rank left to announce.
    if (_currentRank == _tempRank) {
        _showClaim = false;
    }
    Save();
}

// Claiming the same rank again returns early, so its reward is not granted twice.
void AlbumData::DidClaim(int32_t rank, const MergeReward& reward) {
    if (!_claimedRanks) {
        _claimedRanks.emplace();
    }
    if (std::find(_claimedRanks->begin(), _claimedRanks->end(), rank) != _claimedRanks->end()) {
        return;
    }
    // The reward reaches its record first; only then is the rank marked claimed, so that a failed grant
    // never leaves a rank claimed with nothing paid.
    const auto type = static_cast<MergeRewardType>(reward.Type);
    // Items and pictures do not go through GrantReward. A picture takes effect further down, by
    // moving the picture counter on.
    if (type != MergeRewardType::MergeItem && type != MergeRewardType::MergePicture && _root) {
        _root->GrantReward(reward);
    }
    if (type == MergeRewardType::Coins && _root) {
        _root->ReportAlbumCoins(reward.Count);
    }
    _claimedRanks->push_back(rank);
    // Going through ClaimedRank fills an empty cache from the list first. After loading ranks 1, 2
    // and 5, claiming 3 keeps the maximum at 5, where comparing with the raw 0 would give 3.
    _claimedMax = std::max(ClaimedRank(), rank);
    if (type == MergeRewardType::MergePicture) {
        ++_currentPictureID;
    }
    Save();
}

bool AlbumData::CheckNewAlbum() {
    // The MaxRank test matters: with no ranks the loop below would find nothing unclaimed and open
    // the next album.
    if (!_claimedRanks || MaxRank() <= 0 || _albumID >= MergeCfgConstant::MaxAlbumID) {
        return false;
    }
    // Every rank of the album claimed, each counted once.
    for (int32_t rank = 1; rank <= MaxRank(); ++rank) {
        if (std::find(_claimedRanks->begin(), _claimedRanks->end(), rank) == _claimedRanks->end()) {
            return false;
        }
    }
    return OpenNewAlbum();
}

bool AlbumData::OpenNewAlbum() {
    std::shared_ptr<const MergeAlbumCfg> next =
        _root && _root->HasConfig() ? _root->Config().GetMergeAlbumCfg(_albumID + 1) : nullptr;
    if (!next || next->MaxRank() == 0) {
        // Without the next album's rows the player stays where the progress is known.
        return false;
    }
    // The collected cash is deliberately not reset here. Rank and config must be switched before
    // ReachRanks, because it pays the carried cash into the new album's ranks: 35 cash with costs
    // of 10 and 20 starts the album at rank 2 with 5 left.
    _currentRank = 0;
    ++_albumID;
    _currentPictureID = 0;
    _mergeAlbumCfg = std::move(next);
    _claimedRanks.emplace();
    _claimedMax = 0;
    ReachRanks();
    // The shown progress restarts from zero, so ranks paid for by carried cash still appear as a
    // change.
    _tempRank = _tempCollect = _tempPictureID = 0;
    Save();
    return true;
}

// Lists the rewards of all unclaimed ranks up to MaxRank, whether reached or not, and grants
// nothing. No config gives nullopt, while a fully claimed album gives an empty list.
std::optional<std::vector<MergeReward>> AlbumData::GetRestRewards() {
    if (!_mergeAlbumCfg) {
        return std::nullopt;
    }
    if (!_claimedRanks) {
        _claimedRanks.emplace();
    }
    std::vector<MergeReward> rewards;
    for (int32_t rank = 1; rank <= MaxRank(); ++rank) {
        if (std::find(_claimedRanks->begin(), _claimedRanks->end(), rank) == _claimedRanks->end()) {
            rewards.push_back(GetBonusCfg(rank)->Reward);
        }
    }
    return rewards;
}

// Marks the remaining ranks as claimed without paying them. Fetch GetRestRewards first, since
// afterwards it has nothing left to return.
void AlbumData::ClaimedRestRewards() {
    if (!_claimedRanks) {
        _claimedRanks.emplace();
    }
    for (int32_t rank = 1; rank <= MaxRank(); ++rank) {
        if (std::find(_claimedRanks->begin(), _claimedRanks->end(), rank) == _claimedRanks->end()) {
            _claimedRanks->push_back(rank);
            _claimedMax = std::max(ClaimedRank(), rank);
            Save();
        }
    }
}

// The claimed list covers only the present album, so earlier albums count as claimed and later
// ones as not. In album 3, a question about album 2 is true for any rank and one about album 4 is
// false.
bool AlbumData::HasClaimedReward(int32_t album, int32_t rank) const {
    if (_albumID < album) {
        return false;
    }
    if (_albumID > album) {
        return true;
    }
    return _claimedRanks && std::find(_claimedRanks->begin(), _claimedRanks->end(), rank) != _claimedRanks->end();
}

bool AlbumData::CanOpenCoinShop() const {
    return HasClaimedReward(MergeCfgConstant::CoinShopOpenAlbum, MergeCfgConstant::CoinShopOpenRank);
}

bool AlbumData::CanHaveRandomOrder() const {
    return HasClaimedReward(MergeCfgConstant::RandomOrderStartAlbum, MergeCfgConstant::RandomOrderStartRank);
}

bool AlbumData::CanGenerateBubble() const {
    return HasClaimedReward(MergeCfgConstant::BubbleUnlockAlbum, MergeCfgConstant::BubbleUnlockRank);
}

// Computed on first use and cached; 0 means not yet known. Code that changes _claimedRanks must
// update _claimedMax or set it to 0, or this returns an old value.
int32_t AlbumData::ClaimedRank() const {
    if (_claimedMax == 0 && _claimedRanks) {
        for (int32_t rank : *_claimedRanks) {
            _claimedMax = std::max(_claimedMax, rank);
        }
    }
    return _claimedMax;
}

// Judged by the rank last shown, not the current one: a newly reached rank stays Locked until
// SyncProgress runs.
AlbumPanelStatus AlbumData::GetRewardStaus(int32_t rank) const {
    if (_tempRank < rank) {
        return AlbumPanelStatus::Locked;
    }
    if (_claimedRanks && std::find(_claimedRanks->begin(), _claimedRanks->end(), rank) != _claimedRanks->end()) {
        return AlbumPanelStatus::Claimed;
    }
    return AlbumPanelStatus::Available;
}

// Call once the new progress has been shown; CanShowProgressAnimation is false from then until the
// progress changes again.
void AlbumData::SyncProgress() {
    _tempRank = _currentRank;
    _tempCollect = _currentCollect;
    Save();
}

void AlbumData::SyncPicture() {
    _tempPictureID = _currentPictureID;
    Save();
}

void AlbumData::DidShowAlbum() {
    _showClaim = false;
    Save();
}

// Saves only when the flag really changes, so repeated calls cost nothing.
void AlbumData::SetShowClaim() {
    if (!_showClaim) {
        _showClaim = true;
        Save();
    }
}

bool AlbumData::IsAlbumPictureCollected(int32_t albumID) const {
    if (albumID < _albumID) {
        return true;
    }
    if (albumID == _albumID) {
        // True once the shown picture number has reached AlbumPictureCount; a picture won but not
        // yet synced does not count.
        return _tempPictureID > MergeCfgConstant::AlbumPictureCount - 1;
    }
    return false;
}

// Null without an album config. Callers treat a null row as no such rank.
const MergeAlbumBonusCfg* AlbumData::GetBonusCfg(int32_t rank) const {
    return _mergeAlbumCfg ? _mergeAlbumCfg->GetAlbumBonusCfg(rank) : nullptr;
}

int32_t AlbumData::GetCollectNum(int32_t rank) const {
    const MergeAlbumBonusCfg* row = GetBonusCfg(rank);
    return row ? row->CollectNums : 0;
}

int32_t AlbumData::GetTotalCollectNum(int32_t rank) const {
    return _mergeAlbumCfg ? _mergeAlbumCfg->GetTotalCollectedNum(rank) : 0;
}

// ReachRanks takes each rank's cost out of the cash, so the total for the ranks has to be added
// back to the remainder.
int32_t AlbumData::GetCurrentTotalCollectNum() const {
    return GetTotalCollectNum(_currentRank) + _currentCollect;
}

int32_t AlbumData::GetTempTotalCollectNum() const {
    return GetTotalCollectNum(_tempRank) + _tempCollect;
}

int32_t AlbumData::GetUnclaimedRewardCount() const {
    // Counts list entries, which works because DidClaim and the decoder keep ranks from appearing
    // twice.
    return _currentRank - (_claimedRanks ? static_cast<int32_t>(_claimedRanks->size()) : 0);
}

float AlbumData::GetProgress(int32_t collected, int32_t rank) const {
    const int32_t need = GetCollectNum(rank);
    if (need <= 0) {
        return 0.0f;
    }
    // 15 collected of 20 needed gives 0.75. Cash beyond the need is held at a full bar.
    return std::clamp(static_cast<float>(collected) / static_cast<float>(need), 0.0f, 1.0f);
}

int32_t AlbumData::NextCollect() const {
    return GetCollectNum(_currentRank + 1);
}

std::optional<MergeReward> AlbumData::NextRewards() const {
    const MergeAlbumBonusCfg* row = GetBonusCfg(_currentRank + 1);
    return row ? std::optional<MergeReward>(row->Reward) : std::nullopt;
}

}  // namespace lb::merge
