/*
 * Logs exceptions thrown by event subscribers under one common prefix.
 */
#include "engine/core/Event.h"

namespace engine {

void detail::ReportHandlerException(const char* what) {
    Log::Error(std::string("Exception in an event handler: ") + what);
}

}  // namespace engine
