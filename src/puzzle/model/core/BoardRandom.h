#pragma once
// The random source of one board: seeded by its owner, so that a game replays exactly from its seed.

#include <cstdint>
#include <random>
#include <vector>

namespace lb {

class BoardRandom {
  public:
    explicit BoardRandom(uint64_t seed = 1) : _engine(seed) {}

    void Seed(uint64_t seed) { _engine.seed(seed); }

    // Uniform between the smaller and the larger bound, both included.
    int IntBetween(int a, int b) {
        if (a > b) {
            std::swap(a, b);
        }
        return std::uniform_int_distribution<int>(a, b)(_engine);
    }
    int64_t Int64Between(int64_t a, int64_t b) {
        if (a > b) {
            std::swap(a, b);
        }
        return std::uniform_int_distribution<int64_t>(a, b)(_engine);
    }
    float FloatBetween(float a, float b) {
        if (a > b) {
            std::swap(a, b);
        }
        return std::uniform_real_distribution<float>(a, b)(_engine);
    }
    bool Bool() { return FloatBetween(0.0f, 1.0f) >= 0.5f; }

    // One pass from the last entry down, each swapped with an entry at a random index below it.
    template <typename T>
    void Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
            int j = IntBetween(0, i - 1);
            std::swap(list[i], list[j]);
        }
    }

  private:
    std::mt19937_64 _engine;
};

}  // namespace lb
