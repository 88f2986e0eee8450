#pragma once
// The space of one texture layer shared by several pictures: rectangles are taken and given back in any order.
// It keeps the largest free rectangles (they may overlap each other) and puts a new one where it leaves the
// shortest side over, so pictures of a scene pack tightly and the room a picture leaves is taken again.

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace lb {

class PageSpace {
  public:
    explicit PageSpace(glm::ivec2 extent);

    // The top left corner of a free rectangle of that size, now taken; nothing when none is free.
    std::optional<glm::ivec2> Take(glm::ivec2 size);
    // How tightly a rectangle of that size would fit where Take would put it: the room left beside it on its
    // shorter and its longer side (the smaller, the tighter); nothing when it does not fit.
    std::optional<glm::ivec2> Fit(glm::ivec2 size) const;
    // Gives back a rectangle that Take handed out (x, y, width, height); any other is ignored.
    void Give(const glm::ivec4& rect);

    bool Empty() const { return _taken.empty(); }
    int Count() const { return static_cast<int>(_taken.size()); }
    // Pixels of the rectangles taken.
    std::size_t TakenArea() const;
    glm::ivec2 Extent() const { return _extent; }

  private:
    // The free rectangle Take would use, and its fit; null when none holds the size.
    const glm::ivec4* Best(glm::ivec2 size, glm::ivec2* fit) const;
    // Cuts `used` out of every free rectangle, keeping the largest parts, then drops those inside others.
    void Cut(const glm::ivec4& used);
    void Prune();

    glm::ivec2 _extent;
    std::vector<glm::ivec4> _taken;
    std::vector<glm::ivec4> _free;
};

}  // namespace lb
