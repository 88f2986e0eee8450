#pragma once
// Owns the two root records for the life of the game: the application record (settings, purchases, versions)
// and the player record (progress). Starting it loads both with their fallbacks (main file, backup, the old
// location, a new record), brings the stored version up to date, runs the one-time upgrades an older save needs
// and saves; afterwards the game reaches the records and saves them through the static members.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/app/AppQueries.h"
#include "data/archive/SaveFilePair.h"

namespace lb {

class AppData;
class AppInfo;
class AppPurchase;
class AppSettings;
class FrameworkPreferences;
class UserData;

class DataManager {
  public:
    struct Options {
        std::string installedVersion;  // empty: the version of this build
    };
    using EventPoster = std::function<void(std::string_view name, std::optional<int> parameter)>;
    using ABTestReporter = std::function<void(int32_t levelPlan)>;

    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Makes the instance and publishes it before loading, since the upgrade steps already reach the records
    // through it; the application keeps the returned object for its lifetime.
    static std::unique_ptr<DataManager> Start(const Options& options = {});
    static DataManager* Instance();

    static std::shared_ptr<lb::UserData> CurrentUser();
    static std::shared_ptr<lb::AppData> SharedAppData();
    static std::shared_ptr<lb::AppInfo> SharedAppInfo();
    static std::shared_ptr<lb::AppSettings> SharedAppSettings();
    static std::shared_ptr<lb::AppPurchase> SharedAppPurchase();
    // Each does nothing before the instance exists.
    static void SaveUserData();
    static void SaveAppData();
    static void SaveDataManager();
    // The player's race and merge records, which keep files of their own; nothing before they exist.
    static void SaveRaceChallenge();
    static void SaveMergeData();
    // The player's story record, written when it changed or its file is missing.
    static void SaveStoryData();

    const std::shared_ptr<lb::AppData>& AppData() const { return _appData; }
    const std::shared_ptr<lb::UserData>& UserData() const { return _userData; }

    void Save();
    // Writes the player record; false (logged) when the write failed.
    bool UserDataSave();
    // Writes the application record when it changed or its file is missing; its changed marks are cleared only
    // by a good write, so a failed save is tried again next time.
    bool AppDataSave();
    // False when the race record exists and its write failed (it stays changed and is written again next time).
    bool RaceChallengeSave();
    // Marks the merge record changed, which writes it.
    void MergeDataSave();
    bool UserDataBackup();
    bool AppDataBackup();

    // Services the records call out to; the application connects them, and they answer "not available" until then.
    static const AppQueries& Queries();
    void SetQueries(AppQueries queries) { _queries = std::move(queries); }
    static void PostEvent(std::string_view name, std::optional<int> parameter = std::nullopt);
    void SetEventPoster(EventPoster poster) { _eventPoster = std::move(poster); }
    static void ReportABTestLevel(int32_t levelPlan);
    void SetABTestReporter(ABTestReporter reporter) { _abTestReporter = std::move(reporter); }

  private:
    void Load(const Options& options);
    void RunUpgrades(const std::string& storedVersion);

    std::shared_ptr<lb::AppData> _appData;
    std::shared_ptr<lb::UserData> _userData;
    SaveFilePair _userFiles;
    SaveFilePair _appFiles;
    AppQueries _queries;
    EventPoster _eventPoster;
    ABTestReporter _abTestReporter;
    // The settings as the framework reads them, registered while this manager runs.
    std::unique_ptr<FrameworkPreferences> _preferences;
};

}  // namespace lb
