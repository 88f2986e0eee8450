/*
 * Gives out popups from a separate GameObjectPool for each kind and takes dismissed ones back.
 * Spawn looks the kind up in _alertPools and, on a miss, has InitAlertPool check the template's
 * address and build the pool. Recycle finds the pool through the popup's own Type, and a false
 * result leaves the popup with the caller. AlertPoolsRecycler forwards to the persistent instance.
 */
#include "framework/pools/AlertPools.h"

#include "engine/core/Diagnostics.h"
#include "engine/template/TemplateLoader.h"
#include "framework/core/PersistentService.h"
#include "framework/pools/GameObjectPool.h"

namespace lb {

// Defined here because the map's unique_ptr needs the complete GameObjectPool to delete it, and
// the header only declares that class.
AlertPools::~AlertPools() = default;

AlertPools* AlertPools::Instance() {
    return PersistentInstance<AlertPools>(kObjectName);
}

GameObjectPool* AlertPools::PoolOf(AlertType type) const {
    auto found = _alertPools.find(type);
    return found != _alertPools.end() ? found->second.get() : nullptr;
}

Object* AlertPools::Spawn(AlertType type) {
    GameObjectPool* pool = PoolOf(type);
    if (pool == nullptr) {
        pool = InitAlertPool(type);
    }
    if (pool == nullptr) {
        return nullptr;
    }
    // Empty PoolParams, unlike nullopt, make the pool put the popup under its own inactive parent,
    // at the origin and unrotated.
    return pool->Spawn(PoolParams{});
}

GameObjectPool* AlertPools::InitAlertPool(AlertType type) {
    std::string address = GetAlertPrefabAddress(type);
    if (address.empty()) {
        return nullptr;
    }
    Handle<Object> parent(&GetObject());
    auto build = [address, parent](const std::optional<PoolParams>&) {
        Object* made =
            parent ? TemplateLoader::Instance().Instantiate(address, parent->GetWorld(), parent.Get()) : nullptr;
        return Handle<Object>(made);
    };
    auto pool = std::make_unique<GameObjectPool>(build, &GetObject(), kIdlePerType);
    return (_alertPools[type] = std::move(pool)).get();
}

std::string AlertPools::GetAlertPrefabAddress(AlertType type) {
    if (type == AlertType::None) {
        return "";
    }
    std::string address = PrefabFile::GetAlertPrefabFile(type);
    if (address.empty()) {
        Diagnostics::Report(ProblemKind::MissingAsset, kObjectName,
                            "AlertPools, did not find Alert prefab file => " + PrefabFile::AlertTypeName(type));
        return "";
    }
    if (!TemplateLoader::HasInstance() || !TemplateLoader::Instance().Exists(address)) {
        Diagnostics::Report(ProblemKind::MissingAsset, address,
                            "AlertPools, did not load Alert prefab file => " + PrefabFile::AlertTypeName(type));
        return "";
    }
    return address;
}

bool AlertPools::Recycle(VTAlertBase* alert) {
    if (alert == nullptr) {
        return false;
    }
    GameObjectPool* pool = PoolOf(static_cast<AlertType>(alert->Type()));
    if (pool == nullptr || pool->SpawnGeneration(alert->GetObject()) == 0) {
        return false;
    }
    // A full pool would destroy the popup without releasing its atlases: the popup base does both instead.
    if (auto* idle = pool->ObjectPool(); idle && idle->Count() >= idle->MaxCount()) {
        return false;
    }
    // With kIdlePerType at 1, the first popup of a kind to come back finds 0 idle and gets here; a
    // second one finds 1 and is refused above.
    alert->OnRecycle();
    pool->Recycle(&alert->GetObject());
    return true;
}

bool AlertPoolsRecycler::Recycle(VTAlertBase& alert) {
    AlertPools* pools = AlertPools::Instance();
    return pools != nullptr && pools->Recycle(&alert);
}

}  // namespace lb
