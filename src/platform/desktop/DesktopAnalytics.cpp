/*
 * Each event rewrites the whole events file: the old text is read, one JSON line is added and the
 * front is trimmed to the byte cap. The three user-property calls share ChangeUser, which reads,
 * merges and rewrites the user file according to its mode. No event or property stays in memory
 * between calls, so the files are the state, and a failed write is only logged.
 */
#include "platform/desktop/DesktopAnalytics.h"

#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Diagnostics.h"

namespace lb {

namespace {

// Keeps the JSON type of whichever alternative the value holds, so numbers stay numbers, which
// Mode::Add depends on.
nlohmann::json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

nlohmann::json ToJson(const AnalyticsProperties& properties) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : properties) {
        object[key] = ToJson(value);
    }
    return object;
}

void Check(const FileResult& result) {
    if (!result) {
        Diagnostics::Log(LogLevel::Warning, "Analytics not written: " + result.message);
    }
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(FileSystem& files, std::string folder, std::size_t maxBytes)
    : _files(files), _folder(std::move(folder)), _maxBytes(maxBytes) {
    const std::string idPath = _folder + "/analytics_id.txt";
    // Only the length is checked: 32 characters are taken as they stand, while a missing file or
    // another length leads to a new id written over it.
    if (auto id = _files.Read(idPath); id && id->size() == 32) {
        _distinctId = *id;
        return;
    }
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    for (int i = 0; i < 32; ++i) {
        _distinctId += "0123456789abcdef"[digit(device)];
    }
    Check(_files.Write(idPath, _distinctId));
}

void DesktopAnalytics::Track(const std::string& eventName, const AnalyticsProperties& properties) {
    nlohmann::json line = {{"event", eventName}, {"id", _distinctId}, {"properties", ToJson(properties)}};
    std::string text = _files.Read(EventsPath()).value_or(std::string());
    text += line.dump() + "\n";
    // Over the cap, whole lines are dropped from the front until it fits.
    while (text.size() > _maxBytes) {
        // With a cap of 100 and three lines of 40 bytes, the first is cut and 80 remain. When the
        // only line left is itself over the cap, it goes too and the file is written empty.
        auto newline = text.find('\n');
        if (newline == std::string::npos || newline + 1 >= text.size()) {
            text.clear();
            break;
        }
        text.erase(0, newline + 1);
    }
    Check(_files.Write(EventsPath(), text));
}

void DesktopAnalytics::SetUserProperties(const AnalyticsProperties& properties) {
    ChangeUser(properties, Mode::Set);
}
void DesktopAnalytics::SetOnceUserProperties(const AnalyticsProperties& properties) {
    ChangeUser(properties, Mode::SetOnce);
}
void DesktopAnalytics::AddUserProperties(const AnalyticsProperties& properties) {
    ChangeUser(properties, Mode::Add);
}

void DesktopAnalytics::ChangeUser(const AnalyticsProperties& properties, Mode mode) {
    auto text = _files.Read(UserPath());
    // Parsing without exceptions gives a discarded value for broken text; that is no object, so
    // the user starts again from an empty one.
    auto user = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::object();
    if (!user.is_object()) {
        user = nlohmann::json::object();
    }
    user["id"] = _distinctId;
    auto& values = user["properties"];
    if (!values.is_object()) {
        values = nlohmann::json::object();
    }
    for (const auto& [key, value] : properties) {
        auto json = ToJson(value);
        if (mode == Mode::SetOnce && values.contains(key)) {
            continue;
        }
        // A stored 2 plus 3 becomes 5.0, summed as doubles. If either side is not a number, the
        // new value replaces the old.
        if (mode == Mode::Add && values.contains(key) && values[key].is_number() && json.is_number()) {
            json = values[key].get<double>() + json.get<double>();
        }
        values[key] = json;
    }
    Check(_files.Write(UserPath(), user.dump()));
}

}  // namespace lb
