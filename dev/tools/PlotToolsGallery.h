#pragma once
// The hub's viewers and the plot editor's screens in the gallery entry "tools": the plot, guide and task viewers,
// the plot list, the step editor with its menus and text list, and the preview, drawn by the running tools from
// the test hub on.

namespace lb {
class Host;
namespace dev {
struct GalleryContext;

void DrawPlotTools(GalleryContext& context, Host& host);

}  // namespace dev
}  // namespace lb
