#pragma once
// Our drawings are SVG with a few additions, expanded here into plain SVG for the renderer:
//  - {{expr}} placeholders over the drawing's parameters (colour, size, layer count, digit);
//  - <lb:part href="_parts/gloss.svg" param="..."/> inserts a shared part, drawn with the caller's
//    parameters plus its own attributes;
//  - <lb:stock name="red-apple" x= y= size= [hue= | tint=]/> places a stock picture, recoloured if asked;
//  - lb:if="{{layers >= 2}}" on any element keeps it only when the condition holds;
//  - data-border="l b r t" and data-pivot="x y" on the root give the sprite's nine-slice insets and origin.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "bake/Expression.h"
#include "bake/StockPictures.h"

namespace lb::dev {

struct BakeProblem {
    std::string file;
    int line = 0;
    std::string message;
    std::string Text() const { return file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message; }
};

struct Drawing {
    std::string svg;  // self-contained, ready to render
    double width = 0;
    double height = 0;
    std::array<double, 4> border{0, 0, 0, 0};  // left, bottom, right, top
    std::array<double, 2> pivot{0.5, 0.5};
};

class DrawingExpander {
  public:
    // `root` is the assets folder: hrefs starting with '/' are relative to it, others to the including file.
    DrawingExpander(std::filesystem::path root, StockPictures& stock) : _root(std::move(root)), _stock(stock) {}

    std::optional<Drawing> Expand(const std::filesystem::path& file, const Params& params, BakeProblem* problem);

    const std::filesystem::path& Root() const { return _root; }

  private:
    std::filesystem::path _root;
    StockPictures& _stock;
};

}  // namespace lb::dev
