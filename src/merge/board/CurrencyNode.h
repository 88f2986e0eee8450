#pragma once
// Energy and cash lying on the board; at the chain's top level they shimmer.

#include "merge/board/ItemNode.h"
#include "merge/board/SourceNode.h"

namespace lb::merge {

class CurrencyNode : public ItemNode {
  public:
    void UpdateItemSprite(const std::string& spriteName) override;
    void OnRecycle() override;
    void ShowIdle() { _idle.Show(); }
    void HideIdle() { _idle.Hide(); }
    bool IsIdleShown() const { return _idle.IsShown(); }

  private:
    ProducerIdle _idle;
};

}  // namespace lb::merge
