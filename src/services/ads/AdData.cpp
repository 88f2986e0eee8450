/*
 * Keeps one watch record per rewarded-video kind and runs the interstitial points of the session.
 * The constructor creates every record from the ad tuning; loading a save and applying remote
 * values then change those same objects and never replace them, so pointers handed out earlier
 * stay current. A finished level adds points through AddInterstitialValue, which asks for an ad to
 * load ahead of time, and ShowInterstitialAds spends the points once the threshold is reached.
 * Finished continue videos are counted in the record chosen by level kind and then passed to the
 * registered reporter.
 */
#include "services/ads/AdData.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/wheel/SpinVideoAdData.h"
#include "merge/core/shop/EnergyShopData.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "services/ads/AdManager.h"
#include "services/remote/FirebaseConfig.h"

namespace lb {
namespace {

// Not owned: whoever registers a reporter must keep it alive while it is registered, or register
// null before destroying it. While it is null, videos are still counted but not reported.
VideoAdReporter* gReporter = nullptr;

AdCfg RegisteredAdCfg() {
    DataConfig* config = DataConfig::Instance();
    return config ? config->GetAdCfg() : AdCfg{};
}

// Restores into the existing record instead of making a new one, so its configured limits survive
// and other holders of the shared pointer see the loaded state. A key absent from the save leaves
// the record as constructed, which lets a save written without that kind still load.
template <typename T>
void Decode(const VTDecoder& aDecoder, const char* key, const std::shared_ptr<T>& record) {
    if (aDecoder.IsContainsKey(key)) {
        record->InitWithCoder(VTDecoder(aDecoder.Node()->Find(key)));
    }
}

}  // namespace

VideoAdReporter* VideoAdReporter::Instance() {
    return gReporter;
}

void VideoAdReporter::SetInstance(VideoAdReporter* reporter) {
    gReporter = reporter;
}

AdData::AdData() : AdData(RegisteredAdCfg()) {}

// The single and the multi-step continue take the same tuning but are separate records, so their
// watches are counted apart. The challenge records (_tc and _mc) have only a configurable limit;
// their level is fixed at 1 and their cooldown at 0. Kinds built with kNoLimit take nothing from
// the configuration.
AdData::AdData(const AdCfg& cfg)
    : _adCfg(cfg),
      _videoAdsUnlockLevel(cfg.VideoAdsUnlockLevel),
      _playOnVideoType(cfg.GetPlayOnVideoType()),
      _lifeStore(std::make_shared<VideoAdData>(VideoAdType::LifeStore, cfg.VideoAdLifeLimited, cfg.VideoAdLifeLevel,
                                               cfg.VideoAdLifeCD)),
      _playOn(std::make_shared<VideoAdData>(VideoAdType::PlayOn, cfg.VideoAdPlayOnLimited, cfg.VideoAdPlayOnLevel,
                                            cfg.VideoAdPlayOnCD)),
      _booster(std::make_shared<VideoAdData>(VideoAdType::FreeBooster, cfg.VideoAdBoosterLimited,
                                             cfg.VideoAdBoosterLevel, cfg.VideoAdBoosterCD)),
      _spin(std::make_shared<lb::SpinVideoAdData>(cfg.VideoAdSpinLimited, cfg.VideoAdSpinLevel, cfg.VideoAdSpinCD)),
      _freeCoins(std::make_shared<lb::FreeCoinsAdData>(cfg.VideoAdFreeCoinsLimited, cfg.VideoAdFreeCoinsLevel,
                                                       cfg.VideoAdFreeCoinsCD)),
      _multiPlayOn(std::make_shared<lb::MultiPlayOnVideoAdData>(cfg.VideoAdPlayOnLimited, cfg.VideoAdPlayOnLevel,
                                                                cfg.VideoAdPlayOnCD)),
      _levelCoins(std::make_shared<lb::LevelCoinsAdData>(cfg.VideoAdLevelCoinsLimited, cfg.VideoAdLevelCoinsLevel,
                                                         cfg.VideoAdLevelCoinsCD)),
      _superRainbow(std::make_shared<VideoAdData>(VideoAdType::SuperRainbow, cfg.VideoAdSuperRainbowLimited, 1,
                                                  cfg.VideoAdSuperRainbowCD)),
      _tcPlayOn(std::make_shared<VideoAdData>(VideoAdType::PlayOn, cfg.VideoAdTCPlayOnLimited, 1, 0)),
      _tcBooster(std::make_shared<VideoAdData>(VideoAdType::FreeBooster, cfg.VideoAdTCBoosterLimited, 1, 0)),
      _tcMultiPlayOn(std::make_shared<lb::MultiPlayOnVideoAdData>(cfg.VideoAdTCPlayOnLimited, 1, 0)),
      _mcPlayOn(std::make_shared<VideoAdData>(VideoAdType::PlayOn, cfg.VideoAdMCPlayOnLimited, 1, 0)),
      _mcBooster(std::make_shared<VideoAdData>(VideoAdType::FreeBooster, cfg.VideoAdMCBoosterLimited, 1, 0)),
      _mcMultiPlayOn(std::make_shared<lb::MultiPlayOnVideoAdData>(cfg.VideoAdMCPlayOnLimited, 1, 0)),
      _mcLife(std::make_shared<VideoAdData>(VideoAdType::MCLifeStore, VideoAdData::kNoLimit, 1, 0)),
      _mergeBubble(std::make_shared<VideoAdData>(VideoAdType::MergeBubble, cfg.VideoAdMergeBubbleLimited, 1,
                                                 cfg.VideoAdMergeBubbleCD)),
      _mergeRefresh(std::make_shared<VideoAdData>(VideoAdType::MergeRefresh, VideoAdData::kNoLimit, 1, 0)),
      _mergeEnergyShop(std::make_shared<merge::EnergyShopData>(cfg.VideoAdMergeEnergyShopLimited)),
      _mergeAccelerate(std::make_shared<VideoAdData>(VideoAdType::MergeAccelerate, VideoAdData::kNoLimit, 1, 0)),
      _mergeDailyEnergyBox(
          std::make_shared<VideoAdData>(VideoAdType::MergeDailyEnergyBox, VideoAdData::kNoLimit, 1, 0)) {}

AdData::~AdData() = default;

// The keys are the save format: each must stay paired with the same record in InitWithCoder, and
// changing one would orphan the counts already saved under it. The numbers have gaps (9 to 11 and
// 19), so a new kind needs a key of its own and not its position in the list. The unlock level and
// the continue mode are not written; they come from the configuration each time.
void AdData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeObjectForKey(_lifeStore, "1");
    aCoder.EncodeObjectForKey(_playOn, "2");
    aCoder.EncodeObjectForKey(_booster, "3");
    aCoder.EncodeObjectForKey(_spin, "4");
    aCoder.EncodeObjectForKey(_freeCoins, "5");
    aCoder.EncodeObjectForKey(_multiPlayOn, "6");
    aCoder.EncodeObjectForKey(_levelCoins, "7");
    aCoder.EncodeObjectForKey(_superRainbow, "8");
    aCoder.EncodeObjectForKey(_tcPlayOn, "12");
    aCoder.EncodeObjectForKey(_tcBooster, "13");
    aCoder.EncodeObjectForKey(_tcMultiPlayOn, "14");
    aCoder.EncodeObjectForKey(_mcPlayOn, "15");
    aCoder.EncodeObjectForKey(_mcBooster, "16");
    aCoder.EncodeObjectForKey(_mcMultiPlayOn, "17");
    aCoder.EncodeObjectForKey(_mcLife, "18");
    aCoder.EncodeObjectForKey(_mergeBubble, "20");
    aCoder.EncodeObjectForKey(_mergeRefresh, "21");
    aCoder.EncodeObjectForKey(_mergeEnergyShop, "22");
    aCoder.EncodeObjectForKey(_mergeAccelerate, "23");
    aCoder.EncodeObjectForKey(_mergeDailyEnergyBox, "24");
}

void AdData::InitWithCoder(const VTDecoder& aDecoder) {
    // Every record was built with its configured limits; a saved one reads back only its own fields.
    Decode(aDecoder, "1", _lifeStore);
    // Each record is found by its key, so the order of these calls does not matter, but the key
    // and the record type must match what EncodeWithCoder wrote.
    Decode(aDecoder, "2", _playOn);
    Decode(aDecoder, "3", _booster);
    Decode(aDecoder, "4", _spin);
    Decode(aDecoder, "5", _freeCoins);
    Decode(aDecoder, "6", _multiPlayOn);
    Decode(aDecoder, "7", _levelCoins);
    Decode(aDecoder, "8", _superRainbow);
    Decode(aDecoder, "12", _tcPlayOn);
    Decode(aDecoder, "13", _tcBooster);
    Decode(aDecoder, "14", _tcMultiPlayOn);
    Decode(aDecoder, "15", _mcPlayOn);
    Decode(aDecoder, "16", _mcBooster);
    Decode(aDecoder, "17", _mcMultiPlayOn);
    Decode(aDecoder, "18", _mcLife);
    Decode(aDecoder, "20", _mergeBubble);
    Decode(aDecoder, "21", _mergeRefresh);
    Decode(aDecoder, "22", _mergeEnergyShop);
    Decode(aDecoder, "23", _mergeAccelerate);
    Decode(aDecoder, "24", _mergeDailyEnergyBox);
}

// Only limits, levels and cooldowns are passed on, to the records already in place. _adCfg is left
// alone, so GetAdCfg still returns the values given at construction, and GetInterstitialValue asks
// the remote configuration itself. The kinds built with kNoLimit do not appear here because they
// have nothing to tune.
void AdData::UpdateFromConfig(const AdCfg& values) {
    _videoAdsUnlockLevel = values.VideoAdsUnlockLevel;
    _playOnVideoType = values.GetPlayOnVideoType();
    _lifeStore->UpdateConfig(values.VideoAdLifeLimited, values.VideoAdLifeLevel, values.VideoAdLifeCD);
    _playOn->UpdateConfig(values.VideoAdPlayOnLimited, values.VideoAdPlayOnLevel, values.VideoAdPlayOnCD);
    // Fed from the same three values as _playOn, as in the constructor; a change to one of the two
    // lines belongs in the other as well.
    _multiPlayOn->UpdateConfig(values.VideoAdPlayOnLimited, values.VideoAdPlayOnLevel, values.VideoAdPlayOnCD);
    _booster->UpdateConfig(values.VideoAdBoosterLimited, values.VideoAdBoosterLevel, values.VideoAdBoosterCD);
    _spin->Configure(values.VideoAdSpinLimited, values.VideoAdSpinLevel, values.VideoAdSpinCD);
    _freeCoins->UpdateConfig(values.VideoAdFreeCoinsLimited, values.VideoAdFreeCoinsLevel, values.VideoAdFreeCoinsCD);
    _levelCoins->UpdateConfig(values.VideoAdLevelCoinsLimited, values.VideoAdLevelCoinsLevel,
                              values.VideoAdLevelCoinsCD);
    _superRainbow->UpdateConfig(values.VideoAdSuperRainbowLimited, 0, values.VideoAdSuperRainbowCD);
    // For the challenge records only the limit is handed over; the level of 1 and the cooldown of
    // 0 set in the constructor are not configurable.
    _tcPlayOn->UpdateLimited(values.VideoAdTCPlayOnLimited);
    _tcMultiPlayOn->UpdateLimited(values.VideoAdTCPlayOnLimited);
    _tcBooster->UpdateLimited(values.VideoAdTCBoosterLimited);
    _mcPlayOn->UpdateLimited(values.VideoAdMCPlayOnLimited);
    _mcMultiPlayOn->UpdateLimited(values.VideoAdMCPlayOnLimited);
    _mcBooster->UpdateLimited(values.VideoAdMCBoosterLimited);
    _mergeBubble->UpdateConfig(values.VideoAdMergeBubbleLimited, 0, values.VideoAdMergeBubbleCD);
    _mergeEnergyShop->SetDailyVideoLimit(values.VideoAdMergeEnergyShopLimited);
}

// Works on a copy, so the packaged values stay intact for a later merge. Each getter receives the
// packaged value in the variable it may overwrite, which is why the copy has to come first.
// Interstitial tuning is not merged here; GetInterstitialValue reads it at the time of use.
AdCfg AdData::WithRemoteValues(const AdCfg& packaged, FirebaseConfig& config) {
    AdCfg v = packaged;
    config.GetVideoAdsUnlockLevel(v.VideoAdsUnlockLevel);
    config.GetVideoAdsPlayOnVideoType(v.VideoAdPlayOnType);
    config.GetVideoAdBooster(v.VideoAdBoosterLimited, v.VideoAdBoosterLevel, v.VideoAdBoosterCD);
    config.GetVideoAdPlayOn(v.VideoAdPlayOnLimited, v.VideoAdPlayOnLevel, v.VideoAdPlayOnCD);
    config.GetVideoAdLife(v.VideoAdLifeLimited, v.VideoAdLifeLevel, v.VideoAdLifeCD);
    config.GetVideoAdSpin(v.VideoAdSpinLimited, v.VideoAdSpinLevel, v.VideoAdSpinCD);
    config.GetVideoAdFreeCoins(v.VideoAdFreeCoinsLimited, v.VideoAdFreeCoinsLevel, v.VideoAdFreeCoinsCD);
    config.GetVideoAdLevelCoins(v.VideoAdLevelCoinsLimited, v.VideoAdLevelCoinsLevel, v.VideoAdLevelCoinsCD);
    config.GetVideoAdSuperRainbow(v.VideoAdSuperRainbowLimited, v.VideoAdSuperRainbowCD);
    config.GetMergeBubbleAdTime(v.VideoAdMergeBubbleLimited, v.VideoAdMergeBubbleCD);
    config.GetVideoAdTCPlayOn(v.VideoAdTCPlayOnLimited);
    config.GetVideoAdMCPlayOn(v.VideoAdMCPlayOnLimited);
    config.GetVideoAdTCBooster(v.VideoAdTCBoosterLimited);
    config.GetVideoAdMCBooster(v.VideoAdMCBoosterLimited);
    config.GetMergeEnergyShopAdTime(v.VideoAdMergeEnergyShopLimited);
    return v;
}

bool AdData::IsVideoAdsActive() const {
    auto user = DataManager::CurrentUser();
    // Without a current user the player counts as being at level 1, so videos are then active only
    // if the unlock level is 1 or lower. The comparison is inclusive: with an unlock level of 20,
    // a player at 20 already qualifies.
    return (user ? user->UnlockedLevelID() : 1) >= _videoAdsUnlockLevel;
}

// Main and one-shot levels share one record, so a video watched in either uses up the same
// allowance. The pointer is borrowed from this object, and callers must check for null because
// other level kinds have no record.
VideoAdData* AdData::GetPlayOnVideoAdData(LevelType levelType) const {
    switch (levelType) {
        case LevelType::Main:
        case LevelType::OneShot:
            return _playOn.get();
        case LevelType::TreasureChallenge:
            return _tcPlayOn.get();
        case LevelType::MagicChallenge:
            return _mcPlayOn.get();
        default:
            return nullptr;
    }
}

// Must cover the same level kinds as GetPlayOnVideoAdData, or one continue mode would count videos
// on a level kind where the other ignores them.
lb::MultiPlayOnVideoAdData* AdData::GetMultiPlayOnVideoAdData(LevelType levelType) const {
    switch (levelType) {
        case LevelType::Main:
        case LevelType::OneShot:
            return _multiPlayOn.get();
        case LevelType::TreasureChallenge:
            return _tcMultiPlayOn.get();
        case LevelType::MagicChallenge:
            return _mcMultiPlayOn.get();
        default:
            return nullptr;
    }
}

VideoAdData* AdData::GetBoosterVideoAdData(LevelType levelType) const {
    switch (levelType) {
        case LevelType::Main:
        case LevelType::OneShot:
            return _booster.get();
        case LevelType::TreasureChallenge:
            return _tcBooster.get();
        case LevelType::MagicChallenge:
            return _mcBooster.get();
        default:
            return nullptr;
    }
}

namespace {

// Used both for the early load request and for showing, so the two stay in step when it changes.
constexpr int32_t kInterstitialPoints = 100;

// Missing app info counts as not removed, so points are still collected.
bool IsAdRemoved() {
    auto info = DataManager::SharedAppInfo();
    return info && info->IsAdRemoved();
}

}  // namespace

// Packaged numbers fill the arrays first and are used as they are when there is no remote
// configuration; otherwise the remote getters may overwrite them. The index is the same in all
// three arrays: 0 low, 1 medium, 2 high.
int32_t AdData::GetInterstitialValue(LevelType levelType, int32_t levelID, bool isWin) const {
    int32_t win[3] = {_adCfg.InterstitialAdLowWin, _adCfg.InterstitialAdMediumWin, _adCfg.InterstitialAdHighWin};
    int32_t fail[3] = {_adCfg.InterstitialAdLowFail, _adCfg.InterstitialAdMediumFail, _adCfg.InterstitialAdHighFail};
    FirebaseConfig* remote = FirebaseConfig::Instance();
    if (remote) {
        remote->GetInterstitialAdWinValue(win[0], win[1], win[2]);
        remote->GetInterstitialAdFailValue(fail[0], fail[1], fail[2]);
    }
    // Level kinds other than main and one-shot skip the level test below and keep this high band,
    // whatever their level number.
    int band = 2;
    if (levelType == LevelType::Main || levelType == LevelType::OneShot) {
        int32_t levels[3] = {_adCfg.InterstitialAdLowLevel, _adCfg.InterstitialAdMediumLevel,
                             _adCfg.InterstitialAdHighLevel};
        if (remote) {
            remote->GetInterstitialAdLevels(levels[0], levels[1], levels[2]);
        }
        // Tested from the highest threshold down, which relies on the three being in ascending
        // order. With thresholds 20, 50 and 100, level 60 gives band 1, level 100 gives band 2,
        // and level 10 is worth 0 points.
        if (levelID >= levels[2]) {
            band = 2;
        } else if (levelID >= levels[1]) {
            band = 1;
        } else if (levelID >= levels[0]) {
            band = 0;
        } else {
            return 0;
        }
    }
    return isWin ? win[band] : fail[band];
}

void AdData::AddInterstitialValue(const GameData* gameData, bool isWin) {
    if (!gameData || IsAdRemoved()) {
        return;
    }
    const LevelType type = gameData->LevelType();
    const int32_t level = gameData->LevelID();
    _interstitialValue += GetInterstitialValue(type, level, isWin);
    if (!_isInterstitialRequested) {
        // How the next level will end is unknown, so the larger of its win and fail values is
        // taken; the request is then early enough for either result. It assumes the next level is
        // of the same kind with the number one higher.
        const int32_t next =
            std::max(GetInterstitialValue(type, level + 1, true), GetInterstitialValue(type, level + 1, false));
        // With 80 points and a next level worth up to 20, the sum 100 exceeds 99 and the ad is
        // requested now; with a next level worth 19 it waits. The flag limits this to one request
        // until SetIsInterstitialRequested clears it; ShowInterstitialAds does not touch it.
        if (_interstitialValue + next > kInterstitialPoints - 1) {
            _isInterstitialRequested = true;
            if (AdManager* ads = AdManager::Instance()) {
                ads->PrepareInterstitial();
            }
        }
    }
}

// Returns true only if the ad manager accepted the show. Removal of ads is checked again here
// because it can happen after the points were collected.
bool AdData::ShowInterstitialAds() {
    if (IsAdRemoved() || _interstitialValue < kInterstitialPoints) {
        return false;
    }
    AdManager* ads = AdManager::Instance();
    // On failure the points are kept, so the next call can try again without another level having
    // to earn them.
    if (!ads || !ads->ShowInterstitial(true)) {
        return false;
    }
    // Surplus is dropped, not carried over: 130 points become 0, not 30.
    _interstitialValue = 0;
    return true;
}

void AdData::DidSingleVideoPlayOn(const GameData* gameData) {
    if (!gameData) {
        return;
    }
    VideoAdData* record = GetPlayOnVideoAdData(gameData->LevelType());
    if (!record) {
        return;
    }
    // Counted before reporting, so the reported count already includes this video.
    record->DidWatchCompleted();
    if (VideoAdReporter* reporter = VideoAdReporter::Instance()) {
        reporter->VideoAdCompleted(kScenePlayOn, record->WatchedCount(), gameData->LevelType());
    }
}

// The index is the 1-based step of the series. It is checked before use because both the record's
// per-step counter and the scene number are derived from it.
void AdData::DidMultiVideoPlayOn(const GameData* gameData, int32_t index) {
    if (!gameData || index < 1 || index > AdCfg::MultiPlayOnMaxCount) {
        return;
    }
    lb::MultiPlayOnVideoAdData* record = GetMultiPlayOnVideoAdData(gameData->LevelType());
    if (!record) {
        return;
    }
    record->DidWatchCompleted(index);
    if (VideoAdReporter* reporter = VideoAdReporter::Instance()) {
        // Steps map to consecutive scenes starting at 21, so index 1 reports 21 and index 3
        // reports 23. The count sent is that of this step, not of the whole series.
        reporter->VideoAdCompleted(kSceneMultiPlayOn1 + index - 1, record->VideoCount(index), gameData->LevelType());
    }
}

}  // namespace lb
