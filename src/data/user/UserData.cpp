/*
 * Is the root of the player's save: it owns the records of coins, lives, profile, payments and the
 * like and writes them together as one object. Records with files of their own, such as the
 * welcome-back, one-shot and merge data, are loaded when first asked for and then held. The main
 * record has to be decoded before the story is requested, because an older save's story arrives as
 * raw JSON in _kept and is handed over on that first request. The merge data calls back into this
 * object for rewards and level progress.
 */
#include "data/user/UserData.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/archive/SaveFilePair.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/config/DataConfig.h"
#include "data/user/ABTestData.h"
#include "data/user/MergeOrders.h"
#include "data/user/PayData.h"
#include "data/user/PlayerFeatureLinks.h"
#include "data/user/ProfileData.h"
#include "economy/DelayedBalance.h"
#include "economy/DoubleRewardData.h"
#include "economy/LivesData.h"
#include "economy/TulipData.h"
#include "economy/WelcomeBackData.h"
#include "economy/daily/DailyBonusData.h"
#include "engine/core/Diagnostics.h"
#include "framework/rewards/Reward.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeReward.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/save/MergeSaveFiles.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/OneShotData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "rooms/model/StoryData.h"
#include "services/ads/AdData.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

// A feature record with a file of its own, read on first use: the main file, else the backup, else a fresh record
// (not written until the record saves itself). A record that keeps its files for saving gets them handed over.
template <typename T>
const std::shared_ptr<T>& LoadFeatureRecord(std::shared_ptr<T>& field, SaveFileNames names, BackupPolicy policy) {
    // The parameter refers to the caller's member, so what is loaded below is stored there and
    // later calls return here without reading the file again.
    if (field) {
        return field;
    }
    SaveFilePair files(names, policy);
    field = files.Load<T>();
    if (!field) {
        field = std::make_shared<T>();
    }
    if constexpr (requires { field->SetSaveFiles(std::move(files)); }) {
        field->SetSaveFiles(std::move(files));
    }
    return field;
}

}  // namespace

// These records exist from the start, so encoding can use them without null checks and decoding
// has them as fallbacks for missing members.
UserData::UserData()
    : _coinData(std::make_shared<lb::CoinData>()),
      _livesData(std::make_shared<lb::LivesData>()),
      _starData(std::make_shared<lb::StarData>()),
      _tulipData(std::make_shared<lb::TulipData>()),
      _dailyBonusData(std::make_shared<lb::DailyBonusData>()),
      _links(std::make_shared<PlayerFeatureLinks>()),
      _profileData(std::make_shared<lb::ProfileData>()),
      _payData(std::make_shared<lb::PayData>()),
      _abTestData(std::make_shared<lb::ABTestData>()),
      _adData(std::make_shared<lb::AdData>()) {}

UserData::~UserData() = default;

const std::shared_ptr<merge::MergeData>& UserData::MergeData() {
    if (_mergeData) {
        return _mergeData;
    }
    merge::MergeServices services;
    services.config = merge::MergeConfig::SharedInstance();
    services.time = std::make_shared<merge::GameMergeTime>();
    // Captures this object and reads the level at the time of the call, so progress made later is
    // seen. The merge data must therefore not use its services after this object is gone.
    services.unlockedPuzzleLevel = [this] { return _unlockedLevelID; };
    // Every kind an album rank, an order or a claim names reaches its own record (coins, lives, boosters,
    // merge energy); board items and pictures stay with the merge board.
    services.grantReward = [this](const merge::MergeReward& reward) {
        if (reward.IsMergeItem() || reward.Type == static_cast<int32_t>(RewardType::MergePicture)) {
            return;
        }
        AddReward(std::make_shared<Reward>(reward.ToReward()), false);
        if (reward.Type != static_cast<int32_t>(RewardType::MergeEnergy)) {
            DataManager::SaveUserData();
        }
    };
    services.energyUsedToday = [](int userLevel) { TAManager::MergeEnergy({userLevel}); };
    services.albumCoinsGranted = [](int coins) {
        TAManager::CoinsChanged(TAEventCoins(TACoinBonus::MergeAlbum, coins));
    };
    // The field is set before the payments are settled, so that a call to MergeData() made while
    // settling returns this object instead of loading a second one.
    _mergeData = merge::LoadMergeData(std::move(services));
    // A close between a payment's write and its delivery's is made good before anything reads the records.
    SettleMergePayments(*this);
    return _mergeData;
}

void UserData::Keep(const VTDecoder& aDecoder, const char* key) {
    // The member is held as raw JSON. When the key is absent, a value kept earlier stays.
    if (auto member = aDecoder.KeepMemberForKey(key)) {
        _kept.insert_or_assign(key, std::move(*member));
    }
}

void UserData::WriteKept(VTEncoder& aCoder, const char* key) const {
    auto found = _kept.find(key);
    if (found != _kept.end()) {
        aCoder.EncodeJsonForKey(&found->second, key);
    }
}

void UserData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(_unlockedLevelID, CoderKeyUnlockedLevelID);
    aCoder.EncodeObjectForKey(_coinData, CoderKeyCoinData);
    aCoder.EncodeObjectForKey(_livesData, CoderKeyLivesData);
    aCoder.EncodeObjectForKey(_starData, CoderKeyStarData);
    aCoder.EncodeObjectForKey(_tulipData, CoderKeyTulipData);
    aCoder.EncodeDictionaryForKey(_boosters, CoderKeyBoosters);
    aCoder.EncodeObjectForKey(_profileData, CoderKeyProfileData);
    aCoder.EncodeObjectForKey(_adData, CoderKeyAdData);
    aCoder.EncodeObjectForKey(_payData, CoderKeyPayData);
    aCoder.EncodeObjectForKey(_dailyBonusData, CoderKeyDailyBonusData);
    aCoder.EncodeBoolForKey(_isFirstTry, CoderKeyIsFirstTry);
    // A double reward that is not active is left out, and so is a test record with nothing set;
    // loading then keeps the objects already held.
    if (_doubleRewardData && _doubleRewardData->IsDouble()) {
        aCoder.EncodeObjectForKey(_doubleRewardData, CoderKeyDoubleRewardData);
    }
    if (_abTestData->NeedEncode()) {
        aCoder.EncodeObjectForKey(_abTestData, CoderKeyABTestData);
    }
    // An older save's story record, once read, goes back with the rooms that have no file of their own yet.
    if (_storyData && _storyData->OldStory()) {
        aCoder.EncodeObjectForKey(*_storyData->OldStory(), CoderKeyOldStoryData);
    } else {
        // Until StoryData() has been called, the old story goes back as it was read, so a save
        // made before the story is opened does not lose it.
        WriteKept(aCoder, CoderKeyOldStoryData);
    }
    if (_lastSceneType != SceneType::None) {
        aCoder.EncodeIntForKey(static_cast<int32_t>(_lastSceneType), CoderKeyLastSceneType);
    }
    if (_goBackScene != SceneType::None) {
        aCoder.EncodeIntForKey(static_cast<int32_t>(_goBackScene), CoderKeyGoBackScene);
    }
}

void UserData::InitWithCoder(const VTDecoder& aDecoder) {
    // Here and in the reads below that pass the current value as the fallback, a missing member
    // leaves what the constructor or an earlier load set.
    _unlockedLevelID = aDecoder.DecodeIntForKey(CoderKeyUnlockedLevelID, _unlockedLevelID);
    _coinData = aDecoder.DecodeObjectForKey(CoderKeyCoinData, _coinData);
    _livesData = aDecoder.DecodeObjectForKey(CoderKeyLivesData, _livesData);
    _starData = aDecoder.DecodeObjectForKey(CoderKeyStarData, _starData);
    _tulipData = aDecoder.DecodeObjectForKey(CoderKeyTulipData, _tulipData);
    _boosters = aDecoder.DecodeDictionaryForKey(CoderKeyBoosters, _boosters);
    _profileData = aDecoder.DecodeObjectForKey(CoderKeyProfileData, _profileData);
    if (aDecoder.IsContainsKey(CoderKeyAdData)) {
        // Read into the record built from the configuration, so its limits stay.
        _adData->InitWithCoder(VTDecoder(aDecoder.Node()->Find(CoderKeyAdData)));
    }
    _payData = aDecoder.DecodeObjectForKey(CoderKeyPayData, _payData);
    _dailyBonusData = aDecoder.DecodeObjectForKey(CoderKeyDailyBonusData, _dailyBonusData);
    _abTestData = aDecoder.DecodeObjectForKey(CoderKeyABTestData, _abTestData);
    _doubleRewardData = aDecoder.DecodeObjectForKey(CoderKeyDoubleRewardData, _doubleRewardData);
    Keep(aDecoder, CoderKeyOldStoryData);
    _lastSceneType =
        static_cast<SceneType>(aDecoder.DecodeIntForKey(CoderKeyLastSceneType, static_cast<int32_t>(SceneType::None)));
    // An integer that names no scene, for example from a damaged file, is treated like a missing
    // one.
    if (!IsDefinedValue(_lastSceneType)) {
        _lastSceneType = SceneType::None;
    }
    _isFirstTry = aDecoder.DecodeBoolForKey(CoderKeyIsFirstTry, _isFirstTry);
    _goBackScene =
        static_cast<SceneType>(aDecoder.DecodeIntForKey(CoderKeyGoBackScene, static_cast<int32_t>(SceneType::Room)));
    // None is not written, and a missing key reads as Room, so after a load this is always a
    // defined scene to return to.
    if (!IsDefinedValue(_goBackScene) || _goBackScene == SceneType::None) {
        _goBackScene = SceneType::Room;
    }
}

int32_t UserData::CurrentLevelID() const {
    // When the unlocked number is MaxLevelCount + 1, this still answers MaxLevelCount, the last
    // level; IsPassedAllLevels tells the two states apart.
    return std::min(_unlockedLevelID, LevelConstant::MaxLevelCount);
}

bool UserData::IsPassedAllLevels() const {
    return _unlockedLevelID > LevelConstant::MaxLevelCount;
}

std::shared_ptr<Level> UserData::GetLevel(int levelID) const {
    DataConfig* config = DataConfig::Instance();
    LevelCfgPtr cfg = config ? config->GetLevelCfg(levelID) : nullptr;
    if (!cfg) {
        if (config) {
            // Outside the main levels: the game plays an empty stand-in, the tool and the tests count a fault.
            Diagnostics::Report(ProblemKind::Logic, "level " + std::to_string(levelID), "no such main level");
        }
        cfg = std::make_shared<LevelCfg>(levelID, LevelType::Main);
    }
    return std::make_shared<Level>(OneShotData()->IsOneShotLevel(*cfg) ? LevelType::OneShot : LevelType::Main, cfg);
}

const std::shared_ptr<lb::WelcomeBackData>& UserData::WelcomeBackData() {
    return LoadFeatureRecord(_welcomeBackData, FileConfigNew::WelcomeBackData, BackupPolicy::CopyOnSave);
}

const std::shared_ptr<lb::OneShotData>& UserData::OneShotData() const {
    // The first call may read the file even though the method is const, and GetLevel reaches it
    // too.
    return LoadFeatureRecord(_oneShotData, FileConfigNew::OneShotData, BackupPolicy::CopyOnSave);
}

void UserData::SetFeatureLinks(std::shared_ptr<PlayerFeatureLinks> links) {
    // Passing null disconnects the features by putting back links that do nothing, so _links is
    // never null.
    _links = links ? std::move(links) : std::make_shared<PlayerFeatureLinks>();
}

// A failed one-shot level is not played again: the player moves on, from level 57 to 58 for
// instance, and the new level starts as a first try. Both changes are made before the save, so one
// write holds them.
void UserData::OneShotLevelFail() {
    _isFirstTry = true;
    // At the largest int32 the number stays, since adding one would overflow.
    if (_unlockedLevelID < INT32_MAX) {
        ++_unlockedLevelID;
    }
    DataManager::SaveUserData();
}

const std::shared_ptr<lb::StoryData>& UserData::StoryData() {
    if (!_storyData) {
        // Stays null when the save had no old story, and Load is then given null.
        std::shared_ptr<lb::StoryData> old;
        if (auto found = _kept.find(CoderKeyOldStoryData); found != _kept.end()) {
            old = std::make_shared<lb::StoryData>();
            old->InitWithCoder(VTDecoder(&found->second));
        }
        _storyData = lb::StoryData::Load(old);
    }
    return _storyData;
}

}  // namespace lb
