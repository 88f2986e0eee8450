/*
 * Packs rectangles into one fixed area by tracking what is taken and which largest rectangles
 * remain free. Take picks the tightest free rectangle through Best, then Cut removes the placed
 * part from every free rectangle and Prune drops the redundant ones. Give rebuilds the free list
 * from the taken one, so the taken list is the record that the free list follows from.
 */
#include "engine/render/PageSpace.h"

#include <algorithm>
#include <limits>

namespace lb {
namespace {

// Strict comparisons: rectangles that only share an edge do not overlap, so neighbours may touch.
bool Overlaps(const glm::ivec4& a, const glm::ivec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

bool Contains(const glm::ivec4& outer, const glm::ivec4& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
           inner.y + inner.w <= outer.y + outer.w;
}

}  // namespace

PageSpace::PageSpace(glm::ivec2 extent) : _extent(extent) {
    _free.push_back({0, 0, extent.x, extent.y});
}

// The result points into _free and holds only until that list changes. For a 50 by 50 request, a
// free 60 by 100 leaves (10, 50) and a free 100 by 70 leaves (20, 50), so the first wins; equal
// fits keep the earlier one.
const glm::ivec4* PageSpace::Best(glm::ivec2 size, glm::ivec2* fit) const {
    if (size.x <= 0 || size.y <= 0) {
        return nullptr;
    }
    const glm::ivec4* best = nullptr;
    glm::ivec2 bestFit{std::numeric_limits<int>::max()};
    for (const glm::ivec4& f : _free) {
        if (f.z < size.x || f.w < size.y) {
            continue;
        }
        const int dx = f.z - size.x;
        const int dy = f.w - size.y;
        const glm::ivec2 left{std::min(dx, dy), std::max(dx, dy)};
        if (left.x < bestFit.x || (left.x == bestFit.x && left.y < bestFit.y)) {
            best = &f;
            bestFit = left;
        }
    }
    *fit = bestFit;
    return best;
}

std::optional<glm::ivec2> PageSpace::Take(glm::ivec2 size) {
    glm::ivec2 fit;
    const glm::ivec4* best = Best(size, &fit);
    if (best == nullptr) {
        return std::nullopt;
    }
    // Copied out before Cut, which replaces the list that best points into.
    const glm::ivec4 placed{best->x, best->y, size.x, size.y};
    _taken.push_back(placed);
    Cut(placed);
    return glm::ivec2(placed.x, placed.y);
}

std::optional<glm::ivec2> PageSpace::Fit(glm::ivec2 size) const {
    glm::ivec2 fit;
    return Best(size, &fit) != nullptr ? std::optional<glm::ivec2>(fit) : std::nullopt;
}

void PageSpace::Give(const glm::ivec4& rect) {
    // The match is exact in position and size, so part of a taken rectangle cannot be given back.
    auto found = std::find(_taken.begin(), _taken.end(), rect);
    if (found == _taken.end()) {
        return;
    }
    _taken.erase(found);
    // The free rectangles are made again from what is still taken, so the space given back joins its
    // neighbours' into rectangles as large as they can be.
    _free.assign(1, {0, 0, _extent.x, _extent.y});
    for (const glm::ivec4& used : _taken) {
        Cut(used);
    }
}

std::size_t PageSpace::TakenArea() const {
    std::size_t area = 0;
    for (const glm::ivec4& r : _taken) {
        area += static_cast<std::size_t>(r.z) * static_cast<std::size_t>(r.w);
    }
    return area;
}

// The parts kept may overlap. Cutting 40 by 30 from the top left of a 100 by 100 page leaves {40,
// 0, 60, 100} on the right and {0, 30, 100, 70} below, which share the lower right. That is why a
// later placement has to be cut from every free rectangle, not just the one it was put in.
void PageSpace::Cut(const glm::ivec4& used) {
    std::vector<glm::ivec4> kept;
    kept.reserve(_free.size() + 4);
    for (const glm::ivec4& f : _free) {
        if (!Overlaps(f, used)) {
            kept.push_back(f);
            continue;
        }
        // What is left of f on each side of `used`, each part as wide or tall as f allows.
        if (used.x > f.x) {
            kept.push_back({f.x, f.y, used.x - f.x, f.w});
        }
        if (used.x + used.z < f.x + f.z) {
            kept.push_back({used.x + used.z, f.y, f.x + f.z - used.x - used.z, f.w});
        }
        if (used.y > f.y) {
            kept.push_back({f.x, f.y, f.z, used.y - f.y});
        }
        if (used.y + used.w < f.y + f.w) {
            kept.push_back({f.x, used.y + used.w, f.z, f.y + f.w - used.y - used.w});
        }
    }
    _free = std::move(kept);
    Prune();
}

void PageSpace::Prune() {
    for (std::size_t i = 0; i < _free.size(); ++i) {
        for (std::size_t j = 0; j < _free.size(); ++j) {
            // Of two equal rectangles only the later goes; without the index test both would count
            // as inside the other.
            if (i != j && Contains(_free[j], _free[i]) && (_free[i] != _free[j] || i > j)) {
                _free.erase(_free.begin() + static_cast<std::ptrdiff_t>(i));
                // At index 0 this wraps round, and the loop's increment brings it back to 0, so
                // the element that moved into the gap is examined too.
                --i;
                break;
            }
        }
    }
}

}  // namespace lb
