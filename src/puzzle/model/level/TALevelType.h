#pragma once
// The kind of level that analytics reports a level under.

namespace lb {

enum class TALevelType : int { None = 0, Main = 1, TreasureChallenge = 2, MagicChallenge = 3, OneShot = 4 };

}  // namespace lb
