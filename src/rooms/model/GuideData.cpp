/*
 * Changes and stores tutorial progress. The setters call DataChanged so the new state gets
 * written, and those that compare first stay quiet when nothing changes. The encode and init pairs
 * must agree on the key strings, because a missing key leaves the field at its current value.
 */
#include "rooms/model/GuideData.h"

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb {

void RoomGuideData::DidFinished() {
    _isFinished = true;
    DataChanged();
}

void RoomGuideData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeBoolForKey(_isFinished, "2");
}

void RoomGuideData::InitWithCoder(const VTDecoder& aDecoder) {
    _isFinished = aDecoder.DecodeBoolForKey("2", _isFinished);
}

void BrokenGuideData::SetStep(BrokenRoomGuideStep step) {
    if (_step != step) {
        _step = step;
        DataChanged();
    }
}

// Flags handled here only go up: a repeated call finds the flag set and reports no change.
void BrokenGuideData::Raise(bool& flag) {
    if (!flag) {
        flag = true;
        DataChanged();
    }
}

// 0 means no new room, so it is ignored. A later unlock replaces a room still waiting to be
// entered.
void BrokenGuideData::DidUnlockNewRoom(int roomID) {
    if (roomID != 0) {
        _newRoomID = roomID;
        DataChanged();
    }
}

// Only the remembered room clears the mark. With 7 stored, entering 4 changes nothing and entering
// 7 stores 0.
void BrokenGuideData::DidEnterRoom(int roomID) {
    if (_newRoomID != 0 && _newRoomID == roomID) {
        _newRoomID = 0;
        DataChanged();
    }
}

void BrokenGuideData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(static_cast<int>(_step), "1");
    aCoder.EncodeBoolForKey(_isBeginingScene, "3");
    aCoder.EncodeBoolForKey(_isFinished, "2");
    aCoder.EncodeBoolForKey(_startedLevel, "4");
    aCoder.EncodeBoolForKey(_showedBroken, "5");
    aCoder.EncodeBoolForKey(_indicatedStartLevel, "6");
    aCoder.EncodeIntForKey(_newRoomID, "7");
}

void BrokenGuideData::InitWithCoder(const VTDecoder& aDecoder) {
    int step = aDecoder.DecodeIntForKey("1", static_cast<int>(_step));
    // The step numbers have gaps, so a plain range check would let 2 or 4 through. An undefined
    // saved number keeps the current step.
    if (step == 0 || step == 1 || step == 3 || step == 5 || step == 6) {
        _step = static_cast<BrokenRoomGuideStep>(step);
    }
    _isBeginingScene = aDecoder.DecodeBoolForKey("3", _isBeginingScene);
    _isFinished = aDecoder.DecodeBoolForKey("2", _isFinished);
    _startedLevel = aDecoder.DecodeBoolForKey("4", _startedLevel);
    _showedBroken = aDecoder.DecodeBoolForKey("5", _showedBroken);
    _indicatedStartLevel = aDecoder.DecodeBoolForKey("6", _indicatedStartLevel);
    _newRoomID = aDecoder.DecodeIntForKey("7", _newRoomID);
}

}  // namespace lb
