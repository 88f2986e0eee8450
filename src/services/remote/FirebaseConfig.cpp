/*
 * Serves typed settings from a remote backend and leaves the caller's packaged numbers in place
 * while none are active. Start launches one fetch; its answer is posted to the main thread, where
 * Completed raises _isUpdated, drops the raw cache and runs the activation callback. ReadTyped
 * reads and caches single values as soon as Start has succeeded, while ReadList and
 * GetUserRateRoom parse text on top of it, but only once _isUpdated is set. What those two parse,
 * and the purchase and race answers, then stay fixed for the run.
 */
#include "services/remote/FirebaseConfig.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <vector>

namespace lb {

namespace {

FirebaseConfig* gInstance = nullptr;  // the application's configuration, registered for its lifetime

// A part that does not convert is 0.
int32_t IntValue(std::string_view text) {
    // from_chars does not skip leading spaces and the end check below rejects trailing ones, so
    // both sides are trimmed first: " 12 " gives 12. "12a", "+5" and a number beyond 32 bits give
    // 0.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Returns at least one part, even for an empty text; ReadList indexes n - 1 and relies on that.
// Empty pieces count as 0: "3,,5" gives 3, 0, 5 and "3," gives 3, 0.
std::vector<int32_t> SplitInts(const std::string& text) {
    std::vector<int32_t> parts;
    std::size_t start = 0;
    while (true) {
        auto comma = text.find(',', start);
        parts.push_back(IntValue(std::string_view(text).substr(start, comma - start)));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// Pins instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would turn it
// negative.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

FirebaseConfig::FirebaseConfig(std::unique_ptr<RemoteValues> backend, Poster mainThread)
    : _backend(std::move(backend)), _mainThread(std::move(mainThread)) {}

FirebaseConfig::~FirebaseConfig() {
    *_alive = false;
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

FirebaseConfig* FirebaseConfig::Instance() {
    return gInstance;
}
void FirebaseConfig::SetInstance(FirebaseConfig* config) {
    gInstance = config;
}

void FirebaseConfig::Start() {
    if (_isInitialized || !_backend) {
        return;
    }
    try {
        // An unavailable backend returns before the flag is set, so a later Start can try again.
        if (!_backend->IsAvailable()) {
            return;
        }
        // Set before the fetch because ReadTyped does not touch the backend without it, and the
        // activation callback may read values inside this very call. It stays set when the call
        // throws.
        _isInitialized = true;
        _isUpdated = false;
        // The queued action can outlive this object, so it holds a weak reference to the flag and
        // tests it before using this.
        std::weak_ptr<bool> alive = _alive;
        _backend->FetchAndActivate([this, alive](bool ok) {
            // The answer may come on a worker thread; every flag changes on the main one.
            auto done = [this, alive, ok] {
                if (auto flag = alive.lock(); flag && *flag) {
                    Completed(ok);
                }
            };
            // Without a poster the action runs on whichever thread the backend answers on, so that
            // form suits only a backend answering on the main thread.
            _mainThread ? _mainThread(std::move(done)) : done();
        });
    } catch (...) {
        // The packaged values stay for this run.
    }
}

void FirebaseConfig::Completed(bool ok) {
    if (!ok) {
        return;
    }
    _isUpdated = true;
    // Single values cached between Start and here may predate the activation, so they go before
    // the callback can read them again. The parsed groups need no clearing: they are filled only
    // after _isUpdated is set.
    _cfgDicCache.clear();
    if (_activated) {
        _activated(*this);
    }
}

template <class T, class Read>
T FirebaseConfig::ReadTyped(const std::string& key, Read read) {
    if (key.empty()) {
        return T{};
    }
    // A key cached under another type misses here, is read again, and the new type replaces the
    // entry.
    if (auto found = _cfgDicCache.find(key); found != _cfgDicCache.end() && std::holds_alternative<T>(found->second)) {
        return std::get<T>(found->second);
    }
    // This flag also guarantees a backend, since Start sets it only after checking the pointer;
    // the read lambdas use it unchecked.
    if (!_isInitialized) {
        return T{};
    }
    try {
        T value = read();
        if constexpr (std::is_same_v<T, std::string>) {
            // An empty string is not cached, so the next call asks the backend again.
            if (value.empty()) {
                return value;
            }
        }
        _cfgDicCache[key] = value;
        return value;
    } catch (...) {
        return T{};
    }
}

std::string FirebaseConfig::GetStringForKey(const std::string& key) {
    return ReadTyped<std::string>(key, [&] { return _backend->GetString(key); });
}
bool FirebaseConfig::GetBoolForKey(const std::string& key) {
    return ReadTyped<bool>(key, [&] { return _backend->GetBool(key); });
}
int64_t FirebaseConfig::GetLongForKey(const std::string& key) {
    return ReadTyped<int64_t>(key, [&] { return _backend->GetLong(key); });
}
double FirebaseConfig::GetDoubleForKey(const std::string& key) {
    return ReadTyped<double>(key, [&] { return _backend->GetDouble(key); });
}

// Entries of out past count may be null. The first stored result goes to every later caller of the
// key, whatever packaged values that caller passes in.
void FirebaseConfig::ReadList(const char* key, Fill fill, int count, int32_t* out[3]) {
    if (auto cached = _firebaseCfgCache.find(key); cached != _firebaseCfgCache.end()) {
        for (int i = 0; i < count; ++i) {
            *out[i] = cached->second[i];
        }
        return;
    }
    if (!_isUpdated) {
        return;
    }
    auto text = GetStringForKey(key);
    if (text.empty()) {
        return;
    }
    auto parts = SplitInts(text);
    const auto n = parts.size();
    auto part = [&](std::size_t i) { return i < n ? parts[i] : 0; };
    switch (fill) {
        case Fill::Triple:
        case Fill::TripleExact:
        case Fill::Pair:
        case Fill::Single:
            if ((fill == Fill::TripleExact && n > 3) || (fill == Fill::Pair && n > 2)) {
                break;  // too many parts: the packaged values stay, and are kept
            }
            // Missing parts become 0 and surplus ones are ignored: "3,20" fills a triple with 3,
            // 20, 0, and "7,9" fills a single with 7.
            for (int i = 0; i < count; ++i) {
                *out[i] = part(static_cast<std::size_t>(i));
            }
            break;
        // Cut to the first three, then sorted, with the largest repeated for missing places:
        // "30,10" gives 10, 30, 30 and "40,10,30,5" gives 10, 30, 40. This case and Rate write
        // three outputs whatever count says, so only three-value getters may use them.
        case Fill::Ascending: {
            std::vector<int32_t> sorted(parts.begin(),
                                        parts.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, 3)));
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < 3; ++i) {
                *out[i] = sorted[std::min<std::size_t>(static_cast<std::size_t>(i), sorted.size() - 1)];
            }
            break;
        }
        // Keeps the given order and repeats the last part: "5,20" gives 5, 20, 20.
        case Fill::Rate:
            for (int i = 0; i < 3; ++i) {
                *out[i] = parts[std::min<std::size_t>(static_cast<std::size_t>(i), n - 1)];
            }
            break;
    }
    // Copied from the outputs, not the parts, so that a list with too many parts caches the values
    // this first caller passed in.
    Values stored{};
    for (int i = 0; i < count; ++i) {
        stored[static_cast<std::size_t>(i)] = *out[i];
    }
    _firebaseCfgCache[key] = stored;
}

#define LB_LIST3(Name, Key, FillRule)                               \
    void FirebaseConfig::Name(int32_t& a, int32_t& b, int32_t& c) { \
        int32_t* out[3] = {&a, &b, &c};                             \
        ReadList(FirebaseConstant::Key, Fill::FillRule, 3, out);    \
    }
#define LB_LIST2(Name, Key)                                  \
    void FirebaseConfig::Name(int32_t& a, int32_t& b) {      \
        int32_t* out[3] = {&a, &b, nullptr};                 \
        ReadList(FirebaseConstant::Key, Fill::Pair, 2, out); \
    }
#define LB_LIST1(Name, Key)                                    \
    void FirebaseConfig::Name(int32_t& a) {                    \
        int32_t* out[3] = {&a, nullptr, nullptr};              \
        ReadList(FirebaseConstant::Key, Fill::Single, 1, out); \
    }

LB_LIST3(GetInterstitialAdLevels, kConfigKeyInterstitialAdLevels, Ascending)
LB_LIST3(GetInterstitialAdWinValue, kConfigKeyInterstitialAdWinValue, Ascending)
LB_LIST3(GetInterstitialAdFailValue, kConfigKeyInterstitialAdFailValue, Ascending)
LB_LIST3(GetVideoAdBooster, kConfigKeyVideoAdBooster, Triple)
LB_LIST3(GetVideoAdPlayOn, kConfigKeyVideoAdPlayOn, Triple)
LB_LIST3(GetVideoAdLife, kConfigKeyVideoAdLife, Triple)
LB_LIST3(GetVideoAdSpin, kConfigKeyVideoAdSpin, Triple)
LB_LIST3(GetVideoAdFreeCoins, kConfigKeyVideoAdFreeCoins, Triple)
LB_LIST3(GetVideoAdLevelCoins, kConfigKeyVideoAdLevelCoins, TripleExact)
LB_LIST3(GetUserRateLevel, kConfigKeyUserRateLevel, Rate)
LB_LIST2(GetVideoAdSuperRainbow, kConfigKeyVideoAdSuperRainbow)
LB_LIST2(GetMergeBubbleAdTime, kConfigKeyMergeBubbleAd)
LB_LIST1(GetVideoAdTCPlayOn, kConfigKeyVideoAdTCPlayOn)
LB_LIST1(GetVideoAdMCPlayOn, kConfigKeyVideoAdMCPlayOn)
LB_LIST1(GetVideoAdTCBooster, kConfigKeyVideoAdTCBooster)
LB_LIST1(GetVideoAdMCBooster, kConfigKeyVideoAdMCBooster)
LB_LIST1(GetMergeEnergyShopAdTime, kConfigKeyMergeEnergyShopAd)

#undef LB_LIST1
#undef LB_LIST2
#undef LB_LIST3

void FirebaseConfig::GetUserRateRoom(int32_t& roomID) {
    if (auto cached = _firebaseCfgCache.find(FirebaseConstant::kConfigKeyUserRateRoom);
        cached != _firebaseCfgCache.end()) {
        roomID = cached->second[0];
        return;
    }
    if (!_isUpdated) {
        return;
    }
    auto text = GetStringForKey(FirebaseConstant::kConfigKeyUserRateRoom);
    if (text.empty()) {
        return;
    }
    // The whole text must be one number: "4,5" does not convert and gives 0.
    roomID = IntValue(text);
    _firebaseCfgCache[FirebaseConstant::kConfigKeyUserRateRoom] = {roomID, 0, 0};
}

void FirebaseConfig::GetVideoAdsUnlockLevel(int32_t& unlockLevel) {
    if (_isUpdated) {
        // A number has no empty form to test for, so after activation whatever is read, 0
        // included, replaces the packaged value.
        unlockLevel = Clamp32(GetLongForKey(FirebaseConstant::kConfigKeyVideoAdsLevel));
    }
}

void FirebaseConfig::GetVideoAdsPlayOnVideoType(int32_t& playOnVideoType) {
    if (_isUpdated) {
        playOnVideoType = Clamp32(GetLongForKey(FirebaseConstant::kConfigKeyPlayOnVideoType));
    }
}

std::optional<VTVersion> FirebaseConfig::GetLatestVersion() {
    // Needs only a successful Start, not a finished fetch, so a text the backend already holds
    // counts.
    auto text = GetStringForKey(FirebaseConstant::kConfigKeyLatestVersion);
    if (text.empty()) {
        return std::nullopt;
    }
    return VTVersion(text);
}

bool FirebaseConfig::IsNewVersionAvailable(bool onlyMajorVersion, const std::string& currentVersion) {
    auto latest = GetLatestVersion();
    if (!latest) {
        return false;
    }
    VTVersion current(currentVersion);
    if (!latest->IsHigherThan(current)) {
        return false;
    }
    if (!onlyMajorVersion) {
        return true;
    }
    // Only a rise in the first two codes passes: 2 and 4 over 2 and 3 do, while equal pairs do
    // not, although IsHigherThan held.
    return latest->VersionCode1() > current.VersionCode1() ||
           (latest->VersionCode1() == current.VersionCode1() && latest->VersionCode2() > current.VersionCode2());
}

bool FirebaseConfig::IsUpdatedAdMediationConfig() {
    return GetLongForKey(FirebaseConstant::kConfigKeyAdMediation) != 0 || _isUpdated;
}

AdMediation FirebaseConfig::GetAdMediation() {
    // Anything but 2, including the 0 of a failed read, selects Admob.
    return GetLongForKey(FirebaseConstant::kConfigKeyAdMediation) == 2 ? AdMediation::IronSource : AdMediation::Admob;
}

AdMediationFill FirebaseConfig::GetAdMediationFill() {
    return GetLongForKey(FirebaseConstant::kConfigKeyAdMediationFill) == 1 ? AdMediationFill::OnlyHigh
                                                                           : AdMediationFill::All;
}

int64_t FirebaseConfig::GetAdANRUserCoolTimeHours() {
    int64_t hours = GetLongForKey(FirebaseConstant::kConfigKeyAdANRUserCoolTime);
    // Zero before activation means no value and gives the default of 72; afterwards it is taken as
    // a setting and returned.
    return hours != 0 || _isUpdated ? hours : FirebaseConstant::kDefaultANRCoolHours;
}

bool FirebaseConfig::IsAdAutoCacheDisabled() {
    return GetBoolForKey(FirebaseConstant::kConfigKeyAdAutoCacheDisabled);
}

bool FirebaseConfig::IsLimitedPurchase() {
    if (_isLimitedPurchase) {
        return *_isLimitedPurchase;
    }
    // This early false is not stored, so the answer can still change once the values are active.
    if (!_isUpdated) {
        return false;
    }
    _isLimitedPurchase = GetBoolForKey(FirebaseConstant::kConfigKeyIsLimitedPurchase);
    return *_isLimitedPurchase;
}

ABTestStatus FirebaseConfig::GetABTestRaceChallenge() {
    if (_abTestRaceChallenge) {
        return *_abTestRaceChallenge;
    }
    if (!_isUpdated) {
        return ABTestStatus::Start;
    }
    auto value = GetLongForKey(FirebaseConstant::kConfigKeyABTestRaceChallenge);
    // After activation a value other than 1 or 2 gives None, unlike the Start answered before it.
    _abTestRaceChallenge = value == 1 ? ABTestStatus::Start : value == 2 ? ABTestStatus::Apply : ABTestStatus::None;
    return *_abTestRaceChallenge;
}

}  // namespace lb
