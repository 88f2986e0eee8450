#pragma once
// The popup that promotes the makers' other game: its banner, one of its two figures, an invitation and a
// button that opens the game when it is installed and its store page otherwise. The popup stays open.

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class VTRawImageWebp;
class VTText;
class World;

class PromoteAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_PromoteAlert;
    static constexpr const char* kBackground = "Webp/PromoteAlert/bg.bytes";
    // The Arabic layout lifts the invitation to make room for its second line.
    static constexpr float kArabicRaise = 24.0f;
    static constexpr int kInvitationSize = 56;

    // Built from the template and set up; null (and a report) when it cannot be built.
    static PromoteAlert* Create(World& world, int32_t figureID);
    static std::string FigureAddress(int32_t figureID);

    void Init(int32_t figureID);
    void PlayNowAction();
    int32_t FigureID() const { return _figureID; }

  private:
    Handle<VTText> _info;
    Handle<VTText> _arabicInfo;
    Handle<VTRawImageWebp> _figure;
    Handle<VTRawImageWebp> _bg;
    int32_t _figureID = 0;
    bool _isArabicLaidOut = false;
};

}  // namespace lb
