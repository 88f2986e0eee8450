#pragma once
// The figure beside the popups of a lost level: where it stands on a fitted sheet, and its entrance with the
// loss's sound. Each is nothing without a figure, but the sound still plays.

namespace lb {

class AlertRole;

namespace fail_role {

constexpr const char* kNode = "AlertRoleNode";
// Left of the sheet, in the middle of the room kept for it.
constexpr float kRoleX = -710.0f;
constexpr float kLeastRoleScale = 0.8f;

void Fit(AlertRole* role, float fitScale);
void Show(AlertRole* role);
void Dismiss(AlertRole* role);

}  // namespace fail_role
}  // namespace lb
