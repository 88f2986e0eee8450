#pragma once
// The game's entry point for analytics: turns event records into named events with their properties and hands
// them to the analytics backend. The application registers the instance; without one nothing is sent.

#include <memory>
#include <string>
#include <vector>

#include "data/user/ABTestData.h"
#include "platform/analytics/AnalyticsBackend.h"
#include "services/analytics/TAData.h"
#include "services/analytics/TAEvents.h"

namespace lb {

class TAManager {
  public:
    static constexpr const char* TA_EVENT_PAY = "rv_pay";
    static constexpr const char* TA_EVENT_COINS_CONSUME = "rv_coins_consume";
    static constexpr const char* TA_EVENT_COINS_BONUS = "rv_coins_bonus";
    static constexpr const char* TA_EVENT_APP_START = "rv_app_start";
    static constexpr const char* TA_EVENT_LEVEL_END = "rv_level_end";
    static constexpr const char* TA_EVENT_TC_LEVEL_END = "rv_tc_level_end";
    static constexpr const char* TA_EVENT_MC_LEVEL_END = "rv_mc_level_end";
    static constexpr const char* TA_EVENT_VIDEO_COMPLETED = "rv_video_completed";
    static constexpr const char* TA_EVENT_DESIGN_COMPLETED = "rv_design_completed";
    static constexpr const char* TA_EVENT_BROKEN_DESIGN_COMPLETED = "rv_maican_completed";
    static constexpr const char* TA_EVENT_MINIGAME_COMPLETED = "rv_maican_minigame";
    static constexpr const char* TA_EVENT_IN_APP_REVIEW = "rv_in_app_review";
    static constexpr const char* TA_EVENT_COLLECT_UPGRADE = "rv_collect_upgrade";
    static constexpr const char* TA_EVENT_MAGIC_CHALLENGE = "rv_magic_challenge";
    static constexpr const char* TA_EVENT_WELCOME_BACK = "rv_welcome_back";
    static constexpr const char* TA_EVENT_RACE_CHALLENGE = "rv_race_challenge";
    static constexpr const char* TA_EVENT_TREASURE_QUEST = "rv_treasure_quest";
    static constexpr const char* TA_EVENT_MERGE_Energy = "rv_merge_energy";
    static constexpr const char* TA_EVENT_MERGE_ALBUM = "rv_merge_album";
    static constexpr int32_t kMaxReportedCoins = 100000;
    static constexpr double TA_APP_LAUNCH_COOL_TIME = 1800.0;

    // statePath: where the last reported values are kept (empty: not kept); formerPaths: where earlier versions
    // kept them, read in turn while statePath holds no record.
    explicit TAManager(std::unique_ptr<AnalyticsBackend> backend, std::string statePath = {},
                       std::vector<std::string> formerPaths = {});
    // Keeps its state in the player's folder, reading what earlier versions left there when it has none of its own.
    static std::unique_ptr<TAManager> WithSavedState(std::unique_ptr<AnalyticsBackend> backend);
    ~TAManager();
    TAManager(const TAManager&) = delete;
    TAManager& operator=(const TAManager&) = delete;

    static TAManager* Instance();
    static void SetInstance(TAManager* manager);

    // Each does nothing without an instance.
    static void AppLaunch(bool isFirstLaunch, int32_t gameLanguage, int32_t unlockLevel, int32_t userCoins);
    static void AppResume();
    static void Pay(const TAEventPay& eventPay);
    static void CoinsChanged(const TAEventCoins& eventCoins);
    static void LevelEnd(const TAEventLevel& eventLevel, int32_t userCoins, int32_t unlockLevel);
    static void VideoAdCompleted(const TAEventVideoAd& eventVideoAd);
    static void DesignCompleted(int32_t roomID);
    static void BrokenDesignCompleted(int32_t roomID);
    static void BrokenRoomMiniGameCompleted(int32_t id);
    static void InAppReview(int32_t roomID, int32_t levelID);
    static void CollectUpgrade(const TAEventCollection& eventCollection);
    static void MagicChallenge(const TAEventMagiceChallenge& eventChallenge);
    static void WelcomeBack(const TAEventWelcomeBack& eventWelcomeBack);
    static void RaceChallenge(const TAEventRaceChallenge& raceChallenge);
    static void TreasureQuest(const TAEventTreasureQuest& treasureQuest);
    static void MergeEnergy(const TAEventMergeEnergy& mergeEnergy);
    static void MergeAlbum(const TAEventMergeAlbum& mergeAlbum);
    // The player's A/B assignments as user properties: each value is sent once, and never -1 or 0.
    static void ABTestStart1(ABTestTag tagValue);
    static void ABTestStart2(ABTestTag tagValue);
    static void ABTestLevel(lb::ABTestLevel eventABLevel);
    // This installation's analytics identifier; empty before the launch was reported.
    static std::string GetDistinctId();

    AnalyticsBackend* Backend() const { return _backend.get(); }
    const TAData& Data() const { return *_data; }

  private:
    void Track(const char* name, const AnalyticsProperties& properties);
    // The running manager once a launch was reported, else null: reports made while loading are dropped.
    static TAManager* Started();
    static void TrackRoom(const char* name, const char* key, int32_t id);
    static void ReportABValue(int32_t TAData::*stored, const char* property, int32_t value);
    void InitTAData();
    void SaveTAData();
    bool IsToday(double timestamp) const;

    std::unique_ptr<AnalyticsBackend> _backend;
    std::string _statePath;
    std::vector<std::string> _formerPaths;
    std::shared_ptr<TAData> _data;
};

}  // namespace lb
