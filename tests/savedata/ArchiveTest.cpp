/*
 * Checks the cipher, the search for the save key, the archiver's file format and read results, and
 * the pairing of a main save file with its backup. The archive tests read and overwrite stored
 * file contents directly, so they can compare exact bytes and plant damage. The cipher helper
 * produces the expected or foreign files, and small records carry the values through encoding and
 * decoding. The backup tests build a new file pair over the same stored files to see what a later
 * load finds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/GlobalConfig.h"
#include "data/archive/FileConfig.h"
#include "data/archive/SaveFilePair.h"
#include "data/archive/VTEncryptRC4.h"
#include "data/archive/VTKeyedArchiver.h"
#include "engine/core/SourceTree.h"
#include "savedata/LogCapture.h"
#include "savedata/SaveFixture.h"
#include "support/TestFolder.h"

namespace lb {
namespace {

struct Progress : IVTCoding {
    int32_t level = 1;
    std::string name;
    void EncodeWithCoder(VTEncoder& coder) const override {
        coder.EncodeIntForKey(level, "1");
        coder.EncodeStringForKey(name, "2");
    }
    void InitWithCoder(const VTDecoder& decoder) override {
        // The current value is passed as the fallback for a key that the file lacks.
        level = decoder.DecodeIntForKey("1", level);
        name = decoder.DecodeStringForKey("2", name);
    }
};

// Writes no keys, so its archive shows what a record without content looks like: a bare pair of
// braces.
struct Empty : IVTCoding {
    void EncodeWithCoder(VTEncoder&) const override {}
    void InitWithCoder(const VTDecoder&) override {}
};

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: as a negative char, 0xBB would shift to a negative index. Here
    // it gives 11 and 11, hence BB.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// RC4 combines the text with a key stream by exclusive or, so this same call also deciphers.
std::string Enciphered(std::string text, std::string_view key) {
    return VTEncryptRC4::Encrypt(text, key);
}

TEST(Rc4, MatchesThePublishedCipher) {
    EXPECT_EQ(Hex(Enciphered("Plaintext", "Key")), "BBF316E8D940AF0AD3");
    EXPECT_EQ(Hex(Enciphered("Attack at dawn", "Secret")), "459448701A190F4FA514250A38D4");
    std::string twice = Enciphered(Enciphered("any bytes \x01\xff", "k"), "k");
    EXPECT_EQ(twice, "any bytes \x01\xff");
    EXPECT_EQ(Enciphered("same", ""), "same");
}

// The environment value wins when there is one. Otherwise the roots are tried in order, and the
// first one holding a settings file decides, even if its setting cannot be used.
TEST(SaveKey, ComesFromTheEnvironmentElseTheFirstSettingsFileFound) {
    const std::filesystem::path base = test::TestFolder("loftbook-save-key");
    // Leftovers from an earlier run would put files where the test expects none.
    std::filesystem::remove_all(base);
    auto write = [&](const std::string& root, const std::string& text) {
        std::filesystem::create_directories(base / root / "Configs/Game");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the key is looked up.
        std::ofstream(base / root / "Configs/Game/SaveCfg.json") << text;
        return base / root;
    };
    const auto good = write("good", R"({"GameEncryptKey": "abc"})");
    const auto other = write("other", R"({"GameEncryptKey": "xyz"})");
    const auto empty = write("empty", R"({"GameEncryptKey": ""})");
    const auto number = write("number", R"({"GameEncryptKey": 12})");
    const auto broken = write("broken", "{not json");
    // This folder is never created, so it stands for a root without a settings file, which the
    // search passes over.
    const auto none = base / "none";
    EXPECT_EQ(FindSaveKey("env", {good}), "env");
    EXPECT_EQ(FindSaveKey("", {good}), "abc");
    EXPECT_EQ(FindSaveKey(nullptr, {none, good, other}), "abc");
    EXPECT_EQ(FindSaveKey(nullptr, {other, good}), "xyz");
    for (const auto& bad : {empty, number, broken}) {
        EXPECT_EQ(FindSaveKey(nullptr, {bad, good}), std::nullopt) << bad;  // a broken setting is never passed over
    }
    EXPECT_EQ(FindSaveKey(nullptr, {none}), std::nullopt);
    std::filesystem::remove_all(base);
}

// Saves are enciphered with this key, so a changed setting would make existing ones unreadable.
// The settings file and the running configuration must both give the same value.
TEST(SaveKey, TheShippedSettingKeepsExistingSavesReadable) {
    EXPECT_EQ(FindSaveKey(nullptr, {std::filesystem::path(SourceTreeDir()) / "assets"}), "kTWYNDEX9QA");
    EXPECT_EQ(GlobalConfig::GameEncryptKey(), "kTWYNDEX9QA");
}

// Adds nothing to the fixture and only gives the tests below their suite name.
class Archive : public test::SaveFixture {};

TEST_F(Archive, EncipheredFileIsExactlyTheCipheredJson) {
    Progress progress;
    progress.level = 12;
    progress.name = "Ann";
    const std::string path = Path("/p.bin");
    ASSERT_TRUE(VTKeyedArchiver::ArchiveObjectToFile(progress, path, "key"));
    const std::string file = Files().Contents()[path];
    // Compares exact bytes, which fixes the compact layout and the order in which the record
    // encodes its keys.
    EXPECT_EQ(file, Enciphered(R"({"1":12,"2":"Ann"})", "key"));
    ASSERT_TRUE(VTKeyedArchiver::ArchiveObjectToFile(progress, path, "key"));
    // Saving the same record again must give the same bytes, so nothing that varies between writes
    // may enter the file.
    EXPECT_EQ(Files().Contents()[path], file);

    ASSERT_TRUE(VTKeyedArchiver::ArchiveObjectToFile(Empty{}, path, "key"));
    EXPECT_EQ(Files().Contents()[path], Enciphered("{}", "key"));
}

TEST_F(Archive, PlainFileCarriesAByteOrderMark) {
    Progress progress;
    const std::string path = Path("/plain.bin");
    ASSERT_TRUE(VTKeyedArchiver::ArchiveObjectToFile(progress, path, ""));
    // The file starts with the three bytes of the UTF-8 byte order mark, which reading takes off
    // again. The unset name leaves no key behind, while the level is written even at its default
    // of 1.
    EXPECT_EQ(Files().Contents()[path], "\xEF\xBB\xBF{\"1\":1}");
    EXPECT_EQ(VTKeyedArchiver::UnarchiveJsonWithFile(path, ""), "{\"1\":1}");
    EXPECT_FALSE(VTKeyedArchiver::ArchiveJsonToFile("", path, ""));
}

TEST_F(Archive, ReadsFilesOfAnyWriterAndCipher) {
    // Another program's JSON writer: pretty-printed, members in another order, escapes of its own.
    nlohmann::ordered_json other = {{"2", "\u00e9 \"x\""}, {"1", 44}};
    const std::string path = Path("/foreign.bin");
    Files().Contents()[path] = Enciphered(other.dump(4), "key");
    std::shared_ptr<Progress> record;
    ASSERT_TRUE(VTKeyedArchiver::UnarchiveObjectWithFile(path, "key", record));
    EXPECT_EQ(record->level, 44);
    // The accented letter must come back as its two UTF-8 bytes, C3 A9, and the escaped quotes as
    // plain ones.
    EXPECT_EQ(record->name, "\xC3\xA9 \"x\"");
}

TEST_F(Archive, UnreadableFilesAreToldApartFromMissingOnes) {
    test::LogCapture log;
    Progress progress;
    progress.level = 7;
    const std::string good = Enciphered(R"({"1":7})", "key");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case fails at a different point. The truncated text still deciphers from the start but
    // stops right after the colon. 5000000000 exceeds the 32-bit maximum of 2147483647. The binary
    // case passes its length because its leading zero byte would otherwise end the string.
    const Case cases[] = {
        {"other key", Enciphered(R"({"1":7})", "other")},
        {"truncated", good.substr(0, good.size() - 2)},
        {"empty", ""},
        {"number root", Enciphered("5", "key")},
        {"array root", Enciphered("[]", "key")},
        {"null root", Enciphered("null", "key")},
        {"too large for the field", Enciphered(R"({"1":5000000000})", "key")},
        {"too deep", Enciphered(std::string(200, '[') + std::string(200, ']'), "key")},
        {"binary", std::string("\x00\xff\xfe\x01", 4)},
    };
    for (const auto& c : cases) {
        const std::string path = Path("/bad.bin");
        Files().Contents()[path] = c.bytes;
        // Starts with a record in place, so the null check below proves that a failed read clears
        // the caller's pointer.
        std::shared_ptr<Progress> record = std::make_shared<Progress>();
        EXPECT_EQ(VTKeyedArchiver::ReadObjectFromFile(path, "key", record), ArchiveReadStatus::Unreadable) << c.name;
        EXPECT_EQ(record, nullptr) << c.name;
    }
    std::shared_ptr<Progress> record;
    // A missing file has its own status, so a caller can tell a first start from a damaged save.
    EXPECT_EQ(VTKeyedArchiver::ReadObjectFromFile(Path("/none.bin"), "key", record), ArchiveReadStatus::Missing);
    Files().Contents()[Path("/good.bin")] = good;
    EXPECT_EQ(VTKeyedArchiver::ReadObjectFromFile(Path("/good.bin"), "key", record), ArchiveReadStatus::Read);
    EXPECT_EQ(record->level, 7);
}

TEST_F(Archive, ListsAndDictionariesOfRecords) {
    std::vector<std::shared_ptr<Progress>> list = {std::make_shared<Progress>(), std::make_shared<Progress>()};
    list[1]->level = 3;
    ASSERT_TRUE(VTKeyedArchiver::ArchiveArrayToFile(list, Path("/list.bin"), "k"));
    std::vector<std::shared_ptr<Progress>> back;
    ASSERT_TRUE(VTKeyedArchiver::UnarchiveArrayWithFile(Path("/list.bin"), "k", back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1]->level, 3);
    std::map<int32_t, std::shared_ptr<Progress>> byId;
    // A file written as a list must be refused as a dictionary, not read with its positions as
    // keys.
    EXPECT_FALSE(VTKeyedArchiver::UnarchiveDictionaryWithFile(Path("/list.bin"), "k", byId));

    std::map<int32_t, std::shared_ptr<Progress>> rooms = {{4, list[1]}};
    ASSERT_TRUE(VTKeyedArchiver::ArchiveDictionaryToFile(rooms, Path("/dict.bin"), "k"));
    ASSERT_TRUE(VTKeyedArchiver::UnarchiveDictionaryWithFile(Path("/dict.bin"), "k", byId));
    EXPECT_EQ(byId.at(4)->level, 3);
}

TEST_F(Archive, WithoutADataFolderNothingIsWrittenAnywhere) {
    // Releases the fixture's platform before this test installs one of its own.
    _headless.platform.reset();
    Platform platform(std::make_unique<ManualClock>(), std::make_unique<MemoryFileSystem>(),
                      std::make_unique<FixedFolders>(""), std::make_unique<FixedLanguage>(), nullptr, nullptr);
    Platform::Install(&platform);
    test::LogCapture log;
    EXPECT_EQ(FileConfigNew::UserDataFile(), "");
    EXPECT_FALSE(VTKeyedArchiver::ArchiveObjectToFile(Progress{}, FileConfigNew::UserDataFile(), "k"));
    // The cast holds because the platform above was built with this very file system type.
    auto& files = static_cast<MemoryFileSystem&>(platform.Files());
    EXPECT_TRUE(files.Contents().empty());
    EXPECT_FALSE(log.Lines().empty());
    // The installed pointer refers to a local object, so it is withdrawn before that object goes
    // out of scope.
    Platform::Install(nullptr);
}

// ---- main file and backup ----

std::shared_ptr<Progress> Level(int level) {
    auto progress = std::make_shared<Progress>();
    progress->level = level;
    return progress;
}

TEST_F(Archive, TruncatedMainFileLeavesTheBackupAloneAndIsKept) {
    test::LogCapture log;
    SaveFilePair first(FileConfigNew::UserData, BackupPolicy::CopyOnLoad);
    ASSERT_TRUE(first.Save(*Level(30)));
    ASSERT_NE(first.Load<Progress>(), nullptr);  // a good read refreshes the backup
    const std::string backupBytes = Files().Contents()[FileConfigNew::UserDataBackupFile()];
    ASSERT_FALSE(backupBytes.empty());
    // A reference into the stored contents, so the assignment below damages the file itself.
    std::string& main = Files().Contents()[FileConfigNew::UserDataFile()];
    const std::string truncated = main.substr(0, 3);
    main = truncated;

    // A new pair knows nothing of the earlier good read and must find the damage from the files
    // alone.
    SaveFilePair files(FileConfigNew::UserData, BackupPolicy::CopyOnLoad);
    auto loaded = files.Load<Progress>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->level, 30);
    EXPECT_EQ(files.MainStatus(), ArchiveReadStatus::Unreadable);
    EXPECT_EQ(Files().Contents()[FileConfigNew::UserDataBackupFile()], backupBytes);
    // Loading sets the damaged bytes aside under a name of their own, before any save can replace
    // the main file.
    EXPECT_EQ(Files().Contents()[FileConfigNew::UserDataFile() + ".unreadable"], truncated);
    EXPECT_FALSE(files.CopyMainOverBackup());  // never the unreadable file over the good backup
    EXPECT_EQ(Files().Contents()[FileConfigNew::UserDataBackupFile()], backupBytes);
    loaded->level = 31;
    ASSERT_TRUE(files.Save(*loaded));
    SaveFilePair again(FileConfigNew::UserData, BackupPolicy::CopyOnLoad);
    // The save has put a readable main file back, so the new level comes from there and not from
    // the backup, which still holds 30.
    EXPECT_EQ(again.Load<Progress>()->level, 31);
    EXPECT_EQ(again.MainStatus(), ArchiveReadStatus::Read);
}

TEST_F(Archive, NeitherFileReadableGivesNoRecordAndKeepsBoth) {
    Files().Contents()[FileConfigNew::UserDataFile()] = "garbage";
    Files().Contents()[FileConfigNew::UserDataBackupFile()] = "more garbage";
    test::LogCapture log;
    SaveFilePair files(FileConfigNew::UserData, BackupPolicy::CopyOnLoad);
    EXPECT_EQ(files.Load<Progress>(), nullptr);
    // Saving still works after a load that found nothing, and the unreadable bytes of both files
    // must outlive it under their side names.
    ASSERT_TRUE(files.Save(Progress{}));
    EXPECT_EQ(Files().Contents()[FileConfigNew::UserDataFile() + ".unreadable"], "garbage");
    EXPECT_EQ(Files().Contents()[FileConfigNew::UserDataBackupFile() + ".unreadable"], "more garbage");
}

// Fails each file operation of a save, then of a load, in turn: the player always keeps the old or the new state.
TEST_F(Archive, NoSingleFailedOperationCostsAGoodFile) {
    test::LogCapture log;
    for (BackupPolicy policy : {BackupPolicy::CopyOnSave, BackupPolicy::CopyOnLoad}) {
        // Has no upper bound: each round fails a later operation, and the loop ends after the
        // first round that never reaches its failing one. Operations added to loading or saving
        // are thus covered without changing a count.
        for (int failing = 0;; ++failing) {
            Files().Contents().clear();
            // Turns failures off, so the setup below is written undisturbed.
            Files().FailOperation(-1);
            {
                SaveFilePair setup(FileConfigNew::StoryData, policy);
                ASSERT_TRUE(setup.Save(*Level(5)));
                // Asks for a backup explicitly, so that both policies begin with level 5 in the
                // main file and its copy.
                setup.CopyMainOverBackup();
            }
            Files().FailOperation(failing);
            SaveFilePair files(FileConfigNew::StoryData, policy);
            auto loaded = files.Load<Progress>();
            ASSERT_NE(loaded, nullptr) << "load lost the record when operation " << failing << " failed";
            EXPECT_EQ(loaded->level, 5);
            loaded->level = 6;
            bool saved = files.Save(*loaded);
            if (!saved) {
                saved = files.Save(*loaded);  // the owner retries at its next save
            }
            // Operations are numbered from zero: with a count of 9, failing 8 was reached and
            // failing 9 was not.
            bool injected = Files().Operations() > failing;
            Files().FailOperation(-1);
            // Reads through a new pair with failures off, so the result shows what the files hold
            // and not what the earlier pair remembers.
            SaveFilePair later(FileConfigNew::StoryData, policy);
            auto reread = later.Load<Progress>();
            ASSERT_NE(reread, nullptr) << "operation " << failing;
            // Ties the reported result to the stored state: a save that claims success must be
            // read back as 6, and one refused twice must leave 5 intact.
            EXPECT_EQ(reread->level, saved ? 6 : 5) << "operation " << failing;
            if (!injected) {
                break;
            }
        }
    }
}

}  // namespace
}  // namespace lb
