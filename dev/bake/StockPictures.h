#pragma once
// The stock pictures: one big JSON file of named SVG bodies. It is indexed in one pass (name to the place of
// its record) instead of parsed whole, so looking up a few dozen pictures costs a fraction of a second.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace lb::dev {

struct StockPicture {
    std::string body;  // SVG elements, without the outer <svg>
    double left = 0, top = 0, width = 32, height = 32;
    bool flipX = false, flipY = false;
};

class StockPictures {
  public:
    explicit StockPictures(std::filesystem::path file) : _file(std::move(file)) {}

    // Thread-safe; the first call reads and indexes the file.
    std::optional<StockPicture> Find(std::string_view name, std::string* error);
    const std::filesystem::path& File() const { return _file; }

  private:
    bool Index(std::string* error);

    std::filesystem::path _file;
    std::mutex _mutex;
    bool _indexed = false;
    std::string _indexError;
    std::string _text;
    double _width = 32, _height = 32;
    std::map<std::string, std::pair<std::size_t, std::size_t>, std::less<>> _icons;  // name -> record extent
    std::map<std::string, std::pair<std::size_t, std::size_t>, std::less<>> _aliases;
};

}  // namespace lb::dev
