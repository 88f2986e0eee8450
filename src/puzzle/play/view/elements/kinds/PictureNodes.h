#pragma once
// Views of the kinds whose picture follows their record: charges, progress, colour, an open door, skirts
// or sodas left. Each hit or named step of the rules squashes the picture and redraws it from the
// record; a kind that leaves the board pops and shrinks away. Pictures of kinds two cells wide or high
// are centred on their cells.

#include <random>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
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
    // The skeleton's skin of a colour: "Red" ... "Orange"; empty for any other.
    static std::string GetSkinName(ElementColor color);

  protected:
    void UpdateParts() override {}

  private:
    void BuildSkirts();
    // A skirt left: it jumps off, the others swing one after another, and the wardrobe shakes.
    void OnExplode();
    void PlayClosetShake();

    std::vector<Handle<SkeletonAnimation>> _skirts;
    std::vector<int> _hanging;  // hooks of the skirts left, in the order of the record's colours
    TweenRef _shakeSequence;
    std::minstd_rand _random{1};
};

// The refrigerator: the door first, then nine sodas on its shelves, taken from the last.
class ElementRefrigeratorNode : public ElementPictureNode {
  public:
    int ShownSodas() const;

  protected:
    void UpdateParts() override;

  private:
    std::vector<Handle<Object>> _sodas;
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
