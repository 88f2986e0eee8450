// Gallery entry "lobby": the lobby's HUD over a room picture, for a new player and for a player in the
// middle of the game (coins, a life missing, features in both columns, a double-reward period), with the live
// events' count-downs in both columns, and the broken room's, drawn through the real renderer once the panels
// have settled.

#include <functional>
#include <memory>
#include <optional>

#include "bench/FrameScene.h"
#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "economy/WelcomeBackAlert.h"
#include "economy/daily/DailyBonusAlert.h"
#include "economy/daily/DailyBonusData.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/DoubleRewardAlert.h"
#include "economy/shop/LifeShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/views/RewardViews.h"
#include "economy/views/StarHelpAlert.h"
#include "economy/wheel/SpinVideoAdData.h"
#include "economy/wheel/VideoSpinAlert.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SpriteImage.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/race/RaceChallengeData.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/time/VTDate.h"
#include "gallery/GalleryPlayer.h"
#include "gallery/LobbyGalleryScene.h"
#include "gallery/SceneHost.h"
#include "gallery/SceneWorld.h"
#include "lobby/LobbyAlerts.h"
#include "lobby/MainButtons.h"
#include "lobby/MainScene.h"
#include "lobby/SettingsAlerts.h"
#include "lobby/profile/EditProfileAlert.h"
#include "merge/scene/MergeLockedAlert.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rooms/alerts/ChooseRoomAlert.h"
#include "rooms/alerts/DesignAlerts.h"
#include "rooms/alerts/PremiumDecorationAlert.h"
#include "rooms/alerts/RoomAlerts.h"
#include "rooms/broken/ChooseBrokenRoomAlert.h"
#include "rooms/broken/TulipHelpAlert.h"
#include "rooms/broken/lobby/BrokenRoomWidgets.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/model/StoryData.h"
#include "services/ads/AdData.h"
#include "services/promotion/PromoteAlert.h"
#include "services/promotion/PromoteManager.h"
#include "services/store/IAPManager.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kSettleFrames = 150;  // a reward popup shows in 1.9 s

// A broken room opened and not yet entered: the broken-room buttons carry their dot.
void NewBrokenRoomWaits(UserData& user, MainScene* scene) {
    if (!scene && user.StoryData()) {
        user.StoryData()->BrokenGuideData().DidUnlockNewRoom(2);
    }
}

// A player past the promotion's level with a new broken room waiting: the room button's dot beside the promotion.
void NewBrokenRoomBesidePromotion(UserData& user, MainScene* scene) {
    if (!scene) {
        user.SetUnlockedLevelID(20);
    }
    NewBrokenRoomWaits(user, scene);
}

// Columns the way a player in the middle of the game has them, with stand-ins of the features' buttons.
void MidGame(UserData& user, MainScene* scene) {
    MainLayer* hud = scene ? scene->GetMainLayer() : nullptr;
    if (!scene) {
        user.CoinData()->Add(1250, false);
        user.StarData()->Add(2, false);
        user.LivesData()->Use();
        user.AddDoubleReward(45);
        return;
    }
    if (!hud) {
        return;
    }
    World& world = scene->GetWorld();
    hud->AddColumnButton(DailyBonusButton::Create(world), false, MainLayer::ButtonTag::DailyBonus);
    hud->AddColumnButton(VideoSpinButton::Create(world), false, MainLayer::ButtonTag::VideoSpin);
    hud->AddColumnButton(MessageButton::Create(world), true, MainLayer::ButtonTag::Message);
    hud->ReloadActiveButtons();
    hud->UpdateMainPlayButton();
}

// A popup of won rewards over the HUD, once its show has ended.
std::function<void(UserData&, MainScene*)> RewardPopup(std::vector<RewardPtr> rewards) {
    return [rewards](UserData&, MainScene* scene) {
        if (!scene) {
            return;
        }
        RewardAlert* alert = RewardAlert::CreateAt(scene->GetWorld(), RewardAlert::kAddress);
        if (alert) {
            alert->Init(rewards, {-500, -200});
            scene->ShowGameAlert(alert, true);
        }
    };
}

// One of the lobby's popups over the HUD.
template <class Make>
std::function<void(UserData&, MainScene*)> Popup(Make make, bool hiddenUI = true) {
    return [make, hiddenUI](UserData& user, MainScene* scene) {
        if (!scene) {
            user.CoinData()->Add(1250, false);
            return;
        }
        scene->ShowGameAlert(make(scene->GetWorld()), hiddenUI);
    };
}

// The settings popup with one of its switches just flipped: the tip rising over it says what the switch now does.
std::function<void(UserData&, MainScene*)> SettingsTip(const char* key) {
    return [key](UserData& user, MainScene* scene) {
        if (!scene) {
            user.CoinData()->Add(1250, false);
            return;
        }
        MainSettingsAlert* alert = MainSettingsAlert::Create(scene->GetWorld());
        scene->ShowGameAlert(alert, true);
        if (alert) {
            alert->ShowTip(key);
        }
    };
}

std::shared_ptr<RoomData> GalleryRoom() {
    auto user = DataManager::CurrentUser();
    return user->StoryData()->CurrentRoom(StoryBuildingType::Main);
}

// The broken rooms' chooser, with the second room just opened; it fills the popup layer once it is in it.
void ChooseBrokenRoom(UserData& user, MainScene* scene) {
    if (!scene) {
        user.SetUnlockedLevelID(12);
        return;
    }
    if (ChooseBrokenRoomAlert* chooser = ChooseBrokenRoomAlert::Create()) {
        scene->ShowGameAlert(chooser, false);
        chooser->GetObject().Stretch();
    }
}

// The daily bonus after `claimed` days of a cycle with `monthly` days this month; a negative count has the
// last of them claimed today, so the popup counts down. With `claimAt` the revealed day is claimed that many
// seconds after the popup opens.
std::function<void(UserData&, MainScene*)> DailyBonus(int claimed, int monthly, float claimAt = 0.0f) {
    return [claimed, monthly, claimAt](UserData& user, MainScene* scene) {
        auto record = user.DailyBonusData();
        if (!scene) {
            user.CoinData()->Add(1250, false);
            user.SetUnlockedLevelID(30);
            const int days = claimed < 0 ? -claimed : claimed;
            double now = VTDateOnline::ServerDate() - (claimed < 0 ? days - 1 : days) * 86400.0;
            for (int i = 0; i < days; ++i, now += 86400.0) {
                record->ClaimDailyBonus(now);
            }
            // Gifts of earlier in the month were collected on their days.
            while (record->SignedMonthlyDays() < monthly) {
                record->SetDidSigned(false);
                record->CollectMonthlyGift({});
            }
            record->SetDidSigned(false);
            return;
        }
        DailyBonusAlert* alert = DailyBonusAlert::Create(scene->GetWorld());
        scene->ShowGameAlert(alert, true);
        if (alert && claimAt > 0.0f) {
            scene->GetWorld().Timers().After(alert, claimAt, [alert] { alert->ClaimAction(); });
        }
    };
}

// The coin shop opened from the HUD; `expand` presses its more-offers card once it has shown.
std::function<void(UserData&, MainScene*)> CoinShop(bool expand) {
    return [expand](UserData& user, MainScene* scene) {
        if (!scene) {
            user.CoinData()->Add(1250, false);
            return;
        }
        scene->ShowCoinShopAlert(TAPayScene::MainCoinStore);
        if (!expand) {
            return;
        }
        scene->GetWorld().Timers().After(scene, 0.6f, [scene] {
            std::vector<CoinShopAlert*> shops;
            scene->GetWorld().FindComponents<CoinShopAlert>(shops);
            for (CoinShopAlert* shop : shops) {
                shop->MorePanelAction();
            }
        });
    };
}

// The life shop with `lives` lives, or during an unlimited window.
std::function<void(UserData&, MainScene*)> LifeShop(int lives, bool unlimited) {
    return [lives, unlimited](UserData& user, MainScene* scene) {
        if (!scene) {
            user.CoinData()->Add(1250, false);
            for (int i = LivesData::MaxLives(); i > lives; --i) {
                user.LivesData()->Use();
            }
            if (unlimited) {
                user.LivesData()->AddUnlimited(120, false);
            }
            return;
        }
        scene->ShowLifeShopAlert(TAPayScene::MainLifeStore);
    };
}

// The lucky wheel after `watched` prizes today; with `spin` a video has just been watched and the wheel turns;
// with `preview` the jackpot's bubble is open, as when a new cycle's popup opens with a video ready.
std::function<void(UserData&, MainScene*)> WheelShot(int watched, bool spin, bool preview = false) {
    return [watched, spin, preview](UserData& user, MainScene* scene) {
        auto record = user.AdData() ? user.AdData()->SpinVideoAdData() : nullptr;
        if (!scene) {
            user.CoinData()->Add(1250, false);
            user.SetUnlockedLevelID(30);
            for (int i = 0; record && i < watched; ++i) {
                record->DidWatchCompleted();
            }
            return;
        }
        VideoSpinAlert* alert = VideoSpinAlert::Create(scene->GetWorld());
        scene->ShowGameAlert(alert, true);
        if (alert && spin) {
            alert->ClaimVideoAdReward();
        }
        if (alert && preview && alert->Jackpot()) {
            alert->Jackpot()->ShowPreviewReward();
        }
    };
}

// The profile popup of a player who won the Halloween frame and a Christmas avatar; `frames` shows that tab
// with the locked sticker frame chosen.
std::function<void(UserData&, MainScene*)> ProfileShot(bool frames) {
    return [frames](UserData& user, MainScene* scene) {
        if (!scene) {
            user.CoinData()->Add(1250, false);
            user.ProfileData()->UnlockFrame(FrameID::Halloween);
            user.ProfileData()->UnlockAvatar(AvatarID::Christmas);
            user.ProfileData()->ChangeProfile(AvatarID::Role_5, FrameID::Halloween);
            user.ProfileData()->Name = "Mia Rose";
            return;
        }
        EditProfileAlert* alert = EditProfileAlert::Create(scene->GetWorld());
        scene->ShowGameAlert(alert, true);
        if (alert && frames) {
            alert->FrameButtonAction();
            alert->FrameAction(true, FrameID::Sticker1);
        }
    };
}

// The profile popup of a new player with a prize avatar or frame tapped, none of them won yet: its tip says where it
// is won, read while it rises.
std::function<void(UserData&, MainScene*)> ProfileLockedTip(std::optional<AvatarID> avatar,
                                                            std::optional<FrameID> frame) {
    return [avatar, frame](UserData& user, MainScene* scene) {
        if (!scene) {
            user.ProfileData()->Name = "Mia Rose";
            return;
        }
        EditProfileAlert* alert = EditProfileAlert::Create(scene->GetWorld());
        scene->ShowGameAlert(alert, true);
        if (alert && avatar) {
            alert->ShowAvatarLockedTip(*avatar);
        } else if (alert && frame) {
            alert->FrameButtonAction();
            alert->ShowFrameLockedTip(*frame);
        }
    };
}

constexpr double kNewYearNoon = 1798632000.0;  // 2026-12-30 12:00, the New Year sale's first day
constexpr double kRaceLeft = 309600.0;         // the race's time from Monday 10:00

// A player on the New Year sale's first day with the week's race under way and the sticker album's 30-day run
// about to start: every side count-down past a day, read in days. `raceLeft` sets the race's time left.
std::function<void(UserData&, MainScene*)> EventCountDowns(double raceLeft) {
    return [raceLeft](UserData& user, MainScene* scene) {
        if (scene) {
            return;
        }
        if (auto* clock =
                Platform::HasInstance() ? dynamic_cast<ManualClock*>(&Platform::Instance().GetClock()) : nullptr) {
            clock->SetUtc(kNewYearNoon);
        }
        user.CoinData()->Add(1250, false);
        user.SetUnlockedLevelID(40);
        if (DataConfig* config = DataConfig::Instance()) {
            RegisterFeatureRecords(user, *config);
        }
        if (events::HolidaySaleData* sale = user.PayData()->HolidaySaleData()) {
            sale->CheckActive();
            sale->DidAutoPopup();
        }
        if (events::RaceChallengeData* race = user.RaceChallengeData()) {
            const double now = VTDate::Timestamp();
            race->ActiveNewRace(now - 3600.0, now + raceLeft, events::RaceType::Sled);
            race->DidAutoShow();
        }
    };
}

RewardPtr R(RewardType type, int count) {
    return std::make_shared<Reward>(type, count);
}

void DrawLobby(GalleryContext& context) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    struct Shot {
        const char* name;
        SceneType type;
        std::function<void(UserData&, MainScene*)> prepare;
        int frames = kSettleFrames;
    };
    const Shot shots[] = {
        {"hud-new-player", SceneType::Room, nullptr},
        {"hud-mid-game", SceneType::Room, MidGame},
        {"hud-broken-room", SceneType::BrokenRoom, nullptr},
        {"hud-new-broken-room", SceneType::Room, NewBrokenRoomWaits},
        {"hud-new-broken-room-promotion", SceneType::Room, NewBrokenRoomBesidePromotion},
        {"hud-broken-room-new-room", SceneType::BrokenRoom, NewBrokenRoomWaits},
        {"choose-broken-room", SceneType::BrokenRoom, ChooseBrokenRoom},
        {"new-broken-room", SceneType::BrokenRoom, Popup([](World&) {
             return NewBrokenRoomAlert::Create(std::make_shared<RoomData>(RoomKey{StoryBuildingType::Broken, 1, 2}));
         })},
        {"reward-three", SceneType::Room,
         RewardPopup({R(RewardType::Coins, 500), R(RewardType::UnlimitedLives, 90), R(RewardType::Booster_11, 2)})},
        {"reward-five", SceneType::Room,
         RewardPopup({R(RewardType::Coins, 100), R(RewardType::Life, 2), R(RewardType::Booster_2, 1),
                      R(RewardType::UnlimitedBooster_3, 30), R(RewardType::Booster_13, 3)})},
        {"quit", SceneType::Room, Popup([](World& w) { return QuitGameAlert::Create(w); }, false)},
        {"no-network", SceneType::Room, Popup([](World& w) { return NoNetworkAlert::Create(w); }, false)},
        {"update-remind", SceneType::Room, Popup([](World& w) { return UpdateRemindAlert::Create(w); })},
        {"update-reward", SceneType::Room, Popup([](World& w) { return UpdateRewardAlert::Create(w); })},
        {"settings", SceneType::Room, Popup([](World& w) { return MainSettingsAlert::Create(w); })},
        // The tip of each switch in each of its states, read while it rises.
        {"settings-tip-music-on", SceneType::Room, SettingsTip("Settings.musicOn"), 42},
        {"settings-tip-music-off", SceneType::Room, SettingsTip("Settings.musicOff"), 42},
        {"settings-tip-sounds-on", SceneType::Room, SettingsTip("Settings.soundsOn"), 42},
        {"settings-tip-sounds-off", SceneType::Room, SettingsTip("Settings.soundsOff"), 42},
        {"settings-tip-hints-on", SceneType::Room, SettingsTip("Settings.hintsOn"), 42},
        {"settings-tip-hints-off", SceneType::Room, SettingsTip("Settings.hintsOff"), 42},
        {"settings-tip-notifications-on", SceneType::Room, SettingsTip("Settings.notificationsOn"), 42},
        {"settings-tip-notifications-off", SceneType::Room, SettingsTip("Settings.notificationsOff"), 42},
        {"languages", SceneType::Room, Popup([](World& w) { return LanguagesAlert::Create(w); })},
        {"about", SceneType::Room, Popup([](World& w) { return AboutGameAlert::Create(w, false); })},
        {"more-stars", SceneType::Room, Popup([](World&) { return MoreStarsAlert::Create(); })},
        {"star-help", SceneType::Room, Popup([](World& w) { return StarHelpAlert::Create(w); })},
        {"more-tulips", SceneType::BrokenRoom, Popup([](World&) { return MoreStarsAlert::CreateTulips(); })},
        {"tulip-help", SceneType::BrokenRoom, Popup([](World&) { return TulipHelpAlert::Create(); })},
        {"more-levels", SceneType::Room, Popup([](World&) { return MoreLevelsAlert::Create(); })},
        {"merge-locked", SceneType::Room, Popup([](World&) { return merge::MergeLockedAlert::Create(); })},
        {"more-rooms", SceneType::Room, Popup([](World&) { return MoreRoomsAlert::Create(); })},
        {"design", SceneType::Room, Popup([](World&) { return DesignAlert::Create(GalleryRoom()); })},
        {"choose-room", SceneType::Room, Popup([](World&) { return ChooseRoomAlert::Create(); }, false)},
        {"daily-bonus-reveal", SceneType::Room, DailyBonus(3, 4)},
        {"daily-bonus-claimed", SceneType::Room, DailyBonus(3, 4, 3.4f), 234},
        {"daily-bonus-gift", SceneType::Room, DailyBonus(3, 7), 400},
        {"daily-bonus-countdown", SceneType::Room, DailyBonus(-4, 21)},
        {"lucky-wheel", SceneType::Room, WheelShot(2, false)},
        {"lucky-wheel-jackpot", SceneType::Room, WheelShot(0, false, true)},
        // Every prize of the day taken: the wheel says to come back tomorrow; and its rules.
        {"lucky-wheel-done", SceneType::Room, WheelShot(30, false)},
        {"lucky-wheel-help", SceneType::Room, Popup([](World& w) { return VideoSpinHelpAlert::Create(w); })},
        {"profile-avatars", SceneType::Room, ProfileShot(false)},
        {"profile-frames", SceneType::Room, ProfileShot(true), 100},
        {"profile-tip-avatar-christmas", SceneType::Room, ProfileLockedTip(AvatarID::Christmas, {}), 42},
        {"profile-tip-avatar-sticker", SceneType::Room, ProfileLockedTip(AvatarID::Sticker1, {}), 42},
        {"profile-tip-frame-christmas", SceneType::Room, ProfileLockedTip({}, FrameID::Christmas), 42},
        {"profile-tip-frame-halloween", SceneType::Room, ProfileLockedTip({}, FrameID::Halloween), 42},
        {"profile-tip-frame-sticker", SceneType::Room, ProfileLockedTip({}, FrameID::Sticker1), 42},
        {"change-name", SceneType::Room, Popup([](World& w) { return ChangeNameAlert::Create(w); })},
        {"lucky-wheel-prize", SceneType::Room, WheelShot(1, true), 480},
        {"welcome-back", SceneType::Room, Popup([](World& w) { return WelcomeBackAlert::Create(w); }, false)},
        {"coin-shop", SceneType::Room, CoinShop(false)},
        {"coin-shop-more", SceneType::Room, CoinShop(true)},
        {"life-shop-refilling", SceneType::Room, LifeShop(0, false)},
        {"life-shop-full", SceneType::Room, LifeShop(5, false)},
        {"life-shop-unlimited", SceneType::Room, LifeShop(2, true)},
        {"purchase-bundle", SceneType::Room,
         Popup([](World&) { return PurchaseAlert::Create(IAPProductID::Package_3, true); }, false)},
        {"free-coins-double", SceneType::Room,
         Popup([](World&) { return DoubleRewardAlert::Create(std::make_shared<Reward>(RewardType::Coins, 50)); },
               false)},
        {"promote-1", SceneType::Room, Popup([](World& w) { return PromoteAlert::Create(w, 1); })},
        {"promote-2", SceneType::Room, Popup([](World& w) { return PromoteAlert::Create(w, 2); })},
        {"purchase-cancelled", SceneType::Room,
         Popup([](World&) { return PurchaseAlert::Create(IAPProductID::Coins_2, false); }, false)},
        {"new-room", SceneType::Room, Popup([](World&) { return NewRoomAlert::Create(GalleryRoom()); }, false)},
        {"premium-piece", SceneType::Room,
         Popup([](World&) { return PremiumDecorationAlert::Create(GalleryRoom()->GetSlotData(1), 2); }, false)},
        {"design-completed", SceneType::Room,
         Popup([](World&) { return DesignCompletedAlert::Create(GalleryRoom()); }, false), 80},
        {"design-reward", SceneType::Room,
         Popup(
             [](World&) {
                 return DesignRewardAlert::Create(GalleryRoom()->RoomCfg()->Rewards, {-500.0f, 420.0f});
             },
             false)},
        // Last, since they set the clock.
        {"hud-event-countdowns", SceneType::Room, EventCountDowns(kRaceLeft)},
        {"hud-event-countdowns-hours", SceneType::Room, EventCountDowns(5.0 * 3600.0 + 20.0 * 60.0)},
    };
    for (const Shot& shot : shots) {
        auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
            auto scene = std::make_unique<LobbyGalleryScene>(textures);
            if (!scene->Build(screen, context.language, shot.type, shot.prepare, error)) {
                return nullptr;
            }
            return scene;
        };
        if (!ShootScene(context, screen, "gallery lobby", shot.name, shot.frames, build)) {
            return;
        }
    }
}

const GalleryRegistrar kLobby("lobby", DrawLobby);

}  // namespace
}  // namespace lb::dev
