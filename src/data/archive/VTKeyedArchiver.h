#pragma once
// Turns a record (or a list or dictionary of records) into a save file and back: the coded tree becomes compact
// JSON, the JSON's UTF-8 bytes are enciphered with the key (or, without a key, written after a byte-order mark).
// Files go through the platform's file system, so every write is atomic and every result is looked at.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb {

class FileSystem;

// How reading one file went. A file that exists but gives no record is Unreadable: damaged, truncated, written
// with another key, or not holding what the reader expects.
enum class ArchiveReadStatus { Read, Missing, Unreadable };

class VTKeyedArchiver {
  public:
    [[nodiscard]] static bool ArchiveObjectToFile(const IVTCoding* record, const std::string& path,
                                                  std::string_view key);
    [[nodiscard]] static bool ArchiveObjectToFile(const IVTCoding& record, const std::string& path,
                                                  std::string_view key) {
        return ArchiveObjectToFile(&record, path, key);
    }
    template <coding_detail::List L>
    [[nodiscard]] static bool ArchiveArrayToFile(const L& list, const std::string& path, std::string_view key) {
        return ArchiveCodedToFile(VTCodedValue(VTEncoder::GetEncodeArray(list)), path, key);
    }
    template <coding_detail::Dictionary D>
    [[nodiscard]] static bool ArchiveDictionaryToFile(const D& dictionary, const std::string& path,
                                                      std::string_view key) {
        return ArchiveCodedToFile(VTCodedValue(VTEncoder::GetEncodeDictionary(dictionary)), path, key);
    }
    // False for an empty text or path, and when the write fails (which is logged).
    [[nodiscard]] static bool ArchiveJsonToFile(std::string_view json, const std::string& path, std::string_view key);

    // The file's text, deciphered, malformed UTF-8 replaced; nothing when the path is empty, the file is missing,
    // cannot be read or is empty.
    static std::optional<std::string> UnarchiveJsonWithFile(const std::string& path, std::string_view key);

    // A record read from a file whose root is an object; `record` is null unless it was read.
    template <typename T>
    static ArchiveReadStatus ReadObjectFromFile(const std::string& path, std::string_view key,
                                                std::shared_ptr<T>& record) {
        record.reset();
        return ReadRoot(path, key, [&](const JsonData* root) {
            if (!root || !root->IsObject()) {
                return false;
            }
            auto read = std::make_shared<T>();
            read->InitWithCoder(VTDecoder(root));
            record = std::move(read);
            return true;
        });
    }
    template <typename T>
    static bool UnarchiveObjectWithFile(const std::string& path, std::string_view key, std::shared_ptr<T>& record) {
        return ReadObjectFromFile(path, key, record) == ArchiveReadStatus::Read;
    }
    template <typename T>
    static bool UnarchiveArrayWithFile(const std::string& path, std::string_view key,
                                       std::vector<std::shared_ptr<T>>& list) {
        return UnarchiveRoot(path, key, list, [](const JsonData* root) { return VTDecoder::TryDecodeArray<T>(root); });
    }
    template <typename T>
    static bool UnarchiveArrayObjectWithFile(const std::string& path, std::string_view key,
                                             std::vector<std::shared_ptr<T>>& list) {
        return UnarchiveArrayWithFile(path, key, list);
    }
    static bool UnarchiveArrayStringWithFile(const std::string& path, std::string_view key,
                                             std::vector<std::string>& list);
    template <typename E>
    static bool UnarchiveArrayEnumWithFile(const std::string& path, std::string_view key, std::vector<E>& list) {
        return UnarchiveRoot(path, key, list,
                             [](const JsonData* root) { return VTDecoder::TryDecodeArrayEnumValue<E>(root); });
    }
    // Any map with text, 32-bit integer or enumeration keys and shared records as values.
    template <typename Map>
    static bool UnarchiveDictionaryWithFile(const std::string& path, std::string_view key, Map& dictionary) {
        return UnarchiveRoot(path, key, dictionary,
                             [](const JsonData* root) { return VTDecoder::TryDecodeDictionary<Map>(root); });
    }
    // The parsed root of a plain (not enciphered) file; the root may be empty for the text null.
    static bool UnarchiveJsonDataWithFile(const std::string& path, JsonDataPtr& root);

  private:
    static bool ArchiveCodedToFile(const VTCodedValue& value, const std::string& path, std::string_view key);

    // Reads and parses the file and hands the root to `accept`; JsonError from the reader counts as unreadable.
    template <typename Accept>
    static ArchiveReadStatus ReadRoot(const std::string& path, std::string_view key, Accept accept) {
        JsonDataPtr root;
        ArchiveReadStatus status = ParseFile(path, key, root);
        if (status != ArchiveReadStatus::Read) {
            return status;
        }
        try {
            if (accept(root.get())) {
                return ArchiveReadStatus::Read;
            }
            LogUnreadable(path, "it does not hold what is expected");
        } catch (const JsonError& error) {
            LogUnreadable(path, error.what());
        }
        return ArchiveReadStatus::Unreadable;
    }

    template <typename Out, typename Decode>
    static bool UnarchiveRoot(const std::string& path, std::string_view key, Out& out, Decode decode) {
        out = Out();
        return ReadRoot(path, key, [&](const JsonData* root) {
                   auto decoded = decode(root);
                   if (!decoded) {
                       return false;
                   }
                   out = std::move(*decoded);
                   return true;
               }) == ArchiveReadStatus::Read;
    }

    static ArchiveReadStatus ParseFile(const std::string& path, std::string_view key, JsonDataPtr& root);
    static void LogUnreadable(const std::string& path, std::string_view why);
};

}  // namespace lb
