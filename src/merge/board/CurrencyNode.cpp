/*
 * Draws a currency item and decides on each picture update whether its shimmer runs, which it does
 * at max level; recycling hides it.
 */
#include "merge/board/CurrencyNode.h"

namespace lb::merge {

void CurrencyNode::UpdateItemSprite(const std::string& spriteName) {
    ItemNode::UpdateItemSprite(spriteName);
    if (Container()) {
        _idle.Find(*Container(), ProducerIdle::kCurrencyTwinkles);
    }
    if (_item && _item->IsMaxLevel()) {
        _idle.Show();
    } else {
        _idle.Hide();
    }
}

void CurrencyNode::OnRecycle() {
    ItemNode::OnRecycle();
    _idle.Hide();
}

}  // namespace lb::merge
