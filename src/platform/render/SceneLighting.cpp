/*
 * Copies a scene's ambient light, fog and sky colours into the shared RenderSettings when the
 * component is enabled.
 */
#include "platform/render/SceneLighting.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

namespace platform {

EMBERLINE_REGISTER(SceneLighting, Behaviour) {
    t.Field("ambientColor", &SceneLighting::ambientColor)
        .Field("fog", &SceneLighting::fog)
        .Field("fogColor", &SceneLighting::fogColor)
        .Field("fogStart", &SceneLighting::fogStart)
        .Field("fogEnd", &SceneLighting::fogEnd)
        .Field("skyColor", &SceneLighting::skyColor)
        .Field("horizonColor", &SceneLighting::horizonColor)
        .Field("groundColor", &SceneLighting::groundColor);
}

// The copy happens once per enable: a field changed later reaches RenderSettings at the next
// enable, and with several of these the last one enabled wins. Nothing is put back on disable.
void SceneLighting::OnEnable() {
    RenderSettings::ambientColor = ambientColor;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStart = fogStart;
    RenderSettings::fogEnd = fogEnd;
    RenderSettings::skyColor = skyColor;
    RenderSettings::horizonColor = horizonColor;
    RenderSettings::groundColor = groundColor;
}

}  // namespace platform
