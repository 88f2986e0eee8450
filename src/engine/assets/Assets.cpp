/*
 * Resolves addresses to files under the roots and turns them into bytes, text or textures, either
 * at once or through a worker thread. An asynchronous load is one shared State that passes from
 * Queue to the worker's queue, then to its finished list, and from there to Update, which runs the
 * callback. The worker's mutex guards each hand-over. Textures are uploaded outside the worker and
 * remembered by weak reference, so direct and asynchronous loads share a picture while someone
 * holds it.
 */
#include "engine/assets/Assets.h"
#include "engine/core/DataFolders.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/core/Diagnostics.h"

namespace lb {
namespace {

Assets* g_instance = nullptr;  // the catalogue the running application registered

// Relative, '/'-separated, no empty, '.' or '..' parts: an address can never name a file outside its root.
bool IsSafeAddress(std::string_view address) {
    if (address.empty() || address.front() == '/' || address.find('\\') != std::string_view::npos ||
        address.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The test is <= so that a trailing slash yields one last empty part: for "Common/", of size
    // 7, start becomes 7 and the empty part is refused.
    while (start <= address.size()) {
        std::size_t end = address.find('/', start);
        if (end == std::string_view::npos) {
            end = address.size();
        }
        std::string_view part = address.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// An empty file gives an empty vector; nullopt is kept for a file that cannot be opened, measured
// or read in full.
std::optional<std::vector<std::byte>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

struct AssetLoad::State {
    std::string address;
    std::filesystem::path path;  // empty: the address does not exist
    bool decode = false;
    std::atomic<bool> cancelled{false};
    // Set in Update, not when the worker is through with the data, and for cancelled loads as
    // well.
    std::atomic<bool> done{false};
    std::optional<std::vector<std::byte>> bytes;
    std::optional<Image> image;
    std::string error;
    Assets::BytesDone bytesDone;
    Assets::TextureDone textureDone;
};

// A load not yet started is skipped by the worker; one being read or decoded runs on, and Update
// then drops its result.
void AssetLoad::Cancel() {
    if (_state) {
        _state->cancelled = true;
    }
}

bool AssetLoad::IsCancelled() const {
    return _state && _state->cancelled;
}

bool AssetLoad::IsDone() const {
    return _state && _state->done;
}

// One background thread reads and decodes; results wait in `finished` until the main thread takes them.
struct Assets::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::shared_ptr<AssetLoad::State>> queue;
    std::vector<std::shared_ptr<AssetLoad::State>> finished;
    // 1 while a load is out of the queue but not yet in `finished`; without it Finish could see an
    // empty queue and return before the last result is in.
    int busy = 0;
    bool stopping = false;
    // Declared last: members are initialised in order, so the mutex, conditions and lists exist
    // before Run starts to use them.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Tested before the queue is looked at, so loads still waiting at shutdown are dropped
            // and their callbacks never run.
            if (stopping) {
                return;
            }
            auto state = std::move(queue.front());
            queue.pop_front();
            ++busy;
            // Reading and decoding happen without the lock, so the main thread can queue and
            // collect meanwhile. The result fields belong to this thread until the state is in
            // `finished`.
            lock.unlock();
            if (!state->cancelled && !state->path.empty()) {
                state->bytes = ReadFile(state->path);
                if (state->bytes && state->decode) {
                    state->image = DecodeImage(*state->bytes, &state->error);
                    state->bytes.reset();
                }
            }
            lock.lock();
            // The count drops and the result is stored under one lock, so Finish cannot wake
            // between the two.
            --busy;
            finished.push_back(std::move(state));
            idle.notify_all();
        }
    }
};

Assets::Assets(AssetsSettings settings)
    : _roots(std::move(settings.roots)),
      _uploader(settings.uploader ? std::move(settings.uploader) : std::make_shared<HeadlessTextureUploader>()),
      _atlases(*this),
      _worker(std::make_unique<Worker>()) {}

Assets::~Assets() {
    // Waits for the load in progress, then discards queued and undelivered ones without calling
    // back.
    _worker.reset();
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

Assets& Assets::Instance() {
    if (!g_instance) {
        throw std::logic_error("no asset catalogue is registered");
    }
    return *g_instance;
}

bool Assets::HasInstance() {
    return g_instance != nullptr;
}

void Assets::SetInstance(Assets* assets) {
    g_instance = assets;
}

std::vector<std::filesystem::path> Assets::DefaultRoots() {
    return DefaultDataFolders().assets;
}

// The first root that holds the file wins, so an earlier root overrides a later one. The error
// code keeps file system failures from throwing; they count as not found.
std::optional<std::filesystem::path> Assets::PathOf(std::string_view address) const {
    if (!IsSafeAddress(address)) {
        return std::nullopt;
    }
    std::error_code ec;
    for (const auto& root : _roots) {
        auto path = root / std::filesystem::path(address);
        if (std::filesystem::is_regular_file(path, ec)) {
            return path;
        }
    }
    return std::nullopt;
}

bool Assets::Exists(std::string_view address) const {
    return PathOf(address).has_value();
}

std::vector<std::string> Assets::List(std::string_view folder) const {
    std::set<std::string> found;
    if (!folder.empty() && !IsSafeAddress(folder)) {
        return {};
    }
    std::error_code ec;
    for (const auto& root : _roots) {
        auto base = folder.empty() ? root : root / std::filesystem::path(folder);
        if (!std::filesystem::is_directory(base, ec)) {
            continue;
        }
        for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec)) {
                // Made relative to the root, not to the folder, so a result can be passed straight
                // to the load methods. The set sorts the addresses and merges a file found in two
                // roots.
                found.insert(std::filesystem::relative(it->path(), root, ec).generic_string());
            }
        }
    }
    return {found.begin(), found.end()};
}

std::optional<std::vector<std::byte>> Assets::LoadBytes(std::string_view address) {
    auto path = PathOf(address);
    if (!path) {
        Diagnostics::Report(ProblemKind::MissingAsset, std::string(address), "no asset at this address");
        return std::nullopt;
    }
    auto bytes = ReadFile(*path);
    if (!bytes) {
        Diagnostics::Report(ProblemKind::MissingAsset, path->string(), "cannot read the file");
    }
    return bytes;
}

std::optional<std::string> Assets::LoadText(std::string_view address) {
    auto bytes = LoadBytes(address);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

// Null both for an address never uploaded and for a texture whose last holder has let go; the
// expired entry stays in the map until Upload replaces it.
TexturePtr Assets::CachedTexture(const std::string& address) const {
    auto it = _textures.find(address);
    return it == _textures.end() ? nullptr : it->second.lock();
}

std::vector<TexturePtr> Assets::LiveTextures() const {
    std::vector<TexturePtr> live;
    for (const auto& [address, texture] : _textures) {
        if (auto held = texture.lock()) {
            live.push_back(std::move(held));
        }
    }
    return live;
}

TexturePtr Assets::Upload(const std::string& address, const Image& image) {
    auto texture = Texture::Create(_uploader, image, address);
    if (!texture) {
        Diagnostics::Report(ProblemKind::BadContent, address, "the picture could not be uploaded");
        return nullptr;
    }
    _textures[address] = texture;
    return texture;
}

TexturePtr Assets::LoadTexture(std::string_view address) {
    std::string key(address);
    if (auto cached = CachedTexture(key)) {
        return cached;
    }
    auto bytes = LoadBytes(address);
    if (!bytes) {
        return nullptr;
    }
    std::string error;
    auto image = DecodeImage(*bytes, &error);
    if (!image) {
        Diagnostics::Report(ProblemKind::BadContent, key, "cannot decode the picture: " + error);
        return nullptr;
    }
    return Upload(key, *image);
}

// The path is resolved here, on the caller's thread. A missing asset still goes through the
// worker, with an empty path, so its report and callback come from Update and never from inside
// this call. Handle and worker share the state, so dropping the handle does not cancel the load.
std::shared_ptr<AssetLoad> Assets::Queue(std::string_view address, bool decode, BytesDone bytesDone,
                                         TextureDone textureDone) {
    auto state = std::make_shared<AssetLoad::State>();
    state->address = std::string(address);
    state->path = PathOf(address).value_or(std::filesystem::path());
    state->decode = decode;
    state->bytesDone = std::move(bytesDone);
    state->textureDone = std::move(textureDone);
    auto load = std::shared_ptr<AssetLoad>(new AssetLoad(state->address));
    load->_state = state;
    {
        std::lock_guard lock(_worker->mutex);
        _worker->queue.push_back(std::move(state));
    }
    _worker->wake.notify_one();
    return load;
}

std::shared_ptr<AssetLoad> Assets::LoadBytesAsync(std::string_view address, BytesDone done) {
    return Queue(address, false, std::move(done), nullptr);
}

std::shared_ptr<AssetLoad> Assets::LoadTextureAsync(std::string_view address, TextureDone done) {
    return Queue(address, true, nullptr, std::move(done));
}

void Assets::Update() {
    std::vector<std::shared_ptr<AssetLoad::State>> finished;
    {
        std::lock_guard lock(_worker->mutex);
        // Swapping the list out frees the lock before callbacks run; a callback may queue new
        // loads, which would deadlock if the mutex were still held.
        finished.swap(_worker->finished);
    }
    auto deliver = [this](AssetLoad::State& state) {
        if (state.path.empty()) {
            Diagnostics::Report(ProblemKind::MissingAsset, state.address, "no asset at this address");
        } else if (state.decode && !state.image) {
            Diagnostics::Report(ProblemKind::BadContent, state.address,
                                "cannot decode the picture: " + (state.error.empty() ? "unreadable" : state.error));
        } else if (!state.decode && !state.bytes) {
            Diagnostics::Report(ProblemKind::MissingAsset, state.path.string(), "cannot read the file");
        }
        // A failed load calls back too, with nullopt or a null texture.
        if (state.bytesDone) {
            state.bytesDone(std::move(state.bytes));
        } else if (state.textureDone) {
            TexturePtr texture;
            if (state.image) {
                // Another load may have made the same picture meanwhile: share it rather than upload twice.
                texture = CachedTexture(state.address);
                if (!texture) {
                    texture = Upload(state.address, *state.image);
                }
            }
            state.textureDone(std::move(texture));
        }
    };
    // The largest pictures first: texture space packs tighter when the large parts are placed before the small
    // ones fill the gaps beside them (a room's pictures mostly arrive together under the loading screen).
    std::stable_sort(finished.begin(), finished.end(), [](const auto& a, const auto& b) {
        // Bytes of decoded pixels; byte loads and failed pictures count 0 and come last, in their
        // order of arrival. A text, a 64x64 picture (16384) and a 512x512 one (1048576) are
        // delivered in reverse.
        auto pixels = [](const AssetLoad::State& s) { return s.image ? s.image->rgba.size() : 0; };
        return pixels(*a) > pixels(*b);
    });
    for (auto& state : finished) {
        // Set before the callback, so IsDone is already true inside it. Cancellation is checked
        // right before each delivery, so one callback can still stop a later load of the same
        // batch.
        state->done = true;
        if (!state->cancelled) {
            deliver(*state);
        }
        // A handle may outlive its load (a room keeps its loads until the last of them is in): what the load read
        // and decoded, and its callbacks, go now, so that a decoded picture is never held beside its texture.
        state->image.reset();
        state->bytes.reset();
        state->bytesDone = nullptr;
        state->textureDone = nullptr;
    }
}

void Assets::Finish() {
    {
        std::unique_lock lock(_worker->mutex);
        _worker->idle.wait(lock, [this] { return _worker->queue.empty() && _worker->busy == 0; });
    }
    // Callbacks run here may queue further loads; those are not waited for.
    Update();
}

}  // namespace lb
