/*
 * Wires the game to simulated ads, consent, store, analytics and remote values, and publishes the
 * managers as global instances that the destructor takes back. The constructor comes first and
 * sets up dialogs, ads and purchases; StartRemoteAndAnalytics follows and uses the ad manager made
 * there. The free functions ahead of the class's methods supply the questions, prices and defaults
 * given to the simulated back ends. Work that finishes later goes through the world's main-thread
 * queue under long-lived owners, so it survives a change of scene. Without a Platform only the
 * dialogs, the app helper, the delegate link and the save watch are set up.
 */
#include "app/AppServices.h"

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AppDelegate.h"
#include "data/DataManager.h"
#include "data/GlobalConfig.h"
#include "data/app/AppInfo.h"
#include "data/app/AppQueries.h"
#include "data/app/AppSettings.h"
#include "data/archive/FileConfig.h"
#include "data/archive/SaveWatch.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/ShopRows.h"
#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/time/MainThreadQueue.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/system/LobbyLinks.h"
#include "framework/system/VTAppHelper.h"
#include "framework/system/VTFileHelper.h"
#include "framework/system/VTInAppReview.h"
#include "framework/time/VTDate.h"
#include "framework/ui/SystemDialogLayer.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/DesktopConsent.h"
#include "platform/desktop/DesktopRemoteValues.h"
#include "platform/desktop/DesktopStore.h"
#include "puzzle/model/level/LevelCfg.h"
#include "services/ads/AdCfg.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdVideoScreen.h"
#include "services/analytics/TAManager.h"
#include "services/promotion/PromoteManager.h"
#include "services/remote/FirebaseConfig.h"
#include "services/store/IAPManager.h"
#include "services/store/VTIAPManager.h"

namespace lb {

namespace {

// These three are appended directly to the document folder, so each needs its leading slash.
constexpr const char* kRemoteValuesFile = "/remote_values.json";
constexpr const char* kStoreOrdersFile = "/store_orders.json";
constexpr const char* kConsentFile = "/ad_consent.json";
// Keys into the Common text table, not texts: they are looked up when a dialog is built, so the
// dialog uses the language of that moment.
constexpr const char* kSavingFailedTitle = "Saving.FailedTitle";
constexpr const char* kSavingFailed = "Saving.Failed";
constexpr const char* kSavingBackTitle = "Saving.BackTitle";
constexpr const char* kSavingBack = "Saving.Back";
constexpr const char* kStoreTitle = "Store.Title";
constexpr const char* kStoreAsk = "Store.Ask";
constexpr const char* kStoreCancel = "Store.Cancel";
constexpr const char* kStoreFailed = "Store.Failed";
constexpr const char* kStoreThanks = "Store.Thanks";
constexpr const char* kConsentOptionsTitle = "Consent.OptionsTitle";
constexpr const char* kConsentAdsTitle = "Consent.AdsTitle";
constexpr const char* kConsentAsk = "Consent.Ask";
constexpr const char* kConsentDecline = "Consent.Decline";
constexpr const char* kConsentAccept = "Privacy.accept";
constexpr const char* kCommonBuy = "Common.Buy";
constexpr const char* kCommonOK = "Common.OK";

std::string CommonText(const char* key) {
    return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Common);
}

// The simulated consent form, in the player's language: one answer per question, and the dialog says that no
// ad network is used.
bool AskConsent(bool options, std::function<void(bool accept)> answer) {
    // False means that no form was put up and that answer will not be called, so the caller must
    // not wait for it.
    if (!SystemDialogHost::Instance()) {
        return false;
    }
    auto alert = std::make_shared<VTSystemAlert>(CommonText(options ? kConsentOptionsTitle : kConsentAdsTitle),
                                                 CommonText(kConsentAsk));
    // Each button keeps its own copy of answer, because the buttons are pressed after this
    // function has returned.
    alert->AddButton(CommonText(kConsentDecline), [answer](VTSystemAlert&, VTSystemAlertButton&) { answer(false); });
    alert->AddButton(CommonText(kConsentAccept), [answer](VTSystemAlert&, VTSystemAlertButton&) { answer(true); });
    alert->Show();
    return true;
}

// The desktop cannot tell whether the other game is installed, so the promotion opens its store page, an
// address of the build's settings followed by the app's plain name; the game's own page rates it.
AppHelperHost DesktopAppHelper() {
    AppHelperHost host;
    host.isInstallApp = [](const std::string& /*urlScheme*/) { return false; };
    host.showStore = [](const std::string& appID, bool /*openInApp*/) {
        // The page is read at the time of the call, not when the host is made. The app's name goes
        // into the address as it is, so a name that is not plain opens nothing, and neither does
        // an empty page. A page "P" and the app "blocks" give "P/blocks".
        const std::string page = LobbyLinks::Instance().storePage;
        if (!page.empty() && PromoteManager::IsPlainName(appID)) {
            (void)LobbyLinks::Open(page + "/" + appID);
        }
    };
    host.showStoreRate = [](const std::string& /*appID*/) { (void)LobbyLinks::Open(LobbyLinks::Instance().storePage); };
    return host;
}

// The promotion reaches the other apps through the framework's helper.
class DesktopPromoteApps final : public PromoteApps {
  public:
    bool IsInstallApp(const std::string& urlScheme) override { return VTAppHelper::IsInstallApp(urlScheme); }
    void OpenInstalledApp(const std::string& urlScheme) override { VTAppHelper::OpenInstalledApp(urlScheme); }
    void ShowStore(const std::string& appID, bool openInApp) override { VTAppHelper::ShowStore(appID, openInApp); }
};

// The ad partners the simulated form asks about: every partner a status can be asked for.
std::vector<int32_t> ConsentPartners() {
    std::vector<int32_t> partners;
    // The loop counts through the enum's numbers and includes both ends, so a partner numbered
    // outside Google to FyberDT is not asked about.
    for (auto partner = static_cast<int32_t>(AdUMPConsentPlatformID::Google);
         partner <= static_cast<int32_t>(AdUMPConsentPlatformID::FyberDT); ++partner) {
        partners.push_back(partner);
    }
    return partners;
}

// Completed continue videos go to analytics with their scene and today's count.
class AnalyticsVideoReports final : public VideoAdReporter {
  public:
    void VideoAdCompleted(int32_t scene, int32_t todayCount, LevelType levelType) override {
        TAEventVideoAd event(static_cast<TAVideoAdScene>(scene), todayCount);
        const int type = static_cast<int>(levelType);
        // The level type crosses over by its number, so LevelType and TALevelType must agree on
        // the values from Main to OneShot. A number outside that range is reported as None instead
        // of being cast to a value the analytics enum may lack.
        event.SetLevelType(type >= static_cast<int>(TALevelType::Main) && type <= static_cast<int>(TALevelType::OneShot)
                               ? static_cast<TALevelType>(type)
                               : TALevelType::None);
        TAManager::VideoAdCompleted(event);
    }
};

// Gathers the ad manager's options: clock and queue, network, consent, unit names and record
// paths. The network's callback holds the screen by reference, so the screen must outlive the
// returned manager; AppServices declares _adScreen before _ads, which destroys them in the right
// order.
std::unique_ptr<AdManager> MakeAds(World& world, AdVideoScreen& screen, FileSystem& files, const std::string& folder) {
    // Answers of the ad network land on the main thread for as long as the game runs, whatever scene is open.
    MainThreadQueue* queue = &world.MainThread();
    const OwnerRef owner(world.LongLived("Ads"));
    // Passed by copy to the manager's environment, the network and the consent, so all three post
    // under the one owner. It holds a plain pointer to the world's queue, so the world must
    // outlive them.
    auto post = [queue, owner](std::function<void()> action, float delay) {
        queue->Post(owner, std::move(action), delay);
    };
    AdManagerOptions options;
    options.env = {post, [] { return VTDate::Timestamp(); }};
    options.network = std::make_unique<DesktopAds>(
        post, [&screen](AdFormat format, AdShowCallbacks callbacks) { return screen.Present(format, callbacks); });
    options.consent =
        std::make_unique<DesktopConsent>(files, folder + kConsentFile, post, AskConsent, ConsentPartners());
    options.admobUnits = {
        std::string(GlobalConfig::AdmobRewardVideoID), std::string(GlobalConfig::AdmobRewardVideoIDHigh),
        std::string(GlobalConfig::AdmobRewardVideoIDExtra), std::string(GlobalConfig::AdmobInterstitialID)};
    options.ironSourceUnits = {std::string(GlobalConfig::IronSourceAppKey), "second-network/rewarded",
                               "second-network/interstitial"};
    options.healthPath = FileConfigNew::PathOf(FileConfigNew::AdData.main);
    options.paidPath = FileConfigNew::PathOf(FileConfigNew::AdPaidData.main);
    // Looked up at each call because analytics is created only later, in StartRemoteAndAnalytics;
    // until then, and after it is withdrawn, the answer is null.
    options.analytics = [] { return TAManager::Instance() ? TAManager::Instance()->Backend() : nullptr; };
    return std::make_unique<AdManager>(std::move(options));
}

// The reference price of every product, as the simulated store answers a price request.
std::map<std::string, std::string> CataloguePrices(const std::optional<std::string>& catalogue) {
    std::map<std::string, std::string> prices;
    if (!catalogue) {
        return prices;
    }
    // Exceptions are turned off, so broken JSON gives a discarded value; that is not an array, and
    // the check below returns an empty price list.
    const auto rows = nlohmann::json::parse(*catalogue, nullptr, false);
    if (!rows.is_array()) {
        return prices;
    }
    for (const auto& row : rows) {
        // The object test must stay first: value() throws on anything that is not an object. A
        // missing key yields null, which fails the type test, so an incomplete row is skipped and
        // the others still count.
        if (row.is_object() && row.value("Identifier", nlohmann::json()).is_string() &&
            row.value("Price_USD", nlohmann::json()).is_number()) {
            // Two decimals at all times: 0.99 becomes "$0.99" and 5 becomes "$5.00". If an
            // identifier occurs twice, the later row wins.
            prices[row["Identifier"].get<std::string>()] = fmt::format("${:.2f}", row["Price_USD"].get<double>());
        }
    }
    return prices;
}

// The simulated store's question: one answer per purchase, Buy or Cancel.
void AskBuy(const std::string& productIdentifier, std::function<void(bool buy)> answer) {
    // The bare identifier is the fallback when there is no purchase manager or it does not know
    // the product, so the question can still be asked.
    std::string name = productIdentifier;
    if (IAPManager* manager = IAPManager::Instance()) {
        if (IAPProductPtr product = manager->GetProductLocal(productIdentifier)) {
            name = fmt::format("{} ({})", ShopProductName(*product), product->Price());
        }
    }
    StoreQuestion(name, std::move(answer))->Show();
}

// The simulated store's own messages, as a store shows them over the game: its two fixed ones in the player's
// language, a message the game passes (already in that language) as it stands.
void AnnounceStore(const std::string& message) {
    if (!SystemDialogHost::Instance()) {
        return;
    }
    std::string shown = message;
    // Only these two exact texts are replaced. Any other message passes through unchanged, so a
    // changed wording of the store's constants must be made in DesktopStore, where this comparison
    // reads it.
    if (message == DesktopStore::kFailedMessage) {
        shown = CommonText(kStoreFailed);
    } else if (message == DesktopStore::kSuccessMessage) {
        shown = CommonText(kStoreThanks);
    }
    auto alert = std::make_shared<VTSystemAlert>(CommonText(kStoreTitle), shown);
    alert->AddButton(CommonText(kCommonOK), [](VTSystemAlert&, VTSystemAlertButton&) {});
    alert->Show();
}

// Saving stopped or came back: the player hears it in the game's dialog, with the folder the saves go to.
void TellSaving(bool writable, const std::string& folder) {
    if (!SystemDialogHost::Instance()) {
        return;
    }
    // Title and text are picked by the same flag, and the folder fills the text's format argument.
    auto alert =
        std::make_shared<VTSystemAlert>(CommonText(writable ? kSavingBackTitle : kSavingFailedTitle),
                                        VTLocalizedText::GetLocalizedStringFormat(
                                            writable ? kSavingBack : kSavingFailed, LocalizedFileTag::Common, folder));
    alert->AddButton(CommonText(kCommonOK), [](VTSystemAlert&, VTSystemAlertButton&) {});
    alert->Show();
}

// The values the remote file must supply unless it does: without them the continue video would vanish.
std::map<std::string, std::string> RemoteDefaults() {
    // Without a DataConfig both numbers stay 0, so the map still holds all three keys, with "0"
    // for the first two.
    int32_t playOnType = 0;
    int32_t videoLevel = 0;
    if (DataConfig* config = DataConfig::Instance()) {
        playOnType = config->GetAdCfg().VideoAdPlayOnType;
        videoLevel = config->GetAdCfg().VideoAdsUnlockLevel;
    }
    return {{FirebaseConstant::kConfigKeyPlayOnVideoType, std::to_string(playOnType)},
            {FirebaseConstant::kConfigKeyVideoAdsLevel, std::to_string(videoLevel)},
            {FirebaseConstant::kConfigKeyAdANRUserCoolTime, std::to_string(FirebaseConstant::kDefaultANRCoolHours)}};
}

}  // namespace

AppServices::AppServices(World& world) {
    VTAppHelper::SetHost(DesktopAppHelper());
    // The delegate keeps this raw pointer and forwards launch and foreground events to it until
    // the destructor clears it.
    AppDelegate::Instance().SetServices(this);
    _dialogs = std::make_unique<SystemDialogLayer>(world);
    SystemDialogHost::SetInstance(_dialogs.get());
    // Told on a later frame: a save may fail in the middle of any step of the game.
    MainThreadQueue* main = &world.MainThread();
    const OwnerRef saves(world.LongLived("Saves"));
    // The notice captures its flag and a copy of the folder by value, since TellSaving runs after
    // this callback has returned and its reference may be gone.
    _saveWatch = std::make_unique<SaveWatch>([main, saves](bool writable, const std::string& folder) {
        main->Post(saves, [writable, folder] { TellSaving(writable, folder); });
    });
    // Headway ends here without a Platform: ads and purchases stay null. StartRemoteAndAnalytics
    // makes the same test, and the destructor copes with null members.
    if (!Platform::HasInstance()) {
        return;
    }
    Platform& platform = Platform::Instance();
    _adScreen = std::make_unique<AdVideoScreen>(world);
    _ads = MakeAds(world, *_adScreen, platform.Files(), VTFileHelper::DocumentPath());
    // One object is registered under two interfaces, so both registrations have to be withdrawn in
    // the destructor.
    AdManager::SetInstance(_ads.get());
    LobbyAds::SetInstance(_ads.get());
    _videoReports = std::make_unique<AnalyticsVideoReports>();
    VideoAdReporter::SetInstance(_videoReports.get());
    // Stays empty when there are no assets; the price list is then empty too, and the purchase
    // manager receives the empty optional.
    std::optional<std::string> catalogue;
    if (Assets::HasInstance()) {
        catalogue = Assets::Instance().LoadText(IAPManager::kCatalogueAddress);
    }
    // A purchase's grant must land whatever scene is open by then.
    MainThreadQueue* queue = &world.MainThread();
    const OwnerRef grants(world.LongLived("Grants"));
    // The store reads the catalogue here, before it is moved into the purchase manager below.
    // Swapping the two steps would build the price list from a moved-from string.
    auto store = std::make_unique<DesktopStore>(platform.Files(), VTFileHelper::DocumentPath() + kStoreOrdersFile,
                                                CataloguePrices(catalogue), AskBuy, AnnounceStore);
    auto bridge = std::make_unique<VTIAPManager>(
        std::move(store),
        [queue, grants](std::function<void()> action, float delay) { queue->Post(grants, std::move(action), delay); });
    _purchases = std::make_unique<IAPManager>(std::move(catalogue), std::move(bridge));
    IAPManager::SetInstance(_purchases.get());
    // Started only after registration, so that code reached from here can already find the manager
    // through IAPManager::Instance().
    _purchases->StartUp();
}

// To be called after the constructor, on the same world. Analytics is registered before the remote
// values start, so it is already there when their callbacks arrive.
void AppServices::StartRemoteAndAnalytics(World& world) {
    if (!Platform::HasInstance()) {
        return;
    }
    Platform& platform = Platform::Instance();
    const std::string folder = VTFileHelper::DocumentPath();
    _analytics = TAManager::WithSavedState(std::make_unique<DesktopAnalytics>(platform.Files(), folder));
    TAManager::SetInstance(_analytics.get());

    MainThreadQueue* queue = &world.MainThread();
    const OwnerRef remote(world.LongLived("RemoteConfig"));
    // Results are posted to the main thread under a long-lived owner, so a fetch that ends during
    // a change of scene is still delivered.
    _remote = std::make_unique<FirebaseConfig>(
        std::make_unique<DesktopRemoteValues>(platform.Files(), folder + kRemoteValuesFile, RemoteDefaults()),
        [queue, remote](std::function<void()> action) { queue->Post(remote, std::move(action)); });
    FirebaseConfig::SetInstance(_remote.get());
    // Activation pushes the fetched video limits into the player's ad record.
    _remote->SetActivated([](FirebaseConfig& config) {
        // The user is looked up when the values are activated, not when the callback is set. With
        // no user or no ad record the push is skipped; otherwise the remote values are laid over
        // the record's current configuration.
        auto user = DataManager::CurrentUser();
        if (auto ads = user ? user->AdData() : nullptr) {
            ads->UpdateFromConfig(AdData::WithRemoteValues(ads->GetAdCfg(), config));
        }
    });
    // Must follow SetActivated, or an activation could come before there is a callback to hear it.
    _remote->Start();

    if (DataManager* data = DataManager::Instance()) {
        // The current set is fetched, two entries are replaced and the whole is written back, so
        // the other queries keep their functions.
        AppQueries queries = DataManager::Queries();
        queries.isConsentRejectedAndReadyAgain = [] {
            // Asks for the manager at each call, so the answer is simply false once the ads have
            // been withdrawn.
            AdManager* ads = AdManager::Instance();
            return ads && ads->IsUMPConsentRejectedAndReadyAgain();
        };
        queries.isSupportInAppReview = [] { return VTInAppReview::IsSupportInAppReview(); };
        data->SetQueries(std::move(queries));
        data->SetABTestReporter([](int32_t levelPlan) { TAManager::ABTestLevel(static_cast<ABTestLevel>(levelPlan)); });
    }
    // The ads' mute flag follows the music switch: music on mutes the ads.
    if (auto settings = DataManager::SharedAppSettings(); settings && _ads) {
        _ads->SetIsMute(settings->IsBackgroundSoundOn());
    }

    std::optional<std::string> promotion;
    if (Assets::HasInstance()) {
        promotion = Assets::Instance().LoadText(PromoteManager::kConfigAddress);
    }
    // The promotion list is optional: without assets the manager is built from an empty optional.
    _promote = std::make_unique<PromoteManager>(promotion);
    PromoteManager::SetInstance(_promote.get());
    _promoteApps = std::make_unique<DesktopPromoteApps>();
    PromoteApps::SetInstance(_promoteApps.get());
}

// Each global is cleared only if it still points to this object's member, so that a newer
// AppServices which has already registered its own is left alone. Where a member is null, the
// comparison can match only an empty global, and clearing that changes nothing. The members are
// destroyed after this body, in reverse order of declaration: the ads before their screen, and the
// dialogs last.
AppServices::~AppServices() {
    if (AppDelegate::Instance().Services() == this) {
        AppDelegate::Instance().SetServices(nullptr);
        // Goes with the delegate link: the helper's host is emptied only while these services are
        // the registered ones.
        VTAppHelper::SetHost({});
    }
    if (AdManager::Instance() == _ads.get()) {
        AdManager::SetInstance(nullptr);
    }
    if (LobbyAds::Instance() == _ads.get()) {
        LobbyAds::SetInstance(nullptr);
    }
    if (VideoAdReporter::Instance() == _videoReports.get()) {
        VideoAdReporter::SetInstance(nullptr);
    }
    if (IAPManager::Instance() == _purchases.get()) {
        IAPManager::SetInstance(nullptr);
    }
    if (TAManager::Instance() == _analytics.get()) {
        TAManager::SetInstance(nullptr);
    }
    if (FirebaseConfig::Instance() == _remote.get()) {
        FirebaseConfig::SetInstance(nullptr);
    }
    if (PromoteManager::Instance() == _promote.get()) {
        PromoteManager::SetInstance(nullptr);
    }
    if (PromoteApps::Instance() == _promoteApps.get()) {
        PromoteApps::SetInstance(nullptr);
    }
}

void AppServices::ApplicationDidLaunch() {
    auto info = DataManager::SharedAppInfo();
    auto user = DataManager::CurrentUser();
    // Each value has its own fallback, so the report goes out even before there are records: not a
    // first launch, level 1 and 0 coins. A user without coin data also counts as 0 coins.
    const bool firstLaunch = info && info->IsFirstLaunch();
    const auto language = static_cast<int32_t>(VTLanguageManager::CurrentGameLanguage());
    const int32_t level = user ? user->CurrentLevelID() : 1;
    const int32_t coins = user && user->CoinData() ? user->CoinData()->Coins() : 0;
    TAManager::AppLaunch(firstLaunch, language, level, coins);
}

void AppServices::ApplicationWillEnterForeground() {
    TAManager::AppResume();
}

// Only builds the dialog; the caller has to show it, as AskBuy does. Until a button is pressed,
// answer is not called. Both buttons hold a copy of it.
std::shared_ptr<VTSystemAlert> StoreQuestion(const std::string& product, std::function<void(bool buy)> answer) {
    auto alert = std::make_shared<VTSystemAlert>(
        CommonText(kStoreTitle),
        VTLocalizedText::GetLocalizedStringFormat(kStoreAsk, LocalizedFileTag::Common, product));
    alert->AddButton(CommonText(kStoreCancel), [answer](VTSystemAlert&, VTSystemAlertButton&) { answer(false); });
    alert->AddButton(CommonText(kCommonBuy), [answer](VTSystemAlert&, VTSystemAlertButton&) { answer(true); });
    return alert;
}

}  // namespace lb
