#pragma once
// A long-lived owner for the few jobs that must outlive every scene (a grant that lands after a purchase, a save,
// a service's answer). The world keeps one per name for as long as it lives; it is no scene object, so no scene
// load ends its work. Made and read on the main thread; a worker posts with an `OwnerRef` made there.
//
//   world.Timers().After(world.LongLived("Grants"), 0.5f, [] { ... });

#include <string>

#include "engine/core/Handle.h"

namespace lb {

class NamedOwner final : public Tracked {
  public:
    explicit NamedOwner(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

  private:
    std::string _name;
};

}  // namespace lb
