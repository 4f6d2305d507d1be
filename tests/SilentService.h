/*
 * Gives a client a Unix socket to wait on: the kernel completes connects up to the backlog, but
 * nothing here calls accept or writes, so reads get no answer.
 */
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>

// A Unix socket that takes connections and never answers: a service that hangs.
struct SilentService {
  explicit SilentService(const std::string& path) : Path(path), Fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address keeps its last byte as the terminator.
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    Listening = bind(Fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 && listen(Fd, 8) == 0;
  }
  ~SilentService() { close(Fd); }
  SilentService(const SilentService&) = delete;
  SilentService& operator=(const SilentService&) = delete;

  std::string Path;
  int Fd;
  bool Listening = false;
};
