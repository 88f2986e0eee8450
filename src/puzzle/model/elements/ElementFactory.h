#pragma once
// Makes the rule object of an element's kind from its configuration.

#include "puzzle/model/elements/ElementData.h"

namespace lb {

class ElementFactory {
  public:
    // None without a configuration; a kind that only appears during play becomes a plain normal piece.
    static ElementDataPtr Create(const ElementCfgPtr& cfg);
    static ElementDataPtr CreateNormal(int row, int col, ElementColor color);
    static ElementDataPtr CreateEmpty(int row, int col);
};

}  // namespace lb
