/*
 * Fills the order and level-band settings from JSON. Album and rank pairs arrive as text such as
 * "2|5"; LevelCfg packs its two limits into single numbers, while OrderCfg keeps the parts apart.
 * Malformed pairs raise no error.
 */
#include "merge/core/config/OrderCfg.h"

#include <algorithm>
#include <string>

#include "data/coding/JsonData.h"
#include "framework/text/VTString.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"

namespace lb::merge {

int32_t ReadLevelKeyText(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    const std::vector<std::string> pieces = SplitText(text, '|');
    if (pieces.size() != 2) {
        return 0;
    }
    // "2|5" becomes 2 * 100 + 5 = 205. Keys stay distinct and in order only for ranks below 100,
    // as "1|100" would equal "2|0".
    return VTString::IntValue(pieces[0], 0) * 100 + VTString::IntValue(pieces[1], 0);
}

OrderCfg::OrderCfg(const JsonData* json) {
    OrderID = Json::TryToGetIntValue(json, MergeConfigKeys::OrderCfgKey_OrderID);
    const std::vector<std::string> limit =
        SplitText(Json::TryToGetStringValue(json, MergeConfigKeys::OrderCfgKey_LevelLimit), '|');
    // Without exactly two pieces, AlbumID and Rank keep their initial values.
    if (limit.size() == 2) {
        AlbumID = VTString::IntValue(limit[0], 0);
        Rank = VTString::IntValue(limit[1], 0);
    }
    Order1ID = Json::TryToGetIntValue(json, MergeConfigKeys::OrderCfgKey_Order1ID);
    Order1Level = Json::TryToGetIntValue(json, MergeConfigKeys::OrderCfgKey_Order1Level);
    Order2ID = Json::TryToGetIntValue(json, MergeConfigKeys::OrderCfgKey_Order2ID);
    Order2Level = Json::TryToGetIntValue(json, MergeConfigKeys::OrderCfgKey_Order2Level);
    const std::string pre = Json::TryToGetStringValue(json, MergeConfigKeys::OrderCfgKey_PreOrderIDs);
    // Splitting an empty text gives one empty piece, which would add a prerequisite order 0 that
    // doesn't exist.
    if (!pre.empty()) {
        for (const std::string& piece : SplitText(pre, '|')) {
            PreOrderIDs.push_back(VTString::IntValue(piece, 0));
        }
    }
    Character = Json::TryToGetIntValue(json, MergeConfigKeys::OrderCfgKey_Character);
}

OrderDifficultyCfg::OrderDifficultyCfg(const JsonData* json) {
    Limit = Json::TryToGetIntValue(json, MergeConfigKeys::OrderDifficultyCfgKey_Limit);
    Chance = Json::TryToGetIntValue(json, MergeConfigKeys::OrderDifficultyCfgKey_Chance);
    Upper = Json::TryToGetIntValue(json, MergeConfigKeys::OrderDifficultyCfgKey_Upper);
    Lower = Json::TryToGetIntValue(json, MergeConfigKeys::OrderDifficultyCfgKey_Lower);
}

LevelCfg::LevelCfg(const JsonData* json) {
    LevelStart = ReadLevelKeyText(Json::TryToGetStringValue(json, MergeConfigKeys::LevelCfgKey_LevelStart));
    LevelEnd = ReadLevelKeyText(Json::TryToGetStringValue(json, MergeConfigKeys::LevelCfgKey_LevelEnd));
    MaxOrder = Json::TryToGetIntValue(json, MergeConfigKeys::LevelCfgKey_MaxOrder);
    if (const JsonElements* bands = Json::TryToGetJsonArray(json, MergeConfigKeys::LevelCfgKey_Difficulty)) {
        for (const JsonDataPtr& band : *bands) {
            OrderDifficulty.emplace_back(band.get());
        }
    }
    // Bands end up by rising Upper whatever their order in the file: 30, 10, 20 becomes 10, 20,
    // 30. Equal values keep their file order, so in the loop below the later one sets the limit.
    std::stable_sort(OrderDifficulty.begin(), OrderDifficulty.end(),
                     [](const OrderDifficultyCfg& a, const OrderDifficultyCfg& b) { return a.Upper < b.Upper; });
    for (const OrderDifficultyCfg& band : OrderDifficulty) {
        Limits[band.Upper] = band.Limit;
    }
}

}  // namespace lb::merge
