/*
 * Builds a complete map of texts, the defaults overlaid with the file, and swaps it in under the
 * lock, so readers see either the old set or the new one. The typed getters parse the text at each
 * call. Until a fetch succeeds nothing is active, and even keys with defaults read as empty, false
 * or 0.
 */
#include "platform/desktop/DesktopRemoteValues.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace lb {

DesktopRemoteValues::DesktopRemoteValues(FileSystem& files, std::string path,
                                         std::map<std::string, std::string> defaults)
    : _files(files), _path(std::move(path)), _defaults(std::move(defaults)) {}

void DesktopRemoteValues::FetchAndActivate(std::function<void(bool ok)> done) {
    std::map<std::string, std::string> values = _defaults;
    bool ok = true;
    if (_files.Exists(_path)) {
        auto text = _files.Read(_path);
        auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!json.is_object()) {
            ok = false;
        } else {
            for (const auto& [key, value] : json.items()) {
                if (value.is_string()) {
                    values[key] = value.get<std::string>();
                } else if (value.is_number() || value.is_boolean()) {
                    // Stored as JSON text: true becomes "true", 1.5 becomes "1.5". Nulls, arrays
                    // and objects are passed over, which leaves the default.
                    values[key] = value.dump();
                }
            }
        }
    }
    if (ok) {
        std::lock_guard lock(_lock);
        _active = std::move(values);
    }
    // Called after the lock is released, since a getter used inside done would otherwise deadlock.
    if (done) {
        done(ok);
    }
}

std::string DesktopRemoteValues::GetString(const std::string& key) {
    std::lock_guard lock(_lock);
    auto found = _active.find(key);
    return found == _active.end() ? std::string() : found->second;
}

bool DesktopRemoteValues::GetBool(const std::string& key) {
    auto text = GetString(key);
    return text == "true" || text == "1";
}

int64_t DesktopRemoteValues::GetLong(const std::string& key) {
    double value = GetDouble(key);
    // Converting a double outside the int64_t range is undefined; the limit lies just below its
    // maximum of about 9.22e18.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18) {
        return 0;
    }
    return static_cast<int64_t>(value);
}

double DesktopRemoteValues::GetDouble(const std::string& key) {
    auto text = GetString(key);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12px" gives 0, not 12.
    return error == std::errc() && end == text.data() + text.size() ? value : 0.0;
}

}  // namespace lb
