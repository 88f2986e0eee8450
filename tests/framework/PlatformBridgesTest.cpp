/*
 * Checks how framework helpers reach the platform underneath: opening addresses, drafting mail,
 * finding the files folder and passing on foreground reports. The fixture installs a headless
 * platform as the global one, and the tests read the effects back from its opener and folders. The
 * listener test uses a ScopedWorld instead, because a report posted by another thread waits there
 * until the world runs.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/app/VTApplication.h"
#include "framework/system/VTAppHelper.h"
#include "framework/system/VTFileHelper.h"
#include "framework/system/VTHapticFeedback.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestFolder.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

class PlatformBridges : public ::testing::Test {
  protected:
    PlatformBridges() : host(MakeHeadlessPlatform()) { Platform::Install(host.platform.get()); }
    // Runs before the host member is destroyed, so the global pointer is cleared while the
    // platform it names still exists.
    ~PlatformBridges() override { Platform::Install(nullptr); }

    HeadlessPlatform host;
};

TEST_F(PlatformBridges, OnlyWebAndMailAddressesReachTheOpener) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://loftbook.games/privacy", true}, {"http://loftbook.games/terms", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},           {"ftp://loftbook.games/", false},      {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VTAppHelper::OpenUrl(c.url, true), c.opened) << c.url;
    }
    // Only the https and http cases count, which shows that a refused address is stopped before
    // the opener and not merely reported as false.
    ASSERT_EQ(host.opener->Opened().size(), 2u);
    // A space in a web address is encoded on the way out, so the opener never sees a second argument.
    EXPECT_TRUE(VTAppHelper::OpenUrl("https://loftbook.games/a b", false));
    EXPECT_EQ(host.opener->Opened().back(), "https://loftbook.games/a%20b");
}

TEST_F(PlatformBridges, MailDraftsEncodeSpacesAndPlusSignsAndRefuseAddressesWithTheirOwnQuery) {
    EXPECT_TRUE(VTAppHelper::ShowEmail("help@loftbook.games", "Level 1+2 stuck", "a b\n"));
    ASSERT_EQ(host.opener->Opened().size(), 1u);
    // Spaces become %20, the plus sign %2B and the newline %0A. A bare plus could be read back as
    // a space.
    EXPECT_EQ(host.opener->Opened()[0], "mailto:help@loftbook.games?subject=Level%201%2B2%20stuck&body=a%20b%0A");
    EXPECT_FALSE(VTAppHelper::ShowEmail("help@loftbook.games?cc=x@y.z", "s", "b"));
    EXPECT_FALSE(VTAppHelper::ShowEmail("", "s", "b"));
    EXPECT_EQ(host.opener->Opened().size(), 1u);
}

TEST_F(PlatformBridges, WithoutAHostTheStoreAndOtherAppsAnswerNo) {
    VTAppHelper::SetHost({});
    EXPECT_FALSE(VTAppHelper::IsInstallApp("loftbook2://"));
    VTAppHelper::ShowStore("other", true);
    VTAppHelper::OpenInstalledApp("loftbook2://");
    EXPECT_TRUE(host.opener->Opened().empty());
    EXPECT_FALSE(VTAppHelper::AppVersion().empty());
}

TEST_F(PlatformBridges, TheDesktopHasNoHapticsAndTheFilesFolderIsTheHostsAndAskedAgainWhenEmpty) {
    VTHapticFeedback::HapticOccurred(VTHapticStyle::Button);
    EXPECT_FALSE(VTHapticFeedback::IsAvailable());
    EXPECT_EQ(VTHapticFeedback::Status(), VTHapticStatus::Unavailable);

    EXPECT_EQ(VTFileHelper::DocumentPath(), host.platform->GetFolders().UserData());
    // An empty path is not remembered: with no platform the answer is empty, and once another
    // platform is installed its own folder is returned.
    Platform::Install(nullptr);
    EXPECT_EQ(VTFileHelper::DocumentPath(), "");
    const test::OwnFolder folder("bridges");
    HeadlessOptions options;
    options.saveFolder = folder.Path().string();
    HeadlessPlatform other = MakeHeadlessPlatform(options);
    Platform::Install(other.platform.get());
    EXPECT_EQ(VTFileHelper::DocumentPath(), other.platform->GetFolders().UserData());
    // The second platform is a local that dies with this test body, so the fixture's platform goes
    // back in before that happens.
    Platform::Install(host.platform.get());
}

class CountingApp final : public VTApplication {
  public:
    void ApplicationWillEnterForeground() override {
        ++foregrounds;
        onMainThread = World::Instance().MainThread().IsMainThread();
    }
    int foregrounds = 0;
    bool onMainThread = false;
};

TEST(ApplicationListener, AForegroundReportFromAnotherThreadRunsLaterOnTheMainThread) {
    test::ScopedWorld w;
    {
        CountingApp app;
        VTApplication::Init(&app);
        ASSERT_NE(VTApplication::Listener(), nullptr);
        std::thread([] {
            VTApplication::Listener()->OnAppDidEnterBackground();
            VTApplication::Listener()->OnAppWillEnterForeground();
        }).join();
        // The worker has been joined, so its report is already posted; a count of 0 shows it was
        // queued and not run on the worker. The next Run delivers it.
        EXPECT_EQ(app.foregrounds, 0);
        w.Run(0.05f);
        EXPECT_EQ(app.foregrounds, 1);
        EXPECT_TRUE(app.onMainThread);
        // A report posted just before the application goes is dropped, never run on a dead object.
        std::thread([] { VTApplication::Listener()->OnAppWillEnterForeground(); }).join();
    }
    EXPECT_EQ(VTApplication::AppInstance(), nullptr);
    EXPECT_EQ(VTApplication::Listener(), nullptr);
    // Gives the last report its chance to run after the application's scope has ended; a listener
    // that still held the application would touch a destroyed object here.
    w.Run(0.05f);
}

}  // namespace
}  // namespace lb
