#pragma once
// A tooltip bubble over a popup: a stretchable background that grows to fit a text and/or a row of
// rewards or multiplied goals, a pointing arrow, and a pop in and out on real time.

#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/AddressableRes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/VTImage.h"

namespace lb {

// The goals a level multiplier applies to; the number picks the icon.
enum class EventTargetType : int { none = 0, Bowknot = 1, Airplane = 2, Energy = 3 };

// Makes the reward pictures the bubble lines up; the economy's reward nodes register one. Without one a
// reward is its picture ("Reward-Icon-" + type number) and its count in the kit's digits.
class RewardNodeFactory {
  public:
    virtual ~RewardNodeFactory() = default;
    static RewardNodeFactory* Instance();
    static void SetInstance(RewardNodeFactory* factory);
    // The small node of the bubble's row.
    virtual VTNode* CreateSmall(const Reward& reward, Object& parent) = 0;
    // The full node (the magic challenge's row scales it down).
    virtual VTNode* Create(const Reward& reward, Object& parent) = 0;
};

class Bubble : public VTNode {
  public:
    static constexpr const char* kBubbleAddress = AddressableRes::CommonPrefab_Bubble;
    static constexpr const char* kLevelTagBubbleAddress = AddressableRes::CommonPrefab_LevelTagBubble;
    static constexpr const char* kSEBubbleAddress = "Alert/StickerEvent/SEBubble.prefab";
    static constexpr float widthOffset = 45.0f;
    static constexpr float heightOffset = 30.0f;

    // The bubble of the template, initialised; none (reported) when it cannot be built. The creator
    // parents and places it.
    static Bubble* Create(int mark, Object* parent = nullptr);
    static Bubble* CreateLevelTagBubble(int mark, Object* parent = nullptr);
    static Bubble* CreateSEBubble(int mark, Object* parent = nullptr);

    virtual void Init(int mark);
    // Which control the bubble belongs to.
    int Mark() const { return _mark; }

    // Content; a bubble may carry a text and a row together. Rows are filled once: entries add up.
    void ShowReward(const std::vector<Reward>* rewards);
    void ShowMCReward(const std::vector<Reward>* rewards);
    void ShowMultiplyRewards(const std::vector<EventTargetType>& targets, int multiply);
    void ShowInfoWithKey(std::string_view localizedKey, LocalizedFileTag localizedFileTag);
    void ShowInfoWithText(std::string_view text);
    // The sticker event's bubble: how many stickers are still locked.
    void ShowSEInfo(int lockedStickers);
    // The background only grows; the row and the text are placed in it.
    void Rebuild(float bgWidth, float bgHeight, bool isSE);

    void ShowAction();
    // Destroys the bubble at the end when destory is set, else hides it for the next ShowAction.
    void HideAction(bool destory);

    float BgWidth() const { return _bg ? _bg->Width() : 0.0f; }
    float BgHeight() const { return _bg ? _bg->Height() : 0.0f; }
    VTImage* Background() const { return _bg.Get(); }
    VTImage* Arrow() const { return _arrow.Get(); }
    VTImage* RewardsFrame() const { return _rewardsFrame.Get(); }
    VTLocalizedText* InfoText() const { return _text.Get(); }

    void OnCloned(const CloneMap& map) override;

  private:
    static Bubble* CreateFrom(const char* address, int mark, Object* parent);
    bool BindRow();
    bool BindText();
    void SizeForRow(float rowWidth);
    void SizeForText(bool isSE);
    void PlaceArrowOnTop();
    void KillActions();

    Handle<VTImage> _bg;
    Handle<VTImage> _arrow;
    Handle<VTLocalizedText> _text;
    Handle<VTImage> _rewardsFrame;
    Handle<VTNode> _doubleTargetObject;
    int _mark = 0;
};

}  // namespace lb
