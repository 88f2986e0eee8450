/*
 * Turns members of a parsed node into plain values, lists and nested decoders. The keyed readers
 * first ask whether the member exists, then pass its node to a static reader that handles null and
 * unsuitable kinds by giving the default. Decoders hold bare pointers into the parsed tree, so
 * that tree must outlive them and any decoder obtained from them.
 */
#include "data/coding/VTDecoder.h"

#include "framework/text/NumberText.h"

namespace lb {

int32_t VTDecoder::GetIntValue(const JsonData* node, int32_t defaultValue) {
    // Truth values are refused before any conversion is tried, so true gives the default and not a
    // number such as 1. The 64-bit reader does the same.
    if (!node || node->GetJsonType() == JsonType::Boolean) {
        return defaultValue;
    }
    return node->TryGetInt().value_or(defaultValue);
}

int64_t VTDecoder::GetInt64Value(const JsonData* node, int64_t defaultValue) {
    if (!node || node->GetJsonType() == JsonType::Boolean) {
        return defaultValue;
    }
    return node->TryGetInt64().value_or(defaultValue);
}

float VTDecoder::GetFloatValue(const JsonData* node, float defaultValue) {
    return node ? node->TryGetFloat().value_or(defaultValue) : defaultValue;
}

double VTDecoder::GetDoubleValue(const JsonData* node, double defaultValue) {
    return node ? node->TryGetDouble().value_or(defaultValue) : defaultValue;
}

bool VTDecoder::GetBoolValue(const JsonData* node, bool defaultValue) {
    return node ? node->TryGetBoolean().value_or(defaultValue) : defaultValue;
}

std::string VTDecoder::GetStringValue(const JsonData* node, std::string defaultValue) {
    // The text belongs to the node, so it is copied out; the default is moved only when there is
    // no text.
    const std::string* text = node ? node->TryGetString() : nullptr;
    return text ? *text : std::move(defaultValue);
}

int32_t VTDecoder::DecodeIntForKey(std::string_view key, int32_t defaultValue) const {
    return IsContainsKey(key) ? GetIntValue(Member(key), defaultValue) : defaultValue;
}

int64_t VTDecoder::DecodeInt64ForKey(std::string_view key, int64_t defaultValue) const {
    return IsContainsKey(key) ? GetInt64Value(Member(key), defaultValue) : defaultValue;
}

float VTDecoder::DecodeFloatForKey(std::string_view key, float defaultValue) const {
    return IsContainsKey(key) ? GetFloatValue(Member(key), defaultValue) : defaultValue;
}

double VTDecoder::DecodeDoubleForKey(std::string_view key, double defaultValue) const {
    return IsContainsKey(key) ? GetDoubleValue(Member(key), defaultValue) : defaultValue;
}

bool VTDecoder::DecodeBoolForKey(std::string_view key, bool defaultValue) const {
    return IsContainsKey(key) ? GetBoolValue(Member(key), defaultValue) : defaultValue;
}

std::string VTDecoder::DecodeStringForKey(std::string_view key, std::string defaultValue) const {
    // Just one branch runs, so the default is moved at most once.
    return IsContainsKey(key) ? GetStringValue(Member(key), std::move(defaultValue)) : std::move(defaultValue);
}

std::vector<std::string> VTDecoder::DecodeArrayStringForKey(std::string_view key,
                                                            std::vector<std::string> defaultValue) const {
    if (!IsContainsKey(key)) {
        return defaultValue;
    }
    auto list = TryDecodeArrayString(Member(key));
    // An array that is present but empty gives an empty list, not the default; the default is for
    // a missing member or one that is no array.
    return list ? std::move(*list) : std::move(defaultValue);
}

std::optional<std::vector<std::string>> VTDecoder::TryDecodeArrayString(const JsonData* node) {
    const JsonElements* elements = node ? node->TryGetArray() : nullptr;
    if (!elements) {
        return std::nullopt;
    }
    std::vector<std::string> list;
    list.reserve(elements->size());
    for (const auto& element : *elements) {
        // An element without text becomes an empty string instead of being skipped, so the list
        // keeps the array's length and positions.
        list.push_back(GetStringValue(element.get(), std::string()));
    }
    return list;
}

std::optional<VTDecoder> VTDecoder::GetDecoderForKey(std::string_view key) const {
    if (!IsContainsKey(key)) {
        return std::nullopt;
    }
    // Presence is enough: a member that is null or a plain value still gives a decoder, whose own
    // lookups then decide what can be read.
    return VTDecoder(Member(key));
}

std::optional<JsonData> VTDecoder::KeepMemberForKey(std::string_view key) const {
    const JsonData* member = Member(key);
    if (!member) {
        return std::nullopt;
    }
    return *member;
}

std::optional<std::map<int32_t, VTDecoder>> VTDecoder::GetDecoderIntDictionary(std::string_view key) const {
    const JsonData* member = Member(key);
    const JsonMembers* members = member ? member->TryGetObject() : nullptr;
    if (!members) {
        return std::nullopt;
    }
    std::map<int32_t, VTDecoder> result;
    for (const auto& [name, value] : *members) {
        auto number = ParseIntKey(name);
        // A name that is no 32-bit integer loses just its own entry; the rest of the dictionary is
        // still read.
        if (!number) {
            coding_detail::Warn("VTDecoder unsupport string key convert to int key!");
            continue;
        }
        // If two names parse to the same number, the later one wins.
        result.insert_or_assign(*number, VTDecoder(value.get()));
    }
    return result;
}

std::optional<int32_t> VTDecoder::ParseIntKey(const std::string& name) {
    return ParseInt32Text(name);
}

}  // namespace lb
