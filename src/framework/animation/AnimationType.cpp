/*
 * Maps animation types to their names, template addresses and pool sizes, and picks the reward
 * title for the current language. One constant table, indexed by the numeric value of the type,
 * serves both name and address, so the order of its rows and of the enum must agree.
 * AnimationPools asks for the address to load a template, for the name to label the type's
 * container and its reports, and for the size when it makes the pool. The functions keep no state
 * of their own, so they need no order of calls.
 */
#include "framework/animation/AnimationType.h"

#include <array>

#include "framework/localization/VTLanguage.h"

namespace lb {

namespace {

// The limit for a type outside the localized titles, passed to PrefabObjectPool when the pool is
// made. A node recycled into a full pool is destroyed. Each type has its own pool, so the limit
// counts per type: 20 ExplodeRow nodes and 20 ExplodeCol nodes can wait side by side.
constexpr int kPoolMaxSize = 20;

// A row has no field for its type: its place in the table is its key. None is row 0,
// ClearNormalElement_1 row 1 and ExplodeRow row 7. A type added in the middle of the enum needs
// its row at the same place, or later types take the name and address of a neighbour. The array's
// size is kTypeCount: a row too many does not compile, but a row too few does, and leaves null
// pointers at the end, from which no std::string can be built.
struct AnimationRow {
    // Names the container object under AnimationPools and appears in the missing-asset reports. No
    // lookup here goes by it, so it need not match the file name: CurrencyCollect loads
    // CurrencyCollectShine.prefab and BuildCleanParticle_S loads SlotCleanSmall.prefab.
    const char* name;
    // What the template loader is asked for, so it has to match the asset's address. Two types may
    // share one: RopeParticle and Rope both load ElementRope.prefab. With the registered loader
    // that template is built once, since AnimationPools caches it by address, yet each type still
    // gets its own pool and container. The strings are literals, so the pointers stay valid for
    // the whole run.
    const char* address;
};

// Indexed by the type's value.
constexpr std::array<AnimationRow, AnimationRes::kTypeCount> kAnimations = {{
    {"None", ""},
    {"ClearNormalElement_1", "Animations/ElementNormal/ElementNormal_1.prefab"},
    {"ClearNormalElement_2", "Animations/ElementNormal/ElementNormal_2.prefab"},
    {"ClearNormalElement_3", "Animations/ElementNormal/ElementNormal_3.prefab"},
    {"ClearNormalElement_4", "Animations/ElementNormal/ElementNormal_4.prefab"},
    {"ClearNormalElement_5", "Animations/ElementNormal/ElementNormal_5.prefab"},
    {"ClearNormalElement_6", "Animations/ElementNormal/ElementNormal_6.prefab"},
    {"ExplodeRow", "Animations/Elements/Effect/ExplodeRow.prefab"},
    {"ExplodeCol", "Animations/Elements/Effect/ExplodeCol.prefab"},
    {"ExplodeBomb", "Animations/Elements/Effect/ExplodeBomb.prefab"},
    {"ExplodeCross", "Animations/Elements/Effect/ExplodeCross.prefab"},
    {"ExplodeSuperCross", "Animations/Elements/Effect/ExplodeSuperCross.prefab"},
    {"ExplodeSuperRainbow", "Animations/Elements/Effect/ExplodeSuperRainbow.prefab"},
    {"RainbowLight", "Animations/Elements/Effect/Rainbow/ElementRainbowLight.prefab"},
    {"NewEffect", "Animations/NewEffect.prefab"},
    {"ExplodeAround", "Animations/Elements/Effect/ExplodeAround.prefab"},
    {"ExplodeSuperAround", "Animations/Elements/Effect/ExplodeSuperAround.prefab"},
    {"WaitExplode", "Animations/Elements/Effect/Rainbow/WaitExplode.prefab"},
    {"TintEffect", "Animations/Elements/Effect/TintEffect.prefab"},
    {"BonusEffectParticle", "Animations/Elements/Effect/BonusEffectParticle.prefab"},
    {"BookParticle_1", "Animations/Elements/Book/BookParticle_1.prefab"},
    {"BookParticle_2", "Animations/Elements/Book/BookParticle_2.prefab"},
    {"BookParticle_3", "Animations/Elements/Book/BookParticle_3.prefab"},
    {"BookParticle_4", "Animations/Elements/Book/BookParticle_4.prefab"},
    {"BookParticle_5", "Animations/Elements/Book/BookParticle_5.prefab"},
    {"GrassplotParticle_1", "Animations/Elements/Grassplot/GrassplotParticle_1.prefab"},
    {"GrassplotParticle_2", "Animations/Elements/Grassplot/GrassplotParticle_2.prefab"},
    {"GrassplotParticle_3", "Animations/Elements/Grassplot/GrassplotParticle_3.prefab"},
    {"RopeParticle", "Animations/ElementRope/ElementRope.prefab"},
    {"Rope", "Animations/ElementRope/ElementRope.prefab"},
    {"IceLock", "Animations/ElementIceLock/ElementIceLock.prefab"},
    {"Statue", "Animations/ElementStatue/ElementStatue.prefab"},
    {"Wall", "Animations/Elements/ElementWall.prefab"},
    {"ColoredBox", "Animations/Elements/ElementColoredBox.prefab"},
    {"Carpet", "Animations/Elements/ElementCarpet.prefab"},
    {"Portal", "GameScene/Elements/ElementPortal.prefab"},
    {"Jam", "Animations/Elements/ElementJam.prefab"},
    {"Envelope", "Animations/Elements/ElementEnvelope.prefab"},
    {"Petal", "Animations/Elements/ElementPetal.prefab"},
    {"Cookie_1", "Animations/ElementCookie/ElementCookie_1.prefab"},
    {"Cookie_2", "Animations/ElementCookie/ElementCookie_2.prefab"},
    {"Cookie_3", "Animations/ElementCookie/ElementCookie_3.prefab"},
    {"Hay_1", "Animations/ElementHay/ElementHay_1.prefab"},
    {"Hay_2", "Animations/ElementHay/ElementHay_2.prefab"},
    {"Cat", "GameScene/Elements/ElementCat.prefab"},
    {"Bread", "GameScene/Elements/ElementBread.prefab"},
    {"Scarf", "Animations/Elements/ElementScarf.prefab"},
    {"Jigsaw", "Animations/ElementJigsaw/ElementJigsaw.prefab"},
    {"Billiards", "Animations/ElementBilliards/ElementBilliards.prefab"},
    {"Poker", "Animations/ElementPoker/ElementPokerAnimation.prefab"},
    {"YoYoTarget", "GameScene/Elements/ElementYoYoTarget.prefab"},
    {"Chick", "Animations/ElementChick/ElementChickExplode.prefab"},
    {"Blinds", "Animations/ElementBlinds/BlindsAnimation.prefab"},
    {"Lollipop", "Animations/ElementLollipop/ElementLollipopExplode.prefab"},
    {"Skirt", "Animations/ElementSkirt/ElementSkirtAnimation.prefab"},
    {"Snowman", "Animations/ElementSnowman/ElementSnowmanAnimation.prefab"},
    {"BoosterHammer", "Animations/Boosters/BoosterHammer.prefab"},
    {"BoosterHammerCross", "Animations/Boosters/BoosterHammerCross.prefab"},
    {"BoosterShuffle", "Animations/Boosters/BoosterShuffle.prefab"},
    {"BoosterPre", "Animations/Boosters/BoosterPre.prefab"},
    {"LoadingTip_1", "LoadingScene/LoadingTip_1.prefab"},
    {"LoadingTip_2", "LoadingScene/LoadingTip_2.prefab"},
    {"LoadingTip_3", "LoadingScene/LoadingTip_3.prefab"},
    {"LoadingTip_4", "LoadingScene/LoadingTip_4.prefab"},
    {"LoadingTip_5", "LoadingScene/LoadingTip_5.prefab"},
    {"GoalCompleted", "GameScene/GoalCompleted.prefab"},
    {"StarFlying", "Animations/StarFlying/StarFlying.prefab"},
    {"CollectStar", "Animations/Alert/CollectStar.prefab"},
    {"CollectStar2", "Animations/Alert/CollectStar2.prefab"},
    {"CostStar", "Animations/Alert/CostStar.prefab"},
    {"CollectCoin", "Animations/Alert/CollectCoin.prefab"},
    {"CollectEnergy", "Animations/Alert/CollectEnergy.prefab"},
    {"CollectTulip", "Animations/Alert/CollectTulip.prefab"},
    {"CollectTulip2", "Animations/Alert/CollectTulip2.prefab"},
    {"SkipBonusMoves", "GameScene/SkipBonusMoves.prefab"},
    {"BonusCoins", "GameScene/BonusCoins.prefab"},
    {"MatchHint", "Animations/MatchHint/MatchHint.prefab"},
    {"SuperMatchHint", "GameScene/SuperMatchHint.prefab"},
    {"CollectAnimation", "Animations/Alert/CollectAnimation.prefab"},
    {"CollectionBowknot", "GameScene/CollectionBowknot.prefab"},
    {"CollectionAirplane", "GameScene/CollectionAirplane.prefab"},
    {"DoubleRewardLight", "Animations/DoubleRewardLight/DoubleRewardLight.prefab"},
    {"MCCrystalBall", ""},
    {"MCLife", "MagicChallenge/MCLife.prefab"},
    {"MGUnlocked", "Animations/MysterGift/MGUnlocked.prefab"},
    {"MGCollected", "Animations/MysterGift/MGCollected.prefab"},
    {"BuildStarParticle_S", "MainScene/Animations/Building/StarParticle_S.prefab"},
    {"BuildStarParticle_M", "MainScene/Animations/Building/StarParticle_M.prefab"},
    {"BuildStarParticle_L", "MainScene/Animations/Building/StarParticle_L.prefab"},
    {"BuildCleanParticle_S", "Animations/SlotClean/SlotCleanSmall.prefab"},
    {"BuildCleanParticle_M", "Animations/SlotClean/SlotCleanMedium.prefab"},
    {"BuildCleanParticle_L", "Animations/SlotClean/SlotCleanBig.prefab"},
    {"AddDesignProgress", "MainScene/Animations/Building/AddDesignProgress.prefab"},
    {"AddBrokenProgress", "MainScene/Animations/Building/AddBrokenProgress.prefab"},
    {"DesignCompletedReward", "MainScene/Animations/DesignCompletedReward.prefab"},
    {"FreeBoosterVideo", "Animations/Alert/FreeBoosterVideo.prefab"},
    {"DailyBonusReward", "Alert/DailyBonusAlert/DailyBonusReward.prefab"},
    {"RewardShine", "Alert/DailyBonusAlert/RewardShine.prefab"},
    {"VideoSpinProgress", "Alert/VideoSpin/VideoSpinProgress.prefab"},
    {"LevelCompleteTitle_De", "Animations/LevelCompleteTitle/De.prefab"},
    {"LevelCompleteTitle_En", "Animations/LevelCompleteTitle/En.prefab"},
    {"LevelCompleteTitle_Es", "Animations/LevelCompleteTitle/Es.prefab"},
    {"LevelCompleteTitle_Fr", "Animations/LevelCompleteTitle/Fr.prefab"},
    {"LevelCompleteTitle_It", "Animations/LevelCompleteTitle/It.prefab"},
    {"LevelCompleteTitle_Ja", "Animations/LevelCompleteTitle/Ja.prefab"},
    {"LevelCompleteTitle_Ko", "Animations/LevelCompleteTitle/Ko.prefab"},
    {"LevelCompleteTitle_Pt", "Animations/LevelCompleteTitle/Pt.prefab"},
    {"LevelCompleteTitle_Ru", "Animations/LevelCompleteTitle/Ru.prefab"},
    {"LevelCompleteTitle_Th", "Animations/LevelCompleteTitle/Th.prefab"},
    {"LevelCompleteTitle_Tr", "Animations/LevelCompleteTitle/Tr.prefab"},
    {"LevelCompleteTitle_Vi", "Animations/LevelCompleteTitle/Vi.prefab"},
    {"LevelCompleteTitle_Zh", "Animations/LevelCompleteTitle/Zh.prefab"},
    {"LevelCompleteTitle_Zht", "Animations/LevelCompleteTitle/Zht.prefab"},
    {"LevelCompleteTitle_Uk", "Animations/LevelCompleteTitle/Uk.prefab"},
    {"LevelCompleteTitle_Id", "Animations/LevelCompleteTitle/Id.prefab"},
    {"LevelCompleteTitle_Fil", "Animations/LevelCompleteTitle/Fil.prefab"},
    {"LevelCompleteTitle_Ar", "Animations/LevelCompleteTitle/Ar.prefab"},
    {"AlertSuccessTitle_De", "Animations/AlertSuccessTitle/De.prefab"},
    {"AlertSuccessTitle_En", "Animations/AlertSuccessTitle/En.prefab"},
    {"AlertSuccessTitle_Es", "Animations/AlertSuccessTitle/Es.prefab"},
    {"AlertSuccessTitle_Fr", "Animations/AlertSuccessTitle/Fr.prefab"},
    {"AlertSuccessTitle_It", "Animations/AlertSuccessTitle/It.prefab"},
    {"AlertSuccessTitle_Ja", "Animations/AlertSuccessTitle/Ja.prefab"},
    {"AlertSuccessTitle_Ko", "Animations/AlertSuccessTitle/Ko.prefab"},
    {"AlertSuccessTitle_Pt", "Animations/AlertSuccessTitle/Pt.prefab"},
    {"AlertSuccessTitle_Ru", "Animations/AlertSuccessTitle/Ru.prefab"},
    {"AlertSuccessTitle_Th", "Animations/AlertSuccessTitle/Th.prefab"},
    {"AlertSuccessTitle_Tr", "Animations/AlertSuccessTitle/Tr.prefab"},
    {"AlertSuccessTitle_Vi", "Animations/AlertSuccessTitle/Vi.prefab"},
    {"AlertSuccessTitle_Zh", "Animations/AlertSuccessTitle/Zh.prefab"},
    {"AlertSuccessTitle_Zht", "Animations/AlertSuccessTitle/Zht.prefab"},
    {"AlertSuccessTitle_Uk", "Animations/AlertSuccessTitle/Uk.prefab"},
    {"AlertSuccessTitle_Id", "Animations/AlertSuccessTitle/Id.prefab"},
    {"AlertSuccessTitle_Fil", "Animations/AlertSuccessTitle/Fil.prefab"},
    {"AlertSuccessTitle_Ar", "Animations/AlertSuccessTitle/Ar.prefab"},
    {"DesignCompleted_De", "Animations/DesignCompleted/De.prefab"},
    {"DesignCompleted_En", "Animations/DesignCompleted/En.prefab"},
    {"DesignCompleted_Es", "Animations/DesignCompleted/Es.prefab"},
    {"DesignCompleted_Fr", "Animations/DesignCompleted/Fr.prefab"},
    {"DesignCompleted_It", "Animations/DesignCompleted/It.prefab"},
    {"DesignCompleted_Ja", "Animations/DesignCompleted/Ja.prefab"},
    {"DesignCompleted_Ko", "Animations/DesignCompleted/Ko.prefab"},
    {"DesignCompleted_Pt", "Animations/DesignCompleted/Pt.prefab"},
    {"DesignCompleted_Ru", "Animations/DesignCompleted/Ru.prefab"},
    {"DesignCompleted_Th", "Animations/DesignCompleted/Th.prefab"},
    {"DesignCompleted_Tr", "Animations/DesignCompleted/Tr.prefab"},
    {"DesignCompleted_Vi", "Animations/DesignCompleted/Vi.prefab"},
    {"DesignCompleted_Zh", "Animations/DesignCompleted/Zh.prefab"},
    {"DesignCompleted_Zht", "Animations/DesignCompleted/Zht.prefab"},
    {"DesignCompleted_Uk", "Animations/DesignCompleted/Uk.prefab"},
    {"DesignCompleted_Id", "Animations/DesignCompleted/Id.prefab"},
    {"DesignCompleted_Fil", "Animations/DesignCompleted/Fil.prefab"},
    {"DesignCompleted_Ar", "Animations/DesignCompleted/Ar.prefab"},
    {"RewardTitle_De", "Animations/RewardTitle/De.prefab"},
    {"RewardTitle_En", "Animations/RewardTitle/En.prefab"},
    {"RewardTitle_Es", "Animations/RewardTitle/Es.prefab"},
    {"RewardTitle_Fr", "Animations/RewardTitle/Fr.prefab"},
    {"RewardTitle_It", "Animations/RewardTitle/It.prefab"},
    {"RewardTitle_Ja", "Animations/RewardTitle/Ja.prefab"},
    {"RewardTitle_Ko", "Animations/RewardTitle/Ko.prefab"},
    {"RewardTitle_Pt", "Animations/RewardTitle/Pt.prefab"},
    {"RewardTitle_Ru", "Animations/RewardTitle/Ru.prefab"},
    {"RewardTitle_Th", "Animations/RewardTitle/Th.prefab"},
    {"RewardTitle_Tr", "Animations/RewardTitle/Tr.prefab"},
    {"RewardTitle_Vi", "Animations/RewardTitle/Vi.prefab"},
    {"RewardTitle_Zh", "Animations/RewardTitle/Zh.prefab"},
    {"RewardTitle_Zht", "Animations/RewardTitle/Zht.prefab"},
    {"RewardTitle_Uk", "Animations/RewardTitle/Uk.prefab"},
    {"RewardTitle_Id", "Animations/RewardTitle/Id.prefab"},
    {"RewardTitle_Fil", "Animations/RewardTitle/Fil.prefab"},
    {"RewardTitle_Ar", "Animations/RewardTitle/Ar.prefab"},
    {"MergeItemUnlock", "Merge/Animation/MergeItemUnlock.prefab"},
    {"ItemSpawnLand", "Merge/Animation/ItemSpawnLand.prefab"},
    {"ItemMergeShine", "Merge/Animation/ItemMergeShine.prefab"},
    {"Accelerate", "Merge/Animation/Accelerate.prefab"},
    {"ItemDestory", "Merge/Animation/ItemDestory.prefab"},
    {"CurrencyCollect", "Merge/Animation/CurrencyCollectShine.prefab"},
    {"OrderFinishShine", "Merge/Animation/OrderFinishShine.prefab"},
    {"OrderFinishTrail", ""},
    {"StorageItemLand", "Merge/Animation/StorageItemLand.prefab"},
    {"MergeBackpack", "Merge/Animation/MergeBackpack.prefab"},
    {"MergeDrop", "Merge/Animation/MergeDrop.prefab"},
    {"ExtinguisherSmoke", "BrokenRoom/OutFire/NightmareItem2_SmokeParticle.prefab"},
    {"StickerShine", "Alert/StickerEvent/Animation/StickerShine.prefab"},
}};

}  // namespace

// Returns the address by value, or an empty string for a type outside the table. InitAnimationPool
// takes an empty string as a missing template without calling the loader, and then either reports
// it or, when called from Preload, stays silent.
std::string AnimationRes::GetAnimationPrefabFile(AnimationType type) {
    const int value = static_cast<int>(type);
    // Starts at 1, so None is turned away here although it has a row, whereas GetName accepts it.
    // kTypeCount itself is already one past the last row, hence the >=.
    if (value < 1 || value >= kTypeCount) {
        return {};
    }
    // The operator[] of std::array is not required to check the index, so the test above must come
    // first; a negative value cast to size_t would turn into a huge index. The conversion to
    // std::string copies the literal.
    return kAnimations[static_cast<std::size_t>(value)].address;
}

// Tells the pool how many returned objects to keep. The range is not checked: None or an unknown
// number gets kPoolMaxSize, which has no effect, as InitAnimationPool gives up on their empty
// address before it asks for a size.
int AnimationRes::GetAnimationPoolMaxSize(AnimationType type) {
    const int value = static_cast<int>(type);
    // Compares numeric values with both ends included, so the localized titles have to stay one
    // unbroken run in the enum. Another type placed between kFirstLocalizedTitle and
    // kLastLocalizedTitle would lose its pooling, and a title added outside them would be pooled
    // like an ordinary effect.
    const bool localizedTitle =
        value >= static_cast<int>(kFirstLocalizedTitle) && value <= static_cast<int>(kLastLocalizedTitle);
    // With 0 the pool has no room, so a title is destroyed when it is recycled and the next Spawn
    // needs a fresh copy. The pool itself still exists and refers to the prefab, so the template
    // is not loaded again while that prefab lives.
    return localizedTitle ? 0 : kPoolMaxSize;
}

// Gives text for any value, so a report can be written even about a type that has no row. None
// gives its own row's name, and -1 cast to the enum gives the text "-1".
std::string AnimationRes::GetName(AnimationType type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value >= kTypeCount) {
        return std::to_string(value);
    }
    return kAnimations[static_cast<std::size_t>(value)].name;
}

// Reads the language at each call, so a change of language shows from the next call on, while a
// title already spawned keeps the type it was made with. The result is a type, not an object:
// German gives RewardTitle_De, whose row leads to Animations/RewardTitle/De.prefab once Spawn
// loads the template. It picks among the RewardTitle types alone; the level, alert and design
// titles have rows for the same languages but are not chosen here.
AnimationType AnimationRes::GetRewardTitleAnimationType() {
    switch (VTLanguageManager::CurrentGameLanguage()) {
        case VTLanguageType::SimpleChinese:
            return AnimationType::RewardTitle_Zh;
        case VTLanguageType::TraditionalChinese:
            return AnimationType::RewardTitle_Zht;
        case VTLanguageType::French:
            return AnimationType::RewardTitle_Fr;
        case VTLanguageType::Italian:
            return AnimationType::RewardTitle_It;
        case VTLanguageType::German:
            return AnimationType::RewardTitle_De;
        case VTLanguageType::Spanish:
            return AnimationType::RewardTitle_Es;
        case VTLanguageType::Russian:
            return AnimationType::RewardTitle_Ru;
        case VTLanguageType::Korean:
            return AnimationType::RewardTitle_Ko;
        case VTLanguageType::Japanese:
            return AnimationType::RewardTitle_Ja;
        case VTLanguageType::Portuguese:
            return AnimationType::RewardTitle_Pt;
        case VTLanguageType::Arabic:
            return AnimationType::RewardTitle_Ar;
        case VTLanguageType::Turkish:
            return AnimationType::RewardTitle_Tr;
        case VTLanguageType::Ukrainian:
            return AnimationType::RewardTitle_Uk;
        case VTLanguageType::Thai:
            return AnimationType::RewardTitle_Th;
        case VTLanguageType::Vietnamese:
            return AnimationType::RewardTitle_Vi;
        case VTLanguageType::Indonesian:
            return AnimationType::RewardTitle_Id;
        // Another language with its own title takes three changes that belong together: a value in
        // the enum, its row at the same place in the table, and a case in this switch.
        case VTLanguageType::Filipino:
            return AnimationType::RewardTitle_Fil;
        // English has no case of its own and arrives here, together with a language that has no
        // title, so the function returns a usable type whatever the setting holds. A language
        // added to VTLanguageType without a case shows the English title, and because of this
        // default the compiler may not point out the gap.
        default:
            return AnimationType::RewardTitle_En;
    }
}

}  // namespace lb
