#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/printer/DeviceWait.h"
#include "hosts/printer/PrintoutNote.h"

// A printer of the system's printing service (CUPS), reached through libcups: a
// queue by its name, or "default" for the user's default destination. The job is
// handed over on a thread of its own while the host's wait keeps the window
// alive; a service that has not taken it after the patience given has failed.
// That thread touches nothing of the program, and a program that ends meanwhile
// leaves it to finish on its own.
class PrintQueue {
 public:
  static constexpr const char* Default = "default";

  PrintQueue(std::string name, std::chrono::seconds patience, DeviceWait& wait)
      : Name_(std::move(name)), Patience(patience), Wait(wait) {}

  const std::string& Name() const { return Name_; }
  // One job titled so, with the document as a PDF: its number, or why not.
  PrintoutNote Send(const std::vector<uint8_t>& pdf, const std::string& title);

 private:
  std::string Name_;
  std::chrono::seconds Patience;
  DeviceWait& Wait;
};
