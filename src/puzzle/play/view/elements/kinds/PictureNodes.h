#pragma once
// Views of the kinds whose picture follows their record: charges, progress, colour, an open door, skirts
// or sodas left. Each hit or named step of the rules squashes the picture and redraws it from the
// record; a kind that leaves the board pops and shrinks away. Pictures of kinds two cells wide or high
// are centred on their cells.

#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/play/view/elements/kinds/LayeredNodes.h"

namespace lb {

class SkeletonAnimation;

class ElementPictureNode : public ElementLayeredNode {
  public:
    void InitElementNode() override;
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    void PlayClip(std::string_view clip) override;
    std::string FlightSprite() const override { return SpriteName(); }

    // The picture of an element of one of these kinds as its record stands.
    static std::string PictureOf(const ElementData& element);
    // Charged to fire on its next hit: the picture throbs meanwhile.
    static bool IsPrimed(const ElementData& element);
    bool IsThrobbing() const { return _throb.IsActive(); }
    void OnRecycle() override;

  protected:
    std::string SpriteForLevel(int level) const override;
    // Draws what a kind adds over its picture (skirts, sodas); called on every redraw.
    virtual void UpdateParts() {}
    // Where the centre of the element's cells lies from its anchor cell.
    glm::vec2 CentreOffset() const;
    void Redraw();

  private:
    void UpdateThrob();

    TweenRef _throb;
};

// The wardrobe: its four skirts hang in front in their colours, each a skeleton ("Skirt") of its own. A
// hit shakes the wardrobe and swings the skirts; the skirt the rules take jumps off, the others stay
// on their hooks.
class ElementSkirtNode : public ElementPictureNode {
  public:
    static constexpr int kSkirtCount = 4;
    static constexpr float kShakeStepLeast = 0.03f;
    static constexpr float kShakeStepMost = 0.06f;

    void InitElementNode() override;
    void OnRecycle() override;
    void PlayClip(std::string_view clip) override;
    // The skirts still on their hooks.
    int ShownSkirts() const { return static_cast<int>(_hanging.size()); }
    // The skirt on hook `i` (0 to 3); none when the wardrobe has not its four colours.
    SkeletonAnimation* Skirt(int i) const;
    // The skirt that left its hook on the last "Skirt" step leaves the view (its object is the caller's
    // from now on); none when no skirt left. The view hangs a new one when it is bound again.
    Object* TakeLeavingSkirt();
    // The skeleton's skin of a colour: "Red" ... "Orange"; empty for any other.
    static std::string GetSkinName(ElementColor color);

  protected:
    void UpdateParts() override {}

  private:
    void BuildSkirts();
    // A skirt left: it jumps off, the others swing one after another, and the wardrobe shakes.
    void OnExplode();
    void PlayClosetShake();

    std::array<Handle<SkeletonAnimation>, kSkirtCount> _skirts;
    std::vector<int> _hanging;  // hooks of the skirts left, in the order of the record's colours
    int _leaving = -1;          // the hook whose skirt jumped off last, until it is taken or goes
    TweenRef _shakeSequence;
    std::minstd_rand _random{1};
};

// The refrigerator: its open body, the door in front of it until the first hit, then nine sodas on its
// shelves, taken from the last. Door, sodas and body leave the view as the rules hand them out: the view
// lets go of each and makes a new one only when it is bound to a refrigerator again.
class ElementRefrigeratorNode : public ElementPictureNode {
  public:
    static constexpr const char* kBody = "Elements-Refrigerator-Open";
    static constexpr const char* kDoor = "Elements-Refrigerator-Door";

    void InitElementNode() override;
    int ShownSodas() const;
    bool ShowsDoor() const;
    // The door leaves the view (its object is the caller's from now on); none once it has gone.
    Object* TakeDoor();
    // The next soda the record has handed out (the ninth first) leaves the view; none when no soda that
    // the record gave away is still on its shelf.
    Object* TakeSoda();

  protected:
    std::string SpriteForLevel(int) const override { return kBody; }
    void UpdateParts() override;

  private:
    std::array<Handle<Object>, ElementRefrigerator::kSodaCount> _sodas;
    Handle<Object> _door;
};

// The billiards rack: its ball in the rack's colour and, on a badge of that colour, the balls left.
class ElementBilliardsNode : public ElementPictureNode {
  public:
    static constexpr int kMostShown = 12;
    // The count the badge shows; 0 for none.
    int ShownCount() const { return _shownCount; }
    static std::string CountSprite(ElementColor color, int count);

  protected:
    void UpdateParts() override;

  private:
    Handle<Object> _capacity;
    int _shownCount = 0;
};

}  // namespace lb
