// Builds without physics: particles fly through everything.
#include "platform/fx/ParticleContacts.h"

namespace platform {

bool ParticleContacts::available() { return false; }
bool ParticleContacts::StepAndDeliver(GameObject&, Vec3, Vec3, int, Vec3&) { return false; }

}  // namespace platform
