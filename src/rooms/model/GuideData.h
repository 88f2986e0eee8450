/*
 * Holds tutorial progress as small coder objects that their owner saves and loads. Outside code
 * reads through the getters and writes through the named methods, which report changes to the
 * coder base. The room tutorial's Step is the exception: it is a plain public field that lives
 * only for the session.
 */
#pragma once
// Saved state of the two tutorials, kept inside the story record: the room tutorial's finished flag, and the
// broken-room tutorial's step, flags and the newly unlocked broken room not entered yet.
#include <cstdint>

#include "data/coding/VTCoding.h"

namespace lb {

enum class RoomGuideStep : int32_t {
    None = 0,
    TaskButton = 1,
    TaskPanel = 2,
    ChooseSkinPanel = 3,
    ChooseSkin = 4,
    PlayLevel = 5
};
// The number is written to the save, so existing values must stay as they are. A new step must
// also be added to the list that InitWithCoder accepts, or it is dropped on load.
enum class BrokenRoomGuideStep : int32_t {
    None = 0,
    BrokenButton = 1,
    FirstTaskSlot = 3,
    StartLevel = 5,
    StartStory = 6
};

class RoomGuideData : public VTCoding {
  public:
    RoomGuideStep Step = RoomGuideStep::None;  // not saved
    bool IsFinished() const { return _isFinished; }
    int GuideTaskID() const { return 3; }
    void DidFinished();

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    bool _isFinished = false;
};

class BrokenGuideData : public VTCoding {
  public:
    BrokenRoomGuideStep Step() const { return _step; }
    void SetStep(BrokenRoomGuideStep step);
    bool IsBeginingScene() const { return _isBeginingScene; }
    bool IsFinished() const { return _isFinished; }
    bool IndicatedStartLevel() const { return _indicatedStartLevel; }
    bool StartedLevel() const { return _startedLevel; }
    bool ShowedBroken() const { return _showedBroken; }
    // 0 when no unlocked room is waiting to be entered.
    int NewRoomID() const { return _newRoomID; }
    int GuideTaskID1() const { return 1; }

    void BegunWithBroken() { Raise(_isBeginingScene); }
    void DidFinished() { Raise(_isFinished); }
    void DidIndicateStartLevel() { Raise(_indicatedStartLevel); }
    void DidStartLevel() { Raise(_startedLevel); }
    void DidShowBroken() { Raise(_showedBroken); }
    void DidUnlockNewRoom(int roomID);
    void DidEnterRoom(int roomID);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    // Shared body of the one-way flag methods above. It takes the member by reference, sets it and
    // reports the change only the first time.
    void Raise(bool& flag);

    BrokenRoomGuideStep _step = BrokenRoomGuideStep::None;
    bool _isBeginingScene = false;
    bool _isFinished = false;
    bool _indicatedStartLevel = false;
    bool _startedLevel = false;
    bool _showedBroken = false;
    int _newRoomID = 0;
};

}  // namespace lb
