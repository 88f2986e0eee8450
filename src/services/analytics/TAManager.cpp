/*
 * Turns game happenings into named events and user properties for the analytics backend, and
 * remembers the last reported values so that unchanged ones are not sent again. The static reports
 * go through the registered manager. AppLaunch has to come first: it sets the flag that Started()
 * checks, and the other reports are dropped until then. A report that touches stored values
 * compares them with the record, sends the differences as user properties, tracks its event and
 * then saves the record. The record is loaded on construction, from the current path or a former
 * one, and is never null afterwards.
 */
#include "services/analytics/TAManager.h"

#include <algorithm>
#include <cstdio>

#include "data/archive/FileConfig.h"
#include "data/archive/VTKeyedArchiver.h"
#include "engine/core/Diagnostics.h"
#include "framework/random/VTRandom.h"
#include "framework/system/VTDeviceHelper.h"
#include "framework/time/VTDate.h"
#include "puzzle/model/level/GameData.h"
#include "services/store/IAPProduct.h"

namespace lb {

namespace {
TAManager* gInstance = nullptr;  // the application's manager, registered for its lifetime
// The name the state was saved under before it took the name of the save-file table.
constexpr std::string_view kFormerStateName = "/TAData.bin";

// Formats a timestamp as local time with zero-padded fields, such as "2024-03-05 09:07:02". That
// takes 19 characters and the terminator, which fits the 32 bytes; snprintf would cut a longer
// result short instead of overrunning the buffer.
std::string LocalNow(double timestamp) {
    auto t = VTDate::DateLocalFromTimestamp(timestamp);
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace

// A null product leaves the product ID and price at their defaults, so Pay adds nothing to the
// totals when that default price is zero.
TAEventPay::TAEventPay(const IAPProduct* product, TAPayScene scene) : PayScene(scene) {
    if (product) {
        ProductID = static_cast<int32_t>(product->ID());
        PriceInUSD = product->PriceInUSD();
    }
}

// Without game data or a level, the level fields keep their defaults. Otherwise they are copied
// from a temporary TAEventLevel, so a payment describes its level by the same conversion as a
// level report.
TAEventPay::TAEventPay(const IAPProduct* product, TAPayScene scene, const GameData* gameData)
    : TAEventPay(product, scene) {
    if (!gameData || !gameData->Level) {
        return;
    }
    const Level& level = *gameData->Level;
    const TAEventLevel report(static_cast<int>(level.LevelType), level.LevelID, level.LevelRound, level.LevelGroup);
    LevelType = report.LevelType;
    LevelID = report.LevelID;
    LevelRound = report.LevelRound;
    LevelGroup = report.LevelGroup;
}

// Applies the same narrowing to 32 bits as the constructor, so an ID that was narrowed there still
// matches here. A null product matches nothing.
bool TAEventPay::IsSameProduct(const IAPProduct* product) const {
    return product && static_cast<int32_t>(product->ID()) == ProductID;
}

// InitTAData reads both path members, so it runs in the body, after they have been initialized.
TAManager::TAManager(std::unique_ptr<AnalyticsBackend> backend, std::string statePath,
                     std::vector<std::string> formerPaths)
    : _backend(std::move(backend)), _statePath(std::move(statePath)), _formerPaths(std::move(formerPaths)) {
    InitTAData();
}

// The order of the former paths matters: the old configuration's file is tried first, the former
// state name second, and the first that yields a record wins.
std::unique_ptr<TAManager> TAManager::WithSavedState(std::unique_ptr<AnalyticsBackend> backend) {
    return std::make_unique<TAManager>(
        std::move(backend), FileConfigNew::PathOf(FileConfigNew::TAData.main),
        std::vector<std::string>{FileConfigOld::TADataFile(), FileConfigNew::PathOf(kFormerStateName)});
}

// Reads the current path first and the former ones only while no record has been found, so an old
// file never replaces newer state. With an empty state path nothing is read, not even the former
// paths.
void TAManager::InitTAData() {
    if (!_statePath.empty()) {
        (void)VTKeyedArchiver::UnarchiveObjectWithFile(_statePath, "", _data);
        for (const std::string& former : _formerPaths) {
            if (_data) {
                break;
            }
            // A former path equal to the current one has just failed to give a record, so it is
            // not read a second time.
            if (!former.empty() && former != _statePath) {
                (void)VTKeyedArchiver::UnarchiveObjectWithFile(former, "", _data);
            }
        }
    }
    // Guarantees a record even when no file could be read; the rest of the class dereferences
    // _data relying on this.
    if (!_data) {
        _data = std::make_shared<TAData>();
    }
}

// Writes to the current path only, so a record that was read from a former path moves to the
// current one with the first successful save.
void TAManager::SaveTAData() {
    if (_statePath.empty() || !_data) {
        return;
    }
    // A failed save is logged and nothing is rolled back. The values in memory still count as
    // reported for this run; the next run loads the older record, sees a difference and sends them
    // again.
    if (!VTKeyedArchiver::ArchiveObjectToFile(*_data, _statePath, "")) {
        Diagnostics::Log(LogLevel::Warning, "The analytics state was not saved; it is sent again next time");
    }
}

// Compares local calendar dates, not elapsed hours: 23:59 and 00:01 two minutes later are
// different days, while 00:01 and 23:59 of one date are the same day.
bool TAManager::IsToday(double timestamp) const {
    auto day = VTDate::DateLocalFromTimestamp(timestamp);
    auto today = VTDate::DateLocalFromTimestamp(VTDate::Timestamp());
    return day.year == today.year && day.month == today.month && day.day == today.day;
}

// Checks the instance and backend itself instead of calling Started(), which would return null
// here because this method is what sets the launched flag.
void TAManager::AppLaunch(bool isFirstLaunch, int32_t gameLanguage, int32_t unlockLevel, int32_t userCoins) {
    if (!gInstance || !gInstance->_backend) {
        return;
    }
    auto& m = *gInstance;
    auto& d = *m._data;
    const double now = VTDate::Timestamp();
    // Copied before the flag is cleared below. While it is true, every property is sent, even one
    // that happens to equal the record's default.
    const bool first = d.IsFirstLaunched;
    if (first) {
        m._backend->SetOnceUserProperties({{"rv_channel", static_cast<int64_t>(VTDeviceHelper::Market())},
                                           {"rv_is_previous", !isFirstLaunch},
                                           {"rv_first_game_time", LocalNow(now)}});
    }
    AnalyticsProperties set;
    // Each stored value is updated along with the property that reports it. With 12 stored, a
    // launch at level 12 adds nothing, while one at level 13 sends 13 and stores it.
    if (first || unlockLevel != d.UnlockLevel) {
        set.emplace_back("rv_unlock_level", int64_t{unlockLevel});
        d.UnlockLevel = unlockLevel;
    }
    // A stored language of 0 counts as not reported yet, so the language is sent even if the
    // current value is 0 too.
    if (first || d.GameLanguage == 0 || gameLanguage != d.GameLanguage) {
        set.emplace_back("rv_language", int64_t{gameLanguage});
        d.GameLanguage = gameLanguage;
    }
    if (first || userCoins != d.Coins) {
        set.emplace_back("rv_coins", int64_t{userCoins});
        d.Coins = userCoins;
    }
    // Sent at most once per local day; a stored time of zero means that none has been reported.
    if (first || VTMath::NearlyEqual(d.LastGameTime, 0.0) || !m.IsToday(d.LastGameTime)) {
        set.emplace_back("rv_last_game_time", LocalNow(now));
        d.LastGameTime = now;
    }
    if (!set.empty()) {
        m._backend->SetUserProperties(set);
    }
    m.Track(TA_EVENT_APP_START, {{"is_first_time", isFirstLaunch}, {"is_resume", false}});
    // From here on Started() returns the manager, so the other reports get through.
    d.EventIsAppLaunched = true;
    d.IsFirstLaunched = false;
    d.EventLastAppStartTime = now;
    // Saves only when a user property went out. On a first report the set is never empty, and the
    // first-launch flag is already cleared when the record is written.
    if (!set.empty()) {
        m.SaveTAData();
    }
}

// Reports a return to the game as another app start, marked as a resume. It needs an earlier
// AppLaunch and is limited by a cool-down.
void TAManager::AppResume() {
    if (!gInstance || !gInstance->_backend || !gInstance->_data->EventIsAppLaunched) {
        return;
    }
    auto& m = *gInstance;
    auto& d = *m._data;
    const double now = VTDate::Timestamp();
    const double last = d.EventLastAppStartTime;
    // The cool-down is 1800 seconds from the last reported start, within one local day. After a
    // start at 10:00, a resume at 10:20 is dropped and one at 10:30 is sent. A start at 23:55 does
    // not hold back a resume at 00:05, since the day has changed. Dropped resumes do not move the
    // stored time, so frequent switching cannot postpone the next report forever.
    if (!VTMath::NearlyEqual(last, 0.0) && last > 0 && m.IsToday(last) && now - last < TA_APP_LAUNCH_COOL_TIME) {
        return;
    }
    bool changed = false;
    if (VTMath::NearlyEqual(d.LastGameTime, 0.0) || !m.IsToday(d.LastGameTime)) {
        m._backend->SetUserProperties({{"rv_last_game_time", LocalNow(now)}});
        d.LastGameTime = now;
        changed = true;
    }
    m.Track(TA_EVENT_APP_START, {{"is_first_time", false}, {"is_resume", true}});
    d.EventLastAppStartTime = now;
    if (changed) {
        m.SaveTAData();
    }
}
// Unregisters only itself, so destroying another manager leaves the registered one in place and no
// dangling pointer remains.
TAManager::~TAManager() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

TAManager* TAManager::Instance() {
    return gInstance;
}
// Stores the pointer without taking ownership; null unregisters the current manager.
void TAManager::SetInstance(TAManager* manager) {
    gInstance = manager;
}

void TAManager::Track(const char* name, const AnalyticsProperties& properties) {
    if (_backend) {
        _backend->Track(name, properties);
    }
}

// Updates the user's running totals, first-payment facts and latest payment, then tracks the
// payment event itself. Price and coins are per unit and are multiplied by the quantity.
void TAManager::Pay(const TAEventPay& e) {
    TAManager* started = Started();
    if (!started) {
        return;
    }
    auto& m = *started;
    const double now = VTDate::Timestamp();
    const double paid = static_cast<double>(e.PriceInUSD) * e.Quantity;
    // Two units at 2.50 add 5.00 to the total but count as one payment. A payment without a price
    // leaves both totals alone, though its event is still tracked below.
    if (e.PriceInUSD > 0 && !VTMath::NearlyEqual(e.PriceInUSD, 0.0f)) {
        m._backend->AddUserProperties({{"rv_pay_total", paid}, {"rv_pay_times", int64_t{1}}});
    }
    if (e.IsFirstPay) {
        m._backend->SetOnceUserProperties({{"rv_first_pay_level", int64_t{e.UserLevel}},
                                           {"rv_first_pay_time", LocalNow(now)},
                                           {"rv_first_pay_product", int64_t{e.ProductID}}});
    }
    AnalyticsProperties last = {{"rv_last_pay_level", int64_t{e.UserLevel}}, {"rv_last_pay_time", LocalNow(now)}};
    // UserCoins is taken as the balance before the purchase: 500 coins plus 3 packs of 100 give
    // 800. Widening to 64 bits before multiplying keeps a large quantity from overflowing.
    const int64_t coins = int64_t{e.UserCoins} + int64_t{e.PayCoins} * e.Quantity;
    const bool coinsChanged = coins != m._data->Coins;
    if (coinsChanged) {
        last.emplace_back("rv_coins", coins);
        // The record holds 32 bits, so the balance is clamped to that range rather than wrapped;
        // the property above carries the unclamped sum.
        m._data->Coins = static_cast<int32_t>(std::clamp<int64_t>(coins, INT32_MIN, INT32_MAX));
    }
    m._backend->SetUserProperties(last);
    AnalyticsProperties p;
    p.emplace_back("product_id", int64_t{e.ProductID});
    p.emplace_back("is_first_pay", e.IsFirstPay);
    p.emplace_back("pay_money", static_cast<double>(e.PriceInUSD) * e.Quantity);
    p.emplace_back("user_level", int64_t{e.UserLevel});
    // Level details are added only for a payment tied to a level. Round and group are left out
    // when they are not positive.
    if (e.LevelType != TALevelType::None) {
        p.emplace_back("level_type", static_cast<int64_t>(e.LevelType));
        p.emplace_back("level_id", int64_t{e.LevelID});
        if (e.LevelRound > 0) {
            p.emplace_back("round_id", int64_t{e.LevelRound});
        }
        if (e.LevelGroup > 0) {
            p.emplace_back("level_group", int64_t{e.LevelGroup});
        }
    }
    p.emplace_back("pay_scene", static_cast<int64_t>(e.PayScene));
    // In the example above the event carries user_coins 500 and pay_coins 300, while rv_coins
    // carries the resulting 800.
    p.emplace_back("user_coins", int64_t{e.UserCoins});
    p.emplace_back("pay_coins", int64_t{e.PayCoins} * e.Quantity);
    m.Track(TA_EVENT_PAY, p);
    if (coinsChanged) {
        m.SaveTAData();
    }
}

// Accepts 1 to 100000 coins inclusive and silently drops anything else. It leaves the stored
// balance alone; that is compared and updated by the launch, payment and level-end reports.
void TAManager::CoinsChanged(const TAEventCoins& e) {
    TAManager* m = Started();
    if (!m || e.Coins < 1 || e.Coins > kMaxReportedCoins) {
        return;
    }
    if (e.IsConsumed) {
        m->Track(TA_EVENT_COINS_CONSUME,
                 {{"consume_scene", static_cast<int64_t>(e.ConsumeScene)}, {"coins", int64_t{e.Coins}}});
    } else {
        m->Track(TA_EVENT_COINS_BONUS,
                 {{"bonus_scene", static_cast<int64_t>(e.BonusScene)}, {"coins", int64_t{e.Coins}}});
    }
}

}  // namespace lb

namespace lb {

namespace {

// The value is evaluated even when the condition is false, so it must be an expression that can be
// computed in either case.
void PutIf(AnalyticsProperties& p, bool condition, const char* key, int64_t value) {
    if (condition) {
        p.emplace_back(key, value);
    }
}

// Gives enums and narrower integers the one 64-bit type used for whole-number properties; scoped
// enums would not convert by themselves.
int64_t N(auto value) {
    return static_cast<int64_t>(value);
}

}  // namespace

// The backend and the launched flag are checked together here, so callers may use _backend and
// _data without further tests.
TAManager* TAManager::Started() {
    return gInstance && gInstance->_backend && gInstance->_data->EventIsAppLaunched ? gInstance : nullptr;
}

// Brings the user properties up to date for any level type, then tracks an event if the type has
// one.
void TAManager::LevelEnd(const TAEventLevel& e, int32_t userCoins, int32_t unlockLevel) {
    TAManager* m = Started();
    if (!m) {
        return;
    }
    auto& d = *m->_data;
    AnalyticsProperties set;
    // Only a main level can move the reported unlock level; for other types the argument is
    // ignored.
    if (e.LevelType == TALevelType::Main && unlockLevel != d.UnlockLevel) {
        set.emplace_back("rv_unlock_level", N(unlockLevel));
        d.UnlockLevel = unlockLevel;
    }
    if (userCoins != d.Coins) {
        set.emplace_back("rv_coins", N(userCoins));
        d.Coins = userCoins;
    }
    // Catches play that runs past midnight, when neither a launch nor a resume has marked the new
    // day.
    if (VTMath::NearlyEqual(d.LastGameTime, 0.0) || !m->IsToday(d.LastGameTime)) {
        const double now = VTDate::Timestamp();
        set.emplace_back("rv_last_game_time", LocalNow(now));
        d.LastGameTime = now;
    }
    if (!set.empty()) {
        m->_backend->SetUserProperties(set);
    }
    const char* name = nullptr;
    switch (e.LevelType) {
        case TALevelType::Main:
        case TALevelType::OneShot:
            name = TA_EVENT_LEVEL_END;
            break;
        case TALevelType::TreasureChallenge:
            name = TA_EVENT_TC_LEVEL_END;
            break;
        case TALevelType::MagicChallenge:
            name = TA_EVENT_MC_LEVEL_END;
            break;
        // Other level types leave the name null: no event is tracked, but the user properties
        // above have been sent and are still saved below.
        default:
            break;
    }
    if (name) {
        const bool mainKind = e.LevelType == TALevelType::Main || e.LevelType == TALevelType::OneShot;
        AnalyticsProperties p;
        p.emplace_back("level_type", N(e.LevelType));
        p.emplace_back("level_id", N(e.LevelID));
        // Sent only when true and only for main and one-shot levels, so a missing property does
        // not tell a retry from another level type.
        if (mainKind && e.IsFirstTry) {
            p.emplace_back("is_first_try", true);
        }
        PutIf(p, e.LevelRound > 0, "round_id", e.LevelRound);
        PutIf(p, e.LevelGroup > 0, "level_group", e.LevelGroup);
        // The play-on counts are tested against zero, so a negative count would be sent, whereas
        // coins and shuffles must be positive.
        PutIf(p, e.PlayOnNum != 0, "playon_num", e.PlayOnNum);
        PutIf(p, e.PlayOnFree != TALevelPlayOnFree::None, "playon_free", N(e.PlayOnFree));
        PutIf(p, e.PlayOnDisplayNum != 0, "playon_display", e.PlayOnDisplayNum);
        PutIf(p, e.PlayOnFreeDisplayNum != 0, "playon_free_display", e.PlayOnFreeDisplayNum);
        PutIf(p, e.UsedCoins > 0, "use_coins", e.UsedCoins);
        PutIf(p, e.ShuffleNum > 0, "shuffle", e.ShuffleNum);
        PutIf(p, e.EndStatus != TALevelEndStatus::Unknow, "end_status", N(e.EndStatus));
        PutIf(p, e.BonusCoins > 0, "coins", e.BonusCoins);
        if (e.PaidInUSD > 0) {
            p.emplace_back("pay_money", static_cast<double>(e.PaidInUSD));
        }
        PutIf(p, e.OneShotLevels > 0, "one_shot_levels", e.OneShotLevels);
        PutIf(p, e.SuperRainbowStatus != TASuperRainbowStatus::Unknow, "super_rainbow", N(e.SuperRainbowStatus));
        if (e.TreasureQuest) {
            p.emplace_back("treasure_quest", true);
        }
        p.emplace_back("sticker_collect", N(e.StickerCollect));
        m->Track(name, p);
    }
    if (!set.empty()) {
        m->SaveTAData();
    }
}

void TAManager::VideoAdCompleted(const TAEventVideoAd& e) {
    TAManager* m = Started();
    if (!m) {
        return;
    }
    // The stored flag makes this property go out with the first completed video only, and the
    // record is saved just that once; the event is tracked every time.
    const bool first = !m->_data->IsVideoCompleted;
    if (first) {
        m->_backend->SetOnceUserProperties({{"rv_is_video_completed", true}});
        m->_data->IsVideoCompleted = true;
    }
    AnalyticsProperties p;
    p.emplace_back("video_scene", N(e.VideoScene));
    p.emplace_back("today_completed", N(e.TodayCompleted));
    PutIf(p, e.RoomID > 0, "room_id", e.RoomID);
    PutIf(p, e.LevelType != TALevelType::None, "level_type", N(e.LevelType));
    m->Track(TA_EVENT_VIDEO_COMPLETED, p);
    if (first) {
        m->SaveTAData();
    }
}

// Shared by the reports that carry a single ID. An ID below 1 is dropped; the key names the
// property, which lets mini-games use it too.
void TAManager::TrackRoom(const char* name, const char* key, int32_t id) {
    if (TAManager* m = Started(); m && id > 0) {
        m->Track(name, {{key, N(id)}});
    }
}

void TAManager::DesignCompleted(int32_t roomID) {
    TrackRoom(TA_EVENT_DESIGN_COMPLETED, "room_id", roomID);
}

void TAManager::BrokenDesignCompleted(int32_t roomID) {
    TrackRoom(TA_EVENT_BROKEN_DESIGN_COMPLETED, "room_id", roomID);
}

void TAManager::BrokenRoomMiniGameCompleted(int32_t id) {
    TrackRoom(TA_EVENT_MINIGAME_COMPLETED, "minigame_id", id);
}

// Needs at least one positive ID and sends only those that are: room 3 with level 0 gives room_id
// alone.
void TAManager::InAppReview(int32_t roomID, int32_t levelID) {
    TAManager* m = Started();
    if (!m || (roomID < 1 && levelID < 1)) {
        return;
    }
    AnalyticsProperties p;
    PutIf(p, roomID > 0, "room_id", roomID);
    PutIf(p, levelID > 0, "level_id", levelID);
    m->Track(TA_EVENT_IN_APP_REVIEW, p);
}

void TAManager::CollectUpgrade(const TAEventCollection& e) {
    if (TAManager* m = Started()) {
        AnalyticsProperties p;
        p.emplace_back("collect_type", N(e.CollectType));
        PutIf(p, e.LevelNum > 0, "level_num", e.LevelNum);
        PutIf(p, e.LevelID > 0, "level_id", e.LevelID);
        // Stage 0 is a valid value and is sent; only a negative stage is left out, unlike the
        // level fields, where 0 is omitted.
        PutIf(p, e.Stage >= 0, "stage", e.Stage);
        m->Track(TA_EVENT_COLLECT_UPGRADE, p);
    }
}

void TAManager::MagicChallenge(const TAEventMagiceChallenge& e) {
    if (TAManager* m = Started()) {
        m->Track(TA_EVENT_MAGIC_CHALLENGE,
                 {{"open_num", N(e.OpenNum)}, {"user_level", N(e.UserLevel)}, {"challenge_id", N(e.ChallengeID)}});
    }
}

void TAManager::WelcomeBack(const TAEventWelcomeBack& e) {
    if (TAManager* m = Started()) {
        m->Track(TA_EVENT_WELCOME_BACK, {{"claim_num", N(e.ClaimNum)}, {"user_level", N(e.UserLevel)}});
    }
}

void TAManager::RaceChallenge(const TAEventRaceChallenge& e) {
    if (TAManager* m = Started()) {
        AnalyticsProperties p;
        p.emplace_back("race_type", N(e.RaceType));
        p.emplace_back("race_status", N(e.RaceStatus));
        // A round or ranking of 0 or less is omitted, while type, status and user level are always
        // present.
        PutIf(p, e.RaceRound > 0, "race_round", e.RaceRound);
        PutIf(p, e.RaceRanking > 0, "race_ranking", e.RaceRanking);
        p.emplace_back("user_level", N(e.UserLevel));
        m->Track(TA_EVENT_RACE_CHALLENGE, p);
    }
}

void TAManager::TreasureQuest(const TAEventTreasureQuest& e) {
    if (TAManager* m = Started()) {
        AnalyticsProperties p;
        p.emplace_back("quest_status", N(e.QuestStatus));
        p.emplace_back("user_level", N(e.UserLevel));
        PutIf(p, e.BonusCoins > 0, "coins", e.BonusCoins);
        PutIf(p, e.UseCoins > 0, "use_coins", e.UseCoins);
        // The tolerance also keeps a tiny positive rounding remainder from being reported as a
        // payment.
        if (e.PayMoney > 0 && !VTMath::NearlyEqual(e.PayMoney, 0.0f)) {
            p.emplace_back("pay_money", static_cast<double>(e.PayMoney));
        }
        m->Track(TA_EVENT_TREASURE_QUEST, p);
    }
}

void TAManager::MergeEnergy(const TAEventMergeEnergy& e) {
    if (TAManager* m = Started()) {
        m->Track(TA_EVENT_MERGE_Energy, {{"user_level", N(e.UserLevel)}});
    }
}

// The member pointer selects which stored field belongs to the property, so one body serves all
// the assignments. With 2 stored, another 2 is ignored, while 3 is stored, sent and saved at once.
// Values of -1 and 0 never replace a stored one.
void TAManager::ReportABValue(int32_t TAData::*stored, const char* property, int32_t value) {
    TAManager* m = Started();
    if (!m || value == -1 || value == 0 || m->_data.get()->*stored == value) {
        return;
    }
    m->_data.get()->*stored = value;
    m->_backend->SetUserProperties({{property, N(value)}});
    m->SaveTAData();
}

void TAManager::ABTestStart1(ABTestTag tagValue) {
    ReportABValue(&TAData::ABTestTag1, "rv_ab_test", static_cast<int32_t>(tagValue));
}

void TAManager::ABTestStart2(ABTestTag tagValue) {
    ReportABValue(&TAData::ABTestTag2, "rv_ab_test2", static_cast<int32_t>(tagValue));
}

// The parameter type needs its lb:: qualifier because inside the class the plain name means this
// method.
void TAManager::ABTestLevel(lb::ABTestLevel eventABLevel) {
    ReportABValue(&TAData::ABTestLevel, "rv_ab_test_level", static_cast<int32_t>(eventABLevel));
}

std::string TAManager::GetDistinctId() {
    TAManager* m = Started();
    return m ? m->_backend->DistinctId() : std::string();
}

// The event is tracked even when the piece level is not positive; it then carries no properties.
void TAManager::MergeAlbum(const TAEventMergeAlbum& e) {
    if (TAManager* m = Started()) {
        AnalyticsProperties p;
        PutIf(p, e.PieceLevel > 0, "piece_level", e.PieceLevel);
        m->Track(TA_EVENT_MERGE_ALBUM, p);
    }
}

}  // namespace lb
