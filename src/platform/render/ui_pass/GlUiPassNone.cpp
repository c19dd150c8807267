// Builds without the UI module draw no UI.
#include "platform/render/GlUiPass.h"

namespace platform {

void GlUiPass::Draw(Gl2DBatch&, GlTextures&, GlUiResources&, int, int) {}
void GlUiPass::Release(GlUiResources&) {}
void GlUiPass::ShareScreenSize(int, int) {}

}  // namespace platform
