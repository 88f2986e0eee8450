/*
 * Parses, orders and saves four-part versions. The order tests all go through Compare, which looks
 * at the codes from first to last and treats a null version as 0.0.0.0. Text and saved records
 * fill the codes differently: short text leaves the later codes as they were, while a record sets
 * all four.
 */
#include "data/app/VTVersion.h"

#include <array>
#include <utility>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "framework/text/VTString.h"

namespace lb {

VTVersion::VTVersion(int code1, int code2, int code3, int code4)
    : _versionCode1(code1), _versionCode2(code2), _versionCode3(code3), _versionCode4(code4) {}

VTVersion::VTVersion(std::string_view verStr) {
    SetVersion(verStr);
}

void VTVersion::SetVersion(std::string_view verStr) {
    // Empty text resets all four codes, unlike short text, which keeps the codes it does not name.
    if (verStr.empty()) {
        *this = VTVersion();
        return;
    }
    std::array<int*, 4> codes = {&_versionCode1, &_versionCode2, &_versionCode3, &_versionCode4};
    std::size_t start = 0;
    for (int* code : codes) {
        const std::size_t dot = verStr.find('.', start);
        *code = VTString::IntValue(verStr.substr(start, dot == std::string_view::npos ? verStr.npos : dot - start), 0);
        if (dot == std::string_view::npos) {
            return;
        }
        start = dot + 1;
    }
}

int VTVersion::Compare(const VTVersion* version) const {
    const VTVersion none;
    const VTVersion& other = version != nullptr ? *version : none;
    const std::array<int, 4> mine = {_versionCode1, _versionCode2, _versionCode3, _versionCode4};
    const std::array<int, 4> theirs = {other._versionCode1, other._versionCode2, other._versionCode3,
                                       other._versionCode4};
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (mine[i] != theirs[i]) {
            return mine[i] < theirs[i] ? -1 : 1;
        }
    }
    return 0;
}

bool VTVersion::IsEqual(const VTVersion* version) const {
    // The null test is needed because Compare alone would call null equal to 0.0.0.0.
    return version != nullptr && Compare(version) == 0;
}

bool VTVersion::IsHigherThan(const VTVersion* version) const {
    return Compare(version) > 0;
}

bool VTVersion::IsSmallerThan(const VTVersion* version) const {
    return Compare(version) < 0;
}

std::string VTVersion::ToString() const {
    return std::to_string(_versionCode1) + "." + std::to_string(_versionCode2) + "." + std::to_string(_versionCode3) +
           "." + std::to_string(_versionCode4);
}

void VTVersion::EncodeWithCoder(VTEncoder& aCoder) const {
    const std::array<std::pair<int, const char*>, 4> codes = {{{_versionCode1, kCoderKeyVersionCode1},
                                                               {_versionCode2, kCoderKeyVersionCode2},
                                                               {_versionCode3, kCoderKeyVersionCode3},
                                                               {_versionCode4, kCoderKeyVersionCode4}}};
    for (const auto& [code, key] : codes) {
        if (code != 0) {
            aCoder.EncodeIntForKey(code, key);
        }
    }
}

void VTVersion::InitWithCoder(const VTDecoder& aDecoder) {
    // The fallback of 0 also clears codes left in a reused object.
    _versionCode1 = aDecoder.DecodeIntForKey(kCoderKeyVersionCode1, 0);
    _versionCode2 = aDecoder.DecodeIntForKey(kCoderKeyVersionCode2, 0);
    _versionCode3 = aDecoder.DecodeIntForKey(kCoderKeyVersionCode3, 0);
    _versionCode4 = aDecoder.DecodeIntForKey(kCoderKeyVersionCode4, 0);
}

}  // namespace lb
