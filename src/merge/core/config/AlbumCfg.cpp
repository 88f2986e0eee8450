/*
 * Builds the album and flash-sale tables from parsed JSON rows, and writes or restores the same
 * data through the coder under short keys. The owning table turns array elements into row objects,
 * while each row converts its reward between text and MergeReward. An album also caches its rank
 * count and last threshold, which is why both filling constructors and the decoder finish with
 * Recount. Ranks and indexes passed to the getters count from 1 and become vector positions by
 * subtracting one.
 */
#include "merge/core/config/AlbumCfg.h"

#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb::merge {

namespace {

// Elements of the array under the key, each read as a record of type T.
template <class T>
std::vector<T> DecodeValueArray(const VTDecoder& decoder, std::string_view key) {
    std::vector<T> rows;
    const JsonData* node = decoder.Node() ? decoder.Node()->Find(key) : nullptr;
    const JsonElements* elements = node ? node->TryGetArray() : nullptr;
    // A missing node, an absent key and a value that is no array all end here with an empty
    // vector, so the caller cannot tell them apart.
    if (elements == nullptr) {
        return rows;
    }
    for (const JsonDataPtr& element : *elements) {
        T row;
        row.InitWithCoder(VTDecoder(element.get()));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

MergeAlbumBonusCfg::MergeAlbumBonusCfg(const JsonData* json) {
    Rank = Json::TryToGetIntValue(json, "Rank");
    CollectNums = Json::TryToGetIntValue(json, "Count");
    Reward = MergeReward::FromRewardText(Json::TryToGetStringValue(json, "Reward"));
}

void MergeAlbumBonusCfg::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(Rank, "1");
    aCoder.EncodeIntForKey(CollectNums, "2");
    // An empty reward writes no key, and InitWithCoder then leaves Reward as it was. Decode into a
    // fresh row to get the empty reward back.
    if (!Reward.IsEmpty()) {
        aCoder.EncodeStringForKey(Reward.GetRewardCfg(), "3");
    }
}

void MergeAlbumBonusCfg::InitWithCoder(const VTDecoder& aDecoder) {
    Rank = aDecoder.DecodeIntForKey("1", Rank);
    CollectNums = aDecoder.DecodeIntForKey("2", CollectNums);
    const std::string reward = aDecoder.DecodeStringForKey("3", "");
    if (!reward.empty()) {
        Reward = MergeReward::FromRewardText(reward);
    }
}

MergeAlbumCfg::MergeAlbumCfg(int32_t id, const JsonData* json) : ID(id) {
    if (const JsonElements* rows = json ? json->TryGetArray() : nullptr) {
        for (const JsonDataPtr& row : *rows) {
            BonusCfgs.emplace_back(row.get());
        }
    }
    Recount();
}

MergeAlbumCfg::MergeAlbumCfg(int32_t id, std::vector<MergeAlbumBonusCfg> rows) : ID(id), BonusCfgs(std::move(rows)) {
    Recount();
}

void MergeAlbumCfg::Recount() {
    // Has to run after every change to BonusCfgs, because GetTotalCollectedNum uses _maxRank as
    // its loop bound. The second value is the last row's own count, not a sum: counts 10, 20, 30
    // give 3 and 30.
    _maxRank = static_cast<int32_t>(BonusCfgs.size());
    _maxCollect = BonusCfgs.empty() ? 0 : BonusCfgs.back().CollectNums;
}

void MergeAlbumCfg::EncodeWithCoder(VTEncoder& aCoder) const {
    if (ID != 0) {
        aCoder.EncodeIntForKey(ID, "0");
    }
    if (!BonusCfgs.empty()) {
        aCoder.EncodeArrayForKey(BonusCfgs, "1");
    }
}

void MergeAlbumCfg::InitWithCoder(const VTDecoder& aDecoder) {
    ID = aDecoder.DecodeIntForKey("0", ID);
    // A present key replaces the rows, while an absent one keeps those already held. The encoder
    // omits the key for an empty list, so decoding over a filled album does not clear it.
    if (aDecoder.IsContainsKey("1")) {
        BonusCfgs = DecodeValueArray<MergeAlbumBonusCfg>(aDecoder, "1");
    }
    Recount();
}

const MergeAlbumBonusCfg* MergeAlbumCfg::GetAlbumBonusCfg(int32_t rank) const {
    if (rank < 1 || rank > static_cast<int32_t>(BonusCfgs.size())) {
        return nullptr;
    }
    return &BonusCfgs[static_cast<size_t>(rank - 1)];
}

int32_t MergeAlbumCfg::GetTotalCollectedNum(int32_t rank) const {
    int64_t total = 0;
    // Ranks past the last row add nothing, and ranks below 1 give 0. With counts 10, 20 and 30,
    // rank 2 returns 30 and rank 9 returns 60.
    for (int32_t r = 1; r <= rank && r <= _maxRank; ++r) {
        total += BonusCfgs[static_cast<size_t>(r - 1)].CollectNums;
    }
    return static_cast<int32_t>(total);
}

FlashSaleProductCfg::FlashSaleProductCfg(const JsonData* json) {
    Index = Json::TryToGetIntValue(json, "Index");
    Reward = MergeReward::FromRewardText(Json::TryToGetStringValue(json, "Reward"));
}

void FlashSaleProductCfg::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(Index, CoderKeyIndex);
    if (!Reward.IsEmpty()) {
        aCoder.EncodeStringForKey(Reward.GetRewardCfg(), CoderKeyReward);
    }
}

void FlashSaleProductCfg::InitWithCoder(const VTDecoder& aDecoder) {
    Index = aDecoder.DecodeIntForKey(CoderKeyIndex, Index);
    const std::string reward = aDecoder.DecodeStringForKey(CoderKeyReward, "");
    if (!reward.empty()) {
        Reward = MergeReward::FromRewardText(reward);
    }
}

FlashSaleCfg::FlashSaleCfg(int32_t id, const JsonData* json) : ID(id) {
    if (const JsonElements* rows = json ? json->TryGetArray() : nullptr) {
        for (const JsonDataPtr& row : *rows) {
            FlashSaleProductCfgs.emplace_back(row.get());
        }
    }
}

void FlashSaleCfg::EncodeWithCoder(VTEncoder& aCoder) const {
    if (ID != 0) {
        aCoder.EncodeIntForKey(ID, "0");
    }
    if (!FlashSaleProductCfgs.empty()) {
        aCoder.EncodeArrayForKey(FlashSaleProductCfgs, "1");
    }
}

void FlashSaleCfg::InitWithCoder(const VTDecoder& aDecoder) {
    ID = aDecoder.DecodeIntForKey("0", ID);
    if (aDecoder.IsContainsKey("1")) {
        FlashSaleProductCfgs = DecodeValueArray<FlashSaleProductCfg>(aDecoder, "1");
    }
}

const FlashSaleProductCfg* FlashSaleCfg::GetFlashSaleProductCfg(int32_t index) const {
    // The lookup goes by position and does not compare the row's own Index field, so the order of
    // rows decides the result. With three rows, 1 to 3 find a row, 0 and 4 give null.
    if (index < 1 || index > static_cast<int32_t>(FlashSaleProductCfgs.size())) {
        return nullptr;
    }
    return &FlashSaleProductCfgs[static_cast<size_t>(index - 1)];
}

}  // namespace lb::merge
