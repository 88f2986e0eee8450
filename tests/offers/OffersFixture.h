#pragma once
// The offers in a lobby over the scripted store: the player's offer records connected as start-up connects
// them, the offers' atlases loaded, and helpers to enter a lobby at a level and to find what it shows.

#include <string>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/user/PayData.h"
#include "economy_shop/ShopFixture.h"
#include "events/EventRecord.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "events/sticker/StickerEventData.h"
#include "framework/ui/VTImage.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"

namespace lb::test {

class OffersFixture : public ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        assets.Atlases().Load(AddressableRes::SpriteAtlas_Offers);
        assets.Atlases().Load(AddressableRes::CommonSpriteAtlas_Common);  // count-downs
        Connect();
    }
    // The configuration read again with the files put in front of it, and the player launched again on it: the
    // records keep the configuration they were made with.
    void Relaunch() {
        LoadConfig();
        Restart();
        Connect();
    }
    // The player's feature records hung from the player as start-up does.
    void Connect() {
        RegisterFeatureRecords(User(), Config());
        // The merge garden's unlock was shown long ago: its tutorial does not hold the chain.
        if (auto merge = User().MergeData()) {
            merge->GetMergeGuideData().OnDidUnlockMerge();
        }
    }
    // The lobby at `level` once its entry chain has had its time.
    TestLobby& EnterAt(int level, float settle = 1.5f) {
        User().SetUnlockedLevelID(level);
        AnnounceStickerRun();
        TestLobby& scene = Enter();
        Seconds(settle);
        return scene;
    }
    // The entry chain run until it opens a T (closing the lobby's own popups before it), or until it ends.
    template <class T>
    T* ChainUntil(int rounds = 30) {
        for (int i = 0; i < rounds; ++i) {
            for (VTAlertBase* alert : All<VTAlertBase>()) {
                if (auto* found = dynamic_cast<T*>(alert); found && found->IsDidShow()) {
                    return found;
                }
            }
            for (VTAlertBase* alert : All<VTAlertBase>()) {
                if (!dynamic_cast<T*>(alert) && alert->IsDidShow() && !alert->IsDismissing()) {
                    alert->DismissAlert();
                }
            }
            Seconds(0.5f);
        }
        return nullptr;
    }
    // Past every popup of the chain, closing each.
    void ChainToEnd(TestLobby& scene, int rounds = 30) {
        for (int i = 0; i < rounds && !scene.IsAutoPopupFinished(); ++i) {
            for (VTAlertBase* alert : All<VTAlertBase>()) {
                if (alert->IsDidShow() && !alert->IsDismissing()) {
                    alert->DismissAlert();
                }
            }
            Seconds(0.5f);
        }
    }
    // The sticker album's run of these days, where one runs, was announced on an earlier visit, its rules read:
    // the visit that announces a run ends its entry chain there, and the offers' popups would wait for the next.
    // A test that lives the announcement itself turns this off.
    bool _stickerRunAnnounced = true;
    void AnnounceStickerRun() {
        using Status = events::StickerEventData::EventStatus;
        events::StickerEventData* sticker = User().StickerEventData();
        if (!_stickerRunAnnounced || !sticker) {
            return;
        }
        if (!sticker->ShouldShowEntrance()) {
            sticker->CheckOpen();
        }
        if (sticker->Status() == Status::Open) {
            sticker->CheckActivate();
        }
        if (sticker->Status() == Status::PrepareActive && !sticker->HasPassedEndDate()) {
            sticker->UnlockEntrance();
            sticker->ActivateEvent();
            sticker->ShowedHelpAlert();
        }
    }
    const events::EventContext& Context() { return *offer_lobby::Context(); }
    static std::string Text(const Object& root, const char* path) {
        const Object* o = root.Find(path);
        return o && o->Get<VTText>() ? o->Get<VTText>()->TextString() : "";
    }
    std::size_t Pending() {
        auto purchases = DataManager::SharedAppPurchase();
        return purchases ? purchases->PendingTransactions().size() : 0;
    }
};

}  // namespace lb::test
