#pragma once
// Pixels of baked sprites for pictures the tool composes itself (contact sheets, kit samples): atlas pages
// are decoded once and frames cut out of them.

#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Image.h"

namespace lb::dev {

class SpriteImages {
  public:
    explicit SpriteImages(Assets& assets) : _assets(assets) {}
    // The frame's pixels at its baked size; empty when its page cannot be read (already reported).
    Image Get(const SpriteFrame& frame);

  private:
    Assets& _assets;
    std::map<std::string, Image> _pages;
};

}  // namespace lb::dev
