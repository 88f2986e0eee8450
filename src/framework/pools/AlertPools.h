#pragma once
// The popups shown in every level wait in persistent pools, one idle popup per kind, so that a level's
// start, fail and success popups are built once. A dismissed popup is offered back by the popup base.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/pools/PrefabFile.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class GameObjectPool;

class AlertPools final : public Component {
  public:
    static constexpr const char* kObjectName = "AlertPools";
    static constexpr int kIdlePerType = 1;

    static AlertPools* Instance();

    AlertPools() = default;
    AlertPools(const AlertPools&) = delete;  // one per world, never copied with its object
    ~AlertPools() override;

    // The popup's object, parked inactive under the pools until it is shown; none when the kind has no
    // template (reported; the next Spawn tries again).
    Object* Spawn(AlertType type);
    // True when the kind's pool took the popup in. A popup the pool did not give out, or one its full pool
    // cannot hold, is refused: the popup base then releases its atlases and destroys it.
    bool Recycle(VTAlertBase* alert);
    // Pools are kept for the whole run.
    void ClearAll() {}
    GameObjectPool* PoolOf(AlertType type) const;

  private:
    GameObjectPool* InitAlertPool(AlertType type);
    // The template's address when it can be built; popups are built from it anew, never copied.
    std::string GetAlertPrefabAddress(AlertType type);

    std::map<AlertType, std::unique_ptr<GameObjectPool>> _alertPools;
};

// Hands dismissed popups of the running world to its AlertPools; start-up registers one.
class AlertPoolsRecycler final : public AlertRecycler {
  public:
    bool Recycle(VTAlertBase& alert) override;
};

}  // namespace lb
