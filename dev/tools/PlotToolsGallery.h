#pragma once
// The hub's viewers and the plot editor's screens in the gallery entry "tools": the plot, guide and task viewers,
// the plot list, the step editor with its menus and text list, and the preview, drawn by the running tools from
// the test hub on.

#include <string>

namespace lb {
class Host;
namespace dev {
struct GalleryContext;

void DrawPlotTools(GalleryContext& context, Host& host);
// Frames of a sixtieth of a second for that long, then the picture under `name` (none for an empty name) when
// the run asks for it.
void ToolsShot(GalleryContext& context, Host& host, double seconds, const std::string& name);

}  // namespace dev
}  // namespace lb
