#pragma once
// The steps of giving up or quitting a level, shared by the continue and quit popups: each close or quit tap
// shows the next warning bubble, and only when none is left does the level end. A main level's first try
// always warns of its tulips and coins first, then of a running quest or race round over it; other levels
// warn only of running events, at most two entries a bubble and two bubbles.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "events/collect/CollectEventData.h"
#include "framework/ui/VTNode.h"
#include "puzzle/level/RentionType.h"
#include "puzzle/level/alerts/RetentionBubble.h"

namespace lb {

class GameData;
class Object;

// The magic challenge's warning of the hat a loss takes; the challenge's bubble derives it.
class LifeLossBubble : public VTNode {
  public:
    static constexpr const char* kAddress = "MagicChallenge/MCRetentionBubble.prefab";
    // Its hats; the level scene of a challenge level holds it.
    static constexpr const char* kAtlas = "MagicChallenge/MCLayer.png";
    // `lostLife` is the number of the hat that goes: the lives owned now.
    virtual void Show(int lostLife) = 0;
};

class RetentionSteps {
  public:
    // Destroys the bubbles of an earlier use and forgets the level's items.
    void Reset();
    // The collect-event items of the level being given up (a copy), warned of while there are any.
    void SetCollection(const events::CollectionData& collection) { _collection = collection; }
    // One step: true when a bubble was shown under `parent` at `position`, false when the level should end.
    bool ShowNext(const std::shared_ptr<lb::GameData>& gameData, bool firstTry, Object* parent, glm::vec2 position);
    void Hide();
    RetentionBubble* First() const { return _first.Get(); }
    RetentionBubble* Second() const { return _second.Get(); }
    LifeLossBubble* LifeBubble() const { return _lifeBubble.Get(); }

  private:
    bool ShowNextFirstTry(const std::shared_ptr<lb::GameData>& gameData, Object* parent, glm::vec2 position);
    // A challenge level warns once, of its own lives.
    bool ShowLifeLoss(Object* parent, glm::vec2 position);
    void Show(RetentionBubble* bubble, glm::vec2 position);
    bool HoldsItems() const;
    const events::CollectionData* Collection() const { return _collection ? &*_collection : nullptr; }

    std::vector<RentionType> _rentionTypes;
    std::optional<events::CollectionData> _collection;
    Handle<RetentionBubble> _first;
    Handle<RetentionBubble> _second;
    Handle<LifeLossBubble> _lifeBubble;
    bool _warnedLifeLoss = false;
};

}  // namespace lb
