/*
 * Declares the portrait's state and the two steps that change it: setters and Reload only store
 * values, while ReloadRoleImage, UpdateStatus and the move actions apply them to the scene. A
 * caller therefore stores a placement first and loads its picture afterwards.
 */
#pragma once
// One character portrait of a plot: slides in from its side of the screen, stands in the light while it
// speaks and steps back greyed while it listens.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTNode.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/model/PlotCfg.h"

namespace lb {

class VTRawImageWebp;

class PlotRoleNode : public VTNode {
  public:
    // None leaves scale and tint as they are; the other two values select them.
    enum class RoleStatus : int { None = 1, Talking = 2, Listening = 3 };
    static constexpr float kRestingScaleFactor = 1.65f;
    static constexpr float kListeningScale = 0.9f;
    static constexpr float kStatusSeconds = 0.2f;
    static constexpr float kOffScreen = 500.0f;
    static constexpr float kIndex1Inset = 250.0f;
    static constexpr float kIndex2Inset = 500.0f;

    RoleDirection Direction() const { return _direction; }
    void SetDirection(RoleDirection direction) { _direction = direction; }
    int RoleIndex() const { return _index; }
    void SetRoleIndex(int index) { _index = index; }
    RoleStatus Status() const { return _status; }
    // Records the status without touching the picture; UpdateStatus does both.
    void SetStatus(RoleStatus status) { _status = status; }
    bool ActiveRole() const { return _activeRole; }
    void SetActiveRole(bool active) { _activeRole = active; }
    const std::shared_ptr<lb::PlotRoleCfg>& PlotRoleCfg() const { return _placement; }
    // Reads 0 while no placement is set.
    int RoleID() const { return _placement ? _placement->RoleID : 0; }
    int FaceID() const { return _placement ? _placement->FaceID : 0; }
    float RestingScale() const { return _restingScale; }
    VTRawImageWebp* RoleImage() const;

    void Init(float fitScale);
    void Reload(std::shared_ptr<lb::PlotRoleCfg> placement) { _placement = std::move(placement); }
    void ReloadRoleImage();
    void UpdateStatus(RoleStatus status, bool animated);
    void MoveInAction(float delay);
    void MoveOutAction(float delay);
    void StopAllActions() override;

    // Local x in the side container: off screen before entering and after leaving, and at rest.
    float EntryX() const;
    float RestX() const;

  private:
    float Inset() const { return _index == 2 ? kIndex2Inset : kIndex1Inset; }
    // The enum's numeric value is the multiplier that mirrors EntryX and RestX, so changing the
    // values of RoleDirection moves the portraits.
    float Sign() const { return static_cast<float>(static_cast<int>(_direction)); }

    RoleDirection _direction = RoleDirection::Left;
    int _index = 1;
    RoleStatus _status = RoleStatus::None;
    bool _activeRole = false;
    // Holds only until Init replaces it with the fit scale times kRestingScaleFactor.
    float _restingScale = 1.1f;
    float _fitScale = 1.0f;
    std::shared_ptr<lb::PlotRoleCfg> _placement;
    // Mutable because the const RoleImage fills it on first use.
    mutable Handle<VTRawImageWebp> _roleImage;
    TweenRef _moveIn;
    TweenRef _moveOut;
};

}  // namespace lb
