/*
 * Runs a host with small recording apps and checks what it does to them and what it draws. Each
 * test fills in the options, creates the host, hands it an app, then steps it by hand or lets its
 * loop run. Results come back through a log the test owns, the last draw list, the draw statistics
 * and the captured picture. An app belongs to the host once attached, so whatever it writes to
 * must outlive the host.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/Host.h"
#include "engine/audio/Audio.h"
#include "engine/render/TextureStore.h"
#include "engine/text/TextShaper.h"
#include "platform/Platform.h"
#include "platform/ScreenState.h"

namespace lb {
namespace {

// A red square over the top left corner, 10 pixels a side.
Quad RedSquare() {
    Quad q;
    // The corners run around the edge in order: top left, top right, bottom right, bottom left.
    q.corners[0] = {0, 0};
    q.corners[1] = {10, 0};
    q.corners[2] = {10, 10};
    q.corners[3] = {0, 10};
    q.color = {1, 0, 0, 1};
    return q;
}

struct Recorder final : HostApp {
    // Not owned: the vector must outlive the app, which is why the tests declare it before the
    // host.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>& into) : log(&into) {}
    void Start() override { log->push_back("start"); }
    void OnEvent(const HostEvent& e) override {
        log->push_back(e.kind == HostEventKind::PointerDown ? "down"
                       : e.kind == HostEventKind::Quit      ? "quit"
                                                            : "event");
    }
    void Frame(double seconds, DrawList& list) override {
        // The cast cuts to whole milliseconds, so a step of 1/60 s would be logged as "frame 16".
        log->push_back("frame " + std::to_string(static_cast<int>(seconds * 1000)));
        list.quads.push_back(RedSquare());
    }
    void OnClose() override { log->push_back("save"); }
};

TEST(Host, HeadlessRunsFramesInOrderAndInstallsItsServices) {
    std::vector<std::string> log;
    {
        HostOptions options;
        options.headless = true;
        std::string error;
        auto host = Host::Create(options, &error);
        ASSERT_NE(host, nullptr) << error;
        EXPECT_TRUE(Platform::HasInstance() && TextureStore::HasInstance() && TextShaper::HasInstance() &&
                    Audio::HasInstance());
        EXPECT_FALSE(Audio::Instance().HasDevice());
        EXPECT_EQ(Platform::Instance().GetScreen().Size(), glm::vec2(1920, 1080));
        EXPECT_EQ(host->Capture(), std::nullopt);  // no pixels asked for
        host->Attach(std::make_unique<Recorder>(log));
        HostEvent down;
        down.kind = HostEventKind::PointerDown;
        // The event reaches the app before Start does, and both come before the first frame; the
        // log below pins this order.
        host->Step(0.016, std::vector<HostEvent>{down});
        host->Step(0.032);
        // Two frames each added one square, yet one quad is left: a frame starts from an empty
        // list.
        EXPECT_EQ(host->LastList().quads.size(), 1u);
    }
    // No "save" here: destroying a host whose window was not closed does not call OnClose.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "start", "frame 16", "frame 32"}));
    EXPECT_FALSE(Platform::HasInstance() || TextureStore::HasInstance() || TextShaper::HasInstance() ||
                 Audio::HasInstance());
}

TEST(Host, HeadlessWithPixelsCapturesTheTitleScreen) {
    HostOptions options;
    options.headless = true;
    options.pixels = true;
    options.platform.screen = {640, 360};
    std::string error;
    auto host = Host::Create(options, &error);
    ASSERT_NE(host, nullptr) << error;
    host->Attach(CreateGameApp(*host));
    host->Step(1.0 / 60.0);
    auto frame = host->Capture();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 640);
    EXPECT_EQ(frame->height, 360);
    int white = 0;
    // Four bytes a pixel, so the index moves from one red byte to the next.
    for (std::size_t i = 0; i < frame->rgba.size(); i += 4) {
        white += frame->rgba[i] > 245 && frame->rgba[i + 1] > 245 && frame->rgba[i + 2] > 245 ? 1 : 0;
    }
    EXPECT_GT(white, 1000);  // the title's letters
    // The whole title screen has to fit in a single draw call, so a change that splits its batch
    // fails here.
    EXPECT_LE(host->LastStats().drawCalls, 1);
}

// Frame N puts N red quads over the top left corner.
struct Growing final : HostApp {
    // The quad count equals the frame number, so the statistics tell which frame was drawn last.
    int frames = 0;
    void Frame(double, DrawList& list) override {
        ++frames;
        for (int i = 0; i < frames; ++i) {
            list.quads.push_back(RedSquare());
        }
    }
};

TEST(Host, HeadlessDrawingOneFrameInSeveralStillRunsEveryFrameAndCaptures) {
    HostOptions options;
    options.headless = true;
    options.pixels = true;
    options.drawEvery = 3;
    options.platform.screen = {64, 36};
    std::string error;
    auto host = Host::Create(options, &error);
    ASSERT_NE(host, nullptr) << error;
    auto app = std::make_unique<Growing>();
    // Kept to read the counter after ownership moves to the host; valid as long as the host holds
    // the app.
    Growing* growing = app.get();
    host->Attach(std::move(app));
    std::vector<int> drawn;
    for (int i = 0; i < 7; ++i) {
        host->Step(0.016);
        drawn.push_back(host->LastStats().quads);
    }
    EXPECT_EQ(growing->frames, 7);
    EXPECT_EQ(host->LastList().quads.size(), 7u);
    // With one frame in three drawn, steps 1 and 2 leave the count at 0, step 3 draws 3 quads,
    // steps 4 and 5 keep that figure, step 6 draws 6 and step 7 keeps it.
    EXPECT_EQ(drawn, (std::vector<int>{0, 0, 3, 3, 3, 6, 6}));
    auto frame = host->Capture();  // the last frame, not rasterised in its step, is drawn for its picture
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(host->LastStats().quads, 7);
    // The red byte of pixel (5, 5), inside the square: (64 * 5 + 5) * 4 = 1300.
    EXPECT_GT(frame->rgba[(static_cast<std::size_t>(frame->width) * 5 + 5) * 4], 200);
}

TEST(Host, ClosingTheWindowSavesAndEndsTheLoop) {
    // Must come before the host is created, since SDL picks its video driver when video starts;
    // this one needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::vector<std::string> log;
    HostOptions options;
    options.windowSize = {320, 180};
    std::string error;
    auto host = Host::Create(options, &error);
    ASSERT_NE(host, nullptr) << error;
    host->Attach(std::make_unique<Recorder>(log));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run, so the loop finds its reason to end; SDL copies the event.
    SDL_PushEvent(&quit);
    EXPECT_EQ(host->Run(), 0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "save");
    EXPECT_NE(std::find(log.begin(), log.end(), "quit"), log.end());
}

}  // namespace
}  // namespace lb
