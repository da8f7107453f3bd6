#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float f) { fillAmount_ = f == f ? Mathf::Clamp01(f) : 0.0f; }

}  // namespace engine
