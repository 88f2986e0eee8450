/*
 * Reads the story configuration from JSON and answers lookups by story line, building, room, slot,
 * skin, task and plot. StoryConfig gets a file's text from its source, parses it on the first
 * request and keeps the built objects, so later calls return the same shared records. A room takes
 * one more step: its optional layout file is applied over the fresh record before that record
 * enters the cache. Constructors take a parsed JSON object and fill in defaults for missing
 * members, while lookups return null when an id or file is not found. BuildingCfg and the
 * story_cfg helpers go through the global instance, so SetInstance has to run before they can find
 * anything.
 */
#include "rooms/model/StoryCfg.h"

#include <algorithm>

#include "data/coding/JsonData.h"
#include "engine/core/Diagnostics.h"
#include "framework/text/CommonUtil.h"
#include "framework/text/VTString.h"

namespace lb {

namespace {

// Not owned here: SetInstance only stores the pointer, so whoever installs the config must keep it
// alive and reset the pointer before destroying it.
StoryConfig* g_storyConfig = nullptr;

// Keeps "no name" apart from an empty one: a missing or non-text member gives nullopt, while an
// empty string in the file comes back as a present, empty value.
std::optional<std::string> Name(const JsonData& json, std::string_view key) {
    const JsonData* member = Json::TryToGetJsonData(&json, key);
    const std::string* text = member ? member->TryGetString() : nullptr;
    if (!text) {
        return std::nullopt;
    }
    return *text;
}

// The default is used only when the member is missing or not text. Text that is present goes to
// Vector2FromString whatever it holds.
glm::vec2 Vector(const JsonData& json, std::string_view key, glm::vec2 defaultValue) {
    const JsonData* member = Json::TryToGetJsonData(&json, key);
    const std::string* text = member ? member->TryGetString() : nullptr;
    return text ? CommonUtil::Vector2FromString(*text) : defaultValue;
}

// Walks an array member in file order and skips null or non-object elements, so a stray number or
// null between records does not stop the rest from loading. A missing array simply means no calls.
template <typename T>
void ForEachObject(const JsonData& json, std::string_view key, const std::function<void(const JsonData&)>& each) {
    if (const JsonElements* list = Json::TryToGetJsonArray(&json, key)) {
        for (const auto& element : *list) {
            if (element && element->IsObject()) {
                each(*element);
            }
        }
    }
}

// A later record with the same id keeps the first one's place in the order.
template <typename T>
void Put(IdMap<T>& map, int id, std::shared_ptr<T> record) {
    map[id] = std::move(record);
}

// Uses find rather than operator[], which could not run on a const map and would otherwise add an
// empty record for an unknown id.
template <typename T>
std::shared_ptr<T> Find(const IdMap<T>& map, int id) {
    auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

// Fills numbered marks by position: the pattern "RoomCfg_{0}_{1}_{2}" with 1, 2, 3 becomes
// "RoomCfg_1_2_3". Only the first occurrence of a mark is replaced, and a number without a mark in
// the pattern is ignored. Inserted text is digits with at most a minus sign, so it cannot form a
// new mark.
std::string Format(std::string_view pattern, std::initializer_list<int> numbers) {
    std::string text(pattern);
    int index = 0;
    for (int number : numbers) {
        std::string mark = "{" + std::to_string(index++) + "}";
        size_t at = text.find(mark);
        if (at != std::string::npos) {
            text.replace(at, mark.size(), std::to_string(number));
        }
    }
    return text;
}

}  // namespace

SlotParticleCfg::SlotParticleCfg(const JsonData& json) {
    Idx = Json::TryToGetIntValue(&json, "Idx", 0);
    Type = static_cast<SlotParticleType>(Json::TryToGetIntValue(&json, "Type", 1));
    Position = Vector(json, "Pos", {0.0f, 0.0f});
}

SkinAniamtionCfg::SkinAniamtionCfg(const JsonData& json) {
    AniType = static_cast<SkinAniType>(Json::TryToGetIntValue(&json, "AniType", 0));
    BuildType = static_cast<SkinBuildType>(Json::TryToGetIntValue(&json, "BuildType", 0));
    BuildDelay = Json::TryToGetFloatValue(&json, "BuildDelay", 0.0f);
    EnterSpineName = Name(json, "EnterSpineName");
    ShowSpineName = Name(json, "ShowSpineName");
    IdleSpineName = Name(json, "IdleSpineName");
    StillSpineName = Name(json, "StillSpineName");
    DisappearSpineName = Name(json, "DisappearSpineName");
    // The lb:: prefix is needed because the field has the same name as its enum, and inside the
    // class the plain name finds the field. The same holds for SkinIdleType below and for
    // ChooseSkinPos in TaskCfg and RoomCfg.
    SkinDisappearType = static_cast<lb::SkinDisappearType>(Json::TryToGetIntValue(&json, "SkinDisappearType", 0));
    SkinIdleType = static_cast<lb::SkinIdleType>(Json::TryToGetIntValue(&json, "SkinIdleType", 0));
}

// Returns nullopt both for a timing without a name and for a timing outside the cases, so a caller
// cannot tell the two apart.
std::optional<std::string> SkinAniamtionCfg::GetSpineName(SkinSpineAniTiming timing) const {
    switch (timing) {
        case SkinSpineAniTiming::Enter:
            return EnterSpineName;
        case SkinSpineAniTiming::Show:
            return ShowSpineName;
        case SkinSpineAniTiming::Idle:
            return IdleSpineName;
        case SkinSpineAniTiming::Disappear:
            return DisappearSpineName;
        case SkinSpineAniTiming::Still:
            return StillSpineName;
        default:
            return std::nullopt;
    }
}

// The exact text "None" clears the name, after which GetSpineName gives nullopt for that timing.
// Other text, even an empty one, is stored as a name. An unlisted timing changes nothing.
void SkinAniamtionCfg::SetSpineName(SkinSpineAniTiming timing, std::string_view name) {
    std::optional<std::string> value;
    if (name != "None") {
        value = std::string(name);
    }
    switch (timing) {
        case SkinSpineAniTiming::Enter:
            EnterSpineName = value;
            break;
        case SkinSpineAniTiming::Show:
            ShowSpineName = value;
            break;
        case SkinSpineAniTiming::Idle:
            IdleSpineName = value;
            break;
        case SkinSpineAniTiming::Disappear:
            DisappearSpineName = value;
            break;
        case SkinSpineAniTiming::Still:
            StillSpineName = value;
            break;
        default:
            break;
    }
}

// These defaults describe a plain picture: centred pivot, scale 1, no offset. ApplyItem falls back
// to the same pivot and scale when a layout leaves them out, so the two places must change
// together.
SkinItemCfg::SkinItemCfg(const JsonData& json) {
    Idx = Json::TryToGetIntValue(&json, "Idx", 0);
    Position = Vector(json, "Pos", {0.0f, 0.0f});
    Pivot = Vector(json, "Pivot", {0.5f, 0.5f});
    Scale = Json::TryToGetFloatValue(&json, "Scale", 1.0f);
    ZOrder = Json::TryToGetIntValue(&json, "ZOrder", 0);
    // The key is spelled this way in the data, here and in the layout, so correcting the spelling
    // in code alone would make the setting read as missing.
    if (const JsonData* animation = Json::TryToGetJsonData(&json, "Aniamtion")) {
        AniamtionCfg = SkinAniamtionCfg(*animation);
    }
    if (const JsonData* clean = Json::TryToGetJsonData(&json, "CleanAniamtion")) {
        CleanDelay = Json::TryToGetFloatValue(clean, "Delay", 0.0f);
        CleanParticle = static_cast<SlotCleanParticle>(Json::TryToGetIntValue(clean, "Particle", 0));
    }
}

SkinCfg::SkinCfg(const JsonData& json) {
    SkinID = Json::TryToGetIntValue(&json, "SkinID", 1);
    IsPremium = Json::TryToGetBoolValue(&json, "Premium", false);
    ForEachObject<SkinItemCfg>(json, "SkinItemCfgs", [this](const JsonData& item) {
        SkinItemCfgs.push_back(std::make_shared<SkinItemCfg>(item));
    });
}

SlotCfg::SlotCfg(const JsonData& json) {
    SlotID = Json::TryToGetIntValue(&json, "SlotID", 1);
    TypeID = Json::TryToGetIntValue(&json, "TypeID", 0);
    ForEachObject<SkinCfg>(json, "SkinCfgs",
                           [this](const JsonData& skin) { SkinCfgs.push_back(std::make_shared<SkinCfg>(skin)); });
    ForEachObject<SlotParticleCfg>(json, "Particles", [this](const JsonData& particle) {
        auto cfg = std::make_shared<SlotParticleCfg>(particle);
        // Entries of type None are read but not kept, so BuildParticles holds only particles with
        // a real type. ApplyLayout filters its replacement list the same way.
        if (cfg->Type != SlotParticleType::None) {
            BuildParticles.push_back(cfg);
        }
    });
}

// With two skins of the same id the first in file order wins. This differs from the room's id
// maps, where a later record replaces the earlier one.
std::shared_ptr<SkinCfg> SlotCfg::GetSkinCfg(int skinID) const {
    for (const auto& skin : SkinCfgs) {
        if (skin->SkinID == skinID) {
            return skin;
        }
    }
    return nullptr;
}

TaskCfg::TaskCfg(const JsonData& json) {
    ID = Json::TryToGetIntValue(&json, "ID", 0);
    PreIDs = ParseIdList(Json::TryToGetStringValue(&json, "PreIDs"));
    Price = Json::TryToGetIntValue(&json, "Price", 0);
    Type = static_cast<TaskType>(Json::TryToGetIntValue(&json, "Type", 0));
    SlotID = Json::TryToGetIntValue(&json, "SlotID", 0);
    // The text holds a position and, after an optional bar, a number for the side where the skin
    // chooser goes: with "|2" at the end, ChooseSkinPos becomes the value 2. Without a bar,
    // substr(0, npos) takes the whole text as the position and ChooseSkinPos keeps its default.
    // The view points into pos, which lives until the end of this block.
    if (auto pos = Name(json, "Pos")) {
        std::string_view text = *pos;
        size_t bar = text.find('|');
        Position = CommonUtil::Vector2FromString(text.substr(0, bar));
        if (bar != std::string_view::npos) {
            ChooseSkinPos = static_cast<lb::ChooseSkinPos>(VTString::IntValue(text.substr(bar + 1), 0));
        }
    }
    SubSlotIDs = ParseIdList(Json::TryToGetStringValue(&json, "SubSlotIDs"));
}

// Slots, plots and tasks are stored under the id that their own constructor read, so the record
// must be built before it can be placed. Records that leave out their id share the default one,
// and the last of them stays.
RoomCfg::RoomCfg(const JsonData& json) {
    RoomID = Json::TryToGetIntValue(&json, "RoomID", 1);
    ForEachObject<SlotCfg>(json, "SlotCfgs", [this](const JsonData& slot) {
        auto cfg = std::make_shared<SlotCfg>(slot);
        Put(SlotCfgs, cfg->SlotID, cfg);
    });
    ForEachObject<PlotCfg>(json, "PlotCfgs", [this](const JsonData& plot) {
        auto cfg = std::make_shared<PlotCfg>(plot);
        Put(PlotCfgs, cfg->ID, cfg);
    });
    ForEachObject<TaskCfg>(json, "TaskCfgs", [this](const JsonData& task) {
        auto cfg = std::make_shared<TaskCfg>(task);
        Put(TaskCfgs, cfg->ID, cfg);
    });
    // Rewards are written as plain strings, not objects, so ForEachObject would skip them all.
    // Elements that are not text are passed over.
    if (const JsonElements* rewards = Json::TryToGetJsonArray(&json, "RewardCfgs")) {
        for (const auto& element : *rewards) {
            if (const std::string* text = element ? element->TryGetString() : nullptr) {
                Rewards.push_back(std::make_shared<Reward>(*text));
            }
        }
    }
}

namespace {

// Accepts a null object and gives null for a missing member or one that is not an object, so
// callers need a single check.
const JsonMembers* Members(const JsonData* json, std::string_view key) {
    const JsonData* member = json ? json->Find(key) : nullptr;
    return member ? member->TryGetObject() : nullptr;
}

// Each animation setting the object names; the room editor writes only the type and build type of a room's
// picture, the broken-room editor every setting of a broken one.
void ApplyAnimation(SkinAniamtionCfg& cfg, const JsonData& animation) {
    // Reading the whole object first reuses the constructor's parsing, but it also fills absent
    // settings with defaults. The Find checks below therefore decide what is copied: with only
    // "AniType" present, the build delay and spine names from the room file stay as they were.
    const SkinAniamtionCfg read(animation);
    if (animation.Find("AniType")) {
        cfg.AniType = read.AniType;
    }
    if (animation.Find("BuildType")) {
        cfg.BuildType = read.BuildType;
    }
    if (animation.Find("BuildDelay")) {
        cfg.BuildDelay = read.BuildDelay;
    }
    // Pairs a key with a pointer to the field it sets, so one loop covers the names. A key that is
    // present but not text clears the name, because Name gives nullopt for it.
    const std::pair<const char*, std::optional<std::string> SkinAniamtionCfg::*> names[] = {
        {"EnterSpineName", &SkinAniamtionCfg::EnterSpineName},
        {"ShowSpineName", &SkinAniamtionCfg::ShowSpineName},
        {"IdleSpineName", &SkinAniamtionCfg::IdleSpineName},
        {"DisappearSpineName", &SkinAniamtionCfg::DisappearSpineName},
        {"StillSpineName", &SkinAniamtionCfg::StillSpineName},
    };
    for (const auto& [key, name] : names) {
        if (animation.Find(key)) {
            cfg.*name = read.*name;
        }
    }
    if (animation.Find("SkinDisappearType")) {
        cfg.SkinDisappearType = read.SkinDisappearType;
    }
    if (animation.Find("SkinIdleType")) {
        cfg.SkinIdleType = read.SkinIdleType;
    }
}

// Lays one editor entry over an item from the room file. A missing value does not mean the same
// everywhere: position, clean delay and clean particle keep what they had, while pivot, scale and
// a missing animation object go back to the editor's defaults. ZOrder is not touched.
void ApplyItem(SkinItemCfg& item, const JsonData& layout) {
    item.Position = Vector(layout, "Pos", item.Position);
    // The editor leaves out a centred pivot and a scale of 1.
    item.Pivot = Vector(layout, "Pivot", {0.5f, 0.5f});
    item.Scale = Json::TryToGetFloatValue(&layout, "Scale", 1.0f);
    if (const JsonData* animation = layout.Find("Aniamtion"); animation && animation->IsObject()) {
        ApplyAnimation(item.AniamtionCfg, *animation);
    } else {
        // The editor leaves the object out for a still picture that builds without an animation.
        item.AniamtionCfg.AniType = SkinAniType::General;
        // Only the two types are reset. Spine names and the build delay from the room file stay in
        // the record.
        item.AniamtionCfg.BuildType = SkinBuildType::None;
    }
    if (const JsonData* clean = layout.Find("CleanAniamtion"); clean && clean->IsObject()) {
        // The delay may be written as text or as a number. Text is tried first; if none comes
        // back, the member is read as a float, with the present delay as the fallback when it is
        // absent.
        const std::string delay = Json::TryToGetStringValue(clean, "Delay", "");
        item.CleanDelay = delay.empty() ? Json::TryToGetFloatValue(clean, "Delay", item.CleanDelay)
                                        : VTString::FloatValue(delay, 0.0f);
        item.CleanParticle = static_cast<SlotCleanParticle>(
            Json::TryToGetIntValue(clean, "Particle", static_cast<int>(item.CleanParticle)));
    }
}

}  // namespace

// Overlays the editor's layout on a room that is already built. Ids are the member names of nested
// objects: under "SkinItemCfgs", the path "4", then "2", then an element with Idx 0 changes item 0
// of skin 2 in slot 4. Ids that the room does not have are skipped, so a layout can move or
// restyle things but cannot add slots, skins, items or tasks. Particles are the exception, since a
// slot's list is replaced whole.
void RoomCfg::ApplyLayout(const JsonData& layout) {
    if (const JsonMembers* slots = Members(&layout, "SkinItemCfgs")) {
        for (const auto& [slotKey, skins] : *slots) {
            std::shared_ptr<SlotCfg> slot = GetSlotCfg(VTString::IntValue(slotKey, 0));
            // Covers three cases at once: an unknown slot, a null value, and a value that is not
            // an object.
            const JsonMembers* skinMembers = slot && skins ? skins->TryGetObject() : nullptr;
            if (!skinMembers) {
                continue;
            }
            for (const auto& [skinKey, items] : *skinMembers) {
                std::shared_ptr<SkinCfg> skin = slot->GetSkinCfg(VTString::IntValue(skinKey, 0));
                const JsonElements* list = skin && items ? items->TryGetArray() : nullptr;
                if (!list) {
                    continue;
                }
                for (const JsonDataPtr& element : *list) {
                    if (!element || !element->IsObject()) {
                        continue;
                    }
                    // A missing Idx reads as 0, the same default as in SkinItemCfg, so an entry
                    // without one still meets an item without one. The loop does not stop at a
                    // match, so items sharing an index all get the layout.
                    const int idx = Json::TryToGetIntValue(element.get(), "Idx", 0);
                    for (const auto& item : skin->SkinItemCfgs) {
                        if (item->Idx == idx) {
                            ApplyItem(*item, *element);
                        }
                    }
                }
            }
        }
    }
    if (const JsonMembers* particles = Members(&layout, "Particles")) {
        for (const auto& [slotKey, list] : *particles) {
            std::shared_ptr<SlotCfg> slot = GetSlotCfg(VTString::IntValue(slotKey, 0));
            const JsonElements* elements = slot && list ? list->TryGetArray() : nullptr;
            if (!elements) {
                continue;
            }
            // Cleared only after the value proved to be an array. A slot the layout does not name
            // keeps its particles, while an empty array removes them.
            slot->BuildParticles.clear();
            for (const JsonDataPtr& element : *elements) {
                if (element && element->IsObject()) {
                    auto particle = std::make_shared<SlotParticleCfg>(*element);
                    if (particle->Type != SlotParticleType::None) {
                        slot->BuildParticles.push_back(particle);
                    }
                }
            }
        }
    }
    if (const JsonMembers* tasks = Members(&layout, "TaskPosCfgs")) {
        for (const auto& [taskKey, value] : *tasks) {
            std::shared_ptr<TaskCfg> task = GetTaskCfg(VTString::IntValue(taskKey, 0));
            const std::string* text = task && value ? value->TryGetString() : nullptr;
            if (!text) {
                continue;
            }
            const std::string_view place = *text;
            // Same form as "Pos" in TaskCfg. Without a bar the task keeps the chooser side it read
            // from the room file.
            const size_t bar = place.find('|');
            task->Position = CommonUtil::Vector2FromString(place.substr(0, bar));
            if (bar != std::string_view::npos) {
                task->ChooseSkinPos = static_cast<lb::ChooseSkinPos>(VTString::IntValue(place.substr(bar + 1), 0));
            }
        }
    }
}

std::shared_ptr<SlotCfg> RoomCfg::GetSlotCfg(int slotID) const {
    return Find(SlotCfgs, slotID);
}
std::shared_ptr<PlotCfg> RoomCfg::GetPlotCfg(int plotID) const {
    return Find(PlotCfgs, plotID);
}
std::shared_ptr<TaskCfg> RoomCfg::GetTaskCfg(int taskID) const {
    return Find(TaskCfgs, taskID);
}

// Only the room ids are read here; the rooms themselves load on demand in GetRoomCfg.
BuildingCfg::BuildingCfg(StoryBuildingType type, const JsonData& json) : BuildingType(type) {
    BuildingID = Json::TryToGetIntValue(&json, "BuildingID", 1);
    if (const JsonElements* rooms = Json::TryToGetJsonArray(&json, "RoomCfgs")) {
        for (const auto& element : *rooms) {
            // A string element is refused even if it converts to an integer, so only ids written
            // as JSON numbers count.
            if (auto id = element ? element->TryGetInt() : std::nullopt;
                id && element->GetJsonType() != JsonType::String) {
                RoomIDs.push_back(*id);
            }
        }
    }
    // Puts the rooms in ascending id order whatever the file's order, so 3, 1, 2 becomes 1, 2, 3.
    std::sort(RoomIDs.begin(), RoomIDs.end());
}

// Loads a room on first use. The id must be in the building's list, so asking for an unlisted room
// returns null without trying to read a file and logging an error.
std::shared_ptr<RoomCfg> BuildingCfg::GetRoomCfg(int roomID) {
    if (auto found = Find(RoomCfgs, roomID)) {
        return found;
    }
    if (std::find(RoomIDs.begin(), RoomIDs.end(), roomID) == RoomIDs.end()) {
        return nullptr;
    }
    auto cfg = story_cfg::Room(BuildingType, BuildingID, roomID);
    // A failed load is not stored, so the next call tries again. A good one is the same object
    // that StoryConfig caches, not a copy.
    if (cfg) {
        RoomCfgs[roomID] = cfg;
    }
    return cfg;
}

// BuildingType must be set before the loop, because it is passed on to the buildings, which later
// use it to find their room files.
StoryBuildingCfg::StoryBuildingCfg(const JsonData& json) {
    BuildingType = static_cast<StoryBuildingType>(Json::TryToGetIntValue(&json, "BuildingType", 1));
    ForEachObject<BuildingCfg>(json, "BuildingCfgs", [this](const JsonData& building) {
        BuildingCfgs.push_back(std::make_shared<BuildingCfg>(BuildingType, building));
    });
}

std::shared_ptr<BuildingCfg> StoryBuildingCfg::GetBuildingCfg(int buildingID) const {
    for (const auto& building : BuildingCfgs) {
        if (building->BuildingID == buildingID) {
            return building;
        }
    }
    return nullptr;
}

StoryConfig* StoryConfig::Instance() {
    return g_storyConfig;
}
void StoryConfig::SetInstance(StoryConfig* config) {
    g_storyConfig = config;
}

// Reads one file and hands its root object to build. False covers a missing source, missing or
// empty text, bad JSON, a root that is not an object, and a JsonError thrown while building.
// Callers build into a local and store it only on success, so a failure leaves their cache as it
// was.
bool StoryConfig::Parse(const std::string& path, const std::function<void(const JsonData&)>& build) {
    std::optional<std::string> text = _source ? _source(path) : std::nullopt;
    JsonDataPtr root;
    // The order matters: the text is checked before it is dereferenced, and root is looked at only
    // after a successful parse.
    if (!text || text->empty() || !JsonData::Parse(*text, root) || !root || !root->IsObject()) {
        Diagnostics::Log(LogLevel::Error, "DataConfig Parse " + path + " Fail!");
        return false;
    }
    try {
        build(*root);
    } catch (const JsonError&) {
        Diagnostics::Log(LogLevel::Error, "DataConfig Parse " + path + " Fail!");
        return false;
    }
    return true;
}

// One file holds a whole story line, chosen by the number of its type. If building throws, cfg is
// never assigned and stays null, so nothing is cached and a later call reads the file again.
std::shared_ptr<StoryBuildingCfg> StoryConfig::GetStoryBuildingCfg(StoryBuildingType type) {
    if (auto found = _storyBuildingCfgs.find(type); found != _storyBuildingCfgs.end()) {
        return found->second;
    }
    std::shared_ptr<StoryBuildingCfg> cfg;
    Parse(Format(ConfigsKey_Building, {static_cast<int>(type)}),
          [&](const JsonData& root) { cfg = std::make_shared<StoryBuildingCfg>(root); });
    if (cfg) {
        _storyBuildingCfgs[type] = cfg;
    }
    return cfg;
}

std::shared_ptr<BuildingCfg> StoryConfig::GetBuildingCfg(StoryBuildingType type, int buildingID) {
    auto line = GetStoryBuildingCfg(type);
    return line ? line->GetBuildingCfg(buildingID) : nullptr;
}

// The key joins all three ids because room numbers repeat between buildings and story lines: type
// 1, building 2, room 3 gives "RoomCfg_1_2_3". As with story lines, only a successful load is
// cached.
std::shared_ptr<RoomCfg> StoryConfig::GetRoomCfg(StoryBuildingType type, int buildingID, int roomID) {
    std::string key = Format("RoomCfg_{0}_{1}_{2}", {static_cast<int>(type), buildingID, roomID});
    if (auto found = _roomCfgs.find(key); found != _roomCfgs.end()) {
        return found->second;
    }
    std::shared_ptr<RoomCfg> cfg;
    Parse(Format(ConfigsKey_RoomCfg, {static_cast<int>(type), buildingID, roomID}),
          [&](const JsonData& root) { cfg = std::make_shared<RoomCfg>(root); });
    if (cfg) {
        // Applied before the room is cached or returned, so no caller gets a room without its
        // layout. It runs once per load, not per lookup.
        ApplyRoomLayout(type, buildingID, roomID, *cfg);
        _roomCfgs[key] = cfg;
    }
    return cfg;
}

std::shared_ptr<SlotCfg> StoryConfig::GetSlotCfg(StoryBuildingType type, int buildingID, int roomID, int slotID) {
    auto room = GetRoomCfg(type, buildingID, roomID);
    return room ? room->GetSlotCfg(slotID) : nullptr;
}

std::shared_ptr<SkinCfg> StoryConfig::GetSkinCfg(StoryBuildingType type, int buildingID, int roomID, int slotID,
                                                 int skinID) {
    auto slot = GetSlotCfg(type, buildingID, roomID, slotID);
    return slot ? slot->GetSkinCfg(skinID) : nullptr;
}

std::shared_ptr<TaskCfg> StoryConfig::GetTaskCfg(StoryBuildingType type, int buildingID, int roomID, int taskID) {
    auto room = GetRoomCfg(type, buildingID, roomID);
    return room ? room->GetTaskCfg(taskID) : nullptr;
}

std::shared_ptr<PlotCfg> StoryConfig::GetPlotCfg(StoryBuildingType type, int buildingID, int roomID, int plotID) {
    auto room = GetRoomCfg(type, buildingID, roomID);
    return room ? room->GetPlotCfg(plotID) : nullptr;
}

// Reads through _source directly instead of Parse, since Parse logs an error for a missing file
// and here a missing file is normal. A file that exists but cannot be used is reported, and the
// caller still gets the room.
void StoryConfig::ApplyRoomLayout(StoryBuildingType type, int buildingID, int roomID, RoomCfg& room) {
    // The room editor lays out main rooms and broken rooms only.
    if ((type != StoryBuildingType::Main && type != StoryBuildingType::Broken) || !_source) {
        return;
    }
    const std::string path = Format(ConfigsKey_RoomLayout, {static_cast<int>(type), buildingID, roomID});
    std::optional<std::string> text = _source(path);
    if (!text) {
        return;  // most rooms have none
    }
    JsonDataPtr root;
    std::string error;
    if (!JsonData::Parse(*text, root, &error) || !root || !root->IsObject()) {
        Diagnostics::Report(ProblemKind::BadContent, path, "not a room layout: " + error);
        return;
    }
    try {
        room.ApplyLayout(*root);
    } catch (const JsonError& failure) {
        Diagnostics::Report(ProblemKind::BadContent, path, std::string("not a room layout: ") + failure.what());
    }
}

// Gives the level for a broken room, or 0 when the table cannot be read, the id is below 1 or no
// row names it. A caller cannot tell these from a row whose level is 0.
int StoryConfig::GetBrokenRoomUnlockLevel(int roomID) {
    if (!_brokenUnlockLevels) {
        // Filled locally and moved into the member only after a full read, because a set member
        // means "loaded". After a failed read it stays unset and the next call tries again. If two
        // rows name the same room, the later level wins.
        std::map<int, int> levels;
        bool read = Parse(std::string(ConfigsKey_BrokenUnlockCfg), [&](const JsonData& root) {
            ForEachObject<int>(root, "UnlockCfgs", [&](const JsonData& row) {
                levels[Json::TryToGetIntValue(&row, "RoomID", 1)] = Json::TryToGetIntValue(&row, "Level", 0);
            });
        });
        if (!read) {
            return 0;
        }
        _brokenUnlockLevels = std::move(levels);
    }
    if (roomID < 1) {
        return 0;
    }
    auto found = _brokenUnlockLevels->find(roomID);
    return found == _brokenUnlockLevels->end() ? 0 : found->second;
}

namespace story_cfg {
// These helpers spare callers the check for an installed config: without one they return null,
// just as for an unknown id.
std::shared_ptr<StoryBuildingCfg> StoryBuilding(StoryBuildingType type) {
    auto* config = StoryConfig::Instance();
    return config ? config->GetStoryBuildingCfg(type) : nullptr;
}
std::shared_ptr<BuildingCfg> Building(StoryBuildingType type, int buildingID) {
    auto* config = StoryConfig::Instance();
    return config ? config->GetBuildingCfg(type, buildingID) : nullptr;
}
std::shared_ptr<RoomCfg> Room(StoryBuildingType type, int buildingID, int roomID) {
    auto* config = StoryConfig::Instance();
    return config ? config->GetRoomCfg(type, buildingID, roomID) : nullptr;
}
}  // namespace story_cfg

bool IsDefinedValue(StoryBuildingType type) {
    int value = static_cast<int>(type);
    return value >= 1 && value <= 4;
}
bool IsDefinedValue(TaskStatus status) {
    int value = static_cast<int>(status);
    return value >= 0 && value <= 3;
}
bool IsDefinedValue(PlotStatus status) {
    int value = static_cast<int>(status);
    return value >= 0 && value <= 2;
}
// Mini-game tasks count as building tasks too, so a type added to IsMiniGameTaskType is
// automatically included here.
bool IsBuildingTaskType(TaskType type) {
    return type == TaskType::Building || IsMiniGameTaskType(type);
}
bool IsMiniGameTaskType(TaskType type) {
    return type == TaskType::CollectLog || type == TaskType::OffFire || type == TaskType::Unbox ||
           type == TaskType::Jigsaw;
}

}  // namespace lb
