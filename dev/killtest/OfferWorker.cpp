/*
 * Plays a headless game's offers in random order and prints what the player should hold before an
 * action and what they do hold after it. RunOfferWorker starts the game through StartKilledGame,
 * reports the loaded state, then picks OfferGame methods from a seeded generator. Such a method
 * takes a snapshot with Now, works out the expected one, prints it, acts, and prints a second
 * snapshot. The start line has to come before the action, since the process may be killed anywhere
 * in between. Coins bought but not yet paid out count as held, so a purchase cut off before its
 * claim still adds up.
 */
#include "killtest/OfferWorker.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "app/Host.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/World.h"
#include "events/EventConfigs.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/magic/lobby/MCLifeShopAlert.h"
#include "events/challenges/magic/lobby/MagicChallengeAlerts.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "events/challenges/offers/lobby/PiggyBankAlerts.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/SystemDialogLayer.h"
#include "lobby/MainScene.h"
#include "services/analytics/TAEvents.h"
#include "services/store/IAPManager.h"

namespace lb::dev {
namespace {

// Seconds of game time passed to one Step, so the frame counts below read as times: 120 frames are
// two seconds, 90 are one and a half.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 120;       // every offer and the magic challenge are open
constexpr int32_t kTopUp = 2000;  // coins given before a life purchase the player cannot afford

// One snapshot of what the actions can change. Expected results are made by copying a snapshot and
// altering the fields the action touches, so the other fields state that nothing else should move.
struct Held {
    int32_t worth = 0;  // coins held and owed
    int lives = 0;      // the magic challenge's
    int videos = 0;     // videos watched towards the magic challenge's lives
    int steps = 0;      // the super rainbow's
};

// Flushes after each line because a killed process loses whatever still sits in the stdio buffer,
// and a pipe is not flushed at line ends on its own.
void Say(const char* format, auto... values) {
    std::printf(format, values...);
    std::fflush(stdout);
}

// Sums the coin rewards and passes over other types; an empty list gives 0.
int32_t CoinsOf(const std::vector<events::Reward>& rewards) {
    int32_t coins = 0;
    for (const events::Reward& reward : rewards) {
        coins += reward.Type == static_cast<int>(RewardType::Coins) ? reward.Count : 0;
    }
    return coins;
}

// The first box from the current one upwards that a gift product buys, else any that it buys.
const events::MysterGiftCfg* GiftRowBoughtBy(const events::MysterGiftData& gift, int product) {
    // Keeps the lowest matching rank as a fallback while the search goes on for one at or above
    // the current rank. If ranks 2 and 5 sell the product and the gift stands at 4, rank 5 is
    // returned; if it stands at 6, the answer is rank 2. Null means no rank sells it.
    const events::MysterGiftCfg* any = nullptr;
    for (int rank = 1; rank <= events::MysterGiftCfg::MaxRank; ++rank) {
        const events::MysterGiftCfg* row = gift.GetMysterGiftCfg(rank);
        if (row == nullptr || row->ProductID != product) {
            continue;
        }
        if (rank >= gift.Rank()) {
            return row;
        }
        any = any == nullptr ? row : any;
    }
    return any;
}

// Takes the snapshot that both the expected and the reported numbers start from. Without a player
// or configs it returns zeros. Parts of the game that are missing add nothing.
Held Now() {
    Held held;
    UserData* user = offer_lobby::Player();
    const events::EventConfigs* configs = offer_lobby::Configs();
    if (!user || !configs) {
        return held;
    }
    held.worth = user->CoinData()->Coins();
    if (events::PiggyBankData* piggy = offer_lobby::PiggyBank()) {
        // A piggy that is bought but not broken counts as coins already held, so breaking it
        // should leave the total level. Coins in an unbought piggy are left out, as they still
        // have to be paid for.
        held.worth += piggy->IsActive() && piggy->IsPurchased() ? piggy->CurrentCoins() : 0;
        // Purchases still owed are listed by product, so the amount comes from the config row of
        // that product; a product without a row adds 0.
        for (int product : piggy->OwedPurchases()) {
            const events::PiggyBankCfg* row = configs->GetPiggyBankCfg(events::PiggyBankCfg::GetPiggyBankID(product));
            held.worth += row ? row->MaxCoins : 0;
        }
    }
    if (events::MysterGiftData* gift = offer_lobby::MysterGift()) {
        const events::MysterGiftCfg* row = gift->GetCurrentMysterGiftCfg();
        // Counts the current box between its purchase and its claim. A free box has no purchase
        // step and is counted once it has been claimed.
        held.worth += row && !row->IsFree() && gift->IsDidPurchase() ? CoinsOf(row->Rewards) : 0;
        for (int product : gift->OwedPurchases()) {
            const events::MysterGiftCfg* bought = GiftRowBoughtBy(*gift, product);
            held.worth += bought ? CoinsOf(bought->Rewards) : 0;
        }
    }
    if (events::MagicChallengeData* magic = MagicChallengeRecord()) {
        magic->IsEmptyLives();  // the look at the lives that the challenge's screens take
        held.lives = magic->CurrentLife();
        held.videos = magic->RefillVideoCount();
    }
    if (events::SuperRainbowData* rainbow = user->SuperRainbowData()) {
        held.steps = rainbow->ProgressCount();
    }
    return held;
}

// The order of the four numbers is fixed: worth, lives, videos, steps. SayStart prints the same
// order after its kind, so the two must change together.
void SayHeld(const char* line, Held held) {
    Say("%s %d %d %d %d\n", line, held.worth, held.lives, held.videos, held.steps);
}
void SayStart(const char* kind, Held expected) {
    Say("start %s %d %d %d %d\n", kind, expected.worth, expected.lives, expected.videos, expected.steps);
}
void SayDone() {
    SayHeld("done", Now());
}

class OfferGame {
  public:
    OfferGame(Host& host, IAPManager& store, SystemDialogLayer& dialogs)
        : _host(host), _store(store), _dialogs(dialogs) {}

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            _host.Step(kFrame);
        }
    }

    // Buys the product through the store's dialog and waits until the order has been granted.
    void Buy(int productID) {
        IAPProductPtr product = _store.GetProduct(static_cast<IAPProductID>(productID));
        if (!product) {
            return;
        }
        // The coin total serves as the sign that the order went through, because it rises when the
        // purchase is recorded as owed or paid.
        const int32_t before = Now().worth;
        _store.Purchase(product, std::make_shared<TAEventPay>(product.get(), TAPayScene::Unknow));
        // The dialog may take some frames to appear, so up to 30 are given to it. If none appears,
        // no answer is sent.
        for (int i = 0; i < 30 && !_dialogs.Current(); ++i) {
            _host.Step(kFrame);
        }
        if (_dialogs.Current()) {
            _dialogs.Answer(1);  // Buy
        }
        // Stops at the first change in the total, or after 120 frames, so an order that brings no
        // coins cannot hang the loop.
        for (int i = 0; i < 120 && Now().worth == before; ++i) {
            _host.Step(kFrame);
        }
    }

    void SpecialOffer() {
        events::SpecialOfferData* offer = offer_lobby::SpecialOffer();
        const events::EventContext* context = offer_lobby::Context();
        if (!offer || !context) {
            return;
        }
        // With nothing to buy, this turn just opens an offer and returns; a later turn can buy it.
        if (!offer->IsActive(*context) || offer->IsPurchased()) {
            SayStart("setup", Now());
            offer->ActiveOffer(*context, kLevel);
            DataManager::SaveUserData();
            SayDone();
            return;
        }
        const int product = offer->GetActiveProductID();
        // The expected coins come from the store's own reward list for the product; a missing list
        // counts as 0.
        const std::vector<events::Reward>* rewards = context->Store->ProductRewards(product);
        Held expected = Now();
        expected.worth += rewards ? CoinsOf(*rewards) : 0;
        SayStart("offer", expected);
        Buy(product);
        SayDone();
    }

    // A full piggy is bought, then broken by its payout popup's tap.
    void Piggy() {
        events::PiggyBankData* piggy = offer_lobby::PiggyBank();
        const events::EventConfigs* configs = offer_lobby::Configs();
        if (!piggy || !configs) {
            return;
        }
        // A piggy that is already bought skips this setup even if it is not full, since it still
        // has to be broken.
        if (!piggy->IsActive() || (!piggy->IsPurchased() && !piggy->IsFull())) {
            SayStart("setup", Now());
            if (!piggy->IsActive()) {
                piggy->ActivePiggyBank(*configs);
            }
            // Adds the full capacity, so it does not matter how many coins the piggy already has.
            piggy->AddCurrentCoins(piggy->MaxCoins());
            DataManager::SaveUserData();
            SayDone();
            return;
        }
        const Held before = Now();
        Held expected = before;
        // With 500 coins and an unbought piggy of 1000, the target is 1500. If it was bought in an
        // earlier turn or run, the snapshot already says 1500 and nothing is added.
        expected.worth += piggy->IsPurchased() ? 0 : piggy->CurrentCoins();
        SayStart("piggy", expected);
        if (!piggy->IsPurchased()) {
            Buy(piggy->GetActiveProductID());
        }
        Break();
        SayDone();
    }

    // The gift's current box: a free one claimed, a paid one bought and then claimed; a spent window starts anew.
    void Gift() {
        events::MysterGiftData* gift = offer_lobby::MysterGift();
        if (!gift) {
            return;
        }
        const events::MysterGiftCfg* row = gift->GetCurrentMysterGiftCfg();
        if (!gift->IsActive() || !row) {
            SayStart("setup", Now());
            gift->ActiveNewMysterGift();
            SayDone();
            return;
        }
        Held expected = Now();
        if (row->IsFree()) {
            expected.worth += CoinsOf(row->Rewards);
            SayStart("gift-free", expected);
            gift->DidClaimRewards();
            SayDone();
            return;
        }
        // A box bought before a kill is already in the snapshot, so its coins are not added again;
        // this turn then goes straight to the claim.
        expected.worth += gift->IsDidPurchase() ? 0 : CoinsOf(row->Rewards);
        SayStart("gift", expected);
        if (!gift->IsDidPurchase()) {
            Buy(row->ProductID);
        }
        // Asks again after the purchase, because Buy can return without the order having been
        // granted.
        if (gift->IsDidPurchase()) {
            gift->DidClaimRewards();
        }
        SayDone();
    }

    // The magic challenge's lives run out; then they are bought back with coins.
    void Lives() {
        events::MagicChallengeData* magic = MagicChallengeRecord();
        UserData* user = offer_lobby::Player();
        if (!magic || !user) {
            return;
        }
        const events::MagicChallengeCfg* cfg = magic->GetMagicChallengeCfg();
        // Without a config row the price is 0, and the coin checks below then ask for nothing.
        const int32_t price = cfg ? cfg->RefillCoins : 0;
        // Buying needs a running challenge, no lives left and enough coins; if one is lacking, the
        // turn goes into preparing them. With 100 coins and a price of 900, the top-up leaves
        // 2100, and a later purchase expects 1200.
        if (!magic->IsActive() || !magic->IsEmptyLives() || user->CoinData()->Coins() < price) {
            SayStart("setup", Now());
            RunOutOfLives(*magic);
            if (user->CoinData()->Coins() < price) {
                user->AddReward(std::make_shared<Reward>(RewardType::Coins, kTopUp), false);
                DataManager::SaveUserData();
            }
            SayDone();
            return;
        }
        Held expected = Now();
        expected.worth -= price;
        expected.lives = events::MagicChallengeCfg::MaxLifeCount;
        expected.videos = 0;  // lives bought start the count of videos again
        SayStart("lives", expected);
        MCLifeShopAlert::BuyLivesWithCoins(*user, *magic);
        SayDone();
    }

    // A running challenge whose lives are all lost, so that its life shop sells them.
    static void RunOutOfLives(events::MagicChallengeData& magic) {
        if (!magic.IsActive()) {
            const double now = offer_lobby::Context()->Now();
            // The window starts before the present moment, so the challenge is already running
            // when the lives are taken below.
            magic.ActiveNewMagicChallenge(now - 60, now + 86400, 1);
        }
        // Ends only when IsEmptyLives says so, and therefore relies on LevelFail using up lives.
        // If they are already gone, the body does not run.
        while (!magic.IsEmptyLives()) {
            magic.LevelFail();
        }
    }

    // A video watched in the magic challenge's life shop; the third gives the lives back.
    void LivesVideo() {
        events::MagicChallengeData* magic = MagicChallengeRecord();
        if (!magic) {
            return;
        }
        if (!magic->IsActive() || !magic->IsEmptyLives()) {
            SayStart("setup", Now());
            RunOutOfLives(*magic);
            SayDone();
            return;
        }
        Held expected = Now();
        expected.videos += 1;
        // Mirrors the refill rule: with a limit of 3, a count of 1 becomes 2 and the lives stay,
        // while a count of 2 reaches 3, goes back to 0 and fills the lives.
        if (expected.videos >= events::MagicChallengeCfg::RefillVideos) {
            expected.videos = 0;
            expected.lives = events::MagicChallengeCfg::MaxLifeCount;
        }
        SayStart("lives-video", expected);
        MCLifeShopAlert::WatchedVideoForLives(*magic);
        SayDone();
    }

    // A video watched in the super rainbow's popup adds a step; a full streak starts a fresh window.
    void RainbowVideo() {
        UserData* user = offer_lobby::Player();
        events::SuperRainbowData* rainbow = user ? user->SuperRainbowData() : nullptr;
        if (!rainbow) {
            return;
        }
        if (!rainbow->IsActive() || rainbow->IsSuperRainbowActivated()) {
            SayStart("setup", Now());
            rainbow->ActiveNewSuperRainbow();
            SayDone();
            return;
        }
        Held expected = Now();
        expected.steps += 1;
        SayStart("rainbow", expected);
        rainbow->VideoAdCompleted();
        SayDone();
    }

  private:
    // The payout popup of a bought piggy, as the lobby opens it, and its tap.
    void Break() {
        World& world = World::Instance();
        // Looks for a payout popup that is already open and uses it, so that a second one is not
        // put on top.
        std::vector<PBRewardAlert*> open;
        world.FindComponents(open);
        PBRewardAlert* alert = open.empty() ? nullptr : open.front();
        if (!alert) {
            std::vector<MainScene*> scenes;
            world.FindComponents(scenes);
            alert = PBRewardAlert::Create(world);
            if (!alert || scenes.empty()) {
                return;
            }
            scenes.front()->ShowGameAlert(alert, false);
        }
        // Many frames run between here and the tap, and the popup may be gone after one of them.
        // The handle is tested before each use, which a raw pointer would not allow.
        Handle<PBRewardAlert> payout(alert);
        // The tap waits until the popup reports that it has been shown, for at most 600 frames.
        for (int i = 0; i < 600 && payout && !payout->IsDidShow(); ++i) {
            _host.Step(kFrame);
        }
        if (payout) {
            payout->OnAlertClicked();
        }
        // Gives the payout time to play out before the caller prints the done line.
        Run(90);
    }

    Host& _host;
    IAPManager& _store;
    SystemDialogLayer& _dialogs;
};

}  // namespace

// Returns a game that has already run its first 120 frames and is owned by the caller, or null
// when the host could not be created, with the reason on standard error.
std::unique_ptr<Host> StartKilledGame(const std::string& saves) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test that started it
    HostOptions options;
    options.headless = true;
    options.pixels = false;
    // The player is kept in this folder, so a run given the same folder as a killed one goes on
    // from what that one saved.
    options.platform.saveFolder = saves;
    std::string error;
    auto host = Host::Create(options, &error);
    if (!host) {
        std::fprintf(stderr, "killtest: the game did not start: %s\n", error.c_str());
        return nullptr;
    }
    host->Attach(CreateGameApp(*host));
    // The first frames load the player.
    for (int i = 0; i < 120; ++i) {
        host->Step(kFrame);
    }
    return host;
}

// Returns 1 if the game cannot start or lacks a store, dialog layer or player, and 0 once the
// asked number of turns is done.
int RunOfferWorker(const std::string& saves, unsigned seed, bool fullDisk, int actions) {
    auto host = StartKilledGame(saves);
    if (!host) {
        return 1;
    }
    IAPManager* store = IAPManager::Instance();
    auto* dialogs = dynamic_cast<SystemDialogLayer*>(SystemDialogHost::Instance());
    UserData* user = offer_lobby::Player();
    if (!store || !dialogs || !user) {
        std::fprintf(stderr, "killtest: the game has no store or player\n");
        return 1;
    }
    store->Register();  // as an open shop does: orders the store still holds are granted now
    // Leaves time for those grants to land, so that their coins are in the loaded line and not
    // mistaken for the result of the first action.
    for (int i = 0; i < 60; ++i) {
        host->Step(kFrame);
    }
    const Held loaded = Now();
    SayHeld("loaded", loaded);
    if (fullDisk) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Files can now not grow past one byte. With SIGXFSZ ignored, a write beyond that fails
        // with an error instead of ending the process. This is set after loading, so the start
        // itself runs without the limit. It applies to regular files, so output to a pipe still
        // gets through.
        rlimit limit{1, 1};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Done once per save folder: a run that finds the level already reached prints no setup line
    // here.
    if (user->UnlockedLevelID() < kLevel) {
        SayStart("setup", loaded);
        user->SetUnlockedLevelID(kLevel);
        DataManager::SaveUserData();
        SayDone();
    }
    OfferGame game(*host, *store, *dialogs);
    std::mt19937 random(seed);
    // A count of 0 or less sets no end, and the game plays on until it is killed.
    for (int n = 0; actions <= 0 || n < actions; ++n) {
        // The remainder runs from 0 to 5, so the default case is 5: a draw of 17 leads to Lives.
        // The same seed gives the same draws, though what a turn does also depends on the state it
        // finds.
        switch (random() % 6) {
            case 0:
                game.SpecialOffer();
                break;
            case 1:
                game.Piggy();
                break;
            case 2:
                game.Gift();
                break;
            case 3:
                game.LivesVideo();
                break;
            case 4:
                game.RainbowVideo();
                break;
            default:
                game.Lives();
                break;
        }
        // Lets the game run a frame between turns, so work left for the next frame gets its
        // chance.
        game.Run(1);
    }
    return 0;
}

}  // namespace lb::dev
