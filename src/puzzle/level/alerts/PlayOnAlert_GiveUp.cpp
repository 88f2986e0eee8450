// Giving up a level from the continue popup: each tap of the close button shows the next warning bubble, and
// only when no bubble is left to show does the level end.

#include "puzzle/level/alerts/PlayOnAlert.h"
#include "puzzle/level/alerts/RetentionBubble.h"

namespace lb {

RetentionBubble* PlayOnAlert::FirstRetention() const {
    return _retention.First();
}

RetentionBubble* PlayOnAlert::SecondRetention() const {
    return _retention.Second();
}

void PlayOnAlert::CloseButtonAction() {
    if (VideoPlaying() || !IsEnabled()) {
        return;
    }
    if (!_retention.ShowNext(_gameData, _isFirstTry, Container() ? &Container()->GetObject() : nullptr,
                             {kBubbleX, kBubbleY})) {
        GiveUp();
    }
}

void PlayOnAlert::GiveUp() {
    if (TakeChoice()) {
        OnPlayOnAlertDidGiveUp.Raise();
        DismissAlert();
    }
}

}  // namespace lb
