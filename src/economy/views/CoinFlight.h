#pragma once
// Coins flying into a coin counter: five coins, one every 0.05 s, each on one curve from where they were won
// to the counter's icon in half a second, with the coins sound as each lands. The lobby, the shops and the
// level popups all pay coins this way.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/tween/Tweens.h"

namespace lb {

class Object;
class Tracked;

namespace coin_flight {

inline constexpr int kCoins = 5;
inline constexpr float kStagger = 0.05f;
inline constexpr float kSeconds = 0.5f;
inline constexpr float kLinger = 0.15f;
inline constexpr float kTurn = 0.7f;
inline constexpr float kCoinSize = 100.0f;

// Across at the start's height first, then down or up into the target.
std::vector<PathSegment> Path(glm::vec2 from, glm::vec2 to);
// The flights end with `owner`; the coins are children of `parent`. Positions are world points. Answers the
// seconds until the last coin has landed.
float Fly(const Tracked* owner, Object& parent, glm::vec2 from, glm::vec2 to, float startScale, float endScale,
          std::string_view sprite);

}  // namespace coin_flight
}  // namespace lb
