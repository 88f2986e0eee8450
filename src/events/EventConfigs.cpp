/*
 * Reads the event configuration files from JSON into the tables that the getters look things up
 * in. Load fetches each text through the given loader and passes it to the matching Load method,
 * which parses it, builds its entries and stores them. A missing or unreadable file is reported
 * and makes the result false, but the remaining files are still read. The single configurations
 * are replaced as a whole, while the keyed tables are filled entry by entry, so entries from an
 * earlier load stay unless the same key comes again.
 */
#include "events/EventConfigs.h"

#include <algorithm>

#include "data/coding/JsonData.h"
#include "engine/core/Diagnostics.h"
#include "events/EventRewards.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/collect/CollectEventCfg.h"
#include "events/quest/TreasureQuestCfg.h"
#include "events/race/RaceCfg.h"
#include "events/sticker/StickerEventCfg.h"

namespace lb::events {

namespace {

constexpr const char* kEventDateCfg = "Configs/Game/EventDateCfg.json";
constexpr const char* kStickerAvatarCfg = "Configs/Game/StickerAvatarCfg.json";
constexpr const char* kTreasureQuestCfg = "Configs/Game/TreasureQuestCfg.json";
constexpr const char* kMagicChallengeCfg = "Configs/Game/MagicChallengeCfg.json";
constexpr const char* kTCRewardCfg = "Configs/Game/TCRewardCfg.json";
constexpr const char* kPiggyBankCfg = "Configs/Game/PiggyBankCfg.json";
constexpr const char* kMysterGiftCfg = "Configs/Game/MysteriousGiftCfg.json";
constexpr const char* kHolidaySaleCfg = "Configs/Game/HolidaySaleCfg.json";

// Load and the parsers both take the address from these helpers, so a report names the very file
// that was asked for; RaceFile(2) gives "Configs/Game/RaceEventCfg_2.json".
std::string StickerEventFile(int id) {
    return "Configs/Game/StickerEventCfg_" + std::to_string(id) + ".json";
}
std::string RaceFile(int type) {
    return "Configs/Game/RaceEventCfg_" + std::to_string(type) + ".json";
}
std::string CollectFile(int type) {
    return "Configs/Game/CollectEventCfg_" + std::to_string(type) + ".json";
}

void Fail(const std::string& address, const std::string& why) {
    Diagnostics::Report(ProblemKind::BadContent, address, why);
}

// The parsed root of a file's text, or null with a report.
JsonDataPtr ParseRoot(std::string_view text, const std::string& address) {
    JsonDataPtr root;
    std::string error;
    // A parse that succeeds but yields no root counts as a failure too, so callers need only test
    // for null.
    if (!JsonData::Parse(text, root, &error) || root == nullptr) {
        Fail(address, "not readable JSON: " + error);
        return nullptr;
    }
    return root;
}

// Takes null so that callers can pass a failed root straight in and test once. The array belongs
// to the parsed tree, so the caller has to keep its root in a variable for as long as it walks the
// rows.
const JsonElements* ArrayOf(const JsonData* root) {
    return root == nullptr ? nullptr : root->TryGetArray();
}

}  // namespace

// Null for an unknown series. The pointer shares no ownership: loading the series again replaces
// the object in the table, so a caller should look it up afresh and not store the pointer.
const StickerEventCfg* EventConfigs::GetStickerEventCfg(int id) const {
    const auto found = StickerSeries.find(id);
    return found == StickerSeries.end() ? nullptr : found->second.get();
}

const RaceCfg* EventConfigs::GetRaceCfg(int raceType) const {
    const auto found = Races.find(raceType);
    return found == Races.end() ? nullptr : found->second.get();
}

const CollectEventCfg* EventConfigs::GetCollectionEventCfg(int eventType) const {
    // Event type 0 is answered with the configuration of type 1; any other type must have been
    // loaded under its own number.
    const auto found = CollectEvents.find(eventType == 0 ? 1 : eventType);
    return found == CollectEvents.end() ? nullptr : found->second.get();
}

const PiggyBankCfg* EventConfigs::GetPiggyBankCfg(int id) const {
    const auto found = PiggyBanks.find(id);
    // Points into the table itself, so loading the same ID again changes what the caller sees
    // through it.
    return found == PiggyBanks.end() ? nullptr : &found->second;
}

// Looked up by rank and not by product; the table is filled under the same key in LoadMysterGifts.
const MysterGiftCfg* EventConfigs::GetMysterGiftCfg(int rank) const {
    const auto found = MysterGifts.find(rank);
    return found == MysterGifts.end() ? nullptr : &found->second;
}

bool EventConfigs::LoadMagicChallenge(std::string_view text) {
    const JsonDataPtr root = ParseRoot(text, kMagicChallengeCfg);
    if (root == nullptr || !root->IsObject()) {
        return false;
    }
    auto cfg = std::make_shared<MagicChallengeCfg>();
    // The value already in the new object is passed as the fallback, so a key absent from the file
    // keeps the default of MagicChallengeCfg.
    cfg->UnlockLevel = Json::TryToGetIntValue(root.get(), "UnlockLevel", cfg->UnlockLevel);
    cfg->RefillCoins = Json::TryToGetIntValue(root.get(), "RefillCoins", cfg->RefillCoins);
    // Boxes are numbered from 1 in the keys, "Reward_1" and so on. A box without rewards gets no
    // entry in the map, so a reader must be ready not to find its number.
    for (int box = 1; box <= MagicChallengeCfg::MaxRewardCount; ++box) {
        auto rewards = ParseRewardList(Json::TryToGetStringValue(root.get(), "Reward_" + std::to_string(box)), ';');
        if (!rewards.empty()) {
            SortRewardsByType(rewards);
            cfg->Rewards[box] = std::move(rewards);
        }
    }
    // Assigned only once everything is read; on the failures above, the earlier configuration
    // stays in place.
    MagicChallenge = std::move(cfg);
    return true;
}

// Fills the table of boxes by BoxID, each with its key count and up to three rewards. Rows are
// added to what is already there, and a later row with the same BoxID replaces the earlier one.
bool EventConfigs::LoadTCBoxes(std::string_view text) {
    const JsonDataPtr root = ParseRoot(text, kTCRewardCfg);
    const JsonElements* rows = ArrayOf(root.get());
    if (rows == nullptr) {
        return false;
    }
    for (const auto& row : *rows) {
        TCBoxCfg cfg;
        cfg.ID = Json::TryToGetIntValue(row.get(), "BoxID");
        cfg.KeyNum = Json::TryToGetIntValue(row.get(), "Key");
        for (int i = 1; i <= 3; ++i) {
            const std::string reward = Json::TryToGetStringValue(row.get(), "Reward_" + std::to_string(i));
            // Empty columns are skipped and the rest close up: with Reward_1 and Reward_3 filled,
            // the list has two entries. The position in the list therefore does not tell the
            // column, and the sort below may change it again.
            if (!reward.empty()) {
                cfg.Rewards.push_back(ParseReward(reward));
            }
        }
        SortRewardsByType(cfg.Rewards);
        // std::move is only a cast here; cfg.ID is still read for the key before the assignment
        // empties cfg.
        TCBoxes[cfg.ID] = std::move(cfg);
    }
    return true;
}

// Each row becomes one entry under its ID. The numbers are taken as they stand in the file, with
// no check that MinCoins is below MaxCoins.
bool EventConfigs::LoadPiggyBanks(std::string_view text) {
    const JsonDataPtr root = ParseRoot(text, kPiggyBankCfg);
    const JsonElements* rows = ArrayOf(root.get());
    if (rows == nullptr) {
        return false;
    }
    for (const auto& row : *rows) {
        PiggyBankCfg cfg;
        cfg.ID = Json::TryToGetIntValue(row.get(), "ID");
        cfg.MinCoins = Json::TryToGetIntValue(row.get(), "MinCoins");
        cfg.MaxCoins = Json::TryToGetIntValue(row.get(), "MaxCoins");
        cfg.Multiply = Json::TryToGetIntValue(row.get(), "Multiply");
        // The key is written in capitals in the file, unlike the member it fills.
        cfg.Off = Json::TryToGetIntValue(row.get(), "OFF");
        PiggyBanks[cfg.ID] = cfg;
    }
    return true;
}

bool EventConfigs::LoadMysterGifts(std::string_view text) {
    const JsonDataPtr root = ParseRoot(text, kMysterGiftCfg);
    const JsonElements* rows = ArrayOf(root.get());
    if (rows == nullptr) {
        return false;
    }
    for (const auto& row : *rows) {
        MysterGiftCfg cfg;
        cfg.ProductID = Json::TryToGetIntValue(row.get(), "ProductID");
        cfg.Rank = Json::TryToGetIntValue(row.get(), "Rank");
        // All rewards of a gift stand in one column, separated by semicolons, unlike the boxes
        // above with a column for each reward.
        cfg.Rewards = ParseRewardList(Json::TryToGetStringValue(row.get(), "Reward"), ';');
        SortRewardsByType(cfg.Rewards);
        // Rank is the key, so two products with the same rank leave only the later row.
        MysterGifts[cfg.Rank] = std::move(cfg);
    }
    return true;
}

// Merges the rows into a list that holds one period for each Type, in ascending order of Type. A
// bad row makes the result false, yet the good rows around it are kept, so false does not mean
// that nothing was loaded.
bool EventConfigs::LoadHolidaySales(std::string_view text) {
    const JsonDataPtr root = ParseRoot(text, kHolidaySaleCfg);
    const JsonElements* rows = ArrayOf(root.get());
    if (rows == nullptr) {
        return false;
    }
    bool good = true;
    for (const auto& row : *rows) {
        auto cfg = HolidaySaleCfg::FromText(
            Json::TryToGetIntValue(row.get(), "ID"), Json::TryToGetStringValue(row.get(), "HolidayDate"),
            Json::TryToGetStringValue(row.get(), "StartDate"), Json::TryToGetStringValue(row.get(), "EndDate"));
        // A period without two real dates would run from every launch; it is left out.
        if (!cfg) {
            Fail(kHolidaySaleCfg, "a holiday row has a missing or impossible date");
            good = false;
            continue;
        }
        // A known Type is overwritten in place, so loading the file again does not double the
        // list. Rows of types 3, 1, 3 leave two entries, 1 and 3, the latter from the last row.
        auto same = std::find_if(HolidaySales.begin(), HolidaySales.end(),
                                 [&](const HolidaySaleCfg& known) { return known.Type == cfg->Type; });
        if (same != HolidaySales.end()) {
            *same = *cfg;
        } else {
            HolidaySales.push_back(*cfg);
        }
    }
    // Rows may come in any order in the file; the sort runs once after all of them are merged.
    std::stable_sort(HolidaySales.begin(), HolidaySales.end(),
                     [](const HolidaySaleCfg& a, const HolidaySaleCfg& b) { return a.Type < b.Type; });
    return good;
}

bool EventConfigs::LoadEventDates(std::string_view text) {
    const JsonDataPtr root = ParseRoot(text, kEventDateCfg);
    const JsonElements* rows = ArrayOf(root.get());
    if (rows == nullptr) {
        // An unreadable text has been reported by ParseRoot already; only a readable one of the
        // wrong shape still needs its report here.
        if (root != nullptr) {
            Fail(kEventDateCfg, "the calendar is not an array");
        }
        return false;
    }
    bool good = true;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const JsonData* row = (*rows)[i].get();
        auto cfg =
            EventDateCfg::FromText(Json::TryToGetIntValue(row, "ID"), Json::TryToGetStringValue(row, "StartDate"),
                                   Json::TryToGetStringValue(row, "EndDate"), Json::TryToGetIntValue(row, "Duration"),
                                   Json::TryToGetIntValue(row, "EventID"));
        // A row without two real dates would open at every launch; it is left out.
        if (!cfg) {
            // Rows are counted from 1 in the report, so the first element of the array is row 1.
            Fail(kEventDateCfg, "row " + std::to_string(i + 1) + " has a missing or impossible date");
            good = false;
            continue;
        }
        // Good rows go into the calendar one at a time, so those before and after a bad row are
        // kept even though the result is false.
        Calendar.Add(*cfg);
    }
    return good;
}

// Builds series 1 from two files: the sets with their rewards, and the avatar and frame that
// belong to it. The avatar file is secondary: when it is absent or unreadable the series is still
// stored, with 0 for both numbers, and only the result tells of it. Without a readable sets file
// nothing is stored.
bool EventConfigs::LoadStickerSeries(std::string_view setsText, std::optional<std::string_view> avatarText) {
    int avatar = 0;
    int frame = 0;
    bool good = true;
    if (!avatarText) {
        Fail(kStickerAvatarCfg, "missing");
        good = false;
    } else if (const JsonDataPtr root = ParseRoot(*avatarText, kStickerAvatarCfg)) {
        if (const JsonElements* rows = ArrayOf(root.get())) {
            for (const auto& row : *rows) {
                // Only the row for series 1 matters here; should there be several, the last one
                // counts.
                if (Json::TryToGetIntValue(row.get(), "ID") == 1) {
                    avatar = Json::TryToGetIntValue(row.get(), "Avatar");
                    frame = Json::TryToGetIntValue(row.get(), "Frame");
                }
            }
        }
    } else {
        good = false;
    }
    const std::string address = StickerEventFile(1);
    const JsonDataPtr root = ParseRoot(setsText, address);
    if (root == nullptr) {
        return false;
    }
    std::vector<StickerRewardCfg> sets;
    // A readable root that is not an array leaves the sets empty, and the series is stored all the
    // same.
    if (const JsonElements* rows = ArrayOf(root.get())) {
        for (const auto& row : *rows) {
            sets.push_back(StickerRewardCfg::FromText(Json::TryToGetIntValue(row.get(), "ID"),
                                                      Json::TryToGetStringValue(row.get(), "Stickers"),
                                                      Json::TryToGetStringValue(row.get(), "Reward")));
        }
    }
    // Replaces an earlier series 1 as a whole, with its sets, avatar and frame together.
    StickerSeries[1] = std::make_shared<StickerEventCfg>(1, std::move(sets), avatar, frame);
    return good;
}

// Builds the race of one type, with a round for each row in file order, and puts it in place of an
// earlier one of that type. The race is filled before it enters the table, so a lookup does not
// find it half built.
bool EventConfigs::LoadRace(int raceType, std::string_view text) {
    const std::string address = RaceFile(raceType);
    const JsonDataPtr root = ParseRoot(text, address);
    if (root == nullptr) {
        return false;
    }
    auto race = std::make_shared<RaceCfg>(static_cast<RaceType>(raceType));
    if (const JsonElements* rows = ArrayOf(root.get())) {
        for (const auto& row : *rows) {
            // The strings need names of their own because the views below only point into them;
            // views made directly from the returned temporaries would dangle by the time the round
            // is built.
            const std::string rewards[3] = {Json::TryToGetStringValue(row.get(), "Reward1"),
                                            Json::TryToGetStringValue(row.get(), "Reward2"),
                                            Json::TryToGetStringValue(row.get(), "Reward3")};
            const std::string_view views[3] = {rewards[0], rewards[1], rewards[2]};
            race->AddRound(RaceRoundCfg(static_cast<RaceType>(raceType), Json::TryToGetIntValue(row.get(), "Round"),
                                        Json::TryToGetIntValue(row.get(), "GoalLevel"), views));
        }
    }
    Races[raceType] = std::move(race);
    return true;
}

// Builds the list of ranks for one event type, in file order, each with its count to collect, its
// chest and its rewards. An unreadable text leaves the earlier configuration of that type
// untouched.
bool EventConfigs::LoadCollectEvent(int eventType, std::string_view text) {
    const std::string address = CollectFile(eventType);
    const JsonDataPtr root = ParseRoot(text, address);
    if (root == nullptr) {
        return false;
    }
    std::vector<CEBonusCfg> ranks;
    if (const JsonElements* rows = ArrayOf(root.get())) {
        for (const auto& row : *rows) {
            CEBonusCfg rank;
            rank.Rank = Json::TryToGetIntValue(row.get(), "Rank");
            rank.CollectNums = Json::TryToGetIntValue(row.get(), "Count");
            rank.ChestID = Json::TryToGetIntValue(row.get(), "Chest");
            rank.Rewards = ParseRewardList(Json::TryToGetStringValue(row.get(), "Reward"), ';');
            SortRewardsByType(rank.Rewards);
            ranks.push_back(std::move(rank));
        }
    }
    // Stored under the plain number, which GetCollectionEventCfg searches by, while the object
    // itself receives the enum value.
    CollectEvents[eventType] =
        std::make_shared<CollectEventCfg>(static_cast<CollectEventType>(eventType), std::move(ranks));
    return true;
}

// Copies the tuning values of the quest, one key for each field of the same name, into a new
// object. A text that cannot be read, or whose root is not an object, leaves the earlier one in
// place.
bool EventConfigs::LoadTreasureQuest(std::string_view text) {
    const JsonDataPtr root = ParseRoot(text, kTreasureQuestCfg);
    if (root == nullptr || !root->IsObject()) {
        if (root != nullptr) {
            Fail(kTreasureQuestCfg, "not an object");
        }
        return false;
    }
    const JsonData* json = root.get();
    auto cfg = std::make_shared<TreasureQuestCfg>();
    // Short readers for whole and fractional numbers. No fallback is passed, so an absent key
    // gives whatever the Json helper returns by itself, and not the field's default as in
    // LoadMagicChallenge.
    const auto i = [&](const char* key) { return Json::TryToGetIntValue(json, key); };
    const auto f = [&](const char* key) { return Json::TryToGetFloatValue(json, key); };
    cfg->FirstWinMinFinalOtherPlayers = i("FirstWinMinFinalOtherPlayers");
    cfg->FirstWinMaxFinalOtherPlayers = i("FirstWinMaxFinalOtherPlayers");
    cfg->MaxFinalOtherPlayers = i("MaxFinalOtherPlayers");
    cfg->LowPrizeFinalOtherPlayers = i("LowPrizeFinalOtherPlayers");
    cfg->HighPrizeFinalOtherPlayers = i("HighPrizeFinalOtherPlayers");
    cfg->MinFinalOtherPlayers = i("MinFinalOtherPlayers");
    cfg->DefaultLowPrizeMaxRate = f("DefaultLowPrizeMaxRate");
    cfg->DefaultLowPrizeMinRate = f("DefaultLowPrizeMinRate");
    cfg->DefaultHighPrizeMaxRate = f("DefaultHighPrizeMaxRate");
    cfg->DefaultHighPrizeMinRate = f("DefaultHighPrizeMinRate");
    cfg->DefaultUltimatePrizeRate = f("DefaultUltimatePrizeRate");
    // The two level bounds are read as whole numbers but kept in float fields, hence the casts.
    cfg->LowPrizeMaxLevel = static_cast<float>(i("LowPrizeMaxLevel"));
    cfg->HighPrizeMinLevel = static_cast<float>(i("HighPrizeMinLevel"));
    cfg->FailMinPercentInRange1 = f("FailMinPercentInRange1");
    cfg->FailMaxPercentInRange1 = f("FailMaxPercentInRange1");
    cfg->FailMinPercentInRange2 = f("FailMinPercentInRange2");
    cfg->FailMaxPercentInRange2 = f("FailMaxPercentInRange2");
    // The levels named in the keys are 1, 2, 4 and 6; there is no pair for 3 or 5, so a loop over
    // consecutive numbers would not fit.
    cfg->FailMinPercentInLevel1 = f("FailMinPercentInLevel1");
    cfg->FailMaxPercentInLevel1 = f("FailMaxPercentInLevel1");
    cfg->FailMinPercentInLevel2 = f("FailMinPercentInLevel2");
    cfg->FailMaxPercentInLevel2 = f("FailMaxPercentInLevel2");
    cfg->FailMinPercentInLevel4 = f("FailMinPercentInLevel4");
    cfg->FailMaxPercentInLevel4 = f("FailMaxPercentInLevel4");
    cfg->FailMinPercentInLevel6 = f("FailMinPercentInLevel6");
    cfg->FailMaxPercentInLevel6 = f("FailMaxPercentInLevel6");
    cfg->ExtraRateForUsedCoinsLowPrize = f("ExtraRateForUsedCoinsLowPrize");
    cfg->ExtraRateForUsedCoins = f("ExtraRateForUsedCoins");
    cfg->ExtraRateForPurchase = f("ExtraRateForPurchase");
    cfg->ExtraCoinsForPurchaseTimes = i("ExtraCoinsForPurchaseTimes");
    cfg->RateAddFailNumToCurrentLevel = f("RateAddFailNumToCurrentLevel");
    // The new object takes the place of the old one only when all its fields are set.
    TreasureQuest = std::move(cfg);
    return true;
}

// Reads all the files in one go and returns true only if each was found and its parser was
// content. A false result can still leave most tables filled, so it is a sign of trouble with some
// file and not of an empty configuration.
bool EventConfigs::Load(const TextLoader& loadText) {
    bool good = true;
    const auto load = [&](const std::string& address, const auto& parse) {
        const auto text = loadText(address);
        if (!text) {
            Diagnostics::Report(ProblemKind::MissingAsset, address, "configuration file missing");
            good = false;
            return;
        }
        // The parser stands on the left on purpose: with good first, the short circuit of && would
        // skip all files after the first failure.
        good = parse(*text) && good;
    };
    load(RaceFile(static_cast<int>(RaceType::Sled)),
         [&](std::string_view text) { return LoadRace(static_cast<int>(RaceType::Sled), text); });
    // Types 1 and 2 are the ones read; a request for type 0 is served from the first of them.
    for (int type : {1, 2}) {
        load(CollectFile(type), [&](std::string_view text) { return LoadCollectEvent(type, text); });
    }
    load(kTreasureQuestCfg, [&](std::string_view text) { return LoadTreasureQuest(text); });
    load(kMagicChallengeCfg, [&](std::string_view text) { return LoadMagicChallenge(text); });
    load(kTCRewardCfg, [&](std::string_view text) { return LoadTCBoxes(text); });
    load(kPiggyBankCfg, [&](std::string_view text) { return LoadPiggyBanks(text); });
    load(kMysterGiftCfg, [&](std::string_view text) { return LoadMysterGifts(text); });
    load(kHolidaySaleCfg, [&](std::string_view text) { return LoadHolidaySales(text); });
    load(kEventDateCfg, [&](std::string_view text) { return LoadEventDates(text); });
    // Fetched outside the helper because LoadStickerSeries takes both texts in one call and
    // reports a missing avatar file itself. The variable must outlive the call below, as the view
    // handed over points into it.
    const auto avatars = loadText(kStickerAvatarCfg);
    load(StickerEventFile(1), [&](std::string_view text) {
        return LoadStickerSeries(text, avatars ? std::optional<std::string_view>(*avatars) : std::nullopt);
    });
    return good;
}

}  // namespace lb::events
