#include "fuzz/FuzzTargets.h"

#include <memory>

#include "data/DataManager.h"
#include "data/GlobalConfig.h"
#include "data/archive/FileConfig.h"
#include "data/archive/VTEncryptRC4.h"
#include "data/archive/VTKeyedArchiver.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/assets/Assets.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/localization/VTLocalizedText.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb::dev {
namespace {

const std::vector<std::string> kJsonTokens = {
    "0",     "-1",     "1",    "2147483647",  "2147483648",  "-2147483649", "9223372036854775808",
    "1e309", "-1e309", "0.5",  "1e-400",      "null",        "true",        "false",
    "[]",    "{}",     "\"\"", "\"\\u0000\"", "\"\\ud800\"", "[[[[[[[[",    "{\"1\":",
    ",",     ":",      "\"",   "\"a\"",       "\"-1\"",      "[0,0,0]",     "{\"1\":{\"1\":0}}",
    "100",   "101",    "1840", "99999",
};

const std::vector<std::string> kTextTokens = {
    "<strings>",
    "</strings>",
    "<string name=\"a\">",
    "</string>",
    "<string name=\"\">",
    "<string>",
    "&amp;",
    "&lt;",
    "&#0;",
    "&#x110000;",
    "&#xD800;",
    "&unknown;",
    "<![CDATA[",
    "]]>",
    "<!--",
    "-->",
    "%s",
    "%d",
    "%@",
    "%1$s",
    "%2$d",
    "{0}",
    "{1}",
    "%",
    "%%",
    "\\n",
    "\\",
    "\xC3",
    "\xF0\x9F\x98",
    "\xFF",
    "\xE2\x80\xAE",
    "<?xml ",
};

// A player of some standing written by the game itself, so that the save's every record shows up in the seed.
std::vector<std::string> SaveSeeds() {
    auto headless = MakeHeadlessPlatform();
    Platform::Install(headless.platform.get());
    std::vector<std::string> seeds;
    {
        auto manager = DataManager::Start();
        if (auto user = DataManager::CurrentUser()) {
            user->SetUnlockedLevelID(37);
            user->AddReward(std::make_shared<Reward>(RewardType::Coins, 1234), false);
            user->AddReward(std::make_shared<Reward>(RewardType::Booster_1, 2), false);
            if (user->PayData()) {
                user->PayData()->AddGrantedOrder("order-1");
            }
        }
        DataManager::SaveUserData();
        DataManager::SaveAppData();
        auto& files = Platform::Instance().Files();
        auto user = files.Read(FileConfigNew::UserDataFile()).value_or("");
        auto app = files.Read(FileConfigNew::AppDataFile()).value_or("");
        VTEncryptRC4::Decrypt(user, GlobalConfig::GameEncryptKey());
        VTEncryptRC4::Decrypt(app, GlobalConfig::GameEncryptKey());
        seeds.push_back(user + '\0' + app);
        seeds.push_back(user);
    }
    Platform::Install(nullptr);
    return seeds;
}

// The input is the player's JSON, then (after a zero byte) the application record's; both are enciphered as the
// game writes them, and the game starts on them twice: what the first start wrote, the second must read.
bool RunSave(std::string_view input, const std::function<void(const std::string&)>& fail) {
    auto headless = MakeHeadlessPlatform();
    Platform::Install(headless.platform.get());
    auto& files = Platform::Instance().Files();
    const auto cut = input.find('\0');
    std::string user(input.substr(0, cut));
    VTEncryptRC4::Encrypt(user, GlobalConfig::GameEncryptKey());
    (void)files.Write(FileConfigNew::UserDataFile(), user);
    if (cut != std::string_view::npos) {
        std::string app(input.substr(cut + 1));
        VTEncryptRC4::Encrypt(app, GlobalConfig::GameEncryptKey());
        (void)files.Write(FileConfigNew::AppDataFile(), app);
    }
    bool accepted = false;
    {
        auto manager = DataManager::Start();
        auto player = DataManager::CurrentUser();
        accepted = player && player->UnlockedLevelID() != 1;
        if (player && player->CoinData() && player->CoinData()->Coins() < 0) {
            fail("the player has negative coins");
        }
        DataManager::SaveUserData();
        DataManager::SaveAppData();
    }
    std::shared_ptr<UserData> again;
    auto status =
        VTKeyedArchiver::ReadObjectFromFile(FileConfigNew::UserDataFile(), GlobalConfig::GameEncryptKey(), again);
    if (status != ArchiveReadStatus::Read) {
        fail("the player file the game wrote does not read back");
    }
    { auto manager = DataManager::Start(); }
    Platform::Install(nullptr);
    return accepted;
}

std::vector<std::string> AssetTexts(const std::vector<std::string>& addresses) {
    std::vector<std::string> seeds;
    for (const auto& address : addresses) {
        if (!Assets::HasInstance()) {
            break;
        }
        if (auto text = Assets::Instance().LoadText(address)) {
            seeds.push_back(std::move(*text));
        }
    }
    return seeds;
}

std::vector<std::string> LevelSeeds() {
    std::vector<std::string> addresses;
    for (int id : {1, 2, 7, 15, 33, 60, 101, 250, 480, 777, 1024, 1500, LevelConstant::MaxLevelCount}) {
        addresses.push_back("Configs/Levels/Level_" + std::to_string(id) + ".json");
    }
    return AssetTexts(addresses);
}

// A level file read, built into a board, written and read again: the second writing must equal the first.
bool RunLevel(std::string_view input, const std::function<void(const std::string&)>& fail) {
    auto level = std::make_shared<LevelCfg>(1, LevelType::Main);
    if (!level->Parse(input)) {
        return false;
    }
    const std::string written = level->CreateLevelCfgData();
    auto again = std::make_shared<LevelCfg>(1, LevelType::Main);
    if (!again->Parse(written)) {
        fail("a level the game wrote does not read back");
    } else if (again->CreateLevelCfgData() != written) {
        fail("a level changes when written and read again");
    }
    if (!level->CurrentTilePageCfg()) {
        return false;
    }
    auto game = std::make_shared<GameData>(level, false, nullptr);
    auto page = std::make_shared<TilePage>(level->CurrentTilePageCfg(), level, std::make_shared<BoardRandom>(5));
    return !page->IsEmpty();
}

std::vector<std::string> TextSeeds() {
    return AssetTexts({"VTLocalizedText/VTLocalizedText-En.xml", "VTLocalizedText/VTLocalizedText-Ar.xml",
                       "RoomText/RoomText-En.xml", "PlotText/PlotText-En.xml"});
}

// A text file read; every name it seems to hold is looked up and formatted as the labels do.
bool RunText(std::string_view input, const std::function<void(const std::string&)>&) {
    VTLocalizedTextFile file("Fuzz.xml");
    file.Parse(input, "Fuzz.xml");
    int looked = 0;
    for (auto at = input.find("name=\""); at != std::string_view::npos && looked < 16;
         at = input.find("name=\"", at + 1), ++looked) {
        const auto from = at + 6;
        const auto to = input.find('"', from);
        if (to == std::string_view::npos) {
            break;
        }
        const std::string text = file.GetString(input.substr(from, to - from));
        (void)VTLocalizedText::FormatText(text, "7", "Fuzz.xml");
    }
    return file.Count() > 0;
}

}  // namespace

std::vector<FuzzTarget> FuzzTargets() {
    return {
        {"save", kJsonTokens, SaveSeeds, RunSave},
        {"level", kJsonTokens, LevelSeeds, RunLevel},
        {"text", kTextTokens, TextSeeds, RunText},
    };
}

}  // namespace lb::dev
