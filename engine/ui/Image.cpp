/*
 * Keeps an image's drawing values in range as they are set.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float f) { fillAmount_ = f == f ? Mathf::Clamp01(f) : 0.0f; }

// NaN fails the comparison too and gives square corners.
void Image::SetCornerRadius(float radius) { cornerRadius_ = radius > 0.0f ? radius : 0.0f; }

void Image::SetBottomShade(float shade) { bottomShade_ = shade == shade ? Mathf::Clamp(shade, 0.0f, 2.0f) : 1.0f; }

}  // namespace engine
