// Gallery entry "merge", the shops' pictures: the energy shop of a new player (the first 100 free), of a
// player who has paid for energy today, with the choose-one offer running, the offer itself, and the claim
// of a bought bundle; each over the merge scene at the gallery's screen size and in its language.

#include "data/DataManager.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "gallery/SceneHost.h"
#include "merge/MergeGalleryScene.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "merge/core/shop/EnergyShopData.h"
#include "services/ads/AdData.h"
#include "tool/Registry.h"

namespace lb::dev {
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

void DrawMergeShops(GalleryContext& context) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    struct Shot {
        const char* name;
        Prepare prepare;
        Action after;
    };
    auto openShop = [](MergeScene& s) { s.ShowEnergyShopAlert(); };
    const Shot shots[] = {
        {"energy-shop-first", nullptr, openShop},
        {"energy-shop-priced", PaidToday, openShop},
        {"energy-shop-offer", OfferRunning, openShop},
        {"energy-choose-one", OfferRunning, [](MergeScene& s) { s.ShowEnergyChooseOneAlert(nullptr); }},
        {"energy-claim-bundle", BundleBought, [](MergeScene& s) { s.CheckEnergyChooseOne(0, nullptr); }},
    };
    for (const Shot& shot : shots) {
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
        if (!ShootScene(context, screen, "gallery merge", shot.name, kSettleFrames, build)) {
            return;
        }
    }
}

const GalleryRegistrar kMergeShops("merge", DrawMergeShops);

}  // namespace
}  // namespace lb::dev
