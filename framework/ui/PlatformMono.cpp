/*
 * Runs the swap once, on creation; an unset object is skipped.
 */
#include "framework/ui/PlatformMono.h"

namespace ZEM {

void PlatformMono::OnCreate() {
    if (WebGLGO) WebGLGO->SetActive(false);
    if (AndroidGO) AndroidGO->SetActive(true);
}

}  // namespace ZEM
