#pragma once
// The warning bubbles of the continue popup: before a level is given up they list what the player is about to
// lose. The general bubble shows at most its first two entries (quest round, super rainbow, collected items,
// race round) with one text for the pair; the first-try bubble shows every entry of a main level's first try
// (tulips, coins, energy, items, rainbow, and on its second showing the quest and race rounds).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "events/collect/CollectEventData.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTNode.h"
#include "puzzle/level/RentionType.h"

namespace lb {

class GameData;
class Object;

class RetentionBubble : public VTNode {
  public:
    static constexpr const char* kAddress = AddressableRes::RetentionBubble;
    static constexpr const char* kHighLightColor = "#0ac400ff";
    static constexpr int kShownEntries = 2;

    // Built under `parent`; null (and a report) when the template does not build.
    static RetentionBubble* Create(const std::vector<RentionType>& types, const events::CollectionData* collection,
                                   bool collectionFull, Object* parent);

    virtual void Init(const std::vector<RentionType>& types, const events::CollectionData* collection,
                      bool collectionFull);
    virtual void ShowBubble();
    // The number that selects the entry's text: its own, but for collected items 41 (bowknot) or 43 (airplane),
    // one more when the collection is full and alone.
    int GetInfoIndex(int position) const;
    const std::string& TextKey() const { return _textKey; }
    const std::vector<RentionType>& Types() const { return _rentionTypes; }
    // The icons shown, by child name, for the record.
    std::vector<std::string> ShownIcons() const;
    // The collect event's bar shown in place of the items' icon, when it is.
    Object* CollectProgress() const { return _collectProgress.Get(); }
    void DismissBubble();

  protected:
    void PopIn();
    void SetText(const std::string& key);
    void ShowIcon(const char* name, const std::string& count = {});
    // The picture of a running event's entry (quest, rainbow, items, race).
    void ShowEventIcon(RentionType type);
    int CollectedCount() const;
    // The full bar of the collect event when this level's items alone complete its rank; false when no bar
    // could be built.
    bool ShowCollectProgress();

    std::vector<RentionType> _rentionTypes;
    // A copy: the bubble may outlive the level's own count.
    std::optional<events::CollectionData> _collectionData;
    Handle<Object> _collectProgress;
    bool _collectionFull = false;
    std::string _textKey;
};

class FirstTryRetentionBubble final : public RetentionBubble {
  public:
    static constexpr const char* kAddress = AddressableRes::FirstTryRetentionBubble;

    static FirstTryRetentionBubble* Create(const std::vector<RentionType>& types,
                                           const events::CollectionData* collection,
                                           std::shared_ptr<lb::GameData> gameData, Object* parent);
    void Init(const std::vector<RentionType>& types, const events::CollectionData* collection,
              std::shared_ptr<lb::GameData> gameData);
    void ShowBubble() override;

  private:
    std::shared_ptr<lb::GameData> _gameData;
};

}  // namespace lb
