#pragma once
// A remote key-value configuration: fetched and activated once, then read by key. A key the active values lack
// reads as empty text, false or 0. The completion may come on any thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace lb {

class RemoteValues {
  public:
    virtual ~RemoteValues() = default;

    // Whether the client can run at all; without it the game keeps its packaged values.
    virtual bool IsAvailable() = 0;
    // Fetches and activates; done(false) leaves the values of before.
    virtual void FetchAndActivate(std::function<void(bool ok)> done) = 0;

    virtual std::string GetString(const std::string& key) = 0;
    virtual bool GetBool(const std::string& key) = 0;
    virtual int64_t GetLong(const std::string& key) = 0;
    virtual double GetDouble(const std::string& key) = 0;
};

}  // namespace lb
