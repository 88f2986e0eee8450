#pragma once
// The stream cipher of the save files: the published RC4, its keystream starting at the first byte for every file.

#include <string>
#include <string_view>

namespace lb {

class VTEncryptRC4 {
  public:
    // Enciphers the bytes in place; unchanged when the key is empty. Deciphering is the same operation.
    static std::string& Encrypt(std::string& data, std::string_view key);
    static std::string& Decrypt(std::string& data, std::string_view key) { return Encrypt(data, key); }
};

}  // namespace lb
