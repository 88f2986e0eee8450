/*
 * Decides by the server's time whether a returning player may have a gift, grants it, and stores
 * the visit time and claim count. CanClaimReward measures the time since the stored visit, which
 * SignIn overwrites, so it has to be asked before SignIn runs for the new visit. ClaimReward
 * checks none of those conditions itself and leaves the stored visit time alone.
 */
#include "economy/WelcomeBackData.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/SavedRecord.h"
#include "framework/time/VTDate.h"
#include "services/analytics/TAManager.h"

namespace lb {

WelcomeBackCfg WelcomeBackCfg::FromJson(const JsonData& root) {
    WelcomeBackCfg cfg;
    // Each member's default is the fallback, so a configuration without "Days" keeps 7.
    cfg.UnlockLevel = Json::TryToGetIntValue(&root, "UnlockLevel", cfg.UnlockLevel);
    cfg.Days = Json::TryToGetIntValue(&root, "Days", cfg.Days);
    cfg.MaxCount = Json::TryToGetIntValue(&root, "MaxCount", cfg.MaxCount);
    cfg.Rewards = Json::TryToGetStringValue(&root, "Rewards", "");
    return cfg;
}

void WelcomeBackData::EncodeWithCoder(VTEncoder& aCoder) const {
    // Values still at their defaults, -1 and 0, are left out; decoding falls back to the member's
    // current value, so a fresh record reads them back unchanged.
    if (_lastLaunchedTime >= 0) {
        aCoder.EncodeDoubleForKey(_lastLaunchedTime, CoderKeyLastLaunchedTime);
    }
    if (_claimCount > 0) {
        aCoder.EncodeIntForKey(_claimCount, CoderKeyClaimCount);
    }
}

void WelcomeBackData::InitWithCoder(const VTDecoder& aDecoder) {
    _lastLaunchedTime = aDecoder.DecodeDoubleForKey(CoderKeyLastLaunchedTime, _lastLaunchedTime);
    _claimCount = aDecoder.DecodeIntForKey(CoderKeyClaimCount, _claimCount);
}

std::shared_ptr<const WelcomeBackCfg> WelcomeBackData::WelcomeBackCfg() {
    if (!_welcomeBackCfg) {
        if (DataConfig* config = DataConfig::Instance()) {
            _welcomeBackCfg = config->GetWelcomeBackCfg();
        }
    }
    return _welcomeBackCfg;
}

bool WelcomeBackData::CanClaimReward(ServerNow now) {
    if (!now) {
        return false;
    }
    auto cfg = WelcomeBackCfg();
    auto user = DataManager::CurrentUser();
    if (!cfg || !user || user->CurrentLevelID() < cfg->UnlockLevel) {
        return false;
    }
    // A negative time means no visit was recorded yet, so there is no absence to measure.
    if (_claimCount >= cfg->MaxCount || _lastLaunchedTime < 0) {
        return false;
    }
    // With Days at 7 the gap must reach 604800 seconds; six days and 23 hours is refused.
    return *now - _lastLaunchedTime >= static_cast<double>(cfg->Days) * VTDate::kSecondsPerDay;
}

std::vector<RewardPtr> WelcomeBackData::ClaimReward() {
    std::vector<RewardPtr> granted;
    auto cfg = WelcomeBackCfg();
    auto user = DataManager::CurrentUser();
    if (user && cfg) {
        granted = user->AddRewards(cfg->GetRewards(), 1, true);
        for (const RewardPtr& reward : granted) {
            if (reward->Type() == RewardType::Coins) {
                TAManager::CoinsChanged(TAEventCoins(TACoinBonus::WelcomeBack, reward->Count()));
            }
        }
    }
    // Raised before the event, so the first gift is reported as number 1.
    ++_claimCount;
    DataChanged();
    TAManager::WelcomeBack(TAEventWelcomeBack{_claimCount, user ? user->CurrentLevelID() : 0});
    (void)Save();
    return granted;
}

void WelcomeBackData::SignIn(ServerNow now) {
    if (!now) {
        return;
    }
    if (_lastLaunchedTime >= 0) {
        const VTDateTime last = VTDate::DateLocalFromTimestamp(_lastLaunchedTime);
        const VTDateTime today = VTDate::DateLocalFromTimestamp(*now);
        // Calendar days count, not hours: visits at 23:50 and 00:10 fall on two days.
        if (last.year == today.year && last.month == today.month && last.day == today.day) {
            return;
        }
    }
    _lastLaunchedTime = *now;
    DataChanged();
    (void)Save();
}

bool WelcomeBackData::Save() {
    return SaveChangedRecord(*this, _files, FileConfigNew::WelcomeBackData);
}

}  // namespace lb
