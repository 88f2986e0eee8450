#pragma once
// List helpers: the shuffle (from its own random stream) and uniform picks of elements.

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

#include "framework/random/VTRandom.h"

namespace lb {

class ExtensionsClass {
  public:
    template <class List>
    using ItemOf = std::remove_cvref_t<decltype(*std::begin(std::declval<const List&>()))>;

    // Fisher-Yates from the last element down; the current position can be chosen too.
    template <class List>
    static void Shuffle(List& list) {
        auto n = static_cast<std::int64_t>(std::size(list));
        if (n <= 1) {
            return;
        }
        VTRandomSource* source = VTRandomSource::Instance();
        if (source == nullptr) {
            return;
        }
        while (n > 1) {
            const std::int64_t k = source->ShuffleIndex(n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    template <class List>
    static ItemOf<List> GetRandomItem(const List& list) {
        const auto count = static_cast<int>(std::size(list));
        if (count == 0) {
            return {};
        }
        return *std::next(std::begin(list), VTRandom::RandomIntBetween(0, count - 1));
    }

    // The value at a uniformly chosen position of the map's enumeration order.
    template <class Map>
    static typename Map::mapped_type GetRandomValue(const Map& map) {
        const auto count = static_cast<int>(map.size());
        if (count == 0) {
            return {};
        }
        return std::next(map.begin(), VTRandom::RandomIntBetween(0, count - 1))->second;
    }

    template <class List>
    static ItemOf<List> GetFrontItem(const List& list) {
        return std::size(list) == 0 ? ItemOf<List>{} : *std::begin(list);
    }

    template <class List>
    static ItemOf<List> GetBackItem(const List& list) {
        return std::size(list) == 0 ? ItemOf<List>{} : *std::prev(std::end(list));
    }
};

}  // namespace lb
