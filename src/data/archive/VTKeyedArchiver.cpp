/*
 * Saving passes from record to coded value to JSON text to bytes, each stage handing over to the
 * next, so the outcome of a write is reported and logged in one place, ArchiveJsonToFile. Reading
 * goes back through UnarchiveJsonWithFile, and ParseFile then separates a missing file from an
 * unreadable one for the typed readers. The key alone chooses between the enciphered and the plain
 * form, so a file has to be read with the key it was written with.
 */
#include "data/archive/VTKeyedArchiver.h"

#include "data/archive/SaveWatch.h"
#include "data/archive/VTEncryptRC4.h"
#include "data/coding/Utf8.h"
#include "engine/core/Diagnostics.h"
#include "platform/Platform.h"

namespace lb {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

FileSystem& Files() {
    return Platform::Instance().Files();
}

}  // namespace

bool VTKeyedArchiver::ArchiveObjectToFile(const IVTCoding* record, const std::string& path, std::string_view key) {
    auto dictionary = VTEncoder::GetEncodeDictionary(record);
    // Without a dictionary there is nothing to write, and a file already at the path is left
    // untouched.
    if (!dictionary) {
        return false;
    }
    return ArchiveCodedToFile(VTCodedValue(std::move(*dictionary)), path, key);
}

bool VTKeyedArchiver::ArchiveCodedToFile(const VTCodedValue& value, const std::string& path, std::string_view key) {
    auto json = WriteCodedJson(value);
    if (!json) {
        Diagnostics::Log(LogLevel::Error,
                         "Saving " + path + " failed: the record nests too deep or holds a number that is not finite");
        return false;
    }
    return ArchiveJsonToFile(*json, path, key);
}

bool VTKeyedArchiver::ArchiveJsonToFile(std::string_view json, const std::string& path, std::string_view key) {
    if (path.empty()) {
        Diagnostics::Log(LogLevel::Error, "Saving failed: there is no folder for the player's files");
        return false;
    }
    // Empty text would leave a file that ParseFile counts as unreadable, so nothing is written.
    if (json.empty()) {
        return false;
    }
    std::string bytes;
    if (key.empty()) {
        bytes.reserve(kByteOrderMark.size() + json.size());
        bytes.append(kByteOrderMark);
        bytes.append(json);
    } else {
        bytes.assign(json);
        VTEncryptRC4::Encrypt(bytes, key);
    }
    FileResult result = Files().Write(path, bytes);
    // Reported before the failure branch so that successes and failures both reach the listener;
    // the early returns above attempt no write and report nothing.
    SaveWatch::Report(static_cast<bool>(result), path);
    if (!result) {
        Diagnostics::Log(LogLevel::Error, "Saving " + path + " failed: " + result.message);
        return false;
    }
    return true;
}

std::optional<std::string> VTKeyedArchiver::UnarchiveJsonWithFile(const std::string& path, std::string_view key) {
    if (path.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = Files().Read(path);
    if (!bytes || bytes->empty()) {
        return std::nullopt;
    }
    if (key.empty()) {
        std::string_view text = *bytes;
        if (text.starts_with(kByteOrderMark)) {
            text.remove_prefix(kByteOrderMark.size());
        }
        return ReplaceInvalidUtf8(text);
    }
    // Deciphering must come before the UTF-8 repair: replacing bytes in enciphered data could
    // alter it and shift the rest against the keystream.
    VTEncryptRC4::Decrypt(*bytes, key);
    return ReplaceInvalidUtf8(*bytes);
}

ArchiveReadStatus VTKeyedArchiver::ParseFile(const std::string& path, std::string_view key, JsonDataPtr& root) {
    // Existence is asked first because UnarchiveJsonWithFile gives the same empty answer for a
    // missing file and for an unreadable one.
    if (path.empty() || !Files().Exists(path)) {
        return ArchiveReadStatus::Missing;
    }
    std::optional<std::string> text = UnarchiveJsonWithFile(path, key);
    if (!text || text->empty()) {
        LogUnreadable(path, "it is empty or cannot be read");
        return ArchiveReadStatus::Unreadable;
    }
    std::string error;
    if (!JsonData::Parse(*text, root, &error)) {
        LogUnreadable(path, error);
        return ArchiveReadStatus::Unreadable;
    }
    return ArchiveReadStatus::Read;
}

void VTKeyedArchiver::LogUnreadable(const std::string& path, std::string_view why) {
    Diagnostics::Log(LogLevel::Warning, "Save file " + path + " is unreadable: " + std::string(why));
}

bool VTKeyedArchiver::UnarchiveArrayStringWithFile(const std::string& path, std::string_view key,
                                                   std::vector<std::string>& list) {
    // The list is emptied before reading, so after a failure it holds nothing from an earlier
    // call.
    return UnarchiveRoot(path, key, list, [](const JsonData* root) { return VTDecoder::TryDecodeArrayString(root); });
}

bool VTKeyedArchiver::UnarchiveJsonDataWithFile(const std::string& path, JsonDataPtr& root) {
    // Cleared here as well as in Parse, because the early return below does not reach Parse.
    root.reset();
    std::optional<std::string> text = UnarchiveJsonWithFile(path, "");
    if (!text || text->empty()) {
        return false;
    }
    return JsonData::Parse(*text, root);
}

}  // namespace lb
