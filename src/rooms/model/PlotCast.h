#pragma once
// The story's cast: every role a plot may place and the faces it is drawn with. A role's id is its place in the
// table (0 stands for no role) and its faces are numbered from 1; every role and face has its portrait and every
// role its name text. The designers' plot workbooks name roles and faces by the labels kept here.
#include <string_view>
#include <vector>

namespace lb {

struct PlotCastRole {
    std::string_view label;  // in role labels ("克莱尔-丧气") and, when a workbook is read, in the speaker column
    std::string_view name;   // what the plot editor shows, and writes into the speaker column
    std::vector<std::string_view> faces;
};

class PlotCast {
  public:
    // Index = role id; entry 0 is no role and has no faces.
    static const std::vector<PlotCastRole>& Roles();
    // 0 for an id outside the cast.
    static int FaceCount(int roleID);
    static bool HasRole(int roleID) { return FaceCount(roleID) > 0; }
    static bool HasFace(int roleID, int faceID) { return faceID >= 1 && faceID <= FaceCount(roleID); }
};

}  // namespace lb
