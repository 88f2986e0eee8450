/*
 * Saves and restores the event record, its rank table and the table's rows under short string
 * keys. Encoding leaves out most values that are unset, and decoding passes the field's present
 * value as the fallback, so a missing key leaves the field as it was. The table is nested inside
 * the record, which keeps a running event independent of the configs. Both directions must use the
 * same keys.
 */
#include "events/EventRewards.h"
#include "events/collect/CollectEventCfg.h"
#include "events/collect/CollectEventData.h"

namespace lb::events {

void CEBonusCfg::EncodeWithCoder(VTEncoder& encoder) const {
    encoder.EncodeIntForKey(Rank, "1");
    encoder.EncodeIntForKey(CollectNums, "2");
    if (ChestID > 0) {
        encoder.EncodeIntForKey(ChestID, "3");
    }
    // The rewards are stored as one text; the '#' here has to match the one given to
    // ParseRewardList.
    encoder.EncodeStringForKey(RewardListText(Rewards, '#'), "4");
}

void CEBonusCfg::InitWithCoder(const VTDecoder& decoder) {
    Rank = decoder.DecodeIntForKey("1", Rank);
    CollectNums = decoder.DecodeIntForKey("2", CollectNums);
    ChestID = decoder.DecodeIntForKey("3", ChestID);
    Rewards = ParseRewardList(decoder.DecodeStringForKey("4", {}), '#');
}

void CollectEventCfg::EncodeWithCoder(VTEncoder& encoder) const {
    if (_eventType != CollectEventType::None) {
        encoder.EncodeIntForKey(static_cast<int>(_eventType), "0");
    }
    if (!_bonusCfgs.empty()) {
        EncodeRecordList(encoder, _bonusCfgs, "1");
    }
}

void CollectEventCfg::InitWithCoder(const VTDecoder& decoder) {
    _eventType = static_cast<CollectEventType>(decoder.DecodeIntForKey("0", static_cast<int>(_eventType)));
    // Without a stored list the rows already held stay in place.
    if (auto rows = DecodeRecordList<CEBonusCfg>(decoder, "1")) {
        _bonusCfgs = std::move(*rows);
    }
}

void CollectEventData::EncodeWithCoder(VTEncoder& encoder) const {
    // Without an event nothing is written at all, and a fresh record reading that data stays at
    // its defaults.
    if (_eventType == CollectEventType::None) {
        return;
    }
    // Keys don't follow the field order; a new field needs an unused key, since changing one would
    // orphan values already saved.
    encoder.EncodeIntForKey(static_cast<int>(_eventType), "1");
    if (_currentRank >= 1) {
        encoder.EncodeIntForKey(_currentRank, "2");
    }
    if (_currentCollect >= 1) {
        encoder.EncodeIntForKey(_currentCollect, "3");
    }
    if (_tempCollect >= 1) {
        encoder.EncodeIntForKey(_tempCollect, "7");
    }
    if (_tempCollectDouble) {
        encoder.EncodeBoolForKey(true, "8");
    }
    if (_activeBeginDate > 0) {
        encoder.EncodeDoubleForKey(_activeBeginDate, "4");
    }
    if (_activeEndDate > 0) {
        encoder.EncodeDoubleForKey(_activeEndDate, "5");
    }
    if (_canAutoShow) {
        encoder.EncodeBoolForKey(true, "9");
    }
    if (_completedLevelNum >= 1) {
        encoder.EncodeIntForKey(_completedLevelNum, "a");
    }
    if (_openLevelID > 0) {
        encoder.EncodeIntForKey(_openLevelID, "b");
    }
    if (_collectEventCfg) {
        encoder.EncodeObjectForKey(*_collectEventCfg, "6");
    }
}

void CollectEventData::InitWithCoder(const VTDecoder& decoder) {
    const int type = decoder.DecodeIntForKey("1", static_cast<int>(_eventType));
    // Only 1 and 2 are accepted. A stored 3, for example, becomes None, and IsActive then reports
    // no event.
    _eventType = type == 1 || type == 2 ? static_cast<CollectEventType>(type) : CollectEventType::None;
    _currentRank = decoder.DecodeIntForKey("2", _currentRank);
    _currentCollect = decoder.DecodeIntForKey("3", _currentCollect);
    _tempCollect = decoder.DecodeIntForKey("7", _tempCollect);
    _tempCollectDouble = decoder.DecodeBoolForKey("8", _tempCollectDouble);
    _activeBeginDate = decoder.DecodeDoubleForKey("4", _activeBeginDate);
    _activeEndDate = decoder.DecodeDoubleForKey("5", _activeEndDate);
    _canAutoShow = decoder.DecodeBoolForKey("9", _canAutoShow);
    _completedLevelNum = decoder.DecodeIntForKey("a", _completedLevelNum);
    _openLevelID = decoder.DecodeIntForKey("b", _openLevelID);
    // Without a stored table MaxRank is 0, so IsCollectAll holds and no rank can be paid.
    if (auto table = decoder.GetDecoderForKey("6")) {
        CollectEventCfg cfg;
        cfg.InitWithCoder(*table);
        _collectEventCfg = std::move(cfg);
    }
    // Has to come last, because it derives the current row from the rank and the table read above.
    AfterLoad();
}

}  // namespace lb::events
