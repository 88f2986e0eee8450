/*
 * Holds the player's record and the settings record in memory, loads them at start-up and writes
 * them back to their save files. Start publishes the manager through g_instance, and the static
 * functions work through that pointer, giving null or an empty result, or doing nothing, when
 * there is no manager. Load puts a fresh record in place of one it cannot read, then runs the
 * upgrades if the app's version changed. Story, race and merge data are saved through their own
 * records, not by the two root saves here.
 */
#include "data/DataManager.h"

#include "data/app/AppData.h"
#include "data/app/AppSettings.h"
#include "data/app/VTVersion.h"
#include "data/archive/FileConfig.h"
#include "data/user/ABTestData.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "events/EventRecords.h"
#include "events/race/RaceChallengeData.h"
#include "framework/app/FrameworkPreferences.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/level/OneShotData.h"
#include "rooms/model/StoryData.h"

namespace lb {
namespace {

DataManager* g_instance = nullptr;  // the running application's, published by Start
const AppQueries kNoQueries;

const VTVersion kResetLevelPlanBelow(1, 5, 0, 0);
const VTVersion kOneShotOldUserBelow(1, 18, 0, 0);
const VTVersion kOneShotUntaggedBelow(1, 19, 0, 0);
const VTVersion kMergeUnlockBelow(1, 30, 0, 0);
constexpr int32_t kMergeUnlockAboveLevel = 9;

// The main file, else the backup, else the old location's files when that is another place.
template <typename T>
std::shared_ptr<T> LoadRoot(SaveFilePair& files, const std::string& oldMain, const std::string& oldBackup) {
    std::shared_ptr<T> record = files.Load<T>();
    if (record) {
        return record;
    }
    // An old path equal to the main path was already tried by Load, so it is not read twice.
    if (!oldMain.empty() && oldMain != files.MainPath()) {
        std::string_view key = GlobalConfig::GameEncryptKey();
        if (!VTKeyedArchiver::UnarchiveObjectWithFile(oldMain, key, record)) {
            VTKeyedArchiver::UnarchiveObjectWithFile(oldBackup, key, record);
        }
    }
    // Callers judge success by this pointer alone; null makes them create a fresh record.
    return record;
}

// The saved settings as the framework sees them, read anew each time so that they follow a reloaded record.
class SavedPreferences final : public FrameworkPreferences {
  public:
    bool IsBackgroundSoundOn() const override {
        auto settings = DataManager::SharedAppSettings();
        // Without a settings record sound counts as on.
        return !settings || settings->IsBackgroundSoundOn();
    }
    bool IsEffectSoundOn() const override {
        auto settings = DataManager::SharedAppSettings();
        return !settings || settings->IsEffectSoundOn();
    }
    VTLanguageType LanguageSetting() const override {
        auto settings = DataManager::SharedAppSettings();
        // None tells the start-up sequence that no language is saved, and it then tries the
        // system's.
        return settings ? settings->LanguageSetting() : VTLanguageType::None;
    }
    void SaveLanguageSetting(VTLanguageType language) override {
        if (auto settings = DataManager::SharedAppSettings()) {
            settings->SetLanguageSetting(language);
            DataManager::SaveAppData();
        }
    }
};

}  // namespace

// Both records exist from construction on, because the save functions dereference them without a
// test.
DataManager::DataManager()
    : _appData(std::make_shared<lb::AppData>()),
      _userData(std::make_shared<lb::UserData>()),
      _userFiles(FileConfigNew::UserData, BackupPolicy::CopyOnLoad),
      _appFiles(FileConfigNew::AppData, BackupPolicy::CopyOnLoad),
      _preferences(std::make_unique<SavedPreferences>()) {}

// Clears only pointers that still lead to this manager, so a manager started later stays published
// when an older one is destroyed.
DataManager::~DataManager() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
    if (FrameworkPreferences::Instance() == _preferences.get()) {
        FrameworkPreferences::SetInstance(nullptr);
    }
}

std::unique_ptr<DataManager> DataManager::Start(const Options& options) {
    auto manager = std::make_unique<DataManager>();
    // Published before Load, so that record code which runs during loading or upgrading can
    // already use the static functions. The caller owns the manager, and destroying it withdraws
    // it.
    g_instance = manager.get();
    FrameworkPreferences::SetInstance(manager->_preferences.get());
    manager->Load(options);
    return manager;
}

DataManager* DataManager::Instance() {
    return g_instance;
}

void DataManager::Load(const Options& options) {
    bool newPlayer = false;
    if (auto user =
            LoadRoot<lb::UserData>(_userFiles, FileConfigOld::UserDataFile(), FileConfigOld::UserDataBackupFile())) {
        _userData = std::move(user);
    } else {
        _userData = std::make_shared<lb::UserData>();
        newPlayer = true;
    }
    if (auto app = LoadRoot<lb::AppData>(_appFiles, FileConfigOld::AppDataFile(), FileConfigOld::AppDataBackupFile())) {
        _appData = std::move(app);
    } else {
        _appData = std::make_shared<lb::AppData>();
    }
    // Only a fresh record is written here. One read from the old location reaches the new path
    // with the next UserDataSave.
    if (newPlayer) {
        UserDataSave();
    }

    // Copied before UpdateVersion is given the installed version, since the upgrades must compare
    // against the version that last wrote the save.
    const std::string storedVersion = _appData->AppInfo()->LocalAppVersionStr();
    std::string installed =
        options.installedVersion.empty() ? AppInfo::CurrentAppVersionStr() : options.installedVersion;
    if (_appData->AppInfo()->UpdateVersion(installed)) {
        RunUpgrades(storedVersion);
    }
    // Written after the upgrades: a game that ends during them runs them again at the next start.
    AppDataSave();
}

void DataManager::RunUpgrades(const std::string& storedVersion) {
    VTVersion from(storedVersion);
    if (from.IsSmallerThan(kResetLevelPlanBelow)) {
        _userData->ABTestData()->ResetABTestLevel(ABTestLevel::None);
        UserDataSave();
    }
    // Players from before single-attempt levels (or from the test group without them) get their schedule.
    if (from.IsSmallerThan(kOneShotOldUserBelow) ||
        (from.IsSmallerThan(kOneShotUntaggedBelow) && _userData->ABTestData()->GetTag2() != ABTestTag::OneShotB_Have)) {
        _userData->OneShotData()->InitForOldUser(_userData->CurrentLevelID());
    }
    // Players from before the merge board who are already past its opening level find it open.
    if (from.IsSmallerThan(kMergeUnlockBelow) && _userData->UnlockedLevelID() > kMergeUnlockAboveLevel) {
        const auto& merge = _userData->MergeData();
        merge->SetIsUnlocked(true);
        merge->GetMergeGuideData().OnDidUnlockMerge();
        MergeDataSave();
    }
    // Runs on each version change, whatever the stored version, and after InitForOldUser where
    // that applied.
    _userData->OneShotData()->UpdateVersion(_userData->CurrentLevelID());
}

// The result shares ownership, so a caller that keeps it across a Load still holds the former
// record. Ask again instead of storing it.
std::shared_ptr<UserData> DataManager::CurrentUser() {
    return g_instance ? g_instance->_userData : nullptr;
}
std::shared_ptr<AppData> DataManager::SharedAppData() {
    return g_instance ? g_instance->_appData : nullptr;
}

std::shared_ptr<AppInfo> DataManager::SharedAppInfo() {
    auto app = SharedAppData();
    return app ? app->AppInfo() : nullptr;
}

std::shared_ptr<AppSettings> DataManager::SharedAppSettings() {
    auto app = SharedAppData();
    return app ? app->AppSettings() : nullptr;
}

std::shared_ptr<AppPurchase> DataManager::SharedAppPurchase() {
    auto app = SharedAppData();
    return app ? app->AppPurchase() : nullptr;
}

void DataManager::SaveUserData() {
    if (g_instance) {
        g_instance->UserDataSave();
    }
}

void DataManager::SaveStoryData() {
    if (g_instance && g_instance->_userData) {
        g_instance->_userData->StoryData()->Save();
    }
}

void DataManager::SaveAppData() {
    if (g_instance) {
        g_instance->AppDataSave();
    }
}

void DataManager::SaveDataManager() {
    if (g_instance) {
        g_instance->Save();
    }
}

void DataManager::SaveRaceChallenge() {
    if (g_instance) {
        g_instance->RaceChallengeSave();
    }
}

void DataManager::SaveMergeData() {
    if (g_instance) {
        g_instance->MergeDataSave();
    }
}

bool DataManager::RaceChallengeSave() {
    events::EventRecords* records = _userData ? _userData->EventRecords() : nullptr;
    // With no event records there is nothing to save, which counts as success.
    return records == nullptr || records->RaceChallenge().Save();
}

void DataManager::MergeDataSave() {
    if (_userData) {
        // Writes no file here; the merge record is told of the change and handles it from there.
        _userData->MergeData()->DataChanged();
    }
}

// The two saves are independent: the settings are still written when the player's record fails.
void DataManager::Save() {
    UserDataSave();
    AppDataSave();
}

bool DataManager::UserDataSave() {
    // Writes on every call, without the change test that AppDataSave makes. After a failure the
    // record stays in memory, so the next call writes it whole.
    if (_userFiles.Save(*_userData)) {
        return true;
    }
    Diagnostics::Log(LogLevel::Error, "The player's progress was not saved; it is kept and saved again next time");
    return false;
}

bool DataManager::AppDataSave() {
    // An unchanged record is skipped only while its main file exists; a missing file is written
    // again even without changes.
    if (!_appData->IsCoderNeed() && _appFiles.MainExists()) {
        return true;
    }
    if (!_appFiles.Save(*_appData)) {
        Diagnostics::Log(LogLevel::Error, "The settings were not saved; they are kept and saved again next time");
        return false;
    }
    // Reached only after a successful write. A failed one leaves the record marked as changed, so
    // the next call does not skip it.
    _appData->CoderCompleted();
    return true;
}

bool DataManager::UserDataBackup() {
    // Copies the file on disk, so changes not yet saved are not in the backup.
    return _userFiles.CopyMainOverBackup();
}
bool DataManager::AppDataBackup() {
    return _appFiles.CopyMainOverBackup();
}

const AppQueries& DataManager::Queries() {
    // Returns a reference, so the fallback has to be an object that outlives the call. The
    // manager's own queries last only as long as the manager.
    return g_instance ? g_instance->_queries : kNoQueries;
}

void DataManager::PostEvent(std::string_view name, std::optional<int> parameter) {
    // Without a manager or a poster the event is dropped, not kept for later.
    if (g_instance && g_instance->_eventPoster) {
        g_instance->_eventPoster(name, parameter);
    }
}

void DataManager::ReportABTestLevel(int32_t levelPlan) {
    if (g_instance && g_instance->_abTestReporter) {
        g_instance->_abTestReporter(levelPlan);
    }
}

}  // namespace lb
