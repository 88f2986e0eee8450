// Gallery entry "merge", the shops' pictures: the energy shop of a new player (the first 100 free), of a
// player who has paid for energy today, with the choose-one offer running, the offer itself, and the claim
// of a bought bundle, the coin shop with its sales, deals and items, a refresh, what it sold flying into the storage,
// its button's notice before album 1 rank 5, a bought flash sale's claim and a filled album's claim-all; each over the
// merge scene at the gallery's screen size and in its language.

#include "data/DataManager.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "gallery/SceneHost.h"
#include "merge/MergeGalleryScene.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "merge/core/shop/EnergyShopData.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "merge/shop/MergeCoinShopAlert.h"
#include "services/ads/AdData.h"
#include "tool/Registry.h"

namespace lb::dev {

void DrawMergeShots(GalleryContext& context, const std::vector<MergeShot>& shots) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    for (const MergeShot& shot : shots) {
        if (!context.Wants(shot.name)) {
            continue;
        }
        auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
            auto scene = std::make_unique<MergeGalleryScene>(textures);
            if (!scene->Build(screen, context.language, "", shot.prepare, nullptr, shot.after, false, error)) {
                return nullptr;
            }
            return scene;
        };
        if (!ShootScene(context, screen, "gallery merge", shot.name, shot.frames, build)) {
            return;
        }
    }
}

namespace {

std::shared_ptr<merge::EnergyChooseOneData> Offer() {
    auto user = DataManager::CurrentUser();
    return user && user->PayData() ? user->PayData()->EnergyChooseOneData() : nullptr;
}

void PaidToday(merge::MergeData& merge) {
    auto user = DataManager::CurrentUser();
    if (auto shop = user && user->AdData() ? user->AdData()->MergeEnergyShopData() : nullptr) {
        shop->OnDidClaimFree();
        shop->OnDidClaimed(*merge.Time());
        shop->OnDidClaimed(*merge.Time());
    }
}

void OfferRunning(merge::MergeData& merge) {
    PaidToday(merge);
    if (auto offer = Offer()) {
        offer->Activate();
    }
}

void BundleBought(merge::MergeData& merge) {
    OfferRunning(merge);
    if (auto offer = Offer()) {
        offer->CompleteTransaction(76);
    }
}

void ShopOpen(merge::MergeData& merge) {
    merge.CheckAlbumData();
    for (int rank = 1; rank <= 5; ++rank) {
        merge.GetAlbumData().DidClaim(rank, merge::MergeReward(1, 1));
    }
    if (auto user = DataManager::CurrentUser()) {
        user->CoinData()->Add(5000, true);
    }
}

void SaleBought(merge::MergeData& merge) {
    merge.GetMergeCoinShopData().CheckRefresh();
    merge.GetMergeCoinShopData().RecordPurchasedSaleItem(72);
    if (auto user = DataManager::CurrentUser()) {
        user->CompleteMergeTransaction(72);
    }
}

// Album 3 filled, its pictures shown (their ranks are claimed as they show) and none of its other ranks taken: what
// the claim-all hands out is what the album's ranks still owe.
void AlbumThreeFilled(merge::MergeData& merge) {
    merge::AlbumData& album = merge.GetAlbumData();
    album.Init();
    while (album.AlbumID() < 3) {
        album.OpenNewAlbum();
    }
    album.AddCash(album.GetTotalCollectNum(album.MaxRank()));
    for (int rank = 1; rank <= album.MaxRank(); ++rank) {
        const merge::MergeAlbumBonusCfg* row = album.GetBonusCfg(rank);
        if (row && row->Reward.Type == static_cast<int>(merge::MergeRewardType::MergePicture)) {
            album.DidClaim(rank, row->Reward);
        }
    }
    album.SyncProgress();
    album.SyncPicture();
}

void BuyTwoAndClose(MergeScene& s) {
    s.ShowMergeCoinShopAlert();
    auto* shop = s.GetWorld().FindComponent<merge::MergeCoinShopAlert>();
    if (!shop) {
        return;
    }
    s.GetWorld().Timers().After(shop, 0.8f, [shop] {
        for (int slot : {1, 2}) {
            if (merge::DailyItemPanel* panel = shop->ItemPanel(slot)) {
                panel->BuyAction();
            }
        }
        shop->CloseButtonAction();
    });
}

// The coin shop opened, and its paid refresh 0.8 s later.
void RefreshShop(MergeScene& s) {
    s.ShowMergeCoinShopAlert();
    auto* shop = s.GetWorld().FindComponent<merge::MergeCoinShopAlert>();
    if (!shop) {
        return;
    }
    s.GetWorld().Timers().After(shop, 0.8f, [shop] { shop->RefreshAction(); });
}

void DrawMergeShops(GalleryContext& context) {
    auto openShop = [](MergeScene& s) { s.ShowEnergyShopAlert(); };
    DrawMergeShots(context,
                   {
                       {"energy-shop-first", nullptr, openShop},
                       {"energy-shop-priced", PaidToday, openShop},
                       {"energy-shop-offer", OfferRunning, openShop},
                       {"energy-choose-one", OfferRunning, [](MergeScene& s) { s.ShowEnergyChooseOneAlert(nullptr); }},
                       {"energy-claim-bundle", BundleBought, [](MergeScene& s) { s.CheckEnergyChooseOne(0, nullptr); }},
                       {"coin-shop", ShopOpen, [](MergeScene& s) { s.ShowMergeCoinShopAlert(); }},
                       {"coin-shop-fly-in", ShopOpen, BuyTwoAndClose, 122},
                       // 0.45 s into a refresh: the new items springing back past their size.
                       {"coin-shop-refresh", ShopOpen, RefreshShop, 95},
                       {"coin-shop-button-closed", nullptr, [](MergeScene& s) { s.MergeCoinShopButtonAction(); }},
                       {"flash-sale-claim", SaleBought, [](MergeScene& s) { s.CheckFlashSale(); }},
                       {"album-claim-all", AlbumThreeFilled, [](MergeScene& s) { s.ShowClaimAllRewardAlert(); }},
                   });
}

const GalleryRegistrar kMergeShops("merge", DrawMergeShops);

}  // namespace
}  // namespace lb::dev
