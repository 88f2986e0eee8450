/*
 * Declares one event record: the fields that make up its saved state and the operations that read
 * or change them. Two overrides write and read those fields under the Coder keys, and two more
 * name the main and the backup file. Simple getters hand fields out as they are, lists and maps
 * mostly by const reference, so callers look at live state. The draw, status and album operations
 * all share the same private fields, so a change to one field can affect several groups of
 * methods.
 */
#pragma once
// The player's sticker event: its status machine over the dated calendar, the personal run and the album
// (won stickers, claimed sets, draw state). Times are local seconds; -1 is unset.

#include <cstdint>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "events/EventRecord.h"
#include "events/EventServices.h"
#include "events/calendar/EventCalendar.h"

namespace lb::events {

// Forward declarations are enough because this header uses both types only through references and
// pointers.
struct EventConfigs;
class StickerEventCfg;

class StickerEventData final : public EventRecord {
  public:
    // The numbers go into the save, so renumbering would change what an existing save means.
    // InitWithCoder accepts 0 up to InActive and turns anything else into None, so a state added
    // after InActive must also raise that upper bound.
    enum class EventStatus {
        None = 0,
        Closed = 1,
        Open = 2,
        PrepareActive = 3,
        Active = 4,
        PrepareInAcitve = 5,
        InActive = 6
    };
    // These numbers are saved as well, as the elements of the _drawPools list, so existing values
    // must keep their meaning.
    enum class DrawType { None = 0, Fixed = 1, RandomNew = 2, RandomUnlocked = 3, Guarantee = 4, Random = 5 };
    using CountMap = tsl::ordered_map<int, int>;

    static constexpr int MAX_NO_REWARD_STREAK = 4;
    // FIRST_REWARD and THIRD_REWARD are both 0, so they cannot be separate case labels in one
    // switch.
    static constexpr int FIRST_REWARD = 0;
    static constexpr int SECOND_REWARD = 1;
    static constexpr int THIRD_REWARD = 0;
    static constexpr int FOURTH_REWARD = 2;
    static constexpr int kOpenLevel = 15;  // the entry shows from this level, locked below the unlock level
    // The entries add up to 57. Drawn in proportion with all 13 present, each of the first seven
    // has 6/57 (about 10.5%) and each of the last three 2/57 (about 3.5%).
    static constexpr int STICKER_WEIGHTS[13] = {6, 6, 6, 6, 6, 6, 6, 3, 3, 3, 2, 2, 2};
    static constexpr int REWARD_WEIGHTS[5] = {2, 2, 2, 1, 1};

    // Keys of the saved fields. Each must stay unique and unchanged: under a renamed key the old
    // value is no longer found, and the field falls back to its default on load. The numbering
    // does not follow the order of the fields.
    static constexpr const char* CoderStatus = "1";
    static constexpr const char* CoderCurrentSticker = "2";
    static constexpr const char* CoderCollectedSticker = "3";
    static constexpr const char* CoderBeginDate = "4";
    static constexpr const char* CoderEndDate = "5";
    static constexpr const char* CoderTempStickers = "6";
    static constexpr const char* CoderColletedRewards = "7";
    static constexpr const char* CoderUnlockedStickers = "8";
    static constexpr const char* CoderEventID = "9";
    static constexpr const char* CoderNoRewardStreak = "10";
    static constexpr const char* CoderPassedLevel = "11";
    static constexpr const char* CoderDrawPools = "12";
    static constexpr const char* CoderTempUnlockedSticker = "13";
    static constexpr const char* CoderEventEndDate = "14";
    static constexpr const char* CoderHasUnlockedEntry = "15";
    static constexpr const char* CoderHasShowedHelpAlert = "16";

    StickerEventData(const EventContext& context, const EventConfigs& configs);

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    std::string FileName() const override { return "/StickerEventData.bin"; }
    std::string BackupFileName() const override { return "/StickerEventDataBackup.bin"; }

    // Status and timing.
    bool CheckOpen();
    bool CheckActivate();
    void ActivateEvent();
    bool CheckInactivate();
    void InactivateEvent();
    bool CheckClose();
    void CloseEvent();
    void ActiveNewEvent(const EventDateCfg& cfg);
    void ActiveNewEvent(int eventID);
    void CalibrateDate();
    bool ShouldShowEntrance();
    // True for Active alone; neither of the two prepare states counts.
    bool IsActive() const { return _status == EventStatus::Active; }
    bool HasPassedEndDate() const;
    bool HasPassedEventEndDate() const;
    int GetRemainSeconds();
    const EventDateCfg* GetCurrentDateCfg() const;
    void UnlockEntrance();
    void ShowedHelpAlert();

    EventStatus Status() const { return _status; }
    int EventID() const { return _eventID; }
    const StickerEventCfg* GetStickerEventCfg() const;
    bool HasUnlockedEntry() const { return _hasUnlockedEntry; }
    bool HasShowedHelpAlert() const { return _hasShowedHelpAlert; }
    int PassedLevel() const { return _passedLevel; }
    int CurrentStickerID() const { return _currentStickerID; }
    const CountMap& TempStickers() const { return _tempStickers; }
    double ActiveBeginDate() const { return _activeBeginDate; }
    double ActiveEndDate() const { return _activeEndDate; }
    double CurrentEventEndDate() const { return _currentEventEndDate; }
    DrawType CurrentDrawType() const { return _currentDrawType; }
    const std::vector<DrawType>& DrawPools() const { return _drawPools; }
    int NoRewardStreak() const { return _noRewardStreak; }

    // Level hooks.
    bool HasCurrentSticker() const { return _currentStickerID != 0; }
    void GenerateNewSticker();
    void OnLevelCompleted();

    // Album and sets.
    void OnCollectCurrentSticker();
    void OnCollectTempStickers(int id);
    // Returns a copy, which stays as it is when the map changes later; TempStickers() returns a
    // reference to the live map instead.
    CountMap GetTempStickers() const { return _tempStickers; }
    CountMap GetDisplayStickers() const;
    int GetCollectedStickerCount(int id) const;
    bool IsStickerUnlocked(int id) const;
    bool IsNewUnlocked(int id) const;
    int GetLockedStickersCount() const;
    bool IsRewardAvailable(int setID) const;
    bool IsDisplayRewardAvailable(int setID) const;
    int GetUnclaimedRewardID() const;
    bool HasUnlockedReward();
    bool IsLastBox(int setID) const;
    int LastStickerIDToReward(int setID) const;
    void OnCollectReward(int setID);
    int GetRewardID(int stickerID);
    bool HasUnlockedAllSticker() const;
    // The reference follows later changes, so don't hold iterators into it across a call that may
    // add or remove entries.
    const std::vector<int>& CollectedRewards() const { return _collectedRewards; }
    const std::vector<int>& UnlockedStickers() const { return _unlockedStickers; }

    // Grand reward.
    bool HasCollectedAvatar();
    bool HasUnlockedAvatar();
    void CollectAvatar();
    bool TACanClaimAvatarWith(int id) const;

    // Draw internals, open for tests.
    int DrawRandomSticker();

  private:
    double Now() const;
    bool WindowLiesIn(const EventDateCfg& row) const;
    void RestartRun(const EventDateCfg& row, double now);
    void Close();

    void UpdateDrawPools();
    DrawType GetDrawType();
    // Weights by sticker id in ascending id order; empty when the series does not have 13 stickers.
    std::vector<std::pair<int, int>> GetWeights() const;
    int DrawByWeight(const std::vector<std::pair<int, int>>& weights);
    int FixedSticker(int position) const;
    int GetRandomNewSticker();
    int GetRandomUnlockedSticker();
    int GetGuaranteeSticker();
    int GetRandomStickerNeeded(int setID);
    bool IsUnlocked(int id) const;

    // Both are kept by reference, so they must outlive this object. Reference members also rule
    // out assigning one StickerEventData to another.
    const EventContext& _context;
    const EventConfigs& _configs;

    // The initial values here double as load defaults: InitWithCoder passes the current value of
    // each scalar as the fallback, so a key absent from the save leaves a new object with these.
    double _activeBeginDate = -1;
    double _activeEndDate = -1;
    double _currentEventEndDate = -1;
    EventStatus _status = EventStatus::None;
    int _eventID = 0;
    int _currentStickerID = 0;
    // Sticker id to count. The map keeps insertion order, and the saved text is written in that
    // order, so it survives a save and load.
    CountMap _collectedStickers;
    CountMap _tempStickers;
    std::vector<int> _collectedRewards;
    std::vector<int> _unlockedStickers;
    std::vector<int> _tempUnlockedStickers;
    int _noRewardStreak = 0;
    int _passedLevel = 0;
    // Not part of the save, and neither are _hasCollectedAvatar and _currentDrawType. Loading
    // leaves these three untouched, so their values have to come from elsewhere after a restart.
    tsl::ordered_map<int, int> _stickerToReward;
    bool _hasCollectedAvatar = false;
    bool _hasUnlockedEntry = false;
    bool _hasShowedHelpAlert = false;
    DrawType _currentDrawType = DrawType::None;
    std::vector<DrawType> _drawPools;
};

}  // namespace lb::events
