/*
 * Reads the promoted apps from JSON, decides when the popup may appear by itself and records its
 * showings. The manager keeps the accepted items and loads the saved PromoteData on first use. For
 * each decision it gathers the player's progress and the featured app's install state into a
 * context, which PromoteData checks against its own history. Showing the popup updates and saves
 * that history first, because this also chooses the figure to display.
 */
#include "services/promotion/PromoteManager.h"

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/archive/FileConfig.h"
#include "data/archive/SaveFilePair.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "framework/random/VTRandom.h"
#include "framework/time/VTDate.h"
#include "services/promotion/PromoteAlert.h"

namespace lb {

namespace {

PromoteManager* gInstance = nullptr;  // the application's manager, registered for its lifetime
PromoteApps* gApps = nullptr;         // the host's, registered with the manager

// A missing key or a value of another type gives an empty string, which the name check then
// rejects for the fields it covers.
std::string Text(const nlohmann::json& row, const char* key) {
    auto found = row.find(key);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

SaveFilePair PromoteFiles() {
    return SaveFilePair(FileConfigNew::Promote, BackupPolicy::CopyOnSave);
}

// What the schedule needs to know now: the player's level and the featured app on this host.
PromoteData::Context ContextFor(const PromoteItemPtr& featured) {
    PromoteData::Context context;
    if (auto user = DataManager::CurrentUser()) {
        context.currentLevelID = user->CurrentLevelID();
        context.isPassedAllLevels = user->IsPassedAllLevels();
    }
    context.hasFeaturedItem = featured != nullptr;
    PromoteApps* apps = PromoteApps::Instance();
    context.isOtherGameInstalled = featured && apps && apps->IsInstallApp(featured->UrlScheme);
    return context;
}

}  // namespace

// Accepts 1 to 128 ASCII letters, digits, underscores, hyphens and dots, with no leading dot.
// "app_1.webp" passes; "../app" fails on its first character and "a/b" on the slash.
bool PromoteManager::IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.size() > 128) {
        return false;
    }
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

PromoteManager::PromoteManager(const std::optional<std::string>& json) {
    // Parsing without exceptions turns malformed text into a discarded value. That, like absent
    // text, is not an array, so both end in the same warning and an empty list.
    auto rows = json ? nlohmann::json::parse(*json, nullptr, false) : nlohmann::json();
    if (!rows.is_array()) {
        Diagnostics::Log(LogLevel::Warning, "PromoteManager Parse PromotionCfg Fail!");
        return;
    }
    for (const auto& row : rows) {
        if (!row.is_object()) {
            continue;
        }
        auto item = std::make_shared<PromoteItem>(
            PromoteItem{Text(row, "AppID"), Text(row, "UrlScheme"), Text(row, "MarketID"), Text(row, "Image")});
        // A picture or app name that is not plain could reach outside the promotion's assets or the store.
        if (!IsPlainName(item->Image) || !IsPlainName(item->AppID) || !IsPlainName(item->UrlScheme)) {
            Diagnostics::Log(LogLevel::Warning, "A promoted app without plain names is left out");
            continue;
        }
        // If several rows carry the featured image, the last accepted one becomes the featured
        // item; all of them stay in the list.
        if (item->Image == kFeaturedImage) {
            _plumBook = item;
        }
        _items.push_back(std::move(item));
    }
}

PromoteApps* PromoteApps::Instance() {
    return gApps;
}
void PromoteApps::SetInstance(PromoteApps* apps) {
    gApps = apps;
}

PromoteManager* PromoteManager::Instance() {
    return gInstance;
}
void PromoteManager::SetInstance(PromoteManager* manager) {
    gInstance = manager;
}

// Loads on first use and keeps the same object, so later calls see the showings recorded in this
// run.
const std::shared_ptr<PromoteData>& PromoteManager::GetPromoteData() {
    if (!_data) {
        _data = PromoteData::Load();
    }
    return _data;
}

bool PromoteManager::IsActive() {
    return PromoteData::IsActive(ContextFor(_plumBook));
}

bool PromoteManager::ShouldAutoPop() {
    return GetPromoteData()->ShouldAutoPop(ContextFor(_plumBook));
}

PromoteAlert* PromoteManager::ShowedPromote(World& world, bool isAuto) {
    return PromoteAlert::Create(world, GetPromoteData()->ShowedPromote(isAuto));
}

void PromoteManager::PlayNow(const PromoteItemPtr& item, PromoteApps& apps) {
    if (!item) {
        return;
    }
    if (apps.IsInstallApp(item->UrlScheme)) {
        apps.OpenInstalledApp(item->UrlScheme);
    } else {
        apps.ShowStore(item->AppID, true);
    }
}

// Writes only values above zero. InitWithCoder passes the current field as the fallback, so an
// omitted key leaves the default of a new object unchanged.
void PromoteData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (_autoShowCount > 0) {
        aCoder.EncodeIntForKey(_autoShowCount, CoderKeyAutoShowCount);
    }
    if (_lastAutoShowDate > 0) {
        aCoder.EncodeDoubleForKey(_lastAutoShowDate, CoderKeyLastAutoShowDate);
    }
    if (_figureID > 0) {
        aCoder.EncodeIntForKey(_figureID, CoderKeyFigureID);
    }
}

void PromoteData::InitWithCoder(const VTDecoder& aDecoder) {
    _autoShowCount = aDecoder.DecodeIntForKey(CoderKeyAutoShowCount, _autoShowCount);
    _lastAutoShowDate = aDecoder.DecodeDoubleForKey(CoderKeyLastAutoShowDate, _lastAutoShowDate);
    _figureID = aDecoder.DecodeIntForKey(CoderKeyFigureID, _figureID);
    _isCoderNeed = false;
}

// The featured app must exist and not be installed, and the player must have reached the required
// level. The schedule plays no part here.
bool PromoteData::IsActive(const Context& context) {
    return context.currentLevelID >= PromoteLevelID && context.hasFeaturedItem && !context.isOtherGameInstalled;
}

bool PromoteData::ShouldAutoPop(const Context& context) const {
    if (!IsActive(context)) {
        return false;
    }
    // Never shown automatically before, so there is no interval to wait for.
    if (_lastAutoShowDate <= 0) {
        return true;
    }
    auto last = VTDate::DateLocalFromTimestamp(_lastAutoShowDate);
    // The wait is one day until the automatic count reaches its maximum and seven days after that;
    // a player who has passed all levels stays at one day.
    int days = context.isPassedAllLevels || _autoShowCount < AutoPromoteMaxCount ? 1 : 7;
    int year = 0, month = 0, day = 0;
    // Counting in day numbers carries over month ends: 30 January plus 7 days is 6 February. Time
    // of day is ignored, so a popup shown at 23:00 may return just after midnight when the wait is
    // one day.
    VTDate::CivilFromDays(VTDate::DaysFromCivil(last.year, last.month, last.day) + days, year, month, day);
    auto now = VTDate::DateLocalFromTimestamp(VTDate::Timestamp());
    return VTDate::DaysFromCivil(now.year, now.month, now.day) >= VTDate::DaysFromCivil(year, month, day);
}

// Only an automatic showing moves the date and the count, so opening the popup by hand does not
// delay the next automatic one. The count stops at the maximum, where the longer wait starts.
int32_t PromoteData::ShowedPromote(bool isAuto) {
    if (isAuto) {
        _lastAutoShowDate = VTDate::Timestamp();
        if (_autoShowCount < AutoPromoteMaxCount) {
            ++_autoShowCount;
        }
    }
    // Alternates between the two figures, 1 then 2 then 1; a record with no figure yet starts with
    // a random one.
    if (_figureID == 1) {
        _figureID = 2;
    } else if (_figureID == 2) {
        _figureID = 1;
    } else if (_figureID == 0) {
        _figureID = VTRandom::RandomIntBetween(1, 2);
    }
    _isCoderNeed = true;
    (void)Save();
    return _figureID;
}

// Writes only when there are unsaved changes, and reports success when there is nothing to write.
// The flag is cleared only after a successful write.
bool PromoteData::Save() {
    if (!_isCoderNeed) {
        return true;
    }
    if (!PromoteFiles().Save(*this)) {
        _isCoderNeed = true;  // tried again at the next save
        return false;
    }
    _isCoderNeed = false;
    return true;
}

// Falls back to a fresh record when none can be loaded, so the result is never null.
std::shared_ptr<PromoteData> PromoteData::Load() {
    auto record = PromoteFiles().Load<PromoteData>();
    return record ? record : std::make_shared<PromoteData>();
}

}  // namespace lb
