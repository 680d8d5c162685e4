// Releasing an entry of the scene's shader program table.
#include "SceneDeviceRecords.h"
#include "win32/GlExtensions.h"

void SceneDevice::DeleteShaderProgram(int n) {
    if (static_cast<unsigned>(n) > 254 || GlExt.DeleteObjectARB == nullptr) return;
    for (std::uint32_t& object : shaderPrograms[n]) {
        if (object != 0) GlExt.DeleteObjectARB(object);
        object = 0;
    }
}
