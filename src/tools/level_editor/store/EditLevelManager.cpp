/*
 * Finds, creates, saves and counts the levels the editor works on. A request for a level is
 * answered from the maps in memory first; otherwise Load tries the designer's file, then the
 * shipped file, then makes an empty level, and the result is kept so that later callers share the
 * same record. Saving goes the other way: the record is turned into text and written to the
 * designer's path for its kind. The counts come from fixed minimums raised by the file and folder
 * names found in storage, and new levels are numbered from them.
 */
#include "tools/level_editor/store/EditLevelManager.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "framework/text/VTString.h"
#include "platform/Platform.h"
#include "tools/kit/ToolScenes.h"

namespace lb::LevelEditor {
namespace {

// The static lives inside the function, so it is built on first use and does not depend on the
// order in which other globals are built.
std::unique_ptr<EditLevelManager>& Slot() {
    static std::unique_ptr<EditLevelManager> instance;
    return instance;
}

// Without a platform this gives an empty string, so paths built on it are still formed. Files()
// gives null in the same case, and the callers test that before they touch storage.
std::string DataFolder() {
    return Platform::HasInstance() ? Platform::Instance().GetFolders().UserData() : std::string();
}

FileSystem* Files() {
    return Platform::HasInstance() ? &Platform::Instance().Files() : nullptr;
}

// The folder of a designer's path, made when missing, and the path.
std::string MadeFolder(const std::string& folder, const std::string& file) {
    // A folder that can't be made is only reported and the path is still returned, so a getter
    // never fails; a later write gives its own result.
    if (FileSystem* files = Files()) {
        if (FileResult made = files->CreateFolder(folder); !made) {
            Diagnostics::Report(ProblemKind::Logic, folder, made.message);
        }
    }
    return folder + file;
}

// The underscore keeps keys apart: challenge 1 level 12 gives "1_12" and challenge 11 level 2
// gives "11_2", which would both be "112" without it.
std::string ChallengeKey(int challengeID, int levelID) {
    return std::to_string(challengeID) + "_" + std::to_string(levelID);
}

void MarkLoaded(EditLevelCfg& level, bool fromBundle, bool empty) {
    level.LoadFromBundle = fromBundle;
    level.Empty = empty;
}

// Only challenge levels take the constructor with a challenge number; for the other types
// challengeID is ignored.
std::shared_ptr<EditLevelCfg> NewLevel(int challengeID, int levelID, LevelType type) {
    auto level = type == LevelType::MagicChallenge ? std::make_shared<EditLevelCfg>(challengeID, levelID)
                                                   : std::make_shared<EditLevelCfg>(levelID, type);
    MarkLoaded(*level, false, true);
    return level;
}

// A level read from file text; nothing when the text is not a level file.
std::shared_ptr<EditLevelCfg> Parsed(int challengeID, int levelID, LevelType type, std::string_view text) {
    auto level = type == LevelType::MagicChallenge ? std::make_shared<EditLevelCfg>(challengeID, levelID)
                                                   : std::make_shared<EditLevelCfg>(levelID, type);
    if (!level->Parse(text)) {
        return nullptr;
    }
    level->ReloadCfg();  // the read pages and tutorial become editable
    return level;
}

}  // namespace

// The constructor runs before the slot is filled, so nothing it calls may use Instance(), or it
// would start building a second store without end.
EditLevelManager& EditLevelManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<EditLevelManager>();
    }
    return *Slot();
}

void EditLevelManager::ResetInstance() {
    Slot().reset();
}

// The counts are taken from storage once, here. Files that appear later are not counted until one
// of the bulk reloads or the count methods runs.
EditLevelManager::EditLevelManager() {
    TotalMainLevelCount = 0;
    CheckTotalLevelCount();
    TotalChallengeCount = 1;
    ChallengeLevelCount.clear();
    CheckTotalChallengeLevelCount();
}

// Asking for the path also makes the folder, so even reading a level that has no designer's copy
// leaves its folder behind.
std::string EditLevelManager::GetEditMainLevelCfgFile(int levelID) const {
    return MadeFolder(DataFolder() + kEditLevelsFolder, "Level_" + std::to_string(levelID) + ".json");
}

std::string EditLevelManager::GetEditChallengeLevelCfgFile(int levelID, int challengeID) const {
    return MadeFolder(DataFolder() + kEditChallengeLevelsFolder + "ChallengeLevel_" + std::to_string(challengeID) + "/",
                      "Level_" + std::to_string(levelID) + ".json");
}

std::string EditLevelManager::GetEditBrokenRoomLevelCfgFile() const {
    return MadeFolder(DataFolder() + kEditBrokenRoomFolder, "BrokenRoom.json");
}

// The shipped addresses are plain strings and create nothing. ReadShipped adds the ".json" ending.
std::string EditLevelManager::GetBundleMainLevelCfgFile(int levelID) {
    return "Configs/Levels/Level_" + std::to_string(levelID);
}

std::string EditLevelManager::GetBundleChallengeLevelCfgFile(int levelID, int challengeID) {
    return "Configs/Levels/ChallengeLevel_" + std::to_string(challengeID) + "/Level_" + std::to_string(levelID);
}

std::string EditLevelManager::GetBundleBrokenRoomLevelCfgFile() {
    return "Configs/Levels/BrokenRoomLevel/BrokenRoom";
}

// Null means "try the next source", whatever the cause: no storage, no file, a file that can't be
// read, or text that isn't a level. The last two also show the designer a message.
std::shared_ptr<EditLevelCfg> EditLevelManager::ReadDesignerCopy(const std::string& path, int challengeID, int levelID,
                                                                 LevelType type) const {
    FileSystem* files = Files();
    if (!files || !files->Exists(path)) {
        return nullptr;
    }
    std::optional<std::string> text = files->Read(path);
    if (!text) {
        tools::ShowMessage("错误", "无法读取关卡文件: " + path);
        return nullptr;
    }
    if (auto level = Parsed(challengeID, levelID, type, *text)) {
        MarkLoaded(*level, false, false);
        return level;
    }
    // Not a level: kept aside under another name, so that it is neither read again nor overwritten by the next
    // save, and the next source is used.
    const std::string aside = path + kBrokenSuffix;
    // The original is removed only after the copy succeeded, so the text is never lost. When the
    // copy fails, its result stands in for the removal's, and the message shows that reason.
    FileResult copied = files->Copy(path, aside);
    FileResult removed = copied ? files->Remove(path) : copied;
    tools::ShowMessage(
        "错误", "关卡文件不是有效的关卡: " + path + (removed ? "\n已移到 " + aside : "\n无法移开: " + removed.message));
    return nullptr;
}

std::shared_ptr<EditLevelCfg> EditLevelManager::ReadShipped(const std::string& address, int challengeID, int levelID,
                                                            LevelType type) const {
    const std::string file = address + ".json";
    if (address.empty() || !Assets::HasInstance() || !Assets::Instance().Exists(file)) {
        return nullptr;
    }
    std::optional<std::string> text = Assets::Instance().LoadText(file);
    if (!text) {
        return nullptr;
    }
    auto level = Parsed(challengeID, levelID, type, *text);
    if (level) {
        MarkLoaded(*level, true, false);
    } else {
        // A shipped file that doesn't parse goes to diagnostics, not to a message box. Load then
        // falls through to an empty level.
        Diagnostics::Report(ProblemKind::BadContent, file, "the shipped level is not a level file");
    }
    return level;
}

// The order is the rule: a designer's copy hides the shipped level of the same number. The result
// is never null, because the last step makes a new level.
std::shared_ptr<EditLevelCfg> EditLevelManager::Load(const std::string& editPath, const std::string& bundleAddress,
                                                     int challengeID, int levelID, LevelType type) const {
    if (auto level = ReadDesignerCopy(editPath, challengeID, levelID, type)) {
        return level;
    }
    if (auto level = ReadShipped(bundleAddress, challengeID, levelID, type)) {
        return level;
    }
    return NewLevel(challengeID, levelID, type);
}

std::shared_ptr<EditLevelCfg> EditLevelManager::GetMainLevelCfg(int levelID) {
    if (auto it = _allLevelCfgs.find(levelID); it != _allLevelCfgs.end()) {
        return it->second;
    }
    auto level =
        Load(GetEditMainLevelCfgFile(levelID), GetBundleMainLevelCfgFile(levelID), 0, levelID, LevelType::Main);
    // Empty levels are stored too, so a number without a file is looked up once and edits to it
    // stay in one record.
    _allLevelCfgs[levelID] = level;
    return level;
}

std::shared_ptr<EditLevelCfg> EditLevelManager::GetChallengeLevelCfg(int challengeID, int levelID) {
    const std::string key = ChallengeKey(challengeID, levelID);
    if (auto it = _allChallengeLevelCfgs.find(key); it != _allChallengeLevelCfgs.end()) {
        return it->second;
    }
    auto level =
        Load(GetEditChallengeLevelCfgFile(levelID, challengeID), GetBundleChallengeLevelCfgFile(levelID, challengeID),
             challengeID, levelID, LevelType::MagicChallenge);
    _allChallengeLevelCfgs[key] = level;
    return level;
}

// There is one broken room, loaded with level number -1. None of the reload methods drops it, so
// the record stays until the store itself is reset.
std::shared_ptr<EditLevelCfg> EditLevelManager::GetBrokenRoomLevelCfg() {
    if (!_brokenRoomLevelCfg) {
        _brokenRoomLevelCfg =
            Load(GetEditBrokenRoomLevelCfgFile(), GetBundleBrokenRoomLevelCfgFile(), 0, -1, LevelType::BrokenRoom);
    }
    return _brokenRoomLevelCfg;
}

// A null level and a kind the editor doesn't write both count as success with nothing written. The
// level is not added to the maps here; it is there only if it came from a getter or from a creator
// that stores it.
FileResult EditLevelManager::SaveLevelCfg(const std::shared_ptr<EditLevelCfg>& level) {
    if (!level) {
        return FileResult::Success();
    }
    std::string path;
    switch (level->LevelType) {
        case LevelType::BrokenRoom:
            path = GetEditBrokenRoomLevelCfgFile();
            break;
        case LevelType::MagicChallenge:
            path = GetEditChallengeLevelCfgFile(level->LevelID, level->ChallengeID);
            break;
        case LevelType::Main:
            path = GetEditMainLevelCfgFile(level->LevelID);
            break;
        default:
            return FileResult::Success();  // other kinds of level are not the editor's to write
    }
    // The goals must be updated before the text is built, or the file would carry the old ones.
    level->UpdateLevelGoals();
    const std::string data = level->CreateLevelCfgData();
    // Empty text is refused before the write, so an existing designer's copy is not replaced by an
    // empty file.
    if (data.empty()) {
        return FileResult::Failure(FileError::WriteFailed, "the level gave nothing to write: " + path);
    }
    FileSystem* files = Files();
    if (!files) {
        return FileResult::Failure(FileError::WriteFailed, "no storage to write " + path);
    }
    FileResult written = files->Write(path, data);
    if (written) {
        level->LoadFromBundle = true;
        level->Empty = false;
    }
    return written;
}

// The record has to be erased first, since GetMainLevelCfg would otherwise return it unchanged.
// Code that still holds the old pointer keeps a level the store no longer knows, so it must fetch
// the level again.
void EditLevelManager::ReloadMainLevelCfg(int levelID) {
    _allLevelCfgs.erase(levelID);
    GetMainLevelCfg(levelID);
}

void EditLevelManager::ReloadChallengeLevelCfg(int challengeID, int levelID) {
    _allChallengeLevelCfgs.erase(ChallengeKey(challengeID, levelID));
    GetChallengeLevelCfg(challengeID, levelID);
}

// Only forgets the records; each level is read again when next asked for. New levels that were
// never saved disappear, and the count falls back to what the files show.
void EditLevelManager::ReloadMainLevelCfgs() {
    _allLevelCfgs.clear();
    TotalMainLevelCount = 0;
    CheckTotalLevelCount();
}

void EditLevelManager::ReloadChallengeLevelCfgs() {
    _allChallengeLevelCfgs.clear();
    TotalChallengeCount = 1;
    // The recount only sets entries for folders it finds, so entries of challenges without a
    // folder would survive if the map were not cleared.
    ChallengeLevelCount.clear();
    CheckTotalChallengeLevelCount();
}

// The new level exists in memory only until it is saved. With a count of 1840 it gets number 1841,
// and the raised count makes the next one 1842.
std::shared_ptr<EditLevelCfg> EditLevelManager::CreateNewLevelCfg() {
    const int levelID = TotalMainLevelCount + 1;
    auto level = NewLevel(0, levelID, LevelType::Main);
    _allLevelCfgs[levelID] = level;
    TotalMainLevelCount = levelID;
    return level;
}

std::shared_ptr<EditLevelCfg> EditLevelManager::CreateNewChallengeLevelCfg(int challengeID) {
    auto it = ChallengeLevelCount.find(challengeID);
    // A challenge without an entry is taken to have MaxLevelCount levels, so with 8 its first new
    // level is 9 and the next is 10.
    const int levelID = (it != ChallengeLevelCount.end() ? it->second : MaxLevelCount) + 1;
    ChallengeLevelCount[challengeID] = levelID;
    auto level = NewLevel(challengeID, levelID, LevelType::MagicChallenge);
    _allChallengeLevelCfgs[ChallengeKey(challengeID, levelID)] = level;
    return level;
}

// Adds numbers only: from three challenges the total becomes 4, and challenge 4 is listed with
// eight levels. Their records are made by GetChallengeLevelCfg when first opened.
void EditLevelManager::CreateNewChallenge() {
    ++TotalChallengeCount;
    ChallengeLevelCount[TotalChallengeCount] = MaxLevelCount;
}

// Unlike the other creators, this gives a separate level on each call and does not put it in the
// store, so GetBrokenRoomLevelCfg still returns its own record.
std::shared_ptr<EditLevelCfg> EditLevelManager::CreateBrokenRoomLevelCfg() {
    return std::make_shared<EditLevelCfg>(-1, LevelType::BrokenRoom);
}

// Uses find rather than the map's index operator, so asking about an unknown challenge adds no
// entry.
int EditLevelManager::GetChallengeLevelCount(int challengeID) const {
    auto it = ChallengeLevelCount.find(challengeID);
    return it != ChallengeLevelCount.end() ? it->second : MaxLevelCount;
}

std::optional<int> EditLevelManager::LevelNumberOfFile(std::string_view name) {
    const std::size_t level = name.find("Level_");
    const std::size_t json = name.find(".json");
    // ".json" before the number's start (or no pair at all) names no level.
    if (level == std::string_view::npos || json == std::string_view::npos || json < level + 6) {
        return std::nullopt;
    }
    // 6 is the length of "Level_". In "Level_12.json" the mark is at 0 and ".json" at 8, so two
    // characters from position 6 are taken: "12".
    return VTString::IntValue(name.substr(level + 6, json - level - 6), 0);
}

// The total is the highest number, not the number of files: copies 1841 and 1850 give 1850, and
// the numbers between them open as empty levels. It never drops below the shipped count.
void EditLevelManager::CheckTotalLevelCount() {
    TotalMainLevelCount = kShippedMainLevels;
    FileSystem* files = Files();
    if (!files) {
        return;
    }
    for (const std::string& name : files->List(DataFolder() + kEditLevelsFolder)) {
        // The ending must be tested apart from the number: "Level_7.json.broken" also holds a
        // readable 7, but it is a copy moved aside and must not count.
        if (!name.ends_with(".json")) {
            continue;
        }
        if (std::optional<int> number = LevelNumberOfFile(name)) {
            TotalMainLevelCount = std::max(TotalMainLevelCount, *number);
        }
    }
}

// A folder "ChallengeLevel_5" holding "Level_10.json" sets the count of challenge 5 to 10 and
// raises the total from 3 to 5. A folder without higher numbers gets MaxLevelCount, the same as a
// challenge with no entry.
void EditLevelManager::CheckTotalChallengeLevelCount() {
    TotalChallengeCount = MaxChallengeID;
    FileSystem* files = Files();
    if (!files) {
        return;
    }
    const std::string root = DataFolder() + kEditChallengeLevelsFolder;
    for (const std::string& folder : files->ListFolders(root)) {
        const std::size_t mark = folder.find("ChallengeLevel_");
        if (mark == std::string::npos) {
            continue;
        }
        int count = MaxLevelCount;
        for (const std::string& name : files->List(root + folder)) {
            if (!name.ends_with(".json")) {
                continue;
            }
            if (std::optional<int> number = LevelNumberOfFile(name)) {
                count = std::max(count, *number);
            }
        }
        // 15 is the length of "ChallengeLevel_"; what follows it in the folder name is the
        // challenge number.
        const int challengeID = VTString::IntValue(std::string_view(folder).substr(mark + 15), 0);
        ChallengeLevelCount[challengeID] = count;
        TotalChallengeCount = std::max(TotalChallengeCount, challengeID);
    }
}

void EditLevelManager::DidAutoCaptured() {
    AutoCapture = false;
    StartLevelID = 0;
    EndLevelID = 0;
}

}  // namespace lb::LevelEditor
