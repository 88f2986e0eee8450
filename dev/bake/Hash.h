#pragma once
// Content hashes for the bake cache: 128 bits from two independent 64-bit FNV-1a streams, as hex.

#include <cstdint>
#include <string>
#include <string_view>

namespace lb::dev {

class ContentHash {
  public:
    ContentHash& Add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            _a = (_a ^ c) * 0x100000001b3ull;
            _b = (_b ^ c) * 0x00000100000001b3ull + 0x9e3779b97f4a7c15ull;
        }
        // A separator keeps ("ab","c") and ("a","bc") apart.
        _a = (_a ^ 0xff) * 0x100000001b3ull;
        _b = (_b ^ 0xfe) * 0x00000100000001b3ull;
        return *this;
    }
    ContentHash& Add(std::uint64_t value) { return Add(std::to_string(value)); }
    std::string Hex() const {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string out(32, '0');
        for (int i = 0; i < 16; ++i) {
            out[15 - i] = kDigits[(_a >> (4 * i)) & 15];
            out[31 - i] = kDigits[(_b >> (4 * i)) & 15];
        }
        return out;
    }

  private:
    std::uint64_t _a = 0xcbf29ce484222325ull;
    std::uint64_t _b = 0x84222325cbf29ce4ull;
};

}  // namespace lb::dev
