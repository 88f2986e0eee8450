#pragma once
// Promotion of the makers' other game: the promoted apps read from a packaged file, the featured one, and the
// player's record of automatic showings of the promotion popup. Opening an app goes through an interface the
// host implements; names from the file are used only when they are plain names.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/coding/VTCoding.h"

namespace lb {

struct PromoteItem {
    std::string AppID;
    std::string UrlScheme;
    std::string MarketID;
    std::string Image;  // picture name; "plumbook" marks the featured app

    // The picture's asset address.
    std::string ImageAddress() const { return "Webp/Promote/" + Image + ".bytes"; }
};

using PromoteItemPtr = std::shared_ptr<const PromoteItem>;

// What the host can do with another app.
class PromoteApps {
  public:
    virtual ~PromoteApps() = default;
    // The running application's, or null (then nothing opens).
    static PromoteApps* Instance();
    static void SetInstance(PromoteApps* apps);

    virtual bool IsInstallApp(const std::string& urlScheme) = 0;
    virtual void OpenInstalledApp(const std::string& urlScheme) = 0;
    virtual void ShowStore(const std::string& appID, bool openInApp) = 0;
};

class PromoteAlert;
class PromoteData;
class World;

class PromoteManager {
  public:
    static constexpr const char* kConfigAddress = "Configs/Promote/Promotion-GooglePlay.json";
    static constexpr const char* kFeaturedImage = "plumbook";

    // The file's text; nothing (missing) or a text that is not an array leaves the list empty.
    explicit PromoteManager(const std::optional<std::string>& json);

    static PromoteManager* Instance();
    static void SetInstance(PromoteManager* manager);

    const std::vector<PromoteItemPtr>& Items() const { return _items; }
    const PromoteItemPtr& PlumBookPromoteItem() const { return _plumBook; }

    // Opens the app when installed, its store page otherwise; nothing without an item.
    static void PlayNow(const PromoteItemPtr& item, PromoteApps& apps);
    // Letters, digits, '_', '-' and '.', not starting with '.': safe in an asset address and as an app id.
    static bool IsPlainName(const std::string& name);

    // The player's schedule of automatic showings, read from its files on first use.
    const std::shared_ptr<PromoteData>& GetPromoteData();
    // Whether the lobby offers the promotion now, and whether it shows it by itself.
    bool IsActive();
    bool ShouldAutoPop();
    // Records a showing and builds the popup with the figure it is due; null when it cannot be built.
    PromoteAlert* ShowedPromote(World& world, bool isAuto);

  private:
    std::vector<PromoteItemPtr> _items;
    PromoteItemPtr _plumBook;
    std::shared_ptr<PromoteData> _data;
};

// The schedule of the promotion popup's automatic showings, saved in its own file pair.
class PromoteData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyAutoShowCount = "1";
    static constexpr const char* CoderKeyLastAutoShowDate = "2";
    static constexpr const char* CoderKeyFigureID = "3";
    static constexpr int32_t PromoteLevelID = 15;
    static constexpr int32_t AutoPromoteMaxCount = 5;

    // What the schedule needs to know about the player and the host.
    struct Context {
        int32_t currentLevelID = 0;
        bool isPassedAllLevels = false;
        bool isOtherGameInstalled = false;
        bool hasFeaturedItem = false;
    };

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    static bool IsActive(const Context& context);
    bool ShouldAutoPop(const Context& context) const;
    // Records a showing and returns the figure (1 or 2) to show; saves.
    int32_t ShowedPromote(bool isAuto);
    // Writes when changed; a failed write keeps the record marked changed.
    bool Save();
    static std::shared_ptr<PromoteData> Load();

    int32_t AutoShowCount() const { return _autoShowCount; }
    double LastAutoShowDate() const { return _lastAutoShowDate; }
    int32_t FigureID() const { return _figureID; }
    bool IsCoderNeed() const { return _isCoderNeed; }

  private:
    int32_t _autoShowCount = 0;
    double _lastAutoShowDate = -1;
    int32_t _figureID = 0;
    mutable bool _isCoderNeed = true;
};

}  // namespace lb
