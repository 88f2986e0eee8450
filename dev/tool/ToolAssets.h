#pragma once
// The asset catalogue as the tool commands open it: the baked assets of this build, then the sources,
// with every reported problem printed as "where: message" on standard error and counted.

#include <memory>

#include "engine/assets/Assets.h"

namespace lb::dev {

class ToolAssets {
  public:
    ToolAssets();
    ~ToolAssets();
    Assets& Get() { return *_assets; }
    int Problems() const;

  private:
    std::unique_ptr<Assets> _assets;
    int _before = 0;
};

}  // namespace lb::dev
