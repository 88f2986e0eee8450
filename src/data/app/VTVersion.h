#pragma once
// A four-part version a.b.c.d compared number by number; saved inside the application record.

#include <string>
#include <string_view>

#include "data/coding/VTCoding.h"

namespace lb {

class VTVersion : public IVTCoding {
  public:
    static constexpr const char* kCoderKeyVersionCode1 = "1";
    static constexpr const char* kCoderKeyVersionCode2 = "2";
    static constexpr const char* kCoderKeyVersionCode3 = "3";
    static constexpr const char* kCoderKeyVersionCode4 = "4";

    VTVersion() = default;
    VTVersion(int code1, int code2, int code3, int code4);
    explicit VTVersion(std::string_view verStr);

    // Splits at "."; the first four pieces set the codes, unreadable pieces give 0, missing ones keep theirs.
    void SetVersion(std::string_view verStr);

    int VersionCode1() const { return _versionCode1; }
    int VersionCode2() const { return _versionCode2; }
    int VersionCode3() const { return _versionCode3; }
    int VersionCode4() const { return _versionCode4; }
    void SetVersionCode1(int value) { _versionCode1 = value; }
    void SetVersionCode2(int value) { _versionCode2 = value; }
    void SetVersionCode3(int value) { _versionCode3 = value; }
    void SetVersionCode4(int value) { _versionCode4 = value; }

    // A null version is 0.0.0.0 for the order and never equal.
    bool IsEqual(const VTVersion* version) const;
    bool IsEqual(const VTVersion& version) const { return IsEqual(&version); }
    bool IsEqual(std::string_view verStr) const { return IsEqual(VTVersion(verStr)); }
    bool IsHigherThan(const VTVersion* version) const;
    bool IsHigherThan(const VTVersion& version) const { return IsHigherThan(&version); }
    bool IsHigherThan(std::string_view verStr) const { return IsHigherThan(VTVersion(verStr)); }
    bool IsSmallerThan(const VTVersion* version) const;
    bool IsSmallerThan(const VTVersion& version) const { return IsSmallerThan(&version); }
    bool IsSmallerThan(std::string_view verStr) const { return IsSmallerThan(VTVersion(verStr)); }

    std::string ToString() const;

    // Codes that are 0 are not written; a missing key reads as 0.
    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    // Negative, zero or positive as this version is below, equal to or above the other.
    int Compare(const VTVersion* version) const;

    int _versionCode1 = 0;
    int _versionCode2 = 0;
    int _versionCode3 = 0;
    int _versionCode4 = 0;
};

// The framework's own version text.
struct Vantrel3DVersion {
    static constexpr const char* Version = "1.4.0";
};

}  // namespace lb
