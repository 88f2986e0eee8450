#pragma once
// The small controls of the item information panel: the sell and undo buttons with their cash price, the
// box's unlock button with the time it takes (green while it can start, grey while another box opens) and the
// two video buttons, which finish a cool-down or free an item from its bubble.

#include <string>

#include "engine/core/Handle.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "services/ads/AlertVideoButton.h"

namespace lb::merge {

// Sell ("+6") and undo ("-6"): a cash icon and the amount, neither of them for a price of 0.
class ItemPriceButton final : public VTButton {
  public:
    static constexpr const char* kCashIcon = "CashIcon";
    static constexpr const char* kPriceLabel = "PriceLabel";

    void ReloadSellPrice(int price);
    void ReloadRedoPrice(int price);

    bool IsCashIconShown() const;
    std::string PriceText() const;

  private:
    void Reload(int price, char sign);
    void FindParts();

    Handle<VTImage> _cashIcon;
    Handle<VTText> _sellPrice;
};

// Starts a locked box's countdown; shows how long the box takes to open.
class BoxUnlockButton final : public VTButton {
  public:
    static constexpr const char* kClock = "RightMergeUI-Clock";
    static constexpr const char* kGreyClock = "RightMergeUI-GreyClock";
    static constexpr const char* kDigits = "RightMergeUI-UnlockTimeNumber-";
    static constexpr const char* kGreyDigits = "RightMergeUI-GreyUnlockTimeNumber-";

    void SetEnabled(bool enabled) override;
    void UpdateButton(int unlockTime);

    const std::string& TimeText() const;

  private:
    void FindParts();

    Handle<VTLocalizedText> _buttonText;
    Handle<VTImage> _timeIcon;
    Handle<VTUILabel> _timeLabel;
};

// The cool-down's video: "Free" under the watch title, coloured as the title is.
class MergeInfoVideoButton final : public AlertVideoButton {
  public:
    static constexpr const char* kEnabledIcon = "RightMergeUI-VideoIcon_1";
    static constexpr const char* kDisabledIcon = "RightMergeUI-VideoIcon_2";
    static constexpr const char* kFreeText = "FreeText";

    std::string GetVideoIconAtlas(bool enabled) const override;
    void SetEnabled(bool enabled) override;
    VTLocalizedText* FreeTitle();

  private:
    Handle<VTLocalizedText> _freeTitle;
};

// The bubble's video.
class MergeInfoBubbleVideoButton final : public AlertVideoButton {
  public:
    std::string GetVideoIconAtlas(bool enabled) const override;
};

}  // namespace lb::merge
