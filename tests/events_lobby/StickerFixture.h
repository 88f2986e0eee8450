#pragma once
// The lobby with the sticker album's record hung from the player, inside the album's calendar window, and the
// popups it opens looked up and closed as a player would.

#include <vector>

#include "events/PlayerEventRecords.h"
#include "events/sticker/StickerEventData.h"
#include "framework/ui/VTAlertBase.h"
#include "lobby/LobbyFixture.h"

namespace lb::test {

class StickerFixture : public LobbyFixture {
  protected:
    static constexpr double kInWindow = 1796896800.0;  // 2026-12-10 10:00, inside the album's calendar window

    void SetUp() override {
        LobbyFixture::SetUp();
        Clock().SetUtc(kInWindow);
        RegisterFeatureRecords(User(), Config());
        assets.Atlases().Load("Common/Common.png");  // held from start-up in the game
    }

    events::StickerEventData& Sticker() { return *User().StickerEventData(); }

    template <class T>
    std::vector<T*> Open() {
        std::vector<T*> found;
        w.world.FindComponents(found, false);
        return found;
    }

    // The chain's earlier popups (a booster unlocked on the way, ...) closed as the player would, `pause` seconds
    // apart, until `T` shows. With nothing open it waits for the chain when `waitForChain`, else gives up.
    template <class T>
    void SkipTo(bool waitForChain, float pause) {
        for (int i = 0; i < 10 && Open<T>().empty(); ++i) {
            std::vector<VTAlertBase*> other;
            w.world.FindComponents(other, false);
            if (other.empty()) {
                if (!waitForChain) {
                    return;
                }
                Seconds(0.2f);
                continue;
            }
            for (VTAlertBase* alert : other) {
                if (alert->IsDidShow()) {
                    alert->DismissAlert();
                }
            }
            Seconds(pause);
        }
    }
};

}  // namespace lb::test
