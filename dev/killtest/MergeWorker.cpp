#include "killtest/MergeWorker.h"

#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "app/Host.h"
#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/World.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/SystemDialogLayer.h"
#include "killtest/OfferWorker.h"
#include "lobby/MainScene.h"
#include "merge/board/ItemNode.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "merge/core/shop/EnergyShopData.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "merge/lobby/MergeScene.h"
#include "merge/scene/InventoryAlert.h"
#include "merge/shop/EnergyChooseOneAlert.h"
#include "merge/shop/EnergyShopAlert.h"
#include "merge/shop/MergeClaimAlerts.h"
#include "merge/shop/MergeCoinShopAlert.h"
#include "services/ads/AdData.h"
#include "services/store/IAPManager.h"

namespace lb::dev {
namespace {

using merge::EnergyShopAlert;
using merge::InventoryAlert;
using merge::MergeScene;
using merge::SlotReconfirmAlert;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 120;         // the merge mode is open and past its tutorial
constexpr int32_t kTopUp = 5000;    // coins earned before a purchase the player cannot afford
constexpr int32_t kEnergy = 500;    // above the full bar, so that no refill moves it while the test runs
constexpr int kAlbumRanks = 5;      // album 1's first ranks open the coin shop and the bag
constexpr int kChooseOnePack = 73;  // the choose-one offer's first pack
constexpr int kWaitFrames = 600;
constexpr int32_t kStartSlots = 5;  // the bag's first size
// The bubble a setup puts on the board's top right tile, to be freed for coins.
constexpr const char* kBubbleCell = "5004#1=3#3=1";
constexpr int32_t kBubbleRow = 0;
constexpr int32_t kBubbleCol = 8;

struct Held {
    int32_t coins = 0;
    int32_t energy = 0;  // held and owed by bought packs not yet claimed
    int32_t slots = 0;   // the bag's
    int32_t items = 0;   // in the storage and owed by bought packs not yet claimed, and the bubble's tile freed
};

void Say(const char* format, auto... values) {
    std::printf(format, values...);
    std::fflush(stdout);
}

std::shared_ptr<UserData> Player() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

std::shared_ptr<merge::MergeData> Merge() {
    auto user = Player();
    std::shared_ptr<merge::MergeData> data = user ? user->MergeData() : nullptr;
    return data && data->HasConfig() ? data : nullptr;
}

// The item on the bubble's tile, and whether it is the setup's item freed from its bubble.
merge::ItemPtr BubbleTile(merge::MergeData& merge) {
    return merge.GetMergeTilePage().GetItemData(kBubbleRow, kBubbleCol);
}
bool IsBubbleFreed(merge::MergeData& merge) {
    const merge::ItemPtr item = BubbleTile(merge);
    const merge::ItemPtr bubble = merge::ItemFactory(merge.Config()).Create(kBubbleCell);
    return item && bubble && !item->IsBubble() && item->GetItemID() == bubble->GetItemID() &&
           item->GetItemLevel() == bubble->GetItemLevel();
}

std::shared_ptr<merge::EnergyChooseOneData> ChooseOne() {
    auto user = Player();
    return user && user->PayData() ? user->PayData()->EnergyChooseOneData() : nullptr;
}

void AddOwed(const std::vector<merge::MergeReward>& rewards, Held& held) {
    for (const merge::MergeReward& reward : rewards) {
        if (reward.Type == static_cast<int32_t>(merge::MergeRewardType::MergeEnergy)) {
            held.energy += reward.Count;
        } else if (reward.IsMergeItem()) {
            held.items += reward.Count;
        }
    }
}

Held Now() {
    Held held;
    auto user = Player();
    auto merge = Merge();
    if (!user || !merge) {
        return held;
    }
    held.coins = user->CoinData()->Coins();
    held.energy = merge->GetEnergyData().RealEnergy();
    held.slots = merge->GetInventoryData().MaxSlot;
    if (auto storage = merge->GetMergeTilePage().GetStorageItem()) {
        held.items = storage->GetStorageCount();
    }
    held.items += IsBubbleFreed(*merge) ? 1 : 0;
    merge::MergeCoinShopData& shop = merge->GetMergeCoinShopData();
    for (int32_t sale : {71, 72}) {
        const int32_t unclaimed = sale == 71 ? shop.UnclaimedSale1() : shop.UnclaimedSale2();
        if (auto rewards = shop.GetBoughtSaleRewards(sale)) {
            for (int32_t n = 0; n < unclaimed; ++n) {
                AddOwed(*rewards, held);
            }
        }
    }
    if (auto offer = ChooseOne()) {
        for (int32_t product : offer->PurchasedProduct()) {
            if (auto rewards = merge::EnergyChooseOneData::GetReward(product)) {
                AddOwed(*rewards, held);
            }
        }
    }
    return held;
}

void SayHeld(const char* line, Held held) {
    Say("%s %d %d %d %d\n", line, held.coins, held.energy, held.slots, held.items);
}
void SayStart(const char* kind, Held expected) {
    Say("start %s %d %d %d %d\n", kind, expected.coins, expected.energy, expected.slots, expected.items);
}
void SayDone() {
    SayHeld("done", Now());
}

// Why an action could not be made (on standard error, which the test's workers send nowhere).
void Skip(const char* action, const char* why) {
    std::fprintf(stderr, "killtest: no %s: %s\n", action, why);
}

template <typename T>
T* Find() {
    return World::Instance().FindComponent<T>();
}

class MergeGame {
  public:
    MergeGame(Host& host, SystemDialogLayer& dialogs) : _host(host), _dialogs(dialogs) {}

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            _host.Step(kFrame);
        }
    }

    // Steps until `ready` holds, for at most `frames` frames.
    template <typename F>
    bool RunUntil(F ready, int frames = kWaitFrames) {
        for (int i = 0; i < frames && !ready(); ++i) {
            _host.Step(kFrame);
        }
        return ready();
    }

    // The merge scene open with its board taking touches, as the lobby's merge button leaves it.
    MergeScene* Scene() {
        MergeScene* scene = Find<MergeScene>();
        if (!scene) {
            if (MainScene* lobby = Find<MainScene>()) {
                lobby->ReplaceMergeScene();
            }
            RunUntil([] { return Find<MergeScene>() != nullptr; });
            scene = Find<MergeScene>();
        }
        if (scene) {
            RunUntil([scene] { return scene->IsTouchRouted(); }, kWaitFrames / 4);
            Settle(*scene);  // the popups a start shows (a bought pack's claim, an offer) are answered
        }
        if (!scene || !scene->IsTouchRouted()) {
            Skip("action", "the merge scene did not open or takes no touches");
            return nullptr;
        }
        return scene;
    }

    // Coins earned, so that the next purchase is affordable.
    void Earn() {
        auto user = Player();
        if (!user) {
            return;
        }
        Held expected = Now();
        expected.coins += kTopUp;
        SayStart("earn", expected);
        user->AddReward(std::make_shared<Reward>(RewardType::Coins, kTopUp), false);
        DataManager::SaveUserData();
        SayDone();
    }

    bool Affords(int32_t price) {
        auto user = Player();
        if (user && user->CoinData()->Coins() >= price) {
            return true;
        }
        Earn();
        return false;
    }

    // 100 energy bought with coins in the energy shop.
    void EnergyForCoins() {
        MergeScene* scene = Scene();
        if (!scene) {
            return;
        }
        scene->ShowEnergyShopAlert();
        EnergyShopAlert* shop = scene->GetEnergyShopAlert();
        if (!shop || !RunUntil([shop] { return shop->IsDidShow(); })) {
            return;
        }
        auto user = Player();
        auto record = user && user->AdData() ? user->AdData()->MergeEnergyShopData() : nullptr;
        const int32_t price = record && record->IsFirstClaim() ? 0 : shop->GetPrice();
        if (!Affords(price)) {
            Settle(*scene);
            return;
        }
        Held expected = Now();
        expected.coins -= price;
        expected.energy += EnergyShopAlert::kCoinEnergy;
        SayStart("energy", expected);
        shop->BuyAction();
        Run(30);
        SayDone();
        Settle(*scene);
    }

    // A daily item of the merge coin shop bought with coins, or one of its daily deals while one is left
    // today; it goes to the storage.
    void DailyItem(unsigned pick) {
        MergeScene* scene = Scene();
        auto merge = Merge();
        if (!scene || !merge) {
            return;
        }
        merge::MergeCoinShopAlert* shop = OpenCoinShop(*scene);
        if (!shop) {
            return;
        }
        merge::MergeCoinShopData& data = merge->GetMergeCoinShopData();
        const int deal = static_cast<int>(pick % 2);
        merge::DailyItemPanel* dealPanel = shop->DealPanel(deal);
        int slot = -1;
        for (int i = 0; i < merge::MergeCoinShopAlert::kItemSlots && slot < 0; ++i) {
            const int s = static_cast<int>((pick + i) % merge::MergeCoinShopAlert::kItemSlots);
            slot = data.GetDailyItemCount(s) > 0 && data.GetDailyItem(s) && shop->ItemPanel(s) ? s : -1;
        }
        if (pick % 3 == 0 && data.GetDailyDealCount(deal) > 0 && dealPanel && dealPanel->Item()) {
            BuyIntoStorage("deal", *dealPanel);
        } else if (slot < 0) {
            SayStart("setup", Now());
            data.RefreshDailyItem(false);  // all sold: the next day's items
            merge->SaveMergeNow();
            SayDone();
        } else {
            BuyIntoStorage("item", *shop->ItemPanel(slot));
        }
        shop->CloseButtonAction();
        Settle(*scene);
    }

    // A flash sale of the merge coin shop bought through the store and claimed from its popup.
    void FlashSale(unsigned pick) {
        MergeScene* scene = Scene();
        auto merge = Merge();
        if (!scene || !merge) {
            return;
        }
        merge::MergeCoinShopAlert* shop = OpenCoinShop(*scene);
        const int slot = static_cast<int>(pick % 2);
        merge::FlashSalePanel* panel = shop ? shop->FlashPanel(slot) : nullptr;
        if (!panel) {
            return;
        }
        const int32_t product = slot == 0 ? 71 : 72;
        Held expected = Now();
        if (auto rewards = merge->GetMergeCoinShopData().GetFlashProductReward(product)) {
            AddOwed(*rewards, expected);
        }
        SayStart("flash", expected);
        panel->BuyAction();
        BuyInDialog();
        Claim();
        SayDone();
        Settle(*scene);
    }

    // The choose-one offer's first pack bought through the store and claimed from its popup.
    void ChooseOnePack() {
        MergeScene* scene = Scene();
        auto offer = ChooseOne();
        if (!scene || !offer) {
            return;
        }
        if (!offer->IsActive()) {
            SayStart("setup", Now());
            offer->Activate();
            offer->Save();
            SayDone();
            return;
        }
        scene->ShowEnergyChooseOneAlert(nullptr);
        auto* alert = Find<merge::EnergyChooseOneAlert>();
        IAPProductPtr product = IAPManager::Instance()->GetProduct(static_cast<IAPProductID>(kChooseOnePack));
        if (!alert || !product || !RunUntil([alert] { return alert->IsDidShow(); })) {
            Skip("choose-one pack", "its popup did not show");
            return;
        }
        Held expected = Now();
        if (auto rewards = merge::EnergyChooseOneData::GetReward(kChooseOnePack)) {
            AddOwed(*rewards, expected);
        }
        SayStart("choose-one", expected);
        alert->OnPurchaseProduct(product);
        BuyInDialog();
        Claim();
        SayDone();
        Settle(*scene);
    }

    // A slot more in the bag, bought with coins and confirmed.
    void Slot() {
        MergeScene* scene = Scene();
        auto merge = Merge();
        if (!scene || !merge) {
            return;
        }
        merge::InventoryData& bag = merge->GetInventoryData();
        if (bag.MaxSlot >= InventoryAlert::kMaxSlots) {
            SayStart("setup", Now());
            bag.MaxSlot = kStartSlots;  // a bag of its first size, to be bought again
            merge->SaveMergeNow();
            SayDone();
            return;
        }
        const int32_t price = InventoryAlert::GetNewSlotPrice(bag.MaxSlot);
        if (!Affords(price)) {
            return;
        }
        scene->ShowInventoryAlert();
        auto* alert = Find<InventoryAlert>();
        if (!alert || !RunUntil([alert] { return alert->IsDidShow(); })) {
            Skip("slot", "the bag did not open");
            return;
        }
        alert->BuyAction();
        RunUntil([] {
            auto* asked = Find<SlotReconfirmAlert>();
            return asked && asked->IsDidShow();
        });
        auto* question = Find<SlotReconfirmAlert>();
        if (!question || !question->IsDidShow()) {
            Skip("slot", "the bag's question did not show");
            Settle(*scene);
            return;
        }
        Held expected = Now();
        expected.coins -= price;
        expected.slots += 1;
        SayStart("slot", expected);
        question->OnConfirmed();
        Run(30);
        SayDone();
        Settle(*scene);
    }

    // A bubble on the board freed for coins, as the item panel's buy button does; a setup puts one there, to be
    // bought after the next start.
    void Bubble() {
        MergeScene* scene = Scene();
        auto merge = Merge();
        if (!scene || !merge) {
            return;
        }
        const merge::ItemPtr item = BubbleTile(*merge);
        if (_bubblePlaced) {
            return;  // its view comes with the board's next start, and a player taps a bubble he sees
        }
        if (!item || !item->IsBubble()) {
            _bubblePlaced = true;
            SayStart("setup", Now());
            const merge::ItemPtr bubble = merge::ItemFactory(merge->Config()).Create(kBubbleCell);
            if (item) {
                merge->GetMergeTilePage().RemoveItem(item);
            }
            bubble->SetTilePos(kBubbleRow, kBubbleCol);
            merge->GetMergeTilePage().SetItem(bubble);
            merge->SaveMergeNow();
            SayDone();
            return;
        }
        const int32_t price = item->ItemCfg() ? item->ItemCfg()->StorePrice : 0;
        if (!Affords(price)) {
            return;
        }
        Held expected = Now();
        expected.coins -= price;
        expected.items += 1;
        SayStart("bubble", expected);
        scene->BuyBubble(item, price);
        Run(30);
        SayDone();
        Settle(*scene);
    }

  private:
    // A daily item or deal bought with coins, when they are there, into the storage.
    void BuyIntoStorage(const char* kind, merge::DailyItemPanel& panel) {
        const int32_t price = panel.Item() ? panel.Item()->StorePrice : 0;
        if (!panel.Item() || !Affords(price)) {
            return;
        }
        Held expected = Now();
        expected.coins -= price;
        expected.items += 1;
        SayStart(kind, expected);
        panel.BuyAction();
        Run(30);
        SayDone();
    }

    // The merge coin shop, once it shows.
    merge::MergeCoinShopAlert* OpenCoinShop(MergeScene& scene) {
        scene.ShowMergeCoinShopAlert();
        auto* shop = Find<merge::MergeCoinShopAlert>();
        if (!shop || !RunUntil([shop] { return shop->IsDidShow(); })) {
            Skip("coin shop purchase", "the coin shop did not show");
            return nullptr;
        }
        return shop;
    }

    void BuyInDialog() {
        RunUntil([this] { return _dialogs.Current() != nullptr; }, 30);
        if (_dialogs.Current()) {
            _dialogs.Answer(1);  // Buy
        }
    }

    // The claim popup of a bought pack, tapped once it shows.
    void Claim() {
        RunUntil([] {
            auto* claim = Find<merge::ClaimMergeSaleRewardAlert>();
            return claim && claim->IsDidShow();
        });
        if (auto* claim = Find<merge::ClaimMergeSaleRewardAlert>()) {
            claim->OnAlertClicked();
        }
        Run(30);
    }

    // Every popup closed and the board taking touches again.
    void Settle(MergeScene& scene) {
        Handle<MergeScene> kept(&scene);
        for (int i = 0; i < 20 && kept && !kept->IsTouchRouted(); ++i) {
            if (auto* claim = Find<merge::ClaimMergeSaleRewardAlert>(); claim && claim->IsDidShow()) {
                claim->OnAlertClicked();
            } else if (auto* open = Find<VTAlertBase>(); open && open->IsDidShow() && !open->IsDismissing()) {
                open->CloseButtonAction();
            }
            Run(30);
        }
    }

    Host& _host;
    SystemDialogLayer& _dialogs;
    bool _bubblePlaced = false;
};

// The player past the merge mode's tutorial, with the coin shop and the bag open and a full bar of energy.
void OpenMerge(UserData& user, merge::MergeData& merge) {
    if (user.UnlockedLevelID() < kLevel) {
        user.SetUnlockedLevelID(kLevel);
    }
    merge.GetMergeGuideData().OnDidUnlockMerge();
    merge.GetMergeGuideData().IsFinished = true;
    merge.CheckAlbumData();
    for (int rank = 1; rank <= kAlbumRanks; ++rank) {
        if (!merge.GetAlbumData().HasClaimedReward(1, rank)) {
            merge.GetAlbumData().DidClaim(rank, merge::MergeReward(1, 1));
        }
    }
    if (merge.GetEnergyData().RealEnergy() < kEnergy) {
        merge.GetEnergyData().Gain(kEnergy);
    }
    SayStart("setup", Now());
    merge.SaveMergeNow();
    DataManager::SaveUserData();
    SayDone();
}

}  // namespace

int RunMergeWorker(const std::string& saves, unsigned seed, bool fullDisk, int actions) {
    auto host = StartKilledGame(saves);
    if (!host) {
        return 1;
    }
    IAPManager* store = IAPManager::Instance();
    auto* dialogs = dynamic_cast<SystemDialogLayer*>(SystemDialogHost::Instance());
    auto user = Player();
    auto merge = Merge();
    if (!store || !dialogs || !user || !merge) {
        std::fprintf(stderr, "killtest: the game has no store, player or merge mode\n");
        return 1;
    }
    store->Register();  // as an open shop does: orders the store still holds are granted now
    MergeGame game(*host, *dialogs);
    game.Run(60);
    SayHeld("loaded", Now());
    if (fullDisk) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1, 1};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (!merge->GetMergeGuideData().IsFinished || merge->GetEnergyData().RealEnergy() < kEnergy) {
        OpenMerge(*user, *merge);
    }
    std::mt19937 random(seed);
    for (int n = 0; actions <= 0 || n < actions; ++n) {
        const unsigned pick = random();
        switch (pick % 6) {
            case 0:
                game.EnergyForCoins();
                break;
            case 1:
                game.DailyItem(pick / 6);
                break;
            case 2:
                game.FlashSale(pick / 6);
                break;
            case 3:
                game.ChooseOnePack();
                break;
            case 4:
                game.Bubble();
                break;
            default:
                game.Slot();
                break;
        }
        game.Run(1);
    }
    return 0;
}

}  // namespace lb::dev
