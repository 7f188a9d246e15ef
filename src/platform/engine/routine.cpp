/*
 * Logs an exception that escapes a routine, rethrowing it only to learn its type, and lets the
 * routine finish.
 */
#include "platform/engine/routine.hpp"

#include <exception>

#include "platform/log/log.hpp"

namespace platform {

void RoutinePromise::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("A routine ended with an exception: {}", e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown exception");
  }
}

}  // namespace platform
