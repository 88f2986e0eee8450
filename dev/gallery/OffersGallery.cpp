// Gallery entry "offers": the personal offers in a lobby: their popups, their buttons in the right column and
// their rows in the coin shop, drawn through the real renderer once they have settled.

#include <functional>
#include <memory>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "events/EventRecord.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/holiday/lobby/ChristmasSaleAlert.h"
#include "events/challenges/holiday/lobby/HolidaySalesAlert.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/lobby/MysterGiftAlerts.h"
#include "events/challenges/offers/lobby/PiggyBankAlerts.h"
#include "events/challenges/offers/lobby/SpecialOfferAlert.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/challenges/rainbow/lobby/SRAlerts.h"
#include "gallery/LobbyGalleryScene.h"
#include "gallery/SceneHost.h"
#include "lobby/MainScene.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/store/IAPManager.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// Used by the entries below that give no frame count of their own. The others pick a moment: the
// broken piggy is drawn at frame 75 while opening and at frame 200 in a second shot of the same
// set-up.
constexpr int kSettleFrames = 150;
// The whole list goes to the Build of each scene, whichever offer its shot shows.
constexpr const char* kAtlases[] = {SpecialOfferAlert::kAtlas, PBMainAlert::kAtlas, MysterGiftAlert::kAtlas,
                                    SRMainAlert::kAtlas, holiday_sale::kCoinShopAtlas};

using Prepare = std::function<void(UserData&, MainScene*)>;

// A player at `level` with the offers' records connected, so that the HUD's set-up starts what is due.
Prepare AtLevel(int level, Prepare then = {}) {
    // A Prepare works in two passes told apart by `scene`: null means the player's data is being
    // set up, non-null means the lobby exists and something may be shown in it. The helpers below
    // nest inside this one, so the level and records are in place before their own steps run.
    return [level, then](UserData& user, MainScene* scene) {
        if (!scene) {
            user.CoinData()->Add(1250, false);
            // The level is set before the records are registered, so whatever registration reads
            // from the user already finds it.
            user.SetUnlockedLevelID(level);
            if (DataConfig* config = DataConfig::Instance()) {
                RegisterFeatureRecords(user, *config);
            }
        }
        // Runs in both passes, so a callback given here has to test `scene` itself. The test is
        // needed because `then` is empty by default, and calling an empty std::function throws.
        if (then) {
            then(user, scene);
        }
    };
}

// A piggy of the ladder's first row holding `coins`, presented already; `bought` as after its purchase.
Prepare Piggy(int coins, bool bought, Prepare then = {}) {
    // Everything is captured by value: the returned function runs long after Piggy has returned,
    // when a shot is built.
    return AtLevel(30, [coins, bought, then](UserData& user, MainScene* scene) {
        auto piggy = user.PayData()->PiggyBankData();
        if (!scene) {
            // The piggy has to be active before the steps below, which fill it and ask it for its
            // active product.
            piggy->ActivePiggyBank(DataConfig::Instance()->GetEventConfigs());
            piggy->DidAutoShow();
            piggy->AddCurrentCoins(coins);
            // Marked as shown a second time because the coins have changed the piggy since the
            // first call; whatever state they brought it to then counts as presented too, and its
            // own popup does not cover the shot.
            piggy->DidAutoShow();
            if (bought) {
                // The purchase names the piggy's own active product instead of a fixed ID, so it
                // keeps matching if the ladder's first row changes.
                piggy->CompleteTransaction({piggy->GetActiveProductID(), 1, {}});
            }
        }
        if (then) {
            then(user, scene);
        }
    });
}

// A mystery-gift window opened at level 50 with `claimed` boxes already taken.
Prepare Gift(int claimed, Prepare then = {}) {
    return AtLevel(50, [claimed, then](UserData& user, MainScene* scene) {
        events::MysterGiftData* gift = user.PayData()->MysterGiftData();
        if (!scene && gift) {
            // The window is opened first, then marked as shown, and only then are boxes claimed,
            // so that the claims fall in an open window.
            gift->CheckActive();
            gift->DidAutoShow();
            // One call takes one box: `claimed` = 2 leaves the player at the third box, and 0
            // skips the loop for an untouched window.
            for (int i = 0; i < claimed; ++i) {
                gift->DidClaimRewards();
            }
        }
        if (then) {
            then(user, scene);
        }
    });
}

// A super-rainbow window at its unlock level with `steps` won, all of them shown on the button but `unshown`.
Prepare Rainbow(int steps, int unshown, Prepare then = {}) {
    return AtLevel(45, [steps, unshown, then](UserData& user, MainScene* scene) {
        events::SuperRainbowData* rainbow = user.SuperRainbowData();
        if (!scene && rainbow) {
            rainbow->CheckActive();
            rainbow->DidAutoShow();
            for (int i = 0; i < steps; ++i) {
                // Syncing just before the first unshown win leaves the rest pending. With 7 steps
                // and 1 unshown, the sync falls at i = 6, after six wins, and the seventh is still
                // to be shown by the button. `unshown` must not exceed `steps`, or the index is
                // never met and nothing is synced.
                if (i == steps - unshown) {
                    rainbow->SynProgress();
                }
                rainbow->LevelCompleted();
            }
            // With nothing unshown the loop would have to sync at i == steps, which it never
            // reaches, so the sync is done here after the last win. This also covers 0 steps,
            // where the loop does not run at all.
            if (unshown == 0) {
                rainbow->SynProgress();
            }
        }
        if (then) {
            then(user, scene);
        }
    });
}

// A holiday sale started at level 30 on a day of its period (device clock, local time = UTC here), its daily
// popup already shown; `setup` changes the record before the lobby is built (purchases, claims).
Prepare Holiday(double utc, std::function<void(events::HolidaySaleData&)> setup = {}, Prepare then = {}) {
    // The time is set inside the data pass, not when the table of shots is made, so each sale gets
    // its own day just before its record is checked.
    return AtLevel(30, [utc, setup, then](UserData& user, MainScene* scene) {
        if (!scene) {
            // Only a ManualClock can be set. With another clock, or without a platform, the cast
            // or the test gives null and the time stays as it is, so the sale then depends on the
            // current day.
            if (auto* clock =
                    Platform::HasInstance() ? dynamic_cast<ManualClock*>(&Platform::Instance().GetClock()) : nullptr) {
                clock->SetUtc(utc);
            }
            if (events::HolidaySaleData* sale = user.PayData()->HolidaySaleData()) {
                // Comes after the clock is set, since the check decides by the date whether a sale
                // is on.
                sale->CheckActive();
                sale->DidAutoPopup();
                // Runs once the sale has started, so the purchases and claims it makes apply to
                // that sale and not to an inactive record.
                if (setup) {
                    setup(*sale);
                }
            }
        }
        if (then) {
            then(user, scene);
        }
    });
}

constexpr double kNewYearUtc = 1798632000.0;  // 2026-12-30 12:00

// Turns a function that creates an alert into a Prepare. The alert is created only in the second
// pass, because it is built in the World of the lobby scene, which does not exist while the data
// is set up. Each `make` is a lambda taking that World and returning the alert.
template <class Make>
Prepare Popup(Make make) {
    return [make](UserData&, MainScene* scene) {
        if (scene) {
            scene->ShowGameAlert(make(scene->GetWorld()), true);
        }
    };
}

// The holiday's sale popup shown, then its (first) locked free panel tapped.
Prepare LockedGiftTapped(events::HolidayType holiday) {
    // Does nothing in the data pass; the record is left to the Holiday call that wraps this one.
    return [holiday](UserData&, MainScene* scene) {
        if (!scene) {
            return;
        }
        // The holiday decides which kind of alert comes back behind the base pointer, so the code
        // below has to find out the concrete type before it can tap.
        HolidaySalesAlert* alert = HolidaySalesAlert::Create(scene->GetWorld(), holiday);
        scene->ShowGameAlert(alert, true);
        // The two layouts are reached differently: the one with a single gift takes the click
        // itself, while the one with two gifts is asked for the tip directly, at the world
        // position of its panel 1. The alert is already shown by then, so the panel has its place
        // in the lobby. A holiday with neither layout just shows its popup.
        if (auto* plusOne = dynamic_cast<PlusOneSalesAlert*>(alert)) {
            plusOne->OnClickOnLockedButton({});
        } else if (auto* plusTwo = dynamic_cast<PlusTwoSalesAlert*>(alert); plusTwo && plusTwo->FreePanel(1)) {
            plusTwo->ShowLockedTip(plusTwo->FreePanel(1)->GetObject().WorldPosition());
        }
    };
}

void DrawOffers(GalleryContext& context) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    struct Shot {
        const char* name;
        Prepare prepare;
        int frames = kSettleFrames;
    };
    // Entries are drawn in the order listed. Those without a Popup show the plain lobby with its
    // button. Times repeated between entries, such as 1827057600.0 for Black Friday, belong
    // together: change them all when moving a holiday's day.
    const Shot shots[] = {
        {"special-offer", AtLevel(12, Popup([](World& w) { return SpecialOfferAlert::Create(w); }))},
        {"special-offer-button", AtLevel(12)},
        {"special-offer-shop", AtLevel(12,
                                       [](UserData&, MainScene* scene) {
                                           // This callback is handed to AtLevel directly, without
                                           // Popup's own test, so it has to skip the data pass
                                           // itself.
                                           if (scene) {
                                               scene->ShowCoinShopAlert(TAPayScene::MainCoinStore);
                                           }
                                       })},
        {"piggy-new",
         AtLevel(30, Popup([](World& w) { return PBMainAlert::Create(w, events::PiggyBankState::NewPig); }))},
        {"piggy-saving",
         Piggy(2200, false, Popup([](World& w) { return PBMainAlert::Create(w, events::PiggyBankState::Unlocked); }))},
        {"piggy-below-minimum",
         Piggy(600, false, Popup([](World& w) { return PBMainAlert::Create(w, events::PiggyBankState::Unlocked); }))},
        {"piggy-full",
         Piggy(3000, false, Popup([](World& w) { return PBMainAlert::Create(w, events::PiggyBankState::Unlocked); }))},
        {"piggy-help", Piggy(0, false, Popup([](World& w) { return PBHelpAlert::Create(w); }))},
        {"piggy-break", Piggy(3000, true, Popup([](World& w) { return PBRewardAlert::Create(w); })), 200},
        {"piggy-break-opening", Piggy(3000, true, Popup([](World& w) { return PBRewardAlert::Create(w); })), 75},
        {"piggy-save-coins", Piggy(1200, false, Popup([](World& w) { return PBSaveCoinsAlert::Create(w, 40); })), 50},
        {"piggy-button", Piggy(1200, false)},
        {"mystery-gift", Gift(0, Popup([](World& w) { return MysterGiftAlert::Create(w); }))},
        {"mystery-gift-paid-box", Gift(2, Popup([](World& w) { return MysterGiftAlert::Create(w); }))},
        {"mystery-gift-leftovers", Gift(3, Popup([](World& w) {
                                            // The rewards are listed here instead of being taken
                                            // from the record, so the picture does not depend on
                                            // what the three claims before it gave.
                                            return MGRewardAlert::Create(
                                                w, {std::make_shared<Reward>(RewardType::Coins, 40),
                                                    std::make_shared<Reward>(static_cast<RewardType>(33), 1)});
                                        }))},
        {"mystery-gift-button", Gift(1)},
        {"super-rainbow", Rainbow(4, 0, Popup([](World& w) { return SRMainAlert::Create(w); }))},
        {"super-rainbow-last", Rainbow(9, 0, Popup([](World& w) { return SRMainAlert::Create(w); }))},
        {"super-rainbow-start", Rainbow(0, 0, Popup([](World& w) { return SRMainAlert::Create(w); }))},
        {"super-rainbow-on", Rainbow(10, 0, Popup([](World& w) { return SRMainAlert::Create(w); }))},
        {"super-rainbow-reward", Rainbow(10, 0, Popup([](World& w) {
                                             return SRRewardAlert::Create(w, {-700.0f, 300.0f}, 1.0f);
                                         })),
         200},
        {"super-rainbow-end", Rainbow(3, 0, Popup([](World& w) { return SREndAlert::Create(w); }))},
        {"super-rainbow-help", Rainbow(3, 0, Popup([](World& w) { return SRHelpAlert::Create(w); })), 200},
        {"super-rainbow-button", Rainbow(6, 0)},
        {"super-rainbow-step", Rainbow(7, 1), 60},
        {"piggy-shop", Piggy(3000, false,
                             [](UserData&, MainScene* scene) {
                                 if (scene) {
                                     scene->ShowCoinShopAlert(TAPayScene::MainCoinStore);
                                 }
                             })},
        // The holiday sales set the clock to their periods: they come last.
        {"holiday-new-year", Holiday(kNewYearUtc, {}, Popup([](World& w) {
                                         return HolidaySalesAlert::Create(w, events::HolidayType::NewYear);
                                     }))},
        {"holiday-new-year-button", Holiday(kNewYearUtc)},
        {"holiday-halloween", Holiday(1824724800.0, {}, Popup([](World& w) {
                                          return HolidaySalesAlert::Create(w, events::HolidayType::Halloween);
                                      }))},
        {"holiday-spring", Holiday(1807185600.0, {}, Popup([](World& w) {
                                       return HolidaySalesAlert::Create(w, events::HolidayType::Spring);
                                   }))},
        {"holiday-st-patrick", Holiday(1804852800.0, {}, Popup([](World& w) {
                                           return HolidaySalesAlert::Create(w, events::HolidayType::StPatrick);
                                       }))},
        {"holiday-black-friday", Holiday(1827057600.0, {}, Popup([](World& w) {
                                             return HolidaySalesAlert::Create(w, events::HolidayType::BlackFriday);
                                         }))},
        {"holiday-christmas", Holiday(1829304000.0, {}, Popup([](World& w) { return ChristmasSaleAlert::Create(w); }))},
        {"holiday-autumn", Holiday(1821441600.0, {}, Popup([](World& w) { return AutumnSaleAlert::Create(w); }))},
        // After a purchase: the Black Friday gift unlocked, the second St Patrick's gift left after the first was
        // claimed, the Christmas bundle left after the first was bought.
        {"holiday-black-friday-bought",
         Holiday(
             1827057600.0, [](events::HolidaySaleData& sale) { sale.CompleteTransaction({80, 1, "gallery-80"}); },
             Popup([](World& w) { return HolidaySalesAlert::Create(w, events::HolidayType::BlackFriday); }))},
        {"holiday-st-patrick-one-claimed", Holiday(1804852800.0,
                                                   [](events::HolidaySaleData& sale) {
                                                       // Bought first, claimed second: the gifts are locked
                                                       // until the bundle is bought, so the claim needs the
                                                       // purchase before it.
                                                       sale.CompleteTransaction(
                                                           {sale.GetIAPProductID(1), 1, "gallery-patrick"});
                                                       sale.ClaimFreeReward(true, true, false);
                                                   },
                                                   Popup([](World& w) {
                                                       return HolidaySalesAlert::Create(
                                                           w, events::HolidayType::StPatrick);
                                                   }))},
        {"holiday-christmas-one-bought",
         Holiday(
             1829304000.0, [](events::HolidaySaleData& sale) { sale.CompleteTransaction({61, 1, "gallery-61"}); },
             Popup([](World& w) { return ChristmasSaleAlert::Create(w); }))},
        // A locked free gift tapped before the bundle is bought: the tip says what unlocks it (Black Friday's for a
        // moment only).
        {"holiday-black-friday-locked", Holiday(1827057600.0, {}, LockedGiftTapped(events::HolidayType::BlackFriday)),
         60},
        {"holiday-st-patrick-locked", Holiday(1804852800.0, {}, LockedGiftTapped(events::HolidayType::StPatrick))},
        // Each holiday's button in the lobby's right-hand column.
        {"holiday-halloween-button", Holiday(1824724800.0)},
        {"holiday-spring-button", Holiday(1807185600.0)},
        {"holiday-st-patrick-button", Holiday(1804852800.0)},
        {"holiday-black-friday-button", Holiday(1827057600.0)},
        {"holiday-christmas-button", Holiday(1829304000.0)},
        {"holiday-autumn-button", Holiday(1821441600.0)},
    };
    for (const Shot& shot : shots) {
        // The return type is spelled out because the two returns, nullptr and a pointer to the
        // derived scene, would not deduce to one type. The captures by reference hold because
        // ShootScene is called within the same iteration.
        auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
            auto scene = std::make_unique<LobbyGalleryScene>(textures);
            // Each shot gets a new lobby, with `shot.prepare` handed over for Build to call.
            if (!scene->Build(screen, context.language, SceneType::Room, shot.prepare, error,
                              {std::begin(kAtlases), std::end(kAtlases)})) {
                return nullptr;
            }
            return scene;
        };
        // A false result ends the entry: the remaining shots are not drawn.
        if (!ShootScene(context, screen, "gallery offers", shot.name, shot.frames, build)) {
            return;
        }
    }
}

// Nothing calls DrawOffers directly. Constructing this constant at static initialisation ties the
// function to the name "offers".
const GalleryRegistrar kOffers("offers", DrawOffers);

}  // namespace
}  // namespace lb::dev
