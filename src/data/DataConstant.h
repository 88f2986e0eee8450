/*
 * Serves as a named scope of compile-time values; the class holds no state and needs no object.
 * The event names are what posters and listeners must agree on, so both sides should use the
 * constant, not its text. The language event and the label colours are aliases of framework
 * constants and follow any change made there.
 */
#pragma once
// Constants the whole game shares: time spans, life and energy limits, unlock levels, the names of the data
// events and the outline and shadow colours of labels.

#include <glm/vec4.hpp>

#include <string_view>

#include "framework/labels/LabelColors.h"
#include "framework/localization/VTLanguage.h"

namespace lb {

class DataConstant {
  public:
    // The spans are written out: 3600 is 60 x 60, 86400 is 24 x 3600 and 604800 is 7 x 86400.
    static constexpr int SecondsPerMinute = 60;
    static constexpr int SecondsPerHour = 3600;
    static constexpr int SecondsPerDay = 86400;
    static constexpr int SecondsPerWeek = 604800;
    static constexpr int MaxLifeCount = 5;
    // At this rate five lives take 5 x 1800 = 9000 seconds, two and a half hours.
    static constexpr int LifeRefillTime = 1800;  // seconds per life
    static constexpr int MaxEnergyCount = 100;
    // A full 100 energy takes 100 x 120 = 12000 seconds, or 3 hours 20 minutes.
    static constexpr int EnergyRefillTime = 120;  // seconds per merge energy
    static constexpr int StickerEventCount = 1;
    static constexpr int DailyMaxSignedDays = 7;
    static constexpr int VideoSpinJackpotCount = 5;
    // The upgrade step in DataManager.cpp has its own limit, above level 9, which does not follow
    // a change made here.
    static constexpr int MergeUnlockLevel = 10;
    static constexpr int NewMergeUnlockLevel = 23;
    static constexpr int SEShowIconLevel = 15;

    static constexpr std::string_view CustomEvent_UpdatedBoosters = "CustomEvent_UpdatedBoosters";
    static constexpr std::string_view CustomEvent_UpdatedLives = "CustomEvent_UpdatedLives";
    static constexpr std::string_view CustomEvent_UpdatedCoins = "CustomEvent_UpdatedCoins";
    static constexpr std::string_view CustomEvent_UpdatedStars = "CustomEvent_UpdatedStars";
    static constexpr std::string_view CustomEvent_UpdatedTulips = "CustomEvent_UpdatedTulips";
    static constexpr std::string_view CustomEvent_UpdatedLanguage = kLanguageChangedEvent;
    static constexpr std::string_view CustomEvent_UpdatedProfile = "CustomEvent_UpdatedProfile";
    static constexpr std::string_view CustomEvent_UpdatedDoubleReward = "CustomEvent_UpdatedDoubleReward";

    static constexpr std::string_view TermsofUseUrl = "https://loftbook.invalid/terms";
    static constexpr std::string_view PrivacyPolicyUrl = "https://loftbook.invalid/privacy";

    static constexpr glm::vec4 BlueOutlineColor = LabelColors::BlueOutline;
    static constexpr glm::vec4 BlueShadowColor = LabelColors::BlueShadow;
    static constexpr glm::vec4 GreenOutlineColor = LabelColors::GreenOutline;
    static constexpr glm::vec4 GreenShadowColor = LabelColors::GreenShadow;
    static constexpr glm::vec4 GrayOutlineColor = LabelColors::GrayOutline;
    static constexpr glm::vec4 GrayShadowColor = LabelColors::GrayShadow;
};

}  // namespace lb
