/*
 * Checks the services between the game and its host: files on disk and in memory, data folders,
 * locale names, web addresses, clocks, and the window with its settings. The disk tests work in a
 * temporary folder that the DiskFiles fixture deletes before and after each of them. Several tests
 * change state of the whole process, such as a file size limit, environment variables or the
 * installed Platform. They put it back before they end, because later tests run in the same
 * process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>

#include <filesystem>

#include "platform/Platform.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/WindowSettings.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lb {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty place on disk. The process id in the folder name keeps test processes
// running side by side apart. SetUp removes leftovers but does not create the folder; the first
// Write does that.
class DiskFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("loftbook-files-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    std::string Path(const std::string& name) const { return (_dir / name).string(); }

    fs::path _dir;
    DiskFileSystem _files;
};

TEST_F(DiskFiles, WriteReplacesWholeFileCreatesFoldersAndLeavesNoTemporary) {
    std::string path = Path("a/b/userdata.bin");
    // The length is passed because the text holds a zero byte, at which a plain literal would end:
    // 5 + 1 + 5 = 11.
    ASSERT_TRUE(_files.Write(path, std::string("first\0bytes", 11)).Ok());
    ASSERT_TRUE(_files.Write(path, "second").Ok());
    EXPECT_EQ(_files.Read(path), "second");
    // The listing would also show a temporary file left beside the target.
    EXPECT_EQ(_files.List(Path("a/b")), std::vector<std::string>{"userdata.bin"});
}

TEST_F(DiskFiles, FailedWriteReportsAndKeepsTheOldFile) {
    std::string path = Path("save.bin");
    ASSERT_TRUE(_files.Write(path, "old").Ok());
    // Without write permission on the folder no new file can be created in it, though the old one
    // stays readable.
    fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec);
    FileResult result = _files.Write(path, "new");
    // Permissions return before any check or skip can leave the test, since TearDown could not
    // delete the file otherwise.
    fs::permissions(_dir, fs::perms::owner_all);
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.error, FileError::WriteFailed);
    // The message has to name the file, so that a report tells which write failed.
    EXPECT_NE(result.message.find("save.bin"), std::string::npos);
    EXPECT_EQ(_files.Read(path), "old");
}

TEST_F(DiskFiles, WriteOnAFullDiskFailsAndKeepsTheOldFile) {
    std::string path = Path("save.bin");
    ASSERT_TRUE(_files.Write(path, "old").Ok());
    // A file size limit fails the write as a full disk does, for root too.
    auto previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Two bytes are fewer than the 14 of the new text and the 3 of the copied "old", so both calls
    // fail. Keeping the hard limit is what allows the soft one to be raised again without
    // privileges.
    rlimit tiny{2, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // Results are only stored here and checked once the limit is lifted, so that no output of the
    // test itself is written under it.
    FileResult result = _files.Write(path, "new and longer");
    FileResult copy = _files.Copy(path, Path("backup.bin"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);
    EXPECT_EQ(result.error, FileError::WriteFailed);
    EXPECT_FALSE(copy.Ok());
    EXPECT_EQ(_files.Read(path), "old");
    EXPECT_EQ(_files.List(_dir.string()), std::vector<std::string>{"save.bin"});  // no temporary left
}

TEST_F(DiskFiles, LeftoverTemporariesOfAKilledWriteGoOnceOld) {
    ASSERT_TRUE(_files.Write(Path("userdata.bin"), "data").Ok());
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // Two names qualify: text, then ".tmp-", then six characters, and old enough. "fresh" is too
    // young, "notes.tmp-1" has too short an ending, and the last name has nothing before ".tmp-".
    for (const char* name : {"userdata.bin.tmp-Ab12Cd", "sub/merge.bin.tmp-xY34zW", "fresh.bin.tmp-Qw56Er",
                             "notes.tmp-1", ".tmp-Ab12Cd"}) {
        ASSERT_TRUE(_files.Write(Path(name), "torn").Ok());
        if (std::string(name) != "fresh.bin.tmp-Qw56Er") {
            // The age is set after the write, which would otherwise stamp the file with the
            // current time.
            fs::last_write_time(Path(name), old);
        }
    }
    // The count of 2 includes the one in "sub", so the search goes into subfolders.
    EXPECT_EQ(RemoveLeftoverTemporaries(_dir.string()), 2);
    // The expected names are in sorted order, and the folder "sub" is not among them although it
    // still exists.
    EXPECT_EQ(_files.List(_dir.string()),
              (std::vector<std::string>{".tmp-Ab12Cd", "fresh.bin.tmp-Qw56Er", "notes.tmp-1", "userdata.bin"}));
    EXPECT_TRUE(_files.List(Path("sub")).empty());
}

TEST_F(DiskFiles, CopyRemoveAndMissingFiles) {
    EXPECT_FALSE(_files.Read(Path("none")).has_value());
    // A missing source is told apart from a failed write by its own error.
    EXPECT_EQ(_files.Copy(Path("none"), Path("x")).error, FileError::NotFound);
    ASSERT_TRUE(_files.Write(Path("main"), "data").Ok());
    ASSERT_TRUE(_files.Copy(Path("main"), Path("backup")).Ok());
    EXPECT_EQ(_files.Read(Path("backup")), "data");
    EXPECT_TRUE(_files.Remove(Path("main")).Ok());
    // Removing a file that is already gone counts as success, so callers need not test for it
    // first.
    EXPECT_TRUE(_files.Remove(Path("main")).Ok());
    EXPECT_FALSE(_files.Exists(Path("main")));
    EXPECT_TRUE(_files.List(Path("missing-folder")).empty());
}

TEST(MemoryFiles, InjectedFailureKeepsTheOldContentAndCountsWrites) {
    MemoryFileSystem files;
    ASSERT_TRUE(files.Write("/save/a", "1").Ok());
    // One more write succeeds, then each one fails, copies included.
    files.FailWritesAfter(1);
    EXPECT_TRUE(files.Write("/save/a", "2").Ok());
    EXPECT_FALSE(files.Write("/save/a", "3").Ok());
    EXPECT_FALSE(files.Copy("/save/a", "/save/b").Ok());
    EXPECT_EQ(files.Read("/save/a"), "2");
    EXPECT_FALSE(files.Exists("/save/b"));
    // Failed attempts count too: three calls of Write and one of Copy.
    EXPECT_EQ(files.WriteCount(), 4);
    // A negative number switches the failures off again.
    files.FailWritesAfter(-1);
    ASSERT_TRUE(files.Write("/save/sub/c", "x").Ok());
    // Files in deeper folders are left out of the listing.
    EXPECT_EQ(files.List("/save"), (std::vector<std::string>{"a"}));
}

TEST(Folders, XdgDataFolderFollowsTheRules) {
    EXPECT_EQ(XdgDataFolder("/data", "/home/u", "loftbook"), "/data/loftbook");
    EXPECT_EQ(XdgDataFolder(nullptr, "/home/u", "loftbook"), "/home/u/.local/share/loftbook");
    // A relative path is ignored like an unset or empty one, and the folder under the home
    // directory is used.
    EXPECT_EQ(XdgDataFolder("relative", "/home/u", "loftbook"), "/home/u/.local/share/loftbook");
    EXPECT_EQ(XdgDataFolder("", "/home/u", "loftbook"), "/home/u/.local/share/loftbook");
}

TEST(Locale, ParsesTheUsualForms) {
    struct Case {
        const char* text;
        SystemLocale want;
    };
    // Both separators are accepted, and the encoding after a dot and the modifier after "@" are
    // dropped, so "sr@latin" yields no script. "C", "POSIX" and text that is no language leave all
    // three fields empty.
    const Case cases[] = {
        {"zh_TW.UTF-8", {"zh", "", "TW"}},
        {"pt-BR", {"pt", "", "BR"}},
        {"sr@latin", {"sr", "", ""}},
        {"zh-Hant-HK", {"zh", "Hant", "HK"}},
        {"fil_PH", {"fil", "", "PH"}},
        {"C", {}},
        {"POSIX", {}},
        {"", {}},
        {"1234", {}},
        {"de_DE.UTF-8@euro", {"de", "", "DE"}},
    };
    for (const auto& c : cases) {
        SystemLocale got = ParseLocale(c.text);
        EXPECT_EQ(got.language, c.want.language) << c.text;
        EXPECT_EQ(got.script, c.want.script) << c.text;
        EXPECT_EQ(got.region, c.want.region) << c.text;
    }
}

TEST(Opener, AcceptsOnlyWebAndMailAddressesAndEncodesThem) {
    EXPECT_EQ(SanitizeUrl("https://example.org/a b?q=\"x\""), "https://example.org/a%20b?q=%22x%22");
    EXPECT_EQ(SanitizeUrl("HTTP://example.org"), "http://example.org");
    EXPECT_EQ(SanitizeUrl("mailto:help@example.org?subject=Hi there"), "mailto:help@example.org?subject=Hi%20there");
    // An existing percent escape is kept, not encoded a second time to "%25C3". The raw UTF-8
    // bytes in the next case end up as the same address.
    EXPECT_EQ(SanitizeUrl("https://example.org/%C3%A9"), "https://example.org/%C3%A9");
    EXPECT_EQ(SanitizeUrl("https://example.org/\xC3\xA9"), "https://example.org/%C3%A9");
    EXPECT_EQ(SanitizeUrl("https://example.org/`rm -rf`;$(x)\n"), "https://example.org/%60rm%20-rf%60;$(x)%0A");
    // Refused are other schemes, addresses with nothing after the scheme, a single slash, and text
    // or a host that begins with a dash, which a command line could take for an option.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https:/x", "https://", "mailto:", "--help",
                            "ftp://example.org", "https://-x.org", ""}) {
        EXPECT_FALSE(SanitizeUrl(bad).has_value()) << bad;
    }
    RecordingOpener opener;
    EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(opener.OpenUrl("https://example.org/a b"));
    // The refused address leaves no entry, and the accepted one is recorded in its encoded form.
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.org/a%20b"});
}

TEST(Clocks, DesktopClocksAreSaneAndManualClockMovesOnlyWhenTold) {
    DesktopClock desktop;
    EXPECT_GT(desktop.UtcSeconds(), 1.6e9);
    EXPECT_GT(desktop.BootSeconds(), 0.0);
    // 14 hours is the largest offset from UTC in use.
    EXPECT_LE(std::abs(desktop.LocalOffsetSeconds()), 14 * 3600.0);

    HeadlessOptions options;
    options.utcSeconds = 1000.0;
    auto headless = MakeHeadlessPlatform(options);
    // Install gets a plain pointer; the headless bundle keeps ownership and must outlive each use
    // of the instance.
    Platform::Install(headless.platform.get());
    HostClock& clock = Platform::Instance().GetClock();
    // Boot time is compared with this first reading, so its starting value does not matter.
    double boot = clock.BootSeconds();
    EXPECT_EQ(clock.UtcSeconds(), 1000.0);
    headless.clock->Advance(5.0);
    headless.clock->SetLocalOffset(3600.0);
    EXPECT_EQ(clock.UtcSeconds(), 1005.0);
    // 1000 + 5 seconds of UTC plus the offset of 3600.
    EXPECT_EQ(clock.LocalSeconds(), 4605.0);
    EXPECT_EQ(clock.BootSeconds(), boot + 5.0);
    headless.clock->SetUtc(10.0);  // the user turns the date back: boot time does not follow
    EXPECT_EQ(clock.BootSeconds(), boot + 5.0);
    // Destroying the platform also clears the installed instance. The clock reference above must
    // not be used from here on.
    headless.platform.reset();
    EXPECT_FALSE(Platform::HasInstance());
}

// Environment variables unset for a scope and put back after it.
class UnsetEnvironment {
  public:
    explicit UnsetEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // The value is copied before the variable is unset, because the pointer from getenv
            // may not stay valid after that.
            _saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
    }
    // Puts back the variables that had a value. One that was unset before is not touched, so a
    // test that sets it must unset it itself.
    ~UnsetEnvironment() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            }
        }
    }

  private:
    // An empty optional marks a variable that was not set, as opposed to one set to empty text.
    std::map<std::string, std::optional<std::string>> _saved;
};

TEST(Window, WithoutADisplayItFailsUnlessDrawingOffscreenIsAskedFor) {
    UnsetEnvironment noDisplay{"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    std::string error;
    auto window = DesktopWindow::Open(WindowOptions{}, &error);
    // Some video drivers need none of these variables, and on such a machine the failure cannot be
    // provoked.
    if (window) {
        GTEST_SKIP() << "this machine has a display without DISPLAY (a console driver)";
    }
    EXPECT_EQ(error, "no display") << "not a window that nobody can see";

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = DesktopWindow::Open(WindowOptions{}, &error);
    EXPECT_TRUE(window) << error;
    // The window closes while the driver setting that opened it is still in place.
    window.reset();
    ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

// The game fills a window of any aspect from 4:3 to 21:9 and letterboxes only beyond, to the nearer of the two.
TEST(WindowFit, FillsFrom4To3Through21To9AndLetterboxesBeyond) {
    struct Case {
        glm::ivec2 drawable;
        glm::ivec2 origin;
        glm::ivec2 size;
    } cases[] = {
        {{1920, 1080}, {0, 0}, {1920, 1080}},    // 16:9
        {{2560, 1080}, {0, 0}, {2560, 1080}},    // 21:9
        {{3440, 1440}, {0, 0}, {3440, 1440}},    // 21:9 at its widest
        {{1600, 1200}, {0, 0}, {1600, 1200}},    // 4:3
        {{1920, 1200}, {0, 0}, {1920, 1200}},    // 16:10, a maximised window of another aspect
        {{3840, 1080}, {630, 0}, {2580, 1080}},  // 32:9: letterboxed at 21:9
        {{1080, 1080}, {0, 135}, {1080, 810}},   // square: letterboxed at 4:3
        {{0, 720}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // The widest shape is 3440:1440, so a height of 1080 allows a width of 2580, and the
        // remaining 1260 pixels split into bars of 630. The square needs a height of 1080 * 3 / 4
        // = 810 with bars of 135. A width of zero gives an empty box.
        const Letterbox box = FitWindow(c.drawable);
        EXPECT_EQ(box.origin, c.origin) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(box.size, c.size) << c.drawable.x << "x" << c.drawable.y;
    }
}

// Full screen is remembered between runs in the save folder; a missing, damaged or newer file still opens a window.
TEST_F(DiskFiles, TheFullScreenChoiceIsKeptBetweenRunsAndABadFileOpensAWindow) {
    DiskFileSystem files;
    const std::string folder = _dir.string();
    EXPECT_FALSE(LoadWindowSettings(files, folder).fullscreen);  // first run: no file
    ASSERT_TRUE(SaveWindowSettings(files, folder, WindowSettings{true}));
    EXPECT_TRUE(LoadWindowSettings(files, folder).fullscreen);
    // Saving false over true shows that the second save replaces the first and that an explicit
    // false is read back.
    ASSERT_TRUE(SaveWindowSettings(files, folder, WindowSettings{false}));
    EXPECT_FALSE(LoadWindowSettings(files, folder).fullscreen);

    struct Case {
        const char* text;
        bool fullscreen;
    } cases[] = {
        {"fullscreen=1\n", true},
        {" fullscreen = true \r\n", true},
        {"size=1280x720\nfullscreen=1", true},  // other lines and no last newline
        {"fullscreen=yes\n", false},            // unreadable value: the default
        {"fullscreen\n", false},
        {"", false},
        {"\x01\x02garbage", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWindowSettings(c.text).fullscreen, c.fullscreen) << c.text;
    }
    // What the formatter writes must be readable by the parser, so the two have to change
    // together.
    EXPECT_EQ(ParseWindowSettings(FormatWindowSettings(WindowSettings{true})), WindowSettings{true});
}

}  // namespace
}  // namespace lb
