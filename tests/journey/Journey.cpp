#include "journey/Journey.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <span>
#include <sstream>

#include <pugixml.hpp>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "economy/daily/DailyBonusAlert.h"
#include "engine/core/SourceTree.h"
#include "engine/scene/World.h"
#include "events/collect/CollectEventData.h"
#include "events/race/RaceChallengeData.h"
#include "framework/ui/VTAlertBase.h"
#include "lobby/MainScene.h"
#include "platform/Language.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "rooms/model/StoryData.h"
#include "rooms/model/TaskRules.h"
#include "rooms/plot/PlotContentNode.h"
#include "rooms/plot/PlotLayer.h"
#include "tool/Languages.h"

namespace lb::dev {
namespace {

constexpr double kPoll = 0.25;     // game seconds between two looks at the screen
constexpr double kReaction = 0.6;  // from a control showing to the player's tap
constexpr const char* kSkipBonus = "GameAlert/SkipBonusMoves";
constexpr const char* kAdBreak = "VideoAdScreen/Skip";  // the ad between levels, over every popup
constexpr double kBreakMost = 10.0;                     // game seconds it may take
constexpr double kBubblePop = 0.5;                      // a tip bubble that comes with a popup pops in over this long
constexpr int kDrawEvery = 30;       // with pictures, the frames rasterised besides the pictures' own
constexpr double kSettleMost = 4.0;  // game seconds a picture waits for popups and story lines to come to rest
constexpr double kSettleStep = 0.1;

constexpr int kSettleLobbySteps = 120;  // looks, kPoll apart, for the lobby's entry popups to be through

// Every component of a kind in the running game.
template <class T>
std::vector<T*> AllOf() {
    std::vector<T*> found;
    if (World* world = World::InstanceOrNull()) {
        world->FindComponents(found);
    }
    return found;
}

// The lobby's entry popups have all come and gone: its chain has ended and no popup is open.
bool LobbySettled() {
    const auto scenes = AllOf<MainScene>();
    return !scenes.empty() && std::all_of(scenes.begin(), scenes.end(), [](const MainScene* scene) {
        return scene->IsAutoPopupFinished() && !scene->IsShowingGameAlert() && !scene->HasPendingAutoPopup();
    });
}

// The daily bonus has revealed the day's reward and takes taps.
bool DailyBonusRevealed() {
    const auto alerts = AllOf<DailyBonusAlert>();
    return !alerts.empty() && alerts.front()->IsDidShow() && alerts.front()->IsEnabled();
}

// A popup coming or going, or a story line still moving or typing: a picture now would catch it half shown.
bool Moving() {
    const auto alerts = AllOf<VTAlertBase>();
    const auto plots = AllOf<PlotLayer>();
    const auto lines = AllOf<PlotContentNode>();
    return std::any_of(alerts.begin(), alerts.end(),
                       [](const VTAlertBase* a) { return a->IsShowing() || a->IsDismissing(); }) ||
           std::any_of(plots.begin(), plots.end(), [](const PlotLayer* p) { return p->IsTransitioning(); }) ||
           std::any_of(lines.begin(), lines.end(),
                       [](const PlotContentNode* l) { return l->TextShowing() || l->TextPrinting(); });
}

// The continue popup's buttons: beside a video offer or alone; in the chain of videos, the chain's own buttons.
constexpr const char* kCoinContinues[] = {"PlayOnAlert/Container/DefaultSet/PlayOnButton_1",
                                          "PlayOnAlert/Container/DefaultSet/PlayOnButton_2",
                                          "PlayOnAlert/Container/MultiVideoSet/MultiPlayOnButton"};
constexpr const char* kVideoContinues[] = {"PlayOnAlert/Container/DefaultSet/VideoButton_1",
                                           "PlayOnAlert/Container/MultiVideoSet/MultiVideoButton"};

// Marks a room's plots as seen once every task that starts them is done; the opening plot always.
void SeePlots(RoomData& room) {
    for (const auto& [id, plot] : room.Plots()) {
        auto cfg = plot->PlotCfg();
        bool due = id == StoryConstant::BeginningPlotID;
        if (cfg && !cfg->TaskIDs.empty()) {
            due = std::all_of(cfg->TaskIDs.begin(), cfg->TaskIDs.end(),
                              [&](int task) { return room.IsTaskCompleted(task); });
        }
        if (due) {
            plot->SetStatus(PlotStatus::Finished);
        }
    }
}

// Does `count` tasks of a room (all with -1) as a player would in turn: the guided task first in the first room,
// then the first task open, each building task with the next of the three looks.
void DoTasks(RoomData& room, int count, int guided) {
    for (int done = 0; count < 0 || done < count; ++done) {
        std::shared_ptr<TaskData> next = room.GetTaskData(guided);
        if (!next || next->Status() != TaskStatus::Unlocked) {
            next = nullptr;
            for (const auto& [id, task] : room.Tasks()) {
                if (task->Status() == TaskStatus::Unlocked) {
                    next = task;
                    break;
                }
            }
        }
        if (!next) {
            break;
        }
        next->SetStatus(TaskStatus::Activated);
        auto cfg = next->TaskCfg();
        if (cfg && cfg->Type == TaskType::Building && room.BuildingType() == StoryBuildingType::Main) {
            if (auto slot = room.GetSlotData(cfg->SlotID)) {
                slot->SetSelectedSkinID(1 + done % 3);
            }
        }
        TaskRules::CompleteTask(room, *next);
    }
    if (room.BuildingType() == StoryBuildingType::Broken) {
        room.SyncSlot();
    }
    SeePlots(room);
    room.Save();
}

// Counters may group their digits ("1 109"); the number is what must agree.
std::string Digits(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

// The language the journey plays in, by its code; English unless LOFTBOOK_JOURNEY_LANGUAGE names another.
std::string& JourneyLanguage() {
    static std::string code = "En";
    return code;
}

// Every text of the game's files, English beside the journey's language: (English, translation) pairs, and the
// English texts with placeholders apart, which a step may name filled in ("Level 3").
struct TextTable {
    std::multimap<std::string, std::string> plain;
    std::vector<std::pair<std::string, std::string>> patterns;
};

// A no-break space reads as a space: the screen's tree and the language files need not agree on which of the two
// stands between "salon" and "?".
std::string PlainSpaces(std::string text) {
    for (std::string_view wide : {std::string_view("\u00a0"), std::string_view("\u202f")}) {
        for (std::size_t at = text.find(wide); at != std::string::npos; at = text.find(wide, at + 1)) {
            text.replace(at, wide.size(), " ");
        }
    }
    return text;
}

std::map<std::string, std::string> ReadStrings(const std::filesystem::path& file) {
    std::map<std::string, std::string> strings;
    pugi::xml_document doc;
    if (doc.load_file(file.c_str())) {
        for (pugi::xml_node node : doc.child("strings").children("string")) {
            strings[node.attribute("key").value()] = PlainSpaces(node.text().get());
        }
    }
    return strings;
}

const TextTable& Texts() {
    static TextTable table;
    static std::string builtFor;
    if (builtFor == JourneyLanguage()) {
        return table;
    }
    table = {};
    builtFor = JourneyLanguage();
    const std::string suffix = "-En.xml";
    const std::filesystem::path root = std::filesystem::path(SourceTreeDir()) / "assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::filesystem::path other =
            entry.path().parent_path() / (name.substr(0, name.size() - suffix.size()) + "-" + builtFor + ".xml");
        const auto english = ReadStrings(entry.path());
        const auto translated = ReadStrings(other);
        for (const auto& [key, text] : english) {
            const auto found = translated.find(key);
            if (found == translated.end()) {
                continue;
            }
            table.plain.emplace(text, found->second);
            if (text.find("{0}") != std::string::npos) {
                table.patterns.emplace_back(text, found->second);
            }
        }
    }
    return table;
}

// The values an English text with placeholders ({0}, {1} ...) takes to read `text`, by placeholder; none when it
// cannot read so.
std::optional<std::map<int, std::string>> Fill(const std::string& pattern, const std::string& text) {
    std::vector<std::string> pieces{""};
    std::vector<int> holes;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1])) &&
            pattern[i + 2] == '}') {
            holes.push_back(pattern[i + 1] - '0');
            pieces.emplace_back();
            i += 2;
        } else {
            pieces.back() += pattern[i];
        }
    }
    if (text.rfind(pieces.front(), 0) != 0) {
        return std::nullopt;
    }
    std::map<int, std::string> values;
    size_t at = pieces.front().size();
    for (size_t hole = 0; hole < holes.size(); ++hole) {
        const std::string& next = pieces[hole + 1];
        const bool last = hole + 1 == holes.size();
        const size_t end = last ? (text.size() >= next.size() ? text.size() - next.size() : std::string::npos)
                                : text.find(next, at + 1);
        if (end == std::string::npos || end <= at || (last && text.compare(end, next.size(), next) != 0)) {
            return std::nullopt;
        }
        values[holes[hole]] = text.substr(at, end - at);
        at = end + next.size();
    }
    return values;
}

}  // namespace

std::vector<std::string> InJourneyLanguage(std::string_view english) {
    std::vector<std::string> ways;
    const std::string wanted(english);
    if (JourneyLanguage() == "En") {
        return {wanted};
    }
    const TextTable& table = Texts();
    for (auto [at, end] = table.plain.equal_range(wanted); at != end; ++at) {
        ways.push_back(at->second);
    }
    if (ways.empty()) {
        // The pattern with the most words of its own first: "Level {0}" reads "Level 3" better than "{0}" does.
        std::vector<std::pair<size_t, std::string>> filledIn;
        for (const auto& [pattern, translation] : table.patterns) {
            if (const auto values = Fill(pattern, wanted)) {
                std::string filled = translation;
                for (const auto& [hole, value] : *values) {
                    const std::string mark = "{" + std::to_string(hole) + "}";
                    for (size_t at = filled.find(mark); at != std::string::npos;
                         at = filled.find(mark, at + value.size())) {
                        filled.replace(at, mark.size(), value);
                    }
                }
                filledIn.emplace_back(pattern.size() - 3 * values->size(), filled);
            }
        }
        std::stable_sort(filledIn.begin(), filledIn.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [literal, filled] : filledIn) {
            ways.push_back(std::move(filled));
        }
    }
    if (ways.empty()) {
        ways.push_back(wanted);
    }
    return ways;
}

namespace {

template <class Wallet>
void SetBalance(Wallet& wallet, int32_t now, int32_t value) {
    if (value > now) {
        wallet.Add(value - now, false);
    } else if (value < now) {
        wallet.Use(now - value, false);
    }
}

}  // namespace

Screen Screen::Parse(const std::string& tree) {
    Screen screen;
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, path;
        words >> kind >> path;
        if (kind == "scene") {
            screen.scene = path;
        } else if (kind == "control") {
            int x = 0, y = 0;
            words >> x >> y;
            screen.controls.push_back({path, {}, std::to_string(x) + " " + std::to_string(y)});
        } else if (kind == "text") {
            int x = 0, y = 0;
            words >> x >> y;
            std::string text;
            std::getline(words >> std::ws, text);
            screen.texts.push_back({path, PlainSpaces(text), std::to_string(x) + " " + std::to_string(y)});
        } else if (kind == "board") {
            screen.board = true;
            const std::size_t hint = line.find(" hint ");
            screen.playable = hint != std::string::npos;
            if (screen.playable) {
                screen.hint = line.substr(hint + 6);
            }
        }
    }
    return screen;
}

bool Screen::EndsWith(std::string_view path, std::string_view end) {
    return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
}

std::optional<std::string> Screen::Control(std::string_view end) const {
    for (const Line& c : controls) {
        if (EndsWith(c.path, end)) {
            return c.path;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Screen::ControlWith(std::string_view part) const {
    for (const Line& c : controls) {
        if (c.path.find(part) != std::string::npos) {
            return c.path;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Screen::Text(std::string_view end) const {
    for (const Line& t : texts) {
        if (EndsWith(t.path, end)) {
            return t.text;
        }
    }
    return std::nullopt;
}

bool Screen::Shows(std::string_view text) const {
    const std::vector<std::string> ways = InJourneyLanguage(text);
    for (const Line& t : texts) {
        if (std::find(ways.begin(), ways.end(), t.text) != ways.end()) {
            return true;
        }
    }
    return false;
}

std::string Screen::Describe() const {
    std::string out = "scene " + scene + "\n";
    for (const Line& c : controls) {
        out += "  control " + c.path + "\n";
    }
    for (const Line& t : texts) {
        out += "  text " + t.path + " \"" + t.text + "\"\n";
    }
    return out;
}

void Journey::SetUp() {
    DriverSettings settings;
    settings.host.headless = true;
    settings.host.platform.utcSeconds = kMonday;
    JourneyLanguage() = "En";
    if (const char* code = std::getenv("LOFTBOOK_JOURNEY_LANGUAGE")) {
        const auto language = OfferedLanguageOfCode(code);
        ASSERT_TRUE(language.has_value()) << "LOFTBOOK_JOURNEY_LANGUAGE names no offered language: " << code;
        JourneyLanguage() = VTLanguage::GetCode(*language);
        settings.host.platform.locale = ParseLocale(VTLanguage::GetLanguageTag(*language));
    }
    if (const char* shots = std::getenv("LOFTBOOK_JOURNEY_SHOTS")) {
        _shots = std::string(shots) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ignored;
        std::filesystem::create_directories(_shots, ignored);
        settings.host.pixels = true;
        // Only the pictures need drawing: every frame still runs, and a picture always draws its own frame.
        settings.host.drawEvery = kDrawEvery;
    }
    _driver = std::make_unique<Driver>(settings);
    std::string error;
    ASSERT_TRUE(_driver->Start(&error)) << error;
}

void Journey::TearDown() {
    _driver.reset();
}

void Journey::Stop(const std::string& why) {
    ADD_FAILURE() << why << "\n" << Look().Describe();
    if (!_shots.empty()) {
        _driver->RunLine("shot " + _shots + "/stopped.png");
    }
    throw Stopped{};
}

void Journey::Do(const std::string& line) {
    if (!_driver->RunLine(line)) {
        Stop("the command failed: " + line);
    }
}

void Journey::Wait(double seconds) {
    Do("wait " + std::to_string(seconds));
}

Screen Journey::Look() {
    return Screen::Parse(_driver->Tree());
}

Screen Journey::WaitFor(const std::string& what, const std::function<bool(const Screen&)>& until, double seconds) {
    Screen screen = Look();
    for (double waited = 0.0; !until(screen) && waited < seconds; waited += kPoll) {
        _driver->RunLine("wait " + std::to_string(kPoll));
        screen = Look();
    }
    if (!until(screen)) {
        Stop("never shown: " + what);
    }
    return screen;
}

Screen Journey::WaitForControl(std::string_view end, double seconds) {
    return WaitFor(
        "control " + std::string(end), [&](const Screen& s) { return s.Has(end); }, seconds);
}

Screen Journey::WaitForText(std::string_view text, double seconds) {
    return WaitFor(
        "text \"" + std::string(text) + "\"", [&](const Screen& s) { return s.Shows(text); }, seconds);
}

void Journey::Tap(std::string_view end) {
    WaitForControl(end);
    Wait(kReaction);
    const Screen screen = WaitForControl(end);
    const auto path = screen.Control(end) ? screen.Control(end) : screen.ControlWith(end);
    Do("tap " + *path);
}

void Journey::Snap(const std::string& name, double settle) {
    if (!_shots.empty()) {
        if (settle > 0.0) {
            Wait(settle);
        }
        for (double waited = 0.0; Moving() && waited < kSettleMost; waited += kSettleStep) {
            Wait(kSettleStep);
        }
        Shoot(name);
    }
}

void Journey::Shoot(const std::string& name) {
    if (!_shots.empty()) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d", ++_shotCount);
        Do("shot " + _shots + "/" + number + "-" + name + ".png");
    }
}

UserData& Journey::User() {
    return *DataManager::CurrentUser();
}

void Journey::ExpectCounter(const Screen& screen, std::string_view label, int32_t record) {
    const auto shown = screen.Text(label);
    EXPECT_TRUE(shown.has_value()) << "no counter " << label << "\n" << screen.Describe();
    EXPECT_EQ(Digits(shown.value_or("")), std::to_string(record)) << label << " shows \"" << shown.value_or("") << "\"";
}

void Journey::ExpectNoRawTexts(const Screen& screen) {
    for (const auto& text : screen.texts) {
        const bool key = text.text.find('_') != std::string::npos && text.text.find(' ') == std::string::npos;
        const bool placeholder =
            text.text.find("{0}") != std::string::npos || text.text.find("{1}") != std::string::npos;
        EXPECT_FALSE(key || placeholder) << text.path << " shows \"" << text.text << "\"";
    }
}

void Journey::TapThroughPlot() {
    WaitForControl("UICanvas/PlotLayer");
    for (int step = 0; step < 40 && Look().Has("UICanvas/PlotLayer"); ++step) {
        Do("tap UICanvas/PlotLayer");
        Wait(1.5);
    }
    EXPECT_FALSE(Look().Has("UICanvas/PlotLayer")) << "the story never ended";
}

void Journey::ChooseLanguage(std::string_view name, const std::string& shot) {
    Tap("MainSettingsAlert/Container/Settings/Buttons/Languages");
    // The list opens once the settings have made way.
    WaitForControl("LanguagesAlert/Container/CloseButton");
    Wait(1);
    const Screen list = WaitForText(name);
    Snap(shot);
    for (const auto& text : list.texts) {
        if (text.text == name) {
            Do("tap " + text.at);
        }
    }
    WaitFor("the language chosen", [&](const Screen& s) {
        for (const auto& text : s.texts) {
            if (text.text == name && text.path.find("OnImage") != std::string::npos) {
                return true;
            }
        }
        return false;
    });
    Snap(shot + "-chosen");
    Tap("LanguagesAlert/Container/CloseButton");
}

int Journey::StartNextLevel(std::string_view playButton) {
    const int level = User().UnlockedLevelID();
    Tap(WaitForControl(playButton).ControlWith(playButton).value_or(std::string(playButton)));
    // A bonus level has its own start popup, with nothing to choose.
    const Screen start = WaitFor("the level's start popup", [](const Screen& s) {
        return s.Has("GameStartAlert/Container/PlayButton") || s.Has("BonusLevelStartAlert/Container/PlayButton");
    });
    EXPECT_TRUE(start.Shows("Level " + std::to_string(level))) << start.Describe();
    Snap("level-" + std::to_string(level) + "-start");
    if (start.Has("BonusLevelStartAlert/Container/PlayButton")) {
        Tap("BonusLevelStartAlert/Container/PlayButton");
        WaitFor("the bonus board", [](const Screen& s) { return s.scene == "GameScene" && s.board; });
        return level;
    }
    Tap("GameStartAlert/Container/PlayButton");
    Wait(0.5);
    if (Look().Has("GameStartAlert/Container/PlayButton")) {
        // On a booster's unlock level the first tap only ended its lesson; once started the popup takes no taps.
        Tap("GameStartAlert/Container/PlayButton");
    }
    WaitFor("the board", [](const Screen& s) { return s.scene == "GameScene" && s.board; });
    return level;
}

Screen Journey::SkipToPlay() {
    if (WaitFor("the board or its tutorial", [](const Screen& s) {
            return s.playable || s.Has("LevelGuideLayer/TopUI/SkipButton");
        }).Has("LevelGuideLayer/TopUI/SkipButton")) {
        Tap("LevelGuideLayer/TopUI/SkipButton");
    }
    return WaitFor("the board takes moves", [](const Screen& s) { return s.playable; });
}

int Journey::PlayNextLevel(std::string_view playButton, std::string_view room, std::string_view back, Ending ending) {
    const int level = StartNextLevel(playButton);
    int cut = 0;  // the moves taken away, given back after the continue
    if (ending != Ending::Win) {
        SkipToPlay();
        cut = GameScene::Current()->GameData()->Moves - 1;
        GameScene::Current()->GameData()->Moves = 1;
    } else if (_spareMoves > 0 && !GameScene::Current()->GameData()->Goal->IsBonusLevel()) {
        // A bonus level ends when its moves run out: it gets none.
        SkipToPlay();
        GameScene::Current()->GameData()->Moves += _spareMoves;
    }
    int continued = 0;
    for (int round = 0; round < 8; ++round) {
        Do("autoplay");
        Screen end = WaitFor("a result", [this](const Screen& s) {
            if (_levelWatch) {
                _levelWatch(s);
            }
            return s.Has("GameSuccessAlert") || s.Has(kSkipBonus) || !ContinueButton(s, false).empty();
        });
        if (end.Has(kSkipBonus)) {
            // Won: the moves left turn into bonus blasts, which a player in a hurry skips for the same coins.
            Wait(kReaction);
            if (const auto skip = Look().Control(kSkipBonus)) {
                Do("tap " + *skip);
            }
            end = WaitFor("the summary", [this](const Screen& s) {
                if (_levelWatch) {
                    _levelWatch(s);
                }
                return s.Has("GameSuccessAlert");
            });
        }
        if (end.Has("GameSuccessAlert")) {
            break;
        }
        ++continued;
        if (ending == Ending::GiveUp) {
            // Given up for a life, then tried again from the start.
            GiveUp();
            EXPECT_EQ(User().UnlockedLevelID(), level);
            Tap("GameFailAlert/Container/RetryButton");
            Wait(1);
            if (Look().Has("GameStartAlert/Container/PlayButton")) {
                Snap("level-" + std::to_string(level) + "-again");
                Tap("GameStartAlert/Container/PlayButton");
            }
            WaitFor("the board again", [](const Screen& s) { return s.scene == "GameScene" && s.board; });
            SkipToPlay();
            ending = Ending::Win;
            cut = 0;
            continue;
        }
        if (ending == Ending::VideoContinue && continued == 1) {
            ContinueByVideo();
        } else {
            ContinueOutOfMoves();
        }
        GameScene::Current()->GameData()->Moves += cut;
        cut = 0;
    }
    WaitForText("Tap to continue");
    Wait(2);  // the line fades in as the rewards settle; the summary takes no tap before then
    SitOutBreak();
    Snap("level-" + std::to_string(level) + "-won");
    EXPECT_EQ(User().UnlockedLevelID(), level + 1);
    Tap("GameAlert/GameSuccessAlert");
    WaitFor("back in the room", [&](const Screen& s) { return s.scene == room && s.Has(back); });
    // The level's rewards fly to their counters; the room takes taps again once they have landed.
    WaitFor("the rewards landed", [](const Screen& s) {
        return Digits(s.Text(kCoins).value_or("")) == std::to_string(User().CoinData()->Coins());
    });
    Wait(1.5);
    return continued;
}

void Journey::BuyInStore() {
    WaitForText("Simulated store");
    Tap("SystemDialog/Container/Buttons/" + InJourneyLanguage("Buy").front());
    WaitForText("Thank you!");
    Snap("bought");
    Tap("PurchaseAlert/Container/CloseButton");
    Wait(1);
}

void Journey::ContinueOutOfMoves() {
    Snap("out-of-moves");
    const std::string button = ContinueButton(Look(), false);
    // Short of coins, the shop opens on the popup (again, while one purchase is not enough); else the moves are given.
    for (int purchase = 0; purchase < 3; ++purchase) {
        Tap(button);
        if (!WaitFor("the shop or the moves", [](const Screen& s) {
                 return s.Has("CoinShopAlert/Container/CloseButton") || (!s.Has("PlayOnAlert") && s.playable);
             }).Has("CoinShopAlert/Container/CloseButton")) {
            break;
        }
        const int32_t coins = User().CoinData()->Coins();
        Snap("coin-shop");
        Tap("CoinShopAlert/Container/Products/Content/Coins/CoinsProductPanel/BuyButton");
        BuyInStore();
        EXPECT_GT(User().CoinData()->Coins(), coins);
    }
    WaitFor("play again", [](const Screen& s) { return !s.Has("PlayOnAlert") && s.playable; });
}

std::string Journey::ContinueButton(const Screen& screen, bool video) {
    for (const char* button :
         video ? std::span<const char* const>(kVideoContinues) : std::span<const char* const>(kCoinContinues)) {
        if (screen.Control(button)) {
            return button;
        }
    }
    return {};
}

void Journey::ContinueByVideo() {
    Snap("out-of-moves-video");
    const int32_t moves = GameScene::Current()->GameData()->Moves;
    Tap(ContinueButton(Look(), true));
    AnswerConsent();
    // The video's moves are taken with "Play on", or a second video adds to them.
    WaitFor("the video's moves", [](const Screen& s) {
        return s.Has("MultiVideoSet/MultiPlayOnButton") || (!s.Has("PlayOnAlert") && s.playable);
    });
    if (Look().Has("MultiVideoSet/MultiPlayOnButton")) {
        EXPECT_TRUE(Look().Shows("Watch another video for an even bigger boost!"));
        Wait(2);  // the won moves settle on their row before "Play on" takes a tap
        Snap("out-of-moves-another-video");
        Tap("MultiVideoSet/MultiPlayOnButton");
    }
    WaitFor("play again", [](const Screen& s) { return !s.Has("PlayOnAlert") && s.playable; });
    EXPECT_GT(GameScene::Current()->GameData()->Moves, moves);
    ++_videos;
}

void Journey::GiveUp() {
    const int32_t lives = User().LivesData()->Lives();
    // Unlimited lives (an event's prize) make giving up cost nothing.
    const bool unlimited = User().LivesData()->IsInUnlimitedReal();
    Snap("out-of-moves-give-up");
    // Before the level is given up a bubble says what would be lost; closing again gives up.
    for (int close = 0; close < 3 && !Look().Has("GameFailAlert"); ++close) {
        if (Look().Has("PlayOnAlert/Container/CloseButton")) {
            Tap("PlayOnAlert/Container/CloseButton");
            Wait(1.5);
            if (Look().Has("PlayOnAlert")) {
                Snap("out-of-moves-warning");
            }
        }
    }
    WaitForControl("GameFailAlert/Container/RetryButton");
    Wait(1);
    SitOutBreak();
    const Screen failed = WaitForControl("GameFailAlert/Container/RetryButton");
    // The level's start popup again, with its boosters and a retry.
    EXPECT_TRUE(failed.Shows("Select boosters")) << failed.Describe();
    Snap("level-failed");
    EXPECT_EQ(User().LivesData()->Lives(), unlimited ? lives : lives - 1);
}

void Journey::SitOutBreak() {
    if (Look().Has(kAdBreak)) {
        EXPECT_TRUE(Look().Shows("A short break"));
        Snap("ad-between-levels");
        WaitFor(
            "the break over", [](const Screen& s) { return !s.Has(kAdBreak); }, kBreakMost);
    }
}

void Journey::SettleLobby() {
    for (int step = 0; step < kSettleLobbySteps; ++step) {
        if (AnswerPopups()) {
            continue;
        }
        if (LobbySettled()) {
            return;
        }
        Wait(kPoll);
    }
}

Screen Journey::AnswerPopupsUntil(const std::string& what, const std::function<bool(const Screen&)>& until) {
    for (int step = 0; step < kSettleLobbySteps; ++step) {
        const Screen screen = Look();
        if (until(screen)) {
            return screen;
        }
        if (!AnswerPopups()) {
            Wait(kPoll);
        }
    }
    return WaitFor(what, until, 0.0);
}

bool Journey::AnswerPopups() {
    const Screen screen = Look();
    if (_ownPopups && _ownPopups(screen)) {
        return true;
    }
    // A new collect event starts again from its first rank.
    if (const events::CollectEventData* collect = User().CollectEventData();
        collect && collect->CurrentRank() < _collectRanks) {
        _collectRanks = collect->CurrentRank();
    }
    if (screen.Has("DailyBonusAlert/Container/ClaimButton")) {
        EXPECT_TRUE(screen.Shows("Daily bonus"));
        const int32_t coins = User().CoinData()->Coins();
        // The day's reward is revealed first; only then does the popup take the claim.
        WaitFor("the day revealed", [](const Screen&) { return DailyBonusRevealed(); });
        Snap("daily-bonus");
        Tap("DailyBonusAlert/Container/ClaimButton");
        WaitFor("the bonus claimed", [&](const Screen&) { return User().CoinData()->Coins() > coins; });
        Wait(0.3);                     // the tick has popped in (it overshoots and settles by the time the popup goes)
        Shoot("daily-bonus-claimed");  // as the rewards fly, before the popup goes
        Wait(2);
        if (Look().Has("DailyBonusAlert/Container/CloseButton")) {
            Tap("DailyBonusAlert/Container/CloseButton");
        }
        WaitFor("the bonus closed", [](const Screen& s) { return !s.Has("DailyBonusAlert"); });
        EXPECT_GT(User().CoinData()->Coins(), coins);
        ++_dailyBonuses;
        return true;
    }
    if (const auto chest = screen.Control("GameAlert/CERewardAlert3");
        chest && User().CollectEventData() && User().CollectEventData()->CurrentRank() > _collectRanks) {
        // A chest rank of the collect event, paid as it was reached: a tap takes it.
        _collectRanks = User().CollectEventData()->CurrentRank();
        Wait(2);
        Tap(*chest);
        WaitFor("the chest taken", [&](const Screen& s) { return !s.Has(*chest); });
        return true;
    }
    if (const auto chest = screen.Control("GameAlert/CERewardAlert3")) {
        // The room's reward: a tap anywhere claims it.
        const int32_t coins = User().CoinData()->Coins();
        WaitForText("Tap to continue");
        Wait(2);  // the chest flies in and opens before it takes a tap
        Snap("room-reward");
        Tap(*chest);
        WaitFor("the reward claimed", [&](const Screen& s) { return !s.Has(*chest); });
        EXPECT_GT(User().CoinData()->Coins(), coins);
        ++_roomRewards;
        return true;
    }
    if (screen.Has("VideoSpinAlert/Container/SpinContainer/SpinButton")) {
        SpinTheWheel();
        return true;
    }
    if (screen.Has("NewBrokenRoomAlert/Container/EnterButton")) {
        // A broken room opened: the player stays with the main rooms for now.
        Snap("new-broken-room");
        Tap("NewBrokenRoomAlert/Container/CloseButton");
        WaitFor("the broken room put off", [](const Screen& s) { return !s.Has("NewBrokenRoomAlert"); });
        ++_brokenRoomsOffered;
        return true;
    }
    if (screen.Has("UnlockBoosterAlert/Container/ContinueButton")) {
        // A booster opened at this level: the player reads what it does and goes on.
        Wait(1);
        Snap("booster-unlocked");
        Tap("UnlockBoosterAlert/Container/ContinueButton");
        WaitFor("the booster announced", [](const Screen& s) { return !s.Has("UnlockBoosterAlert"); });
        return true;
    }
    if (auto hello = screen.Control("GameAlert/CEBeginAlert1"); hello || screen.Control("GameAlert/CEBeginAlert2")) {
        hello = hello ? hello : screen.Control("GameAlert/CEBeginAlert2");
        // The week's collect event greets the player once; its bar waits at the top.
        Wait(1);
        Snap("collect-event");
        Tap(*hello + "/Container/CloseButton");
        WaitFor("the greeting closed", [](const Screen& s) { return !s.Has("CEBeginAlert"); });
        return true;
    }
    if (screen.Has("GameAlert/CECollectAlert")) {
        // A won level's event items fly into the bar by themselves.
        WaitFor("the items in the bar", [](const Screen& s) { return !s.Has("CECollectAlert"); });
        return true;
    }
    if (auto rank = screen.Control("GameAlert/CERewardAlert1"); rank || screen.Control("GameAlert/CERewardAlert2")) {
        // One rank of the collect event paid, or several at once: a tap takes the rewards.
        rank = rank ? rank : screen.Control("GameAlert/CERewardAlert2");
        _collectRanks = User().CollectEventData() ? User().CollectEventData()->CurrentRank() : 0;
        Wait(1.5);
        Tap(*rank);
        WaitFor("the rank's reward taken", [&](const Screen& s) { return !s.Has(*rank); });
        return true;
    }
    if (screen.Has("RCInfoAlert1/Container/CloseButton")) {
        // The week's race invites the player: a journey that races joins it, another keeps to its rooms.
        Wait(1);
        Snap("race-invitation");
        const bool join = _joinRace && screen.Has("RCInfoAlert1/Container/PlayButton");
        Tap(join ? "RCInfoAlert1/Container/PlayButton" : "RCInfoAlert1/Container/CloseButton");
        WaitFor("the race's invitation closed", [](const Screen& s) { return !s.Has("RCInfoAlert1"); });
        if (join) {
            ++_racesJoined;
        }
        return true;
    }
    if (screen.Has("RCMainAlert1/Container/CloseButton")) {
        // The race screen once its runners have moved; a won round's Claim grows in after them.
        Wait(3);
        const events::RaceChallengeData* race = User().RaceChallengeData();
        if (_joinRace && race && race->InfoStaus() == events::RCStaus::Win) {
            WaitForControl("RCMainAlert1/Container/ClaimButton", 8.0);
            Wait(2.5);  // the button grows in, and the screen takes taps once it has
            Snap("race-won");
            Tap("RCMainAlert1/Container/ClaimButton");
            WaitFor("the race's chest", [](const Screen& s) { return s.Has("GameAlert/CERewardAlert3"); });
            ++_racesWon;
            return true;
        }
        if (race && race->InfoStaus() == events::RCStaus::Lose) {
            // A lost round: the runners that crossed first take a while, then Retry grows in.
            WaitForControl("RCMainAlert1/Container/PlayButton", 8.0);
            Wait(2.5);
            Snap("race-lost");
            ++_racesLost;
        } else {
            Snap("race");
        }
        Tap("RCMainAlert1/Container/CloseButton");
        WaitFor("the race closed", [](const Screen& s) { return !s.Has("RCMainAlert1"); });
        return true;
    }
    if (screen.Has("PromoteAlert/Container/PlayNowButton")) {
        // From level 15 the makers' other game is promoted once a day; the player passes.
        EXPECT_TRUE(screen.Shows("Meet PlumBook"));
        Snap("promotion");
        Tap("PromoteAlert/Container/CloseButton");
        WaitFor("the promotion closed", [](const Screen& s) { return !s.Has("PromoteAlert"); });
        return true;
    }
    if (screen.Has("MergeGuideLayer/TopUI/SkipButton")) {
        // The merge garden opened and the tutorial points at its button: this player stays with the rooms.
        Snap("merge-garden-opened");
        Tap("MergeGuideLayer/TopUI/SkipButton");
        WaitFor("the merge tutorial put off", [](const Screen& s) { return !s.Has("MergeGuideLayer"); });
        return true;
    }
    // A personal offer presents itself once (the special offer from level 12, a new or full piggy bank, a new
    // mystery gift, the super rainbow's week); the player passes.
    for (const std::string offer : {"SpecialOfferAlert", "PBMainAlert", "MysterGiftAlert", "SRMainAlert"}) {
        if (screen.Has(offer + "/Container/CloseButton")) {
            Wait(1);
            Tap(offer + "/Container/CloseButton");
            WaitFor("the offer closed", [offer](const Screen& s) { return !s.Has(offer); });
            return true;
        }
    }
    // The tenth win in a row brings the super rainbow's ball, which takes a tap once it has landed.
    if (const auto popup = screen.ControlWith("SRRewardAlert")) {
        Wait(2);
        Snap("super-rainbow-won");
        Tap(*popup);
        WaitFor("the ball taken", [](const Screen& s) { return !s.ControlWith("SRRewardAlert"); });
        return true;
    }
    // The sticker album over the lobby: its rules, a set's box or the grand reward take a tap; the album itself
    // closes once its stickers have arrived; its announcements and notice close by their button.
    for (const char* tapped : {"SEHelpAlert", "SERewardAlert", "SEGrandRewardAlert"}) {
        if (const auto popup = screen.ControlWith(tapped)) {
            Wait(3);  // what it shows comes in before it takes a tap
            Snap(std::string("sticker-") + tapped);
            Tap(*popup);
            WaitFor("the album's popup taken", [tapped](const Screen& s) { return !s.ControlWith(tapped); });
            return true;
        }
    }
    if (screen.Has("SEMainAlert1/Container/CloseButton")) {
        Wait(3);
        if (Look().ControlWith("SEHelpAlert") || Look().ControlWith("SERewardAlert") ||
            Look().ControlWith("SEGrandRewardAlert")) {
            return true;
        }
        Snap("sticker-album");
        // Many stickers take longer to arrive than the wait, and the album takes no tap until they have; then a
        // completed set's box may open instead of the album closing.
        for (int tries = 0; tries < 10; ++tries) {
            Tap("SEMainAlert1/Container/CloseButton");
            Wait(1);
            const Screen now = Look();
            if (!now.Has("SEMainAlert1") || now.ControlWith("SERewardAlert") || now.ControlWith("SEGrandRewardAlert") ||
                now.ControlWith("SEHelpAlert")) {
                return true;
            }
        }
        Stop("the album never closed");
        return true;
    }
    for (const char* notice : {"SEInfoAlert1", "SELockedAlert1"}) {
        const std::string button = std::string(notice) + "/Container/Button";
        if (screen.Has(button)) {
            Wait(1);
            Snap(std::string("sticker-") + notice);
            Tap(button);
            WaitFor("the sticker notice closed", [notice](const Screen& s) { return !s.Has(notice); });
            return true;
        }
    }
    for (const auto& control : screen.controls) {
        if (control.path.find("Alert") != std::string::npos) {
            Stop("an unexpected popup: " + control.path);
        }
    }
    return false;
}

void Journey::StartAt(const PlayerState& state) {
    UserData& user = User();
    StoryData& story = *user.StoryData();
    // The first broken room, all done and paid out.
    story.BrokenGuideData().BegunWithBroken();
    if (auto broken = story.CurrentRoom(StoryBuildingType::Broken)) {
        broken->Unlock();
        DoTasks(*broken, -1, 0);
        broken->ClaimReward(nullptr);
    }
    story.BrokenGuideData().DidFinished();
    // The main rooms before this one finished, this one as far as the state says.
    auto line = story.GetStoryBuilding(StoryBuildingType::Main);
    bool reached = false;
    for (const auto& [buildingID, building] : line->Buildings()) {
        for (int roomID : building->RoomIDs()) {
            if (reached) {
                break;
            }
            building->Unlock();
            auto room = building->GetRoomData(roomID);
            room->Unlock();
            reached = buildingID == state.building && roomID == state.room;
            DoTasks(*room, reached ? state.tasksDone : -1, story.RoomGuideData().GuideTaskID());
            if (!reached) {
                room->ClaimReward(nullptr);
            }
        }
    }
    story.RoomGuideData().DidFinished();
    story.SetCurrentRoom(StoryBuildingType::Main, state.building, state.room);
    story.SetCurrentBuildingType(StoryBuildingType::Main);
    user.SetUnlockedLevelID(state.level);
    SetBalance(*user.CoinData(), user.CoinData()->Coins(), state.coins);
    SetBalance(*user.StarData(), user.StarData()->Stars(), state.stars);
    DataManager::SaveStoryData();
    DataManager::SaveUserData();
    Do("restart");
}

void Journey::AnswerConsent() {
    Wait(0.5);
    // The dialog's buttons are named by their titles, as the player's language writes them.
    if (const std::string accept = "SystemDialog/Container/Buttons/" + InJourneyLanguage("Accept").front();
        Look().Has(accept)) {
        EXPECT_TRUE(Look().Shows("Personalised ads"));
        Snap("ads-consent");
        Tap(accept);
    }
}

void Journey::SpinTheWheel() {
    EXPECT_TRUE(Look().Shows("Lucky wheel"));
    Snap("lucky-wheel", kBubblePop);
    const int32_t coins = User().CoinData()->Coins();
    Tap("VideoSpinAlert/Container/SpinContainer/SpinButton");
    AnswerConsent();
    // The video plays, the wheel turns and stops on the prize.
    const Screen prize = WaitForText("Your rewards");
    Wait(1);
    Snap("lucky-wheel-prize");
    const std::string won = prize.Text("RewardLayer/RewardContainer/RewardNode/Count").value_or("");
    Tap("VideoSpinAlert/Container/RewardLayer/ClaimButton");
    Wait(2);
    if (Look().Has("VideoSpinAlert/Container/CloseButton")) {
        Snap("lucky-wheel-claimed");
        Tap("VideoSpinAlert/Container/CloseButton");
    }
    WaitFor("the wheel closed", [](const Screen& s) { return !s.Has("VideoSpinAlert"); });
    // A prize of coins pays its number; a booster ("x1") or unlimited lives (minutes, whose count shows as a
    // bare number too) leave the coins as they were.
    if (!won.empty() && won.find_first_not_of("0123456789") == std::string::npos) {
        const int32_t now = User().CoinData()->Coins();
        EXPECT_TRUE(now == coins + std::stoi(won) || now == coins) << now << " after " << coins << " and " << won;
    }
    ++_spins;
}

int Journey::DoRoomTasks(int skin) {
    int done = 0;
    for (int guard = 0; guard < 12; ++guard) {
        auto room = User().StoryData()->CurrentRoom(StoryBuildingType::Main);
        const int32_t stars = User().StarData()->Stars();
        std::shared_ptr<TaskData> next;
        for (const auto& [id, task] : room->Tasks()) {
            if (task->Status() == TaskStatus::Unlocked && task->TaskCfg() && task->TaskCfg()->Price <= stars) {
                next = task;
                break;
            }
        }
        const auto button = Look().ControlWith("TaskButtons/TaskButton");
        if (!next || !button) {
            break;
        }
        const auto cfg = next->TaskCfg();
        Tap(*button);
        const Screen panel = WaitForControl("BuildingLayer/TaskPanel");
        EXPECT_EQ(panel.Text("TaskPanel/StarCount"), "x" + std::to_string(cfg->Price));
        Snap("task-" + std::to_string(next->TaskID()), kPanelPop);
        Tap("BuildingLayer/TaskPanel");
        WaitFor("the task's stars paid",
                [&](const Screen&) { return User().StarData()->Stars() == stars - cfg->Price; });
        if (cfg->Type == TaskType::Building) {
            // The three looks: the player previews one and keeps it; a premium look is unlocked by a video.
            const std::string look = "ChooseSkin/SkinButton_" + std::to_string(skin);
            Tap(look);
            Wait(1);
            Snap("task-" + std::to_string(next->TaskID()) + "-look-" + std::to_string(skin));
            if (Look().Has("ChooseSkin/VideoButton")) {
                Tap("ChooseSkin/VideoButton");
                WaitForText("Special piece");
                Snap("premium-look");
                Tap("PremiumDecorationAlert/Container/VideoButton");
                AnswerConsent();
                // The unlocked look is kept at once.
                WaitFor("the premium look unlocked", [&](const Screen& s) {
                    return !s.Has("PremiumDecorationAlert") && next->Status() == TaskStatus::Completed;
                });
                ++_videos;
            } else {
                Tap("ChooseSkin/ConfirmButton");
            }
            EXPECT_EQ(room->GetSlotData(cfg->SlotID)->SelectedSkinID(), skin);
        }
        WaitFor("the task done", [&](const Screen&) { return next->Status() == TaskStatus::Completed; });
        Wait(3);
        if (Look().Has("UICanvas/PlotLayer")) {
            TapThroughPlot();
        }
        if (const Screen after = Look(); after.Text(kStars)) {  // the room's last task hides the counters
            ExpectCounter(after, kStars, User().StarData()->Stars());
        }
        ++done;
        skin = skin % 3 + 1;
    }
    return done;
}

void Journey::FinishRoom(int32_t reward) {
    const int32_t coins = User().CoinData()->Coins();
    WaitForText("Your rewards");
    Wait(2);
    Snap("room-finished");
    Tap("GameAlert/DesignRewardAlert");
    WaitFor("the chest paid", [&](const Screen&) { return User().CoinData()->Coins() == coins + reward; });
    WaitForText("Design complete!");
    Snap("design-complete");
    WaitForText("New room!");
    Snap("new-room");
    Wait(3);
    Tap("NewRoomAlert/Container/EnterButton");
    WaitFor("the next room", [](const Screen& s) { return s.scene == kRoom && s.Has("UICanvas/PlotLayer"); });
    Snap("next-room-story");
    TapThroughPlot();
    SettleLobby();
}

Screen Journey::OpenRoomChooser() {
    Tap("MainLayer/BottomUI/ChooseRoomButton");
    WaitForControl("ChooseRoomAlert/Container/TopUI/CloseButton");
    Wait(1);
    return Look();
}

void Journey::GiveRoomTasks(int leaveOpen) {
    StoryData& story = *User().StoryData();
    auto room = story.CurrentRoom(StoryBuildingType::Main);
    if (!room) {
        Stop("no main room to give tasks in");
    }
    int open = 0;
    for (const auto& [id, task] : room->Tasks()) {
        open += task->Status() != TaskStatus::Completed ? 1 : 0;
    }
    if (open > leaveOpen) {
        DoTasks(*room, open - leaveOpen, story.RoomGuideData().GuideTaskID());
    }
    DataManager::SaveStoryData();
}

void Journey::SetStars(int32_t stars) {
    SetBalance(*User().StarData(), User().StarData()->Stars(), stars);
    DataManager::SaveUserData();
}

}  // namespace lb::dev
