#pragma once
// A temporary folder of the running test's own. Tests run as parallel processes, often more than one build's at
// once on the same machine, and two suites may hold tests of the same name: the folder carries the process, the
// suite and the test, so no other test clears or fills it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace lb::test {

inline std::filesystem::path TestFolder(const std::string& prefix) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + std::to_string(::getpid());
    if (info) {
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    }
    // Parameterised suites and tests carry slashes in their names.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return std::filesystem::temp_directory_path() / name;
}

// The test's own folder, empty at the start and removed with this, after whatever was declared later.
class OwnFolder {
  public:
    explicit OwnFolder(const std::string& prefix) : _path(TestFolder(prefix)) { std::filesystem::remove_all(_path); }
    ~OwnFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

}  // namespace lb::test
