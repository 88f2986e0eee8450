#pragma once
// A headless platform whose files live in memory and whose file operations can be made to fail one at a time,
// so that a test can show that no single failure of a save or a load costs the player a good file.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lb::test {

class FaultyFiles final : public FileSystem {
  public:
    // The operation with this number (counting reads, writes and copies from 0) fails; -1 fails none.
    void FailOperation(int index) {
        _failAt = index;
        _onward = false;
        _operations = 0;
    }
    // That operation and every later one fail, as when the program dies there.
    void FailFrom(int index) {
        FailOperation(index);
        _onward = true;
    }
    int Operations() const { return _operations; }

    bool Exists(const std::string& path) const override { return _files.contains(path); }
    std::optional<std::string> Read(const std::string& path) const override {
        if (Fails()) {
            return std::nullopt;
        }
        auto found = _files.find(path);
        return found == _files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    FileResult Write(const std::string& path, std::string_view bytes) override {
        if (Fails()) {
            return FileResult::Failure(FileError::WriteFailed, "injected failure writing " + path);
        }
        _files[path] = std::string(bytes);
        return FileResult::Success();
    }
    FileResult Copy(const std::string& from, const std::string& to) override {
        if (Fails()) {
            return FileResult::Failure(FileError::WriteFailed, "injected failure copying " + from);
        }
        auto found = _files.find(from);
        if (found == _files.end()) {
            return FileResult::Failure(FileError::NotFound, "no " + from);
        }
        _files[to] = found->second;
        return FileResult::Success();
    }
    FileResult Remove(const std::string& path) override {
        _files.erase(path);
        return FileResult::Success();
    }
    std::vector<std::string> List(const std::string&) const override { return {}; }

    std::map<std::string, std::string>& Contents() { return _files; }

  private:
    bool Fails() const {
        int n = _operations++;
        return _failAt >= 0 && (n == _failAt || (_onward && n > _failAt));
    }

    std::map<std::string, std::string> _files;
    int _failAt = -1;
    bool _onward = false;
    mutable int _operations = 0;
};

class SaveFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        _headless = MakeHeadlessPlatform();
        auto files = std::make_unique<FaultyFiles>();
        _files = files.get();
        _headless.platform->SetFiles(std::move(files));
        Platform::Install(_headless.platform.get());
    }
    void TearDown() override { Platform::Install(nullptr); }

    FaultyFiles& Files() { return *_files; }
    ManualClock& Clock() { return *_headless.clock; }
    std::string Path(const std::string& name) const { return "/save" + name; }

    HeadlessPlatform _headless;
    FaultyFiles* _files = nullptr;
};

}  // namespace lb::test
