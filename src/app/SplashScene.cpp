/*
 * Runs the start-up sequence once, from the first LateUpdate, and then reports which lobby scene
 * to open. LoadGame fills the caller's StartUpRecords in order of need: configuration, then the
 * player's data, then services and language. It reaches EnterGame at once or through a timer, and
 * EnterGame passes FirstScene's choice to OnEnterGame. Without assets the configuration records
 * stay null, and the later steps that use them test for that.
 */
#include "app/SplashScene.h"

#include <algorithm>

#include "app/AppDelegate.h"
#include "app/AppServices.h"

#include "data/DataManager.h"
#include "data/app/AppSettings.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"
#include "events/EventRecord.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "framework/animation/AnimationPools.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/scenes/SceneType.h"
#include "framework/time/VTDateOnline.h"
#include "merge/core/config/MergeConfig.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/model/StoryData.h"
#include "services/store/IAPManager.h"

namespace lb {
namespace {

// The languages offered, in the order the language list shows them.
const VTLanguageType kOffered[] = {
    VTLanguageType::English,    VTLanguageType::Russian,       VTLanguageType::Portuguese,
    VTLanguageType::Spanish,    VTLanguageType::SimpleChinese, VTLanguageType::TraditionalChinese,
    VTLanguageType::German,     VTLanguageType::Italian,       VTLanguageType::French,
    VTLanguageType::Japanese,   VTLanguageType::Korean,        VTLanguageType::Vietnamese,
    VTLanguageType::Turkish,    VTLanguageType::Thai,          VTLanguageType::Ukrainian,
    VTLanguageType::Indonesian, VTLanguageType::Filipino,      VTLanguageType::Arabic};

}  // namespace

StartUpRecords::StartUpRecords() = default;

// The merge configuration is held by its own static instance, not by a member, so it has to be
// cleared by hand. The members are destroyed after this body in reverse order: services, data,
// story, config.
StartUpRecords::~StartUpRecords() {
    merge::MergeConfig::SetInstance(nullptr);
}

void SplashScene::LateUpdate(float) {
    if (!_gameInit) {
        // Set before the load, so DidInit is already true while LoadGame runs and a second
        // LateUpdate cannot start it again.
        _gameInit = true;
        LoadGame();
    }
}

void SplashScene::LoadGame() {
    World& world = GetWorld();
    const double start = world.Time().realSeconds;
    if (Assets::HasInstance()) {
        _records->config = std::make_unique<DataConfig>(Assets::Instance());
        DataConfig::SetInstance(_records->config.get());
        DataConfig* config = _records->config.get();
        // The loader keeps a raw pointer to the configuration. That holds because config is
        // declared before story in StartUpRecords and so is destroyed after it.
        _records->story =
            std::make_unique<StoryConfig>([config](std::string_view path) { return config->LoadCfgTextAsset(path); });
        StoryConfig::SetInstance(_records->story.get());
    }
    if (Assets::HasInstance()) {
        // The merge records refuse to save without their configuration, so it is in place before the player loads.
        merge::MergeConfig::SetInstance(std::make_shared<merge::MergeConfig>(
            [](const std::string& address) { return Assets::Instance().LoadText(address); }));
    }
    _records->data = DataManager::Start();
    // Attached only after Start has loaded and upgraded the records, so an event posted during
    // Start finds no poster and is dropped.
    if (_records->data) {
        // The records' changes reach the screens as named events (profile, language, ...).
        _records->data->SetEventPoster([](std::string_view name, std::optional<int> parameter) {
            // A parameter of 0 is still passed on; only an absent one gives the plain event.
            if (parameter) {
                VTEventCenter::Post(name, VTEventCenter::Param(*parameter));
            } else {
                VTEventCenter::Post(name);
            }
        });
    }
    if (auto user = DataManager::CurrentUser()) {
        if (_records->config) {
            FeatureRecordOptions options;
            // Given as a function, so the store is asked whenever the answer is needed, not once
            // at start-up.
            options.isLimitedPurchase = [] { return IAPManager::IsLimitedPurchase(); };
            RegisterFeatureRecords(*user, *_records->config, std::move(options));
        }
        user->CheckUnlockBooster();
        user->CheckCostLife();
    }
    _records->services = std::make_unique<AppServices>(world);

    if (VTLanguageManager* languages = VTLanguageManager::Instance()) {
        // The offered list goes in first because IsSupportLanguage is asked below.
        languages->SetSupportLanguages({std::begin(kOffered), std::end(kOffered)});
        VTLanguageType stored = VTLanguageType::None;
        if (auto settings = DataManager::SharedAppSettings()) {
            stored = settings->LanguageSetting();
        }
        // A saved language wins, and None means that nothing is saved, so the system's language is
        // tried. Whichever it is, one that is not supported ends as English.
        VTLanguageType wanted = stored != VTLanguageType::None ? stored : VTLanguageManager::CurrentSystemLanguage();
        languages->SetGameLangauge(languages->IsSupportLanguage(wanted) ? wanted : VTLanguageType::English);
    }
    if (VTLocalizedString* texts = VTLocalizedString::Instance()) {
        texts->LoadDefaultTextFile();
    }
    VTDateOnline::UpdateServerTime(kOnlineTimeout);
    _records->services->StartRemoteAndAnalytics(world);
    AppDelegate::Instance().ApplicationDidLaunch();
    AnimationCurvePools::Instance();

    // Keeps the logo up for the rest of its second: 0.3 s measured leaves a timer of 0.7 s, and
    // 1.0 s or more enters at once. The lower bound of 0 keeps a clock that went back from making
    // the wait longer than the interval.
    const double elapsed = std::max(0.0, world.Time().realSeconds - start);
    if (elapsed < kStayLogoInterval) {
        world.Timers().After(this, static_cast<float>(kStayLogoInterval - elapsed), [this] { EnterGame(); });
    } else {
        EnterGame();
    }
}

// Chooses from the saved records without changing them; EnterGame does the marking. The order of
// the tests matters: the new-player test comes before the treasure challenge, and the building
// type decides only when neither applies.
SceneType SplashScene::FirstScene() {
    auto user = DataManager::CurrentUser();
    if (!user) {
        return SceneType::BrokenRoom;
    }
    const std::shared_ptr<StoryData>& story = user->StoryData();
    if (!story) {
        // With no story record only the level can decide: level 1 gives BrokenRoom, level 2 gives
        // Room.
        return user->CurrentLevelID() > 1 ? SceneType::Room : SceneType::BrokenRoom;
    }
    if (user->CurrentLevelID() <= 1 && !story->BrokenGuideData().IsBeginingScene()) {
        return SceneType::BrokenRoom;  // a new player: marked as begun when the scene is entered
    }
    // A player who left the game in the running treasure challenge, with every main level passed, comes back to it.
    if (user->IsPassedAllLevels() && user->LastSceneType() == SceneType::TreasureChallenge) {
        events::TreasureChallengeData* treasure = user->GetTreasureChallengeData();
        if (treasure && treasure->IsActive()) {
            return SceneType::TreasureChallenge;
        }
    }
    return story->BuildingType() == StoryBuildingType::Broken ? SceneType::BrokenRoom : SceneType::Room;
}

void SplashScene::EnterGame() {
    SceneType first = FirstScene();
    auto user = DataManager::CurrentUser();
    // Repeats FirstScene's new-player test, so the two must change together. Storing the Broken
    // building type makes the next start, when the begun mark is set, fall through to FirstScene's
    // last line and still open BrokenRoom.
    if (user && user->StoryData() && user->CurrentLevelID() <= 1 &&
        !user->StoryData()->BrokenGuideData().IsBeginingScene()) {
        user->StoryData()->BrokenGuideData().BegunWithBroken();
        user->StoryData()->SetCurrentBuildingType(StoryBuildingType::Broken);
        DataManager::SaveStoryData();
    }
    Diagnostics::Log(LogLevel::Info, "start-up done; first scene " + std::to_string(static_cast<int>(first)));
    // With no callback set, start-up ends with the log line and no scene is opened from here.
    if (OnEnterGame) {
        OnEnterGame(first);
    }
}

}  // namespace lb
