#pragma once
// Remote values of the desktop build: an optional flat JSON object in a file of the user's data folder, read at
// each fetch. No file means no remote changes; a file that cannot be read or parsed is a failed fetch. Values it
// lacks come from the given defaults (the keys whose 0 would change play), then read as empty, false or 0.

#include <map>
#include <mutex>
#include <string>

#include "platform/FileSystem.h"
#include "platform/remote/RemoteValues.h"

namespace lb {

class DesktopRemoteValues final : public RemoteValues {
  public:
    DesktopRemoteValues(FileSystem& files, std::string path, std::map<std::string, std::string> defaults);

    bool IsAvailable() override { return true; }
    void FetchAndActivate(std::function<void(bool ok)> done) override;

    std::string GetString(const std::string& key) override;
    bool GetBool(const std::string& key) override;
    int64_t GetLong(const std::string& key) override;
    double GetDouble(const std::string& key) override;

  private:
    FileSystem& _files;
    std::string _path;
    std::map<std::string, std::string> _defaults;
    std::mutex _lock;
    std::map<std::string, std::string> _active;  // every value as its text
};

}  // namespace lb
