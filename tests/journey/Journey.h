#pragma once
// A player's journey through the real game, headless, through the driver's input path: touches on what the
// screen shows (the bot plays the boards by touches too), clock jumps and restarts. Each step checks what the
// player must see: the scene, the key texts, and counters that agree with the records. A chapter that begins
// later in the game starts from the records an earlier chapter has shown the way to, saved and loaded again.
// With LOFTBOOK_JOURNEY_SHOTS=DIR each chapter leaves a picture of every step in DIR/<chapter>/.
// With LOFTBOOK_JOURNEY_LANGUAGE=De (any offered language's code) the game starts on a device set to that language;
// the steps still name the texts they look for in English, and a look finds them as that language writes them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drive/Driver.h"

namespace lb {
class UserData;
}

namespace lb::dev {

// The screen as the driver describes it: the scene, its controls and the texts shown, with their paths.
struct Screen {
    struct Line {
        std::string path;
        std::string text;
        std::string at;  // the place on screen, "X Y"
    };
    std::string scene;
    std::vector<Line> controls;
    std::vector<Line> texts;
    bool board = false;
    bool playable = false;  // the board takes a move now
    std::string hint;       // a matching move on the open board, "X Y X Y" from and to

    static Screen Parse(const std::string& tree);
    static bool EndsWith(std::string_view path, std::string_view end);
    // The path of the first control whose path ends with `end`.
    std::optional<std::string> Control(std::string_view end) const;
    // The path of the first control whose path holds `part`.
    std::optional<std::string> ControlWith(std::string_view part) const;
    bool Has(std::string_view end) const { return Control(end).has_value() || ControlWith(end).has_value(); }
    // The first text whose path ends with `end`.
    std::optional<std::string> Text(std::string_view end) const;
    bool Shows(std::string_view text) const;
    std::string Describe() const;
};

// Every way the journey's language writes an English text of the game's files, placeholders filled in as in
// `english` ("Level 3" from "Level {0}"); the English text itself when no file has it.
std::vector<std::string> InJourneyLanguage(std::string_view english);

// Where a chapter that does not begin on empty saves finds the player.
struct PlayerState {
    int level = 1;  // the next level to play
    int coins = 0;
    int stars = 0;
    // The main room the player is in (the rooms before it finished), and its tasks already done.
    int building = 1;
    int room = 1;
    int tasksDone = 0;
};

class Journey : public ::testing::Test {
  protected:
    static constexpr double kMonday = 1799056800.0;  // 2027-01-04 10:00 UTC: the journey's first day
    static constexpr double kDay = 86400.0;
    static constexpr const char* kBrokenRoom = "BrokenRoomScene";
    static constexpr const char* kRoom = "RoomScene";
    static constexpr const char* kCoins = "MainLayer/TopUI/CoinPanel/CountLabel";
    static constexpr const char* kStars = "MainLayer/TopUI/StarPanel/CountLabel";
    // The room's play button, of the next level's kind (normal, hard, super hard).
    static constexpr const char* kRoomPlay = "MainLayer/BottomUI/PlayButton";
    static constexpr double kPanelPop = 0.8;  // game seconds a task's price panel takes to pop in

    void SetUp() override;
    void TearDown() override;

    // A step that cannot be taken ends the journey: every later step would fail with it.
    struct Stopped {};
    [[noreturn]] void Stop(const std::string& why);
    // Runs the journey's steps until the end or the first step that cannot be taken.
    template <class Steps>
    void Play(Steps&& steps) {
        try {
            steps();
        } catch (const Stopped&) {
        }
    }

    // One line of the driver's language; a failed command ends the journey.
    void Do(const std::string& line);
    void Wait(double seconds);
    Screen Look();
    // Lets the game run until the screen satisfies `until`; the last look fails the step when it never does.
    Screen WaitFor(const std::string& what, const std::function<bool(const Screen&)>& until, double seconds = 30.0);
    Screen WaitForControl(std::string_view end, double seconds = 30.0);
    Screen WaitForText(std::string_view text, double seconds = 30.0);
    // Taps the control whose path ends with `end` once it shows and a player could react (a popup's entrance
    // takes no taps).
    void Tap(std::string_view end);
    // A picture of the step, when the journey was asked for pictures, once popups and story lines are at rest and
    // (for what comes in by itself, such as a task's price) `settle` game seconds more have passed.
    void Snap(const std::string& name, double settle = 0.0);
    // A picture of the screen as it is, things in motion and all.
    void Shoot(const std::string& name);

    static UserData& User();
    // A counter's text, and the record it shows, agree.
    void ExpectCounter(const Screen& screen, std::string_view label, int32_t record);
    // Nothing on screen shows a text's key or a placeholder in place of the text.
    void ExpectNoRawTexts(const Screen& screen);

    // Taps through a story until its layer is gone.
    void TapThroughPlot();
    // From the open settings: the language list, the language tapped where its name is written (each language's
    // button is named alike), until its button shows it chosen, and the list closed again.
    void ChooseLanguage(std::string_view name, const std::string& shot);
    // How a level ends beside the bot's play: a win, or (its moves cut to the last one, as a player who played badly)
    // out of moves and continued for coins, continued by a video, or given up for a life.
    enum class Ending { Win, CoinsContinue, VideoContinue, GiveUp };
    // From a lobby: the play button and the level's start popup, until the board shows. Returns the level.
    int StartNextLevel(std::string_view playButton);
    // On an open board: a tutorial is skipped, as a player in a hurry would, until the board takes a move.
    Screen SkipToPlay();
    // From a lobby: the play button, the level's start popup, the bot's play, and the result until the lobby again.
    // A level run out of moves is continued (buying coins when they are short). Returns how often it was.
    int PlayNextLevel(std::string_view playButton, std::string_view room, std::string_view back,
                      Ending ending = Ending::Win);
    // Out of moves: pays for five more, through the coin shop and the store when the coins are short.
    void ContinueOutOfMoves();
    // The continue popup's button for coins or for a video; empty when it shows none.
    static std::string ContinueButton(const Screen& screen, bool video);
    // Out of moves: three more for a video.
    void ContinueByVideo();
    // Out of moves: the player gives up and loses a life.
    void GiveUp();
    // The store's sheet for a product: bought, thanked for, closed.
    void BuyInStore();
    // The ad that a level's result may bring between levels (until a purchase ends them): watched to its end.
    void SitOutBreak();
    // The popups that a lobby's entry brings by themselves; false when none shows.
    bool AnswerPopups();
    // Answers the popups of a lobby's entry as they come, until its chain of them has ended.
    void SettleLobby();
    // Answers the popups that come by themselves until the screen satisfies `until` (a popup of its own, say).
    Screen AnswerPopupsUntil(const std::string& what, const std::function<bool(const Screen&)>& until);

    // The question before the first video: the player accepts ads chosen for them.
    void AnswerConsent();
    // The lucky wheel: a video, a spin, the prize claimed.
    void SpinTheWheel();
    // Starts from `state` in the first main room: the records as the way there leaves them, saved, and the game
    // started again on them.
    void StartAt(const PlayerState& state);
    // In a main room: pays every task the stars cover, choosing the `skin`-th look where a task offers a choice (then
    // the next look for the next task). Returns the tasks done.
    int DoRoomTasks(int skin);
    // A main room's last task done: its chest paid on a tap (its `reward` in coins), its completion shown, and the
    // next room entered through its story.
    void FinishRoom(int32_t reward);
    // From a main room's lobby: opens the room chooser and waits until its cards have come in.
    Screen OpenRoomChooser();
    // In a main room, through the saves writer: its open tasks done in turn but the last `leaveOpen`, each building
    // task in the next of the three looks, and the plots they start marked seen; saved. The running room shows
    // them once it is entered again.
    void GiveRoomTasks(int leaveOpen);
    // The player's stars set to `stars`, saved.
    static void SetStars(int32_t stars);

    std::unique_ptr<Driver> _driver;
    int _dailyBonuses = 0;
    int _roomRewards = 0;
    int _collectRanks = 0;  // the collect event's ranks whose rewards the journey took
    // The week's race: joined from its invitation (else put off), and each won round claimed from its screen.
    bool _joinRace = false;
    int _racesJoined = 0;
    int _racesWon = 0;
    int _racesLost = 0;  // lost rounds whose screen the journey saw
    int _brokenRoomsOffered = 0;
    int _spins = 0;
    int _videos = 0;
    // Moves added to a level the bot is to win: for boards too hard for it, which would otherwise run it out of moves
    // on nearly every level.
    int _spareMoves = 0;
    // A chapter's own popups, answered before the ones every chapter meets; true when it answered one.
    std::function<bool(const Screen&)> _ownPopups;
    // Shown each look at a level's board while PlayNextLevel waits for its result: what comes between the win and
    // the summary, say.
    std::function<void(const Screen&)> _levelWatch;
    std::string _shots;
    int _shotCount = 0;
};

}  // namespace lb::dev
