#pragma once
// Where the sticker album's templates live, each written once here; the popups of a series carry its number
// in place of "{0}" ("SEInfoAlert1"). The album's atlas is the catalogue's SpriteAtlas_SEMainAlert1.

namespace lb::StickerAddresses {

inline constexpr const char* Prefab_StickerEventButton = "MainScene/MainLayer/StickerEventButton.prefab";
inline constexpr const char* AlertPrefab_SEInfoAlert = "Alert/StickerEvent/SEInfoAlert{0}.prefab";
inline constexpr const char* AlertPrefab_SELockedAlert = "Alert/StickerEvent/SELockedAlert{0}.prefab";
inline constexpr const char* AlertPrefab_SEMainAlert1 = "Alert/StickerEvent/SEMainAlert1.prefab";
inline constexpr const char* AlertPrefab_SEHelpAlert = "Alert/StickerEvent/SEHelpAlert.prefab";
inline constexpr const char* AlertPrefab_SERewardAlert = "Alert/StickerEvent/SERewardAlert.prefab";
inline constexpr const char* AlertPrefab_SEGrandRewardAlert = "Alert/StickerEvent/SEGrandRewardAlert.prefab";
inline constexpr const char* Prefab_StickerEventTip = "Alert/StickerEvent/StickerEventTip.prefab";
inline constexpr const char* Prefab_StickerTag = "Alert/StickerEvent/StickerTag{0}.prefab";

}  // namespace lb::StickerAddresses
