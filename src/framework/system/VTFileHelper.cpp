/*
 * Caches the user data folder beside the address of the Platform it came from, and asks again when
 * that address differs or the kept path is empty.
 */
#include "framework/system/VTFileHelper.h"

#include "platform/Platform.h"

namespace lb {
namespace {

struct CachedPath {
    // Only compared, never dereferenced.
    const Platform* platform = nullptr;
    std::string path;
};
CachedPath g_documents;

}  // namespace

std::string VTFileHelper::DocumentPath() {
    if (!Platform::HasInstance()) {
        return {};
    }
    const Platform& platform = Platform::Instance();
    if (g_documents.platform != &platform || g_documents.path.empty()) {
        g_documents.platform = &platform;
        g_documents.path = platform.GetFolders().UserData();
    }
    return g_documents.path;
}

}  // namespace lb
