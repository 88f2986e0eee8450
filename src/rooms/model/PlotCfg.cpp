/*
 * Turns a room file's plot JSON into step objects and answers questions about them. PlotCfg builds
 * one PlotStepCfg per object in "Steps", and each step parses its compact role and event texts by
 * splitting on ':'. The speaker is resolved once, while the step is built, so later edits to
 * ActiveRoleID or the placements do not update ActiveRole.
 */
#include "rooms/model/PlotCfg.h"

#include <string>

#include "data/coding/JsonData.h"
#include "framework/text/VTString.h"

namespace lb {

namespace {

// Always returns at least one piece: an empty text gives one empty piece, and "a,,b" gives three.
// The pieces are views into the text, so it must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// A missing or empty text means the place is vacant, which is stored as null. GetRoleCount relies
// on that.
std::shared_ptr<PlotRoleCfg> ReadRole(const JsonData& json, std::string_view key, RoleDirection direction, int index) {
    std::string text = Json::TryToGetStringValue(&json, key);
    if (text.empty()) {
        return nullptr;
    }
    return std::make_shared<PlotRoleCfg>(text, direction, index);
}

// Two vacant places match, but a vacant one never matches a filled one. Faces are not compared.
bool SameRole(const std::shared_ptr<PlotRoleCfg>& a, const std::shared_ptr<PlotRoleCfg>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return *a == *b;
}

}  // namespace

std::vector<int> ParseIdList(std::string_view text) {
    std::vector<int> ids;
    // Split would return one empty piece here, which would become a false id 0.
    if (text.empty()) {
        return ids;
    }
    for (std::string_view piece : Split(text, ',')) {
        ids.push_back(VTString::IntValue(piece, 0));
    }
    return ids;
}

PlotRoleCfg::PlotRoleCfg(std::string_view text, RoleDirection direction, int roleIndex)
    : Direction(direction), RoleIndex(roleIndex) {
    auto pieces = Split(text, ':');
    if (pieces.size() >= 2) {
        RoleID = VTString::IntValue(pieces[0], 0);
        FaceID = VTString::IntValue(pieces[1], 0);
    }
}

PlotEventCfg::PlotEventCfg(std::string_view text) {
    auto pieces = Split(text, ':');
    // The first piece always exists, even for an empty text, so it needs no size check.
    EventID = static_cast<PlotEventID>(VTString::IntValue(pieces[0], 0));
    // "1:12:5" gives an incoming call with name 12 and avatar 5. "1:12" is too short, so the event
    // is kept and both ids stay 0.
    if ((EventID == PlotEventID::IncomingCall || EventID == PlotEventID::Calling) && pieces.size() >= 3) {
        CallNameID = VTString::IntValue(pieces[1], 0);
        CallAvatarID = VTString::IntValue(pieces[2], 0);
    } else if (EventID == PlotEventID::ShowItem && pieces.size() >= 2) {
        ItemID = VTString::IntValue(pieces[1], 0);
    }
}

PlotEventCfg::PlotEventCfg(int eventID, int callNameID, int callAvatarID, int itemID)
    : EventID(static_cast<PlotEventID>(eventID)), CallNameID(callNameID), CallAvatarID(callAvatarID), ItemID(itemID) {}

void PlotStepCfg::Init() {
    ID = Step = ActiveRoleID = 0;
    LeftRole1 = LeftRole2 = RightRole1 = RightRole2 = nullptr;
    Clear = Shake = false;
    EventCfg = nullptr;
    ActiveRole = nullptr;
}

PlotStepCfg::PlotStepCfg(const JsonData& json) {
    Init();
    ID = Json::TryToGetIntValue(&json, "ID", 0);
    Step = Json::TryToGetIntValue(&json, "Step", 0);
    ActiveRoleID = Json::TryToGetIntValue(&json, "ActiveRole", 0);
    LeftRole1 = ReadRole(json, "LeftRole1", RoleDirection::Left, 1);
    LeftRole2 = ReadRole(json, "LeftRole2", RoleDirection::Left, 2);
    RightRole1 = ReadRole(json, "RightRole1", RoleDirection::Right, 1);
    RightRole2 = ReadRole(json, "RightRole2", RoleDirection::Right, 2);
    Clear = Json::TryToGetBoolValue(&json, "Clear", false);
    Shake = Json::TryToGetBoolValue(&json, "Shake", false);
    std::string event = Json::TryToGetStringValue(&json, "Event");
    if (!event.empty()) {
        EventCfg = std::make_shared<PlotEventCfg>(event);
    }
    // Ids below 1 mean nobody speaks. Without this check, id 0 would match a placement whose role
    // failed to parse and stayed 0.
    if (ActiveRoleID >= 1) {
        // The order decides who speaks when a role is placed twice: left before right, first
        // before second. ActiveRole shares the placement's object.
        for (const auto& role : {LeftRole1, LeftRole2, RightRole1, RightRole2}) {
            if (role && role->RoleID == ActiveRoleID) {
                ActiveRole = role;
                break;
            }
        }
    }
}

// Indexes other than 1 and 2 give null, just like a vacant place.
std::shared_ptr<PlotRoleCfg> PlotStepCfg::GetPlotRoleCfg(RoleDirection direction, int roleIndex) const {
    if (direction == RoleDirection::Right) {
        return roleIndex == 2 ? RightRole2 : roleIndex == 1 ? RightRole1 : nullptr;
    }
    if (direction == RoleDirection::Left) {
        return roleIndex == 2 ? LeftRole2 : roleIndex == 1 ? LeftRole1 : nullptr;
    }
    return nullptr;
}

int PlotStepCfg::GetRoleCount() const {
    return (LeftRole1 ? 1 : 0) + (LeftRole2 ? 1 : 0) + (RightRole1 ? 1 : 0) + (RightRole2 ? 1 : 0);
}

bool PlotStepCfg::CheckTalkingRole(const PlotStepCfg* other) const {
    return other && ActiveRoleID == other->ActiveRoleID && SameRole(LeftRole1, other->LeftRole1) &&
           SameRole(LeftRole2, other->LeftRole2) && SameRole(RightRole1, other->RightRole1) &&
           SameRole(RightRole2, other->RightRole2);
}

PlotCfg::PlotCfg(const JsonData& json) {
    ID = Json::TryToGetIntValue(&json, "ID", 1);
    if (const JsonElements* steps = Json::TryToGetJsonArray(&json, "Steps")) {
        for (const auto& element : *steps) {
            if (element && element->IsObject()) {
                auto step = std::make_shared<PlotStepCfg>(*element);
                // Steps are keyed by their Step number, not by ID or position in the array. When
                // two share a number, the later one wins.
                PlotStepCfgs[step->Step] = step;
            }
        }
    }
    TaskIDs = ParseIdList(Json::TryToGetStringValue(&json, "TaskIDs"));
}

std::shared_ptr<PlotStepCfg> PlotCfg::GetPlotStepCfg(int step) const {
    auto found = PlotStepCfgs.find(step);
    return found == PlotStepCfgs.end() ? nullptr : found->second;
}

}  // namespace lb
