/*
 * Collects a record's fields into an ordered dictionary that can then be written as JSON. The
 * typed methods wrap their value and pass it to one store step, after filtering out what should
 * not be saved. Nested records are encoded by a fresh encoder, whose finished dictionary becomes a
 * single value of the outer one.
 */
#include "data/coding/VTEncoder.h"

#include <cmath>

#include "engine/core/Diagnostics.h"
#include "framework/text/NumberText.h"

namespace lb {

namespace coding_detail {
void Warn(std::string_view message) {
    Diagnostics::Log(LogLevel::Warning, message);
}
}  // namespace coding_detail

namespace {
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr std::string_view kNotFiniteWarning = "VTEncoder number that is not finite left out";
}  // namespace

void VTEncoder::Store(std::string_view key, VTCodedValue value) {
    _encodeDic.Set(std::string(key), std::move(value));
}

void VTEncoder::EncodeIntForKey(int32_t value, std::string_view key) {
    Store(key, VTCodedValue(value));
}

void VTEncoder::EncodeInt64ForKey(int64_t value, std::string_view key) {
    Store(key, VTCodedValue(value));
}

void VTEncoder::EncodeFloatForKey(float value, std::string_view key) {
    // One number that is not finite would make WriteCodedJson refuse the whole tree, so just this
    // field is dropped. A value stored earlier under the key stays.
    if (!std::isfinite(value)) {
        coding_detail::Warn(kNotFiniteWarning);
        return;
    }
    Store(key, VTCodedValue(value));
}

void VTEncoder::EncodeDoubleForKey(double value, std::string_view key) {
    if (!std::isfinite(value)) {
        coding_detail::Warn(kNotFiniteWarning);
        return;
    }
    Store(key, VTCodedValue(value));
}

void VTEncoder::EncodeBoolForKey(bool value, std::string_view key) {
    Store(key, VTCodedValue(value));
}

void VTEncoder::EncodeStringForKey(std::string_view value, std::string_view key) {
    // An empty text leaves no key, so on reading the decoder's default applies.
    if (value.empty()) {
        return;
    }
    Store(key, VTCodedValue(std::string(value)));
}

void VTEncoder::EncodeObjectForKey(const IVTCoding* record, std::string_view key) {
    // A null record stores nothing, while a record that encodes no fields is stored as an empty
    // dictionary.
    if (auto dictionary = GetEncodeDictionary(record)) {
        Store(key, VTCodedValue(std::move(*dictionary)));
    }
}

void VTEncoder::EncodeJsonForKey(const JsonData* node, std::string_view key) {
    if (auto value = ToCodedValue(node)) {
        Store(key, std::move(*value));
    }
}

std::optional<VTCodedDictionary> VTEncoder::GetEncodeDictionary(const IVTCoding* record) {
    if (!record) {
        return std::nullopt;
    }
    VTEncoder encoder;
    record->EncodeWithCoder(encoder);
    return std::move(encoder._encodeDic);
}

std::string VTEncoder::FormatReal(double value) {
    return FormatGeneral(value, kDoubleDigits);
}
// Keeps floats at 7 digits. Widened and written with 15, 0.1f would show as 0.100000001490116.
std::string VTEncoder::FormatReal(float value) {
    return FormatGeneral(value, kFloatDigits);
}
bool VTEncoder::IsFinite(double value) {
    return std::isfinite(value);
}

}  // namespace lb
