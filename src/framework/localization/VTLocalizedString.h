#pragma once
// Every text the player reads, looked up by key in XML text files of the game language. A file missing in
// that language is read in English; a missing file or key shows the key itself.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/localization/VTLanguage.h"

namespace lb {

// File names per language: "CommonText/CommonText.xml" in French is "CommonText/CommonText-Fr.xml".
class VTLocalizedFile {
  public:
    static std::string GetLocalizedFile(std::string_view file, VTLanguageType language);
    // For the current game language.
    static std::string GetLocalizedFile(std::string_view file);
    // "-" and the language's code.
    static std::string GetSuffix(VTLanguageType language);
};

// One text file: its strings by key, guarded for the lookups of other threads.
class VTLocalizedTextFile {
  public:
    explicit VTLocalizedTextFile(std::string fileName);

    // The file loaded in the current game language; none when neither it nor English exists.
    static std::shared_ptr<VTLocalizedTextFile> Create(const std::string& fileName);

    // Reads the file again in the current game language (English when it lacks one). A failed load keeps
    // the strings the file had.
    bool Load();
    // Replaces the strings by those of an XML text whose root is "strings". Children that are not elements
    // are skipped; a malformed text keeps the strings before the fault and is reported.
    void Parse(std::string_view xml, std::string_view address = {});
    // "" for an empty key; the key itself when the file lacks it.
    std::string GetString(std::string_view key) const;
    bool HasString(std::string_view key) const;
    // Ignored when either is empty.
    void AddString(const std::string& key, const std::string& text);

    const std::string& FileName() const { return _fileName; }
    VTLanguageType Language() const { return _language; }
    // The address the strings were read from, empty before a load.
    const std::string& LoadedAddress() const { return _loadedAddress; }
    std::size_t Count() const;

  private:
    std::string _fileName;
    VTLanguageType _language = VTLanguageType::None;
    std::string _loadedAddress;
    mutable std::mutex _textLock;
    std::unordered_map<std::string, std::string> _localizedStringCache;
};

// The text store: the default file and the other files looked up so far in the current language.
class VTLocalizedString {
  public:
    static constexpr const char* DefaultLocalizedFileName = "VTLocalizedText/VTLocalizedText.xml";

    static VTLocalizedString* Instance();
    static void SetInstance(VTLocalizedString* instance);

    // The lookup of the game, on the registered store; the key itself without one.
    static std::string Localized(std::string_view key, std::string_view file);
    static void ClearCache();

    std::string GetString(std::string_view key, std::string_view file);
    // The default file only, never loading it: safe from any thread.
    std::string GetStringThreadSafe(std::string_view key) const;
    void LoadDefaultTextFile();
    std::shared_ptr<VTLocalizedTextFile> DefaultTextFile();
    // Reloads the default file in the current language and forgets the others.
    void Clear();

  private:
    mutable std::mutex _defaultLock;
    std::shared_ptr<VTLocalizedTextFile> _defaultTextFile;
    std::map<std::string, std::shared_ptr<VTLocalizedTextFile>, std::less<>> _cacheTexts;
};

}  // namespace lb
