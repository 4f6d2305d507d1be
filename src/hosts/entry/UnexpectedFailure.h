#pragma once

#include <exception>
#include <ostream>

// Exit code of a host that something it does not handle has stopped.
inline constexpr int UnexpectedFailureCode = 1;

// For the handler around a host's main: by then its window and devices are closed.
// Says on `err` what stopped the host and returns the exit code.
inline int ReportUnexpectedFailure(const char* host, std::ostream& err) {
  err << host << ": stopped by an unexpected failure";
  try {
    throw;
  } catch (const std::exception& failure) {
    err << ": " << failure.what();
  } catch (...) {
  }
  err << '\n';
  return UnexpectedFailureCode;
}
