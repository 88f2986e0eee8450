#pragma once
// The player's ad record, saved inside the player record: one watch record per rewarded-video kind (keys "1" to
// "24"), the continue popup's video mode, the level from which any video is offered, and the interstitial points
// of the running session (not saved).

#include <cstdint>
#include <memory>

#include "data/coding/VTCoding.h"
#include "services/ads/AdCfg.h"
#include "services/ads/VideoAdData.h"

namespace lb {

class FirebaseConfig;
class GameData;
class SpinVideoAdData;
enum class LevelType : int;
namespace merge {
class EnergyShopData;
}

// Where completed play-on videos are reported; the application registers the analytics side.
class VideoAdReporter {
  public:
    virtual ~VideoAdReporter() = default;
    // `scene` is the analytics scene number (3 single continue, 21 to 23 the steps of a series).
    virtual void VideoAdCompleted(int32_t scene, int32_t todayCount, LevelType levelType) = 0;

    static VideoAdReporter* Instance();
    static void SetInstance(VideoAdReporter* reporter);
};

class AdData : public IVTCoding {
  public:
    static constexpr int32_t kScenePlayOn = 3;
    static constexpr int32_t kSceneMultiPlayOn1 = 21;

    // Built from the registered configuration's ad tuning (all zeros without one).
    AdData();
    explicit AdData(const AdCfg& cfg);
    ~AdData() override;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    const AdCfg& GetAdCfg() const { return _adCfg; }
    // Fetched remote values, merged over the packaged ones by the caller: the unlock level, the continue mode and
    // the limits of every kind that has a remote key.
    void UpdateFromConfig(const AdCfg& values);
    // The packaged values with the fetched remote ones over them (a missing remote key keeps the packaged value).
    static AdCfg WithRemoteValues(const AdCfg& packaged, FirebaseConfig& config);

    int32_t VideoAdsUnlockLevel() const { return _videoAdsUnlockLevel; }
    bool IsVideoAdsActive() const;
    PlayOnVideoType GetPlayOnVideoType() const { return _playOnVideoType; }
    void SetPlayOnVideoType(PlayOnVideoType type) { _playOnVideoType = type; }

    int32_t InterstitialValue() const { return _interstitialValue; }
    void SetInterstitialValue(int32_t value) { _interstitialValue = value; }
    bool IsInterstitialRequested() const { return _isInterstitialRequested; }
    void SetIsInterstitialRequested(bool value) { _isInterstitialRequested = value; }
    // Points a finished level is worth: by band of level number for main and one-shot levels, the high band for
    // every other kind; 0 below the low band.
    int32_t GetInterstitialValue(LevelType levelType, int32_t levelID, bool isWin) const;
    // A finished level adds its points and, shortly before they can reach 100, asks for an interstitial to load.
    void AddInterstitialValue(const GameData* gameData, bool isWin);
    // At 100 points the result popup shows an interstitial; shown, the points start again from 0.
    bool ShowInterstitialAds();

    // Main and one-shot levels, treasure-challenge and magic-challenge levels have records; others null.
    VideoAdData* GetPlayOnVideoAdData(LevelType levelType) const;
    lb::MultiPlayOnVideoAdData* GetMultiPlayOnVideoAdData(LevelType levelType) const;
    VideoAdData* GetBoosterVideoAdData(LevelType levelType) const;
    // Counts a continue video of the level's kind and reports it; nothing for null or a kind without a record.
    void DidSingleVideoPlayOn(const GameData* gameData);
    void DidMultiVideoPlayOn(const GameData* gameData, int32_t index);

    const std::shared_ptr<VideoAdData>& LifeStoreVideoAdData() const { return _lifeStore; }
    const std::shared_ptr<VideoAdData>& PlayOnVideoAdData() const { return _playOn; }
    const std::shared_ptr<VideoAdData>& BoosterVideoAdData() const { return _booster; }
    const std::shared_ptr<lb::SpinVideoAdData>& SpinVideoAdData() const { return _spin; }
    const std::shared_ptr<VideoAdData>& FreeCoinsAdData() const { return _freeCoins; }
    const std::shared_ptr<lb::MultiPlayOnVideoAdData>& MultiPlayOnVideoAdData() const { return _multiPlayOn; }
    const std::shared_ptr<lb::LevelCoinsAdData>& LevelCoinsAdData() const { return _levelCoins; }
    const std::shared_ptr<VideoAdData>& SuperRainbowVideoAdData() const { return _superRainbow; }
    const std::shared_ptr<VideoAdData>& TCPlayOnVideoAdData() const { return _tcPlayOn; }
    const std::shared_ptr<VideoAdData>& TCBoosterVideoAdData() const { return _tcBooster; }
    const std::shared_ptr<lb::MultiPlayOnVideoAdData>& TCMultiPlayOnVideoAdData() const { return _tcMultiPlayOn; }
    const std::shared_ptr<VideoAdData>& MCPlayOnVideoAdData() const { return _mcPlayOn; }
    const std::shared_ptr<VideoAdData>& MCBoosterVideoAdData() const { return _mcBooster; }
    const std::shared_ptr<lb::MultiPlayOnVideoAdData>& MCMultiPlayOnVideoAdData() const { return _mcMultiPlayOn; }
    const std::shared_ptr<VideoAdData>& MCLifeVideoAdData() const { return _mcLife; }
    const std::shared_ptr<VideoAdData>& MergeBubbleVideoAdData() const { return _mergeBubble; }
    const std::shared_ptr<VideoAdData>& MergeRefreshShopVideoAdData() const { return _mergeRefresh; }
    const std::shared_ptr<merge::EnergyShopData>& MergeEnergyShopData() const { return _mergeEnergyShop; }
    const std::shared_ptr<VideoAdData>& MergeAccelerateVideoAdData() const { return _mergeAccelerate; }
    const std::shared_ptr<VideoAdData>& MergeDailyEnergyBoxVideoAdData() const { return _mergeDailyEnergyBox; }

  private:
    AdCfg _adCfg;
    int32_t _interstitialValue = 0;
    bool _isInterstitialRequested = false;
    int32_t _videoAdsUnlockLevel = 0;
    PlayOnVideoType _playOnVideoType = PlayOnVideoType::None;
    std::shared_ptr<VideoAdData> _lifeStore;
    std::shared_ptr<VideoAdData> _playOn;
    std::shared_ptr<VideoAdData> _booster;
    std::shared_ptr<lb::SpinVideoAdData> _spin;
    std::shared_ptr<VideoAdData> _freeCoins;
    std::shared_ptr<lb::MultiPlayOnVideoAdData> _multiPlayOn;
    std::shared_ptr<lb::LevelCoinsAdData> _levelCoins;
    std::shared_ptr<VideoAdData> _superRainbow;
    std::shared_ptr<VideoAdData> _tcPlayOn;
    std::shared_ptr<VideoAdData> _tcBooster;
    std::shared_ptr<lb::MultiPlayOnVideoAdData> _tcMultiPlayOn;
    std::shared_ptr<VideoAdData> _mcPlayOn;
    std::shared_ptr<VideoAdData> _mcBooster;
    std::shared_ptr<lb::MultiPlayOnVideoAdData> _mcMultiPlayOn;
    std::shared_ptr<VideoAdData> _mcLife;
    std::shared_ptr<VideoAdData> _mergeBubble;
    std::shared_ptr<VideoAdData> _mergeRefresh;
    std::shared_ptr<merge::EnergyShopData> _mergeEnergyShop;
    std::shared_ptr<VideoAdData> _mergeAccelerate;
    std::shared_ptr<VideoAdData> _mergeDailyEnergyBox;
};

}  // namespace lb
