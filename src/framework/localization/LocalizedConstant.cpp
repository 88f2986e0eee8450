/*
 * Maps each text file tag to its unlocalized file name and lists the tags that have one. Code that
 * must visit every text file walks AllFileTags and passes each tag to GetLocalizedFile.
 */
#include "framework/localization/LocalizedConstant.h"

#include <array>

namespace lb {

namespace {

// The count must match the list: too many entries fail to compile, while too few leave
// value-initialised ones at the end, which equal None and yield an empty file name. A new tag
// needs an entry here and a case in the switch below.
constexpr std::array<LocalizedFileTag, 13> kFileTags = {
    LocalizedFileTag::Common,     LocalizedFileTag::Game, LocalizedFileTag::Booster,  LocalizedFileTag::Building,
    LocalizedFileTag::Room,       LocalizedFileTag::Task, LocalizedFileTag::VTDate,   LocalizedFileTag::Plot,
    LocalizedFileTag::Guide,      LocalizedFileTag::Role, LocalizedFileTag::Language, LocalizedFileTag::Merge,
    LocalizedFileTag::MergeGuide,
};

}  // namespace

std::string LocalizedConstant::GetLocalizedFile(LocalizedFileTag tag) {
    switch (tag) {
        case LocalizedFileTag::Common:
            return CommonLocalizedFileName;
        case LocalizedFileTag::Game:
            return GameLocalizedFileName;
        case LocalizedFileTag::Booster:
            return BoosterLocalizedFileName;
        case LocalizedFileTag::Building:
            return BuildingTextFile;
        case LocalizedFileTag::Room:
            return RoomTextFile;
        case LocalizedFileTag::Task:
            return TaskTextFile;
        case LocalizedFileTag::VTDate:
            return VTDateLocalizedFileName;
        case LocalizedFileTag::Plot:
            return PlotTextFile;
        case LocalizedFileTag::Guide:
            return GuideTextFile;
        case LocalizedFileTag::Role:
            return RoleTextFile;
        case LocalizedFileTag::Language:
            return VTLanguageLocalizedFileName;
        case LocalizedFileTag::Merge:
            return MergeTextFile;
        case LocalizedFileTag::MergeGuide:
            return MergeGuideText;
        case LocalizedFileTag::None:
            // None and numbers outside the enum both end at the empty string below.
            break;
    }
    return {};
}

std::span<const LocalizedFileTag> LocalizedConstant::AllFileTags() {
    // The span refers to a constant with static storage, so it stays valid for the whole run.
    return kFileTags;
}

}  // namespace lb
