#pragma once
// The level editor's one store of levels, for the whole run: every level it hands out stays in memory, so the
// lists and the editor work on the same record across scene changes. A level comes from the record in memory,
// else the designer's copy in the tools' storage, else the file the game ships, else a new empty level; saving
// writes the designer's copy in the game's level format. It also counts the levels the lists show and holds the
// range of a running batch of screenshots.

#include <map>
#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb::LevelEditor {

class EditLevelManager {
  public:
    static constexpr int kShippedMainLevels = LevelConstant::MaxLevelCount;  // 1840
    static constexpr int MaxChallengeID = 3;
    static constexpr int MaxLevelCount = 8;
    static constexpr const char* kEditLevelsFolder = "/EditLevels/";
    static constexpr const char* kEditChallengeLevelsFolder = "/EditChallengeLevels/";
    static constexpr const char* kEditBrokenRoomFolder = "/EditBrokenRoomLevel/";
    // A designer's copy that is not a level is moved aside under its name with this ending, and reported.
    static constexpr const char* kBrokenSuffix = ".broken";

    static EditLevelManager& Instance();
    // Forgets the store (a new run of the tools, a test); the next Instance starts afresh.
    static void ResetInstance();

    EditLevelManager();

    std::shared_ptr<EditLevelCfg> GetMainLevelCfg(int levelID);
    std::shared_ptr<EditLevelCfg> GetChallengeLevelCfg(int challengeID, int levelID);
    std::shared_ptr<EditLevelCfg> GetBrokenRoomLevelCfg();

    // Recounts the goals from the board and writes the level to its designer's copy. The level counts as saved
    // (shipped form, not empty) only once the file is written; a failed write is returned and changes nothing.
    FileResult SaveLevelCfg(const std::shared_ptr<EditLevelCfg>& level);

    void ReloadMainLevelCfg(int levelID);
    void ReloadChallengeLevelCfg(int challengeID, int levelID);
    void ReloadMainLevelCfgs();
    void ReloadChallengeLevelCfgs();

    std::shared_ptr<EditLevelCfg> CreateNewLevelCfg();
    std::shared_ptr<EditLevelCfg> CreateNewChallengeLevelCfg(int challengeID);
    void CreateNewChallenge();
    std::shared_ptr<EditLevelCfg> CreateBrokenRoomLevelCfg();
    int GetChallengeLevelCount(int challengeID) const;

    void CheckTotalLevelCount();
    void CheckTotalChallengeLevelCount();

    // Ends a batch of screenshots.
    void DidAutoCaptured();

    // The designer's copies (their folders are made when missing) and the shipped addresses (without ".json").
    std::string GetEditMainLevelCfgFile(int levelID) const;
    std::string GetEditChallengeLevelCfgFile(int levelID, int challengeID) const;
    std::string GetEditBrokenRoomLevelCfgFile() const;
    static std::string GetBundleMainLevelCfgFile(int levelID);
    static std::string GetBundleChallengeLevelCfgFile(int levelID, int challengeID);
    static std::string GetBundleBrokenRoomLevelCfgFile();

    // The number between the first "Level_" and the first ".json" of a file name; nothing when the name has no
    // such pair in that order.
    static std::optional<int> LevelNumberOfFile(std::string_view name);

    int TotalMainLevelCount = 0;
    int TotalChallengeCount = 1;
    std::map<int, int> ChallengeLevelCount;
    bool AutoCapture = false;
    int StartLevelID = 0;
    int EndLevelID = 0;

  private:
    // The designer's copy at `path` read into a level, or nothing when there is none; a copy that is not a level
    // is reported and moved aside so that the next save does not overwrite it unseen.
    std::shared_ptr<EditLevelCfg> ReadDesignerCopy(const std::string& path, int challengeID, int levelID,
                                                   LevelType type) const;
    std::shared_ptr<EditLevelCfg> ReadShipped(const std::string& address, int challengeID, int levelID,
                                              LevelType type) const;
    std::shared_ptr<EditLevelCfg> Load(const std::string& editPath, const std::string& bundleAddress, int challengeID,
                                       int levelID, LevelType type) const;

    std::map<int, std::shared_ptr<EditLevelCfg>> _allLevelCfgs;
    std::map<std::string, std::shared_ptr<EditLevelCfg>> _allChallengeLevelCfgs;
    std::shared_ptr<EditLevelCfg> _brokenRoomLevelCfg;
};

}  // namespace lb::LevelEditor
