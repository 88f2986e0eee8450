#pragma once
// The static configuration of the live events, parsed once at start-up and read-only afterwards. The game's
// configuration hub holds one and hands it to the records.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/EventServices.h"
#include "events/calendar/EventCalendar.h"
#include "events/challenges/offers/OfferCfgs.h"
#include "events/challenges/treasure/TreasureChallengeData.h"

namespace lb::events {

class StickerEventCfg;
class RaceCfg;
class CollectEventCfg;
class TreasureQuestCfg;
struct MagicChallengeCfg;
struct TCBoxCfg;

struct EventConfigs {
    EventCalendar Calendar;
    std::map<int, std::shared_ptr<const StickerEventCfg>> StickerSeries;
    std::map<int, std::shared_ptr<const RaceCfg>> Races;
    std::map<int, std::shared_ptr<const CollectEventCfg>> CollectEvents;
    std::shared_ptr<const TreasureQuestCfg> TreasureQuest;
    std::shared_ptr<const MagicChallengeCfg> MagicChallenge;
    std::map<int, TCBoxCfg> TCBoxes;           // by BoxID
    std::map<int, PiggyBankCfg> PiggyBanks;    // by ID
    std::map<int, MysterGiftCfg> MysterGifts;  // by Rank
    std::vector<HolidaySaleCfg> HolidaySales;  // one per holiday, in holiday order

    const StickerEventCfg* GetStickerEventCfg(int id) const;
    const RaceCfg* GetRaceCfg(int raceType) const;
    // None is looked up as the first theme.
    const CollectEventCfg* GetCollectionEventCfg(int eventType) const;
    const PiggyBankCfg* GetPiggyBankCfg(int id) const;
    const MysterGiftCfg* GetMysterGiftCfg(int rank) const;

    // Reads a text asset by its address ("Configs/Game/EventDateCfg.json"); nothing when it is missing.
    using TextLoader = std::function<std::optional<std::string>(std::string_view address)>;
    // Reads every event file; a missing or malformed file leaves its part empty and is reported. Returns false
    // when any file failed.
    bool Load(const TextLoader& loadText);

    // The parts of Load, each from one file's text.
    bool LoadEventDates(std::string_view text);
    bool LoadStickerSeries(std::string_view setsText, std::optional<std::string_view> avatarText);
    bool LoadRace(int raceType, std::string_view text);
    bool LoadCollectEvent(int eventType, std::string_view text);
    bool LoadTreasureQuest(std::string_view text);
    bool LoadMagicChallenge(std::string_view text);
    bool LoadTCBoxes(std::string_view text);
    bool LoadPiggyBanks(std::string_view text);
    bool LoadMysterGifts(std::string_view text);
    bool LoadHolidaySales(std::string_view text);
};

}  // namespace lb::events
