/*
 * Defines the adapter's shared state and registers it for reset under the class name.
 */
#include "framework/ads/TTSdk.h"

#include "engine/base/ProcessState.h"

namespace ZEM::AdFrame {

TTSdk::State TTSdk::state;

namespace {
const engine::ClassStateReset kReset{"TTSdk", TTSdk::state};
}  // namespace

}  // namespace ZEM::AdFrame
