/*
 * Gives compile-time names to relative content addresses, so that the spelling of a path lives in
 * one place and features share it. The templates come first, then kTemplates gathers template
 * constants into an array that can be walked, and the atlases follow outside that array. Nothing
 * here loads or checks anything, so a wrong path still compiles. The array is kept by hand: a new
 * template constant joins it only when it is added there too. The constants are inline, so the
 * program holds one object for each, however many files include the header.
 */
#pragma once
// The catalogue of template and atlas addresses that features name instead of writing the address out.
// Templates end in ".prefab", atlases in ".png". A feature adds its templates here as it ships them.

namespace lb::AddressableRes {

// Popups.
inline constexpr const char* AlertPrefab_MainSettings = "Alert/Settings/MainSettingsAlert.prefab";
// The settings popups share the folder Alert/Settings. An address is the whole path, so moving a
// template to another folder means changing its string here as well.
inline constexpr const char* AlertPrefab_AboutGame = "Alert/Settings/AboutGameAlert.prefab";
inline constexpr const char* AlertPrefab_PersonalizedAds = "Alert/Settings/PersonalizedAdsAlert.prefab";
inline constexpr const char* AlertPrefab_Languages = "Alert/Settings/LanguagesAlert.prefab";
inline constexpr const char* AlertPrefab_Privacy = "Alert/Settings/PrivacyAlert.prefab";
inline constexpr const char* AlertPrefab_ChangeName = "Alert/Settings/ChangeNameAlert.prefab";
// One level deeper than its neighbours, in a folder of its own. An address therefore cannot be
// worked out from the constant's name by a fixed rule.
inline constexpr const char* AlertPrefab_EditProfile = "Alert/Settings/EditProfile/EditProfileAlert.prefab";
// A family with difficulty variants. The plain address has no suffix, and the others put Hard or
// SuperHard just before the extension: BuyBoosterAlert.prefab, BuyBoosterAlertHard.prefab,
// BuyBoosterAlertSuperHard.prefab. They are separate templates and the caller picks the constant;
// nothing here falls back from one to another.
inline constexpr const char* AlertPrefab_BuyBooster = "Alert/BuyBoosterAlert/BuyBoosterAlert.prefab";
inline constexpr const char* AlertPrefab_BuyBoosterHard = "Alert/BuyBoosterAlert/BuyBoosterAlertHard.prefab";
inline constexpr const char* AlertPrefab_BuyBoosterSuperHard = "Alert/BuyBoosterAlert/BuyBoosterAlertSuperHard.prefab";
// The folder and the file carry the same name, so ChooseRoomAlert appears twice in the path. Other
// popups, such as the design one below, lie directly in Alert.
inline constexpr const char* AlertPrefab_ChooseRoom = "Alert/ChooseRoomAlert/ChooseRoomAlert.prefab";
// Stored under BrokenRoom although the constant starts with AlertPrefab_. The prefix makes no
// promise about the folder, so code that selects addresses by the Alert folder would miss this
// one.
inline constexpr const char* AlertPrefab_ChooseBrokenRoom = "BrokenRoom/ChooseBrokenRoomAlert.prefab";
// Lives in the room chooser's folder, so renaming that folder touches this line and
// AlertPrefab_ChooseRoom together.
inline constexpr const char* AlertPrefab_LockedRoomHintTip = "Alert/ChooseRoomAlert/LockedRoomHintTip.prefab";
// The folder CoinShopAlert also holds the template of AlertPrefab_DoubleRewardAlert further down.
inline constexpr const char* AlertPrefab_CoinShop = "Alert/CoinShopAlert/CoinShopAlert.prefab";
// The constant says RoomDesign but the file is DesignAlert, so search the content by the address
// and not by the constant's name.
inline constexpr const char* AlertPrefab_RoomDesign = "Alert/DesignAlert.prefab";
inline constexpr const char* AlertPrefab_DesignCompleted = "Alert/DesignCompletedAlert.prefab";
// Besides the two difficulty variants this family has a OneShot one. OneShot takes the place of
// the difficulty suffix and is not combined with it: there is no address for a hard OneShot start.
inline constexpr const char* AlertPrefab_GameStart = "Alert/GameStartAlert/GameStartAlert.prefab";
inline constexpr const char* AlertPrefab_GameStartHard = "Alert/GameStartAlert/GameStartAlertHard.prefab";
inline constexpr const char* AlertPrefab_GameStartSuperHard = "Alert/GameStartAlert/GameStartAlertSuperHard.prefab";
inline constexpr const char* AlertPrefab_GameStartOneShot = "Alert/GameStartAlert/GameStartAlertOneShot.prefab";
// One template serves success at any difficulty, while the failure popup next to it has three.
// Code that chooses by difficulty needs the choice for the failure only.
inline constexpr const char* AlertPrefab_GameSuccess = "Alert/GameSuccessAlert.prefab";
inline constexpr const char* AlertPrefab_GameFail = "Alert/GameFailAlert/GameFailAlert.prefab";
inline constexpr const char* AlertPrefab_GameFailHard = "Alert/GameFailAlert/GameFailAlertHard.prefab";
inline constexpr const char* AlertPrefab_GameFailSuperHard = "Alert/GameFailAlert/GameFailAlertSuperHard.prefab";
// The template lies directly in Alert, while its atlas SpriteAtlas_LifeShopAlert lies in a folder
// named LifeShopAlert beside it. The one address cannot be turned into the other by swapping the
// extension.
inline constexpr const char* AlertPrefab_LifeShop = "Alert/LifeShopAlert.prefab";
inline constexpr const char* AlertPrefab_MoreStars = "Alert/MoreStarsAlert.prefab";
inline constexpr const char* AlertPrefab_MoreLevels = "Alert/MoreLevelsAlert.prefab";
inline constexpr const char* AlertPrefab_MoreRooms = "Alert/MoreRoomsAlert.prefab";
inline constexpr const char* AlertPrefab_NewRoom = "Alert/NewRoomAlert.prefab";
// Stays in Alert, unlike AlertPrefab_ChooseBrokenRoom, which is under BrokenRoom.
inline constexpr const char* AlertPrefab_NewBrokenRoom = "Alert/NewBrokenRoomAlert.prefab";
// Leaving the game has a single template; leaving a level, below, has the plain, Hard and
// SuperHard ones.
inline constexpr const char* AlertPrefab_QuitGame = "Alert/QuitGameAlert.prefab";
inline constexpr const char* AlertPrefab_QuitLevel = "Alert/QuitLevelAlert/QuitLevelAlert.prefab";
inline constexpr const char* AlertPrefab_QuitLevelHard = "Alert/QuitLevelAlert/QuitLevelAlertHard.prefab";
inline constexpr const char* AlertPrefab_QuitLevelSuperHard = "Alert/QuitLevelAlert/QuitLevelAlertSuperHard.prefab";
inline constexpr const char* AlertPrefab_StarHelp = "Alert/StarHelpAlert.prefab";
// Three templates stand against a single atlas constant, SpriteAtlas_PlayOnAlert, so the
// difficulty choice applies to the template only.
inline constexpr const char* AlertPrefab_PlayOn = "Alert/PlayOnAlert/PlayOnAlert.prefab";
inline constexpr const char* AlertPrefab_PlayOnHard = "Alert/PlayOnAlert/PlayOnAlertHard.prefab";
inline constexpr const char* AlertPrefab_PlayOnSuperHard = "Alert/PlayOnAlert/PlayOnAlertSuperHard.prefab";
// This address and SpriteAtlas_DailyBonusAlert differ in nothing but the extension:
// DailyBonusAlert.prefab against DailyBonusAlert.png in the same folder. A cache key that dropped
// the extension would make the two collide.
inline constexpr const char* AlertPrefab_DailyBonus = "Alert/DailyBonusAlert/DailyBonusAlert.prefab";
inline constexpr const char* AlertPrefab_DailyReward = "Alert/DailyBonusAlert/DailyRewardAlert.prefab";
inline constexpr const char* AlertPrefab_NoNetwork = "Alert/NoNetworkAlert.prefab";
// The template's folder is VideoSpin, but the atlas lies in VideoSpinAlert. Both spellings are
// needed as they stand.
inline constexpr const char* AlertPrefab_VideoSpin = "Alert/VideoSpin/VideoSpinAlert.prefab";
inline constexpr const char* AlertPrefab_VideoSpinHelp = "Alert/VideoSpin/VideoSpinHelpAlert.prefab";
// Kept in the VideoSpin folder, which the constant's name does not show.
inline constexpr const char* AlertPrefab_JackpotReward = "Alert/VideoSpin/JackpotRewardAlert.prefab";
// Remind and Reward differ by a few letters and both compile in place of each other, so check
// which one a caller means.
inline constexpr const char* AlertPrefab_UpdateRemind = "Alert/UpdateRemindAlert.prefab";
inline constexpr const char* AlertPrefab_UpdateReward = "Alert/UpdateRewardAlert.prefab";
// From here some constants keep the closing Alert of the file name, while most above drop it. That
// affects only how callers spell the constant, not the address.
inline constexpr const char* AlertPrefab_DoubleRewardAlert = "Alert/CoinShopAlert/DoubleRewardAlert.prefab";
// The 3 belongs to the name in both the constant and the file. It is not an index, and no other
// number of this popup is listed.
inline constexpr const char* AlertPrefab_CERewardAlert3 = "Alert/CollectEvent/CERewardAlert3.prefab";
inline constexpr const char* AlertPrefab_WelcomeBackAlert = "Alert/WelcomeBackAlert.prefab";
inline constexpr const char* AlertPrefab_Purchase = "Alert/PurchaseAlert.prefab";
inline constexpr const char* AlertPrefab_PremiumDecoration = "Alert/PremiumDecorationAlert.prefab";
inline constexpr const char* AlertPrefab_DesignReward = "Alert/DesignRewardAlert.prefab";
inline constexpr const char* AlertPrefab_PromoteAlert = "Alert/PromoteAlert.prefab";
// These popups lie under Merge/GameAlert, outside the Alert folder, although they share the
// AlertPrefab_ prefix.
inline constexpr const char* AlertPrefab_MergeItemReconfirm = "Merge/GameAlert/ItemReconfirmAlert.prefab";
inline constexpr const char* AlertPrefab_MergeEnergyShop = "Merge/GameAlert/EnergyShopAlert.prefab";
// The folder EnergyChooseOne sits inside GameAlert, one level below the templates around it.
inline constexpr const char* AlertPrefab_MergeEnergyChooseOne =
    "Merge/GameAlert/EnergyChooseOne/EnergyChooseOneAlert.prefab";
inline constexpr const char* AlertPrefab_MergeClaimSaleReward = "Merge/GameAlert/ClaimMergeSaleRewardAlert.prefab";
// Same folder as the popups above it, but with the prefix MergePrefab_, so a search for
// AlertPrefab_Merge does not find it.
inline constexpr const char* MergePrefab_RewardNode = "Merge/GameAlert/MergeRewardNode.prefab";
// The matching lobby button is a separate template, Prefab_SpecialOfferButton, under
// MainScene/MainLayer.
inline constexpr const char* AlertPrefab_SpecialOffer = "Alert/SpecialOfferAlert/SpecialOfferAlert.prefab";
// The PB constants share the folder Alert/PiggyBank. The lobby button spells the folder's name out
// instead, as Prefab_PiggyBankButton.
inline constexpr const char* AlertPrefab_PBMain = "Alert/PiggyBank/PBMainAlert.prefab";
inline constexpr const char* AlertPrefab_PBSaveCoins = "Alert/PiggyBank/PBSaveCoinsAlert.prefab";
inline constexpr const char* AlertPrefab_PBReward = "Alert/PiggyBank/PBRewardAlert.prefab";
inline constexpr const char* AlertPrefab_PBHelp = "Alert/PiggyBank/PBHelpAlert.prefab";
inline constexpr const char* AlertPrefab_SRMain = "Alert/SuperRainbow/SRMainAlert.prefab";
inline constexpr const char* AlertPrefab_SRReward = "Alert/SuperRainbow/SRRewardAlert.prefab";
inline constexpr const char* AlertPrefab_SREnd = "Alert/SuperRainbow/SREndAlert.prefab";
inline constexpr const char* AlertPrefab_SRHelp = "Alert/SuperRainbow/SRHelpAlert.prefab";
// MysterGift is spelled the same way in the constants, the folder and the files. Addresses are
// plain text, so a change of spelling has to be made in the content and in each of these strings
// together.
inline constexpr const char* AlertPrefab_MysterGift = "Alert/MysterGiftAlert/MysterGiftAlert.prefab";
inline constexpr const char* AlertPrefab_MGReward = "Alert/MysterGiftAlert/MGRewardAlert.prefab";

// Shared pieces.
inline constexpr const char* CommonPrefab_LoadingScene = "LoadingScene/LoadingScene.prefab";
// The pieces from here to the timer label lie in Common/Game, unlike the loading scene above,
// which has its own folder.
inline constexpr const char* CommonPrefab_GoalNode = "Common/Game/GoalNode.prefab";
// The file name ends in Tip, which the constant leaves out.
inline constexpr const char* CommonPrefab_GameBoosterLocked = "Common/Game/GameBoosterLockedTip.prefab";
inline constexpr const char* CommonPrefab_RewardNode = "Common/Game/RewardNode.prefab";
// The numbered nodes are three separate constants with no lookup by number, so code that has the
// number at run time must map 1, 2 and 3 to them itself.
inline constexpr const char* CommonPrefab_SmallRewardNode1 = "Common/Game/SmallRewardNode1.prefab";
inline constexpr const char* CommonPrefab_SmallRewardNode2 = "Common/Game/SmallRewardNode2.prefab";
inline constexpr const char* CommonPrefab_SmallRewardNode3 = "Common/Game/SmallRewardNode3.prefab";
inline constexpr const char* CommonPrefab_Bubble = "Common/Game/Bubble.prefab";
inline constexpr const char* CommonPrefab_LevelTagBubble = "Common/Game/LevelTagBubble.prefab";
// TimePanel has no r where TimerLabel has one, in the constants and in the files alike.
inline constexpr const char* CommonPrefab_TimePanel = "Common/Game/TimePanel.prefab";
inline constexpr const char* CommonPrefab_TimerLabel = "Common/Game/TimerLabel.prefab";
inline constexpr const char* CommonPrefab_GuideLayer = "Common/Guide/GuideLayer.prefab";
// The guide's content varies in two independent ways: OneShot goes in front and Arabic at the end.
// That gives four addresses: GuideContent, GuideContentArabic, OneShotGuideContent and
// OneShotGuideContentArabic. The caller has to settle both questions before picking one.
inline constexpr const char* CommonPrefab_GuideContent = "Common/Guide/GuideContent.prefab";
inline constexpr const char* CommonPrefab_GuideContentArabic = "Common/Guide/GuideContentArabic.prefab";
inline constexpr const char* CommonPrefab_OneShotGuideContent = "Common/Guide/OneShotGuideContent.prefab";
inline constexpr const char* CommonPrefab_OneShotGuideContentArabic = "Common/Guide/OneShotGuideContentArabic.prefab";
// The arrow and the hand have a single template each, so neither the language nor OneShot plays a
// part in choosing them.
inline constexpr const char* CommonPrefab_GuideArrow = "Common/Guide/GuideArrow.prefab";
inline constexpr const char* CommonPrefab_GuideHand = "Common/Guide/GuideHand.prefab";

// Lobby layers, buttons and tips.
inline constexpr const char* RetentionBubble = "Alert/RetentionBubble/RetentionBubble.prefab";
// The variant word leads here, as in FirstTryRetentionBubble and OneShotRetentionBubble, whereas
// the start popup puts OneShot at the end. The bubbles also lie under Alert without carrying the
// AlertPrefab_ prefix.
inline constexpr const char* FirstTryRetentionBubble = "Alert/RetentionBubble/FirstTryRetentionBubble.prefab";
inline constexpr const char* OneShotRetentionBubble = "Alert/RetentionBubble/OneShotRetentionBubble.prefab";
// The layers end in Prefab instead of beginning with it. The building and design layers share one
// folder, while the main and plot layers have their own.
inline constexpr const char* BuildingLayerPrefab = "MainScene/BuildingLayer/BuildingLayer.prefab";
inline constexpr const char* DesignLayerPrefab = "MainScene/BuildingLayer/DesignLayer.prefab";
inline constexpr const char* MainLayerPrefab = "MainScene/MainLayer/MainLayer.prefab";
inline constexpr const char* PlotLayerPrefab = "MainScene/PlotLayer/PlotLayer.prefab";
// The lobby buttons lie beside the main layer's template in MainScene/MainLayer. A button and the
// popup of the same feature are separate addresses: DailyBonusButton here, DailyBonusAlert among
// the popups.
inline constexpr const char* Prefab_DailyBonusButton = "MainScene/MainLayer/DailyBonusButton.prefab";
inline constexpr const char* Prefab_VideoSpinButton = "MainScene/MainLayer/VideoSpinButton.prefab";
inline constexpr const char* Prefab_MessageButton = "MainScene/MainLayer/MessageButton.prefab";
inline constexpr const char* Prefab_DoubleRewardTip = "MainScene/MainLayer/DoubleRewardTip.prefab";
inline constexpr const char* Prefab_SpecialOfferButton = "MainScene/MainLayer/SpecialOfferButton.prefab";
inline constexpr const char* Prefab_PiggyBankButton = "MainScene/MainLayer/PiggyBankButton.prefab";
inline constexpr const char* Prefab_SuperRainbowButton = "MainScene/MainLayer/SuperRainbowButton.prefab";
inline constexpr const char* Prefab_MysterGiftButton = "MainScene/MainLayer/MysterGiftButton.prefab";
// Unlike the button above it, the box is stored in the popup's folder under Alert, so moving that
// folder affects this lobby piece as well.
inline constexpr const char* Prefab_MysterGiftBox = "Alert/MysterGiftAlert/MysterGiftBox.prefab";

// The level scene.
inline constexpr const char* GamePrefab_GameSettings = "GameScene/GameSettings.prefab";
inline constexpr const char* GamePrefab_NoMoreMatches = "GameScene/NoMoreMatches.prefab";
// The file is plain LeftUI, without the Game of the constant. The left and right sides are
// separate templates with the same three variants, so a difficulty has to be applied to both or
// the sides will not match.
inline constexpr const char* GamePrefab_GameLeftUI = "GameScene/LeftUI.prefab";
inline constexpr const char* GamePrefab_GameLeftUIHard = "GameScene/LeftUIHard.prefab";
inline constexpr const char* GamePrefab_GameLeftUISuperHard = "GameScene/LeftUISuperHard.prefab";
inline constexpr const char* GamePrefab_GameRightUI = "GameScene/RightUI.prefab";
inline constexpr const char* GamePrefab_GameRightUIHard = "GameScene/RightUIHard.prefab";
inline constexpr const char* GamePrefab_GameRightUISuperHard = "GameScene/RightUISuperHard.prefab";
// The plain button is spelled Normal, while the other families give their plain template no
// suffix. Adding an empty suffix to PlayButton would not produce an address that is listed here.
inline constexpr const char* PlayButton_Normal = "Common/Game/PlayButton/PlayButtonNormal.prefab";
inline constexpr const char* PlayButton_Hard = "Common/Game/PlayButton/PlayButtonHard.prefab";
inline constexpr const char* PlayButton_SuperHard = "Common/Game/PlayButton/PlayButtonSuperHard.prefab";
// TC and MC each have one button, with no Hard or SuperHard form, so the difficulty suffixes do
// not combine with them.
inline constexpr const char* PlayButton_TC = "Common/Game/PlayButton/PlayButtonTC.prefab";
inline constexpr const char* PlayButton_MC = "Common/Game/PlayButton/PlayButtonMC.prefab";
// As in the start popup, OneShot replaces the difficulty suffix.
inline constexpr const char* PlayButton_OneShot = "Common/Game/PlayButton/PlayButtonOneShot.prefab";

// Broken rooms.
inline constexpr const char* BrokenBuildingLayerPrefab = "BrokenRoom/BuildingLayer/BrokenBuildingLayer.prefab";
// Lies directly in BrokenRoom, while the building and design layers are in its BuildingLayer
// folder. The file name repeats BrokenRoom, which the constant has as its prefix.
inline constexpr const char* BrokenRoom_MainLayer = "BrokenRoom/BrokenRoomMainLayer.prefab";
inline constexpr const char* BrokenRoom_TulipHelpAlert = "BrokenRoom/TulipHelpAlert.prefab";
inline constexpr const char* BrokenRoom_DesignLayer = "BrokenRoom/BuildingLayer/BrokenDesignLayer.prefab";
// The constant drops the Alert of the file name, although BrokenRoom_TulipHelpAlert keeps it.
inline constexpr const char* BrokenRoom_MoreTulips = "BrokenRoom/MoreTulipsAlert.prefab";

// Every template above, for the content check.
inline constexpr const char* kTemplates[] = {AlertPrefab_MainSettings,
                                             AlertPrefab_AboutGame,
                                             AlertPrefab_PersonalizedAds,
                                             AlertPrefab_Languages,
                                             AlertPrefab_Privacy,
                                             AlertPrefab_ChangeName,
                                             AlertPrefab_EditProfile,
                                             AlertPrefab_BuyBooster,
                                             AlertPrefab_BuyBoosterHard,
                                             AlertPrefab_BuyBoosterSuperHard,
                                             AlertPrefab_ChooseRoom,
                                             AlertPrefab_ChooseBrokenRoom,
                                             AlertPrefab_LockedRoomHintTip,
                                             AlertPrefab_CoinShop,
                                             AlertPrefab_RoomDesign,
                                             AlertPrefab_DesignCompleted,
                                             AlertPrefab_GameStart,
                                             AlertPrefab_GameStartHard,
                                             AlertPrefab_GameStartSuperHard,
                                             AlertPrefab_GameStartOneShot,
                                             AlertPrefab_GameSuccess,
                                             AlertPrefab_GameFail,
                                             AlertPrefab_GameFailHard,
                                             AlertPrefab_GameFailSuperHard,
                                             AlertPrefab_LifeShop,
                                             AlertPrefab_MoreStars,
                                             AlertPrefab_MoreLevels,
                                             AlertPrefab_MoreRooms,
                                             AlertPrefab_NewRoom,
                                             AlertPrefab_NewBrokenRoom,
                                             AlertPrefab_QuitGame,
                                             AlertPrefab_QuitLevel,
                                             AlertPrefab_QuitLevelHard,
                                             AlertPrefab_QuitLevelSuperHard,
                                             AlertPrefab_StarHelp,
                                             AlertPrefab_PlayOn,
                                             AlertPrefab_PlayOnHard,
                                             AlertPrefab_PlayOnSuperHard,
                                             AlertPrefab_DailyBonus,
                                             AlertPrefab_DailyReward,
                                             AlertPrefab_NoNetwork,
                                             AlertPrefab_VideoSpin,
                                             AlertPrefab_VideoSpinHelp,
                                             AlertPrefab_JackpotReward,
                                             AlertPrefab_UpdateRemind,
                                             AlertPrefab_UpdateReward,
                                             AlertPrefab_DoubleRewardAlert,
                                             AlertPrefab_CERewardAlert3,
                                             AlertPrefab_WelcomeBackAlert,
                                             AlertPrefab_Purchase,
                                             AlertPrefab_PremiumDecoration,
                                             AlertPrefab_DesignReward,
                                             AlertPrefab_PromoteAlert,
                                             AlertPrefab_SpecialOffer,
                                             AlertPrefab_PBMain,
                                             AlertPrefab_PBSaveCoins,
                                             AlertPrefab_PBReward,
                                             AlertPrefab_PBHelp,
                                             AlertPrefab_MysterGift,
                                             AlertPrefab_MGReward,
                                             CommonPrefab_LoadingScene,
                                             CommonPrefab_GoalNode,
                                             CommonPrefab_GameBoosterLocked,
                                             CommonPrefab_RewardNode,
                                             CommonPrefab_SmallRewardNode1,
                                             CommonPrefab_SmallRewardNode2,
                                             CommonPrefab_SmallRewardNode3,
                                             CommonPrefab_Bubble,
                                             CommonPrefab_LevelTagBubble,
                                             CommonPrefab_TimePanel,
                                             CommonPrefab_TimerLabel,
                                             CommonPrefab_GuideLayer,
                                             CommonPrefab_GuideContent,
                                             CommonPrefab_GuideContentArabic,
                                             CommonPrefab_OneShotGuideContent,
                                             CommonPrefab_OneShotGuideContentArabic,
                                             CommonPrefab_GuideArrow,
                                             CommonPrefab_GuideHand,
                                             RetentionBubble,
                                             FirstTryRetentionBubble,
                                             OneShotRetentionBubble,
                                             BuildingLayerPrefab,
                                             DesignLayerPrefab,
                                             MainLayerPrefab,
                                             PlotLayerPrefab,
                                             Prefab_DailyBonusButton,
                                             Prefab_VideoSpinButton,
                                             Prefab_MessageButton,
                                             Prefab_DoubleRewardTip,
                                             Prefab_SpecialOfferButton,
                                             Prefab_PiggyBankButton,
                                             Prefab_MysterGiftButton,
                                             Prefab_MysterGiftBox,
                                             GamePrefab_GameSettings,
                                             GamePrefab_NoMoreMatches,
                                             GamePrefab_GameLeftUI,
                                             GamePrefab_GameLeftUIHard,
                                             GamePrefab_GameLeftUISuperHard,
                                             GamePrefab_GameRightUI,
                                             GamePrefab_GameRightUIHard,
                                             GamePrefab_GameRightUISuperHard,
                                             PlayButton_Normal,
                                             PlayButton_Hard,
                                             PlayButton_SuperHard,
                                             PlayButton_TC,
                                             PlayButton_MC,
                                             PlayButton_OneShot,
                                             BrokenBuildingLayerPrefab,
                                             BrokenRoom_MainLayer,
                                             BrokenRoom_TulipHelpAlert,
                                             BrokenRoom_DesignLayer,
                                             BrokenRoom_MoreTulips};

// Sprite atlases.
inline constexpr const char* CommonSpriteAtlas_Goals = "Common/Goals.png";
// The atlases are declared after kTemplates and are not in it, so a walk over that array does not
// meet them. The booster's button and its icon are in two different atlases.
inline constexpr const char* CommonSpriteAtlas_BoosterButton = "Common/BoosterButton.png";
inline constexpr const char* CommonSpriteAtlas_BoosterIcon = "Common/BoosterIcon.png";
// The folder and the file are both called Common; this is one atlas among several in that folder.
inline constexpr const char* CommonSpriteAtlas_Common = "Common/Common.png";
inline constexpr const char* CommonSpriteAtlas_Guide = "Common/Guide.png";
// The prefix shortens from CommonSpriteAtlas_ to CommonAtlas_ here. The values are of the same
// kind, so a search for the shared atlases needs both prefixes.
inline constexpr const char* CommonAtlas_RewardNode = "Common/RewardNode.png";
// One atlas constant stands against the three numbered SmallRewardNode templates.
inline constexpr const char* CommonAtlas_SmallRewardNode = "Common/SmallRewardNode.png";
inline constexpr const char* CommonAtlas_TagRewardNode = "Common/TagRewardNode.png";
// The file is only Retention.png, and it lies in Common, while the bubble templates are under
// Alert.
inline constexpr const char* CommonAtlas_RetentionBubble = "Common/Retention.png";
inline constexpr const char* SpriteAtlas_MainLayer = "MainScene/MainLayer.png";
inline constexpr const char* SpriteAtlas_TaskButton = "MainScene/TaskButton.png";
// Broken rooms have a task button atlas of their own in the BrokenRoom folder, separate from the
// one above, so the caller must choose by the kind of room.
inline constexpr const char* SpriteAtlas_BrokenTaskButton = "BrokenRoom/BrokenTaskButton.png";
// The atlas has a folder of its own inside GameScene, whereas the level scene's templates lie
// directly in GameScene.
inline constexpr const char* SpriteAtlas_GameLayer = "GameScene/GameLayer/GameLayer.png";
inline constexpr const char* SpriteAtlas_PlayOnAlert = "Alert/PlayOnAlert/PlayOnAlert.png";
inline constexpr const char* SpriteAtlas_LifeShopAlert = "Alert/LifeShopAlert/LifeShopAlert.png";
inline constexpr const char* SpriteAtlas_DailyBonusAlert = "Alert/DailyBonusAlert/DailyBonusAlert.png";
// A single atlas address serves this popup's name, although the templates have Hard, SuperHard and
// OneShot forms.
inline constexpr const char* SpriteAtlas_GameStartAlert = "Alert/GameStartAlert/GameStartAlert.png";
inline constexpr const char* SpriteAtlas_VideoSpinAlert = "Alert/VideoSpinAlert/VideoSpinAlert.png";
// Named UpdateAlert after neither AlertPrefab_UpdateRemind nor AlertPrefab_UpdateReward; no other
// atlas here carries the word Update.
inline constexpr const char* SpriteAtlas_UpdateAlert = "Alert/UpdateAlert/UpdateAlert.png";
// The atlas has its own folder, while the template of the same name is kept in the coin shop's.
inline constexpr const char* SpriteAtlas_DoubleRewardAlert = "Alert/DoubleRewardAlert/DoubleRewardAlert.png";
// Lies directly in Alert and is not named after a single popup.
inline constexpr const char* SpriteAtlas_Offers = "Alert/Offers.png";
// PBMainAlert is a folder here, next to the template file PBMainAlert.prefab in Alert/PiggyBank.
inline constexpr const char* SpriteAtlas_PBMainAlert = "Alert/PiggyBank/PBMainAlert/PBMainAlert.png";
inline constexpr const char* SpriteAtlas_SuperRainbow = "Alert/SuperRainbow/SuperRainbow.png";
// Each of the three CE atlases has a folder named like its file, so the name appears twice in each
// path.
inline constexpr const char* SpriteAtlas_CEMainAlert = "Alert/CollectEvent/CEMainAlert/CEMainAlert.png";
inline constexpr const char* SpriteAtlas_CEProgress = "Alert/CollectEvent/CEProgress/CEProgress.png";
inline constexpr const char* SpriteAtlas_CECollectAlert = "Alert/CollectEvent/CECollectAlert/CECollectAlert.png";
inline constexpr const char* SpriteAtlas_LevelTag = "Alert/LevelTag/LevelTag.png";
// The MC atlases lie in MagicChallenge, outside Alert, although one of them is a life shop like
// SpriteAtlas_LifeShopAlert. The two life shops do not share an address.
inline constexpr const char* SpriteAtlas_MCLayer = "MagicChallenge/MCLayer.png";
inline constexpr const char* SpriteAtlas_MCLifeShop = "MagicChallenge/MCLifeShop.png";
inline constexpr const char* SpriteAtlas_MysterGift = "Alert/MysterGiftAlert/MysterGiftAlert.png";
// The three RC atlases follow one pattern, with a folder per file under Alert/RaceChallenge.
inline constexpr const char* SpriteAtlas_RCMainAlert = "Alert/RaceChallenge/RCMainAlert/RCMainAlert.png";
inline constexpr const char* SpriteAtlas_RCLevelBoard = "Alert/RaceChallenge/RCLevelBoard/RCLevelBoard.png";
inline constexpr const char* SpriteAtlas_RCHelpAlert = "Alert/RaceChallenge/RCHelpAlert/RCHelpAlert.png";
// Christmas and Autumn are spelled SaleAlert, while Halloween and BlackFriday below are
// SalesAlert. A path put together from the holiday's name and one fixed ending would miss two of
// the four, so use the constants.
inline constexpr const char* SpriteAtlas_ChristmasSaleAlert = "Alert/HolidaySalesAlert/ChristmasSaleAlert.png";
inline constexpr const char* SpriteAtlas_AutumnSaleAlert = "Alert/HolidaySalesAlert/AutumnSaleAlert.png";
inline constexpr const char* SpriteAtlas_HalloweenSalesAlert = "Alert/HolidaySalesAlert/HalloweenSalesAlert.png";
inline constexpr const char* SpriteAtlas_BlackFridaySalesAlert = "Alert/HolidaySalesAlert/BlackFridaySalesAlert.png";
// The constant and the file share only the number 1, so this line is the one place that ties the
// name to Series1.png.
inline constexpr const char* SpriteAtlas_SEMainAlert1 = "StickerEvent/Series1.png";

}  // namespace lb::AddressableRes
