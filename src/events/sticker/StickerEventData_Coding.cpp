/*
 * Converts the event state to keyed values and back. Scalars are stored directly, while maps and
 * int lists are flattened to text with a dash between the entries. The two methods mirror each
 * other, so a field's key and text form must be changed in both. When a key is absent, a scalar
 * keeps the value the object already has, but a map is replaced by an empty one.
 */
#include <string>

#include "events/EventRewards.h"
#include "events/sticker/StickerEventData.h"

namespace lb::events {

namespace {

// A map as "key,value" parts joined by "-".
std::string MapText(const StickerEventData::CountMap& map) {
    // {3: 2, 7: 1} becomes "3,2-7,1", and an empty map gives empty text. Keys and counts must not
    // be negative, because the dash is also the minus sign: "3,-1" would be read back as the parts
    // "3," and "1".
    std::string text;
    for (const auto& [key, value] : map) {
        if (!text.empty()) {
            text += '-';
        }
        text += std::to_string(key) + "," + std::to_string(value);
    }
    return text;
}

// Reads what MapText writes. The views point into text, so it has to stay unchanged until the loop
// ends.
StickerEventData::CountMap ParseMap(const std::string& text) {
    StickerEventData::CountMap map;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t dash = rest.find('-');
        // Without a further dash the length is npos, and substr then takes everything that is
        // left.
        const std::string_view part = rest.substr(0, dash);
        const std::size_t comma = part.find(',');
        // A part needs exactly one comma. Others are skipped without stopping the parse, so
        // "3,2-x-7,1" still gives 3 -> 2 and 7 -> 1. A repeated key keeps its last value.
        if (comma != std::string_view::npos && part.find(',', comma + 1) == std::string_view::npos) {
            map[IntValue(part.substr(0, comma))] = IntValue(part.substr(comma + 1));
        }
        // The last part has to end the loop here: npos + 1 wraps to 0, so remove_prefix would
        // remove nothing and the loop would never finish.
        if (dash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(dash + 1);
    }
    return map;
}

}  // namespace

void StickerEventData::EncodeWithCoder(VTEncoder& encoder) const {
    encoder.EncodeIntForKey(static_cast<int>(_status), CoderStatus);
    encoder.EncodeIntForKey(_currentStickerID, CoderCurrentSticker);
    encoder.EncodeStringForKey(MapText(_collectedStickers), CoderCollectedSticker);
    encoder.EncodeStringForKey(MapText(_tempStickers), CoderTempStickers);
    // Unset dates are left out, so loading them into a new object keeps its -1.
    if (_activeBeginDate > 0) {
        encoder.EncodeDoubleForKey(_activeBeginDate, CoderBeginDate);
    }
    if (_activeEndDate > 0) {
        encoder.EncodeDoubleForKey(_activeEndDate, CoderEndDate);
    }
    encoder.EncodeStringForKey(IntListText(_collectedRewards, '-'), CoderColletedRewards);
    encoder.EncodeStringForKey(IntListText(_unlockedStickers, '-'), CoderUnlockedStickers);
    encoder.EncodeIntForKey(_eventID, CoderEventID);
    encoder.EncodeIntForKey(_passedLevel, CoderPassedLevel);
    encoder.EncodeIntForKey(_noRewardStreak, CoderNoRewardStreak);
    std::vector<int> pools;
    for (DrawType type : _drawPools) {
        pools.push_back(static_cast<int>(type));
    }
    encoder.EncodeStringForKey(IntListText(pools, '-'), CoderDrawPools);
    encoder.EncodeStringForKey(IntListText(_tempUnlockedStickers, '-'), CoderTempUnlockedSticker);
    if (_currentEventEndDate > 0) {
        encoder.EncodeDoubleForKey(_currentEventEndDate, CoderEventEndDate);
    }
    // Written only when true; an absent flag leaves a new object at false.
    if (_hasUnlockedEntry) {
        encoder.EncodeBoolForKey(true, CoderHasUnlockedEntry);
    }
    if (_hasShowedHelpAlert) {
        encoder.EncodeBoolForKey(true, CoderHasShowedHelpAlert);
    }
}

void StickerEventData::InitWithCoder(const VTDecoder& decoder) {
    const int status = decoder.DecodeIntForKey(CoderStatus, static_cast<int>(_status));
    // The range is checked before the cast, so 7 or -1 loads as None rather than as a value
    // outside the enum.
    _status = status >= 0 && status <= static_cast<int>(EventStatus::InActive) ? static_cast<EventStatus>(status)
                                                                               : EventStatus::None;
    _currentStickerID = decoder.DecodeIntForKey(CoderCurrentSticker, _currentStickerID);
    _collectedStickers = ParseMap(decoder.DecodeStringForKey(CoderCollectedSticker, {}));
    _tempStickers = ParseMap(decoder.DecodeStringForKey(CoderTempStickers, {}));
    _activeBeginDate = decoder.DecodeDoubleForKey(CoderBeginDate, _activeBeginDate);
    _activeEndDate = decoder.DecodeDoubleForKey(CoderEndDate, _activeEndDate);
    _collectedRewards = ParseIntList(decoder.DecodeStringForKey(CoderColletedRewards, {}), '-');
    _unlockedStickers = ParseIntList(decoder.DecodeStringForKey(CoderUnlockedStickers, {}), '-');
    _eventID = decoder.DecodeIntForKey(CoderEventID, _eventID);
    _passedLevel = decoder.DecodeIntForKey(CoderPassedLevel, _passedLevel);
    _noRewardStreak = decoder.DecodeIntForKey(CoderNoRewardStreak, _noRewardStreak);
    // The loop below appends, so without this a load into an object that already has pools would
    // add to them.
    _drawPools.clear();
    for (int type : ParseIntList(decoder.DecodeStringForKey(CoderDrawPools, {}), '-')) {
        _drawPools.push_back(static_cast<DrawType>(type));
    }
    _tempUnlockedStickers = ParseIntList(decoder.DecodeStringForKey(CoderTempUnlockedSticker, {}), '-');
    _currentEventEndDate = decoder.DecodeDoubleForKey(CoderEventEndDate, _currentEventEndDate);
    _hasUnlockedEntry = decoder.DecodeBoolForKey(CoderHasUnlockedEntry, _hasUnlockedEntry);
    _hasShowedHelpAlert = decoder.DecodeBoolForKey(CoderHasShowedHelpAlert, _hasShowedHelpAlert);
}

}  // namespace lb::events
