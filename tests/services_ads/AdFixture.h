/*
 * Runs an AdManager in a test without real ads or real waiting. AdRig builds the manager over a
 * fake network and a fake consent client; the manager owns them and the rig keeps bare pointers.
 * Starts, loads and form preparation are answered through one ManualQueue, whose clock the manager
 * is given too, so these answers wait until the test calls Run or RunWith. What a player would do
 * comes from the test through Finish and Reply, which call back at once. AdEar records what the
 * manager tells its listeners.
 */
#pragma once
// A manual main-thread queue and clock, a scriptable ad network and consent client, and a manager over them.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/ConsentClient.h"
#include "platform/desktop/DesktopRemoteValues.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/ads/AdManager.h"
#include "services/remote/FirebaseConfig.h"

namespace lb::test {

// Actions run when the test advances the clock past their time, in the order they fall due.
class ManualQueue {
  public:
    // Both functions hold this, so the queue must stay where it is and outlive whoever uses the
    // environment.
    AdEnv Env() {
        return {[this](std::function<void()> action, float delay) { Post(std::move(action), delay); },
                [this] { return now; }};
    }
    void Post(std::function<void()> action, float delay) {
        // The running number keeps actions with the same due time in the order they were posted.
        _items.push_back({now + delay, _next++, std::move(action)});
    }
    // Runs everything due within `seconds`, moving the clock to each action's time.
    void Run(double seconds) {
        const double end = now + seconds;
        for (;;) {
            // The search starts afresh each round, so an action posted by another action also runs
            // in this call if it falls due in time.
            auto due = std::min_element(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            if (due == _items.end() || due->due > end + 1e-9) {
                break;
            }
            // An action posted with a negative delay is already overdue; max keeps it from turning
            // the clock back.
            now = std::max(now, due->due);
            // The action is taken out and erased before it runs, because it may call Post, which
            // can move the vector's items and make due invalid.
            auto action = std::move(due->action);
            _items.erase(due);
            action();
        }
        now = end;
    }

    double now = 1'700'000'000.0;

  private:
    struct Item {
        double due;
        uint64_t order;
        std::function<void()> action;
    };
    std::vector<Item> _items;
    uint64_t _next = 0;
};

// An ad network whose loads fill or fail as the test says, and whose shown ads wait for the test to end them.
class FakeNetwork final : public AdNetwork {
  public:
    explicit FakeNetwork(ManualQueue& queue) : _queue(queue) {}

    void Start(std::function<void(float)> completed, std::function<void()> failed,
               std::function<void(float)> blockDetected) override {
        ++starts;
        onBlock = blockDetected;
        if (failStarts > 0) {
            // Each failed start uses up one: with failStarts at 2 the first two calls fail and the
            // third completes.
            --failStarts;
            _queue.Post(failed, 0.1f);
        } else {
            _queue.Post([completed, this] { completed(blockSeconds); }, 0.1f);
        }
    }
    bool Load(AdFormat format, const std::string& unitId, std::function<void(bool)> done) override {
        loads.push_back({_queue.now, unitId});
        // The outcome is fixed at the request: changing fill later does not touch a load already
        // under way.
        const bool ok = fill;
        _queue.Post(
            [this, format, unitId, done, ok] {
                if (ok) {
                    // Entered before done is called, so that the callback can already show the ad.
                    loaded.insert({format, unitId});
                }
                done(ok);
            },
            0.5f);
        return true;
    }
    bool CanShow(AdFormat format, const std::string& unitId) const override {
        return loaded.count({format, unitId}) > 0;
    }
    bool Show(AdFormat format, const std::string& unitId, AdShowCallbacks callbacks) override {
        // Showing uses the loaded ad up, so a second Show of the same unit fails until another
        // load fills it. On failure no callback is called.
        if (!loaded.erase({format, unitId})) {
            return false;
        }
        shown.push_back(unitId);
        playing = std::move(callbacks);
        if (playing.opened) {
            playing.opened();
        }
        return true;
    }
    // The player watched to the end (reward, then close) or skipped (close alone).
    void Finish(bool watched) {
        // The callbacks are moved out first because one of them may show the next ad, which fills
        // playing again. With no ad on screen they are empty and nothing happens.
        AdShowCallbacks callbacks = std::move(playing);
        playing = {};
        if (watched && callbacks.rewarded) {
            callbacks.rewarded();
        }
        if (callbacks.paid) {
            callbacks.paid(4000, 3);
        }
        if (callbacks.closed) {
            callbacks.closed();
        }
    }
    void SetMuted(bool) override {}
    void SetPartnerConsent(const std::string& partner, bool consent) override { partners[partner] = consent ? 1 : 0; }
    void SetConsentString(const std::string& partner, const std::string& text) override { strings[partner] = text; }

    bool fill = true;
    int failStarts = 0;
    float blockSeconds = 0.1f;
    int starts = 0;
    std::function<void(float)> onBlock;
    struct LoadCall {
        double at;
        std::string unit;
    };
    std::vector<LoadCall> loads;
    std::set<std::pair<AdFormat, std::string>> loaded;
    std::vector<std::string> shown;
    AdShowCallbacks playing;
    std::map<std::string, int> partners;
    std::map<std::string, std::string> strings;

  private:
    ManualQueue& _queue;
};

// A consent client whose form the test answers.
class FakeConsent final : public ConsentClient {
  public:
    explicit FakeConsent(ManualQueue& queue) : _queue(queue) {}
    ConsentSupport Support() const override {
        if (throws) {
            throw std::runtime_error("no consent client");
        }
        return support;
    }
    void SetListener(ConsentListener l) override { listener = std::move(l); }
    void Prepare() override {
        // An answer already given completes without a form. Otherwise one form is prepared, and
        // further calls do nothing while it is on its way or ready. The listener must be set
        // before the queue runs, as calling an empty std::function throws.
        if (answer != ConsentAnswer::Unanswered) {
            _queue.Post(listener.completed, 0.0f);
            return;
        }
        if (formReady || preparing) {
            return;
        }
        preparing = true;
        _queue.Post(
            [this] {
                preparing = false;
                formReady = true;
                listener.formDidCache();
            },
            0.0f);
    }
    ConsentAnswer Answer() const override { return answer; }
    // The player's answer for every partner, unless the test gives a partner its own.
    ConsentAnswer PartnerAnswer(int32_t partner) const override {
        if (partnerThrows.contains(partner)) {
            throw std::runtime_error("no status for this partner");
        }
        auto found = partnerAnswers.find(partner);
        return found == partnerAnswers.end() ? answer : found->second;
    }
    bool IsFormReady() const override { return formReady; }
    bool IsUpdateFormReady() const override { return false; }
    bool IsOptionsRequired() const override { return true; }
    bool ShowForm(std::function<void()>, std::function<void()> dismissed) override {
        if (!formReady) {
            return false;
        }
        pending = std::move(dismissed);
        return true;
    }
    void ShowOptionsForm(std::function<void()>, std::function<void()> dismissed) override {
        pending = std::move(dismissed);
    }
    std::string ConsentString() const override { return answer == ConsentAnswer::Accepted ? "yes" : "no"; }
    // The player's answer to the form on screen.
    void Reply(bool accept) {
        // The new answer is in place before the callbacks run, so they can read it. The stored
        // callback is cleared first because dismissed may open another form. The listener's
        // completed follows at once, not through the queue as in Prepare.
        answer = accept ? ConsentAnswer::Accepted : ConsentAnswer::Rejected;
        formReady = false;
        auto dismissed = std::move(pending);
        pending = {};
        if (dismissed) {
            dismissed();
        }
        listener.completed();
    }

    ConsentSupport support = ConsentSupport::Applies;
    bool throws = false;
    ConsentAnswer answer = ConsentAnswer::Unanswered;
    std::map<int32_t, ConsentAnswer> partnerAnswers;
    std::set<int32_t> partnerThrows;
    bool formReady = false;
    bool preparing = false;
    ConsentListener listener;
    std::function<void()> pending;

  private:
    ManualQueue& _queue;
};

// Counts what a popup or panel would hear, and pays once per completed video.
class AdEar final : public Tracked {
  public:
    explicit AdEar(AdManager& ads) : _ads(ads) {
        ads.AddListener(AdListenerType::VideoDidCache, this, &AdEar::Cached);
        ads.AddListener(AdListenerType::VideoCacheFailed, this, &AdEar::CacheFailed);
        ads.AddListener(AdListenerType::VideoDidDismiss, this, &AdEar::Dismissed);
        ads.AddListener(AdListenerType::UMPConsentDidObtain, this, &AdEar::Obtained);
        ads.AddListenerVideoCompleted(this, &AdEar::Completed);
    }
    void Cached() { ++cached; }
    void CacheFailed() { ++cacheFailed; }
    void Dismissed() { ++dismissed; }
    void Obtained() { ++obtained; }
    void Completed(std::shared_ptr<AdRewardItem> item) {
        items.push_back(item);
        // The item is shared and carries the mark, so a second report of it, here or to another
        // ear, is listed again but not paid: two reports give two items and paid 1.
        if (!item->IsRewarded()) {
            item->MarkRewarded();
            ++paid;
        }
    }

    int cached = 0, cacheFailed = 0, dismissed = 0, obtained = 0, paid = 0;
    std::vector<std::shared_ptr<AdRewardItem>> items;

  private:
    AdManager& _ads;
};

// Remote values from a flat JSON text, fetched at once and registered for the life of the object.
class ScopedRemote {
  public:
    explicit ScopedRemote(const std::string& json) {
        (void)_files.Write("/remote.json", json);
        _config = std::make_unique<FirebaseConfig>(
            std::make_unique<DesktopRemoteValues>(_files, "/remote.json", std::map<std::string, std::string>{}),
            [](std::function<void()> action) { action(); });
        _config->Start();
        FirebaseConfig::SetInstance(_config.get());
    }
    // Runs before the members are destroyed, so the instance does not outlast the config it points
    // to. It sets null and restores no earlier instance, so two of these objects must not overlap.
    ~ScopedRemote() { FirebaseConfig::SetInstance(nullptr); }
    ScopedRemote(const ScopedRemote&) = delete;
    ScopedRemote& operator=(const ScopedRemote&) = delete;

  private:
    MemoryFileSystem _files;
    std::unique_ptr<FirebaseConfig> _config;
};

struct AdRig {
    // Declared first so that it is destroyed last: the manager's environment and both fakes refer
    // to this queue.
    ManualQueue queue;
    FakeNetwork* network = nullptr;
    FakeConsent* consent = nullptr;
    std::unique_ptr<AdManager> ads;

    explicit AdRig(ConsentAnswer answer = ConsentAnswer::Accepted, bool extraUnit = true, std::string healthPath = {}) {
        AdManagerOptions options;
        options.env = queue.Env();
        auto net = std::make_unique<FakeNetwork>(queue);
        // The bare pointer is taken before ownership passes to the options and on to the manager;
        // it must not be used once ads is gone.
        network = net.get();
        auto con = std::make_unique<FakeConsent>(queue);
        con->answer = answer;
        consent = con.get();
        options.network = std::move(net);
        options.consent = std::move(con);
        options.admobUnits = {"main", "high", extraUnit ? "extra" : "", "inter"};
        options.ironSourceUnits = {"key", "second", "second-inter"};
        options.healthPath = std::move(healthPath);
        ads = std::make_unique<AdManager>(std::move(options));
    }

    // Game frames and the ad side's queue advance together.
    void RunWith(World& world, double seconds) {
        constexpr double kStep = 0.05;
        // The queue goes first, so a frame sees the answers that have fallen due. Steps are whole:
        // 0.12 seconds run three of them, 0.15 in all.
        for (double t = 0; t < seconds; t += kStep) {
            queue.Run(kStep);
            world.Tick(static_cast<float>(kStep));
        }
    }
};

}  // namespace lb::test
