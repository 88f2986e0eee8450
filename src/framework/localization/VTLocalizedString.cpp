/*
 * Turns a key into the text shown to the player. A lookup goes from the registered store to a text
 * file object, which on loading parsed its XML into a map of strings by key. Loading tries the
 * address for the game language, then the English one. The default file is shared with other
 * threads: _defaultLock guards the pointer to it, and each file's _textLock guards its map.
 * _cacheTexts has no lock, so GetString and Clear must stay on one thread. After a language
 * change, Clear has to run before lookups give the new language.
 */
#include "framework/localization/VTLocalizedString.h"

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"

namespace lb {

namespace {

// Not owned: nothing here deletes it, so whoever registers a store keeps it alive until another
// one or null is set.
VTLocalizedString* registeredStore = nullptr;

constexpr const char* kRootName = "strings";
constexpr const char* kKeyAttribute = "key";

// Double extensions that stay together behind the suffix.
bool IsPackedExtension(std::string_view extension) {
    // Takes the extension without its dot. Only all-lower or all-upper spellings match; "Gz"
    // counts as an ordinary extension.
    return extension == "ccz" || extension == "CCZ" || extension == "gz" || extension == "GZ";
}

// The text of an element, nested elements included.
void AppendText(const pugi::xml_node& node, std::string& out) {
    // Pieces are joined in document order, so <s>a<b>b</b>c</s> gives "abc".
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}

}  // namespace

std::string VTLocalizedFile::GetSuffix(VTLanguageType language) {
    return "-" + VTLanguage::GetCode(language);
}

std::string VTLocalizedFile::GetLocalizedFile(std::string_view file, VTLanguageType language) {
    const std::string suffix = GetSuffix(language);
    // A name that already has the suffix comes back unchanged, so localizing twice adds it once:
    // "CommonText-Fr.xml" stays as it is in French.
    if (suffix.empty() || file.find(suffix) != std::string_view::npos) {
        return std::string(file);
    }
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) {
        return std::string(file) + suffix;
    }
    std::string stem(file.substr(0, dot));
    std::string extension(file.substr(dot + 1));
    // "ui.pvr.ccz" in French first splits into "ui.pvr" and "ccz"; the inner dot then moves "pvr"
    // over, giving "ui-Fr.pvr.ccz". "data.gz" has no inner dot and becomes "data-Fr.gz".
    if (IsPackedExtension(extension)) {
        const std::size_t inner = stem.rfind('.');
        if (inner != std::string::npos) {
            extension = stem.substr(inner + 1) + "." + extension;
            stem.resize(inner);
        }
    }
    return stem + suffix + "." + extension;
}

std::string VTLocalizedFile::GetLocalizedFile(std::string_view file) {
    return GetLocalizedFile(file, VTLanguageManager::CurrentGameLanguage());
}

VTLocalizedTextFile::VTLocalizedTextFile(std::string fileName) : _fileName(std::move(fileName)) {}

std::shared_ptr<VTLocalizedTextFile> VTLocalizedTextFile::Create(const std::string& fileName) {
    auto file = std::make_shared<VTLocalizedTextFile>(fileName);
    return file->Load() ? file : nullptr;
}

bool VTLocalizedTextFile::Load() {
    // The game language at the time of the load, even when the strings then come from the English
    // file or the load fails. LoadedAddress tells which file was read.
    _language = VTLanguageManager::CurrentGameLanguage();
    if (!Assets::HasInstance()) {
        return false;
    }
    Assets& assets = Assets::Instance();
    std::string address = VTLocalizedFile::GetLocalizedFile(_fileName, _language);
    if (!assets.Exists(address)) {
        // In English the address just tried was already the fallback.
        if (_language == VTLanguageType::English) {
            return false;
        }
        // The whole file falls back, never single keys: a translation is complete or absent.
        address = VTLocalizedFile::GetLocalizedFile(_fileName, VTLanguageType::English);
        if (!assets.Exists(address)) {
            return false;
        }
    }
    const std::optional<std::string> text = assets.LoadText(address);
    if (!text) {
        return false;
    }
    // Once the text is read the load counts as done; problems in the XML are reported by Parse,
    // not returned.
    Parse(*text, address);
    _loadedAddress = address;
    return true;
}

void VTLocalizedTextFile::Parse(std::string_view xml, std::string_view address) {
    if (xml.empty()) {
        return;
    }
    // Filled without the lock and moved in at the end, so lookups on other threads see the old
    // strings or the new ones, never a half-filled map.
    std::unordered_map<std::string, std::string> strings;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    const std::string where = address.empty() ? _fileName : std::string(address);
    if (!result) {
        // What was read before the fault stays usable.
        Diagnostics::Report(ProblemKind::BadContent, where + ":" + std::to_string(result.offset), result.description());
    }
    const pugi::xml_node root = document.document_element();
    if (root && std::string_view(root.name()) == kRootName) {
        for (const pugi::xml_node& child : root.children()) {
            // Comments and stray text between strings are skipped, not the end of the file.
            if (child.type() != pugi::node_element) {
                continue;
            }
            std::string text;
            AppendText(child, text);
            const std::string key = child.attribute(kKeyAttribute).value();
            // An entry without text counts as missing, so its lookup shows the key. When a key
            // occurs twice, the later entry wins.
            if (!key.empty() && !text.empty()) {
                strings[key] = std::move(text);
            }
        }
    } else if (result) {
        // A malformed text was reported above, so it is not reported again for its root. With a
        // wrong root the map stays empty and still replaces the old strings.
        Diagnostics::Report(ProblemKind::BadContent, where, "the root element is not \"strings\"");
    }
    std::lock_guard lock(_textLock);
    _localizedStringCache = std::move(strings);
}

std::string VTLocalizedTextFile::GetString(std::string_view key) const {
    if (key.empty()) {
        return {};
    }
    std::lock_guard lock(_textLock);
    const auto found = _localizedStringCache.find(std::string(key));
    // Returns a copy made under the lock, so the result stays valid when a reload replaces the
    // map.
    return found != _localizedStringCache.end() ? found->second : std::string(key);
}

bool VTLocalizedTextFile::HasString(std::string_view key) const {
    std::lock_guard lock(_textLock);
    return _localizedStringCache.contains(std::string(key));
}

void VTLocalizedTextFile::AddString(const std::string& key, const std::string& text) {
    if (key.empty() || text.empty()) {
        return;
    }
    // An added string lasts until the next Parse that replaces the map.
    std::lock_guard lock(_textLock);
    _localizedStringCache[key] = text;
}

std::size_t VTLocalizedTextFile::Count() const {
    std::lock_guard lock(_textLock);
    return _localizedStringCache.size();
}

VTLocalizedString* VTLocalizedString::Instance() {
    return registeredStore;
}

void VTLocalizedString::SetInstance(VTLocalizedString* instance) {
    registeredStore = instance;
}

std::string VTLocalizedString::Localized(std::string_view key, std::string_view file) {
    if (registeredStore == nullptr) {
        return std::string(key);
    }
    return registeredStore->GetString(key, file);
}

void VTLocalizedString::ClearCache() {
    if (registeredStore != nullptr) {
        registeredStore->Clear();
    }
}

std::string VTLocalizedString::GetString(std::string_view key, std::string_view file) {
    if (key.empty()) {
        return {};
    }
    std::shared_ptr<VTLocalizedTextFile> textFile;
    // The default file is kept out of _cacheTexts, because other threads read it too and need it
    // behind _defaultLock.
    if (file.empty() || file == DefaultLocalizedFileName) {
        textFile = DefaultTextFile();
    } else if (const auto cached = _cacheTexts.find(file); cached != _cacheTexts.end()) {
        textFile = cached->second;
    } else {
        // A file that cannot be loaded is not cached, so the next lookup tries again.
        textFile = VTLocalizedTextFile::Create(std::string(file));
        if (textFile) {
            _cacheTexts.emplace(std::string(file), textFile);
        }
    }
    if (!textFile) {
        Diagnostics::Report(ProblemKind::MissingAsset, std::string(file.empty() ? DefaultLocalizedFileName : file),
                            "no text file in this language or in English");
        return std::string(key);
    }
    // Asked first because GetString answers a missing key with the key itself, which would hide
    // the gap from the report.
    if (!textFile->HasString(key)) {
        Diagnostics::Report(ProblemKind::MissingText, textFile->LoadedAddress(), std::string(key));
        return std::string(key);
    }
    return textFile->GetString(key);
}

std::string VTLocalizedString::GetStringThreadSafe(std::string_view key) const {
    if (key.empty()) {
        return {};
    }
    std::shared_ptr<VTLocalizedTextFile> textFile;
    {
        // Only the pointer is copied under this lock; the copy keeps the file alive during the
        // lookup. Before the default file is loaded the caller gets the key, with no report.
        std::lock_guard lock(_defaultLock);
        textFile = _defaultTextFile;
    }
    return textFile ? textFile->GetString(key) : std::string(key);
}

void VTLocalizedString::LoadDefaultTextFile() {
    std::lock_guard lock(_defaultLock);
    // The lock is held while loading, so two threads cannot both load the file. After a failure
    // the pointer stays null and the next call tries again.
    if (!_defaultTextFile) {
        _defaultTextFile = VTLocalizedTextFile::Create(DefaultLocalizedFileName);
    }
}

std::shared_ptr<VTLocalizedTextFile> VTLocalizedString::DefaultTextFile() {
    // Called before locking, since it takes the same non-recursive mutex itself.
    LoadDefaultTextFile();
    std::lock_guard lock(_defaultLock);
    return _defaultTextFile;
}

void VTLocalizedString::Clear() {
    {
        std::lock_guard lock(_defaultLock);
        // Reloaded in place, so holders of the shared pointer see the new strings too.
        // _defaultLock is held while Parse takes _textLock; keep that order wherever both are
        // needed.
        if (_defaultTextFile) {
            // A failed reload keeps the strings it had.
            _defaultTextFile->Load();
        } else {
            _defaultTextFile = VTLocalizedTextFile::Create(DefaultLocalizedFileName);
        }
    }
    _cacheTexts.clear();
}

}  // namespace lb
