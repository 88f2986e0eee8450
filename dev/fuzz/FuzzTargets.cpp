#include "fuzz/FuzzTargets.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "bench/BenchPlayers.h"
#include "data/DataManager.h"
#include "data/GlobalConfig.h"
#include "data/archive/FileConfig.h"
#include "data/archive/VTEncryptRC4.h"
#include "data/archive/VTKeyedArchiver.h"
#include "data/config/DataConfig.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/WelcomeBackData.h"
#include "engine/assets/Assets.h"
#include "events/EventRecords.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "events/collect/CollectEventData.h"
#include "events/quest/TreasureQuestData.h"
#include "events/race/RaceChallengeData.h"
#include "events/sticker/StickerEventData.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/localization/VTLocalizedText.h"
#include "merge/core/save/MergeData.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/level/OneShotData.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "rooms/model/StoryData.h"
#include "tools/room_plot_editor/workbook/Workbook.h"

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

// The records of the game's features that keep files of their own (the story, the merge garden, each live event
// and offer, the welcome-back gift, the one-try level), each as a start reads it: on first use, main file first.
struct FeatureFile {
    const char* name;
    SaveFileNames files;
    std::function<const IVTCoding*(UserData&)> record;
};

const std::vector<FeatureFile>& FeatureFiles() {
    static const std::vector<FeatureFile> files = {
        {"story", FileConfigNew::StoryData, [](UserData& u) -> const IVTCoding* { return u.StoryData().get(); }},
        {"merge", FileConfigNew::MergeData, [](UserData& u) -> const IVTCoding* { return u.MergeData().get(); }},
        {"welcome back", FileConfigNew::WelcomeBackData,
         [](UserData& u) -> const IVTCoding* { return u.WelcomeBackData().get(); }},
        {"one try", FileConfigNew::OneShotData, [](UserData& u) -> const IVTCoding* { return u.OneShotData().get(); }},
        {"collect event", FileConfigNew::CollectionEvent,
         [](UserData& u) -> const IVTCoding* { return u.CollectEventData(); }},
        {"magic challenge", FileConfigNew::ChallengeData,
         [](UserData& u) -> const IVTCoding* { return u.MagicChallengeData(); }},
        {"treasure challenge", FileConfigNew::TreasureChallenge,
         [](UserData& u) -> const IVTCoding* { return u.GetTreasureChallengeData(); }},
        {"race", FileConfigNew::RaceChallengeData,
         [](UserData& u) -> const IVTCoding* { return u.RaceChallengeData(); }},
        {"super rainbow", FileConfigNew::SuperRainbowData,
         [](UserData& u) -> const IVTCoding* { return u.SuperRainbowData(); }},
        {"treasure quest", FileConfigNew::TreasureQuest,
         [](UserData& u) -> const IVTCoding* { return u.TreasureQuestData(); }},
        {"sticker album", FileConfigNew::StickerEvent,
         [](UserData& u) -> const IVTCoding* { return u.StickerEventData(); }},
        {"mystery gift", FileConfigNew::MysterGiftData,
         [](UserData& u) -> const IVTCoding* { return u.EventRecords() ? &u.EventRecords()->MysterGift() : nullptr; }},
        {"holiday sale", FileConfigNew::HolidaySaleData,
         [](UserData& u) -> const IVTCoding* { return u.EventRecords() ? &u.EventRecords()->HolidaySale() : nullptr; }},
    };
    return files;
}

// The game's configuration, read once from its files.
DataConfig* FeatureConfig() {
    static std::unique_ptr<DataConfig> config =
        Assets::HasInstance() ? std::make_unique<DataConfig>(Assets::Instance()) : nullptr;
    DataConfig::SetInstance(config.get());
    return config.get();
}

// The device clock of a Wednesday at the year's end, when the new year's sale and the sticker album both run.
constexpr double kFeatureClock = 1798632000.0;

// A start of the data layer on the files there are, with the features' records hung from the player.
struct FeatureStart {
    std::unique_ptr<DataManager> manager = DataManager::Start();
    std::shared_ptr<UserData> user = DataManager::CurrentUser();
    explicit FeatureStart(DataConfig& config) {
        if (user) {
            RegisterFeatureRecords(*user, config);
        }
    }
};

// The record as the game writes it, deciphered; empty when it cannot be written.
std::string WrittenJson(const IVTCoding& record) {
    static const std::string path = FileConfigNew::PathOf("/FuzzFeatureWritten.bin");
    if (!VTKeyedArchiver::ArchiveObjectToFile(record, path, GlobalConfig::GameEncryptKey())) {
        return {};
    }
    return VTKeyedArchiver::UnarchiveJsonWithFile(path, GlobalConfig::GameEncryptKey()).value_or("");
}

// A player far into the game with every feature under way, so that each record's every part shows up in a seed:
// a byte naming the record's file (its place in FeatureFiles), then its JSON.
std::vector<std::string> FeatureSeeds() {
    std::vector<std::string> seeds;
    DataConfig* config = FeatureConfig();
    if (config == nullptr) {
        return seeds;
    }
    HeadlessOptions options;
    options.utcSeconds = kFeatureClock;
    auto headless = MakeHeadlessPlatform(options);
    Platform::Install(headless.platform.get());
    {
        FeatureStart start(*config);
        if (start.user) {
            start.user->SetUnlockedLevelID(1760);
            (void)StandInFurnishedRoom(8, 6);
            (void)StartEveryLobbyEvent();
            std::string why;
            (void)PrepareMergeBoard(&why);
            (void)PrepareMagicChallenge(3, 1);
            (void)PrepareTreasureChallenge();
            const auto& files = FeatureFiles();
            for (std::size_t k = 0; k < files.size(); ++k) {
                if (const IVTCoding* record = files[k].record(*start.user)) {
                    if (std::string json = WrittenJson(*record); !json.empty()) {
                        seeds.push_back(static_cast<char>(k) + json);
                    }
                }
            }
        }
    }
    Platform::Install(nullptr);
    DataConfig::SetInstance(nullptr);
    return seeds;
}

// The input's first byte names a feature's file and the rest is its JSON, enciphered as the game writes it. A
// start reads every feature's record; what it writes of the one read from the input, the next starts must read
// and write again unchanged.
bool RunFeature(std::string_view input, const std::function<void(const std::string&)>& fail) {
    DataConfig* config = FeatureConfig();
    if (input.empty() || config == nullptr) {
        return false;
    }
    const auto& files = FeatureFiles();
    const FeatureFile& feature = files[static_cast<unsigned char>(input[0]) % files.size()];
    HeadlessOptions options;
    options.utcSeconds = kFeatureClock;
    auto headless = MakeHeadlessPlatform(options);
    Platform::Install(headless.platform.get());
    auto& disk = Platform::Instance().Files();
    const std::string path = FileConfigNew::PathOf(feature.files.main);
    std::string bytes(input.substr(1));
    VTEncryptRC4::Encrypt(bytes, GlobalConfig::GameEncryptKey());
    (void)disk.Write(path, bytes);
    JsonDataPtr root;
    const bool accepted = JsonData::Parse(input.substr(1), root) && root && root->IsObject();
    std::string first;
    {
        FeatureStart start(*config);
        if (start.user) {
            for (const FeatureFile& each : files) {
                (void)each.record(*start.user);
            }
            if (const IVTCoding* record = feature.record(*start.user)) {
                first = WrittenJson(*record);
            }
            DataManager::SaveUserData();
        }
    }
    // A fresh record fills some of its values as it is read (the level a race first opened at), so the first
    // writing may differ from the next; from there each start must write what it read.
    auto readAndWrite = [&](const std::string& json) {
        std::string bytes = json;
        VTEncryptRC4::Encrypt(bytes, GlobalConfig::GameEncryptKey());
        (void)disk.Write(path, bytes);
        FeatureStart start(*config);
        const IVTCoding* record = start.user ? feature.record(*start.user) : nullptr;
        return record ? WrittenJson(*record) : std::string();
    };
    if (!first.empty()) {
        const std::string second = readAndWrite(first);
        if (second.empty() || readAndWrite(second) != second) {
            fail(std::string("the ") + feature.name + " record the game wrote reads back otherwise");
        }
    }
    Platform::Install(nullptr);
    DataConfig::SetInstance(nullptr);
    return accepted;
}

const std::vector<std::string> kWorkbookTokens = {
    "<row r=\"1\">",
    "<row r=\"0\">",
    "<row r=\"1048577\">",
    "</row>",
    "<c r=\"A1\" t=\"s\"><v>0</v></c>",
    "<c r=\"ZZZZ9\">",
    "<c t=\"inlineStr\"><is><t>a</t></is></c>",
    "<v>1e309</v>",
    "<v>-1</v>",
    "<v>99999</v>",
    "t=\"s\"",
    "t=\"str\"",
    "t=\"b\"",
    "t=\"e\"",
    "<sheetData/>",
    "<dimension ref=\"A1:B2\"/>",
    "<si><t>x</t></si>",
    "<r><t>a</t></r>",
    "&amp;",
    "<![CDATA[",
    "PK",
};

// A package of the shape the tools write, holding `sheet` as its one sheet and `shared` as its shared strings.
std::string WorkbookPackage(std::string_view sheet, std::string_view shared) {
    const std::string root =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    const std::string workbook =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const std::string rels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
    const std::pair<const char*, std::string_view> parts[] = {{"_rels/.rels", root},
                                                              {"xl/workbook.xml", workbook},
                                                              {"xl/_rels/workbook.xml.rels", rels},
                                                              {"xl/worksheets/sheet1.xml", sheet},
                                                              {"xl/sharedStrings.xml", shared}};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (source) {
            zip_source_free(source);
        }
        return {};
    }
    zip_source_keep(source);
    for (const auto& [name, bytes] : parts) {
        zip_source_t* part = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (part && zip_file_add(archive, name, part, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(part);
        }
    }
    std::string out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_close(archive) == 0 && zip_source_stat(source, &stat) == 0 && zip_source_open(source) == 0) {
        out.resize(static_cast<size_t>(stat.size));
        if (zip_source_read(source, out.data(), out.size()) != static_cast<zip_int64_t>(out.size())) {
            out.clear();
        }
        zip_source_close(source);
    } else {
        zip_discard(archive);
    }
    zip_source_free(source);
    return out;
}

// Seeds: a sheet and its shared strings, joined by a zero byte, which the target packs itself so that mutations
// reach the XML rather than the package's checksums; and a whole package as written.
std::vector<std::string> WorkbookSeeds() {
    const std::string sheet =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:F5"/><sheetData><row r="1" spans="1:2"><c r="A1" t="s"><v>0</v></c></row><row r="4"><c r="A4"><v>0</v></c><c r="B4"><v>1</v></c><c r="C4" t="s"><v>1</v></c><c r="F4" t="inlineStr"><is><t>Hello</t></is></c></row><row r="5"><c r="A5"><v>0</v></c><c r="B5" t="b"><v>1</v></c><c r="C5" s="1"/></row></sheetData></worksheet>)";
    const std::string shared =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>剧情</t></si><si><r><t>爱</t></r><r><t>丽丝</t></r></si></sst>)";
    std::unique_ptr<tools::Workbook> book = tools::Workbook::Create("S");
    tools::WorkbookRow row = book->GetSheet("S")->CreateRow(3);
    row.CreateCell(0).SetNumber(0);
    row.CreateCell(2).SetText("克莱尔");
    return {sheet + '\0' + shared, *book->Save()};
}

// A workbook read cell by cell, changed, written and read again: what the tools wrote must read back.
bool RunWorkbook(std::string_view input, const std::function<void(const std::string&)>& fail) {
    std::string package;
    const bool whole = input.substr(0, 2) == "PK";
    if (whole) {
        package.assign(input);
    } else {
        const size_t zero = input.find('\0');
        package = WorkbookPackage(input.substr(0, zero),
                                  zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1));
    }
    std::unique_ptr<tools::Workbook> book = tools::Workbook::Open(package);
    if (!book) {
        return false;
    }
    bool read = false;
    for (const std::string& name : book->SheetNames()) {
        tools::WorkbookSheet* sheet = book->GetSheet(name);
        if (!sheet) {
            continue;
        }
        read = true;
        for (int r = 0; r <= std::min(sheet->LastRow(), 64); ++r) {
            if (std::optional<tools::WorkbookRow> row = sheet->GetRow(r)) {
                for (int c = 0; c < 30; ++c) {
                    if (std::optional<tools::WorkbookCell> cell = row->GetCell(c)) {
                        (void)cell->Kind();
                        (void)cell->Number();
                        (void)cell->Text();
                    }
                }
            }
        }
        sheet->RemoveRow(4);
        sheet->ShiftRows(5, sheet->LastRow(), -1);
        sheet->CreateRow(3).CreateCell(2).SetText("<&>");
        sheet->CreateRow(3).CreateCell(0).SetNumber(2.5);
    }
    std::optional<std::string> written = book->Save();
    if (!written) {
        // A broken package may hold parts that cannot be copied over; one of the tools' own shape must be written.
        if (!whole) {
            fail("a workbook that was read cannot be written");
        }
        return read;
    }
    std::unique_ptr<tools::Workbook> again = tools::Workbook::Open(*written);
    if (!again) {
        fail("a workbook the tools wrote does not read back");
        return read;
    }
    for (const std::string& name : again->SheetNames()) {
        tools::WorkbookSheet* sheet = again->GetSheet(name);
        if (book->GetSheet(name) && !sheet) {
            fail("a sheet the tools wrote does not read back");
        } else if (sheet) {
            std::optional<tools::WorkbookRow> row = sheet->GetRow(3);
            std::optional<tools::WorkbookCell> text = row ? row->GetCell(2) : std::nullopt;
            std::optional<tools::WorkbookCell> number = row ? row->GetCell(0) : std::nullopt;
            if (!text || !number || text->Text() != "<&>" || number->Number() != 2.5) {
                fail("a cell the tools wrote reads back otherwise");
            }
        }
    }
    return read;
}

}  // namespace

std::vector<FuzzTarget> FuzzTargets() {
    return {
        {"save", kJsonTokens, SaveSeeds, RunSave},          {"level", kJsonTokens, LevelSeeds, RunLevel},
        {"text", kTextTokens, TextSeeds, RunText},          {"workbook", kWorkbookTokens, WorkbookSeeds, RunWorkbook},
        {"feature", kJsonTokens, FeatureSeeds, RunFeature},
    };
}

}  // namespace lb::dev
