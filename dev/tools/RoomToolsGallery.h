#pragma once
// The room layout editor's screens in the gallery entry "tools": the room list, a room in its views with the
// build panel, a particle marker and its type list, and a broken room's picture settings.

namespace lb {
class Host;
namespace dev {
struct GalleryContext;

void DrawRoomTools(GalleryContext& context, Host& host);

}  // namespace dev
}  // namespace lb
