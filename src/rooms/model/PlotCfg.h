#pragma once
// One dialogue scene of a room: numbered steps with up to four portraits, a speaker, and an optional call, item,
// shake or cut to black. Read from the room file's "PlotCfgs".
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace lb {

class JsonData;

enum class PlotEventID : int32_t { None = 0, IncomingCall = 1, Calling = 2, ShowItem = 3 };
enum class RoleDirection : int32_t { Left = 1, Right = -1 };

struct PlotConstant {
    static constexpr float RoleMoveInOutTime = 0.25f;
};

struct PlotRoleCfg {
    int RoleID = 0;
    int FaceID = 0;
    RoleDirection Direction = RoleDirection::Left;
    int RoleIndex = 1;

    PlotRoleCfg() = default;
    PlotRoleCfg(int roleID, int faceID, RoleDirection direction, int roleIndex)
        : RoleID(roleID), FaceID(faceID), Direction(direction), RoleIndex(roleIndex) {}
    // "role:face"; with fewer than two pieces both stay 0.
    PlotRoleCfg(std::string_view text, RoleDirection direction, int roleIndex);
    // Placements are the same character when their roles match.
    bool operator==(const PlotRoleCfg& other) const { return RoleID == other.RoleID; }
};

struct PlotEventCfg {
    PlotEventID EventID = PlotEventID::None;
    int CallNameID = 0;
    int CallAvatarID = 0;
    int ItemID = 0;

    PlotEventCfg() = default;
    // "event[:name:avatar]" for calls, "event[:item]" for items.
    explicit PlotEventCfg(std::string_view text);
    PlotEventCfg(int eventID, int callNameID, int callAvatarID, int itemID);
    void Init() { *this = PlotEventCfg(); }
};

class PlotStepCfg {
  public:
    PlotStepCfg() { Init(); }
    explicit PlotStepCfg(const JsonData& json);
    virtual ~PlotStepCfg() = default;
    virtual void Init();

    int ID = 0;
    int Step = 0;
    int ActiveRoleID = 0;
    std::shared_ptr<PlotRoleCfg> LeftRole1, LeftRole2, RightRole1, RightRole2;
    bool Clear = false;
    bool Shake = false;
    std::shared_ptr<PlotEventCfg> EventCfg;
    // The speaker: the first placement holding ActiveRoleID; null without one.
    std::shared_ptr<PlotRoleCfg> ActiveRole;

    std::shared_ptr<PlotRoleCfg> GetPlotRoleCfg(RoleDirection direction, int roleIndex) const;
    int GetRoleCount() const;
    bool IsCutToBlack() const { return GetRoleCount() == 0; }
    // Same speaker and the same characters in all four places (faces may differ).
    bool CheckTalkingRole(const PlotStepCfg* other) const;
    bool CheckRoleIsMoveInOut(const PlotStepCfg* other) const { return CheckTalkingRole(other); }
};

class PlotCfg {
  public:
    PlotCfg() = default;
    explicit PlotCfg(const JsonData& json);

    int ID = 0;
    std::map<int, std::shared_ptr<PlotStepCfg>> PlotStepCfgs;
    std::vector<int> TaskIDs;

    std::shared_ptr<PlotStepCfg> GetPlotStepCfg(int step) const;
};

// "1,,3" gives 1, 0, 3; an empty text gives no ids.
std::vector<int> ParseIdList(std::string_view text);

}  // namespace lb
