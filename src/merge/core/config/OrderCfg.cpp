#include "merge/core/config/OrderCfg.h"

#include <algorithm>
#include <string>

#include "data/coding/JsonData.h"
#include "framework/VTString.h"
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
    return VTString::IntValue(pieces[0], 0) * 100 + VTString::IntValue(pieces[1], 0);
}

OrderCfg::OrderCfg(const JsonData* json) {
    OrderID = Json::TryToGetIntValue(json, "OrderID");
    const std::vector<std::string> limit = SplitText(Json::TryToGetStringValue(json, "LevelLimit"), '|');
    if (limit.size() == 2) {
        AlbumID = VTString::IntValue(limit[0], 0);
        Rank = VTString::IntValue(limit[1], 0);
    }
    Order1ID = Json::TryToGetIntValue(json, "Order1ID");
    Order1Level = Json::TryToGetIntValue(json, "Order1Level");
    Order2ID = Json::TryToGetIntValue(json, "Order2ID");
    Order2Level = Json::TryToGetIntValue(json, "Order2Level");
    const std::string pre = Json::TryToGetStringValue(json, "PreOrderIDs");
    if (!pre.empty()) {
        for (const std::string& piece : SplitText(pre, '|')) {
            PreOrderIDs.push_back(VTString::IntValue(piece, 0));
        }
    }
    Character = Json::TryToGetIntValue(json, "Character");
}

OrderDifficultyCfg::OrderDifficultyCfg(const JsonData* json) {
    Limit = Json::TryToGetIntValue(json, "Limit");
    Chance = Json::TryToGetIntValue(json, "Chance");
    Upper = Json::TryToGetIntValue(json, "Upper");
    Lower = Json::TryToGetIntValue(json, "Lower");
}

LevelCfg::LevelCfg(const JsonData* json) {
    LevelStart = ReadLevelKeyText(Json::TryToGetStringValue(json, "LevelStart"));
    LevelEnd = ReadLevelKeyText(Json::TryToGetStringValue(json, "LevelEnd"));
    MaxOrder = Json::TryToGetIntValue(json, "MaxOrder");
    if (const JsonElements* bands = Json::TryToGetJsonArray(json, "Difficulty")) {
        for (const JsonDataPtr& band : *bands) {
            OrderDifficulty.emplace_back(band.get());
        }
    }
    std::stable_sort(OrderDifficulty.begin(), OrderDifficulty.end(),
                     [](const OrderDifficultyCfg& a, const OrderDifficultyCfg& b) { return a.Upper < b.Upper; });
    for (const OrderDifficultyCfg& band : OrderDifficulty) {
        Limits[band.Upper] = band.Limit;
    }
}

}  // namespace lb::merge
